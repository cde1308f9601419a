#include "platform/personal_folder_judgement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/accounts.h"
#include "platform/personal_folder.h"
#include "platform/shared_folder.h"
#include "platform/write_access.h"

namespace vyn::platform {

namespace {

// Closes the folder map of this account's personal files (and its folders
// of ours below it) to others, and moves what another account has in it
// aside into opzij, made in wortel when first needed: never read as ours.
int RuimEigenMapOp(const TGedeeldeMap& map, const TGedeeldeMap& wortel, TGedeeldeMap& opzij, int diepte,
                   TEigenMapOordeel& uit) {
  const uid_t ik = ::geteuid();
  if ((map.St().st_mode & 07077) != 0 && ::fchmod(map.Fd(), 0700) != 0) return errno;
  std::vector<std::string> namen;
  if (const int fout = map.Namen([](std::string_view) { return true; }, namen)) return fout;
  for (const std::string& naam : namen) {
    struct stat ls {};
    if (map.Kijk(naam, ls) != 0) continue;
    if (diepte == 0 && naam == EigenMapOpzij && ls.st_uid == ik && S_ISDIR(ls.st_mode)) continue;
    if (ls.st_uid == ik) {
      if (S_ISDIR(ls.st_mode) && diepte < 8) {
        TGedeeldeMap sub;
        if (map.OpenMap(naam, sub) == 0)
          if (const int fout = RuimEigenMapOp(sub, wortel, opzij, diepte + 1, uit)) return fout;
      } else if (S_ISREG(ls.st_mode) && (ls.st_mode & 077) != 0) {
        TGedeeldBestand b;
        if (map.OpenBestand(naam, O_RDONLY, TEis{false, true}, b, static_cast<mode_t>(-1), &ls) == 0)
          ::fchmod(b.Fd(), b.St().st_mode & 0700);
      }
      continue;
    }
    // Root's is nobody else's.
    if (ls.st_uid == 0) continue;
    const std::string wie = GebruikerTekst(ls.st_uid);
    if (!opzij.IsOpen()) {
      int fout = wortel.OpenMap(EigenMapOpzij, opzij, true, 0700);
      if (fout == 0 && opzij.St().st_uid != ik) fout = FoutVanEenAnder;
      if (fout) {
        opzij = TGedeeldeMap();
        uit.reden = "de map " + wortel.PadVan(EigenMapOpzij) + " kan niet worden gebruikt: " + SysteemFoutTekst(fout);
        return fout;
      }
      uit.opzijMap = opzij.Pad();
    }
    std::uint64_t w = 0;
    if (const int fout = WillekeurigeBits(w)) return fout;
    const std::string nieuw = naam + "." + std::to_string(ls.st_uid) + "." + Hex16(w).substr(0, 8);
    // A folder of another account only changes its name where it stands:
    // moving it to another folder would need a write right on it.
    int fout = map.Verplaats(naam, ls, opzij, nieuw);
    if (fout != 0) fout = map.Verplaats(naam, ls, map, "." + nieuw);
    if (fout != 0) {
      uit.reden = "het bestand " + map.PadVan(naam) + " is van " + wie + " en kan niet opzij worden gezet: " +
                  SysteemFoutTekst(fout);
      return fout;
    }
    uit.opzij.push_back(map.PadVan(naam) + " (van " + wie + ")");
  }
  return 0;
}

}  // namespace

int KeurEigenMap(const std::string& pad, bool maak, TEigenMapOordeel& uit) {
  uit = TEigenMapOordeel();
  const uid_t ik = ::geteuid();
  const std::string p = ZonderSlashAchteraan(pad);
  // The walks below go from the root, not from what an earlier judgement holds.
  LaatEigenMapLos();
  auto weiger = [&](int fout, const std::string& reden) {
    uit.fout = fout;
    if (uit.reden.empty()) uit.reden = reden;
    ZetEigenMap(p, -1, {}, fout);
    return fout;
  };
  if (p.empty() || p.front() != '/') return weiger(EINVAL, FoutBij(EINVAL, p));
  // The deepest folder of it that stands.
  std::vector<std::string> rest;
  TGedeeldeMap anker;
  std::string ankerPad = p;
  for (;;) {
    std::string waar;
    const int fout = TGedeeldeMap::Open(ankerPad, anker, false, &waar);
    if (fout == 0) break;
    if (fout != ENOENT || ankerPad == "/") return weiger(fout, FoutBij(fout, waar.empty() ? ankerPad : waar));
    const std::size_t slash = ankerPad.rfind('/');
    rest.insert(rest.begin(), ankerPad.substr(slash + 1));
    ankerPad = slash == 0 ? "/" : ankerPad.substr(0, slash);
  }
  std::string waar, wie;
  if (rest.empty()) {
    if (anker.St().st_uid != ik) return weiger(FoutVanEenAnder, "de map " + p + " is van " + GebruikerTekst(anker.St().st_uid));
  } else {
    // What is made there is ours, and must stay where it is made.
    struct stat nieuw {};
    nieuw.st_uid = ik;
    if (const std::string w = WieKanVervangen(anker.Fd(), anker.St(), nieuw); !w.empty())
      return weiger(FoutVervangbareMap, w + " kan de map " + ankerPad + " wijzigen");
  }
  if (const int fout = anker.NiemandAndersErboven(&waar, &wie))
    return weiger(fout, fout == FoutVervangbareMap ? wie + " kan de map " + waar + " vervangen" : FoutBij(fout, waar));
  if (!rest.empty() && maak) {
    for (const std::string& naam : rest) {
      TGedeeldeMap onder;
      if (const int fout = anker.OpenMap(naam, onder, true, 0700)) return weiger(fout, FoutBij(fout, anker.PadVan(naam)));
      if (onder.St().st_uid != ik)
        return weiger(FoutVanEenAnder, "de map " + onder.Pad() + " is van " + GebruikerTekst(onder.St().st_uid));
      anker = std::move(onder);
    }
    rest.clear();
  }
  if (rest.empty()) {
    TGedeeldeMap opzij;
    if (const int fout = RuimEigenMapOp(anker, anker, opzij, 0, uit)) return weiger(fout, FoutBij(fout, p));
  }
  const int vast = ::fcntl(anker.Fd(), F_DUPFD_CLOEXEC, 0);
  if (vast < 0) return weiger(errno, FoutBij(errno, p));
  uit.staat = rest.empty();
  ZetEigenMap(p, vast, std::move(rest), 0);
  return 0;
}

}  // namespace vyn::platform
