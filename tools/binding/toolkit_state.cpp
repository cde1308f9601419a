#include "tools/binding/toolkit_state.h"

namespace vyn {

std::uint8_t VerlaatRichting = vrGeen;
std::int32_t SchermKlasse = 0;
bool GegevensGewijzigd = false;
bool WaardeTeruggelezen = true;
bool GewijzigdSindsCyclus = true;
bool WijzigingMelden = true;

}  // namespace vyn
