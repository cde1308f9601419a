#pragma once
// The program's page forms, in the order the main window registers them.
#include <vector>

#include "app/screens/screen_registration.h"

namespace vyn {

class TAangifte;
class IProgrammaVenster;

// "Personalia", "Schenking", "Historie": those that exist, working on `aangifte`
// for the main window `venster`.
std::vector<TSchermRegistratie> ProgrammaSchermen(TAangifte& aangifte, IProgrammaVenster& venster);

}  // namespace vyn
