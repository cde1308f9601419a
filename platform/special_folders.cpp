#include "platform/special_folders.h"

#include <QStandardPaths>
#include <cstdlib>

#include "platform/codepage.h"

namespace vyn::platform {
namespace {

std::string omgeving(const char* naam) {
  const char* w = std::getenv(naam);
  return w ? std::string(w) : std::string();
}

std::string zonderSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// An XDG base folder: the variable when it holds an absolute path, else the default below HOME.
std::string xdgMap(const char* variabele, const char* onderHome) {
  std::string w = omgeving(variabele);
  if (!w.empty() && w.front() == '/') return zonderSlash(w);
  std::string home = omgeving("HOME");
  if (home.empty() || home.front() != '/') return {};
  return zonderSlash(home) + "/" + onderHome;
}

std::string& windowsMap() {
  static std::string m;
  return m;
}

}  // namespace

std::string SpecialeMap(int csidl) {
  std::string utf8;
  switch (csidl) {
    case CSIDL_PERSONAL:
      utf8 = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
      break;
    case CSIDL_DESKTOPDIRECTORY:
      utf8 = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
      break;
    case CSIDL_APPDATA:
      utf8 = xdgMap("XDG_CONFIG_HOME", ".config");
      break;
    case CSIDL_LOCAL_APPDATA:
      utf8 = xdgMap("XDG_DATA_HOME", ".local/share");
      break;
    case CSIDL_COMMON_APPDATA: {
      // The first of the system configuration folders.
      std::string lijst = omgeving("XDG_CONFIG_DIRS");
      std::string eerste = lijst.substr(0, lijst.find(':'));
      utf8 = (!eerste.empty() && eerste.front() == '/') ? zonderSlash(eerste) : "/etc/xdg";
      break;
    }
    default:
      return {};
  }
  return cp::vanUtf8(zonderSlash(utf8));
}

std::string OnhoudbareMap() {
  const std::string mappen[] = {
      omgeving("HOME"),
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(),
      QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString(),
      xdgMap("XDG_CONFIG_HOME", ".config"),
      xdgMap("XDG_DATA_HOME", ".local/share"),
  };
  for (const std::string& map : mappen)
    if (!cp::Houdbaar(map)) return map;
  return {};
}

std::string WindowsMap() { return windowsMap().empty() ? std::string("/etc") : windowsMap(); }
void ZetWindowsMap(const std::string& map) { windowsMap() = map; }

}  // namespace vyn::platform
