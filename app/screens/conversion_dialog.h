#pragma once
// "Converteren van ... 2020 naar ... 2021": turns last year's return file
// (*.S20S) into a return file of this year. The return shown is not touched:
// the command says what it did, and the main window opens the file written.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "tools/binding/data_control.h"
#include "tools/forms/dialog_form.h"

class QGroupBox;
class QLabel;

namespace vyn {

// A plain widget that takes part in the form's tab order without a variable.
template <class W>
class TVensterControl : public W, public IDataControl {
 public:
  using W::W;
  TControlSoort ControlSoort() const override { return TControlSoort::csVensterControl; }
  void SetWaarde(const TWaardeRec&) override {}
  void GetWaarde(TWaardeRec&) override {}
  bool IsEnabled() const override { return this->isEnabled(); }
  void ZetEnabled(bool aan) override { this->setEnabled(aan); }
  bool KanFocusKrijgen() const override { return this->isVisible() && this->isEnabled(); }
  void ZetFocus() override { this->setFocus(Qt::OtherFocusReason); }
  void ZetTabOrder(Integer) override {}
  void ZetKoppelNummer(Integer) override {}
};

// What the conversion command did.
struct TConversie {
  enum class TUitslag {
    NietGestart,  // the dialog was not shown
    Afgebroken,   // closed without converting
    Mislukt,      // the last conversion tried failed: Melding says why
    Omgezet,      // this year's return was written as Bestand
  };
  TUitslag Uitslag = TUitslag::NietGestart;
  // Omgezet: the return file written, without its extension.
  std::string Bestand;
  // Mislukt: the message shown. Omgezet: the reader's remark on a file that
  // ended early, else empty.
  std::string Melding;
};

class TConvertDlg : public TVynDlgForm {
  Q_OBJECT
 public:
  // Tells what it did in `uitkomst`.
  TConvertDlg(TConversie& uitkomst, QWidget* eigenaar);

  QGroupBox* gbVoorJaar = nullptr;
  QLabel* pSource = nullptr;
  TVensterControl<QPushButton>* btnSourceDir = nullptr;
  QGroupBox* gbDitJaar = nullptr;
  TVensterControl<QLineEdit>* eTargetFile = nullptr;
  QLabel* pTargetDir = nullptr;
  TVensterControl<QPushButton>* btnTargetDir = nullptr;
  TVensterControl<QCheckBox>* ecbHistorie = nullptr;
  TVensterControl<QPushButton>* bStart = nullptr;
  QPushButton* Button3 = nullptr;

  // The source file's full path; the folder of last year's returns; the
  // folder the open dialog starts in.
  std::string BronPad;
  std::string DirVorigJaar;
  std::string OpenStartMap;

  void Koppelen() override;
  void BepaalHelpKeyword() override;

  void FormShow();
  void btnSourceDirClick();
  void btnTargetDirClick();
  void StartStatusModified();
  void bStartClick();
  void Button3Click();
  // Reads bron(.S20S) into a return of its own, converts it (last year's gift
  // into the history when naarHistorie) and writes doel(.D21I); code -1: not
  // read, -2: not written. `melding` is then the reader's or the writer's
  // reason; after success the reader's remark on a file that ends early, else empty.
  static bool Converteer(const std::string& bron, const std::string& doel, bool naarHistorie, int& code,
                         std::string& melding);
  // With a full history the gift that would be lost is named first; true when
  // the conversion may go on (none lost, or the adviser said "Ja").
  bool MagGeschenkVervallen(const std::string& bron, bool naarHistorie);

  // The return folder of the window the dialog works for.
  std::string AangifteMap() const;
  // The target folder as shown, "/" at the end.
  std::string DoelMap() const;
  void ZetDoelMap(const std::string& map);

 protected:
  void DoShow() override;

 private:
  TConversie& uitkomst_;
  bool getoond_ = false;
};

// The dialog, modal on the main window `eigenaar`.
TConversie Converteren(QWidget* eigenaar);

}  // namespace vyn
