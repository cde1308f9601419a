#pragma once
// The program's main window: the navigation tree at the left, the tab set
// above the page area, the page buttons below it and the status bar; the
// settings identity of the program, its storage folders, the caption, and the
// detection of the sending module at start-up.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/screen_list.h"
#include "tools/forms/main_window.h"
#include "tools/forms/page_form.h"

class QAction;
class QSplitter;
class QStackedWidget;
class QToolButton;

namespace vyn {

class TInfoBar;
class TVynUpdate;

class TfSchMain : public TVynHoofdVenster {
  Q_OBJECT
 public:
  explicit TfSchMain(QWidget* ouder = nullptr, std::vector<TSchermRegistratie> schermen = ProgrammaSchermen());
  ~TfSchMain() override;

  // --- Components the framework and the commands use ---
  TVynTreeView* TreeView = nullptr;
  TNbTabset* TabSet = nullptr;
  QStackedWidget* pSubForms = nullptr;
  TInfoBar* StatusBalk = nullptr;
  QSplitter* Splitter = nullptr;
  QToolButton* bPersonalia = nullptr;
  QToolButton* bSchenking = nullptr;
  QToolButton* bHistorie = nullptr;
  QToolButton* spbVorigePagina = nullptr;
  QToolButton* spbVolgendePagina = nullptr;
  QAction* Opslaan1 = nullptr;            // "O&pslaan"
  QAction* Hints1 = nullptr;              // "&Hints"
  QAction* AutomatischOpslaan1 = nullptr;  // "Automatische &opslag"
  std::vector<std::pair<char, QAction*>> KleurItems;
  QAction* Verzenden1 = nullptr;            // "&Verzenden"
  QAction* VerzendbestandAanmaken1 = nullptr;  // "Verzendbestand aanmaken"
  QAction* StartZendaal1 = nullptr;         // "Start Zendaalmodule"
  QAction* DownloadenZendaal1 = nullptr;    // "Downloaden Zendaal"
  QAction* OnlineUpdatecheck1 = nullptr;    // "Online updatecheck..."

  // --- Fields ---
  bool ZendaalGeactiveerd = false;
  bool VerzendenToegestaan = true;
  std::string TekstenMap;
  std::string HuidigKnoopPad;
  // The update check and the maker's web pages.
  std::unique_ptr<TVynUpdate> VynUpdate1;

  // --- Helpers ---
  static void ZetHoofdFormKnoppen(TfSchMain& hoofd);
  void ZetMenuVinkjes();
  void GetOpslaggebied(const std::string& sleutel, const std::string& basis, std::string& map,
                       const std::string& submap);
  void HaalKaleBestandsnaam(std::string& naam) const;
  static void GaNaarPagina(TfSchMain& hoofd, const std::string& pad = {});
  void OpenNaConversie(const std::string& bestand);
  bool ActiveerZendaal();
  void SluitZendaal();
  void ToonZendaal();
  void DetecteerZendaal();
  void VulCaption() override;

 protected:
  void InitIniConst() override;
  void VerwerkIniBestand() override;
  void StartHetProgramma() override;
  void RegistreerSubForms() override;
  void BouwVyn() override;
  void GeefProductenlijst(std::string& lijst) override;
  void BijAfsluiten() override;

 private:
  // The open document's file name without folder.
  std::string OpenBestandsnaam() const;
  std::vector<TSchermRegistratie> schermen_;
  std::unique_ptr<TTabSetAdapter> tabAdapter_;
  std::unique_ptr<TBoomAdapter> boomAdapter_;
};

}  // namespace vyn
