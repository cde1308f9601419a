#pragma once
// What the program sets for the rest of it before its main window exists.
#include <string>

namespace vyn {

// The folder of the running program, with a trailing '/'.
extern std::string ProgrammaMap;
// The print settings file's name.
extern std::string PrintInstellingenNaam;
// The program's version ("1.6.1"), as the about box and the caption show it.
extern std::string ProgrammaVersieTekst;

inline constexpr const char* kEnkeleInstantieNaam = "Brevito Desktop Schenkingsaangifte 2021";
inline constexpr const char* kProgrammaTitel = "Zidazeze zuzavurazizevar";

// Sets the values above; `programmaPad` is the running program's file.
void InitProgrammaWaarden(const std::string& programmaPad);

// [Donavo2021] SplashScreen of the legacy settings file, -1 when absent or not a number.
// Only 0 keeps the splash screen away.
int LeesSplashScreenInstelling();

}  // namespace vyn
