// The main window's menus, tool buttons, keys, page history and commands, and
// the office data dialog opened from them.
#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QToolButton>
#include <deque>
#include <filesystem>
#include <optional>

#include "app/checks/checks.h"
#include "app/return/office_file.h"
#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/screens/bookmark_dialog.h"
#include "app/screens/checks_dialog.h"
#include "app/screens/office_dialog.h"
#include "app/screens/program_start.h"
#include "gui/field_screen.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "platform/program_file.h"
#include "tools/forms/small_windows.h"
#include "support/fake_presenter.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/bound_variable.h"
#include "tools/controls/base_form.h"
#include "tools/controls/calculator.h"
#include "tools/controls/check_box.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/kolom_grid.h"
#include "tools/forms/dir_dialog.h"
#include "tools/forms/page_form.h"
#include "tools/forms/search_dialogs.h"
#include "tools/print/print_settings.h"
#include "tools/print/gui/print_settings_dialog.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"
#include "support/document_marks.h"

namespace vyn {
namespace {

using Scherm = test::GridScherm;

// Builds three screen registrations whose factories each create a grid screen with the listed page
// names. The tests rely on these lists: the first page of "Personalia" is where the window starts
// (path \Personalia\Ontvanger), "Schenking" has pages 0 to 2, and "Historie" has one page.
std::vector<TSchermRegistratie> DrieSchermen() {
  return {{"Personalia",
           [] { return std::make_unique<Scherm>(std::vector<std::string>{"Ontvanger", "Schenker", "APV", "Notaris"}); }},
          {"Schenking",
           [] { return std::make_unique<Scherm>(std::vector<std::string>{"Overzicht", "Onderneming", "Aandelen"}); }},
          {"Historie", [] { return std::make_unique<Scherm>(std::vector<std::string>{"Eerdere schenkingen"}); }}};
}

// The main window with the file commands scripted.
class MenuHoofd : public TfSchMain {
 public:
  using TfSchMain::TfSchMain;
  // Scripted results for Opslaan, taken from the front one per call, so {false} makes only the
  // next save fail and later saves succeed again.
  std::deque<bool> opslaanUitslag;  // empty: true
  // Counts every call to Opslaan, including those answered from the empty queue.
  int opslaan = 0;
  // One flag answers both ask-to-save hooks; false stands for the user declining, which stops
  // commands that ask first, such as printing.
  bool vraagOpslaanUitslag = true;
  // Names passed to OpenBestand, in call order; nothing is actually read.
  std::vector<std::string> geopend;
  // The counter goes up before the queue is checked, so a scripted failure is still counted as a
  // save attempt.
  bool Opslaan() override {
    ++opslaan;
    if (opslaanUitslag.empty()) return true;
    const bool u = opslaanUitslag.front();
    opslaanUitslag.pop_front();
    return u;
  }
  // Both hooks return the same flag, so a test cannot script them apart.
  bool VraagOpslaan() override { return vraagOpslaanUitslag; }
  bool VraagOpslaanBlijftOpen() override { return vraagOpslaanUitslag; }
  // Records the name and always reports success, which lets the recent-files test check which path
  // a menu item passes.
  bool OpenBestand(const std::string& naam) override {
    geopend.push_back(naam);
    return true;
  }
};

// Help service fake that records each address and context number it is asked to show instead of
// opening a help viewer.
class NepHelp : public IHelpDienst {
 public:
  std::vector<std::string> adressen;
  std::vector<int> contexten;
  // Fixed help file path; the help test expects every address to be this path followed by "::/",
  // the topic and ".htm".
  std::string HelpBestand() override { return "/h/Donavo2021.chm"; }
  void ToonAdres(const std::string& a) override { adressen.push_back(a); }
  // Keyword searches are accepted and ignored.
  void ZoekTrefwoord(const std::string&) override {}
  void ToonContext(int c) override { contexten.push_back(c); }
};

// Every modal dialog goes to the handler; what was shown is recorded by class.
class Modaal {
 public:
  // Installs a fake dialog service for the object's lifetime and keeps the previous one in oud_ so
  // the destructor can put it back.
  explicit Modaal(std::function<void(QDialog&)> doe = {})
      : oud_(DialoogDienst().Zet(std::make_shared<TNepDialoogDienst>([this, doe](QDialog& d) {
          // The meta-object class name includes the namespace, which is why counts are asked for
          // as "vyn::TdlgKantoor" and the like.
          getoond.push_back(d.metaObject()->className());
          // The dialog is made the active window and events are pumped before the handler runs, so
          // focus changes and show events have taken effect when the handler types into or clicks
          // the dialog.
          d.activateWindow();
          QApplication::setActiveWindow(&d);
          for (int i = 0; i < 4; ++i) QApplication::processEvents();
          // Without a handler only the class name is recorded.
          if (doe) doe(d);
        }))) {}
  // Restores the service that was active at construction; nested objects, as in the F7 check, must
  // therefore be destroyed in reverse order, which block scope gives.
  ~Modaal() { DialoogDienst().Zet(oud_); }
  // Counts exact class-name matches among the recorded dialogs, so a dialog shown twice counts 2.
  int Aantal(const std::string& klasse) const {
    return static_cast<int>(std::count(getoond.begin(), getoond.end(), klasse));
  }
  // Class names of every dialog passed to this service, in the order shown.
  std::vector<std::string> getoond;

 private:
  // The service that was active before; restored on destruction.
  std::shared_ptr<IDialoogDienst> oud_;
};

// Fixture for the main window tests; it swaps in the help fake and clears global office data
// around each test.
class HoofdMenu : public test::GuiTest {
 protected:
  // The version text is fixed so that anything built from it does not depend on the build; the
  // previous help service is kept for restoring.
  HoofdMenu() {
    ProgrammaVersieTekst = "1.6.1";
    oudeHelp_ = HelpDienst().Zet(help);
  }
  // Restores the help service and empties the global office data so the next test does not read
  // this test's values.
  ~HoofdMenu() override {
    HelpDienst().Zet(oudeHelp_);
    KantoorGegevens = {};
  }
  // Builds, shows and activates a fresh window; the factory hands over the screen list by moving
  // it out. hoofd.reset destroys any earlier window first.
  MenuHoofd& MaakMenu(std::vector<TSchermRegistratie> schermen = DrieSchermen()) {
    auto* h = new MenuHoofd(
        nullptr, [&schermen](TAangifte&, IProgrammaVenster&) { return std::move(schermen); }, AangifteVoorVenster());
    hoofd.reset(h);
    // Create must run before show so menus, tool buttons and pages exist when the window is first
    // exposed.
    h->Create();
    h->show();
    // The window must be active and exposed before key events are sent, or keys sent to its
    // widgets would not reach the window's shortcuts.
    QApplication::setActiveWindow(h);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(h));
    QCoreApplication::processEvents();
    return *h;
  }
  // Several rounds of event processing, so events posted while handling earlier ones are also
  // handled before a test checks the result.
  static void Verwerk() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
  }
  // Finds an action by object name anywhere under the menu bar; returns nullptr when no action has
  // that name.
  QAction* Item(const char* naam) { return hoofd->menuBar()->findChild<QAction*>(naam); }
  // True when a recorded message has exactly this text; partial matches do not count.
  bool Gemeld(const std::string& tekst) {
    for (const auto& m : meldingen->getoond)
      if (m.tekst == tekst) return true;
    return false;
  }
  // The grid of the first page with a typed, not yet committed value.
  QWidget* BewerkGrid(Scherm& s, const char* tekst) {
    // The window is activated before focusing the grid, because focus set on a widget of an
    // inactive window does not turn into keyboard focus.
    QApplication::setActiveWindow(hoofd.get());
    s.Grid->setFocus();
    Verwerk();
    // Typing into the focused grid opens a cell editor holding the text, which stays uncommitted
    // until the edit ends.
    QTest::keyClicks(s.Grid, tekst);
    Verwerk();
    // The open cell editor has focus and is a child of the grid; if the grid itself still has
    // focus no edit was started.
    QWidget* editor = QApplication::focusWidget();
    EXPECT_TRUE(editor && editor != s.Grid && s.Grid->isAncestorOf(editor)) << "the cell is not being edited";
    // Falls back to the grid so callers never get a null widget, even after the expectation above
    // has failed.
    return editor ? editor : s.Grid;
  }

  // Shared with the help service for the whole test; cleared by tests before each click they
  // count.
  std::shared_ptr<NepHelp> help = std::make_shared<NepHelp>();

 private:
  std::shared_ptr<IHelpDienst> oudeHelp_;
};

// Every menu and item in order: caption, shortcut, enabled at start.
struct TMenuRegel {
  // Captions joined with " > " from the top menu down, with "-" for a separator.
  const char* Pad;
  // Shortcut in Qt's portable text form, empty when the item has none.
  const char* Toets;
  // Whether the item is enabled right after the window is built.
  bool Aan;
};
// Compared position by position with the order LoopMenu produces, so the order of this table is
// part of the check. The nine numbered entries are the recent-file slots, off at start.
const TMenuRegel kMenu[] = {
    {"&Bestand > &Nieuw", "Ctrl+N", true},
    {"&Bestand > &Openen...", "Ctrl+O", true},
    {"&Bestand > O&pslaan", "Ctrl+S", false},
    {"&Bestand > Ops&laan als...", "", true},
    {"&Bestand > &Converteren...", "", true},
    {"&Bestand > -", "", true},
    {"&Bestand > Printerinstellingen...", "", true},
    {"&Bestand > Afdrukinstellingen...", "", true},
    {"&Bestand > Af&drukken...", "Ctrl+P", true},
    {"&Bestand > &Schermafdruk", "Alt+F12", true},
    {"&Bestand > -", "", true},
    {"&Bestand > &Afsluiten", "", true},
    {"&Bestand > -", "", false},  // hidden (and so off) until the recent list has two entries
    {"&Bestand > &1.", "", false},
    {"&Bestand > &2.", "", false},
    {"&Bestand > &3.", "", false},
    {"&Bestand > &4.", "", false},
    {"&Bestand > &5.", "", false},
    {"&Bestand > &6.", "", false},
    {"&Bestand > &7.", "", false},
    {"&Bestand > &8.", "", false},
    {"&Bestand > &9.", "", false},
    {"Be&werken > &Herstel", "Ctrl+Z", true},
    {"Be&werken > -", "", true},
    {"Be&werken > K&nippen", "Ctrl+X", true},
    {"Be&werken > &Kopiëren", "Ctrl+C", true},
    {"Be&werken > &Plakken", "Ctrl+V", true},
    {"&Aangifte > &Personalia", "", true},
    {"&Aangifte > &Schenking", "", true},
    {"&Aangifte > &Historie", "", true},
    {"&Verzenden > Downloaden Zendaal", "", true},  // the start installs the module's dialogs
    {"&Verzenden > Verzendbestand aanmaken", "", false},
    {"&Verzenden > Start Zendaalmodule", "", false},
    {"&Instellingen > &Kantoorgegevens bewerken", "", true},
    {"&Instellingen > -", "", true},
    {"&Instellingen > Opslaggebieden &wijzigen > Tekstbestanden (rtf-/pdf-bestanden)", "", true},
    {"&Instellingen > Opslaggebieden &wijzigen > Kantoorgegevens", "", true},
    {"&Instellingen > Opslaggebieden Zendaal wijzigen", "", true},
    {"&Instellingen > -", "", true},
    {"&Instellingen > &Kleur > &Crème", "", true},
    {"&Instellingen > &Kleur > &Grijs", "", true},
    {"&Instellingen > &Kleur > &Blauw", "", true},
    {"&Instellingen > &Kleur > &Zwart", "", true},
    {"&Instellingen > &Kleur > &Wit", "", true},
    {"&Instellingen > &Kleur > &Aqua", "", true},
    {"&Instellingen > &Kleur > Z&eegroen", "", true},
    {"&Instellingen > &Hints", "", true},
    {"&Instellingen > Automatische &opslag", "", true},
    {"&Instellingen > BSN verminkt printen", "", true},
    {"&Instellingen > -", "", true},
    {"&Instellingen > RSS Productservice bij opstarten: geen berichten", "", true},
    {"&Instellingen > RSS Productservice bij opstarten: alleen berichten voor dit programma", "", true},
    {"&Instellingen > RSS Productservice bij opstarten: alle berichten", "", true},
    {"E&xtra > Zoeken ...", "F3", true},
    {"E&xtra > &Rekenmachine", "F5", true},
    {"E&xtra > &Kapitalisatie", "Alt+K", true},
    {"E&xtra > Waardebepaling Verhuurde woning", "", true},
    {"E&xtra > Latentieberekening", "", true},
    {"E&xtra > Overdrachtsbelasting", "", true},
    {"B&ladwijzer > &Toevoegen bladwijzer", "", true},
    {"B&ladwijzer > &Organiseren bladwijzers", "", true},
    {"B&ladwijzer > -", "", true},
    {"&Help > &Help bij dit scherm", "F1", true},
    {"&Help > -", "", true},
    {"&Help > Almanak", "Shift+F1", true},
    {"&Help > -", "", true},
    {"&Help > www.brevito.nl", "", true},
    {"&Help > Online updatecheck...", "", true},
    {"&Help > RSS Productservice", "", true},
    {"&Help > Vantoral - Professional", "", true},
    {"&Help > Support desk e-mailen", "", true},
    {"&Help > -", "", true},
    {"&Help > Leesmij", "", true},
    {"&Help > In&fo", "Ctrl+Shift+F1", true},
};

// One menu entry as found in the live menus, in the same form as TMenuRegel so the two can be
// compared field by field.
struct TGevonden {
  std::string Pad, Toets;
  bool Aan;
};

// Walks the menu depth-first; a submenu adds its caption to the path and is not itself an entry.
// For example, the "Kantoorgegevens" item under the storage submenu comes out as "&Instellingen >
// Opslaggebieden &wijzigen > Kantoorgegevens".
void LoopMenu(QMenu* menu, const std::string& pad, std::vector<TGevonden>& uit) {
  for (QAction* a : menu->actions()) {
    if (a->menu()) {
      LoopMenu(a->menu(), pad + " > " + a->text().toStdString(), uit);
      continue;
    }
    // Separators have no text, so "-" stands for them; the shortcut is turned into portable text
    // so it matches the table regardless of platform key names.
    uit.push_back({pad + " > " + (a->isSeparator() ? std::string("-") : a->text().toStdString()),
                   a->shortcut().toString(QKeySequence::PortableText).toStdString(), a->isEnabled()});
  }
}

TEST_F(HoofdMenu, TheMenusHoldEveryItemWithItsCaptionKeyAndState) {
  MenuHoofd& h = MaakMenu();
  std::vector<TGevonden> gevonden;
  // Each top-level menu's caption is the root of its items' paths.
  for (QAction* top : h.menuBar()->actions()) LoopMenu(top->menu(), top->text().toStdString(), gevonden);
  // The count is asserted first so a missing or extra item stops the test before the loop could
  // read past the end of either list.
  ASSERT_EQ(gevonden.size(), std::size(kMenu));
  for (std::size_t i = 0; i < std::size(kMenu); ++i) {
    // Adds the expected path to any failure inside the loop, so a failure names the item that
    // differs.
    SCOPED_TRACE(kMenu[i].Pad);
    EXPECT_EQ(gevonden[i].Pad, kMenu[i].Pad);
    EXPECT_EQ(gevonden[i].Toets, kMenu[i].Toets);
    EXPECT_EQ(gevonden[i].Aan, kMenu[i].Aan);
  }

  // Tool buttons and their hints.
  const std::pair<const char*, const char*> knoppen[] = {
      {"sbNew", "Nieuwe aangifte maken"},     {"sbFileOpen", "Openen aangifte"},
      {"sbBewaar", "Opslaan aangifte"},        {"sbPrinter", "Afdrukken"},
      {"sbRekenMachine", "Rekenmachine  (F5)"}, {"sbHelp", "Help (F1)"},
      {"sbKapitalisatie", "Kapitalisatie"},    {"sbAlmanak", "Koppeling naar Brevito Almanak"},
      {"sbWaarschuwingen", "Waarschuwingen (F7)"}, {"sbFind1", "Zoeken (F3)"},
      {"bUndoBackward1", "Terug"},             {"bUndoForward1", "Verder"},
      {"spbVorigePagina", "Vorige pagina (PgUp)"}, {"spbVolgendePagina", "Volgende pagina (PgDn)"}};
  // Buttons are looked up by object name anywhere under the window; the assertion stops before a
  // missing button would be dereferenced.
  for (const auto& [naam, hint] : knoppen) {
    auto* k = h.findChild<QWidget*>(naam);
    ASSERT_NE(k, nullptr) << naam;
    EXPECT_EQ(k->toolTip().toStdString(), hint) << naam;
  }
  // At start there is no page history, so both history buttons are off.
  EXPECT_EQ(h.bUndoBackward1->text(), "Terug");
  EXPECT_EQ(h.bUndoForward1->text(), "Verder");
  EXPECT_FALSE(h.bUndoBackward1->isEnabled());
  EXPECT_FALSE(h.bUndoForward1->isEnabled());
  EXPECT_TRUE(h.sbAlmanak->isVisible());
  EXPECT_TRUE(h.sbKapitalisatie->isEnabled());
  EXPECT_TRUE(h.sbFind1->isEnabled());
  Foto(&h, "main_menu_window");

  // Colours and news modes are exclusive groups; opening the menu ticks the news mode in use.
  h.mKleurClick('B');
  int aangevinkt = 0;
  // Each checked item adds 1 to the count.
  for (const auto& [letter, a] : h.KleurItems) aangevinkt += a->isChecked();
  EXPECT_EQ(aangevinkt, 1);
  EXPECT_EQ(h.KleurLetter, 'B');
  // The mode is set directly; opening the settings menu must then tick the item for mode 1 and
  // untick the others.
  h.RSSMode = 1;
  h.mOptiesClick();
  for (const auto& [modus, a] : h.RSSItems) EXPECT_EQ(a->isChecked(), modus == 1);
  // Triggering the item for mode 0 changes the window's mode and stores "0" in the settings.
  h.RSSItems[0].second->trigger();
  EXPECT_EQ(h.RSSMode, 0);
  EXPECT_EQ(LeesInstelling("RSS Productservice mode"), "0");
  // "BSN verminkt printen" toggles and is never saved.
  EXPECT_FALSE(h.AfdrukKeuzes().BSNVerminktPrinten);
  // Two triggers in a row bring the print choice back to false, so the item behaves as a toggle.
  h.BSNVerminkt1->trigger();
  EXPECT_TRUE(h.AfdrukKeuzes().BSNVerminktPrinten);
  EXPECT_TRUE(h.BSNVerminkt1->isChecked());
  h.BSNVerminkt1->trigger();
  EXPECT_FALSE(h.AfdrukKeuzes().BSNVerminktPrinten);
  // After toggling, the item's tick and the window's hint setting must agree.
  h.Hints1->trigger();
  EXPECT_EQ(h.Hints1->isChecked(), h.GeefHints());

  // The menu is opened only for a picture and hidden again so it does not keep input for the rest
  // of the test.
  QMenu* bestand = h.HoofdMenuBestand;
  bestand->popup(h.mapToGlobal(QPoint(10, 10)));
  Verwerk();
  Foto(bestand, "main_menu_bestand");
  bestand->hide();
  // The settings menu is found by its object name, which differs from its caption.
  QMenu* instellingen = h.menuBar()->findChild<QMenu*>("mOpties");
  instellingen->popup(h.mapToGlobal(QPoint(10, 10)));
  Verwerk();
  Foto(instellingen, "main_menu_instellingen");
  instellingen->hide();
}

TEST_F(HoofdMenu, RecentFilesShowFromTheSecondEntry) {
  MenuHoofd& h = MaakMenu();
  // A single entry, the file already open, shows no recent items and no separator.
  h.RecenteBestanden = {"/d/open.D21I"};
  h.WijzigBestandsMenu();
  EXPECT_FALSE(h.RecentScheiding->isVisible());
  for (QAction* a : h.RecentItems) EXPECT_FALSE(a->isVisible());

  // The first entry is not listed: numbering starts from the second, so "Jansen" is "&1.", "De
  // Vries" is "&2." and the third slot stays hidden.
  h.RecenteBestanden = {"/d/open.D21I", "/d/Jansen.D21I", "/d/De Vries.D21I"};
  h.WijzigBestandsMenu();
  EXPECT_TRUE(h.RecentScheiding->isVisible());
  EXPECT_EQ(h.RecentItems[0]->text(), "&1. /d/Jansen.D21I");
  EXPECT_EQ(h.RecentItems[1]->text(), "&2. /d/De Vries.D21I");
  EXPECT_TRUE(h.RecentItems[1]->isVisible());
  EXPECT_FALSE(h.RecentItems[2]->isVisible());
  // Triggering an item passes its path unchanged to OpenBestand.
  h.RecentItems[1]->trigger();
  EXPECT_EQ(h.geopend, std::vector<std::string>{"/d/De Vries.D21I"});
}

TEST_F(HoofdMenu, WindowKeysReachTheirCommandsWhileACellIsEdited) {
  // Catches every dialog shown in this test so calculator and capitalisation dialogs can be
  // counted; inner objects take over while they exist.
  Modaal modaal;
  MenuHoofd& h = MaakMenu();
  // The subform shown at start, the first page of the first screen, as the grid screen type the
  // factories create.
  auto& s = *static_cast<Scherm*>(h.Navigatie->HuidigeSubForm);
  QWidget* editor = BewerkGrid(s, "abc");
  ASSERT_NE(editor, nullptr);
  // Keys must go to an open cell editor, which may claim keys for itself, to show that the
  // window's commands still receive them.
  ASSERT_NE(editor, s.Grid) << "the cell is not being edited";

  // F7: the pending value is committed, then the checks in mode 0.
  int modus = -1;
  {
    // While this object exists it replaces the outer one, so the checks dialog is counted here and
    // not in modaal.
    Modaal letOp([&](QDialog& d) {
      if (auto* l = dynamic_cast<TdlgSchLetOp*>(&d)) modus = l->Kern().Modus();
    });
    // F7 is sent to the cell editor, not to the window; the pending "abc" must be committed before
    // the checks open.
    QTest::keyClick(editor, Qt::Key_F7);
    EXPECT_EQ(letOp.Aantal("vyn::TdlgSchLetOp"), 1);
  }
  // The checks dialog opens in its normal display mode, and the typed value reached the screen.
  EXPECT_EQ(modus, LetOpTonen);
  EXPECT_EQ(s.Waarde, "abc");

  // F5 is the grid's own calculator key too: the calculator opens once per press, never twice.
  editor = BewerkGrid(s, "d");
  QTest::keyClick(editor, Qt::Key_F5);
  editor = BewerkGrid(s, "e");
  QTest::keyClick(editor, Qt::Key_F5);
  EXPECT_EQ(modaal.Aantal("vyn::TRekenMachine"), 2);

  // F3 opens the text search; Alt+K, the capitalisation calculator, is a window key as well.
  int zoeken = 0, kapitalisatie = 0;
  // Counting triggers of the actions shows whether each key reached its menu action exactly once.
  QAction* zoek = Item("Zoeken1");
  QAction* kap = Item("mKapitalisatie");
  QObject::connect(zoek, &QAction::triggered, [&] { ++zoeken; });
  QObject::connect(kap, &QAction::triggered, [&] { ++kapitalisatie; });
  editor = BewerkGrid(s, "e");
  QTest::keyClick(editor, Qt::Key_F3);
  Verwerk();
  // The search dialog is not modal, so it is looked up on the window instead of being caught by
  // Modaal.
  TZoekDlgExt1* zoekDlg = ZoekDlgExt1Van(&h);
  ASSERT_NE(zoekDlg, nullptr);
  EXPECT_TRUE(zoekDlg->isVisible());
  // Closed so the next keys go back to the grid and not to the search dialog.
  zoekDlg->close();
  Verwerk();
  editor = BewerkGrid(s, "g");
  // Alt+K must trigger the capitalisation action once and show its dialog once.
  QTest::keyClick(editor, Qt::Key_K, Qt::AltModifier);
  EXPECT_EQ(zoeken, 1);
  EXPECT_EQ(kapitalisatie, 1);
  EXPECT_EQ(modaal.Aantal("vyn::TfKapitaliseren"), 1);

  // Ctrl+S, which the cell's editor claims, still saves: the value being
  // typed is something to save, also when nothing else changed.
  editor = BewerkGrid(s, "h");
  // Tab ends the edit, committing "h", so that marking the document saved afterwards leaves
  // nothing pending.
  QTest::keyClick(editor, Qt::Key_Tab);
  Verwerk();
  // With the document marked saved and nothing being edited, the save item is off.
  test::AlsOpgeslagen(h.Document);
  EXPECT_FALSE(h.Opslaan1->isEnabled());
  // Merely typing into a cell turns the save item on, before the value is committed.
  editor = BewerkGrid(s, "f");
  EXPECT_TRUE(h.Opslaan1->isEnabled());
  // Ctrl+S sent to the editor must reach the save command exactly once.
  QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(h.opslaan, 1);
}

TEST_F(HoofdMenu, HistoryFollowsThePagesAndItsButtons) {
  MenuHoofd& h = MaakMenu();
  // Page paths are the screen name and the page name, each preceded by a backslash.
  const std::string a = "\\Personalia\\Ontvanger", b = "\\Personalia\\Schenker", c = "\\Schenking\\Overzicht",
                    d = "\\Personalia\\APV";
  // The window starts on the first page of the first screen.
  ASSERT_EQ(h.HuidigKnoopPad, a);
  h.GaNaarTocNaam(b);
  h.GaNaarTocNaam(c);
  Verwerk();
  // Three pages visited give three entries with the position on the last, index 2 counted from
  // zero.
  ASSERT_EQ(h.Historie.Ingangen().size(), 3u);
  EXPECT_EQ(h.Historie.Positie(), 2);
  EXPECT_TRUE(h.bUndoBackward1->isEnabled());
  EXPECT_FALSE(h.bUndoForward1->isEnabled());

  // Going back moves the position but keeps all entries, which enables the forward button.
  h.bUndoBackward1->click();
  EXPECT_EQ(h.HuidigKnoopPad, b);
  EXPECT_EQ(h.Historie.Positie(), 1);
  EXPECT_EQ(h.Historie.Ingangen().size(), 3u);
  EXPECT_TRUE(h.bUndoForward1->isEnabled());
  // Once the backward step is done the history no longer reports that it is navigating, so later
  // page changes are recorded again.
  EXPECT_FALSE(h.Historie.Navigeert());

  // Visiting a new page after going back drops the forward entry c and appends d, so the count
  // stays 3 with d at index 2.
  h.GaNaarTocNaam(d);
  Verwerk();
  ASSERT_EQ(h.Historie.Ingangen().size(), 3u);
  EXPECT_EQ(h.Historie.Ingangen()[2].Pad, d);
  EXPECT_EQ(h.Historie.Positie(), 2);
  EXPECT_FALSE(h.bUndoForward1->isEnabled());
  // The page shown again adds nothing.
  h.OnthoudPagina(h.TreeView->Selected);
  Verwerk();
  EXPECT_EQ(h.Historie.Ingangen().size(), 3u);

  // Back and then forward returns to d, and at the end of the list forward is off again.
  h.bUndoBackward1->click();
  h.bUndoForward1->click();
  EXPECT_EQ(h.HuidigKnoopPad, d);
  EXPECT_FALSE(h.bUndoForward1->isEnabled());
}

TEST_F(HoofdMenu, HelpOpensTheTopicOfTheShownPage) {
  MenuHoofd& h = MaakMenu();
  // Each case is a screen, a page index counted from zero and the help topic expected for that
  // page.
  const std::tuple<const char*, int, const char*> gevallen[] = {
      {"Schenking", 2, "Ondernemingsvermogen"}, {"Personalia", 3, "Notaris"}, {"Historie", 0, "Schenkingsaangifte__Historie"}};
  for (const auto& [scherm, pagina, onderwerp] : gevallen) {
    // An empty second argument with a page index selects that page of the named screen.
    ASSERT_TRUE(h.GaNaarSubForm(scherm, "", pagina));
    Verwerk();
    // Cleared so only the address from this click is checked.
    help->adressen.clear();
    h.sbHelp->click();
    ASSERT_EQ(help->adressen.size(), 1u) << scherm;
    // The address is the help file path, "::/", the topic and ".htm".
    EXPECT_EQ(help->adressen[0], std::string("/h/Donavo2021.chm::/") + onderwerp + ".htm");
  }
}

TEST_F(HoofdMenu, SendStopsQuietlyWhenNotSavedAndNamesAMissingOutbox) {
  Modaal modaal;
  MenuHoofd& h = MaakMenu();
  // An unsaved new return whose save-as is cancelled: nothing at all.
  h.opslaanUitslag = {false};
  meldingen->getoond.clear();
  h.Verzendbestandaanmaken1Click();
  EXPECT_TRUE(meldingen->getoond.empty());
  EXPECT_TRUE(modaal.getoond.empty());

  // A missing outbox: its message, and no checks.
  const std::string uit = cp::vanUtf8(map.file("uit")) + "/";
  // Tells the send module fake where its outbox is.
  zendaal->verzendMap = uit;
  h.Verzendbestandaanmaken1Click();
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  // The message quotes the outbox path between parentheses, with CRLF line breaks.
  EXPECT_EQ(meldingen->getoond[0].tekst, "Opslaggebied XBRL-bestanden (" + uit +
                                             ")\r\nvoor verzending met Digipoort niet gevonden.\r\n"
                                             "Het verzendbestand kan niet worden aangemaakt.");
  EXPECT_EQ(meldingen->getoond[0].soort, TMsgDlgType::mtWarning);
  EXPECT_TRUE(modaal.getoond.empty());

  // An outdated module: the version message, and no checks.
  std::filesystem::create_directories(map.file("uit"));
  zendaal->versie = 13.1;
  h.VerzendenToegestaan = false;
  meldingen->getoond.clear();
  h.Verzendbestandaanmaken1Click();
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(meldingen->getoond[0].tekst,
            "Voor verzending is minimaal versie 13.2 van\r\nZendaalmodule vereist. Uw huidige versie is 13.1.\r\n"
            "Download van www.brevito.nl en installeer de nieuwste versie.\r\nHet verzendbestand wordt NIET aangemaakt. ");
  EXPECT_TRUE(modaal.getoond.empty());

  // The checks in mode 2, left with "Annuleren": nothing is built or saved again.
  h.VerzendenToegestaan = true;
  // Reset so only the save made by this attempt is counted; the empty queue lets it succeed.
  h.opslaan = 0;
  meldingen->getoond.clear();
  int modus = -1;
  {
    Modaal letOp([&](QDialog& d) {
      if (auto* l = dynamic_cast<TdlgSchLetOp*>(&d)) modus = l->Kern().Modus();
      d.reject();
    });
    h.Verzendbestandaanmaken1Click();
    EXPECT_EQ(letOp.Aantal("vyn::TdlgSchLetOp"), 1);
  }
  EXPECT_EQ(modus, LetOpVerzenden);
  EXPECT_EQ(h.opslaan, 1);
  EXPECT_TRUE(meldingen->getoond.empty());
  // The send module fake was never shown, so nothing was built.
  EXPECT_EQ(zendaal->getoond, 0);
}

TEST_F(HoofdMenu, StartingTheModuleWithoutActivationExplainsWhereToSwitchItOn) {
  MenuHoofd& h = MaakMenu();
  // Not activated: the command only explains where to switch starting on.
  h.mStartZendaalClick();
  EXPECT_TRUE(Gemeld("Om Zendaalmodule te kunnen starten dient u naar\r\nhet menu 'Instellingen/Opslaggebieden Zendaal "
                     "wijzigen' \r\nte gaan en dan een vinkje te plaatsen bij  'Zendaalmodule kan worden gestart "
                     "vanuit het huidige programma ' "));
  // Once activated, the command shows the module once.
  h.ZendaalGeactiveerd = true;
  h.mStartZendaalClick();
  EXPECT_EQ(zendaal->getoond, 1);
}

TEST_F(HoofdMenu, TheModuleStorageAreasActivateAndStoreTheStartSetting) {
  std::optional<bool> antwoord;
  bool getoondMet = true;
  MenuHoofd& h = MaakMenu();
  // Replaces the storage dialog: it records the activation state passed in and returns the
  // scripted answer, where nullopt stands for cancelling.
  h.Onderdelen.ZendaalOpslag = [&](QWidget*, bool opstarten) {
    getoondMet = opstarten;
    return antwoord;
  };
  std::filesystem::create_directories(map.file("uit"));
  // An existing outbox, so the activation path is not stopped by a missing folder.
  zendaal->verzendMap = map.file("uit") + "/";
  struct Geval {
    std::optional<bool> Antwoord;
    bool StartLukt;
    const char* Melding;
    const char* Instelling;
  };
  // Cancelling writes no setting, so it reads back empty; yes with a working start gives the
  // success message and "1"; no gives "0"; yes with a failing start gives the failure message and
  // "0".
  const Geval gevallen[] = {{std::nullopt, true, nullptr, ""},
                            {true, true, "Zendaalmodule is geactiveerd", "1"},
                            {false, true, nullptr, "0"},
                            {true, false, "Kon Zendaalmodule niet activeren.", "0"}};
  for (const Geval& g : gevallen) {
    antwoord = g.Antwoord;
    zendaal->startLukt = g.StartLukt;
    meldingen->getoond.clear();
    // The state before the click, which the dialog must receive as its starting value; after the
    // second case it is true, so the third call gets true.
    const bool actief = h.ZendaalGeactiveerd;
    h.mInstOpslaggebiedenZendaalClick();
    EXPECT_EQ(getoondMet, actief);
    if (g.Melding) {
      EXPECT_TRUE(Gemeld(g.Melding)) << g.Melding;
    } else {
      EXPECT_TRUE(meldingen->getoond.empty());
    }
    EXPECT_EQ(LeesInstelling("StartZendaal"), g.Instelling);
  }
  // After all four cases the start item is enabled.
  EXPECT_TRUE(h.StartZendaal1->isEnabled());
}

TEST_F(HoofdMenu, AlmanacAndReadMeMissingSayWhy) {
  MenuHoofd& h = MaakMenu();
  // Without the almanac link file in the program folder the button reports why instead of opening
  // anything.
  h.sbAlmanak->click();
  EXPECT_TRUE(Gemeld("Het koppelingsbestand tussen software en almanak (Ese2021.vkl) ontbreekt\r\n\r\n"
                     "Dat kan verschillende redenen hebben: \r\n- U werkt niet met de nieuwste versie, of\r\n"
                     "- De almanak is nog niet verschenen, of \r\n- Het koppelingsbestand is nog niet gemaakt"));
  // The read-me item reports the missing file by name.
  Item("mLeesmij")->trigger();
  EXPECT_TRUE(Gemeld("Leesmij.txt is niet aanwezig in de programma map (-directory) van Donavo2021"));
}

// The read-me beside the program, in a folder with an accented name: the
// menu finds it where the program runs from and shows it in a text window.
TEST_F(HoofdMenu, ReadMeBesideTheProgramInAnAccentedFolder) {
  // A program folder whose name holds an accented character, given as UTF-8 bytes, to check that
  // the path survives code-page conversion.
  const std::filesystem::path prog = map.path() / "Programma\xC3\xA9";
  std::filesystem::create_directories(prog);
  // CRLF line ends, which must not remain in the lines shown.
  test::WriteFileBytes(prog / "Leesmij.txt", "Eerste regel\r\nTweede regel\r\n");
  // The read-me is looked up beside this program file; the path is converted from UTF-8 to the
  // platform code page first.
  platform::ZetProgrammaBestand(cp::vanUtf8((prog / "donavo2021").string()));
  // Clears the program file on scope exit, also when an assertion ends the test early, so later
  // tests do not look in this folder.
  struct Terug {
    ~Terug() { platform::ZetProgrammaBestand(""); }
  } terug;
  std::vector<std::string> regels;
  Modaal modaal([&](QDialog& d) {
    // Reads the lines while the results window is shown.
    if (auto* r = qobject_cast<TfrmResults*>(&d)) regels = r->Regels();
  });
  MaakMenu();
  Item("mLeesmij")->trigger();
  EXPECT_EQ(modaal.Aantal("vyn::TfrmResults"), 1);
  // Two lines without their CRLF ends, and no error message was shown.
  EXPECT_EQ(regels, (std::vector<std::string>{"Eerste regel", "Tweede regel"}));
  EXPECT_TRUE(meldingen->getoond.empty());
}

TEST_F(HoofdMenu, PrintSettingsNeverChangeTheModifiedState) {
  // The menu's dialog neither shows nor writes the headings and the office name.
  std::string opslag;
  // Checks which controls the menu's settings dialog hides and keeps the storage caption it shows,
  // then rejects it.
  Modaal modaal([&opslag](QDialog& d) {
    if (auto* p = qobject_cast<TfrmPrIns*>(&d)) {
      EXPECT_TRUE(p->cbKantNaam->isHidden());
      EXPECT_TRUE(p->kgKopjeRappIB->isHidden());
      EXPECT_FALSE(p->cbNihilPrint->isHidden());
      opslag = p->Lopslaggebied->Caption();
    }
    d.reject();
  });
  MenuHoofd& h = MaakMenu();
  // Run with the flag set and cleared, so the dialog can neither set nor clear the modified state.
  for (const bool gewijzigd : {true, false}) {
    test::ZetGewijzigd(h.Document, gewijzigd);
    Item("mAfdrukinstellingen")->trigger();
    EXPECT_EQ(h.Document.GegevensGewijzigd(), gewijzigd);
  }
  // One settings dialog per round.
  EXPECT_EQ(modaal.Aantal("vyn::TfrmPrIns"), 2);
  // The window's own print-settings folder.
  EXPECT_EQ(opslag, DisplayPath(h.PrintInstellingenMap));
}

TEST_F(HoofdMenu, PrintingAsksToSaveFirst) {
  Modaal modaal([](QDialog& d) { d.reject(); });
  MenuHoofd& h = MaakMenu();
  // Declining the save question stops printing before any dialog is shown.
  h.vraagOpslaanUitslag = false;
  h.sbPrinter->click();
  EXPECT_TRUE(modaal.getoond.empty());
  h.vraagOpslaanUitslag = true;
  // Agreeing shows the print dialog once; the handler rejects it so nothing is printed.
  Item("mPrinten")->trigger();
  EXPECT_EQ(modaal.Aantal("vyn::TAfdrukDlg"), 1);
}

// Qt's print to file would write the PDF by name, following a link there.
TEST_F(HoofdMenu, ThePrinterSettingsOfferNoPrintToFile) {
  // Stays empty if no print dialog appears, which the assertion below tells apart from the option
  // being off.
  std::optional<bool> naarBestand;
  Modaal modaal([&naarBestand](QDialog& d) {
    // The option is read while the dialog is shown.
    if (auto* p = qobject_cast<QPrintDialog*>(&d)) naarBestand = p->testOption(QAbstractPrintDialog::PrintToFile);
    d.reject();
  });
  MaakMenu();
  Item("mPrinterinstellingen")->trigger();
  ASSERT_TRUE(naarBestand.has_value()) << "no print dialog shown";
  EXPECT_FALSE(*naarBestand);
}

TEST_F(HoofdMenu, StorageAreaItemsChooseAndStoreTheirFolder) {
  MenuHoofd& h = MaakMenu();
  std::filesystem::create_directories(map.file("gekozen"));
  const std::string gekozen = cp::vanUtf8(map.file("gekozen"));
  // Each case is the menu item, the folder dialog's title, the settings key and the window field
  // that must receive the choice.
  const std::tuple<const char*, const char*, const char*, std::string*> gevallen[] = {
      {"mOpslagTeksten", "Opslaggebied tekstbestanden", "Dir_Teksten", &h.TekstenMap},
      {"mOpslagKantoor", "Opslaggebied kantoorgegevens", "Dir_Kantoor", &h.KantoorMap}};
  for (const auto& [item, titel, sleutel, doel] : gevallen) {
    std::string gezien;
    Modaal modaal([&](QDialog& d) {
      gezien = d.windowTitle().toStdString();
      // The reference cast throws if a dialog other than the folder dialog is shown, which fails
      // the test.
      dynamic_cast<TDirDlg&>(d).SetDirectory(gekozen);
      d.accept();
    });
    Item(item)->trigger();
    EXPECT_EQ(gezien, titel);
    // The chosen folder is stored with a trailing slash, both in the window and, after normalising
    // with MaakMapPad, in the settings.
    EXPECT_EQ(*doel, gekozen + "/") << item;
    EXPECT_EQ(MaakMapPad(LeesInstelling(sleutel)), gekozen + "/") << item;
  }
}

TEST_F(HoofdMenu, BookmarkItemsOpenTheKeptDialog) {
  MenuHoofd& h = MaakMenu();
  Item("Addbookmark1")->trigger();
  Verwerk();
  // The bookmark dialog is not modal; it is fetched from the window instead of being caught by
  // Modaal.
  TfBookmarkDlg* d = BladwijzerDialoog(h);
  EXPECT_TRUE(d->isVisible());
  // A new bookmark starts from the path of the page being shown.
  EXPECT_EQ(d->Pad, "\\Personalia\\Ontvanger");
  d->close();
  Verwerk();
  Item("Editbookmark1")->trigger();
  Verwerk();
  // The organise item shows the same dialog object again after it was closed, so the window keeps
  // it instead of creating a new one.
  EXPECT_EQ(BladwijzerDialoog(h), d);
  EXPECT_TRUE(d->isVisible());
  d->close();
}

// --- The office data dialog ---

class KantoorDialoog : public HoofdMenu {
 protected:
  // The office data file this fixture's tests write and compare, inside the test folder.
  KantoorDialoog() { bestand = map.path() / "Kant2021"; }
  // The window sets the office folder from the settings at its start: this test's folder.
  MenuHoofd& MaakMenu() {
    // The setting must be in place before the window is built, because the window reads its office
    // folder from the settings when it starts.
    ZetInstelling("Dir_Kantoor", cp::vanUtf8(map.path().string()));
    return HoofdMenu::MaakMenu();
  }
  // Writes to the office folder from the global data, so the global is set first; a failed write
  // ends only this helper, not the test.
  void Schrijf(const TKantoorGegevens& k) {
    KantoorGegevens = k;
    ASSERT_TRUE(SchrijfKantoor(kantoorMap).Gelukt());
  }
  // The office folder the window takes from the settings.
  const std::string kantoorMap = MaakMapPad(cp::vanUtf8(map.path().string()));
  std::filesystem::path bestand;
};

TEST_F(KantoorDialoog, OpenAndCloseLeavesFileAndModifiedStateAsTheyWere) {
  TKantoorGegevens k;
  k.KantoorNaam = "Kantoor De Vries";
  k.KantoorBecon = "123-456";
  k.VerzendBecon = "100007";
  Schrijf(k);
  // Bytes of the file before the dialog opens, to compare after it closes.
  const std::string voor = test::ReadFileBytes(bestand);
  MenuHoofd& h = MaakMenu();
  for (const bool gewijzigd : {true, false}) {
    // Cleared each round so the dialog can only show values it read from the file.
    KantoorGegevens = {};
    test::ZetGewijzigd(h.Document, gewijzigd);
    // Starting values are the opposite of the expected ones, so a handler that never ran fails the
    // checks.
    bool kantoorFout = true, verzendFout = false, uitstel = true;
    std::string mapTekst, titel;
    Modaal modaal([&](QDialog& d) {
      auto& dlg = dynamic_cast<TdlgKantoor&>(d);
      titel = dlg.windowTitle().toStdString();
      kantoorFout = dlg.lblBeconKantoorFout->isVisible();
      verzendFout = dlg.lblBeconVerzendFout->isVisible();
      uitstel = dlg.kgBSNofFIvoorUitstel->isVisible();
      mapTekst = dlg.lbldir_Kantoor->text().toStdString();
      EXPECT_EQ(h.Document.GegevensGewijzigd(), gewijzigd);
      // OK is clicked without changes; the file must keep its exact bytes and the modified state
      // must stay as it was.
      dlg.bbOk->click();
    });
    Item("Kantoorgegevens")->trigger();
    EXPECT_EQ(modaal.Aantal("vyn::TdlgKantoor"), 1);
    EXPECT_EQ(titel, "Kantoorgegevens");
    EXPECT_FALSE(kantoorFout);  // "123-456" is tested as 123456
    // The send number written to the file shows its error label.
    EXPECT_TRUE(verzendFout);
    EXPECT_FALSE(uitstel);
    EXPECT_EQ(mapTekst, cp::naarUtf8(DisplayPath(h.KantoorMap)));
    EXPECT_EQ(h.Document.GegevensGewijzigd(), gewijzigd);
    EXPECT_EQ(test::ReadFileBytes(bestand), voor);
  }
  (void)h;
}

TEST_F(KantoorDialoog, ATypedNameIsWrittenAndChecksFollowTheValues) {
  TKantoorGegevens k;
  // Tax office 23 must come back as "Almelo" padded with spaces to 22 characters.
  k.BelastingDienst1 = 23;
  Schrijf(k);
  MaakMenu();
  bool kantoorFout = false;
  Modaal modaal([&](QDialog& d) {
    auto& dlg = dynamic_cast<TdlgKantoor&>(d);
    dlg.kgKantoorNaam->setFocus();
    Verwerk();
    // The keys after typing go to whichever widget holds focus, which may be an inner editor
    // rather than the field itself.
    QTest::keyClicks(dlg.kgKantoorNaam, "Nieuw kantoor");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    Verwerk();
    dlg.kgKantoorBecon->setFocus();
    Verwerk();
    QTest::keyClicks(dlg.kgKantoorBecon, "123457");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Verwerk();
    // With "123457" the office number's error label is shown, unlike "123-456" in the test above.
    kantoorFout = dlg.lblBeconKantoorFout->isVisible();
    dlg.bbOk->click();
  });
  Item("Kantoorgegevens")->trigger();
  EXPECT_TRUE(kantoorFout);
  // Cleared so the values checked below can only come from reading the file again.
  KantoorGegevens = {};
  const TUitkomstMet<bool> gelezen = LeesKantoor(kantoorMap);
  // Reading must succeed and report that a file was found; on failure the reason is printed.
  ASSERT_TRUE(gelezen.Gelukt() && gelezen.Waarde()) << gelezen.Reden();
  EXPECT_EQ(KantoorGegevens.KantoorNaam, "Nieuw kantoor");
  EXPECT_EQ(KantoorGegevens.KantoorBecon, "123457");
  EXPECT_EQ(KantoorGegevens.BelastingDienst1Tekst, "Almelo" + std::string(16, ' '));
}

TEST_F(KantoorDialoog, AnUnreadableFileSurvivesAnUntouchedDialog) {
  Schrijf({});
  std::string inhoud = test::ReadFileBytes(bestand);
  // Line 18 (the first tax office) is no number.
  std::size_t pos = 0;
  for (int regel = 1; regel < 18; ++regel) pos = inhoud.find("\r\n", pos) + 2;
  // Replaces that line's text, up to its CRLF, with a value that is not a number.
  inhoud.replace(pos, inhoud.find("\r\n", pos) - pos, "x1");
  test::WriteFileBytes(bestand, inhoud);
  MaakMenu();
  Modaal modaal([](QDialog& d) { dynamic_cast<TdlgKantoor&>(d).bbOk->click(); });
  Item("Kantoorgegevens")->trigger();
  bool gemeld = false;
  // The rfind at position 0 tests whether the message starts with the given words.
  for (const auto& m : meldingen->getoond) gemeld |= m.tekst.rfind("Het kantoorbestand ", 0) == 0;
  EXPECT_TRUE(gemeld);
  // The untouched dialog must not rewrite the damaged file.
  EXPECT_EQ(test::ReadFileBytes(bestand), inhoud);
}

TEST_F(KantoorDialoog, AnUnusableFolderClosesTheDialogAtOnce) {
  MenuHoofd& h = MaakMenu();
  // A folder that is never created, with the trailing slash the window uses.
  h.KantoorMap = cp::vanUtf8(map.file("weg")) + "/";
  bool zichtbaar = true;
  Modaal modaal([&](QDialog& d) { zichtbaar = d.isVisible(); });
  QPointer<TdlgKantoor> dlg;
  // Opens the dialog through the window's dialog helper with the unusable folder, so the menu's
  // own folder handling is not involved.
  h.Dialogen().DoeModaleDialoogMetParameter(
      dlgdetail::Variabele(dlg), [&h](QWidget* e) -> TVynDlgForm* { return new TdlgKantoor(e, h.KantoorMap); }, nullptr);
  EXPECT_TRUE(Gemeld("Geen (correct) opslaggebied kantoorgegevens opgegeven."));
  // The dialog was no longer visible when the dialog service received it, so it closed itself
  // before being shown.
  EXPECT_FALSE(zichtbaar);
}

TEST_F(KantoorDialoog, WithoutAnOfficeFolderTheUserChoosesOneFirst) {
  MenuHoofd& h = MaakMenu();
  const std::string gekozen = cp::vanUtf8(map.file("kantoor"));
  std::filesystem::create_directories(map.file("kantoor"));
  // The first round cancels the folder choice and no office dialog follows; the second chooses a
  // folder and the office dialog opens.
  for (const bool kiest : {false, true}) {
    // Cleared each round so the menu must ask for a folder again.
    h.KantoorMap.clear();
    Modaal modaal([&](QDialog& d) {
      if (auto* dir = dynamic_cast<TDirDlg*>(&d)) {
        EXPECT_EQ(dir->windowTitle().toStdString(), "Opslaggebied kantoornaam en afdrukinstellingen");
        // A void expression may be returned from the lambda, which ends the handler after
        // rejecting.
        if (!kiest) return d.reject();
        dir->SetDirectory(gekozen);
        return d.accept();
      }
      dynamic_cast<TdlgKantoor&>(d).bbOk->click();
    });
    Item("Kantoorgegevens")->trigger();
    EXPECT_EQ(modaal.Aantal("vyn::TDirDlg"), 1);
    EXPECT_EQ(modaal.Aantal("vyn::TdlgKantoor"), kiest ? 1 : 0);
  }
  // The chosen folder ends up in the window and in the settings, both with a trailing slash.
  EXPECT_EQ(h.KantoorMap, gekozen + "/");
  EXPECT_EQ(MaakMapPad(LeesInstelling("Dir_Kantoor")), gekozen + "/");
  // Nothing was typed: the folder is kept, and no office file is written yet.
  EXPECT_FALSE(std::filesystem::exists(map.path() / "kantoor" / "Kant2021"));
}

}  // namespace
}  // namespace vyn
