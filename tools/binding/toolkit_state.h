#pragma once
// The few process-wide flags that the binding list shares with the layers above.
// Plain variables of the GUI thread: never touched from another thread. What
// belongs to one window's input is in input_state.h.
#include <cstdint>

namespace vyn {

// Size class 0..5 of the screen (BepaalSchermKlasse, once at start-up).
extern std::int32_t SchermKlasse;

}  // namespace vyn
