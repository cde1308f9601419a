#pragma once
// The colour schemes: one letter selects a row of colours for the palette
// (tools/controls/palette.h). Displays of 256 colours or fewer have their own
// table, in which some letters change nothing.
#include "tools/paint/colours.h"

namespace vyn {

struct TKleurRij {
  TColor Achtergrond, Selectie, Balk, Knop, Tekst, Grijs, Kop, Link, Attentie, MuisOver;
  bool operator==(const TKleurRij&) const = default;
};

// The row of a letter; false when the letter has none on such a display.
// Row S resolves the system colours through the application palette.
bool KleurSchema(char letter, bool meerDan256Kleuren, TKleurRij& rij);
// Puts the row into the palette.
void ZetPaletKleuren(const TKleurRij& rij);
// The palette as it stands.
TKleurRij HuidigePaletKleuren();

// Schemes that frame the input fields.
inline bool SchemaMetKaders(char letter) { return letter == 'W' || letter == 'Z'; }

}  // namespace vyn
