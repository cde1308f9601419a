#pragma once
// Scripted dialogs for the forms tests: the handler acts on each shown dialog.
#include <QDialog>
#include <functional>
#include <memory>

#include "tools/controls/dialog_service.h"

namespace vyn::test {

class ScopedDialogen {
 public:
  explicit ScopedDialogen(std::function<void(QDialog&)> h)
      : nep_(std::make_shared<TNepDialoogDienst>(std::move(h))), oud_(DialoogDienst().Zet(nep_)) {}
  ~ScopedDialogen() { DialoogDienst().Zet(oud_); }
  int Getoond() const { return nep_->Getoond; }

 private:
  std::shared_ptr<TNepDialoogDienst> nep_;
  std::shared_ptr<IDialoogDienst> oud_;
};

}  // namespace vyn::test
