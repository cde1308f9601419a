// The save question before printing and before the checks: the return stays
// open, so "Nee" keeps it changed. Those commands do not ask again until the
// next change; leaving the return (closing the window, a new return) asks.
#include <QApplication>
#include <QTest>
#include <ostream>
#include <string>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/return/return_file.h"
#include "app/screens/personalia_steps.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "tools/controls/kolom_grid.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

const char* kVraag = "Wilt u het bestand opslaan?";

struct TOpdracht {
  const char* naam;
  const char* toets;    // the command that keeps the return open
  const char* verlaat;  // the key that leaves it; empty: the window is closed
};

void PrintTo(const TOpdracht& o, std::ostream* os) { *os << o.naam; }

class NeeBijDeVraag : public test::GuiTest, public ::testing::WithParamInterface<TOpdracht> {
 protected:
  NeeBijDeVraag() { ProgrammaVersieTekst = "1.6.1"; }

  // The client's return (Achternaam "Jansen") opened and its Achternaam
  // changed to "Verloren".
  void OpenEnWijzig(const std::string& klant) {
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
    VulCel("kgOntvAchternaam", "Verloren");
    ASSERT_TRUE(h.Document.GegevensGewijzigd());
  }
  // How often the save question was shown so far.
  int Gevraagd() {
    int n = 0;
    for (const auto& m : meldingen->getoond) n += m.tekst.find(kVraag) != std::string::npos ? 1 : 0;
    return n;
  }
  // Openen after `antwoord` at the save question; its chooser is cancelled
  // (no chooser in this test chooses).
  void OpenenGeannuleerd(int antwoord) {
    meldingen->antwoorden.push_back(antwoord);
    Toets("Ctrl+O");
    Verwerk();
  }
  // Converteren after `antwoord`; its dialog is closed without converting.
  void ConverterenGeannuleerd(int antwoord) {
    meldingen->antwoorden.push_back(antwoord);
    BeantwoordDialoog([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    hoofd->Converteren1Click();
    Verwerk();
    EXPECT_TRUE(AllesBeantwoord());
  }
  // The recipient's surname in the client's file.
  static std::string Achternaam(const std::string& klant) {
    TAangifte opSchijf;
    opSchijf.Wis();
    EXPECT_TRUE(LeesAangifte(opSchijf, klant, "", true));
    return opSchijf.AangifteTeksten.Tekst(Teksten::OntvAchternaam);
  }
  // The command, its dialog closed with Escape.
  void Opdracht(const char* toets) {
    BeantwoordDialoog([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    Toets(toets);
    EXPECT_TRUE(AllesBeantwoord()) << toets;
    Verwerk();
  }
};

TEST_P(NeeBijDeVraag, TheReturnStaysChangedAndLeavingItAsks) {
  const TOpdracht& o = GetParam();
  const std::string klant = map.file("klant");
  ASSERT_NO_FATAL_FAILURE(OpenEnWijzig(klant));
  TfSchMain& h = *hoofd;

  meldingen->antwoorden.push_back(mrNo);
  Opdracht(o.toets);
  EXPECT_EQ(Gevraagd(), 1);
  EXPECT_TRUE(h.Document.GegevensGewijzigd());
  // Asked once: the same command again goes straight to its dialog.
  Opdracht(o.toets);
  EXPECT_EQ(Gevraagd(), 1);
  // A new change is asked about again.
  VulCel("kgOntvAchternaam", "Verloren2");
  meldingen->antwoorden.push_back(mrNo);
  Opdracht(o.toets);
  EXPECT_EQ(Gevraagd(), 2);
  EXPECT_TRUE(h.Document.GegevensGewijzigd());

  // Leaving the return asks; Cancel keeps it open and changed.
  meldingen->antwoorden.push_back(mrCancel);
  if (*o.verlaat) {
    Toets(o.verlaat);
  } else {
    EXPECT_FALSE(Sluit());
  }
  EXPECT_EQ(Gevraagd(), 3);
  EXPECT_EQ(h.Document.HuidigBestand(), klant);
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam), "Verloren2");
  EXPECT_TRUE(h.Document.GegevensGewijzigd());
  // Then "Nee" lets it go unsaved; the file keeps the old name.
  meldingen->antwoorden.push_back(mrNo);
  if (*o.verlaat) {
    Toets(o.verlaat);
    EXPECT_TRUE(h.Document.HuidigBestand().empty());
  } else {
    EXPECT_TRUE(Sluit());
  }
  EXPECT_EQ(Gevraagd(), 4);
  EXPECT_EQ(Achternaam(klant), "Jansen");
}

// "Nee" when the return would be left, and then it is not: the file chooser
// of Openen or the conversion dialog cancelled. The return is still shown
// with its changes, so they are still unsaved and closing asks.
TEST_F(NeeBijDeVraag, ACancelledOpenOrConversionLeavesTheReturnChanged) {
  const std::string klant = map.file("klant");
  ASSERT_NO_FATAL_FAILURE(OpenEnWijzig(klant));
  TfSchMain& h = *hoofd;

  OpenenGeannuleerd(mrNo);
  EXPECT_EQ(Gevraagd(), 1);
  EXPECT_EQ(h.Document.HuidigBestand(), klant);
  EXPECT_TRUE(h.Document.GegevensGewijzigd()) << "after Openen cancelled";

  ConverterenGeannuleerd(mrNo);
  EXPECT_EQ(Gevraagd(), 2);
  EXPECT_TRUE(h.Document.GegevensGewijzigd()) << "after the conversion dialog closed";

  // Closing asks, and "Ja" keeps the change.
  meldingen->antwoorden.push_back(mrYes);
  EXPECT_TRUE(Sluit());
  EXPECT_EQ(Gevraagd(), 3);
  EXPECT_EQ(Achternaam(klant), "Verloren");
}

// "Ja" when the return would be left, and then it is not: the return was
// saved, so it is not changed, and closing does not ask again.
TEST_F(NeeBijDeVraag, ASaveBeforeACancelledOpenOrConversionLeavesTheReturnSaved) {
  const std::string klant = map.file("klant");
  ASSERT_NO_FATAL_FAILURE(OpenEnWijzig(klant));
  TfSchMain& h = *hoofd;

  OpenenGeannuleerd(mrYes);
  EXPECT_EQ(Gevraagd(), 1);
  EXPECT_EQ(h.Document.HuidigBestand(), klant);
  EXPECT_FALSE(h.Document.GegevensGewijzigd()) << "after Openen cancelled";
  EXPECT_EQ(Achternaam(klant), "Verloren");

  VulCel("kgOntvAchternaam", "Verloren2");
  ConverterenGeannuleerd(mrYes);
  EXPECT_EQ(Gevraagd(), 2);
  EXPECT_FALSE(h.Document.GegevensGewijzigd()) << "after the conversion dialog closed";
  EXPECT_EQ(Achternaam(klant), "Verloren2");

  EXPECT_TRUE(Sluit());
  EXPECT_EQ(Gevraagd(), 2);
}

const TOpdracht Opdrachten[] = {
    {"AfdrukkenDanSluiten", "Ctrl+P", ""},
    {"AfdrukkenDanNieuw", "Ctrl+P", "Ctrl+N"},
    {"WaarschuwingenDanSluiten", "F7", ""},
    {"WaarschuwingenDanNieuw", "F7", "Ctrl+N"},
};
INSTANTIATE_TEST_SUITE_P(Opdrachten, NeeBijDeVraag, ::testing::ValuesIn(Opdrachten),
                         [](const ::testing::TestParamInfo<TOpdracht>& i) { return std::string(i.param.naam); });

}  // namespace
}  // namespace vyn
