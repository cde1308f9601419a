// A return that cannot be opened leaves an empty return: its title names no
// client, in particular not the one whose return was open before.
#include <QTest>
#include <fstream>
#include <functional>
#include <utility>
#include <string>

#include "app/return/return_fields.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"

namespace vyn {
namespace {

class MisluktOpenen : public test::GuiTest {
 protected:
  MisluktOpenen() { ProgrammaVersieTekst = "1.6.1"; }
};

TEST_F(MisluktOpenen, TheTitleNamesNoClientOfTheReturnOpenBefore) {
  MetBestandKiezer();
  TfSchMain& h = Maak();
  const std::string kapot = map.file("kapot.D21I");
  {
    std::ofstream f(kapot, std::ios::binary);
    f << "geen aangifte";
  }
  const std::pair<const char*, std::function<void()>> wegen[] = {
      {"Openen of a file that is no return",
       [&] {
         BeantwoordBestandKiezer(kapot);
         ASSERT_TRUE(KiesMenu({"Bestand", "Openen..."}));
       }},
      // As the recent list and the command line open a file.
      {"a file that has gone", [&] { h.OpenBestand(map.file("weg.D21I")); }},
  };
  int n = 0;
  for (const auto& [naam, open] : wegen) {
    SCOPED_TRACE(naam);
    TfSchMain::GaNaarPagina(h, "\\Personalia\\Schenker");
    Verwerk();
    Klik(Zichtbaar("kgSchAchternaam"));
    Typ("Vries", false);
    Toets("Tab");
    BeantwoordBestandKiezer(map.file("vries" + std::to_string(++n) + ".D21I"));
    ASSERT_TRUE(KiesMenu({"Bestand", "Opslaan als..."}));
    ASSERT_TRUE(h.windowTitle().contains("Vries")) << h.windowTitle().toStdString();
    meldingen->getoond.clear();
    open();
    Verwerk();
    EXPECT_FALSE(meldingen->getoond.empty()) << "the failure was not told";
    EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::SchAchternaam).Waarde(), "");
    EXPECT_FALSE(h.windowTitle().contains("Vries")) << h.windowTitle().toStdString();
    EXPECT_TRUE(h.windowTitle().endsWith("(naamloos)")) << h.windowTitle().toStdString();
  }
}

}  // namespace
}  // namespace vyn
