#pragma once
// The toolkit's palette of colours that controls take at run time. The main
// form's colour schemes set them; every reader takes the current value.
// $BBGGRR values.
#include "tools/paint/colours.h"

namespace vyn {

extern TColor KleurTekst;      // text of all controls and labels
extern TColor KleurKop;        // heading labels
extern TColor KleurLink;       // hyperlink labels
extern TColor KleurAttentie;   // attention labels
extern TColor KleurMouseOver;  // mouse-over colour of labels, buttons, lists and tree items
extern TColor KleurVeld;       // background of input fields; the check list's highlight follows it
// The colour of the toolkit's shaded areas (TVynVlak) and of the controls on them.
extern TColor KleurVlak;
// The main form's schemes.
extern TColor KleurGrijs;        // greyed text
extern TColor KleurAchtergrond;  // background of the main form, pages and card boxes
extern TColor KleurBalk;         // bars: panels of the main form, tab-set and tree background
extern TColor KleurSelectie;     // selected tab, pressed button, selected tree item
extern TColor KleurKnop;         // buttons, unselected tabs, tree item background

}  // namespace vyn
