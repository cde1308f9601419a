#pragma once
// Requests of other programs to open a return file: the command line's
// "/s" switch, and the request keys in the program's settings section.
#include <string>
#include <vector>

#include "tools/core/clock.h"

namespace vyn {

// The request keys, in the program's own section of the personal settings.
inline constexpr const char* SleutelOpenBestand = "OpenAangifteBestand";
inline constexpr const char* SleutelOpenTijd = "OpenAangifteTijd";
inline constexpr const char* SleutelSubformNaam = "SubformNaam";
inline constexpr const char* SleutelPaginaNaam = "PaginaNaam";
inline constexpr const char* SleutelKenmerk = "Kenmerk";

// A request younger than this counts; one dated later than now by more than
// the clock difference below is stale.
inline constexpr double VerzoekGeldigSeconden = 60.0;
inline constexpr double VerzoekKlokSpelingSeconden = 5.0;
// Activations closer together than this after the last check do nothing.
inline constexpr double ActivatieTussenSeconden = 10.0;

enum class TVerzoekSoort {
  Geen,        // no "/s": no request
  Bestand,     // "/s" and a file: open that file
  AlleenVoor,  // "/s" "/g": only to the front
  Sleutels,    // "/s" alone: read the request keys
};

struct TOpdrachtregelVerzoek {
  TVerzoekSoort Soort = TVerzoekSoort::Geen;
  std::string Bestand;  // the second parameter as typed (Bestand only)
};

// The request of the command line (the parameters after the program's name).
// A switch is a whole parameter equal to "/s" or "/g" in any case: a POSIX
// path holds "/", so "/srv/a.D21I" is a file, not a switch.
TOpdrachtregelVerzoek LeesOpdrachtregelVerzoek(const std::vector<std::string>& parameters);

// Whether a request written at `geschreven` still counts at `nu`.
bool VerzoekGeldig(TDateTime geschreven, TDateTime nu);

}  // namespace vyn
