#include "tools/sending/pending_deletions.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"
#include "tools/settings/settings.h"
#include "tools/sending/storage_areas.h"

namespace vyn {

namespace {

using platform::TGedeeldBestand;
using platform::TGedeeldeMap;

constexpr std::string_view NotitieAchtervoegsel = ".weg";
constexpr std::string_view PlaatsingAchtervoegsel = ".gepl";
constexpr std::size_t MaxPad = 4096;
constexpr std::size_t MaxNotitieGrootte = 128 + MaxPad;
constexpr std::size_t MaxPlaatsingGrootte = 2 * TStatusRecord::Grootte + 1 + 2 * (160 + MaxPad);
// What an earlier version wrote beside the files: the stamp's line alone.
constexpr std::size_t MaxOudeNotitieGrootte = 128;

std::string sys(const std::string& pad) { return platform::SysteemPad(pad); }

std::string_view naamVan(std::string_view pad) {
  const std::size_t slash = pad.rfind('/');
  return slash == std::string_view::npos ? pad : pad.substr(slash + 1);
}

std::string_view mapVan(std::string_view pad) { return pad.substr(0, pad.size() - naamVan(pad).size()); }

bool isHex(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Notes are named after the folder of the file they are about, so that a
// sweep takes only this area's and never reads another area's.
std::string gebiedVan(std::string_view map) { return platform::Hex16(platform::Fnv1a(map)); }

// "<16 hex digits of the folder>.<16 hex digits><suffix>": the folder's part, or empty.
std::string_view gebiedVanNotitie(std::string_view naam, std::string_view achtervoegsel) {
  if (naam.size() != 33 + achtervoegsel.size() || !naam.ends_with(achtervoegsel) || naam[16] != '.' ||
      !isHex(naam.substr(0, 16)) || !isHex(naam.substr(17, 16)))
    return {};
  return naam.substr(0, 16);
}

// "<file>.<16 hex digits>.weg", as an earlier version named its notes: the
// name of the file it notes, or empty.
std::string_view oudGenoteerdBestand(std::string_view naam) {
  constexpr std::size_t staart = 1 + 16 + NotitieAchtervoegsel.size();
  if (naam.size() <= staart || !naam.ends_with(NotitieAchtervoegsel)) return {};
  const std::string_view bestand = naam.substr(0, naam.size() - staart);
  if (naam[bestand.size()] != '.' || !isHex(naam.substr(bestand.size() + 1, 16)) || bestand.front() == '.' ||
      bestand.find('.') == std::string_view::npos)
    return {};
  return bestand;
}

// A number as we write it (no sign, no leading zero, at most max) followed by na.
bool leesGetal(std::string_view& s, char na, std::uint64_t max, std::uint64_t& w) {
  std::size_t i = 0;
  w = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    const unsigned cijfer = static_cast<unsigned>(s[i] - '0');
    if (w > (max - cijfer) / 10) return false;
    w = w * 10 + cijfer;
    ++i;
  }
  if (i == 0 || (i > 1 && s[0] == '0') || i >= s.size() || s[i] != na) return false;
  s.remove_prefix(i + 1);
  return true;
}

// The stamp's five numbers; the last one followed by na.
bool leesStempel(std::string_view& s, platform::TBestandsStempel& st, char na = '\n') {
  constexpr auto groot = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  std::uint64_t grootte = 0, seconden = 0, nano = 0;
  if (!leesGetal(s, ' ', UINT64_MAX, st.apparaat) || !leesGetal(s, ' ', UINT64_MAX, st.inode) ||
      !leesGetal(s, ' ', groot, grootte) || !leesGetal(s, ' ', groot, seconden) ||
      !leesGetal(s, na, 999999999, nano))
    return false;
  st.grootte = static_cast<std::int64_t>(grootte);
  st.seconden = static_cast<std::int64_t>(seconden);
  st.nanoseconden = static_cast<std::int64_t>(nano);
  return true;
}

std::string stempelTekst(const platform::TBestandsStempel& s) {
  return std::to_string(s.apparaat) + " " + std::to_string(s.inode) + " " + std::to_string(s.grootte) + " " +
         std::to_string(s.seconden) + " " + std::to_string(s.nanoseconden) + "\n";
}

bool isVolledigPad(std::string_view p) {
  return !p.empty() && p.size() <= MaxPad && p.front() == '/' && p.back() != '/' &&
         p.find('\0') == std::string_view::npos;
}

// A file of a placement: the stamp and the length of its path on one line,
// the path (which may hold any byte a name can) on the next.
std::string bestandTekst(const TTeVerwijderen& t) {
  std::string stempel = stempelTekst(t.Stempel);
  stempel.pop_back();
  return stempel + " " + std::to_string(t.Pad.size()) + "\n" + t.Pad + "\n";
}

bool leesBestand(std::string_view& s, TTeVerwijderen& t) {
  std::uint64_t lengte = 0;
  if (!leesStempel(s, t.Stempel, ' ') || !leesGetal(s, '\n', MaxPad, lengte) || s.size() < lengte + 1 ||
      s[lengte] != '\n' || !isVolledigPad(s.substr(0, lengte)))
    return false;
  t.Pad = std::string(s.substr(0, lengte));
  s.remove_prefix(lengte + 1);
  return true;
}

// The id (as the lists hold it: Windows-1252) of a file name "<id><ext>".
bool isIdMet(std::string_view naam, const char* ext, std::string& id) {
  if (!naam.ends_with(ext)) return false;
  id = cp::vanUtf8(naam.substr(0, naam.size() - std::string_view(ext).size()));
  return !id.empty() && id.size() <= MaxBerichtIDLengte && id.front() != '.' && IsVeiligBerichtID(id);
}

// "<id>" with a message's extension.
bool isBerichtNaam(std::string_view naam, std::string& id) {
  return std::any_of(BerichtExtensies.begin(), BerichtExtensies.end(),
                     [&](const char* e) { return isIdMet(naam, e, id); });
}

// This area's send folders as the system names them, and whether a path is
// a message of the shape a hand-over in it may delete: "<id>" with a
// message's extension in one of them, never a list, a lock or another file.
struct TGebied {
  std::vector<std::string> berichtMappen, verslagMappen;

  TGebied() {
    for (const std::string& m : BerichtMappen())
      if (const std::string s = sys(m); std::find(berichtMappen.begin(), berichtMappen.end(), s) == berichtMappen.end())
        berichtMappen.push_back(s);
    if (const std::string v = HaalVerzendverslagMap(); !v.empty()) verslagMappen.push_back(sys(v));
  }
  bool IsBericht(std::string_view pad, std::string& id) const {
    const std::string_view map = mapVan(pad);
    return std::find(berichtMappen.begin(), berichtMappen.end(), map) != berichtMappen.end() &&
           isBerichtNaam(naamVan(pad), id);
  }
  // The parts of the notes' names that are this area's.
  std::set<std::string> Gebieden() const {
    std::set<std::string> g;
    for (const std::string& m : berichtMappen) g.insert(gebiedVan(m));
    return g;
  }
};

std::string plaatsingNaam(std::string_view pad) {
  return gebiedVan(mapVan(pad)) + "." + platform::Hex16(platform::Fnv1a(naamVan(pad))) + std::string(PlaatsingAchtervoegsel);
}

int openPrive(const std::string& map, TGedeeldeMap& uit, std::string* waar = nullptr) {
  return platform::OpenEigenMap(sys(map), uit, waar);
}

std::string foutTekst(int fout, const std::string& waar) { return platform::FoutBij(fout, cp::vanUtf8(waar)); }

// A note of ours, made under a fresh name and written whole before anyone
// takes it for one: its maker holds it while b is open.
int schrijfNotitie(const TGedeeldeMap& map, const TTeVerwijderen& t, TGedeeldBestand& b) {
  if (const int fout = map.MaakNieuw(gebiedVan(mapVan(t.Pad)), NotitieAchtervoegsel, 0600, b)) return fout;
  const std::string tekst = VerwijdernotitieTekst(t);
  int fout = 0;
  if (!platform::SchrijfAlles(b.Fd(), tekst.data(), tekst.size()) || ::fsync(b.Fd()) != 0) fout = errno;
  // The note counts once its name has reached the disk too.
  else fout = map.Spoel();
  if (fout) {
    map.Verwijder(b.Naam(), b.St());
    b.Sluit();
  }
  return fout;
}

enum class TAfloop { Klaar, Blijft };

// Deletes the noted message while it is still the file noted, and before it
// the report that this account's placement of it names, while that is still
// as written: the report of a message that has gone (sent) stays. Klaar when
// done or when the message is gone or another file; Blijft when a deletion
// failed.
TAfloop voerUit(const TTeVerwijderen& t, int& weg) {
  platform::TBestandsStempel nu;
  bool vanMij = false;
  const int gekeken = platform::StempelVanPad(t.Pad, nu, vanMij);
  if (gekeken == ENOENT || gekeken == platform::FoutGeenGewoonBestand || (gekeken == 0 && (nu != t.Stempel || !vanMij)))
    return TAfloop::Klaar;
  if (gekeken != 0) return TAfloop::Blijft;
  if (TPlaatsing p; ZoekPlaatsing(t.Pad, p) && p.Bericht.Stempel == t.Stempel && !p.Verslag.Pad.empty()) {
    const int fout = platform::VerwijderAlsZelfde(p.Verslag.Pad, p.Verslag.Stempel);
    if (fout == 0) ++weg;
    else if (fout != ENOENT && fout != platform::FoutAnderBestand) return TAfloop::Blijft;
  }
  const int fout = platform::VerwijderAlsZelfde(t.Pad, t.Stempel);
  if (fout == 0) ++weg;
  return fout == 0 || fout == ENOENT || fout == platform::FoutAnderBestand ? TAfloop::Klaar : TAfloop::Blijft;
}

// Notes beside the files, where an earlier version kept them ("<file>.<16
// hex digits>.weg", the stamp's line alone): ours are taken into our folder
// (a report's goes: whether its message was sent cannot be told), another
// account's are none of our business and stay as they are.
void neemNotitiesNaastOver(const TGebied& gebied, const TGedeeldeMap& prive) {
  std::vector<std::string> mappen = gebied.berichtMappen;
  mappen.insert(mappen.end(), gebied.verslagMappen.begin(), gebied.verslagMappen.end());
  for (const std::string& m : mappen) {
    TGedeeldeMap map;
    if (TGedeeldeMap::Open(m, map) != 0) continue;
    std::vector<platform::TNotitie> oude;
    const auto isOud = [](std::string_view naam) { return !oudGenoteerdBestand(naam).empty(); };
    if (platform::LeesNotities(map, isOud, MaxNotitiesPerRonde, MaxOudeNotitieGrootte, oude) != 0) continue;
    for (const platform::TNotitie& n : oude) {
      if (n.staat != platform::TNotitie::Staat::Gelezen) continue;
      TTeVerwijderen t{m + std::string(oudGenoteerdBestand(n.naam)), {}};
      std::string_view tekst = n.inhoud;
      std::string id;
      if (leesStempel(tekst, t.Stempel) && tekst.empty() && gebied.IsBericht(t.Pad, id)) {
        TGedeeldBestand b;
        if (schrijfNotitie(prive, t, b) != 0) return;  // the old note waits
      }
      platform::VerwijderNotitie(map, n);
    }
  }
}

// What in our folder is no note of this version: notes the previous version
// named after their file are named after their folder, so that only a
// hand-over in their own area looks at them; anything else of ours there (a
// report's note, a link, a folder, a file of another shape) goes.
void ruimOudeNotitiesOp(const TGedeeldeMap& prive) {
  std::vector<platform::TNotitie> oude;
  const auto isOud = [](std::string_view naam) { return gebiedVanNotitie(naam, NotitieAchtervoegsel).empty(); };
  if (platform::LeesNotities(prive, isOud, MaxNotitiesPerRonde, MaxNotitieGrootte, oude) != 0) return;
  for (const platform::TNotitie& n : oude) {
    if (n.staat == platform::TNotitie::Staat::InDeMaak) continue;
    TTeVerwijderen t;
    TGedeeldBestand b;
    std::string id;
    if (n.staat == platform::TNotitie::Staat::Gelezen && LeesVerwijdernotitie(n.inhoud, t) &&
        oudGenoteerdBestand(n.naam) == naamVan(t.Pad) && isBerichtNaam(naamVan(t.Pad), id) &&
        schrijfNotitie(prive, t, b) != 0)
      return;  // it waits
    platform::VerwijderNotitie(prive, n);
  }
}

// The records of placed messages of this area that no longer stand there as
// placed: the message was sent, or replaced by another file.
void ruimPlaatsingenOp(const std::set<std::string>& gebieden) {
  TGedeeldeMap map;
  if (openPrive(PlaatsingenMap(), map) != 0) return;
  std::vector<platform::TNotitie> plaatsingen;
  const auto vanHier = [&](std::string_view naam) {
    return gebieden.contains(std::string(gebiedVanNotitie(naam, PlaatsingAchtervoegsel)));
  };
  if (platform::LeesNotities(map, vanHier, MaxNotitiesPerRonde, MaxPlaatsingGrootte, plaatsingen) != 0) return;
  for (const platform::TNotitie& n : plaatsingen) {
    if (n.staat == platform::TNotitie::Staat::InDeMaak) continue;
    TPlaatsing p;
    platform::TBestandsStempel nu;
    bool vanMij = false;
    if (n.staat == platform::TNotitie::Staat::Gelezen && LeesPlaatsing(n.inhoud, p) &&
        plaatsingNaam(p.Bericht.Pad) == n.naam) {
      const int fout = platform::StempelVanPad(p.Bericht.Pad, nu, vanMij);
      if (fout == 0 && nu == p.Bericht.Stempel && vanMij) continue;
      if (fout != 0 && fout != ENOENT && fout != platform::FoutGeenGewoonBestand) continue;  // not now: unreachable
    }
    platform::VerwijderNotitie(map, n);
  }
}

}  // namespace

std::string VerwijdernotitieTekst(const TTeVerwijderen& t) { return stempelTekst(t.Stempel) + t.Pad + "\n"; }

bool LeesVerwijdernotitie(std::string_view bytes, TTeVerwijderen& t) {
  if (bytes.size() > MaxNotitieGrootte || !leesStempel(bytes, t.Stempel) || bytes.size() < 2 || bytes.back() != '\n')
    return false;
  bytes.remove_suffix(1);
  if (!isVolledigPad(bytes)) return false;
  t.Pad = std::string(bytes);
  return true;
}

std::string VerwijdernotitieMap() { return HaalInstellingenMap() + "Te verwijderen/"; }

std::string PlaatsingenMap() { return HaalInstellingenMap() + "Geplaatst/"; }

std::string PlaatsingTekst(const TPlaatsing& p) {
  std::string tekst;
  tekst.reserve(2 * TStatusRecord::Grootte + 1);
  for (std::size_t i = 0; i < TStatusRecord::Grootte; ++i) {
    static constexpr char cijfers[] = "0123456789abcdef";
    tekst += cijfers[p.Record.Data()[i] >> 4];
    tekst += cijfers[p.Record.Data()[i] & 15];
  }
  return tekst + "\n" + bestandTekst(p.Bericht) + (p.Verslag.Pad.empty() ? std::string() : bestandTekst(p.Verslag));
}

bool LeesPlaatsing(std::string_view bytes, TPlaatsing& p) {
  constexpr std::size_t n = 2 * TStatusRecord::Grootte;
  if (bytes.size() > MaxPlaatsingGrootte || bytes.size() <= n || bytes[n] != '\n' || !isHex(bytes.substr(0, n)))
    return false;
  auto waarde = [](char c) { return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10); };
  for (std::size_t i = 0; i < TStatusRecord::Grootte; ++i)
    p.Record.Data()[i] = static_cast<std::uint8_t>(waarde(bytes[2 * i]) << 4 | waarde(bytes[2 * i + 1]));
  bytes.remove_prefix(n + 1);
  p.Verslag = TTeVerwijderen();
  if (!leesBestand(bytes, p.Bericht)) return false;
  if (!bytes.empty() && !leesBestand(bytes, p.Verslag)) return false;
  return bytes.empty();
}

TUitkomst NoteerPlaatsing(const TPlaatsing& p) {
  const std::string map = PlaatsingenMap();
  auto mislukt = [&](int fout, const std::string& waar) {
    return TUitkomst::Fout("kan niet noteren dat " + cp::vanUtf8(p.Bericht.Pad) + " is geplaatst: " +
                           foutTekst(fout, waar));
  };
  TGedeeldeMap prive;
  std::string waar;
  if (const int fout = openPrive(map, prive, &waar)) return mislukt(fout, waar.empty() ? sys(map) : waar);
  const std::string tekst = PlaatsingTekst(p);
  const int fout = prive.SchrijfOver(
      plaatsingNaam(p.Bericht.Pad),
      [&](int fd) { return platform::SchrijfAlles(fd, tekst.data(), tekst.size()) ? 0 : errno; }, nullptr, 0600);
  if (fout) return mislukt(fout, prive.PadVan(plaatsingNaam(p.Bericht.Pad)));
  return {};
}

bool ZoekPlaatsing(const std::string& pad, TPlaatsing& p) {
  TGedeeldeMap map;
  if (openPrive(PlaatsingenMap(), map) != 0) return false;
  std::string tekst;
  if (map.Lees(plaatsingNaam(pad), MaxPlaatsingGrootte, platform::TEis{true, true}, tekst) != 0 ||
      !LeesPlaatsing(tekst, p) || p.Bericht.Pad != pad)
    return false;
  platform::TBestandsStempel nu;
  bool vanMij = false;
  if (platform::StempelVanPad(pad, nu, vanMij) != 0 || nu != p.Bericht.Stempel || !vanMij) return false;
  // A report written again since is another one: it stays.
  if (!p.Verslag.Pad.empty() &&
      (platform::StempelVanPad(p.Verslag.Pad, nu, vanMij) != 0 || nu != p.Verslag.Stempel || !vanMij))
    p.Verslag = TTeVerwijderen();
  return true;
}

TUitkomst TVerwijderingen::Noteer(const std::vector<TTeVerwijderen>& teVerwijderen) {
  if (teVerwijderen.empty()) return {};
  const std::string map = VerwijdernotitieMap();
  auto mislukt = [&](int fout, const std::string& waar) {
    Vergeet();
    return TUitkomst::Fout("kan de te verwijderen verzendbestanden niet noteren in " + map + ": " + foutTekst(fout, waar));
  };
  std::string waar;
  if (!map_.IsOpen())
    if (const int fout = openPrive(map, map_, &waar)) return mislukt(fout, waar.empty() ? sys(map) : waar);
  for (const TTeVerwijderen& t : teVerwijderen) {
    TGedeeldBestand b;
    if (const int fout = schrijfNotitie(map_, t, b)) return mislukt(fout, map_.Pad().substr(0, map_.Pad().size() - 1));
    notities_.emplace_back(std::move(b), t);
  }
  return {};
}

void TVerwijderingen::Uitvoeren() {
  for (auto& [notitie, t] : notities_) {
    int weg = 0;
    if (voerUit(t, weg) == TAfloop::Blijft) continue;  // closed below: a later hand-over tries again
    map_.Verwijder(notitie.Naam(), notitie.St());
  }
  notities_.clear();
}

void TVerwijderingen::Vergeet() {
  for (const auto& n : notities_) map_.Verwijder(n.first.Naam(), n.first.St());
  notities_.clear();
}

int VoerVerwijderingenUit(const std::set<std::string>& genoemd) {
  const TGebied gebied;
  if (gebied.berichtMappen.empty()) return 0;
  TGedeeldeMap prive;
  if (openPrive(VerwijdernotitieMap(), prive) != 0) return 0;
  neemNotitiesNaastOver(gebied, prive);
  ruimOudeNotitiesOp(prive);
  const std::set<std::string> gebieden = gebied.Gebieden();
  const auto vanHier = [&](std::string_view naam) {
    return gebieden.contains(std::string(gebiedVanNotitie(naam, NotitieAchtervoegsel)));
  };
  std::vector<platform::TNotitie> notities;
  int weg = 0;
  if (platform::LeesNotities(prive, vanHier, MaxNotitiesPerRonde, MaxNotitieGrootte, notities) == 0) {
    for (const platform::TNotitie& n : notities) {
      using S = platform::TNotitie::Staat;
      if (n.staat == S::InDeMaak) continue;
      // Anything else of ours that is no whole note for a message of this
      // area (a link, a folder, a text of another shape) goes, so that it
      // is not looked at again; so does one for a message a list names.
      TTeVerwijderen t;
      std::string id;
      if (n.staat == S::Gelezen && LeesVerwijdernotitie(n.inhoud, t) && gebied.IsBericht(t.Pad, id) &&
          gebiedVanNotitie(n.naam, NotitieAchtervoegsel) == gebiedVan(mapVan(t.Pad)) && !genoemd.contains(id) &&
          voerUit(t, weg) == TAfloop::Blijft)
        continue;
      platform::VerwijderNotitie(prive, n);
    }
  }
  ruimPlaatsingenOp(gebieden);
  return weg;
}

}  // namespace vyn
