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
#include <utility>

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

// Opens pad (system path) with flags for writing in place, never through a
// link: a symbolic link at the name gives FoutSymbolischeKoppeling, a regular
// file with more than one name FoutHardeKoppeling. Never blocks on a pipe;
// what is not a regular file is opened all the same, for the caller to judge.
// 0 or an error number; fd is open only on success.
int OpenZonderKoppeling(const std::string& pad, int flags, mode_t modus, int& fd);
// The name still names the file open at fd (not replaced or removed since).
bool NogOnderNaam(int fd, const std::string& pad);
// One file: the same device and inode.
bool ZelfdeBestand(const struct stat& a, const struct stat& b);
// An open-file-description lock (F_RDLCK, F_WRLCK or F_UNLCK) on bytes
// begin..begin+lengte of fd (lengte 0: to the end), without waiting: 0, EAGAIN
// when another holds it, or another error number.
int NeemVast(int fd, short soort, off_t begin = 0, off_t lengte = 0);

// Where a save of pad writes: the end of its chain of symbolic links, also
// when that end does not exist yet. 0 or an error number (ELOOP).
int VolgLinks(const std::string& pad, std::string& doel);

// A file kept open with a lock on it while the object lives, so that a sweep
// of leftovers (RuimRestenOp) sees it is still somebody's. The kernel drops
// the lock when the process ends, however it ends.
class TVasthouder {
 public:
  TVasthouder() = default;
  explicit TVasthouder(int fd) : fd_(fd) {}
  ~TVasthouder();
  TVasthouder(TVasthouder&& a) noexcept : fd_(std::exchange(a.fd_, -1)) {}
  TVasthouder& operator=(TVasthouder&& a) noexcept;
  TVasthouder(const TVasthouder&) = delete;
  TVasthouder& operator=(const TVasthouder&) = delete;

 private:
  int fd_ = -1;
};

// The hidden temporary name beside doel that every save of doel uses; a save
// that was killed leaves at most this one file, which the next save takes over.
std::string TijdelijkeNaam(const std::string& doel);

// A new file beside doel under a name of its own: doel + "." + sixteen random
// hexadecimal digits + achtervoegsel, made by an exclusive create that follows
// no link, so that a name prepared in advance (a link, a pipe) is never
// written through nor reused. The bytes are written and flushed; on failure
// nothing is left. 0 or an error number; the name made in naam (system path).
// The file is locked while it is written; with houder it stays so until the
// holder lets go (a caller that renames it later).
int SchrijfNieuwBestandNaast(const std::string& doel, const std::string& achtervoegsel, const std::string& bytes,
                             std::string& naam, TVasthouder* houder = nullptr);
// The file open at fd, made as above under naam (its name in its folder),
// is still held by its maker: it may be half written.
bool DoorMakerVastgehouden(int fd, const std::string& naam);
// A second name for the plain file at pad (a hard link beside it, made as
// above), so that the file can come back after pad is replaced. A file that
// may not be linked (another account's under protected_hardlinks, or one with
// too many names) is copied instead. No file at pad, or no plain file: 0 and
// bewaard empty. 0 or an error number. With houder the second name is held
// as above.
int BewaarNaast(const std::string& pad, const std::string& achtervoegsel, std::string& bewaard,
                TVasthouder* houder = nullptr);

// Removes from the folder map (system path) the leftovers of saves that were
// stopped: each entry whose name isRest recognises, when it is a plain file
// of this account (never through a link), can be opened for writing, and no
// process holds it
// (see TVasthouder); the sweep locks it first, so a save that starts on it
// meanwhile takes another name. The number removed.
int RuimRestenOp(const std::string& map, const std::function<bool(const std::string& naam)>& isRest);

struct TVeiligOpslaan {
  // Writes the new contents to fd; 0 or an error number. May also set times.
  std::function<int(int fd)> vul;
  // A shared settings file: it must be writable itself, and when its folder
  // refuses a new file it is rewritten in place instead.
  bool gedeeld = false;
  // A file others can place a name beside (a list in the send area): written
  // under its own name only. A symbolic link there is refused
  // (FoutSymbolischeKoppeling), never followed; a hard link is not written
  // through either, as the rename replaces the name. Written aside under a
  // fresh name for each save ("." + name + "." + 16 hexadecimal digits +
  // ".opslaan"), never under one that another account can take beforehand;
  // what stopped saves of it left goes after a save.
  bool alleenDezeNaam = false;
};

// Replaces the file at pad (system path) atomically: the contents go to the
// temporary file, which is flushed, given the old file's permissions (or
// 0666 less the umask for a new file), renamed over the target, after which
// the folder is flushed. A symbolic link is written through to its target
// (unless alleenDezeNaam).
// A target that is no regular file, or a read-only one, is refused. On
// failure the old file is intact. 0 or an error number. With geschreven, the
// status of the descriptor the contents went to, taken before the file took
// the name (after it, the name may already hold another process's save).
int SchrijfVeilig(const std::string& pad, const TVeiligOpslaan& opslag, struct stat* geschreven = nullptr);

}  // namespace vyn::platform
