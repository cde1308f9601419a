#include "app/checks/checks_dialog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "checks_fixture.h"

namespace vyn::test {
namespace {

class ChecksDialog : public ChecksTest {
 protected:
  TLetOpDialoogKern kern;

  void Start(int modus) {
    TLetOpParameter p{modus};
    kern.Initialiseer(Aangifte(), &p, Vandaag, 506);
  }
  static void MetRegel51() {
    SchoneAangifte();
    Antw(16, "w");
    Bedrag(408, 60000);
    BerekenAangifte(Aangifte());
  }
};

TEST_F(ChecksDialog, SendingWithAnErrorIsBlocked) {
  MetRegel51();
  LetOpMagVerzenden = true;
  Start(LetOpVerzenden);
  EXPECT_EQ(kern.Ok().Opschrift, "Verzenden");
  EXPECT_TRUE(kern.Ok().Zichtbaar);
  EXPECT_FALSE(kern.Ok().Aan);
  EXPECT_TRUE(kern.Annuleren().Zichtbaar);
  EXPECT_EQ(kern.Terug().Opschrift, "Sluiten");
  EXPECT_FALSE(LetOpMagVerzenden);
  EXPECT_TRUE(LetOpAfbreken) << "closing by the title bar";
  kern.TerugGeklikt();  // Esc
  EXPECT_TRUE(LetOpAfbreken);
  kern.AnnulerenGeklikt();
  EXPECT_TRUE(LetOpAfbreken);
}

TEST_F(ChecksDialog, SendingACleanReturn) {
  SchoneAangifte();
  BerekenAangifte(Aangifte());
  LetOpMagVerzenden = true;
  Start(LetOpVerzenden);
  EXPECT_TRUE(kern.Ok().Aan);
  EXPECT_TRUE(LetOpMagVerzenden);
  ASSERT_EQ(kern.Meldingen().size(), 1u);
  kern.OkGeklikt();
  EXPECT_FALSE(LetOpAfbreken);
}

TEST_F(ChecksDialog, ButtonsOfTheOtherModes) {
  MetRegel51();
  Start(LetOpAfdrukken);
  EXPECT_FALSE(kern.Ok().Zichtbaar);
  EXPECT_FALSE(kern.Annuleren().Zichtbaar);
  EXPECT_EQ(kern.Terug().Opschrift, "Verder met afdrukken aangifte");
  EXPECT_EQ(kern.Terug().Breedte, 200);
  EXPECT_EQ(kern.Terug().Links, 296);
  EXPECT_EQ(kern.Afdrukken().Opschrift, "Waarschuwingen afdrukken");
  EXPECT_EQ(kern.Afdrukken().Links, 10);
  EXPECT_TRUE(LetOpAfbreken) << "the title bar stops printing";
  kern.TerugGeklikt();  // Esc goes on printing
  EXPECT_FALSE(LetOpAfbreken);

  TLetOpDialoogKern f7;
  TLetOpParameter p{LetOpTonen};
  f7.Initialiseer(Aangifte(), &p, Vandaag, 506);
  EXPECT_FALSE(f7.Ok().Zichtbaar);
  EXPECT_EQ(f7.Terug().Opschrift, "Sluiten");
  EXPECT_EQ(f7.Terug().Links, 400);
  EXPECT_EQ(f7.Afdrukken().Opschrift, "Afdrukken");
  f7.TerugGeklikt();
  EXPECT_TRUE(LetOpAfbreken);
}

TEST_F(ChecksDialog, LinkGoesToThePageAndStops) {
  SchoneAangifte();
  Tekst(63, "");
  Tekst(65, "");
  BerekenAangifte(Aangifte());
  Start(LetOpAfdrukken);
  ASSERT_EQ(kern.Meldingen().front().Regel, 3);
  EXPECT_EQ(kern.LinkGeklikt(0), "Personalia\\Ontvanger");
  EXPECT_TRUE(LetOpAfbreken);
  EXPECT_EQ(kern.LinkGeklikt(99), "");
}

TEST_F(ChecksDialog, WithoutParameterNothingRuns) {
  LetOpAfbreken = false;
  LetOpFoutGevonden = true;
  try {
    kern.Initialiseer(Aangifte(), nullptr, Vandaag, 506);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Geen parameter meegegeven");
  }
  EXPECT_TRUE(kern.Meldingen().empty());
  EXPECT_TRUE(LetOpFoutGevonden);
  EXPECT_FALSE(LetOpAfbreken);
}

TEST(ChecksDialogParts, Hints) {
  EXPECT_EQ(LetOpHint(ErnstInfo), "Waarschuwing");
  EXPECT_EQ(LetOpHint(ErnstOngewoon), "Ongebruikelijke situatie");
  EXPECT_EQ(LetOpHint(ErnstWaarschuwing), "Waarschuwing");
  EXPECT_EQ(LetOpHint(ErnstFout), "Fout");
  EXPECT_EQ(LetOpHint(1), "Foutmelding en/of situatie waardoor elektronische aangifte niet mogelijk is");
  EXPECT_EQ(LetOpHint(0), "");
}

TEST(ChecksDialogParts, PrintLinesAndHeight) {
  EXPECT_TRUE(TLetOpDialoogKern::AfdrukRegels({}, "01062021").empty());
  EXPECT_EQ(TLetOpDialoogKern::AfdrukRegels({"X Naam ontvanger is niet ingevuld", ""}, "01062021"),
            (std::vector<std::string>{"", "Datum afdruk: 01-06-2021", "X Naam ontvanger is niet ingevuld", ""}));
  EXPECT_EQ(TLetOpDialoogKern::PassendeHoogte(300, 80, 768), 380);
  EXPECT_EQ(TLetOpDialoogKern::PassendeHoogte(3000, 80, 768), 768);
}

}  // namespace
}  // namespace vyn::test
