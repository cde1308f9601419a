#include "tools/settings/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/program_file.h"
#include "platform/shared_folder.h"
#include "platform/special_folders.h"
#include "tools/core/report_slot.h"
#include "tools/text/strings.h"
#include "tools/core/errors.h"
#include "tools/files/file_attributes.h"
#include "tools/files/files.h"
#include "tools/files/paths.h"
#include "tools/settings/storage_folders.h"
#include "platform/personal_folder.h"
#include "platform/personal_folder_judgement.h"
#include "platform/shared_file.h"

namespace vyn {
namespace {


const char* const kAlgemeen = "Algemeen";
const char* const kNetwerkSleutel = "KorvalisNetwerk.ini";

struct Staat {
  std::int32_t csidl = -1;
  std::string netwerk = "*";
  std::string standaardStation;
  bool stationBepaald = false;
  // Every main window that is open, the last made last: one that closes
  // takes only itself away, the others keep their own settings.
  std::vector<IHoofdFormInstellingen*> hoofdForms;
  // The settings folder as last judged (a system path), whether it stood
  // then, and what the user is still to be told of it.
  std::string gekeurd;
  bool stond = false;
  int geweigerd = 0;
  std::string melding;
};
Staat& staat() {
  static Staat s;
  return s;
}

std::string fs(const std::string& pad) { return platform::SysteemPad(pad); }
bool bestaat(const std::string& naam) { return !naam.empty() && platform::Bestaat(fs(naam)); }
bool isMap(const std::string& pad) { return !pad.empty() && platform::IsMap(fs(pad)); }
bool gelijkZonderCase(const std::string& a, const std::string& b) { return cp::hoofdletters(a) == cp::hoofdletters(b); }

// The fallback root: the mount of the local application data when that is a
// fixed drive, else the first fixed drive, else the root. Stored without
// trailing slash, so the root is empty.
void bepaalStandaardStation() {
  auto& s = staat();
  s.stationBepaald = true;
  s.standaardStation.clear();
  try {
    auto mounts = platform::LeesMounts();
    std::string lokaal = platform::SpecialeMap(platform::CSIDL_LOCAL_APPDATA);
    if (const platform::TMount* m = platform::MountVanPad(mounts, lokaal); m && m->type == platform::DRIVE_FIXED) {
      s.standaardStation = m->mountpunt == "/" ? "" : m->mountpunt;
      return;
    }
    for (const auto& m : mounts)
      if (m.type == platform::DRIVE_FIXED) {
        s.standaardStation = m.mountpunt == "/" ? "" : m.mountpunt;
        return;
      }
  } catch (const std::exception&) {
    s.standaardStation.clear();
  }
}

// The key of one candidate file, in UNC form; nothing when the file is absent.
bool leesNetwerkIniUit(const std::string& bestand, std::string& naam) {
  if (!bestaat(bestand)) return false;
  std::string waarde;
  try {
    TIniFile ini(bestand);
    try {
      waarde = ini.ReadString(kAlgemeen, kNetwerkSleutel, "");
    } catch (const std::exception& e) {
      RapporteerFout(std::string("ReadIniNetwerk: ") + e.what());
      return false;
    }
  } catch (const std::exception& e) {
    RapporteerFout(std::string("Fout in ReadIniNetwerk:\r\n") + e.what());
    return false;
  }
  naam = waarde.empty() ? std::string() : MaakUNCPad(waarde);
  return true;
}

void leesCSIDL() {
  auto& s = staat();
  s.csidl = platform::CSIDL_LOCAL_APPDATA;
  if (s.netwerk.empty() || s.netwerk == "*" || !bestaat(s.netwerk)) return;
  TIniFile ini(s.netwerk);
  std::int32_t w = ini.ReadInteger(kAlgemeen, "CSIDL", platform::CSIDL_LOCAL_APPDATA);
  if (w == platform::CSIDL_PERSONAL || w == platform::CSIDL_APPDATA || w == platform::CSIDL_LOCAL_APPDATA) s.csidl = w;
}

void schrijfNetwerkIniNaamIn(const std::string& bestand, const std::string& naam) {
  try {
    if (bestand.empty() || !isMap(GeefMap(bestand))) return;
    TIniFile ini(bestand);
    if (!gelijkZonderCase(ini.ReadString(kAlgemeen, kNetwerkSleutel, ""), naam))
      ini.WriteString(kAlgemeen, kNetwerkSleutel, naam);
  } catch (const std::exception&) {
  }
}

void zoekNetwerkIni() {
  auto& s = staat();
  // First fix the folder kind: anything below may report an error, and the
  // report's log file needs the settings folder.
  s.netwerk.clear();
  s.csidl = platform::CSIDL_LOCAL_APPDATA;

  std::string naam;
  if (leesNetwerkIniUit(HaalProgrammaIniNaam(), naam)) {
    s.netwerk = naam;
    if (bestaat(naam)) {
      leesCSIDL();
      schrijfNetwerkIniNaamIn(HaalLokaleIniNaam(), naam);
      schrijfNetwerkIniNaamIn(HaalAlgemeneIniNaam(), naam);
      return;
    }
  }
  const std::string kandidaten[] = {HaalLokaleIniNaam(), HaalAlgemeneIniNaam(), HaalWindowsIniNaam()};
  bool gevonden = false;
  for (const auto& k : kandidaten) {
    if (leesNetwerkIniUit(k, naam)) {
      s.netwerk = naam;
      if (bestaat(naam)) {
        gevonden = true;
        break;
      }
    }
  }
  if (!gevonden && leesNetwerkIniUit(HaalMivolaIniNaam(), naam)) {
    s.netwerk = naam;
    gevonden = bestaat(naam);
  }
  if (!gevonden) return;
  leesCSIDL();
  schrijfNetwerkIniNaamIn(HaalProgrammaIniNaam(), s.netwerk);
}

bool heeftSectie(TIniFile& ini) {
  std::vector<std::string> l;
  ini.TIniFile::ReadSections(l);
  return !l.empty();
}

void voegSamen(std::vector<std::string>& doel, const std::vector<std::string>& bron) {
  std::unordered_set<std::string> gezien;
  for (const auto& d : doel) gezien.insert(cp::hoofdletters(d));
  for (const auto& n : bron)
    if (gezien.insert(cp::hoofdletters(n)).second) doel.push_back(n);
}

void sorteerZonderCase(std::vector<std::string>& lijst) {
  // Each name upper-cased once, not once per comparison.
  std::vector<std::pair<std::string, std::string>> paren;
  paren.reserve(lijst.size());
  for (auto& n : lijst) paren.emplace_back(cp::hoofdletters(n), std::move(n));
  std::stable_sort(paren.begin(), paren.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < paren.size(); ++i) lijst[i] = std::move(paren[i].second);
}

}  // namespace

// --- Folders and names ---

std::int32_t InstellingenCSIDL() { return staat().csidl; }

std::string StandaardStation() {
  if (!staat().stationBepaald) bepaalStandaardStation();
  return staat().standaardStation;
}

void InitInstellingenStaat() {
  auto& s = staat();
  s.csidl = -1;
  s.netwerk = "*";
  s.gekeurd.clear();
  s.stond = false;
  s.geweigerd = 0;
  s.melding.clear();
  platform::LaatEigenMapLos();
  bepaalStandaardStation();
}

namespace {

// A reason for inside a sentence: without the full stop at its end.
std::string ZonderPunt(std::string tekst) {
  while (!tekst.empty() && tekst.back() == '.') tekst.pop_back();
  return tekst;
}

// At most this many of what was put aside are named; the rest are counted.
constexpr std::size_t kMaxGenoemd = 10;

// Judges the settings folder before anything in it is read or written:
// only a folder no other account can change holds personal settings, and
// only our own files in it are read. Otherwise the program runs on its
// defaults, and none of its own entries is read or written.
void keurInstellingenMap(const std::string& map, bool maak) {
  auto& s = staat();
  s.gekeurd = fs(map);
  platform::TEigenMapOordeel oordeel;
  const std::vector<std::string> eigen = {InstellingenSubmapNaam, HelpMapNaam, RegisterBestandNaam,
                                          VerwijdernotitieMapNaam, PlaatsingenMapNaam};
  s.geweigerd = platform::KeurEigenMap(s.gekeurd, maak, eigen, oordeel);
  s.stond = oordeel.staat;
  VergeetIniBestandenInGeheugen();
  if (s.geweigerd) {
    // The command stands on a line of its own with nothing after it: it is
    // copied as it stands.
    const platform::THerstel& h = oordeel.herstel;
    const std::string herstel =
        h.tekst.empty() ? std::string()
        : h.opdracht.empty()
            ? cp::vanUtf8(h.tekst) + ".\r\n"
            : cp::vanUtf8(h.tekst) + ":\r\n" + cp::vanUtf8(h.opdracht) + "\r\n";
    s.melding = "De persoonlijke instellingen in " + map + " worden niet gebruikt:\r\n" +
                ZonderPunt(cp::vanUtf8(oordeel.reden)) + ".\r\n" + herstel +
                "Het programma werkt met de standaardinstellingen; in die map worden geen instellingen gelezen of "
                "geschreven.";
  } else if (!oordeel.opzij.empty()) {
    std::string lijst;
    for (std::size_t i = 0; i < oordeel.opzij.size() && i < kMaxGenoemd; ++i) lijst += "\r\n" + cp::vanUtf8(oordeel.opzij[i]);
    if (oordeel.opzij.size() > kMaxGenoemd)
      lijst += "\r\nen nog " + std::to_string(oordeel.opzij.size() - kMaxGenoemd) + " andere.";
    const std::string waarheen = oordeel.opzijMap.empty()
                                     ? std::string("hernoemd waar ze stonden:")
                                     : "verplaatst naar\r\n" + cp::vanUtf8(oordeel.opzijMap) + ":";
    s.melding += (s.melding.empty() ? "" : "\r\n\r\n") + std::string("In de map met persoonlijke instellingen ") + map +
                 "\r\nstonden bestanden die niet van u alleen zijn. Ze worden niet als instelling gelezen en zijn " +
                 waarheen + lijst;
  }
}

}  // namespace

std::string HaalInstellingenMap() {
  if (staat().csidl == -1) zoekNetwerkIni();
  std::string map = GetSpecialFolderPath(staat().csidl);
  map = !map.empty() ? MaakMapPad(map) + "Korvalis/" : StandaardStation() + "/Korvalis/";
  if (fs(map) != staat().gekeurd || !platform::EigenMapGeldig(staat().gekeurd)) keurInstellingenMap(map, false);
  return map;
}

bool InstellingenMapGeweigerd() {
  HaalInstellingenMap();
  return staat().geweigerd != 0;
}

std::string InstellingenMapMelding() {
  HaalInstellingenMap();
  return std::exchange(staat().melding, std::string());
}

std::string HaalInstellingenSubmap() { return HaalInstellingenMap() + InstellingenSubmapNaam + "/"; }
std::string HaalHelpMap() { return HaalInstellingenMap() + HelpMapNaam + "/"; }

int ZorgVoorInstellingenMap() {
  const std::string map = HaalInstellingenMap();
  auto& s = staat();
  if (s.geweigerd) return s.geweigerd;
  // Made from the folder judged, closed to others.
  if (!s.stond) {
    keurInstellingenMap(map, true);
    if (s.geweigerd) return s.geweigerd;
  }
  return platform::MaakEigenMap(fs(HaalInstellingenSubmap()));
}

TUitkomst KopieerIndienNieuwer(const std::string& bron, const std::string& doelMap, std::string& doelNaam) {
  doelNaam.clear();
  if (bron.empty()) return {};
  const std::string map = doelMap.empty() ? HaalHelpMap() : doelMap;
  // The settings folder's own help folder is as private as the folder, and
  // none when that folder is not used.
  if (doelMap.empty() && ZorgVoorInstellingenMap() != 0 && InstellingenMapGeweigerd()) return {};
  platform::MaakMappen(cp::naarUtf8(map));  // a failure shows in the copy's report
  const std::string doel = MaakMapPad(map) + GeefBestandsnaam(bron);
  // Source and target each reached once: the copy is of the file judged newer.
  const TUitkomstMet<bool> k = KopieerAlsNieuwer(bron, doel);
  if (!k || k.Waarde()) doelNaam = doel;
  return k.Uitkomst();
}
std::string HaalLokaleIniNaam() { return HaalInstellingenSubmap() + "KorvalisLokaal.ini"; }

std::string HaalAlgemeneIniNaam() {
  std::string map = GetSpecialFolderPath(platform::CSIDL_COMMON_APPDATA);
  return map.empty() ? std::string() : MaakMapPad(map) + "Korvalis/Korvalis.ini";
}

std::string HaalWindowsIniNaam() { return MaakMapPad(platform::WindowsMap()) + "Korvalis.ini"; }

std::string HaalProgrammaIniNaam() {
  std::string prog = platform::ProgrammaBestand();
  return prog.empty() ? std::string() : GeefMap(prog) + ZonderExtensie(GeefBestandsnaam(prog)) + ".ini";
}

std::string HaalNetwerkIniNaam() {
  if (staat().netwerk == "*") zoekNetwerkIni();
  return staat().netwerk;
}

void SetKorvalisNetwerkIniNaam(const std::string& naam) {
  try {
    if (naam.empty()) return;
    std::string unc = MaakUNCPad(naam);
    std::string huidig = HaalNetwerkIniNaam();
    if (gelijkZonderCase(unc, huidig) || !IsGeldigOpslaggebied(GeefMap(unc), true)) return;
    staat().netwerk = unc;
    leesCSIDL();
    schrijfNetwerkIniNaamIn(HaalLokaleIniNaam(), unc);
    schrijfNetwerkIniNaamIn(HaalAlgemeneIniNaam(), unc);
    schrijfNetwerkIniNaamIn(HaalProgrammaIniNaam(), unc);
  } catch (const std::exception& e) {
    RapporteerFout(std::string("Fout in SetKorvalisNetwerkIniNaam: \r\n") + e.what());
  }
}

// --- The running program ---

std::string HaalProgrammaNaam() { return ZonderExtensie(GeefBestandsnaam(platform::ProgrammaBestand())); }

std::string HaalBestandsVersie(const std::string& bestandsNaam) {
  if (bestandsNaam.empty() || bestandsNaam == platform::ProgrammaBestand()) {
    auto v = platform::ProgrammaVersie();
    char buf[40];
    if (v.release == 0)
      std::snprintf(buf, sizeof buf, "%d.%d", v.major, v.minor);
    else
      std::snprintf(buf, sizeof buf, "%d.%d.%d", v.major, v.minor, v.release);
    return buf;
  }
  // Other programs carry no version information that can be read here.
  if (!bestaat(bestandsNaam)) return "Het bestand " + bestandsNaam + " bestaat niet";
  return "Het bestand " + bestandsNaam + " bevat geen versie-informatie";
}

std::string NormaliseerVersie(const std::string& tekst) {
  if (tekst.size() <= 1 || tekst[1] == '.') return tekst;
  return tekst[0] == '9' ? tekst.substr(1) : tekst;
}

// --- TKorvalisINI ---

TKorvalisINI::TKorvalisINI() : TVynIniFile(HaalLokaleIniNaam()) {
  ZorgVoorInstellingenMap();  // a failure shows when the settings are written
  std::string algemeen = HaalAlgemeneIniNaam();
  if (bestaat(algemeen)) algemeen_ = std::make_unique<TIniFile>(algemeen);
  auto windows = std::make_unique<TIniFile>(HaalWindowsIniNaam());
  if (heeftSectie(*windows)) windows_ = std::move(windows);
}

TKorvalisINI::~TKorvalisINI() = default;

std::string TKorvalisINI::ReadString(const std::string& sectie, const std::string& sleutel,
                                     const std::string& standaard) {
  try {
    std::string w = TIniFile::ReadString(sectie, sleutel, "");
    if (w.empty() && algemeen_) w = algemeen_->ReadString(sectie, sleutel, "");
    if (w.empty() && windows_) w = windows_->ReadString(sectie, sleutel, "");
    return w.empty() ? standaard : w;
  } catch (const std::exception& e) {
    RapporteerMelding("ReadString(" + sectie + ", " + sleutel + ", " + standaard + "): \r\n" + e.what(),
                TMsgDlgType::mtError, mbOK);
    return standaard;
  }
}

void TKorvalisINI::WriteString(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
  try {
    if (algemeen_ && gelijkZonderCase(algemeen_->ReadString(sectie, sleutel, ""), waarde))
      DeleteKey(sectie, sleutel);
    else
      TIniFile::WriteString(sectie, sleutel, waarde);
  } catch (const std::exception& e) {
    // The caller that shows messages says it; the write is not done.
    throw EVynFouten("roDov32 - WriteString()\r\nKon \"" + waarde + "\" niet schrijven naar instellingenbestand:\r\n" +
                     FileName() + "\r\n" + e.what());
  }
}

void TKorvalisINI::ReadSection(const std::string& sectie, std::vector<std::string>& lijst) {
  try {
    std::vector<std::string> alles, deel;
    TIniFile::ReadSection(sectie, alles);
    for (TIniFile* laag : {algemeen_.get(), windows_.get()})
      if (laag) {
        laag->ReadSection(sectie, deel);
        voegSamen(alles, deel);
      }
    sorteerZonderCase(alles);
    lijst = std::move(alles);
  } catch (const std::exception& e) {
    RapporteerMelding("ReadSection(" + sectie + "): \r\n" + e.what(), TMsgDlgType::mtError, mbOK);
  }
}

void TKorvalisINI::ReadSections(std::vector<std::string>& lijst) {
  try {
    std::vector<std::string> alles, deel;
    TIniFile::ReadSections(alles);
    for (TIniFile* laag : {algemeen_.get(), windows_.get()})
      if (laag) {
        laag->ReadSections(deel);
        voegSamen(alles, deel);
      }
    sorteerZonderCase(alles);
    lijst = std::move(alles);
  } catch (const std::exception& e) {
    RapporteerMelding(std::string("ReadSections: \r\n") + e.what(), TMsgDlgType::mtError, mbOK);
  }
}

void TKorvalisINI::ReadDirectory(const std::string& sectie, const std::string& sleutel, std::string& map) {
  map.clear();
  try {
    for (TIniFile* laag : {static_cast<TIniFile*>(this), algemeen_.get(), windows_.get()}) {
      if (!map.empty()) break;
      if (laag) map = GeldigeMapOfLeeg(laag->TIniFile::ReadString(sectie, sleutel, ""));
    }
  } catch (const std::exception& e) {
    RapporteerFout(std::string("Fout in ReadDirectory: ") + e.what());
  }
}

TUitkomst TKorvalisINI::WriteDirectory(const std::string& sectie, const std::string& sleutel, const std::string& map) {
  try {
    if (map.empty() || (algemeen_ && ZelfdePad(algemeen_->ReadString(sectie, sleutel, ""), map)))
      DeleteKey(sectie, sleutel);
    else
      TIniFile::WriteString(sectie, sleutel, MaakUNCPad(map));
    return {};
  } catch (const std::exception& e) {
    return TUitkomst::Fout("roDov32 - WriteDirectory()\r\nKon opslaggebied niet schrijven naar instellingenbestand:\r\n" +
                           FileName() + "\r\n" + map + "\r\n" + e.what());
  }
}

// --- Write test and common file ---

bool CanWriteToIniFile(const std::string& bestandsNaam) {
  try {
    // Nothing is written into the file: a colleague may read or rewrite it meanwhile.
    platform::TPlek plek;
    if (bestandsNaam.empty() || platform::TGedeeldeMap::Bereik(fs(bestandsNaam), plek) != 0) return false;
    // No file yet: its folder must take a new one.
    if (plek.st.st_mode == 0) return plek.map.SchrijfTest() == 0;
    if ((plek.st.st_mode & S_IWUSR) == 0) return false;
    // A file in UTF-16 would be spoiled by our single-byte lines.
    std::string voor;
    if (platform::LeesGedeeldBestand(plek, TIniFile::MaxBestandsGrootte, voor) != 0 || TIniTekst(voor).IsUtf16())
      return false;
    // Opened for writing (a plain file, never through a link, not emptied) and closed again.
    platform::TGedeeldBestand b;
    return plek.map.OpenBestand(plek.naam, O_WRONLY, platform::TEis{false, false}, b) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

TUitkomstMet<bool> ZetInIniAdmin(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
  TKorvalisINI* ini = nullptr;
  TUitkomstMet<bool> uit = false;
  try {
    ini = HaalInibestand();
    if (ini->AlgemeenBestand() && CanWriteToIniFile(ini->AlgemeenBestand()->FileName())) {
      ini->AlgemeenBestand()->WriteString(sectie, sleutel, waarde);
      uit = true;
    }
  } catch (const std::exception& e) {
    const std::string bestand = ini && ini->AlgemeenBestand() ? ini->AlgemeenBestand()->FileName() + "\r\n" : "";
    uit = TUitkomst::Fout("Fout in ZetInIniAdmin: \r\n" + bestand + e.what());
  }
  VrijInibestand(ini);
  return uit;
}

// --- Sibling programs ---

bool ZoekZusterProgramma(const std::string& sectie, std::string& programmaNaam, std::string& versie) {
  for (const std::string& bestand : {HaalAlgemeneIniNaam(), HaalLokaleIniNaam(), HaalWindowsIniNaam()}) {
    try {
      if (bestand.empty()) continue;
      TIniFile ini(bestand);
      programmaNaam = ini.ReadString(sectie, "Programma_naam", "");
      versie = ini.ReadString(sectie, "Versie", "");
      if (!programmaNaam.empty() && bestaat(programmaNaam)) return true;
    } catch (const std::exception&) {
    }
  }
  return false;
}

bool ZoekMivola(std::string& programmaNaam, std::string& versie) {
  return ZoekZusterProgramma("Mivola", programmaNaam, versie);
}

std::string HaalMivolaIniNaam() {
  std::string naam, versie;
  if (!ZoekMivola(naam, versie)) return {};
  return ZonderExtensie(naam) + ".ini";
}

// --- The main form's side ---

namespace {
IHoofdFormInstellingen* huidigHoofdForm() {
  const auto& lijst = staat().hoofdForms;
  return lijst.empty() ? nullptr : lijst.back();
}
}  // namespace

void ZetHoofdFormInstellingen(IHoofdFormInstellingen* hoofdForm) {
  auto& lijst = staat().hoofdForms;
  if (!hoofdForm) {
    lijst.clear();
    return;
  }
  std::erase(lijst, hoofdForm);
  lijst.push_back(hoofdForm);
}

void LaatHoofdFormInstellingenLos(IHoofdFormInstellingen* hoofdForm) { std::erase(staat().hoofdForms, hoofdForm); }

std::string HaalProgrammaVersie() {
  if (IHoofdFormInstellingen* hf = huidigHoofdForm()) {
    TKorvalisINI* ini = hf->Inibestand();
    if (!ini) throw EVynFouten("Inibestand nog niet gecreeerd");
    return ini->pc_Versienummer;
  }
  return HaalBestandsVersie("");
}

TKorvalisINI* HaalInibestand() {
  if (IHoofdFormInstellingen* hf = huidigHoofdForm()) {
    TKorvalisINI* ini = hf->Inibestand();
    if (!ini) throw EVynFouten("Inibestand nog niet gecreeerd");
    return ini;
  }
  return new TKorvalisINI();
}

void VrijInibestand(TKorvalisINI*& ini) {
  // Only the main form's own object stays; one made before the main form
  // registered itself is still freed.
  const auto& lijst = staat().hoofdForms;
  const bool vanEenHoofdForm =
      std::any_of(lijst.begin(), lijst.end(), [ini](IHoofdFormInstellingen* hf) { return hf->Inibestand() == ini; });
  if (ini && !vanEenHoofdForm) delete ini;
  ini = nullptr;
}

void InitIniConst(TVynIniFile& ini) { ini.pc_Versienummer = HaalBestandsVersie("").substr(0, 20); }

}  // namespace vyn
