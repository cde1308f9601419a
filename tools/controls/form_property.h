#pragma once
// The mark by which the walkers and the theming tell a form from a panel,
// apart from the walkers so that the theming needs none of their controls.

namespace vyn {

// A widget with this property true counts as a form for the walkers.
inline constexpr const char* EigenschapIsForm = "vynForm";
// A window that goes by itself (the splash): it never owns a message box,
// which would go with it, and it steps aside when one is shown.
inline constexpr const char* EigenschapVoorbijgaand = "vynVoorbijgaand";

}  // namespace vyn
