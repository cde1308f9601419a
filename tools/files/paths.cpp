/*
 * Maps POSIX paths, held as Windows-1252 text, to drives and UNC names through the system's mount
 * table. The functions read the table with platform::LeesMounts and pick the mount that holds a
 * path. For an absolute path they match by mount point with MountVanPad; for a
 * "//server/share/..." path they match by the mount's unc source. MaakUNCPad turns a path into its
 * full form and, when it lies on a remote mount with a known source, puts that source in place of
 * the mount point. UNCNaarStationsletter goes the other way. Most functions turn a mount-table
 * error into a neutral result, while HaalStationsLijst rethrows it as EVynFouten.
 */
#include "tools/files/paths.h"

#include <exception>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "tools/text/strings.h"
#include "tools/core/errors.h"
#include "tools/files/file_attributes.h"

namespace vyn {
namespace {


// Two leading slashes followed by a character other than a slash: "//srv/x" is UNC, but "///x" and
// "/x" are not.
bool isUnc(const std::string& pad) { return pad.size() > 2 && pad[0] == '/' && pad[1] == '/' && pad[2] != '/'; }

// "//server/share" of a UNC path; empty when the path names no share.
std::string uncShare(const std::string& pad) {
  // Finds the slash that ends the server name. For "//srv/data/a", server is 5 and share is 10,
  // giving "//srv/data". "//srv" finds no slash and gives empty. For "//srv/", s is "//srv/" with
  // size 6 == server + 1, which also gives empty.
  std::size_t server = pad.find('/', 2);
  if (server == std::string::npos || server == 2) return {};
  std::size_t share = pad.find('/', server + 1);
  std::string s = pad.substr(0, share);
  return s.size() > server + 1 ? s : std::string();
}

bool begintMetZonderCase(const std::string& tekst, const std::string& begin) {
  return tekst.size() >= begin.size() && cp::hoofdletters(tekst.substr(0, begin.size())) == cp::hoofdletters(begin);
}

// The mounted network share of a UNC path, or null.
const platform::TMount* mountVanUnc(const std::vector<platform::TMount>& mounts, const std::string& pad) {
  std::string share = uncShare(pad);
  if (share.empty()) return nullptr;
  // Case does not matter. A mount matches when its source is the share itself or a path below it:
  // share "//srv/data" matches the sources "//SRV/Data" and "//srv/data/sub". The first match in
  // table order wins.
  for (const auto& m : mounts)
    if (!m.unc.empty() && (cp::hoofdletters(m.unc) == cp::hoofdletters(share) || begintMetZonderCase(m.unc, share + "/")))
      return &m;
  return nullptr;
}

std::string huidigeMap() {
  const std::string map = platform::Werkmap();
  if (map.empty()) throw EVynFouten("De huidige map is onbekend");
  return cp::vanUtf8(map);
}

// The full form of an absolute or relative path, "." and ".." resolved by text
// alone; a trailing slash stays.
std::string volledigPad(const std::string& pad) {
  // The caller must pass a non-empty path, because front() and back() are used. Example:
  // "/a/./b/../c/" gives "/a/c/". A ".." at the root is dropped, so "/.." gives "/". Empty parts
  // also vanish, so a leading "//" collapses to one slash.
  std::string vol = pad.front() == '/' ? pad : huidigeMap() + "/" + pad;
  bool slashAchter = vol.back() == '/';
  std::vector<std::string> delen;
  std::size_t pos = 0;
  while (pos <= vol.size()) {
    std::size_t e = vol.find('/', pos);
    if (e == std::string::npos) e = vol.size();
    std::string d = vol.substr(pos, e - pos);
    if (d == "..") {
      if (!delen.empty()) delen.pop_back();
    } else if (!d.empty() && d != ".") {
      delen.push_back(d);
    }
    pos = e + 1;
  }
  std::string uit;
  for (const auto& d : delen) uit += "/" + d;
  if (uit.empty()) return "/";
  if (slashAchter) uit += '/';
  return uit;
}

}  // namespace

namespace {
std::int32_t StationTypeIn(const std::vector<platform::TMount>& mounts, const std::string& pad) {
  if (pad.empty()) return platform::DRIVE_NO_ROOT_DIR;
  if (isUnc(pad)) {
    const platform::TMount* m = mountVanUnc(mounts, pad);
    return m ? m->type : platform::DRIVE_NO_ROOT_DIR;
  }
  // A relative path has no drive; the working directory is not consulted here.
  if (pad.front() != '/') return platform::DRIVE_NO_ROOT_DIR;
  const platform::TMount* m = platform::MountVanPad(mounts, pad);
  return m ? m->type : platform::DRIVE_NO_ROOT_DIR;
}
}  // namespace

std::int32_t HaalStationType(const std::string& pad) {
  if (pad.empty()) return platform::DRIVE_NO_ROOT_DIR;
  return StationTypeIn(platform::LeesMounts(), pad);
}

bool StationBereikbaar(const std::string& pad) {
  try {
    return HaalStationType(pad) != platform::DRIVE_NO_ROOT_DIR;
  } catch (const std::exception&) {
    return false;
  }
}

bool IsVasteSchijf(const std::string& pad) {
  try {
    return HaalStationType(pad) == platform::DRIVE_FIXED;
  } catch (const std::exception&) {
    return false;
  }
}

void HaalStationsLijst(std::vector<std::string>& lijst) {
  std::vector<platform::TMount> mounts;
  try {
    mounts = platform::LeesMounts();
  } catch (const std::exception& e) {
    // The message text is kept, but the exception type becomes EVynFouten.
    throw EVynFouten(e.what());
  }
  for (const auto& m : mounts)
    if (!platform::IsPseudoBestandssysteem(m.soort)) lijst.push_back(m.mountpunt == "/" ? "/" : m.mountpunt + "/");
}

std::string StationVan(const std::string& pad) {
  if (pad.empty() || pad[0] != '/') return {};
  std::vector<platform::TMount> stations;
  try {
    // Pseudo file systems are filtered out before MountVanPad, so a path is matched only against
    // real mounts.
    for (platform::TMount& m : platform::LeesMounts())
      if (!platform::IsPseudoBestandssysteem(m.soort)) stations.push_back(std::move(m));
  } catch (const std::exception&) {
    return {};
  }
  const platform::TMount* m = platform::MountVanPad(stations, pad);
  if (!m) return {};
  return m->mountpunt == "/" ? "/" : m->mountpunt + "/";
}

std::string MaakUNCPad(const std::string& pad) {
  const std::string getrimd = Trim(pad);
  try {
    // An empty text, or one PadOk rejects, comes back trimmed and otherwise unchanged.
    if (getrimd.empty() || !PadOk(getrimd)) return getrimd;
    // One read of the mount table answers both: is the drive there, and is it a share.
    std::vector<platform::TMount> mounts;
    try {
      mounts = platform::LeesMounts();
    } catch (const std::exception&) {
      return getrimd;  // as for a drive that is not there
    }
    // A path that lies on no drive is returned as trimmed, before any resolving.
    if (StationTypeIn(mounts, getrimd) == platform::DRIVE_NO_ROOT_DIR) return getrimd;
    std::string lang = LangePadNaam(getrimd);
    // A path that is already in UNC form comes back as LangePadNaam gives it.
    if (isUnc(lang)) return lang;
    std::string vol = volledigPad(lang);
    const platform::TMount* m = platform::MountVanPad(mounts, vol);
    // A path on a local mount, or on a remote mount with no known source, comes back in its full
    // form.
    if (!m || m->type != platform::DRIVE_REMOTE || m->unc.empty()) return vol;
    // Example: with the mount "/mnt/d" whose source is "//srv/data", "/mnt/d/x/y" gives the rest
    // "x/y" and the result "//srv/data/x/y". "/mnt/d" gives "//srv/data", and "/mnt/d/" gives
    // "//srv/data/". On a root mount, "/x" gives the rest "x".
    std::string rest = m->mountpunt == "/" ? vol.substr(1) : vol.substr(m->mountpunt.size());
    if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    if (rest.empty() && vol.back() != '/') return m->unc;
    return m->unc + "/" + rest;
  } catch (const std::exception&) {
    // A path the system cannot resolve is given back as it was typed.
    return getrimd;
  }
}

std::string MaakUNCPadZonderSlash(const std::string& pad) {
  std::string u = MaakUNCPad(pad);
  // "/" is kept whole so that the root does not become empty; every other result goes through
  // ZonderBackslash.
  return u == "/" ? u : ZonderBackslash(u);
}

bool ZelfdePad(const std::string& map1, const std::string& map2) {
  if (map1.empty() || map2.empty()) return false;
  return cp::hoofdletters(MaakUNCPadZonderSlash(map1)) == cp::hoofdletters(MaakUNCPadZonderSlash(map2));
}

bool IsZelfdePad(const std::string& map1, const std::string& map2) { return ZelfdePad(map1, map2); }

std::string UNCNaarStationsletter(const std::string& pad) {
  std::string uit = pad;
  try {
    if (!isUnc(pad)) return uit;
    std::size_t langste = 0;
    for (const auto& m : platform::LeesMounts()) {
      if (m.type != platform::DRIVE_REMOTE || m.unc.empty()) continue;
      // The share itself, or a path below it.
      const bool past = begintMetZonderCase(pad, m.unc) && (pad.size() == m.unc.size() || pad[m.unc.size()] == '/');
      if (past && m.unc.size() > langste) {
        langste = m.unc.size();
        std::string rest = pad.substr(m.unc.size());
        // Example: with the source "//srv/data" on "/mnt/d", "//srv/data/x" gives "/mnt/d/x". The
        // rest keeps the case of pad. On a root mount, the share itself gives "/".
        uit = m.mountpunt == "/" ? (rest.empty() ? "/" : rest) : m.mountpunt + rest;
      }
    }
  } catch (const std::exception&) {
    // Without the mount table the path stays as it was.
  }
  return uit;
}

std::string LangePadNaam(const std::string& pad) { return KorteNaarLangeNaam(pad); }

}  // namespace vyn
