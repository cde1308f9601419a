#include "tools/controls/grid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <exception>

#include "platform/codepage.h"
#include "tools/binding/toolkit_state.h"
#include "tools/paint/screen.h"
#include "tools/settings/error_report.h"

namespace vyn {

namespace {

// A message posted to a grid: handled after the current event, dropped when
// the grid is gone.
class TGridBerichtEvent : public QEvent {
 public:
  static QEvent::Type Soort() {
    static const auto soort = static_cast<QEvent::Type>(QEvent::registerEventType());
    return soort;
  }
  explicit TGridBerichtEvent(const TBericht& b) : QEvent(Soort()), bericht(b) {}
  TBericht bericht;
};

// No exception crosses the event loop: report it here.
template <class F>
void AanDeRand(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ToonFout(e.what());
  }
}

QRect NaarQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// Moves the focus from the grid to the next (previous) widget that takes Tab focus.
void VolgendeControl(QWidget* van, bool vorige) {
  QWidget* w = van;
  for (int n = 0; n < 10000; ++n) {
    w = vorige ? w->previousInFocusChain() : w->nextInFocusChain();
    if (!w || w == van) return;
    if (van->isAncestorOf(w)) continue;
    if (w->window() == van->window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(vorige ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace

// --- Key codes ---

std::uint16_t KeyCode(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    default:
      break;
  }
  if (e.key() >= Qt::Key_F1 && e.key() <= Qt::Key_F24) return static_cast<std::uint16_t>(112 + (e.key() - Qt::Key_F1));
  return 0;
}

TShiftState ShiftState(Qt::KeyboardModifiers m) {
  TShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= ssShift;
  if (m & Qt::AltModifier) s |= ssAlt;
  if (m & Qt::ControlModifier) s |= ssCtrl;
  return s;
}

// --- TGridBorder ---

TGridBorder::TGridBorder(TVynCustomGrid& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setObjectName("BorderOf" + grid.objectName());
}

void TGridBorder::paintEvent(QPaintEvent*) {
  QPainter p(this);
  grid_.TekenFrame(p);
}

// --- TVynInplaceEdit ---

TVynInplaceEdit::TVynInplaceEdit(TVynCustomGrid& grid) : QLineEdit(grid.viewport()), grid_(grid) {
  setFrame(false);
  setFocusPolicy(Qt::ClickFocus);
  setAcceptDrops(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  setTextMargins(0, 0, 0, 0);
  hide();
  connect(this, &QLineEdit::textEdited, this, [this] { AanDeRand([this] { grid_.EditorGewijzigd(); }); });
}

std::string TVynInplaceEdit::Tekst() const { return cp::vanQString(text()); }

void TVynInplaceEdit::ZetTekst(const std::string& tekst) { setText(cp::naarQString(tekst)); }

void TVynInplaceEdit::UpdateContents() {
  clear();
  const std::string masker = grid_.GetEditMask(grid_.Col(), grid_.Row());
  (void)masker;  // the grids of this program use no edit masks
  ZetTekst(grid_.GetEditText(grid_.Col(), grid_.Row()));
  const Integer limiet = grid_.GetEditLimit();
  setMaxLength(limiet > 0 ? limiet : 32767);
  setReadOnly(limiet == -1);
}

void TVynInplaceEdit::Move(const TRect& r) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) {
    Hide();
    return;
  }
  setGeometry(NaarQRect(r));
  raise();
  show();
  BoundsChanged();
  if (grid_.hasFocus()) setFocus(Qt::OtherFocusReason);
}

void TVynInplaceEdit::UpdateLoc(const TRect& r) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) {
    Hide();
    return;
  }
  setGeometry(NaarQRect(r));
  if (isHidden()) show();
}

void TVynInplaceEdit::Hide() {
  if (!isVisible()) return;
  const bool hadFocus = hasFocus();
  hide();
  if (hadFocus) grid_.setFocus(Qt::OtherFocusReason);
}

void TVynInplaceEdit::focusInEvent(QFocusEvent* e) {
  if (!grid_.Actief() || grid_.AllesAlleenLezen()) {
    e->ignore();
    return;
  }
  QLineEdit::focusInEvent(e);
  AanDeRand([&] { grid_.EditorFocusIn(e->reason()); });
}

void TVynInplaceEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  AanDeRand([&] { grid_.EditorFocusUit(e->reason()); });
}

void TVynInplaceEdit::keyPressEvent(QKeyEvent* e) {
  QLineEdit::keyPressEvent(e);
  // The grid gets the keys the editor hands it explicitly, never by propagation.
  e->accept();
}

bool TVynInplaceEdit::event(QEvent* e) { return QLineEdit::event(e); }

// --- TVynCustomGrid ---

TVynCustomGrid::TVynCustomGrid(QWidget* parent) : QAbstractScrollArea(parent), fixedFont_("Arial", 9, QFont::Bold) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setAutoFillBackground(false);
  viewport()->setMouseTracking(true);
  viewport()->setAcceptDrops(false);
  topLeft_ = current_ = anchor_ = {fixedCols_, fixedRows_};
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (!scrollIntern_) AanDeRand([&] { ScrollNaarPositie(true, v); });
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (!scrollIntern_) AanDeRand([&] { ScrollNaarPositie(false, v); });
  });
}

TVynCustomGrid::~TVynCustomGrid() { delete border_; }

void TVynCustomGrid::SetEind(int eind) { move(eind - width(), y()); }

void TVynCustomGrid::SetFixedFont(const QFont& f) {
  fixedFont_ = f;
  InvalidateGrid();
}

TVynInplaceEdit* TVynCustomGrid::CreateEditor() { return new TVynInplaceEdit(*this); }

bool TVynCustomGrid::IsEigenWidget(const QWidget* w) const {
  return w && (w == this || isAncestorOf(w));
}

// --- Editor ---

void TVynCustomGrid::LaadEditor() {
  editCol_ = current_.X;
  editRow_ = current_.Y;
  editor_->UpdateContents();
  canEditModify_ = GetEditLimit() != -1;
  // As an edit control after its text is set: caret at the start, nothing selected.
  if (overwriteMode_) {
    editor_->selectAll();
  } else {
    editor_->setCursorPosition(0);
    editor_->deselect();
  }
  TColor kleur = color_;
  if (OnCelKleur) OnCelKleur(*this, current_.X, current_.Y, kleur);
  QPalette pal = editor_->palette();
  pal.setColor(QPalette::Base, KleurNaarQColor(kleur));
  editor_->setPalette(pal);
}

void TVynCustomGrid::UpdateEdit() {
  if (!CanEditShow()) return;
  if (!editor_) {
    editor_ = CreateEditor();
    editor_->setFont(font());
    LaadEditor();
  } else if (current_.X != editCol_ || current_.Y != editRow_) {
    HideEdit();
    LaadEditor();
  }
  if (CanEditShow()) editor_->Move(CellRect(current_.X, current_.Y));
}

void TVynCustomGrid::HideEdit() {
  if (!editor_) return;
  try {
    if (editCol_ != -1 && editRow_ != -1) SetEditText(editCol_, editRow_, editor_->Tekst());
  } catch (...) {
    editCol_ = editRow_ = -1;
    editor_->Hide();
    throw;
  }
  editCol_ = editRow_ = -1;
  editor_->Hide();
}

void TVynCustomGrid::EditorGewijzigd() {
  if (editCol_ != -1 && editRow_ != -1) SetEditText(editCol_, editRow_, editor_->Tekst());
}

void TVynCustomGrid::VernietigEditorVenster() {
  if (editor_) editor_->Hide();
}

// --- Platform hooks ---

void TVynCustomGrid::InvalidateGrid() {
  viewport()->update();
  if (border_) border_->update();
}

void TVynCustomGrid::UpdateScrollRange() {
  scrollIntern_ = true;
  if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
    verticalScrollBar()->setRange(0, 127);
    verticalScrollBar()->setValue(ScrollPositie(true));
  }
  if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
    horizontalScrollBar()->setRange(0, 127);
    horizontalScrollBar()->setValue(ScrollPositie(false));
  }
  scrollIntern_ = false;
}

void TVynCustomGrid::ScrollBalkenGewijzigd() {
  const bool h = scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth;
  const bool v = scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth;
  setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  UpdateScrollRange();
}

bool TVynCustomGrid::HeeftFocus() const { return hasFocus(); }

bool TVynCustomGrid::KanFocus() const {
  return isEnabled() && (isVisible() || !testAttribute(Qt::WA_WState_ExplicitShowHide)) &&
         focusPolicy() != Qt::NoFocus;
}

bool TVynCustomGrid::IsActiefControl() const {
  const QWidget* f = QApplication::focusWidget();
  return IsEigenWidget(f);
}

TColor TVynCustomGrid::OuderKleur() const {
  const QWidget* ouder = parentWidget() ? parentWidget() : this;
  return QColorNaarKleur(ouder->palette().color(ouder->backgroundRole()));
}

Integer TVynCustomGrid::ScrollBalkBreedte() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent); }
Integer TVynCustomGrid::ScrollBalkHoogte() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

void TVynCustomGrid::ZetEigenHoogte(Integer h) { resize(width(), h); }

void TVynCustomGrid::PostBericht(const TBericht& b) {
  QCoreApplication::postEvent(this, new TGridBerichtEvent(b));
}

void TVynCustomGrid::PostNaarForm(const TBericht& b) {
  // Handled by the grid once the current event is done: the focus moves from here.
  QCoreApplication::postEvent(this, new TGridBerichtEvent(b));
}

void TVynCustomGrid::Piep() { QApplication::beep(); }

// --- Painting ---

void TVynCustomGrid::paintEvent(QPaintEvent*) {
  AanDeRand([this] {
    QPainter p(viewport());
    canvas_ = &p;
    struct Terug {
      QPainter*& c;
      ~Terug() { c = nullptr; }
    } terug{canvas_};
    TGridDrawInfo info;
    CalcDrawInfo(info);
    std::vector<TLijnStuk> lijnen;
    TekenRaster(lijnen, info, border_ ? border_->width() : width() - gridLineWidth_);
    for (const auto& l : lijnen) {
      if (l.Doek != TDoek::Grid) continue;
      p.setPen(QPen(KleurNaarQColor(l.Kleur), gridLineWidth_));
      TekenLijn(p, QPoint(l.X1, l.Y1), QPoint(l.X2, l.Y2));
    }
    std::vector<TCelTekening> cellen;
    TekenCellen(cellen, info, hasFocus());
    for (const auto& c : cellen) {
      p.setFont(c.Vast ? fixedFont_ : font());
      if (c.Vullen) p.fillRect(NaarQRect(c.Rect), KleurNaarQColor(c.Achtergrond));
      p.setPen(KleurNaarQColor(c.TekstKleur));
      p.setBrush(Qt::NoBrush);
      DrawCell(c.Kolom, c.Rij, c.Rect, c.State);
      if (c.FocusRechthoek) {
        QPen stip(KleurNaarQColor(clWindowText), 1, Qt::DotLine);
        p.setPen(stip);
        p.drawRect(NaarQRect(c.Rect).adjusted(0, 0, -1, -1));
      }
    }
    // The space beyond the last column and row takes the parent's colour.
    const QColor rest = KleurNaarQColor(OuderKleur());
    const QRect client = viewport()->rect();
    if (info.Horz.GridBoundary < client.width())
      p.fillRect(QRect(info.Horz.GridBoundary, 0, client.width() - info.Horz.GridBoundary, client.height()), rest);
    if (info.Vert.GridBoundary < client.height())
      p.fillRect(QRect(0, info.Vert.GridBoundary, info.Horz.GridBoundary, client.height() - info.Vert.GridBoundary),
                 rest);
  });
}

void TVynCustomGrid::TekenFrame(QPainter& p) {
  AanDeRand([&] {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    std::vector<TLijnStuk> lijnen;
    TekenRaster(lijnen, info, border_ ? border_->width() : width() - gridLineWidth_);
    for (const auto& l : lijnen) {
      if (l.Doek != TDoek::Frame) continue;
      p.setPen(QPen(KleurNaarQColor(l.Kleur), gridLineWidth_));
      TekenLijn(p, QPoint(l.X1, l.Y1), QPoint(l.X2, l.Y2));
    }
  });
}

// --- Geometry and the frame ---

void TVynCustomGrid::VolgBorder() {
  if (!parentWidget()) return;
  if (!border_) {
    border_ = new TGridBorder(*this, parentWidget());
    border_->setVisible(isVisibleTo(parentWidget()) && borderVisible_);
  }
  const int lw = gridLineWidth_;
  border_->setGeometry(x() - lw, y() - lw, width() - lw, height() - lw);
  if (border_->isVisibleTo(parentWidget())) border_->raise();
}

void TVynCustomGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  ZetClientGrootte(viewport()->width(), viewport()->height());
  VolgBorder();
  AanDeRand([this] {
    UpdateScrollRange();
    if (editor_ && editor_->isVisible()) editor_->UpdateLoc(CellRect(current_.X, current_.Y));
  });
}

void TVynCustomGrid::moveEvent(QMoveEvent* e) {
  QAbstractScrollArea::moveEvent(e);
  VolgBorder();
}

void TVynCustomGrid::showEvent(QShowEvent* e) {
  QAbstractScrollArea::showEvent(e);
  if (border_) {
    border_->setVisible(borderVisible_);
    if (borderVisible_) border_->raise();
  }
  if (eersteToon_) {
    eersteToon_ = false;
    if (SchermKlasse == 0) {
      AanDeRand([this] {
        SetDefaultRowHeight(15);
        setFont(QFont("MS Sans Serif", 8));
        SetSizeGridGoed();
      });
    }
  }
}

void TVynCustomGrid::hideEvent(QHideEvent* e) {
  QAbstractScrollArea::hideEvent(e);
  if (border_ && !e->spontaneous()) border_->hide();
}

void TVynCustomGrid::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::ParentChange) {
    if (border_) {
      border_->setParent(parentWidget());
      border_->setVisible(parentWidget() && isVisibleTo(parentWidget()) && borderVisible_);
    }
    VolgBorder();
  } else if (e->type() == QEvent::FontChange && editor_) {
    editor_->setFont(font());
  }
}

bool TVynCustomGrid::event(QEvent* e) {
  if (e->type() == TGridBerichtEvent::Soort()) {
    TBericht b = static_cast<TGridBerichtEvent*>(e)->bericht;
    AanDeRand([&] {
      if (b.Msg == WM_NEXTDLGCTL) {
        VolgendeControl(this, b.WParam == 1);
      } else {
        Bericht(b);
      }
    });
    return true;
  }
  return QAbstractScrollArea::event(e);
}

void TVynCustomGrid::scrollContentsBy(int, int) { viewport()->update(); }

bool TVynCustomGrid::focusNextPrevChild(bool) { return false; }

// --- Focus ---

void TVynCustomGrid::focusInEvent(QFocusEvent* e) {
  const bool vanEditor = editorNaarGrid_;
  editorNaarGrid_ = false;
  QAbstractScrollArea::focusInEvent(e);
  AanDeRand([&] { FocusOntvangen(vanEditor); });
}

void TVynCustomGrid::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  AanDeRand([&] {
    const QWidget* nieuw = QApplication::focusWidget();
    const bool naarEditor = editor_ && nieuw == editor_;
    FocusVerloren(naarEditor);
    if (!IsEigenWidget(nieuw) && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason &&
        actief_ && !allesAlleenLezen_)
      GridVerlaten();
  });
}

void TVynCustomGrid::EditorFocusIn(Qt::FocusReason) {}

void TVynCustomGrid::EditorFocusUit(Qt::FocusReason reden) {
  const QWidget* nieuw = QApplication::focusWidget();
  if (nieuw == this) {
    editorNaarGrid_ = true;
    return;
  }
  if (!IsEigenWidget(nieuw)) {
    InvalidateGrid();
    HideEdit();
    if (reden != Qt::ActiveWindowFocusReason && reden != Qt::PopupFocusReason) GridVerlaten();
  }
}

// --- Keys ---

void TVynCustomGrid::keyPressEvent(QKeyEvent* e) {
  AanDeRand([&] {
    std::uint16_t key = KeyCode(*e);
    const TShiftState shift = ShiftState(e->modifiers());
    if (key != 0) {
      if (key == VK_TAB && !(options_ & goTabs)) {
        PostNaarForm(TBericht{WM_NEXTDLGCTL, (shift & ssShift) || e->key() == Qt::Key_Backtab ? 1u : 0u, 0, 0});
        return;
      }
      KeyDown(key, e->key() == Qt::Key_Backtab ? static_cast<TShiftState>(shift | ssShift) : shift);
      if (key == VK_RETURN) {
        char c = '\r';
        KeyPress(c);
      }
      return;
    }
    const QString tekst = e->text();
    if ((options_ & goEditing) && tekst.size() == 1 && tekst[0].unicode() >= 32 && !(e->modifiers() & Qt::ControlModifier)) {
      ShowEditor();
      if (editor_ && editor_->isVisible()) {
        QKeyEvent kopie(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), e->count());
        QCoreApplication::sendEvent(editor_, &kopie);
      }
    }
  });
}

// --- Mouse ---

void TVynCustomGrid::mousePressEvent(QMouseEvent* e) {
  AanDeRand([&] {
    const QPoint pos = e->position().toPoint();
    if (WeigerMuisKlik(pos.x(), pos.y())) return;
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
    MuisNeerValidatie();
    if (editor_ && e->button() == Qt::LeftButton) editor_->ZetKlikTijd(static_cast<unsigned long>(e->timestamp()));
    HideEdit();
    if (KanInvoer()) {
      setFocus(Qt::MouseFocusReason);
      if (!IsActiefControl()) return;
    }
    const TGridCoord cel = MouseCoord(pos.x(), pos.y());
    if (cel.X >= fixedCols_ && cel.Y >= fixedRows_ && cel.X >= 0 && cel.Y >= 0) {
      if (options_ & goEditing) {
        if (cel == current_) {
          ShowEditor();
        } else {
          MoveCurrent(cel.X, cel.Y, true, true);
          UpdateEdit();
        }
        Click();
      } else {
        MoveCurrent(cel.X, cel.Y, !(e->modifiers() & Qt::ShiftModifier), true);
        Click();
      }
    }
  });
}

void TVynCustomGrid::mouseReleaseEvent(QMouseEvent* e) {
  AanDeRand([&] {
    const QPoint pos = e->position().toPoint();
    if (WeigerMuisKlik(pos.x(), pos.y())) return;
    MuisOpValidatie();
  });
}

void TVynCustomGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && OnDblClick) AanDeRand([this] { OnDblClick(); });
}

void TVynCustomGrid::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  const TGridCoord cel = MouseCoord(pos.x(), pos.y());
  bool verboden = false;
  if (cel.X >= 0 && cel.Y >= 0)
    verboden = !actief_ || cel.X < fixedCols_ || cel.Y < fixedRows_ || IsKolomAlleenLezen(cel.X);
  viewport()->setCursor(verboden ? Qt::ForbiddenCursor : Qt::ArrowCursor);
}

void TVynCustomGrid::wheelEvent(QWheelEvent* e) {
  AanDeRand([&] {
    const int d = e->angleDelta().y();
    if (d != 0) MuisWiel(d < 0);
  });
  e->accept();
}

void TVynCustomGrid::contextMenuEvent(QContextMenuEvent* e) {
  if (popupMenu_) popupMenu_->exec(e->globalPos());
}

// --- TVynCustomDrawGrid ---

void TVynCustomDrawGrid::DrawCell(Integer kolom, Integer rij, const TRect& rect, TGridDrawState state) {
  if (OnDrawCell) OnDrawCell(*this, kolom, rij, rect, state);
}

bool TVynCustomDrawGrid::SelectCell(Integer kolom, Integer rij) {
  bool kan = true;
  if (OnSelectCell) OnSelectCell(*this, kolom, rij, kan);
  return kan;
}

std::string TVynCustomDrawGrid::GetEditText(Integer kolom, Integer rij) {
  std::string t;
  if (OnGetEditText) OnGetEditText(*this, kolom, rij, t);
  return t;
}

std::string TVynCustomDrawGrid::GetEditMask(Integer kolom, Integer rij) {
  std::string t;
  if (OnGetEditMask) OnGetEditMask(*this, kolom, rij, t);
  return t;
}

void TVynCustomDrawGrid::SetEditText(Integer kolom, Integer rij, const std::string& tekst) {
  if (OnSetEditText) OnSetEditText(*this, kolom, rij, tekst);
}

void TVynCustomDrawGrid::ColumnMoved(Integer van, Integer naar) {
  if (OnColumnMoved) OnColumnMoved(*this, van, naar);
}

void TVynCustomDrawGrid::RowMoved(Integer van, Integer naar) {
  if (OnRowMoved) OnRowMoved(*this, van, naar);
}

void TVynCustomDrawGrid::TopLeftChanged() {
  TVynCustomGrid::TopLeftChanged();
  if (OnTopLeftChanged) OnTopLeftChanged(*this);
}

}  // namespace vyn
