#pragma once
// The few process-wide flags that the binding list shares with the layers above.
// Plain variables of the GUI thread: never touched from another thread.
#include <cstdint>
#include <functional>

namespace vyn {

class IBerichtOntvanger;

// The current form: it receives the value-changed message (none: nullptr).
extern IBerichtOntvanger* HuidigForm;
// Direction in which the focus last moved or is to move.
inline constexpr std::uint8_t vrGeen = 0;
inline constexpr std::uint8_t vrVooruit = 1;
inline constexpr std::uint8_t vrTerug = 2;
extern std::uint8_t VerlaatRichting;
// Size class 0..5 of the screen (BepaalSchermKlasse, once at start-up).
extern std::int32_t SchermKlasse;
// The program's data changed since the last save.
extern bool GegevensGewijzigd;
// A control has read its value back into its variable.
extern bool WaardeTeruggelezen;
// A value changed since the last update cycle of the current form.
extern bool GewijzigdSindsCyclus;
// MeldWaardeGewijzigd sends its message.
extern bool WijzigingMelden;
// Told of every value the user changed through a binding, with the binding's number.
// The owner of the data sets it to announce the change through that data; unset, the
// change goes straight to GegevensWijzigingVerwerken.
extern std::function<void(std::int32_t nummer)> WaardeGewijzigdMelder;

}  // namespace vyn
