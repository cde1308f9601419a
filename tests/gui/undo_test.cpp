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

}  // namespace
}  // namespace vyn
