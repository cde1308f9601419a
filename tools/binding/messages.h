#pragma once
// The program's private window messages (WM_USER + 402 to WM_USER + 434) and the
// record that carries one. A sent message is a direct call; a posted one is
// queued and handled after the current message.
#include <cstdint>

namespace vyn {

inline constexpr std::uint32_t WM_USER = 1024;
// The platform's message that moves the focus to the next (wParam 0) or
// previous (1) control of a form.
inline constexpr std::uint32_t WM_NEXTDLGCTL = 40;

// Make a cell of a grid current. wParam: the grid's component index; lParam:
// column in bits 0-7, row in bits 8-15, binding number in bits 16-31.
inline constexpr std::uint32_t VM_GANAARCEL = WM_USER + 402;  // 1426
// The grid opens the edit form of its current cell.
inline constexpr std::uint32_t VM_OPENEDITFORM = WM_USER + 403;  // 1427
// A bound value changed; lParam carries the binding number in its high word.
inline constexpr std::uint32_t VM_WAARDEGEWIJZIGD = WM_USER + 404;  // 1428
// The calculator hands its result to its target grid.
inline constexpr std::uint32_t VM_REKENUITKOMST = WM_USER + 408;  // 1432
// Focus request: the form (or grid) puts the focus where it belongs.
inline constexpr std::uint32_t VM_ZETFOCUS = WM_USER + 412;  // 1436
// The sub-forms are created one after another.
inline constexpr std::uint32_t VM_MAAKSUBFORMS = WM_USER + 414;  // 1438
// The main form is activated again, which closes the active modeless dialog.
inline constexpr std::uint32_t VM_ACTIVEERHOOFDFORM = WM_USER + 416;  // 1440
// A data control was entered; wParam identifies the control.
inline constexpr std::uint32_t VM_CONTROLBETREDEN = WM_USER + 418;  // 1442
// Broadcast to the controls of a form at its first show.
inline constexpr std::uint32_t VM_EERSTETOON = WM_USER + 424;  // 1448
// Broadcast to the controls of a form that may close.
inline constexpr std::uint32_t VM_MAGSLUITEN = WM_USER + 425;  // 1449
// The autosave tick.
inline constexpr std::uint32_t VM_AUTOSAVE = WM_USER + 431;  // 1455
// Posted at the end of an update cycle.
inline constexpr std::uint32_t VM_CYCLUSKLAAR = WM_USER + 434;  // 1458

inline constexpr std::uint32_t VM_EERSTE = VM_GANAARCEL;
inline constexpr std::uint32_t VM_LAATSTE = VM_CYCLUSKLAAR;

// One message: its number, two parameters and the handler's result.
struct TBericht {
  std::uint32_t Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;

  bool operator==(const TBericht&) const = default;
};

// wParam of a go-to-cell message for a grid that has no current cell.
inline constexpr std::uintptr_t GeenHuidigeCel = 2147483647;

// lParam of a go-to-cell message.
constexpr std::intptr_t CelLParam(int kolom, int rij, int nummer) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(kolom) & 0xFF) |
                                    (static_cast<std::uint32_t>(rij) & 0xFF) << 8 |
                                    (static_cast<std::uint32_t>(nummer) & 0xFFFF) << 16);
}
constexpr int CelKolom(std::intptr_t lParam) { return static_cast<int>(lParam & 0xFF); }
constexpr int CelRij(std::intptr_t lParam) { return static_cast<int>((lParam >> 8) & 0xFF); }
constexpr int CelNummer(std::intptr_t lParam) { return static_cast<int>((lParam >> 16) & 0xFFFF); }

// Whatever takes sent messages: the windows and controls of the layers above.
// Sending a message is this call; the handler may fill Result.
class IBerichtOntvanger {
 public:
  virtual ~IBerichtOntvanger() = default;
  virtual void Bericht(TBericht& bericht) = 0;
};

}  // namespace vyn
