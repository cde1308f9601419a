#pragma once
// The modeless dialog "Relevante onderwerpen in Brevito Almanak": the topics
// of all almanacs that belong to the current page for this program; a chosen
// one opens in a viewer.
#include <string>
#include <vector>

#include "tools/forms/dialog_form.h"
#include "tools/services/almanac.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vyn {

class TVynListBox;
class TVynSpeedButton;

class TAlmanakSelectDlg : public TVynDlgForm {
  Q_OBJECT
 public:
  explicit TAlmanakSelectDlg(QWidget* eigenaar);

  TVynAlmanak* Almanak = nullptr;
  std::string PaginaSleutel;

  QCheckBox* cbAlles = nullptr;
  QCheckBox* cbKleuren = nullptr;
  TVynListBox* lbVka = nullptr;
  QLabel* lbAlmanakName = nullptr;
  TVynSpeedButton* bbVkaOk = nullptr;
  QCheckBox* cbOpCdRom = nullptr;
  QPushButton* bbTerug = nullptr;

  // Sorted by title + subtitle, as the list shows them.
  const std::vector<TDispInfo>& Rijen() const { return rijen_; }
  bool MeerdereAlmanakken() const { return meerdere_; }

  bool VulLijst();
  void ZetKnoppen();

  void FormShow();
  void cbAllesClick();
  void cbKleurenClick();
  void lbVkaClick();
  void bbVkaOkClick();

 protected:
  void DoShow() override;
  void hideEvent(QHideEvent* e) override;
  bool KeyPreview(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::string RijTekst(const TDispInfo& rij) const;
  void Kleur();
  std::vector<TDispInfo> rijen_;
  std::vector<std::string> sorteer_;
  std::string vorigePagina_ = "\x01";
  std::string vorigProgramma_ = "\x01";
  bool meerdere_ = false;
};

}  // namespace vyn
