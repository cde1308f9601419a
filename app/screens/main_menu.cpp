// The main window's command surface: the menu bar, the tool buttons, the
// "Terug"/"Verder" page history, and the commands behind them.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "app/checks/checks.h"
#include "app/checks/checks_dialog.h"
#include "app/filing/gift_send.h"
#include "app/printouts/print_dialog.h"
#include "app/return/computation.h"
#include "app/return/office_file.h"
#include "app/return/reference_tables.h"
#include "app/screens/about_box.h"
#include "app/screens/bookmark_dialog.h"
#include "app/screens/calculators.h"
#include "app/screens/checks_dialog.h"
#include "app/screens/conversion_dialog.h"
#include "app/screens/office_dialog.h"
#include "app/screens/program_start.h"
#include "app/screens/program_window.h"
#include "app/screens/sending_module_service.h"
#include "app/screens/zendaal_areas_core.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/graph_controls.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/screen_print.h"
#include "tools/controls/status_bar.h"
#include "tools/controls/toolkit_services.h"
#include "tools/core/errors.h"
#include "tools/core/scope_end.h"
#include "tools/files/files.h"
#include "tools/files/tree.h"
#include "tools/forms/search_dialogs.h"
#include "tools/services/almanac.h"
#include "tools/services/update_check.h"
#include "tools/forms/small_windows.h"
#include "tools/print/print_settings.h"
#include "tools/print/gui/print_settings_dialog.h"
#include "tools/sending/status_list.h"
#include "tools/text/strings.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/settings.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/versions.h"

namespace vyn {

namespace {

// The minimum version quoted in the refusal message of Verzendbestandaanmaken1Click; the check
// itself reads VerzendenToegestaan.
constexpr double kMinimaleZendaalVersie = 13.2;
// Used as the caption of a Help item and in the version refusal message.
constexpr const char* kWebsiteHost = "www.brevito.nl";

bool Bestaat(const std::string& pad, bool map) {
  // The path goes through cp::naarUtf8 before the platform layer is asked; `map` chooses the
  // directory test over the regular-file test.
  const std::string p = cp::naarUtf8(pad);
  return map ? platform::IsMap(p) : platform::IsGewoonBestand(p);
}

std::string ZonderSlash(std::string map) {
  while (map.size() > 1 && map.back() == '/') map.pop_back();
  return map;
}

// The main window's side of the dialog starters.
class THoofdDialoogZijde : public TVynDialoogHoofd {
 public:
  // Adapter that answers the dialog starters' questions from the main window. It holds a reference
  // to the window and is created in BouwHoofdMenu into dialogen_.
  explicit THoofdDialoogZijde(TfSchMain& h) : h_(h) {}
  QWidget* HoofdVenster() override { return &h_; }
  TPaginaNavigatie* Navigatie() override { return h_.Navigatie.get(); }
  bool HeeftHuidigeSubForm() override { return h_.HuidigScherm() != nullptr; }
  // Asks VerlaatPagOk about the current screen, which is null when no screen is shown.
  bool MagPaginaVerlaten() override { return VerlaatPagOk(h_.HuidigScherm()); }
  // After a dialog closes, the screen reloads through NaDialoog and then VerwerkUpdateStatus
  // refreshes it; with no screen, nothing happens.
  void SubFormNaDialoog() override {
    if (TVynSubForm* sf = h_.HuidigScherm()) {
      sf->NaDialoog();
      sf->VerwerkUpdateStatus();
    }
  }
  void ZetTabSetEnabled(bool aan) override {
    if (h_.TabSet) h_.TabSet->setEnabled(aan);
  }
  void ZetSpecialeTekst(const std::string& tekst) override {
    if (h_.StatusBalk) h_.StatusBalk->SetSpeciaal(tekst);
  }
  std::string HelpBestand() override { return h_.ZoekHelpBestand(); }
  void SubFormToonHelp() override {
    if (TVynSubForm* sf = h_.HuidigScherm()) sf->ToonHelp();
  }
  bool KadersOmVelden() override { return h_.KadersOmVelden; }
  char KleurLetter() override { return h_.KleurLetter; }
  void DrukSubFormAf() override { h_.DrukSubFormAf(); }

 private:
  TfSchMain& h_;
};

// A key that both a menu item and a widget near the focus claim (a grid's own
// context-menu keys: Ctrl+Z, Ctrl+C, F5, ...) goes to that widget, as its
// context menu comes before the window's menu; Qt would otherwise alternate.
class TMenuToetsFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    // Only shortcut events are handled here; every other event passes on untouched.
    if (e->type() != QEvent::Shortcut) return false;
    auto* se = static_cast<QShortcutEvent*>(e);
    // An unambiguous key is left to Qt's normal dispatch.
    if (!se->isAmbiguous()) return false;
    // Walks from the focused widget up through its parents. At each level it looks for an enabled
    // QShortcut with this key among the direct children. The first one found fires, and the event
    // is consumed.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
      for (QShortcut* s : w->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
        if (s->isEnabled() && s->key() == se->key()) {
          emit s->activated();
          return true;
        }
      }
      // The window's own children are checked before the walk stops, so parent windows are never
      // searched.
      if (w->isWindow()) break;
    }
    // When no widget claims the key, the action the filter sits on fires if it is enabled. The
    // event is consumed either way, so Qt's own ambiguity handling never runs.
    if (auto* a = qobject_cast<QAction*>(o); a && a->isEnabled()) a->trigger();
    return true;
  }
};

}  // namespace

// ---------------------------------------------------------------- building

void TfSchMain::BouwHoofdMenu() {
  // Created first, because every handler that reaches a dialog goes through Dialogen(), which
  // dereferences dialogen_.
  dialogen_ = std::make_unique<THoofdDialoogZijde>(*this);
  // A single filter, owned by the window, serves every action that gets a shortcut.
  auto* toetsFilter = new TMenuToetsFilter(this);
  QMenuBar* balk = menuBar();
  // Cleared first, so a second call rebuilds the menus instead of appending duplicates.
  balk->clear();

  // Adds an action whose object name is `naam`, which lets other code find it with findChild. A
  // shortcut is window-wide and routed through toetsFilter. The handler is a member-function
  // pointer run inside VangAf.
  const auto item = [&](QMenu* menu, const char* naam, const char* tekst, QKeySequence toets, auto handler) {
    QAction* a = menu->addAction(QString::fromUtf8(tekst));
    a->setObjectName(naam);
    if (!toets.isEmpty()) {
      a->setShortcut(toets);
      a->setShortcutContext(Qt::WindowShortcut);
      a->installEventFilter(toetsFilter);
    }
    // The member pointer is captured by value, so it stays valid after `item` returns.
    connect(a, &QAction::triggered, this, [this, handler] { VangAf([&] { (this->*handler)(); }); });
    return a;
  };
  // An item whose command is a plain call.
  const auto roep = [this](QAction* a, std::function<void()> doe) {
    // For commands given as lambdas instead of member functions; they are wrapped in VangAf just
    // like the others.
    connect(a, &QAction::triggered, this, [doe] { VangAf([&] { doe(); }); });
    return a;
  };

  // --- Bestand ---
  QMenu* bestand = balk->addMenu("&Bestand");
  bestand->setObjectName("mBestand");
  HoofdMenuBestand = bestand;
  item(bestand, "mNieuw", "&Nieuw", QKeySequence(Qt::CTRL | Qt::Key_N), &TfSchMain::mNieuwClick);
  item(bestand, "mOpenen", "&Openen...", QKeySequence(Qt::CTRL | Qt::Key_O), &TfSchMain::mOpenenClick);
  Opslaan1 = item(bestand, "mOpslaan", "O&pslaan", QKeySequence(Qt::CTRL | Qt::Key_S), &TfSchMain::mOpslaanClick);
  // Starts enabled only when the document already carries changes.
  Opslaan1->setEnabled(Document.Gewijzigd());
  item(bestand, "mOpslaanAls", "Ops&laan als...", {}, &TfSchMain::mOpslaanAlsClick);
  item(bestand, "Converteren1", "&Converteren...", {}, &TfSchMain::Converteren1Click);
  bestand->addSeparator();
  item(bestand, "mPrinterinstellingen", "Printerinstellingen...", {}, &TfSchMain::mPrinterinstellingenClick);
  item(bestand, "mAfdrukinstellingen", "Afdrukinstellingen...", {}, &TfSchMain::mAfdrukinstellingenClick);
  item(bestand, "mPrinten", "Af&drukken...", QKeySequence(Qt::CTRL | Qt::Key_P), &TfSchMain::mPrintenClick);
  item(bestand, "mPrintScreen", "&Schermafdruk", QKeySequence(Qt::ALT | Qt::Key_F12), &TfSchMain::mPrintScreenClick);
  bestand->addSeparator();
  item(bestand, "mAfsluiten", "&Afsluiten", {}, &TfSchMain::mAfsluitenClick);
  RecentScheiding = bestand->addSeparator();
  // A hidden separator and nine hidden slots are reserved for recent files; WijzigBestandsMenu
  // later shows and labels as many as are needed.
  RecentScheiding->setVisible(false);
  RecentItems.clear();
  for (int n = 1; n <= 9; ++n) {
    QAction* a = bestand->addAction(QString("&%1.").arg(n));
    a->setObjectName(QString("mBestand%1").arg(n));
    // Each slot carries its number 1..9, and the click passes that number to mBestand1Click.
    a->setData(n);
    a->setVisible(false);
    connect(a, &QAction::triggered, this, [this, n] { VangAf([&] { mBestand1Click(n); }); });
    RecentItems.push_back(a);
  }

  // --- Bewerken ---
  QMenu* bewerken = balk->addMenu("Be&werken");
  bewerken->setObjectName("mBewerken");
  item(bewerken, "mHerstel", "&Herstel", QKeySequence(Qt::CTRL | Qt::Key_Z), &TfSchMain::mHerstelClick);
  bewerken->addSeparator();
  item(bewerken, "mKnippen", "K&nippen", QKeySequence(Qt::CTRL | Qt::Key_X), &TfSchMain::mKnippenClick);
  item(bewerken, "mKopieren", "&Kopiëren", QKeySequence(Qt::CTRL | Qt::Key_C), &TfSchMain::mKopierenClick);
  item(bewerken, "mPlakken", "&Plakken", QKeySequence(Qt::CTRL | Qt::Key_V), &TfSchMain::mPlakkenClick);

  // --- Aangifte ---
  QMenu* aangifte = balk->addMenu("&Aangifte");
  aangifte->setObjectName("mAangifte");
  for (const char* scherm : {"Personalia", "Schenking", "Historie"}) {
    QAction* a = aangifte->addAction(QString("&") + scherm);
    a->setObjectName(QString("m") + scherm);
    // Each item opens its screen by name through WelkeTabSet.
    connect(a, &QAction::triggered, this, [this, s = std::string(scherm)] { VangAf([&] { WelkeTabSet(s); }); });
  }

  // --- Verzenden ---
  QMenu* verzenden = balk->addMenu("&Verzenden");
  verzenden->setObjectName("mVerzenden");
  // The menu's own action is kept so that the whole Verzenden menu can be switched on or off as
  // one.
  Verzenden1 = verzenden->menuAction();
  DownloadenZendaal1 =
      item(verzenden, "DownloadenZendaal1", "Downloaden Zendaal", {}, &TfSchMain::DownloadenZendaal1Click);
  VerzendbestandAanmaken1 = item(verzenden, "Verzendbestandaanmaken1", "Verzendbestand aanmaken", {},
                                 &TfSchMain::Verzendbestandaanmaken1Click);
  StartZendaal1 = item(verzenden, "mStartZendaal", "Start Zendaalmodule", {}, &TfSchMain::mStartZendaalClick);

  // --- Instellingen ---
  QMenu* instellingen = balk->addMenu("&Instellingen");
  instellingen->setObjectName("mOpties");
  // Opening Instellingen first syncs the RSS check marks with RSSMode through mOptiesClick.
  connect(instellingen, &QMenu::aboutToShow, this, [this] { VangAf([&] { mOptiesClick(); }); });
  item(instellingen, "Kantoorgegevens", "&Kantoorgegevens bewerken", {}, &TfSchMain::KantoorgegevensClick);
  instellingen->addSeparator();
  QMenu* opslag = instellingen->addMenu("Opslaggebieden &wijzigen");
  opslag->setObjectName("mOpslaggebieden");
  item(opslag, "mOpslagTeksten", "Tekstbestanden (rtf-/pdf-bestanden)", {}, &TfSchMain::mOpslagTekstenClick);
  item(opslag, "mOpslagKantoor", "Kantoorgegevens", {}, &TfSchMain::mOpslagKantoorClick);
  QAction* zendaalOpslag = item(instellingen, "mInstOpslaggebiedenZendaal", "Opslaggebieden Zendaal wijzigen", {},
                                &TfSchMain::mInstOpslaggebiedenZendaalClick);
  // Both items are enabled only when the optional component callbacks are present; StartCommandos
  // checks them again later.
  zendaalOpslag->setEnabled(static_cast<bool>(Onderdelen.ZendaalOpslag));
  DownloadenZendaal1->setEnabled(static_cast<bool>(Onderdelen.ZendaalDownload));
  instellingen->addSeparator();
  QMenu* kleur = instellingen->addMenu("&Kleur");
  kleur->setObjectName("mKleur");
  // An exclusive action group, so only one colour is checked at a time.
  auto* kleuren = new QActionGroup(this);
  KleurItems.clear();
  const std::pair<char, const char*> kleurItems[] = {{'C', "&Crème"}, {'G', "&Grijs"}, {'B', "&Blauw"}, {'Z', "&Zwart"},
                                                     {'W', "&Wit"},   {'A', "&Aqua"},  {'T', "Z&eegroen"}};
  for (const auto& [letter, tekst] : kleurItems) {
    QAction* a = kleur->addAction(QString::fromUtf8(tekst));
    a->setCheckable(true);
    kleuren->addAction(a);
    // Each letter is paired with its action, so mKleurClick can set the check marks by letter.
    KleurItems.emplace_back(letter, a);
    connect(a, &QAction::triggered, this, [this, l = letter] { VangAf([&] { mKleurClick(l); }); });
  }
  Hints1 = item(instellingen, "mHints", "&Hints", {}, &TfSchMain::mHintsClick);
  Hints1->setCheckable(true);
  AutomatischOpslaan1 = item(instellingen, "mAutoOpslag", "Automatische &opslag", {}, &TfSchMain::mAutoOpslagClick);
  AutomatischOpslaan1->setCheckable(true);
  BSNVerminkt1 =
      item(instellingen, "mBSNverminktprinten", "BSN verminkt printen", {}, &TfSchMain::mBSNverminktprintenClick);
  BSNVerminkt1->setCheckable(true);
  instellingen->addSeparator();
  auto* rss = new QActionGroup(this);
  RSSItems.clear();
  // The modes 0, 2, 1 are listed in menu order rather than numeric order; mRSSBerichtenClick and
  // mOptiesClick match by the value, never by position.
  const std::pair<int, const char*> rssItems[] = {
      {0, "RSS Productservice bij opstarten: geen berichten"},
      {2, "RSS Productservice bij opstarten: alleen berichten voor dit programma"},
      {1, "RSS Productservice bij opstarten: alle berichten"}};
  for (const auto& [modus, tekst] : rssItems) {
    QAction* a = instellingen->addAction(QString::fromUtf8(tekst));
    a->setObjectName(QString("mRSSBerichten%1").arg(modus));
    a->setCheckable(true);
    rss->addAction(a);
    RSSItems.emplace_back(modus, a);
    connect(a, &QAction::triggered, this, [this, m = modus] { VangAf([&] { mRSSBerichtenClick(m); }); });
  }

  // --- Extra: search, the calculator and the four calculators ---
  QMenu* extra = balk->addMenu("E&xtra");
  extra->setObjectName("mExtra");
  // The action is kept so that the search button built below can copy its enabled state.
  QAction* zoeken = item(extra, "Zoeken1", "Zoeken ...", QKeySequence(Qt::Key_F3), &TfSchMain::sbFind1Click);
  item(extra, "mRekenmachine", "&Rekenmachine", QKeySequence(Qt::Key_F5), &TfSchMain::sbRekenMachineClick);
  // Added with `roep` rather than `item`, so its shortcut and key filter are set by hand below. It
  // opens the aid on the return's stored KapitalisatieGegevens.
  QAction* kapitalisatie = roep(extra->addAction("&Kapitalisatie"), [this] { ToonKapitalisatieRekenhulp(this, Aangifte().Scherm.KapitalisatieGegevens); });
  kapitalisatie->setObjectName("mKapitalisatie");
  kapitalisatie->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
  kapitalisatie->installEventFilter(toetsFilter);
  roep(extra->addAction("Waardebepaling Verhuurde woning"), [this] { ToonVerhuurdeWoningRekenhulp(this, Aangifte().Berekening.Parameters.Jaar); })
      ->setObjectName("WaardebepalingVerhWoning");
  roep(extra->addAction("Latentieberekening"), [this] { ToonLatentieRekenhulp(this); })
      ->setObjectName("Latentieberekening1");
  roep(extra->addAction("Overdrachtsbelasting"), [this] { ToonOverdrachtsbelastingRekenhulp(this); })
      ->setObjectName("Overdrachtsbelasting1");

  // --- Bladwijzer: three fixed items, the bookmarks below them when the menu opens ---
  QMenu* bladwijzer = balk->addMenu("B&ladwijzer");
  bladwijzer->setObjectName("Bookmark1");
  // Bookmark entries are appended below the separator by BladwijzerMenuOpenen each time the menu
  // opens.
  connect(bladwijzer, &QMenu::aboutToShow, this, [this, bladwijzer] { BladwijzerMenuOpenen(*this, bladwijzer); });
  item(bladwijzer, "Addbookmark1", "&Toevoegen bladwijzer", {}, &TfSchMain::Addbookmark1Click);
  item(bladwijzer, "Editbookmark1", "&Organiseren bladwijzers", {}, &TfSchMain::Editbookmark1Click);
  bladwijzer->addSeparator();

  // --- Help ---
  QMenu* help = balk->addMenu("&Help");
  help->setObjectName("mHelp");
  item(help, "mHelpDitScherm", "&Help bij dit scherm", QKeySequence(Qt::Key_F1), &TfSchMain::mHelpDitSchermClick);
  help->addSeparator();
  item(help, "mAlmanak", "Almanak", QKeySequence(Qt::SHIFT | Qt::Key_F1), &TfSchMain::mAlmanakClick);
  help->addSeparator();
  roep(help->addAction(kWebsiteHost), [this] { VynUpdate1->OpenWebsite(); })->setObjectName("KorvalisFiscaalnl1");
  OnlineUpdatecheck1 = roep(help->addAction("Online updatecheck..."), [this] { VynUpdate1->CheckUpdate(); });
  OnlineUpdatecheck1->setObjectName("Onlineupdatecheck1");
  // Hidden when the menu is built.
  OnlineUpdatecheck1->setVisible(false);
  roep(help->addAction("RSS Productservice"), [this] { ShowRSSProductService(1, false); })
      ->setObjectName("mRSSProductservice");
  roep(help->addAction("Vantoral - Professional"), [this] { VynUpdate1->OpenProfessional(); })
      ->setObjectName("Vantoralnl1");
  roep(help->addAction("Support desk e-mailen"), [this] {
    // The two storage folders are added to the mail as extra lines.
    const std::vector<std::string> extra{"Opslaggebied teksten: " + TekstenMap, "Opslaggebied kantoor: " + KantoorMap};
    MailHelpDesk(&extra);
  })->setObjectName("Helpdeskemailen1");
  help->addSeparator();
  item(help, "mLeesmij", "Leesmij", {}, &TfSchMain::mLeesmijClick);
  item(help, "mVersie", "In&fo", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F1), &TfSchMain::mVersieClick);

  // --- Tool buttons: the file panel before the screen panel, one row ---
  auto* knoppen = findChild<QWidget*>("VynPanel2");
  // The tool buttons are built only when VynPanel2 exists with a horizontal layout; otherwise
  // their members are not set here, and StartCommandos tests sbAlmanak before use.
  auto* knoppenLaag = knoppen ? qobject_cast<QHBoxLayout*>(knoppen->layout()) : nullptr;
  if (knoppenLaag) {
    auto* bestandKnoppen = new QWidget(knoppen);
    bestandKnoppen->setObjectName("VynPanel1");
    auto* l1 = new QHBoxLayout(bestandKnoppen);
    l1->setContentsMargins(0, 0, 8, 0);
    l1->setSpacing(2);
    sbNew = Knop(bestandKnoppen, "sbNew", "Nieuw", "Nieuwe aangifte maken");
    sbFileOpen = Knop(bestandKnoppen, "sbFileOpen", "Openen", "Openen aangifte");
    sbBewaar = Knop(bestandKnoppen, "sbBewaar", "Opslaan", "Opslaan aangifte");
    sbPrinter = Knop(bestandKnoppen, "sbPrinter", "Afdrukken", "Afdrukken");
    for (QToolButton* k : {sbNew, sbFileOpen, sbBewaar, sbPrinter}) l1->addWidget(k);
    // The file panel goes to index 0 and the calculator to index 1, ahead of what the panel
    // already held.
    knoppenLaag->insertWidget(0, bestandKnoppen);
    sbRekenMachine = Knop(knoppen, "sbRekenMachine", "Rekenmachine", "Rekenmachine  (F5)");
    knoppenLaag->insertWidget(1, sbRekenMachine);
    // After the three screen buttons (and before the stretch).
    int na = knoppenLaag->indexOf(bHistorie) + 1;
    sbHelp = Knop(knoppen, "sbHelp", "Help", "Help (F1)");
    sbKapitalisatie = Knop(knoppen, "sbKapitalisatie", "Kapitalisatie", "Kapitalisatie");
    sbAlmanak = Knop(knoppen, "sbAlmanak", "Almanak", "Koppeling naar Brevito Almanak");
    sbWaarschuwingen = Knop(knoppen, "sbWaarschuwingen", "Waarschuwingen", "Waarschuwingen (F7)");
    // Incrementing `na` keeps the four buttons in the listed order.
    for (QToolButton* k : {sbHelp, sbKapitalisatie, sbAlmanak, sbWaarschuwingen}) knoppenLaag->insertWidget(na++, k);
    // Stays hidden until StartCommandos shows it.
    sbAlmanak->setVisible(false);
    // Uses the same VangAf wrapping as the menu items.
    const auto klik = [this](QToolButton* k, void (TfSchMain::*handler)()) {
      connect(k, &QToolButton::clicked, this, [this, handler] { VangAf([&] { (this->*handler)(); }); });
    };
    klik(sbNew, &TfSchMain::mNieuwClick);
    klik(sbFileOpen, &TfSchMain::mOpenenClick);
    klik(sbBewaar, &TfSchMain::mOpslaanClick);
    klik(sbPrinter, &TfSchMain::mPrintenClick);
    klik(sbRekenMachine, &TfSchMain::sbRekenMachineClick);
    klik(sbHelp, &TfSchMain::mHelpDitSchermClick);
    klik(sbAlmanak, &TfSchMain::mAlmanakClick);
    connect(sbKapitalisatie, &QToolButton::clicked, this,
            [this] { VangAf([&] { ToonKapitalisatieRekenhulp(this, Aangifte().Scherm.KapitalisatieGegevens); }); });
    klik(sbWaarschuwingen, &TfSchMain::sbWaarschuwingenClick);
  }
  // F7 belongs to the checks button; a window key, also while a cell is edited.
  auto* f7 = new QShortcut(QKeySequence(Qt::Key_F7), this);
  // As a direct child of the window, this shortcut is also reached by TMenuToetsFilter's walk from
  // the focus if F7 ever becomes ambiguous.
  f7->setObjectName("sbWaarschuwingenToets");
  f7->setContext(Qt::WindowShortcut);
  connect(f7, &QShortcut::activated, this, [this] { VangAf([&] { sbWaarschuwingenClick(); }); });

  // --- The history buttons and the search button before the tab set ---
  auto* pTabSet = findChild<QWidget*>("pTabSet");
  auto* tabLaag = pTabSet ? qobject_cast<QHBoxLayout*>(pTabSet->layout()) : nullptr;
  if (tabLaag) {
    // The buttons are inserted as Terug, Zoeken and Verder at indices 0 to 2, ahead of the tab
    // set's own widgets.
    bUndoBackward1 = Knop(pTabSet, "bUndoBackward1", "Terug", "Terug");
    sbFind1 = Knop(pTabSet, "sbFind1", "Zoeken", "Zoeken (F3)");
    bUndoForward1 = Knop(pTabSet, "bUndoForward1", "Verder", "Verder");
    bUndoBackward1->setArrowType(Qt::LeftArrow);
    bUndoForward1->setArrowType(Qt::RightArrow);
    for (QToolButton* k : {bUndoBackward1, bUndoForward1}) k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Both history buttons start disabled; ZetHistorieKnoppen enables them once the history holds
    // pages.
    bUndoBackward1->setEnabled(false);
    bUndoForward1->setEnabled(false);
    // Copies the F3 action's state only at build time.
    sbFind1->setEnabled(zoeken->isEnabled());
    tabLaag->insertWidget(0, bUndoBackward1);
    tabLaag->insertWidget(1, sbFind1);
    tabLaag->insertWidget(2, bUndoForward1);
    // The bar grows to the buttons' height hint plus 2 pixels, but never shrinks below its current
    // height.
    pTabSet->setFixedHeight(std::max(pTabSet->height(), bUndoBackward1->sizeHint().height() + 2));
    connect(bUndoBackward1, &QToolButton::clicked, this, [this] { VangAf([&] { bUndoBackward1Click(); }); });
    connect(bUndoForward1, &QToolButton::clicked, this, [this] { VangAf([&] { bUndoForward1Click(); }); });
    connect(sbFind1, &QToolButton::clicked, this, [this] { VangAf([&] { sbFind1Click(); }); });
  }
}

void TfSchMain::StartCommandos() {
  // The almanac button and the two sending-module items are revisited here, reading Onderdelen
  // again.
  if (sbAlmanak) sbAlmanak->setVisible(true);
  // The sending module's own dialogs, once they are there.
  if (auto* a = menuBar()->findChild<QAction*>("mInstOpslaggebiedenZendaal"))
    a->setEnabled(static_cast<bool>(Onderdelen.ZendaalOpslag));
  DownloadenZendaal1->setEnabled(static_cast<bool>(Onderdelen.ZendaalDownload));
  // The window's print settings, in its own folder (VerwerkIniBestand); their
  // default heading names last year.
  VorigBelastingjaar = FiscVorigJaarTekst;
  // A failed read of the print settings is shown to the user, not thrown.
  ToonLeesFout(WinPrinterLees(PrinterBestandVan(this)));
}

// Valid only after BouwHoofdMenu has created dialogen_.
TVynDialoogHoofd& TfSchMain::Dialogen() { return *dialogen_; }

// ---------------------------------------------------------------- Bestand

namespace {
// Commits the pending edit of the current screen; false when it refused.
bool InvoerAfgerond(TfSchMain& h) {
  TVynSubForm* sf = h.HuidigScherm();
  // When no screen is current, the edit counts as committed.
  return !sf || sf->RondInvoerAf();
}
}  // namespace

void TfSchMain::mNieuwClick() {
  // Navigation follows only when Nieuw returns true.
  if (Nieuw()) GaNaarPagina(*this);
}

void TfSchMain::mOpenenClick() { OpenDialoog(); }

// The save item follows the document's mark (OnGewijzigd).
void TfSchMain::mOpslaanClick() { Opslaan(); }

void TfSchMain::mOpslaanAlsClick() { OpslaanAls(); }

void TfSchMain::Converteren1Click() {
  // Asks to save the open return first. "Nee" there lets the return go only
  // when a conversion replaces it: a dialog cancelled or a conversion refused
  // or failed leaves it open as it was, and its changes are still unsaved.
  if (!VraagOpslaan()) return;
  const TConversie conversie = Converteren(this);
  if (conversie.Uitslag != TConversie::TUitslag::Omgezet) {
    Document.NietVerlaten();
    // The dialog's closing set "Opslaan" by the mark the question had cleared.
    ZetHoofdFormKnoppen(*this);
    return;
  }
  try {
    // An exception while opening or navigating is shown and ends the command, so the conversion's
    // own message is not shown in that case.
    OpenBestand(conversie.Bestand);
    GaNaarPagina(*this);
  } catch (const std::exception& e) {
    ToonFout("Fout bij openen na conversie:\r\n" + std::string(e.what()));
    return;
  }
  // A file that ended early: said with the converted return in view.
  if (!conversie.Melding.empty()) ToonMelding(conversie.Melding, TMsgDlgType::mtWarning, mbOK);
}

void TfSchMain::mPrinterinstellingenClick() {
  if (auto dienst = HuidigePrinterDienst()) {
    // Only a printer service whose device is a QPrinter gets the Qt dialog; otherwise the click
    // does nothing.
    if (auto* printer = dynamic_cast<QPrinter*>(&dienst->Apparaat())) {
      QPrintDialog kies(printer, this);
      // Qt's own print to file writes the PDF by name, following a link that
      // stands there; the program's PDF output goes through the file layer.
      kies.setOption(QAbstractPrintDialog::PrintToFile, false);
      ToonModaal(kies);
    }
  }
}

void TfSchMain::mAfdrukinstellingenClick() {
  // The settings are read again from disk before the dialog opens.
  ToonLeesFout(WinPrinterLees(PrinterBestandVan(this)));
  // Groups 13 (the headings) and 7 (KantNaamErboven) are not this dialog's.
  TPrInsParameter parameter{InstellingenFormulier};
  // The flags are zero-based, so indexes 12 and 6 are groups 13 and 7.
  parameter.SchrijfVlaggen[12] = false;
  parameter.SchrijfVlaggen[6] = false;
  Dialogen().DoeModaleDialoogMetParameter(
      dlgdetail::Variabele(afdrukInstellingen_),
      [this](QWidget* eigenaar) -> TVynDlgForm* {
        // The factory creates the dialog only when it is shown, with the print-settings folder and
        // file.
        return new TfrmPrIns(eigenaar, this, PrintInstellingenMap, PrintInstellingenBestand);
      },
      &parameter);
}

void TfSchMain::mPrintenClick() {
  // Printing needs the pending edit committed and the save question answered; either refusal ends
  // the command.
  if (!InvoerAfgerond(*this) || !VraagOpslaanBlijftOpen()) return;
  ToonAfdrukken();
}

void TfSchMain::mPrintScreenClick() { AfdrukScherm(); }

void TfSchMain::mAfsluitenClick() { close(); }

void TfSchMain::mBestand1Click(int tag) {
  // The tag is used directly as the index, so a tag of RecenteBestanden.size() or more is ignored
  // and entry 0 is never opened from here.
  if (tag < 1 || tag >= static_cast<int>(RecenteBestanden.size())) return;
  const std::string naam = RecenteBestanden[static_cast<std::size_t>(tag)];
  OpenBestand(naam);
  GaNaarPagina(*this);
}

void TfSchMain::WijzigBestandsMenu() {
  // MaakRecentMenu picks the labels and the separator's visibility for at most as many entries as
  // there are slots.
  const TRecentMenu menu = MaakRecentMenu(RecenteBestanden, static_cast<int>(RecentItems.size()));
  if (RecentScheiding) RecentScheiding->setVisible(menu.ScheidingZichtbaar);
  for (std::size_t i = 0; i < RecentItems.size(); ++i) {
    QAction* a = RecentItems[i];
    const bool zichtbaar = i < menu.Items.size();
    // Slots beyond the listed entries are hidden, so a shorter list leaves no stale labels behind.
    a->setVisible(zichtbaar);
    if (zichtbaar) a->setText(cp::naarQString(menu.Items[i]));
  }
}

// ---------------------------------------------------------------- Bewerken

void TfSchMain::mHerstelClick() { OngedaanMaken(); }
void TfSchMain::mKnippenClick() { Knippen(); }
void TfSchMain::mKopierenClick() { Kopieren(); }
void TfSchMain::mPlakkenClick() { Plakken(); }

// The edit commands and these screen helpers all forward to the dialog side.
void TfSchMain::Knippen() { Dialogen().Knippen(); }
void TfSchMain::Kopieren() { Dialogen().Kopieren(); }
void TfSchMain::Plakken() { Dialogen().Plakken(); }
bool TfSchMain::KanOngedaanMaken() { return Dialogen().KanOngedaanMaken(); }
void TfSchMain::OngedaanMaken() { Dialogen().OngedaanMaken(); }
void TfSchMain::AfdrukScherm() { Dialogen().AfdrukScherm(); }
void TfSchMain::Rekenmachine() { Dialogen().Rekenmachine(); }
void TfSchMain::Help() { Dialogen().Help(); }
void TfSchMain::SluitActieveDialoog() { Dialogen().SluitActieveDialoog(); }

// The dialogs are started by the dialog side: it knows which one is open.
bool TfSchMain::HeeftActieveDialoog() const {
  // True when the dialog side tracks an open dialog or when the base form reports one of its own.
  return (dialogen_ && dialogen_->ActieveDialoog) || TVynHoofdForm::HeeftActieveDialoog();
}

// ---------------------------------------------------------------- Aangifte

void TfSchMain::WelkeTabSet(const std::string& scherm) { GaNaarSubForm(scherm, "", -1); }

// ---------------------------------------------------------------- Verzenden

void TfSchMain::DownloadenZendaal1Click() {
  // Does nothing when the download component is absent.
  if (Onderdelen.ZendaalDownload) Onderdelen.ZendaalDownload(this);
}

void TfSchMain::Verzendbestandaanmaken1Click() {
  TVynSubForm* sf = HuidigScherm();
  // A refused edit stops the command before anything is saved.
  if (sf && !sf->RondInvoerAf()) return;
  // Whatever happens below, the screen shows the state afterwards.
  TNaAfloop bijwerken{[this] {
    // VangAf inside the cleanup keeps an exception from escaping TNaAfloop's scope-end call.
    if (TVynSubForm* f = HuidigScherm()) VangAf([&] { f->VerwerkUpdateStatus(); });
  }};
  try {
    // The return is saved first; a failed or declined save ends the command.
    if (!Opslaan()) return;
    auto module = ZendaalModuleDienst().Huidig();
    const std::string uit = module ? module->HaalVerzendMap() : std::string();
    // Trailing slashes are removed before the directory test; an empty folder counts as missing.
    if (uit.empty() || !Bestaat(ZonderSlash(uit), true)) {
      ToonMelding("Opslaggebied XBRL-bestanden (" + uit + ")\r\nvoor verzending met Digipoort niet gevonden.\r\n"
                  "Het verzendbestand kan niet worden aangemaakt.",
                  TMsgDlgType::mtWarning, mbOK);
      return;
    }
    // When VerzendenToegestaan is false, the message quotes kMinimaleZendaalVersie and the
    // module's version, or 0 when there is no module.
    if (!VerzendenToegestaan) {
      ToonMelding("Voor verzending is minimaal versie " + VersieNaarTekst(kMinimaleZendaalVersie) +
                      " van\r\nZendaalmodule vereist. Uw huidige versie is " +
                      VersieNaarTekst(module ? module->GetVersie() : 0.0) + ".\r\nDownload van " + kWebsiteHost +
                      " en installeer de nieuwste versie.\r\nHet verzendbestand wordt NIET aangemaakt. ",
                  TMsgDlgType::mtWarning, mbOK);
      return;
    }
    TLetOpParameter parameter{LetOpVerzenden, &Aangifte(), {}};
    QPointer<TdlgSchLetOp> letOp;
    Dialogen().DoeModaleDialoogMetParameter(letOp, &parameter);
    // Sending goes on only when the checks dialog was not aborted and allowed sending.
    if (parameter.Uitkomst.Afbreken || !parameter.Uitkomst.MagVerzenden) return;
    // Saved a second time after the checks dialog; a failed save ends the command here.
    if (!Opslaan()) return;
    std::vector<std::string> meldingen;
    filing::TXbrl_Schenking bericht;
    // An unsaved return passes an empty file name to the message.
    bericht.Bestandsnaam = Document.HuidigBestand().empty() ? std::string() : OpenBestandsnaam();
    bericht.Vragen = LijstVragen();
    const bool gemaakt = bericht.MaakVerzendbestand(Aangifte(), &meldingen);
    // A message from the builder is shown whether or not the file was made.
    if (!bericht.Melding.empty()) ToonFout(bericht.Melding);
    if (!gemaakt) {
      std::string tekst = "Fout bij aanmaken verzendbestand: \r\n";
      // The messages are joined with CRLF; the exception is caught at the end of this method and
      // shown as an error.
      for (std::size_t i = 0; i < meldingen.size(); ++i) tekst += (i ? "\r\n" : "") + meldingen[i];
      throw EVynFouten(tekst);
    }
    // The raised message counter goes into the file at once: a return closed
    // unchanged would otherwise send its next message under this id again.
    Opslaan();
    // With the module active it is shown. Otherwise the list of returns waiting to be sent is
    // shown, and a failed listing reports its reason.
    if (ZendaalGeactiveerd) {
      ToonZendaal();
    } else if (const TUitkomst overzicht = ToonTeVerzendenAangiften([this](const std::string& titel, const std::vector<std::string>& regels) { ToonLijst(titel, regels); });
               !overzicht) {
      ToonFout(overzicht.Reden());
    }
  } catch (const std::exception& e) {
    // Every exception in the command ends up in one error box that names the command.
    ToonMelding(std::string("TfSchMain.VerzendbestandAanmaken1Click()\r\n"
                            "Fout bij aanmaken verzendbestand aangifte schenking:\r\n") +
                    e.what(),
                TMsgDlgType::mtError, mbOK);
  }
}

void TfSchMain::mStartZendaalClick() {
  // An active module is shown at once; otherwise the user is told which setting starts it.
  if (ZendaalGeactiveerd) {
    ToonZendaal();
    return;
  }
  ToonMelding(std::string("Om Zendaalmodule te kunnen starten dient u naar\r\nhet menu 'Instellingen/Opslaggebieden Zendaal "
                          "wijzigen' \r\nte gaan en dan een vinkje te plaatsen bij  '") +
                  kZendaalOpstartenTekst + "' ",
              TMsgDlgType::mtInformation, mbOK);
}

// ---------------------------------------------------------------- Instellingen

void TfSchMain::mOptiesClick() {
  // Checks exactly the RSS item whose mode equals RSSMode; an unlisted mode leaves none checked.
  for (const auto& [modus, actie] : RSSItems) actie->setChecked(modus == RSSMode);
}

void TfSchMain::KantoorgegevensClick() {
  // An invalid office folder is chosen first; if KantoorMap is still empty afterwards, the dialog
  // does not open.
  if (!IsGeldigOpslaggebied(KantoorMap, false)) {
    KiesMap(KantoorMap, "Dir_Kantoor", "Opslaggebied kantoornaam en afdrukinstellingen");
    if (KantoorMap.empty()) return;
  }
  QPointer<TdlgKantoor> dlg;
  Dialogen().DoeModaleDialoogMetParameter(
      dlgdetail::Variabele(dlg), [this](QWidget* eigenaar) -> TVynDlgForm* { return new TdlgKantoor(eigenaar, KantoorMap); },
      nullptr);
}

void TfSchMain::mOpslagTekstenClick() { KiesMap(TekstenMap, "Dir_Teksten", "Opslaggebied tekstbestanden"); }

void TfSchMain::mOpslagKantoorClick() { KiesMap(KantoorMap, "Dir_Kantoor", "Opslaggebied kantoorgegevens"); }

void TfSchMain::mInstOpslaggebiedenZendaalClick() {
  if (!Onderdelen.ZendaalOpslag) return;
  // An empty result ends the command with nothing changed; a value says whether the module should
  // start.
  const std::optional<bool> opstarten = Onderdelen.ZendaalOpslag(this, ZendaalGeactiveerd);
  if (!opstarten) return;
  ZetWachtCursor(true);
  // TNaAfloop resets the wait cursor on every exit path. The running module is closed before it is
  // activated again or left off.
  TNaAfloop cursor{[this] { ZetWachtCursor(false); }};
  SluitZendaal();
  if (*opstarten) {
    ZendaalGeactiveerd = ActiveerZendaal();
    if (ZendaalGeactiveerd) {
      ToonMelding("Zendaalmodule is geactiveerd", TMsgDlgType::mtInformation, mbOK);
      // The startup preference is written as true only when activation succeeds; after a failure
      // the stored setting is left as it was.
      Inibestand()->WriteBool(Toepassing, "StartZendaal", true);
    } else {
      ToonMelding("Kon Zendaalmodule niet activeren.", TMsgDlgType::mtError, mbOK);
    }
  } else {
    Inibestand()->WriteBool(Toepassing, "StartZendaal", false);
  }
  auto module = ZendaalModuleDienst().Huidig();
  const std::string uit = module ? module->HaalVerzendMap() : std::string();
  // The start item is enabled only when the module reports a send folder that exists, whatever
  // happened above.
  StartZendaal1->setEnabled(!uit.empty() && Bestaat(ZonderSlash(uit), true));
}

void TfSchMain::mKleurClick(char letter) {
  // The check marks are set by letter before the colour is applied.
  for (const auto& [l, actie] : KleurItems) actie->setChecked(l == letter);
  ZetKleur(letter);
}

void TfSchMain::mHintsClick() {
  // Toggles the setting, then reads it back, so the check mark shows what GeefHints reports.
  ZetHints(!GeefHints());
  Hints1->setChecked(GeefHints());
}

void TfSchMain::mAutoOpslagClick() {
  // Toggles the setting, then mirrors AutoOpslaanAan as it stands afterwards.
  ZetAutomatischeOpslag(!AutoOpslaanAan);
  AutomatischOpslaan1->setChecked(AutoOpslaanAan);
}

void TfSchMain::mBSNverminktprintenClick() {
  // Flips the print choice and mirrors it in the check mark.
  AfdrukKeuzes().BSNVerminktPrinten = !AfdrukKeuzes().BSNVerminktPrinten;
  BSNVerminkt1->setChecked(AfdrukKeuzes().BSNVerminktPrinten);
}

void TfSchMain::mRSSBerichtenClick(int modus) {
  for (const auto& [m, actie] : RSSItems) actie->setChecked(m == modus);
  ZetRSSMode(modus);
}

// ---------------------------------------------------------------- Extra

void TfSchMain::sbFind1Click() { TekstZoeken(this); }

void TfSchMain::Addbookmark1Click() { BladwijzerToevoegen(*this); }

void TfSchMain::Editbookmark1Click() { BladwijzersOrganiseren(*this); }

void TfSchMain::sbRekenMachineClick() { Rekenmachine(); }

// ---------------------------------------------------------------- Help

void TfSchMain::mHelpDitSchermClick() {
  TVynSubForm* sf = HuidigScherm();
  // With no current screen the topic is "Contents"; otherwise HelpOnderwerpVoorPagina picks it
  // from the screen's name and its current page.
  const std::string onderwerp =
      sf ? HelpOnderwerpVoorPagina(sf->WeergaveNaam(), sf->HuidigePagina) : std::string("Contents");
  // The topic is shown only when a help service exists, at the help file followed by "::/", the
  // topic and ".htm".
  if (auto help = HelpDienst().Huidig()) help->ToonAdres(help->HelpBestand() + "::/" + onderwerp + ".htm");
}

void TfSchMain::mAlmanakClick() {
  const std::string map = GeefMap(ProgrammaPad());
  // Both the upper-case and the lower-case extension of the link file are tried.
  if (Bestaat(map + "Ese2021.VKL", false) || Bestaat(map + "Ese2021.vkl", false)) {
    VynAlmanak1->ToonAlmanak();
    return;
  }
  ToonMelding(
      "Het koppelingsbestand tussen software en almanak (Ese2021.vkl) ontbreekt\r\n\r\n"
      "Dat kan verschillende redenen hebben: \r\n"
      "- U werkt niet met de nieuwste versie, of\r\n"
      "- De almanak is nog niet verschenen, of \r\n"
      "- Het koppelingsbestand is nog niet gemaakt",
      TMsgDlgType::mtInformation, mbOK);
}

void TfSchMain::mLeesmijClick() {
  const std::string map = GeefMap(ProgrammaPad());
  const std::string htm = map + "Leesmij.htm";
  // The HTML readme opens in the default program when it exists; a nonzero result falls through to
  // the text file.
  if (Bestaat(htm, false) && OpenMetStandaardProgrammaEx(htm) == 0) return;
  const std::string txt = map + "Leesmij.txt";
  if (Bestaat(txt, false)) {
    ToonTekstBestand(this, txt, "Leesmij");
  } else {
    ToonMelding("Leesmij.txt is niet aanwezig in de programma map (-directory) van Donavo2021", TMsgDlgType::mtError,
                mbOK);
  }
}

void TfSchMain::mVersieClick() {
  auto* over = new TAboutDlg(this);
  // The box is non-modal and frees itself when closed; the window is only its parent.
  over->setAttribute(Qt::WA_DeleteOnClose);
  over->Toon(kProgrammaTitel, ProgrammaVersieTekst, false);
}

// ---------------------------------------------------------------- checks (F7)

void TfSchMain::sbWaarschuwingenClick() {
  // The pending edit is committed and the return recomputed before the save question, so the
  // checks dialog sees current values.
  if (!InvoerAfgerond(*this)) return;
  BerekenAangifte(Aangifte());
  if (!VraagOpslaanBlijftOpen()) return;
  TLetOpParameter parameter{LetOpTonen, &Aangifte(), {}};
  QPointer<TdlgSchLetOp> dlg;
  Dialogen().DoeModaleDialoogMetParameter(dlg, &parameter);
}

// ---------------------------------------------------------------- page history

namespace {
void ZetHistorieKnoppen(TfSchMain& h) {
  // Each button's state follows the history after every recorded page or move.
  if (h.bUndoBackward1) h.bUndoBackward1->setEnabled(h.Historie.TerugAan());
  if (h.bUndoForward1) h.bUndoForward1->setEnabled(h.Historie.VerderAan());
}
}  // namespace

void TfSchMain::OnthoudPagina(TVynTreeNode* knoop) {
  // The node is recorded with its Text2 path; a null node is recorded with an empty path.
  Historie.OnthoudPagina(knoop, knoop ? knoop->Text2 : std::string());
  ZetHistorieKnoppen(*this);
}

void TfSchMain::GaNaarHistorieItem(const std::string& pad) {
  GaNaarTocNaam(pad);
  // Pending events are processed so the page change completes before the caller updates the
  // buttons.
  QCoreApplication::processEvents();
}

void TfSchMain::bUndoBackward1Click() {
  // Terug calls back with the path to show, and the buttons are updated afterwards.
  Historie.Terug([this](const std::string& pad) { GaNaarHistorieItem(pad); });
  ZetHistorieKnoppen(*this);
}

void TfSchMain::bUndoForward1Click() {
  Historie.Verder([this](const std::string& pad) { GaNaarHistorieItem(pad); });
  ZetHistorieKnoppen(*this);
}

// ---------------------------------------------------------------- keys

bool TfSchMain::KeyPreview(QKeyEvent* e) {
  // The base class sees the key first; anything it handles stops here.
  if (TVynHoofdVenster::KeyPreview(e)) return true;
  // A menu key arrives here as a key press only when the focused edit claimed
  // it for itself (Ctrl+S or F1 in a grid's editor); the menu item still acts on it.
  if (e->key() == Qt::Key_unknown || (e->key() >= Qt::Key_Shift && e->key() <= Qt::Key_Alt)) return false;
  // The keypad modifier is dropped, so a keypad key matches the same shortcut as its main-keyboard
  // counterpart.
  const QKeySequence toets(QKeyCombination(e->modifiers() & ~Qt::KeypadModifier, Qt::Key(e->key())));
  for (QAction* a : menuBar()->findChildren<QAction*>()) {
    // The first menu action with exactly this shortcut decides. A disabled action means the key is
    // not handled. An auto-repeated press is swallowed without triggering, so holding the key acts
    // only once.
    if (a->shortcut() != toets) continue;
    if (!a->isEnabled()) return false;
    if (!e->isAutoRepeat()) a->trigger();
    return true;
  }
  return false;
}

}  // namespace vyn
