#pragma once
// The "Waarschuwingen" dialog: runs the checks over the open return on its
// first show and lists their messages with an icon per severity and, where a
// rule gives one, a link to the page where the fault can be mended. Its
// outcome comes back in the parameter it was opened with.
//
//   TLetOpParameter p{LetOpAfdrukken, &aangifte};
//   QPointer<TdlgSchLetOp> dlg;
//   hoofd->DoeModaleDialoogMetParameter(dlg, &p);   // then read p.Uitkomst
#include <string>

#include "app/checks/checks_dialog.h"
#include "tools/controls/tree_view_core.h"
#include "tools/forms/dialog_form.h"

namespace vyn {

class TVynCheckList;
class TVynBitBtn;
class TVynSpeedButton;

class TdlgSchLetOp : public TVynDlgForm {
  Q_OBJECT
 public:
  explicit TdlgSchLetOp(QWidget* eigenaar);

  TVynCheckList* VynCheckList1 = nullptr;
  QWidget* Panel1 = nullptr;
  TVynBitBtn* bbOk = nullptr;
  TVynBitBtn* bbCancel = nullptr;
  TVynSpeedButton* sbPrint = nullptr;
  TVynBitBtn* bbTerug = nullptr;
  TVynImageList ImageList1;

  const TLetOpDialoogKern& Kern() const { return kern_; }

  void VoegMeldingToe(int ernst, const std::string& tekst, const std::string& link);

  void bbOkClick();
  void bbCancelClick();
  void bbTerugClick();
  void sbPrintClick();
  void VynCheckList1HyperLinkCall(int index, const std::string& link);

  // Esc clicks bbTerug.
  void ToetsEscape() override;

 protected:
  void initialiseer(void* parameter) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ZetKnop(QWidget* knop, const TLetOpKnop& k);
  void PasHoogteAan();
  TLetOpDialoogKern kern_;
  bool hoogteBezig_ = false;
};

// The icon of a severity (2, 7, 8, 9), drawn by the program.
QPixmap LetOpIcoon(int ernst, int grootte);

}  // namespace vyn
