// A value still being typed in its cell's editor belongs to the return: a save
// writes it, and a command that asks to save first asks about it, whichever
// way the command is given. On a return without unsaved changes the typing
// alone makes "Opslaan" available.
#include <QApplication>
#include <ostream>
#include <string>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/return/return_file.h"
#include "app/screens/personalia_steps.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "tools/controls/kolom_grid.h"

namespace vyn {
namespace {

const char* kVraag = "Wilt u het bestand opslaan?";

// How the command is given.
enum class THoe { Toets, Menu, Knop, Sluiten };

struct TOpdracht {
  const char* naam;
  THoe hoe;
  const char* wat;  // the key chord, the menu item under Bestand or the tool button
  bool vraagt;      // the save question comes first, answered "Ja"
  bool dialoog;     // a dialog opens after it, closed with Escape
};

void PrintTo(const TOpdracht& o, std::ostream* os) { *os << o.naam; }

class GetypteWaarde : public test::GuiTest, public ::testing::WithParamInterface<TOpdracht> {
 protected:
  GetypteWaarde() { ProgrammaVersieTekst = "1.6.1"; }

  // The client's saved return (Achternaam "Jansen") opened, and "Visser"
  // typed over its Achternaam; the cell is not left.
  void OpenEnTyp(const std::string& klant, const char* getypt = "Visser") {
    {
      TAangifte a;
      a.Wis();
      a.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen";
      ASSERT_TRUE(SchrijfPersonalia(a, klant));
    }
    TfSchMain& h = hoofd ? *hoofd : Maak();
    ASSERT_TRUE(h.OpenBestand(klant));
    TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
    Verwerk();
    ASSERT_FALSE(h.Document.GegevensGewijzigd());
    ASSERT_FALSE(h.Opslaan1->isEnabled());
    auto* g = qobject_cast<TKolomGrid*>(Zichtbaar("kgOntvAchternaam"));
    ASSERT_NE(g, nullptr);
    Klik(g->viewport());
    Toets("Ctrl+A");
    Typ(getypt, false);
    ASSERT_EQ(QApplication::focusWidget(), g->InplaceEditor());
    ASSERT_EQ(g->InplaceEditor()->text().toStdString(), getypt);
  }
  int Gevraagd() {
    int n = 0;
    for (const auto& m : meldingen->getoond) n += m.tekst.find(kVraag) != std::string::npos ? 1 : 0;
    return n;
  }
  static std::string Achternaam(const std::string& klant) {
    TAangifte opSchijf;
    opSchijf.Wis();
    EXPECT_TRUE(LeesAangifte(opSchijf, klant, "", true));
    return opSchijf.AangifteTeksten.Tekst(Teksten::OntvAchternaam);
  }
};

TEST_P(GetypteWaarde, IsWhatTheCommandSaves) {
  const TOpdracht& o = GetParam();
  const std::string klant = map.file("klant");
  ASSERT_NO_FATAL_FAILURE(OpenEnTyp(klant));
  TfSchMain& h = *hoofd;
  // The value being typed is a change: Opslaan is there for it.
  EXPECT_TRUE(h.Opslaan1->isEnabled());

  if (o.vraagt) meldingen->antwoorden.push_back(mrYes);
  if (o.dialoog) BeantwoordDialoog([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  switch (o.hoe) {
    case THoe::Toets:
      Toets(o.wat);
      break;
    case THoe::Menu:
      KiesMenu({"Bestand", o.wat});
      break;
    case THoe::Knop:
      Klik(Zichtbaar(o.wat));
      break;
    case THoe::Sluiten:
      EXPECT_TRUE(Sluit());
      break;
  }
  Verwerk();
  EXPECT_TRUE(AllesBeantwoord());
  EXPECT_EQ(Gevraagd(), o.vraagt ? 1 : 0);
  EXPECT_EQ(Achternaam(klant), "Visser");
  if (o.hoe != THoe::Sluiten) {
    EXPECT_FALSE(h.Document.GegevensGewijzigd());
    EXPECT_FALSE(h.Opslaan1->isEnabled());
  }
}

const TOpdracht Opdrachten[] = {
    {"CtrlS", THoe::Toets, "Ctrl+S", false, false},
    {"ShiftF12", THoe::Toets, "Shift+F12", false, false},
    {"MenuOpslaan", THoe::Menu, "Opslaan", false, false},
    {"KnopOpslaan", THoe::Knop, "sbBewaar", false, false},
    {"CtrlP", THoe::Toets, "Ctrl+P", true, true},
    {"MenuAfdrukken", THoe::Menu, "Afdrukken...", true, true},
    {"F7", THoe::Toets, "F7", true, true},
    {"KnopWaarschuwingen", THoe::Knop, "sbWaarschuwingen", true, true},
    {"CtrlN", THoe::Toets, "Ctrl+N", true, false},
    {"Sluiten", THoe::Sluiten, "", true, false},
};
INSTANTIATE_TEST_SUITE_P(Opdrachten, GetypteWaarde, ::testing::ValuesIn(Opdrachten),
                         [](const ::testing::TestParamInfo<TOpdracht>& i) { return std::string(i.param.naam); });

// Typing is a change only until the cell is left: the value typed is the one
// the cell held, so the return is as it was and Opslaan is gone again. A
// second Ctrl+S after a save has nothing to do.
TEST_F(GetypteWaarde, LeavingTheCellWithItsOwnValueLeavesTheReturnUnchanged) {
  const std::string klant = map.file("klant");
  ASSERT_NO_FATAL_FAILURE(OpenEnTyp(klant, "Jansen"));
  TfSchMain& h = *hoofd;
  EXPECT_TRUE(h.Opslaan1->isEnabled());
  Toets("Tab");
  EXPECT_FALSE(h.Document.GegevensGewijzigd());
  EXPECT_FALSE(h.Opslaan1->isEnabled());

  ASSERT_NO_FATAL_FAILURE(OpenEnTyp(klant));
  Toets("Ctrl+S");
  EXPECT_EQ(Achternaam(klant), "Visser");
  EXPECT_FALSE(h.Opslaan1->isEnabled());
  Toets("Ctrl+S");
  EXPECT_EQ(Achternaam(klant), "Visser");
  EXPECT_EQ(Gevraagd(), 0);
  EXPECT_TRUE(meldingen->getoond.empty());
}

}  // namespace
}  // namespace vyn
