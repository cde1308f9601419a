#pragma once
// Shared pieces of the control tests: a shown, active top-level form and a
// recorder for beeps and for exceptions that reach the application's handler.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "tools/controls/toolkit_services.h"

namespace vyn::test {

// Shows the form and makes it the active window, so that a later setFocus
// counts as entering a control (not as the window's activation).
inline bool ToonActief(QWidget& form) {
  form.show();
  QApplication::setActiveWindow(&form);
  return QTest::qWaitForWindowActive(&form);
}

class TelPieper : public IPieper {
 public:
  void Piep() override { ++aantal; }
  int aantal = 0;
};

// Counts beeps and keeps exception texts while it lives.
class ScopedDiensten {
 public:
  ScopedDiensten() : pieper_(std::make_shared<TelPieper>()), oudePieper_(PiepDienst().Zet(pieper_)) {
    oudeHandler_ = ZetHandleException([this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        fouten.push_back(x.what());
      } catch (...) {
        fouten.push_back("?");
      }
    });
  }
  ~ScopedDiensten() {
    PiepDienst().Zet(oudePieper_);
    ZetHandleException(oudeHandler_);
  }
  int Piepjes() const { return pieper_->aantal; }
  std::vector<std::string> fouten;

 private:
  std::shared_ptr<TelPieper> pieper_;
  std::shared_ptr<IPieper> oudePieper_;
  TExceptionHandler oudeHandler_;
};

}  // namespace vyn::test
