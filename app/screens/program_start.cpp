/*
 * Sets the program's folder, print-settings file name and version text at start-up, and reads the
 * splash-screen setting from the legacy settings file.
 */
#include "app/screens/program_start.h"

#include "tools/files/ini_file.h"
#include "tools/settings/settings.h"

namespace vyn {

std::string ProgrammaMap;
std::string PrintInstellingenNaam = "Donavo2021.prs";
std::string ProgrammaVersieTekst;

void InitProgrammaWaarden(const std::string& programmaPad) {
  auto schuin = programmaPad.rfind('/');
  // A path without '/' leaves the folder empty; "/opt/x/prog" gives "/opt/x/".
  ProgrammaMap = schuin == std::string::npos ? std::string() : programmaPad.substr(0, schuin + 1);
  ProgrammaVersieTekst = HaalBestandsVersie("");
}

int LeesSplashScreenInstelling() {
  TIniFile ini(HaalWindowsIniNaam());
  return ini.ReadInteger("Donavo2021", "SplashScreen", -1);
}

}  // namespace vyn
