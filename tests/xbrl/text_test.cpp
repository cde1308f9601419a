/*
 * Tests the text helpers used when writing XBRL messages. SchoonTekst cleans values, MakeXBRLDate
 * reorders a day-month-year date, DecimaalTekst writes decimals with a point, and PadKey pads
 * keys. TXParams picks a fiscal number and a party by cube letter. TXBuilder writes the gift and
 * inheritance headers, but only after Start has bound it to a line list and parameters.
 */
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tools/xbrl/builder.h"
#include "tools/xbrl/instance.h"

using namespace vyn::xbrl;
using namespace vyn::literals;

TEST(SchoonTekst, CleansValuesForTheMessage) {
  struct Geval {
    std::string in, uit;
  } gevallen[] = {
      {"café  & tweede\r\nderde"_w, "cafe  tweede|derde"},
      {"a   b", "a b"},
      {"  x<y>&z\t", "xyz"},
      {"€ 5 £ 3"_w, "E 5 P 3"},
      {"àáâãäåæ èéêë òóôõö ùúûü"_w, "aaaaaaa eeee ooooo uuuu"},
      {"ÀÇçñßÿ!"_w, "!"},  // capitals with accents and the like are dropped, not folded
      {"", ""},
  };
  // Runs of spaces are collapsed before "&" is removed, so "café  & tweede" keeps two spaces; a
  // line break becomes "|", and "€" and "£" become letters.
  for (const auto& g : gevallen) EXPECT_EQ(SchoonTekst(g.in), g.uit) << g.in;
}

TEST(MakeXBRLDate, TurnsDayMonthYearAround) {
  // Surrounding spaces are trimmed, and text already holding dashes passes unchanged.
  EXPECT_EQ(MakeXBRLDate(" 01062021 "), "2021-06-01");
  EXPECT_EQ(MakeXBRLDate("1700-01-01"), "1700-01-01");
  EXPECT_EQ(MakeXBRLDate(""), "");
  try {
    // Seven digits is not the eight-digit form, so it throws EVynFouten quoting the input.
    MakeXBRLDate("0106202");
    FAIL();
  } catch (const vyn::EVynFouten& e) {
    EXPECT_STREQ(e.what(), "MakeXBRLDate: Fout VynDatum format niet ddmmyyyy maar 0106202");
  }
}

TEST(DecimaalTekst, CutsToTheDecimalsWithAPoint) {
  struct Geval {
    long double w;
    int n;
    const char* uit;
  } gevallen[] = {{3, 4, "3.0000"},     {0.25L, 4, "0.2500"}, {1.234567L, 4, "1.2345"}, {-1.5L, 4, "-1.5000"},
                  {0, 4, "0.0000"},     {3.5L, 4, "3.5000"},  {12.5L, 0, "12."},      {1234567.125L, 2, "1234567.12"}};
  // Digits beyond the count are cut, not rounded (1.234567 gives 1.2345), and 0 decimals still
  // ends in a point.
  for (const auto& g : gevallen) EXPECT_EQ(DecimaalTekst(g.w, g.n), g.uit) << static_cast<double>(g.w);
}

TEST(PadKey, PutsPairsOfSpacesInFront) {
  // Both the two- and three-character keys get six spaces in front; the long key is left as it is.
  EXPECT_EQ(PadKey("12"), "      12");
  EXPECT_EQ(PadKey("123"), "      123");  // pairs: 9 characters
  EXPECT_EQ(PadKey("HouseNumberNL"), "HouseNumberNL");
}

TEST(TXParams, FiscalNumberAndPartyByCubeLetter) {
  TXParams p(20);
  p.Finum1 = "111";
  p.Finum2 = "222";
  // Letters "6" and "E" give the first fiscal number and "c" the second; case does not matter.
  EXPECT_EQ(p.GiveFinum('6'), "111");
  EXPECT_EQ(p.GiveFinum('c'), "222");
  EXPECT_EQ(p.GiveFinum('E'), "111");
  EXPECT_EQ(p.GiveParty('6'), 1);
  EXPECT_EQ(p.GiveParty('V'), 2);
  EXPECT_EQ(p.GiveParty('e'), 3);
  EXPECT_EQ(p.GiveParty('J'), 4);
  EXPECT_EQ(p.GiveParty('k'), 5);
  // The catch checks the message and rethrows, so EXPECT_THROW also sees the exception type.
  EXPECT_THROW(
      {
        try {
          p.GiveFinum('K');
        } catch (const vyn::EVynFouten& e) {
          EXPECT_STREQ(e.what(), "TXParams.GiveFinum: Niet voor Dochters");
          throw;
        }
      },
      vyn::EVynFouten);
  try {
    p.GiveParty('Z');
    FAIL();
  } catch (const vyn::EVynFouten& e) {
    EXPECT_STREQ(e.what(), "TXParams.GiveParty: Soort onbekend = Z");
  }
}

// The inheritance header names its entry point in the 2021 release, whatever
// year the parameters carry; the gift header names the entry point its program
// gives, and is no header without one.
TEST(TXBuilder, GiftAndInheritanceHeadersNameTheirEntryPoint) {
  struct MetSchenking : TXBuilder {
    std::string GiftEntryPoint() const override { return "http://voorbeeld/schenk.xsd"; }
  };
  struct Geval {
    uint8_t soort;
    const char* jaar;
    const char* href;
  } gevallen[] = {
      {20, "2021", "http://voorbeeld/schenk.xsd"},
      {20, "2023", "http://voorbeeld/schenk.xsd"},
      {21, "2022", "http://www.nltaxonomie.nl/nt15/bd/20210217/entrypoints/bd-rpt-erf-aangifte-2021.xsd"},
  };
  for (const auto& g : gevallen) {
    TXParams p(g.soort);
    p.DitJaar = p.VolgJaar = g.jaar;
    std::vector<std::string> regels;
    MetSchenking b;
    // Start must run first; it ties the builder to the line list and the parameters.
    ASSERT_TRUE(b.Start(regels, p));
    ASSERT_TRUE(g.soort == 20 ? b.WriteHeaderGift() : b.WriteHeaderInheritance());
    ASSERT_FALSE(regels.empty());
    EXPECT_EQ(regels.back(), "<link:schemaRef xlink:type=\"simple\" xlink:href=\"" + std::string(g.href) + "\"/>")
        << g.jaar;
    EXPECT_EQ(regels.front().rfind("<xbrli:xbrl xml:lang=\"nl\" xmlns:link=", 0), 0u);
  }
  TXParams p(20);
  p.DitJaar = p.VolgJaar = "2021";
  std::vector<std::string> regels;
  TXBuilder zonder;
  ASSERT_TRUE(zonder.Start(regels, p));
  const std::size_t voor = regels.size();
  // Without an override of GiftEntryPoint the gift header fails and adds no line.
  EXPECT_FALSE(zonder.WriteHeaderGift());
  EXPECT_EQ(regels.size(), voor);
}
