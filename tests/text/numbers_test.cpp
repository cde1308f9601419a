/*
 * Tests the numeric helpers: rounding and truncating to Integer with a tolerance and an overflow
 * check, the tolerance compares, reading integers and Extended values from text, writing numbers
 * with a decimal separator and thousands points, minimum and maximum, and currency conversion of
 * texts. Several tests pin exact edge values, so changes to tolerances or rounding show up here
 * first.
 */
#include "tools/text/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/core/errors.h"

using namespace vyn;

// Halves always go up: 2.5 gives 3, but -2.5 gives -2. Other values go to the nearest integer, so
// -2.6 gives -3.
TEST(Numbers, RondAfSendsHalvesTowardPlusInfinity) {
  struct {
    Extended x;
    Integer verwacht;
  } gevallen[] = {
      {0.5L, 1},    {-0.5L, 0},   {-1.5L, -1},  {-2.5L, -2},          {2.5L, 3},
      {-2.6L, -3},  {2.49L, 2},   {0.0L, 0},    {2147483646.5L, 2147483647},
      {2147483647.0L, 2147483647}, {-2147483647.0L, -2147483647}, {-2147483646.5L, -2147483646},
  };
  for (const auto& g : gevallen) EXPECT_EQ(RondAf(g.x), g.verwacht) << static_cast<double>(g.x);
}

// A value within the tolerance below an integer counts as that integer: 7.999999995 is 5e-9 below
// 8 and gives 8, while 7.99999998 is 2e-8 below and truncates to 7. Otherwise truncation goes
// toward zero, so -2.99 gives -2.
TEST(Numbers, KapAfTruncatesAfterTheTolerance) {
  struct {
    Extended x;
    Integer verwacht;
  } gevallen[] = {
      {7.999999995L, 8}, {7.99999998L, 7}, {-0.000000005L, 0}, {2.999999999995L, 3},
      {-2.999999999995L, -3}, {2.99L, 2}, {-2.99L, -2}, {2147483647.0L, 2147483647},
  };
  for (const auto& g : gevallen) EXPECT_EQ(KapAf(g.x), g.verwacht) << static_cast<double>(g.x);
}

TEST(Numbers, RoundingBeyondTheIntegerRangeRaisesInsteadOfGivingZero) {
  // A silent 0 would end up as a wrong tax amount.
  for (Extended x : {2147483648.0L, -2147483648.0L, 2147483647.5L, 1e20L,
                     std::numeric_limits<Extended>::quiet_NaN(), std::numeric_limits<Extended>::infinity()}) {
    // Both functions accept only -2147483647 to 2147483647; 2147483647.5 rounds up out of that
    // range, and NaN and infinity are rejected as well.
    EXPECT_THROW(RondAf(x), EIntOverflow) << static_cast<double>(x);
    EXPECT_THROW(KapAf(x), EIntOverflow) << static_cast<double>(x);
  }
}

TEST(Numbers, IsGelijkUsesTheTolerance) {
  // The tolerance is 1e-8, inclusive: a difference of 0.00000001 counts as equal, 0.00000002 does
  // not. BinnenMarge checks whether the middle value lies within the margin given first.
  EXPECT_TRUE(IsGelijk(0, 0.00000001L));
  EXPECT_FALSE(IsGelijk(0, 0.00000002L));
  EXPECT_TRUE(IsGelijk(1000.5L, 1000.5L + 0.000000009L));
  EXPECT_TRUE(BinnenMarge(0.5L, 1, 1.5L));
  EXPECT_FALSE(BinnenMarge(0.5L, 1, 1.6L));
}

TEST(Numbers, IntegerTexts) {
  EXPECT_EQ(IntNaarTekst(-42), "-42");
  EXPECT_EQ(IntMetVoorloopNullen(7, 3), "007");
  EXPECT_EQ(IntMetVoorloopNullen(1234, 3), "1234");

  Integer v = 0;
  // TekstNaarIntOk trims first. On failure it puts the 1-based position of the first wrong
  // character in v, which is 1 for an empty text.
  EXPECT_TRUE(TekstNaarIntOk("  -123 ", v));
  EXPECT_EQ(v, -123);
  EXPECT_FALSE(TekstNaarIntOk("12a4", v));
  EXPECT_EQ(v, 3);  // position of the first wrong character
  EXPECT_FALSE(TekstNaarIntOk("", v));
  EXPECT_EQ(v, 1);
  EXPECT_FALSE(TekstNaarIntOk("99999999999", v));
  EXPECT_TRUE(TekstNaarIntOk("-2147483648", v));
  EXPECT_EQ(v, -2147483647 - 1);

  EXPECT_EQ(TekstNaarInt("2147483647"), 2147483647);
  // TekstNaarInt does not trim and returns 0 for any text it cannot read, overflow included.
  EXPECT_EQ(TekstNaarInt("12 "), 0);  // not trimmed
  EXPECT_EQ(TekstNaarInt("2147483648"), 0);
  EXPECT_EQ(TekstNaarInt("1,5"), 0);
}

TEST(Numbers, TekstNaarInt64CollectsTheDigitsBeforeTheDecimalSign) {
  // Non-digits are skipped and the digits are collected until the decimal sign: "-7x8" gives -78,
  // and "1.234,56" stops at the point and gives 1. Overflow throws instead of wrapping.
  EXPECT_EQ(TekstNaarInt64("98 765"), 98765);
  EXPECT_EQ(TekstNaarInt64("-7x8"), -78);
  EXPECT_EQ(TekstNaarInt64("1.234,56"), 1);
  EXPECT_EQ(TekstNaarInt64("  abc "), 0);
  EXPECT_EQ(TekstNaarInt64("-9223372036854775808"), std::numeric_limits<Int64>::min());
  EXPECT_THROW(TekstNaarInt64("9223372036854775808"), EConvertError);
}

TEST(Numbers, TekstNaarExtReadsTheDutchForm) {
  // Reads the comma as the decimal sign, trims, and accepts a sign and an exponent. A point, a
  // second comma, inner spaces or a bare exponent throw EConvertError.
  EXPECT_EQ(TekstNaarExt(" 12,5 "), 12.5L);
  EXPECT_EQ(TekstNaarExt("-3"), -3.0L);
  EXPECT_EQ(TekstNaarExt("+1,25E2"), 125.0L);
  EXPECT_EQ(TekstNaarExt("1e-2"), 0.01L);
  EXPECT_EQ(TekstNaarExt(",5"), 0.5L);
  for (const char* fout : {"1.000", "", "-", "1,2,3", "12a", "1 000", "1E", "E5", "1.5"})
    EXPECT_THROW(TekstNaarExt(fout), EConvertError) << fout;
}

TEST(Numbers, PuntTekstNaarExt) {
  // Reads a point as the decimal sign; an empty text gives 0.
  EXPECT_EQ(PuntTekstNaarExt("1234.56"), 1234.56L);
  EXPECT_EQ(PuntTekstNaarExt("17"), 17.0L);
  EXPECT_EQ(PuntTekstNaarExt(""), 0.0L);
  EXPECT_EQ(PuntTekstNaarExt(".5"), 0.5L);
}

TEST(Numbers, ExtNaarTekstMetScheiding) {
  struct {
    Extended x;
    Integer dec;
    char sep;
    const char* verwacht;
  } gevallen[] = {
      {2.675L, 2, ',', "2,68"},  // 18 digits first, then half away from zero
      {-2.675L, 2, ',', "-2,68"}, {0.5L, 0, ',', "1"},       {1234567.891L, 2, '.', "1234567.89"},
      {0, 2, ',', "0,00"},        {-0.001L, 2, ',', "0,00"}, {99.995L, 2, ',', "100,00"},
      {0.0001234L, 6, ',', "0,000123"}, {5, 0, ',', "5"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(ExtNaarTekstMetScheiding(g.dec, g.sep, g.x), g.verwacht);
  // ExtNaarKorteTekst right-aligns to the width given first; width 0 adds no padding. -2.25 rounds
  // away from zero to "-2,3".
  EXPECT_EQ(ExtNaarKorteTekst(8, 2, 3.14159L), "    3,14");
  EXPECT_EQ(ExtNaarKorteTekst(0, 1, -2.25L), "-2,3");
}

TEST(Numbers, ThousandsPoints) {
  struct {
    Int64 waarde;
    Integer breedte;
    const char* verwacht;
  } gevallen[] = {
      {-1234, 10, "    -1.234"},   {-123, 10, "      -123"},    {7654321, 7, "7654321"},
      {7654321, 8, "7654.321"}, {7654321, 12, "   7.654.321"}, {2147483647, 20, "        2147.483.647"}, {-123456, 10, "  -123.456"},
      {-1234567, 12, "  -1.234.567"},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(IntMetPunten(static_cast<Integer>(g.waarde), g.breedte), g.verwacht) << g.waarde;
  EXPECT_EQ(Int64MetPunten(20, 1234567890123LL), "    1234.567.890.123");
  EXPECT_EQ(Int64MetPunten(20, -1234567890LL), "      -1.234.567.890");
  EXPECT_EQ(Int64MetPunten(20, 1234567890LL), "       1.234.567.890");
  EXPECT_EQ(Int64MetPunten(20, 123456789LL), "         123.456.789");
  EXPECT_EQ(Int64MetPunten(20, -123456789LL), "        -123.456.789");
  // Width 14 leaves room for the second point only, yet the third comes with it.
  EXPECT_EQ(Int64MetPunten(14, 123456789012LL), "123.456.789.012");
  EXPECT_EQ(Int64MetPunten(15, 1234567890123LL), "1234.567.890.123");
  EXPECT_EQ(Int64MetPunten(14, -12345678901LL), "-12.345.678.901");
  // At width 14 the 13-digit value gets only one point, while width 15 gives it three.
  EXPECT_EQ(Int64MetPunten(14, 1234567890123LL), "1234567890.123");
  // An empty prefix adds nothing; a non-empty one is followed by a space.
  EXPECT_EQ(Int64MetPrefix("", 123456789012LL), "123.456.789.012");
  EXPECT_EQ(Int64MetPrefix("EUR", 1234567), "EUR 1.234.567");
  EXPECT_EQ(Int64MetPrefix("", -5), "-5");
}

TEST(Numbers, ZetScheidingstekens) {
  struct {
    const char* in;
    const char* uit;
  } gevallen[] = {{"7654321.5", "7.654.321,5"}, {"-1234", "-1.234"}, {"123.5", "123,5"},
                  {"1000", "1.000"},           {"100", "100"},       {"1234567", "1.234.567"}};
  for (const auto& g : gevallen) EXPECT_EQ(ZetScheidingstekens(g.in), g.uit) << g.in;
}

TEST(Numbers, MinimumAndMaximum) {
  EXPECT_EQ(Grootste(3, -4), 3);
  EXPECT_EQ(Kleinste(3, -4), -4);
  EXPECT_EQ(NietNegatief(-7), 0);
  EXPECT_EQ(NietNegatief(7), 7);
  EXPECT_EQ(GrootsteExt(1.5L, 1.25L), 1.5L);
  EXPECT_EQ(KleinsteExt(1.5L, 1.25L), 1.25L);
  // Equal values: which one is returned shows in the sign of zero.
  EXPECT_TRUE(std::signbit(GrootsteExt(-0.0L, 0.0L)));
  EXPECT_FALSE(std::signbit(KleinsteExt(-0.0L, 0.0L)));
}

TEST(Numbers, CurrencyConversion) {
  // Both take and give texts with a decimal comma and the given number of decimals. An empty text
  // stays empty.
  EXPECT_EQ(GuldenNaarEuro("220,371", 2), "100,00");
  EXPECT_EQ(EuroNaarGulden("100", 2), "220,37");
  EXPECT_EQ(EuroNaarGulden("", 2), "");
  EXPECT_EQ(GuldenNaarEuro("1.000", 2), "1.000");  // no number: unchanged
}
