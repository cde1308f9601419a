/*
 * Checks how BerekenGridMaat turns column kinds, character limits, header texts and rows into
 * column widths and the grid's outer width and height. The fake meters give every character a
 * fixed pixel width, so each expected number can be worked out by hand. Opzet owns a grid core
 * with the given column count and one column object per column, and its Maat passes the same extra
 * arguments in every test.
 */
#include "tools/grid/grid_sizing.h"

#include <gtest/gtest.h>

namespace vyn {
namespace {

using enum TvalType;

// 7 pixels a character, 8 in the fixed font.
struct VasteMeter : IGridTekstMeter {
  Integer Breedte(const std::string& t, bool vast) override { return static_cast<Integer>(t.size()) * (vast ? 8 : 7); }
};

struct Opzet {
  TGridKern grid;
  TColData kolommen;
  VasteMeter meter;
  explicit Opzet(Integer aantal) {
    grid.SetKolomCount(aantal);
    for (Integer i = 0; i < aantal; ++i) kolommen.Add(std::make_unique<TColObject>());
  }
  TGridMaat Maat() { return BerekenGridMaat(kolommen, grid, meter, 2, {}, 0, 16, 16); }
};

TEST(GridMaat, OneYesNoCell) {
  Opzet o(1);
  o.kolommen[0].SetValidatie(valJN);
  const TGridMaat m = o.Maat();
  // Three characters at 7 plus 6 gives 27, and the outer width adds 2 to the one column.
  EXPECT_EQ(m.KolomBreedtes[0], 27);
  EXPECT_EQ(m.Breedte, 29);
  EXPECT_EQ(m.Hoogte, 20);
}

TEST(GridMaat, HeaderWiderThanTheTextAndItsRow) {
  Opzet o(1);
  o.kolommen[0].SetValidatie(valTekst);
  o.kolommen[0].SetMaxKars(10);
  o.kolommen[0].SetKopRegel("Omschrijving");
  o.grid.SetFixedRows(1);
  const TGridMaat m = o.Maat();
  // Twelve header characters at 8 give 96, plus 6 gives 102, wider than the ten-character text
  // column.
  EXPECT_EQ(m.KolomBreedtes[0], 102);
  EXPECT_EQ(m.Breedte, 104);
  EXPECT_EQ(m.Hoogte, 38);
  EXPECT_EQ(KopRegelTekst(o.kolommen[0]), "Omschrijving");

  TColObject bedrag;
  bedrag.SetValidatie(valPosInt);
  bedrag.SetKopRegel("Bedrag");
  // For a number kind the header text is padded on the left to twelve characters.
  EXPECT_EQ(KopRegelTekst(bedrag), "      Bedrag");
}

TEST(GridMaat, HiddenRowsAddTheScrollBar) {
  Opzet o(1);
  o.kolommen[0].SetValidatie(valPosInt);
  o.grid.ZetRijen(5, 2);
  const TGridMaat m = o.Maat();
  EXPECT_EQ(m.KolomBreedtes[0], 7 * 12 + 6);  // "-" and 11 nines
  // The outer width adds 1 on each side of the 90-pixel column and 16 for the scroll bar.
  EXPECT_EQ(m.Breedte, 1 + 90 + 1 + 16);
  EXPECT_EQ(m.Hoogte, 1 * 3 + 1 + 34);
}

// Digits wider than 'x', as in any proportional font.
struct ProportioneleMeter : IGridTekstMeter {
  Integer Breedte(const std::string& t, bool) override {
    Integer w = 0;
    // Digits measure 8 and 'x' 7, so expected widths of characters times 8 show that text columns
    // are sized by digits.
    for (char c : t) w += (c >= '0' && c <= '9') ? 8 : (c == 'x' ? 7 : 9);
    return w;
  }
};

TEST(GridMaat, ATextColumnHoldsAsManyDigitsAsCharacters) {
  struct Geval {
    TvalType soort;
    Integer kars;
    Integer breedte;
  };
  // The yes/no cell here measures three characters at 9, none of them a digit or an 'x'.
  for (const Geval& g : {Geval{valTekst, 9, 9 * 8 + 6}, Geval{valTekstMetAcc, 4, 4 * 8 + 6},
                         Geval{valJN, 0, 3 * 9 + 6}}) {
    Opzet o(1);
    o.kolommen[0].SetValidatie(g.soort);
    o.kolommen[0].SetMaxKars(g.kars);
    ProportioneleMeter meter;
    const TGridMaat m = BerekenGridMaat(o.kolommen, o.grid, meter, 2, {}, 0, 16, 16);
    EXPECT_EQ(m.KolomBreedtes[0], g.breedte) << static_cast<int>(g.soort);
  }
}

TEST(GridMaat, UnknownKindIsReported) {
  TColObject k;
  k.SetValidatie(static_cast<TvalType>(25));
  try {
    MaatVoorbeeld(k);
    FAIL();
  } catch (const EVynFouten& e) {
    EXPECT_STREQ(e.what(), "Onbekende validatie in SetSizeGridGoed");
  }
}

}  // namespace
}  // namespace vyn
