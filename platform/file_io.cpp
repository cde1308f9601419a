#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/personal_folder_judgement.h"
#include "platform/shared_folder.h"

namespace vyn::platform {

namespace {

// A folder of this account's that nobody else may enter or read: what is
// made in it is closed to others as well, whatever the umask.
bool GeslotenMap(const TGedeeldeMap& map) {
  return map.St().st_uid == ::geteuid() && (map.St().st_mode & 077) == 0;
}

bool Geweigerd(int fout) { return fout == EACCES || fout == EPERM || fout == EROFS; }

bool& ZonderFallocate() {
  static bool aan = false;
  return aan;
}

// At most this much is rewritten in place: the old bytes are held meanwhile.
constexpr std::size_t kMaxInPlaats = std::size_t{64} << 20;

// Writes nieuw over the old bytes oud of fd, whose room can run out on the
// way (a full disk, the file-size limit): the room for the longer of the two
// is reserved first, or where the file system cannot, the part beyond the old
// length is written first, while the old bytes are still untouched. Once the
// old bytes are being overwritten no new room is needed, and on any failure
// they are put back. 0 or the error number of the failure.
int Overschrijf(int fd, const std::string& oud, const std::string& nieuw) {
  const off_t oudLengte = static_cast<off_t>(oud.size()), nieuwLengte = static_cast<off_t>(nieuw.size());
  const off_t lengte = std::max(oudLengte, nieuwLengte);
  auto alsVoorheen = [&](int fout) {
    ::ftruncate(fd, oudLengte);
    return fout;
  };
  if (lengte > 0 && !ZonderFallocate() && ::fallocate(fd, 0, 0, lengte) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS)
    return alsVoorheen(errno);
  if (nieuwLengte > oudLengte &&
      !SchrijfAllesOp(fd, nieuw.data() + oud.size(), nieuw.size() - oud.size(), oudLengte))
    return alsVoorheen(errno);
  int fout = 0;
  if (!SchrijfAllesOp(fd, nieuw.data(), std::min(oud.size(), nieuw.size()), 0)) fout = errno;
  else if (nieuwLengte < oudLengte && ::ftruncate(fd, nieuwLengte) != 0) fout = errno;
  else if (::fsync(fd) != 0) fout = errno;
  if (fout == 0) return 0;
  // The old bytes back where they stood; their room is there.
  SchrijfAllesOp(fd, oud.data(), oud.size(), 0);
  ::ftruncate(fd, oudLengte);
  ::fsync(fd);
  return fout;
}

// A shared file in a folder we may not write in: rewritten in place, held
// against other rewrites and reads of it (NeemHerschrijfSlot) meanwhile.
int SchrijfInPlaats(const TPlek& plek, const TVeiligOpslaan& opslag, struct stat* geschreven) {
  // Read and written: the old bytes are put back when the new ones fail.
  TFd f(::openat(plek.map.Fd(), plek.naam.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (f.fd < 0) return errno == ELOOP ? FoutSymbolischeKoppeling : errno;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return errno;
  if (int fout = GewoonBestandFout(st)) return fout;
  // The new contents first, apart from the file: a filler that fails changes nothing.
  TFd apart(::memfd_create("herschrijving", MFD_CLOEXEC));
  if (apart.fd < 0) return errno;
  if (int fout = opslag.vul(apart.fd)) return fout;
  std::string nieuw;
  if (::lseek(apart.fd, 0, SEEK_SET) != 0) return errno;
  if (int fout = LeesTotHetEind(apart.fd, kMaxInPlaats, nieuw)) return fout;
  if (int fout = NeemHerschrijfSlot(f.fd, F_WRLCK)) return fout;
  // Another save may have put a new file at the name while we waited.
  struct stat nu {};
  if (int fout = plek.map.Kijk(plek.naam, nu)) return fout;
  if (!ZelfdeBestand(nu, st)) return FoutAnderBestand;
  std::string oud;
  if (int fout = LeesTotHetEind(f.fd, kMaxInPlaats, oud)) return fout;
  if (int fout = Overschrijf(f.fd, oud, nieuw)) return fout;
  if (geschreven && ::fstat(f.fd, geschreven) != 0) return errno;
  // The lock goes with the descriptor.
  const int fd = f.fd;
  f.fd = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

// The path (without slashes at its end) names a folder by itself, with no
// name in a folder to look at: the root, or "." or ".." as its last part.
bool AlleenMap(const std::string& p) {
  const std::size_t slash = p.rfind('/');
  const std::string_view laatste = std::string_view(p).substr(slash == std::string::npos ? 0 : slash + 1);
  return p == "/" || laatste == "." || laatste == "..";
}

// The folder or file at pad reached as the layer reaches every path; with
// alsMap, a path that names a folder by itself is opened as that folder.
int ReikNaar(const std::string& pad, TPlek& plek, TGedeeldeMap* alsMap = nullptr) {
  if (pad.empty()) return ENOENT;
  if (alsMap) {
    const std::string p = ZonderSlashAchteraan(pad);
    if (AlleenMap(p)) return TGedeeldeMap::Open(p, *alsMap);
  }
  return TGedeeldeMap::Bereik(pad, plek);
}

}  // namespace

// ---------------------------------------------------------------- by path

namespace {

// Read only: a second name (a hard link) harms no one here. vers: the place
// was reached just now, and its look at the name still counts.
int OpenOmTeLezen(const TPlek& plek, bool vers, TGedeeldBestand& b) {
  return plek.map.OpenBestand(plek.naam, O_RDONLY, TEis{false, false}, b, static_cast<mode_t>(-1),
                              vers ? &plek.st : nullptr);
}

int OpenOmTeLezen(const TPlek& plek, bool vers, TFd& uit, struct stat* st) {
  uit.Zet(-1);
  TGedeeldBestand b;
  if (const int fout = OpenOmTeLezen(plek, vers, b)) return fout;
  if (st) *st = b.St();
  uit.Zet(b.Neem());
  return 0;
}

// vastHouden: held for reading while read (LeesGedeeldBestand).
int LeesVan(const TPlek& plek, bool vers, std::size_t max, std::string& inhoud, struct stat* gelezen,
            bool vastHouden = false) {
  inhoud.clear();
  TGedeeldBestand b;
  if (const int fout = OpenOmTeLezen(plek, vers, b)) return fout;
  if (vastHouden)
    if (const int fout = NeemHerschrijfSlot(b.Fd(), F_RDLCK)) return fout;
  return b.LeesAlles(max, inhoud, gelezen);
}

}  // namespace

int OpenGewoonBestand(const TPlek& plek, TFd& uit, struct stat* st) { return OpenOmTeLezen(plek, false, uit, st); }

int OpenGewoonBestand(const std::string& pad, TFd& uit, struct stat* st) {
  uit.Zet(-1);
  TPlek plek;
  if (const int fout = ReikNaar(pad, plek)) return fout;
  return OpenOmTeLezen(plek, true, uit, st);
}

int LeesGewoonBestand(const TPlek& plek, std::size_t max, std::string& inhoud, struct stat* gelezen) {
  return LeesVan(plek, false, max, inhoud, gelezen);
}

int LeesGedeeldBestand(const TPlek& plek, std::size_t max, std::string& inhoud, struct stat* gelezen) {
  return LeesVan(plek, false, max, inhoud, gelezen, true);
}

int LeesGewoonBestand(const std::string& pad, std::size_t max, std::string& inhoud, struct stat* gelezen) {
  inhoud.clear();
  TPlek plek;
  if (const int fout = ReikNaar(pad, plek)) return fout;
  return LeesVan(plek, true, max, inhoud, gelezen);
}

int OpenVoorToevoegen(const std::string& pad, mode_t modus, TFd& uit) {
  uit.Zet(-1);
  TPlek plek;
  if (const int fout = ReikNaar(pad, plek)) return fout;
  TGedeeldBestand b;
  // Made when absent; a file already there is opened as it is, never through a link.
  // A file made by the layer gets its mode exactly: this one, the user's own, the umask's too.
  mode_t nieuw = modus & ~HuidigMasker();
  if (GeslotenMap(plek.map)) nieuw &= 0700;
  int fout = plek.map.OpenBestand(plek.naam, O_WRONLY | O_APPEND | O_CREAT, TEis{true, true}, b, nieuw);
  if (fout) return fout;
  uit.Zet(b.Neem());
  return 0;
}

int Status(const std::string& pad, struct stat& st) {
  TPlek plek;
  TGedeeldeMap map;
  if (const int fout = ReikNaar(pad, plek, &map)) return fout;
  if (map.IsOpen()) {
    st = map.St();
    return 0;
  }
  if (plek.st.st_mode == 0) return ENOENT;
  st = plek.st;
  return 0;
}

int StatusVanNaam(const std::string& pad, struct stat& st) {
  if (pad.empty()) return ENOENT;
  const std::string p = ZonderSlashAchteraan(pad);
  if (AlleenMap(p)) return Status(p, st);
  TGedeeldeMap map;
  std::string naam;
  if (const int fout = TGedeeldeMap::OpenVan(p, map, naam)) return fout;
  return map.Kijk(naam, st);
}

bool IsGewoonBestand(const std::string& pad) {
  struct stat st {};
  return Status(pad, st) == 0 && S_ISREG(st.st_mode);
}

bool IsMap(const std::string& pad) {
  struct stat st {};
  return Status(pad, st) == 0 && S_ISDIR(st.st_mode);
}

bool Bestaat(const std::string& pad) {
  struct stat st {};
  return Status(pad, st) == 0;
}

bool ZelfdeBestandPad(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return Status(a, sa) == 0 && Status(b, sb) == 0 && ZelfdeBestand(sa, sb);
}

int MaakMappen(const std::string& pad, std::string* waar) {
  if (pad.empty()) return ENOENT;
  TGedeeldeMap map;
  return TGedeeldeMap::Open(pad, map, true, waar);
}

int MaakEigenMap(const std::string& pad) {
  TPlek plek;
  int fout = ReikNaar(pad, plek);
  if (fout == ENOENT) {
    // Folders above it that are missing are made closed as well.
    TGedeeldeMap boven;
    std::string naam;
    if (const int f = TGedeeldeMap::OpenVan(ZonderSlashAchteraan(pad), boven, naam, true, nullptr, 0700)) return f;
    fout = ReikNaar(pad, plek);
  }
  if (fout) return fout;
  TGedeeldeMap map;
  if (const int f = plek.map.OpenMap(plek.naam, map, true, 0700)) return f;
  if (map.St().st_uid != ::geteuid()) return FoutVanEenAnder;
  if ((map.St().st_mode & 07077) == 0) return 0;
  // It was open to others: so were the files of ours in it.
  return SluitEigenMap(map, 0);
}

int VerwijderNaam(const std::string& pad) {
  if (pad.empty()) return ENOENT;
  TGedeeldeMap map;
  std::string naam;
  if (const int fout = TGedeeldeMap::OpenVan(pad, map, naam)) return fout;
  struct stat ls {};
  if (const int fout = map.Kijk(naam, ls)) return fout;
  if (S_ISDIR(ls.st_mode)) return EISDIR;
  return map.Verwijder(naam, ls);
}

int ZetModus(const std::string& pad, mode_t modus) {
  TPlek plek;
  TGedeeldeMap map;
  if (const int fout = ReikNaar(pad, plek, &map)) return fout;
  if (map.IsOpen()) return ::fchmod(map.Fd(), modus) == 0 ? 0 : errno;
  if (S_ISDIR(plek.st.st_mode)) {
    TGedeeldeMap sub;
    if (const int fout = plek.map.OpenMap(plek.naam, sub)) return fout;
    return ::fchmod(sub.Fd(), modus) == 0 ? 0 : errno;
  }
  TFd f;
  if (const int fout = OpenOmTeLezen(plek, true, f, nullptr)) return fout;
  return ::fchmod(f.fd, modus) == 0 ? 0 : errno;
}

int LeesMap(const std::string& pad, std::vector<TMapItem>& items) {
  items.clear();
  TGedeeldeMap map;
  if (const int fout = TGedeeldeMap::Open(pad.empty() ? "." : pad, map)) return fout;
  std::vector<std::string> namen;
  if (const int fout = map.Namen([](std::string_view) { return true; }, namen)) return fout;
  items.reserve(namen.size());
  for (std::string& naam : namen) {
    TMapItem item;
    struct stat ls {};
    if (map.Kijk(naam, ls) == 0) item.soort = ls.st_mode & S_IFMT;
    item.naam = std::move(naam);
    items.push_back(std::move(item));
  }
  return 0;
}

int ZetWerkmap(const std::string& pad) {
  TGedeeldeMap map;
  if (const int fout = TGedeeldeMap::Open(pad, map)) return fout;
  return ::fchdir(map.Fd()) == 0 ? 0 : errno;
}

std::string Werkmap() {
  std::string pad(4096, '\0');
  for (;;) {
    if (::getcwd(pad.data(), pad.size())) {
      pad.resize(std::strlen(pad.c_str()));
      return pad;
    }
    if (errno != ERANGE || pad.size() > (1u << 20)) return {};
    pad.resize(pad.size() * 2);
  }
}

int LeesKoppeling(const std::string& pad, std::string& doel) {
  doel.clear();
  TGedeeldeMap map;
  std::string naam;
  if (const int fout = TGedeeldeMap::OpenVan(pad, map, naam)) return fout;
  return map.LeesKoppeling(naam, doel);
}

namespace {

// vers: the place was reached just now, and its look at the name still counts.
int SchrijfNaar(const TPlek& plek, bool vers, const TVeiligOpslaan& opslag, struct stat* geschreven) {
  if (!plek.map.IsOpen()) return EBADF;
  struct stat oud {};
  int kijk = 0;
  if (!vers) {
    kijk = plek.map.Kijk(plek.naam, oud);
  } else {
    oud = plek.st;
    if (oud.st_mode == 0) kijk = ENOENT;
  }
  if (kijk != 0 && kijk != ENOENT) return kijk;
  const bool bestaat = kijk == 0;
  // What stands there is judged by the save (a link put there since the
  // file was reached is never followed); a shared file must be writable too.
  if (bestaat && opslag.gedeeld && S_ISREG(oud.st_mode) &&
      ::faccessat(plek.map.Fd(), plek.naam.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) != 0)
    return EACCES;
  // Only this account's own rights are kept, and never the bits that make a
  // file run as its owner: a save writes data.
  const bool vanMij = bestaat && oud.st_uid == ::geteuid();
  mode_t modus = vanMij ? (oud.st_mode & 0777) : (0666 & ~HuidigMasker());
  if (!bestaat && GeslotenMap(plek.map)) modus &= 0700;
  auto modusVoor = [&](const struct stat& nieuw) {
    // A colleague's file that its group could read and write (an office's
    // shared settings in a group share) stays so for that group, whatever
    // our umask: else the next colleague is refused. Others get nothing more.
    if (bestaat && !vanMij && nieuw.st_gid == oud.st_gid) return modus | (oud.st_mode & 0060);
    return modus;
  };
  if (!bestaat) oud.st_mode = 0;
  int vulFout = 0;
  const auto vul = [&](int fd) { return vulFout = opslag.vul(fd); };
  struct stat opNaam {};  // set once the new file stands at the name
  const int fout = plek.map.SchrijfOver(plek.naam, vul, &opNaam, modusVoor, &oud);
  const bool hernoemd = opNaam.st_mode != 0;
  if (geschreven && hernoemd) *geschreven = opNaam;
  // Only a refusal to create or rename counts as the folder's (a read-only
  // file is refused as it is); other failures, the filler's own and any
  // after the rename, are plain failures.
  if (fout != 0 && vulFout == 0 && !hernoemd && opslag.gedeeld && bestaat && S_ISREG(oud.st_mode) &&
      (oud.st_mode & 0222) != 0 && Geweigerd(fout))
    return SchrijfInPlaats(plek, opslag, geschreven);
  return fout;
}

}  // namespace

int SchrijfVeilig(const TPlek& plek, const TVeiligOpslaan& opslag, struct stat* geschreven) {
  return SchrijfNaar(plek, false, opslag, geschreven);
}

int SchrijfVeilig(const std::string& pad, const TVeiligOpslaan& opslag, struct stat* geschreven) {
  TPlek plek;
  if (const int fout = ReikNaar(pad, plek)) return fout;
  return SchrijfNaar(plek, true, opslag, geschreven);
}

bool ZetHerschrijvenZonderFallocate(bool aan) { return std::exchange(ZonderFallocate(), aan); }

bool MagLezen(const std::string& pad) {
  TPlek plek;
  TGedeeldeMap map;
  if (ReikNaar(pad, plek, &map) != 0) return false;
  if (map.IsOpen()) return ::faccessat(map.Fd(), ".", R_OK | X_OK, 0) == 0;
  // What stands at the name reached is no link.
  if (plek.st.st_mode == 0) return false;
  const int rechten = S_ISDIR(plek.st.st_mode) ? R_OK | X_OK : R_OK;
  return ::faccessat(plek.map.Fd(), plek.naam.c_str(), rechten, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace vyn::platform
