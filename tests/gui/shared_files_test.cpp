// Two advisers, each with the program started from a home of their own, work
// on files in one shared folder: a return and the office data. Neither copy
// writes over what the other saved without asking.
#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
#include "tools/forms/main_form.h"
#include "tools/settings/settings.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;

std::vector<TSchermRegistratie> Personalia(TAangifte& aangifte) {
  return {{"Personalia", [&aangifte] { return std::make_unique<TfPersonalia>(aangifte); }}};
}

// While it stands, the program finds its settings in another home: the
// second adviser's copy is made (and reads its settings) under it.
class AndereThuis {
 public:
  explicit AndereThuis(const fs::path& thuis) {
    for (const char* naam : kNamen) {
      const char* w = std::getenv(naam);
      oud_.push_back(w ? std::optional<std::string>(w) : std::nullopt);
    }
    const std::string t = thuis.string();
    for (const std::string& m : {t, t + "/.config", t + "/.local/share", t + "/Documents"}) fs::create_directories(m);
    ::setenv("HOME", t.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (t + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (t + "/.local/share").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (t + "/Documents").c_str(), 1);
  }
  ~AndereThuis() {
    for (std::size_t i = 0; i < std::size(kNamen); ++i) {
      if (oud_[i])
        ::setenv(kNamen[i], oud_[i]->c_str(), 1);
      else
        ::unsetenv(kNamen[i]);
    }
  }
  AndereThuis(const AndereThuis&) = delete;
  AndereThuis& operator=(const AndereThuis&) = delete;

 private:
  static constexpr const char* kNamen[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"};
  std::vector<std::optional<std::string>> oud_;
};

class GedeeldeBestanden : public test::GuiTest {
 protected:
  GedeeldeBestanden() { ProgrammaVersieTekst = "1.6.1"; }
  ~GedeeldeBestanden() override {
    if (b_) b_->Destroy();
  }

  // Adviser A's copy is the test's main window; B's is made under B's home.
  TfSchMain& MaakA() { return Maak(Personalia(aangifte)); }
  TfSchMain& MaakB() {
    AndereThuis thuis(map.path() / "thuis-b");
    eigenIniB_ = HaalLokaleIniNaam();
    b_ = std::make_unique<TfSchMain>(nullptr, [](TAangifte& a, IProgrammaVenster&) { return Personalia(a); });
    b_->Create();
    b_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(b_.get()));
    Verwerk();
    return *b_;
  }

  // Types into a grid of the personal-data page of that adviser's window.
  static void TypBij(TfSchMain& h, const std::string& grid, const char* tekst) {
    QApplication::setActiveWindow(&h);
    Verwerk();
    auto* sf = dynamic_cast<TfPersonalia*>(h.HuidigScherm());
    ASSERT_NE(sf, nullptr);
    TKolomGrid* g = sf->Grid(grid);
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
  // Shift+F12 in that adviser's window: save.
  static void SlaOp(TfSchMain& h) {
    QApplication::setActiveWindow(&h);
    Verwerk();
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->window(), &h);
    QTest::keyClick(w, Qt::Key_F12, Qt::ShiftModifier);
    Verwerk();
  }
  // The return as it lies in the shared folder.
  TAangifte OpSchijf(const std::string& naam) {
    TAangifte a;
    EXPECT_TRUE(LeesAangifte(a, naam, "", true));
    return a;
  }
  static std::string Achternaam(const TAangifte& a) { return a.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(); }
  static std::string Voorletters(const TAangifte& a) {
    return a.AangifteTeksten.Tekst(Teksten::OntvVoorletters).Waarde();
  }

  test::TijdelijkeKiezer kiezer;
  std::unique_ptr<TfSchMain> b_;
  std::string eigenIniB_;
};

// A saves, then B, who read the return before A's save: B is asked what to do
// with A's save, and each answer does what it says.
TEST_F(GedeeldeBestanden, ASaveOverAnotherCopysSaveAsksFirst) {
  const std::string naam = cp::vanUtf8(map.file("gedeeld"));
  ASSERT_TRUE(SchrijfAangifte(aangifte, naam, ""));
  TfSchMain& a = MaakA();
  TfSchMain& b = MaakB();
  EXPECT_NE(eigenIniB_, HaalLokaleIniNaam());
  ASSERT_TRUE(a.OpenBestand(naam));
  ASSERT_TRUE(b.OpenBestand(naam));

  TypBij(a, "kgOntvAchternaam", "Jansen");
  SlaOp(a);  // nobody saved since A read it: no question
  EXPECT_TRUE(meldingen->getoond.empty());
  EXPECT_EQ(Achternaam(OpSchijf(naam)), "Jansen");

  TypBij(b, "kgOntvVoorletters", "P.");
  // Annuleren: nothing is written, B's change stays unsaved.
  meldingen->antwoorden = {mrCancel};
  SlaOp(b);
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  const auto& vraag = meldingen->getoond[0];
  EXPECT_EQ(vraag.knoppen, mbYesNoCancel);
  EXPECT_NE(vraag.tekst.find("Het bestand " + naam + ".D21I is gewijzigd sinds u het opende"), std::string::npos)
      << vraag.tekst;
  EXPECT_NE(vraag.tekst.find("Nee: opslaan onder een andere naam"), std::string::npos) << vraag.tekst;
  EXPECT_EQ(Achternaam(OpSchijf(naam)), "Jansen");
  EXPECT_TRUE(b.Document.GegevensGewijzigd);

  // Nee: the save dialog; B's return goes under its own name, A's file stays.
  const std::string naamB = cp::vanUtf8(map.file("gedeeld-b"));
  kiezer->antwoorden.push_back(naamB + ".D21I");
  meldingen->antwoorden = {mrNo};
  SlaOp(b);
  ASSERT_EQ(kiezer->gevraagd.size(), 1u);
  EXPECT_TRUE(kiezer->gevraagd[0].opslaan);
  EXPECT_EQ(b.Document.HuidigBestand, naamB);
  EXPECT_FALSE(b.Document.GegevensGewijzigd);
  EXPECT_EQ(Achternaam(OpSchijf(naam)), "Jansen");
  EXPECT_EQ(Voorletters(OpSchijf(naam)), "");
  EXPECT_EQ(Voorletters(OpSchijf(naamB)), "P.");

  // Ja: B (back on the shared return, read before A's next save) overwrites it.
  ASSERT_TRUE(b.OpenBestand(naam));
  TypBij(a, "kgOntvAchternaam", "Pietersen");
  SlaOp(a);
  TypBij(b, "kgOntvVoorletters", "Q.");
  meldingen->getoond.clear();
  meldingen->antwoorden = {mrYes};
  SlaOp(b);
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_FALSE(b.Document.GegevensGewijzigd);
  EXPECT_EQ(Voorletters(OpSchijf(naam)), "Q.");
  EXPECT_EQ(Achternaam(OpSchijf(naam)), "Jansen");
  // B's own save is no foreign one to B: the next save asks nothing; A is asked.
  TypBij(b, "kgOntvVoorletters", "R.");
  SlaOp(b);
  EXPECT_EQ(meldingen->getoond.size(), 1u);
  TypBij(a, "kgOntvPlaats", "Utrecht");
  meldingen->antwoorden = {mrCancel};
  SlaOp(a);
  EXPECT_EQ(meldingen->getoond.size(), 2u);
  EXPECT_EQ(Voorletters(OpSchijf(naam)), "R.");
  EXPECT_TRUE(AllesBeantwoord());
}

// Autosave leaves a file another copy saved alone and says so once for that
// save; after the user's own save it writes again.
TEST_F(GedeeldeBestanden, AutosaveLeavesAnotherCopysSaveAlone) {
  const std::string naam = cp::vanUtf8(map.file("gedeeld"));
  ASSERT_TRUE(SchrijfAangifte(aangifte, naam, ""));
  TfSchMain& a = MaakA();
  TfSchMain& b = MaakB();
  ASSERT_TRUE(a.OpenBestand(naam));
  ASSERT_TRUE(b.OpenBestand(naam));
  a.AutoOpslaanAan = b.AutoOpslaanAan = true;

  TypBij(a, "kgOntvAchternaam", "Jansen");
  EXPECT_TRUE(a.AutomatischOpslaan());
  TypBij(b, "kgOntvVoorletters", "P.");
  EXPECT_FALSE(b.AutomatischOpslaan());
  EXPECT_FALSE(b.AutomatischOpslaan());
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_NE(meldingen->getoond[0].tekst.find("Automatische opslag: Het bestand " + naam + ".D21I is gewijzigd"),
            std::string::npos)
      << meldingen->getoond[0].tekst;
  EXPECT_NE(meldingen->getoond[0].tekst.find("niet overschreven"), std::string::npos);
  EXPECT_TRUE(b.Document.GegevensGewijzigd);
  EXPECT_EQ(Achternaam(OpSchijf(naam)), "Jansen");
  EXPECT_EQ(Voorletters(OpSchijf(naam)), "");

  // A saves again: a new version, told once more.
  TypBij(a, "kgOntvPlaats", "Utrecht");
  EXPECT_TRUE(a.AutomatischOpslaan());
  EXPECT_FALSE(b.AutomatischOpslaan());
  EXPECT_EQ(meldingen->getoond.size(), 2u);

  // B chooses to overwrite with a save of its own; autosave then goes on as before.
  meldingen->antwoorden = {mrYes};
  SlaOp(b);
  EXPECT_EQ(meldingen->getoond.size(), 3u);
  TypBij(b, "kgOntvVoorletters", "Q.");
  EXPECT_TRUE(b.AutomatischOpslaan());
  EXPECT_EQ(meldingen->getoond.size(), 3u);
  EXPECT_EQ(Voorletters(OpSchijf(naam)), "Q.");
}

}  // namespace
}  // namespace vyn
