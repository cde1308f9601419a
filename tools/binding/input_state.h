#pragma once
// What the controls of one window share while the user works in it: the
// direction in which the focus last left a control, whether the last commit
// read its value back, whether a change is told at once, and the form that
// hears which control was entered, the help keyword and the reference topic. The main window holds one; its page forms
// and the dialogs it opens share it, so two windows never see each other's.
// Plain data of the GUI thread.
#include <cstdint>
#include <string>

#include "tools/binding/messages.h"

namespace vyn {

// Direction in which the focus last moved or is to move.
inline constexpr std::uint8_t vrGeen = 0;
inline constexpr std::uint8_t vrVooruit = 1;
inline constexpr std::uint8_t vrTerug = 2;

struct TInvoerStaat {
  // How the focus last left a grid or skipped one: the next grid entered puts
  // its cursor on its first or last input cell accordingly.
  std::uint8_t VerlaatRichting = vrGeen;
  // A control has read its value back into its variable; a refused cell clears it.
  bool WaardeTeruggelezen = true;
  // A change of the data sends the value-changed message to its form (off
  // while a grid reads a pasted block back).
  bool WijzigingMelden = true;
  // The form the user works in now: it hears which control was entered.
  IBerichtOntvanger* HuidigForm = nullptr;
  // Help keyword of the current screen; empty: none.
  std::string HelpOnderwerp;
  // Topic of the reference work for the current page: the window's almanac
  // opens it, whatever another window's cycle set.
  std::string NaslagOnderwerp;
  // The component index of the grid that took the last left mouse-down; every
  // grid exit adds one, so a click validates only in the grid it began in.
  std::uintptr_t KlikGridIndex = 0;
};

// A window whose controls share an input state (every form; a test's window).
class IInvoerVenster {
 public:
  virtual ~IInvoerVenster() = default;
  virtual TInvoerStaat& InvoerStaat() = 0;
};

}  // namespace vyn
