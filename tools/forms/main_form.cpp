/*
 * Runs the main window from start to close: its start-up, its settings files, the help file and
 * printer choice, its appearance, and its closing. Create hooks up the help lookup, makes the page
 * navigation and calls BouwVyn. BouwVyn builds the first screen, reads the settings and holds the
 * start's settings writes until EersteKeerGetekend posts VM_MAAKSUBFORMS. Bericht handles that
 * message: it releases the hold, starts the news reader and lets the navigation make the other
 * screens. Each setter writes only a changed value, through schrijfVeilig. BijAfsluiten stores
 * Correct_afgesloten as true, and VerwerkIniBestand turns it false at every start, so the next
 * start can tell whether this run was closed properly.
 */
#include "tools/forms/main_form.h"

#include <QCoreApplication>
#include <QPrinterInfo>
#include <QStringList>
#include <cmath>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/program_file.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/message_layer.h"
#include "tools/core/errors.h"
#include "tools/files/files.h"
#include "tools/files/ini_held_saves.h"
#include "tools/files/paths.h"
#include "tools/forms/colour_schemes.h"
#include "tools/forms/page_navigation.h"
#include "tools/forms/screen_metrics.h"
#include "tools/forms/small_windows.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"
#include "tools/text/versions.h"

namespace vyn {

using namespace vyn::literals;

// Ends the start's hold on the settings: they go to disk now.
void TVynHoofdForm::BewaarStartInstellingen() { startUitstel_.reset(); }

// Searches the windows that ZoekInVensters reaches from w; the lambda gives null for any window
// that is not a TVynHoofdForm.
TVynHoofdForm* HoofdFormVan(const QWidget* w) {
  return ZoekInVensters(w, [](QWidget* venster) { return dynamic_cast<TVynHoofdForm*>(venster); });
}

// Filled by VerwerkIniBestand from Dir_VorigJaar, with no default, so it stays empty when neither
// settings file names a folder.
std::string VorigJaarMap;

namespace {

// An empty name is false without asking the file system; the name is converted to UTF-8 for the
// platform call.
bool BestandBestaat(const std::string& naam) { return !naam.empty() && platform::IsGewoonBestand(cp::naarUtf8(naam)); }

// Keeps the trailing slash, so "C:/a/b.exe" gives "C:/a/"; a path without '/' gives an empty
// string. Only '/' counts as a separator.
std::string BestandsMap(const std::string& pad) {
  auto s = pad.rfind('/');
  return s == std::string::npos ? std::string() : pad.substr(0, s + 1);
}

// "C:/a/b.chm" gives "b.chm"; a path without '/' comes back whole.
std::string BestandsNaam(const std::string& pad) {
  auto s = pad.rfind('/');
  return s == std::string::npos ? pad : pad.substr(s + 1);
}

// Shows the wait cursor for a scope, also when it is left by an exception.
class TWachtCursor {
 public:
  // Turns the cursor on at once, and the destructor turns it off, so every way out of the scope
  // restores it.
  TWachtCursor(const std::function<void(bool)>& zet) : zet_(zet) { zet_(true); }
  ~TWachtCursor() { zet_(false); }

 private:
  // Kept so that the destructor can call the same setter with false.
  std::function<void(bool)> zet_;
};

// Shown by VerwerkIniBestand when the stored version is higher than the running one. It is
// converted with cp::vanUtf8 because it holds non-ASCII letters.
const char* const kVersieLager =
    "Het versienummer is lager dan dat van de laatst gebruikte of \r\ngeïnstalleerde versie van dit programma. "
    "\r\n\r\nControleer of het programmabestand  niet twee keer op deze \r\ncomputer voorkomt, bijvoorbeeld "
    "doordat de gebruikte \r\nsnelkoppeling geen echte snelkoppeling is maar een kopie van \r\nhet "
    "programmabestand.  ";

// Shown at the start of BouwVyn when DraaitVanafBureaublad holds.
const char* const kOpBureaublad =
    "Het programma-bestand staat op het bureaublad. \r\n\r\nMogelijk heeft u abusievelijk het programma hierheen "
    "verplaatst \r\nin de veronderstelling een snelkoppeling te maken. In dat geval \r\nkunnen er storingen "
    "optreden. \r\n\r\nU maakt een snelkoppeling door tijdens het slepen en neerzetten\r\nzowel de Ctrl-toets als "
    "de Shift-toets ingedrukt te houden.\r\nMaak een goede snelkoppeling aan en start het programma via\r\ndeze "
    "snelkoppeling. Controleer a.d.h.v. het versienummer of een\r\nupdate opnieuw moet worden geïnstalleerd.";

}  // namespace

// --- Construction and destruction ---

TVynHoofdForm::TVynHoofdForm() {
  // Timing is on from construction so that the steps before the settings are read are measured
  // too; CreateIniBestanden later sets it from the LogTime setting.
  LogTijdAan = true;
  LaatsteLogTijd = Nu();
  // The first entry; the next LogTijd call puts its duration in front of it.
  OpstartLog.push_back("TVynHoofdForm.create");
  // arguments() needs an application object. Without one, Opdrachtregel stays empty.
  if (QCoreApplication::instance()) {
    const QStringList args = QCoreApplication::arguments();
    // Starts at 1 to skip the program path, and converts each argument to the program's code page.
    for (qsizetype i = 1; i < args.size(); ++i) Opdrachtregel.push_back(cp::vanQString(args[i]));
  }
}

// Repeats Destroy's releases, so the held settings are written and the registrations undone even
// if Destroy never ran. After Destroy they act on pointers that are already empty.
TVynHoofdForm::~TVynHoofdForm() {
  BewaarStartInstellingen();
  MeldNietBewaardeWijzigingen(false);
  RSSStop = true;
  RSSLezer.reset();
  LaatHoofdFormInstellingenLos(this);
  ZetHelpBestandBron(nullptr, this);
}

void TVynHoofdForm::Create() {
  TVynForm::Create();
  // The lambda casts the void* back to this form, so the registration must be removed before the
  // form goes, as Destroy and the destructor do.
  ZetHelpBestandBron([](void* wie) { return static_cast<TVynHoofdForm*>(wie)->ZoekHelpBestand(); }, this);
  // The navigation must exist before BouwVyn, which sets it to deferred making and makes its first
  // screen.
  Navigatie = MaakNavigatie();
  BouwVyn();
}

void TVynHoofdForm::Destroy() {
  // The held start settings are written while the ini objects still exist; those objects are
  // released further down.
  BewaarStartInstellingen();
  RSSStop = true;
  // Waits for a running news fetch; its result is dropped.
  RSSLezer.reset();
  ZetRSSTimer(false);
  LaatHoofdFormInstellingenLos(this);
  ZetHelpBestandBron(nullptr, this);
  // From here on Inibestand() throws, so nothing after this may read settings.
  inibestand_.reset();
  netwerkIni_.reset();
  // The page forms go while the window still holds them.
  if (Navigatie) Navigatie->VernietigSubForms();
  // SubForms holds raw pointers to the screens the navigation has just destroyed, so both it and
  // HuidigeSubForm are emptied.
  SubForms.clear();
  HuidigeSubForm = nullptr;
  TVynForm::Destroy();
}

// --- Start-up timing ---

void TVynHoofdForm::LogTijd(const std::string& tekst) {
  // With timing off, nothing is recorded. This is the normal case once CreateIniBestanden has read
  // LogTime as false.
  if (!LogTijdAan) return;
  const TDateTime nu = Nu();
  // TDateTime counts days, so the difference is multiplied by 86400000 ms. For example, 0.0000125
  // days gives 1080 ms.
  const auto ms = static_cast<long long>(std::llround((nu - LaatsteLogTijd) * 86400000.0));
  if (!OpstartLog.empty())
    OpstartLog.back() = RechtsUitlijnen(std::to_string(ms), 8) + "  " + OpstartLog.back();
  OpstartLog.push_back(tekst);
  LaatsteLogTijd = nu;
}

void TVynHoofdForm::ToonOpstartLog() { ToonResultaten(dynamic_cast<QWidget*>(this), OpstartLog, "Opstartresultaten", "", ""); }

// --- The start-up sequence ---

void TVynHoofdForm::BouwVyn() {
  // Each LogTijd call closes the timing of the previous step and opens a new one under the given
  // name.
  LogTijd("TVynHoofdForm.BouwVyn");
  // Warns before anything else is built, while no wait cursor is showing.
  if (DraaitVanafBureaublad()) ToonMelding(cp::vanUtf8(kOpBureaublad), TMsgDlgType::mtWarning, mbOK);
  LaadWachtCursor();
  {
    // The wait cursor covers only this block. It is restored on the early return and on any
    // exception as well.
    TWachtCursor wacht([this](bool aan) { ZetWachtCursor(aan); });
    RegistreerSubForms();
    BouwBoom();
    ControleerScherm();
    // The first screen is built now; the others follow one by one through
    // VM_MAAKSUBFORMS once the window is on screen (EersteKeerGetekend), so the
    // window appears without waiting for screens nobody looks at yet.
    if (Navigatie) {
      // Set before the first screen is made; EersteKeerGetekend clears it again.
      Navigatie->UitgesteldMaken = true;
      Navigatie->MaakEersteSubForm();
    }
    // Any std::exception from reading settings or starting is reported here, unless the
    // application is already stopping, and the start goes on to the lines after the block.
    try {
      CreateIniBestanden();
      // The start writes some twenty settings; each save would go to disk on
      // its own, and a save waits for the disk twice (file and folder). They
      // are held and saved once, when the window has been painted for the
      // first time (or at the end, if it never is).
      startUitstel_ = std::make_unique<TIniUitstel>(Inibestand()->FileName(), [](const std::string& bestand) {
        // The callback can run from the destructor, through startUitstel_.reset(), so an exception
        // from the report is swallowed rather than let out.
        try {
          MeldSchrijfFout(bestand);
        } catch (...) {
        }
      });
      VerwerkIniBestand();
      // Leaving here skips the news reader and the log. OpstartKlaar then stays false.
      if (ToepassingStopt()) return;
      HaalBestandsNamen();
      HaalPersoonlijkeInstellingen(Toepassing);
      // From now on NieuweSubForm and NieuwePagina apply the scheme and font that have just been
      // read.
      opmaakBekend_ = true;
      SetOpslagPrinter();
      LogTijd("TVynHoofdForm.InitInfoBalk");
      InitInfoBalk();
      LogTijd("TVynHoofdForm.VulCaption");
      VulCaption();
      // CorrectAfgesloten is the value VerwerkIniBestand read before it stored false.
      if (CorrectAfgesloten) {
        if (!OpenDocumentViaParameter()) {
          // When no document came from the command line, an empty entry is put in front of the
          // recent files before the file menu is rebuilt.
          RecenteBestanden.insert(RecenteBestanden.begin(), "");
          LogTijd("TVynHoofdForm.WijzigBestandsMenu");
          WijzigBestandsMenu();
        }
      } else if (!VorigBestand.empty()) {
        ToonMelding(Inibestand()->LangeTitel + " werd niet correct afgesloten." + "\r\n" +
                        "Het desbetreffende bestand wordt nu heropend: " + "\r\n" + VorigBestand + "\r\n" +
                        "Controleer of er gegevens verloren zijn gegaan.",
                    TMsgDlgType::mtWarning, mbOK);
        HeropenNaCrash(VorigBestand);
      }
      // This run counts as not properly closed until BijAfsluiten sets the flag again.
      CorrectAfgesloten = false;
      StartHetProgramma();
      // The autosave timer starts only once everything has been loaded.
      ZetOpslaanTimer(true);
    } catch (const std::exception& e) {
      if (!ToepassingStopt())
        ErrorMessage(std::string("Fout bij opstarten:\r\n") + e.what(), TMsgDlgType::mtError, mbOK, 0, 0);
    }
  }
  // When CheckAutoOpenBestand returns true, the pending messages are not processed here and no
  // news start is planned.
  if (!CheckAutoOpenBestand()) {
    VerwerkBerichten();
    // The news reader is a program of its own. Its start is asked for once
    // the window has been painted (VM_MAAKSUBFORMS): started now, it takes
    // the machine from the window while this is put on screen.
    nieuwsBijStart_ = inibestand_ != nullptr;
  }
  OpstartKlaarTijd = Nu();
  OpstartKlaar = true;
  // The empty closing entry gives the last real step its duration and stays last, with no time of
  // its own.
  LogTijd("");
  if (LogTijdAan) {
    // Turned off before the log is shown, so later LogTijd calls record nothing.
    LogTijdAan = false;
    ToonOpstartLog();
  }
}

void TVynHoofdForm::EersteKeerGetekend() {
  // Only the first paint counts; restGepland_ makes every later call do nothing.
  if (restGepland_) return;
  restGepland_ = true;
  // From here on the navigation makes a screen as soon as it is asked for.
  if (Navigatie) Navigatie->UitgesteldMaken = false;
  // Posted, so that the painted window reaches the screen first.
  if (IFormVenster* v = Venster()) v->PostBericht(TBericht{VM_MAAKSUBFORMS, 0, 0, 0});
}

void TVynHoofdForm::NieuweSubForm(TVynSubForm& sf) {
  // Every screen is recorded, including those made before the appearance is known.
  SubForms.push_back(&sf);
  // A screen made after start-up takes the scheme, font and lock in force.
  if (!opmaakBekend_) return;
  PasOpmaakToeOpSubForm(sf);
  if (Vergrendeld) sf.ZetAlleenLezen(true);
}

void TVynHoofdForm::NieuwePagina(QWidget& pagina) {
  if (opmaakBekend_) PasOpmaakToeOpPagina(pagina);
}

void TVynHoofdForm::StartHetProgramma() {
  LogTijd("TVynHoofdForm.StartHetProgramma");
  GaNaarEersteSubForm();
}

void TVynHoofdForm::ControleerScherm() {
  TSchermGegevens s = Scherm();
  vyn::ControleerScherm(s.Breedte, s.Hoogte, s.PixelsPerInch);
  // The scale is passed with 100 as the base, so a Schaal of 125 gives SchaalVenster(125, 100).
  if (SchermMaten().Schaal != 100) SchaalVenster(SchermMaten().Schaal, 100);
}

// --- Settings objects ---

TKorvalisINI* TVynHoofdForm::Inibestand() {
  // Throws instead of returning null so that callers can dereference the result directly. This
  // happens before CreateIniBestanden and after Destroy.
  if (!inibestand_) throw EVynFouten("Inibestand nog niet gecreeerd");
  return inibestand_.get();
}

void TVynHoofdForm::CreateIniBestanden() {
  LogTijd("TVynHoofdForm.CreateIniBestanden");
  // The network settings are opened first; LeesMapInstelling and IniWaardeBestaat prefer them to
  // the personal ones.
  OpenNetwerkIni(HaalNetwerkIniNaam());
  inibestand_ = std::make_unique<TKorvalisINI>();
  // Told once: why the personal settings are not used, or what another
  // account had left among them.
  if (const std::string melding = InstellingenMapMelding(); !melding.empty())
    ToonMelding(melding, TMsgDlgType::mtWarning, mbOK);
  InitIniConst();
  // Both checks only report the problem; the start goes on with the missing value.
  if (Toepassing.empty())
    ToonMelding("De variabele Toepassing heeft geen waarde gekregen in InitIniConst", TMsgDlgType::mtError, mbOK);
  if (inibestand_->pc_Versienummer.empty())
    ToonMelding("De variabele Inibestand.pc_Versienummer heeft geen waarde gekregen in InitIniConst",
                TMsgDlgType::mtError, mbOK);
  // Defaults to false, so in the normal case timing stops here and no log is shown at the end.
  LogTijdAan = inibestand_->ReadBool(Toepassing, "LogTime", false);
  // Undone by LaatHoofdFormInstellingenLos in Destroy and in the destructor.
  ZetHoofdFormInstellingen(this);
  NaCreateIni();
}

void TVynHoofdForm::InitIniConst() {
  vyn::InitIniConst(*inibestand_);
  // An application name X gives "X.prs". SetOpslagPrinter sets the same name again.
  PrintInstellingenBestand = Toepassing + ".prs";
}

void TVynHoofdForm::OpenNetwerkIni(const std::string& naam) {
  // Cleared first, so a missing name, a missing file or a failure leaves no network settings and
  // nothing writable.
  NetwerkIniSchrijfbaar = false;
  netwerkIni_.reset();
  try {
    if (naam.empty() || !BestandBestaat(naam)) return;
    SetKorvalisNetwerkIniNaam(naam);
    NetwerkIniSchrijfbaar = CanWriteToIniFile(naam);
    netwerkIni_ = std::make_unique<TIniFile>(naam);
    const int auth = netwerkIni_->ReadInteger("Algemeen", "dbAuthentication", 0);
    // When a ProviderType is set and dbAuthentication is 3 or 4, the file is treated as read-only
    // even if it could be written.
    if (!netwerkIni_->ReadString("Algemeen", "ProviderType", "").empty() && (auth == 3 || auth == 4))
      NetwerkIniSchrijfbaar = false;
  } catch (const std::exception& e) {
    netwerkIni_.reset();
    NetwerkIniSchrijfbaar = false;
    ErrorMessage("Fout bij creëren KorvalisNetwerk.ini:\r\n"_w + e.what(), TMsgDlgType::mtWarning, mbOK, 0, 0);
  }
}

// Catches only EVynFouten, which it reports with the ini file's name (or an empty name if there is
// none); other exceptions pass on. The result tells whether the write finished, though most
// callers ignore it.
bool TVynHoofdForm::schrijfVeilig(const std::function<void()>& schrijf) {
  try {
    schrijf();
    return true;
  } catch (const EVynFouten&) {
    MeldSchrijfFout(inibestand_ ? inibestand_->FileName() : std::string());
    return false;
  }
}

void TVynHoofdForm::VerwerkIniBestand() {
  LogTijd("TVynHoofdForm.VerwerkIniBestand");
  TKorvalisINI& ini = *Inibestand();
  const std::string lopend = ini.pc_Versienummer;
  // The running version is the default, so a first start compares equal and gives no warning.
  const std::string opgeslagen = ini.ReadString(Toepassing, "Versie", lopend);
  // Both versions get "..." appended before VersieNormaal. A negative VergelijkVersie means the
  // running version is the lower one.
  if (opgeslagen != lopend &&
      VergelijkVersie(VersieNormaal(lopend + "..."), VersieNormaal(opgeslagen + "...")) < 0)
    ToonMelding(cp::vanUtf8(kVersieLager), TMsgDlgType::mtWarning, mbOK);
  const TSchermGegevens s = Scherm();
  // All five values are written in one call: a failure stops the rest and is reported once.
  schrijfVeilig([&] {
    ini.WriteString(Toepassing, "Naam", ini.LangeTitel);
    ini.WriteString(Toepassing, "Programma_naam", ProgrammaPad());
    ini.WriteInteger(Toepassing, "SchermPPI", s.PixelsPerInch);
    ini.WriteString(Toepassing, "SchermAfmeting", std::to_string(s.Breedte) + "x" + std::to_string(s.Hoogte));
    ini.WriteString(Toepassing, "Versie", lopend);
  });
  // Read before it is overwritten with false. The default of true keeps a first start from
  // counting as a crash.
  CorrectAfgesloten = ini.ReadBool(Toepassing, "Correct_afgesloten", true);
  VorigBestand = ini.ReadString(Toepassing, "Huidige_Bestand", "");
  // Goes to disk with the start's other settings, right after the first paint.
  schrijfVeilig([&] { ini.WriteBool(Toepassing, "Correct_afgesloten", false); });
  SetHelpBestand();
  KiesHuidigePrinter();
  std::string standaard;
  GeefProgrammaDataMap(standaard);
  // The network settings come first, then the personal ones, then the data folder under the
  // documents folder.
  LeesMapInstelling(Toepassing, "Dir_DitJaar", HuidigeMap, standaard);
  LeesMapInstelling(Toepassing, "Dir_VorigJaar", VorigJaarMap, "");
}

void TVynHoofdForm::HaalBestandsNamen() {
  LogTijd("TVynHoofdForm.HaalBestandsNamen");
  RecenteBestanden.clear();
  TKorvalisINI& ini = *Inibestand();
  // Reads the keys Bestandsnaam0 to Bestandsnaam9, so there are at most ten entries; empty keys
  // are skipped and the order is kept.
  for (int i = 0; i <= 9; ++i) {
    std::string naam = ini.ReadString(Toepassing, "Bestandsnaam" + std::to_string(i), "");
    if (!naam.empty()) RecenteBestanden.push_back(naam);
  }
}

void TVynHoofdForm::HaalPersoonlijkeInstellingen(const std::string& sectie) {
  LogTijd("TVynHoofdForm.HaalPersoonlijkeInstellingen");
  TKorvalisINI& ini = *Inibestand();
  const TSchermGegevens s = Scherm();
  const TSchermMaten& maten = SchermMaten();
  const int ppi = ini.ReadInteger(sectie, "SchermPPI", s.PixelsPerInch);
  const std::string afmeting = ini.ReadString(sectie, "SchermAfmeting", "");
  std::string kleur = ini.ReadString(sectie, "Kleur", "C");
  std::string font = ini.ReadString(sectie, "Font", maten.StandaardFont);
  int grootte = ini.ReadInteger(sectie, "FontGrootte", maten.StandaardLetterGrootte);
  // HintPauze is assigned directly, and ZetHintPauze passes it on after the setters below.
  HintPauze = ini.ReadInteger(sectie, "Hintpauze", 100);

  // Each setter writes only when the value differs from its member, so reading back a stored value
  // usually writes nothing.
  ZetAutomatischeOpslag(ini.ReadBool(sectie, "Automatische_opslag", false));
  ZetHints(ini.ReadBool(sectie, "Hints", Hints));
  ZetEenvoudigValutaSymbool(ini.ReadBool(sectie, "GebruikEenvoudigValutaSymbool", false));
  ZetOverstrikeMode(ini.ReadBool(sectie, "Overstrikemode", false));
  ZetRSSMode(ini.ReadInteger(sectie, "RSS Productservice mode", 2));
  KadersOmVelden = ini.ReadBool(sectie, "KadersOmInvulVelden", false);
  ZetHintPauze(HintPauze);

  // The stored size has the form "1920x1080", and both it and the PPI must match the current
  // screen.
  const bool zelfdeScherm =
      afmeting == std::to_string(s.Breedte) + "x" + std::to_string(s.Hoogte) && ppi == s.PixelsPerInch;
  if (zelfdeScherm) {
    if (IVensterPlaatsing* v = VensterPlaatsing()) HerstelVensterPositie(*v, ini, sectie);
  } else {
    font = maten.StandaardFont;
    grootte = maten.StandaardLetterGrootte;
    CentreerVenster();
    if (IVensterPlaatsing* v = VensterPlaatsing()) schrijfVeilig([&] { BewaarVensterPositie(*v, ini, sectie); });
  }
  // With 256 colours or fewer the 'G' scheme is forced; an empty stored value falls back to 'C',
  // so kleur[0] always exists.
  if (!s.MeerDan256Kleuren) kleur = "G";
  if (kleur.empty()) kleur = "C";
  Lettertype = font;
  LetterGrootte = grootte;
  ZetVensterLettertype(font, grootte);
  ZetKleur(kleur[0]);
  // A scheme that draws frames turns frames on, whatever the setting says.
  if (SchemaMetKaders(KleurLetter)) KadersOmVelden = true;
}

void TVynHoofdForm::SetOpslagPrinter() {
  LogTijd("TVynHoofdForm.SetOpslagPrinter");
  TKorvalisINI& ini = *Inibestand();
  std::string map;
  // Looks in Afdrukinstellingen, then Dir_Kantoor, then a subfolder of the documents folder when
  // the folder found is not a valid storage area.
  ini.ReadDirectory(Toepassing, "Afdrukinstellingen", map);
  PrintInstellingenBestand = Toepassing + ".prs";
  if (map.empty()) ini.ReadDirectory(Toepassing, "Dir_Kantoor", map);
  if (!IsGeldigOpslaggebied(map, false)) {
    std::string docs = MaakMapPad(HaalMijnDocumentenMap());
    map = MaakMapPad(docs + DocumentenSubmap) + "Afdrukinstellingen";
  }
  PrintInstellingenMap = map;
}

void TVynHoofdForm::SetHelpBestand() {
  // The program ships no help file; one placed beside the program or named in
  // the settings is used. Nobody is asked to look for one at every start.
  try {
    // The file beside the program is looked for first; otherwise the file named in the Helpbestand
    // setting is used.
    std::string bestand = MaakMapPad(BestandsMap(ProgrammaPad())) + Toepassing + ".chm";
    if (!BestandBestaat(bestand)) bestand = Inibestand()->ReadString(Toepassing, "Helpbestand", "");
    // A named file that does not exist is dropped, which leaves no help.
    if (!bestand.empty() && !BestandBestaat(bestand)) bestand.clear();
    // Only a help file that is not on a fixed drive is copied to a local folder.
    HelpOpNetwerk = !bestand.empty() && !VasteSchijf(bestand);
    if (HelpOpNetwerk) {
      TKorvalisINI& ini = *Inibestand();
      std::string lokaal;
      ini.ReadDirectory("Algemeen", "HelpDir", lokaal);
      // Without a HelpDir, the folder of the named help file is used, and after that HaalHelpMap.
      if (lokaal.empty()) lokaal = BestandsMap(ini.ReadString(Toepassing, "Helpbestand", ""));
      if (lokaal.empty()) lokaal = HaalHelpMap();
      std::string kopie;
      const auto kopieer = [&] {
        // On failure the reason is shown and kopie stays empty, so the network path is kept.
        if (const TUitkomst k = KopieerIndienNieuwer(bestand, lokaal, kopie); !k) ToonFout(k.Reden());
      };
      // With a fixed local folder, or with IgnoreNetwerkHelp set, the file is copied without
      // asking.
      if (VasteSchijf(lokaal) || ini.ReadBool("Algemeen", "IgnoreNetwerkHelp", false)) {
        kopieer();
      } else {
        ToonMelding("Om de help te kunnen raadplegen moet het helpbestand (" + BestandsNaam(bestand) + ") " +
                        "\r\n" + "op een lokale schijf staan. Selecteer in het volgende scherm een lokaal " +
                        "\r\n" + "opslaggebied waarheen het helpbestand kan worden verplaatst. ",
                    TMsgDlgType::mtInformation, mbOK);
        // When the user cancels the folder choice, nothing is copied and the network file stays in
        // use.
        if (KiesLokaleHelpMap(lokaal)) kopieer();
      }
      if (!kopie.empty()) bestand = kopie;
    }
    HelpBestand = bestand;
  } catch (const std::exception& e) {
    // Any failure leaves the program without help for now; ZoekHelpBestand tries again when help
    // is asked for.
    ToonMelding(std::string("Fout in SetHelpBestand:\r\n") + e.what() + "\r\n" + "Geen hulp beschikbaar.",
                TMsgDlgType::mtError, mbOK);
    HelpBestand.clear();
  }
}

std::string TVynHoofdForm::ZoekHelpBestand() {
  if (!HelpBestand.empty() && BestandBestaat(HelpBestand)) return HelpBestand;
  SetHelpBestand();  // one placed since the start
  // HelpGezocht makes sure the user is asked to look for the file at most once per run.
  if (!HelpBestand.empty() || HelpGezocht) return HelpBestand;
  // No help ships with the program: asked here, when help is wanted, instead of at every start.
  HelpGezocht = true;
  if (ToonMelding("Kan het helpbestand niet vinden. \r\nWilt u het helpbestand zelf zoeken? ", TMsgDlgType::mtWarning,
                  mbYesNo) != mrYes)
    return {};
  std::string gekozen;
  if (const TUitkomst u =
          KiesBestand(Toepassing + ".chm", "Helpbestand", "chm", gekozen, 0, MaakMapPad(BestandsMap(ProgrammaPad())));
      !u)
    ToonMelding(u.Reden(), TMsgDlgType::mtCustom, mbOK);
  // An empty choice, from a cancel or a failed dialog, gives no help.
  if (gekozen.empty()) return {};
  schrijfVeilig([&] { Inibestand()->WriteString(Toepassing, "Helpbestand", gekozen); });
  // Runs again so that the chosen file goes through the same checks and local copy as one found at
  // start.
  SetHelpBestand();
  return HelpBestand;
}

bool TVynHoofdForm::KiesLokaleHelpMap(std::string& map) {
  TKorvalisINI& ini = *Inibestand();
  const std::string standaard = HaalHelpMap();
  // HelpDir takes precedence over what the caller passed in, and the default is used when HelpDir
  // is empty.
  map.clear();
  ini.ReadDirectory("Algemeen", "HelpDir", map);
  if (map.empty()) map = standaard;
  // Asks again until the chosen folder is on a fixed drive or the user accepts a network folder; a
  // cancel returns false.
  for (;;) {
    if (!VraagMap("Lokaal opslaggebied helpbestand", map, standaard)) return false;
    // Cleared at each choice, and set again only when a network folder is confirmed.
    schrijfVeilig([&] { ini.DeleteKey("Algemeen", "IgnoreNetwerkHelp"); });
    if (VasteSchijf(map)) break;
    const std::string vraag = "Het gekozen opslaggebied bevindt zich niet op een lokale schijf. \r\n(" + map + ")" +
                              "\r\n" + "De help kan dan alleen worden gebruikt in combinatie met een " + "\r\n" +
                              "speciale systeeminstelling. Wil u dit opslaggebied gebruiken? ";
    if (ToonMelding(vraag, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes) {
      schrijfVeilig([&] { ini.WriteBool("Algemeen", "IgnoreNetwerkHelp", true); });
      break;
    }
  }
  // The default folder is not stored, so a later change of HaalHelpMap takes effect; any other
  // folder is written with WriteDirectory.
  if (ZelfdePad(map, standaard)) schrijfVeilig([&] { ini.DeleteKey("Algemeen", "HelpDir"); });
  else if (const TUitkomst u = ini.WriteDirectory("Algemeen", "HelpDir", map); !u) ToonFout(u.Reden());
  return true;
}

bool TVynHoofdForm::VasteSchijf(const std::string& pad) const { return IsVasteSchijf(pad); }

// The print system's printer list loads its drivers and asks the print
// server: that waits until a printer is needed, not every start.
bool TVynHoofdForm::KiesHuidigePrinter() {
  try {
    // Only the wanted name is read here; printerOpen_ marks that the real choice is still to be
    // made.
    gewenstePrinter_ = Inibestand()->ReadString(Toepassing, "HuidigePrinter", "");
    printerOpen_ = true;
    return true;
  } catch (const std::exception& e) {
    ToonFout(std::string("KiesHuidigePrinter: ") + e.what(), 1);
    return false;
  }
}

void TVynHoofdForm::GeefHuidigePrinter(std::string& naam) {
  // Resolved on the first call only. The flag is cleared before the try, so a failure is not
  // retried.
  if (printerOpen_) {
    printerOpen_ = false;
    try {
      HuidigePrinter = StandaardPrinterNaam();
      // The default printer is replaced by the wanted one only if that one is installed; an empty
      // wanted name never matches.
      for (const std::string& p : PrinterNamen())
        if (p == gewenstePrinter_ && !gewenstePrinter_.empty()) HuidigePrinter = p;
    } catch (const std::exception& e) {
      ToonFout(std::string("KiesHuidigePrinter: ") + e.what(), 1);
    }
  }
  naam = HuidigePrinter;
}

std::vector<std::string> TVynHoofdForm::PrinterNamen() const {
  std::vector<std::string> uit;
  // Each name is converted to the program's code page.
  for (const QString& n : QPrinterInfo::availablePrinterNames()) uit.push_back(cp::vanQString(n));
  return uit;
}

std::string TVynHoofdForm::StandaardPrinterNaam() const { return cp::vanQString(QPrinterInfo::defaultPrinterName()); }

// In the program's own encoding, as every caller takes it (and as the
// program folder's other users find it).
std::string TVynHoofdForm::ProgrammaPad() const { return platform::ProgrammaBestand(); }

void TVynHoofdForm::GeefProgrammaDataMap(std::string& map) {
  // The documents folder, a fixed subpath and Toepassing, with no trailing slash.
  map = MaakMapPad(HaalMijnDocumentenMap()) + "Korvalis/2021/" + Toepassing;
}

void TVynHoofdForm::GeefDocumentExtensie(std::string& tekst) { tekst = Inibestand()->Extensie; }

void TVynHoofdForm::LeesMapInstelling(const std::string& sectie, const std::string& sleutel, std::string& map,
                                      const std::string& standaard) {
  map.clear();
  // A network value is used only if GeldigeMapOfLeeg accepts it; otherwise the personal file and
  // then the default are tried.
  if (netwerkIni_) map = GeldigeMapOfLeeg(netwerkIni_->ReadString(sectie, sleutel, ""));
  if (map.empty()) Inibestand()->ReadDirectory(sectie, sleutel, map);
  if (map.empty()) map = standaard;
}

bool TVynHoofdForm::IniWaardeBestaat(const std::string& sectie, const std::string& sleutel) {
  // True if either file holds the key.
  return (netwerkIni_ && netwerkIni_->ValueExists(sectie, sleutel)) || Inibestand()->ValueExists(sectie, sleutel);
}

bool TVynHoofdForm::KiesMap(std::string& map, const std::string& sleutel, const std::string& titel) {
  if (!VraagMap(titel, map, "")) return false;
  // A failed write is shown, but the chosen folder is still returned with true, in the form
  // MaakMapPad gives.
  if (const TUitkomst u = Inibestand()->WriteDirectory(Toepassing, sleutel, map); !u) ToonFout(u.Reden());
  map = MaakMapPad(map);
  return true;
}

// --- Setters ---

void TVynHoofdForm::ZetAutomatischeOpslag(bool aan) {
  // Nothing is written for an unchanged value.
  if (aan == AutoOpslaanAan) return;
  AutoOpslaanAan = aan;
  schrijfVeilig([&] { Inibestand()->WriteBool(Toepassing, "Automatische_opslag", aan); });
}

void TVynHoofdForm::ZetHints(bool aan) {
  // Applied to the window in every call, so the window matches the setting even when nothing is
  // stored.
  ZetVensterHints(aan);
  if (aan == Hints) return;
  Hints = aan;
  schrijfVeilig([&] { Inibestand()->WriteBool(Toepassing, "Hints", aan); });
}

void TVynHoofdForm::ZetEenvoudigValutaSymbool(bool aan) {
  // The currency sign is set in every call; the stored value and the rebuild follow only a change.
  ProgrammaValutaTeken = aan ? " " : "\x80";
  if (aan == EenvoudigValutaSymbool) return;
  EenvoudigValutaSymbool = aan;
  schrijfVeilig([&] { Inibestand()->WriteBool(Toepassing, "GebruikEenvoudigValutaSymbool", aan); });
  // The current screen is rebuilt fully so that amounts appear with the new sign.
  HerberekenHuidigeSubForm(true);
}

void TVynHoofdForm::ZetOverstrikeMode(bool aan) {
  if (aan == OverstrikeMode) return;
  OverstrikeMode = aan;
  schrijfVeilig([&] { Inibestand()->WriteBool(Toepassing, "Overstrikemode", aan); });
}

void TVynHoofdForm::ZetRSSMode(std::int32_t modus) {
  if (modus == RSSMode) return;
  RSSMode = modus;
  schrijfVeilig([&] { Inibestand()->WriteInteger(Toepassing, "RSS Productservice mode", modus); });
}

void TVynHoofdForm::HerberekenHuidigeSubForm(bool volledig) {
  if (!HuidigeSubForm) return;
  HuidigeSubForm->HerOpbouwen(volledig);
}

// --- Appearance ---

void TVynHoofdForm::ZetKleurenPalet() {
  // The font is applied again only when a palette was found.
  if (ZetPaletRij()) ZetLettertype(Lettertype, LetterGrootte);
}

bool TVynHoofdForm::ZetPaletRij() {
  TKleurPalet rij{};
  // When the scheme has no palette, Palet keeps its old value.
  if (!KleurSchema(KleurLetter, Scherm().MeerDan256Kleuren, rij)) return false;
  Palet = rij;
  return true;
}

void TVynHoofdForm::PasSchemaToe(TColor oudeBalk) {
  const bool nieuw = ZetPaletRij();
  // The backgrounds before the walk: it picks text colours readable on them.
  PasKleurenToe(oudeBalk);
  // The font pass also reaches the windows, now in the new palette.
  if (nieuw) ZetLettertype(Lettertype, LetterGrootte);
}

void TVynHoofdForm::ZetLettertype(const std::string& naam, int grootte) {
  // An empty name or a size of 0 or less falls back to the screen's defaults.
  Lettertype = naam.empty() ? SchermMaten().StandaardFont : naam;
  LetterGrootte = grootte > 0 ? grootte : SchermMaten().StandaardLetterGrootte;
  ZetVensterLettertype(Lettertype, LetterGrootte);
  PasOpmaakToeOpVensters(LetterGrootte, Lettertype);
}

void TVynHoofdForm::SysteemKleurenGewijzigd() {
  // Only the 'S' scheme follows the system colours and is applied again; with any other scheme the
  // windows are only redrawn.
  if (KleurLetter == 'S') {
    PasSchemaToe(Palet.Balk);
  }
  VerwerkBerichten();
  HertekenVensters();
}

void TVynHoofdForm::VensterGrootteGewijzigd(int breedte, int hoogte) {
  // While closing, size changes are ignored.
  if (Afsluiten) return;
  const TPaginaNavigatie* nav = Navigatie.get();
  const bool boom = nav && nav->Boom;
  const TGrootteStap stap =
      BepaalGrootteStap(SchermMaten(), breedte, hoogte, boom, false, nav ? nav->BoomWijdte : -1);
  switch (stap.Soort) {
    case TGrootteStap::Hoogte: ZetVensterHoogte(stap.Waarde); break;
    case TGrootteStap::Breedte:
      // The tab set is aligned before the width changes.
      LijnTabSetLinks();
      ZetVensterBreedte(stap.Waarde);
      break;
    case TGrootteStap::Boom: Navigatie->ZetBoomGrootte(stap.Waarde); break;
    case TGrootteStap::SubForms: PlaatsSubForms(); break;
  }
}

std::vector<TVynBasisForm*> TVynHoofdForm::AangemaakteSubForms() const {
  if (!Navigatie) return SubForms;
  std::vector<TVynBasisForm*> lijst;
  // Only screens already made are listed; null entries for screens not yet made are skipped.
  for (const auto& [naam, sf] : Navigatie->SubForms)
    if (sf) lijst.push_back(sf);
  return lijst;
}

TVynSubForm* TVynHoofdForm::HuidigScherm() const {
  if (Navigatie && Navigatie->HuidigeSubForm) return Navigatie->HuidigeSubForm;
  // The navigation's screen comes first; the cast gives null for a form that is not a TVynSubForm.
  return dynamic_cast<TVynSubForm*>(HuidigeSubForm);
}

bool TVynHoofdForm::ToetsNaarSubForm(int toets, Qt::KeyboardModifiers modifiers, bool herhaald) {
  TVynSubForm* sf = HuidigScherm();
  // Gives false when there is no current screen, so the key goes on being handled elsewhere.
  return sf && sf->ToetsNeer(toets, modifiers, herhaald);
}

void TVynHoofdForm::ZetKleur(char letter) {
  if (letter == KleurLetter) return;
  // Ends the screen update on every way out, including exceptions from applying the scheme.
  struct Slot {
    TVynHoofdForm& f;
    explicit Slot(TVynHoofdForm& h) : f(h) { f.BeginSchermUpdate(); }
    ~Slot() { f.EindSchermUpdate(); }
  } slot(*this);
  // The old bar colour is taken before the palette changes, for PasKleurenToe.
  const TColor oudeBalk = Palet.Balk;
  KleurLetter = letter;
  // 'R' is applied, but it is neither remembered in LaatsteKleur nor stored.
  if (letter != 'R') {
    LaatsteKleur = letter;
    // inibestand_ is checked directly because this can run without settings, where Inibestand()
    // would throw.
    if (inibestand_) schrijfVeilig([&] { inibestand_->WriteString(Toepassing, "Kleur", std::string(1, letter)); });
  }
  PasSchemaToe(oudeBalk);
}

// --- Activation, messages, closing ---

void TVynHoofdForm::ActiveerHuidigeForm() {
  if (HeeftActieveDialoog()) {
    SluitActieveDialoog();
  } else if (HuidigeSubForm && HuidigeSubForm->Venster()) {
    TBericht b{VM_ZETFOCUS, 0, 0, 0};
    HuidigeSubForm->Bericht(b);
  }
}

void TVynHoofdForm::VerwerkWijziging() {
  if (ActieveDialoog) {
    TBericht b{VM_WAARDEGEWIJZIGD, 0, 0, 0};
    ActieveDialoog->Bericht(b);
  } else if (HuidigeSubForm) {
    HuidigeSubForm->VerwerkUpdateStatus();
  }
}

void TVynHoofdForm::Bericht(TBericht& b) {
  if (b.Msg == VM_MAAKSUBFORMS) {
    // The first such message writes the held settings; for later ones the reset does nothing.
    BewaarStartInstellingen();
    // What is changed from now on is the user's: not kept, it is said.
    MeldNietBewaardeWijzigingen(true);
    if (nieuwsBijStart_) {
      nieuwsBijStart_ = false;
      // nieuwsBijStart_ is cleared first, so the news reader is started once.
      ShowRSSProductServicePlus(1, true, ProductTekst(Inibestand()->LangeTitel));
    }
    if (Navigatie) Navigatie->MaakSubFormsBericht(static_cast<int>(b.WParam));
    return;
  }
  if (b.Msg == VM_ACTIVEERHOOFDFORM) {
    if (!Afsluiten && HeeftActieveDialoog()) ActiveerHuidigeForm();
    return;
  }
  if (b.Msg == VM_CONTROLBETREDEN) {
    // WParam, when nonzero, points at a pointer to the control. The same control entered twice in
    // a row is not passed on.
    const void* control = b.WParam ? *reinterpret_cast<const void* const*>(b.WParam) : nullptr;
    if (control != LaatstBetredenControl) {
      LaatstBetredenControl = control;
      if (HuidigeSubForm) HuidigeSubForm->Bericht(b);
    }
    return;
  }
  if (b.Msg == VM_AUTOSAVE) {
    if (!Afsluiten) AutomatischOpslaan();
    return;
  }
  // Every message not handled above goes to the base class.
  TVynForm::Bericht(b);
}

bool TVynHoofdForm::MagAfsluiten() {
  bool mag = FormMagSluiten();
  // Every screen is asked even after one refuses, so each one gets its own close query.
  for (TVynBasisForm* sub : SubForms)
    if (sub && !sub->CloseQuery(true)) mag = false;
  return mag;
}

void TVynHoofdForm::BijAfsluiten() {
  ZetOpslaanTimer(false);
  MeldNietBewaardeWijzigingen(false);
  if (!inibestand_) return;
  // The window position and Correct_afgesloten are written only when the settings exist.
  if (IVensterPlaatsing* v = VensterPlaatsing()) schrijfVeilig([&] { BewaarVensterPositie(*v, *inibestand_, Toepassing); });
  schrijfVeilig([&] { inibestand_->WriteBool(Toepassing, "Correct_afgesloten", true); });
  CorrectAfgesloten = true;
}

void TVynHoofdForm::NaSluiten() {
  BijAfsluiten();
  // Set after saving, so from here on resize, autosave and activation messages are ignored.
  Afsluiten = true;
  for (TVynBasisForm* sub : SubForms)
    if (sub) sub->ZetOpgeschort(true);
  VerwerkBerichten();
}

}  // namespace vyn
