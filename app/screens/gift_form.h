#pragma once
// What the gift screen asks of the program's main window. The main window fills
// the slots it has; an empty slot does nothing (GaNaarPagina falls back to the
// framework's table of contents).
#include <functional>
#include <string>

namespace vyn {

struct TSchenkingHoofdVenster {
  std::function<void(const std::string& pad)> GaNaarPagina;
  std::function<void()> ZetHoofdFormKnoppen;
  // Opens the print dialog modally.
  std::function<void()> ToonAfdrukDialoog;
};
TSchenkingHoofdVenster& SchenkingHoofdVenster();

}  // namespace vyn
