#pragma once
// The ground of file access: error numbers and their Dutch texts, the
// process umask, descriptors and whole reads and writes on them, locks.
// Nothing here takes a path: paths go through file_io.h.
#include <sys/types.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyn::platform {

// Error numbers of our own, beside errno's: the path names a pipe, device or
// socket instead of a file; the new file of a save was renamed or removed by
// someone else before it could take the file's name.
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
// Another process rewrites the file in place, or reads it, and went on doing
// so for longer than a save or a read of a shared file waits.
inline constexpr int FoutInGebruik = 100011;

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

// A write past the file-size limit (RLIMIT_FSIZE) fails with EFBIG instead
// of ending the process halfway through rewriting a file in place: the
// signal is caught by a handler that does nothing. Caught, not ignored: an
// ignored signal stays ignored in every program the process starts, a
// caught one is back at its default there. Called first thing in main.
void VangBestandsgrootteSignaal();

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
  // Holds f instead (the descriptor held before is closed).
  void Zet(int f) {
    if (fd >= 0 && fd != f) ::close(fd);
    fd = f;
  }
};

// Writes all bytes, retrying after interrupts; false with errno set on failure.
bool SchrijfAlles(int fd, const char* data, std::size_t n);

// Reads fd from where it stands to its end onto bytes, at most max bytes
// (EFBIG beyond: files that grow while read, or report no size, stop at the
// cap too). 0 or an error number.
int LeesTotHetEind(int fd, std::size_t max, std::string& bytes);

// What st is not for a plain file: EISDIR for a folder,
// FoutGeenGewoonBestand for a pipe, device, socket or link; 0 for a plain file.
int GewoonBestandFout(const struct stat& st);

// One file: the same device and inode.
bool ZelfdeBestand(const struct stat& a, const struct stat& b);
// An open-file-description lock (F_RDLCK, F_WRLCK or F_UNLCK) on bytes
// begin..begin+lengte of fd (lengte 0: to the end), without waiting: 0, EAGAIN
// when another holds it, or another error number.
int NeemVast(int fd, short soort, off_t begin = 0, off_t lengte = 0);

}  // namespace vyn::platform
