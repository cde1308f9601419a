/*
 * Tests the yearly tax table: JaarParametersVan picks the amounts for a year, BerekenTarief
 * applies the two brackets and a surcharge, and BewaarTariefDetails copies the breakdown into the
 * amounts of a return. LeeftijdOpDatum and LeeftijdEenmaligOk work on DDMMYYYY date strings.
 * Expected amounts are written out by hand, so a change to the table or to rounding shows up here
 * first.
 */
#include "app/return/tax_parameters.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/return/return_data.h"
#include "tools/core/errors.h"

namespace vyn {
namespace {

// A few amounts per year, each looked up by hand; the tariff and exemption tests below cover how
// they are used.
using TVeld = int32_t TJaarParameters::*;
// One looked-up amount: the year, the TJaarParameters field it is read through, and its expected
// value.
struct Bedrag {
  int32_t jaar;
  TVeld veld;
  int32_t waarde;
};

// Short names for the member pointers used in the tables below.
constexpr auto Schijf = &TJaarParameters::Schijfgrens;
constexpr auto Kind = &TJaarParameters::VrijstellingKind;
constexpr auto Eenmalig = &TJaarParameters::VrijstellingEenmalig;
constexpr auto Aanvullend = &TJaarParameters::VrijstellingAanvullend;
constexpr auto NaEenmalig = &TJaarParameters::VrijstellingWoningNaEenmalig;
constexpr auto Woning = &TJaarParameters::VrijstellingWoning;
constexpr auto Bor = &TJaarParameters::BorDrempel;

TEST(JaarParametersVan, EachYearHasItsOwnAmounts) {
  const Bedrag bedragen[] = {
      {2021, Schijf, 128751}, {2021, Kind, 6604},      {2021, Woning, 105302},   {2021, Aanvullend, 0},
      {2021, Bor, 1119845},   {2020, Schijf, 126723},  {2020, NaEenmalig, 28657}, {2019, Eenmalig, 26040},
      {2019, Woning, 102010}, {2018, Aanvullend, 27871}, {2018, NaEenmalig, 47198}, {2017, Woning, 100000},
      {2017, Kind, 5320},     {2014, Woning, 100000},  {2012, Schijf, 115708},  {2011, Schijf, 118708},
      {2010, Bor, 1000000},   {2010, Kind, 5000},
  };
  for (const Bedrag& b : bedragen) {
    SCOPED_TRACE(b.jaar);
    const TJaarParameters p = JaarParametersVan(b.jaar);
    // Besides the field under test, every looked-up row also carries the year, the year as text,
    // and a BorFactor of 0.83.
    EXPECT_EQ(p.*b.veld, b.waarde);
    EXPECT_EQ(p.Jaar, b.jaar);
    EXPECT_EQ(p.JaarTekst, std::to_string(b.jaar));
    EXPECT_EQ(p.BorFactor, 0.83L);
  }
}

TEST(JaarParametersVan, OlderYearsKeepTheOwnHomeAmountAfterAOneTimeGift) {
  // 2010 to 2016 have no amount of their own; that of the year before stays.
  for (int32_t vorig : {2018, 2021}) {
    for (int32_t jaar = 2010; jaar <= 2016; ++jaar) {
      SCOPED_TRACE(testing::Message() << vorig << " then " << jaar);
      const TJaarParameters eerder = JaarParametersVan(vorig);
      // The second argument is the row of an earlier lookup; it supplies the own-home amount that
      // these years lack.
      const TJaarParameters p = JaarParametersVan(jaar, eerder);
      EXPECT_EQ(p.VrijstellingWoningNaEenmalig, eerder.VrijstellingWoningNaEenmalig);
      EXPECT_EQ(p.JaarTekst, std::to_string(jaar));
    }
  }
}

TEST(JaarParametersVan, YearsOutsideTheTableTakeThe2021Row) {
  const TJaarParameters k2021 = JaarParametersVan(2021);
  auto ExpectRij = [](const TJaarParameters& p, const TJaarParameters& r) {
    for (TVeld v : {Schijf, Kind, Eenmalig, &TJaarParameters::VrijstellingStudie, Aanvullend, NaEenmalig,
                    &TJaarParameters::VrijstellingAlgemeen, Woning, Bor})
      EXPECT_EQ(p.*v, r.*v);
  };
  // 2009 lies before the table, so it gets the 2021 amounts and even reports 2021 as its year.
  TJaarParameters p = JaarParametersVan(2009, JaarParametersVan(2012));
  ExpectRij(p, k2021);
  EXPECT_EQ(p.Jaar, 2021);
  EXPECT_EQ(p.JaarTekst, "2021");

  p = JaarParametersVan(2030, JaarParametersVan(2012));
  ExpectRij(p, k2021);
  EXPECT_EQ(p.Jaar, 2030);  // a later year is kept as asked
  EXPECT_EQ(p.JaarTekst, "2030");
}

TEST(EigenWoningVrijstelling, OnlyTheYearsWithAnOwnHomeExemption) {
  // Only 2017 to 2021 have an own-home exemption; every other year, including 0, gives 0.
  const std::pair<int32_t, int32_t> gevallen[] = {{2016, 0},      {2017, 100000}, {2018, 100800}, {2019, 102010},
                                                  {2020, 103643}, {2021, 105302}, {2022, 0},      {0, 0}};
  for (auto [jaar, bedrag] : gevallen) EXPECT_EQ(EigenWoningVrijstelling(jaar), bedrag) << jaar;
}

struct TariefGeval {
  // Tax group, taxable amount, surcharge percentage and expected total, plus the expected
  // breakdown.
  int32_t groep, belastbaar, toeslag, totaal;
  TTariefDetails details;
};

TEST(BerekenTarief, BracketsSurchargeAndDetails) {
  // Worked case: group 2 on 200000 taxes 128751 at 30% (38625.3, so 38625) and the remaining 71249
  // at 40% (28499.6, so 28499), for 67124. An 80% surcharge adds 53699 (from 53699.2), giving
  // 120823. Fractions are dropped at each step, so 1 euro above the bracket in group 1 adds
  // nothing. A negative amount gives zero tax but keeps the rates, and group 0 clears everything.
  const TariefGeval gevallen[] = {
      {2, 200000, 0, 67124, {38625, 28499, 0, 128751, 71249, 30, 40}},
      {2, 200000, 80, 120823, {38625, 28499, 53699, 128751, 71249, 30, 40}},
      {1, 128751, 0, 12875, {12875, 0, 0, 128751, 0, 10, 20}},
      {1, 128752, 0, 12875, {12875, 0, 0, 128751, 1, 10, 20}},
      // exact products never lose a euro: 30% of 10 is 3, 20% of 500 is 100
      {2, 10, 0, 3, {3, 0, 0, 10, 0, 30, 40}},
      {1, 129251, 0, 12975, {12875, 100, 0, 128751, 500, 10, 20}},
      {1, 1000, 80, 180, {100, 0, 80, 1000, 0, 10, 20}},
      {1, -5000, 80, 0, {0, 0, 0, 0, 0, 10, 20}},
      {0, 200000, 80, 0, {}},
      {2, INT32_MAX, 80, 1546165049, {38625, 858941958, 687184466, 128751, 2147354896, 30, 40}},
  };
  for (const TariefGeval& g : gevallen) {
    SCOPED_TRACE(testing::Message() << g.groep << " " << g.belastbaar << " " << g.toeslag);
    // Every field starts at 1, so the checks also prove that BerekenTarief overwrites each one,
    // including with zeros.
    TTariefDetails d{1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(BerekenTarief(JaarParametersVan(2021), g.groep, g.belastbaar, g.toeslag, d), g.totaal);
    EXPECT_EQ(d.BelastingEersteSchijf, g.details.BelastingEersteSchijf);
    EXPECT_EQ(d.BelastingBovenSchijf, g.details.BelastingBovenSchijf);
    EXPECT_EQ(d.Toeslag, g.details.Toeslag);
    EXPECT_EQ(d.BedragEersteSchijf, g.details.BedragEersteSchijf);
    EXPECT_EQ(d.BedragBovenSchijf, g.details.BedragBovenSchijf);
    EXPECT_EQ(d.TariefEersteSchijf, g.details.TariefEersteSchijf);
    EXPECT_EQ(d.TariefBovenSchijf, g.details.TariefBovenSchijf);
  }
}

TEST(BerekenTarief, DetailsGoIntoAmounts328To352) {
  TAangifteBedragen bedragen;
  TTariefDetails d;
  ASSERT_EQ(BerekenTarief(JaarParametersVan(2021), 2, 200000, 80, d), 120823);
  BewaarTariefDetails(d, bedragen);
  const int32_t verwacht[] = {38625, 28499, 53699, 128751, 71249, 30, 40};
  // The seven breakdown values land four slots apart, from 328 to 352, and the slots just outside
  // that range stay 0.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bedragen.Bedrag(328 + 4 * i), verwacht[i]) << 328 + 4 * i;
  EXPECT_EQ(bedragen.Bedrag(324), 0);
  EXPECT_EQ(bedragen.Bedrag(356), 0);
}

TEST(BerekenTarief, ATotalBeyondTheIntegerRangeIsAnOverflow) {
  TTariefDetails d;
  // At INT32_MAX the base tax is 858980583, and a 200% surcharge triples it to 2576941749, which
  // is beyond int32_t.
  EXPECT_THROW(BerekenTarief(JaarParametersVan(2021), 2, INT32_MAX, 200, d), EIntOverflow);
}

TEST(LeeftijdOpDatum, WholeYearsTheBirthdayNotYetCounted) {
  const struct {
    const char* geboren;
    const char* peil;
    int32_t leeftijd;
  } gevallen[] = {
      {"15032000", "14032021", 20}, {"15032000", "15032021", 20}, {"15032000", "16032021", 21},
      {"31121999", "01012000", 0},  {"15032000", "15032000", -1}, {"16032021", "15032021", 0},
      {"1503200", "15032021", 0},   {"15032000", "150320211", 0}, {"1503200x", "15032021", 0},
      {"15032000", "1503abcd", 0},  {"", "", 0},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(LeeftijdOpDatum(g.geboren, g.peil), g.leeftijd) << g.geboren << " " << g.peil;
  }
}

TEST(LeeftijdEenmaligOk, AgeWindowByGiftYear) {
  const struct {
    const char* schenkdatum;
    const char* geboren;
    bool ok;
  } gevallen[] = {
      {"19062021", "20061981", true},   // 39
      {"20062021", "20061981", true},   // birthday not yet counted: still 39
      {"21062021", "20061981", false},  // 40
      {"02012021", "01012003", true},   // 18
      {"01012021", "01012003", false},  // still 17
      {"21062012", "20061978", true},   // 34 before 2013
      {"21062012", "20061977", false},  // 35 before 2013
      {"21062013", "20061978", true},   // 35 from 2013
      {"19062021", "", false},
      {"", "20061981", true},
      {"1906abcd", "20061981", true},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(LeeftijdEenmaligOk(g.schenkdatum, g.geboren), g.ok) << g.schenkdatum << " " << g.geboren;
  }
}

}  // namespace
}  // namespace vyn
