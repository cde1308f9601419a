#pragma once
// The base grid without a window: counts, column widths and row heights, tab
// stops, options, the current cell and the selection, the geometry of the
// standard grid, the one-time fitting to a screen that is not 96 dpi, the
// painting decisions (cell, text and line colours, the grid lines as segments)
// and the keyboard navigation. The widget (tools/controls/grid.h) derives from
// it and fills in the platform hooks; tests derive a small grid directly.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/binding/input_state.h"
#include "tools/binding/messages.h"
#include "tools/core/errors.h"
#include "tools/core/value_kind.h"
#include "tools/paint/cell_canvas.h"
#include "tools/paint/colours.h"
#include "tools/text/numbers.h"

namespace vyn {

struct TGridCoord {
  Integer X = 0;  // column
  Integer Y = 0;  // row
  bool operator==(const TGridCoord&) const = default;
};

struct TGridRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

using TRect = TCelRect;

// Bit 0 to bit 14 of the two-byte option set.
using TGridOptions = std::uint16_t;
inline constexpr TGridOptions goFixedVertLine = 1u << 0;
inline constexpr TGridOptions goFixedHorzLine = 1u << 1;
inline constexpr TGridOptions goVertLine = 1u << 2;
inline constexpr TGridOptions goHorzLine = 1u << 3;
inline constexpr TGridOptions goRangeSelect = 1u << 4;
inline constexpr TGridOptions goDrawFocusSelected = 1u << 5;
inline constexpr TGridOptions goRowSizing = 1u << 6;
inline constexpr TGridOptions goColSizing = 1u << 7;
inline constexpr TGridOptions goRowMoving = 1u << 8;
inline constexpr TGridOptions goColMoving = 1u << 9;
inline constexpr TGridOptions goEditing = 1u << 10;
inline constexpr TGridOptions goTabs = 1u << 11;
inline constexpr TGridOptions goRowSelect = 1u << 12;
inline constexpr TGridOptions goAlwaysShowEditor = 1u << 13;
inline constexpr TGridOptions goThumbTracking = 1u << 14;
inline constexpr TGridOptions StandaardGridOptions =
    goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

using TGridDrawState = std::uint8_t;
inline constexpr TGridDrawState gdSelected = 1u << 0;
inline constexpr TGridDrawState gdFocused = 1u << 1;
inline constexpr TGridDrawState gdFixed = 1u << 2;

enum class TBorderStyle : std::uint8_t { bsNone, bsSingle };
enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

// Key states of a key-down.
using TShiftState = std::uint8_t;
inline constexpr TShiftState ssShift = 1u << 0;
inline constexpr TShiftState ssAlt = 1u << 1;
inline constexpr TShiftState ssCtrl = 1u << 2;

// Key-down codes the grids know.
inline constexpr std::uint16_t VK_BACK = 8;
inline constexpr std::uint16_t VK_TAB = 9;
inline constexpr std::uint16_t VK_RETURN = 13;
inline constexpr std::uint16_t VK_ESCAPE = 27;
inline constexpr std::uint16_t VK_PRIOR = 33;
inline constexpr std::uint16_t VK_NEXT = 34;
inline constexpr std::uint16_t VK_END = 35;
inline constexpr std::uint16_t VK_HOME = 36;
inline constexpr std::uint16_t VK_LEFT = 37;
inline constexpr std::uint16_t VK_UP = 38;
inline constexpr std::uint16_t VK_RIGHT = 39;
inline constexpr std::uint16_t VK_DOWN = 40;
inline constexpr std::uint16_t VK_INSERT = 45;
inline constexpr std::uint16_t VK_DELETE = 46;
inline constexpr std::uint16_t VK_F2 = 113;
inline constexpr std::uint16_t VK_F5 = 116;
inline constexpr std::uint16_t VK_F10 = 121;

class EInvalidGridOperation : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

inline constexpr const char* SIndexOutOfRange = "Grid index out of range";
inline constexpr const char* STooManyDeleted = "Too many rows or columns deleted";
inline constexpr const char* SGridTooLarge = "Grid too large for operation";

struct TGridAxisDrawInfo {
  Integer EffectiveLineWidth = 0;
  Integer FixedBoundary = 0;
  Integer GridBoundary = 0;
  Integer GridExtent = 0;
  Integer LastFullVisibleCell = 0;
  Integer FullVisBoundary = 0;
  Integer FixedCellCount = 0;
  Integer FirstGridCell = 0;
  Integer GridCellCount = 0;
  bool Kolommen = true;  // which extents the axis uses
};

struct TGridDrawInfo {
  TGridAxisDrawInfo Horz;
  TGridAxisDrawInfo Vert;
};

// One grid line: on the grid itself or on its frame control, from (X1, Y1) to
// (X2, Y2) without the end point.
enum class TDoek : std::uint8_t { Grid, Frame };
struct TLijnStuk {
  TDoek Doek = TDoek::Grid;
  Integer X1 = 0;
  Integer Y1 = 0;
  Integer X2 = 0;
  Integer Y2 = 0;
  TColor Kleur = 0;
  bool operator==(const TLijnStuk&) const = default;
};

// One cell as the paint step draws it.
struct TCelTekening {
  Integer Kolom = 0;
  Integer Rij = 0;
  TRect Rect;
  TGridDrawState State = 0;
  bool Vast = false;         // drawn with FixedFont
  bool Vullen = true;        // the background is filled (default drawing)
  TColor Achtergrond = 0;
  TColor TekstKleur = 0;
  bool FocusRechthoek = false;
};

class TGridKern {
 public:
  TGridKern();
  virtual ~TGridKern() = default;
  TGridKern(const TGridKern&) = delete;
  TGridKern& operator=(const TGridKern&) = delete;

  // --- Counts ---
  Integer ColCount() const { return colCount_; }
  Integer RowCount() const { return rowCount_; }
  Integer KolomCount() const { return colCount_; }
  void SetKolomCount(Integer n);
  Integer KolomCountShow() const { return colsShown_; }
  void SetKolomCountShow(Integer n);
  Integer RijCount() const { return rowCount_ - fixedRows_; }
  void SetRijCount(Integer n);
  Integer RijCountShow() const { return rowsShown_ - fixedRows_; }
  void SetRijCountShow(Integer n);
  Integer FixedCols() const { return fixedCols_; }
  void SetFixedCols(Integer n);
  Integer FixedRows() const { return fixedRows_; }
  void SetFixedRows(Integer n);
  // RijCount := rows, RijCountShow := shown, each at least 1.
  void ZetRijen(Integer rijen, Integer getoond);

  // --- Extents and tab stops ---
  Integer DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(Integer w);
  Integer DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(Integer h);
  Integer GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(Integer w);
  Integer ColWidths(Integer i) const;
  void SetColWidths(Integer i, Integer w);
  Integer RowHeights(Integer i) const;
  void SetRowHeights(Integer i, Integer h);
  bool TabStops(Integer i) const;
  void SetTabStops(Integer i, bool aan);

  // --- Options and switches ---
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions o);
  bool Actief() const { return actief_; }
  void SetActief(bool aan);
  bool AllesAlleenLezen() const { return allesAlleenLezen_; }
  void ZetAllesAlleenLezen(bool aan);
  bool DoorgaandeCursor() const { return doorgaandeCursor_; }
  void SetDoorgaandeCursor(bool aan) { doorgaandeCursor_ = aan; }
  bool OverwriteMode() const { return overwriteMode_; }
  void SetOverwriteMode(bool aan) { overwriteMode_ = aan; }
  bool EditorMode() const { return editorMode_; }
  void SetEditorMode(bool aan);
  // The grid can take the focus, is Actief and not all read-only.
  bool KanInvoer() const;
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void ZetScrollBars();

  // --- Colours ---
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor c);
  TColor ReadOnlyColor() const { return readOnlyColor_; }
  void SetReadOnlyColor(TColor c);
  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor c);
  bool BorderVisible() const { return borderVisible_; }
  void SetBorderVisible(bool aan);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  // Consulted after the background colour of a cell is chosen.
  std::function<void(TGridKern& grid, Integer kolom, Integer rij, TColor& kleur)> OnCelKleur;

  // --- Cells ---
  TGridCoord Current() const { return current_; }
  TGridCoord Anchor() const { return anchor_; }
  Integer Col() const { return current_.X; }
  Integer Row() const { return current_.Y; }
  // The raw grid row of the current cell.
  Integer Rij() const { return current_.Y; }
  Integer LeftCol() const { return topLeft_.X; }
  Integer TopRow() const { return topLeft_.Y; }
  TGridCoord TopLeft() const { return topLeft_; }
  void SetLeftCol(Integer c);
  void SetTopRow(Integer r);
  TGridRect Selection() const;
  // kolom = Col, rij = Row - FixedRows.
  void HaalCel(Integer& kolom, Integer& rij) const;
  void MoveCurrent(Integer col, Integer row, bool moveAnchor, bool show);
  // Forgets the editor's cell, moves the current cell into view, updates the editor, fires the click.
  void FocusCell(Integer col, Integer row, bool moveAnchor);
  // Column and row setters of the navigation (no validation).
  void SetCol(Integer c);
  void SetRow(Integer r);
  Integer ValidatieKolom() const { return valCol_; }
  Integer ValidatieRij() const { return valRow_; }
  void ZetValidatieCel(Integer c, Integer r) {
    valCol_ = c;
    valRow_ = r;
  }
  void ZetValidatieCelOpHuidige() { ZetValidatieCel(current_.X, current_.Y); }
  Integer EditorKolom() const { return editCol_; }
  Integer EditorRij() const { return editRow_; }
  bool CanEditModifyVeld() const { return canEditModify_; }

  // --- Geometry ---
  void ZetClientGrootte(Integer breedte, Integer hoogte);
  Integer ClientBreedte() const { return clientW_; }
  Integer ClientHoogte() const { return clientH_; }
  void ZetPixelsPerInch(Integer ppi) { ppi_ = ppi; }
  Integer PixelsPerInch() const { return ppi_; }
  void CalcDrawInfo(TGridDrawInfo& info);
  void CalcFixedInfo(TGridDrawInfo& info) const;
  // Rectangle of a cell range, clipped to the visible part; empty when hidden.
  TRect BoxRect(Integer left, Integer top, Integer right, Integer bottom);
  TGridCoord MouseCoord(Integer x, Integer y);
  // The largest top left that still fills the client area.
  TGridCoord CalcMaxTopLeft(const TGridCoord& coord, const TGridDrawInfo& info) const;
  // Position 0..127 of the vertical (horizontal) scroll bar.
  Integer ScrollPositie(bool verticaal);
  // Moves the top left for a scroll-bar position 0..127.
  void ScrollNaarPositie(bool verticaal, Integer positie);
  // Fits the axes to the client size once on a screen that is not 96 dpi.
  void SchaalAsAan(TGridDrawInfo& info);
  bool KolommenTePassen() const { return fitCols_; }
  bool RijenTePassen() const { return fitRows_; }
  // Width and height from the counts, as a new grid sizes itself.
  Integer OntwerpBreedte() const;
  Integer OntwerpHoogte() const;

  // --- Painting decisions ---
  TColor FrameKleur() const;
  // Background of a cell before the cell-colour event.
  TColor CelKleur(Integer kolom, Integer rij, TColor doorgegeven);
  TColor TekstKleur(TColor achtergrond) const;
  // The grid lines; frameBreedte is the width of the frame control.
  void TekenRaster(std::vector<TLijnStuk>& lijnen, const TGridDrawInfo& info, Integer frameBreedte);
  // The four blocks of cells in paint order.
  void TekenCellen(std::vector<TCelTekening>& cellen, const TGridDrawInfo& info, bool heeftFocus);

  // --- Virtual operations of the base grid ---
  virtual bool WeigerMuisKlik(Integer /*x*/, Integer /*y*/) { return false; }
  virtual TRect CellRect(Integer kolom, Integer rij) { return BoxRect(kolom, rij, kolom, rij); }
  virtual bool CanEditShow();
  virtual bool SelectCell(Integer /*kolom*/, Integer /*rij*/) { return true; }
  virtual void DeleteColumn(Integer kolom);
  virtual void DeleteRow(Integer rij);
  virtual bool VerlaatGrid(std::uint8_t richting);
  virtual void BewerkMeerdereCellen() {}
  virtual bool EditorWissen() { return false; }
  virtual bool EditorKopieren() { return false; }
  virtual bool EditorKnippen() { return false; }
  virtual bool EditorPlakken() { return false; }
  virtual bool EditorOngedaanMaken() { return false; }
  virtual bool RijInvoegen() { return false; }
  // True: the entry was refused. Arguments: the cell about to become current,
  // or -1, -1 when the grid is left.
  virtual bool ValideerCel(Integer /*volgendeKolom*/, Integer /*volgendeRij*/) { return false; }
  virtual void RondCelAf() {}
  virtual void KolommenAangepast() {}
  virtual void SetSizeGridGoed() {}
  virtual void BewaarUndo() {}
  virtual bool IsNumeriekeKolom(TvalType& /*soort*/) { return false; }
  virtual bool IsKolomAlleenLezen(Integer /*kolom*/) { return false; }

  // --- Hooks kept from the standard grid ---
  virtual bool CanEditAcceptKey(char /*key*/) { return true; }
  virtual bool CanGridAcceptKey(std::uint16_t /*key*/, TShiftState /*shift*/) { return true; }
  virtual bool CanEditModify() { return canEditModify_; }
  virtual std::string GetEditText(Integer /*kolom*/, Integer /*rij*/) { return {}; }
  virtual std::string GetEditMask(Integer /*kolom*/, Integer /*rij*/) { return {}; }
  virtual void SetEditText(Integer /*kolom*/, Integer /*rij*/, const std::string& /*tekst*/) {}
  virtual Integer GetEditLimit() { return 0; }
  virtual void ColumnMoved(Integer /*van*/, Integer /*naar*/) {}
  virtual void RowMoved(Integer /*van*/, Integer /*naar*/) {}
  virtual void SizeChanged(Integer /*oudeKolommen*/, Integer /*oudeRijen*/) {}
  virtual void TopLeftChanged() { UpdateEdit(); }
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();

  // --- Navigation (keys as Windows virtual-key codes) ---
  virtual void KeyDown(std::uint16_t& key, TShiftState shift);
  virtual void KeyPress(char& key);
  bool ZoekInvoerCel(std::uint8_t richting, TGridCoord& cel);
  // Sends VM_GANAARCEL to the grid: kolom in byte 0, rij in byte 1.
  void GaNaarCel(Integer kolom, Integer rij);
  // A message for the grid (VM_GANAARCEL, VM_ZETFOCUS); sent messages call it directly.
  virtual void Bericht(TBericht& bericht);
  // The grid is entered (focus from outside, VM_ZETFOCUS).
  virtual void DoEnter() {}
  // The grid was left (OnExit).
  virtual void DoExit() {}
  // Focus arrived (true: the grid takes part); focus left; the grid is left.
  bool FocusOntvangen(bool vanEigenEditor);
  void FocusVerloren(bool naarEigenEditor);
  void GridVerlaten();
  // Mouse-down at a cell that the grid takes; mouse-up after it.
  void MuisNeerValidatie();
  void MuisOpValidatie();
  void MuisWiel(bool omlaag);

  // --- The editor (the widget owns it) ---
  void ShowEditor();
  void HideEditor();
  virtual void UpdateEdit() {}
  virtual void HideEdit() {}

  // Unique among live grids; VM_GANAARCEL names a grid by it.
  std::uintptr_t ComponentIndex() const { return componentIndex_; }

  // --- Platform hooks (the widget overrides; no-ops here) ---
  virtual void InvalidateRect(const TRect& /*r*/) { InvalidateGrid(); }
  virtual void InvalidateGrid() {}
  // The grid's colour changed: an open editor takes it on.
  virtual void KleurGewijzigd() {}
  virtual void UpdateScrollRange() {}
  virtual void ScrollBalkenGewijzigd() {}
  virtual void Click() {}
  virtual bool HeeftFocus() const { return false; }
  // The grid can take the focus as a window (visible, enabled).
  virtual bool KanFocus() const { return true; }
  // The grid is the active control of its form (or holds the focus).
  virtual bool IsActiefControl() const { return HeeftFocus(); }
  virtual bool VensterBestaat() const { return true; }
  virtual void VernietigEditorVenster() {}
  virtual TColor OuderKleur() const { return clBtnFace; }
  virtual Integer ScrollBalkBreedte() const { return 16; }
  virtual Integer ScrollBalkHoogte() const { return 16; }
  virtual void ZetEigenHoogte(Integer /*h*/) {}
  // Queues a message to the grid itself / to its parent form.
  virtual void PostBericht(const TBericht& /*b*/) {}
  virtual void PostNaarForm(const TBericht& /*b*/) {}
  // The input state of the grid's window, where the direction of leaving is
  // kept for the next grid entered; nullptr: none.
  virtual TInvoerStaat* InvoerStaat() const { return nullptr; }
  virtual void Piep() {}

 protected:
  void ChangeSize(Integer nieuweKolommen, Integer nieuweRijen);
  void ResetCurrent();
  void ClampInView(const TGridCoord& cel);
  void MoveTopLeft(Integer left, Integer top);
  TRect GridRectToScreenRect(const TGridRect& r, bool metLijn);
  Integer Extent(const TGridAxisDrawInfo& as, Integer i) const {
    return as.Kolommen ? ColWidths(i) : RowHeights(i);
  }
  void CalcAxis(TGridAxisDrawInfo& as, Integer extent) const;
  void DoChange(Integer oudeKolommen, Integer oudeRijen);
  void PasKolommenAan(const TGridDrawInfo& info);
  void PasRijenAan(const TGridDrawInfo& info);

  Integer colCount_ = 1;
  Integer rowCount_ = 1;
  Integer fixedCols_ = 0;
  Integer fixedRows_ = 0;
  Integer colsShown_ = 1;
  Integer rowsShown_ = 1;  // fixed rows included
  std::vector<Integer> colWidths_;   // empty: all default
  std::vector<Integer> rowHeights_;  // empty: all default
  std::vector<bool> tabStops_;       // empty: all True
  Integer defaultColWidth_ = 92;
  Integer defaultRowHeight_ = 17;
  Integer gridLineWidth_ = 1;
  TGridCoord current_;
  TGridCoord anchor_;
  TGridCoord topLeft_;
  TGridOptions options_ = StandaardGridOptions;
  bool actief_ = true;
  bool allesAlleenLezen_ = false;
  bool doorgaandeCursor_ = false;
  bool overwriteMode_ = false;
  bool editorMode_ = false;
  bool canEditModify_ = true;
  Integer editCol_ = -1;
  Integer editRow_ = -1;
  Integer valCol_ = -1;
  Integer valRow_ = -1;
  TColor color_ = clWindow;
  TColor fixedColor_ = 0xE0E0E0;
  TColor readOnlyColor_ = 0xF6F6F6;
  TColor borderColor_ = 0xC0C0C0;
  bool borderVisible_ = true;
  TBorderStyle borderStyle_ = TBorderStyle::bsNone;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
  bool fitCols_ = true;
  bool fitRows_ = true;
  Integer ppi_ = 96;
  Integer clientW_ = 0;
  Integer clientH_ = 0;
  std::uintptr_t componentIndex_;
  // The window's click index (below) for a grid outside any window.
  std::uintptr_t eigenKlikIndex_ = 0;
  // The component index of the grid of the window that took the last left
  // mouse-down; every grid exit in the window adds one.
  std::uintptr_t& KlikGridIndex();
};

}  // namespace vyn
