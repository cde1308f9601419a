#pragma once
// Low-level file reading and writing shared by every reader and saver: whole
// reads that never block on a pipe or device, whole writes, the process umask,
// system error texts, and the atomic replacement of a file.
#include <sys/types.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyn::platform {

// Error numbers of our own, beside errno's: the path names a pipe, device or
// socket instead of a file; a save of the same file by another process did
// not finish in time.
inline constexpr int FoutGeenGewoonBestand = 100001;
inline constexpr int FoutOpslagBezet = 100002;
// The name is a symbolic link, or a file that has another name too (a hard
// link): refused where a file shared with others is written in place.
inline constexpr int FoutSymbolischeKoppeling = 100003;
inline constexpr int FoutHardeKoppeling = 100004;
// Another file stands at the name than the one expected (replaced since), or
// the file or folder belongs to another account.
inline constexpr int FoutAnderBestand = 100005;
inline constexpr int FoutVanEenAnder = 100006;
// A folder another account can rename or replace: it, or a folder above it,
// lies in a folder that others may write (without the sticky bit) or that
// belongs to another account.
inline constexpr int FoutVervangbareMap = 100010;

// The reason for an error number, for inside a Dutch message, always in
// Dutch: in words for the ones a user meets (no space, access denied,
// read-only file system, file exists, not a folder, too many links, ...), by
// its number for the rest. The one place every message of the toolkit and the
// stand-in module takes it.
std::string SysteemFoutTekst(int fout);
// 64 bits from the system's random source, drawn anew for each call: nothing
// kept in the process that an earlier name (or a forked process) could give
// away. 0 or an error number.
int WillekeurigeBits(std::uint64_t& w);

// A 64-bit FNV-1a hash of s, for names made from other names (never secret),
// and a number as sixteen lower-case hexadecimal digits.
std::uint64_t Fnv1a(std::string_view s);
std::string Hex16(std::uint64_t w);

// The process's file-creation mask, read from /proc without changing it
// (setting it to read it races with other threads creating files).
mode_t HuidigMasker();

// A descriptor closed when the object goes (unless fd is taken away first).
struct TFd {
  int fd = -1;
  TFd() = default;
  explicit TFd(int f) : fd(f) {}
  ~TFd() {
    if (fd >= 0) ::close(fd);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
};

// Writes all bytes, retrying after interrupts; false with errno set on failure.
bool SchrijfAlles(int fd, const char* data, std::size_t n);

// Reads fd from where it stands to its end onto bytes, at most max bytes
// (EFBIG beyond: files that grow while read, or report no size, stop at the
// cap too). 0 or an error number.
int LeesTotHetEind(int fd, std::size_t max, std::string& bytes);

// Reads a whole regular file (system path). Opens without blocking, so a pipe
// or device by that name cannot stall the caller, and refuses anything that is
// not a regular file (EISDIR, FoutGeenGewoonBestand) or is larger than max
// bytes (EFBIG). 0 or an error number; inhoud is empty on failure. With
// gelezen, the status of the descriptor the bytes came from.
int LeesGewoonBestand(const std::string& pad, std::size_t max, std::string& inhoud, struct stat* gelezen = nullptr);

// One file: the same device and inode.
bool ZelfdeBestand(const struct stat& a, const struct stat& b);
// An open-file-description lock (F_RDLCK, F_WRLCK or F_UNLCK) on bytes
// begin..begin+lengte of fd (lengte 0: to the end), without waiting: 0, EAGAIN
// when another holds it, or another error number.
int NeemVast(int fd, short soort, off_t begin = 0, off_t lengte = 0);

// Where a save of pad writes: the end of its chain of symbolic links, also
// when that end does not exist yet. 0 or an error number (ELOOP).
int VolgLinks(const std::string& pad, std::string& doel);

// The hidden temporary name beside doel that every save of doel uses; a save
// that was killed leaves at most this one file, which the next save takes over.
std::string TijdelijkeNaam(const std::string& doel);

struct TVeiligOpslaan {
  // Writes the new contents to fd; 0 or an error number. May also set times.
  std::function<int(int fd)> vul;
  // A shared settings file: it must be writable itself, and when its folder
  // refuses a new file it is rewritten in place instead.
  bool gedeeld = false;
};

// Replaces the file at pad (system path) atomically: the contents go to the
// temporary file, which is flushed, given the old file's permissions when it
// is this account's (never set-id or sticky), else 0666 less the umask (a new
// file, or another account's: its rights are never copied), renamed over the
// target, after which the folder is flushed. A symbolic link is written
// through to its target: these are the user's own documents; files in
// folders that other accounts share go through shared_folder.h.
// A target that is no regular file, or a read-only one, is refused. On
// failure the old file is intact. 0 or an error number. With geschreven, the
// status of the descriptor the contents went to, taken before the file took
// the name (after it, the name may already hold another process's save).
int SchrijfVeilig(const std::string& pad, const TVeiligOpslaan& opslag, struct stat* geschreven = nullptr);

}  // namespace vyn::platform
