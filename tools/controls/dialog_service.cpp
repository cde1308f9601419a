/*
 * Shows modal dialogs through a replaceable service slot whose default runs exec(), and provides a
 * fake for tests that never enters a modal loop.
 */
#include "tools/controls/dialog_service.h"

#include <QDialog>

#include "tools/controls/widget_helpers.h"

namespace vyn {

namespace {

class QtDialoogDienst : public IDialoogDienst {
 public:
  int Toon(QDialog& dialoog) override { return dialoog.exec(); }
};

std::shared_ptr<IDialoogDienst> MaakQtDialoogDienst() { return std::make_shared<QtDialoogDienst>(); }

}  // namespace

TDienstPlaats<IDialoogDienst>& DialoogDienst() {
  static TDienstPlaats<IDialoogDienst> plaats(&MaakQtDialoogDienst);
  return plaats;
}

int ToonModaal(QDialog& dialoog) {
  BreedGenoegVoorTitel(&dialoog);
  auto dienst = DialoogDienst().Huidig();
  // With no service installed the dialog is not shown and counts as Rejected.
  return dienst ? dienst->Toon(dialoog) : QDialog::Rejected;
}

int TNepDialoogDienst::Toon(QDialog& dialoog) {
  ++Getoond;
  // Preset so that a handler doing nothing yields Rejected. An accept() by the handler hides the
  // dialog, so the reject below is skipped and Accepted stays.
  dialoog.setResult(QDialog::Rejected);
  dialoog.show();
  if (handelaar_) handelaar_(dialoog);
  if (dialoog.isVisible()) dialoog.reject();
  return dialoog.result();
}

}  // namespace vyn
