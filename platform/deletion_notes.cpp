#include "platform/deletion_notes.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

namespace vyn::platform {

namespace {

void LeesEen(const TGedeeldeMap& map, TNotitie& n, std::size_t maxGrootte) {
  using S = TNotitie::Staat;
  if (!S_ISREG(n.st.st_mode)) {
    n.staat = S::GeenBestand;
    return;
  }
  n.staat = S::Onleesbaar;
  TGedeeldBestand b;
  const int fout = map.OpenBestand(n.naam, O_RDONLY, TEis{false, true}, b);
  // Replaced between the look and the open: judged at the next call.
  if (fout == FoutSymbolischeKoppeling || fout == FoutGeenGewoonBestand || fout == EISDIR || fout == ENOENT ||
      (fout == 0 && !ZelfdeBestand(b.St(), n.st))) {
    n.staat = S::InDeMaak;
    return;
  }
  if (fout) return;
  if (DoorMakerVastgehouden(b.Fd(), n.naam)) {
    n.staat = S::InDeMaak;
    return;
  }
  if (b.LeesAlles(maxGrootte, n.inhoud) == 0) n.staat = S::Gelezen;
}

// A group that is this account's own: named after it, with no other member
// (the private group of an account, which a mask of 002 makes folders
// writable for).
bool EigenGroep(gid_t gid) {
  std::vector<char> buf(16384);
  struct passwd pw {}, *pwp = nullptr;
  struct group gr {}, *grp = nullptr;
  if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size() / 2, &pwp) != 0 || !pwp) return false;
  if (::getgrgid_r(gid, &gr, buf.data() + buf.size() / 2, buf.size() / 2, &grp) != 0 || !grp) return false;
  if (std::string_view(grp->gr_name) != pwp->pw_name) return false;
  for (char** lid = grp->gr_mem; lid && *lid; ++lid)
    if (std::string_view(*lid) != pwp->pw_name) return false;
  return true;
}

// Only this account or root can rename or replace the entry st in the
// folder map: a folder of theirs that nobody else may write, or a sticky one
// in which the entry is this account's or root's.
bool NietVervangbaar(const struct stat& map, const struct stat& st) {
  const uid_t ik = ::geteuid();
  if (map.st_uid != ik && map.st_uid != 0) return false;
  mode_t schrijven = map.st_mode & (S_IWGRP | S_IWOTH);
  if ((schrijven & S_IWGRP) && EigenGroep(map.st_gid)) schrijven &= ~mode_t{S_IWGRP};
  if (schrijven == 0) return true;
  return (map.st_mode & S_ISVTX) != 0 && (st.st_uid == ik || st.st_uid == 0);
}

// The folder open at fd, and every folder above it up to the root, lie where
// no other account can rename or replace them: none of them can have been
// put there by another account. 0, or FoutVervangbareMap with waar the
// folder concerned (pad is the folder's path, which is shortened going up).
int NiemandAndersErboven(int fd, std::string pad, std::string* waar) {
  struct stat kind {};
  if (::fstat(fd, &kind) != 0) return errno;
  TFd huidig(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (huidig.fd < 0) return errno;
  for (int diepte = 0; diepte < 4096; ++diepte) {
    TFd ouder(::openat(huidig.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat boven {};
    if (ouder.fd < 0 || ::fstat(ouder.fd, &boven) != 0) return errno;
    if (boven.st_dev == kind.st_dev && boven.st_ino == kind.st_ino) return 0;  // the root
    if (!NietVervangbaar(boven, kind)) {
      if (waar) *waar = pad;
      return FoutVervangbareMap;
    }
    kind = boven;
    std::swap(huidig.fd, ouder.fd);
    const std::size_t slash = pad.rfind('/');
    pad = slash == std::string::npos || slash == 0 ? "/" : pad.substr(0, slash);
  }
  return ELOOP;
}

}  // namespace

TBestandsStempel StempelVan(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

int OpenEigenMap(const std::string& map, TGedeeldeMap& uit, std::string* waar) {
  uit = TGedeeldeMap();
  std::string pad = map, naam;
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  TGedeeldeMap boven;
  if (const int fout = TGedeeldeMap::OpenVan(pad, boven, naam, true, waar)) return fout;
  if (waar) *waar = pad;
  TGedeeldeMap eigen;
  if (const int fout = boven.OpenMap(naam, eigen, true, 0700)) return fout;
  if (eigen.St().st_uid != ::geteuid()) return FoutVanEenAnder;
  // A folder of ours that another account could have put at its name (or
  // above it) is not taken for it: never changed, written into or swept.
  if (const int fout = NiemandAndersErboven(eigen.Fd(), pad, waar)) return fout;
  // Nobody else may make or remove a note here.
  if ((eigen.St().st_mode & 077) != 0 && ::fchmod(eigen.Fd(), 0700) != 0) return errno;
  if (waar) waar->clear();
  uit = std::move(eigen);
  return 0;
}

int LeesNotities(const TGedeeldeMap& map, const std::function<bool(std::string_view naam)>& isNaam, std::size_t max,
                 std::size_t maxGrootte, std::vector<TNotitie>& notities) {
  notities.clear();
  std::vector<std::string> namen;
  if (const int fout = map.Namen(isNaam, namen)) return fout;
  // Another account's entries are not counted: however many it places, ours are reached.
  for (std::string& naam : namen) {
    if (notities.size() >= max) break;
    TNotitie n;
    n.naam = std::move(naam);
    if (map.Kijk(n.naam, n.st) != 0 || n.st.st_uid != ::geteuid()) continue;
    LeesEen(map, n, maxGrootte);
    notities.push_back(std::move(n));
  }
  return 0;
}

int VerwijderNotitie(const TGedeeldeMap& map, const TNotitie& notitie) { return map.Verwijder(notitie.naam, notitie.st); }

int StempelVanPad(const std::string& pad, TBestandsStempel& stempel, bool& vanMij) {
  std::string naam;
  TGedeeldeMap map;
  if (const int fout = TGedeeldeMap::OpenVan(pad, map, naam)) return fout;
  struct stat st {};
  if (const int fout = map.Kijk(naam, st)) return fout;
  if (!S_ISREG(st.st_mode)) return FoutGeenGewoonBestand;
  stempel = StempelVan(st);
  vanMij = st.st_uid == ::geteuid();
  return 0;
}

int VerwijderAlsZelfde(const std::string& pad, const TBestandsStempel& stempel) {
  std::string naam;
  TGedeeldeMap map;
  if (const int fout = TGedeeldeMap::OpenVan(pad, map, naam)) return fout;
  struct stat st {};
  if (const int fout = map.Kijk(naam, st)) return fout;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || StempelVan(st) != stempel) return FoutAnderBestand;
  return map.Verwijder(naam, st);
}

}  // namespace vyn::platform
