// Herstel (Ctrl+Z) in the real window: each undo gives back what the cell held
// before the change it undoes, also after an earlier undo wrote the cell.
#include <QApplication>
#include <QTest>
#include <string>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/screens/personalia_steps.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/pick_dialogs.h"

namespace vyn {
namespace {

class Herstel : public test::GuiTest {
 protected:
  Herstel() { ProgrammaVersieTekst = "1.6.1"; }
  std::string Achternaam() const { return hoofd->Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam); }
};

TEST_F(Herstel, EachUndoPutsBackWhatTheCellHeldBeforeThatChange) {
  const std::string klant = map.file("klant");
  {
    TAangifte a;
    a.Wis();
    a.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen";
    ASSERT_TRUE(SchrijfPersonalia(a, klant));
  }
  TfSchMain& h = Maak();
  ASSERT_TRUE(h.OpenBestand(klant));
  TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
  Verwerk();

  VulCel("kgOntvAchternaam", "Eerste");
  ASSERT_EQ(Achternaam(), "Eerste");
  Toets("Ctrl+Z");
  Verwerk();
  EXPECT_EQ(Achternaam(), "Jansen");
  EXPECT_EQ(Toont("kgOntvAchternaam"), "Jansen");

  // "Eerste" was there only because of the change undone: never given back.
  VulCel("kgOntvAchternaam", "Tweede");
  ASSERT_EQ(Achternaam(), "Tweede");
  Toets("Ctrl+Z");
  Verwerk();
  EXPECT_EQ(Achternaam(), "Jansen");
  EXPECT_EQ(Toont("kgOntvAchternaam"), "Jansen");
}

// An empty cell is a value like any other: typing into it is taken back to
// empty, in the cell and in the return, and the next undo takes back the
// change before it. Also right after a new return, whose cells are all empty.
TEST_F(Herstel, TypingIntoAnEmptyCellIsUndoneToEmpty) {
  const std::string klant = map.file("klant");
  {
    TAangifte a;
    a.Wis();
    a.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen";
    a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "15052021";
    ASSERT_TRUE(SchrijfPersonalia(a, klant));
  }
  using Lezer = std::string (*)(const TAangifte&);
  struct TCel {
    const char* veld;
    const char* getypt;
    Lezer waarde;
    const char* ervoor;  // the stored value before the change
  };
  const Lezer achternaam = [](const TAangifte& a) { return a.AangifteTeksten.Tekst(Teksten::OntvAchternaam); };
  const Lezer voorletters = [](const TAangifte& a) { return a.AangifteTeksten.Tekst(Teksten::OntvVoorletters); };
  const Lezer voorvoegsel = [](const TAangifte& a) { return a.AangifteTeksten.Tekst(Teksten::OntvVoorvoegsel); };
  const Lezer geboren = [](const TAangifte& a) { return a.AangifteTeksten.Tekst(Teksten::GebDatOntvanger); };
  const Lezer datum = [](const TAangifte& a) { return a.AangifteTeksten.Tekst(Teksten::DatumSchenking); };
  const Lezer geld = [](const TAangifte& a) { return std::to_string(a.AangifteBedragen.Bedrag(Bedragen::Geld)); };
  const struct {
    const char* pad;
    bool nieuw;   // after Ctrl+N, else in the opened return
    TCel eerst;   // the change before
    TCel leeg;    // typed into an empty cell
  } gevallen[] = {
      {"\\Personalia\\Ontvanger", false, {"kgOntvAchternaam", "Pietersen", achternaam, "Jansen"},
       {"kgOntvVoorvoegsel", "van", voorvoegsel, ""}},
      {"\\Personalia\\Ontvanger", false, {"kgOntvAchternaam", "Pietersen", achternaam, "Jansen"},
       {"kgGebDatVerk", "01011990", geboren, ""}},
      {"\\Schenking\\Overzicht", false, {"kgDatumSch", "01062021", datum, "15052021"},
       {"kgSchenkingGeld", "5000", geld, "0"}},
      {"\\Personalia\\Ontvanger", true, {"kgOntvVoorletters", "J.", voorletters, ""},
       {"kgOntvAchternaam", "Jansen", achternaam, ""}},
  };
  TfSchMain& h = Maak();
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.leeg.veld) + (g.nieuw ? " after Ctrl+N" : ""));
    if (h.Document.GegevensGewijzigd()) meldingen->antwoorden = {mrNo};  // the last case's changes are not saved
    if (g.nieuw) {
      Toets("Ctrl+N");
    } else {
      ASSERT_TRUE(h.OpenBestand(klant));
    }
    TfSchMain::GaNaarPagina(h, g.pad);
    Verwerk();
    ASSERT_EQ(g.leeg.waarde(h.Aangifte()), g.leeg.ervoor);
    VulCel(g.eerst.veld, g.eerst.getypt);
    VulCel(g.leeg.veld, g.leeg.getypt);
    ASSERT_EQ(g.eerst.waarde(h.Aangifte()), g.eerst.getypt);
    ASSERT_NE(g.leeg.waarde(h.Aangifte()), g.leeg.ervoor);

    Toets("Ctrl+Z");
    EXPECT_EQ(g.leeg.waarde(h.Aangifte()), g.leeg.ervoor);
    EXPECT_EQ(Toont(g.leeg.veld).find_first_not_of(" /"), std::string::npos) << Toont(g.leeg.veld);
    EXPECT_EQ(g.eerst.waarde(h.Aangifte()), g.eerst.getypt);
    Toets("Ctrl+Z");
    EXPECT_EQ(g.eerst.waarde(h.Aangifte()), g.eerst.ervoor);
    EXPECT_EQ(g.leeg.waarde(h.Aangifte()), g.leeg.ervoor);
  }
}

// A country code typed or picked from the list fills the country name with the
// table's spelling; one undo takes back both, on screen, in the return and in
// the saved file.
TEST_F(Herstel, OneUndoTakesBackTheCountryCodeAndTheNameItFilled) {
  const std::string klant = map.file("klant");
  const auto schrijfKlant = [&] {
    TAangifte a;
    a.Wis();
    a.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen";
    ASSERT_TRUE(SchrijfPersonalia(a, klant));
  };
  schrijfKlant();
  const struct {
    const char* pad;
    const char* code;
    const char* naam;
    int codeTekst;
    int naamTekst;
  } paginas[] = {
      {"\\Personalia\\Ontvanger", "kgOntvLandcode", "kgOntvLand", Teksten::LandcodeOntvanger, Teksten::LandOntvanger},
      {"\\Personalia\\Schenker", "kgSchLandcode", "kgSchLand", Teksten::LandcodeSchenker, Teksten::LandSchenker},
  };
  const struct {
    const char* wijze;
    const char* code;
    const char* naam;  // Windows-1252
  } wijzen[] = {
      {"typed", "BEL", "Belgi\xEB"},
      {"picked from the list", "DEU", "Duitsland"},
  };
  TfSchMain& h = Maak();
  for (const auto& p : paginas) {
    for (const auto& w : wijzen) {
      SCOPED_TRACE(std::string(p.code) + ", " + w.wijze);
      if (h.Document.GegevensGewijzigd()) meldingen->antwoorden = {mrNo};
      ASSERT_TRUE(h.OpenBestand(klant));
      TfSchMain::GaNaarPagina(h, p.pad);
      Verwerk();
      const auto zet = [&] {
        if (std::string(w.wijze) == "typed") {
          VulCel(p.code, w.code);
          return;
        }
        auto* g = qobject_cast<TKolomGrid*>(Zichtbaar(p.code));
        ASSERT_NE(g, nullptr);
        QApplication::setActiveWindow(hoofd.get());
        g->SetFocus();
        Verwerk();
        BeantwoordDialoog([&](QWidget* d) {
          auto* land = qobject_cast<TdlgLand*>(d);
          ASSERT_NE(land, nullptr) << d->metaObject()->className();
          land->ZetNaam(w.naam);
          land->accept();
        });
        Toets("Ctrl+L");
        EXPECT_TRUE(AllesBeantwoord());
        Verwerk();
      };
      const auto tekst = [&](int k) { return h.Aangifte().AangifteTeksten.Tekst(k).Waarde(); };

      ASSERT_NO_FATAL_FAILURE(zet());
      EXPECT_EQ(tekst(p.codeTekst), w.code);
      EXPECT_EQ(tekst(p.naamTekst), w.naam);
      EXPECT_EQ(Toont(p.naam), w.naam);

      Toets("Ctrl+Z");
      Verwerk();
      EXPECT_EQ(tekst(p.codeTekst), "");
      EXPECT_EQ(tekst(p.naamTekst), "");
      EXPECT_EQ(Toont(p.code), "");
      EXPECT_EQ(Toont(p.naam), "");
      EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Jansen");
      Toets("Ctrl+S");
      Verwerk();
      {
        TAangifte opgeslagen;
        ASSERT_EQ(LeesPersonalia(klant, opgeslagen), "");
        EXPECT_EQ(opgeslagen.AangifteTeksten.Tekst(p.codeTekst).Waarde(), "");
        EXPECT_EQ(opgeslagen.AangifteTeksten.Tekst(p.naamTekst).Waarde(), "");
      }

      // Done again and saved: the file holds the name as the table spells it.
      ASSERT_NO_FATAL_FAILURE(zet());
      Toets("Ctrl+S");
      Verwerk();
      {
        TAangifte opgeslagen;
        ASSERT_EQ(LeesPersonalia(klant, opgeslagen), "");
        EXPECT_EQ(opgeslagen.AangifteTeksten.Tekst(p.codeTekst).Waarde(), w.code);
        EXPECT_EQ(opgeslagen.AangifteTeksten.Tekst(p.naamTekst).Waarde(), w.naam);
      }
      schrijfKlant();
    }
  }
}

}  // namespace
}  // namespace vyn
