#include "tools/sending/pending_deletions.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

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
// The byte of its placement's note that a hand-over holds locked until it
// ends, far beyond the note's contents.
constexpr off_t InOverdrachtByte = off_t{1} << 41;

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
  std::string verzendMap;  // where this program places its messages now

  TGebied() : verzendMap(sys(HaalVerzendMap())) {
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

// A message or report of a placement as written: this very file, still
// ours. 0, ENOENT (not there as written), or the error of a look that failed.
int alsGeschreven(const TTeVerwijderen& t, std::string* waar) {
  platform::TBestandsStempel nu;
  bool vanMij = false;
  const int fout = platform::StempelVanPad(t.Pad, nu, vanMij);
  if (fout == ENOENT || fout == ENOTDIR || fout == platform::FoutGeenGewoonBestand) return ENOENT;
  if (fout) {
    if (waar) *waar = t.Pad;
    return fout;
  }
  return nu == t.Stempel && vanMij ? 0 : ENOENT;
}

// Deletes the message of a placement, the report written with it first.
// Klaar when both are gone (or are other files now), Blijft when a deletion
// failed.
TAfloop verwijderGeplaatst(const TPlaatsing& p, int& weg) {
  if (!p.Verslag.Pad.empty()) {
    const int fout = platform::VerwijderAlsZelfde(p.Verslag.Pad, p.Verslag.Stempel);
    if (fout == 0) ++weg;
    else if (fout != ENOENT && fout != platform::FoutAnderBestand) return TAfloop::Blijft;
  }
  const int fout = platform::VerwijderAlsZelfde(p.Bericht.Pad, p.Bericht.Stempel);
  if (fout == 0) ++weg;
  return fout == 0 || fout == ENOENT || fout == platform::FoutAnderBestand ? TAfloop::Klaar : TAfloop::Blijft;
}

// Deletes the noted message while it is still the file noted, and before it
// the report that this account's placement of it names, while that is still
// as written: the report of a message that has gone (sent) stays. Klaar when
// done or when the message is gone or another file; Blijft when a deletion
// or a look failed.
TAfloop voerUit(const TTeVerwijderen& t, int& weg) {
  if (const int staat = alsGeschreven(t, nullptr)) return staat == ENOENT ? TAfloop::Klaar : TAfloop::Blijft;
  TPlaatsing p;
  const int gezocht = ZoekPlaatsing(t.Pad, p);
  // Whether a report goes with it is not known now: both wait.
  if (gezocht != 0 && gezocht != ENOENT) return TAfloop::Blijft;
  if (gezocht != 0 || p.Bericht.Stempel != t.Stempel) p.Verslag = TTeVerwijderen();
  p.Bericht = t;
  return verwijderGeplaatst(p, weg);
}

// A note of ours for the message t (of id) of this area: a message a list
// names is somebody's waiting message and stays; any other is carried out.
TAfloop handel(const TTeVerwijderen& t, const std::string& id, const std::set<std::string>& genoemd, int& weg) {
  return genoemd.contains(id) ? TAfloop::Klaar : voerUit(t, weg);
}

// A note of the earlier format for a message of this area is carried out
// at once, as a note of this version would be; only one whose deletion has
// to wait is written anew in our folder. False: it could not be, and the
// old note waits.
bool neemOver(const TGedeeldeMap& prive, const TTeVerwijderen& t, const std::string& id,
              const std::set<std::string>& genoemd, int& weg) {
  if (handel(t, id, genoemd, weg) == TAfloop::Klaar) return true;
  TGedeeldBestand b;
  return schrijfNotitie(prive, t, b) == 0;
}

// Notes beside the files, where an earlier version kept them ("<file>.<16
// hex digits>.weg", the stamp's line alone): ours are taken over (a
// report's goes: whether its message was sent cannot be told), another
// account's are none of our business and stay as they are.
void neemNotitiesNaastOver(const TGebied& gebied, const TGedeeldeMap& prive, const std::set<std::string>& genoemd,
                           int& weg) {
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
      if (leesStempel(tekst, t.Stempel) && tekst.empty() && gebied.IsBericht(t.Pad, id) &&
          !neemOver(prive, t, id, genoemd, weg))
        return;  // the old note waits
      platform::VerwijderNotitie(map, n);
    }
  }
}

// What in our folder is no note of this version: the previous version named
// its notes after their file. One for a message of this area is taken over;
// one for another area is named after its folder, so that only a hand-over
// in its own area looks at it; anything else of ours there (a report's
// note, a link, a folder, a file of another shape) goes.
void ruimOudeNotitiesOp(const TGebied& gebied, const TGedeeldeMap& prive, const std::set<std::string>& genoemd,
                        int& weg) {
  std::vector<platform::TNotitie> oude;
  const auto isOud = [](std::string_view naam) { return gebiedVanNotitie(naam, NotitieAchtervoegsel).empty(); };
  if (platform::LeesNotities(prive, isOud, MaxNotitiesPerRonde, MaxNotitieGrootte, oude) != 0) return;
  for (const platform::TNotitie& n : oude) {
    if (n.staat == platform::TNotitie::Staat::InDeMaak) continue;
    TTeVerwijderen t;
    std::string id;
    if (n.staat == platform::TNotitie::Staat::Gelezen && LeesVerwijdernotitie(n.inhoud, t) &&
        oudGenoteerdBestand(n.naam) == naamVan(t.Pad) && isBerichtNaam(naamVan(t.Pad), id)) {
      TGedeeldBestand b;
      const bool gedaan = gebied.IsBericht(t.Pad, id) ? neemOver(prive, t, id, genoemd, weg)
                                                      : schrijfNotitie(prive, t, b) == 0;
      if (!gedaan) return;  // it waits
    }
    platform::VerwijderNotitie(prive, n);
  }
}

// The placement's message stands as placed (0), is gone or another file
// (ENOENT), or a look failed; its report is dropped from p when it is no
// longer as written.
int staatAlsGeplaatst(TPlaatsing& p, std::string* waar) {
  if (const int fout = alsGeschreven(p.Bericht, waar)) return fout;
  if (!p.Verslag.Pad.empty()) {
    const int fout = alsGeschreven(p.Verslag, waar);
    if (fout == ENOENT) p.Verslag = TTeVerwijderen();
    else if (fout) return fout;
  }
  return 0;
}

// The hand-over that wrote the note n is still running: it holds the note.
// Where that cannot be told (no locks here), it counts as running.
bool inOverdracht(const TGedeeldeMap& map, const platform::TNotitie& n) {
  TGedeeldBestand b;
  if (map.OpenBestand(n.naam, O_RDONLY, platform::TEis{false, true}, b) != 0) return true;
  if (!platform::ZelfdeBestand(b.St(), n.st)) return true;
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  l.l_start = InOverdrachtByte;
  l.l_len = 1;
  return ::fcntl(b.Fd(), F_OFD_GETLK, &l) != 0 || l.l_type != F_UNLCK;
}

// The messages this account placed in this area. One that no longer stands
// there as placed (sent, or replaced) leaves its note. One that waits there
// unnamed, whose hand-over has ended, is no one's any more: a hand-over
// stopped before its record went in left it, or a colleague's hand-over of
// the same return replaced its record (and may not delete what is ours). It
// goes, with the report written with it. One for which a status file
// stands (the module's database mode names a message that way) stays.
void ruimPlaatsingenOp(const TGebied& gebied, const std::set<std::string>& genoemd, int& weg) {
  TGedeeldeMap map;
  if (openPrive(PlaatsingenMap(), map) != 0) return;
  const std::set<std::string> gebieden = gebied.Gebieden();
  std::vector<platform::TNotitie> plaatsingen;
  const auto vanHier = [&](std::string_view naam) {
    return gebieden.contains(std::string(gebiedVanNotitie(naam, PlaatsingAchtervoegsel)));
  };
  if (platform::LeesNotities(map, vanHier, MaxNotitiesPerRonde, MaxPlaatsingGrootte, plaatsingen) != 0) return;
  TGedeeldeMap uitbak;
  const bool uitbakOpen = TGedeeldeMap::Open(gebied.verzendMap, uitbak) == 0;
  for (const platform::TNotitie& n : plaatsingen) {
    if (n.staat == platform::TNotitie::Staat::InDeMaak) continue;
    TPlaatsing p;
    if (n.staat == platform::TNotitie::Staat::Gelezen && LeesPlaatsing(n.inhoud, p) &&
        plaatsingNaam(p.Bericht.Pad) == n.naam) {
      if (inOverdracht(map, n)) continue;
      const int staat = staatAlsGeplaatst(p, nullptr);
      if (staat != 0 && staat != ENOENT) continue;  // not now: unreachable
      if (staat == 0) {
        std::string id;
        if (!uitbakOpen || mapVan(p.Bericht.Pad) != gebied.verzendMap || !gebied.IsBericht(p.Bericht.Pad, id) ||
            genoemd.contains(id))
          continue;
        struct stat st {};
        if (uitbak.Kijk(platform::SysteemPad(id + ".sts"), st) != ENOENT) continue;
        if (verwijderGeplaatst(p, weg) == TAfloop::Blijft) continue;
      }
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

std::string VerwijdernotitieMap() { return HaalInstellingenMap() + VerwijdernotitieMapNaam + "/"; }

std::string PlaatsingenMap() { return HaalInstellingenMap() + PlaatsingenMapNaam + "/"; }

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

TUitkomst NoteerPlaatsing(const TPlaatsing& p, platform::TFd* vast) {
  const std::string map = PlaatsingenMap();
  auto mislukt = [&](int fout, const std::string& waar) {
    return TUitkomst::Fout("kan niet noteren dat " + cp::vanUtf8(p.Bericht.Pad) + " is geplaatst: " +
                           foutTekst(fout, waar));
  };
  TGedeeldeMap prive;
  std::string waar;
  if (const int fout = openPrive(map, prive, &waar)) return mislukt(fout, waar.empty() ? sys(map) : waar);
  const std::string tekst = PlaatsingTekst(p);
  platform::TFd houder;
  const int fout = prive.SchrijfOver(
      plaatsingNaam(p.Bericht.Pad),
      [&](int fd) {
        if (!platform::SchrijfAlles(fd, tekst.data(), tekst.size())) return errno;
        // Held from before it takes its name: a second descriptor of the
        // same open file keeps the lock once the note is written.
        if (vast) {
          houder.fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
          if (houder.fd < 0) return errno;
          // Without locks here a sweep cannot tell when the hand-over has
          // ended, and leaves the message alone.
          platform::NeemVast(houder.fd, F_WRLCK, InOverdrachtByte, 1);
        }
        return 0;
      },
      nullptr, 0600);
  if (fout) return mislukt(fout, prive.PadVan(plaatsingNaam(p.Bericht.Pad)));
  if (vast) vast->Zet(std::exchange(houder.fd, -1));
  return {};
}

int ZoekPlaatsing(const std::string& pad, TPlaatsing& p, std::string* waar) {
  const std::string map = PlaatsingenMap();
  std::string mapWaar;
  auto mislukt = [&](int fout, const std::string& w) {
    if (waar) *waar = w;
    return fout;
  };
  TGedeeldeMap prive;
  if (const int fout = openPrive(map, prive, &mapWaar))
    return fout == ENOENT ? ENOENT : mislukt(fout, mapWaar.empty() ? sys(map) : mapWaar);
  std::string tekst;
  const std::string naam = plaatsingNaam(pad);
  const int gelezen = prive.Lees(naam, MaxPlaatsingGrootte, platform::TEis{true, true}, tekst);
  // Anything at the note's name but a whole note of ours is no placement.
  if (gelezen == ENOENT || gelezen == EFBIG || gelezen == EISDIR || gelezen == platform::FoutGeenGewoonBestand ||
      gelezen == platform::FoutSymbolischeKoppeling || gelezen == platform::FoutHardeKoppeling ||
      gelezen == platform::FoutVanEenAnder)
    return ENOENT;
  if (gelezen) return mislukt(gelezen, prive.PadVan(naam));
  if (!LeesPlaatsing(tekst, p) || p.Bericht.Pad != pad) return ENOENT;
  return staatAlsGeplaatst(p, waar);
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
  const std::set<std::string> gebieden = gebied.Gebieden();
  const auto vanHier = [&](std::string_view naam) {
    return gebieden.contains(std::string(gebiedVanNotitie(naam, NotitieAchtervoegsel)));
  };
  // This area's own pending deletions first: however many notes earlier
  // versions left, they never wait behind those.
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
          gebiedVanNotitie(n.naam, NotitieAchtervoegsel) == gebiedVan(mapVan(t.Pad)) &&
          handel(t, id, genoemd, weg) == TAfloop::Blijft)
        continue;
      platform::VerwijderNotitie(prive, n);
    }
  }
  neemNotitiesNaastOver(gebied, prive, genoemd, weg);
  ruimOudeNotitiesOp(gebied, prive, genoemd, weg);
  ruimPlaatsingenOp(gebied, genoemd, weg);
  return weg;
}

}  // namespace vyn
