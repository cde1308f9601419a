/*
 * Unit tests for the pure helpers behind the label controls. They cover the font size and font
 * name per label style, colours and font styles taken from a palette, and the text and empty mask
 * of a calculated label. They also cover the gap and height of a multi-line label and the strokes
 * and vertical snap of a total line. Most tests loop over a table of cases and stream the failing
 * case's inputs into the message. No widget is built, so the tests share no state and can run in
 * any order.
 */
#include "tools/controls/label_core.h"

#include <gtest/gtest.h>

#include "tools/binding/binding_list.h"
#include "tools/controls/palette.h"

using namespace vyn;
using enum TLabelOpmaak;

namespace {

// Each row is style, base size and expected size, with 8 as the third argument in every call. The
// shrinking styles (loKlein, loKolomKop) never go below 8 in these rows. At 9 points the big
// heading grows by 2, at 18 points by 4.
TEST(LabelStijl, SizesByStyle) {
  struct Geval {
    TLabelOpmaak o;
    Integer s, verwacht;
  };
  const Geval gevallen[] = {
      {loGroteKop, 9, 11},  {loGroteKop, 12, 15},  {loGroteKop, 18, 22}, {loKleineKop, 9, 9},
      {loKleineKop, 12, 13}, {loKleineKop, 18, 20}, {loKlein, 9, 8},      {loKlein, 12, 10},
      {loKlein, 8, 8},       {loKolomKop, 9, 8},    {loKolomKop, 8, 8},   {loNormaal, 14, 14},
  };
  // The style is streamed as its integer so a failing row shows which case it was.
  for (const auto& g : gevallen)
    EXPECT_EQ(LabelFontGrootte(g.o, g.s, 8), g.verwacht) << static_cast<int>(g.o) << " " << g.s;
}

TEST(LabelStijl, NumberStylesTakeTheNumberFont) {
  // Number styles ignore the font name passed in and take a fixed number font. loGetalSizeVet at
  // size 8 takes another fixed family, while loKolomKop keeps the caller's name.
  EXPECT_EQ(LabelFontNaam(loGetal, 9, "Arial"), "Courier New");
  EXPECT_EQ(LabelFontNaam(loGetalSizeVet, 8, "Arial"), "MS Sans Serif");
  EXPECT_EQ(LabelFontNaam(loLijn, 10, "Arial"), "Courier New");
  EXPECT_EQ(LabelFontNaam(loKolomKop, 8, "Arial"), "Arial");
}

TEST(LabelStijl, ColoursAndStylesFollowThePalette) {
  // The palette is value-initialised and only Kop is set, so the heading colour is seen to come
  // from the palette and not from a constant.
  TKleurPalet palet{};
  palet.Kop = 0x123456;
  const auto kop = BerekenLabelStijl(loGroteKop, 9, "Arial", 8, 0, palet);
  EXPECT_EQ(kop.Kleur, 0x123456);
  EXPECT_EQ(kop.Stijl, fsBold);
  EXPECT_TRUE(kop.Transparant);

  // loAlarm drops the italic passed in for bold and paints opaque white on red.
  const auto alarm = BerekenLabelStijl(loAlarm, 9, "Arial", 8, fsItalic, palet);
  EXPECT_FALSE(alarm.Transparant);
  EXPECT_EQ(alarm.Kleur, clWhite);
  EXPECT_EQ(alarm.Achtergrond, clRed);
  EXPECT_EQ(alarm.Stijl, fsBold);

  // loTotaal passes the caller's style through unchanged, while loInfo replaces bold with italic.
  EXPECT_EQ(BerekenLabelStijl(loTotaal, 9, "Arial", 8, fsItalic | fsUnderline, palet).Stijl, fsItalic | fsUnderline);
  EXPECT_EQ(BerekenLabelStijl(loInfo, 9, "Arial", 8, fsBold, palet).Stijl, fsItalic);
  EXPECT_EQ(BerekenLabelStijl(loHtml, 9, "Arial", 8, 0, palet).Kleur, palet.Link);
  EXPECT_EQ(BerekenLabelStijl(loAttentie, 9, "Arial", 8, 0, palet).Kleur, clMaroon);

  // loKlein: black on a dark text colour, white on a light one.
  palet.Tekst = 0x202020;
  EXPECT_EQ(BerekenLabelStijl(loKlein, 9, "Arial", 8, 0, palet).Kleur, clBlack);
  palet.Tekst = 0xF0F0F0;
  EXPECT_EQ(BerekenLabelStijl(loKlein, 9, "Arial", 8, 0, palet).Kleur, clWhite);
}

// With valPosInt of length 9 the width is 12: one sign place, 9 digits and 2 thousands dots, as in
// the " 999" empty mask of a length-3 field.
TEST(CalcLabelTekst, ShowsAFittingValueRightJustified) {
  TWaardeRec rec;
  rec.Soort = TvalType::valInt;
  rec.IntWaarde = 1234567;
  TCalcLabelVorm vorm{TvalType::valPosInt, 9, 0, TValutaDisp::vdGeen, ""};
  // 1234567 formats as "1.234.567" (9 characters) and is padded on the left with 3 spaces to the
  // 12-place width.
  EXPECT_EQ(CalcLabelTekst(rec, vorm), "   1.234.567");
  vorm.ValutaDisp = TValutaDisp::vdNormaal;
  vorm.ValutaStr = ValutaTeken;
  // The currency string goes in front of the padded number with no space of its own and takes none
  // of the padding.
  EXPECT_EQ(CalcLabelTekst(rec, vorm), "e   1.234.567");
  vorm.ValutaDisp = TValutaDisp::vdGeen;
  vorm.ValutaStr.clear();
  rec.IntWaarde = 0;
  // Zero still shows one digit, right-aligned in the same 12 places.
  EXPECT_EQ(CalcLabelTekst(rec, vorm), std::string(11, ' ') + "0");
}

TEST(CalcLabelTekst, AKindThatDoesNotFitRaisesEvalFout) {
  struct Geval {
    TvalType rec, label;
    bool past;
  };
  // A float never fits a whole-number label, and a 64-bit integer does not fit a plain integer
  // label. A single character fits a yes/no label but not a text label, and text fits both date
  // and accented-text labels.
  const Geval gevallen[] = {
      {TvalType::valExt, TvalType::valPosInt, false},   {TvalType::valInt, TvalType::valJaarInt, true},
      {TvalType::val1KarStr, TvalType::valJN, true},    {TvalType::val1KarStr, TvalType::valTekst, false},
      {TvalType::valTekst, TvalType::valDatumEE, true}, {TvalType::valTekst, TvalType::valTekstMetAcc, true},
      {TvalType::valExt, TvalType::valPercExt, true},   {TvalType::valInt64, TvalType::valPosInt64, true},
      {TvalType::valInt64, TvalType::valInt, false},    {TvalType::valJN, TvalType::valJN, true},
      {TvalType::valDatum, TvalType::valTekst, false},
  };
  for (const auto& g : gevallen) EXPECT_EQ(CalcLabelSoortPast(g.rec, g.label), g.past) << int(g.rec) << int(g.label);

  TWaardeRec rec;
  rec.Soort = TvalType::valExt;
  rec.ExtWaarde = 1;
  // A record whose kind does not fit the label throws EvalFout instead of formatting. FAIL only
  // runs if no exception came.
  try {
    (void)CalcLabelTekst(rec, {TvalType::valPosInt, 9, 0, TValutaDisp::vdGeen, ""});
    FAIL() << "no EvalFout";
  } catch (const EvalFout& e) {
    EXPECT_STREQ(e.what(), TypeFoutLabelTekst);
  }
}

TEST(CalcLabelTekst, EmptyMasks) {
  struct Geval {
    TvalType soort;
    Integer lengte, decimalen;
    std::string verwacht;
  };
  const Geval gevallen[] = {
      {TvalType::valJN, 1, 0, "J/N"},
      {TvalType::val1KarStr, 1, 0, "A"},
      {TvalType::valDatumEE, 8, 0, "DD/MM/EEJJ"},
      {TvalType::valDatum, 6, 0, "DD/MM/JJ"},
      {TvalType::valPeriode, 9, 0, "DD/MM-DD/MM"},
      {TvalType::valJaarInt, 4, 0, "EEJJ"},
      {TvalType::valTekst, 5, 0, "AAAAA"},
      {TvalType::valPerc_, 5, 0, ""},
      {TvalType::valPosInt, 3, 0, " 999"},
      {TvalType::valPosExt, 11, 2, " 99.999.999.999,99"},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(LeegMasker({g.soort, g.lengte, g.decimalen, TValutaDisp::vdGeen, ""}), g.verwacht)
        << static_cast<int>(g.soort);
  EXPECT_EQ(NormaliseerValutaStr(" EUR "), "EUR");
  // Spaces are trimmed and at most three characters are kept: "  GULD" becomes "GULD" and then
  // "GUL".
  EXPECT_EQ(NormaliseerValutaStr("  GULD"), "GUL");
}

TEST(Etiket, GapAndHeight) {
  EXPECT_EQ(EtiketTussenruimte(9, 2), 3);   // round(2 x 1 x 1.4)
  EXPECT_EQ(EtiketTussenruimte(18, 2), 8);  // round(2 x 2 x 2)
  EXPECT_EQ(EtiketTussenruimte(8, 2), 2);
  EXPECT_EQ(EtiketTussenruimte(9, 0), 0);
  // Three lines of 15 plus two gaps of 3 give 45 + 6 = 51. Zero lines give 0, with no negative gap
  // count.
  EXPECT_EQ(EtiketHoogte(3, 15, 3), 51);
  EXPECT_EQ(EtiketHoogte(0, 15, 3), 0);
}

TEST(TotaalLijn, StrokesAndSnap) {
  // TStreep holds x1, y1, x2, y2. The plain line is one stroke on row 3 from x 12 to the width.
  EXPECT_EQ(LijnStrepen(TStreepStyle::ssGeen, false, 40), (std::vector<TStreep>{{12, 3, 40, 3}}));
  // Vet doubles each stroke onto row 4 and starts the line one pixel further right. The minus sign
  // is drawn on both rows from x 0 to 8.
  EXPECT_EQ(LijnStrepen(TStreepStyle::ssMin, true, 40),
            (std::vector<TStreep>{{13, 3, 40, 3}, {13, 4, 40, 4}, {0, 3, 8, 3}, {0, 4, 8, 4}}));
  EXPECT_EQ(LijnStrepen(TStreepStyle::ssMaal, true, 40).size(), 4u);
  EXPECT_EQ(LijnStrepen(TStreepStyle::ssDeel, false, 40)[2], (TStreep{3, 5, 4, 5}));
  // Against a grid bottom of 100, tops from 96 to 119 snap to 100, while 95 and 120 stay where
  // they are.
  EXPECT_EQ(LijnSnapTop(110, 100), 100);
  EXPECT_EQ(LijnSnapTop(130, 100), 130);
  EXPECT_EQ(LijnSnapTop(96, 100), 100);
  EXPECT_EQ(LijnSnapTop(95, 100), 95);
  EXPECT_EQ(LijnSnapTop(119, 100), 100);
  EXPECT_EQ(LijnSnapTop(120, 100), 120);
}

}  // namespace
