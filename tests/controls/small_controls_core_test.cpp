/*
 * Tests the plain functions behind the small controls: picking a button glyph and caption, rounded
 * integer scaling, gradient fill rows, mapping check box states to and from value records and
 * keys, and converting memo line breaks. Each test calls a function with tabled inputs and
 * compares the returned value, so no widget or event loop is needed.
 */
#include "tools/controls/small_controls_core.h"

#include <gtest/gtest.h>

using namespace vyn;
using enum TVynGlyphSoort;

TEST(KiesGlyphSoort, CustomButtonsByTheirCaption) {
  struct Geval {
    const char* caption;
    TVynGlyphSoort huidig;
    const char* verwachteCaption;
    TVynGlyphSoort verwacht;
  };
  // The rows show the matching rules. Case, a leading ampersand and surrounding spaces do not
  // matter. Most keys may appear anywhere in the caption, but "ja" must be all of it. A few
  // captions are replaced by Dutch ones. A glyph kind other than gsNotSet that is passed in is
  // kept, even while the caption still changes.
  const Geval gevallen[] = {
      {"&Opnieuw proberen", gsNotSet, "&Opnieuw proberen", gsRetry},
      {"OPNIEUW", gsNotSet, "OPNIEUW", gsRetry},
      {"Ontkoppelen", gsNotSet, "Ontkoppelen", gsOntkoppelen},  // not gsKoppelen
      {"Koppelen", gsNotSet, "Koppelen", gsKoppelen},
      {" cancel ", gsNotSet, "Annuleren", gsCancel},
      {"terug", gsNotSet, "Sluiten", gsClose},
      {"Iets anders", gsNotSet, "Iets anders", gsNotSet},
      {"OK", gsHelp, "OK", gsHelp},          // a value given in advance stays
      {"Cancel", gsHelp, "Annuleren", gsHelp},  // the caption still changes
      {"&Ja", gsNotSet, "&Ja", gsYes},
      {"Ja hoor", gsNotSet, "Ja hoor", gsNotSet},  // "ja" must be the whole key
      {"Afdrukken...", gsNotSet, "Afdrukken...", gsAfdrukken},
      {"Nieuwe wijziging", gsNotSet, "Nieuwe wijziging", gsWijzigen},  // "wijzig" comes before "nieuw"
      {"Bestandsbeheer", gsNotSet, "Bestandsbeheer", gsBestandsbeheer},
      {"", gsNotSet, "", gsNotSet},
  };
  for (const auto& g : gevallen) {
    // bkCustom lets the caption decide the glyph.
    const TGlyphKeuze k = KiesGlyphSoort(g.caption, TBitBtnKind::bkCustom, g.huidig);
    EXPECT_EQ(k.Caption, g.verwachteCaption) << g.caption;
    EXPECT_EQ(k.GlyphSoort, g.verwacht) << g.caption;
  }
}

// For a standard kind the caption is ignored: "Opnieuw" with bkOK gives gsOK, not gsRetry. A glyph
// kind passed in, here gsAnders, still wins over the button kind.
TEST(KiesGlyphSoort, TheKindDecidesForAStandardButton) {
  EXPECT_EQ(KiesGlyphSoort("Hulp", TBitBtnKind::bkHelp, gsNotSet).GlyphSoort, gsHelp);
  EXPECT_EQ(KiesGlyphSoort("Opnieuw", TBitBtnKind::bkOK, gsNotSet).GlyphSoort, gsOK);
  EXPECT_EQ(KiesGlyphSoort("x", TBitBtnKind::bkAll, gsNotSet).GlyphSoort, gsAll);
  EXPECT_EQ(KiesGlyphSoort("x", TBitBtnKind::bkAll, gsAnders).GlyphSoort, gsAnders);
}

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDiv(1, 64, 10), 6);
  EXPECT_EQ(MulDiv(1, 5, 2), 3);
  EXPECT_EQ(MulDiv(-1, 5, 2), -3);
  EXPECT_EQ(MulDiv(1, -5, 2), -3);
  EXPECT_EQ(MulDiv(-1, -5, 2), 3);
  EXPECT_EQ(MulDiv(7, 0, 3), 0);
  EXPECT_EQ(MulDiv(2000000000, 3, 4), 1500000000);  // no overflow on the way
  EXPECT_EQ(MulDiv(5, 5, 0), -1);
}

TEST(VerloopVulling, RowsBelowTheTopEndOnTheBottomColour) {
  // Read from the expected rows, the arguments are left 3, top 20, right 53 and bottom 30. The
  // rows run from top+1 to bottom (ten rows, y 21 to 30), each spanning x 3 to 52. The grey drops
  // by (192-128)/10 = 6.4 per row, rounded: 185.6 gives 186, and the last row reaches exactly 128.
  const auto regels = VerloopVulling(3, 20, 53, 30, 0xC0C0C0, 0x808080);
  const int grijs[] = {186, 179, 173, 166, 160, 154, 147, 141, 134, 128};
  ASSERT_EQ(regels.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(regels[i], (TVerloopRegel{21 + i, 3, 52, RGB(grijs[i], grijs[i], grijs[i])})) << i;
  }
  // A bottom equal to or above the top gives no rows at all.
  EXPECT_TRUE(VerloopVulling(0, 5, 10, 5, clWhite, clBlack).empty());
  EXPECT_TRUE(VerloopVulling(0, 5, 10, 4, clWhite, clBlack).empty());
  // Components run on their own: red up, blue down.
  const auto kleur = VerloopVulling(0, 0, 4, 2, RGB(0, 10, 200), RGB(100, 10, 0));
  EXPECT_EQ(kleur[0].Kleur, RGB(50, 10, 100));
  EXPECT_EQ(kleur[1].Kleur, RGB(100, 10, 0));
}

// CheckBoxNaWaarde returns the state a record asks for. In val1KarStr "J" does not check but "j"
// does; in valJN "n" unchecks. An integer checks when it is nonzero, negatives included.
// CheckBoxWaarde writes back in the given kind: "j" or empty text, or 1 for an integer.
TEST(CheckBoxWaarden, PushAndReadByTheKindLastPushed) {
  TWaardeRec r;
  r.Soort = TvalType::val1KarStr;
  r.Tekst = "J";
  EXPECT_FALSE(CheckBoxNaWaarde(r, true));  // only "j" checks
  r.Tekst = "j";
  EXPECT_TRUE(CheckBoxNaWaarde(r, false));
  r.Soort = TvalType::valJN;
  r.Tekst = "n";
  EXPECT_FALSE(CheckBoxNaWaarde(r, true));
  TWaardeRec i;
  i.Soort = TvalType::valInt;
  i.IntWaarde = -3;
  EXPECT_TRUE(CheckBoxNaWaarde(i, false));
  i.IntWaarde = 0;
  EXPECT_FALSE(CheckBoxNaWaarde(i, true));
  TWaardeRec t;
  t.Soort = TvalType::valTekst;
  t.Tekst = "j";
  EXPECT_TRUE(CheckBoxNaWaarde(t, true));  // other kinds leave the state
  EXPECT_FALSE(CheckBoxNaWaarde(t, false));

  TWaardeRec uit;
  CheckBoxWaarde(true, TvalType::valJN, uit);
  EXPECT_EQ(uit.Soort, TvalType::valJN);
  EXPECT_EQ(uit.Tekst, "j");
  CheckBoxWaarde(false, TvalType::val1KarStr, uit);
  EXPECT_EQ(uit.Tekst, "");
  CheckBoxWaarde(true, TvalType::valInt, uit);
  EXPECT_EQ(uit.Soort, TvalType::valInt);
  EXPECT_EQ(uit.IntWaarde, 1);
}

// Each character maps to one of four actions: check, uncheck, toggle or nothing.
TEST(CheckBoxWaarden, CharacterKeys) {
  EXPECT_EQ(CheckBoxTeken('J'), TCheckToets::aan);
  EXPECT_EQ(CheckBoxTeken('n'), TCheckToets::uit);
  EXPECT_EQ(CheckBoxTeken('!'), TCheckToets::wissel);
  EXPECT_EQ(CheckBoxTeken('}'), TCheckToets::wissel);
  EXPECT_EQ(CheckBoxTeken('~'), TCheckToets::geen);
  EXPECT_EQ(CheckBoxTeken(' '), TCheckToets::geen);
}

// MetCrLf turns LF, CR LF and a lone CR into CR LF, and ZonderCrLf turns all three into LF. The
// pair therefore round-trips a CR LF text, blank lines included.
TEST(MemoRegels, LineBreaksAreCrLfInsideAndLfInTheEditor) {
  EXPECT_EQ(MetCrLf("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(ZonderCrLf("a\r\nb\rc\nd"), "a\nb\nc\nd");
  EXPECT_EQ(MetCrLf(ZonderCrLf("x\r\n\r\ny")), "x\r\n\r\ny");
}
