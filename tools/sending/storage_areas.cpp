/*
 * Keeps the sending module's folder settings in one process-wide state object and derives the
 * folder, list and file paths from it: an empty data folder gives empty derived folders, and set
 * Uit_dir and Web_dir values override the defaults. HaalZendaaldirsUitINI fills the state from the
 * local settings, then the network INI, then the module's own INI, and reconciles mode and version
 * between the last two. Each Zet function changes one folder in the state and writes its key
 * through SchrijfOpslaggebied.
 */
#include "tools/sending/storage_areas.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/file_io.h"
#include "platform/mounts.h"
#include "tools/core/errors.h"
#include "tools/files/ini_file.h"
#include "tools/files/paths.h"
#include "tools/settings/settings.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// An empty path counts as absent without touching the file system; only a regular file counts, not
// a folder.
bool bestaat(const std::string& pad) { return !pad.empty() && platform::IsGewoonBestand(platform::SysteemPad(pad)); }

// A version as the module writes it: digits and dots only, beginning with a digit.
bool IsVersie(const std::string& tekst) {
  // E.g. "1.23" and "10" pass; ".5", "1a" and "" fail.
  if (tekst.empty() || tekst.front() < '0' || tekst.front() > '9') return false;
  return std::all_of(tekst.begin(), tekst.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

bool gelijkZonderCase(const std::string& a, const std::string& b) {
  return NaarHoofdletters(a) == NaarHoofdletters(b);
}

}  // namespace

// A function-local static: one state per process, built on first use and shared by every function
// here.
TZendaalStaat& Zendaal() {
  static TZendaalStaat s;
  return s;
}

std::string HaalZendaalDataMap() { return MaakMapPad(Zendaal().DataMap); }
std::string HaalZendaalProgrammaMap() { return MaakMapPad(Zendaal().ProgrammaMap); }
std::string HaalOntvangstMap() { return MaakMapPad(Zendaal().OntvangstMap); }
bool HeeftUitDir() { return !Trim(Zendaal().UitDir).empty(); }
bool HeeftWebDir() { return !Trim(Zendaal().WebDir).empty(); }
std::string HaalUitDir() { return MaakMapPad(Zendaal().UitDir); }

// Empty when no data folder is set, so callers get no path rather than a bare relative one.
std::string StandaardVerzendMap() {
  const std::string data = HaalZendaalDataMap();
  return data.empty() ? std::string() : data + "Verzenden/EDIfact/";
}

std::string HaalVerzendMap() {
  if (HeeftUitDir()) return HaalUitDir();
  return StandaardVerzendMap();
}

std::string HaalWebVerzendMap() { return HeeftWebDir() ? MaakMapPad(Zendaal().WebDir) : HaalVerzendMap(); }

std::string HaalVerzendverslagMap() {
  if (!Trim(Zendaal().VerslagMap).empty()) return MaakMapPad(Zendaal().VerslagMap);
  const std::string data = HaalZendaalDataMap();
  return data.empty() ? std::string() : data + "Verzendverslagen/";
}

std::string VerzondenMap() {
  const std::string data = HaalZendaalDataMap();
  return data.empty() ? std::string() : data + "Verzonden/";
}

std::string WachtlijstNaam() {
  if (HeeftUitDir()) return HaalUitDir() + "Waiting2.bpi";
  return StandaardWachtlijstNaam();
}

std::string VerwerklijstNaam() {
  if (HeeftUitDir()) return HaalUitDir() + "Processing.bpi";
  return HaalZendaalDataMap() + "Status/Processing.bpi";
}

std::string StandaardWachtlijstNaam() { return HaalZendaalDataMap() + "Status/Waiting.bpi"; }
std::string ZendaalIniNaam() { return HaalZendaalProgrammaMap() + "Zendaal.INI"; }
std::string ZendaalExeNaam() { return Zendaal().DatabaseModus ? ZendaalDbExe : ZendaalClassicExe; }

std::string HaalNetwerkIniMap() {
  const std::string naam = HaalNetwerkIniNaam();
  return naam.empty() ? std::string() : GeefMap(naam);
}

// Keeps the text up to one character past the first dot and drops the dot: "5.12" becomes "51" and
// gives 51, "5." gives 5; no dot, or a kept part that is not a number, gives 0.
int32_t VersieNaarGetal(const std::string& tekst) {
  const auto punt = tekst.find('.');
  if (punt == std::string::npos) return 0;
  std::string t = tekst.substr(0, std::min(tekst.size(), punt + 2));
  t.erase(punt, 1);
  int32_t waarde = 0;
  return TekstNaarIntOk(t, waarde) ? waarde : 0;
}

// Rejects empty, ".", "..", any '/', and bytes below 32 or equal to 127, so joined to a folder the
// id names one entry in it.
bool IsVeiligBerichtID(const std::string& id) {
  if (id.empty() || id == "." || id == "..") return false;
  for (const char c : id)
    if (c == '/' || static_cast<unsigned char>(c) < 32 || c == 127) return false;
  return true;
}

// Fixed order: Uit_dir, then the default send folder (left out only without a data folder), then
// Web_dir.
std::vector<std::string> BerichtMappen() {
  std::vector<std::string> mappen;
  if (HeeftUitDir()) mappen.push_back(HaalUitDir());
  if (const std::string standaard = StandaardVerzendMap(); !standaard.empty()) mappen.push_back(standaard);
  if (HeeftWebDir()) mappen.push_back(HaalWebVerzendMap());
  return mappen;
}

std::string InstantieSleutel(int index) { return "inst" + VulLinks(std::to_string(index), '0', 2); }

// Reads keys for indexes 0, 1, 2, ... and stops at the first missing one, so a gap ends the list;
// empty values are skipped without stopping. Results are appended to lijst, which is not cleared;
// without both callbacks nothing is added and it succeeds.
TUitkomst IniReadZendaalinstanties(std::vector<std::string>& lijst, const TZendaalHost& host) {
  if (!host.IniWaardeBestaat || !host.LeesMapInstelling) return {};
  try {
    for (int i = 0; host.IniWaardeBestaat("ZendaalInstanties", InstantieSleutel(i)); ++i) {
      const std::string map = host.LeesMapInstelling("ZendaalInstanties", InstantieSleutel(i));
      if (!map.empty()) lijst.push_back(map);
    }
  } catch (const std::exception& e) {
    return TUitkomst::Fout("Fout in IniReadZendaalinstanties: \r\n" + std::string(e.what()));
  }
  return {};
}

bool IsZendaalInstantie(const std::string& map, const std::vector<std::string>& instanties) {
  // Classic mode, or no instances listed, accepts every folder; otherwise it must be the same path
  // as a listed one.
  if (!Zendaal().DatabaseModus || instanties.empty()) return true;
  for (const auto& m : instanties)
    if (ZelfdePad(m, map)) return true;
  return false;
}

// Each later source overrides the earlier: local settings, then valid network folders, a derived
// program folder, the module's INI. stap names the running step for the exception message. The
// first fatal problem returns false with melding set; Gelezen is set only when every step passes.
bool HaalZendaaldirsUitINI(std::string& melding, const TZendaalHost& host) {
  auto& z = Zendaal();
  if (host.LogTijd) host.LogTijd("HaalZendaaldirsUitINI");
  std::string stap = "init";
  z.StartZendaal = true;
  melding.clear();
  // Cleared on every call, so only folders this read takes from the network file are marked as
  // such.
  z.NetData = z.NetProgramma = z.NetOntvangst = z.NetUit = z.NetWeb = z.NetVerslag = z.NetwerkIniAanwezig = false;
  try {
    stap = "Lezen uit KorvalisLokaal.ini";
    {
      TInstellingenVanVenster ini(host.Inibestand ? host.Inibestand() : nullptr);
      ini->ReadDirectory("Zoru", "Zoru_DIR", z.DataMap);
      ini->ReadDirectory("Zoru", "Zoru_DIR_PROG", z.ProgrammaMap);
      ini->ReadDirectory("Zoru", "In_Dir", z.OntvangstMap);
      ini->ReadDirectory("Zoru", "Uit_dir", z.UitDir);
      ini->ReadDirectory("Zoru", "Dir_Verzendverslag", z.VerslagMap);
      ini->ReadDirectory("Zoru", "Web_dir", z.WebDir);
      ini->ReadDirectory("Zoru", "TEMP_dir", z.TempMap);
      z.LocalSettingsZoruDir = ini->ReadBool("Zoru", "LocalSettingsZoruDir", false);
      if (!ini->ProgrammaSectie.empty()) z.StartZendaal = ini->ReadBool(ini->ProgrammaSectie, "StartZendaal", true);
    }

    std::string netMode, netVersie;
    const std::string netNaam = HaalNetwerkIniNaam();
    if (bestaat(netNaam)) {
      stap = "Lezen uit KorvalisNetwerk.ini";
      z.NetwerkIniAanwezig = true;
      TIniFile net(netNaam);
      // Only a value that passes GeldigeMapOfLeeg replaces the folder and sets its Net flag; an
      // empty or invalid entry keeps the local value.
      auto neem = [&](const char* sleutel, std::string& map, bool& vlag) {
        const std::string m = GeldigeMapOfLeeg(net.ReadString("Zoru", sleutel, ""));
        if (!m.empty()) {
          map = m;
          vlag = true;
        }
      };
      // With LocalSettingsZoruDir the data folder stays as the local file gave it.
      if (!z.LocalSettingsZoruDir) neem("Zoru_DIR", z.DataMap, z.NetData);
      neem("Zoru_DIR_PROG", z.ProgrammaMap, z.NetProgramma);
      neem("In_Dir", z.OntvangstMap, z.NetOntvangst);
      neem("Dir_Verzendverslag", z.VerslagMap, z.NetVerslag);
      neem("Web_dir", z.WebDir, z.NetWeb);
      neem("Uit_dir", z.UitDir, z.NetUit);
      netMode = net.ReadString("Zendaal", "ZendaalMode", "Niet_gevonden");
      netVersie = NormaliseerVersie(net.ReadString("Zendaal", "Versie", "0.0"));
    }

    stap = "Controleren Zendaal programmabestanden";
    // Without a program folder, the DLL folder under the data folder is assumed.
    if (Trim(z.ProgrammaMap).empty() && !Trim(z.DataMap).empty()) z.ProgrammaMap = HaalZendaalDataMap() + "DLL/";
    // Checked only when the module is to be started; either executable suffices, whatever the
    // mode.
    if (z.StartZendaal && !bestaat(HaalZendaalProgrammaMap() + ZendaalDbExe) &&
        !bestaat(HaalZendaalProgrammaMap() + ZendaalClassicExe)) {
      melding = std::string("Zendaalmodule is niet gevonden op uw systeem.\r\nDownload en installeer Zendaalmodule vanaf:\r\n") +
                ProductNieuwsAdres;
      return false;
    }

    stap = "Controleren Zendaal.ini";
    bool moduleIniGeldig = false;
    const std::string iniNaam = ZendaalIniNaam();
    if (bestaat(iniNaam)) {
      try {
        TIniFile zini(iniNaam);
        z.ZendaalMode = zini.ReadString("Zendaal", "ZendaalMode", "Niet_gevonden");
        z.VersieTekst = NormaliseerVersie(zini.ReadString("Zendaal", "Versie", "Niet_gevonden"));
        z.VersieGetal = VersieNaarGetal(z.VersieTekst);
        if (!Trim(z.DataMap).empty()) {
          // The module's own file may be read-only for this user: not written then.
          (void)SchrijfDataMapInModuleIni(iniNaam, z.DataMap);
        } else {
          z.DataMap = zini.ReadString("Zoru", "Zoru_DIR", "");
        }
        // Only the modes db and Classic, in any letter case, make the module's INI valid for the
        // reconciling below.
        moduleIniGeldig = gelijkZonderCase(z.ZendaalMode, "db") || gelijkZonderCase(z.ZendaalMode, "Classic");
      } catch (const std::exception& e) {
        // A read error is fatal only when the module is to be started; otherwise the INI counts as
        // invalid and the network mode and version are taken.
        if (z.StartZendaal) {
          melding = "Fout bij lezen " + iniNaam + "\r\n" + e.what();
          return false;
        }
      }
    } else if (z.StartZendaal) {
      melding = "Bestand niet gevonden:\r\n" + iniNaam + "\r\n" + "De installatie is niet correct uitgevoerd en/of " +
                "\r\n" + "het opslaggebied programmabestanden is onjuist. ";
      return false;
    }

    // An invalid module INI takes the network's mode and version; a valid one that differs in
    // either is written into the network file.
    if (z.NetwerkIniAanwezig) {
      if (!moduleIniGeldig) {
        z.ZendaalMode = netMode;
        z.VersieTekst = netVersie;
        z.VersieGetal = VersieNaarGetal(z.VersieTekst);
      } else if (!gelijkZonderCase(netMode, z.ZendaalMode) || !gelijkZonderCase(netVersie, z.VersieTekst)) {
        stap = "Bijwerken KorvalisNetwerk.ini";
        try {
          // Only a true version goes into the shared file; any other text
          // from the module's file leaves the value there as it is.
          if (z.VersieTekst.size() >= 3 && IsVersie(z.VersieTekst)) {
            TIniFile net(netNaam);
            net.Werk([&](TIniTekst& t) {
              t.schrijf("Zendaal", "ZendaalMode", z.ZendaalMode);
              // Traced: "5.1.2" has '.' at index 2 and is written as "95.1.2"; "5.12" and "10.2"
              // are written unchanged.
              t.schrijf("Zendaal", "Versie", (z.VersieTekst[2] == '.' ? "9" : "") + z.VersieTekst);
              return true;
            });
          }
        } catch (const std::exception&) {
          // the shared file may be read-only, or not ours to write (a link
          // another account put there): the module's own file decides
        }
      }
    }

    stap = "Set USeZendaaldatabase";
    // Any mode but db, an unread one included, selects the classic executable in ZendaalExeNaam.
    z.DatabaseModus = gelijkZonderCase(z.ZendaalMode, "db");

    stap = "Check ZORU_DIR";
    std::string okMelding;
    if (!OKdir(z.DataMap, okMelding, false, false)) {
      melding = "Opslaggebied gegevens Zendaalmodule:\r\n" + z.DataMap + "\r\n" + okMelding;
      return false;
    }
    // An invalid reception folder is replaced by EKA under the data folder, without a message.
    if (!IsGeldigOpslaggebied(z.OntvangstMap, false)) z.OntvangstMap = HaalZendaalDataMap() + "EKA/";
    z.Gelezen = true;
    return true;
  } catch (const std::exception& e) {
    melding = "Fout in HaalZendaaldirsUitINI (" + stap + "): " + "\r\n" + e.what();
    return false;
  }
}

// An empty map removes the key wherever it is written; a non-empty one must be on a reachable
// drive and is created before any file is written. A failing local write is reported through
// vragen.Fout while the older and network files are still updated; a failing older-file write only
// warns. Any exception returns a failure naming the folder.
TUitkomst SchrijfOpslaggebied(const std::string& map, const std::string& sleutel, bool voorIedereen,
                              const TOpslagVragen& vragen) {
  try {
    if (!map.empty()) {
      if (!StationBereikbaar(map)) throw EVynFouten("Aanduiding schijf of netwerk ontbreekt of is onjuist");
      if (const int fout = platform::MaakMappen(platform::SysteemPad(map)))
        throw EVynFouten(platform::SysteemFoutTekst(fout));
    }
    {
      TInstellingenVanVenster ini;
      if (!map.empty()) {
        // The other files are still brought up to date.
        if (const TUitkomst u = ini->WriteDirectory("Zoru", sleutel, map); !u && vragen.Fout) vragen.Fout(u.Reden());
      } else {
        ini->DeleteKey("Zoru", sleutel);
      }
      if (TIniFile* oud = ini->WindowsBestand(); oud && bestaat(oud->FileName())) {
        try {
          if (!map.empty())
            oud->WriteString("Zoru", sleutel, map);
          else
            oud->DeleteKey("Zoru", sleutel);
        } catch (const std::exception& e) {
          if (vragen.Waarschuwing)
            vragen.Waarschuwing("Instellingenbestand tbv oudere software kon niet worden bijgewerkt:\r\n" +
                                std::string(e.what()));
        }
      }
      // Clearing Uit_dir or Web_dir also removes the key from the general file when that file
      // exists and can be written.
      if (map.empty() && (sleutel == "Uit_dir" || sleutel == "Web_dir")) {
        TIniFile* alg = ini->AlgemeenBestand();
        if (alg && bestaat(alg->FileName()) && CanWriteToIniFile(alg->FileName())) alg->DeleteKey("Zoru", sleutel);
      }
    }
    const std::string netNaam = HaalNetwerkIniNaam();
    if (bestaat(netNaam)) {
      TIniFile net(netNaam);
      // A change not for everyone deletes the network key, so the next HaalZendaaldirsUitINI no
      // longer lets the network file override the local value.
      if (voorIedereen && !map.empty())
        net.WriteString("Zoru", sleutel, map);
      else
        net.DeleteKey("Zoru", sleutel);
    }
    return {};
  } catch (const std::exception& e) {
    return TUitkomst::Fout("Fout bij het wijzigen of aanmaken van het opslaggebied\r\n" + map + "\r\n" + e.what());
  }
}

namespace {

// False when the missing rights stop the change (told as a warning).
bool adminRechten(const std::string& sleutel, const std::string& map, bool voorIedereen, const char* gebied,
                  const TOpslagVragen& vragen) {
  // A true result from ZetInIniAdmin lets the change go on; an error is reported and then treated
  // like missing rights. Missing rights stop it only for a personal change while the general INI
  // exists.
  const TUitkomstMet<bool> admin = ZetInIniAdmin("Zoru", sleutel, map);
  if (admin && admin.Waarde()) return true;
  if (!admin && vragen.Fout) vragen.Fout(admin.Reden());
  const std::string alg = HaalAlgemeneIniNaam();
  if (!voorIedereen && bestaat(alg)) {
    if (vragen.Waarschuwing)
      vragen.Waarschuwing(std::string("Uw account heeft onvoldoende rechten om het \r\n") + gebied +
                          " te wijzigen.\r\nSluit het programma af, meld u af bij Windows en \r\nmeld u weer aan met een "
                          "Administrator account.\r\nStart dan het programma op met Administrator rechten \r\n(klik met "
                          "de rechtermuistoets op het programma-icoon)");
    return false;
  }
  return true;
}

}  // namespace

// The folder must hold the executable of the current mode unless the user chooses to ignore that.
// The state takes the new folder even when writing fails; the failure is then returned instead of
// true.
TUitkomstMet<bool> ZetZendaalProgrammaMap(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen) {
  const std::string m = MaakUNCPadZonderSlash(map);
  if (!bestaat(MaakMapPad(m) + ZendaalExeNaam())) {
    const std::string vraag = "Programmabestand Zendaalmodule \r\nniet gevonden in :\r\n" + m;
    if (!vragen.ProgrammaNietGevondenNegeren || !vragen.ProgrammaNietGevondenNegeren(vraag)) return false;
  }
  if (!adminRechten("Zoru_DIR_PROG", m, voorIedereen, "opslaggebied programmabestanden Zendaal", vragen)) return false;
  const TUitkomst geschreven = SchrijfOpslaggebied(m, "Zoru_DIR_PROG", voorIedereen, vragen);
  Zendaal().ProgrammaMap = m;
  if (!geschreven) return geschreven;
  return true;
}

// Like the program folder without the executable check: the state changes even when writing fails.
TUitkomstMet<bool> ZetZendaalDataMap(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen) {
  const std::string m = MaakUNCPadZonderSlash(map);
  if (!adminRechten("Zoru_DIR", m, voorIedereen, "opslaggebied gegevens Zendaal", vragen)) return false;
  const TUitkomst geschreven = SchrijfOpslaggebied(m, "Zoru_DIR", voorIedereen, vragen);
  Zendaal().DataMap = m;
  if (!geschreven) return geschreven;
  return true;
}

TUitkomst ZetUitDir(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen) {
  std::string m = MaakUNCPadZonderSlash(map);
  // A folder equal to the default send folder is stored as empty, so its key is removed and the
  // default applies.
  if (ZelfdePad(m, StandaardVerzendMap())) m.clear();
  Zendaal().UitDir = m;
  return SchrijfOpslaggebied(m, "Uit_dir", voorIedereen, vragen);
}

TUitkomst ZetWebDir(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen) {
  std::string m = MaakUNCPadZonderSlash(map);
  // Compared with the send folder as it stands now, Uit_dir included; equal means no separate web
  // folder is kept.
  if (ZelfdePad(m, HaalVerzendMap())) m.clear();
  Zendaal().WebDir = m;
  return SchrijfOpslaggebied(m, "Web_dir", voorIedereen, vragen);
}

TUitkomst ZetOntvangstMap(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen) {
  const std::string m = MaakUNCPadZonderSlash(map);
  Zendaal().OntvangstMap = m;
  return SchrijfOpslaggebied(m, "In_Dir", voorIedereen, vragen);
}

TUitkomst ZetVerzendverslagMap(const std::string& map, bool voorIedereen, const TOpslagVragen& vragen) {
  std::string m = MaakUNCPadZonderSlash(map);
  // The default report folder is stored as empty, like the other defaults.
  if (ZelfdePad(m, HaalZendaalDataMap() + "Verzendverslagen/")) m.clear();
  Zendaal().VerslagMap = m;
  return SchrijfOpslaggebied(m, "Dir_Verzendverslag", voorIedereen, vragen);
}

}  // namespace vyn
