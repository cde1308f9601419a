// Bestand > Converteren with a changed return open and "Nee" to saving: a
// conversion that cannot be done (last year's file damaged or gone, the
// target in use or not writable, a question answered "Nee") leaves the return
// as it was: the title, every cell, what it holds and its changed mark. Only a
// conversion that went through replaces it.
#include <QDialog>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/return/return_file.h"
#include "app/screens/conversion_dialog.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "support/fake_file_chooser.h"
#include "tools/controls/kolom_grid.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;

// What the window shows of its return and what it holds.
struct TBeeld {
  std::string titel;
  std::vector<std::string> cellen;  // grid, column, row: text, of every page made
  std::string gegevens;             // the return as it would be saved
  std::string bestand;
  bool gewijzigd = false;
  bool opslaanAan = false;
};

class MisluktConverteren : public test::GuiTest {
 protected:
  MisluktConverteren() {
    ProgrammaVersieTekst = "1.6.1";
    fs::create_directories(map.path() / "2020");
    fs::create_directories(map.path() / "2021");
  }

  std::string M(const std::string& sub) const { return cp::vanUtf8(map.file(sub)); }

  // Last year's file from a seed of the reader's fuzz corpus (its first byte is the fuzzer's flag).
  void VorigJaar(const std::string& naam, const char* zaad) {
    test::WriteFileBytes(map.file(naam),
                         test::ReadFileBytes(fs::path(VYN_FIXTURES) / "../../fuzz/corpus/last_year" / zaad).substr(1));
  }

  TBeeld Beeld(TfSchMain& h) {
    TBeeld b;
    b.titel = h.windowTitle().toStdString();
    for (TKolomGrid* g : h.findChildren<TKolomGrid*>())
      for (int k = 0; k < g->ColCount(); ++k)
        for (int r = 0; r < g->RowCount(); ++r)
          b.cellen.push_back(g->objectName().toStdString() + " " + std::to_string(k) + "," + std::to_string(r) + ": " +
                             g->HaalCelTekst(k, r));
    const std::string kopie = M("kopie");
    EXPECT_TRUE(SchrijfAangifte(h.Aangifte(), kopie, ""));
    b.gegevens = test::ReadFileBytes(map.file("kopie.D21I"));
    b.bestand = h.Document.HuidigBestand;
    b.gewijzigd = h.Document.GegevensGewijzigd;
    b.opslaanAan = h.Opslaan1->isEnabled();
    return b;
  }

  static void Vergelijk(const TBeeld& is, const TBeeld& was) {
    EXPECT_EQ(is.titel, was.titel);
    EXPECT_EQ(is.bestand, was.bestand);
    EXPECT_EQ(is.gewijzigd, was.gewijzigd);
    EXPECT_EQ(is.opslaanAan, was.opslaanAan);
    EXPECT_TRUE(is.gegevens == was.gegevens) << "the return holds other data";
    ASSERT_EQ(is.cellen.size(), was.cellen.size());
    int anders = 0;
    for (std::size_t i = 0; i < is.cellen.size() && anders < 5; ++i)
      if (is.cellen[i] != was.cellen[i]) {
        ++anders;
        ADD_FAILURE() << "was \"" << was.cellen[i] << "\", is \"" << is.cellen[i] << "\"";
      }
  }

  // Bestand > Converteren, "Nee" to saving; in the dialog the source is chosen,
  // `doel` (folder, name) set, `vooraf` done, and the conversion started; it is
  // left with Escape when it stays open. `antwoorden`: the answers to the
  // questions after the one about saving.
  void Converteer(const std::string& bron, const std::pair<std::string, std::string>& doel,
                  std::vector<int> antwoorden = {}, const std::function<void(TConvertDlg&)>& vooraf = {}) {
    meldingen->antwoorden.assign({mrNo});
    meldingen->antwoorden.insert(meldingen->antwoorden.end(), antwoorden.begin(), antwoorden.end());
    test::TijdelijkeKiezer kiezer;
    kiezer->antwoord = bron;
    BeantwoordDialoog([&](QWidget* w) {
      auto* d = qobject_cast<TConvertDlg*>(w);
      ASSERT_NE(d, nullptr) << w->metaObject()->className();
      d->btnSourceDir->click();
      d->ZetDoelMap(doel.first);
      d->eTargetFile->setText(cp::naarQString(doel.second));
      if (vooraf) vooraf(*d);
      d->bStart->click();
      if (d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);
    });
    ASSERT_TRUE(KiesMenu({"Bestand", "Converteren..."}));
    EXPECT_TRUE(AllesBeantwoord());
    Verwerk();
  }

  std::string LaatsteMelding() {
    return meldingen->getoond.empty() ? std::string() : meldingen->getoond.back().tekst;
  }
};

TEST_F(MisluktConverteren, TheReturnStaysAsItWasAndOnlyAConversionThatWentThroughReplacesIt) {
  const std::string klant = map.file("2021/klant");
  test::WriteFileBytes(klant + ".D21I",
                       test::ReadFileBytes(fs::path(VYN_FIXTURES) / "../../fuzz/corpus/return_file/gevuld.D21I"));
  TfSchMain& h = Maak();
  ASSERT_TRUE(h.OpenBestand(klant));
  TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
  Verwerk();
  VulCel("kgOntvAchternaam", "Verloren");
  ASSERT_TRUE(h.Document.GegevensGewijzigd);
  const TBeeld voor = Beeld(h);
  ASSERT_NE(voor.titel.find("klant.D21I"), std::string::npos) << voor.titel;

  test::WriteFileBytes(map.file("2020/kapot.S20S"), "abc");
  VorigJaar("2020/piet.S20S", "overnemen.S20S");
  VorigJaar("2020/jan.S20S", "niet_overnemen.S20S");
  test::WriteFileBytes(map.file("2021/bestaat.D21I"), "x");
  test::WriteFileBytes(map.file("geen_map"), "x");
  const std::string jaar21 = M("2021");
  const auto houd = [](TConvertDlg& d) { d.ecbHistorie->setChecked(true); };
  const struct {
    const char* naam;
    std::function<void()> converteer;
    std::string melding;  // how the refusal begins
  } gevallen[] = {
      {"last year's file damaged", [&] { Converteer(M("2020/kapot.S20S"), {jaar21, "kapot"}); },
       "Kan bestand " + M("2020/kapot.S20S") + " niet converteren.\r\nReden: Kon bestand niet lezen"},
      {"last year's file gone", [&] { Converteer(M("2020/weg.S20S"), {jaar21, "weg"}); },
       "Kan bestand " + M("2020/weg.S20S") + " niet vinden"},
      {"the target is the open return", [&] { Converteer(M("2020/jan.S20S"), {jaar21, "KLANT"}); },
       "Doel bestand " + M("2021/KLANT") + " is in gebruik."},
      {"the target cannot be written", [&] { Converteer(M("2020/jan.S20S"), {M("geen_map"), "jan"}, {}, houd); },
       "Kan bestand " + M("2020/jan.S20S") + " niet converteren.\r\nReden: De aangifte kon niet worden opgeslagen"},
      {"\"Nee\" to overwriting the target", [&] { Converteer(M("2020/jan.S20S"), {jaar21, "bestaat"}, {mrNo}); },
       "Doel bestand " + M("2021/bestaat") + " bestaat al. Overschrijven?"},
      {"\"Nee\" to losing an earlier gift", [&] { Converteer(M("2020/piet.S20S"), {jaar21, "piet"}, {mrNo}); },
       "De historie van eerdere schenkingen in " + M("2020/piet.S20S") + " is vol."},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    g.converteer();
    EXPECT_EQ(LaatsteMelding().substr(0, g.melding.size()), g.melding) << LaatsteMelding();
    Vergelijk(Beeld(h), voor);
  }
  EXPECT_FALSE(fs::exists(map.file("2021/kapot.D21I")));
  EXPECT_EQ(test::ReadFileBytes(map.file("2021/bestaat.D21I")), "x");

  // The change is still the client's: saved into the client's file.
  Toets("Ctrl+S");
  EXPECT_FALSE(h.Document.GegevensGewijzigd);
  {
    TAangifte opSchijf;
    opSchijf.Wis();
    ASSERT_TRUE(LeesAangifte(opSchijf, klant, "", true));
    EXPECT_EQ(opSchijf.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Verloren");
  }

  // A conversion that can be done replaces the return with the file it wrote.
  Converteer(M("2020/jan.S20S"), {jaar21, "jan"}, {}, houd);
  EXPECT_EQ(h.Document.HuidigBestand, M("2021/jan"));
  EXPECT_FALSE(h.Document.GegevensGewijzigd);
  EXPECT_NE(h.windowTitle().toStdString().find("jan.D21I"), std::string::npos) << h.windowTitle().toStdString();
  TAangifte omgezet;
  omgezet.Wis();
  ASSERT_TRUE(LeesAangifte(omgezet, M("2021/jan"), "", true));
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(),
            omgezet.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde());
  EXPECT_NE(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Verloren");
}

}  // namespace
}  // namespace vyn
