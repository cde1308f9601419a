#pragma once
// The integer and real types in which the toolkit's values travel.
#include <cstdint>

namespace vyn {

using Integer = std::int32_t;
using Int64 = std::int64_t;
using Extended = long double;

}  // namespace vyn
