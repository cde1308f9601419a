/*
 * Tests TColObject, the grid's column definition. It covers the defaults, which settings
 * SetValidatie clears or keeps, how limit texts become the numeric Minimum and Maximum, and how a
 * readonly change reaches the owner. FakeEigenaar supplies the definition count and records each
 * call the column makes.
 */
#include "tools/grid/columns.h"

#include <gtest/gtest.h>

namespace vyn {
namespace {

using enum TvalType;

// A new column takes aantal as its number, so 4 gives KolomNummer 4.
struct FakeEigenaar : IKolomEigenaar {
  Integer aantal = 0;
  std::vector<std::pair<Integer, bool>> tabStops;
  int herzien = 0;
  int herteken = 0;
  Integer AantalKolomDefinities() const override { return aantal; }
  void ZetKolomTabStop(Integer k, bool aan) override { tabStops.emplace_back(k, aan); }
  void HerzieAlleenLezen() override { ++herzien; }
  void Herteken() override { ++herteken; }
};

// With no limit text the range is the full 32-bit one; empty limit texts narrow it to nine nines.
TEST(ColObject, NewColumnDefaults) {
  FakeEigenaar eigenaar;
  eigenaar.aantal = 4;
  TColObject k(&eigenaar);
  EXPECT_EQ(k.KolomNummer(), 4);
  EXPECT_EQ(k.Validatie(), valInt);
  EXPECT_EQ(k.Minimum(), -2147483647.0L);
  EXPECT_EQ(k.Maximum(), 2147483647.0L);
  // Setting the limits from empty texts gives the default length's nines.
  k.SetMinValueStr("");
  k.SetMaxValueStr("");
  EXPECT_EQ(k.Minimum(), -999999999.0L);
  EXPECT_EQ(k.Maximum(), 999999999.0L);
}

// A JN column ignores MaxKars and has length 1. MaxKars survives a switch to valDatum but is
// cleared by valPosInt.
TEST(ColObject, FieldLengthRulesPerKind) {
  TColObject jn;
  jn.SetValidatie(valJN);
  jn.SetMaxKars(5);
  EXPECT_EQ(jn.MaxKars(), 0);
  EXPECT_EQ(jn.VeldLengte(), 1);

  TColObject t;
  t.SetValidatie(valTekst);
  t.SetMaxKars(40);
  t.SetValidatie(valDatum);
  EXPECT_EQ(t.MaxKars(), 40);
  t.SetValidatie(valPosInt);
  EXPECT_EQ(t.MaxKars(), 0);

  TColObject intik;
  intik.SetValidatie(valTekst);
  intik.SetMaxKars(40);
  // MaxIntikLengte is kept only when it is above MaxKars: 40 against 40 is dropped, 40 against 10
  // is kept, and InvoerLengte then follows it.
  intik.SetMaxIntikLengte(40);
  EXPECT_EQ(intik.MaxIntikLengte(), 0);
  intik.SetMaxKars(10);
  intik.SetMaxIntikLengte(40);
  EXPECT_EQ(intik.MaxIntikLengte(), 40);
  EXPECT_EQ(intik.InvoerLengte(), 40);
  // A kind other than text drops it.
  intik.SetValidatie(valTekstMetAcc);
  EXPECT_EQ(intik.MaxIntikLengte(), 40);
  intik.SetValidatie(valPosInt);
  EXPECT_EQ(intik.MaxIntikLengte(), 0);
}

TEST(ColObject, Limits) {
  struct Geval {
    TvalType soort;
    std::int16_t maxKars;
    const char* min;
    const char* max;
    Extended verwachtMin;
    Extended verwachtMax;
  };
  // Each row traced: MaxKars 3 caps a positive column at 999, and a negative minimum is raised to
  // 0. Percentages run 0..100 but accept -1. Year limits 1700..2500 are narrowed to 1890..2090.
  // MaxKars 12 stops at the 32-bit maximum, and valInt64 with 18 gives eighteen nines.
  const Geval gevallen[] = {
      {valPosInt, 3, "", "", 0, 999},
      {valPosInt, 3, "-5", "", 0, 999},
      {valPercExt, 0, "", "", 0, 100},
      {valPercExt, 0, "-1", "", -1, 100},
      {valPosInt, 0, "", "14", 0, 14},
      {valPosExt, 0, "6,25", "", 6.25L, 99999999999.0L},
      {valJaarInt, 0, "1700", "2500", 1890, 2090},
      {valPosInt, 12, "", "", 0, 2147483647.0L},
      {valInt64, 18, "", "", -999999999999999999.0L, 999999999999999999.0L},
  };
  for (const auto& g : gevallen) {
    TColObject k;
    k.SetValidatie(g.soort);
    k.SetMaxKars(g.maxKars);
    k.SetMinValueStr(g.min);
    k.SetMaxValueStr(g.max);
    EXPECT_EQ(k.Minimum(), g.verwachtMin) << static_cast<int>(g.soort) << " " << g.min;
    EXPECT_EQ(k.Maximum(), g.verwachtMax) << static_cast<int>(g.soort) << " " << g.max;
  }

  TColObject k;
  k.SetValidatie(valPosInt);
  k.SetMaxValueStr("14");
  // An unreadable limit text is ignored: the earlier value and its text stay.
  k.SetMaxValueStr("abc");
  EXPECT_EQ(k.Maximum(), 14);
  EXPECT_EQ(k.MaxValueStr(), "14");
  // Limits mean nothing for a text column.
  TColObject tekst;
  tekst.SetValidatie(valTekst);
  tekst.SetMaxValueStr("14");
  EXPECT_EQ(tekst.MaxValueStr(), "");
}

TEST(ColObject, KindChangeClearsWhatNoLongerApplies) {
  TColObject k;
  k.SetValidatie(valPosExt);
  k.SetDecs(2);
  k.SetValutaDisp(TValutaDisp::vdSpeciaal);
  k.SetValutaStr("EUR");
  k.SetDisplayNul(true);
  k.SetSpecStr("0123456789");
  // A numeric column refuses SpecStr; after the switch to text the same call is accepted.
  EXPECT_EQ(k.SpecStr(), "");
  k.SetValidatie(valTekst);
  EXPECT_EQ(k.Decs(), 0);
  EXPECT_EQ(k.ValutaDisp(), TValutaDisp::vdGeen);
  EXPECT_FALSE(k.DisplayNul());
  EXPECT_EQ(k.Maximum(), 0);
  k.SetSpecStr("abc");
  EXPECT_EQ(k.SpecStr(), "abc");
}

TEST(ColObject, CurrencySignAndDisplayWidth) {
  TColObject k;
  k.SetValidatie(valPosInt);
  k.SetValutaDisp(TValutaDisp::vdSpeciaal);
  k.SetValutaStr(" EUR ");
  EXPECT_EQ(k.ValutaStr(), "EUR");
  k.SetValutaDisp(TValutaDisp::vdNormaal);
  EXPECT_EQ(k.ValutaStr(), ValutaTeken);
  k.SetValutaDisp(TValutaDisp::vdGeen);
  EXPECT_EQ(k.ValutaStr(), "");

  TColObject t;
  t.SetValidatie(valTekst);
  t.SetMaxKars(10);
  // A 24-character heading makes the drawn width 23, wider than MaxKars 10.
  t.SetKopRegel(std::string(24, 'k'));
  EXPECT_EQ(t.TekenKars(), 23);
  EXPECT_EQ(t.CelTekens(), 23);
}

TEST(ColObject, ReadonlyTellsTheGrid) {
  FakeEigenaar eigenaar;
  eigenaar.aantal = 2;
  TColObject k(&eigenaar);
  // Setting the same value twice notifies the owner only once: the tab stop for column 2 turns
  // off, and there is one readonly re-check and one repaint.
  k.SetReadonly(true);
  k.SetReadonly(true);
  ASSERT_EQ(eigenaar.tabStops.size(), 1u);
  EXPECT_EQ(eigenaar.tabStops[0], std::make_pair(2, false));
  EXPECT_EQ(eigenaar.herzien, 1);
  EXPECT_EQ(eigenaar.herteken, 1);
}

}  // namespace
}  // namespace vyn
