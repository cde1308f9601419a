#pragma once
// The toolkit's palette of colours that controls take at run time. The
// program's colour scheme sets them; every reader takes the current value.
#include "tools/paint/colours.h"

namespace vyn {

// Text of the labels.
extern TColor KleurTekst;
// Headings.
extern TColor KleurKop;
// Hyperlink labels.
extern TColor KleurLink;
// The attention style.
extern TColor KleurAttentie;
// The font colour of every label under the mouse.
extern TColor KleurMouseOver;
// Background of input fields; the check list's highlight follows it.
extern TColor KleurVeld;
// The colour of the toolkit's shaded areas (TVynVlak) and of the controls on them.
extern TColor KleurVlak;

}  // namespace vyn
