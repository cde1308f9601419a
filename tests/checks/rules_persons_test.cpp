/*
 * Tests the rule checks that ControleerAangifte runs over a gift tax return. Each test starts from
 * the fixture's clean return (SchoneAangifte) or a cleared one, changes fields through Tekst,
 * Bedrag and Antw, and recomputes with BerekenAangifte. It then checks in one of three modes
 * (show, print, send) against the fixture's Vandaag and inspects the TLetOpMelding list through
 * RegelSet, Regel and HeeftFout. The RegelGevallen table pairs each rule with a setup and the full
 * set of rules it must draw, and two tests replay it. The last test covers LeesDatumMetMaandnaam
 * on its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/return/return_fields.h"
#include "checks_fixture.h"
#include "platform/codepage.h"

namespace vyn::test {
namespace {

using namespace vyn::literals;

// The clean return draws only rule 0, the total line, at info severity with an empty link, and
// rule 0 does not count as an error.
TEST_F(ChecksTest, CleanReturnShowsOnlyTheTotalLine) {
  SchoneAangifte();
  BerekenAangifte(Aangifte());
  auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], (TLetOpMelding{0, ErnstInfo, "Totaal te betalen schenkbelasting:           4.339", ""}));
  EXPECT_FALSE(HeeftFout(m));

  // Transfer tax credited: the line names the tax after credits.
  Bedrag(Bedragen::OvbBetaald, 1000);
  // The total drops by exactly the 1000 set as paid, from 4.339 to 3.339, and the text switches to
  // the wording after credits.
  Bedrag(Bedragen::OvbGrondslagGrens, 50000);
  BerekenAangifte(Aangifte());
  m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].Tekst, "Totaal te betalen schenkbelasting na verrekening:           3.339");

  // Sending a clean return leaves it sendable.
  m = ControleerAangifte(Aangifte(), LetOpVerzenden, Vandaag);
  // In send mode the clean return still yields one message, the total line, and nothing blocks
  // sending.
  EXPECT_EQ(m.size(), 1u);
  EXPECT_FALSE(HeeftFout(m));
}

TEST_F(ChecksTest, EmptyReturn) {
  const auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  // RegelSet with 1 and 57 keeps only the rule numbers in that range, so the total line (rule 0)
  // is left out here.
  const auto r = RegelSet(m, 1, 57);
  // These eight rules must be among those drawn; other rules may fire too. Rule 27 must stay
  // silent even though the return is empty.
  for (int regel : {2, 3, 6, 13, 14, 22, 25, 28}) EXPECT_TRUE(r.count(regel)) << regel;
  EXPECT_FALSE(r.count(27));
  EXPECT_TRUE(HeeftFout(m));
  // The range 0 to 0 asks for the total line alone; it is dropped once any message is an error.
  EXPECT_TRUE(RegelSet(m, 0, 0).empty()) << "no total line after an error";
  // The list is in the order of the rules.
  EXPECT_TRUE(std::is_sorted(m.begin(), m.end(), [](auto& a, auto& b) { return a.Regel < b.Regel; }));
}

TEST_F(ChecksTest, SameBsnWrittenDifferently) {
  SchoneAangifte();
  // The three numbers differ only in spacing. Rule 27 fires once for the donor, and its message
  // shows the digits without spaces.
  Tekst(Teksten::SofiSchenker, "123456782");
  Tekst(Teksten::SofiOntvanger, "123 456 782");
  Tekst(Teksten::SofiPartnerOntvanger, "123456782");
  BerekenAangifte(Aangifte());
  const auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(RegelSet(m), (std::set<int>{27}));
  EXPECT_EQ(*Regel(m, 27), (TLetOpMelding{27, ErnstFout, "Schenker heeft dezelfde BSN/RSIN (123456782) als ontvanger?",
                                          "Personalia\\Schenker"}));
  // A missing leading zero is the same number too.
  Tekst(Teksten::SofiSchenker, "012345672");
  Tekst(Teksten::SofiOntvanger, "12345672");
  Tekst(Teksten::SofiPartnerOntvanger, "");
  EXPECT_EQ(RegelSet(ControleerAangifte(Aangifte(), LetOpTonen, Vandaag)), (std::set<int>{27}));
}

TEST_F(ChecksTest, OneTimeExemptionAmountAboveTheGiftIsAnErrorWhenSending) {
  SchoneAangifte();
  Antw(Antwoorden::WoningStudie, "w");
  // After the computation the derived limit VrijstellingGrens equals the 60000 set in
  // VrijstellingGrens1, as the assert checks. The message compares it with the 50000 gift.
  Bedrag(Bedragen::VrijstellingGrens1, 60000);
  BerekenAangifte(Aangifte());
  ASSERT_EQ(Aangifte().AangifteBedragen.Bedrag(Bedragen::VrijstellingGrens), 60000);
  const std::string tekst =
      "Bij eenmalige vrijstelling tbv woning / dure studie kan het reeds besteed / nog te besteden bedrag (60000) "
      "niet hoger te zijn dan de huidige schenking (50000)";

  // In show mode rule 51 is a warning, so the total line (rule 0) is still present.
  auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(RegelSet(m), (std::set<int>{51}));
  EXPECT_EQ(*Regel(m, 51), (TLetOpMelding{51, ErnstWaarschuwing, tekst, "Schenking\\Overzicht"}));
  EXPECT_TRUE(Regel(m, 0).has_value());
  EXPECT_FALSE(HeeftFout(m));

  // The same return in send mode turns rule 51 into an error, which also drops the total line.
  m = ControleerAangifte(Aangifte(), LetOpVerzenden, Vandaag);
  EXPECT_EQ(Regel(m, 51)->Ernst, ErnstFout);
  EXPECT_FALSE(Regel(m, 0).has_value());
  EXPECT_TRUE(HeeftFout(m));

  // Printing with the same return only warns.
  m = ControleerAangifte(Aangifte(), LetOpAfdrukken, Vandaag);
  EXPECT_EQ(Regel(m, 51)->Ernst, ErnstWaarschuwing);
  EXPECT_FALSE(HeeftFout(m));
}

TEST_F(ChecksTest, AnbiExemptionTakesOverigInAnyCase) {
  SchoneAangifte();
  Antw(Antwoorden::Vrijstellingscode, "f");
  // Both donor fields are cleared so that only the relationship rule can fire.
  Tekst(Teksten::GebDatSchenker, "");  // an institution as donor: no rule 56
  Tekst(Teksten::SchVoorletters, "");
  // All three spellings must pass, so the relationship is matched without regard to case.
  for (const char* relatie : {"OVERIG", "Overig", "overig"}) {
    Tekst(Teksten::Verwantschap, relatie);
    BerekenAangifte(Aangifte());
    EXPECT_FALSE(RegelSet(ControleerAangifte(Aangifte(), LetOpTonen, Vandaag)).count(55)) << relatie;
  }
  // No recompute follows, so the check runs on the last computed state with only the relationship
  // text changed.
  Tekst(Teksten::Verwantschap, "KIND");
  const auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(*Regel(m, 55),
            (TLetOpMelding{55, ErnstWaarschuwing,
                           "Bij vrijstelling ANBI / SBBI, moet persoonlijke relatie niet zijn ingevuld (of overig)",
                           "Personalia\\Ontvanger"}));
}

// The checks read and change the return they are handed, never the program's: a second
// return with other data must not leak into the messages or be changed.
TEST_F(ChecksTest, ReadAndChangeOnlyTheReturnTheyAreGiven) {
  // A separate return is cleared and filled through its own members, bypassing the fixture helpers
  // that write to the program's return.
  TAangifte eigen;
  eigen.Wis();
  auto& t = eigen.AangifteTeksten;
  t.Tekst(Teksten::OntvVoorletters) = "J.";
  t.Tekst(Teksten::OntvAchternaam) = "Jansen";
  t.Tekst(Teksten::SchVoorletters) = "P.";
  t.Tekst(Teksten::SchAchternaam) = "de Vries";
  t.Tekst(Teksten::LandcodeOntvanger) = "xx";
  t.Tekst(Teksten::EldersLandcode) = "yy";
  eigen.AangifteBedragen.Bedrag(Bedragen::WaardeSchenking) = 1000;
  eigen.AangifteBedragen.Bedrag(Bedragen::BuitenlandGeheven) = 10;
  eigen.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "f";
  t.Tekst(Teksten::GebDatOntvanger) = "15081990";
  t.Tekst(Teksten::GebDatSchenker) = "10031960";
  // The program's return holds the opposite.
  Tekst(Teksten::LandcodeOntvanger, "bel");
  Tekst(Teksten::EldersLandcode, "deu");
  Antw(Antwoorden::Vrijstellingscode, "a");

  // Only the separate return is passed in. Rules 19 and 117 upper-case the country codes in that
  // return, as the later checks show.
  const auto m = ControleerAangifte(eigen, LetOpTonen, Vandaag);
  const auto r = RegelSet(m);
  for (int regel : {2, 3, 22}) EXPECT_FALSE(r.count(regel)) << "rule " << regel << " read another return";
  for (int regel : {19, 56, 117}) EXPECT_TRUE(r.count(regel)) << "rule " << regel << " did not read this return";
  EXPECT_EQ(Regel(m, 19)->Tekst, "Landcode ontvanger (XX) niet OK");
  EXPECT_EQ(Regel(m, 117)->Tekst, "Landcode elders belast  (YY) niet OK");
  EXPECT_EQ(t.Tekst(Teksten::LandcodeOntvanger).Waarde(), "XX");
  EXPECT_EQ(t.Tekst(Teksten::EldersLandcode).Waarde(), "YY");
  // The program's return keeps its lower-case codes, so nothing was written back to it.
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(Teksten::LandcodeOntvanger).Waarde(), "bel");
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(Teksten::EldersLandcode).Waarde(), "deu");
}

TEST_F(ChecksTest, RecipientCountryCodeIsUpperCasedInPlace) {
  SchoneAangifte();
  Tekst(Teksten::LandcodeOntvanger, "xx");
  // Fields 66 to 70 are cleared by number through the integer overload of Tekst.
  for (int k = 66; k <= 70; ++k) Tekst(k, "");
  BerekenAangifte(Aangifte());
  const auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(Teksten::LandcodeOntvanger).Waarde(), "XX");
  EXPECT_EQ(RegelSet(m), (std::set<int>{4, 17, 19}));
  // The expected text contains an accented letter and goes through the _w literal from
  // vyn::literals, so both sides are compared in the same encoding.
  EXPECT_EQ(Regel(m, 4)->Tekst, "Buitenlands adres ontvanger: Géén huisnummer (toevoeging)?"_w);
  EXPECT_EQ(Regel(m, 4)->Ernst, ErnstOngewoon);
  EXPECT_EQ(Regel(m, 17)->Ernst, ErnstOngewoon);
  EXPECT_EQ(*Regel(m, 19),
            (TLetOpMelding{19, ErnstOngewoon, "Landcode ontvanger (XX) niet OK", "Personalia\\Ontvanger"}));
}

TEST_F(ChecksTest, GiftAfterTodayInEveryMode) {
  SchoneAangifte();
  Tekst(Teksten::DatumSchenking, "02062021");
  BerekenAangifte(Aangifte());
  // Unlike rule 51, the future gift date is an error in every mode, with the same text and link.
  for (int modus : {LetOpTonen, LetOpAfdrukken, LetOpVerzenden}) {
    const auto m = ControleerAangifte(Aangifte(), modus, Vandaag);
    EXPECT_EQ(*Regel(m, 57), (TLetOpMelding{57, ErnstFout, "Datum schenking (02062021) ligt na vandaag ? !",
                                            "Personalia\\Ontvanger"}))
        << modus;
  }
}

// The clean return with four lower-case country codes, so that the checks have something to
// upper-case.
TEST_F(ChecksTest, RulesChangeNothingButTheCountryCodes) {
  SchoneAangifte();
  Antw(Antwoorden::AanslagNaarOntvanger, "n");
  Tekst(Teksten::CorrLandcode, "deu");
  Tekst(Teksten::LandcodeSchenker, "bel");
  Tekst(Teksten::LandcodeOntvanger, "fra");
  Tekst(Teksten::EldersLandcode, "esp");
  BerekenAangifte(Aangifte());
  // The raw text block is copied byte for byte, TAangifteTeksten::Grootte bytes from Data(),
  // before the checks run.
  const auto voor = std::string(reinterpret_cast<const char*>(Aangifte().AangifteTeksten.Data()), TAangifteTeksten::Grootte);
  ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  // Writing back the original lower-case codes undoes the in-place upper-casing. If the checks
  // changed anything else, the two copies differ.
  Tekst(Teksten::CorrLandcode, "deu");
  Tekst(Teksten::LandcodeSchenker, "bel");
  Tekst(Teksten::LandcodeOntvanger, "fra");
  Tekst(Teksten::EldersLandcode, "esp");
  const auto na = std::string(reinterpret_cast<const char*>(Aangifte().AangifteTeksten.Data()), TAangifteTeksten::Grootte);
  EXPECT_EQ(voor, na);
}

// Each rule's triggering case on top of the clean return, with the full set of rules 1 to 57
// that it draws, worked out by hand.
struct RegelGeval {
  // The rule whose message is examined.
  int regel;
  // Expected numeric severity. For the same rule and mode it agrees with the named ones checked
  // above: rule 27 is 9 and ErnstFout, rules 51 and 55 are 8 and ErnstWaarschuwing.
  int ernst;
  const char* link;
  // The full set of rules 1 to 57 expected, so any extra rule the setup triggers makes the case
  // fail.
  std::set<int> verwacht;
  // Changes applied on top of the clean return before it is computed.
  std::function<void()> zet;
  int modus = LetOpTonen;
};

// Sends the assessment elsewhere ("n") and fills a complete contact person, so the contact rules
// run with nothing to report until a case spoils one field.
void ContactNaarAnder() {
  Antw(Antwoorden::AanslagNaarOntvanger, "n");
  Tekst(Teksten::CorrVoorletters, "K.");
  Tekst(Teksten::CorrAchternaam, "Klaas");
  Tekst(Teksten::CorrStraat, "Kerkstraat");
  Tekst(Teksten::CorrHuisnr, "2");
  Tekst(Teksten::CorrPostcode, "1234AB");
  Tekst(Teksten::CorrPlaats, "Ons Dorp");
}

// A deed with a date equal to the gift date (01062021) and a five-digit notary number, so rules 44
// to 48 run without firing.
void MetAkte() {
  Antw(Antwoorden::AkteOpgemaakt, "j");
  Tekst(Teksten::DatumAkte, "01062021");
  Tekst(Teksten::Notarisnummer, "12345");
}

const char* const kOntv = "Personalia\\Ontvanger";
const char* const kSchenk = "Personalia\\Schenker";
const char* const kCp = "Personalia\\Contactpersoon";
const char* const kContact = "Personalia\\Contact";
const char* const kNotaris = "Personalia\\Notar";

const std::vector<RegelGeval>& RegelGevallen() {
  // Built once on first use. Several rows share one setup and differ only in the rule examined:
  // clearing the recipient's birth date draws {13, 15} for both the rule 13 and rule 15 rows.
  // Rules 2 and 20 appear twice, in show and send mode.
  static const std::vector<RegelGeval> gevallen = {
      {2, 8, "", {2}, [] { Bedrag(Bedragen::Geld, 0); }},
      {2, 9, "", {2}, [] { Bedrag(Bedragen::Geld, 0); }, LetOpVerzenden},
      {3, 9, kOntv, {3}, [] { Tekst(Teksten::OntvVoorletters, ""); Tekst(Teksten::OntvAchternaam, ""); }},
      {4, 7, kOntv, {4, 17}, [] { Tekst(Teksten::LandcodeOntvanger, "DEU"); Tekst(Teksten::OntvHuisnr, ""); }},
      {5, 7, kOntv, {5, 16}, [] { Tekst(Teksten::OntvHuisnr, ""); Tekst(Teksten::OntvToevoeging, "a"); }},
      {6, 9, kOntv, {6}, [] { Tekst(Teksten::SofiOntvanger, ""); }},
      {7, 9, kOntv, {7}, [] { Tekst(Teksten::SofiOntvanger, "111222334"); }},
      {8, 8, kOntv, {8}, [] { Tekst(Teksten::Verwantschap, ""); }},
      {9, 9, kOntv, {9}, [] { Tekst(Teksten::Verwantschap, "NEEF"); }},
      {10, 9, kOntv, {10}, [] { Tekst(Teksten::SofiPartnerOntvanger, "111222333"); }},
      {11, 9, kOntv, {11}, [] { Tekst(Teksten::SofiPartnerOntvanger, "123"); }},
      {12, 9, kOntv, {12}, [] { Tekst(Teksten::OntvVoorletters, ""); }},
      {13, 2, kOntv, {13, 15}, [] { Tekst(Teksten::GebDatOntvanger, ""); }},
      {14, 9, kOntv, {3, 13, 14}, [] { Tekst(Teksten::GebDatOntvanger, ""); Tekst(Teksten::OntvVoorletters, ""); Tekst(Teksten::OntvAchternaam, ""); }},
      {15, 8, kOntv, {13, 15}, [] { Tekst(Teksten::GebDatOntvanger, ""); }},
      {16, 7, kOntv, {16}, [] { Tekst(Teksten::OntvHuisnr, ""); }},
      {17, 7, kOntv, {17}, [] { Tekst(Teksten::LandcodeOntvanger, "BEL"); Tekst(Teksten::OntvPlaats, ""); }},
      {18, 7, kOntv, {18}, [] { Tekst(Teksten::OntvPostcode, "1234"); }},
      {19, 7, kOntv, {19}, [] { Tekst(Teksten::LandcodeOntvanger, "xx"); }},
      {20, 8, kOntv, {20}, [] { Antw(Antwoorden::Vrijstellingscode, "b"); Tekst(Teksten::GebDatOntvanger, "15081970"); }},
      {20, 9, kOntv, {20}, [] { Antw(Antwoorden::Vrijstellingscode, "c"); Tekst(Teksten::GebDatOntvanger, "15081970"); Antw(Antwoorden::WoningStudie, "w"); Bedrag(Bedragen::VrijstellingGrens1, 1000); }, LetOpVerzenden},
      {21, 8, kOntv, {21}, [] { Antw(Antwoorden::Vrijstellingscode, "h"); Tekst(Teksten::GebDatOntvanger, "15081970"); }},
      {22, 9, kSchenk, {22}, [] { Tekst(Teksten::SchVoorletters, ""); Tekst(Teksten::SchAchternaam, ""); }},
      {23, 7, kSchenk, {23, 33}, [] { Tekst(Teksten::LandcodeSchenker, "DEU"); Tekst(Teksten::SchHuisnr, ""); }},
      {24, 7, kSchenk, {24, 31}, [] { Tekst(Teksten::SchHuisnr, ""); Tekst(Teksten::SchToevoeging, "a"); }},
      {25, 9, kSchenk, {25}, [] { Tekst(Teksten::SofiSchenker, ""); }},
      {26, 9, kSchenk, {26}, [] { Tekst(Teksten::SofiSchenker, "123456789"); }},
      {27, 9, kSchenk, {27}, [] { Tekst(Teksten::SofiSchenker, "111222333"); }},
      {28, 2, kSchenk, {28, 29}, [] { Tekst(Teksten::GebDatSchenker, ""); }},
      {29, 8, kSchenk, {28, 29}, [] { Tekst(Teksten::GebDatSchenker, ""); }},
      {30, 8, kSchenk, {30}, [] { Tekst(Teksten::SchVoorletters, ""); }},
      {31, 7, kSchenk, {31}, [] { Tekst(Teksten::SchPlaats, ""); }},
      {32, 7, kSchenk, {32}, [] { Tekst(Teksten::SchPostcode, "12AB"); }},
      {33, 7, kSchenk, {33}, [] { Tekst(Teksten::LandcodeSchenker, "BEL"); Tekst(Teksten::SchPlaats, ""); }},
      {34, 7, kSchenk, {34}, [] { Tekst(Teksten::LandcodeSchenker, "qq"); }},
      {35, 9, kCp, {35}, [] { ContactNaarAnder(); Tekst(Teksten::CorrBecon, "1234"); }},
      {36, 9, kCp, {36}, [] { ContactNaarAnder(); Tekst(Teksten::CorrBecon, "123457"); }},
      {37, 9, kCp, {37}, [] { ContactNaarAnder(); Tekst(Teksten::CorrBecon, "111222334"); }},
      {38, 9, kCp, {38, 43}, [] { ContactNaarAnder(); Tekst(Teksten::CorrBecon, "111222333"); Tekst(Teksten::CorrTelefoon, ""); }},
      {39, 9, kCp, {39}, [] { ContactNaarAnder(); Tekst(Teksten::CorrVoorletters, ""); }},
      {40, 9, kContact, {40}, [] { ContactNaarAnder(); Tekst(Teksten::CorrPostcode, ""); }},
      {41, 9, kContact, {41}, [] { ContactNaarAnder(); Tekst(Teksten::CorrLandcode, "xx"); }},
      {42, 9, kContact, {42}, [] { ContactNaarAnder(); Tekst(Teksten::CorrLandcode, "DEU"); Tekst(Teksten::CorrPlaats, ""); }},
      {43, 9, kCp, {43}, [] { Tekst(Teksten::CorrTelefoon, ""); }},
      {44, 9, kNotaris, {44}, [] { MetAkte(); Tekst(Teksten::DatumAkte, ""); }},
      {45, 9, kNotaris, {45}, [] { MetAkte(); Tekst(Teksten::DatumAkte, "02062021"); }},
      {46, 9, kNotaris, {46}, [] { MetAkte(); Tekst(Teksten::Notarisnummer, ""); }},
      {47, 9, kNotaris, {47}, [] { MetAkte(); Tekst(Teksten::Notarisnummer, "123"); }},
      {48, 9, kNotaris, {48}, [] { MetAkte(); Tekst(Teksten::CdrNummer, "123"); }},
      {49, 9, kNotaris, {49}, [] { Tekst(Teksten::NotVoorletters, "A."); }},
      {50, 8, "Schenking\\Overzicht", {50}, [] { Antw(Antwoorden::WoningStudie, "w"); }},
      {51, 8, "Schenking\\Overzicht", {51}, [] { Antw(Antwoorden::WoningStudie, "s"); Bedrag(Bedragen::VrijstellingGrens1, 60000); }},
      {52, 9, "Schenking\\Vrijstelling", {52}, [] { Antw(Antwoorden::Vrijstellingscode, "b"); Tekst(Teksten::Verwantschap, "KLEINKIND"); }},
      {53, 9, "Schenking\\Vrijstelling", {53}, [] { Antw(Antwoorden::Vrijstellingscode, "c"); Tekst(Teksten::Verwantschap, "PARTNER"); Antw(Antwoorden::WoningStudie, "w"); Bedrag(Bedragen::VrijstellingGrens1, 1000); }},
      {54, 9, kNotaris, {54}, [] { Antw(Antwoorden::Vrijstellingscode, "c"); Antw(Antwoorden::WoningStudie, "s"); Bedrag(Bedragen::VrijstellingGrens1, 1000); }},
      {55, 8, kOntv, {55, 56}, [] { Antw(Antwoorden::Vrijstellingscode, "f"); }},
      {56, 8, kOntv, {56}, [] { Antw(Antwoorden::Vrijstellingscode, "f"); Tekst(Teksten::Verwantschap, "OVERIG"); }},
      {57, 9, kOntv, {57}, [] { Tekst(Teksten::DatumSchenking, "02062021"); }},
  };
  return gevallen;
}

TEST_F(ChecksTest, EachRuleOnTheCleanReturn) {
  // Each case starts from a cleared return rebuilt as the clean one, so no setup carries over to
  // the next case.
  for (const RegelGeval& g : RegelGevallen()) {
    SCOPED_TRACE("rule " + std::to_string(g.regel) + " mode " + std::to_string(g.modus));
    Aangifte().Wis();
    SchoneAangifte();
    g.zet();
    BerekenAangifte(Aangifte());
    const auto m = ControleerAangifte(Aangifte(), g.modus, Vandaag);
    // The whole set is compared, not just membership of the examined rule.
    EXPECT_EQ(RegelSet(m, 1, 57), g.verwacht);
    const auto melding = Regel(m, g.regel);
    // A failing ASSERT returns from the test body, so the remaining cases do not run.
    ASSERT_TRUE(melding.has_value());
    EXPECT_EQ(melding->Ernst, g.ernst);
    EXPECT_EQ(melding->Link, g.link);
  }
}

// Every rule of 1 to 57 draws its message; none holds UTF-8 bytes read as Windows-1252.
TEST_F(ChecksTest, PersonRuleTextsAreWindows1252) {
  // Collects every rule number drawn by any case, to prove that each of rules 1 to 57 is reached.
  std::set<int> gezien;
  for (const RegelGeval& g : RegelGevallen()) {
    Aangifte().Wis();
    SchoneAangifte();
    g.zet();
    BerekenAangifte(Aangifte());
    const auto m = ControleerAangifte(Aangifte(), g.modus, Vandaag);
    ExpectWindows1252(m);
    for (const auto& x : m) gezien.insert(x.Regel);
  }
  Aangifte().Wis();
  SchoneAangifte();
  BerekenAangifte(Aangifte());
  // Rule 1 has no row in the table. It is drawn here by a year text other than 2021 in send mode.
  Aangifte().Berekening.Parameters.JaarTekst = "2020";
  const auto m = ControleerAangifte(Aangifte(), LetOpVerzenden, Vandaag);
  ExpectWindows1252(m);
  for (const auto& x : m) gezien.insert(x.Regel);
  for (int regel = 1; regel <= 57; ++regel) EXPECT_TRUE(gezien.count(regel)) << "no case draws rule " << regel;
}

TEST_F(ChecksTest, OnlyThisTaxYearIsSent) {
  SchoneAangifte();
  BerekenAangifte(Aangifte());
  // The computation moves every gift into 2021; a year text of another year comes from
  // elsewhere (a return not recomputed).
  Aangifte().Berekening.Parameters.JaarTekst = "2020";
  auto m = ControleerAangifte(Aangifte(), LetOpVerzenden, Vandaag);
  // Only rule 1 fires in send mode, and it is an error.
  EXPECT_EQ(RegelSet(m), (std::set<int>{1}));
  EXPECT_EQ(*Regel(m, 1), (TLetOpMelding{1, ErnstFout, "Donavo2021 ondersteunt alleen schenkingen gedaan in 2021", ""}));
  // In show mode the same return draws no rule at all.
  EXPECT_EQ(RegelSet(ControleerAangifte(Aangifte(), LetOpTonen, Vandaag)), (std::set<int>{}));
}

TEST_F(ChecksTest, SkippedRules) {
  // The contact block is skipped as a whole when the assessment goes to the recipient,
  // whatever it holds; rule 43 is not part of it.
  SchoneAangifte();
  // Values that would fire rules 35 and 41 in a block that is checked. The cleared phone number is
  // for rule 43.
  Tekst(Teksten::CorrBecon, "1234");
  Tekst(Teksten::CorrLandcode, "xx");
  Tekst(Teksten::CorrTelefoon, "");
  BerekenAangifte(Aangifte());
  auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(RegelSet(m, 1, 57), (std::set<int>{43}));
  // The code stays lower case, which proves rule 41, the one that upper-cases it, never ran.
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(Teksten::CorrLandcode).Waarde(), "xx") << "rule 41 did not run";

  // Without a deed rules 44 to 48 say nothing about its fields.
  Aangifte().Wis();
  SchoneAangifte();
  // With no deed ("n"), a short notary number and a short CDR number draw nothing.
  Antw(Antwoorden::AkteOpgemaakt, "n");
  Tekst(Teksten::Notarisnummer, "1");
  Tekst(Teksten::CdrNummer, "2");
  BerekenAangifte(Aangifte());
  EXPECT_EQ(RegelSet(ControleerAangifte(Aangifte(), LetOpTonen, Vandaag), 1, 57), (std::set<int>{}));

  // An invalid donor number stops the comparison with the recipient's.
  Tekst(Teksten::SofiSchenker, "111222334");
  Tekst(Teksten::SofiOntvanger, "111222334");
  m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  // Rules 26 and 7 flag the invalid numbers, and rule 27 is not drawn although the two numbers are
  // equal.
  EXPECT_EQ(RegelSet(m, 1, 57), (std::set<int>{7, 26}));
}

// Each message shows the field exactly as typed, with spaces and lower case, not a normalised
// form.
TEST_F(ChecksTest, MessagesInsertFieldsAsStored) {
  SchoneAangifte();
  ContactNaarAnder();
  MetAkte();
  Tekst(Teksten::CorrBecon, "12 34");
  Tekst(Teksten::DatumAkte, "15062021");
  Tekst(Teksten::Notarisnummer, "0123");
  Tekst(Teksten::CdrNummer, "12345");
  Tekst(Teksten::OntvPostcode, "12ab");
  Tekst(Teksten::SchPostcode, "9999 zz");
  BerekenAangifte(Aangifte());
  const auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(Regel(m, 35)->Tekst,
            "Ingevuld Notarisnummer (=protocolnummer) / Beconnummer / BSN/RSIN 12 34 heeft onjuiste lengte (5, 6 of 9)!");
  EXPECT_EQ(Regel(m, 45)->Tekst, "Datum akte (15062021) later dan datum schenking (01062021)?");
  EXPECT_EQ(Regel(m, 47)->Tekst,
            "Notarisnummer / protocolnummer (0123) moet uit exact 5 cijfers bestaan. Vul zonodig aan met voorloopnullen");
  EXPECT_EQ(Regel(m, 48)->Tekst, "CDR-nummer (12345) moet exact 19 cijfers lang zijn");
  EXPECT_EQ(Regel(m, 18)->Tekst, "Postcode ontvanger (12ab) niet OK");
  EXPECT_EQ(Regel(m, 32)->Tekst, "Postcode schenker (9999 zz) niet OK");
  // A digit string of six that fails the BECON test is shown as digits.
  Tekst(Teksten::CorrBecon, "123-457");
  EXPECT_EQ(Regel(ControleerAangifte(Aangifte(), LetOpTonen, Vandaag), 36)->Tekst,
            "Bij contactpersoon ingevuld beconnummer (123457) geen juist beconnummer");
}

// One input for LeesDatumMetMaandnaam with its expected ddmmyyyy result; an empty result means
// rejected.
struct DatumGeval {
  const char* tekst;
  const char* verwacht;
};

// A date written as day, month name and year is read into eight digits. Leading spaces are
// allowed: "  1 januari 2022" gives "01012022". Any other form gives an empty string.
TEST(LeesDatumMetMaandnaam, Cases) {
  const DatumGeval gevallen[] = {
      {"6 mei 2021", "06052021"},
      {"12 december 2021", "12122021"},
      {"  1 januari 2022", "01012022"},
      {"6 Mei 2021", ""},            // month names are lower case
      {"31 februari 2021", ""},      // no such day
      {"zaterdag 6 mei 2021", ""},   // the day is cut to "za"
      {"mei 2021", ""},              // day 00
      {"", ""},
      {"06062021", ""},
      {"6 juni 2021 in de ochtend van", ""},  // the year is taken from the end
  };
  for (const auto& g : gevallen) EXPECT_EQ(LeesDatumMetMaandnaam(g.tekst), g.verwacht) << g.tekst;
}

}  // namespace
}  // namespace vyn::test
