#pragma once
// Mount points stand in for the drives of Windows: the mount table comes from
// /proc/self/mountinfo, the drive type from the file-system type, and a
// network share's UNC name ("//server/share") from the mount's source.
// Paths are Windows-1252 texts.
#include <string>
#include <vector>

namespace vyn::platform {

// Drive types as Windows numbers them.
inline constexpr int DRIVE_UNKNOWN = 0;
inline constexpr int DRIVE_NO_ROOT_DIR = 1;
inline constexpr int DRIVE_REMOVABLE = 2;
inline constexpr int DRIVE_FIXED = 3;
inline constexpr int DRIVE_REMOTE = 4;
inline constexpr int DRIVE_CDROM = 5;
inline constexpr int DRIVE_RAMDISK = 6;

struct TMount {
  std::string mountpunt;  // without trailing slash, "/" for the root
  std::string bron;       // the mount's source as the kernel gives it
  std::string soort;      // file-system type
  int type = DRIVE_UNKNOWN;
  std::string unc;        // "//server/share[/folder]" of a network mount, else empty
};

// The mounts in the order the kernel lists them; a mount point listed again
// (mounted over) keeps its first place and takes the later entry. Throws
// std::runtime_error with the system's text when the table cannot be read.
std::vector<TMount> LeesMounts();

// The mount that holds an absolute path (longest mount point), or null.
const TMount* MountVanPad(const std::vector<TMount>& mounts, const std::string& pad);

// Kernel-internal file systems (proc, sysfs, cgroup ...), which are no drives.
bool IsPseudoBestandssysteem(const std::string& soort);

// The path through which the file system reaches a UNC path: the mount
// point of its share (the longest matching share wins) followed by the rest.
// Any other path, or a share that is not mounted, stays as it is.
std::string LokaalPad(const std::string& pad);
// LokaalPad as UTF-8, for the system calls.
std::string SysteemPad(const std::string& pad);

// Reads the table from another file (tests); an empty text restores /proc/self/mountinfo.
void ZetMountInfoBestand(const std::string& pad);

}  // namespace vyn::platform
