#include "tools/files/file_attributes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/mounts.h"

namespace vyn {
namespace fs = std::filesystem;

std::int32_t IsAlleenLezen(const std::string& bestand) {
  struct stat st {};
  if (bestand.empty() || ::stat(platform::SysteemPad(bestand).c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return 0;
  return (st.st_mode & S_IWUSR) ? 0 : 1;
}

bool IsVerborgenMap(const std::string& map) {
  if (map.empty()) return false;
  const fs::path pad = fs::path(platform::SysteemPad(map)).lexically_normal();
  std::error_code ec;
  if (!fs::is_directory(pad, ec)) return false;
  if (!pad.is_absolute()) return false;
  for (const auto& deel : pad.relative_path()) {
    const std::string naam = deel.string();
    if (naam.size() > 1 && naam[0] == '.' && naam != "..") return true;
  }
  return false;
}

std::string DocumentOpSchijf(const std::string& naam, const std::string& extensie) {
  const std::string precies = naam + "." + extensie;
  if (naam.empty() || extensie.empty()) return precies;
  const fs::path pad(platform::SysteemPad(precies));
  std::error_code ec;
  if (fs::exists(pad, ec)) return precies;
  const std::string gezocht = pad.filename().string();
  const std::size_t stam = gezocht.size() - extensie.size();
  const auto zelfdeExtensie = [&](const std::string& n) {
    return n.size() == gezocht.size() && n.compare(0, stam, gezocht, 0, stam) == 0 &&
           std::equal(n.begin() + static_cast<std::ptrdiff_t>(stam), n.end(),
                      gezocht.begin() + static_cast<std::ptrdiff_t>(stam), [](unsigned char a, unsigned char b) {
                        return std::tolower(a) == std::tolower(b);
                      });
  };
  // The first in name order, so two such files always give the same one.
  std::string gevonden;
  const fs::path map = pad.has_parent_path() ? pad.parent_path() : fs::path(".");
  for (fs::directory_iterator it(map, ec), eind; !ec && it != eind; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    std::error_code soortFout;
    if (zelfdeExtensie(n) && it->is_regular_file(soortFout) && (gevonden.empty() || n < gevonden)) gevonden = n;
  }
  return gevonden.empty() ? precies : naam + gevonden.substr(stam - 1);
}

std::string KorteNaarLangeNaam(const std::string& pad) { return pad; }

}  // namespace vyn
