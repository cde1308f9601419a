#include "tools/settings/storage_folders.h"

#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <cstdint>

#include "platform/codepage.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"
#include "tools/core/report_slot.h"
#include "tools/text/strings.h"
#include "tools/files/paths.h"

namespace vyn {
namespace {

std::string fs(const std::string& pad) { return platform::SysteemPad(pad); }

bool isMap(const std::string& pad) { return platform::IsMap(fs(pad)); }

// Creates the folder with all missing folders above it; errno tells why not.
bool maakMappen(const std::string& pad) {
  const int fout = platform::MaakMappen(fs(pad));
  if (fout == 0) return true;
  errno = fout;
  return false;
}

std::string systeemTekst(int fout) { return platform::SysteemFoutTekst(fout); }

// A number from 0 to 2147483646 drawn from the system's random source for
// every name: nothing kept in the process that an earlier name, or a process
// forked from this one, could give away. 0 or an error number.
int willekeurigGetal(long& getal) {
  std::uint64_t w = 0;
  if (const int fout = platform::WillekeurigeBits(w)) return fout;
  getal = static_cast<long>(w % 2147483647u);
  return 0;
}

// The drive part as the messages name it: the share of a UNC path, else the mount point.
std::string stationVan(const std::string& pad) {
  if (pad.size() > 2 && pad[0] == '/' && pad[1] == '/') {
    std::size_t server = pad.find('/', 2);
    if (server == std::string::npos) return pad;
    return pad.substr(0, pad.find('/', server + 1));
  }
  return pad.empty() || pad.front() != '/' ? std::string() : std::string("/");
}

}  // namespace

bool EnsureDir(const std::string& map, std::string& melding) {
  try {
    if (map.empty()) return false;
    if (!isMap(map) && !maakMappen(map)) {
      melding = "Kon opslaggebied niet maken:\r\n" + map + "\r\n" + systeemTekst(errno);
      return false;
    }
    // A fresh name that no other file has, so the test never replaces
    // (and then deletes) a file of the user's; made in the folder reached
    // once, never through a link or a pipe placed at the name.
    platform::TGedeeldeMap m;
    if (const int fout = platform::TGedeeldeMap::Open(fs(map), m)) {
      melding = systeemTekst(fout) + "\r\n" + map;
      return false;
    }
    std::string naam;
    platform::TGedeeldBestand test;
    int fout = 0;
    for (int poging = 0; poging < 20 && !test.IsOpen(); ++poging) {
      long getal = 0;
      if ((fout = willekeurigGetal(getal)) != 0) break;
      naam = "test" + std::to_string(getal) + ".txt";
      fout = m.OpenBestand(naam, O_RDWR | O_CREAT | O_EXCL, platform::TEis{false, false}, test, 0600);
      if (fout != 0 && fout != EEXIST) break;
    }
    if (!test.IsOpen()) {
      melding = systeemTekst(fout) + "\r\n" + map;
      return false;
    }
    const struct stat gemaakt = test.St();
    test.Sluit();
    if (const int weg = m.Verwijder(naam, gemaakt); weg != 0 && weg != ENOENT)
      RapporteerFout("Geen verwijderrechten op:\r\n" + map);
    return true;
  } catch (const std::exception& e) {
    melding = std::string("EnsureDir: ") + e.what() + "\r\n" + map;
    return false;
  }
}

bool EnsureDirZonderMelding(const std::string& map) {
  std::string melding;
  return EnsureDir(map, melding);
}

bool OKdir(const std::string& map, std::string& melding, bool moetBestaan, bool metSchrijfTest) {
  melding.clear();
  try {
    if (map.empty()) {
      melding = "Het opslaggebied is niet opgegeven";
      return false;
    }
    if (!PadOk(map)) {
      melding = "Het opslaggebied (" + map + ") is ongeldig";
      return false;
    }
    if (!StationBereikbaar(map)) {
      melding = "Station " + DisplayPath(stationVan(map)) + " kon niet worden benaderd: ";
      return false;
    }
    if (moetBestaan && !isMap(map)) {
      melding = "Het opslaggebied (" + map + ") bestaat niet";
      return false;
    }
    if (metSchrijfTest) return EnsureDir(map, melding);
    if (isMap(map)) return true;
    if (!maakMappen(map)) {
      melding = "Het opslaggebied (" + map + ") kon niet worden aangemaakt: " + systeemTekst(errno);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    melding = std::string("OKdir: ") + e.what();
    return false;
  }
}

bool IsGeldigOpslaggebied(const std::string& map, bool metSchrijfTest) {
  try {
    if (map.empty() || !PadOk(map) || !StationBereikbaar(map)) return false;
    if (metSchrijfTest && !EnsureDirZonderMelding(map)) return false;
    return isMap(map);
  } catch (const std::exception&) {
    return false;
  }
}

std::string GeldigeMapOfLeeg(const std::string& map) {
  return IsGeldigOpslaggebied(map, false) ? MaakMapPad(map) : std::string();
}

std::string DisplayPath(const std::string& pad) {
  std::string uit = pad;
  try {
    if (IsGeldigOpslaggebied(pad, false)) uit = UNCNaarStationsletter(pad);
    if (uit.size() >= 2 && uit[1] == ':') uit[0] = cp::hoofdletter(uit[0]);
  } catch (const std::exception& e) {
    RapporteerFout(std::string("DisplayPath: ") + e.what(), 1);
  }
  return uit;
}

}  // namespace vyn
