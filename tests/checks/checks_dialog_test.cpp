/*
 * Tests the checks dialog core against returns built by the checks fixture. Each test fills a
 * return, then initialises the core with that return, a parameter carrying the mode, today's date
 * and a fixed number. It then reads the button states the core sets up for that mode and fires its
 * click handlers. After each step it checks the outcome the core writes back into the caller's
 * parameter. The free functions for severity hints, print lines and window height are tested on
 * their own.
 */
#include "app/return/return_fields.h"
#include "app/checks/checks_dialog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "checks_fixture.h"

namespace vyn::test {
namespace {

// Gives each test a fresh dialog core and parameter. The parameter's address is handed to the
// core, so it must stay alive as long as the core.
class ChecksDialog : public ChecksTest {
 protected:
  TLetOpDialoogKern kern;
  // The opener's parameter, into which the dialog writes its outcome.
  TLetOpParameter p;

  // Rebuilds the parameter with the chosen mode before initialising, so the outcome of an earlier
  // Start does not carry over into this run.
  void Start(int modus) {
    p = TLetOpParameter{modus};
    kern.Initialiseer(Aangifte(), &p, Vandaag, 506);
  }
  // Builds a computed clean return with study answer "w" and a first limit amount. The first test
  // shows this setup turns off the send button.
  static void MetRegel51() {
    SchoneAangifte();
    Antw(Antwoorden::WoningStudie, "w");
    Bedrag(Bedragen::VrijstellingGrens1, 60000);
    BerekenAangifte(Aangifte());
  }
};

TEST_F(ChecksDialog, SendingWithAnErrorIsBlocked) {
  MetRegel51();
  Start(LetOpVerzenden);
  EXPECT_EQ(kern.Ok().Opschrift, "Verzenden");
  EXPECT_TRUE(kern.Ok().Zichtbaar);
  EXPECT_FALSE(kern.Ok().Aan);
  EXPECT_TRUE(kern.Annuleren().Zichtbaar);
  EXPECT_EQ(kern.Terug().Opschrift, "Sluiten");
  // The outcome is written during Initialiseer, before any click, so it already holds the verdict:
  // no send and stop.
  EXPECT_FALSE(p.Uitkomst.MagVerzenden);
  EXPECT_TRUE(p.Uitkomst.Afbreken) << "closing by the title bar";
  kern.TerugGeklikt();  // Esc
  EXPECT_TRUE(p.Uitkomst.Afbreken);
  kern.AnnulerenGeklikt();
  EXPECT_TRUE(p.Uitkomst.Afbreken);
}

TEST_F(ChecksDialog, SendingACleanReturn) {
  SchoneAangifte();
  BerekenAangifte(Aangifte());
  Start(LetOpVerzenden);
  EXPECT_TRUE(kern.Ok().Aan);
  EXPECT_TRUE(p.Uitkomst.MagVerzenden);
  // A clean return still yields one message, the total line.
  ASSERT_EQ(kern.Meldingen().size(), 1u);
  kern.OkGeklikt();
  EXPECT_FALSE(p.Uitkomst.Afbreken);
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
  EXPECT_TRUE(p.Uitkomst.Afbreken) << "the title bar stops printing";
  // In print mode, Esc clears the stop flag, while closing by the title bar leaves it set.
  kern.TerugGeklikt();  // Esc goes on printing
  EXPECT_FALSE(p.Uitkomst.Afbreken);

  // A second core in show mode with its own parameter, so its outcome can be compared with the
  // first one.
  TLetOpDialoogKern f7;
  TLetOpParameter f7p{LetOpTonen};
  f7.Initialiseer(Aangifte(), &f7p, Vandaag, 506);
  EXPECT_FALSE(f7.Ok().Zichtbaar);
  EXPECT_EQ(f7.Terug().Opschrift, "Sluiten");
  EXPECT_EQ(f7.Terug().Links, 400);
  EXPECT_EQ(f7.Afdrukken().Opschrift, "Afdrukken");
  f7.TerugGeklikt();
  EXPECT_TRUE(f7p.Uitkomst.Afbreken);
  EXPECT_FALSE(p.Uitkomst.Afbreken) << "each opener reads its own outcome";
}

TEST_F(ChecksDialog, LinkGoesToThePageAndStops) {
  SchoneAangifte();
  Tekst(Teksten::OntvVoorletters, "");
  Tekst(Teksten::OntvAchternaam, "");
  BerekenAangifte(Aangifte());
  Start(LetOpAfdrukken);
  // Blanking both recipient name fields makes rule 3 the first message, and that message carries a
  // page link.
  ASSERT_EQ(kern.Meldingen().front().Regel, 3);
  EXPECT_EQ(kern.LinkGeklikt(0), "Personalia\\Ontvanger");
  EXPECT_TRUE(p.Uitkomst.Afbreken);
  // An index past the message list gives an empty page.
  EXPECT_EQ(kern.LinkGeklikt(99), "");
}

TEST_F(ChecksDialog, WithoutParameterNothingRuns) {
  try {
    // A null parameter throws before any check runs, so the message list stays empty.
    kern.Initialiseer(Aangifte(), nullptr, Vandaag, 506);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Geen parameter meegegeven");
  }
  EXPECT_TRUE(kern.Meldingen().empty());
  // Whoever opened it reads the outcome it started with: stop.
  EXPECT_TRUE(TLetOpParameter{}.Uitkomst.Afbreken);
}

TEST(ChecksDialogParts, Hints) {
  // Info and warning share one hint, severity 1 has its own long text, and 0 has none.
  EXPECT_EQ(LetOpHint(ErnstInfo), "Waarschuwing");
  EXPECT_EQ(LetOpHint(ErnstOngewoon), "Ongebruikelijke situatie");
  EXPECT_EQ(LetOpHint(ErnstWaarschuwing), "Waarschuwing");
  EXPECT_EQ(LetOpHint(ErnstFout), "Fout");
  EXPECT_EQ(LetOpHint(1), "Foutmelding en/of situatie waardoor elektronische aangifte niet mogelijk is");
  EXPECT_EQ(LetOpHint(0), "");
}

TEST(ChecksDialogParts, PrintLinesAndHeight) {
  // With no lines in, nothing comes out. Otherwise a blank line and the date, reformatted from
  // DDMMYYYY to DD-MM-YYYY, are put in front of the lines.
  EXPECT_TRUE(TLetOpDialoogKern::AfdrukRegels({}, "01062021").empty());
  EXPECT_EQ(TLetOpDialoogKern::AfdrukRegels({"X Naam ontvanger is niet ingevuld", ""}, "01062021"),
            (std::vector<std::string>{"", "Datum afdruk: 01-06-2021", "X Naam ontvanger is niet ingevuld", ""}));
  // Content plus extra, capped by the limit: 300+80=380 fits under 768, while 3000+80=3080 is cut
  // to 768.
  EXPECT_EQ(TLetOpDialoogKern::PassendeHoogte(300, 80, 768), 380);
  EXPECT_EQ(TLetOpDialoogKern::PassendeHoogte(3000, 80, 768), 768);
}

}  // namespace
}  // namespace vyn::test
