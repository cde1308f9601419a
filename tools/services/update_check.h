#pragma once
// The maker's web pages from the program: the online update check (the page
// compares the version; the program only explains it and opens the page with
// product, version and module in its address), the web site and the online
// professional product.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QDialog>
#include <QPointer>

#include "tools/core/outcome.h"

class QPushButton;
class QStackedWidget;
class QTextEdit;
class QWidget;

namespace vyn {

inline constexpr const char* MakerWebsite = "https://www.brevito.nl";
inline constexpr const char* VantoralWebsite = "https://www.vantoral.nl";

class TDlgUpdate : public QDialog {
  Q_OBJECT
 public:
  explicit TDlgUpdate(QWidget* ouder = nullptr);

  QStackedWidget* Notebook = nullptr;
  QWidget* UpdateOnSite = nullptr;
  QWidget* EmailAlert = nullptr;  // the e-mail alert page; never shown
  QTextEdit* REUpdate = nullptr;
  QTextEdit* REEmailAlert = nullptr;
  QPushButton* sbCheckUpdate = nullptr;  // "Online updatecheck"
  QPushButton* sbTerug2 = nullptr;       // "Sluiten"

  // What the check button sends.
  std::string Versie;
  std::int32_t ModuleID = 0;
  std::string ModuleName;
  // Opens the update page, or says why it could not (set by TVynUpdate); the
  // dialog shows the reason.
  std::function<TUitkomst()> BijCheckUpdate;
};

class TVynUpdate {
 public:
  // `eigenaar`: the main window it works for, whose version and title it sends
  // unless Versie and ProductNaam are set.
  explicit TVynUpdate(QWidget* eigenaar = nullptr);
  ~TVynUpdate();

  // --- Properties ---
  const std::string& Website() const { return website_; }
  // Blank after trimming: the maker's web site.
  void ZetWebsite(const std::string& adres);
  std::int32_t ProdID = 0;
  std::string ProdIDStr;  // sent instead of ProdID when not empty
  bool Enabled = true;
  std::int32_t ModuleID = 0;  // sent only when above 0
  const std::string& ModuleName() const { return moduleName_; }
  void ZetModuleName(const std::string& naam);
  std::string Versie;
  std::string ProductNaam;
  std::function<void(TVynUpdate&, bool& doorgaan)> OnBeforeCheckUpdate;
  std::function<void(TVynUpdate&)> OnAfterCheckUpdate;

  // The version to send: Versie, else the main form's, as digits and dots.
  // Throws EVynFouten "VynUpdate.Versie heeft geen waarde!" when empty.
  std::string GetVersie() const;
  // ProductNaam, else the main form's product title; throws when empty.
  std::string GetProductNaam() const;

  // Shows the explanation and, on the button, opens the update page.
  void CheckUpdate();
  // Opens the update page; the reason when its address cannot be made.
  TUitkomst OpenUpdatePagina();
  bool OpenWebsite();
  bool OpenProfessional();
  // Addresses of four characters or less open nothing.
  bool OpenURL(const std::string& adres);
  // The update page with product, version and module.
  std::string UpdateAdres() const;
  // The explanation as RTF, with its codes replaced, into the rich edit.
  void VulUitleg(const std::string& tekst, QTextEdit& edit);
  // The explanation's RTF.
  static std::string UitlegRtf();

  TDlgUpdate& Dialoog();

 private:
  QPointer<QWidget> eigenaar_;
  std::string website_ = MakerWebsite;
  std::string moduleName_;
  std::unique_ptr<TDlgUpdate> dialoog_;
};

}  // namespace vyn
