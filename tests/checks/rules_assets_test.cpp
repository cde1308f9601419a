/*
 * Tests rules 58 to 130 of ControleerAangifte on uncomputed returns. These rules cover real
 * estate, estates, securities, periodic benefits, business succession, gifts on paper, other
 * assets, correspondent details, earlier gifts and the signing date. A case table gives for each
 * rule a setup, the mode, the expected severity and page link, and the full set of rules in that
 * range the setup must draw. A list of harmless setups must draw none of them in either show or
 * send mode. Further tests pin exact message texts, country-code handling on a copy, 64-bit
 * products, the per-year signing-date field and where these messages fall in the full list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/return/return_fields.h"
#include "checks_fixture.h"

namespace vyn::test {
namespace {

// Rules 58 to 130 read the blocks as given: no computation runs in these tests.
std::vector<TLetOpMelding> Controleer(int modus = LetOpTonen) { return ControleerAangifte(Aangifte(), modus, Vandaag); }

// Writes a long double into the factor block at the given offset, the only block the fixture has
// no setter for.
void Factor(int offset, long double v) { Aangifte().AangifteFactoren.Factor(offset) = v; }

// A Dutch house, fully described.
void NlHuis() {
  // Value of asset group 1, the group the real-estate rules read. Rule 58 fires on this value
  // alone when no address or market value is given.
  Aangifte().VermogensGroepen.Waarde(1) = 100000;
  Factor(0, 100);
  Groep(Groepen::OnrStraat, "Kerkstraat");
  Groep(Groepen::OnrHuisnr, "1");
  Groep(Groepen::OnrPostcode, "1234AB");
  Groep(Groepen::OnrPlaats, "Ons Dorp");
  Bedrag(Bedragen::OnroerendWev, 100000);
}

// An estate: its value is given on the estate page, the real estate has only cadastral data.
void Landgoed() {
  // Answer "l" marks the property as an estate, which moves its checks to the estate page rules 76
  // to 81.
  Antw(Antwoorden::OnrZaakSoort, "l");
  Bedrag(Bedragen::NswWaardeSchenking, 5000);
  Bedrag(Bedragen::OnroerendWev, 100000);
  Factor(0, 100);
  Groep(Groepen::OnrKadastraal, "Sectie A 12");
}

// A yearly amount with an end date. This alone draws nothing (see the harmless list), so cases add
// one faulty field on top.
void Periodiek() {
  Bedrag(Bedragen::PeriodiekPerJaar, 1200);
  Tekst(Teksten::PeriodiekEinde, "01012030");
}

void Bedrijf() {
  Antw(Antwoorden::OndernemingsVermogen, "j");
  Tekst(Teksten::OndNaam, "Bakkerij");
  Tekst(Teksten::OndBsnRsin, "123456782");
  Tekst(Teksten::OndRechtsvorm, "BV");
}

// Business block with the relief flag set and both relief questions answered "n". Cases blank one
// answer to draw rule 101 or 102.
void Faciliteit() {
  Bedrijf();
  Aangifte().Berekening.BorRentedragend = true;
  Antw(Antwoorden::Vooroverleg, "n");
  Antw(Antwoorden::UitstelBetaling, "n");
}

// A complete gift on paper. Each case for rules 109 to 114 breaks one field of it.
void OpPapier() {
  Bedrag(Bedragen::SchenkingOpPapier, 1000);
  Factor(10, 4);
  Antw(Antwoorden::SopRente, "e");
  Tekst(Teksten::SopDatumAkte, "01062021");
  Tekst(Teksten::SopDatumOpeisbaar, "01062030");
}

// One table row. regel is the rule whose single message is checked for ernst and link, verwacht is
// the exact set of rules 58 to 130 the setup must draw, and modus defaults to show.
struct Geval {
  int regel;
  int ernst;
  const char* link;
  std::set<int> verwacht;
  std::function<void()> zet;
  int modus = LetOpTonen;
};

// Page links shared by many rows, compared against each message's Link.
const char* const kOnr = "Schenking\\Onr";
const char* const kPer = "Schenking\\Per";
const char* const kOnd = "Schenking\\Onderneming";
const char* const kAnd = "Schenking\\And";

const std::vector<Geval>& Gevallen() {
  // Built once on first use. Some rules appear twice to cover both modes: rule 59 and rule 89 are
  // severity 8 in show mode and 9 in send mode. Other repeats cover two setups that draw the same
  // rule, such as 82 with only the numerator or only the denominator, and 103 with a fraction
  // above one or a missing numerator. Rule 116 is listed only in send mode because show mode
  // leaves it silent. Rules 123 to 126 carry an empty link.
  static const std::vector<Geval> g = {
      {58, 9, kOnr, {58, 68, 69}, [] { Aangifte().VermogensGroepen.Waarde(1) = 100000; }},
      {59, 8, kOnr, {59, 67}, [] { NlHuis(); Groep(Groepen::OnrPostcode, ""); }},
      {59, 9, kOnr, {59, 67}, [] { NlHuis(); Groep(Groepen::OnrPostcode, ""); }, LetOpVerzenden},
      {60, 9, kOnr, {60, 63}, [] { NlHuis(); Groep(Groepen::OnrLandcode, "xyz"); }},
      {61, 8, kOnr, {61}, [] { NlHuis(); Groep(Groepen::OnrLandcode, "DEU"); Groep(Groepen::OnrPlaats, ""); }},
      {62, 9, kOnr, {60, 62}, [] { NlHuis(); Groep(Groepen::OnrLandcode, "NL"); }},
      {63, 9, kOnr, {60, 63}, [] { NlHuis(); Groep(Groepen::OnrLandcode, "QQQ"); }},
      {64, 9, kOnr, {64}, [] { NlHuis(); Groep(Groepen::OnrLandcode, "DEU"); Groep(Groepen::OnrKadastraal, "Flur 3"); }},
      {65, 9, kOnr, {65}, [] { NlHuis(); Groep(Groepen::OnrLandcode, "DEU"); Bedrag(Bedragen::OvbBetaald, 1000); }},
      {66, 9, kOnr, {66}, [] { NlHuis(); Groep(Groepen::OnrLandcode, "DEU"); Bedrag(Bedragen::OnroerendWoz, 250000); }},
      {67, 9, kOnr, {67}, [] { NlHuis(); Groep(Groepen::OnrPostcode, "1234 AB"); }},
      // Blanks around NLD: foreign for the address rules, trimmed to NLD for the postcode rule.
      {67, 9, kOnr, {60, 67}, [] { NlHuis(); Groep(Groepen::OnrLandcode, " NLD "); Groep(Groepen::OnrPostcode, "0123AB"); }},
      {68, 9, kOnr, {68}, [] { NlHuis(); Bedrag(Bedragen::OnroerendWev, 0); }},
      {69, 9, kOnr, {69}, [] { Aangifte().VermogensGroepen.Waarde(1) = 1; Factor(0, 1); Bedrag(Bedragen::OnroerendWoz, 1); }},
      {70, 7, kOnr, {70}, [] { NlHuis(); Antw(Antwoorden::OnrZaakVerhuurd, "j"); }},
      {71, 9, kOnr, {71}, [] { NlHuis(); Antw(Antwoorden::OnrZaakVerhuurd, "j"); Bedrag(Bedragen::OnrZaakJaarhuur, 1000); }},
      {72, 8, kOnr, {72}, [] { NlHuis(); Antw(Antwoorden::OnrZaakVerhuurd, "j"); Bedrag(Bedragen::OnrZaakJaarhuur, 1000); Bedrag(Bedragen::OnrZaakM2Totaal, 100); }},
      {73, 7, kOnr, {73}, [] { NlHuis(); Antw(Antwoorden::OnrZaakErfpacht, "j"); }},
      {74, 7, kOnr, {74}, [] { NlHuis(); Antw(Antwoorden::OnrZaakVruchtgebruik, "j"); }},
      {75, 9, kOnr, {75}, [] { NlHuis(); Bedrag(Bedragen::OnrZaakKoopsom, 100); Bedrag(Bedragen::OnrZaakKoopsomKwijt, 200); }},
      {76, 9, kOnr, {76}, [] { Bedrag(Bedragen::NswWaardeSchenking, 5000); }},
      {77, 9, "Schenking\\Natuur", {77}, [] { Antw(Antwoorden::OnrZaakSoort, "l"); }},
      {78, 9, kOnr, {78}, [] { Landgoed(); NlHuis(); }},
      {79, 7, "Schenking\\Natuur", {79}, [] { Landgoed(); Tekst(Teksten::NswDatumAanvraag, "01012020"); }},
      {80, 7, "Schenking\\Natuur", {80}, [] { Landgoed(); Bedrag(Bedragen::NswWevSom, 100000); Bedrag(Bedragen::NswBwSom, 95000); }},
      {81, 7, "Schenking\\Natuur", {81}, [] { Landgoed(); Bedrag(Bedragen::NswWevSom, 100000); Bedrag(Bedragen::NswBwSom, 50000); }},
      {82, 9, kOnr, {82}, [] { Bedrag(Bedragen::OnrZaakEigendomTeller, 1); }},
      {82, 9, kOnr, {82}, [] { Bedrag(Bedragen::OnrZaakEigendomNoemer, 3); }},
      {83, 9, "Schenking\\Eff", {83}, [] { Aangifte().VermogensGroepen.Waarde(2) = 1000; Groep(Groepen::EffSoort, "aandelen"); }},
      {84, 9, "Schenking\\Eff", {84}, [] { Aangifte().VermogensGroepen.Waarde(5) = 1000; }},
      {85, 9, kPer, {85}, [] { Bedrag(Bedragen::PeriodiekWaarde, 1200); }},
      {86, 9, kPer, {86}, [] { Periodiek(); Tekst(Teksten::DatumSchenking, "01062021"); Tekst(Teksten::PeriodiekBegin, "01052021"); }},
      {87, 9, kPer, {87}, [] { Periodiek(); Tekst(Teksten::PeriodiekBegin, "01062021"); Tekst(Teksten::PeriodiekEinde, "01012021"); }},
      {88, 9, kPer, {88}, [] { Periodiek(); Tekst(Teksten::PeriodiekBsn1, "123"); }},
      {89, 8, kPer, {89}, [] { Periodiek(); Tekst(Teksten::PeriodiekBsn1, "111222333"); }},
      {89, 9, kPer, {89}, [] { Periodiek(); Tekst(Teksten::PeriodiekBsn1, "111222333"); }, LetOpVerzenden},
      {90, 9, kPer, {90}, [] { Periodiek(); Tekst(Teksten::PeriodiekBsn2, "123"); }},
      {91, 8, kPer, {91}, [] { Periodiek(); Tekst(Teksten::PeriodiekBsn2, "111222333"); }},
      {92, 9, kPer, {92}, [] { Periodiek(); Tekst(Teksten::DatumSchenking, "01062021"); Tekst(Teksten::PeriodiekBsn1, "111222333"); Tekst(Teksten::PeriodiekGebDat1, "02062021"); }},
      {93, 9, kPer, {93}, [] { Periodiek(); Tekst(Teksten::DatumSchenking, "01062021"); Tekst(Teksten::PeriodiekBsn2, "111222333"); Tekst(Teksten::PeriodiekGebDat2, "02062021"); }},
      {94, 8, "Personalia\\APV", {94}, [] { Groep(Groepen::ApvRechtsvorm, "BV"); }},
      {95, 9, kOnd, {95}, [] { Bor(BorData::WaardeVerkregenDeel, 10000); }},
      {96, 9, kOnd, {96, 97, 98, 99}, [] { Bor(BorData::ConsInSchenking, 500); }},
      {97, 8, kOnd, {97}, [] { Bedrijf(); Tekst(Teksten::OndRechtsvorm, "GmbH"); }},
      {98, 8, kOnd, {98}, [] { Bedrijf(); Tekst(Teksten::OndBsnRsin, ""); }},
      {99, 9, kOnd, {99}, [] { Bedrijf(); Tekst(Teksten::OndNaam, ""); }},
      {100, 8, kOnd, {100}, [] { Bedrijf(); Antw(Antwoorden::UitstelBetaling, "j"); }},
      {101, 8, "Schenking\\Ondernemingsvermogen - 2", {101}, [] { Faciliteit(); Antw(Antwoorden::Vooroverleg, ""); }},
      {102, 8, kOnd, {102}, [] { Faciliteit(); Antw(Antwoorden::UitstelBetaling, ""); }},
      {103, 8, "Schenking\\Ondernemingsvermogen - 3", {103}, [] { Faciliteit(); Bor(BorData::TbsWaarde, 1000); Bor(BorData::TbsTeller, 3); Bor(BorData::TbsNoemer, 2); }},
      {103, 8, "Schenking\\Ondernemingsvermogen - 3", {103}, [] { Faciliteit(); Bor(BorData::TbsWaarde, 1000); Bor(BorData::TbsNoemer, 2); }},
      {104, 8, kOnd, {104}, [] { Faciliteit(); Bor(BorData::HeleLiquidatiewaarde, 100); Bor(BorData::Beleggingsvermogen, 200); }},
      {105, 8, kOnd, {105}, [] { Faciliteit(); Bor(BorData::Verkrijgingsprijs, 100); }},
      {106, 7, kOnd, {106}, [] { Faciliteit(); Antw(Antwoorden::AanmerkelijkBelang, "j"); Bor(BorData::Verkrijgingsprijs, 100000); Bor(BorData::KoopsomVerkregenDeel, 1250000); }},
      {107, 7, kOnd, {107}, [] { Faciliteit(); Antw(Antwoorden::AanmerkelijkBelang, "j"); Bor(BorData::Verkrijgingsprijs, 100000); Bor(BorData::DeelTeller, 5000); Bor(BorData::DeelNoemer, 10000); Bor(BorData::BeleggingenNietBOR, 300000); }},
      {108, 9, "Schenking\\Ondernemingsvermogen - 3", {108},
       [] { Faciliteit(); Bor(BorData::TbsWaarde, 1000); Bor(BorData::TbsTeller, 1); Bor(BorData::TbsNoemer, 2); Tekst(Teksten::TbsStraat, "Molenweg"); Tekst(Teksten::TbsPostcode, "1234AB"); }},
      {109, 8, kAnd, {109}, [] { OpPapier(); Factor(10, 0); Antw(Antwoorden::SopRente, ""); }},
      {110, 8, kAnd, {110}, [] { OpPapier(); Antw(Antwoorden::SopRente, ""); }},
      {111, 9, kAnd, {111}, [] { OpPapier(); Tekst(Teksten::SopDatumOpeisbaar, ""); }},
      {112, 9, kAnd, {112}, [] { OpPapier(); Tekst(Teksten::SopDatumAkte, ""); }},
      {113, 9, kAnd, {113}, [] { OpPapier(); Tekst(Teksten::SopDatumOpeisbaar, "01012021"); }},
      {114, 7, kAnd, {114}, [] { OpPapier(); Tekst(Teksten::SopDatumAkte, "01062020"); }},
      {115, 9, kAnd, {115}, [] { Bedrag(Bedragen::RoerendeZaak, 1000); Groep(Groepen::ZaakSoort, "auto"); }},
      {116, 9, kAnd, {116}, [] { Aangifte().VermogensGroepen.Waarde(3) = 1000; }, LetOpVerzenden},
      {117, 9, "Schenking\\Belast", {117}, [] { Bedrag(Bedragen::BuitenlandGeheven, 100); Tekst(Teksten::EldersLandcode, "xx"); }},
      {118, 9, "Schenking\\Overzicht", {118}, [] { Antw(Antwoorden::Vrijstellingscode, "c"); Antw(Antwoorden::WoningStudie, "w"); }},
      {119, 9, "Historie", {119}, [] { Tekst(Teksten::DatumSchenking, "01062021"); Aangifte().EerdereSchenkingen.Record(7).SchenkDatum() = "01062021"; }},
      {120, 9, "Personalia\\Schenker", {120}, [] { Antw(Antwoorden::Vrijstellingscode, "i"); Antw(Antwoorden::Herroepbaar, "j"); }},
      {121, 8, "Schenking\\Overzicht", {121}, [] { Bedrag(Bedragen::VrijstellingGrens2, 100); Bedrag(Bedragen::WaardeSchenking, 50); }},
      {122, 9, "Personalia\\Schenker", {122}, [] { Antw(Antwoorden::Vrijstellingscode, "d"); Tekst(Teksten::DatumSchenking, "01012017"); }},
      {123, 8, "", {123}, [] { Tekst(Teksten::CorrTelefoon, "123456789"); }, LetOpVerzenden},
      {124, 8, "", {124}, [] { Tekst(Teksten::CorrTelefoon, "123456789"); }},
      {125, 8, "", {125}, [] { Tekst(Teksten::CorrEmail, "a@b"); }, LetOpVerzenden},
      {126, 9, "", {126}, [] { Tekst(Teksten::CorrEmail, "a@b"); }},
  };
  return g;
}

// Cases that look like a fault and are none; each draws no rule of 58 to 130.
const std::vector<std::pair<const char*, std::function<void()>>>& Onschuldig() {
  // Setups near a rule's edge that must stay silent. Examples are lower-case "nld", a 1/2 share,
  // an estate at exactly 75% of 100000, earlier gift dates before this gift, and a telephone of
  // ten digits and a hyphen.
  static const std::vector<std::pair<const char*, std::function<void()>>> g = {
      {"Dutch house", NlHuis},
      {"nld is Dutch, but not NLD", [] { NlHuis(); Groep(Groepen::OnrLandcode, "nld"); Groep(Groepen::OnrPostcode, "12"); }},
      {"no address, cadastral data", [] { Aangifte().VermogensGroepen.Waarde(1) = 1; Factor(0, 1); Bedrag(Bedragen::OnroerendWoz, 1); Groep(Groepen::OnrKadastraal, "A 12"); }},
      {"tiny share", [] { NlHuis(); Factor(0, -0.5L); }},
      {"ownership share 1/2", [] { Bedrag(Bedragen::OnrZaakEigendomTeller, 1); Bedrag(Bedragen::OnrZaakEigendomNoemer, 2); }},
      {"estate at 75%", [] { Landgoed(); Bedrag(Bedragen::NswWevSom, 100000); Bedrag(Bedragen::NswBwSom, 75000); }},
      {"periodic benefit with an end", Periodiek},
      {"periodic dates in order", [] { Periodiek(); Tekst(Teksten::DatumSchenking, "01062021"); Tekst(Teksten::PeriodiekBegin, "01062021"); }},
      {"securities kind obl", [] { Aangifte().VermogensGroepen.Waarde(2) = 1; Groep(Groepen::EffSoort, "obl"); }},
      {"APV named", [] { Groep(Groepen::ApvRechtsvorm, "BV"); Groep(Groepen::ApvNaam, "Holding"); }},
      {"business", Bedrijf},
      {"business with the holding requirement", [] { Bedrijf(); Antw(Antwoorden::Kwijtschelding, "j"); Antw(Antwoorden::Bezitseis, "j"); }},
      {"relief block", Faciliteit},
      {"relief flag without business", [] { Aangifte().Berekening.BorRentedragend = true; }},
      {"relief fraction 1/2", [] { Faciliteit(); Bor(BorData::TbsWaarde, 1000); Bor(BorData::TbsTeller, 1); Bor(BorData::TbsNoemer, 2); }},
      {"building abroad", [] { Faciliteit(); Bor(BorData::TbsWaarde, 1); Bor(BorData::TbsTeller, 1); Bor(BorData::TbsNoemer, 1); Tekst(Teksten::TbsStraat, "x"); Tekst(Teksten::TbsLandcode, "BEL"); }},
      {"gift on paper", OpPapier},
      {"other assets, kind typed in part", [] { Bedrag(Bedragen::RoerendeZaak, 1); Groep(Groepen::ZaakSoort, "inboedel"); }},
      {"other assets of a known kind", [] { Aangifte().VermogensGroepen.Waarde(3) = 1000; Groep(Groepen::ZaakSoort, "OVERIG"); }},
      {"other assets specified", [] { Aangifte().VermogensGroepen.Waarde(3) = 1000; Groep(Groepen::ZaakOmschrijving1, "Schilderij"); }},
      {"foreign tax in Germany", [] { Bedrag(Bedragen::BuitenlandGeheven, 100); Tekst(Teksten::EldersLandcode, "deu"); }},
      {"study exemption", [] { Antw(Antwoorden::Vrijstellingscode, "c"); Antw(Antwoorden::WoningStudie, "s"); }},
      {"study exemption, S", [] { Antw(Antwoorden::Vrijstellingscode, "c"); Antw(Antwoorden::WoningStudie, "S"); }},
      {"earlier gift before", [] { Tekst(Teksten::DatumSchenking, "01062021"); Aangifte().EerdereSchenkingen.Record(1).SchenkDatum() = "31052021"; }},
      {"supplementary exemption in 2016", [] { Antw(Antwoorden::Vrijstellingscode, "d"); Tekst(Teksten::DatumSchenking, "31122016"); }},
      {"ten digits and a hyphen", [] { Tekst(Teksten::CorrTelefoon, "020-1234567"); }},
  };
  return g;
}

// Runs every row and then every harmless setup on one fixture return, so each iteration wipes the
// return first.
TEST_F(ChecksTest, AssetRulesEachCase) {
  for (const Geval& g : Gevallen()) {
    SCOPED_TRACE("rule " + std::to_string(g.regel) + " mode " + std::to_string(g.modus));
    Aangifte().Wis();
    // Reset after each wipe, as in SetUp, because Faciliteit rows turn the relief flag on.
    Aangifte().Berekening.BorRentedragend = false;
    g.zet();
    const auto m = Controleer(g.modus);
    // Comparing the whole set makes any extra rule drawn by the setup fail the row, not just a
    // missing one.
    EXPECT_EQ(RegelSet(m, 58, 130), g.verwacht);
    const auto melding = Regel(m, g.regel);
    // Regel gives nothing when the rule appears zero times or more than once, so this also
    // requires exactly one message.
    ASSERT_TRUE(melding.has_value());
    EXPECT_EQ(melding->Ernst, g.ernst);
    EXPECT_EQ(melding->Link, g.link);
  }
  for (const auto& [naam, zet] : Onschuldig()) {
    Aangifte().Wis();
    Aangifte().Berekening.BorRentedragend = false;
    zet();
    // Harmless setups must draw nothing in both show and send modes.
    for (int modus : {LetOpTonen, LetOpVerzenden})
      EXPECT_EQ(RegelSet(Controleer(modus), 58, 130), (std::set<int>{})) << naam << " mode " << modus;
  }
  // Unspecified other assets only stop a send.
  Aangifte().Wis();
  // The same value that row 116 draws in send mode stays silent in show mode.
  Aangifte().VermogensGroepen.Waarde(3) = 1000;
  EXPECT_EQ(RegelSet(Controleer(LetOpTonen), 58, 130), (std::set<int>{}));
}

// Every rule of 58 to 130 draws its message on its own case; no text holds UTF-8 bytes read as
// Windows-1252, so an accented literal without the code-page conversion shows up here.
TEST_F(ChecksTest, AssetRuleTextsAreWindows1252) {
  // Collects every rule number seen, so the loop at the end can require that each of 58 to 130 is
  // drawn somewhere.
  std::set<int> gezien;
  for (const Geval& g : Gevallen()) {
    Aangifte().Wis();
    Aangifte().Berekening.BorRentedragend = false;
    g.zet();
    const auto m = Controleer(g.modus);
    ExpectWindows1252(m);
    for (const auto& x : m) gezien.insert(x.Regel);
  }
  // Rules 127 to 130 need a signing date. It sits in text field 18 for 2018 and in field 114 for
  // later years, as SigningDate shows. Three values are tried: empty, a written date, and a date
  // after today.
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
  // Restored so later checks on this return use the default year text.
  Aangifte().Berekening.Parameters.JaarTekst = "2021";
  for (int regel = 58; regel <= 130; ++regel) EXPECT_TRUE(gezien.count(regel)) << "no case draws rule " << regel;
  // Checks the detector itself: the two-byte UTF-8 pair C3 A9 is flagged, while a single
  // Windows-1252 byte E9 is not.
  EXPECT_TRUE(HeeftUtf8Reeks("postcode \xC3\xA9n huisnummer"));
  EXPECT_FALSE(HeeftUtf8Reeks("postcode \xE9n huisnummer"));
}

// A German property with cadastral data and a WOZ value draws only 64 and 66, and each message
// quotes the offending value and the country code. The double space in the rule 66 text is part of
// the expected output.
TEST_F(ChecksTest, ForeignRealEstate) {
  Aangifte().VermogensGroepen.Waarde(1) = 300000;
  Groep(Groepen::OnrStraat, "Hauptstrasse");
  Groep(Groepen::OnrHuisnr, "5");
  Groep(Groepen::OnrPlaats, "Berlin");
  Groep(Groepen::OnrKadastraal, "Flur 3");
  Groep(Groepen::OnrLandcode, "DEU");
  Bedrag(Bedragen::OnroerendWoz, 250000);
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
  Groep(Groepen::OnrStraat, "Kerkstraat");
  Groep(Groepen::OnrHuisnr, "1");
  Groep(Groepen::OnrPostcode, "1234AB");
  Groep(Groepen::OnrPlaats, "Ons Dorp");
  Groep(Groepen::OnrKadastraal, "A 12");
  // Lower-case "nld" passes the Dutch address rules, yet the foreign rules compare with "NLD"
  // exactly, so 64 and 66 still fire.
  Groep(Groepen::OnrLandcode, "nld");
  Bedrag(Bedragen::OnroerendWoz, 200000);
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
  Bedrag(Bedragen::OnroerendWev, 100000);
  Factor(0, 100);
  // "xyz" draws the wrong-code rules 60 and 63 and the severity-8 rule 61. The stored code stays
  // "xyz" because the test runs on a copy.
  Groep(Groepen::OnrLandcode, "xyz");
  const auto m = Controleer();
  EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{60, 61, 63}));
  EXPECT_EQ(*Regel(m, 60), (TLetOpMelding{60, 9, "Landcode onroerende zaak (xyz) onjuist", kOnr}));
  EXPECT_EQ(Regel(m, 61)->Ernst, 8);
  EXPECT_EQ(*Regel(m, 63), (TLetOpMelding{63, 9, "Onr. Zaken: Landcode onroerende zaak (xyz): onjuist !", kOnr}));
  EXPECT_EQ(Aangifte().VermogensGroepen.Regel(1, 8).Waarde(), "xyz");

  // The code is trimmed for the length test and the message.
  Groep(Groepen::OnrLandcode, " DE ");
  EXPECT_EQ(Regel(Controleer(), 62)->Tekst,
            "Onr. Zaken: Landcode onroerende zaak (DE): indien ingevuld -> exact 3 lang!");
}

TEST_F(ChecksTest, OwnershipShareNeedsBothParts) {
  const struct {
    int32_t teller, noemer;
    bool regel82;
  } gevallen[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}, {1, 2, false}};
  for (const auto& g : gevallen) {
    Bedrag(Bedragen::OnrZaakEigendomTeller, g.teller);
    Bedrag(Bedragen::OnrZaakEigendomNoemer, g.noemer);
    const auto m = Controleer();
    EXPECT_EQ(Regel(m, 82).has_value(), g.regel82) << g.teller << "/" << g.noemer;
  }
  Bedrag(Bedragen::OnrZaakEigendomTeller, 1);
  Bedrag(Bedragen::OnrZaakEigendomNoemer, 0);
  EXPECT_EQ(*Regel(Controleer(), 82),
            (TLetOpMelding{82, 9, "Onr. zaken: Vul teller en noemer van \"Deel in eigendom overgedragen\" in!", kOnr}));
}

TEST_F(ChecksTest, CorrespondentTelephoneAndEmail) {
  // Ten digits with a hyphen pass in both modes, while seven digits fail.
  Tekst(Teksten::CorrTelefoon, "020-1234567");
  for (int modus : {LetOpTonen, LetOpVerzenden}) EXPECT_EQ(RegelSet(Controleer(modus), 58, 130), (std::set<int>{}));
  Tekst(Teksten::CorrTelefoon, "1234567");
  // The same short number gives rule 124 in show mode and rule 123 in send mode. The send-mode
  // text says the number will not be sent.
  EXPECT_EQ(*Regel(Controleer(LetOpTonen), 124),
            (TLetOpMelding{124, 8, "Tel.nummer correspondent (1234567) niet 10 lang, mogelijk onjuist?", ""}));
  EXPECT_EQ(*Regel(Controleer(LetOpVerzenden), 123),
            (TLetOpMelding{123, 8,
                           "Tel.nummer correspondent (1234567) niet 10 lang (dus onjuist?) - wordt nu NIET verstuurd",
                           ""}));
  Tekst(Teksten::CorrTelefoon, "");
  Tekst(Teksten::CorrEmail, "jan@");
  // For the email address, print mode gives rule 126 at severity 9, and send mode gives rule 125
  // at severity 8 with the not-sent text.
  EXPECT_EQ(*Regel(Controleer(LetOpAfdrukken), 126),
            (TLetOpMelding{126, 9, "Emailadres correspondent (jan@) onjuist !", ""}));
  EXPECT_EQ(*Regel(Controleer(LetOpVerzenden), 125),
            (TLetOpMelding{125, 8, "Emailadres correspondent (jan@) onjuist - wordt nu NIET verstuurd", ""}));
}

TEST_F(ChecksTest, EarlierGiftsNotBeforeThisOne) {
  // Earlier gifts on the same day or later each draw rule 119, in record order. The record dated
  // 15052021 lies before this gift and stays silent.
  Tekst(Teksten::DatumSchenking, "01062021");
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

  // r%9+1 runs 2 to 9, then 1, and repeats, giving dates from 01072021 to 09072021. All lie after
  // 01062021, so all 20 records draw one message each.
  for (int r = 1; r <= 20; ++r) Aangifte().EerdereSchenkingen.Record(r).SchenkDatum() = "0" + std::to_string(r % 9 + 1) + "072021";
  EXPECT_EQ(VanRegel(Controleer(), 119).size(), 20u);
}

TEST_F(ChecksTest, BusinessSuccession) {
  // No kind of business chosen: rule 95 stops rule 96, and the further amount opens the block.
  Antw(Antwoorden::OndernemingsVermogen, "n");
  Antw(Antwoorden::AanmerkelijkBelang, "n");
  Bor(BorData::WaardeVerkregenDeel, 10000);
  Bor(BorData::ConsInSchenking, 500);
  auto m = Controleer();
  EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{95, 97, 98, 99}));
  EXPECT_EQ(*Regel(m, 97), (TLetOpMelding{97, 8, "Onjuiste rechtsvorm onderneming () ingevuld", kOnd}));
  EXPECT_EQ(Regel(m, 98)->Ernst, 8);
  EXPECT_EQ(Regel(m, 99)->Ernst, 9);

  Aangifte().Wis();
  Faciliteit();
  Antw(Antwoorden::AanmerkelijkBelang, "j");
  Bor(BorData::Verkrijgingsprijs, 100000);
  // The acquisition price of 100000 is below the transferred purchase sum of 1250000. Amounts in
  // the text carry dots as thousands separators.
  Bor(BorData::KoopsomVerkregenDeel, 1250000);
  m = Controleer();
  EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{106}));
  EXPECT_EQ(*Regel(m, 106),
            (TLetOpMelding{106, 7, "Verkrijgingsprijs (100.000) is lager dan koopsom overgedragen deel (1.250.000) ?",
                           kOnd}));

  Bor(BorData::KoopsomVerkregenDeel, 0);
  // 5000/10000 of 300000 gives 150000, above the acquisition price of 100000, so rule 107 fires.
  Bor(BorData::DeelTeller, 5000);
  Bor(BorData::DeelNoemer, 10000);
  Bor(BorData::BeleggingenNietBOR, 300000);
  m = Controleer();
  EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{107}));
  EXPECT_EQ(Regel(m, 107)->Tekst,
            "Verkrijgingsprijs (100.000) is lager dan overgedragen niet-onder-BOR-vallend-beleggingsvermogen (150.000) ?");

  // Amounts whose product leaves 32 bits.
  Bor(BorData::DeelTeller, 2000000000);
  Bor(BorData::DeelNoemer, 1);
  Bor(BorData::BeleggingenNietBOR, 3);
  EXPECT_EQ(Regel(Controleer(), 107)->Tekst,
            "Verkrijgingsprijs (100.000) is lager dan overgedragen niet-onder-BOR-vallend-beleggingsvermogen "
            "(6.000.000.000) ?");

  // Without the relief flag the relief rules are silent.
  Aangifte().Berekening.BorRentedragend = false;
  EXPECT_EQ(RegelSet(Controleer(), 58, 130), (std::set<int>{}));
  EXPECT_EQ(Regel(Controleer(), 103), std::nullopt);
  Bor(BorData::TbsWaarde, 1000);
  Bor(BorData::TbsTeller, 3);
  Bor(BorData::TbsNoemer, 2);
  Aangifte().Berekening.BorRentedragend = true;
  EXPECT_EQ(Regel(Controleer(), 103)->Tekst, " BOR - TBS-pand: breuk (3/2) nog niet juist ingevuld ");
}

TEST_F(ChecksTest, MultiLineAndQuotedTexts) {
  // Rules 118 and 122 each give two lines joined by CRLF, with quotes inside the text.
  Antw(Antwoorden::Vrijstellingscode, "c");
  Antw(Antwoorden::WoningStudie, "w");
  EXPECT_EQ(Regel(Controleer(), 118)->Tekst,
            "Bij kiezen voor vrijstelling ivm dure studie (c), kies S bij \"Tbv woning of studie\"\r\n"
            "Kies anders vrijstelling h voor de eigenwoningvrijstelling");
  Antw(Antwoorden::Vrijstellingscode, "d");
  Tekst(Teksten::DatumSchenking, "01062021");
  EXPECT_EQ(Regel(Controleer(), 122)->Tekst,
            "Aanvullende verhoogde vrijstelling is vanaf 2017 niet meer toepasbaar!\r\n"
            "Kies h, i of j voor de eigen woning vrijstelling");
  Bedrag(Bedragen::BuitenlandGeheven, 100);
  Tekst(Teksten::EldersLandcode, "xx");
  // The check upper-cases the foreign-tax country code both in the message and in the stored
  // field.
  EXPECT_EQ(Regel(Controleer(), 117)->Tekst, "Landcode elders belast  (XX) niet OK");
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(Teksten::EldersLandcode).Waarde(), "XX");
  // With no foreign tax the code is not tested, so the stored lower-case value stays as it was.
  Bedrag(Bedragen::BuitenlandGeheven, 0);
  Tekst(Teksten::EldersLandcode, "yy");
  Controleer();
  EXPECT_EQ(Aangifte().AangifteTeksten.Tekst(Teksten::EldersLandcode).Waarde(), "yy") << "no foreign tax, no test";
}

TEST_F(ChecksTest, SigningDate) {
  const struct {
    const char* jaar;
    int slot;
  } jaren[] = {{"2019", 114}, {"2018", 18}};
  // The signing date field differs by year, so each year writes its own slot after a wipe.
  for (const auto& j : jaren) {
    SCOPED_TRACE(j.jaar);
    Aangifte().Wis();
    Aangifte().Berekening.Parameters.JaarTekst = j.jaar;
    auto m = Controleer();
    // With no signing date, show mode draws only rule 127.
    EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{127}));
    EXPECT_EQ(*Regel(m, 127),
              (TLetOpMelding{127, 8, "Aangifte is niet ondertekend (datum ontbreekt) !", "Personalia\\Ondertekening"}));

    // A written date draws rule 128 at severity 2, which quotes it. It is also read as 06062021,
    // after today, so rule 129 fires in print mode too.
    Tekst(j.slot, "6 juni 2021");
    m = Controleer(LetOpAfdrukken);
    EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{128, 129}));
    EXPECT_EQ(*Regel(m, 128), (TLetOpMelding{128, 2, "Ondertekendatum 6 juni 2021", ""}));
    EXPECT_EQ(*Regel(m, 129),
              (TLetOpMelding{129, 8, "Datum ondertekening (6 juni 2021 / 06062021) ligt na vandaag (01062021)? !",
                             "Personalia\\Ondertekening"}));

    // "Vandaag" and a written date equal to today draw only the quoting rule 128.
    Tekst(j.slot, "Vandaag");
    EXPECT_EQ(RegelSet(Controleer(), 58, 130), (std::set<int>{128}));
    Tekst(j.slot, "1 juni 2021");
    EXPECT_EQ(RegelSet(Controleer(), 58, 130), (std::set<int>{128}));

    // A numeric date after today draws rule 130 alone, while today's date draws nothing.
    Tekst(j.slot, "02062021");
    m = Controleer();
    EXPECT_EQ(RegelSet(m, 58, 130), (std::set<int>{130}));
    EXPECT_EQ(Regel(m, 130)->Tekst, "Datum ondertekening (02062021) ligt na vandaag (01062021)? !");
    Tekst(j.slot, "01062021");
    EXPECT_EQ(RegelSet(Controleer(), 58, 130), (std::set<int>{}));

    // In send mode a missing signing date draws no rule from this range.
    Tekst(j.slot, "");
    EXPECT_EQ(RegelSet(Controleer(LetOpVerzenden), 58, 130), (std::set<int>{}));
  }
  Aangifte().Berekening.Parameters.JaarTekst = "2021";
  // With year 2021 and no date, none of rules 127 to 130 fires.
  EXPECT_EQ(RegelSet(Controleer(), 58, 130), (std::set<int>{}));
}

TEST_F(ChecksTest, AssetRulesComeAfterRule57AndBeforeTheTotal) {
  SchoneAangifte();
  // A gift date after today draws rule 57, listed before the asset rules. The short telephone
  // draws 124 after it.
  Tekst(Teksten::DatumSchenking, "02062021");
  Tekst(Teksten::CorrTelefoon, "1234567");
  BerekenAangifte(Aangifte());
  const auto m = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].Regel, 57);
  EXPECT_EQ(m[1].Regel, 124);
  // With today's gift date, the messages are 124 followed by the total line, rule 0, which comes
  // after the asset rules.
  Tekst(Teksten::DatumSchenking, "01062021");
  const auto m2 = ControleerAangifte(Aangifte(), LetOpTonen, Vandaag);
  ASSERT_EQ(m2.size(), 2u);
  EXPECT_EQ(m2[0].Regel, 124);
  EXPECT_EQ(m2[1].Regel, 0);
}

}  // namespace
}  // namespace vyn::test
