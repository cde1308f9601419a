#include "tools/sending/pending_deletions.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "tools/settings/settings.h"
#include "tools/sending/status_record.h"
#include "tools/sending/storage_areas.h"

namespace vyn {

namespace {

constexpr std::string_view NotitieAchtervoegsel = ".weg";
constexpr std::size_t MaxPad = 4096;
constexpr std::size_t MaxNotitieGrootte = 128 + MaxPad;
// What an earlier version wrote: the stamp's line alone.
constexpr std::size_t MaxOudeNotitieGrootte = 128;

std::string sys(const std::string& pad) { return platform::SysteemPad(pad); }

std::string_view naamVan(std::string_view pad) {
  const std::size_t slash = pad.rfind('/');
  return slash == std::string_view::npos ? pad : pad.substr(slash + 1);
}

// "<file>.<16 hex digits>.weg": the name of the file it notes, or empty.
std::string_view genoteerdBestand(std::string_view naam) {
  constexpr std::size_t staart = 1 + 16 + NotitieAchtervoegsel.size();
  if (naam.size() <= staart || !naam.ends_with(NotitieAchtervoegsel)) return {};
  const std::string_view bestand = naam.substr(0, naam.size() - staart);
  const std::string_view hex = naam.substr(bestand.size() + 1, 16);
  const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  if (naam[bestand.size()] != '.' || !std::all_of(hex.begin(), hex.end(), isHex) || bestand.front() == '.' ||
      bestand.find('/') != std::string_view::npos)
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

bool leesStempel(std::string_view& s, platform::TBestandsStempel& st) {
  constexpr auto groot = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  std::uint64_t grootte = 0, seconden = 0, nano = 0;
  if (!leesGetal(s, ' ', UINT64_MAX, st.apparaat) || !leesGetal(s, ' ', UINT64_MAX, st.inode) ||
      !leesGetal(s, ' ', groot, grootte) || !leesGetal(s, ' ', groot, seconden) ||
      !leesGetal(s, '\n', 999999999, nano))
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

// The id (as the lists hold it: Windows-1252) of a file name "<id><ext>".
bool isIdMet(std::string_view naam, const char* ext, std::string& id) {
  if (!naam.ends_with(ext)) return false;
  id = cp::vanUtf8(naam.substr(0, naam.size() - std::string_view(ext).size()));
  return !id.empty() && id.size() <= MaxBerichtIDLengte && id.front() != '.' && IsVeiligBerichtID(id);
}

enum class TVorm { Geen, Elders, Hier };

// This area's folders as the system names them, and the shape of the files
// that a hand-over in it may have to delete.
struct TGebied {
  std::vector<std::string> berichtMappen;
  std::string verslagMap;

  TGebied() {
    for (const std::string& m : BerichtMappen()) berichtMappen.push_back(sys(m));
    if (const std::string v = HaalVerzendverslagMap(); !v.empty()) verslagMap = sys(v);
  }
  // The shared folders, each once.
  std::vector<std::string> Mappen() const {
    std::vector<std::string> mappen;
    for (const std::string& m : berichtMappen)
      if (std::find(mappen.begin(), mappen.end(), m) == mappen.end()) mappen.push_back(m);
    if (!verslagMap.empty() && std::find(mappen.begin(), mappen.end(), verslagMap) == mappen.end())
      mappen.push_back(verslagMap);
    return mappen;
  }
  // "<id>" with a message's extension in a message folder, or with a
  // report's in the report folder: never a list, a lock or another file.
  TVorm Vorm(std::string_view pad, std::string& id) const {
    const std::string_view naam = naamVan(pad);
    const std::string_view map = pad.substr(0, pad.size() - naam.size());
    const auto isBericht = [&] {
      return std::any_of(BerichtExtensies.begin(), BerichtExtensies.end(),
                         [&](const char* e) { return isIdMet(naam, e, id); });
    };
    const auto isVerslag = [&] {
      return std::any_of(VerslagExtensies.begin(), VerslagExtensies.end(),
                         [&](const char* e) { return isIdMet(naam, e, id); });
    };
    const bool berichtMap = std::find(berichtMappen.begin(), berichtMappen.end(), map) != berichtMappen.end();
    const bool verslagenMap = !verslagMap.empty() && map == verslagMap;
    if ((berichtMap && isBericht()) || (verslagenMap && isVerslag())) return TVorm::Hier;
    if (berichtMap || verslagenMap) return TVorm::Geen;
    return isBericht() || isVerslag() ? TVorm::Elders : TVorm::Geen;
  }
};

int schrijfNotitie(const std::string& map, const TTeVerwijderen& t, std::string& notitie) {
  return platform::SchrijfNieuwBestandNaast(map + std::string(naamVan(t.Pad)), std::string(NotitieAchtervoegsel),
                                            VerwijdernotitieTekst(t), notitie);
}

// An earlier version kept its notes beside the files ("<file>.<16 hex
// digits>.weg", the stamp's line alone). Ours are taken into our folder;
// another account's are none of our business and stay as they are.
void neemOudeNotitiesOver(const std::vector<std::string>& mappen, const std::string& prive) {
  bool priveGemaakt = false;
  for (const std::string& map : mappen) {
    std::vector<platform::TNotitie> oude;
    const auto isOud = [](std::string_view naam) { return !genoteerdBestand(naam).empty(); };
    if (platform::LeesNotities(map, isOud, MaxNotitiesPerRonde, MaxOudeNotitieGrootte, oude) != 0) continue;
    for (const platform::TNotitie& n : oude) {
      if (n.staat != platform::TNotitie::Staat::Gelezen) continue;
      TTeVerwijderen t{map + std::string(genoteerdBestand(n.naam)), {}};
      std::string_view tekst = n.inhoud;
      if (leesStempel(tekst, t.Stempel) && tekst.empty()) {
        std::string notitie;
        if (!priveGemaakt && platform::MaakEigenMap(prive) != 0) return;
        priveGemaakt = true;
        if (schrijfNotitie(prive, t, notitie) != 0) return;  // the old note waits
      }
      platform::VerwijderNotitie(map, n);
    }
  }
}

}  // namespace

std::string VerwijdernotitieTekst(const TTeVerwijderen& t) { return stempelTekst(t.Stempel) + t.Pad + "\n"; }

bool LeesVerwijdernotitie(std::string_view bytes, TTeVerwijderen& t) {
  if (bytes.size() > MaxNotitieGrootte || !leesStempel(bytes, t.Stempel) || bytes.size() < 2 || bytes.back() != '\n')
    return false;
  bytes.remove_suffix(1);
  if (bytes.size() > MaxPad || bytes.front() != '/' || bytes.back() == '/' ||
      bytes.find('\0') != std::string_view::npos)
    return false;
  t.Pad = std::string(bytes);
  return true;
}

std::string VerwijdernotitieMap() { return HaalInstellingenMap() + "Te verwijderen/"; }

TUitkomst TVerwijderingen::Noteer(const std::vector<std::string>& paden) {
  const std::string map = VerwijdernotitieMap();
  auto mislukt = [&](int fout) {
    Vergeet();
    return TUitkomst::Fout("kan de te verwijderen verzendbestanden niet noteren in " + map + ": " +
                           platform::SysteemFoutTekst(fout));
  };
  bool gemaakt = false;
  for (const std::string& pad : paden) {
    struct stat st {};
    // Nothing to delete: no plain file, or another account's (never ours to delete).
    if (::lstat(pad.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (!gemaakt)
      if (const int fout = platform::MaakEigenMap(sys(map))) return mislukt(fout);
    gemaakt = true;
    TTeVerwijderen t{pad, platform::StempelVan(st)};
    std::string notitie;
    if (const int fout = schrijfNotitie(sys(map), t, notitie)) return mislukt(fout);
    notities_.emplace_back(std::move(notitie), std::move(t));
  }
  return {};
}

void TVerwijderingen::Uitvoeren() {
  for (const auto& [notitie, t] : notities_) {
    platform::VerwijderAlsZelfde(t.Pad, t.Stempel);
    ::unlink(notitie.c_str());
  }
  notities_.clear();
}

void TVerwijderingen::Vergeet() {
  for (const auto& n : notities_) ::unlink(n.first.c_str());
  notities_.clear();
}

int VoerVerwijderingenUit(const std::set<std::string>& genoemd) {
  const TGebied gebied;
  const std::vector<std::string> mappen = gebied.Mappen();
  if (mappen.empty()) return 0;
  const std::string prive = sys(VerwijdernotitieMap());
  neemOudeNotitiesOver(mappen, prive);
  std::vector<platform::TNotitie> notities;
  if (platform::LeesNotities(prive, [](std::string_view) { return true; }, MaxNotitiesPerRonde, MaxNotitieGrootte,
                             notities) != 0)
    return 0;
  int weg = 0;
  for (const platform::TNotitie& n : notities) {
    using S = platform::TNotitie::Staat;
    if (n.staat == S::InDeMaak) continue;
    // Anything else of ours that is no whole note (a link, a folder, a name
    // or text of another shape) goes, so that it is not looked at again.
    TTeVerwijderen t;
    if (n.staat == S::Gelezen && LeesVerwijdernotitie(n.inhoud, t) && genoteerdBestand(n.naam) == naamVan(t.Pad)) {
      std::string id;
      const TVorm vorm = gebied.Vorm(t.Pad, id);
      if (vorm == TVorm::Elders) continue;  // another area's: for a hand-over there
      if (vorm == TVorm::Hier && !genoemd.contains(id) && platform::VerwijderAlsZelfde(t.Pad, t.Stempel) == 0) ++weg;
    }
    platform::VerwijderNotitie(prive, n);
  }
  return weg;
}

}  // namespace vyn
