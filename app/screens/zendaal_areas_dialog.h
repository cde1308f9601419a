#pragma once
// "Opslaggebieden Zendaalmodule": the folders of the sending module (data,
// programs, send area, web-service area, received files, reports), each for
// this user or for all users, and whether this program may start the module.
#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/zendaal_areas_core.h"

class QCheckBox;
class QLabel;
class QWidget;

namespace vyn {

class TNewLabel;
class TVynBitBtn;
class TVynSpeedButton;

class TfrmZoruOpslaggebieden : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmZoruOpslaggebieden(QWidget* ouder = nullptr);

  void SetOpstarten(bool aan);
  bool GetOpstarten() const;

  // One row's controls, in the order of TZendaalGebied.
  struct TRijControls {
    TNewLabel* Kop = nullptr;
    TNewLabel* Map = nullptr;
    TVynSpeedButton* Wijzig = nullptr;
    QCheckBox* VoorIedereen = nullptr;
    TNewLabel* Waarschuwing = nullptr;
  };
  std::array<TRijControls, kZendaalGebieden> Rijen{};

  QCheckBox* cbxOpstarten = nullptr;
  QCheckBox* cbxUitDir = nullptr;
  QCheckBox* cbxWebDir = nullptr;
  QCheckBox* cbxECMlocal = nullptr;
  TVynSpeedButton* sbZoekDirVOZ = nullptr;
  TVynSpeedButton* sbZoekDirProg = nullptr;
  TNewLabel* LGeenRechten = nullptr;
  QLabel* LToelichting = nullptr;
  QWidget* pnlKnoppen = nullptr;
  TVynBitBtn* bbOk = nullptr;
  TVynBitBtn* bbCancel = nullptr;
  TVynBitBtn* bbHelp = nullptr;

  // The rules; the chooser in it is VraagDir unless a test sets another.
  TZendaalGebiedenKern Kern;

  // FormShow (also run by the first show).
  void FormShow();
  // The core's state into the controls.
  void ToonStatus();
  void ChangeDir(TZendaalGebied g);
  void KiesZendaalInstantie();
  void ZoekDir(bool programma);
  void bbOkClick();
  void bbCancelClick();
  void bbHelpClick();

 public slots:
  // Escape and the close box ask as Cancel does.
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void vakjesNaarKern();
  // The folders the last search found, listed again by the next one.
  std::vector<std::string> vorigeScan_;
  bool getoond_ = false;
  bool bezig_ = false;
};

// The dialog for the main window's "Opslaggebieden Zendaal wijzigen": shown
// modally with the start box set; OK gives the box's state, Cancel nothing.
std::optional<bool> ToonOpslaggebiedenZendaal(QWidget* eigenaar, bool opstarten);

}  // namespace vyn
