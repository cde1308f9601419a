#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_set>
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

THerschrijfStap& HerschrijfStap() {
  static THerschrijfStap s;
  return s;
}

void herschrijfStap(std::string_view wat) {
  if (const THerschrijfStap& s = HerschrijfStap()) s(wat);
}

// n bytes of blank lines: CR LF each, a single LF first when n is odd. After
// the last line of settings they change none of them.
void VoegLegeRegelsToe(std::string& s, std::size_t n) {
  s.reserve(s.size() + n);
  if (n % 2 != 0) s += '\n';
  for (std::size_t i = 0; i < n / 2; ++i) s += "\r\n";
}

// Writes bytes at plaats, retrying after interrupts. 0 or the error number.
int SchrijfOp(int fd, std::string_view bytes, off_t plaats) {
  while (!bytes.empty()) {
    herschrijfStap("pwrite");
    const ssize_t k = ::pwrite(fd, bytes.data(), bytes.size(), plaats);
    if (k < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(k));
    plaats += k;
  }
  return 0;
}

// The old bytes back after a failed step, as the new ones went: in one
// write, followed by blank lines up to the file's present size, then cut to
// their own length. 0 or the error of putting them back.
int ZetTerug(int fd, const std::string& oud) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  const std::size_t nu = static_cast<std::size_t>(st.st_size);
  // The step failed before its first byte changed: nothing to put back (a
  // file-size limit below the file's size refuses even the old bytes).
  if (nu == oud.size()) {
    std::string staat(nu, '\0');
    if (::pread(fd, staat.data(), nu, 0) == static_cast<ssize_t>(nu) && staat == oud) return 0;
  }
  std::string terug = oud;
  if (nu > oud.size()) VoegLegeRegelsToe(terug, nu - oud.size());
  if (const int fout = SchrijfOp(fd, terug, 0)) return fout;
  if (nu > oud.size()) {
    herschrijfStap("ftruncate");
    if (::ftruncate(fd, static_cast<off_t>(oud.size())) != 0) return errno;
  }
  herschrijfStap("fsync");
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Writes nieuw over the old bytes oud of fd so that whatever step fails or
// is the last (a kill), the file holds the whole old or the whole new
// settings, followed by blank lines at most: the room for the longer of the
// two is reserved without changing the size; a longer text first gets blank
// lines after the old one up to its length; then the new text goes in one
// write, a shorter one followed by blank lines up to the old length; then
// the file is cut to the new length and flushed. On a failure the old bytes
// are put back (nietTeruggezet: the error when that failed too). 0 or the
// error number of the failure.
int Overschrijf(int fd, const std::string& oud, const std::string& nieuw, int* nietTeruggezet) {
  const std::size_t lengte = std::max(oud.size(), nieuw.size());
  if (lengte > 0 && !ZonderFallocate()) {
    herschrijfStap("fallocate");
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(lengte)) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
      return errno;  // nothing changed
  }
  int fout = 0;
  if (nieuw.size() > oud.size()) {
    std::string aanvulling;
    VoegLegeRegelsToe(aanvulling, nieuw.size() - oud.size());
    fout = SchrijfOp(fd, aanvulling, static_cast<off_t>(oud.size()));
  }
  if (fout == 0) {
    if (oud.size() > nieuw.size()) {
      std::string geheel = nieuw;
      VoegLegeRegelsToe(geheel, oud.size() - nieuw.size());
      fout = SchrijfOp(fd, geheel, 0);
      if (fout == 0) {
        herschrijfStap("ftruncate");
        if (::ftruncate(fd, static_cast<off_t>(nieuw.size())) != 0) fout = errno;
      }
    } else {
      fout = SchrijfOp(fd, nieuw, 0);
    }
  }
  if (fout == 0) {
    herschrijfStap("fsync");
    if (::fsync(fd) == 0) return 0;
    fout = errno;
  }
  const int terug = ZetTerug(fd, oud);
  if (nietTeruggezet) *nietTeruggezet = terug;
  return fout;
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

int LeesVan(const TPlek& plek, bool vers, std::size_t max, std::string& inhoud, struct stat* gelezen) {
  inhoud.clear();
  TGedeeldBestand b;
  if (const int fout = OpenOmTeLezen(plek, vers, b)) return fout;
  return b.LeesAlles(max, inhoud, gelezen);
}

TGedeeldLezenStap& LezenStap() {
  static TGedeeldLezenStap s;
  return s;
}

void lezenStap(std::string_view wat, const TPlek& plek) {
  if (const TGedeeldLezenStap& s = LezenStap()) s(wat, plek);
}

// How long a read waits for a colleague's hold, once per file in a run: a
// start reads the office's file a dozen times.
constexpr std::chrono::milliseconds kLeesWachttijd{1000};
// Reads without the hold, at most, until two in a row agree.
constexpr int kLeesKeren = 8;

// The shared files (by path) whose reads have waited for a colleague's hold.
struct TLeesGewacht {
  std::mutex slot;
  std::unordered_set<std::string> paden;
};

TLeesGewacht& LeesGewacht() {
  static TLeesGewacht g;
  return g;
}

// Holds the open file b of plek for reading; a colleague's hold is waited
// for only by the first read of the file in the run that meets one. 0, or
// FoutInGebruik when it stays held.
int HoudOmTeLezen(const TPlek& plek, const TGedeeldBestand& b) {
  const int fout = NeemHerschrijfSlot(b.Fd(), F_RDLCK, std::chrono::milliseconds(0));
  if (fout != FoutInGebruik) return fout;
  {
    TLeesGewacht& g = LeesGewacht();
    const std::lock_guard<std::mutex> l(g.slot);
    if (!g.paden.insert(plek.map.PadVan(plek.naam)).second) return fout;
  }
  lezenStap("wacht", plek);
  return NeemHerschrijfSlot(b.Fd(), F_RDLCK, kLeesWachttijd);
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
  inhoud.clear();
  TGedeeldBestand b;
  if (const int fout = OpenOmTeLezen(plek, false, b)) return fout;
  int fout = HoudOmTeLezen(plek, b);
  if (fout == 0) return b.LeesAlles(max, inhoud, gelezen);
  if (fout != FoutInGebruik) return fout;
  // Held by a colleague: read without the hold. A version read twice in a
  // row is no rewrite caught half way.
  std::optional<std::string> vorige;
  auto pauze = std::chrono::milliseconds(1);
  for (int keer = 0; keer < kLeesKeren; ++keer) {
    if (keer >= 2) {
      std::this_thread::sleep_for(pauze);
      pauze *= 2;
      if (NeemHerschrijfSlot(b.Fd(), F_RDLCK, std::chrono::milliseconds(0)) == 0)
        return b.LeesAlles(max, inhoud, gelezen);
    }
    lezenStap("lees", plek);
    std::string nu;
    if (const int f = b.LeesAlles(max, nu, gelezen)) return f;
    if (vorige && nu == *vorige) {
      inhoud = std::move(nu);
      return 0;
    }
    vorige = std::move(nu);
  }
  return FoutInGebruik;
}

TGedeeldLezenStap ZetGedeeldLezenStap(TGedeeldLezenStap stap) { return std::exchange(LezenStap(), std::move(stap)); }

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

// The rights of the new file a save puts at a name where oud stood (nullptr:
// nothing). Only this account's own rights are kept, and never the bits
// that make a file run as its owner: a save writes data.
std::function<mode_t(const struct stat&)> ModusVoor(const TGedeeldeMap& map, const struct stat* oud) {
  const bool vanMij = oud && oud->st_uid == ::geteuid();
  mode_t modus = vanMij ? (oud->st_mode & 0777) : (0666 & ~HuidigMasker());
  if (!oud && GeslotenMap(map)) modus &= 0700;
  const bool vanAnder = oud && !vanMij;
  const gid_t groep = oud ? oud->st_gid : 0;
  const mode_t groepsRechten = oud ? (oud->st_mode & 0060) : 0;
  return [=](const struct stat& nieuw) {
    // A colleague's file that its group could read and write (an office's
    // shared settings in a group share) stays so for that group, whatever
    // our umask: else the next colleague is refused. Others get nothing more.
    if (vanAnder && nieuw.st_gid == groep) return modus | groepsRechten;
    return modus;
  };
}

std::function<int(int fd)> VulMet(const std::string& bytes) {
  return [&bytes](int fd) { return SchrijfAlles(fd, bytes.data(), bytes.size()) ? 0 : errno; };
}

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
  // file was reached is never followed).
  if (!bestaat) oud.st_mode = 0;
  struct stat opNaam {};  // set once the new file stands at the name
  const int fout = plek.map.SchrijfOver(plek.naam, opslag.vul, &opNaam, ModusVoor(plek.map, bestaat ? &oud : nullptr),
                                        &oud);
  if (geschreven && opNaam.st_mode != 0) *geschreven = opNaam;
  return fout;
}

// Writes nieuw over the file open in b, held, whose bytes were oud: through
// a new file at the name, or where the folder refuses one, in place
// (schrijfbaar: b is open for writing).
int Herschrijf(const TPlek& plek, const TGedeeldBestand& b, bool schrijfbaar, const std::string& oud,
               const std::string& nieuw, struct stat* geschreven, int* nietTeruggezet) {
  const struct stat& st = b.St();
  // A shared file must be writable itself, whatever its folder allows.
  if (::faccessat(plek.map.Fd(), plek.naam.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) != 0) return EACCES;
  struct stat opNaam {};  // set once the new file stands at the name
  const int fout = plek.map.SchrijfOver(plek.naam, VulMet(nieuw), &opNaam, ModusVoor(plek.map, &st), &st);
  if (opNaam.st_mode != 0) {
    if (geschreven) *geschreven = opNaam;
    return fout;
  }
  // Only a refusal to create or rename counts as the folder's (a read-only
  // file is refused as it is); other failures are plain failures.
  if (fout == 0 || !Geweigerd(fout) || (st.st_mode & 0222) == 0 || !schrijfbaar) return fout;
  if (nieuw.size() > kMaxInPlaats) return EFBIG;
  if (const int f = Overschrijf(b.Fd(), oud, nieuw, nietTeruggezet)) return f;
  return geschreven && ::fstat(b.Fd(), geschreven) != 0 ? errno : 0;
}

// How often a change starts again on the file a colleague put at the name
// while it waited, at most.
constexpr int kWijzigPogingen = 100;

}  // namespace

int WijzigGedeeldBestand(const TPlek& plek, std::size_t max, const TWijziging& wijzig, struct stat* geschreven,
                         int* nietTeruggezet) {
  if (nietTeruggezet) *nietTeruggezet = 0;
  if (!plek.map.IsOpen()) return EBADF;
  for (int poging = 0; poging < kWijzigPogingen; ++poging) {
    struct stat st {};
    const int kijk = plek.map.Kijk(plek.naam, st);
    if (kijk == ENOENT) {
      std::optional<std::string> nieuw;
      if (const int fout = wijzig(nullptr, nieuw)) return fout;
      if (!nieuw) return 0;
      // Never over a colleague's file that took the name meanwhile: that one is changed.
      const struct stat niets {};
      struct stat opNaam {};
      const int fout = plek.map.SchrijfOver(plek.naam, VulMet(*nieuw), &opNaam, ModusVoor(plek.map, nullptr), &niets,
                                            true);
      if (fout == EEXIST) continue;
      if (geschreven && opNaam.st_mode != 0) *geschreven = opNaam;
      return fout;
    }
    if (kijk != 0) return kijk;
    TGedeeldBestand b;
    bool schrijfbaar = true;
    int fout = plek.map.OpenBestand(plek.naam, O_RDWR, TEis{false, false}, b, static_cast<mode_t>(-1), &st);
    if (Geweigerd(fout)) {
      // Only ours to read (another account's file, which a group's share
      // lets us replace): a hold for writing needs it open for writing. The
      // hold for reading keeps out every rewrite in place and every change
      // by a colleague who can write the file, but not one by a colleague
      // who can only read it too.
      schrijfbaar = false;
      fout = plek.map.OpenBestand(plek.naam, O_RDONLY, TEis{false, false}, b, static_cast<mode_t>(-1), &st);
    }
    if (fout == ENOENT) continue;
    if (fout != 0) return fout;
    if ((fout = NeemHerschrijfSlot(b.Fd(), schrijfbaar ? F_WRLCK : F_RDLCK))) return fout;
    // A colleague's change may have put a new file at the name while we waited.
    if (!plek.map.NogOnderNaam(b)) continue;
    std::string oud;
    if ((fout = b.LeesAlles(max, oud))) return fout;
    std::optional<std::string> nieuw;
    if ((fout = wijzig(&oud, nieuw))) return fout;
    if (!nieuw) return 0;
    // The hold goes with the descriptor, once the new bytes stand.
    return Herschrijf(plek, b, schrijfbaar, oud, *nieuw, geschreven, nietTeruggezet);
  }
  return FoutOpslagBezet;
}

int SchrijfVeilig(const TPlek& plek, const TVeiligOpslaan& opslag, struct stat* geschreven) {
  return SchrijfNaar(plek, false, opslag, geschreven);
}

int SchrijfVeilig(const std::string& pad, const TVeiligOpslaan& opslag, struct stat* geschreven) {
  TPlek plek;
  if (const int fout = ReikNaar(pad, plek)) return fout;
  return SchrijfNaar(plek, true, opslag, geschreven);
}

bool ZetHerschrijvenZonderFallocate(bool aan) { return std::exchange(ZonderFallocate(), aan); }

THerschrijfStap ZetHerschrijfStap(THerschrijfStap stap) { return std::exchange(HerschrijfStap(), std::move(stap)); }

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
