#pragma once
// Shared pieces of the forms tests: scripted dialogs, and a main form that
// stays off the machine.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/controls/dialog_service.h"
#include "tools/forms/main_form.h"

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

// The main form of Donavo2021 without the machine's folder question, program
// path and printers.
class StilHoofdForm : public TVynHoofdForm {
 public:
  void InitIniConst() override {
    Toepassing = "Donavo2021";
    TVynHoofdForm::InitIniConst();
  }

 protected:
  bool VraagMap(const std::string&, std::string&, const std::string&) override { return false; }
  std::string ProgrammaPad() const override { return "/opt/donavo/donavo2021"; }
  std::vector<std::string> PrinterNamen() const override { return {}; }
  std::string StandaardPrinterNaam() const override { return {}; }
};

}  // namespace vyn::test
