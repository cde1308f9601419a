// The earlier-gifts screen and its dialog on the offscreen platform.
#include "app/screens/earlier_gifts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "platform/codepage.h"
#include "screens/screens_fixture.h"
#include "support/fake_presenter.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/buttons.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/forms/page_navigation.h"
#include "tools/paint/screen.h"

using namespace vyn;

namespace {

using test::TestHoofd;
using test::Verwerk;

void Zet(TAangifte& aangifte, int slot, const std::string& omschrijving, const std::string& datum, int waarde,
         int belasting) {
  auto r = aangifte.EerdereSchenkingen.Record(slot);
  r.Omschrijving1() = omschrijving;
  r.SchenkDatum() = datum;
  r.Waarde() = waarde;
  r.GehevenBelasting() = belasting;
}

// The screen as the main form's current page; dialogs answered by `handelaar`.
class HistorieTest : public ::testing::Test {
 protected:
  // The return the screen shows. SetUp clears it, and tests write records straight into it and
  // then call `VulHistorieLijst` to refresh the list.
  TAangifte aangifte;
  // The main form is shown and given the navigation before the screen is made as its child. The
  // screen then gets the same navigation, is created and is made the current page before it is
  // shown and built. `Verwerk` lets the queued events run before a test starts.
  void SetUp() override {
    BepaalSchermKlasse();
    aangifte.Wis();
    hoofd = std::make_unique<TestHoofd>();
    hoofd->show();
    hoofd->navigatie = &navigatie;
    scherm = new TfHistorie(aangifte, hoofd.get());
    scherm->ZetNavigatie(&navigatie);
    scherm->Create();
    navigatie.HuidigeSubForm = scherm;
    scherm->show();
    scherm->Opbouwen();
    Verwerk();
  }
  // The screen is destroyed and freed while its main form still exists; the main form goes last.
  void TearDown() override {
    scherm->Destroy();
    delete scherm;
    hoofd.reset();
  }
  // Opens the dialog from the list's line and lets `doe` act on it.
  void Bewerk(int regel, std::function<void(THistorieDlg&)> doe) {
    test::ScopedModaal modaal([&](QDialog& d) { doe(dynamic_cast<THistorieDlg&>(d)); });
    scherm->BoxHistorie->setCurrentRow(regel);
    scherm->BoxHistorie->setFocus();
    QTest::keyPress(scherm->BoxHistorie, Qt::Key_Return);
    QTest::keyRelease(scherm->BoxHistorie, Qt::Key_Return);
    Verwerk();
  }
  // Returns line `i` (from 0) of the list as a codepage string, for comparison with `std::string`
  // literals.
  std::string Regel(int i) const { return cp::vanQString(scherm->BoxHistorie->item(i)->text()); }
  static std::string Tekst(const QLabel* l) { return cp::vanQString(l->text()); }
  // Types into the grid's first cell and leaves it with Enter.
  static void Typ(TKolomGrid* grid, const char* tekst) {
    grid->SetFocus();
    Verwerk();
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) e->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), tekst);
    Verwerk();
  }

  // Shared by the main form and the screen, and declared first so it outlives both.
  TPaginaNavigatie navigatie;
  std::unique_ptr<TestHoofd> hoofd;
  TfHistorie* scherm = nullptr;
  // Installed for the whole test, so messages the screen raises go to the fake presenter and open
  // no window.
  test::ScopedFakePresenter meldingen;
};

// The overview is built from the return alone, with no widgets. Every line is 78 characters: the
// record number, then the description, the date, the value and the tax, with amounts right-aligned
// and thousands marked by dots. Totals are 12 wide: 12345 + 1000 = 13345 gives "      13.345" (6
// blanks, 6 characters).
TEST(HistorieOverzicht, LinesAndTotalsAreAlignedByBlanks) {
  // A return of the test's own: nothing here computes.
  TAangifte aangifte;
  aangifte.Wis();
  Zet(aangifte, 3, "Schenking auto", "01032019", 12345, 678);
  Zet(aangifte, 5, "", "", 1000, 0);
  const THistorieOverzicht o = MaakHistorieOverzicht(aangifte);
  EXPECT_EQ(o.Regels[2], " 3. Schenking auto" + std::string(25, ' ') + "01-03-2019" + std::string(7, ' ') + "12.345" +
                             std::string(9, ' ') + "678");
  EXPECT_EQ(o.Waarde, "      13.345");
  EXPECT_EQ(o.Belasting, "         678");
  // An empty record: its number, blanks, and zero amounts as the formatting writes them.
  EXPECT_EQ(o.Regels[0], " 1. " + std::string(37 + 12 + 12, ' ') + "0" + std::string(11, ' ') + "0");
  // From record 10 on, the number has two digits and no leading blank.
  EXPECT_EQ(o.Regels[19].substr(0, 4), "20. ");
  for (const auto& r : o.Regels) EXPECT_EQ(r.size(), 78u);
  // Twenty large values do not wrap round in the total.
  for (int n = 1; n <= 20; ++n) Zet(aangifte, n, "x", "", 2000000000, 0);
  // 20 × 2,000,000,000 = 40,000,000,000, which is above the largest 32-bit int, so the sum needs a
  // wider type. At 14 characters the text is wider than the 12-wide field and is not cut.
  EXPECT_EQ(MaakHistorieOverzicht(aangifte).Waarde, "40.000.000.000");
}

// The list always has 20 lines, one per record slot, even when all records are empty. Refilling
// keeps the selected row, here 7.
TEST_F(HistorieTest, TheScreenListsTwentyLinesWithTotals) {
  EXPECT_EQ(scherm->BoxHistorie->count(), 20);
  Zet(aangifte, 3, "Schenking auto", "01032019", 12345, 678);
  Zet(aangifte, 5, "", "", 1000, 0);
  scherm->BoxHistorie->setCurrentRow(7);
  scherm->VulHistorieLijst();
  EXPECT_EQ(Regel(2).substr(0, 18), " 3. Schenking auto");
  EXPECT_EQ(scherm->BoxHistorie->currentRow(), 7);
  EXPECT_EQ(Tekst(scherm->lbWaarde), "      13.345");
  EXPECT_EQ(Tekst(scherm->lbBelasting), "         678");
  scherm->VerzamelPaginas();
  EXPECT_EQ(scherm->Paginas, std::vector<std::string>{"Historie overzicht"});
  scherm->BepaalNaslagOnderwerp();
  EXPECT_EQ(scherm->InvoerStaat().NaslagOnderwerp, "Eerdere schenkingen");
  // The list is bound for the tab order and the focus only.
  ASSERT_EQ(scherm->Bindingen().Gebruikt(), 2);
  EXPECT_EQ(scherm->Bindingen().Item(1).Control.Get(), static_cast<IDataControl*>(scherm->BoxHistorie));
}

// Three PageUp presses from record 3 go to 2, then 1; the third press does nothing, because
// "previous" is disabled at the first record. The list's row moves with each step, and a final
// PageDown leaves record 2 (row 1) selected. The record number (counted from 1) is kept in
// `aangifte.Scherm.HistorieNummer` after the dialog closes.
TEST_F(HistorieTest, EnterReleasedOpensTheSelectedRecordAndTheListFollowsIt) {
  Zet(aangifte, 3, "Schenking auto", "01032019", 12345, 678);
  scherm->VulHistorieLijst();
  std::string nummer;
  int geopend = 0;
  Bewerk(2, [&](THistorieDlg& d) {
    ++geopend;
    nummer = Tekst(d.lSchenkNr);
    EXPECT_EQ(d.windowTitle(), "Historie");
    EXPECT_EQ(d.kgOmschrijving->HaalCelTekst(0, 0).substr(0, 14), "Schenking auto");
    // The neighbour labels show the record numbers before and after the current one: 2 and 4 for
    // record 3.
    EXPECT_EQ(Tekst(d.lVorigeSchenking), "2");
    EXPECT_EQ(Tekst(d.lVolgendeSchenking), "4");
    // Stepping back twice: the first record, "previous" disabled.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    Verwerk();
    EXPECT_EQ(Tekst(d.lSchenkNr), "Nr. 1");
    EXPECT_FALSE(d.bVorigeSchenking->isEnabled());
    EXPECT_EQ(Tekst(d.lVorigeSchenking), "");
    EXPECT_EQ(scherm->BoxHistorie->currentRow(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    Verwerk();
  });
  EXPECT_EQ(geopend, 1);
  EXPECT_EQ(nummer, "Nr. 3");
  EXPECT_EQ(aangifte.Scherm.HistorieNummer, 2);
  EXPECT_EQ(scherm->BoxHistorie->currentRow(), 1);
  // The page is the current form with its own bindings again.
  EXPECT_EQ(scherm->Bindingen().Gebruikt(), 2);
}

// Row 19 is record 20, the last one: PageDown keeps it, "next" is disabled and its label is empty.
TEST_F(HistorieTest, PgDnOnTheLastRecordStaysThere) {
  Bewerk(19, [&](THistorieDlg& d) {
    EXPECT_EQ(Tekst(d.lSchenkNr), "Nr. 20");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    Verwerk();
    EXPECT_EQ(Tekst(d.lSchenkNr), "Nr. 20");
    EXPECT_FALSE(d.bVolgendeSchenking->isEnabled());
    EXPECT_TRUE(d.bVorigeSchenking->isEnabled());
    EXPECT_EQ(Tekst(d.lVolgendeSchenking), "");
    EXPECT_EQ(Tekst(d.lVorigeSchenking), "19");
  });
  EXPECT_EQ(aangifte.Scherm.HistorieNummer, 20);
}

// The value typed into record 3 is stored when PageDown leaves it, before record 4 is shown. The
// list line and the total update at once: 500 + 1000 (record 5) = 1,500. Record 4 keeps its own
// value of 0.
TEST_F(HistorieTest, ATypedValueIsStoredBeforeSteppingAndShowsInTheList) {
  Zet(aangifte, 3, "Schenking auto", "01032019", 12345, 678);
  Zet(aangifte, 5, "", "", 1000, 0);
  scherm->VulHistorieLijst();
  Bewerk(2, [&](THistorieDlg& d) {
    Typ(d.kgWaarde, "500");
    // The cell is still being edited: PgDn stores it first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    Verwerk();
    EXPECT_EQ(aangifte.EerdereSchenkingen.Record(3).Waarde().Waarde(), 500);
    EXPECT_EQ(Tekst(d.lSchenkNr), "Nr. 4");
    EXPECT_EQ(Regel(2), " 3. Schenking auto" + std::string(25, ' ') + "01-03-2019" + std::string(10, ' ') + "500" +
                            std::string(9, ' ') + "678");
    EXPECT_EQ(Tekst(scherm->lbWaarde), "       1.500");
    EXPECT_EQ(scherm->BoxHistorie->currentRow(), 3);
    // The cells show record 4 now.
    EXPECT_EQ(d.kgOmschrijving->HaalCelTekst(0, 0).find_first_not_of(' '), std::string::npos);
  });
  EXPECT_EQ(aangifte.EerdereSchenkingen.Record(4).Waarde().Waarde(), 0);
}

// Record 2, paid by "s", shows the note; stepping to record 3 ("o") hides it.
TEST_F(HistorieTest, TaxBorneByTheDonorShowsTheNote) {
  aangifte.EerdereSchenkingen.Record(2).VoorRekeningVan() = "s";
  aangifte.EerdereSchenkingen.Record(3).VoorRekeningVan() = "o";
  Bewerk(1, [&](THistorieDlg& d) {
    EXPECT_TRUE(d.NewLabel18->isVisible());
    EXPECT_EQ(d.NewLabel18->Caption(), "(S = Vrij van recht)");
    d.bVolgendeSchenking->click();
    Verwerk();
    EXPECT_FALSE(d.NewLabel18->isVisible());
    // Only the allowed letters reach the cell.
    Typ(d.kgVoorRekeningVan, "xS");
    d.bVorigeSchenking->click();
    Verwerk();
    EXPECT_EQ(aangifte.EerdereSchenkingen.Record(3).VoorRekeningVan().Waarde(), "s");
    EXPECT_EQ(Tekst(d.lSchenkNr), "Nr. 2");
    // The picture is saved under a relative "screens" folder, which is created first if it does
    // not exist.
    QDir().mkpath("screens");
    d.grab().save("screens/historie_dialoog.png");
  });
}

// `open` is read inside the callback right after the click, while `d` still exists; afterwards,
// the screen's handle to the dialog is null.
TEST_F(HistorieTest, TerugClosesTheDialog) {
  bool open = false;
  Bewerk(0, [&](THistorieDlg& d) {
    // The toolkit's bitmap button shows "Terug" as "Sluiten".
    EXPECT_EQ(d.btTerug->text(), "Sluiten");
    EXPECT_EQ(d.btTerug->toolTip(), "Deze dialoog sluiten (Esc)");
    d.btTerug->click();
    Verwerk();
    open = d.isVisible();
  });
  EXPECT_FALSE(open);
  EXPECT_TRUE(scherm->HistorieDlg.isNull());
  QDir().mkpath("screens");
  scherm->resize(820, 560);
  scherm->grab().save("screens/historie_scherm.png");
}

}  // namespace
