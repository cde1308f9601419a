#pragma once
// The toolkit's palette of colours that controls take at run time.
#include "tools/paint/colours.h"

namespace vyn {

// The colour of the toolkit's shaded areas (TVynVlak) and of the controls on them.
extern TColor KleurVlak;

}  // namespace vyn
