// The return file through the main window: typed, saved with the keys,
// cleared by a new return and read back.
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <optional>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/return/return_file.h"
#include "app/screens/personalia.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "support/fake_file_chooser.h"
#include "tools/controls/kolom_grid.h"
#include "tools/files/files.h"
#include "tools/forms/main_form.h"

namespace vyn {
namespace {

// The personal-data screen reads and writes the whole return.
std::vector<TSchermRegistratie> Personalia(TAangifte& aangifte) {
  return {{"Personalia", [&aangifte] { return std::make_unique<TfPersonalia>(aangifte); }}};
}

class AangifteBestand : public test::GuiTest {
 protected:
  AangifteBestand() {
    ProgrammaVersieTekst = "1.6.1";
  }
  // Types a text into a grid of the shown page and leaves it with Enter.
  static void Typ(TfPersonalia& sf, const std::string& grid, const char* tekst) {
    TKolomGrid* g = sf.Grid(grid);
    ASSERT_NE(g, nullptr) << grid;
    g->SetFocus();
    Verwerk();
    ASSERT_EQ(QApplication::focusWidget(), g->InplaceEditor()) << grid;
    g->InplaceEditor()->selectAll();
    QTest::keyClick(g->InplaceEditor(), Qt::Key_Backspace);
    QTest::keyClicks(g->InplaceEditor(), tekst);
    QTest::keyClick(g->InplaceEditor(), Qt::Key_Return);
    Verwerk();
  }
  static void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k, m);
    Verwerk();
  }

  test::TijdelijkeKiezer kiezer;
};

TEST_F(AangifteBestand, SavedResetAndReopenedTheReturnIsTheSame) {
  TfSchMain& h = Maak(Personalia(aangifte));
  auto* sf = dynamic_cast<TfPersonalia*>(h.HuidigScherm());
  ASSERT_NE(sf, nullptr);
  Typ(*sf, "kgOntvAchternaam", "Jansen");
  Typ(*sf, "kgOntvPlaats", "Utrecht");
  EXPECT_TRUE(h.Document.GegevensGewijzigd());

  // Shift+F12 saves; a new return has no name yet, so the save dialog asks one.
  const std::string naam = cp::vanUtf8(map.file("jansen"));
  kiezer->antwoorden.push_back(naam + ".d21i");
  Toets(Qt::Key_F12, Qt::ShiftModifier);
  ASSERT_EQ(kiezer->gevraagd.size(), 1u);
  EXPECT_TRUE(kiezer->gevraagd[0].opslaan);
  EXPECT_EQ(kiezer->gevraagd[0].beginNaam, "Naamloos.D21I");
  EXPECT_TRUE(std::filesystem::is_regular_file(map.file("jansen.D21I")));
  EXPECT_EQ(h.Document.HuidigBestand(), naam);
  EXPECT_FALSE(h.Document.GegevensGewijzigd());
  EXPECT_EQ(h.RecenteBestanden.front(), naam);
  EXPECT_NE(cp::vanQString(h.windowTitle()).find("jansen.D21I"), std::string::npos);
  EXPECT_TRUE(meldingen->getoond.empty());

  ASSERT_TRUE(h.Nieuw());
  Verwerk();
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "");
  EXPECT_EQ(sf->Grid("kgOntvAchternaam")->HaalCelTekst(0, 0), "");
  EXPECT_EQ(h.Document.HuidigBestand(), "");
  EXPECT_NE(cp::vanQString(h.windowTitle()).find("(naamloos)"), std::string::npos);

  ASSERT_TRUE(h.OpenBestand(naam));
  Verwerk();
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Jansen");
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(Teksten::OntvPlaats).Waarde(), "Utrecht");
  EXPECT_EQ(sf->Grid("kgOntvAchternaam")->HaalCelTekst(0, 0), "Jansen");
  EXPECT_EQ(sf->Grid("kgOntvPlaats")->HaalCelTekst(0, 0), "Utrecht");
  EXPECT_EQ(h.Document.HuidigBestand(), naam);
  EXPECT_FALSE(h.Document.GegevensGewijzigd());
  EXPECT_TRUE(meldingen->getoond.empty());
  Foto(&h, "return_reopened");
  ASSERT_TRUE(Sluit());
}

TEST_F(AangifteBestand, AReturnFileCutShortIsNotOpened) {
  const std::string naam = cp::vanUtf8(map.file("kort"));
  {
    auto opgeslagen = std::make_unique<TAangifte>();
    opgeslagen->Wis();
    opgeslagen->AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen";
    ASSERT_TRUE(SchrijfAangifte(*opgeslagen, naam, "").Gelukt());
  }
  const std::string pad = map.file("kort.D21I");
  std::filesystem::resize_file(pad, 100);  // inside the texts
  const std::string bytes = test::ReadFileBytes(pad);

  TfSchMain& h = Maak(Personalia(aangifte));
  meldingen->getoond.clear();
  EXPECT_FALSE(h.OpenBestand(naam + ".D21I"));
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  // The message names the file and says what is wrong with it.
  const std::string& tekst = meldingen->getoond[0].tekst;
  EXPECT_EQ(tekst.rfind("Fout bij openen van " + naam + "\n\rHet bestand " + naam +
                            ".D21I is geen goed aangiftebestand: het bestand is te kort, het houdt op in tekst ",
                        0),
            0u)
      << tekst;
  EXPECT_TRUE(tekst.ends_with(".\n\rLet op: Gegevens kunnen onjuist zijn.")) << tekst;
  EXPECT_EQ(h.Document.HuidigBestand(), "");
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "");
  EXPECT_NE(cp::vanQString(h.windowTitle()).find("(naamloos)"), std::string::npos);
  // An autosave later cannot write the empty return over it.
  h.ZetAutomatischeOpslag(true);
  h.Document.Wijziging();
  EXPECT_FALSE(h.AutomatischOpslaan());
  EXPECT_EQ(test::ReadFileBytes(pad), bytes);
}

}  // namespace
}  // namespace vyn

namespace vyn {
namespace {

// A return cut short opens with what it holds, and the user is told, naming
// the file, that data may be missing.
TEST_F(AangifteBestand, AReturnCutShortOpensWithAWarningNamingIt) {
  auto opgeslagen = std::make_unique<TAangifte>();
  opgeslagen->Wis();
  opgeslagen->AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen";
  const std::string naam = map.file("kort");
  ASSERT_TRUE(SchrijfAangifte(*opgeslagen, naam, "").Gelukt());
  const std::string bytes = test::ReadFileBytes(naam + ".D21I");
  test::WriteFileBytes(naam + ".D21I", bytes.substr(0, bytes.size() - TEerdereSchenkingRef::Grootte));
  TfSchMain& h = Maak(Personalia(aangifte));
  ASSERT_TRUE(h.OpenBestand(naam));
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(meldingen->getoond[0].soort, TMsgDlgType::mtWarning);
  EXPECT_EQ(meldingen->getoond[0].tekst.rfind("Het bestand " + naam + ".D21I is niet volledig", 0), 0u)
      << meldingen->getoond[0].tekst;
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam), "Jansen");
}

}  // namespace
}  // namespace vyn
