/*
 * Keeps the grid's counts, fixed-part sizes, per-column widths, row heights and tab stops, plus
 * the current cell, the anchor and the top-left scrolled cell, and turns them into pixel layout
 * for hit testing, scrolling and painting. Count changes all pass through ChangeSize and DoChange,
 * which resize the extent vectors, pull current, anchor and top-left back into range, and then
 * fire the change hooks. Geometry is rebuilt on every query by CalcDrawInfo: first the fixed part,
 * then an optional one-time rescale when ppi_ is not 96, then each axis against the client size
 * stored by ZetClientGrootte. An empty extent vector means every index uses the default, and each
 * setter creates the vector on its first write.
 */
#include "tools/grid/grid_core.h"

#include <algorithm>
#include <cstdlib>

#include "tools/paint/colours.h"

namespace vyn {

namespace {

// Indexes are never reused while the program runs, and never GeenHuidigeCel.
std::uintptr_t VolgendeComponentIndex() {
  // One counter serves every grid object; when the increment lands on GeenHuidigeCel, the next
  // value is taken instead.
  static std::uintptr_t volgende = 0;
  if (++volgende == GeenHuidigeCel) ++volgende;
  return volgende;
}

// Highest length UpdateExtents accepts for a width, height or tab-stop vector; anything larger
// throws SGridTooLarge.
constexpr Integer MaxExtents = 134217725;

// Marked noreturn so the range checks that call it need no else branch.
[[noreturn]] void InvalidOp(const char* tekst) { throw EInvalidGridOperation(tekst); }

// Resizing keeps the existing entries and fills new ones with the default, so shrinking drops
// entries from the end only; a negative count throws STooManyDeleted.
template <class T>
void UpdateExtents(std::vector<T>& extents, Integer nieuw, T standaard) {
  if (nieuw < 0) InvalidOp(STooManyDeleted);
  if (nieuw > MaxExtents) InvalidOp(SGridTooLarge);
  extents.resize(static_cast<std::size_t>(nieuw), standaard);
}

// Computes a*b/c in 64 bits and rounds halves away from zero; c of zero returns -1. Example:
// MulDiv(1,127,2) gives p=127, q=63, rest=1, and 2>=2 raises the result to 64; MulDiv(-1,127,2)
// gives -64.
Integer MulDiv(Integer a, Integer b, Integer c) {
  if (c == 0) return -1;
  const long long p = static_cast<long long>(a) * b;
  long long q = p / c;
  const long long rest = p % c;
  if (2 * std::llabs(rest) >= std::llabs(static_cast<long long>(c))) q += ((p < 0) != (c < 0)) ? -1 : 1;
  return static_cast<Integer>(q);
}

}  // namespace

// Each grid takes a fresh component index when it is constructed.
TGridKern::TGridKern() : componentIndex_(VolgendeComponentIndex()) {}

// --- Counts ---

void TGridKern::ChangeSize(Integer nieuweKolommen, Integer nieuweRijen) {
  // KolommenAangepast runs before any count changes, and the old counts are kept for the rollback
  // below.
  KolommenAangepast();
  const Integer oudeKolommen = colCount_;
  const Integer oudeRijen = rowCount_;
  colCount_ = nieuweKolommen;
  rowCount_ = nieuweRijen;
  // A fixed count larger than the new total drops to total minus one. Example: 3 fixed columns
  // with 2 new columns leaves 1 fixed.
  if (fixedCols_ > nieuweKolommen) fixedCols_ = nieuweKolommen - 1;
  if (fixedRows_ > nieuweRijen) fixedRows_ = nieuweRijen - 1;
  // If DoChange throws, for instance because UpdateExtents rejects the count, the old counts go
  // back and DoChange runs again to resync the vectors and cursor. Errors from that second run are
  // swallowed so the original exception is the one rethrown.
  try {
    DoChange(oudeKolommen, oudeRijen);
  } catch (...) {
    colCount_ = oudeKolommen;
    rowCount_ = oudeRijen;
    try {
      DoChange(oudeKolommen, oudeRijen);
    } catch (...) {
    }
    InvalidateGrid();
    throw;
  }
}

void TGridKern::DoChange(Integer oudeKolommen, Integer oudeRijen) {
  // Only vectors that already exist are resized; empty ones stay empty and keep meaning default
  // for every index.
  if (!colWidths_.empty()) UpdateExtents(colWidths_, colCount_, defaultColWidth_);
  if (!tabStops_.empty()) UpdateExtents(tabStops_, colCount_, true);
  if (!rowHeights_.empty()) UpdateExtents(rowHeights_, rowCount_, defaultRowHeight_);
  TGridCoord nieuw = current_;
  if (nieuw.X >= colCount_) nieuw.X = colCount_ - 1;
  if (nieuw.Y >= rowCount_) nieuw.Y = rowCount_ - 1;
  // The current cell moves through MoveCurrent with the anchor and scrolling, so SelectCell may
  // still veto it.
  if (!(nieuw == current_)) MoveCurrent(nieuw.X, nieuw.Y, true, true);
  if (anchor_.X >= colCount_ || anchor_.Y >= rowCount_) anchor_ = current_;
  // A top-left past the end goes to the last cell, but never into the fixed area.
  if (topLeft_.X >= colCount_) topLeft_.X = std::max(fixedCols_, colCount_ - 1);
  if (topLeft_.Y >= rowCount_) topLeft_.Y = std::max(fixedRows_, rowCount_ - 1);
  InvalidateGrid();
  UpdateScrollRange();
  // SizeChanged receives the counts from before the change.
  SizeChanged(oudeKolommen, oudeRijen);
}

// Top-left, current and anchor all go to the first non-fixed cell. With goRowSelect the anchor is
// stretched to the last column so the selection covers the whole row.
void TGridKern::ResetCurrent() {
  topLeft_ = {fixedCols_, fixedRows_};
  current_ = topLeft_;
  anchor_ = current_;
  if (options_ & goRowSelect) anchor_.X = colCount_ - 1;
  InvalidateGrid();
}

// The count is at least 1, and the fixed columns are cut first so one scrolling column remains.
// Example: 2 fixed and n=2 sets 1 fixed. Afterwards every column counts as shown.
void TGridKern::SetKolomCount(Integer n) {
  if (n == colCount_) return;
  if (n < 1) n = 1;
  if (fixedCols_ >= n) SetFixedCols(n - 1);
  ChangeSize(n, rowCount_);
  colsShown_ = n;
  if (options_ & goRowSelect) {
    anchor_.X = colCount_ - 1;
    InvalidateGrid();
  }
}

void TGridKern::SetKolomCountShow(Integer n) {
  if (n == colsShown_) return;
  // Capped at the column count only; no lower bound is applied here.
  if (n > colCount_) n = colCount_;
  colsShown_ = n;
}

void TGridKern::SetRijCount(Integer n) {
  // n counts data rows only; the fixed rows are added on top. Example: 1 fixed row and n=10 gives
  // rowCount_ 11.
  Integer totaal = n + fixedRows_;
  if (totaal < 1) totaal = 1;
  if (fixedRows_ >= totaal) {
    fixedRows_ = totaal - 1;
    ResetCurrent();
  }
  ChangeSize(colCount_, totaal);
  // After a count change every row counts as shown.
  rowsShown_ = rowCount_;
}

void TGridKern::SetRijCountShow(Integer n) {
  // Like SetRijCount, the fixed rows are added, then the total is clamped to 1..rowCount_.
  // Example: 1 fixed row, 11 rows and n=5 give 6.
  Integer getoond = n + fixedRows_;
  if (getoond > rowCount_) getoond = rowCount_;
  if (getoond < 1) getoond = 1;
  rowsShown_ = getoond;
}

void TGridKern::SetFixedCols(Integer n) {
  if (n == fixedCols_) return;
  // Negative values become 0; no upper bound is checked here.
  fixedCols_ = std::max(0, n);
  ResetCurrent();
}

void TGridKern::SetFixedRows(Integer n) {
  if (n == fixedRows_) return;
  // The counts are read through RijCount and RijCountShow before fixedRows_ changes, then fed back
  // through setters that add the new fixedRows_.
  const Integer rijen = RijCount();
  const Integer getoond = RijCountShow();
  fixedRows_ = std::max(0, n);
  SetRijCount(rijen);
  SetRijCountShow(getoond);
  ResetCurrent();
}

void TGridKern::ZetRijen(Integer rijen, Integer getoond) {
  // Both values are at least 1. The count is set before the shown rows because SetRijCountShow
  // caps the shown rows at rowCount_.
  SetRijCount(std::max(1, rijen));
  SetRijCountShow(std::max(1, getoond));
}

// --- Extents ---

void TGridKern::SetDefaultColWidth(Integer w) {
  if (w == defaultColWidth_) return;
  defaultColWidth_ = w;
  // Clearing drops every per-column width, so all columns take the new default.
  colWidths_.clear();
  ColWidthsChanged();
  InvalidateGrid();
}

void TGridKern::SetDefaultRowHeight(Integer h) {
  if (h == defaultRowHeight_) return;
  defaultRowHeight_ = h;
  rowHeights_.clear();
  RowHeightsChanged();
  InvalidateGrid();
}

void TGridKern::SetGridLineWidth(Integer w) {
  if (w == gridLineWidth_) return;
  // The line width enters both axes, so both notifications run.
  gridLineWidth_ = w;
  ColWidthsChanged();
  RowHeightsChanged();
  InvalidateGrid();
}

Integer TGridKern::ColWidths(Integer i) const {
  // An empty vector or an out-of-range index yields the default instead of throwing.
  if (colWidths_.empty() || i < 0 || i >= static_cast<Integer>(colWidths_.size())) return defaultColWidth_;
  return colWidths_[static_cast<std::size_t>(i)];
}

void TGridKern::SetColWidths(Integer i, Integer w) {
  // The first write creates the vector with colCount_ entries, all set to the default; only then
  // is the index checked against the count.
  if (colWidths_.empty()) UpdateExtents(colWidths_, colCount_, defaultColWidth_);
  if (i < 0 || i >= colCount_) InvalidOp(SIndexOutOfRange);
  // The repaint and ColWidthsChanged run only when the width actually changes.
  if (colWidths_[static_cast<std::size_t>(i)] != w) {
    InvalidateGrid();
    colWidths_[static_cast<std::size_t>(i)] = w;
    ColWidthsChanged();
  }
}

Integer TGridKern::RowHeights(Integer i) const {
  // Same fallback as ColWidths: an empty vector or a bad index gives defaultRowHeight_.
  if (rowHeights_.empty() || i < 0 || i >= static_cast<Integer>(rowHeights_.size())) return defaultRowHeight_;
  return rowHeights_[static_cast<std::size_t>(i)];
}

void TGridKern::SetRowHeights(Integer i, Integer h) {
  // The first write creates rowCount_ default heights before the index is checked.
  if (rowHeights_.empty()) UpdateExtents(rowHeights_, rowCount_, defaultRowHeight_);
  if (i < 0 || i >= rowCount_) InvalidOp(SIndexOutOfRange);
  if (rowHeights_[static_cast<std::size_t>(i)] != h) {
    InvalidateGrid();
    rowHeights_[static_cast<std::size_t>(i)] = h;
    RowHeightsChanged();
  }
}

bool TGridKern::TabStops(Integer i) const {
  // Columns without a stored entry count as tab stops.
  if (tabStops_.empty() || i < 0 || i >= static_cast<Integer>(tabStops_.size())) return true;
  return tabStops_[static_cast<std::size_t>(i)];
}

void TGridKern::SetTabStops(Integer i, bool aan) {
  if (tabStops_.empty()) UpdateExtents(tabStops_, colCount_, true);
  if (i < 0 || i >= colCount_) InvalidOp(SIndexOutOfRange);
  // Writing a tab stop fires no notification and no repaint.
  tabStops_[static_cast<std::size_t>(i)] = aan;
}

void TGridKern::ColWidthsChanged() {
  UpdateScrollRange();
  UpdateEdit();
}

void TGridKern::RowHeightsChanged() {
  UpdateScrollRange();
  UpdateEdit();
}

// --- Options and switches ---

void TGridKern::SetOptions(TGridOptions o) {
  if (o == options_) return;
  // goRowSelect and goAlwaysShowEditor cannot both be set; row select wins.
  if (o & goRowSelect) o &= static_cast<TGridOptions>(~goAlwaysShowEditor);
  options_ = o;
  // The editor is only shown or hidden to match the options when editorMode_ is off.
  if (!editorMode_) {
    if (o & goAlwaysShowEditor) {
      ShowEditor();
    } else {
      HideEditor();
    }
  }
  // Re-placing the current cell without scrolling applies the row-select rules to current and
  // anchor.
  if (o & goRowSelect) MoveCurrent(current_.X, current_.Y, true, false);
  InvalidateGrid();
}

void TGridKern::SetActief(bool aan) {
  if (aan == actief_) return;
  // Deactivating destroys the editor window first.
  if (!aan) VernietigEditorVenster();
  // With focus, WM_NEXTDLGCTL is posted so the form moves focus to another control.
  if (HeeftFocus()) PostNaarForm(TBericht{WM_NEXTDLGCTL, 0, 0, 0});
  InvalidateGrid();
  actief_ = aan;
}

void TGridKern::ZetAllesAlleenLezen(bool aan) {
  allesAlleenLezen_ = aan;
  // Turning read-only on destroys the editor window; turning it off leaves the editor closed.
  if (aan) VernietigEditorVenster();
}

// Input needs the control to accept focus, the grid to be active, and the grid not to be fully
// read-only.
bool TGridKern::KanInvoer() const { return KanFocus() && actief_ && !allesAlleenLezen_; }

void TGridKern::SetEditorMode(bool aan) {
  if (aan) {
    ShowEditor();
  } else {
    HideEditor();
  }
}

void TGridKern::ZetScrollBars() {
  // A horizontal bar is needed when fewer columns are shown than exist, a vertical bar when fewer
  // rows are shown; the hook fires only when the style changes.
  const bool kolommen = colsShown_ < colCount_;
  const bool rijen = RijCountShow() < RijCount();
  const TScrollStyle nieuw = kolommen && rijen ? TScrollStyle::ssBoth
                             : kolommen        ? TScrollStyle::ssHorizontal
                             : rijen           ? TScrollStyle::ssVertical
                                               : TScrollStyle::ssNone;
  if (nieuw == scrollBars_) return;
  scrollBars_ = nieuw;
  ScrollBalkenGewijzigd();
}

// --- Colours ---

void TGridKern::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  // KleurGewijzigd runs only on a real colour change.
  KleurGewijzigd();
  InvalidateGrid();
}

void TGridKern::SetFixedColor(TColor c) {
  if (c == fixedColor_) return;
  fixedColor_ = c;
  InvalidateGrid();
}

void TGridKern::SetReadOnlyColor(TColor c) {
  if (c == readOnlyColor_) return;
  readOnlyColor_ = c;
  InvalidateGrid();
}

void TGridKern::SetBorderColor(TColor c) {
  // There is no equality check here; the repaint happens only while the border is visible.
  borderColor_ = c;
  if (borderVisible_) InvalidateGrid();
}

void TGridKern::SetBorderVisible(bool aan) {
  if (aan == borderVisible_) return;
  borderVisible_ = aan;
  InvalidateGrid();
}

void TGridKern::SetBorderStyle(TBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  InvalidateGrid();
}

// --- Cells ---

TGridRect TGridKern::Selection() const {
  // Normalises current and anchor into Left, Top, Right, Bottom. Example: current (5,2) and anchor
  // (3,7) give (3,2,5,7).
  return {std::min(current_.X, anchor_.X), std::min(current_.Y, anchor_.Y), std::max(current_.X, anchor_.X),
          std::max(current_.Y, anchor_.Y)};
}

void TGridKern::HaalCel(Integer& kolom, Integer& rij) const {
  kolom = current_.X;
  // The column is absolute, but the row counts from the first non-fixed row. Example: 1 fixed row
  // and current Y of 4 give 3.
  rij = current_.Y - fixedRows_;
}

void TGridKern::MoveCurrent(Integer col, Integer row, bool moveAnchor, bool show) {
  // Out-of-range coordinates throw, and a false from SelectCell cancels the move without any
  // change.
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) InvalidOp(SIndexOutOfRange);
  if (!SelectCell(col, row)) return;
  current_ = {col, row};
  if (!(options_ & goAlwaysShowEditor)) HideEditor();
  // The anchor stays put only when moveAnchor is false and goRangeSelect is on, which extends the
  // selection.
  if (moveAnchor || !(options_ & goRangeSelect)) {
    anchor_ = current_;
    if (options_ & goRowSelect) anchor_.X = colCount_ - 1;
  }
  // In row-select mode the current column is always the first non-fixed one, and the anchor the
  // last column.
  if (options_ & goRowSelect) current_.X = fixedCols_;
  if (show) ClampInView(current_);
  InvalidateGrid();
}

void TGridKern::FocusCell(Integer col, Integer row, bool moveAnchor) {
  // The edit position is set to -1 before the move; UpdateEdit and then Click run after it.
  editCol_ = -1;
  editRow_ = -1;
  MoveCurrent(col, row, moveAnchor, true);
  UpdateEdit();
  Click();
}

void TGridKern::SetLeftCol(Integer c) {
  if (c != topLeft_.X) MoveTopLeft(c, topLeft_.Y);
}

void TGridKern::SetTopRow(Integer r) {
  if (r != topLeft_.Y) MoveTopLeft(topLeft_.X, r);
}

void TGridKern::MoveTopLeft(Integer left, Integer top) {
  // No clamping is done here; the callers choose valid cells.
  if (left == topLeft_.X && top == topLeft_.Y) return;
  topLeft_ = {left, top};
  TopLeftChanged();
  InvalidateGrid();
  UpdateScrollRange();
}

void TGridKern::ClampInView(const TGridCoord& cel) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // With no client area on either axis, nothing scrolls.
  if (info.Horz.GridExtent <= 0 || info.Vert.GridExtent <= 0) return;
  // A cell left of or above the top-left becomes the new top-left. A cell past the last fully
  // visible cell gets the top-left from CalcMaxTopLeft, so it ends up last in view; the result
  // never enters the fixed area.
  if (cel.X > info.Horz.LastFullVisibleCell || cel.Y > info.Vert.LastFullVisibleCell || cel.X < topLeft_.X ||
      cel.Y < topLeft_.Y) {
    TGridCoord nieuw = topLeft_;
    TGridCoord max = CalcMaxTopLeft(cel, info);
    if (cel.X < topLeft_.X) {
      nieuw.X = cel.X;
    } else if (cel.X > info.Horz.LastFullVisibleCell) {
      nieuw.X = max.X;
    }
    if (cel.Y < topLeft_.Y) {
      nieuw.Y = cel.Y;
    } else if (cel.Y > info.Vert.LastFullVisibleCell) {
      nieuw.Y = max.Y;
    }
    nieuw.X = std::max(nieuw.X, fixedCols_);
    nieuw.Y = std::max(nieuw.Y, fixedRows_);
    MoveTopLeft(nieuw.X, nieuw.Y);
  }
}

// --- Geometry ---

void TGridKern::ZetClientGrootte(Integer breedte, Integer hoogte) {
  // These sizes are the extents CalcDrawInfo lays the axes out against.
  clientW_ = breedte;
  clientH_ = hoogte;
}

void TGridKern::CalcFixedInfo(TGridDrawInfo& info) const {
  // The line width counts on an axis only when either its fixed-line or its normal-line option is
  // set. FixedBoundary sums each fixed extent plus a line: one fixed column of 64 with a line of 1
  // gives 65.
  auto vast = [&](TGridAxisDrawInfo& as, TGridOptions lijnen, Integer aantal, Integer eerste, Integer totaal,
                  bool kolommen) {
    as.Kolommen = kolommen;
    as.EffectiveLineWidth = (options_ & lijnen) ? gridLineWidth_ : 0;
    as.FixedBoundary = 0;
    for (Integer i = 0; i < aantal; ++i) as.FixedBoundary += Extent(as, i) + as.EffectiveLineWidth;
    as.FixedCellCount = aantal;
    as.FirstGridCell = eerste;
    as.GridCellCount = totaal;
  };
  vast(info.Horz, goFixedVertLine | goVertLine, fixedCols_, topLeft_.X, colCount_, true);
  vast(info.Vert, goFixedHorzLine | goHorzLine, fixedRows_, topLeft_.Y, rowCount_, false);
}

// Adds each cell's extent and line from FirstGridCell on. Stopping when the boundary passes
// GridExtent plus one line lets the final line hang off the edge. Example: extent 200,
// FixedBoundary 65 and cells of 64+1 reach 130 and 195, both fully visible, then 260, which stops
// with GridBoundary set to 200.
void TGridKern::CalcAxis(TGridAxisDrawInfo& as, Integer extent) const {
  as.GridExtent = extent;
  as.GridBoundary = as.FixedBoundary;
  as.FullVisBoundary = as.FixedBoundary;
  // If not even the first scrolling cell fits, it still counts as the last fully visible cell.
  as.LastFullVisibleCell = as.FirstGridCell;
  for (Integer i = as.FirstGridCell; i < as.GridCellCount; ++i) {
    as.GridBoundary += Extent(as, i) + as.EffectiveLineWidth;
    if (as.GridBoundary > as.GridExtent + as.EffectiveLineWidth) {
      as.GridBoundary = as.GridExtent;
      break;
    }
    as.LastFullVisibleCell = i;
    as.FullVisBoundary = as.GridBoundary;
  }
}

void TGridKern::CalcDrawInfo(TGridDrawInfo& info) {
  CalcFixedInfo(info);
  // SchaalAsAan clears the fit flags, so rescaling happens only on the first layout after they are
  // set.
  if ((fitCols_ || fitRows_) && ppi_ != 96) SchaalAsAan(info);
  CalcAxis(info.Horz, clientW_);
  CalcAxis(info.Vert, clientH_);
}

TGridCoord TGridKern::CalcMaxTopLeft(const TGridCoord& coord, const TGridDrawInfo& info) const {
  // Walks back from the target cell, taking each non-empty extent out of the room left, until the
  // next cell would cut into the fixed area. Example: extent 200, FixedBoundary 65, cells of 64+1
  // and target 9: 201 goes to 136 (result 9), then 71 (result 8), then 6 (stop), so 8 is returned.
  // Cells of zero extent are passed over.
  auto maxCel = [&](const TGridAxisDrawInfo& as, Integer start) {
    Integer result = start;
    Integer lijn = as.GridExtent + as.EffectiveLineWidth;
    for (Integer i = start; i >= as.FixedCellCount; --i) {
      const Integer e = Extent(as, i);
      if (e > 0) {
        lijn -= e + as.EffectiveLineWidth;
        if (lijn < as.FixedBoundary) {
          if (result == start && Extent(as, start) <= 0) result = i;
          break;
        }
        result = i;
      }
    }
    return result;
  };
  return {maxCel(info.Horz, coord.X), maxCel(info.Vert, coord.Y)};
}

TRect TGridKern::GridRectToScreenRect(const TGridRect& gr, bool metLijn) {
  TRect scherm{};
  // Inverted rectangles, and rectangles starting beyond the first partly visible cell, give an
  // empty rectangle.
  if (gr.Left > gr.Right || gr.Top > gr.Bottom) return scherm;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  if (gr.Left > info.Horz.LastFullVisibleCell + 1 || gr.Top > info.Vert.LastFullVisibleCell + 1) return scherm;

  // Returns the pixel start of a cell: fixed cells are measured from 0, scrolling cells from
  // FixedBoundary at FirstGridCell. It returns 0 both for a cell scrolled away and for one
  // starting past GridExtent.
  auto linePos = [&](const TGridAxisDrawInfo& as, Integer lijn) {
    Integer result = 0;
    Integer start;
    if (lijn < as.FixedCellCount) {
      start = 0;
    } else {
      if (lijn >= as.FirstGridCell) result = as.FixedBoundary;
      start = as.FirstGridCell;
    }
    for (Integer i = start; i < lijn; ++i) {
      result += Extent(as, i) + as.EffectiveLineWidth;
      if (result > as.GridExtent) return 0;
    }
    return result;
  };
  auto calcAxis = [&](const TGridAxisDrawInfo& as, Integer min, Integer max, int& smin, int& smax) {
    // A range that starts in the scrolled-away part is moved to the first visible cell, or dropped
    // if it ends there too.
    if (min >= as.FixedCellCount && min < as.FirstGridCell) {
      if (max < as.FirstGridCell) return false;
      min = as.FirstGridCell;
    }
    // A range running past the fully visible cells is cut to the next, partly visible cell when
    // one exists, and backed off again if that cell starts off screen.
    if (max > as.LastFullVisibleCell) {
      max = as.LastFullVisibleCell;
      if (max < as.GridCellCount - 1) ++max;
      if (linePos(as, max) == 0) --max;
    }
    smin = linePos(as, min);
    smax = linePos(as, max);
    // A zero end start means the end cell has no position, so the rectangle spans just the start
    // cell.
    if (smax == 0) {
      smax = smin + Extent(as, min);
    } else {
      smax += Extent(as, max);
    }
    if (smax > as.GridExtent) smax = as.GridExtent;
    // metLijn adds the trailing grid line to the right or bottom edge.
    if (metLijn) smax += as.EffectiveLineWidth;
    return true;
  };
  if (!calcAxis(info.Horz, gr.Left, gr.Right, scherm.Left, scherm.Right)) return TRect{};
  if (!calcAxis(info.Vert, gr.Top, gr.Bottom, scherm.Top, scherm.Bottom)) return TRect{};
  return scherm;
}

TRect TGridKern::BoxRect(Integer left, Integer top, Integer right, Integer bottom) {
  // The corners may come in any order; the result excludes the trailing line.
  return GridRectToScreenRect({std::min(left, right), std::min(top, bottom), std::max(left, right),
                               std::max(top, bottom)},
                              false);
}

TGridCoord TGridKern::MouseCoord(Integer x, Integer y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  auto as = [&](const TGridAxisDrawInfo& a, Integer n) -> Integer {
    // Returns -1 on an axis for a point before 0, at or past GridBoundary, or in a scrolled-away
    // slot. Because each step includes the line, a point on a grid line belongs to the cell before
    // it.
    if (n < 0 || n >= a.GridBoundary) return -1;
    if (n < a.FixedBoundary) {
      Integer start = 0;
      for (Integer i = 0; i < a.FixedCellCount; ++i) {
        start += Extent(a, i) + a.EffectiveLineWidth;
        if (n < start) return i;
      }
      return -1;
    }
    Integer start = a.FixedBoundary;
    for (Integer i = a.FirstGridCell; i < a.GridCellCount; ++i) {
      start += Extent(a, i) + a.EffectiveLineWidth;
      if (n < start) return i;
    }
    return -1;
  };
  return {as(info.Horz, x), as(info.Vert, y)};
}

Integer TGridKern::ScrollPositie(bool verticaal) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // The deepest top-left is the one that still shows the very last cell.
  const TGridCoord max = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  const Integer eerste = verticaal ? fixedRows_ : fixedCols_;
  const Integer laatste = verticaal ? max.Y : max.X;
  const Integer huidig = verticaal ? topLeft_.Y : topLeft_.X;
  if (laatste <= eerste) return 0;
  // Maps the top-left onto 0..127. Example: fixed 1, deepest 21, top 11 gives MulDiv(10,127,20) =
  // 64; with nothing to scroll the result is 0.
  return MulDiv(huidig - eerste, 127, laatste - eerste);
}

void TGridKern::ScrollNaarPositie(bool verticaal, Integer positie) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const TGridCoord max = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  const Integer eerste = verticaal ? fixedRows_ : fixedCols_;
  const Integer laatste = verticaal ? max.Y : max.X;
  if (laatste <= eerste) return;
  // The inverse of ScrollPositie, clamped to the scroll range. Example: position 64 over 1..21
  // gives 1 + MulDiv(64,20,127) = 11.
  const Integer nieuw = std::clamp(eerste + MulDiv(positie, laatste - eerste, 127), eerste, laatste);
  if (verticaal) {
    SetTopRow(nieuw);
  } else {
    SetLeftCol(nieuw);
  }
}

Integer TGridKern::OntwerpBreedte() const {
  return colCount_ * defaultColWidth_ + gridLineWidth_ * (colsShown_ + 1) + 1;
}

Integer TGridKern::OntwerpHoogte() const {
  // The height counterpart, built from the row counts RijCount and RijCountShow.
  return RijCount() * defaultRowHeight_ + gridLineWidth_ * (RijCountShow() + 1) + 1;
}

// --- Fitting to the screen ---

void TGridKern::SchaalAsAan(TGridDrawInfo& info) {
  // Each flag is cleared before its pass, so fitting runs once per request; the fixed info is
  // rebuilt afterwards because the extents changed.
  if (ppi_ == 96) return;
  if (fitCols_) {
    fitCols_ = false;
    PasKolommenAan(info);
  }
  if (fitRows_) {
    fitRows_ = false;
    PasRijenAan(info);
  }
  CalcFixedInfo(info);
}

void TGridKern::PasKolommenAan(const TGridDrawInfo& info) {
  const Integer lw = info.Horz.EffectiveLineWidth;
  const Integer s = colsShown_;
  // More rows than shown means a vertical scroll bar, whose width is taken from the room.
  const bool scrollBalk = rowCount_ > rowsShown_;
  auto meet = [&] {
    Integer m = 0;
    for (Integer i = 0; i < fixedCols_; ++i) m += ColWidths(i) + lw;
    for (Integer i = topLeft_.X; i < s; ++i) m += ColWidths(i) + lw;
    return m;
  };
  Integer gemeten = meet();
  if (scrollBalk) gemeten += ScrollBalkBreedte();
  // The scale is client width over the measured width including the bar, so the columns shrink to
  // leave room for it; a zero measure keeps the scale at 1.
  const Extended factor = gemeten == 0 ? 1.0L : static_cast<Extended>(clientW_) / gemeten;
  for (Integer i = 0; i < colCount_; ++i) SetColWidths(i, KapAf(factor * ColWidths(i)));
  Integer rest = clientW_ - meet();
  if (scrollBalk) rest -= ScrollBalkBreedte();
  // The leftover from KapAf is handed out: when it is beyond ±2 and more than two columns are
  // shown, the columns two and three before the shown count get ±1 each, and the last shown column
  // takes the rest. Example: rest 7 gives +1, +1 and +5.
  if (std::abs(rest) > 2 && s > 2) {
    const Integer d = rest > 0 ? 1 : -1;
    SetColWidths(s - 2, ColWidths(s - 2) + d);
    SetColWidths(s - 3, ColWidths(s - 3) + d);
    rest -= 2 * d;
  }
  if (s - 1 >= 0 && s - 1 < colCount_) SetColWidths(s - 1, ColWidths(s - 1) + rest);
}

void TGridKern::PasRijenAan(const TGridDrawInfo& info) {
  const Integer lw = info.Vert.EffectiveLineWidth;
  const Integer s = rowsShown_;
  auto meet = [&] {
    Integer m = 0;
    for (Integer i = 0; i < fixedRows_; ++i) m += RowHeights(i) + lw;
    for (Integer i = topLeft_.Y; i < s; ++i) m += RowHeights(i) + lw;
    return m;
  };
  const Integer gemeten = meet();
  const Extended factor = gemeten == 0 ? 1.0L : static_cast<Extended>(clientH_) / gemeten;
  for (Integer i = 0; i < rowCount_; ++i) SetRowHeights(i, RondAf(factor * RowHeights(i)));
  // Rows are rounded with RondAf, and the control's own height is then set to fit them, plus two
  // lines and a horizontal bar when columns are hidden.
  Integer hoogte = meet() + 2 * gridLineWidth_;
  if (colCount_ > colsShown_) hoogte += ScrollBalkHoogte();
  ZetEigenHoogte(hoogte);
}

// --- Painting decisions ---

TColor TGridKern::FrameKleur() const {
  // A visible border supplies its own colour; otherwise the single style uses window text and any
  // other style uses the parent's colour.
  if (borderVisible_) return borderColor_;
  if (borderStyle_ == TBorderStyle::bsSingle) return clWindowText;
  return OuderKleur();
}

TColor TGridKern::CelKleur(Integer kolom, Integer rij, TColor doorgegeven) {
  TColor kleur;
  // Fixed colour wins over read-only, an inactive grid paints every data cell in the read-only
  // colour, and OnCelKleur may change the result last.
  if (kolom < fixedCols_ || rij < fixedRows_) {
    kleur = fixedColor_;
  } else if (!actief_ || IsKolomAlleenLezen(kolom)) {
    kleur = readOnlyColor_;
  } else {
    kleur = doorgegeven;
  }
  if (OnCelKleur) OnCelKleur(*this, kolom, rij, kleur);
  return kleur;
}

TColor TGridKern::TekstKleur(TColor achtergrond) const {
  // Inactive grids use gray text; on a dark background with dark window text, white is used
  // instead.
  if (!actief_) return clGrayText;
  if (IsDonkereKleur(achtergrond) && IsDonkereKleur(clWindowText)) return clWhite;
  return clWindowText;
}

// Builds the line segments column by column: a top frame line, which runs to frameBreedte for the
// last column, lines under each fixed row, a separator through the fixed rows, a line under each
// scrolling row, then the right edge. The last fixed row's line and the scrolling lines take the
// column's colour; the right edge takes the frame colour when the next column is editable.
void TGridKern::TekenRaster(std::vector<TLijnStuk>& lijnen, const TGridDrawInfo& info, Integer frameBreedte) {
  const Integer lw = gridLineWidth_;
  const TColor frame = FrameKleur();
  // The visible columns and rows: the fixed ones, then from the top left on.
  std::vector<Integer> kolommen;
  for (Integer i = 0; i < fixedCols_; ++i) kolommen.push_back(i);
  for (Integer i = topLeft_.X; i < colCount_; ++i) kolommen.push_back(i);
  std::vector<Integer> rijen;
  for (Integer i = topLeft_.Y; i < rowCount_; ++i) rijen.push_back(i);
  // vastEind is the header bottom including its last line; the right edge starts one line above
  // it.
  Integer vastEind = 0;
  for (Integer i = 0; i < fixedRows_; ++i) vastEind += RowHeights(i) + lw;
  (void)info;

  auto kolomKleur = [&](Integer i) {
    if (i < fixedCols_) return fixedColor_;
    if (IsKolomAlleenLezen(i)) return readOnlyColor_;
    return frame;
  };
  Integer x0 = 0;
  Integer onder = vastEind;
  for (std::size_t n = 0; n < kolommen.size(); ++n) {
    const Integer i = kolommen[n];
    const Integer x = x0 + ColWidths(i);
    const TColor kk = kolomKleur(i);
    const bool laatste = n + 1 == kolommen.size();
    lijnen.push_back({TDoek::Frame, x0, 0, laatste ? frameBreedte : x + lw, 0, fixedRows_ > 0 ? fixedColor_ : kk});
    Integer y = 0;
    for (Integer r = 0; r < fixedRows_; ++r) {
      y += RowHeights(r);
      lijnen.push_back({TDoek::Grid, x0, y, x, y, r == fixedRows_ - 1 ? kk : fixedColor_});
      y += lw;
    }
    if (fixedRows_ > 0) lijnen.push_back({TDoek::Grid, x, 0, x, vastEind, fixedColor_});
    for (Integer r : rijen) {
      y += RowHeights(r);
      lijnen.push_back({TDoek::Grid, x0, y, x, y, kk});
      y += lw;
    }
    onder = y;
    const bool volgendeInvoer = !laatste && kolommen[n + 1] >= fixedCols_ && !IsKolomAlleenLezen(kolommen[n + 1]);
    lijnen.push_back({TDoek::Grid, x, vastEind - lw, x, y, volgendeInvoer ? frame : kk});
    x0 = x + lw;
  }
  if (fixedRows_ > 0) lijnen.push_back({TDoek::Frame, 0, 0, 0, vastEind, fixedColor_});
  const TColor links = fixedCols_ > 0 ? fixedColor_ : IsKolomAlleenLezen(0) ? readOnlyColor_ : frame;
  // The left frame below the header is fixed, read-only or frame coloured according to column 0.
  lijnen.push_back({TDoek::Frame, 0, vastEind, 0, onder + lw, links});
}

void TGridKern::TekenCellen(std::vector<TCelTekening>& cellen, const TGridDrawInfo& info, bool heeftFocus) {
  const TGridRect sel = Selection();
  // Lays out cells from a start cell and pixel until the stop pixel or the end of the counts;
  // zero-width columns get no drawing.
  auto blok = [&](Integer kolom0, Integer rij0, Integer startX, Integer startY, Integer stopX, Integer stopY,
                  TColor kleur, TGridDrawState vast) {
    Integer rij = rij0;
    Integer top = startY;
    while (top < stopY && rij < rowCount_) {
      Integer kolom = kolom0;
      Integer links = startX;
      const Integer onder = top + RowHeights(rij);
      while (links < stopX && kolom < colCount_) {
        const Integer rechts = links + ColWidths(kolom);
        if (rechts > links) {
          TCelTekening cel;
          cel.Kolom = kolom;
          cel.Rij = rij;
          cel.Rect = {links, top, rechts, onder};
          cel.State = vast;
          if (!vast) {
            const bool focus = heeftFocus && kolom == current_.X && rij == current_.Y;
            if (focus) cel.State |= gdFocused;
            if (kolom >= sel.Left && kolom <= sel.Right && rij >= sel.Top && rij <= sel.Bottom) cel.State |= gdSelected;
          }
          // The focused cell is left out while the editor is up, because the editor covers it.
          const bool overslaan = (cel.State & gdFocused) && (options_ & goEditing) && editorMode_;
          if (!overslaan) {
            cel.Vast = vast != 0;
            cel.Achtergrond = CelKleur(kolom, rij, kleur);
            cel.TekstKleur = TekstKleur(cel.Achtergrond);
            // The focus rectangle is drawn only when the editor is not always shown and row select
            // is off.
            cel.FocusRechthoek = (cel.State & gdFocused) &&
                                 !((options_ & goEditing) && (options_ & goAlwaysShowEditor)) &&
                                 !(options_ & goRowSelect);
            cellen.push_back(cel);
          }
        }
        links = rechts + info.Horz.EffectiveLineWidth;
        ++kolom;
      }
      top = onder + info.Vert.EffectiveLineWidth;
      ++rij;
    }
  };
  const auto& h = info.Horz;
  const auto& v = info.Vert;
  // Four blocks: the fixed corner, the fixed rows over the scrolling columns, the fixed columns
  // beside the scrolling rows, then the data cells, which are the only ones that get focus and
  // selection states.
  blok(0, 0, 0, 0, h.FixedBoundary, v.FixedBoundary, fixedColor_, gdFixed);
  blok(topLeft_.X, 0, h.FixedBoundary, 0, h.GridBoundary, v.FixedBoundary, fixedColor_, gdFixed);
  blok(0, topLeft_.Y, 0, v.FixedBoundary, h.FixedBoundary, v.GridBoundary, fixedColor_, gdFixed);
  blok(topLeft_.X, topLeft_.Y, h.FixedBoundary, v.FixedBoundary, h.GridBoundary, v.GridBoundary, color_, 0);
}

// --- Editor state ---

bool TGridKern::CanEditShow() {
  // Editing needs goEditing without goRowSelect, editorMode_, an existing window, either
  // goAlwaysShowEditor or being the active control, an active grid, and no full read-only.
  return (options_ & goEditing) && !(options_ & goRowSelect) && editorMode_ && VensterBestaat() &&
         ((options_ & goAlwaysShowEditor) || IsActiefControl()) && actief_ && !allesAlleenLezen_;
}

void TGridKern::ShowEditor() {
  // The flag is set before UpdateEdit, which runs with editorMode_ already on.
  editorMode_ = true;
  UpdateEdit();
}

void TGridKern::HideEditor() {
  editorMode_ = false;
  HideEdit();
}

void TGridKern::DeleteColumn(Integer kolom) {
  // The width and tab stop are rotated to the end so the count shrink drops them. Example: widths
  // [10,20,30,40] with column 1 deleted become [10,30,40,20], then [10,30,40].
  if (kolom < 0 || kolom >= colCount_) InvalidOp(SIndexOutOfRange);
  // Moving the column to the end keeps its width and tab stop with it.
  if (!colWidths_.empty()) {
    const Integer w = colWidths_[static_cast<std::size_t>(kolom)];
    colWidths_.erase(colWidths_.begin() + kolom);
    colWidths_.push_back(w);
  }
  if (!tabStops_.empty()) {
    const bool t = tabStops_[static_cast<std::size_t>(kolom)];
    tabStops_.erase(tabStops_.begin() + kolom);
    tabStops_.push_back(t);
  }
  ColumnMoved(kolom, colCount_ - 1);
  SetKolomCount(colCount_ - 1);
}

// The same rotation applies to rows. The shrink calls ChangeSize directly with total counts, and
// the shown rows are capped afterwards.
void TGridKern::DeleteRow(Integer rij) {
  if (rij < 0 || rij >= rowCount_) InvalidOp(SIndexOutOfRange);
  if (!rowHeights_.empty()) {
    const Integer h = rowHeights_[static_cast<std::size_t>(rij)];
    rowHeights_.erase(rowHeights_.begin() + rij);
    rowHeights_.push_back(h);
  }
  RowMoved(rij, rowCount_ - 1);
  ChangeSize(colCount_, rowCount_ - 1);
  if (rowsShown_ > rowCount_) rowsShown_ = rowCount_;
}

}  // namespace vyn
