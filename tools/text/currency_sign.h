#pragma once
#include <string>

namespace vyn {

// The program's currency sign on screen and paper: the euro sign (0x80 in
// Windows-1252), or a blank when the user asked for the plain display.
extern std::string ProgrammaValutaTeken;

}  // namespace vyn
