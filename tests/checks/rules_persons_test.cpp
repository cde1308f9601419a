#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "checks_fixture.h"
#include "platform/codepage.h"

namespace vyn::test {
namespace {

using namespace vyn::literals;

TEST_F(ChecksTest, CleanReturnShowsOnlyTheTotalLine) {
  SchoneAangifte();
  BerekenAangifte(Aangifte());
  auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], (TLetOpMelding{0, ErnstInfo, "Totaal te betalen schenkbelasting:           4.339", ""}));
  EXPECT_FALSE(HeeftFout(m));

  // Transfer tax credited: the line names the tax after credits.
  Bedrag(228, 1000);
  Bedrag(264, 50000);
  BerekenAangifte(Aangifte());
  m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].Tekst, "Totaal te betalen schenkbelasting na verrekening:           3.339");

  // Sending a clean return leaves it sendable.
  m = ControleerAangifte(Aangifte(), LetOpVerzenden, Vandaag);
  EXPECT_EQ(m.size(), 1u);
  EXPECT_FALSE(HeeftFout(m));
}

TEST_F(ChecksTest, EmptyReturn) {
  const auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  const auto r = RegelSet(m, 1, 57);
  for (int regel : {2, 3, 6, 13, 14, 22, 25, 28}) EXPECT_TRUE(r.count(regel)) << regel;
  EXPECT_FALSE(r.count(27));
  EXPECT_TRUE(HeeftFout(m));
  EXPECT_TRUE(RegelSet(m, 0, 0).empty()) << "no total line after an error";
  // The list is in the order of the rules.
  EXPECT_TRUE(std::is_sorted(m.begin(), m.end(), [](auto& a, auto& b) { return a.Regel < b.Regel; }));
}

TEST_F(ChecksTest, SameBsnWrittenDifferently) {
  SchoneAangifte();
  Tekst(2, "123456782");
  Tekst(22, "123 456 782");
  Tekst(28, "123456782");
  BerekenAangifte(Aangifte());
  const auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(RegelSet(m), (std::set<int>{27}));
  EXPECT_EQ(*Regel(m, 27), (TLetOpMelding{27, ErnstFout, "Schenker heeft dezelfde BSN/RSIN (123456782) als ontvanger?",
                                          "Personalia\\Schenker"}));
  // A missing leading zero is the same number too.
  Tekst(2, "012345672");
  Tekst(22, "12345672");
  Tekst(28, "");
  EXPECT_EQ(RegelSet(ControleerAangifte(Aangifte(), LetOpTonen, Vandaag)), (std::set<int>{27}));
}

TEST_F(ChecksTest, OneTimeExemptionAmountAboveTheGiftIsAnErrorWhenSending) {
  SchoneAangifte();
  Antw(16, "w");
  Bedrag(408, 60000);
  BerekenAangifte(Aangifte());
  ASSERT_EQ(Aangifte().AangifteBedragen.Bedrag(412), 60000);
  const std::string tekst =
      "Bij eenmalige vrijstelling tbv woning / dure studie kan het reeds besteed / nog te besteden bedrag (60000) "
      "niet hoger te zijn dan de huidige schenking (50000)";

  auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(RegelSet(m), (std::set<int>{51}));
  EXPECT_EQ(*Regel(m, 51), (TLetOpMelding{51, ErnstWaarschuwing, tekst, "Schenking\\Overzicht"}));
  EXPECT_TRUE(Regel(m, 0).has_value());
  EXPECT_FALSE(HeeftFout(m));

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
  Antw(12, "f");
  Tekst(3, "");  // an institution as donor: no rule 56
  Tekst(71, "");
  for (const char* relatie : {"OVERIG", "Overig", "overig"}) {
    Tekst(30, relatie);
    BerekenAangifte(Aangifte());
    EXPECT_FALSE(RegelSet(ControleerAangifte(Aangifte(), LetOpTonen, Vandaag)).count(55)) << relatie;
  }
  Tekst(30, "KIND");
  const auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(*Regel(m, 55),
            (TLetOpMelding{55, ErnstWaarschuwing,
                           "Bij vrijstelling ANBI / SBBI, moet persoonlijke relatie niet zijn ingevuld (of overig)",
                           "Personalia\\Ontvanger"}));
}

// The checks read and change the return they are handed, never the program's: a second
// return with other data must not leak into the messages or be changed.
TEST_F(ChecksTest, ReadAndChangeOnlyTheReturnTheyAreGiven) {
  TAangifte eigen;
  eigen.Wis();
  auto& t = eigen.AangifteTeksten;
  t.Tekst(63) = "J.";
  t.Tekst(65) = "Jansen";
  t.Tekst(71) = "P.";
  t.Tekst(73) = "de Vries";
  t.Tekst(21) = "xx";
  t.Tekst(140) = "yy";
  eigen.AangifteBedragen.Bedrag(0) = 1000;
  eigen.AangifteBedragen.Bedrag(184) = 10;
  eigen.AangifteAntwoorden.Antwoord(12) = "f";
  t.Tekst(23) = "15081990";
  t.Tekst(3) = "10031960";
  // The program's return holds the opposite.
  Tekst(21, "bel");
  Tekst(140, "deu");
  Antw(12, "a");

  const auto m = ControleerAangifte(eigen, LetOpTonen, Vandaag);
  const auto r = RegelSet(m);
  for (int regel : {2, 3, 22}) EXPECT_FALSE(r.count(regel)) << "rule " << regel << " read another return";
  for (int regel : {19, 56, 117}) EXPECT_TRUE(r.count(regel)) << "rule " << regel << " did not read this return";
  EXPECT_EQ(Regel(m, 19)->Tekst, "Landcode ontvanger (XX) niet OK");
  EXPECT_EQ(Regel(m, 117)->Tekst, "Landcode elders belast  (YY) niet OK");
  EXPECT_EQ(t.Tekst(21).Waarde(), "XX");
  EXPECT_EQ(t.Tekst(140).Waarde(), "YY");
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(21).Waarde(), "bel");
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(140).Waarde(), "deu");
}

TEST_F(ChecksTest, RecipientCountryCodeIsUpperCasedInPlace) {
  SchoneAangifte();
  Tekst(21, "xx");
  for (int k = 66; k <= 70; ++k) Tekst(k, "");
  BerekenAangifte(Aangifte());
  const auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(21).Waarde(), "XX");
  EXPECT_EQ(RegelSet(m), (std::set<int>{4, 17, 19}));
  EXPECT_EQ(Regel(m, 4)->Tekst, "Buitenlands adres ontvanger: Géén huisnummer (toevoeging)?"_w);
  EXPECT_EQ(Regel(m, 4)->Ernst, ErnstOngewoon);
  EXPECT_EQ(Regel(m, 17)->Ernst, ErnstOngewoon);
  EXPECT_EQ(*Regel(m, 19),
            (TLetOpMelding{19, ErnstOngewoon, "Landcode ontvanger (XX) niet OK", "Personalia\\Ontvanger"}));
}

TEST_F(ChecksTest, GiftAfterTodayInEveryMode) {
  SchoneAangifte();
  Tekst(4, "02062021");
  BerekenAangifte(Aangifte());
  for (int modus : {LetOpTonen, LetOpAfdrukken, LetOpVerzenden}) {
    const auto m = ControleerAangifte(Aangifte(), modus, Vandaag);
    EXPECT_EQ(*Regel(m, 57), (TLetOpMelding{57, ErnstFout, "Datum schenking (02062021) ligt na vandaag ? !",
                                            "Personalia\\Ontvanger"}))
        << modus;
  }
}

TEST_F(ChecksTest, RulesChangeNothingButTheCountryCodes) {
  SchoneAangifte();
  Antw(1, "n");
  Tekst(5, "deu");
  Tekst(11, "bel");
  Tekst(21, "fra");
  Tekst(140, "esp");
  BerekenAangifte(Aangifte());
  const auto voor = std::string(reinterpret_cast<const char*>(Aangifte().AangifteTeksten.Data()), TAangifteTeksten::Grootte);
  ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  Tekst(5, "deu");
  Tekst(11, "bel");
  Tekst(21, "fra");
  Tekst(140, "esp");
  const auto na = std::string(reinterpret_cast<const char*>(Aangifte().AangifteTeksten.Data()), TAangifteTeksten::Grootte);
  EXPECT_EQ(voor, na);
}

// Each rule's triggering case on top of the clean return, with the full set of rules 1 to 57
// that it draws, worked out by hand.
struct RegelGeval {
  int regel;
  int ernst;
  const char* link;
  std::set<int> verwacht;
  std::function<void()> zet;
  int modus = LetOpTonen;
};

void ContactNaarAnder() {
  Antw(1, "n");
  Tekst(50, "K.");
  Tekst(52, "Klaas");
  Tekst(54, "Kerkstraat");
  Tekst(55, "2");
  Tekst(57, "1234AB");
  Tekst(58, "Ons Dorp");
}

void MetAkte() {
  Antw(15, "j");
  Tekst(45, "01062021");
  Tekst(90, "12345");
}

const char* const kOntv = "Personalia\\Ontvanger";
const char* const kSchenk = "Personalia\\Schenker";
const char* const kCp = "Personalia\\Contactpersoon";
const char* const kContact = "Personalia\\Contact";
const char* const kNotaris = "Personalia\\Notar";

const std::vector<RegelGeval>& RegelGevallen() {
  static const std::vector<RegelGeval> gevallen = {
      {2, 8, "", {2}, [] { Bedrag(40, 0); }},
      {2, 9, "", {2}, [] { Bedrag(40, 0); }, LetOpVerzenden},
      {3, 9, kOntv, {3}, [] { Tekst(63, ""); Tekst(65, ""); }},
      {4, 7, kOntv, {4, 17}, [] { Tekst(21, "DEU"); Tekst(67, ""); }},
      {5, 7, kOntv, {5, 16}, [] { Tekst(67, ""); Tekst(68, "a"); }},
      {6, 9, kOntv, {6}, [] { Tekst(22, ""); }},
      {7, 9, kOntv, {7}, [] { Tekst(22, "111222334"); }},
      {8, 8, kOntv, {8}, [] { Tekst(30, ""); }},
      {9, 9, kOntv, {9}, [] { Tekst(30, "NEEF"); }},
      {10, 9, kOntv, {10}, [] { Tekst(28, "111222333"); }},
      {11, 9, kOntv, {11}, [] { Tekst(28, "123"); }},
      {12, 9, kOntv, {12}, [] { Tekst(63, ""); }},
      {13, 2, kOntv, {13, 15}, [] { Tekst(23, ""); }},
      {14, 9, kOntv, {3, 13, 14}, [] { Tekst(23, ""); Tekst(63, ""); Tekst(65, ""); }},
      {15, 8, kOntv, {13, 15}, [] { Tekst(23, ""); }},
      {16, 7, kOntv, {16}, [] { Tekst(67, ""); }},
      {17, 7, kOntv, {17}, [] { Tekst(21, "BEL"); Tekst(70, ""); }},
      {18, 7, kOntv, {18}, [] { Tekst(69, "1234"); }},
      {19, 7, kOntv, {19}, [] { Tekst(21, "xx"); }},
      {20, 8, kOntv, {20}, [] { Antw(12, "b"); Tekst(23, "15081970"); }},
      {20, 9, kOntv, {20}, [] { Antw(12, "c"); Tekst(23, "15081970"); Antw(16, "w"); Bedrag(408, 1000); }, LetOpVerzenden},
      {21, 8, kOntv, {21}, [] { Antw(12, "h"); Tekst(23, "15081970"); }},
      {22, 9, kSchenk, {22}, [] { Tekst(71, ""); Tekst(73, ""); }},
      {23, 7, kSchenk, {23, 33}, [] { Tekst(11, "DEU"); Tekst(75, ""); }},
      {24, 7, kSchenk, {24, 31}, [] { Tekst(75, ""); Tekst(76, "a"); }},
      {25, 9, kSchenk, {25}, [] { Tekst(2, ""); }},
      {26, 9, kSchenk, {26}, [] { Tekst(2, "123456789"); }},
      {27, 9, kSchenk, {27}, [] { Tekst(2, "111222333"); }},
      {28, 2, kSchenk, {28, 29}, [] { Tekst(3, ""); }},
      {29, 8, kSchenk, {28, 29}, [] { Tekst(3, ""); }},
      {30, 8, kSchenk, {30}, [] { Tekst(71, ""); }},
      {31, 7, kSchenk, {31}, [] { Tekst(78, ""); }},
      {32, 7, kSchenk, {32}, [] { Tekst(77, "12AB"); }},
      {33, 7, kSchenk, {33}, [] { Tekst(11, "BEL"); Tekst(78, ""); }},
      {34, 7, kSchenk, {34}, [] { Tekst(11, "qq"); }},
      {35, 9, kCp, {35}, [] { ContactNaarAnder(); Tekst(53, "1234"); }},
      {36, 9, kCp, {36}, [] { ContactNaarAnder(); Tekst(53, "123457"); }},
      {37, 9, kCp, {37}, [] { ContactNaarAnder(); Tekst(53, "111222334"); }},
      {38, 9, kCp, {38, 43}, [] { ContactNaarAnder(); Tekst(53, "111222333"); Tekst(59, ""); }},
      {39, 9, kCp, {39}, [] { ContactNaarAnder(); Tekst(50, ""); }},
      {40, 9, kContact, {40}, [] { ContactNaarAnder(); Tekst(57, ""); }},
      {41, 9, kContact, {41}, [] { ContactNaarAnder(); Tekst(5, "xx"); }},
      {42, 9, kContact, {42}, [] { ContactNaarAnder(); Tekst(5, "DEU"); Tekst(58, ""); }},
      {43, 9, kCp, {43}, [] { Tekst(59, ""); }},
      {44, 9, kNotaris, {44}, [] { MetAkte(); Tekst(45, ""); }},
      {45, 9, kNotaris, {45}, [] { MetAkte(); Tekst(45, "02062021"); }},
      {46, 9, kNotaris, {46}, [] { MetAkte(); Tekst(90, ""); }},
      {47, 9, kNotaris, {47}, [] { MetAkte(); Tekst(90, "123"); }},
      {48, 9, kNotaris, {48}, [] { MetAkte(); Tekst(46, "123"); }},
      {49, 9, kNotaris, {49}, [] { Tekst(82, "A."); }},
      {50, 8, "Schenking\\Overzicht", {50}, [] { Antw(16, "w"); }},
      {51, 8, "Schenking\\Overzicht", {51}, [] { Antw(16, "s"); Bedrag(408, 60000); }},
      {52, 9, "Schenking\\Vrijstelling", {52}, [] { Antw(12, "b"); Tekst(30, "KLEINKIND"); }},
      {53, 9, "Schenking\\Vrijstelling", {53}, [] { Antw(12, "c"); Tekst(30, "PARTNER"); Antw(16, "w"); Bedrag(408, 1000); }},
      {54, 9, kNotaris, {54}, [] { Antw(12, "c"); Antw(16, "s"); Bedrag(408, 1000); }},
      {55, 8, kOntv, {55, 56}, [] { Antw(12, "f"); }},
      {56, 8, kOntv, {56}, [] { Antw(12, "f"); Tekst(30, "OVERIG"); }},
      {57, 9, kOntv, {57}, [] { Tekst(4, "02062021"); }},
  };
  return gevallen;
}

TEST_F(ChecksTest, EachRuleOnTheCleanReturn) {
  for (const RegelGeval& g : RegelGevallen()) {
    SCOPED_TRACE("rule " + std::to_string(g.regel) + " mode " + std::to_string(g.modus));
    Aangifte().Wis();
    SchoneAangifte();
    g.zet();
    BerekenAangifte(Aangifte());
    const auto m = ControleerAangifte(Aangifte(), g.modus, Vandaag);
    EXPECT_EQ(RegelSet(m, 1, 57), g.verwacht);
    const auto melding = Regel(m, g.regel);
    ASSERT_TRUE(melding.has_value());
    EXPECT_EQ(melding->Ernst, g.ernst);
    EXPECT_EQ(melding->Link, g.link);
  }
}

// Every rule of 1 to 57 draws its message; none holds UTF-8 bytes read as Windows-1252.
TEST_F(ChecksTest, PersonRuleTextsAreWindows1252) {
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
  EXPECT_EQ(RegelSet(m), (std::set<int>{1}));
  EXPECT_EQ(*Regel(m, 1), (TLetOpMelding{1, ErnstFout, "Donavo2021 ondersteunt alleen schenkingen gedaan in 2021", ""}));
  EXPECT_EQ(RegelSet(ControleerAangifte(Aangifte(), LetOpTonen, Vandaag)), (std::set<int>{}));
}

TEST_F(ChecksTest, SkippedRules) {
  // The contact block is skipped as a whole when the assessment goes to the recipient,
  // whatever it holds; rule 43 is not part of it.
  SchoneAangifte();
  Tekst(53, "1234");
  Tekst(5, "xx");
  Tekst(59, "");
  BerekenAangifte(Aangifte());
  auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(RegelSet(m, 1, 57), (std::set<int>{43}));
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(5).Waarde(), "xx") << "rule 41 did not run";

  // Without a deed rules 44 to 48 say nothing about its fields.
  Aangifte().Wis();
  SchoneAangifte();
  Antw(15, "n");
  Tekst(90, "1");
  Tekst(46, "2");
  BerekenAangifte(Aangifte());
  EXPECT_EQ(RegelSet(ControleerAangifte(Aangifte(), LetOpTonen, Vandaag), 1, 57), (std::set<int>{}));

  // An invalid donor number stops the comparison with the recipient's.
  Tekst(2, "111222334");
  Tekst(22, "111222334");
  m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  EXPECT_EQ(RegelSet(m, 1, 57), (std::set<int>{7, 26}));
}

TEST_F(ChecksTest, MessagesInsertFieldsAsStored) {
  SchoneAangifte();
  ContactNaarAnder();
  MetAkte();
  Tekst(53, "12 34");
  Tekst(45, "15062021");
  Tekst(90, "0123");
  Tekst(46, "12345");
  Tekst(69, "12ab");
  Tekst(77, "9999 zz");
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
  Tekst(53, "123-457");
  EXPECT_EQ(Regel(ControleerAangifte(Aangifte(), LetOpTonen, Vandaag), 36)->Tekst,
            "Bij contactpersoon ingevuld beconnummer (123457) geen juist beconnummer");
}

struct DatumGeval {
  const char* tekst;
  const char* verwacht;
};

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
