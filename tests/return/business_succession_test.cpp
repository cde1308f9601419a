/*
 * Checks the business-succession relief on a return. The fixture clears the relief's data and work
 * blocks and the answers. Invoer writes amounts into data slots and sets five yes/no answers.
 * BerekenBedrijfsopvolging or BerekenBORVrijstelling then fills data and work slots, which
 * Verwacht compares by byte offset. The tests cover the whole-business exemption, forgiveness,
 * deferral, a latent tax given separately, the clearing of flags between passes and overflow, and
 * a last test shows that two returns of different years keep their own year parameters when
 * computed alternately.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "app/return/computation.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"
#include "tools/core/errors.h"

namespace vyn {
namespace {

using Slots = std::map<int, int32_t>;

class Bedrijfsopvolging : public ::testing::Test {
 protected:
  // Parameters of 2021 are set once; LeegBlokken leaves Berekening alone, so later clears within a
  // test keep the year.
  void SetUp() override {
    a.Berekening.Parameters = JaarParametersVan(2021);
    LeegBlokken();
  }

  // Empties only the two relief blocks and the answers; the flags in Berekening are not reset
  // here, so a test that expects them false after a pass shows that the computation resets them
  // itself.
  void LeegBlokken() {
    a.BedrijfsopvolgingData.Wis();
    a.BedrijfsopvolgingWerk.Wis();
    a.AangifteAntwoorden.Wis();
  }

  // Slots not named keep their earlier values. Answers 18, 19, 20, 31 and 32 are first all set to
  // "n", so each call starts from five no's, and only the listed ones become "j".
  void Invoer(const Slots& data, std::initializer_list<int> jaAntwoorden) {
    for (auto [off, w] : data) a.BedrijfsopvolgingData.Bedrag(off) = w;
    for (int k : {18, 19, 20, 31, 32}) a.AangifteAntwoorden.Antwoord(k) = "n";
    for (int k : jaAntwoorden) a.AangifteAntwoorden.Antwoord(k) = "j";
  }

  // Each mismatch names its block and offset, so one wrong slot in a long list is easy to find.
  void Verwacht(const Slots& data, const Slots& werk) {
    for (auto [off, w] : data) EXPECT_EQ(a.BedrijfsopvolgingData.Bedrag(off).Waarde(), w) << "data " << off;
    for (auto [off, w] : werk) EXPECT_EQ(a.BedrijfsopvolgingWerk.Bedrag(off).Waarde(), w) << "work " << off;
  }

  // aangifte_ is declared before a, so the reference binds to an object that already exists when
  // the members are initialised.
  std::unique_ptr<TAangifte> aangifte_ = std::make_unique<TAangifte>();
  TAangifte& a = *aangifte_;
};

// Rows are not cleared between passes: each row rewrites slots 48 and 52 and needs the computation
// to overwrite 116, 120 and 124. In every row the total is the sum of those three, e.g. 0 +
// 1119845 + 730529 = 1850374 for 2000000.
TEST_F(Bedrijfsopvolging, ExemptionOfTheWholeBusiness) {
  const struct {
    int32_t d48, d52, d116, d120, d124, totaal;
  } gevallen[] = {
      {0, 2000000, 0, 1119845, 730529, 1850374},  // 0.83 of 880155 is 730528.65, rounded up
      {0, 1119845, 0, 1119845, 0, 1119845},       // at the threshold exempt in full
      {0, 500000, 0, 500000, 0, 500000},
      {800000, 500000, 300000, 500000, 0, 800000},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(testing::Message() << g.d48 << " " << g.d52);
    Invoer({{48, g.d48}, {52, g.d52}}, {});
    EXPECT_EQ(BerekenBORVrijstelling(a.BedrijfsopvolgingData, JaarParametersVan(2021)), g.totaal);
    Verwacht({{116, g.d116}, {120, g.d120}, {124, g.d124}}, {});
  }
}

TEST_F(Bedrijfsopvolging, ForgivenessWithHoldingRequirement) {
  // The exemption is worked on the 1995000 of slot 52: 1995000 - 1119845 = 875155, 0.83 of which
  // is 726378.65, rounded up to 726379. 1119845 + 726379 = 1846224 reappears in data slots 56, 76
  // and 164 and work slot 84, and slot 148 holds the 148776 left of 1995000.
  Invoer({{0, 2000000}, {24, 100000}, {44, 400000}, {92, 2000000}, {96, 100000}}, {18, 20, 31, 32});
  BerekenBedrijfsopvolging(a);
  EXPECT_TRUE(a.Berekening.BorBezitseis);
  EXPECT_TRUE(a.Berekening.BorRentedragend);
  Verwacht({{8, 2000000}, {12, 0}, {20, 0}, {28, 2000000}, {48, 0}, {52, 1995000}, {56, 1846224},
            {60, 0}, {64, 1995000}, {68, 10000}, {72, 10000}, {76, 1846224}, {100, 95000}, {104, 5000},
            {116, 0}, {120, 1119845}, {124, 726379}, {132, 1995000}, {140, 1995000}, {144, 2000000},
            {148, 148776}, {152, 0}, {156, 95000}, {160, 0}, {164, 1846224}, {172, 0}},
           {{4, 5000}, {28, 7689}, {40, 100000}, {60, 100000}, {64, 95000}, {72, 1995000}, {76, 1995000},
            {80, 0}, {84, 1846224}, {96, 1900000}, {100, 1900000}, {120, 153776}, {124, 7689},
            {128, 1995000}});
}

TEST_F(Bedrijfsopvolging, LatentTaxGivenSeparatelyReplacesTheComputedOne) {
  // With 5000 in data slot 168, work slot 28 holds that 5000 instead of the computed 7689, while
  // work slot 124 still shows 7689.
  Invoer({{0, 2000000}, {24, 100000}, {92, 2000000}, {96, 100000}, {168, 5000}}, {18, 20, 31, 32});
  BerekenBedrijfsopvolging(a);
  Verwacht({}, {{28, 5000}, {124, 7689}});
}

// Shared input of the deferral tests; slot 88 (1200000) is larger than slot 92 (1000000).
const Slots kUitstel = {{0, 500000}, {4, 50000}, {16, 10000}, {24, 20000}, {32, 60000}, {36, 1},
                        {40, 2},     {88, 1200000}, {92, 1000000}, {96, 300000}};

TEST_F(Bedrijfsopvolging, DeferralOnTheLargerWholeBusinessValue) {
  Invoer(kUitstel, {19, 32});
  BerekenBedrijfsopvolging(a);
  EXPECT_TRUE(a.Berekening.BorBezitseis);
  EXPECT_TRUE(a.Berekening.BorRentedragend);
  // Data slot 144 takes the 1200000 of slot 88. Slot 48 is 200000 + 760000 from slots 116 and 120,
  // and slot 52 at 760000 lies below the threshold, so slot 124 is 0.
  Verwacht({{8, 450000}, {12, 30000}, {20, 20000}, {28, 470000}, {48, 960000}, {52, 760000},
            {56, 960000}, {60, 405000}, {64, 320625}, {68, 4218}, {72, 10000}, {76, 0}, {100, 0},
            {104, 300000}, {116, 200000}, {120, 760000}, {124, 0}, {132, 405000}, {140, 960000},
            {144, 1200000}, {148, 405000}, {152, 405000}, {156, 0}, {160, 0}, {164, 0}, {172, 405000}},
           {{4, 125000}, {28, 0}, {40, 31250}, {60, 125000}, {64, 0}, {72, 375000}, {76, 700000},
            {80, 900000}, {84, 0}, {96, 375000}, {100, 900000}, {120, 450000}, {124, 18000}, {128, 405000}});
}

TEST_F(Bedrijfsopvolging, WithoutHoldingRequirementNoReliefApplies) {
  // Same input as the deferral test, with answer 18 given instead of 32: both flags come out false
  // and relief slots 76, 148, 152 and 164 stay 0.
  Invoer(kUitstel, {18, 19});
  BerekenBedrijfsopvolging(a);
  EXPECT_FALSE(a.Berekening.BorBezitseis);
  EXPECT_FALSE(a.Berekening.BorRentedragend);
  Verwacht({{28, 450000}, {76, 0}, {148, 0}, {152, 0}, {164, 0}, {172, 405000}}, {{28, 0}, {128, 0}});
}

TEST_F(Bedrijfsopvolging, FlagsAndResultsOfAnEarlierPassDoNotStay) {
  // After a pass that sets both flags, the blocks are emptied and the computation runs again. With
  // empty input every data slot is 0 except slot 72, which holds 10000 as in the other tests, and
  // all work slots are 0.
  Invoer(kUitstel, {19, 32});
  BerekenBedrijfsopvolging(a);
  ASSERT_TRUE(a.Berekening.BorRentedragend);
  LeegBlokken();
  BerekenBedrijfsopvolging(a);
  EXPECT_FALSE(a.Berekening.BorBezitseis);
  EXPECT_FALSE(a.Berekening.BorRentedragend);
  for (int off = 0; off + 4 <= 176; off += 4) {
    EXPECT_EQ(a.BedrijfsopvolgingData.Bedrag(off).Waarde(), off == 72 ? 10000 : 0) << "data " << off;
  }
  for (int off = 0; off + 4 <= 200; off += 4) {
    EXPECT_EQ(a.BedrijfsopvolgingWerk.Bedrag(off).Waarde(), 0) << "work " << off;
  }
}

TEST_F(Bedrijfsopvolging, AnAmountBeyondTheIntegerRangeIsAnOverflow) {
  // The computation must throw EIntOverflow for these two amounts rather than return a wrapped
  // result.
  Invoer({{0, INT32_MAX}, {4, -1}}, {});
  EXPECT_THROW(BerekenBedrijfsopvolging(a), EIntOverflow);
}

// Each return computes with the parameters of its own year: two returns of
// different years computed alternately keep each their own figures, and the
// whole computation of one sets its year without touching the other's.
TEST(TweeAangiften, EachComputesWithTheParametersOfItsOwnYear) {
  // Each entry owns its return on the heap. totDrempel and bovenDrempel are the expected
  // exemptions for a whole business of 2000000 under that year's threshold.
  struct Aangifte {
    int32_t jaar;
    int32_t totDrempel, bovenDrempel;
    std::unique_ptr<TAangifte> a = std::make_unique<TAangifte>();
  } aangiften[] = {
      {2010, 1000000, 830000},   // 0.83 of 1000000
      {2021, 1119845, 730529},   // 0.83 of 880155 is 730528.65, rounded up
  };
  for (Aangifte& x : aangiften) {
    x.a->Berekening.Parameters = JaarParametersVan(x.jaar);
    x.a->BedrijfsopvolgingData.Bedrag(BorData::HeleGoingConcern) = 2000000;
  }
  // Two rounds alternate the returns, so each computation follows one of the other year. The
  // expected tax fits 30% of the first bracket plus 40% of the rest, fractions cut: in 2021,
  // 128751 gives 38625 and 71249 gives 28499.
  for (int ronde = 0; ronde < 2; ++ronde) {
    for (Aangifte& x : aangiften) {
      SCOPED_TRACE(testing::Message() << "round " << ronde << ", " << x.jaar);
      BerekenBedrijfsopvolging(*x.a);
      EXPECT_EQ(x.a->BedrijfsopvolgingData.Bedrag(BorData::VrijstellingTotDrempel), x.totDrempel);
      EXPECT_EQ(x.a->BedrijfsopvolgingData.Bedrag(BorData::VrijstellingBovenDrempel), x.bovenDrempel);
      TTariefDetails d;
      const int32_t belasting = BerekenTarief(x.a->Berekening.Parameters, 2, 200000, 0, d);
      EXPECT_EQ(d.BedragEersteSchijf, x.jaar == 2010 ? 118000 : 128751);
      EXPECT_EQ(belasting, x.jaar == 2010 ? 35400 + 32800 : 38625 + 28499);
    }
  }
  // A full BerekenAangifte of the 2021 return must leave the 2010 return's parameters, its bracket
  // limit of 118000 included, as they were.
  aangiften[1].a->AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
  BerekenAangifte(*aangiften[1].a);
  EXPECT_EQ(aangiften[1].a->Berekening.Parameters.Jaar, 2021);
  EXPECT_EQ(aangiften[0].a->Berekening.Parameters.Jaar, 2010);
  EXPECT_EQ(aangiften[0].a->Berekening.Parameters.Schijfgrens, 118000);
}

}  // namespace
}  // namespace vyn
