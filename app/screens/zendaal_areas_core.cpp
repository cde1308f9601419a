/*
 * Keeps the state of the dialog for the sending module's six storage areas, with no widgets, and
 * decides everything the dialog shows and saves. Toon fills the rows from the settings and takes a
 * snapshot of them. ZetMap checks a folder and sets the row's label text and style.
 * ToonGegevensMap and ToonVerzendMap carry the dependent default folders along with the data area.
 * ToonStatus derives which rows, buttons and boxes are enabled. Ok checks the required rows and
 * writes only those whose stored form differs from the snapshot, then reads the settings again;
 * Annuleer asks before changes are thrown away.
 */
#include "app/screens/zendaal_areas_core.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "app/screens/sending_module_service.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/core/errors.h"
#include "tools/files/files.h"
#include "tools/files/ini_file.h"
#include "tools/files/paths.h"
#include "tools/forms/main_form.h"
#include "tools/sending/storage_areas.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/settings.h"
#include "tools/settings/storage_folders.h"
#include "tools/settings/system_info.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

using G = TZendaalGebied;

// Something stands there; a link that may not be followed (another account
// could have put it) too: it is there, but not ours to use.
bool bestaat(const std::string& pad) {
  // An empty path counts as absent without asking the platform. The platform's error code decides
  // the answer, so the filled `st` is not used further.
  struct stat st {};
  const int fout = pad.empty() ? ENOENT : platform::Status(cp::naarUtf8(pad), st);
  // A link the platform refuses to follow still counts as present, so callers do not treat that
  // name as free.
  return fout == 0 || fout == platform::FoutSymbolischeKoppeling;
}

bool isMap(const std::string& pad) { return !pad.empty() && platform::IsMap(cp::naarUtf8(pad)); }

void maakMap(const std::string& pad) {
  // An empty path or an existing folder is not an error; only a failing creation throws, and the
  // message carries the path and the system's text.
  if (pad.empty() || isMap(pad)) return;
  if (const int fout = platform::MaakMappen(cp::naarUtf8(pad)))
    throw EVynFouten("Kan opslaggebied niet aanmaken: " + pad + "\r\n" + platform::SysteemFoutTekst(fout));
}

// The network settings file: whether it exists and whether this user may write it.
bool zelfdeBestand(const std::string& a, const std::string& b) {
  // A plain string match avoids a platform call; otherwise two different spellings of one file
  // still compare equal.
  return a == b || platform::ZelfdeBestandPad(cp::naarUtf8(a), cp::naarUtf8(b));
}

void ControleerKorvalisNetWerkINI(const std::string& bestand, const TVynHoofdForm* hoofd, bool& bestaatOok,
                                  bool& schrijfbaar) {
  // Both outputs start false, so an exception part way through leaves at most `bestaatOok` set and
  // never `schrijfbaar`.
  bestaatOok = schrijfbaar = false;
  try {
    bestaatOok = bestaat(bestand);
    // The main window's network file has its known state: a write test cannot tell that a
    // file kept by the database (ProviderType with dbAuthentication 3 or 4) is not ours to write.
    if (bestaatOok && hoofd && hoofd->NetwerkIni() && zelfdeBestand(hoofd->NetwerkIni()->FileName(), bestand)) {
      // Takes the main window's own flag for this file instead of doing a write test.
      schrijfbaar = hoofd->NetwerkIniSchrijfbaar;
      return;
    }
    // A missing file is never reported as writable.
    schrijfbaar = bestaatOok && CanWriteToIniFile(bestand);
  } catch (const std::exception& e) {
    // The error is shown, not passed on, so Toon keeps going with whatever the flags hold at that
    // point.
    ToonFout("Fout in ControleerKorvalisNetWerkINI:\r\n" + std::string(e.what()));
  }
}

const char* const kInstantieNietGevonden =
    "Het opslaggebied gegevens Zendaalmodule zoals dit in \r\nhet instellingenbestand is opgeslagen is niet "
    "teruggevonden bij de \r\ndoor Zendaal database gebruikte opslaggebieden.\r\n\r\nKlik hier bij Opslaggebied "
    "gegevens Zendaalmodule \r\nop Wijzigen en kies een ander opslaggebied; \r\nOf open Zendaal database, ga in het "
    "menu Instatantie naar \r\nHuidige instantie aanpassen en wijzig daar het opslaggebied. ";

}  // namespace

bool IsStationsRoot(const std::string& map) {
  // Converts the path to UNC form with one trailing "/", so "/", shares and drive names all
  // compare in one form.
  const std::string pad = MaakMapPad(MaakUNCPadZonderSlash(map));
  if (pad == "/") return true;
  if (pad.rfind("//", 0) == 0) {
    // "//server/share/": two parts
    int delen = 0;
    // Counts runs of characters other than "/". For "//srv/share/" that gives 2 (srv, share),
    // which is a root; "//srv/share/sub/" gives 3 and goes on to the drive check.
    bool inDeel = false;
    for (char c : pad.substr(2)) {
      if (c != '/' && !inDeel) ++delen;
      inDeel = c != '/';
    }
    if (delen <= 2) return true;
  }
  try {
    std::vector<std::string> stations;
    // Any drive or mount point from the list that equals the path counts as a root.
    HaalStationsLijst(stations);
    for (const auto& s : stations)
      if (MaakMapPad(s) == pad) return true;
  } catch (const std::exception&) {
    // without the drive list only "/" and shares count as roots
  }
  // Anything that is not "/", not a bare share and not in the drive list is an ordinary folder.
  return false;
}

// ---------------------------------------------------------------- rows

void TZendaalGebiedenKern::ZetMap(G g, const std::string& map) {
  // Works on the row by reference, so every branch below replaces Map, Tekst and Opmaak together.
  TGebiedRij& r = Rij(g);
  try {
    const std::string m = MaakUNCPadZonderSlash(map);
    // A blank folder is not an error: the row is emptied and shown as plain info.
    if (Trim(m).empty()) {
      r.Map.clear();
      r.Tekst.clear();
      r.Opmaak = TLabelOpmaak::loInfo;
    } else {
      std::string melding;
      if (OKdir(m, melding, false, false)) {
        r.Map = MaakMapPad(m);
        // The trailing space is part of the label text as it is shown.
        r.Tekst = DisplayPath(r.Map) + " ";
        r.Opmaak = TLabelOpmaak::loInfo;
      } else {
        r.Map.clear();
        r.Tekst = melding;
        // An unusable folder leaves Map empty, so Ok reports the row as missing; the label shows
        // OKdir's reason in attention style.
        r.Opmaak = TLabelOpmaak::loAttentie;
      }
    }
  } catch (const std::exception& e) {
    r.Map.clear();
    r.Tekst = e.what();
    // An exception gives the alarm style, which keeps it apart from an ordinary unusable folder.
    r.Opmaak = TLabelOpmaak::loAlarm;
  }
  // The warning depends on Map, so it is recomputed after every change to the row.
  ToonWaarschuwing(g);
}

void TZendaalGebiedenKern::ToonWaarschuwing(G g) {
  TGebiedRij& r = Rij(g);
  // Warns only for a row saved for all users whose folder lies in a personal folder. The data row
  // is left out while cbxECMlocal is on, because it is then saved for the current user alone.
  r.Waarschuwing = r.VoorIedereen && !r.Map.empty() && (g != G::Data || !ECMlocal) && LigtInPersoonlijkeMap(r.Map);
}

void TZendaalGebiedenKern::ToonGegevensMap(const std::string& map) {
  // The old data folder is needed to recognise which other rows still sit at its defaults.
  const std::string oud = Rij(G::Data).Map;
  if (!oud.empty()) {
    // Areas that were the defaults under the old data area move along.
    const std::pair<G, std::string> standaard[] = {
        {G::Verzend, oud + "Verzenden/EDIfact/"}, {G::Ontvangst, oud + "EKA/"}, {G::Verslag, oud + "Verzendverslagen/"}};
    for (const auto& [g, pad] : standaard)
      if (ZelfdePad(Rij(g).Map, pad)) ZetMap(g, "");
  }
  ZetMap(G::Data, map);
  const std::string nieuw = Rij(G::Data).Map;
  if (nieuw.empty()) return;
  // Without a separate send area the send row always follows the data area, even when it already
  // holds a folder. Continuing the example, new "//srv/b/" gives "//srv/b/Verzenden/EDIfact/".
  if (!UitDir || Rij(G::Verzend).Map.empty()) ToonVerzendMap(nieuw + "Verzenden/EDIfact/");
  // Rows emptied above, or never set, take the new defaults; rows set elsewhere keep their folder.
  if (Rij(G::Ontvangst).Map.empty()) ZetMap(G::Ontvangst, nieuw + "EKA/");
  if (Rij(G::Verslag).Map.empty()) ZetMap(G::Verslag, nieuw + "Verzendverslagen/");
}

void TZendaalGebiedenKern::ToonVerzendMap(const std::string& map) {
  ZetMap(G::Verzend, map);
  // Without a separate web area the web row copies the send row after ZetMap has normalised it, so
  // an unusable send folder leaves the web row empty too.
  if (!WebDir) ZetMap(G::Web, Rij(G::Verzend).Map);
}

// ---------------------------------------------------------------- showing

void TZendaalGebiedenKern::Toon() {
  try {
    // The snapshot is dropped first, so if Toon fails below, gewijzigd treats every row as
    // changed.
    gelezen_.reset();
    for (auto& r : Rijen) r = TGebiedRij{};
    std::string melding;
    if (!HaalZendaaldirsUitINI(melding)) ToonFout("Fout bij ophalen opslaggebieden Zendaal\r\n" + melding);
    const TZendaalStaat& z = Zendaal();
    // The flags are reset before the check, because an empty network folder skips
    // ControleerKorvalisNetWerkINI.
    NetIniBestaat = NetIniSchrijfbaar = false;
    const std::string netMap = HaalNetwerkIniMap();
    if (!netMap.empty()) ControleerKorvalisNetWerkINI(MaakMapPad(netMap) + "KorvalisNetwerk.ini", Hoofd, NetIniBestaat, NetIniSchrijfbaar);
    UitDir = HeeftUitDir();
    WebDir = HeeftWebDir();
    ECMlocal = z.LocalSettingsZoruDir;
    Rij(G::Data).VanNetwerk = z.NetData;
    Rij(G::Programma).VanNetwerk = z.NetProgramma;
    Rij(G::Verzend).VanNetwerk = z.NetUit;
    Rij(G::Web).VanNetwerk = z.NetWeb;
    Rij(G::Ontvangst).VanNetwerk = z.NetOntvangst;
    Rij(G::Verslag).VanNetwerk = z.NetVerslag;
    if (NetIniBestaat)
      for (auto& r : Rijen) r.VoorIedereen = r.VanNetwerk;
    ECMlocalZichtbaar = BepaalWindowsVersie() >= 7;
    // A reported version below 7 hides cbxECMlocal and forces it off, so Ok never takes the local
    // branch.
    if (!ECMlocalZichtbaar) ECMlocal = false;
    const std::string data = HaalZendaalDataMap();
    ZetMap(G::Data, data);
    std::vector<std::string> instanties;
    // The instance list is read only in database mode; a failed read is shown and the check below
    // still runs.
    if (z.DatabaseModus)
      if (const TUitkomst gelezen = IniReadZendaalinstanties(instanties, ZendaalHulpVan(Hoofd)); !gelezen)
        ToonFout(gelezen.Reden());
    if (!IsZendaalInstantie(data, instanties)) ToonMelding(kInstantieNietGevonden, TMsgDlgType::mtWarning, mbOK);
    ZetMap(G::Programma, HaalZendaalProgrammaMap());
    // Set with ZetMap, not ToonVerzendMap, so the web row keeps its own setting instead of copying
    // the send row.
    ZetMap(G::Verzend, HaalVerzendMap());
    ZetMap(G::Web, HaalWebVerzendMap());
    ZetMap(G::Ontvangst, HaalOntvangstMap());
    ZetMap(G::Verslag, HaalVerzendverslagMap());
    std::array<TBewaardeRij, kZendaalGebieden> gelezen;
    // The snapshot is taken in the form Ok stores, after all rows are set, so defaults that follow
    // the data area compare as equal.
    for (int i = 0; i < kZendaalGebieden; ++i) gelezen[i] = bewaard(static_cast<G>(i));
    gelezen_ = gelezen;
    gelezenECMlocal_ = ECMlocal;
    // Only a complete run gets this far; the click handlers and ToonStatus stay inert until then.
    Geinitialiseerd = true;
    ToonStatus();
  } catch (const std::exception& e) {
    ToonFout("Fout bij tonen scherm Opslaggebieden Zendaal:\r\n" + std::string(e.what()));
  }
}

void TZendaalGebiedenKern::ToonStatus() {
  // Nothing is derived before Toon has completed, because the rows may still be half filled.
  if (!Geinitialiseerd) return;
  VakjesZichtbaar = NetIniBestaat;
  UitDirAan = WebDirAan = true;
  for (auto& r : Rijen) r.RijAan = r.KnopAan = r.VakjeAan = true;
  Rij(G::Verzend).RijAan = UitDir;
  Rij(G::Web).RijAan = WebDir;
  // The data row stays enabled when the module is started from here, or when the send area follows
  // the data area.
  Rij(G::Data).RijAan = Opstarten || !UitDir;
  ZoekDataZichtbaar = !Zendaal().DatabaseModus;
  // The network file exists but this user may not write it.
  GeenRechten = NetIniBestaat && !NetIniSchrijfbaar;
  for (int i = 0; i < kZendaalGebieden; ++i) {
    TGebiedRij& r = Rijen[i];
    r.KnopAan = r.VakjeAan = r.RijAan;
    if (GeenRechten) {
      r.VakjeAan = false;
      // Without rights, no row's box can change, and rows that came from the network file cannot
      // be changed either.
      if (r.VanNetwerk) r.KnopAan = false;
    }
  }
  // cbxVOZ follows cbxECMlocal
  if (ECMlocal) Rij(G::Data).VakjeAan = false;
  if (GeenRechten) {
    // The separate-area boxes lock only when the setting already holds such an area and that row
    // came from the network file.
    if (Rij(G::Verzend).VanNetwerk && HeeftUitDir()) UitDirAan = false;
    if (Rij(G::Web).VanNetwerk && HeeftWebDir()) WebDirAan = false;
  }
}

void TZendaalGebiedenKern::VakjeClick() {
  if (!Geinitialiseerd) return;
  // With cbxUitDir off, the send row falls back to the data default, or to empty when there is no
  // data folder.
  if (!UitDir) {
    const std::string data = Rij(G::Data).Map;
    ToonVerzendMap(data.empty() ? std::string() : data + "Verzenden/EDIfact/");
  }
  // cbxECMlocal may have changed, and that decides the data row's warning.
  ToonWaarschuwing(G::Data);
  ToonStatus();
}

void TZendaalGebiedenKern::WebDirClick() {
  if (!Geinitialiseerd) return;
  // With cbxWebDir off, the web row takes the send folder as the settings hold it, not the send
  // row being edited.
  if (!WebDir) ZetMap(G::Web, HaalVerzendMap());
  ToonStatus();
}

// ---------------------------------------------------------------- choosing

std::string TZendaalGebiedenKern::ChangeDir(const std::string& titel, const std::string& huidig,
                                            const std::string& start) {
  // The current folder is the answer in every case that is not a usable choice: no chooser set, a
  // cancelled choice, an invalid folder, or an exception.
  std::string uit = huidig;
  try {
    std::string map = huidig;
    if (KiesMap && KiesMap(titel, map, start)) {
      if (IsGeldigOpslaggebied(map, false)) {
        uit = MaakMapPad(map);
        // Marks the dialog as changed, which makes Annuleer ask before closing.
        Gewijzigd = true;
      } else {
        ToonMelding("Ongeldig opslaggebied:\r\n" + map, TMsgDlgType::mtError, mbOK);
      }
    }
  } catch (const std::exception& e) {
    ToonFout("Fout in ChangeDir:\r\n" + std::string(e.what()));
  }
  return uit;
}

bool TZendaalGebiedenKern::wijzigRoot(G g, const std::string& titel, const std::string& start) {
  const std::string oud = Rij(g).Map;
  const std::string nieuw = ChangeDir(titel, oud, start);
  // An unchanged or cancelled choice leaves the row and its dependents untouched.
  if (nieuw == oud) return false;
  // A root is refused after the choice, and the row keeps its old folder.
  if (IsStationsRoot(nieuw)) {
    ToonMelding("U kunt niet de root kiezen als opslaggebied", TMsgDlgType::mtError, mbOK);
    return false;
  }
  // The send row goes through ToonVerzendMap, so the web row follows it when cbxWebDir is off.
  if (g == G::Verzend)
    ToonVerzendMap(nieuw);
  else
    ZetMap(g, nieuw);
  return true;
}

void TZendaalGebiedenKern::Wijzig(G g) {
  switch (g) {
    case G::Data:
      // Even an unchanged choice runs through ToonGegevensMap, which re-applies the defaults that
      // follow the data area.
      ToonGegevensMap(ChangeDir("Opslaggebied Zendaalmodule", Rij(G::Data).Map, HaalZendaalDataMap()));
      break;
    case G::Programma: {
      const std::string oud = Rij(G::Programma).Map;
      const std::string nieuw = ChangeDir("Opslaggebied programmabestanden Zendaal", oud, HaalZendaalProgrammaMap());
      if (nieuw == oud) break;
      ZetMap(G::Programma, nieuw);
      const std::string exe = MaakMapPad(nieuw) + ZendaalExeNaam();
      // A program folder without the module's executable is refused, and the old folder is put
      // back.
      if (!bestaat(exe)) {
        ToonMelding("Bestand niet gevonden:\r\n" + exe, TMsgDlgType::mtError, mbOK);
        ZetMap(G::Programma, oud);
      }
      break;
    }
    case G::Verzend:
      wijzigRoot(g, "Opslaggebied met Zendaal te verzenden bestanden", HaalVerzendMap());
      break;
    case G::Web:
      wijzigRoot(g, "Opslaggebied verzenden bestanden via Webservice", HaalWebVerzendMap());
      break;
    case G::Ontvangst:
      wijzigRoot(g, "Opslaggebied met Zendaal ontvangen bestanden", HaalOntvangstMap());
      break;
    case G::Verslag:
      wijzigRoot(g, "Opslaggebied verzendverslagen tbv Zendaal", HaalVerzendMap());
      break;
  }
  ToonStatus();
}

void TZendaalGebiedenKern::ZetGevondenProgrammaMap(const std::string& map) {
  // A blank result from the search changes nothing and does not mark the dialog as changed.
  if (Trim(map).empty()) return;
  ZetMap(G::Programma, MaakMapPad(map));
  Gewijzigd = true;
  ToonStatus();
}

void TZendaalGebiedenKern::ZetGevondenDataMap(const std::string& gevonden) {
  if (Trim(gevonden).empty()) return;
  // "Params.bpi" lies one folder below the data area.
  std::string map = MaakUNCPadZonderSlash(gevonden);
  const auto slash = map.find_last_of('/');
  // The search result is cut back to the folder that contains it. For example "//srv/z/Inst" gives
  // "//srv/z/"; a result with no "/" or only a leading one is ignored.
  if (slash == std::string::npos || slash == 0) return;
  ToonGegevensMap(map.substr(0, slash + 1));
  Gewijzigd = true;
  ToonStatus();
}

// ---------------------------------------------------------------- closing

TZendaalGebiedenKern::TBewaardeRij TZendaalGebiedenKern::bewaard(G g) const {
  // As the writers store them: an area at its default below the data area
  // (or a send area not in use) is no key of its own.
  const std::string data = Rij(G::Data).Map;
  // With no data folder there is no default, so no row is treated as following it.
  const auto standaard = [&data](const char* sub) { return data.empty() ? std::string() : data + sub; };
  std::string map = Rij(g).Map;
  switch (g) {
    case G::Verzend:
      // The send area is stored empty when it is not in use or sits at the data default.
      if (!UitDir || ZelfdePad(map, standaard("Verzenden/EDIfact/"))) map.clear();
      break;
    case G::Web: {
      // The web area counts as default when it equals the send area as stored, or the data default
      // when that is empty.
      const std::string verzend = bewaard(G::Verzend).Map;
      if (!WebDir || ZelfdePad(map, verzend.empty() ? standaard("Verzenden/EDIfact/") : verzend)) map.clear();
      break;
    }
    case G::Verslag:
      if (ZelfdePad(map, standaard("Verzendverslagen/"))) map.clear();
      break;
    default:
      break;
  }
  // The stored form has no trailing "/", matching what the writers keep.
  return {MaakUNCPadZonderSlash(map), Rij(g).VoorIedereen};
}

bool TZendaalGebiedenKern::gewijzigd(G g) const {
  // Without a snapshot, because Toon did not finish, every row counts as changed and is written.
  if (!gelezen_) return true;
  const TBewaardeRij nu = bewaard(g);
  const TBewaardeRij& toen = (*gelezen_)[static_cast<int>(g)];
  return nu.Map != toen.Map || nu.VoorIedereen != toen.VoorIedereen ||
         (g == G::Data && ECMlocal != gelezenECMlocal_);
}

bool TZendaalGebiedenKern::Ok() {
  const auto leeg = [this](G g) { return Rij(g).Map.empty(); };
  const char* ontbreekt = nullptr;
  // Only the first missing area is reported, in this order. The program folder is needed only when
  // the module is started from here; the receive folder is not needed in database mode.
  if (leeg(G::Programma) && Opstarten)
    ontbreekt = "Opslaggebied programmabestanden Zendaal niet opgegeven";
  else if (leeg(G::Data))
    ontbreekt = "Opslaggebied gegevens Zendaalmodule niet opgegeven";
  else if (!Zendaal().DatabaseModus && leeg(G::Ontvangst))
    ontbreekt = "Opslaggebied ontvangen bestanden niet opgegeven";
  else if ((UitDir && leeg(G::Verzend)) || (WebDir && leeg(G::Web)))
    ontbreekt = "Opslaggebied te verzenden bestanden niet opgegeven";
  if (ontbreekt) {
    ToonMelding(ontbreekt, TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  try {
    // Only a row changed here is written, each as a change of its own key: what a
    // colleague changed meanwhile in another row of the shared file stands.
    const auto magSchrijven = [this](G g) { return (!Rij(g).VanNetwerk || NetIniSchrijfbaar) && gewijzigd(g); };
    // What the writers ask and tell; a failed write is told and the others still go.
    TOpslagVragen vragen;
    vragen.ProgrammaNietGevondenNegeren = [](const std::string& vraag) {
      return ToonMelding(vraag, TMsgDlgType::mtWarning, mbOK | mbIgnore) == mrIgnore;
    };
    vragen.Waarschuwing = [](const std::string& tekst) { ToonMelding(tekst, TMsgDlgType::mtWarning, mbOK); };
    vragen.Fout = [](const std::string& reden) { ToonFout(reden); };
    const auto meld = [](const TUitkomst& u) {
      if (!u) ToonFout(u.Reden());
    };
    if (magSchrijven(G::Data)) {
      TIniFile lokaal(HaalLokaleIniNaam());
      // The local branch writes the data folder to the user's own file and updates the in-memory
      // state directly; the other branch clears the local flag so the shared setting applies
      // again.
      if (ECMlocalZichtbaar && ECMlocal) {
        lokaal.WriteString("Zoru", "Zoru_DIR", Rij(G::Data).Map);
        lokaal.WriteBool("Zoru", "LocalSettingsZoruDir", true);
        Zendaal().DataMap = Rij(G::Data).Map;
      } else {
        meld(ZetZendaalDataMap(Rij(G::Data).Map, Rij(G::Data).VoorIedereen, vragen).Uitkomst());
        lokaal.DeleteKey("Zoru", "LocalSettingsZoruDir");
      }
    }
    if (magSchrijven(G::Programma))
      meld(ZetZendaalProgrammaMap(Rij(G::Programma).Map, Rij(G::Programma).VoorIedereen, vragen).Uitkomst());
    if (magSchrijven(G::Verzend))
      meld(ZetUitDir(UitDir ? Rij(G::Verzend).Map : std::string(), Rij(G::Verzend).VoorIedereen, vragen));
    if (magSchrijven(G::Web)) meld(ZetWebDir(WebDir ? Rij(G::Web).Map : std::string(), Rij(G::Web).VoorIedereen, vragen));
    if (magSchrijven(G::Ontvangst)) meld(ZetOntvangstMap(Rij(G::Ontvangst).Map, Rij(G::Ontvangst).VoorIedereen, vragen));
    if (magSchrijven(G::Verslag)) meld(ZetVerzendverslagMap(Rij(G::Verslag).Map, Rij(G::Verslag).VoorIedereen, vragen));

    // Read back after the writes, so the folders created below are those now in effect.
    const std::string data = HaalZendaalDataMap();
    if (data.empty()) throw EVynFouten("Opslaggebied Zendaal niet aangegeven.");
    maakMap(HaalVerzendMap());
    // These folders are created only after a successful save; a creation failure is reported as a
    // save failure and keeps the dialog open.
    maakMap(data + "Status/");

    TKorvalisINI* ini = HaalInibestand();
    try {
      if (!ini->ProgrammaSectie.empty()) ini->WriteBool(ini->ProgrammaSectie, "StartZendaal", Opstarten);
    } catch (...) {
      // The settings file is freed on both paths, including before the exception is passed on.
      VrijInibestand(ini);
      throw;
    }
    VrijInibestand(ini);

    std::string melding;
    // Reloads the areas for the rest of the program; a failure here means the saved state is not
    // usable, so OK fails.
    if (!HaalZendaaldirsUitINI(melding)) throw EVynFouten(melding);
    return true;
  } catch (const std::exception& e) {
    ToonFout("Fout bij opslaan opslaggebieden Zendaal:\r\n" + std::string(e.what()));
    return false;
  }
}

bool TZendaalGebiedenKern::Annuleer() {
  if (!Gewijzigd) return true;
  // Any answer other than No closes the dialog.
  return ToonMelding("Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?", TMsgDlgType::mtConfirmation,
                     mbYes | mbNo) != mrNo;
}

}  // namespace vyn
