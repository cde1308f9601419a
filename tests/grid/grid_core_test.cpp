/*
 * Tests TGridKern, the grid core. It covers data and fixed row counts, index-checked width and
 * height arrays, moving the current cell, cell rectangles and scrolling, fitting to the screen's
 * pixels per inch, and the colours of cells and grid lines. ProefGrid overrides three hooks so
 * that each test can mark columns readonly, refuse cells, and see the height the core asks for.
 */
#include "tools/grid/grid_core.h"

#include <gtest/gtest.h>

#include <set>

namespace vyn {
namespace {

class ProefGrid : public TGridKern {
 public:
  std::set<Integer> alleenLezen;
  std::set<std::pair<Integer, Integer>> geweigerd;
  // Stays -1 until the core calls ZetEigenHoogte.
  Integer eigenHoogte = -1;
  bool IsKolomAlleenLezen(Integer k) override { return alleenLezen.count(k) > 0; }
  bool SelectCell(Integer k, Integer r) override { return geweigerd.count({k, r}) == 0; }
  void ZetEigenHoogte(Integer h) override { eigenHoogte = h; }
};

TEST(GridKern, CountsAndFixedRows) {
  ProefGrid g;
  g.SetRijCount(3);
  g.SetFixedRows(1);
  // RowCount adds the fixed rows to the data rows, 3 + 1 = 4, and the current row starts on the
  // first data row.
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.RijCount(), 3);
  EXPECT_EQ(g.Rij(), 1);

  ProefGrid h;
  h.SetRijCount(2);
  h.SetFixedRows(1);
  EXPECT_EQ(h.RowCount(), 3);
  EXPECT_EQ(h.RijCount(), 2);
  h.SetFixedRows(0);
  EXPECT_EQ(h.RowCount(), 2);

  ProefGrid k;
  k.SetKolomCount(4);
  EXPECT_EQ(k.KolomCountShow(), 4);
  // The shown count is capped at the real count (9 becomes 4), and a count of 0 becomes 1.
  k.SetKolomCountShow(9);
  EXPECT_EQ(k.KolomCountShow(), 4);
  k.SetKolomCount(0);
  EXPECT_EQ(k.KolomCount(), 1);

  ProefGrid z;
  z.ZetRijen(0, 0);
  EXPECT_EQ(z.RijCount(), 1);
  EXPECT_EQ(z.RijCountShow(), 1);
  z.ZetRijen(5, 2);
  EXPECT_EQ(z.RijCount(), 5);
  EXPECT_EQ(z.RijCountShow(), 2);
  z.SetRijCountShow(10);
  EXPECT_EQ(z.RijCountShow(), 5);
  Integer kolom = -1, rij = -1;
  z.MoveCurrent(0, 3, true, false);
  z.HaalCel(kolom, rij);
  EXPECT_EQ(kolom, 0);
  EXPECT_EQ(rij, 3);
}

TEST(GridKern, ExtentArraysRaiseOutOfRange) {
  ProefGrid g;
  g.SetKolomCount(4);
  try {
    g.SetColWidths(4, 10);
    FAIL();
  } catch (const EInvalidGridOperation& e) {
    EXPECT_STREQ(e.what(), "Grid index out of range");
  }
  // Row heights use RowCount, which is 1 here, so index 1 is out of range; the default column
  // width is 92.
  EXPECT_THROW(g.SetRowHeights(1, 10), EInvalidGridOperation);
  EXPECT_THROW(g.SetTabStops(-1, false), EInvalidGridOperation);
  EXPECT_THROW(g.MoveCurrent(4, 0, true, false), EInvalidGridOperation);
  g.SetColWidths(3, 10);
  EXPECT_EQ(g.ColWidths(3), 10);
  EXPECT_EQ(g.ColWidths(2), 92);
  // Growing keeps the widths and fills defaults; shrinking clamps the current cell.
  g.MoveCurrent(3, 0, true, false);
  g.SetKolomCount(6);
  EXPECT_EQ(g.ColWidths(3), 10);
  EXPECT_EQ(g.ColWidths(5), 92);
  // Shrinking from 6 to 2 columns pulls the current column 3 back to 1.
  g.SetKolomCount(2);
  EXPECT_EQ(g.Col(), 1);
  try {
    g.SetKolomCount(200000000);
    FAIL();
  } catch (const EInvalidGridOperation& e) {
    EXPECT_STREQ(e.what(), "Grid too large for operation");
  }
  // A failed resize restores the old count.
  EXPECT_EQ(g.KolomCount(), 2);  // the old count is back
}

TEST(GridKern, SelectCellVetoesAMove) {
  ProefGrid g;
  g.SetKolomCount(3);
  g.SetRijCount(2);
  g.geweigerd.insert({2, 1});
  // The refused move to (2,1) leaves the current cell at (1,1). Passing false then extends the
  // selection from (1,1) to (2,0), smaller coordinates first.
  g.MoveCurrent(1, 1, true, false);
  g.MoveCurrent(2, 1, true, false);
  EXPECT_EQ(g.Current(), (TGridCoord{1, 1}));
  g.MoveCurrent(2, 0, false, false);
  EXPECT_EQ(g.Selection(), (TGridRect{1, 0, 2, 1}));
}

TEST(GridKern, CellRectAndScrolling) {
  ProefGrid g;
  g.SetKolomCount(3);
  g.SetRijCount(10);
  g.SetFixedRows(1);
  // Each row takes 17 pixels plus a 1-pixel line, so 54 pixels hold the fixed row and two data
  // rows.
  g.ZetClientGrootte(200, 3 * 18);
  // Fixed row 0..17, first data row 18..35; columns of 92 plus a line.
  EXPECT_EQ(g.CellRect(1, 1), (TRect{93, 18, 185, 35}));
  EXPECT_EQ(g.CellRect(2, 1), (TRect{186, 18, 200, 35}));  // clipped to the client
  EXPECT_EQ(g.CellRect(0, 5), (TRect{}));                  // below the visible rows
  EXPECT_EQ(g.MouseCoord(100, 20), (TGridCoord{1, 1}));
  // Moving to row 5 scrolls so that rows 4 and 5 fill the two data slots.
  g.MoveCurrent(0, 5, true, true);
  EXPECT_EQ(g.TopRow(), 4);  // scrolled just far enough
  EXPECT_EQ(g.ScrollPositie(true), 48);
  g.ScrollNaarPositie(true, 127);
  // Row 9 is the last top row at which rows 9 and 10 still fill the view.
  EXPECT_EQ(g.TopRow(), 9);
  EXPECT_EQ(g.ScrollPositie(true), 127);
  g.SetRijCountShow(2);
  g.SetKolomCountShow(2);
  g.ZetScrollBars();
  // With 2 of 10 rows and 2 of 3 columns shown, both bars are needed; with all 3 columns shown,
  // only the vertical bar is.
  EXPECT_EQ(g.ScrollBars(), TScrollStyle::ssBoth);
  g.SetKolomCountShow(3);
  g.ZetScrollBars();
  EXPECT_EQ(g.ScrollBars(), TScrollStyle::ssVertical);
}

TEST(GridKern, FitsColumnsOnceToAScreenThatIsNot96Dpi) {
  ProefGrid g;
  g.SetKolomCount(3);
  g.SetKolomCountShow(3);
  g.ZetClientGrootte(300, 18);
  g.ZetPixelsPerInch(120);
  TGridDrawInfo info;
  g.CalcDrawInfo(info);
  // At 120 ppi, 92 pixels would scale to 115, too wide, so the 300 client pixels are shared: (300
  // - 3 lines) / 3 = 99 each, and the boundary is 3 × 100 = 300.
  EXPECT_EQ(g.ColWidths(0), 99);
  EXPECT_EQ(g.ColWidths(1), 99);
  EXPECT_EQ(g.ColWidths(2), 99);
  EXPECT_EQ(info.Horz.GridBoundary, 300);
  g.ZetClientGrootte(400, 18);
  g.CalcDrawInfo(info);
  EXPECT_EQ(g.ColWidths(2), 99);  // once only

  ProefGrid n;
  n.SetKolomCount(3);
  n.ZetClientGrootte(300, 18);
  n.CalcDrawInfo(info);
  // Without a set ppi the widths stay 92, and the fit remains pending.
  EXPECT_EQ(n.ColWidths(0), 92);
  EXPECT_TRUE(n.KolommenTePassen());
}

TEST(GridKern, FitsRowsAndSetsItsHeight) {
  ProefGrid g;
  g.SetRijCount(2);
  g.ZetClientGrootte(92, 45);
  g.ZetPixelsPerInch(120);
  TGridDrawInfo info;
  g.CalcDrawInfo(info);
  // 45 / 36 = 1.25: 17 * 1.25 = 21.25 -> 21.
  EXPECT_EQ(g.RowHeights(0), 21);
  // Two rows of 21 pixels plus a 1-pixel line each, plus 2, gives 46.
  EXPECT_EQ(g.eigenHoogte, 2 * 22 + 2);
}

TEST(GridKern, GridLinesTakeTheColoursOfTheirCells) {
  ProefGrid g;
  g.SetKolomCount(3);
  for (Integer i = 0; i < 3; ++i) g.SetColWidths(i, 30);
  g.alleenLezen.insert(1);
  g.SetBorderColor(0x0000FF);
  g.ZetClientGrootte(93, 18);
  TGridDrawInfo info;
  g.CalcDrawInfo(info);
  std::vector<TLijnStuk> lijnen;
  g.TekenRaster(lijnen, info, 92);
  // Column widths of 30 put the lines at 30, 61 and 92. Readonly column 1 draws its top frame and
  // bottom line in the readonly grey, while every vertical line keeps the border colour.
  const TColor rood = 0x0000FF, grijs = 0xF6F6F6;
  const std::vector<TLijnStuk> verwacht = {
      {TDoek::Frame, 0, 0, 31, 0, rood},   {TDoek::Grid, 0, 17, 30, 17, rood},   {TDoek::Grid, 30, -1, 30, 18, rood},
      {TDoek::Frame, 31, 0, 62, 0, grijs}, {TDoek::Grid, 31, 17, 61, 17, grijs}, {TDoek::Grid, 61, -1, 61, 18, rood},
      {TDoek::Frame, 62, 0, 92, 0, rood},  {TDoek::Grid, 62, 17, 92, 17, rood},  {TDoek::Grid, 92, -1, 92, 18, rood},
      {TDoek::Frame, 0, 0, 0, 19, rood},
  };
  EXPECT_EQ(lijnen, verwacht);

  // With fixed rows the top and the fixed row lines are in the fixed colour.
  g.SetFixedRows(1);
  lijnen.clear();
  g.TekenRaster(lijnen, info, 92);
  EXPECT_EQ(lijnen[0], (TLijnStuk{TDoek::Frame, 0, 0, 31, 0, 0xE0E0E0}));
  EXPECT_EQ(lijnen[1], (TLijnStuk{TDoek::Grid, 0, 17, 30, 17, rood}));  // under the last fixed row
  // The vertical line starts at 0 here instead of -1, and across the fixed row it takes the fixed
  // grey.
  EXPECT_EQ(lijnen[2], (TLijnStuk{TDoek::Grid, 30, 0, 30, 18, 0xE0E0E0}));
}

TEST(GridKern, CellAndTextColours) {
  ProefGrid g;
  g.SetKolomCount(3);
  g.SetFixedCols(1);
  g.alleenLezen.insert(2);
  // A fixed column is drawn 0xE0E0E0 and readonly column 2 is drawn 0xF6F6F6; any other column
  // gets the passed colour.
  EXPECT_EQ(g.CelKleur(0, 0, clWindow), 0xE0E0E0);
  EXPECT_EQ(g.CelKleur(1, 0, clWindow), clWindow);
  EXPECT_EQ(g.CelKleur(2, 0, clWindow), 0xF6F6F6);
  g.OnCelKleur = [](TGridKern&, Integer k, Integer, TColor& c) {
    if (k == 1) c = clNavy;
  };
  EXPECT_EQ(g.CelKleur(1, 0, clWindow), clNavy);
  // Text goes white on black and clWindowText on white.
  EXPECT_EQ(g.TekstKleur(clBlack), clWhite);
  EXPECT_EQ(g.TekstKleur(clWhite), clWindowText);
  // An inactive grid draws every cell in the readonly grey and its text in clGrayText, and takes
  // no input; making every column readonly also blocks input.
  g.SetActief(false);
  g.OnCelKleur = nullptr;
  EXPECT_EQ(g.CelKleur(1, 0, clWindow), 0xF6F6F6);
  EXPECT_EQ(g.TekstKleur(clWindow), clGrayText);
  EXPECT_FALSE(g.KanInvoer());
  g.SetActief(true);
  g.ZetAllesAlleenLezen(true);
  EXPECT_FALSE(g.KanInvoer());

  // Frame colour without a visible border: window text for bsSingle, else the parent's.
  g.SetBorderVisible(false);
  EXPECT_EQ(g.FrameKleur(), clBtnFace);
  g.SetBorderStyle(TBorderStyle::bsSingle);
  EXPECT_EQ(g.FrameKleur(), clWindowText);
}

TEST(GridKern, ComponentIndexesAreUnique) {
  ProefGrid a, b;
  // Each grid gets its own index, and none equals GeenHuidigeCel.
  EXPECT_NE(a.ComponentIndex(), b.ComponentIndex());
  EXPECT_NE(a.ComponentIndex(), GeenHuidigeCel);
}

}  // namespace
}  // namespace vyn
