#include "platform/special_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <QStandardPaths>
#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_io.h"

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

// The path with "." and ".." worked out by its components ("/tmp/.." is "/").
std::string genormaliseerd(const std::string& pad) {
  std::string uit;
  for (const std::string& d : UitgewerktePadDelen(pad)) uit += "/" + d;
  return uit.empty() ? "/" : uit;
}

// A home that folders may go below: absolute, and not the root itself,
// however spelled: judged by its components and, when it exists, by the
// folder it names (a link to the root is the root too).
bool bruikbareThuis(const std::string& map) {
  if (map.empty() || map.front() != '/' || genormaliseerd(map) == "/") return false;
  return !ZelfdeBestandPad(map, "/");
}

std::string thuisUitDatabase() {
  std::vector<char> buf(16384);
  passwd pw {};
  passwd* uit = nullptr;
  int fout = 0;
  while ((fout = ::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &uit)) == ERANGE && buf.size() < (1u << 20))
    buf.resize(buf.size() * 2);
  return fout == 0 && uit && uit->pw_dir ? std::string(uit->pw_dir) : std::string();
}

// HOME when usable, else the user database's home; empty when neither is.
std::string thuismap() {
  if (const std::string home = omgeving("HOME"); bruikbareThuis(home)) return zonderSlash(home);
  const std::string home = thuisUitDatabase();
  return bruikbareThuis(home) ? zonderSlash(home) : std::string();
}

// An XDG base folder: the variable when it holds an absolute path, else the default below the home.
std::string xdgMap(const char* variabele, const char* onderHome) {
  std::string w = omgeving(variabele);
  if (!w.empty() && w.front() == '/') return zonderSlash(w);
  const std::string home = thuismap();
  if (home.empty()) return {};
  return home + "/" + onderHome;
}

// A folder Qt finds below HOME. Qt takes an unusable HOME for the root: then
// the folder is the default below the home we found, or unknown.
std::string qtMap(QStandardPaths::StandardLocation plaats, const char* onderHome) {
  if (bruikbareThuis(omgeving("HOME"))) return QStandardPaths::writableLocation(plaats).toStdString();
  const std::string home = thuismap();
  return home.empty() ? std::string() : home + "/" + onderHome;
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
      utf8 = qtMap(QStandardPaths::DocumentsLocation, "Documents");
      break;
    case CSIDL_DESKTOPDIRECTORY:
      utf8 = qtMap(QStandardPaths::DesktopLocation, "Desktop");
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
      thuismap(),
      qtMap(QStandardPaths::DocumentsLocation, "Documents"),
      qtMap(QStandardPaths::DesktopLocation, "Desktop"),
      xdgMap("XDG_CONFIG_HOME", ".config"),
      xdgMap("XDG_DATA_HOME", ".local/share"),
  };
  for (const std::string& map : mappen)
    if (!cp::Houdbaar(map)) return map;
  return {};
}

std::string ZorgVoorThuismap() {
  if (bruikbareThuis(omgeving("HOME"))) return {};
  const std::string home = thuismap();
  if (home.empty())
    return "Er is geen thuismap gevonden: de omgevingsvariabele HOME is leeg of niet gezet en de gebruikersdatabase "
           "noemt er geen voor deze gebruiker. Het programma stopt, zodat niets buiten een thuismap wordt geschreven.";
  ::setenv("HOME", home.c_str(), 1);
  return {};
}

std::string WindowsMap() { return windowsMap().empty() ? std::string("/etc") : windowsMap(); }
void ZetWindowsMap(const std::string& map) { windowsMap() = map; }

}  // namespace vyn::platform
