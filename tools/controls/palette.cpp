#include "tools/controls/palette.h"

namespace vyn {

TColor KleurVlak = 0xE0E0E0;

}  // namespace vyn
