// The grid's editor and navigation on a form: keys, leaving and entering,
// the calculator keys, read-only cells and the clipboard hooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <map>
#include <set>

#include "support/fake_toolkit_services.h"
#include "controls/input_window.h"
#include "tools/controls/calculator.h"
#include "tools/controls/calculator_engine.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/grid.h"
#include "tools/controls/toolkit_services.h"
#include "tools/paint/screen.h"

namespace vyn {
namespace {

using test::NepPieper;
using test::NepKlembord;

// Edit events keep the texts; ValideerCel records and may refuse.
class ProefGrid : public TVynDrawGrid {
 public:
  // Editing with always-show-editor makes the inplace editor appear as soon as the grid takes the
  // focus; the tests reach it through InplaceEditor.
  explicit ProefGrid(QWidget* ouder) : TVynDrawGrid(ouder) {
    SetOptions(Options() | goEditing | goAlwaysShowEditor);
  }
  // Cell texts keyed by (column, row); a key not set reads as an empty string through operator[].
  std::map<std::pair<Integer, Integer>, std::string> teksten;
  std::vector<std::pair<Integer, Integer>> gevalideerd;
  std::vector<std::uint32_t> berichten;
  bool weiger = false;
  bool numeriek = false;
  Integer limiet = 0;
  int plakHook = 0, knipHook = 0, undoHook = 0;

  std::string GetEditText(Integer k, Integer r) override { return teksten[{k, r}]; }
  void SetEditText(Integer k, Integer r, const std::string& t) override { teksten[{k, r}] = t; }
  Integer GetEditLimit() override { return limiet; }
  // Records each validation and returns weiger. Returning true refuses the cell, and the focus
  // stays in the grid.
  bool ValideerCel(Integer k, Integer r) override {
    gevalideerd.emplace_back(k, r);
    return weiger;
  }
  // Always reports a positive-integer type; numeriek alone decides whether the column counts as
  // numeric.
  bool IsNumeriekeKolom(TvalType& soort) override {
    soort = TvalType::valPosInt;
    return numeriek;
  }
  // Each clipboard hook counts its call and returns true. The editor then does not paste, cut or
  // undo by itself, and the text stays as it was.
  bool EditorPlakken() override {
    ++plakHook;
    return true;
  }
  bool EditorKnippen() override {
    ++knipHook;
    return true;
  }
  bool EditorOngedaanMaken() override {
    ++undoHook;
    return true;
  }
  // Logs each message, then passes it to the grid's own handling.
  void Bericht(TBericht& b) override {
    berichten.push_back(b.Msg);
    TVynDrawGrid::Bericht(b);
  }
};

class Formulier : public ::testing::Test {
 protected:
  // The layout order a, g1, g2, b is the tab chain. Focus starts on a, so the first Tab enters g1.
  void SetUp() override {
    BepaalSchermKlasse();
    pieper = std::make_shared<NepPieper>();
    oudePieper = PiepDienst().Zet(pieper);
    klembord = std::make_shared<NepKlembord>();
    // The clipboard holds "99", so any paste that reached the editor would show in its text.
    klembord->inhoud = "99";
    oudKlembord = KlembordDienst().Zet(klembord);
    auto* laag = new QVBoxLayout(&form);
    a = new QLineEdit(&form);
    g1 = new ProefGrid(&form);
    g2 = new ProefGrid(&form);
    b = new QLineEdit(&form);
    // Each grid is sized to one cell of 93 by 18 plus a one-pixel line.
    for (ProefGrid* g : {g1, g2}) g->setFixedSize(94, 19);
    laag->addWidget(a);
    laag->addWidget(g1);
    laag->addWidget(g2);
    laag->addWidget(b);
    form.show();
    QApplication::setActiveWindow(&form);
    a->setFocus();
  }
  void TearDown() override {
    PiepDienst().Zet(oudePieper);
    KlembordDienst().Zet(oudKlembord);
    DialoogDienst().Zet(nullptr);
  }
  // Three passes let events that were posted during an earlier pass run too.
  static void Verwerk() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  static QWidget* Focus() { return QApplication::focusWidget(); }
  // Each key goes to whatever has the focus at that moment, so a sequence follows the focus as it
  // moves.
  static void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
    Verwerk();
  }
  // Three columns by two rows, with column 1 out of the tab stops: from (0, 0) the next cell is
  // (2, 0). The size 3 × 93 + 1 by 2 × 18 + 1 shows every cell.
  void MaakGrid32(ProefGrid* g) {
    g->SetKolomCount(3);
    g->SetRijCount(2);
    g->SetTabStops(1, false);
    g->setFixedSize(3 * 93 + 1, 2 * 18 + 1);
  }

  test::InvoerVenster form;
  QLineEdit* a = nullptr;
  ProefGrid* g1 = nullptr;
  ProefGrid* g2 = nullptr;
  QLineEdit* b = nullptr;
  std::shared_ptr<NepPieper> pieper;
  std::shared_ptr<IPieper> oudePieper;
  std::shared_ptr<NepKlembord> klembord;
  std::shared_ptr<IKlembord> oudKlembord;
};

TEST_F(Formulier, EnterLeavesAOneCellGridForTheNext) {
  g1->teksten[{0, 0}] = "12";
  Toets(Qt::Key_Tab);
  ASSERT_EQ(Focus(), g1->InplaceEditor());
  // Entering the editor selects the cell's whole text.
  EXPECT_EQ(g1->InplaceEditor()->selectedText(), "12");

  Toets(Qt::Key_Return);
  ASSERT_GE(g1->gevalideerd.size(), 2u);
  // Both validations get (-1, -1) rather than a cell coordinate.
  EXPECT_EQ(g1->gevalideerd[0], std::make_pair(-1, -1));
  EXPECT_EQ(g1->gevalideerd[1], std::make_pair(-1, -1));  // on the exit
  EXPECT_EQ(Focus(), g2->InplaceEditor());
  // Leaving with Enter records the forward direction in the form's input state.
  EXPECT_EQ(form.staat.VerlaatRichting, vrVooruit);

  Toets(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), g1->InplaceEditor());
  EXPECT_EQ(form.staat.VerlaatRichting, vrTerug);

  // The page keys, F2 and Alt+Enter do not leave the grid, so the focus stays in g1's editor.
  for (Qt::Key k : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_F2}) Toets(k);
  Toets(Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(Focus(), g1->InplaceEditor());
}

TEST_F(Formulier, RefusedCellKeepsTheFocus) {
  Toets(Qt::Key_Tab);
  g1->weiger = true;
  g1->gevalideerd.clear();
  form.staat.VerlaatRichting = vrVooruit;
  Toets(Qt::Key_Return);
  EXPECT_EQ(Focus(), g1->InplaceEditor());
  // A refused cell resets the stored direction to vrGeen, and the cell is validated only once.
  EXPECT_EQ(form.staat.VerlaatRichting, vrGeen);
  EXPECT_EQ(g1->gevalideerd.size(), 1u);
}

TEST_F(Formulier, ArrowsAndHomeRunOutOfTheTextIntoTheGrid) {
  MaakGrid32(g1);
  g1->SetOverwriteMode(true);
  g1->teksten[{0, 0}] = "123";
  g1->teksten[{2, 0}] = "123";
  Toets(Qt::Key_Tab);
  QLineEdit* e = g1->InplaceEditor();
  ASSERT_EQ(Focus(), e);
  EXPECT_EQ(e->selectedText(), "123");
  // The first Right only drops the selection and puts the cursor at the end, 3. The second Right,
  // already at the end, moves to the next tab-stop cell, (2, 0).
  Toets(Qt::Key_Right);
  EXPECT_EQ(e->cursorPosition(), 3);
  EXPECT_EQ(g1->Current(), (TGridCoord{0, 0}));
  Toets(Qt::Key_Right);
  EXPECT_EQ(g1->Current(), (TGridCoord{2, 0}));
  e->deselect();
  e->setCursorPosition(1);
  // With the cursor at 1, Home first goes to the start of the text. Home again, at the start, goes
  // to the first cell.
  Toets(Qt::Key_Home);
  EXPECT_EQ(e->cursorPosition(), 0);
  EXPECT_EQ(g1->Current(), (TGridCoord{2, 0}));
  Toets(Qt::Key_Home);
  EXPECT_EQ(g1->Current(), (TGridCoord{0, 0}));
}

TEST_F(Formulier, TabIsTheFormsKeyUnlessTheGridHasGoTabs) {
  MaakGrid32(g1);
  Toets(Qt::Key_Tab);
  ASSERT_EQ(Focus(), g1->InplaceEditor());
  // Without goTabs, Tab leaves even a grid of three columns for the next control.
  Toets(Qt::Key_Tab);
  EXPECT_EQ(Focus(), g2->InplaceEditor());
  Toets(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(Focus(), g1->InplaceEditor());
  g1->SetOptions(g1->Options() | goTabs);
  Toets(Qt::Key_Tab);
  // With goTabs, Tab moves between cells: from (0, 0) past the skipped column to (2, 0).
  EXPECT_EQ(Focus(), g1->InplaceEditor());
  EXPECT_EQ(g1->Current(), (TGridCoord{2, 0}));
}

TEST_F(Formulier, CalculatorKeysInANumericCell) {
  g1->numeriek = true;
  g1->teksten[{0, 0}] = "250";
  char bewerking = 0;
  std::string operand;
  int getoond = 0;
  // The fake service hands over the calculator dialog instead of showing it. The callback reads
  // the pending operation and the first operand, then types "4P", which gives the expected result
  // 250 + 4 = 254.
  auto dienst = std::make_shared<TNepDialoogDienst>([&](QDialog& d) {
    ++getoond;
    auto& r = static_cast<TRekenMachine&>(d);
    bewerking = r.Kern().WachtendeBewerking;
    operand = r.Kern().Operand[0];
    QTest::keyClicks(&d, "4P");
  });
  DialoogDienst().Zet(dienst);
  Toets(Qt::Key_Tab);
  QLineEdit* e = g1->InplaceEditor();
  ASSERT_EQ(Focus(), e);
  g1->berichten.clear();
  g1->gevalideerd.clear();
  // Plus in a numeric cell opens the calculator, with the cell's text as first operand and '+'
  // pending.
  QTest::keyClick(e, Qt::Key_Plus);
  Verwerk();
  // The modal callback can move the active window, so the form is made active again.
  QApplication::setActiveWindow(&form);
  EXPECT_EQ(getoond, 1);
  EXPECT_EQ(bewerking, '+');
  EXPECT_EQ(operand, "250");
  EXPECT_EQ(std::count(g1->berichten.begin(), g1->berichten.end(), VM_REKENUITKOMST), 1);
  EXPECT_EQ(g1->RekenUitkomst(), "254");
  // The editor is emptied; the result arrives through VM_REKENUITKOMST and RekenUitkomst instead.
  EXPECT_EQ(e->text(), "");
  EXPECT_TRUE(g1->gevalideerd.empty());  // the calculator is no leaving of the grid

  // A minus at the start of an empty cell is a minus sign.
  DialoogDienst().Zet(std::make_shared<TNepDialoogDienst>([&](QDialog&) { ++getoond; }));
  getoond = 0;
  QTest::keyClick(e, Qt::Key_Minus);
  // In an empty cell a minus is typed as a sign and opens no calculator.
  EXPECT_EQ(e->text(), "-");
  EXPECT_EQ(getoond, 0);
  e->setText("-5");
  e->setCursorPosition(0);
  // With "-5" already there, a minus at position 0 opens the calculator and the text stays.
  QTest::keyClick(e, Qt::Key_Minus);
  EXPECT_EQ(getoond, 1);
  EXPECT_EQ(e->text(), "-5");
  for (const char* t : {"X", "x", ":", "\\"}) QTest::keyClicks(e, t);
  Verwerk();
  // X, x, colon and backslash open it once each: 1 + 4 = 5 calls.
  EXPECT_EQ(getoond, 5);
}

TEST_F(Formulier, CalculatorOnATextCellKeepsItsText) {
  g1->teksten[{0, 0}] = "Huur";
  DialoogDienst().Zet(std::make_shared<TNepDialoogDienst>([&](QDialog& d) { QTest::keyClicks(&d, "P"); }));
  Toets(Qt::Key_Tab);
  TVynInplaceEdit* e = g1->InplaceEditor();
  ASSERT_EQ(Focus(), e);
  // The call reports true on a text cell, yet the cell keeps its text.
  EXPECT_TRUE(e->OpenCelRekenmachine(0, e->Tekst()));
  EXPECT_EQ(e->text(), "Huur");
}

TEST_F(Formulier, ReadOnlyCellTakesNoEditsAndCallsNoHooks) {
  g1->teksten[{0, 0}] = "12";
  // A limit of -1 makes the cell read-only.
  g1->limiet = -1;
  Toets(Qt::Key_Tab);
  QLineEdit* e = g1->InplaceEditor();
  ASSERT_EQ(Focus(), e);
  e->setCursorPosition(1);
  Toets(Qt::Key_Backspace);
  Toets(Qt::Key_Delete);
  Toets(Qt::Key_V, Qt::ControlModifier);
  Toets(Qt::Key_X, Qt::ControlModifier);
  // No editing, pasting, cutting or typing key changes the text, and none of them reaches the
  // hooks.
  Toets(Qt::Key_Insert, Qt::ShiftModifier);
  Toets(Qt::Key_7);
  EXPECT_EQ(e->text(), "12");
  EXPECT_EQ(g1->plakHook, 0);
  EXPECT_EQ(g1->knipHook, 0);
  EXPECT_EQ((g1->teksten[{0, 0}]), "12");
}

TEST_F(Formulier, ForeignCharacterBeepsAndUndoGoesToTheGrid) {
  Toets(Qt::Key_Tab);
  QLineEdit* e = g1->InplaceEditor();
  ASSERT_EQ(Focus(), e);
  Toets(Qt::Key_1);
  // The character is refused with a beep and the text stays "1".
  QKeyEvent omega(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xce\xa9"));
  QApplication::sendEvent(e, &omega);
  EXPECT_EQ(pieper->keer, 1);
  EXPECT_EQ(e->text(), "1");
  // Ctrl+Z goes to the undo hook; the editor undoes nothing itself.
  Toets(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(g1->undoHook, 1);
  EXPECT_EQ(e->text(), "1");
  // Paste is the grid's: the hook took it, nothing was pasted.
  Toets(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(g1->plakHook, 1);
  EXPECT_EQ(e->text(), "1");
  // Input-method text passes the same filter.
  QInputMethodEvent im;
  im.setCommitString(QString::fromUtf8("\xc3\xa9\xce\xa9"));
  QApplication::sendEvent(e, &im);
  // Of the two committed characters the first is kept and the second refused, which is the second
  // beep.
  EXPECT_EQ(e->text(), "1" + QString::fromUtf8("\xc3\xa9"));
  EXPECT_EQ(pieper->keer, 2);
}

// A character beyond the editor's maximum length is refused with a beep, as
// the desktop's edit fields refuse it: typed, or committed by an input method.
TEST_F(Formulier, ACharacterBeyondTheMaximumLengthBeeps) {
  g1->limiet = 3;
  Toets(Qt::Key_Tab);
  QLineEdit* e = g1->InplaceEditor();
  ASSERT_EQ(Focus(), e);
  // The fourth character is refused with one beep; the cell text, written through SetEditText, is
  // "123".
  QTest::keyClicks(e, "1234");
  EXPECT_EQ(e->text(), "123");
  EXPECT_EQ((g1->teksten[{0, 0}]), "123");
  EXPECT_EQ(pieper->keer, 1);
  // A selection makes room: what is typed replaces it.
  e->setSelection(1, 2);
  QTest::keyClicks(e, "9");
  EXPECT_EQ(e->text(), "19");
  EXPECT_EQ(pieper->keer, 1);
  QInputMethodEvent im;
  im.setCommitString("456");
  // Only one place is left under the limit of 3: the 4 goes in, and the 5 and the 6 are refused
  // with a beep each, which makes 3 beeps.
  QApplication::sendEvent(e, &im);
  EXPECT_EQ(e->text(), "194");
  EXPECT_EQ((g1->teksten[{0, 0}]), "194");
  EXPECT_EQ(pieper->keer, 3);
}

TEST_F(Formulier, InactiveGridPassesTheFocusOnInItsDirection) {
  // The inactive g1 and the hidden g2 pass Tab from a straight on to b.
  g1->SetActief(false);
  g2->hide();
  Toets(Qt::Key_Tab);
  EXPECT_EQ(Focus(), b);
  form.staat.VerlaatRichting = vrGeen;
  // With vrGeen stored, Backtab from b ends on b again. With vrTerug, the focus is passed back to
  // a.
  Toets(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), b);
  form.staat.VerlaatRichting = vrTerug;
  Toets(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), a);
}

}  // namespace
}  // namespace vyn
