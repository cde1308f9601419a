// A cell refused on leaving, with the real warning box: whatever the user
// clicks while the warning is up, the text typed afterwards belongs to the
// refused cell alone, on screen, in the return and in the saved file.
#include <QApplication>
#include <string>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/screens/personalia_steps.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "support/gift_return.h"
#include "support/modal_presenter.h"
#include "tools/controls/kolom_grid.h"

namespace vyn {
namespace {

class GeweigerdeCel : public test::GuiTest {
 protected:
  GeweigerdeCel() { ProgrammaVersieTekst = "1.6.1"; }
  static std::string FocusNaam() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (auto* g = qobject_cast<TKolomGrid*>(w)) return g->objectName().toStdString();
    return "(geen)";
  }
  // A click in a one-cell grid as the mouse makes it: on the grid's viewport.
  void KlikCel(const char* naam) {
    auto* g = qobject_cast<TKolomGrid*>(Zichtbaar(naam));
    ASSERT_NE(g, nullptr) << naam;
    Klik(g->viewport());
  }
  // The return opened afresh (a case's changes not saved) and "1" typed over
  // the date: a date that does not exist.
  void OpenEnTypOngeldigeDatum(TfSchMain& h, const std::string& klant, const char* pad, const char* datum) {
    if (h.Document.GegevensGewijzigd()) meldingen->antwoorden = {mrNo};
    ASSERT_TRUE(h.OpenBestand(klant));
    TfSchMain::GaNaarPagina(h, pad);
    Verwerk();
    KlikCel(datum);
    Toets("Ctrl+A");
    Typ("1", false);
  }
};

TEST_F(GeweigerdeCel, ACorrectedDateGoesIntoItsOwnCellOnlyWhateverWasClickedDuringTheWarning) {
  const std::string klant = map.file("klant");
  const auto schrijfKlant = [&] {
    TAangifte a;
    test::VulR1(a);
    // Another date than the one typed, so that the typed one shows where it landed.
    a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "15052021";
    ASSERT_TRUE(SchrijfPersonalia(a, klant));
  };
  const struct {
    const char* pad;
    const char* datum;    // the date cell refused
    int datumTekst;       // its field
    const char* geklikt;  // the cell clicked while its warning was up
    const char* getoond;  // what that cell keeps showing
  } gevallen[] = {
      {"\\Schenking\\Overzicht", "kgDatumSch", Teksten::DatumSchenking, "kgSchenkingGeld", "25.000"},
      {"\\Personalia\\Ontvanger", "kgGebDatVerk", Teksten::GebDatOntvanger, "kgOntvAchternaam", "Jansen"},
      {"\\Personalia\\Ontvanger", "kgDatSch1", Teksten::DatumSchenking, "kgOntvAchternaam", "Jansen"},
  };
  TfSchMain& h = Maak();
  for (const auto& sluiting : test::Sluitingen) {
    for (const auto& g : gevallen) {
      SCOPED_TRACE(std::string(g.datum) + ", a click on " + g.geklikt + ", the warning closed with " + sluiting.naam);
      schrijfKlant();
      ASSERT_NO_FATAL_FAILURE(OpenEnTypOngeldigeDatum(h, klant, g.pad, g.datum));
      {
        test::ScopedModalePresenter doos;
        doos->SluitMet(sluiting);
        Toets("Tab");
        ASSERT_EQ(doos->getoond.size(), 1u);
        EXPECT_NE(doos->getoond[0].find("niet-bestaande datum"), std::string::npos) << doos->getoond[0];
        KlikCel(g.geklikt);
        EXPECT_EQ(doos->getoond.size(), 2u);
      }
      Verwerk();
      EXPECT_EQ(FocusNaam(), g.datum);
      EXPECT_EQ(Toont(g.geklikt), g.getoond);
      Toets("Ctrl+A");
      Typ("01062021", false);
      Toets("Tab");
      EXPECT_EQ(Toont(g.datum), "01/06/2021");
      const TAangifte& a = h.Aangifte();
      EXPECT_EQ(a.AangifteTeksten.Tekst(g.datumTekst), "01062021");
      EXPECT_EQ(a.AangifteBedragen.Bedrag(Bedragen::Geld), 25000);
      EXPECT_EQ(a.AangifteTeksten.Tekst(Teksten::OntvAchternaam), "Jansen");

      Toets("Ctrl+S");
      EXPECT_FALSE(h.Document.GegevensGewijzigd());
      TAangifte opgeslagen;
      LeesPersonalia(klant, opgeslagen);
      EXPECT_EQ(opgeslagen.AangifteTeksten.Tekst(g.datumTekst), "01062021");
      EXPECT_EQ(opgeslagen.AangifteBedragen.Bedrag(Bedragen::Geld), 25000);
      EXPECT_EQ(opgeslagen.AangifteTeksten.Tekst(Teksten::OntvAchternaam), "Jansen");
    }
  }
}

// Undo after a refused cell was corrected gives back what the cell held before
// the refused typing, never the refused text: that was no value of the cell.
TEST_F(GeweigerdeCel, UndoAfterTheCorrectionGivesBackTheValueBeforeTheRefusedTyping) {
  const std::string klant = map.file("klant");
  {
    TAangifte a;
    test::VulR1(a);
    a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "15052021";
    a.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "";
    ASSERT_TRUE(SchrijfPersonalia(a, klant));
  }
  const struct {
    const char* datum;
    int datumTekst;
    const char* ervoor;  // the stored value before the refused typing
  } gevallen[] = {
      {"kgDatSch1", Teksten::DatumSchenking, "15052021"},
      {"kgGebDatVerk", Teksten::GebDatOntvanger, ""},
  };
  TfSchMain& h = Maak();
  for (const auto& sluiting : test::Sluitingen) {
    for (const bool klik : {false, true}) {
      for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.datum) + ", the warning closed with " + sluiting.naam +
                     (klik ? ", a click on Achternaam" : ""));
        ASSERT_NO_FATAL_FAILURE(OpenEnTypOngeldigeDatum(h, klant, "\\Personalia\\Ontvanger", g.datum));
        {
          test::ScopedModalePresenter doos;
          doos->SluitMet(sluiting);
          Toets("Tab");
          ASSERT_EQ(doos->getoond.size(), 1u);
          if (klik) {
            KlikCel("kgOntvAchternaam");
            ASSERT_EQ(doos->getoond.size(), 2u);
          }
        }
        Verwerk();
        ASSERT_EQ(FocusNaam(), g.datum);
        Toets("Ctrl+A");
        Typ("01062021", false);
        Toets("Tab");
        ASSERT_EQ(h.Aangifte().AangifteTeksten.Tekst(g.datumTekst), "01062021");

        test::ScopedModalePresenter doos;
        Toets("Ctrl+Z");
        Verwerk();
        EXPECT_TRUE(doos->getoond.empty()) << doos->getoond.front();
        EXPECT_EQ(std::string(h.Aangifte().AangifteTeksten.Tekst(g.datumTekst)), g.ervoor);
      }
    }
  }
}

}  // namespace
}  // namespace vyn
