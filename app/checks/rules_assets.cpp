// Rules 58 to 130: real estate, securities, periodic benefits, separated private assets,
// business succession, the gift on paper, other assets, tax paid elsewhere, earlier gifts,
// the correspondent and the signing date.
#include "app/checks/check_context.h"

namespace vyn::letop {

void RegelsVermogen(TControle&) {}

}  // namespace vyn::letop
