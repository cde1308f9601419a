#include "app/return/tax_parameters.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/return/return_data.h"
#include "tools/core/errors.h"

namespace vyn {
namespace {

struct JaarRij {
  int32_t jaar;
  int32_t schijfgrens, kind, eenmalig, studie, aanvullend, woningNaEenmalig, algemeen, woning, borDrempel;
};

void ExpectRij(const JaarRij& r) {
  const TJaarParameters& p = JaarParameters;
  EXPECT_EQ(p.Schijfgrens, r.schijfgrens);
  EXPECT_EQ(p.VrijstellingKind, r.kind);
  EXPECT_EQ(p.VrijstellingEenmalig, r.eenmalig);
  EXPECT_EQ(p.VrijstellingStudie, r.studie);
  EXPECT_EQ(p.VrijstellingAanvullend, r.aanvullend);
  EXPECT_EQ(p.VrijstellingWoningNaEenmalig, r.woningNaEenmalig);
  EXPECT_EQ(p.VrijstellingAlgemeen, r.algemeen);
  EXPECT_EQ(p.VrijstellingWoning, r.woning);
  EXPECT_EQ(p.BorDrempel, r.borDrempel);
  EXPECT_EQ(p.BorFactor, 0.83L);
}

constexpr JaarRij k2021 = {2021, 128751, 6604, 26881, 55996, 0, 29115, 3244, 105302, 1119845};

TEST(ZetJaarParameters, EveryYearWithItsOwnRow) {
  const JaarRij rijen[] = {
      k2021,
      {2020, 126723, 5515, 26457, 55114, 0, 28657, 2208, 103643, 1102209},
      {2019, 124727, 5428, 26040, 54246, 0, 28206, 2173, 102010, 1084851},
      {2018, 123248, 5363, 25731, 53602, 27871, 47198, 2147, 100800, 1071987},
      {2017, 122269, 5320, 25526, 53176, 27650, 46824, 2129, 100000, 1063479},
  };
  for (const JaarRij& r : rijen) {
    SCOPED_TRACE(r.jaar);
    ZetJaarParameters(r.jaar);
    ExpectRij(r);
    EXPECT_EQ(JaarParameters.Jaar, r.jaar);
    EXPECT_EQ(JaarParameters.JaarTekst, std::to_string(r.jaar));
  }
}

TEST(ZetJaarParameters, OlderYearsKeepTheOwnHomeAmountAfterAOneTimeGift) {
  // 2010 to 2016 have no amount of their own; the previous one stays.
  const JaarRij rijen[] = {
      {2016, 121903, 5304, 25449, 53016, 27570, -1, 2122, 0, 1060298},
      {2015, 121296, 5277, 25322, 52752, 27432, -1, 2111, 0, 1055022},
      {2014, 117214, 5229, 25096, 52281, 27187, -1, 2092, 100000, 1045611},
      {2013, 118254, 5141, 24676, 51407, 26732, -1, 2057, 100000, 1028132},
      {2012, 115708, 5030, 24144, 50300, 26156, -1, 2012, 0, 1006000},
      {2011, 118708, 5030, 24144, 50300, 26156, -1, 2012, 0, 1006000},
      {2010, 118000, 5000, 24000, 50000, 26000, -1, 2000, 0, 1000000},
  };
  for (int32_t vorig : {2018, 2021}) {
    for (JaarRij r : rijen) {
      SCOPED_TRACE(testing::Message() << vorig << " then " << r.jaar);
      ZetJaarParameters(vorig);
      const int32_t behouden = JaarParameters.VrijstellingWoningNaEenmalig;
      ZetJaarParameters(r.jaar);
      r.woningNaEenmalig = behouden;
      ExpectRij(r);
      EXPECT_EQ(JaarParameters.JaarTekst, std::to_string(r.jaar));
    }
  }
}

TEST(ZetJaarParameters, YearsOutsideTheTableTakeThe2021Row) {
  ZetJaarParameters(2012);
  ZetJaarParameters(2009);
  ExpectRij(k2021);
  EXPECT_EQ(JaarParameters.Jaar, 2021);
  EXPECT_EQ(JaarParameters.JaarTekst, "2021");

  ZetJaarParameters(2012);
  ZetJaarParameters(2030);
  ExpectRij(k2021);
  EXPECT_EQ(JaarParameters.Jaar, 2030);  // a later year is kept as asked
  EXPECT_EQ(JaarParameters.JaarTekst, "2030");
  ZetJaarParameters(2021);
}

TEST(EigenWoningVrijstelling, OnlyTheYearsWithAnOwnHomeExemption) {
  const std::pair<int32_t, int32_t> gevallen[] = {{2016, 0},      {2017, 100000}, {2018, 100800}, {2019, 102010},
                                                  {2020, 103643}, {2021, 105302}, {2022, 0},      {0, 0}};
  for (auto [jaar, bedrag] : gevallen) EXPECT_EQ(EigenWoningVrijstelling(jaar), bedrag) << jaar;
}

struct TariefGeval {
  int32_t groep, belastbaar, toeslag, totaal;
  TTariefDetails details;
};

TEST(BerekenTarief, BracketsSurchargeAndDetails) {
  ZetJaarParameters(2021);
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
    TTariefDetails d{1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(BerekenTarief(g.groep, g.belastbaar, g.toeslag, d), g.totaal);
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
  ZetJaarParameters(2021);
  AangifteBedragen.Wis();
  TTariefDetails d;
  ASSERT_EQ(BerekenTarief(2, 200000, 80, d), 120823);
  BewaarTariefDetails(d);
  const int32_t verwacht[] = {38625, 28499, 53699, 128751, 71249, 30, 40};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(AangifteBedragen.Bedrag(328 + 4 * i), verwacht[i]) << 328 + 4 * i;
  EXPECT_EQ(AangifteBedragen.Bedrag(324), 0);
  EXPECT_EQ(AangifteBedragen.Bedrag(356), 0);
}

TEST(BerekenTarief, ATotalBeyondTheIntegerRangeIsAnOverflow) {
  ZetJaarParameters(2021);
  TTariefDetails d;
  EXPECT_THROW(BerekenTarief(2, INT32_MAX, 200, d), EIntOverflow);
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
