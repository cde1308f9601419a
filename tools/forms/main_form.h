#pragma once
// The main form's core: the start-up sequence, the settings, the colour
// scheme, closing and the routing of messages, without widgets. What it needs
// of its window (timers, cursor, the results window, the screen, the window's
// placement) it asks through virtual hooks, which the Qt shell
// (main_window.h) fills and tests replace.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/controls/base_form.h"
#include "tools/controls/palette.h"
#include "tools/core/clock.h"
#include "tools/files/document.h"
#include "tools/files/ini_file.h"
#include "tools/forms/rss_service.h"
#include "tools/forms/window_position.h"
#include "tools/forms/sub_form.h"
#include "tools/paint/colours.h"
#include "tools/settings/settings.h"

class QWidget;

namespace vyn {

class TVynDialoogHoofd;
class TVynHoofdForm;
class TPaginaNavigatie;
class TIniUitstel;

// The main form a widget works for: the main window it stands in, or the one
// that owns the dialog it stands in (through the dialogs' owners); nullptr
// when it stands in none.
TVynHoofdForm* HoofdFormVan(const QWidget* w);
// Last year's data folder.
extern std::string VorigJaarMap;
// The command line's parameters, without the program; main sets them before
// the main form is made.
extern std::vector<std::string> ProgrammaParameters;

// What the main form needs to know of the screen.
struct TSchermGegevens {
  int Breedte = 1024;
  int Hoogte = 768;
  int PixelsPerInch = 96;
  bool MeerDan256Kleuren = true;
};

class TVynHoofdForm : public TVynForm, public IHoofdFormInstellingen, public IKleurPaletHouder {
 public:
  TVynHoofdForm();
  ~TVynHoofdForm() override;

  // The inherited creation, then BouwVyn.
  void Create() override;
  void Destroy() override;

  // --- Settings ---
  // Throws EVynFouten "Inibestand nog niet gecreeerd" before CreateIniBestanden.
  TKorvalisINI* Inibestand() override;
  TIniFile* NetwerkIni() const { return netwerkIni_.get(); }
  bool NetwerkIniSchrijfbaar = false;

  // --- Fields ---
  std::vector<TVynBasisForm*> SubForms;  // created sub-forms, in creation order (owned by Navigatie)
  // The registry, history and table of contents of the page forms (made by Create).
  std::unique_ptr<TPaginaNavigatie> Navigatie;
  TVynBasisForm* HuidigeSubForm = nullptr;
  TVynForm* ActieveDialoog = nullptr;
  char KleurLetter = ' ';
  // The scheme's colours of this window, its pages and the dialogs it owns.
  TKleurPalet Palet;
  const TKleurPalet& KleurPalet() const override { return Palet; }
  char LaatsteKleur = 'G';
  bool AutoOpslaanAan = false;
  bool EenvoudigValutaSymbool = false;
  // The currency sign of this window's screens and letters: the euro sign
  // (0x80 in Windows-1252), or a blank with EenvoudigValutaSymbool.
  std::string ProgrammaValutaTeken = "\x80";
  bool OverstrikeMode = false;
  bool Hints = true;
  std::int32_t RSSMode = 2;
  bool KadersOmVelden = false;
  std::vector<std::string> OpstartLog;
  bool LogTijdAan = true;
  TDateTime LaatsteLogTijd = 0;
  const void* LaatstBetredenControl = nullptr;
  bool CorrectAfgesloten = true;
  bool Afsluiten = false;
  std::string VorigBestand;
  // The open document: its file, the version of it this window holds, whether
  // it changed and the answers given about saving it.
  TDocument Document;
  TDocument* BewerktDocument() override { return &Document; }
  std::int32_t DocumentId = 0;
  // This window's return folder: the file choosers start there, and the text
  // and office folders default to it. The settings' at the start, then the
  // folder of every file this window opens or saves.
  std::string HuidigeMap;
  bool Vergrendeld = false;
  std::string Toepassing;
  bool OpstartKlaar = false;
  TDateTime OpstartKlaarTijd = 0;
  bool HelpOpNetwerk = false;
  std::int32_t HuidigeTocIndex = -1;
  std::vector<std::string> RecenteBestanden;
  bool OpslaanTimerAan = false;
  bool RSSTimerAan = false;
  // Set when the main form goes; the news worker reads it from its own thread.
  std::atomic<bool> RSSStop{false};
  // The news reader the program installed (none: no news) and the code the news timer shows.
  std::unique_ptr<IRSSLezer> RSSLezer;
  std::int32_t RSSTimerTag = 0;
  // The help file in use; empty: no help installed.
  std::string HelpBestand;
  bool HelpGezocht = false;  // the user was asked for the help file
  std::string PrintInstellingenMap;
  // The program's folder under the user's documents ("Maker/Year"), set in
  // InitIniConst; print settings go there when no office folder is set up.
  std::string DocumentenSubmap;
  std::string PrintInstellingenBestand;
  // The printer in force; asked of the print system when first needed (GeefHuidigePrinter).
  std::string HuidigePrinter;
  std::string Lettertype;
  std::int32_t LetterGrootte = 9;
  std::int32_t HintPauze = 100;

  // Start-up timing: appends the text; the line before it gets its duration.
  void LogTijd(const std::string& tekst);

  // --- Virtual operations ---
  // The window has been painted for the first time: the start's settings are
  // saved and the screens not made yet are made, one per VM_MAAKSUBFORMS.
  void EersteKeerGetekend();
  // A sub-form has just been made (the navigation's PasOpmaakToe).
  void NieuweSubForm(TVynSubForm& sf);
  virtual void ZetVergrendeld(bool aan);
  virtual void ControleerScherm();
  virtual void VerwerkIniBestand();
  virtual bool KiesHuidigePrinter();
  virtual void InitIniConst();
  virtual void NaCreateIni() {}
  virtual void GeefProgrammaDataMap(std::string& map);
  virtual void StartHetProgramma();
  virtual void RegistreerSubForms() {}
  virtual void BouwBoom();
  virtual void LaadWachtCursor() {}
  virtual void InitInfoBalk() {}
  virtual bool MagBestandLezen(const std::string&) { return true; }
  virtual void OpenAllesEnRekenDoor();
  // Opens a requested file and goes to the sub-form and page.
  virtual bool AutoOpen(const std::string& bestand, const std::string& subform, int kenmerk,
                        const std::string& pagina);
  virtual bool ControleerEnOpen(const std::string& volledigeNaam);
  virtual void BestandVerlaten(const std::string&) {}
  // "Opslaan als" writes the document under another name than its own: it is
  // a copy from here on. With true just before that write; with false when
  // the write failed and the document keeps its own name again.
  virtual void OnderAndereNaam(bool) {}
  virtual void HeropenNaCrash(const std::string& bestand);
  virtual TKorvalisINI* GeefInibestand() { return Inibestand(); }
  virtual void ZetKleurenPalet();
  // The row of KleurLetter into the palette; false when the letter has none here.
  bool ZetPaletRij();
  // Palette, backgrounds and then the walk.
  void PasSchemaToe(TColor oudeBalk);
  virtual bool AutomatischOpslaan();
  virtual void WijzigBestandsMenu() {}
  virtual void BouwVyn();
  virtual void ActiveerHuidigeForm();
  virtual void BijTonenDialoog(TVynForm*) {}
  virtual void WaarschuwingenNaarToc();
  virtual void NaControle() {}
  virtual void GeefProductenlijst(std::string& lijst);
  virtual bool MagHelpdeskMailen(std::vector<std::string>&) { return true; }
  virtual void GeefDocumentExtensie(std::string& tekst);
  virtual void ResetAlles();
  virtual void GaNaarEersteSubForm();
  virtual bool GaNaarSubForm(const std::string& naam, const std::string& paginaNaam, int paginaIndex);
  virtual void Activeerdialoog(const std::string&) {}
  virtual void ActiveerdialoogMetParameter(const std::string&, void*) {}
  virtual bool GaNaarTocTekst(const std::string& tekst);
  virtual void SluitActieveDialoog() {}
  // A modeless dialog is open; a window that starts its dialogs elsewhere tells it here.
  virtual bool HeeftActieveDialoog() const { return ActieveDialoog != nullptr; }
  virtual void Calchoofdform() {}
  virtual void VoorControle() {}
  virtual void VolgendeSubForm();
  virtual void VorigeSubForm();
  virtual bool HeeftVolgendeSubForm();
  virtual bool HeeftVorigeSubForm();
  virtual bool VraagOpslaan();
  // The save question before a command after which the document stays open
  // (print, the checks): "Nee" leaves it changed, so leaving it asks again.
  virtual bool VraagOpslaanBlijftOpen();
  virtual void VulCaption();
  virtual bool ControleerBestand(const std::string& volledigeNaam);
  virtual void OpenNetwerkIni(const std::string& naam);
  virtual bool Nieuw();
  virtual bool OpenDialoog();
  virtual bool OpenBestand(const std::string& bestand);
  virtual bool Opslaan();
  virtual bool OpslaanAls();
  virtual void BijAfsluiten();
  virtual bool KiesMap(std::string& map, const std::string& sleutel, const std::string& titel);
  virtual void Knippen() {}
  virtual void Kopieren() {}
  virtual void Plakken() {}
  virtual bool KanOngedaanMaken() { return false; }
  virtual void OngedaanMaken() {}
  virtual void BewerkNotitie() {}
  virtual bool GaNaarTocNaam(const std::string& tekst);
  virtual void Terug();
  virtual void Vooruit();
  virtual void DrukSubFormAf();
  virtual void AfdrukScherm() {}
  virtual void Rekenmachine() {}
  virtual void Help() {}

  // Hook after the open dialog closed.
  virtual void NaOpenDialoog() {}
  // The window's dialog side, which starts its dialogs; none: the window has none.
  virtual TVynDialoogHoofd* DialoogHoofd() { return nullptr; }

  // --- Document file (document_commands.cpp) ---
  // The caption VulCaption made: title, version, open file, lock.
  std::string Caption;
  // The read core, without the save question; false leaves no file open.
  virtual bool Leesgegevens(const std::string& bestand);
  // The save core; throws when a screen could not write its data (the
  // modified flag then stays set). The file is reached once, as below.
  void Schrijfgegevens();
  // The same into the open return's file reached before (BereikHuidigBestand):
  // the look at another copy's save and the save judge the same file.
  void Schrijfgegevens(const platform::TPlek& plek);
  // The open return's file as it lies on disk (its extension as found there).
  std::string HuidigBestandOpSchijf();
  // That file reached once for a save, with its name as found on disk in
  // opSchijf: empty, or why it cannot be saved (a link another account could
  // have put at its name or on the way), naming the file.
  std::string BereikHuidigBestand(platform::TPlek& plek, std::string& opSchijf);
  // The open file at the head of the recent list, the menu and the settings.
  void BijwerkenRecenteBestanden();
  // Start-up: reads the file named on the command line; true when read.
  bool OpenDocumentViaParameter();

  // Pauses the autosave timer for a scope; its previous state comes back.
  class TOpslaanTimerPauze {
   public:
    explicit TOpslaanTimerPauze(TVynHoofdForm& f) : f_(f), aan_(f.OpslaanTimerAan) { f_.ZetOpslaanTimer(false); }
    ~TOpslaanTimerPauze() { f_.ZetOpslaanTimer(aan_); }
    TOpslaanTimerPauze(const TOpslaanTimerPauze&) = delete;
    TOpslaanTimerPauze& operator=(const TOpslaanTimerPauze&) = delete;

   private:
    TVynHoofdForm& f_;
    bool aan_;
  };

  // --- Settings steps ---
  void CreateIniBestanden();
  void HaalBestandsNamen();
  void HaalPersoonlijkeInstellingen(const std::string& sectie);
  void SetOpslagPrinter();
  void SetHelpBestand();
  // The help file when help is asked for: looked up again, and once per run
  // the user is asked to find it; empty when there is none.
  std::string ZoekHelpBestand();
  // A local folder for the help file; false when the user cancels.
  bool KiesLokaleHelpMap(std::string& map);
  void LeesMapInstelling(const std::string& sectie, const std::string& sleutel, std::string& map,
                         const std::string& standaard);
  bool IniWaardeBestaat(const std::string& sectie, const std::string& sleutel);
  void GeefHuidigePrinter(std::string& naam);

  void ZetAutomatischeOpslag(bool aan);
  void ZetHints(bool aan);
  bool GeefHints() const { return Hints; }
  void ZetEenvoudigValutaSymbool(bool aan);
  void ZetOverstrikeMode(bool aan);
  void ZetRSSMode(std::int32_t modus);

  // --- Product news ---
  void ZetRSSLezer(std::unique_ptr<IRSSLezer> lezer) { RSSLezer = std::move(lezer); }
  // The result callback the reader is made with (GUI thread).
  TRSSResultaatFunctie RSSResultaatFunctie();
  void RSSResultaat(const std::string& titel, int code);
  void ShowRSSProductService(int modus, bool bijOpstarten);
  void ShowRSSProductServicePlus(int modus, bool bijOpstarten, const std::string& productTekst);
  // Every tick of the news timer.
  void OnRSSTimer();
  // The product title without a leading "Korvalis " or "Brevito Desktop ".
  static std::string ProductTekst(const std::string& titel);

  // --- Helpdesk e-mail ---
  // True when the desktop's opener was asked to open the prepared mail. The
  // box with the address and the mail's text comes when there is no opener,
  // and when the opener ends without success (no mail program).
  bool MailHelpDesk(const std::vector<std::string>* extraRegels);
  void VoegFoutmeldingenToe(std::vector<std::string>& regels);
  virtual void ToonFoutmeldingen();
  // The sending module's lines of the mail (errors become one line).
  void VoegZendaalRegelsToe(std::vector<std::string>& regels);

  // The message of the status bar (bold, the whole bar); empty: no message.
  virtual void ZetMelding(const std::string& /*tekst*/) {}

  // --- Appearance ---
  void ZetKleur(char letter);
  // The main form's font; then the window, every created sub-form and the tab set re-themed.
  void ZetLettertype(const std::string& naam, int grootte);
  // The system colours changed: scheme S takes them again; every window repaints.
  void SysteemKleurenGewijzigd();
  // The window was resized to that size (not while closing).
  void VensterGrootteGewijzigd(int breedte, int hoogte);
  // The created sub-forms (those of the page navigation when there is one).
  std::vector<TVynBasisForm*> AangemaakteSubForms() const;
  // The current screen, if it is a page form.
  TVynSubForm* HuidigScherm() const;
  // A key of the main window, for the current screen first; true: used up.
  bool ToetsNaarSubForm(int toets, Qt::KeyboardModifiers modifiers, bool herhaald);
  void HerberekenHuidigeSubForm(bool volledig);

  // --- Open requests of other programs ---
  // The command line's parameters after the program's name.
  std::vector<std::string> Opdrachtregel;
  // A request of the command line or the settings keys carried out; True
  // also while a modal dialog is open.
  bool CheckAutoOpenBestand();
  // Reads and deletes the request keys; True when the request still counts.
  bool ReadNewAangifteUitINI(std::string& bestand, std::string& subform, int& kenmerk, std::string& pagina);
  // The application became active (again) or stopped being active.
  void OldApplicationActivate();
  void OnApplicationDeActivate();

  // --- Closing ---
  // The inherited question and every created sub-form's, all asked.
  bool MagAfsluiten();
  // After the window closed: BijAfsluiten, then the sub-forms suspended.
  void NaSluiten();

  void Bericht(TBericht& bericht) override;
  // A page that a screen fills when it is first needed takes the scheme and
  // font in force, as a screen made after start-up does.
  void NieuwePagina(QWidget& pagina);

 protected:
  friend class THoofdNavigatie;
  // The page navigation the main form owns; the window gives it its tree and tab set.
  virtual std::unique_ptr<TPaginaNavigatie> MaakNavigatie();
  void VerwerkWijziging() override;

  // --- What the window supplies ---
  virtual TSchermGegevens Scherm() const { return {}; }
  virtual IVensterPlaatsing* VensterPlaatsing() { return nullptr; }
  virtual void ZetOpslaanTimer(bool aan) { OpslaanTimerAan = aan; }
  virtual void ZetRSSTimer(bool aan) { RSSTimerAan = aan; }
  // A modal window is open (the news waits for it).
  virtual bool ModaalVensterOpen() const { return false; }
  virtual void ZetWachtCursor(bool /*aan*/) {}
  virtual bool ToepassingStopt() const { return false; }
  virtual void VerwerkBerichten() {}
  virtual void ToonOpstartLog();
  // The palette changed: colour the window, the sub-forms, tab set and tree.
  virtual void PasKleurenToe(TColor /*oudeBalk*/) {}
  // Font and hints of the window.
  virtual void ZetVensterLettertype(const std::string& /*naam*/, int /*grootte*/) {}
  // The theming walk over the window and every created sub-form; the tab set
  // comes to the front with the font in its own style.
  virtual void PasOpmaakToeOpVensters(int /*grootte*/, const std::string& /*naam*/) {}
  // The same walk and the scheme's background for one sub-form made later.
  virtual void PasOpmaakToeOpSubForm(TVynSubForm& /*sf*/) {}
  // The same walk over one page of a sub-form, filled later.
  virtual void PasOpmaakToeOpPagina(QWidget& /*pagina*/) {}
  // Screen updates of the window suspended while the scheme changes (nested).
  virtual void BeginSchermUpdate() {}
  virtual void EindSchermUpdate() {}
  // The window and every created sub-form repaint.
  virtual void HertekenVensters() {}
  // The window's part of a resize step.
  virtual void ZetVensterHoogte(int /*hoogte*/) {}
  virtual void ZetVensterBreedte(int /*breedte*/) {}
  virtual void LijnTabSetLinks() {}
  virtual void PlaatsSubForms() {}
  // The window lays itself out again now (its minimum size follows the tree at once).
  virtual void HerLayout() {}
  // A small screen scales the window by m/d (84/100); the page forms scale themselves.
  virtual void SchaalVenster(int /*m*/, int /*d*/) {}
  virtual void ZetVensterHints(bool /*aan*/) {}
  virtual void ZetHintPauze(int /*ms*/) {}
  // Centres the window on the screen in the normal state.
  virtual void CentreerVenster() {}
  // The folder chooser (VraagDir) and the fixed-drive test, replaceable in tests.
  virtual bool VraagMap(const std::string& titel, std::string& map, const std::string& standaard);
  virtual bool VasteSchijf(const std::string& pad) const;
  // The program file's full path.
  virtual std::string ProgrammaPad() const;
  virtual std::vector<std::string> PrinterNamen() const;
  virtual std::string StandaardPrinterNaam() const;
  // The window raised and activated.
  virtual void BrengNaarVoren() {}
  // A modal dialog of the application is open.
  virtual bool ModaleDialoogOpen() const;
  // The inherited close question (the main window asks to save).
  virtual bool FormMagSluiten() { return VraagOpslaan(); }

 private:
  friend class TBestandsOpdracht;
  int opdrachtDiepte_ = 0;  // nested file commands; the outermost ends with the screen's update
  std::unique_ptr<TKorvalisINI> inibestand_;
  std::unique_ptr<TIniFile> netwerkIni_;
  bool schrijfVeilig(const std::function<void()>& schrijf);
  bool vraagOpslaan(bool verlaten);
  bool opdrachtregelGebruikt_ = false;
  bool printerOpen_ = false;  // KiesHuidigePrinter ran; the print system not asked yet
  std::string gewenstePrinter_;
  bool opmaakBekend_ = false;  // scheme and font applied at start-up
  bool restGepland_ = false;   // VM_MAAKSUBFORMS posted for the screens not made yet
  bool nieuwsBijStart_ = false;  // the start-up news is asked for at the first VM_MAAKSUBFORMS
  std::unique_ptr<TIniUitstel> startUitstel_;  // the start's settings saves, held until the first paint
  void BewaarStartInstellingen();
};

}  // namespace vyn
