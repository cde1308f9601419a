#include "tools/settings/storage_folders.h"

#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <random>

#include "platform/codepage.h"
#include "platform/mounts.h"
#include "tools/core/report_slot.h"
#include "tools/text/strings.h"
#include "tools/files/paths.h"

namespace vyn {
namespace {

std::string fs(const std::string& pad) { return platform::SysteemPad(pad); }

bool isMap(const std::string& pad) {
  struct stat st {};
  return ::stat(fs(pad).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the folder with all missing folders above it; errno tells why not.
bool maakMappen(const std::string& pad) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(fs(pad)), ec);
  if (isMap(pad)) return true;
  errno = ec ? ec.value() : ENOTDIR;
  return false;
}

std::string systeemTekst(int fout) { return platform::SysteemFoutTekst(fout); }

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
    // (and then deletes) a file of the user's.
    static std::mt19937 gen{std::random_device{}()};
    std::uniform_int_distribution<long> verdeling(0, 2147483646);
    const std::string basis = MaakMapPad(map);
    std::string naam;
    int fd = -1;
    int fout = 0;
    for (int poging = 0; poging < 20 && fd < 0; ++poging) {
      naam = basis + "test" + std::to_string(verdeling(gen)) + ".txt";
      fd = ::open(fs(naam).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      fout = errno;
      if (fd < 0 && fout != EEXIST) break;
    }
    if (fd < 0) {
      melding = systeemTekst(fout) + "\r\n" + map;
      return false;
    }
    ::close(fd);
    if (::unlink(fs(naam).c_str()) != 0 && ::access(fs(naam).c_str(), F_OK) == 0)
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
