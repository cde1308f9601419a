/*
 * Backs the toolkit's beep and exception services with Qt and a message box. Piep asks the service
 * slot for its current beeper, which by default is a QtPieper. HandleException passes a non-null
 * exception to the installed handler or, when none is set, to ToonException, which rethrows it to
 * read its text. The handler is a function-local static, so it exists from its first use onward.
 */
#include "tools/controls/toolkit_services.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>

#include "tools/core/errors.h"
#include "tools/settings/message_box.h"

namespace vyn {

namespace {

class QtPieper : public IPieper {
 public:
  void Piep() override { QApplication::beep(); }
};

std::shared_ptr<IPieper> MaakQtPieper() { return std::make_shared<QtPieper>(); }

TExceptionHandler& Handler() {
  static TExceptionHandler handler;
  return handler;
}

void ToonException(std::exception_ptr fout) {
  std::string tekst;
  try {
    std::rethrow_exception(fout);
  } catch (const std::exception& e) {
    tekst = e.what();
  } catch (...) {
    tekst = "Onbekende fout";
  }
  ToonMelding(tekst, TMsgDlgType::mtError, mbOK);
}

}  // namespace

TDienstPlaats<IPieper>& PiepDienst() {
  static TDienstPlaats<IPieper> plaats(&MaakQtPieper);
  return plaats;
}

void Piep() {
  if (auto p = PiepDienst().Huidig()) p->Piep();
}

TExceptionHandler ZetHandleException(TExceptionHandler handler) {
  // Moving out of the static leaves it valid but unspecified; the next line overwrites it, so the
  // caller receives the old handler and the slot holds the new one.
  TExceptionHandler oud = std::move(Handler());
  Handler() = std::move(handler);
  return oud;
}

void HandleException(std::exception_ptr fout) noexcept {
  if (!fout) return;
  try {
    if (Handler()) {
      Handler()(fout);
    } else {
      ToonException(fout);
    }
  } catch (...) {
    // The handler itself failed: there is nobody left to tell.
  }
}

void HandleException(const char* kop, std::exception_ptr fout) noexcept {
  if (!fout) return;
  std::exception_ptr metKop = fout;
  try {
    // The inner try rewraps the reason as an EFoutIn under the heading. The outer try catches a
    // failure while building that exception, and metKop then keeps the original exception.
    try {
      std::rethrow_exception(fout);
    } catch (const std::exception& e) {
      metKop = std::make_exception_ptr(EFoutIn(kop + std::string(e.what())));
    } catch (...) {
      metKop = std::make_exception_ptr(EFoutIn(kop + std::string("Onbekende fout")));
    }
  } catch (...) {
    // No room for the heading: the reason alone.
  }
  HandleException(metKop);
}

}  // namespace vyn
