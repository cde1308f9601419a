#include "tools/binding/toolkit_state.h"

namespace vyn {

std::int32_t SchermKlasse = 0;

}  // namespace vyn
