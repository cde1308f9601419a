#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "checks_fixture.h"

namespace vyn::test {
namespace {

// Rules 58 to 130 read the blocks as given: no computation runs in these tests.
std::vector<TLetOpMelding> Controleer(int modus = LetOpTonen) { return ControleerAangifte(Aangifte(), modus, Vandaag); }

void Factor(int offset, long double v) { Aangifte().AangifteFactoren.Factor(offset) = v; }

// A Dutch house, fully described.
void NlHuis() {
  Aangifte().VermogensGroepen.Waarde(1) = 100000;
  Factor(0, 100);
  Groep(1, 1, "Kerkstraat");
  Groep(1, 2, "1");
  Groep(1, 4, "1234AB");
  Groep(1, 5, "Ons Dorp");
  Bedrag(288, 100000);
}

// An estate: its value is given on the estate page, the real estate has only cadastral data.
void Landgoed() {
  Antw(21, "l");
  Bedrag(444, 5000);
  Bedrag(288, 100000);
  Factor(0, 100);
  Groep(1, 7, "Sectie A 12");
}

void Periodiek() {
  Bedrag(308, 1200);
  Tekst(80, "01012030");
}

void Bedrijf() {
  Antw(17, "j");
  Tekst(60, "Bakkerij");
  Tekst(61, "123456782");
  Tekst(62, "BV");
}

void Faciliteit() {
  Bedrijf();
  Aangifte().Berekening.BorRentedragend = true;
  Antw(33, "n");
  Antw(19, "n");
}

void OpPapier() {
  Bedrag(296, 1000);
  Factor(10, 4);
  Antw(30, "e");
  Tekst(121, "01062021");
  Tekst(122, "01062030");
}

struct Geval {
  int regel;
  int ernst;
  const char* link;
  std::set<int> verwacht;
  std::function<void()> zet;
  int modus = LetOpTonen;
};

const char* const kOnr = "Schenking\\Onr";
const char* const kPer = "Schenking\\Per";
const char* const kOnd = "Schenking\\Onderneming";
const char* const kAnd = "Schenking\\And";

const std::vector<Geval>& Gevallen() {
  static const std::vector<Geval> g = {
      {58, 9, kOnr, {58, 68, 69}, [] { Aangifte().VermogensGroepen.Waarde(1) = 100000; }},
      {59, 8, kOnr, {59, 67}, [] { NlHuis(); Groep(1, 4, ""); }},
      {59, 9, kOnr, {59, 67}, [] { NlHuis(); Groep(1, 4, ""); }, LetOpVerzenden},
      {60, 9, kOnr, {60, 63}, [] { NlHuis(); Groep(1, 8, "xyz"); }},
      {61, 8, kOnr, {61}, [] { NlHuis(); Groep(1, 8, "DEU"); Groep(1, 5, ""); }},
      {62, 9, kOnr, {60, 62}, [] { NlHuis(); Groep(1, 8, "NL"); }},
      {63, 9, kOnr, {60, 63}, [] { NlHuis(); Groep(1, 8, "QQQ"); }},
      {64, 9, kOnr, {64}, [] { NlHuis(); Groep(1, 8, "DEU"); Groep(1, 7, "Flur 3"); }},
      {65, 9, kOnr, {65}, [] { NlHuis(); Groep(1, 8, "DEU"); Bedrag(228, 1000); }},
      {66, 9, kOnr, {66}, [] { NlHuis(); Groep(1, 8, "DEU"); Bedrag(284, 250000); }},
      {67, 9, kOnr, {67}, [] { NlHuis(); Groep(1, 4, "1234 AB"); }},
      // Blanks around NLD: foreign for the address rules, trimmed to NLD for the postcode rule.
      {67, 9, kOnr, {60, 67}, [] { NlHuis(); Groep(1, 8, " NLD "); Groep(1, 4, "0123AB"); }},
      {68, 9, kOnr, {68}, [] { NlHuis(); Bedrag(288, 0); }},
      {69, 9, kOnr, {69}, [] { Aangifte().VermogensGroepen.Waarde(1) = 1; Factor(0, 1); Bedrag(284, 1); }},
      {70, 7, kOnr, {70}, [] { NlHuis(); Antw(5, "j"); }},
      {71, 9, kOnr, {71}, [] { NlHuis(); Antw(5, "j"); Bedrag(364, 1000); }},
      {72, 8, kOnr, {72}, [] { NlHuis(); Antw(5, "j"); Bedrag(364, 1000); Bedrag(404, 100); }},
      {73, 7, kOnr, {73}, [] { NlHuis(); Antw(6, "j"); }},
      {74, 7, kOnr, {74}, [] { NlHuis(); Antw(8, "j"); }},
      {75, 9, kOnr, {75}, [] { NlHuis(); Bedrag(316, 100); Bedrag(320, 200); }},
      {76, 9, kOnr, {76}, [] { Bedrag(444, 5000); }},
      {77, 9, "Schenking\\Natuur", {77}, [] { Antw(21, "l"); }},
      {78, 9, kOnr, {78}, [] { Landgoed(); NlHuis(); }},
      {79, 7, "Schenking\\Natuur", {79}, [] { Landgoed(); Tekst(119, "01012020"); }},
      {80, 7, "Schenking\\Natuur", {80}, [] { Landgoed(); Bedrag(436, 100000); Bedrag(440, 95000); }},
      {81, 7, "Schenking\\Natuur", {81}, [] { Landgoed(); Bedrag(436, 100000); Bedrag(440, 50000); }},
      {82, 9, kOnr, {82}, [] { Bedrag(68, 1); }},
      {82, 9, kOnr, {82}, [] { Bedrag(72, 3); }},
      {83, 9, "Schenking\\Eff", {83}, [] { Aangifte().VermogensGroepen.Waarde(2) = 1000; Groep(2, 6, "aandelen"); }},
      {84, 9, "Schenking\\Eff", {84}, [] { Aangifte().VermogensGroepen.Waarde(5) = 1000; }},
      {85, 9, kPer, {85}, [] { Bedrag(312, 1200); }},
      {86, 9, kPer, {86}, [] { Periodiek(); Tekst(4, "01062021"); Tekst(79, "01052021"); }},
      {87, 9, kPer, {87}, [] { Periodiek(); Tekst(79, "01062021"); Tekst(80, "01012021"); }},
      {88, 9, kPer, {88}, [] { Periodiek(); Tekst(100, "123"); }},
      {89, 8, kPer, {89}, [] { Periodiek(); Tekst(100, "111222333"); }},
      {89, 9, kPer, {89}, [] { Periodiek(); Tekst(100, "111222333"); }, LetOpVerzenden},
      {90, 9, kPer, {90}, [] { Periodiek(); Tekst(102, "123"); }},
      {91, 8, kPer, {91}, [] { Periodiek(); Tekst(102, "111222333"); }},
      {92, 9, kPer, {92}, [] { Periodiek(); Tekst(4, "01062021"); Tekst(100, "111222333"); Tekst(101, "02062021"); }},
      {93, 9, kPer, {93}, [] { Periodiek(); Tekst(4, "01062021"); Tekst(102, "111222333"); Tekst(103, "02062021"); }},
      {94, 8, "Personalia\\APV", {94}, [] { Groep(4, 7, "BV"); }},
      {95, 9, kOnd, {95}, [] { Bor(0, 10000); }},
      {96, 9, kOnd, {96, 97, 98, 99}, [] { Bor(152, 500); }},
      {97, 8, kOnd, {97}, [] { Bedrijf(); Tekst(62, "GmbH"); }},
      {98, 8, kOnd, {98}, [] { Bedrijf(); Tekst(61, ""); }},
      {99, 9, kOnd, {99}, [] { Bedrijf(); Tekst(60, ""); }},
      {100, 8, kOnd, {100}, [] { Bedrijf(); Antw(19, "j"); }},
      {101, 8, "Schenking\\Ondernemingsvermogen - 2", {101}, [] { Faciliteit(); Antw(33, ""); }},
      {102, 8, kOnd, {102}, [] { Faciliteit(); Antw(19, ""); }},
      {103, 8, "Schenking\\Ondernemingsvermogen - 3", {103}, [] { Faciliteit(); Bor(32, 1000); Bor(36, 3); Bor(40, 2); }},
      {103, 8, "Schenking\\Ondernemingsvermogen - 3", {103}, [] { Faciliteit(); Bor(32, 1000); Bor(40, 2); }},
      {104, 8, kOnd, {104}, [] { Faciliteit(); Bor(88, 100); Bor(96, 200); }},
      {105, 8, kOnd, {105}, [] { Faciliteit(); Bor(44, 100); }},
      {106, 7, kOnd, {106}, [] { Faciliteit(); Antw(20, "j"); Bor(44, 100000); Bor(4, 1250000); }},
      {107, 7, kOnd, {107}, [] { Faciliteit(); Antw(20, "j"); Bor(44, 100000); Bor(68, 5000); Bor(72, 10000); Bor(104, 300000); }},
      {108, 9, "Schenking\\Ondernemingsvermogen - 3", {108},
       [] { Faciliteit(); Bor(32, 1000); Bor(36, 1); Bor(40, 2); Tekst(131, "Molenweg"); Tekst(134, "1234AB"); }},
      {109, 8, kAnd, {109}, [] { OpPapier(); Factor(10, 0); Antw(30, ""); }},
      {110, 8, kAnd, {110}, [] { OpPapier(); Antw(30, ""); }},
      {111, 9, kAnd, {111}, [] { OpPapier(); Tekst(122, ""); }},
      {112, 9, kAnd, {112}, [] { OpPapier(); Tekst(121, ""); }},
      {113, 9, kAnd, {113}, [] { OpPapier(); Tekst(122, "01012021"); }},
      {114, 7, kAnd, {114}, [] { OpPapier(); Tekst(121, "01062020"); }},
      {115, 9, kAnd, {115}, [] { Bedrag(392, 1000); Groep(3, 10, "auto"); }},
      {116, 9, kAnd, {116}, [] { Aangifte().VermogensGroepen.Waarde(3) = 1000; }, LetOpVerzenden},
      {117, 9, "Schenking\\Belast", {117}, [] { Bedrag(184, 100); Tekst(140, "xx"); }},
      {118, 9, "Schenking\\Overzicht", {118}, [] { Antw(12, "c"); Antw(16, "w"); }},
      {119, 9, "Historie", {119}, [] { Tekst(4, "01062021"); Aangifte().EerdereSchenkingen.Record(7).SchenkDatum() = "01062021"; }},
      {120, 9, "Personalia\\Schenker", {120}, [] { Antw(12, "i"); Antw(4, "j"); }},
      {121, 8, "Schenking\\Overzicht", {121}, [] { Bedrag(268, 100); Bedrag(0, 50); }},
      {122, 9, "Personalia\\Schenker", {122}, [] { Antw(12, "d"); Tekst(4, "01012017"); }},
      {123, 8, "", {123}, [] { Tekst(59, "123456789"); }, LetOpVerzenden},
      {124, 8, "", {124}, [] { Tekst(59, "123456789"); }},
      {125, 8, "", {125}, [] { Tekst(1, "a@b"); }, LetOpVerzenden},
      {126, 9, "", {126}, [] { Tekst(1, "a@b"); }},
  };
  return g;
}

// Cases that look like a fault and are none; each draws no rule of 58 to 130.
const std::vector<std::pair<const char*, std::function<void()>>>& Onschuldig() {
  static const std::vector<std::pair<const char*, std::function<void()>>> g = {
      {"Dutch house", NlHuis},
      {"nld is Dutch, but not NLD", [] { NlHuis(); Groep(1, 8, "nld"); Groep(1, 4, "12"); }},
      {"no address, cadastral data", [] { Aangifte().VermogensGroepen.Waarde(1) = 1; Factor(0, 1); Bedrag(284, 1); Groep(1, 7, "A 12"); }},
      {"tiny share", [] { NlHuis(); Factor(0, -0.5L); }},
      {"ownership share 1/2", [] { Bedrag(68, 1); Bedrag(72, 2); }},
      {"estate at 75%", [] { Landgoed(); Bedrag(436, 100000); Bedrag(440, 75000); }},
      {"periodic benefit with an end", Periodiek},
      {"periodic dates in order", [] { Periodiek(); Tekst(4, "01062021"); Tekst(79, "01062021"); }},
      {"securities kind obl", [] { Aangifte().VermogensGroepen.Waarde(2) = 1; Groep(2, 6, "obl"); }},
      {"APV named", [] { Groep(4, 7, "BV"); Groep(4, 9, "Holding"); }},
      {"business", Bedrijf},
      {"business with the holding requirement", [] { Bedrijf(); Antw(18, "j"); Antw(32, "j"); }},
      {"relief block", Faciliteit},
      {"relief flag without business", [] { Aangifte().Berekening.BorRentedragend = true; }},
      {"relief fraction 1/2", [] { Faciliteit(); Bor(32, 1000); Bor(36, 1); Bor(40, 2); }},
      {"building abroad", [] { Faciliteit(); Bor(32, 1); Bor(36, 1); Bor(40, 1); Tekst(131, "x"); Tekst(136, "BEL"); }},
      {"gift on paper", OpPapier},
      {"other assets, kind typed in part", [] { Bedrag(392, 1); Groep(3, 10, "inboedel"); }},
      {"other assets of a known kind", [] { Aangifte().VermogensGroepen.Waarde(3) = 1000; Groep(3, 10, "OVERIG"); }},
      {"other assets specified", [] { Aangifte().VermogensGroepen.Waarde(3) = 1000; Groep(3, 1, "Schilderij"); }},
      {"foreign tax in Germany", [] { Bedrag(184, 100); Tekst(140, "deu"); }},
      {"study exemption", [] { Antw(12, "c"); Antw(16, "s"); }},
      {"study exemption, S", [] { Antw(12, "c"); Antw(16, "S"); }},
      {"earlier gift before", [] { Tekst(4, "01062021"); Aangifte().EerdereSchenkingen.Record(1).SchenkDatum() = "31052021"; }},
      {"supplementary exemption in 2016", [] { Antw(12, "d"); Tekst(4, "31122016"); }},
      {"ten digits and a hyphen", [] { Tekst(59, "020-1234567"); }},
  };
  return g;
}

TEST_F(ChecksTest, AssetRulesEachCase) {
  for (const Geval& g : Gevallen()) {
    SCOPED_TRACE("rule " + std::to_string(g.regel) + " mode " + std::to_string(g.modus));
    Aangifte().Wis();
    Aangifte().Berekening.BorRentedragend = false;
    g.zet();
    const auto m = Controleer(g.modus);
    EXPECT_EQ(RegelSet(m, 58, 130), g.verwacht);
    const auto melding = Regel(m, g.regel);
    ASSERT_TRUE(melding.has_value());
    EXPECT_EQ(melding->Ernst, g.ernst);
    EXPECT_EQ(melding->Link, g.link);
  }
  for (const auto& [naam, zet] : Onschuldig()) {
    Aangifte().Wis();
    Aangifte().Berekening.BorRentedragend = false;
    zet();
    for (int modus : {LetOpTonen, LetOpVerzenden})
      EXPECT_EQ(RegelSet(Controleer(modus), 58, 130), (std::set<int>{})) << naam << " mode " << modus;
  }
  // Unspecified other assets only stop a send.
  Aangifte().Wis();
  Aangifte().VermogensGroepen.Waarde(3) = 1000;
  EXPECT_EQ(RegelSet(Controleer(LetOpTonen), 58, 130), (std::set<int>{}));
}

// Every rule of 58 to 130 draws its message on its own case; no text holds UTF-8 bytes read as
// Windows-1252, so an accented literal without the code-page conversion shows up here.
TEST_F(ChecksTest, AssetRuleTextsAreWindows1252) {
  std::set<int> gezien;
  for (const Geval& g : Gevallen()) {
    Aangifte().Wis();
    Aangifte().Berekening.BorRentedragend = false;
    g.zet();
    const auto m = Controleer(g.modus);
    ExpectWindows1252(m);
    for (const auto& x : m) gezien.insert(x.Regel);
  }
  for (const char* jaar : {"2018", "2019"}) {
    Aangifte().Wis();
    Aangifte().Berekening.Parameters.JaarTekst = jaar;
    for (const char* s : {"", "6 juni 2021", "02062021"}) {
      Tekst(std::string(jaar) == "2018" ? 18 : 114, s);
      const auto m = Controleer(LetOpAfdrukken);
      ExpectWindows1252(m);
      for (const auto& x : m) gezien.insert(x.Regel);
    }
  }
  Aangifte().Berekening.Parameters.JaarTekst = "2021";
  for (int regel = 58; regel <= 130; ++regel) EXPECT_TRUE(gezien.count(regel)) << "no case draws rule " << regel;
  EXPECT_TRUE(HeeftUtf8Reeks("postcode \xC3\xA9n huisnummer"));
  EXPECT_FALSE(HeeftUtf8Reeks("postcode \xE9n huisnummer"));
}

TEST_F(ChecksTest, ForeignRealEstate) {
  Aangifte().VermogensGroepen.Waarde(1) = 300000;
  Groep(1, 1, "Hauptstrasse");
  Groep(1, 2, "5");
  Groep(1, 5, "Berlin");
  Groep(1, 7, "Flur 3");
  Groep(1, 8, "DEU");
  Bedrag(284, 250000);
  Factor(0, 100);
  auto m = Controleer();
  EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{64, 66}));
  EXPECT_EQ(*Regel(m, 64), (TLetOpMelding{64, 9,
                                          "Onr. Zaken: Geen kadastrale gegevens (Flur 3) invullen bij buitenlands (DEU) "
                                          "onroerend goed",
                                          kOnr}));
  EXPECT_EQ(*Regel(m, 66),
            (TLetOpMelding{66, 9, "Onr. Zaken: Geen WOZ-waarde invullen bij  (250000) bij buitenlands (DEU) onroerend goed",
                           kOnr}));

  // A lower-case nld is Dutch for the address rules but not "NLD" for the foreign ones.
  Groep(1, 1, "Kerkstraat");
  Groep(1, 2, "1");
  Groep(1, 4, "1234AB");
  Groep(1, 5, "Ons Dorp");
  Groep(1, 7, "A 12");
  Groep(1, 8, "nld");
  Bedrag(284, 200000);
  m = Controleer();
  EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{64, 66}));
  EXPECT_EQ(Regel(m, 64)->Tekst,
            "Onr. Zaken: Geen kadastrale gegevens (A 12) invullen bij buitenlands (nld) onroerend goed");
  EXPECT_EQ(Regel(m, 66)->Tekst,
            "Onr. Zaken: Geen WOZ-waarde invullen bij  (200000) bij buitenlands (nld) onroerend goed");
  EXPECT_EQ(Aangifte().VermogensGroepen.Regel(1, 8).Waarde(), "nld");
}

TEST_F(ChecksTest, RealEstateCountryCodeIsTestedOnACopy) {
  Aangifte().VermogensGroepen.Waarde(1) = 100000;
  Bedrag(288, 100000);
  Factor(0, 100);
  Groep(1, 8, "xyz");
  const auto m = Controleer();
  EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{60, 61, 63}));
  EXPECT_EQ(*Regel(m, 60), (TLetOpMelding{60, 9, "Landcode onroerende zaak (xyz) onjuist", kOnr}));
  EXPECT_EQ(Regel(m, 61)->Ernst, 8);
  EXPECT_EQ(*Regel(m, 63), (TLetOpMelding{63, 9, "Onr. Zaken: Landcode onroerende zaak (xyz): onjuist !", kOnr}));
  EXPECT_EQ(Aangifte().VermogensGroepen.Regel(1, 8).Waarde(), "xyz");

  // The code is trimmed for the length test and the message.
  Groep(1, 8, " DE ");
  EXPECT_EQ(Regel(Controleer(), 62)->Tekst,
            "Onr. Zaken: Landcode onroerende zaak (DE): indien ingevuld -> exact 3 lang!");
}

TEST_F(ChecksTest, OwnershipShareNeedsBothParts) {
  const struct {
    int32_t teller, noemer;
    bool regel82;
  } gevallen[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}, {1, 2, false}};
  for (const auto& g : gevallen) {
    Bedrag(68, g.teller);
    Bedrag(72, g.noemer);
    const auto m = Controleer();
    EXPECT_EQ(Regel(m, 82).has_value(), g.regel82) << g.teller << "/" << g.noemer;
  }
  Bedrag(68, 1);
  Bedrag(72, 0);
  EXPECT_EQ(*Regel(Controleer(), 82),
            (TLetOpMelding{82, 9, "Onr. zaken: Vul teller en noemer van \"Deel in eigendom overgedragen\" in!", kOnr}));
}

TEST_F(ChecksTest, CorrespondentTelephoneAndEmail) {
  Tekst(59, "020-1234567");
  for (int modus : {LetOpTonen, LetOpVerzenden}) EXPECT_EQ(RegelSet(Controleer(modus), 58, 130), (std::set<int>{}));
  Tekst(59, "1234567");
  EXPECT_EQ(*Regel(Controleer(LetOpTonen), 124),
            (TLetOpMelding{124, 8, "Tel.nummer correspondent (1234567) niet 10 lang, mogelijk onjuist?", ""}));
  EXPECT_EQ(*Regel(Controleer(LetOpVerzenden), 123),
            (TLetOpMelding{123, 8,
                           "Tel.nummer correspondent (1234567) niet 10 lang (dus onjuist?) - wordt nu NIET verstuurd",
                           ""}));
  Tekst(59, "");
  Tekst(1, "jan@");
  EXPECT_EQ(*Regel(Controleer(LetOpAfdrukken), 126),
            (TLetOpMelding{126, 9, "Emailadres correspondent (jan@) onjuist !", ""}));
  EXPECT_EQ(*Regel(Controleer(LetOpVerzenden), 125),
            (TLetOpMelding{125, 8, "Emailadres correspondent (jan@) onjuist - wordt nu NIET verstuurd", ""}));
}

TEST_F(ChecksTest, EarlierGiftsNotBeforeThisOne) {
  Tekst(4, "01062021");
  Aangifte().EerdereSchenkingen.Record(1).SchenkDatum() = "01062021";
  Aangifte().EerdereSchenkingen.Record(2).SchenkDatum() = "15052021";
  Aangifte().EerdereSchenkingen.Record(3).SchenkDatum() = "02062021";
  auto m = VanRegel(Controleer(), 119);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], (TLetOpMelding{119, 9,
                                 "Datum eerdere schenking (01062021) ligt NIET voor huidige schenking (01062021)\r\n"
                                 "Eerdere schenking telt nu NIET mee !",
                                 "Historie"}));
  EXPECT_EQ(m[1].Tekst,
            "Datum eerdere schenking (02062021) ligt NIET voor huidige schenking (01062021)\r\n"
            "Eerdere schenking telt nu NIET mee !");

  for (int r = 1; r <= 20; ++r) Aangifte().EerdereSchenkingen.Record(r).SchenkDatum() = "0" + std::to_string(r % 9 + 1) + "072021";
  EXPECT_EQ(VanRegel(Controleer(), 119).size(), 20u);
}

TEST_F(ChecksTest, BusinessSuccession) {
  // No kind of business chosen: rule 95 stops rule 96, and the further amount opens the block.
  Antw(17, "n");
  Antw(20, "n");
  Bor(0, 10000);
  Bor(152, 500);
  auto m = Controleer();
  EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{95, 97, 98, 99}));
  EXPECT_EQ(*Regel(m, 97), (TLetOpMelding{97, 8, "Onjuiste rechtsvorm onderneming () ingevuld", kOnd}));
  EXPECT_EQ(Regel(m, 98)->Ernst, 8);
  EXPECT_EQ(Regel(m, 99)->Ernst, 9);

  Aangifte().Wis();
  Faciliteit();
  Antw(20, "j");
  Bor(44, 100000);
  Bor(4, 1250000);
  m = Controleer();
  EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{106}));
  EXPECT_EQ(*Regel(m, 106),
            (TLetOpMelding{106, 7, "Verkrijgingsprijs (100.000) is lager dan koopsom overgedragen deel (1.250.000) ?",
                           kOnd}));

  Bor(4, 0);
  Bor(68, 5000);
  Bor(72, 10000);
  Bor(104, 300000);
  m = Controleer();
  EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{107}));
  EXPECT_EQ(Regel(m, 107)->Tekst,
            "Verkrijgingsprijs (100.000) is lager dan overgedragen niet-onder-BOR-vallend-beleggingsvermogen (150.000) ?");

  // Amounts whose product leaves 32 bits.
  Bor(68, 2000000000);
  Bor(72, 1);
  Bor(104, 3);
  EXPECT_EQ(Regel(Controleer(), 107)->Tekst,
            "Verkrijgingsprijs (100.000) is lager dan overgedragen niet-onder-BOR-vallend-beleggingsvermogen "
            "(6.000.000.000) ?");

  // Without the relief flag the relief rules are silent.
  Aangifte().Berekening.BorRentedragend = false;
  EXPECT_EQ(RegelSet(Controleer(), 58, 130), (std::set<int>{}));
  EXPECT_EQ(Regel(Controleer(), 103), std::nullopt);
  Bor(32, 1000);
  Bor(36, 3);
  Bor(40, 2);
  Aangifte().Berekening.BorRentedragend = true;
  EXPECT_EQ(Regel(Controleer(), 103)->Tekst, " BOR - TBS-pand: breuk (3/2) nog niet juist ingevuld ");
}

TEST_F(ChecksTest, MultiLineAndQuotedTexts) {
  Antw(12, "c");
  Antw(16, "w");
  EXPECT_EQ(Regel(Controleer(), 118)->Tekst,
            "Bij kiezen voor vrijstelling ivm dure studie (c), kies S bij \"Tbv woning of studie\"\r\n"
            "Kies anders vrijstelling h voor de eigenwoningvrijstelling");
  Antw(12, "d");
  Tekst(4, "01062021");
  EXPECT_EQ(Regel(Controleer(), 122)->Tekst,
            "Aanvullende verhoogde vrijstelling is vanaf 2017 niet meer toepasbaar!\r\n"
            "Kies h, i of j voor de eigen woning vrijstelling");
  Bedrag(184, 100);
  Tekst(140, "xx");
  EXPECT_EQ(Regel(Controleer(), 117)->Tekst, "Landcode elders belast  (XX) niet OK");
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(140).Waarde(), "XX");
  Bedrag(184, 0);
  Tekst(140, "yy");
  Controleer();
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(140).Waarde(), "yy") << "no foreign tax, no test";
}

TEST_F(ChecksTest, SigningDate) {
  const struct {
    const char* jaar;
    int slot;
  } jaren[] = {{"2019", 114}, {"2018", 18}};
  for (const auto& j : jaren) {
    SCOPED_TRACE(j.jaar);
    Aangifte().Wis();
    Aangifte().Berekening.Parameters.JaarTekst = j.jaar;
    auto m = Controleer();
    EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{127}));
    EXPECT_EQ(*Regel(m, 127),
              (TLetOpMelding{127, 8, "Aangifte is niet ondertekend (datum ontbreekt) !", "Personalia\\Ondertekening"}));

    Tekst(j.slot, "6 juni 2021");
    m = Controleer(LetOpAfdrukken);
    EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{128, 129}));
    EXPECT_EQ(*Regel(m, 128), (TLetOpMelding{128, 2, "Ondertekendatum 6 juni 2021", ""}));
    EXPECT_EQ(*Regel(m, 129),
              (TLetOpMelding{129, 8, "Datum ondertekening (6 juni 2021 / 06062021) ligt na vandaag (01062021)? !",
                             "Personalia\\Ondertekening"}));

    Tekst(j.slot, "Vandaag");
    EXPECT_EQ(RegelSet(Controleer(), 58, 130), (std::set<int>{128}));
    Tekst(j.slot, "1 juni 2021");
    EXPECT_EQ(RegelSet(Controleer(), 58, 130), (std::set<int>{128}));

    Tekst(j.slot, "02062021");
    m = Controleer();
    EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{130}));
    EXPECT_EQ(Regel(m, 130)->Tekst, "Datum ondertekening (02062021) ligt na vandaag (01062021)? !");
    Tekst(j.slot, "01062021");
    EXPECT_EQ(RegelSet(Controleer(), 58, 130), (std::set<int>{}));

    Tekst(j.slot, "");
    EXPECT_EQ(RegelSet(Controleer(LetOpVerzenden), 58, 130), (std::set<int>{}));
  }
  Aangifte().Berekening.Parameters.JaarTekst = "2021";
  EXPECT_EQ(RegelSet(Controleer(), 58, 130), (std::set<int>{}));
}

TEST_F(ChecksTest, AssetRulesComeAfterRule57AndBeforeTheTotal) {
  SchoneAangifte();
  Tekst(4, "02062021");
  Tekst(59, "1234567");
  BerekenAangifte(Aangifte());
  const auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].Regel, 57);
  EXPECT_EQ(m[1].Regel, 124);
  Tekst(4, "01062021");
  const auto m2 = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  ASSERT_EQ(m2.size(), 2u);
  EXPECT_EQ(m2[0].Regel, 124);
  EXPECT_EQ(m2[1].Regel, 0);
}

}  // namespace
}  // namespace vyn::test
