// Keyboard navigation of the base grid, finding the next input cell, leaving
// the grid and the messages VM_GANAARCEL (go to cell) and VM_ZETFOCUS (focus settled).
#include <algorithm>

#include "tools/grid/grid_core.h"

namespace vyn {

namespace {

// Without an input state the direction is not kept.
void ZetRichting(const TGridKern& grid, std::uint8_t richting) {
  if (TInvoerStaat* staat = grid.InvoerStaat()) staat->VerlaatRichting = richting;
}

std::uint8_t Richting(const TGridKern& grid) {
  const TInvoerStaat* staat = grid.InvoerStaat();
  return staat ? staat->VerlaatRichting : vrGeen;
}

}  // namespace

// Walks cel in reading order, wrapping across rows, to the next column with a tab stop or to the
// last (first) cell. False means the walk ran off the grid and VerlaatGrid took the exit; true
// means cel is the target, which callers still clamp.
bool TGridKern::ZoekInvoerCel(std::uint8_t richting, TGridCoord& cel) {
  if (richting == vrVooruit) {
    // A cell already below the last row wraps on the first step, so it runs off the grid at once.
    if (cel.Y >= rowCount_) cel.X = colCount_;
    auto laatste = [&] { return cel.X == colCount_ - 1 && cel.Y == rowCount_ - 1; };
    do {
      ++cel.X;
      if (cel.X >= colCount_) {
        cel.X = fixedCols_;
        ++cel.Y;
        if (cel.Y >= rowCount_) {
          if (VerlaatGrid(vrVooruit)) return false;
          if (cel.Y > rowCount_) return true;  // no tab stop anywhere: give up
        }
      }
    } while (!(TabStops(cel.X) || laatste()));
    // The loop stops only at a tab stop or at the end cell, so here an end cell without a tab stop
    // leaves the grid.
    if (TabStops(cel.X) || !laatste()) return true;
    return !VerlaatGrid(vrVooruit);
  }
  if (richting == vrTerug) {
    // This mirrors the forward case: a cell above the first data row wraps at once.
    if (cel.Y < fixedRows_) cel.X = fixedCols_;
    auto eerste = [&] { return cel.X == fixedCols_ && cel.Y == fixedRows_; };
    do {
      --cel.X;
      if (cel.X < fixedCols_) {
        cel.X = colCount_ - 1;
        --cel.Y;
        if (cel.Y < fixedRows_) {
          if (VerlaatGrid(vrTerug)) return false;
          if (cel.Y < fixedRows_ - 1) return true;
        }
      }
    } while (!(TabStops(cel.X) || eerste()));
    if (TabStops(cel.X) || !eerste()) return true;
    return !VerlaatGrid(vrTerug);
  }
  return true;
}

// If ValideerCel refuses the exit, the grid stays and the direction is cleared. Otherwise the grid
// is reset to its first data cell, the form moves to the next control (wParam 0) or the previous
// one (wParam 1), and the direction is kept for the grid entered next.
bool TGridKern::VerlaatGrid(std::uint8_t richting) {
  if (ValideerCel(-1, -1)) {
    ZetRichting(*this, vrGeen);
    return true;
  }
  GaNaarCel(0, 0);
  if (richting == vrVooruit) PostNaarForm(TBericht{WM_NEXTDLGCTL, 0, 0, 0});
  if (richting == vrTerug) PostNaarForm(TBericht{WM_NEXTDLGCTL, 1, 0, 0});
  ZetRichting(*this, richting);
  return true;
}

void TGridKern::GaNaarCel(Integer kolom, Integer rij) {
  // WParam carries this grid's index, so only this grid acts on the message.
  TBericht b{VM_GANAARCEL, componentIndex_, CelLParam(kolom, rij, 0), 0};
  Bericht(b);
}

void TGridKern::SetCol(Integer c) {
  if (c == current_.X) return;
  // The column is taken directly when input is off or it has a tab stop. Otherwise the walk goes
  // forward from it to a tab-stop column, keeping only the column and the current row.
  if (!actief_ || TabStops(c) || allesAlleenLezen_) {
    FocusCell(c, current_.Y, true);
    return;
  }
  TGridCoord doel{c, current_.Y};
  if (ZoekInvoerCel(vrVooruit, doel)) FocusCell(std::min(doel.X, colCount_ - 1), current_.Y, true);
}

void TGridKern::SetRow(Integer r) {
  if (r == current_.Y) return;
  // Clamping to the last row can land on the current row, hence the second check.
  if (r >= rowCount_) r = rowCount_ - 1;
  if (r == current_.Y) return;
  FocusCell(current_.X, r, true);
}

void TGridKern::Bericht(TBericht& b) {
  if (b.Msg == VM_GANAARCEL) {
    if (b.WParam != componentIndex_) return;
    // The message counts data rows, so rij 0 with one fixed row becomes row 1.
    SetCol(std::max(CelKolom(b.LParam), fixedCols_));
    SetRow(CelRij(b.LParam) + fixedRows_);
  } else if (b.Msg == VM_ZETFOCUS) {
    if (HeeftFocus()) {
      DoEnter();
    } else {
      ZetRichting(*this, vrGeen);
    }
  }
}

void TGridKern::KeyDown(std::uint16_t& key, TShiftState shift) {
  // A refused key becomes 0, which matches no case, so only the clamping below runs.
  if (!CanGridAcceptKey(key, shift)) key = 0;
  const Integer rtl = 1;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const Integer pageWidth = std::max(1, info.Horz.LastFullVisibleCell - topLeft_.X);
  const bool ctrl = shift & ssCtrl;
  const bool shft = shift & ssShift;
  const bool rowSelect = options_ & goRowSelect;
  TGridCoord doel = current_;
  TGridCoord nieuwTopLeft = topLeft_;

  if (key == VK_TAB || key == VK_RETURN) {
    if (!(shift & ssAlt)) {
      // Alt+Tab and Alt+Return leave the target unchanged. A false result means the grid was left,
      // so nothing more happens here.
      if (!ZoekInvoerCel(shft ? vrTerug : vrVooruit, doel)) return;
    }
  } else if (ctrl) {
    switch (key) {
      case VK_END:
        doel = {colCount_ - 1, rowCount_ - 1};
        break;
      case VK_HOME:
        doel = {fixedCols_, fixedRows_};
        break;
      case VK_LEFT:
        if (!rowSelect) {
          doel.X -= pageWidth * rtl;
          nieuwTopLeft.X -= pageWidth * rtl;
        }
        break;
      case VK_UP:
        nieuwTopLeft.Y -= 1;
        break;
      case VK_RIGHT:
        if (!rowSelect) {
          doel.X += pageWidth * rtl;
          nieuwTopLeft.X += pageWidth * rtl;
        }
        break;
      case VK_DOWN:
        nieuwTopLeft.Y += 1;
        break;
      default:
        break;
    }
  } else if (shft && (key == VK_UP || key == VK_DOWN)) {
    BewerkMeerdereCellen();
  } else {
    switch (key) {
      case VK_END:
        if (rowSelect) {
          doel.Y = rowCount_ - 1;
        } else {
          doel.X = colCount_ - 1;
        }
        break;
      case VK_HOME:
        if (rowSelect) {
          doel.Y = fixedRows_;
        } else {
          doel.X = fixedCols_;
        }
        break;
      case VK_LEFT:
        if (rowSelect) {
          doel.Y -= rtl;
        } else if (doorgaandeCursor_ || current_.X != fixedCols_) {
          doel.X -= rtl;
        }
        break;
      case VK_UP:
        doel.Y -= 1;
        break;
      case VK_RIGHT:
        if (rowSelect) {
          doel.Y += rtl;
        } else if (doorgaandeCursor_ || current_.X != colCount_ - 1) {
          doel.X += rtl;
        }
        break;
      case VK_DOWN:
        doel.Y += 1;
        break;
      case VK_DELETE:
        BewaarUndo();
        break;
      default:
        break;
    }
  }

  if (doel.X < fixedCols_ || doel.Y < fixedRows_) {
    if (!ZoekInvoerCel(vrTerug, doel)) return;
  }
  if (doel.X >= colCount_ || doel.Y >= rowCount_) {
    if (!ZoekInvoerCel(vrVooruit, doel)) return;
  }
  // Landing on a column without a tab stop skips onward. It skips backward only for a plain Left
  // or Up.
  if (doel.X >= 0 && doel.X < colCount_ && !TabStops(doel.X)) {
    const bool terug = !ctrl && !shft && (key == VK_LEFT || key == VK_UP);
    if (!ZoekInvoerCel(terug ? vrTerug : vrVooruit, doel)) return;
  }

  const TGridCoord maxTopLeft = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  // The max keeps the clamp range valid when everything already fits.
  nieuwTopLeft.X = std::clamp(nieuwTopLeft.X, fixedCols_, std::max(fixedCols_, maxTopLeft.X));
  nieuwTopLeft.Y = std::clamp(nieuwTopLeft.Y, fixedRows_, std::max(fixedRows_, maxTopLeft.Y));
  if (!(nieuwTopLeft == topLeft_)) MoveTopLeft(nieuwTopLeft.X, nieuwTopLeft.Y);

  doel.X = std::clamp(doel.X, fixedCols_, colCount_ - 1);
  doel.Y = std::clamp(doel.Y, fixedRows_, rowCount_ - 1);
  if (!(doel == current_)) {
    // A refused cell keeps the cursor: the refused text must not look accepted.
    if (ValideerCel(doel.X, doel.Y)) return;
    // The anchor follows unless Shift is held, so Shift extends the selection.
    FocusCell(doel.X, doel.Y, !shft);
  }
}

void TGridKern::KeyPress(char& key) {
  // Without goAlwaysShowEditor, Enter toggles the editor and is consumed.
  if (!(options_ & goAlwaysShowEditor) && key == '\r') {
    if (editorMode_) {
      HideEditor();
    } else {
      ShowEditor();
    }
    key = 0;
  }
}

bool TGridKern::FocusOntvangen(bool vanEigenEditor) {
  // An inactive or fully read-only grid passes the focus on, backward when the last grid was left
  // backward and forward otherwise.
  if (!actief_ || allesAlleenLezen_) {
    PostNaarForm(TBericht{WM_NEXTDLGCTL, Richting(*this) == vrTerug ? 1u : 0u, 0, 0});
    return false;
  }
  // Focus returning from the grid's own editor does not re-enter the grid.
  if (!vanEigenEditor) {
    DoEnter();
    InvalidateGrid();
    UpdateEdit();
  }
  ZetValidatieCelOpHuidige();
  return true;
}

void TGridKern::FocusVerloren(bool naarEigenEditor) {
  InvalidateGrid();
  if (!naarEigenEditor) HideEdit();
}

std::uintptr_t& TGridKern::KlikGridIndex() {
  TInvoerStaat* staat = InvoerStaat();
  return staat ? staat->KlikGridIndex : eigenKlikIndex_;
}

void TGridKern::GridVerlaten() {
  // An exit between a mouse-down and its mouse-up moves the index off the value MuisNeerValidatie
  // set. MuisOpValidatie then skips its validation.
  ++KlikGridIndex();
  ZetValidatieCelOpHuidige();
  // Passing -1, -1 validates for leaving, and the result is ignored.
  ValideerCel(-1, -1);
  DoExit();
  if (!(options_ & goAlwaysShowEditor)) HideEditor();
}

void TGridKern::MuisNeerValidatie() {
  ZetRichting(*this, vrGeen);
  KlikGridIndex() = componentIndex_;
  ZetValidatieCelOpHuidige();
}

void TGridKern::MuisOpValidatie() {
  if (KlikGridIndex() == componentIndex_) ValideerCel(current_.X, current_.Y);
  UpdateEdit();
}

void TGridKern::MuisWiel(bool omlaag) {
  if (omlaag) {
    // The wheel moves one row, stopping at the last row or the first data row.
    if (current_.Y < rowCount_ - 1) SetRow(current_.Y + 1);
  } else if (current_.Y > fixedRows_) {
    SetRow(current_.Y - 1);
  }
}

}  // namespace vyn
