#include "tools/binding/toolkit_state.h"

namespace vyn {

std::uint8_t VerlaatRichting = vrGeen;
std::int32_t SchermKlasse = 0;
bool WaardeTeruggelezen = true;
bool WijzigingMelden = true;

}  // namespace vyn
