#pragma once
// The base grid widget: TGridKern (tools/grid) on a QAbstractScrollArea that
// paints its own cells and lines, owns one frameless QLineEdit as its in-place
// editor, and draws a thin frame on its parent through a TGridBorder. A screen
// holds hundreds of these, most of one cell, so a grid makes its editor and
// frame only when needed.
#include <QAbstractScrollArea>
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <string>

#include "tools/controls/calculator_engine.h"
#include "tools/controls/message_layer.h"
#include "tools/grid/grid_core.h"

class QMenu;
class QPainter;

namespace vyn {

class TVynCustomGrid;

// The frame: a mouse-transparent sibling of the grid, one line width left of
// and above it, on which the grid draws its top and left frame lines.
class TGridBorder : public QWidget {
  Q_OBJECT
 public:
  TGridBorder(TVynCustomGrid& grid, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TVynCustomGrid& grid_;
};

// The in-place editor: a borderless QLineEdit over the current cell. Its keys
// follow the grid's key table: navigation keys go to the grid, characters pass
// the grid's filters, clipboard and undo are offered to the grid first.
class TVynInplaceEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TVynInplaceEdit(TVynCustomGrid& grid);

  TVynCustomGrid& Grid() const { return grid_; }
  // Text, mask and maximum length from the grid's cell.
  virtual void UpdateContents();
  virtual void BoundsChanged() {}
  // Place and show the editor there (an empty rectangle hides it).
  void Move(const TRect& r);
  // Place it there, showing it only when it was hidden.
  void UpdateLoc(const TRect& r);
  // Hide it; when it had the focus, the grid gets it.
  void Hide();
  bool Zichtbaar() const { return isVisible(); }
  // Windows-1252 text.
  std::string Tekst() const;
  void ZetTekst(const std::string& tekst);
  // Message time of the grid's last left mouse-down (double-click detection).
  void ZetKlikTijd(unsigned long tijd) { klikTijd_ = tijd; }

  // The key-down table (key codes of tools/grid) and the key press of one character.
  void KeyDown(std::uint16_t& key, TShiftState shift);
  void KeyPress(char& key);
  // The calculator on the cell's value; true when it closed with OK. Lives in
  // calculator.cpp, so that the grid needs none of the calculator's labels.
  bool OpenCelRekenmachine(char bewerking, const std::string& tekst);
  // Clipboard and undo, each offered to the grid first.
  void Plakken();
  void Knippen();
  void Kopieren();
  void Wissen();
  void OngedaanMaken();
  // EM_CANUNDO is sent on to the grid; the editor's own answer stays 0.
  std::intptr_t KanOngedaanMaken(std::uintptr_t wParam, std::intptr_t lParam);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  bool event(QEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }

  void VerwerkToets(QKeyEvent* e);
  // Types one character after the key press step.
  void TypTeken(char c);

  TVynCustomGrid& grid_;
  unsigned long klikTijd_ = 0;
};

class TVynCustomGrid : public QAbstractScrollArea,
                       public TGridKern,
                       public IBerichtOntvanger,
                       public IRekenUitkomstOntvanger {
  Q_OBJECT
 public:
  explicit TVynCustomGrid(QWidget* parent = nullptr);
  ~TVynCustomGrid() override;

  // Right edge Left + Width; setting it moves the grid, the width stays.
  int Eind() const { return x() + width(); }
  void SetEind(int eind);

  const QFont& FixedFont() const { return fixedFont_; }
  void SetFixedFont(const QFont& f);

  TGridBorder* Border() const { return border_; }
  TVynInplaceEdit* InplaceEditor() const { return editor_; }
  // Frame lines of the last layout, for the frame's paint.
  void TekenFrame(QPainter& p);

  QMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(QMenu* m) { popupMenu_ = m; }

  // The painter of the paint in progress (DrawCell draws on it).
  QPainter* Canvas() const { return canvas_; }

  // --- Virtual operations that need the widget ---
  virtual TVynInplaceEdit* CreateEditor();
  virtual void DrawCell(Integer kolom, Integer rij, const TRect& rect, TGridDrawState state) {
    (void)kolom, (void)rij, (void)rect, (void)state;
  }

  // Messages posted or sent to the grid (VM_GANAARCEL, VM_ZETFOCUS, and the typed grid's own).
  void Bericht(TBericht& b) override { TGridKern::Bericht(b); }
  // Focuses the grid, then posts VM_ZETFOCUS to it.
  void SetFocus();
  // A double click on the grid (also a quick second click on its editor).
  void DubbelKlik() {
    if (OnDblClick) OnDblClick();
  }

  // --- TGridKern hooks ---
  // Only the grid that holds the focus shows its editor: the others paint their cells.
  bool CanEditShow() override { return TGridKern::CanEditShow() && IsActiefControl(); }
  void UpdateEdit() override;
  void HideEdit() override;
  void InvalidateGrid() override;
  void KleurGewijzigd() override;
  void UpdateScrollRange() override;
  void ScrollBalkenGewijzigd() override;
  bool HeeftFocus() const override;
  bool KanFocus() const override;
  bool IsActiefControl() const override;
  void VernietigEditorVenster() override;
  TColor OuderKleur() const override;
  Integer ScrollBalkBreedte() const override;
  Integer ScrollBalkHoogte() const override;
  void ZetEigenHoogte(Integer h) override;
  void PostBericht(const TBericht& b) override;
  void PostNaarForm(const TBericht& b) override;
  TInvoerStaat* InvoerStaat() const override { return InvoerStaatVan(this); }
  void Piep() override;
  void Click() override {
    if (OnClick) OnClick();
  }
  void DoExit() override {
    if (OnExit) OnExit();
  }

  std::function<void()> OnClick;
  std::function<void()> OnExit;
  std::function<void()> OnDblClick;

  // The calculator's result for the VM_REKENUITKOMST that follows.
  void ZetRekenUitkomst(const std::string& uitkomst) override { rekenUitkomst_ = uitkomst; }
  const std::string& RekenUitkomst() const { return rekenUitkomst_; }

  // The editor's text changed by the user: written back at once.
  void EditorGewijzigd();
  // The user changed the text of the cell being edited (after it is written back).
  virtual void EditorGetypt() {}
  // Focus bookkeeping between the grid and its editor.
  void EditorFocusIn(Qt::FocusReason reden);
  void EditorFocusUit(Qt::FocusReason reden);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void changeEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;

  // Loads the editor with the current cell.
  void LaadEditor();
  void KleurEditor();
  void VolgBorder();
  bool IsEigenWidget(const QWidget* w) const;
  // The user's click has moved the focus here before the click arrives. When
  // the window's focus is elsewhere now, the grid that was left refused its
  // cell and called the focus back: the click is void here.
  bool FocusTeruggeroepen(const QEvent& klik) const;
  // After leaving the grid by a click on `geklikt`: when the grid refused its
  // cell and called the focus back, the rest of that click goes nowhere.
  void LaatKlikVervallen(QWidget* geklikt);

  QFont fixedFont_;
  TGridBorder* border_ = nullptr;
  TVynInplaceEdit* editor_ = nullptr;
  QMenu* popupMenu_ = nullptr;
  QPainter* canvas_ = nullptr;
  bool editorNaarGrid_ = false;  // the focus came from the own editor
  bool eersteToon_ = true;
  bool scrollIntern_ = false;
  std::string rekenUitkomst_;  // the calculator's result, for its VM_REKENUITKOMST
  friend class TVynInplaceEdit;
};

// Adds the owner-draw events.
class TVynCustomDrawGrid : public TVynCustomGrid {
  Q_OBJECT
 public:
  using TVynCustomGrid::TVynCustomGrid;

  std::function<void(TVynCustomDrawGrid&, Integer van, Integer naar)> OnColumnMoved;
  std::function<void(TVynCustomDrawGrid&, Integer kolom, Integer rij, const TRect&, TGridDrawState)> OnDrawCell;
  std::function<void(TVynCustomDrawGrid&, Integer van, Integer naar)> OnRowMoved;
  std::function<void(TVynCustomDrawGrid&, Integer kolom, Integer rij, bool& kan)> OnSelectCell;
  std::function<void(TVynCustomDrawGrid&, Integer kolom, Integer rij, const std::string&)> OnSetEditText;
  std::function<void(TVynCustomDrawGrid&)> OnTopLeftChanged;
  std::function<void(TVynCustomDrawGrid&, Integer kolom, Integer rij, std::string&)> OnGetEditMask;
  std::function<void(TVynCustomDrawGrid&, Integer kolom, Integer rij, std::string&)> OnGetEditText;

  void DrawCell(Integer kolom, Integer rij, const TRect& rect, TGridDrawState state) override;
  bool SelectCell(Integer kolom, Integer rij) override;
  std::string GetEditText(Integer kolom, Integer rij) override;
  std::string GetEditMask(Integer kolom, Integer rij) override;
  void SetEditText(Integer kolom, Integer rij, const std::string& tekst) override;
  void ColumnMoved(Integer van, Integer naar) override;
  void RowMoved(Integer van, Integer naar) override;
  void TopLeftChanged() override;
};

// Publishes the properties; the typed data-entry grid derives from it.
class TVynDrawGrid : public TVynCustomDrawGrid {
  Q_OBJECT
 public:
  using TVynCustomDrawGrid::TVynCustomDrawGrid;
};

// Qt key event to the grids' key-down code (0 when none) and shift state.
std::uint16_t KeyCode(const QKeyEvent& e);
TShiftState ShiftState(Qt::KeyboardModifiers m);

}  // namespace vyn
