/*
 * Tests the tax valuation helpers, each through a table of worked cases with the expected outputs.
 * The cases cover the age factor table, the lifelong and temporary value of a periodic benefit,
 * and capitalisation of a TKapitalisatieGegevens record with or without usufruct. They also cover
 * the percentage for a rented dwelling, the two ratio helpers and business assets holding
 * investments. Output parameters start at a value the function never returns, such as -1 or 99, so
 * a result that was never written still fails.
 */
#include "app/return/valuation.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/return/tax_parameters.h"
#include "tools/core/errors.h"

namespace vyn {
namespace {

TEST(LeeftijdsFactor, TableBoundaries) {
  // Each pair is an age and its expected factor, taken at both ends of every band: 0 below age 1,
  // 16 for ages 1 to 19, falling to 2 for ages 90 to 119, and 0 again from 120.
  const std::pair<int32_t, int32_t> gevallen[] = {
      {-1, 0}, {0, 0},  {1, 16},  {19, 16}, {20, 15}, {29, 15}, {30, 14}, {39, 14}, {40, 13}, {49, 13},
      {50, 12}, {54, 12}, {55, 11}, {59, 11}, {60, 10}, {64, 10}, {65, 8},  {69, 8},  {70, 7},  {74, 7},
      {75, 5},  {79, 5},  {80, 4},  {84, 4},  {85, 3},  {89, 3},  {90, 2},  {119, 2}, {120, 0}, {500, 0},
  };
  for (auto [leeftijd, factor] : gevallen) EXPECT_EQ(LeeftijdsFactor(leeftijd), factor) << leeftijd;
}

TEST(LevenslangeWaarde, AgeFactorTimesYearlyAmount) {
  // Starts at -1 so the test also proves the factor out-parameter is written.
  int32_t factor = -1;
  // Age 65 falls in the band with factor 8, so 1000 a year gives 8 × 1000 = 8000.
  EXPECT_EQ(LevenslangeWaarde(1000, 65, factor), 8000);
  EXPECT_EQ(factor, 8);
  EXPECT_EQ(LevenslangeWaarde(1000, 120, factor), 0);
  EXPECT_EQ(factor, 0);
  // INT32_MAX times factor 14 (age 30) does not fit in int32_t, so an EIntOverflow is expected
  // instead of a wrapped value.
  EXPECT_THROW(LevenslangeWaarde(INT32_MAX, 30, factor), EIntOverflow);
}

TEST(TijdelijkeWaarde, BlocksColumnsAndCaps) {
  // Arguments, then the expected value, column and factor. Without a life the first years count
  // 0.85 each: 3 years give 2550 and 2.5 years give 2.5 × 850 = 2125. The total never passes 17
  // times the yearly amount.
  const struct {
    int32_t bedrag, leeftijd;
    const char* code;
    long double duur;
    int32_t waarde, kolom, factor;
  } gevallen[] = {
      {1000, 0, "", 3, 2550, 4, 0},
      {1000, 0, "", 30, 13800, 4, 0},
      {1000, 0, "", 50, 16800, 4, 0},
      {1000, 0, "", 60, 17000, 4, 17},     // capped at 17 times the yearly amount
      {1000, 0, "", 2.5L, 2125, 4, 0},     // part of a year counts
      {1000, 30, "j", 7, 5440, 1, 14},     // 5 x 0.84 + 2 x 0.62
      {10000, 45, "j", 12, 79900, 2, 13},  // 5 x 0.83 + 5 x 0.60 + 2 x 0.42
      {1000, 65, "j", 40, 6800, 3, 8},     // 3.75 + 2 + 0.75 + 0.2 + 0.1 + 0: below 8 x 1000
      {1000, 80, "j", 40, 4000, 3, 4},     // lifelong value is the smaller
      {1000, 0, "j", 10, 0, 4, 0},         // no age: lifelong value 0 caps it
      {1000, 130, "j", 10, 0, 4, 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(testing::Message() << g.bedrag << " " << g.leeftijd << " '" << g.code << "' "
                                    << static_cast<double>(g.duur));
    int32_t factor = 0;
    int32_t kolom = -1;
    // kolom and factor are output parameters. They come between and after the inputs, so the
    // argument order matters.
    EXPECT_EQ(TijdelijkeWaarde(g.bedrag, g.leeftijd, g.code, kolom, g.duur, factor), g.waarde);
    EXPECT_EQ(kolom, g.kolom);
    EXPECT_EQ(factor, g.factor);
  }
}

// afhankelijkNa is the dependency code the record holds after Kapitaliseer, which may differ from
// the code given in afhankelijk.
struct KapGeval {
  const char* naam;
  int32_t bedrag, leeftijd;
  long double duur;
  const char* afhankelijk;
  const char* vruchtgebruik;
  int32_t jaarbedrag, waarde, bloot, factor;
  const char* afhankelijkNa;
};

TEST(Kapitaliseer, PeriodicBenefitsAndUsufruct) {
  // Usufruct on 100000 gives 6 % = 6000 a year. Age 50 has factor 12, so the usufruct is worth
  // 72000 and bare ownership 100000 - 72000 = 28000. Code 2 at age 45 counts as 40 (factor 13),
  // and code 3 counts as 50 (factor 12).
  const KapGeval gevallen[] = {
      {"dwelling right on one life", 10000, 45, 12, "1", "", 10000, 79900, 0, 13, "1"},
      {"usufruct for life", 100000, 50, 0, "", "j", 6000, 72000, 28000, 12, "1"},
      {"usufruct for life, one life given", 100000, 50, 0, "1", "j", 6000, 72000, 28000, 12, "1"},
      {"longest living counts five years younger", 1000, 45, 0, "2", "", 1000, 13000, 0, 13, "2"},
      {"first death counts five years older", 1000, 45, 0, "3", "", 1000, 12000, 0, 12, "3"},
      {"perpetual, no life", 1000, 45, 0, "", "", 1000, 17000, 0, 0, ""},
      {"temporary, no life", 1000, 45, 3, "", "", 1000, 2550, 0, 0, ""},
      {"unknown dependency gives nothing", 1000, 45, 0, "4", "", 1000, 0, 0, 0, "4"},
      // The life-dependent code is taken before usufruct defaults to one life, so a temporary
      // usufruct without a given dependency uses the column of a benefit on no life...
      {"temporary usufruct, dependency not given", 100000, 70, 10, "", "j", 6000, 44700, 55300, 0, "1"},
      // ...and with the dependency given, the column of its age.
      {"temporary usufruct on one life", 100000, 70, 10, "1", "j", 6000, 34500, 65500, 7, "1"},
  };
  for (const KapGeval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TKapitalisatieGegevens k;
    // 99 is no factor from the table, so the expected 0 in the cases without a life shows the
    // field is overwritten.
    k.Factor = 99;
    k.Bedrag = g.bedrag;
    k.Leeftijd = g.leeftijd;
    k.Duur = g.duur;
    k.Afhankelijk = g.afhankelijk;
    k.Vruchtgebruik = g.vruchtgebruik;
    Kapitaliseer(k);
    EXPECT_EQ(k.Jaarbedrag, g.jaarbedrag);
    EXPECT_EQ(k.Waarde, g.waarde);
    EXPECT_EQ(k.WaardeBlooteigendom, g.bloot);
    EXPECT_EQ(k.Factor, g.factor);
    EXPECT_EQ(k.Afhankelijk, g.afhankelijkNa);
  }
}

// Only the amount is set. The test expects the value it leads to not to fit in int32_t, and the
// call to throw.
TEST(Kapitaliseer, AValueBeyondTheIntegerRangeIsAnOverflow) {
  TKapitalisatieGegevens k;
  k.Bedrag = 200000000;
  EXPECT_THROW(Kapitaliseer(k), EIntOverflow);
}

TEST(BerekenVerhuurdeWoning, PercentageByRentPerMilleAndYear) {
  // ratio is the yearly rent as a percentage of the value, 4000 / 200000 × 100 = 2.0. The
  // percentage comes from the table for that year. The result is the value times that percentage,
  // rounded down: 99999 × 62 % = 61999.38 gives 61999. A rent or value of zero or below gives 0
  // everywhere.
  const struct {
    int32_t jaar, huur, waarde;
    long double ratio;
    int32_t percentage, uitkomst;
  } gevallen[] = {
      {2021, 4000, 200000, 2.0L, 51, 102000},    // exactly on the 20 per mille limit
      {2021, 4001, 200000, 2.0005L, 56, 112000},  // just above it
      {2021, 1, 200000, 0.0005L, 45, 90000},
      {2021, 15000, 200000, 7.5L, 85, 170000},   // above every limit: the default
      {2021, 14000, 200000, 7.0L, 78, 156000},
      {2014, 14001, 200000, 7.0005L, 85, 170000},
      {2013, 10000, 200000, 5.0L, 73, 146000},
      {2013, 10001, 200000, 5.0005L, 78, 156000},
      {2012, 10000, 200000, 5.0L, 81, 162000},
      {2012, 10001, 200000, 5.0005L, 85, 170000},
      {2011, 8000, 200000, 4.0L, 82, 164000},
      {2010, 3000, 200000, 1.5L, 64, 128000},
      {2021, 3333, 99999, 3.33303333L, 62, 61999},  // rounded down
      {2021, 0, 200000, 0, 0, 0},
      {2021, 4000, 0, 0, 0, 0},
      {2021, -4000, 200000, 0, 0, 0},
      {2021, 4000, -200000, 0, 0, 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(testing::Message() << g.jaar << " " << g.huur << " " << g.waarde);
    long double ratio = -1;
    int32_t percentage = -1;
    EXPECT_EQ(BerekenVerhuurdeWoning(g.jaar, g.huur, g.waarde, ratio, percentage), g.uitkomst);
    // A near-comparison, because the ratio is a long double; 3333 / 99999 × 100 has no exact form.
    EXPECT_NEAR(static_cast<double>(ratio), static_cast<double>(g.ratio), 1e-7);
    EXPECT_EQ(percentage, g.percentage);
    // LeegwaardeRatio must agree with the percentage that BerekenVerhuurdeWoning reports for the
    // same inputs.
    EXPECT_EQ(LeegwaardeRatio(g.jaar, g.huur, g.waarde), g.percentage);
  }
}

// The result is a / b kept within 0 to 1. Two negatives give a positive fraction, mixed signs give
// 0, a zero divisor gives 0, and 3/2 is capped at 1.
TEST(Verhouding, FractionBetweenZeroAndOne) {
  const struct {
    int32_t a, b;
    double r;
  } gevallen[] = {{1, 2, 0.5}, {-1, -2, 0.5}, {-1, 2, 0}, {1, -2, 0}, {3, 2, 1}, {0, 5, 0}, {5, 0, 0}};
  for (const auto& g : gevallen) EXPECT_EQ(Verhouding(g.a, g.b), g.r) << g.a << "/" << g.b;
}

// Ten-thousandths are truncated, not rounded: 2/3 gives 6666. They are capped at 10000. For
// INT32_MAX - 1 over INT32_MAX, a × 10000 would not fit in int32_t, yet 9999 is expected. geheel
// is always 10000.
TEST(VerhoudingTienduizendsten, ExactTenThousandths) {
  const struct {
    int32_t a, b, delen;
  } gevallen[] = {{3, 10, 3000}, {1, 3, 3333}, {2, 3, 6666}, {7, 7, 10000}, {9, 7, 10000},
                  {-3, -10, 3000}, {-1, 2, 0}, {5, 0, 0}, {INT32_MAX - 1, INT32_MAX, 9999}};
  for (const auto& g : gevallen) {
    int32_t delen = -1;
    int32_t geheel = -1;
    VerhoudingTienduizendsten(delen, geheel, g.a, g.b);
    EXPECT_EQ(delen, g.delen) << g.a << "/" << g.b;
    EXPECT_EQ(geheel, 10000);
  }
}

// The part is 5 % of the value less the investments, rounded up and never more than the
// investments. The result is the value less the investments plus that part: 1000000 - 100000 +
// 45000 = 945000. For 10001 and 5000, 5 % of 5001 is 250.05, so 251 and 5252. When investments are
// not permitted, the part is 0.
TEST(BedrijfsvermogenMetBeleggingen, CoreAndPermittedInvestments) {
  const struct {
    int32_t waarde, beleggingen;
    bool toegestaan;
    int32_t uitkomst, deel;
  } gevallen[] = {
      {1000000, 100000, true, 945000, 45000},
      {1000000, 100000, false, 900000, 0},
      {1000000, 10000, true, 1000000, 10000},  // the part never exceeds the investments
      {10001, 5000, true, 5252, 251},          // 5% of 5001 is 250.05, rounded up
      {100, 500, true, 0, 0},                  // investments limited to the value
      {0, 0, true, 0, 0},
      {-100, 0, true, 0, 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(testing::Message() << g.waarde << " " << g.beleggingen << " " << g.toegestaan);
    // -1 sentinel: the expected 0 in the cases where investments are not permitted shows the part
    // is written, not skipped.
    int32_t deel = -1;
    EXPECT_EQ(BedrijfsvermogenMetBeleggingen(g.waarde, g.beleggingen, g.toegestaan, deel), g.uitkomst);
    EXPECT_EQ(deel, g.deel);
  }
}

}  // namespace
}  // namespace vyn
