#pragma once
// The program's main window: the navigation tree at the left, the tab set
// above the page area, the page buttons below it and the status bar; the
// settings identity of the program, its storage folders, the caption, and the
// detection of the sending module at start-up.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>

#include "app/printouts/print_dialog.h"
#include "app/return/aangifte.h"
#include "app/screens/change_announcement.h"
#include "app/screens/program_context.h"
#include "app/screens/page_history.h"
#include "app/screens/screen_registration.h"
#include "app/screens/sending_module_service.h"
#include "tools/sending/status_list.h"
#include "tools/forms/dialog_form.h"
#include "tools/forms/main_window.h"
#include "tools/forms/page_form.h"

class QAction;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolButton;

namespace vyn {

class TInfoBar;
class TfBookmarkDlg;
class TfrmPrIns;
class TSpecBtn;
class TVynTreeNode;
class TVynUpdate;
class TVynAlmanak;

// The parts the program plugs into its main window: the sending module's own
// dialogs and the print dialog's editor window. None: not available.
struct TProgrammaOnderdelen {
  // The storage-area dialog: OK gives the start box's state; none: cancelled.
  std::function<std::optional<bool>(QWidget* eigenaar, bool opstarten)> ZendaalOpslag;
  std::function<void(QWidget* eigenaar)> ZendaalDownload;
  std::function<std::unique_ptr<IAfdrukEditor>(QWidget* eigenaar)> AfdrukEditor;
};
// The program's own parts.
TProgrammaOnderdelen ProgrammaOnderdelen();

class TfSchMain : public TVynHoofdVenster, public IProgrammaVenster {
  Q_OBJECT
 public:
  // Makes the page forms that work on the window's return for the window (the
  // program's own: ProgrammaSchermen).
  using TSchermenMaker = std::function<std::vector<TSchermRegistratie>(TAangifte& aangifte, IProgrammaVenster& venster)>;

  // The window owns `aangifte` (none: a new, empty one): its screens and dialogs
  // work on it, and a change to it marks the document changed and runs the update cycle.
  TfSchMain(QWidget* ouder, const TSchermenMaker& schermen, std::unique_ptr<TAangifte> aangifte = nullptr);
  ~TfSchMain() override;

  // --- Components the framework and the commands use ---
  TVynTreeView* TreeView = nullptr;
  TNbTabset* TabSet = nullptr;
  QStackedWidget* pSubForms = nullptr;
  TInfoBar* StatusBalk = nullptr;
  QSplitter* Splitter = nullptr;
  // The screen buttons (one group, one of them down) and the page buttons.
  TSpecBtn* bPersonalia = nullptr;
  TSpecBtn* bSchenking = nullptr;
  TSpecBtn* bHistorie = nullptr;
  TSpecBtn* spbVorigePagina = nullptr;
  TSpecBtn* spbVolgendePagina = nullptr;
  QAction* Opslaan1 = nullptr;            // "O&pslaan"
  QAction* Hints1 = nullptr;              // "&Hints"
  QAction* AutomatischOpslaan1 = nullptr;  // "Automatische &opslag"
  std::vector<std::pair<char, QAction*>> KleurItems;
  QAction* Verzenden1 = nullptr;            // "&Verzenden"
  QAction* VerzendbestandAanmaken1 = nullptr;  // "Verzendbestand aanmaken"
  QAction* StartZendaal1 = nullptr;         // "Start Zendaalmodule"
  QAction* DownloadenZendaal1 = nullptr;    // "Downloaden Zendaal"
  QAction* OnlineUpdatecheck1 = nullptr;    // "Online updatecheck..."

  // --- Fields ---
  TAangifte& Aangifte() const { return *aangifte_; }
  bool ZendaalGeactiveerd = false;
  bool VerzendenToegestaan = true;
  // This window's text and office folders (with '/'): from the settings at its
  // start, else its return folder; the storage-area items and the office
  // dialog change them.
  std::string TekstenMap;
  std::string KantoorMap;
  std::string HuidigKnoopPad;
  // The update check and the maker's web pages.
  std::unique_ptr<TVynUpdate> VynUpdate1;
  // The almanac topics of the shown page (Shift+F1).
  TVynAlmanak* VynAlmanak1 = nullptr;

  // --- Helpers ---
  static void ZetHoofdFormKnoppen(TfSchMain& hoofd);
  void ZetMenuVinkjes();
  void GetOpslaggebied(const std::string& sleutel, const std::string& basis, std::string& map,
                       const std::string& submap);
  void HaalKaleBestandsnaam(std::string& naam) const;
  static void GaNaarPagina(TfSchMain& hoofd, const std::string& pad = {});
  // The window's part for its screens and dialogs.
  QWidget* Venster() override { return this; }
  void NaarPagina(const std::string& pad) override { GaNaarPagina(*this, pad); }
  void WerkKnoppenBij() override { ZetHoofdFormKnoppen(*this); }
  void ToonAfdrukken() override;
  TAfdrukKeuzes& AfdrukKeuzes() override { return afdrukKeuzes_; }
  void OpmaakVoorPagina(QWidget& pagina) override { NieuwePagina(pagina); }
  std::string KantoorOpslaggebied() override { return KantoorMap; }
  // What the print dialog gets from this window.
  TAfdrukHulp AfdrukHulp();
  // What the window offers the sending code, given with each call: the
  // storage areas' reading, the Processing list's run and the lists' questions.
  TZendaalHost ZendaalHulp();
  TVerwerkHost VerwerkHulp();
  static TLijstVragen LijstVragen();
  // The results window with a list of the sending code.
  void ToonLijst(const std::string& titel, const std::vector<std::string>& regels);
  bool ActiveerZendaal();
  void SluitZendaal();
  void ToonZendaal();
  void DetecteerZendaal();
  void VulCaption() override;

  // --- The return file (program_files.cpp) ---
  void GeefDocumentExtensie(std::string& tekst) override;
  bool OpenBestand(const std::string& bestand) override;
  void OnderAndereNaam(bool aan) override;

  // --- Menus, tool buttons, commands and page history (main_menu.cpp) ---
  QMenu* HoofdMenuBestand = nullptr;
  QAction* RecentScheiding = nullptr;
  std::vector<QAction*> RecentItems;  // "&1. ..." to "&9. ...", Tag 1 to 9
  std::vector<std::pair<int, QAction*>> RSSItems;
  QAction* BSNVerminkt1 = nullptr;
  QToolButton* sbNew = nullptr;
  QToolButton* sbFileOpen = nullptr;
  QToolButton* sbBewaar = nullptr;
  QToolButton* sbPrinter = nullptr;
  QToolButton* sbRekenMachine = nullptr;
  QToolButton* sbHelp = nullptr;
  QToolButton* sbKapitalisatie = nullptr;
  QToolButton* sbAlmanak = nullptr;
  QToolButton* sbWaarschuwingen = nullptr;
  QToolButton* bUndoBackward1 = nullptr;  // "Terug"
  QToolButton* sbFind1 = nullptr;
  QToolButton* bUndoForward1 = nullptr;   // "Verder"
  TPaginaHistorie Historie;
  // The parts plugged in; set before Create to replace the program's own.
  TProgrammaOnderdelen Onderdelen = ProgrammaOnderdelen();
  // The bookmarks dialog, made once and kept while the window lives.
  QPointer<TfBookmarkDlg> Bladwijzers;

  void BouwHoofdMenu();
  void StartCommandos();
  TVynDialoogHoofd& Dialogen();
  TVynDialoogHoofd* DialoogHoofd() override { return dialogen_.get(); }
  void mNieuwClick();
  void mOpenenClick();
  void mOpslaanClick();
  void mOpslaanAlsClick();
  void Converteren1Click();
  void mPrinterinstellingenClick();
  void mAfdrukinstellingenClick();
  void mPrintenClick();
  void mPrintScreenClick();
  void mAfsluitenClick();
  void mBestand1Click(int tag);
  void mHerstelClick();
  void mKnippenClick();
  void mKopierenClick();
  void mPlakkenClick();
  void WelkeTabSet(const std::string& scherm);
  void DownloadenZendaal1Click();
  void Verzendbestandaanmaken1Click();
  void mStartZendaalClick();
  void mOptiesClick();
  void KantoorgegevensClick();
  void mOpslagTekstenClick();
  void mOpslagKantoorClick();
  void mInstOpslaggebiedenZendaalClick();
  void mKleurClick(char letter);
  void mHintsClick();
  void mAutoOpslagClick();
  void mBSNverminktprintenClick();
  void mRSSBerichtenClick(int modus);
  void sbFind1Click();
  void Addbookmark1Click();
  void Editbookmark1Click();
  void sbRekenMachineClick();
  void mHelpDitSchermClick();
  void mAlmanakClick();
  void mLeesmijClick();
  void mVersieClick();
  void sbWaarschuwingenClick();
  void bUndoBackward1Click();
  void bUndoForward1Click();
  void OnthoudPagina(TVynTreeNode* knoop);
  void GaNaarHistorieItem(const std::string& pad);
  void WijzigBestandsMenu() override;
  void Knippen() override;
  void Kopieren() override;
  void Plakken() override;
  bool KanOngedaanMaken() override;
  void OngedaanMaken() override;
  void AfdrukScherm() override;
  void Rekenmachine() override;
  void Help() override;
  void SluitActieveDialoog() override;
  bool HeeftActieveDialoog() const override;

 protected:
  void InitIniConst() override;
  void VerwerkIniBestand() override;
  void StartHetProgramma() override;
  void RegistreerSubForms() override;
  void BouwVyn() override;
  void GeefProductenlijst(std::string& lijst) override;
  void BijAfsluiten() override;
  // Menu keys that a focused edit took for itself still reach their command.
  bool KeyPreview(QKeyEvent* e) override;
  QWidget* TabSetWidget() override;
  // The page buttons below the pages lie beyond the splitter, where the walk does not go.
  void PasOpmaakToeOpVensters(int grootte, const std::string& naam) override;

 private:
  // The open document's file name without folder.
  std::string OpenBestandsnaam() const;
  // A text-only tool button that leaves the focus where it is.
  static QToolButton* Knop(QWidget* ouder, const char* naam, const char* tekst, const char* hint);
  // A rounded graphic button sized to its caption; `groep` 0 for a plain one.
  static TSpecBtn* SpecKnop(QWidget* ouder, const char* naam, const char* tekst, const char* hint, int groep);
  // Outlives the page forms and the change announcement, which are made after it.
  const std::unique_ptr<TAangifte> aangifte_;
  std::unique_ptr<TAangifteLuistering> wijzigingen_;
  std::vector<TSchermRegistratie> schermen_;
  std::unique_ptr<TTabSetAdapter> tabAdapter_;
  std::unique_ptr<TBoomAdapter> boomAdapter_;
  std::unique_ptr<TVynDialoogHoofd> dialogen_;
  // The print settings dialog, kept for the next time.
  QPointer<TfrmPrIns> afdrukInstellingen_;
  // Off at every start; Nieuw and Openen leave them as the user set them.
  TAfdrukKeuzes afdrukKeuzes_;
  // The return's mark of a copy before "Opslaan als" set it.
  int32_t kopieVoor_ = 0;
};

}  // namespace vyn
