#include "tools/files/file_attributes.h"

#include <sys/stat.h>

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

std::string KorteNaarLangeNaam(const std::string& pad) { return pad; }

}  // namespace vyn
