#include "platform/deletion_notes.h"

#include <fcntl.h>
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

}  // namespace

TBestandsStempel StempelVan(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

int OpenEigenMap(const std::string& map, TGedeeldeMap& uit, std::string* waar) {
  uit = TGedeeldeMap();
  const std::string pad = ZonderSlashAchteraan(map);
  std::string naam;
  TGedeeldeMap boven;
  // Folders above it that are missing are this account's alone as well.
  if (const int fout = TGedeeldeMap::OpenVan(pad, boven, naam, true, waar, 0700)) return fout;
  if (waar) *waar = pad;
  TGedeeldeMap eigen;
  if (const int fout = boven.OpenMap(naam, eigen, true, 0700)) return fout;
  if (eigen.St().st_uid != ::geteuid()) return FoutVanEenAnder;
  // A folder of ours that another account could have put at its name (or
  // above it) is not taken for it: never changed, written into or swept.
  if (const int fout = eigen.NiemandAndersErboven(waar)) return fout;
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
