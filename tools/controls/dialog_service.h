#pragma once
// The dialog service: every modal dialog of the toolkit and the program is
// shown through it. The default runs QDialog::exec(); a test installs a fake
// that acts on the shown dialog and closes it, so no test waits on a modal loop.
#include <functional>
#include <memory>

#include "tools/core/service_slot.h"

class QDialog;

namespace vyn {

class IDialoogDienst {
 public:
  virtual ~IDialoogDienst() = default;
  // Shows the dialog modally; the dialog's result (QDialog::Accepted or Rejected).
  virtual int Toon(QDialog& dialoog) = 0;
};

TDienstPlaats<IDialoogDienst>& DialoogDienst();

// The dialog through the installed service.
int ToonModaal(QDialog& dialoog);

// A fake for tests: shows the dialog (not modal), lets the handler act on it,
// and closes it with Rejected when the handler left it open.
class TNepDialoogDienst : public IDialoogDienst {
 public:
  explicit TNepDialoogDienst(std::function<void(QDialog&)> handelaar) : handelaar_(std::move(handelaar)) {}
  int Toon(QDialog& dialoog) override;
  int Getoond = 0;

 private:
  std::function<void(QDialog&)> handelaar_;
};

}  // namespace vyn
