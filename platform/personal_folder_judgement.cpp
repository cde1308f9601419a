#include "platform/personal_folder_judgement.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/accounts.h"
#include "platform/personal_folder.h"
#include "platform/shared_folder.h"
#include "platform/write_access.h"

namespace vyn::platform {

namespace {

// Not this account's own to read as a setting: another account's or root's,
// or a file that has another name too, whose text someone else may write.
bool NietEigen(const struct stat& st) {
  return st.st_uid != ::geteuid() || (S_ISREG(st.st_mode) && st.st_nlink > 1);
}

// "." + a part of the name + "." + the owner's number + "." + eight
// hexadecimal digits: the hidden name an entry is put aside under where it
// stands.
bool IsOpzijGezet(std::string_view naam) {
  if (naam.size() < 13 || naam.front() != '.') return false;
  const std::size_t punt = naam.rfind('.');
  if (punt == std::string_view::npos || naam.size() - punt != 9) return false;
  const std::string_view hex = naam.substr(punt + 1);
  if (!std::all_of(hex.begin(), hex.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
    return false;
  const std::size_t vorige = naam.rfind('.', punt - 1);
  if (vorige == std::string_view::npos || vorige == 0 || vorige + 1 == punt) return false;
  const std::string_view uid = naam.substr(vorige + 1, punt - vorige - 1);
  return std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name an entry is put aside under: its own (cut where the whole would
// not fit a name, and then made unique by a hash of it) + "." + its owner's
// number + "." + eight random hexadecimal digits. Room is left for the "."
// in front that marks it where it stands.
int OpzijNaam(const std::string& naam, uid_t eigenaar, long maxNaam, std::string& uit) {
  std::uint64_t w = 0;
  if (const int fout = WillekeurigeBits(w)) return fout;
  const std::string staart = "." + std::to_string(eigenaar) + "." + Hex16(w).substr(0, 8);
  const std::size_t ruimte = static_cast<std::size_t>(std::max(64L, std::min<long>(maxNaam, NAME_MAX))) - 1;
  std::string deel = naam;
  if (deel.size() + staart.size() > ruimte) {
    const std::string hash = "-" + Hex16(Fnv1a(naam)).substr(0, 8);
    std::size_t n = ruimte - staart.size() - hash.size();
    // Never halfway a character of a UTF-8 name.
    while (n > 0 && (static_cast<unsigned char>(deel[n]) & 0xc0) == 0x80) --n;
    deel = deel.substr(0, n) + hash;
  }
  uit = deel + staart;
  return 0;
}

// Puts what is not ours in the personal folder aside, never reading it: into
// the folder EigenMapOpzij of wortel, or, where it cannot leave its folder
// (another account's folder: its ".." would change), under a hidden name
// where it stands.
struct TOpzij {
  const TGedeeldeMap& wortel;
  TEigenMapOordeel& uit;
  TGedeeldeMap map;
  int mapFout = 0;

  // The folder for what is put aside: ours, closed. What another account put
  // at its name is put aside where it stands first.
  int Open() {
    if (map.IsOpen() || mapFout) return mapFout;
    struct stat ls {};
    if (wortel.Kijk(EigenMapOpzij, ls) == 0 && (!S_ISDIR(ls.st_mode) || NietEigen(ls))) {
      if (const int fout = HernoemTerPlaatse(wortel, EigenMapOpzij, ls)) return mapFout = fout;
    }
    mapFout = wortel.OpenMap(EigenMapOpzij, map, true, 0700);
    if (mapFout == 0 && map.St().st_uid != ::geteuid()) mapFout = FoutVanEenAnder;
    if (mapFout == 0 && (map.St().st_mode & 07077) != 0 && ::fchmod(map.Fd(), 0700) != 0) mapFout = errno;
    if (mapFout) {
      map = TGedeeldeMap();
      return mapFout;
    }
    uit.opzijMap = map.Pad();
    return 0;
  }

  int HernoemTerPlaatse(const TGedeeldeMap& in, const std::string& naam, const struct stat& st) {
    std::string nieuw;
    if (const int fout = OpzijNaam(naam, st.st_uid, ::fpathconf(in.Fd(), _PC_NAME_MAX), nieuw)) return fout;
    if (const int fout = in.Verplaats(naam, st, in, "." + nieuw)) return Geweigerd(in, naam, st, fout);
    Meld(in, naam, st, in.PadVan("." + nieuw));
    return 0;
  }

  int ZetOpzij(const TGedeeldeMap& in, const std::string& naam, const struct stat& st) {
    // Put aside before: not renamed again.
    if (IsOpzijGezet(naam)) return 0;
    if (Open() == 0) {
      std::string nieuw;
      if (const int fout = OpzijNaam(naam, st.st_uid, ::fpathconf(map.Fd(), _PC_NAME_MAX), nieuw)) return fout;
      if (in.Verplaats(naam, st, map, nieuw) == 0) {
        Meld(in, naam, st, "");
        return 0;
      }
    }
    return HernoemTerPlaatse(in, naam, st);
  }

  void Meld(const TGedeeldeMap& in, const std::string& naam, const struct stat& st, const std::string& terPlaatse) {
    std::string wie = st.st_uid != ::geteuid() ? "van " + GebruikerTekst(st.st_uid) : "een tweede naam van een ander bestand";
    if (!terPlaatse.empty()) wie += "; blijft staan als " + terPlaatse;
    uit.opzij.push_back(in.PadVan(naam) + " (" + wie + ")");
  }

  int Geweigerd(const TGedeeldeMap& in, const std::string& naam, const struct stat& st, int fout) {
    const std::string wie = st.st_uid != ::geteuid() ? "is van " + GebruikerTekst(st.st_uid)
                                                      : "heeft nog een naam buiten deze map";
    uit.reden = "het bestand " + in.PadVan(naam) + " " + wie + " en kan niet opzij worden gezet: " + FoutBij(fout, "");
    return fout;
  }
};

// Nobody but this account may write in the personal folder: the write bits
// of group and others go (an ACL's named entries with them, through its
// mask); what it holds beside the settings stays readable as it was.
int NiemandAndersSchrijft(const TGedeeldeMap& map, TEigenMapOordeel& uit) {
  if (WieKanWijzigen(map.Fd(), map.St()).empty()) return 0;
  struct stat nu {};
  if (::fchmod(map.Fd(), map.St().st_mode & 07755) != 0 || ::fstat(map.Fd(), &nu) != 0) return errno;
  if (const std::string wie = WieKanWijzigen(map.Fd(), nu); !wie.empty()) {
    uit.reden = wie + " kan in de map " + ZonderSlashAchteraan(map.Pad()) + " schrijven";
    return FoutVervangbareMap;
  }
  return 0;
}

}  // namespace

int SluitEigenItem(const TGedeeldeMap& map, const std::string& naam, int diepte, const TAndersInMap& anders) {
  struct stat ls {};
  if (map.Kijk(naam, ls) != 0) return 0;
  if (NietEigen(ls)) return anders ? anders(map, naam, ls) : 0;
  if (S_ISDIR(ls.st_mode)) {
    TGedeeldeMap sub;
    if (diepte > 0 && map.OpenMap(naam, sub) == 0) return SluitEigenMap(sub, diepte - 1, anders);
  } else if (S_ISREG(ls.st_mode) && (ls.st_mode & 077) != 0) {
    TGedeeldBestand b;
    if (map.OpenBestand(naam, O_RDONLY, TEis{true, true}, b, static_cast<mode_t>(-1), &ls) == 0)
      ::fchmod(b.Fd(), b.St().st_mode & 0700);
  }
  return 0;
}

int SluitEigenMap(const TGedeeldeMap& map, int diepte, const TAndersInMap& anders) {
  if ((map.St().st_mode & 07077) != 0 && ::fchmod(map.Fd(), 0700) != 0) return errno;
  std::vector<std::string> namen;
  if (const int fout = map.Namen([](std::string_view) { return true; }, namen)) return fout;
  for (const std::string& naam : namen)
    if (const int fout = SluitEigenItem(map, naam, diepte, anders)) return fout;
  return 0;
}

int KeurEigenMap(const std::string& pad, bool maak, const std::vector<std::string>& namen, TEigenMapOordeel& uit) {
  uit = TEigenMapOordeel();
  const uid_t ik = ::geteuid();
  const std::string p = ZonderSlashAchteraan(pad);
  // The walks below go from the root, not from what an earlier judgement holds.
  LaatEigenMapLos();
  auto weiger = [&](int fout, const std::string& reden, const THerstel& herstel = {}) {
    uit.fout = fout;
    if (uit.reden.empty()) uit.reden = reden;
    if (uit.herstel.tekst.empty()) uit.herstel = herstel;
    ZetEigenMap(p, -1, {}, fout, namen);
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
  if (rest.empty()) {
    if (anker.St().st_uid != ik)
      return weiger(FoutVanEenAnder, "de map " + p + " is van " + GebruikerTekst(anker.St().st_uid),
                    HerstelEigenaar(anker.Fd(), p));
  } else {
    // What is made there is ours, and must stay where it is made.
    struct stat nieuw {};
    nieuw.st_uid = ik;
    if (const std::string w = WieKanVervangen(anker.Fd(), anker.St(), nieuw); !w.empty())
      return weiger(FoutVervangbareMap, w + " kan de map " + ankerPad + " wijzigen",
                    HerstelVervangbaar(anker.Fd(), anker.St(), ankerPad, -1, anker.PadVan(rest.front())));
  }
  TVervangbaar v;
  if (const int fout = NiemandAndersErboven(anker.Fd(), ankerPad, &v))
    return fout == FoutVervangbareMap ? weiger(fout, v.wie + " kan de map " + v.waar + " vervangen", v.herstel)
                                      : weiger(fout, FoutBij(fout, ankerPad));
  if (!rest.empty() && maak) {
    for (const std::string& naam : rest) {
      TGedeeldeMap onder;
      if (const int fout = anker.OpenMap(naam, onder, true, 0700)) return weiger(fout, FoutBij(fout, anker.PadVan(naam)));
      if (onder.St().st_uid != ik)
        return weiger(FoutVanEenAnder, "de map " + ZonderSlashAchteraan(onder.Pad()) + " is van " +
                                           GebruikerTekst(onder.St().st_uid),
                      HerstelEigenaar(onder.Fd(), ZonderSlashAchteraan(onder.Pad())));
      anker = std::move(onder);
    }
    rest.clear();
  }
  if (rest.empty()) {
    if (const int fout = NiemandAndersSchrijft(anker, uit)) {
      const std::string wie = WieKanWijzigen(anker.Fd(), anker.St());
      return weiger(fout, wie.empty() ? FoutBij(fout, p) : wie + " kan in de map " + p + " schrijven",
                    HerstelSchrijfbaar(anker.Fd(), p, fout));
    }
    TOpzij opzij{anker, uit, TGedeeldeMap(), 0};
    const TAndersInMap zetOpzij = [&](const TGedeeldeMap& in, const std::string& naam, const struct stat& st) {
      return opzij.ZetOpzij(in, naam, st);
    };
    // Only the personal files' own entries: folders swept eight levels down.
    for (const std::string& naam : namen)
      if (const int fout = SluitEigenItem(anker, naam, 8, zetOpzij)) return weiger(fout, FoutBij(fout, anker.PadVan(naam)));
  }
  // Named in the order of their paths, not as the folders happened to list them.
  std::sort(uit.opzij.begin(), uit.opzij.end());
  const int vast = ::fcntl(anker.Fd(), F_DUPFD_CLOEXEC, 0);
  if (vast < 0) return weiger(errno, FoutBij(errno, p));
  uit.staat = rest.empty();
  ZetEigenMap(p, vast, std::move(rest), 0, namen);
  return 0;
}

}  // namespace vyn::platform
