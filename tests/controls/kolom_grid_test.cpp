// The typed grid on a form: keys by kind, leaving a cell checks it and reads
// it back into the bound variable, messages of a refused cell.
#include "tools/controls/kolom_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "controls/grid_form_fixture.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/calculator_engine.h"
#include "tools/controls/toolkit_services.h"
#include "tools/paint/screen.h"

namespace vyn {
namespace {

using enum TvalType;

// Fixture that puts the grid and a line edit after it in the form's layout; the grid is fixed at
// 120 by 19 pixels.
class KolomGridTest : public test::GridFormTest {
 protected:
  KolomGridTest() : grid(new TKolomGrid(&scherm)), na(new QLineEdit(&scherm)) {
    grid->setFixedSize(120, 19);
    laag->addWidget(grid);
    laag->addWidget(na);
  }
  // Sets column 0's kind before Loaded, then shows and activates the form and focuses `voor`, so
  // the next Tab lands in the grid.
  void Toon(TvalType soort) {
    grid->Kolom(0).SetValidatie(soort);
    grid->Loaded();
    scherm.show();
    QApplication::setActiveWindow(&scherm);
    voor->setFocus();
  }
  // Tabs from `voor` into the grid; tests then expect the focus in the in-place editor.
  void GaGridIn() {
    QTest::keyClick(voor, Qt::Key_Tab);
    Verwerk();
  }
  QLineEdit* Editor() { return grid->InplaceEditor(); }
  void Typ(const char* tekst) {
    QTest::keyClicks(Editor(), tekst);
    Verwerk();
  }
  // Return goes to whatever widget has focus, which after GaGridIn is the editor, so this commits
  // the cell.
  void Enter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Verwerk();
  }

  TKolomGrid* grid;
  QLineEdit* na;
};

// Decimals belong to a column: a form that sets them on the grid is a mistake of
// its maker, told to the developer at once and never put to the user in a box.
TEST_F(KolomGridTest, DecimalsOnTheGridAreADesignMistake) {
  grid->setObjectName("KolGrid1");
  // SetDecimalen must throw std::logic_error whose message names the grid by its objectName; if it
  // returns normally, ADD_FAILURE records the test as failed.
  try {
    grid->SetDecimalen(2);
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("KolGrid1"), std::string::npos) << e.what();
  }
  // No modal widget may be open afterwards, so the error reaches only the developer through the
  // exception.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// With at most 3 characters, "1234" keeps "123" and beeps once for the refused "4"; the letter "a"
// is then refused by kind, making two beeps.
TEST_F(KolomGridTest, KeysAreFilteredByKind) {
  grid->Kolom(0).SetValidatie(valPosInt);
  grid->Kolom(0).SetMaxKars(3);
  Toon(valPosInt);
  GaGridIn();
  ASSERT_EQ(QApplication::focusWidget(), Editor());
  Typ("1234");
  EXPECT_EQ(Editor()->text(), "123");
  EXPECT_EQ(pieper->keer, 1);
  Typ("a");
  EXPECT_EQ(pieper->keer, 2);
}

// Leaving the cell stores 1234 in the bound variable and sends exactly one value-changed message,
// which Aantal1428 counts.
TEST_F(KolomGridTest, LeavingReadsTheValueBackOnce) {
  Integer x = 0;
  Toon(valPosInt);
  KoppelCelInteger(form.lijst, 0, 0, *grid, TIntegerVar(x));
  form.lijst.ToonAlleWaarden();
  GaGridIn();
  Typ("1234");
  Enter();
  EXPECT_EQ(x, 1234);
  ASSERT_EQ(Aantal1428(), 1);
  for (const auto& [f, b] : form.berichten) {
    if (b.Msg == VM_WAARDEGEWIJZIGD) {
      EXPECT_EQ(b.LParam, 65536);
    }
  }
  // The cell then shows the number with dot thousands separators, right-aligned in 12 characters:
  // 7 spaces and "1.234".
  EXPECT_EQ(grid->HaalCelTekst(0, 0), "       1.234");

  // The same value again sends nothing.
  grid->setFocus();
  Verwerk();
  // Selecting all first makes the typing replace "1.234" rather than add to it.
  Editor()->selectAll();
  Typ("1234");
  Enter();
  EXPECT_EQ(Aantal1428(), 1);
}

// A yes/no cell bound to "j" shows "J" in the editor, turns a typed "n" into "N", stores
// lower-case "n" and shows "Nee" once left.
TEST_F(KolomGridTest, YesNoCellShowsLetterAndStoresLowerCase) {
  std::string jn = "j";
  Toon(valJN);
  KoppelCelTekst(form.lijst, 0, 0, *grid, TTekstVar(jn, 1));
  form.lijst.ToonAlleWaarden();
  GaGridIn();
  EXPECT_EQ(Editor()->text(), "J");
  Typ("n");
  EXPECT_EQ(Editor()->text(), "N");
  Enter();
  EXPECT_EQ(jn, "n");
  EXPECT_EQ(grid->HaalCelTekst(0, 0), "Nee");
}

// The maximum is "14", so "15" fails with code 8 and one warning box showing the range 0 .. 14; x
// stays 0, no change message goes out, and the editor gets the focus back.
TEST_F(KolomGridTest, OutOfRangeWarnsAndSendsTheUserBack) {
  Integer x = 0;
  grid->Kolom(0).SetValidatie(valPosInt);
  grid->Kolom(0).SetMaxValueStr("14");
  Toon(valPosInt);
  KoppelCelInteger(form.lijst, 0, 0, *grid, TIntegerVar(x));
  GaGridIn();
  Typ("15");
  grid->ZetValidatieCelOpHuidige();
  EXPECT_EQ(grid->ValideerCelCode(-1, -1), 8);
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(meldingen->getoond[0].tekst, "Het getal moet vallen binnen het bereik: \r\n0 .. 14");
  EXPECT_EQ(meldingen->getoond[0].soort, TMsgDlgType::mtWarning);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(Aantal1428(), 0);
  Verwerk();
  EXPECT_EQ(QApplication::focusWidget(), Editor());
}

// A period that starts and ends on the same day asks first: No gives code 3 and stores nothing,
// Yes gives 0 and stores "0101-0101", and each check shows one box.
TEST_F(KolomGridTest, OneDayPeriodAsksAndExitFieldMayRefuse) {
  std::string periode;
  Toon(valPeriode);
  KoppelCelTekst(form.lijst, 0, 0, *grid, TTekstVar(periode, 9));
  GaGridIn();
  Typ("0101-0101");
  meldingen->antwoorden = {mrNo};
  grid->ZetValidatieCelOpHuidige();
  EXPECT_EQ(grid->ValideerCelCode(-1, -1), 3);
  EXPECT_EQ(periode, "");
  meldingen->antwoorden = {mrYes};
  EXPECT_EQ(grid->ValideerCelCode(-1, -1), 0);
  EXPECT_EQ(periode, "0101-0101");
  EXPECT_EQ(meldingen->getoond.size(), 2u);

  // The text is written straight into the cell so that the OnExitField check runs on it.
  grid->ZetCelTekst(0, 0, "01/01-01/01");
  meldingen->getoond.clear();
  // A handler that clears `mag` refuses the cell with code 10 and the "extra validatie" message.
  grid->OnExitField = [](TKolomGrid&, const std::string&, bool& mag) { mag = false; };
  EXPECT_EQ(grid->ValideerCelCode(-1, -1), 10);
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(meldingen->getoond[0].tekst, "Voldoet niet aan extra validatie\r\n");
}

// The value is written before the form is told: x is already 200000 when the handler sees it and
// raises the overflow; the cell then returns code 10, x goes back to 5, one error box with only OK
// is shown, and the focus returns to the editor.
TEST_F(KolomGridTest, OverflowPutsTheOldValueBack) {
  Integer x = 5;
  Toon(valPosInt);
  KoppelCelInteger(form.lijst, 0, 0, *grid, TIntegerVar(x));
  form.bijBericht = [&] {
    // The form's recomputation overflows; its message handler reports it.
    if (form.berichten.back().second.Msg == VM_WAARDEGEWIJZIGD && x > 100000) HandleException(std::make_exception_ptr(EIntOverflow("Integer overflow")));
  };
  form.lijst.ToonAlleWaarden();
  GaGridIn();
  Editor()->selectAll();
  Typ("200000");
  grid->ZetValidatieCelOpHuidige();
  EXPECT_EQ(grid->ValideerCelCode(-1, -1), 10);
  EXPECT_EQ(x, 5);
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(meldingen->getoond[0].soort, TMsgDlgType::mtError);
  EXPECT_EQ(meldingen->getoond[0].knoppen, mbOK);
  Verwerk();
  EXPECT_EQ(QApplication::focusWidget(), Editor());
}

// Writing an integer record into the extended column throws EGridFout, while the integer column
// shows "   1.234.567".
TEST_F(KolomGridTest, ValuesFieldNumbersAndEmptyCells) {
  grid->SetKolomCount(3);
  grid->Kolom(0).SetValidatie(valPosExt);
  grid->Kolom(1).SetValidatie(valPosInt);
  grid->Kolom(2).SetValidatie(valTekst);
  TWaardeRec r;
  r.Soort = valInt;
  r.IntWaarde = 1234567;
  EXPECT_THROW(grid->ZetWaarde(0, 0, r), EGridFout);
  grid->ZetWaarde(1, 0, r);
  EXPECT_EQ(grid->HaalCelTekst(1, 0), "   1.234.567");
  grid->SetRijCount(2);
  grid->ZetItemOffset(10);
  // With three columns, two rows and item offset 10, column 2 of row 1 is field 15, five past the
  // offset.
  EXPECT_EQ(grid->VeldNummer(2, 1), 15);
  grid->ZetCelTekst(0, 0, "0,00");
  grid->ZetCelTekst(2, 0, "0");
  // "0,00" in the extended column counts as empty; "0" in the text column does not.
  EXPECT_TRUE(grid->IsCelLeeg(0, 0));
  EXPECT_FALSE(grid->IsCelLeeg(2, 0));
  // With an offset of 2147483646, adding five passes the int limit, so VeldNummer throws
  // EIntOverflow.
  grid->ZetItemOffset(2147483646);
  EXPECT_THROW(grid->VeldNummer(2, 1), EIntOverflow);
}

// A calculator result handed in by VM_REKENUITKOMST is stored at once: x becomes 254 with one
// change message.
TEST_F(KolomGridTest, CalculatorResultIsCommitted) {
  Integer x = 0;
  Toon(valPosInt);
  KoppelCelInteger(form.lijst, 0, 0, *grid, TIntegerVar(x));
  form.lijst.ToonAlleWaarden();
  GaGridIn();
  grid->ZetRekenUitkomst("254");
  TBericht b{VM_REKENUITKOMST, 0, 0, 0};
  grid->Bericht(b);
  EXPECT_EQ(x, 254);
  EXPECT_EQ(Aantal1428(), 1);
}

// In a text column the calculator result is added after the existing text: "Huur" becomes
// "Huur12".
TEST_F(KolomGridTest, CalculatorResultIsAppendedInATextColumn) {
  Toon(valTekst);
  grid->ZetCelTekst(0, 0, "Huur");
  grid->ZetRekenUitkomst("12");
  TBericht b{VM_REKENUITKOMST, 0, 0, 0};
  grid->Bericht(b);
  EXPECT_EQ(grid->HaalCelTekst(0, 0), "Huur12");
}

// The grid switch makes everything read-only, so there is no input and no tab stop on column 1;
// read-only columns count only once every column is; SetNegeerAlleenLezen makes the switch
// ineffective.
TEST_F(KolomGridTest, ReadOnlySwitchAndItsOverride) {
  grid->SetKolomCount(2);
  Toon(valPosInt);
  grid->ZetAlleenLezen(true);
  EXPECT_TRUE(grid->AllesAlleenLezen());
  EXPECT_FALSE(grid->KanInvoer());
  EXPECT_FALSE(grid->TabStops(1));
  grid->ZetAlleenLezen(false);
  EXPECT_TRUE(grid->KanInvoer());
  grid->Kolom(0).SetReadonly(true);
  EXPECT_FALSE(grid->AllesAlleenLezen());
  grid->Kolom(1).SetReadonly(true);
  EXPECT_TRUE(grid->AllesAlleenLezen());
  grid->Kolom(1).SetReadonly(false);
  grid->SetNegeerAlleenLezen(true);
  grid->ZetAlleenLezen(true);
  EXPECT_FALSE(grid->AllesAlleenLezen());
}

TEST_F(KolomGridTest, PictureOfAGridWithHeaderAndAmounts) {
  grid->SetKolomCount(2);
  grid->SetFixedRows(1);
  grid->Kolom(0).SetValidatie(valTekst);
  grid->Kolom(0).SetMaxKars(10);
  grid->Kolom(1).SetValidatie(valPosInt);
  grid->Kolom(1).SetReadonly(true);
  grid->Kolom(0).SetKopRegel("Omschrijving");
  grid->Kolom(1).SetKopRegel("Bedrag");
  grid->Loaded();
  // The header of the number column is right-aligned in 12 characters, like its numbers.
  EXPECT_EQ(grid->HaalCelTekst(1, 0), "      Bedrag");
  // The grid width is the two column widths plus three one-pixel lines, one at each edge and one
  // between.
  EXPECT_EQ(grid->width(), 1 + grid->ColWidths(0) + 1 + grid->ColWidths(1) + 1);
  grid->ZetTekst(0, 0, "Huur");
  grid->ZetInteger(1, 0, 1234);
  scherm.show();
  const QImage beeld = scherm.grab().toImage();
  EXPECT_FALSE(beeld.isNull());
  // The picture is saved in the working directory.
  beeld.save(QStringLiteral("kolom_grid.png"));
}

}  // namespace
}  // namespace vyn
