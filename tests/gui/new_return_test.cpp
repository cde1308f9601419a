// A new return after one whose screens kept values beside its blocks: the
// capitalisation in use, the exclusive question answered last, the earlier
// gift being edited. Nothing of them reaches the new return.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/screens/calculators.h"
#include "app/screens/earlier_gifts.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "tools/controls/buttons.h"
#include "tools/controls/graph_controls.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

class NieuweAangifte : public test::GuiTest {
 protected:
  NieuweAangifte() { ProgrammaVersieTekst = "1.6.1"; }
  // The dialog in front has the keyboard, as after its opening on a desktop.
  static void Actief(QWidget* dialoog) {
    QApplication::setActiveWindow(dialoog);
    Verwerk();
  }
  static void Esc() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }
};

TEST_F(NieuweAangifte, ShowsNothingOfTheReturnBefore) {
  TfSchMain& h = Maak();
  TAangifte& a = h.Aangifte();
  // The capitalisation calculator, used on the overview: a usufruct of 100.000 at 60.
  TfSchMain::GaNaarPagina(h, "\\Schenking\\Overzicht");
  Verwerk();
  BeantwoordDialoog([](QWidget* w) {
    Actief(w);
    for (const char* t : {"j", "100000", "", "", "", "60"}) Typ(t);
    Esc();
  });
  h.sbKapitalisatie->click();
  Verwerk();
  ASSERT_TRUE(AllesBeantwoord());
  EXPECT_EQ(a.Scherm.KapitalisatieGegevens.Waarde, 60000);

  // Business assets answered "j" on their page; a periodic benefit of 1.000 a
  // year to a recipient of 30, capitalised on its page.
  a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
  a.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "15081990";
  a.AangifteTeksten.Tekst(Teksten::PeriodiekBegin) = "01012021";
  a.AangifteBedragen.Bedrag(Bedragen::PeriodiekPerJaar) = 1000;
  a.AangifteAntwoorden.Antwoord(Antwoorden::OndernemingsVermogen) = "j";
  h.HerberekenHuidigeSubForm(true);
  Verwerk();
  for (const char* pagina : {"Ondernemingsvermogen", "Periodieke uitkeringen"}) {
    TfSchMain::GaNaarPagina(h, std::string("\\Schenking\\") + pagina);
    Verwerk();
  }
  EXPECT_EQ(Toont("clAfhLevenOntv"), "14.000");
  EXPECT_TRUE(a.Scherm.OVGekozen);
  EXPECT_EQ(a.Scherm.KapitalisatieGegevens.Vruchtgebruik, "n");

  // The sixth earlier gift edited: the list stands on it afterwards.
  Klik(h.bHistorie);
  auto* historie = dynamic_cast<TfHistorie*>(h.Navigatie->HuidigeSubForm);
  ASSERT_NE(historie, nullptr);
  historie->BoxHistorie->setCurrentRow(4);
  BeantwoordDialoog([](QWidget* w) {
    Actief(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    Verwerk();
    Esc();
  });
  historie->BtBewerken->click();
  Verwerk();
  ASSERT_TRUE(AllesBeantwoord());
  EXPECT_EQ(historie->BoxHistorie->currentRow(), 5);

  meldingen->antwoorden.push_back(mrNo);  // not saved
  ASSERT_TRUE(KiesMenu({"Bestand", "Nieuw"}));
  Verwerk();
  EXPECT_EQ(a.AangifteTeksten.Tekst(Teksten::GebDatOntvanger).Waarde(), "");

  // The earlier gifts start at the first one again.
  EXPECT_EQ(historie->BoxHistorie->currentRow(), 0);
  BeantwoordDialoog([](QWidget* w) {
    Actief(w);
    auto* d = dynamic_cast<THistorieDlg*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->lSchenkNr->text().toStdString(), "Nr. 1");
    Esc();
  });
  historie->BtBewerken->click();
  Verwerk();
  ASSERT_TRUE(AllesBeantwoord());

  // The calculator shows nothing of the usufruct.
  BeantwoordDialoog([](QWidget* w) {
    Actief(w);
    auto* d = dynamic_cast<TfKapitaliseren*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Trim(d->kgVruchtgebruikJN->HaalCelTekst(0, 0)), "");
    EXPECT_FALSE(d->kgWaardeVerm->isVisible());
    EXPECT_FALSE(d->clFactor->isVisible());
    Esc();
  });
  h.sbKapitalisatie->click();
  Verwerk();
  ASSERT_TRUE(AllesBeantwoord());

  // No capitalised benefit, and no question answered yet.
  TfSchMain::GaNaarPagina(h, "\\Schenking\\Periodieke uitkeringen");
  Verwerk();
  EXPECT_EQ(Toont("clAfhLevenOntv"), "0");
  EXPECT_FALSE(a.Scherm.OVGekozen);
  EXPECT_FALSE(a.Scherm.ABGekozen);
}

}  // namespace
}  // namespace vyn
