// Installs the stand-in sending module for the user's account, so that a return
// typed in after ./run can be sent. The stand-in is for trying the program: the
// real sending module is a separate product.
//
//   zendaal-installeren     copies the module beside this program to the user's
//                           program area and names it in the personal settings
//
// A module the settings already name elsewhere (the real one, or one the user
// chose) is left alone. Prints one line when it changed the settings.
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "platform/codepage.h"
#include "platform/file_basics.h"
#include "platform/special_folders.h"
#include "platform/trusted_code.h"
#include "tools/files/files.h"
#include "tools/files/ini_file.h"
#include "tools/text/strings.h"
#include "tools/settings/settings.h"

namespace {

using namespace vyn;

bool ZelfdeMap(std::string a, std::string b) {
  if (!a.empty() && a.back() != '/') a += '/';
  if (!b.empty() && b.back() != '/') b += '/';
  return a == b;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit fails (EFBIG) instead of ending the
  // installer in the middle of rewriting a shared settings file in place;
  // the module's twin it starts gets the signal at its default.
  platform::VangBestandsgrootteSignaal();
  // No home: nothing is installed, above all not at the root of the file system.
  if (const std::string reden = platform::ZorgVoorThuismap(); !reden.empty()) {
    std::fprintf(stderr, "zendaal-installeren: %s Er is niets geïnstalleerd.\n", reden.c_str());
    return 1;
  }
  QCoreApplication app(argc, argv);
  // The settings hold names in Windows-1252: a home it cannot hold would
  // become another folder, beside the user's.
  if (const std::string map = platform::OnhoudbareMap(); !map.empty()) {
    std::fprintf(stderr,
                 "zendaal-installeren: de map %s kan niet worden gebruikt: de naam bevat tekens buiten "
                 "Windows-1252; er is niets geïnstalleerd\n",
                 map.c_str());
    return 1;
  }
  try {
    TKorvalisINI ini;  // makes the settings folder
    // The module is named in the personal settings: where those are not
    // used, nothing is installed.
    if (InstellingenMapGeweigerd()) {
      std::fprintf(stderr, "zendaal-installeren: %s Er is niets geïnstalleerd.\n",
                   cp::naarUtf8(InstellingenMapMelding()).c_str());
      return 1;
    }
    const std::string eigenProg = HaalInstellingenMap() + "Zendaal/";
    std::string prog = ini.ReadString("Zoru", "Zoru_DIR_PROG", "");
    std::string data = ini.ReadString("Zoru", "Zoru_DIR", "");
    if (!prog.empty() && !ZelfdeMap(prog, eigenProg)) {
      std::printf("De Zendaalmodule in %s blijft in gebruik; de stand-in is niet geïnstalleerd.\n",
                  cp::naarUtf8(prog).c_str());
      return 0;
    }
    const bool nieuw = prog.empty() || data.empty();
    if (data.empty()) data = MaakMapPad(HaalMijnDocumentenMap()) + "Korvalis/Zendaal/";
    prog = eigenProg;

    platform::TProgramma twin;
    twin.programma = QCoreApplication::applicationDirPath().toStdString() + "/zendaal";
    twin.argumenten = {"install", cp::naarQString(prog), cp::naarQString(data)};
    // The twin says itself what it refused and why; 3: another module stands
    // there and is left as it is.
    int uitkomst = -2;
    std::string reden;
    if (platform::VoerUit(twin, uitkomst, reden) != 0) std::fprintf(stderr, "zendaal-installeren: %s\n", reden.c_str());
    if (uitkomst != 0 && uitkomst != 3) {
      std::fprintf(stderr, "zendaal-installeren: de stand-in Zendaalmodule kon niet worden geïnstalleerd in %s\n",
                   cp::naarUtf8(prog).c_str());
      return 1;
    }
    // Written by the file itself, so that a file that cannot be written says so
    // (the settings object would only report it).
    TIniFile& bestand = ini;
    bestand.TIniFile::WriteString("Zoru", "Zoru_DIR_PROG", prog);
    bestand.TIniFile::WriteString("Zoru", "Zoru_DIR", MaakMapPad(data));
    if (nieuw && uitkomst == 0)
      std::printf(
          "Stand-in Zendaalmodule geïnstalleerd in %s (gegevens in %s).\n"
          "Dit is een stand-in om het programma te proberen; de echte Zendaalmodule is een apart product.\n",
          cp::naarUtf8(prog).c_str(), cp::naarUtf8(data).c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zendaal-installeren: de instellingen %s konden niet worden geschreven: %s\n",
                 cp::naarUtf8(HaalLokaleIniNaam()).c_str(), cp::naarUtf8(e.what()).c_str());
    return 1;
  }
}
