// "Tekst Zoeken" and the bookmarks on the real main window: the index of the
// pages' labels, going to a hit, adding a bookmark of the page shown and the
// bookmark menu.
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "app/screens/bookmark_dialog.h"
#include "app/screens/earlier_gifts.h"
#include "app/screens/gift_screen.h"
#include "app/screens/personalia.h"
#include "gui/gui_fixture.h"
#include "platform/program_file.h"
#include "tools/controls/grid.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/forms/main_form.h"
#include "tools/forms/page_form.h"
#include "tools/forms/search_dialogs.h"

namespace vyn {
namespace {

// A screen whose pages carry the labels given, one per line of text.
class LabelScherm : public TVynSubFormVenster {
 public:
  // Each page gets its visible labels, named "lbl" plus their text, and then the same set of
  // extras. These are a hidden label, a label with a click handler, a label of only '<' marks, a
  // TVynEtiket of two lines and a QLineEdit. The search test expects the hidden label, the link
  // and the marks to stay out of the index.
  explicit LabelScherm(const std::vector<std::pair<std::string, std::vector<std::string>>>& paginas) {
    auto* laag = new QVBoxLayout(this);
    auto* nb = new TVynNb(this);
    laag->addWidget(nb);
    for (const auto& [naam, labels] : paginas) {
      TPage* pagina = nb->VoegPaginaToe(naam);
      auto* pl = new QVBoxLayout(pagina);
      for (const auto& l : labels) {
        auto* label = new TNewLabel(l, pagina);
        label->setObjectName(QString::fromStdString("lbl" + l));
        pl->addWidget(label);
      }
      // This label is hidden and never put in the page's layout, so it stands for text the index
      // must pass over.
      auto* verborgen = new TNewLabel("Verborgen tekst", pagina);
      verborgen->hide();
      // A link to the next page and a mark beside a field: nothing to find.
      auto* link = new TNewLabel("< Naar (2 van 3)", pagina);
      // Giving the label an OnClick handler, even an empty one, turns it into a link, which the
      // test expects to be left out.
      link->OnClick = [] {};
      pl->addWidget(link);
      pl->addWidget(new TNewLabel("<<<<<<<", pagina));
      auto* etiket = new TVynEtiket(pagina);
      // Only the first line carries the page name, so the test can show that a page not in front
      // is indexed ("Eerste regel van Schenker").
      etiket->SetLines({"Eerste regel van " + naam, "xxx"});
      pl->addWidget(etiket);
      auto* veld = new QLineEdit(pagina);
      pl->addWidget(veld);
      pl->addStretch();
    }
  }
};

// Personalia has two pages, Ontvanger and Schenker, and Schenking has one. "Naam" is on both
// Personalia pages, and "Nee", "2021" and "xxx-regel" are captions the test expects left out of
// the index.
std::vector<TSchermRegistratie> Schermen() {
  return {{"Personalia",
           [] {
             return std::make_unique<LabelScherm>(std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {"Ontvanger", {"Ontvanger", "Naam", "Nee", "2021", "xxx-regel", "Aangifte datum"}},
                 {"Schenker", {"Naam", "Datum van de aangifte"}}});
           }},
          {"Schenking", [] {
             return std::make_unique<LabelScherm>(std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {"Overzicht", {"Een heel lange omschrijving van zestig tekens in een label.."}}});
           }}};
}

// Copies the rows' texts in list order, so a comparison also checks the order of the hits.
std::vector<std::string> Regels(QListWidget* lijst) {
  std::vector<std::string> s;
  for (int i = 0; i < lijst->count(); ++i) s.push_back(lijst->item(i)->text().toStdString());
  return s;
}

class ZoekenEnBladwijzers : public test::GuiTest {
 protected:
  // Points the program file at "Donavo2021" in the test's folder. The destructor sets it back to
  // "" so later tests do not inherit it.
  ZoekenEnBladwijzers() { platform::ZetProgrammaBestand(map.file("Donavo2021")); }
  ~ZoekenEnBladwijzers() override { platform::ZetProgrammaBestand(""); }
};

// Searching the index of LabelScherm's pages. Each label passes or fails on its own text or kind,
// and the same caption on two pages is counted once. The dialog is looked up with ZoekDlgExt1Van
// after TekstZoeken, and Verwerk lets it show before visibility and focus are checked.
TEST_F(ZoekenEnBladwijzers, TekstZoekenIndexesTheLabelsOfEveryPage) {
  TfSchMain& h = Maak(Schermen());
  TekstZoeken(&h);
  ASSERT_TRUE(ZoekDlgExt1Van(&h));
  TZoekDlgExt1& d = *ZoekDlgExt1Van(&h);
  Verwerk();
  ASSERT_TRUE(d.isVisible());
  // An editable combo box hands its focus to its own line edit, so either widget counts as the
  // search text having the keyboard.
  EXPECT_TRUE(d.focusWidget() == d.Entry1 || d.focusWidget() == d.Entry1->lineEdit())
      << d.focusWidget()->metaObject()->className();

  std::vector<std::string> teksten;
  for (const auto& i : d.Index.Ingangen) teksten.push_back(i.Tekst);
  auto heeft = [&](const std::string& t) { return std::find(teksten.begin(), teksten.end(), t) != teksten.end(); };
  EXPECT_TRUE(heeft("Naam"));
  EXPECT_FALSE(heeft("Nee"));
  EXPECT_FALSE(heeft("2021"));
  EXPECT_FALSE(heeft("xxx-regel"));
  EXPECT_FALSE(heeft("Verborgen tekst"));
  EXPECT_TRUE(heeft("Eerste regel van Schenker"));  // a page not in front counts
  EXPECT_TRUE(heeft("Ontvanger"));                   // a node of the tree
  EXPECT_EQ(std::count(teksten.begin(), teksten.end(), "Naam"), 1);  // each caption once
  EXPECT_EQ(std::count(teksten.begin(), teksten.end(), "Ontvanger"), 1);  // the node and its page's heading
  EXPECT_FALSE(heeft("< Naar (2 van 3)"));
  EXPECT_FALSE(heeft("<<<<<<<"));

  // Matching ignores case, and the words may stand in either order. "aangifte datum" finds both
  // "Aangifte datum" and "Datum van de aangifte", listed in index order.
  d.Entry1->setEditText("aangifte datum");
  const auto twee = Regels(d.lboxContents);
  EXPECT_EQ(twee, (std::vector<std::string>{"Aangifte datum", "Datum van de aangifte"}));
  // A doubled space matches exactly as a single one does.
  d.Entry1->setEditText("aangifte  datum");
  EXPECT_EQ(Regels(d.lboxContents), twee);
  d.Entry1->setEditText("geen treffer");
  EXPECT_EQ(d.lboxContents->count(), 0);
  // With no hit there is nothing to go to, so the search button is disabled.
  EXPECT_FALSE(d.ZoekButton1->isEnabled());

  d.Entry1->setEditText("zestig");
  ASSERT_EQ(d.lboxContents->count(), 1);
  // The label is 60 characters long, and the list shows its first 50 followed by "...": "...tekens
  // in e" plus "...".
  EXPECT_EQ(d.lboxContents->item(0)->text(), "Een heel lange omschrijving van zestig tekens in e...");

  // The first hit is chosen at once, so "Zoeken" can go; Enter in the search text goes there.
  d.Entry1->setEditText("datum van");
  EXPECT_EQ(d.lboxContents->currentRow(), 0);
  EXPECT_TRUE(d.ZoekButton1->isEnabled());
  // Desc shows the page of the chosen hit as a backslash path from the tree's top.
  EXPECT_EQ(d.Desc->text(), "\\Personalia\\Schenker");
  d.Entry1->setFocus();
  QTest::keyClick(d.Entry1->lineEdit(), Qt::Key_Return);
  Verwerk();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(h.HuidigKnoopPad, "\\Personalia\\Schenker");
  // After the jump, Timer1 makes the found label flash. Calling Timer1Timer directly steps it
  // without waiting for real time.
  ASSERT_TRUE(d.Timer1->isActive());
  auto* label = qobject_cast<TNewLabel*>(d.KnipperLabel.data());
  ASSERT_TRUE(label);
  const TColor kleur = label->FontKleur();
  d.Timer1Timer();
  EXPECT_NE(label->FontKleur(), kleur);
  // Twelve ticks in all stop the timer, and the label ends with the colour it had before the
  // flash.
  for (int i = 0; i < 11; ++i) d.Timer1Timer();
  EXPECT_FALSE(d.Timer1->isActive());
  EXPECT_EQ(label->FontKleur(), kleur);

  // Reopened: the index is kept and the last search text comes back.
  const std::size_t aantal = d.Index.Ingangen.size();
  // The entry count taken before reopening must not change, which shows the index is not rebuilt.
  TekstZoeken(&h);
  Verwerk();
  EXPECT_EQ(d.Entry1->currentText(), "datum van");
  EXPECT_EQ(d.Index.Ingangen.size(), aantal);
  // Down goes into the hit list; there Enter chooses the line picked.
  h.GaNaarTocNaam("\\Personalia\\Ontvanger");
  d.Entry1->setEditText("aangifte datum");
  d.Entry1->setFocus();
  QTest::keyClick(d.Entry1->lineEdit(), Qt::Key_Down);
  EXPECT_EQ(d.focusWidget(), d.lboxContents);
  EXPECT_EQ(d.Desc->text(), "\\Personalia\\Ontvanger");
  // Each row moved to updates Desc to the path of that hit.
  QTest::keyClick(d.lboxContents, Qt::Key_Down);
  EXPECT_EQ(d.Desc->text(), "\\Personalia\\Schenker");
  QTest::keyClick(d.lboxContents, Qt::Key_Return);
  Verwerk();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(h.HuidigKnoopPad, "\\Personalia\\Schenker");
  TekstZoeken(&h);
  Verwerk();
  // Short mode leaves fewer entries than the full index.
  d.cbShortMode->click();
  EXPECT_LT(d.Index.Ingangen.size(), aantal);
  d.hide();
}

TEST_F(ZoekenEnBladwijzers, ABookmarkOfThePageShownAndTheMenu) {
  TfSchMain& h = Maak(Schermen());
  h.GaNaarTocNaam("\\Personalia\\Schenker");
  Verwerk();
  ASSERT_TRUE(h.TreeView->Selected);
  // The dialog's title, prefilled name and hidden delete button mark it as adding. The name is the
  // text of the selected tree node.
  BladwijzerToevoegen(h);
  TfBookmarkDlg* d = BladwijzerDialoog(h);
  Verwerk();
  ASSERT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowTitle(), "Toevoegen bladwijzer");
  EXPECT_EQ(d->BookmarkEdit->text(), "Schenker");
  EXPECT_FALSE(d->bDelete->isVisible());
  EXPECT_EQ(d->focusWidget(), d->BookmarkEdit) << d->focusWidget()->objectName().toStdString() << d->focusWidget()->metaObject()->className();
  // Enter in the name accepts the dialog and writes both bookmark files.
  QTest::keyClick(d->BookmarkEdit, Qt::Key_Return);
  Verwerk();
  EXPECT_FALSE(d->isVisible());
  // The first file holds the tree of names, tab-indented under the root "Bladwijzers", with CRLF
  // line ends.
  EXPECT_EQ(test::ReadFileBytes(BladwijzerBestand(1)), "Bladwijzers\r\n\tSchenker\r\n");
  // The second file has one line per node in the same order: "F" for the root folder, and "B"
  // followed by the page path for the bookmark.
  EXPECT_EQ(test::ReadFileBytes(BladwijzerBestand(2)), "F\r\nB\\Personalia\\Schenker\r\n");

  // The menu: three fixed items, then the bookmarks; one goes to its page.
  QMenu menu;
  // Three fixed items and a stale "oud". Opening the menu keeps the first three, drops "oud" and
  // adds the bookmarks.
  for (const char* t : {"&Toevoegen bladwijzer", "&Organiseren bladwijzers", "-"}) menu.addAction(t);
  menu.addAction("oud");
  BladwijzerMenuOpenen(h, &menu);
  ASSERT_EQ(menu.actions().size(), 4);
  QAction* item = menu.actions()[3];
  EXPECT_EQ(item->text(), "Schenker");
  // The test moves to another page first, so the move back to Schenker can only come from
  // triggering the menu item.
  h.GaNaarTocNaam("\\Personalia\\Ontvanger");
  Verwerk();
  item->trigger();
  Verwerk();
  EXPECT_EQ(h.HuidigKnoopPad, "\\Personalia\\Schenker");

  // Organising: a new folder, the name typed, the root untouched.
  BladwijzersOrganiseren(h);
  Verwerk();
  EXPECT_EQ(d->windowTitle(), "Organiseren bladwijzer");
  EXPECT_EQ(d->focusWidget(), d->TreeView1);
  // With the root selected, the name edit is disabled: the root cannot be renamed.
  d->Selecteer(d->Boom.Knoop(0));
  EXPECT_FALSE(d->Edit1->isEnabled());
  // A new folder is made, selected and named "Nieuwe map", and its name can be edited at once.
  d->bNewFolder->click();
  EXPECT_EQ(d->Geselecteerd()->Tekst(), "Nieuwe map");
  EXPECT_TRUE(d->Edit1->isEnabled());
  d->Edit1->selectAll();
  QTest::keyClicks(d->Edit1, "Klanten");
  EXPECT_EQ(d->Geselecteerd()->Tekst(), "Klanten");
  // A tab typed into the name becomes a space in both the node and the edit. The first file uses
  // tabs for depth, so a tab in a name would break that layout.
  d->Edit1->setText("A\tB");
  EXPECT_EQ(d->Geselecteerd()->Tekst(), "A B");
  EXPECT_EQ(d->Edit1->text(), "A B");
  d->Selecteer(d->Boom.Knoop(0));
  EXPECT_FALSE(d->TreeView1->topLevelItem(0)->flags() & Qt::ItemIsEditable);
  // Delete on the root does nothing: the root, the new folder and Schenker remain, three nodes.
  d->bDelete->click();
  EXPECT_EQ(d->Boom.Aantal(), 3);
  d->bSluiten->click();
  Verwerk();
  // The new folder is written before the bookmark that was already there.
  EXPECT_EQ(test::ReadFileBytes(BladwijzerBestand(1)), "Bladwijzers\r\n\tA B\r\n\tSchenker\r\n");
  BladwijzerMenuOpenen(h, &menu);
  ASSERT_EQ(menu.actions().size(), 5);
  // An empty folder becomes a submenu with a single disabled "Leeg" item.
  QMenu* leeg = menu.actions()[3]->menu();
  ASSERT_TRUE(leeg);
  ASSERT_EQ(leeg->actions().size(), 1);
  EXPECT_EQ(leeg->actions()[0]->text(), "Leeg");
  EXPECT_FALSE(leeg->actions()[0]->isEnabled());
}

// Opened with nothing chosen: the row the tree makes current when it gets the
// keyboard is no choice, so there is nothing to delete or go to; a click chooses.
TEST_F(ZoekenEnBladwijzers, OrganisingStartsWithNothingChosen) {
  TfSchMain& h = Maak(Schermen());
  BladwijzersOrganiseren(h);
  TfBookmarkDlg* d = BladwijzerDialoog(h);
  Verwerk();
  ASSERT_TRUE(d->isVisible());
  EXPECT_EQ(d->focusWidget(), d->TreeView1);
  EXPECT_EQ(d->Geselecteerd(), nullptr);
  EXPECT_FALSE(d->bDelete->isEnabled());
  EXPECT_FALSE(d->bGoto1->isEnabled());
  QTreeWidgetItem* wortel = d->TreeView1->topLevelItem(0);
  ASSERT_NE(wortel, nullptr);
  // A real mouse click on the root's row makes it the choice, unlike the current row the tree sets
  // when it takes focus.
  Klik(d->TreeView1->viewport(), d->TreeView1->visualItemRect(wortel).center());
  EXPECT_EQ(d->Geselecteerd(), d->Boom.Knoop(0));
  EXPECT_TRUE(d->bDelete->isEnabled());
  // The root is a folder with no page, so go-to stays disabled while delete is enabled.
  EXPECT_FALSE(d->bGoto1->isEnabled());
  d->bSluiten->click();
  Verwerk();
}

// The real Personalia, Schenking and Historie screens, built on the fixture's return.
TEST_F(ZoekenEnBladwijzers, TheProgramsOwnScreensAreIndexedAndSearchable) {
  TfSchMain& h = Maak({{"Personalia", [this] { return std::make_unique<TfPersonalia>(aangifte); }},
                       {"Schenking", [this] { return std::make_unique<TfSchenking>(aangifte); }},
                       {"Historie", [this] { return std::make_unique<TfHistorie>(aangifte); }}});
  TekstZoeken(&h);
  ASSERT_TRUE(ZoekDlgExt1Van(&h));
  TZoekDlgExt1& d = *ZoekDlgExt1Van(&h);
  Verwerk();
  int labels = 0;
  // Only entries that carry a label are counted. More than 50 shows the real screens' labels are
  // indexed.
  for (const auto& i : d.Index.Ingangen) labels += i.Info.Label ? 1 : 0;
  EXPECT_GT(labels, 50);
  d.Entry1->setEditText("ontvanger");
  EXPECT_GT(d.lboxContents->count(), 0);
  d.lboxContents->setFocus();
  // The test picks the last hit rather than the first, so the jump has to follow the chosen row.
  d.lboxContents->setCurrentRow(d.lboxContents->count() - 1);
  const std::string plek = d.Desc->text().toStdString();
  // The handler is called directly in place of a double click. The page reached must be the one
  // Desc showed.
  d.lboxContentsDblClick();
  Verwerk();
  EXPECT_EQ(h.HuidigKnoopPad, plek);
}

// An amount typed, then F3 and a hit chosen: the amount stands formatted in
// its cell, and so does every other cell, wherever the jump went.
TEST_F(ZoekenEnBladwijzers, TheJumpLeavesEveryCellFormatted) {
  TfSchMain& h = Maak({{"Personalia", [this] { return std::make_unique<TfPersonalia>(aangifte); }},
                       {"Schenking", [this] { return std::make_unique<TfSchenking>(aangifte); }},
                       {"Historie", [this] { return std::make_unique<TfHistorie>(aangifte); }}});
  TfSchenking* schenking = nullptr;
  // The first TfSchenking among the subforms is the one kept.
  for (const auto& [naam, sf] : h.Navigatie->SubForms)
    if (!schenking) schenking = dynamic_cast<TfSchenking*>(sf);
  ASSERT_TRUE(schenking);
  auto* geld = schenking->Control<TKolomGrid>("kgSchenkingGeld");
  ASSERT_TRUE(geld);
  struct Geval {
    const char* naam;
    bool enter;          // the amount left with Enter before F3
    const char* zoek;    // the hit: on this page or on another
  } gevallen[] = {
      {"typed, to another page", false, "effecten"},
      {"left, to another page", true, "effecten"},
      {"typed, to the same page", false, "overzicht"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    h.GaNaarTocNaam("\\Schenking\\Overzicht");
    Verwerk();
    // A click in the grid's viewport makes it the active control and opens its cell for typing.
    Klik(geld->viewport(), QPoint(10, 8));
    ASSERT_TRUE(geld->IsActiefControl());
    // Selecting any text already in the cell makes the typing replace it.
    if (TVynInplaceEdit* e = geld->InplaceEditor(); e && e->isVisible()) e->selectAll();
    // In the second case Enter leaves the cell before F3. In the other two, F3 comes while the
    // cell is still being edited.
    Typ("100000", g.enter);
    Toets("F3");
    Verwerk();
    TZoekDlgExt1* zoekDlg = ZoekDlgExt1Van(&h);
    ASSERT_TRUE(zoekDlg && zoekDlg->isVisible());
    // Typed and Enter, as a window system delivers keys: to the control
    // that has the keyboard, not to the line edit inside the combo box.
    Typ(g.zoek, false);
    ASSERT_GT(zoekDlg->lboxContents->count(), 0) << zoekDlg->Entry1->currentText().toStdString();
    // The first hit is chosen as soon as it is found, so Return jumps to it.
    Toets("Return");
    EXPECT_FALSE(zoekDlg->isVisible());
    h.GaNaarTocNaam("\\Schenking\\Overzicht");
    Verwerk();
    // The amount is shown with a dot as thousands separator.
    EXPECT_EQ(Toont("kgSchenkingGeld"), "100.000");
    TVynInplaceEdit* editor = geld->InplaceEditor();
    // The test fails if the in-place editor is still open on the raw typed digits.
    EXPECT_FALSE(editor && editor->isVisible() && editor->text() == "100000")
        << "the cell shows what was typed: " << editor->text().toStdString();
    // The picture of the cell itself.
    const QImage beeld = geld->grab().toImage();
    EXPECT_FALSE(beeld.isNull());
  }
}

// The first file names one bookmark and the second lists two, so the files disagree. The menu gets
// no bookmarks, and the dialog shows the root alone.
TEST_F(ZoekenEnBladwijzers, InconsistentFilesGiveOnlyTheRootAndTheNextHideRewritesThem) {
  TfSchMain& h = Maak(Schermen());
  // The bookmark folder may not exist yet, so it is made before the files are written.
  std::filesystem::create_directories(std::filesystem::path(BladwijzerBestand(1)).parent_path());
  test::WriteFileBytes(BladwijzerBestand(1), "Bladwijzers\r\n\tOntvanger\r\n");
  test::WriteFileBytes(BladwijzerBestand(2), "F\r\nB\\Personalia\\Ontvanger\r\nB\\Extra\r\n");
  QMenu menu;
  for (const char* t : {"a", "b", "-"}) menu.addAction(t);
  BladwijzerMenuOpenen(h, &menu);
  EXPECT_EQ(menu.actions().size(), 3);
  BladwijzersOrganiseren(h);
  Verwerk();
  TfBookmarkDlg* d = BladwijzerDialoog(h);
  EXPECT_EQ(d->TreeView1->topLevelItemCount(), 1);
  // Escape closes the dialog, and on that hide both files are rewritten to hold only the root.
  QTest::keyClick(d->TreeView1, Qt::Key_Escape);
  Verwerk();
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(test::ReadFileBytes(BladwijzerBestand(1)), "Bladwijzers\r\n");
  EXPECT_EQ(test::ReadFileBytes(BladwijzerBestand(2)), "F\r\n");
}

}  // namespace
}  // namespace vyn
