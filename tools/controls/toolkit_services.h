#pragma once
// Services of the toolkit's widgets: the beep and the application's exception
// handler, both replaceable (tests record instead of beeping or showing boxes).
#include <exception>
#include <functional>
#include <utility>

#include "tools/core/service_slot.h"

namespace vyn {

class IPieper {
 public:
  virtual ~IPieper() = default;
  virtual void Piep() = 0;
};

// Default: QApplication::beep.
TDienstPlaats<IPieper>& PiepDienst();
void Piep();

// The application's exception event. The default shows the exception's text
// in an error box; an installed handler replaces it (an empty one: back to the
// default). Returns the handler it replaces.
using TExceptionHandler = std::function<void(std::exception_ptr)>;
TExceptionHandler ZetHandleException(TExceptionHandler handler);
// Never throws.
void HandleException(std::exception_ptr fout) noexcept;
// The same under a routine's heading: the handler gets an EFoutIn whose text
// is kop followed by the reason.
void HandleException(const char* kop, std::exception_ptr fout) noexcept;

// Runs f at the edge of an event handler, slot or message handler: an
// exception goes to HandleException and never into Qt's event loop.
template <class F>
bool VangAf(F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    HandleException(std::current_exception());
    return false;
  }
}

// For a routine whose report names it: kop is its heading, as "Fout in X:"
// with the line break it uses.
template <class F>
bool VangAf(const char* kop, F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    HandleException(kop, std::current_exception());
    return false;
  }
}

}  // namespace vyn
