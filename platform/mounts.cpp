/*
 * Reads the kernel's mount table into TMount records, gives each mount a Windows drive type from
 * its file-system type and mount point, and builds a "//host/share" name for network mounts.
 * LeesMounts reads the table from the path held in a function-local static, which
 * ZetMountInfoBestand replaces. MountVanPad finds the mount that holds a path. LokaalPad reads the
 * table again on each call and maps a UNC path back to a local path by a case-insensitive match on
 * those share names.
 */
#include "platform/mounts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/codepage.h"
#include "platform/file_io.h"

namespace vyn::platform {
namespace {

// Far above what a machine with thousands of mounts lists.
constexpr std::size_t MaxMountInfo = std::size_t{64} << 20;

// Empty until ZetMountInfoBestand sets it; empty means the kernel's own table at
// /proc/self/mountinfo.
std::string& mountInfoBestand() {
  static std::string p;
  return p;
}

// Mountinfo escapes blanks, tabs, newlines and backslashes as \ooo.
std::string ontsnap(const std::string& s) {
  std::string uit;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size()) {
      const char a = s[i + 1], b = s[i + 2], c = s[i + 3];
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
        uit += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
        i += 3;
        continue;
      }
    }
    uit += s[i];
  }
  return uit;
}

const std::set<std::string>& netwerkSoorten() {
  static const std::set<std::string> s{"nfs",       "nfs4",      "cifs",       "smb3",       "smbfs",
                                       "ncpfs",     "afs",       "ceph",       "glusterfs",  "9p",
                                       "fuse.sshfs", "fuse.glusterfs", "fuse.rclone", "davfs", "fuse.davfs2"};
  return s;
}

// Backslashes become slashes first, so "\\srv\share" is handled as "//srv/share". A host source
// drops any "user@" part: "me@nas:/vol/data/" gives host "nas" and rest "/vol/data", so
// "//nas/vol/data"; "nas:/" gives "//nas". Any other source gives an empty name.
std::string uncVan(const std::string& soort, const std::string& bron) {
  if (!netwerkSoorten().count(soort)) return {};
  std::string b = bron;
  std::replace(b.begin(), b.end(), '\\', '/');
  if (b.size() > 2 && b[0] == '/' && b[1] == '/') {
    while (b.size() > 3 && b.back() == '/') b.pop_back();
    return b;
  }
  // host:/export (NFS, sshfs) becomes //host/export.
  std::size_t dp = b.find(":/");
  if (dp != std::string::npos && dp > 0) {
    std::string host = b.substr(0, dp);
    std::size_t at = host.rfind('@');
    if (at != std::string::npos) host = host.substr(at + 1);
    std::string rest = b.substr(dp + 1);
    while (rest.size() > 1 && rest.back() == '/') rest.pop_back();
    return "//" + host + (rest == "/" ? std::string() : rest);
  }
  return {};
}

// The type is checked before the mount point, so a tmpfs mounted below /media is still a RAM disk,
// not removable.
int typeVan(const TMount& m) {
  if (IsPseudoBestandssysteem(m.soort)) return DRIVE_UNKNOWN;
  if (netwerkSoorten().count(m.soort)) return DRIVE_REMOTE;
  if (m.soort == "iso9660" || m.soort == "udf") return DRIVE_CDROM;
  if (m.soort == "tmpfs" || m.soort == "ramfs") return DRIVE_RAMDISK;
  // Desktops mount sticks and cards below /media or /run/media.
  if (m.mountpunt.rfind("/media/", 0) == 0 || m.mountpunt.rfind("/run/media/", 0) == 0) return DRIVE_REMOVABLE;
  return DRIVE_FIXED;
}

}  // namespace

bool IsPseudoBestandssysteem(const std::string& soort) {
  static const std::set<std::string> s{"proc",     "sysfs",     "cgroup",     "cgroup2",   "devpts",  "mqueue",
                                       "debugfs",  "tracefs",   "securityfs", "pstore",    "bpf",     "configfs",
                                       "fusectl",  "hugetlbfs", "autofs",     "binfmt_misc", "nsfs",  "efivarfs",
                                       "selinuxfs", "rpc_pipefs", "devtmpfs"};
  return s.count(soort) > 0;
}

std::vector<TMount> LeesMounts() {
  const std::string naam = mountInfoBestand().empty() ? std::string("/proc/self/mountinfo") : mountInfoBestand();
  std::string inhoud;
  if (const int fout = LeesGewoonBestand(naam, MaxMountInfo, inhoud))
    throw std::runtime_error("Kan de lijst van stations niet lezen: " + SysteemFoutTekst(fout));
  std::istringstream f(inhoud);
  std::vector<TMount> uit;
  std::string regel;
  while (std::getline(f, regel)) {
    // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
    std::istringstream in(regel);
    std::vector<std::string> delen;
    for (std::string d; in >> d;) delen.push_back(d);
    auto streep = std::find(delen.begin(), delen.end(), "-");
    // Skips a line with fewer than five fields, no "-" field, or no type and source after it.
    // Field 4 is the mount point; its escaped blanks keep it one field.
    if (delen.size() < 5 || streep == delen.end() || delen.end() - streep < 3) continue;
    TMount m;
    m.mountpunt = cp::vanUtf8(ontsnap(delen[4]));
    // A mount point that is empty or not absolute after decoding is left out.
    if (m.mountpunt.empty() || m.mountpunt.front() != '/') continue;
    m.soort = *(streep + 1);
    m.bron = cp::vanUtf8(ontsnap(*(streep + 2)));
    m.type = typeVan(m);
    m.unc = uncVan(m.soort, m.bron);
    // Linear search, so the work grows with the square of the number of mounts.
    auto oud = std::find_if(uit.begin(), uit.end(), [&](const TMount& x) { return x.mountpunt == m.mountpunt; });
    if (oud != uit.end())
      *oud = m;
    else
      uit.push_back(m);
  }
  return uit;
}

const TMount* MountVanPad(const std::vector<TMount>& mounts, const std::string& pad) {
  const TMount* beste = nullptr;
  for (const auto& m : mounts) {
    // The root holds every absolute path. Any other mount point must match up to a slash or the
    // end, so "/mnt/a" does not hold "/mnt/ab". With ">=", the later of two equal mount points
    // wins.
    bool bevat = m.mountpunt == "/" ? (!pad.empty() && pad.front() == '/')
                                    : (pad.rfind(m.mountpunt, 0) == 0 &&
                                       (pad.size() == m.mountpunt.size() || pad[m.mountpunt.size()] == '/'));
    if (bevat && (!beste || m.mountpunt.size() >= beste->mountpunt.size())) beste = &m;
  }
  return beste;
}

std::string LokaalPad(const std::string& pad) {
  // Only a path that starts with exactly two slashes is looked up; "///x" and ordinary paths come
  // back unchanged.
  if (pad.size() < 3 || pad[0] != '/' || pad[1] != '/' || pad[2] == '/') return pad;
  try {
    const std::string groot = cp::hoofdletters(pad);
    const auto mounts = LeesMounts();
    const TMount* beste = nullptr;
    for (const auto& m : mounts) {
      if (m.unc.empty()) continue;
      const std::string unc = cp::hoofdletters(m.unc);
      // The match ignores case and must end at a slash or the end. Example: "//NAS/vol/data/x.txt"
      // against "//nas/vol/data" (14 characters) mounted at "/mnt/d" gives "/mnt/d/x.txt".
      bool past = groot.rfind(unc, 0) == 0 && (groot.size() == unc.size() || groot[unc.size()] == '/');
      // With a strict ">", the first of two equally long share names wins.
      if (past && (!beste || m.unc.size() > beste->unc.size())) beste = &m;
    }
    if (!beste) return pad;
    std::string rest = pad.substr(beste->unc.size());
    if (beste->mountpunt == "/") return rest.empty() ? "/" : rest;
    return beste->mountpunt + rest;
  } catch (const std::exception&) {
    return pad;
  }
}

std::string SysteemPad(const std::string& pad) { return cp::naarUtf8(LokaalPad(pad)); }

void ZetMountInfoBestand(const std::string& pad) { mountInfoBestand() = pad; }

}  // namespace vyn::platform
