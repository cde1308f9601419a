// The typed grid's clipboard, block paste, row actions and the switches the
// form and the control walkers use; a fake clipboard and a fake form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "controls/grid_form_fixture.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/binding/undo_list.h"
#include "tools/controls/clipboard_service.h"
#include "tools/core/errors.h"
#include "tools/controls/control_walkers.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/toolkit_services.h"
#include "tools/controls/total_line.h"
#include "tools/paint/screen.h"

namespace vyn {
namespace {

using enum TvalType;

// Records what it posts to itself and how often a block asked for a row.
class VolgGrid : public TKolomGrid {
 public:
  using TKolomGrid::TKolomGrid;
  void PostBericht(const TBericht& b) override {
    gepost.push_back(b);
    TKolomGrid::PostBericht(b);
  }
  void NaBlokRegel() override { ++naBlokRegel; }
  std::vector<TBericht> gepost;
  int naBlokRegel = 0;
};

class KolomGridBlokTest : public test::GridFormTest {
 protected:
  KolomGridBlokTest() : grid(new VolgGrid(&scherm)) {
    form.lijst.UndoLijst().Leegmaken();
    laag->addWidget(grid);
  }
  // kolommen × rijen cells of one kind, each bound to its own Integer.
  void Bouw(Integer kolommen, Integer rijen, TvalType soort) {
    grid->SetKolomCount(kolommen);
    grid->ZetRijen(rijen, rijen);
    for (Integer k = 0; k < kolommen; ++k) grid->Kolom(k).SetValidatie(soort);
    grid->Loaded();
  }
  void Koppel(std::vector<Integer>& waarden) {
    const Integer kolommen = grid->KolomCount();
    for (std::size_t i = 0; i < waarden.size(); ++i)
      KoppelCelInteger(form.lijst, static_cast<Integer>(i) % kolommen, static_cast<Integer>(i) / kolommen, *grid,
                       TIntegerVar(waarden[i]));
    form.lijst.ToonAlleWaarden();
  }
  void Toon() {
    scherm.show();
    QApplication::setActiveWindow(&scherm);
    voor->setFocus();
    QTest::keyClick(voor, Qt::Key_Tab);
    Verwerk();
  }
  const TUndoList& Undo() { return form.lijst.UndoLijst(); }

  VolgGrid* grid;
};

TEST_F(KolomGridBlokTest, BlockFromTheClipboardIsOneStepWithOneRecomputation) {
  Bouw(2, 2, valPosInt);
  std::vector<Integer> v{0, 0, 0, 0};
  Koppel(v);
  Toon();
  ASSERT_EQ(QApplication::focusWidget(), grid->InplaceEditor());
  // A program on Linux ends its lines with LF only; the third pieces have no column.
  klembord->inhoud = "1.000\t2\t3\n4\t5\t6\n";
  QTest::keyClick(grid->InplaceEditor(), Qt::Key_V, Qt::ControlModifier);
  Verwerk();
  EXPECT_EQ(v, (std::vector<Integer>{1000, 2, 4, 5}));
  EXPECT_EQ(Aantal1428(), 1);
  ASSERT_EQ(Undo().Count(), 1);
  EXPECT_EQ(Undo()[0].Tekst, "\t\r\n\t\r\n");
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_EQ(grid->Row(), 0);
  EXPECT_EQ(grid->HaalCelTekst(0, 0), "1000");  // the current cell in its edit form
  EXPECT_EQ(grid->HaalCelTekst(1, 1), "           5");
  EXPECT_EQ(grid->naBlokRegel, 0);

  // Pasting the undo entry back restores the whole block.
  TUndoInfo info;
  ASSERT_TRUE(KijkUndo(Undo(), info));
  grid->PlakTekst(info.Tekst, false);
  EXPECT_EQ(v, (std::vector<Integer>{0, 0, 0, 0}));
  EXPECT_EQ(Undo().Count(), 1);
}

TEST_F(KolomGridBlokTest, RowsPastTheEndAskForOneRowAndAreDropped) {
  Bouw(1, 2, valPosInt);
  std::vector<Integer> v{0, 0};
  Koppel(v);
  grid->PlakTekst("1\r\n2\r\n3\r\n4", true);
  EXPECT_EQ(v, (std::vector<Integer>{1, 2}));
  EXPECT_EQ(grid->naBlokRegel, 1);
  // The undo entry covers what the paste can write, no more.
  ASSERT_EQ(Undo().Count(), 1);
  EXPECT_EQ(Undo()[0].Tekst, "\r\n\r\n");
}

TEST_F(KolomGridBlokTest, UndoEntryCoversTheWidestRowAndALastRowWithoutLineEnd) {
  Bouw(3, 3, valPosInt);
  std::vector<Integer> v{1, 2, 3, 4, 5, 6, 7, 8, 9};
  Koppel(v);
  grid->PlakTekst("0\r\n0\t0\t0\r\n0\t0", true);
  ASSERT_EQ(Undo().Count(), 1);
  const std::string eerste = Undo()[0].Tekst;
  EXPECT_EQ(v, (std::vector<Integer>{0, 2, 3, 0, 0, 0, 0, 0, 9}));
  grid->PlakTekst(eerste, false);
  EXPECT_EQ(v, (std::vector<Integer>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(KolomGridBlokTest, FailingCellKeepsItsValueAndWarnsOnce) {
  Bouw(2, 1, valPosInt);
  grid->Kolom(1).SetMaxValueStr("14");
  std::vector<Integer> v{0, 7};
  Koppel(v);
  grid->PlakTekst("3\t15\r\n", true);
  EXPECT_EQ(v, (std::vector<Integer>{3, 7}));
  EXPECT_EQ(grid->HaalCelTekst(1, 0), "           7");
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(meldingen->getoond[0].tekst, "Het getal moet vallen binnen het bereik: \r\n0 .. 14");
  EXPECT_EQ(meldingen->getoond[0].soort, TMsgDlgType::mtWarning);
  EXPECT_EQ(Aantal1428(), 1);
  EXPECT_TRUE(form.invoer.WijzigingMelden);
}

TEST_F(KolomGridBlokTest, SingleValueGoesIntoTheEditor) {
  Bouw(1, 1, valPosInt);
  std::vector<Integer> v{0};
  Koppel(v);
  Toon();
  klembord->inhoud = "1.234";
  QTest::keyClick(grid->InplaceEditor(), Qt::Key_V, Qt::ControlModifier);
  Verwerk();
  EXPECT_EQ(grid->HaalCelTekst(0, 0), "1234");
  EXPECT_EQ(v[0], 1234);
  EXPECT_EQ(Aantal1428(), 1);
  // What was inserted is selected: four characters, not the five that came in.
  EXPECT_EQ(grid->InplaceEditor()->selectionStart(), 0);
  EXPECT_EQ(grid->InplaceEditor()->selectedText(), "1234");

  // A value the cell refuses is taken out again; the text and the caret return.
  grid->Kolom(0).SetMaxValueStr("99999");
  grid->InplaceEditor()->setCursorPosition(4);
  klembord->inhoud = "56";
  QTest::keyClick(grid->InplaceEditor(), Qt::Key_V, Qt::ControlModifier);
  Verwerk();
  EXPECT_EQ(v[0], 1234);
  EXPECT_EQ(grid->InplaceEditor()->text(), "1234");
  EXPECT_EQ(grid->InplaceEditor()->cursorPosition(), 4);
  ASSERT_EQ(meldingen->getoond.size(), 1u);
}

TEST_F(KolomGridBlokTest, AccentedLettersFollowTheColumnKind) {
  struct Geval {
    TvalType soort;
    std::string verwacht;
  };
  for (const Geval& g : {Geval{valTekst, "Muller"}, Geval{valTekstMetAcc, "M\xFCller"}}) {
    grid->SetKolomCount(1);
    grid->Kolom(0).SetValidatie(g.soort);
    grid->Kolom(0).SetMaxKars(20);
    grid->Loaded();
    std::string naam;
    KoppelCelTekst(form.lijst, 0, 0, *grid, TTekstVar(naam, 20));
    grid->PlakTekst("M\xFCller", true);
    EXPECT_EQ(naam, g.verwacht);
    EXPECT_EQ(grid->HaalCelTekst(0, 0), g.verwacht);
    form.lijst.Leegmaken();
  }
}

TEST_F(KolomGridBlokTest, RowActionsMoveClearAndCopyDown) {
  Bouw(2, 3, valPosInt);
  grid->Kolom(0).SetReadonly(true);
  grid->Loaded();
  std::vector<Integer> v{0, 1, 0, 2, 0, 3};
  Koppel(v);
  ASSERT_EQ(grid->Col(), 1);
  ASSERT_EQ(grid->Row(), 0);

  EXPECT_TRUE(grid->RijInvoegen());
  EXPECT_EQ(v[1], 0);
  EXPECT_EQ(v[3], 1);
  EXPECT_EQ(v[5], 2);
  EXPECT_EQ(Undo().Count(), 1);
  EXPECT_EQ(Aantal1428(), 1);
  ASSERT_FALSE(grid->gepost.empty());
  EXPECT_EQ(grid->gepost.back().Msg, VM_GANAARCEL);
  EXPECT_EQ(grid->gepost.back().WParam, grid->ComponentIndex());
  EXPECT_EQ(grid->gepost.back().LParam, CelLParam(1, 0, 0));
  // The last row was not empty: a derived grid could add one.
  EXPECT_EQ(grid->naBlokRegel, 1);

  grid->ZetCelTekst(1, 0, "7");
  EXPECT_TRUE(grid->Doorkopieren());
  EXPECT_EQ(v[1], 7);
  EXPECT_EQ(v[3], 7);
  EXPECT_EQ(v[5], 7);
  EXPECT_EQ(Undo().Count(), 2);

  grid->SetRow(1);
  EXPECT_TRUE(grid->LeegmakenRegel());
  EXPECT_EQ(v[3], 0);
  EXPECT_EQ(v[1], 7);
  EXPECT_EQ(v[5], 7);
  EXPECT_EQ(grid->gepost.back().LParam, CelLParam(1, 1, 0));

  EXPECT_TRUE(grid->WisBlok(0, 0, 2, 1));
  EXPECT_EQ(v, (std::vector<Integer>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Undo().Count(), 4);
  EXPECT_EQ(Aantal1428(), 4);
  // The block's undo entry brings every cell back.
  // (from its own start cell: the read-only first column cannot become current).
  grid->PlakBlok(Undo()[3].Kolom, Undo()[3].Rij, Undo()[3].Tekst);
  EXPECT_EQ(v, (std::vector<Integer>{0, 7, 0, 0, 0, 7}));
  EXPECT_EQ(Undo().Count(), 4);
  grid->WisBlok(0, 0, 2, 1);

  grid->Kolom(1).SetReadonly(true);
  grid->ZetCelTekst(1, 0, "5");
  const auto gepost = grid->gepost.size();
  const int entries = Undo().Count();
  EXPECT_FALSE(grid->RijInvoegen());
  EXPECT_FALSE(grid->LeegmakenRegel());
  EXPECT_FALSE(grid->Doorkopieren());
  EXPECT_EQ(grid->HaalCelTekst(1, 0), "5");
  EXPECT_EQ(Undo().Count(), entries);
  EXPECT_EQ(grid->gepost.size(), gepost);
}

TEST_F(KolomGridBlokTest, EditorCopyAndCutGoThroughTheClipboard) {
  Bouw(1, 1, valTekst);
  grid->Kolom(0).SetMaxKars(20);
  // Bound: the undo steps go to the form's list.
  std::string huur = "Huur";
  KoppelCelTekst(form.lijst, 0, 0, *grid, TTekstVar(huur, 20));
  form.lijst.ToonAlleWaarden();
  Toon();
  auto* e = grid->InplaceEditor();
  ASSERT_EQ(e->text(), "Huur");
  e->setSelection(0, 2);
  QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(klembord->inhoud, "Hu");
  e->setSelection(2, 2);
  QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
  Verwerk();
  EXPECT_EQ(klembord->inhoud, "ur");
  EXPECT_EQ(grid->HaalCelTekst(0, 0), "Hu");
  // The cut stored the value the cell had when it was entered.
  ASSERT_EQ(Undo().Count(), 1);
  EXPECT_EQ(Undo()[0].Tekst, "Huur\r\n");
}

TEST_F(KolomGridBlokTest, UndoSnapshotOncePerVisitAlsoOfAnEmptyCell) {
  Bouw(2, 1, valTekst);
  grid->Kolom(1).SetMaxKars(20);
  std::string leeg, oud = "Oud";
  KoppelCelTekst(form.lijst, 0, 0, *grid, TTekstVar(leeg, 20));
  KoppelCelTekst(form.lijst, 1, 0, *grid, TTekstVar(oud, 20));
  form.lijst.ToonAlleWaarden();
  Toon();
  // An empty cell records its empty text, once however much is typed.
  QTest::keyClicks(grid->InplaceEditor(), "ab");
  Verwerk();
  ASSERT_EQ(Undo().Count(), 1);
  EXPECT_EQ(Undo()[0].Tekst, "\r\n");
  EXPECT_EQ(Undo()[0].Kolom, 0);
  QTest::keyClick(grid->InplaceEditor(), Qt::Key_Tab);
  Verwerk();
  ASSERT_EQ(grid->Col(), 1);
  grid->InplaceEditor()->end(false);
  QTest::keyClicks(grid->InplaceEditor(), "xy");
  Verwerk();
  ASSERT_EQ(Undo().Count(), 2);
  EXPECT_EQ(Undo()[1].Tekst, "Oud\r\n");
  EXPECT_EQ(Undo()[1].Kolom, 1);
}

TEST_F(KolomGridBlokTest, CanUndoCommitAndTheWalkers) {
  Bouw(1, 1, valPosInt);
  grid->SetFixedRows(1);
  grid->Kolom(0).SetKopRegel("Bedrag ###+");
  grid->Loaded();
  std::vector<Integer> v{0};
  Koppel(v);
  Toon();
  std::uint16_t kan = 7;
  grid->InplaceEditor()->KanOngedaanMaken(0, reinterpret_cast<std::intptr_t>(&kan));
  EXPECT_EQ(kan, 0);

  // The form's commit checks the cell and reads it back.
  QTest::keyClicks(grid->InplaceEditor(), "15");
  Verwerk();
  grid->RondEditAf();
  EXPECT_EQ(v[0], 15);
  EXPECT_EQ(Aantal1428(), 1);

  TUndoInfo info;
  info.Grid = TZwakkeRef<IKolomGridControl>(grid);
  info.Tekst = "1\r\n";
  BewaarInUndo(form.lijst.UndoLijst(), info);
  grid->InplaceEditor()->KanOngedaanMaken(0, reinterpret_cast<std::intptr_t>(&kan));
  EXPECT_EQ(kan, 1);

  ZetAlleenLezen(&scherm, true);
  EXPECT_TRUE(grid->AllesAlleenLezen());
  ZetAlleenLezen(&scherm, false);
  ZetOverwriteMode(&scherm, true);
  EXPECT_TRUE(grid->OverwriteMode());
  ZetControlsEnabled(false, {grid});
  EXPECT_FALSE(grid->Actief());
  ZetJaarTeksten("2020", "2021", "2022", "2019");
  VervangCodesInControls(&scherm);
  EXPECT_EQ(grid->Kolom(0).KopRegel(), "Bedrag 2021");
  EXPECT_EQ(grid->HaalCelTekst(0, 0), " Bedrag 2021");
}

TEST_F(KolomGridBlokTest, LabelsAndLinesFollowTheirColumn) {
  QWidget ouder;
  auto* g = new TKolomGrid(&ouder);
  g->SetKolomCount(2);
  g->Kolom(0).SetValidatie(valTekst);
  g->Kolom(0).SetMaxKars(10);
  g->Kolom(1).SetValidatie(valPosInt);
  g->move(0, 10);
  auto* tekstLabel = new TCalcLabel(&ouder);
  tekstLabel->setGeometry(50, 40, 20, 15);
  tekstLabel->SetKolomGrid(g);
  tekstLabel->SetKolomNr(0);
  auto* bedrag = new TCalcLabel(&ouder);
  bedrag->SetAutoSize(true);  // keeps the width it gives itself
  bedrag->setGeometry(50, 60, 30, 15);
  bedrag->SetKolomGrid(g);
  bedrag->SetKolomNr(1);
  auto* lijn = new TVynLijn(&ouder);
  lijn->setGeometry(0, 80, 10, 3);
  lijn->SetKolomGrid(g);
  lijn->SetKolomNr(1);
  auto* ander = new TCalcLabel(&ouder);
  ander->setGeometry(5, 100, 20, 15);
  g->Loaded();

  const int w0 = g->ColWidths(0) - 1;
  const int links1 = 1 + g->ColWidths(0) + 1;
  const int w1 = g->ColWidths(1) - 1;
  EXPECT_EQ(tekstLabel->geometry(), QRect(1, 40, w0, tekstLabel->height()));
  EXPECT_EQ(tekstLabel->HetType(), valTekst);
  EXPECT_EQ(bedrag->HetType(), valPosInt);
  EXPECT_EQ(bedrag->Eind(), links1 + w1);
  EXPECT_EQ(lijn->geometry(), QRect(links1 + 2, 80, w1 - 4, 7));
  EXPECT_EQ(ander->geometry(), QRect(5, 100, 20, 15));

  // Moving the grid moves them on the next sizing.
  g->move(20, 10);
  g->SetSizeGridGoed();
  EXPECT_EQ(tekstLabel->x(), 21);
  EXPECT_EQ(lijn->x(), 20 + links1 + 2);
}

// A label that fails when the grid hands it its column's kind.
class WeigerLabel : public TCalcLabel {
 public:
  using TCalcLabel::TCalcLabel;
  void AdjustBounds() override {
    if (weiger) throw EVynFouten("label weigert");
    TCalcLabel::AdjustBounds();
  }
  bool weiger = false;
};

// A fault in the layout routines is shown once, as an error under the
// routine's own heading; the sizing goes on past a label that failed.
TEST_F(KolomGridBlokTest, LayoutErrorsAreShownUnderTheirRoutine) {
  QWidget ouder;
  auto* g = new TKolomGrid(&ouder);
  g->SetKolomCount(2);
  g->Kolom(0).SetValidatie(valPosInt);
  g->Kolom(1).SetValidatie(valTekst);
  g->Kolom(1).SetMaxKars(10);
  auto* label = new WeigerLabel(&ouder);
  label->SetKolomGrid(g);
  label->SetKolomNr(1);
  g->Loaded();
  label->SetHetType(valPosInt);
  label->weiger = true;
  meldingen->getoond.clear();

  g->SetSizeGridGoed();
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(meldingen->getoond[0].tekst, "Fout in AlignCalcLabels:\r\nlabel weigert");
  EXPECT_EQ(meldingen->getoond[0].soort, TMsgDlgType::mtError);
  EXPECT_EQ(meldingen->getoond[0].knoppen, mbOK);
  EXPECT_EQ(g->height(), g->minimumHeight()) << "the grid is sized all the same";

  label->weiger = false;
  g->Kolom(0).SetValidatie(static_cast<TvalType>(25));
  meldingen->getoond.clear();
  g->SetSizeGridGoed();
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(meldingen->getoond[0].tekst, "Fout in SetSizeGridGoed:\n\rOnbekende validatie in SetSizeGridGoed");
  EXPECT_EQ(meldingen->getoond[0].soort, TMsgDlgType::mtError);

  // An installed handler gets the same text, and the error it came from.
  std::string tekst, reden;
  TExceptionHandler oud = ZetHandleException([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const EFoutIn& f) {
      tekst = f.what();
      try {
        f.rethrow_nested();
      } catch (const EVynFouten& binnen) {
        reden = binnen.what();
      }
    }
  });
  g->SetSizeGridGoed();
  ZetHandleException(oud);
  EXPECT_EQ(tekst, "Fout in SetSizeGridGoed:\n\rOnbekende validatie in SetSizeGridGoed");
  EXPECT_EQ(reden, "Onbekende validatie in SetSizeGridGoed");
}

}  // namespace
}  // namespace vyn
