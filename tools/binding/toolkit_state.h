#pragma once
// The few process-wide flags that the binding list shares with the layers above.
// Plain variables of the GUI thread: never touched from another thread.
#include <cstdint>

namespace vyn {

// Direction in which the focus last moved or is to move.
inline constexpr std::uint8_t vrGeen = 0;
inline constexpr std::uint8_t vrVooruit = 1;
inline constexpr std::uint8_t vrTerug = 2;
extern std::uint8_t VerlaatRichting;
// Size class 0..5 of the screen (BepaalSchermKlasse, once at start-up).
extern std::int32_t SchermKlasse;
// A control has read its value back into its variable.
extern bool WaardeTeruggelezen;
// A change of the data sends the value-changed message to its form.
extern bool WijzigingMelden;

}  // namespace vyn
