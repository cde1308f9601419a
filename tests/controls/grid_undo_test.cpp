// Undo across the typed grids of a form: one entry per changed cell visit,
// twenty at most, given back newest first with Ctrl+Z, also into another grid;
// the row and block actions of the context menu as one undo step each.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <array>
#include <string>

#include "controls/grid_form_fixture.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/kolom_popup.h"
#include "tools/controls/toolkit_services.h"
#include "tools/paint/screen.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

using enum TvalType;

// Records the messages that reach the grid.
class ProefGrid : public TKolomGrid {
 public:
  using TKolomGrid::TKolomGrid;
  std::vector<std::uint32_t> berichten;
  void Bericht(TBericht& b) override {
    berichten.push_back(b.Msg);
    TKolomGrid::Bericht(b);
  }
};

class GridUndoTest : public test::GridFormTest {
 protected:
  ProefGrid* NieuwGrid(Integer kolommen, Integer rijen) {
    auto* g = new ProefGrid(&scherm);
    g->SetKolomCount(kolommen);
    g->SetRijCount(rijen);
    g->SetRijCountShow(rijen);
    for (Integer k = 0; k < kolommen; ++k) g->Kolom(k).SetValidatie(valPosInt);
    g->Loaded();
    laag->addWidget(g);
    return g;
  }
  void Toon() {
    scherm.show();
    QApplication::setActiveWindow(&scherm);
    voor->setFocus();
    Verwerk();
  }
  static QLineEdit* Editor(TKolomGrid* g) { return g->InplaceEditor(); }
  // A key to the focus; the window active again first (a test's dialog took the activation).
  void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    if (QApplication::activeWindow() != &scherm) {
      QApplication::setActiveWindow(&scherm);
      Verwerk();
    }
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), k, m);
    Verwerk();
  }
  // Into the grid by Tab from the field before it.
  void GaIn(TKolomGrid* g) {
    voor->setFocus();
    Verwerk();
    QTest::keyClick(voor, Qt::Key_Tab);
    Verwerk();
    ASSERT_EQ(QApplication::focusWidget(), Editor(g));
  }
  static void Vervang(TKolomGrid* g, const char* tekst) {
    Editor(g)->selectAll();
    QTest::keyClicks(Editor(g), tekst);
    Verwerk();
  }
  int Entries() { return form.lijst.UndoLijst().Count(); }
};

TEST_F(GridUndoTest, TwentyUndosGiveBackTheLastTwentyValuesNewestFirst) {
  std::array<Integer, 21> x{};
  ProefGrid* g = NieuwGrid(1, 21);
  for (Integer i = 0; i < 21; ++i) {
    x[static_cast<std::size_t>(i)] = i + 1;
    KoppelCelInteger(form.lijst, 0, i, *g, TIntegerVar(x[static_cast<std::size_t>(i)]));
  }
  Toon();
  form.lijst.ToonAlleWaarden();
  GaIn(g);
  for (Integer i = 0; i < 21; ++i) {
    ASSERT_EQ(g->Row(), i);
    Vervang(g, "50");
    // Typing twice in one visit makes one entry.
    QTest::keyClicks(Editor(g), "0");
    Verwerk();
    EXPECT_EQ(Entries(), std::min(i + 1, 20));
    Toets(i < 20 ? Qt::Key_Down : Qt::Key_Return);
  }
  for (Integer v : x) ASSERT_EQ(v, 500);
  g->setFocus();
  Verwerk();

  for (Integer n = 0; n < 20; ++n) {
    Toets(Qt::Key_Z, Qt::ControlModifier);
    const Integer rij = 20 - n;
    EXPECT_EQ(x[static_cast<std::size_t>(rij)], rij + 1) << n;
    // The cursor lands on the restored cell.
    EXPECT_EQ(g->Row(), rij);
  }
  EXPECT_EQ(Entries(), 0);
  // The first change is no longer in the history: a beep, nothing changes.
  const int piepjes = pieper->keer;
  Toets(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(pieper->keer, piepjes + 1);
  EXPECT_EQ(x[0], 500);
  EXPECT_EQ(x[1], 2);
}

// An empty cell is a value like any other: typing into it is undone to
// empty, in the cell and in its variable.
TEST_F(GridUndoTest, TypingIntoAnEmptyCellIsUndoneToEmpty) {
  Integer x = 0;
  std::string t;
  ProefGrid* g = NieuwGrid(1, 1);
  auto* tekst = new ProefGrid(&scherm);
  tekst->Kolom(0).SetValidatie(valTekst);
  tekst->Loaded();
  laag->addWidget(tekst);
  KoppelCelInteger(form.lijst, 0, 0, *g, TIntegerVar(x));
  KoppelCelTekst(form.lijst, 0, 0, *tekst, TTekstVar(t, 10));
  Toon();
  form.lijst.ToonAlleWaarden();
  // The undo query answers 0 without an entry, 1 with one.
  std::uint16_t kan = 7;
  GaIn(g);
  g->InplaceEditor()->KanOngedaanMaken(0, reinterpret_cast<std::intptr_t>(&kan));
  EXPECT_EQ(kan, 0);
  QTest::keyClicks(Editor(g), "12");
  Toets(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Editor(tekst));
  QTest::keyClicks(Editor(tekst), "van");
  Toets(Qt::Key_Tab);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(t, "van");
  EXPECT_EQ(Entries(), 2);
  tekst->setFocus();
  Verwerk();
  tekst->InplaceEditor()->KanOngedaanMaken(0, reinterpret_cast<std::intptr_t>(&kan));
  EXPECT_EQ(kan, 1);

  Toets(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(t, "");
  EXPECT_EQ(Trim(tekst->HaalCelTekst(0, 0)), "");
  EXPECT_EQ(x, 12);
  Toets(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(Trim(g->HaalCelTekst(0, 0)), "");
  EXPECT_EQ(Entries(), 0);
}

TEST_F(GridUndoTest, UndoIntoAnotherGrid) {
  Integer x = 5;
  Integer y = 7;
  ProefGrid* g1 = NieuwGrid(1, 1);
  ProefGrid* g2 = NieuwGrid(1, 1);
  KoppelCelInteger(form.lijst, 0, 0, *g1, TIntegerVar(x));
  KoppelCelInteger(form.lijst, 0, 0, *g2, TIntegerVar(y));
  Toon();
  form.lijst.ToonAlleWaarden();
  GaIn(g1);
  Vervang(g1, "6");
  Toets(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Editor(g2));
  EXPECT_EQ(x, 6);
  g1->berichten.clear();
  Toets(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(Trim(g1->HaalCelTekst(0, 0)), "5");
  EXPECT_EQ(y, 7);
  EXPECT_NE(std::find(g1->berichten.begin(), g1->berichten.end(), VM_GANAARCEL), g1->berichten.end());
  EXPECT_EQ(Entries(), 0);

  // An entry whose grid is hidden cannot be undone: a beep, the entry stays.
  GaIn(g1);
  Vervang(g1, "8");
  Toets(Qt::Key_Tab);
  g1->hide();
  Verwerk();
  const int piepjes = pieper->keer;
  g2->setFocus();
  Verwerk();
  Toets(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(pieper->keer, piepjes + 1);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(Entries(), 1);
  // Nor one whose grid is gone.
  delete g1;
  Toets(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(pieper->keer, piepjes + 2);
}

// The cell was last written by the program, not typed: an undo of the next
// change gives back what the program wrote, not what the cell held when it was entered.
TEST_F(GridUndoTest, AnUndoGivesBackWhatTheCellHeldBeforeThatChange) {
  const struct {
    const char* naam;
    bool doorUndo;  // written by an undo, else a value pushed by the program
  } gevallen[] = {{"an undo", true}, {"a value pushed", false}};
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    Integer x = 5;
    Integer y = 7;
    ProefGrid* g1 = NieuwGrid(1, 1);
    ProefGrid* g2 = NieuwGrid(1, 1);
    form.lijst.Leegmaken();
    KoppelCelInteger(form.lijst, 0, 0, *g1, TIntegerVar(x));
    KoppelCelInteger(form.lijst, 0, 0, *g2, TIntegerVar(y));
    Toon();
    form.lijst.ToonAlleWaarden();
    GaIn(g1);
    if (geval.doorUndo) {
      Vervang(g1, "6");
      Toets(Qt::Key_Tab);
      Toets(Qt::Key_Z, Qt::ControlModifier);
      ASSERT_EQ(x, 5);
      if (QApplication::focusWidget() != Editor(g1)) GaIn(g1);
    } else {
      // Another value shown in the cell the cursor is in.
      x = 9;
      form.lijst.ToonAlleWaarden();
      Verwerk();
      ASSERT_EQ(Trim(g1->HaalCelTekst(0, 0)), "9");
    }
    const Integer voorDeWijziging = x;
    Vervang(g1, "8");
    Toets(Qt::Key_Tab);
    ASSERT_EQ(x, 8);
    Toets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(x, voorDeWijziging);
    EXPECT_EQ(Trim(g1->HaalCelTekst(0, 0)), std::to_string(voorDeWijziging));
    EXPECT_EQ(y, 7);
    form.lijst.Leegmaken();
    delete g1;
    delete g2;
    Verwerk();
  }
}

TEST_F(GridUndoTest, DeleteInTheMultiCellDialogClearsTheBlockAsOneStep) {
  Integer a = 1000;
  Integer b = 2;
  ProefGrid* g = NieuwGrid(2, 1);
  KoppelCelInteger(form.lijst, 0, 0, *g, TIntegerVar(a));
  KoppelCelInteger(form.lijst, 1, 0, *g, TIntegerVar(b));
  Toon();
  form.lijst.ToonAlleWaarden();
  GaIn(g);
  DialoogDienst().Zet(std::make_shared<TNepDialoogDienst>([](QDialog& d) {
    auto& dlg = static_cast<TGridCopyDlg&>(d);
    dlg.Grid1->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
    QTest::keyClick(dlg.Grid1, Qt::Key_Delete);
  }));
  Toets(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(Entries(), 1);
  // One undo gives both back.
  Toets(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(a, 1000);
  EXPECT_EQ(b, 2);
}

TEST_F(GridUndoTest, RowActionsFromTheKeys) {
  std::array<Integer, 3> x{4, 5, 6};
  ProefGrid* g = NieuwGrid(1, 3);
  for (Integer i = 0; i < 3; ++i) KoppelCelInteger(form.lijst, 0, i, *g, TIntegerVar(x[static_cast<std::size_t>(i)]));
  Toon();
  form.lijst.ToonAlleWaarden();
  GaIn(g);
  // Ctrl+Insert: an empty row here, the others move down.
  Toets(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(x, (std::array<Integer, 3>{0, 4, 5}));
  Toets(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(x, (std::array<Integer, 3>{4, 5, 6}));
  // Ctrl+Delete empties the row.
  Toets(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(x[0], 0);
  Toets(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(x[0], 4);
  // Copying down through the menu item.
  g->KolomPopUp()->Item(piDoorkopieren)->trigger();
  Verwerk();
  EXPECT_EQ(x, (std::array<Integer, 3>{4, 4, 4}));
}

// What the form's work changes along with a change (a name filled in from a
// code) is given back by the same undo, whether the change was typed or
// pasted; a later change of that other cell is an undo step of its own.
TEST_F(GridUndoTest, WhatTheFormFilledAlongWithAChangeIsUndoneWithIt) {
  std::string code, naam;
  auto* codeGrid = new ProefGrid(&scherm);
  codeGrid->Kolom(0).SetValidatie(valTekst);
  codeGrid->Kolom(0).SetMaxKars(3);
  codeGrid->Loaded();
  auto* naamGrid = new ProefGrid(&scherm);
  naamGrid->Kolom(0).SetValidatie(valTekst);
  naamGrid->Loaded();
  laag->addWidget(codeGrid);
  laag->addWidget(naamGrid);
  KoppelCelTekst(form.lijst, 0, 0, *codeGrid, TTekstVar(code, 3));
  KoppelCelTekst(form.lijst, 0, 0, *naamGrid, TTekstVar(naam, 30));
  // The form's cycle: a code fills an empty name, and every value is shown again.
  form.bijBericht = [&] {
    if (form.berichten.back().second.Msg != VM_WAARDEGEWIJZIGD) return;
    if (!code.empty() && naam.empty()) naam = "Land " + code;
    form.lijst.ToonAlleWaarden();
  };
  Toon();
  form.lijst.ToonAlleWaarden();
  const auto terug = [&](const char* wat, const std::string& codeNa, const std::string& naamNa) {
    SCOPED_TRACE(wat);
    naamGrid->setFocus();
    Verwerk();
    Toets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(code, codeNa);
    EXPECT_EQ(naam, naamNa);
    EXPECT_EQ(Trim(codeGrid->HaalCelTekst(0, 0)), codeNa);
    EXPECT_EQ(Trim(naamGrid->HaalCelTekst(0, 0)), naamNa);
  };

  GaIn(codeGrid);
  Vervang(codeGrid, "BEL");
  Toets(Qt::Key_Tab);
  ASSERT_EQ(naam, "Land BEL");
  ASSERT_EQ(QApplication::focusWidget(), Editor(naamGrid));
  Vervang(naamGrid, "Eigen");
  Toets(Qt::Key_Return);
  ASSERT_EQ(naam, "Eigen");
  terug("the name typed", "BEL", "Land BEL");
  terug("the code typed", "", "");
  EXPECT_EQ(Entries(), 0);

  klembord->inhoud = "DEU";
  codeGrid->setFocus();
  Verwerk();
  Toets(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(code, "DEU");
  ASSERT_EQ(naam, "Land DEU");
  terug("the code pasted", "", "");
}

}  // namespace
}  // namespace vyn
