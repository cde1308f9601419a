#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
  // Others get no more than they had on a colleague's file.
  if (vanAnder) modus &= 0770 | (oud->st_mode & 0007);
  return [=](const struct stat& nieuw) {
    // A colleague's file that its group could read and write (an office's
    // shared settings in a group share) stays so for that group, whatever
    // our umask: else the next colleague is refused.
    if (vanAnder && nieuw.st_gid == groep) return modus | groepsRechten;
    return modus;
  };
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

}  // namespace

int SchrijfVeilig(const TPlek& plek, const TVeiligOpslaan& opslag, struct stat* geschreven) {
  return SchrijfNaar(plek, false, opslag, geschreven);
}

int SchrijfVeilig(const std::string& pad, const TVeiligOpslaan& opslag, struct stat* geschreven) {
  TPlek plek;
  if (const int fout = ReikNaar(pad, plek)) return fout;
  return SchrijfNaar(plek, true, opslag, geschreven);
}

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
