#pragma once
// Version numbers as texts ("5.0.1") and as numbers (5.01).
#include <string>
#include <string_view>

#include "tools/core/number_types.h"

namespace vyn {

std::string VersieNormaal(std::string_view tekst);
std::string VersieNaarTekst(Extended versie);
void LeesVersie(std::string_view tekst, Integer& a, Integer& b, Integer& c, Integer& d);
Integer VergelijkVersie(std::string_view a, std::string_view b);

}  // namespace vyn
