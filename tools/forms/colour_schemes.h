#pragma once
// The colour schemes: one letter selects a row of colours for a main
// window's palette (tools/controls/palette.h). Displays of 256 colours or
// fewer have their own table, in which some letters change nothing.
#include "tools/controls/palette.h"

namespace vyn {

// The row of a letter; false when the letter has none on such a display.
// Row S resolves the system colours through the application palette.
bool KleurSchema(char letter, bool meerDan256Kleuren, TKleurPalet& rij);

// Schemes that frame the input fields.
inline bool SchemaMetKaders(char letter) { return letter == 'W' || letter == 'Z'; }

}  // namespace vyn
