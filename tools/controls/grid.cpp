#include "tools/controls/grid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <exception>

#include <QInputMethodEvent>

#include "platform/codepage.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/toolkit_services.h"
#include "tools/paint/screen.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

QRect NaarQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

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
  setDragEnabled(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  setTextMargins(0, 0, 0, 0);
  setProperty(EigenschapDeelVanControl, true);
  hide();
  connect(this, &QLineEdit::textEdited, this, [this] { VangAf([this] { grid_.EditorGewijzigd(); }); });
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
  // Closed also on a page that is not shown: that page hides the editor from
  // view only, and showing the page again would bring it back with its old text.
  if (isHidden()) return;
  // Behind a dialog the editor keeps its window's focus without having it:
  // the grid takes that over, so the focus comes back to the grid, not to a
  // closed editor (which would send it to the window's first control).
  const bool hadFocus = hasFocus() || (window()->focusWidget() == this && grid_.isVisible());
  hide();
  if (hadFocus) grid_.setFocus(Qt::OtherFocusReason);
}

void TVynInplaceEdit::focusInEvent(QFocusEvent* e) {
  if (!grid_.Actief() || grid_.AllesAlleenLezen()) {
    // No focus here: the grid passes it on.
    grid_.setFocus(e->reason());
    return;
  }
  QLineEdit::focusInEvent(e);
  VangAf([&] { grid_.EditorFocusIn(e->reason()); });
}

void TVynInplaceEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  VangAf([&] { grid_.EditorFocusUit(e->reason()); });
}

bool TVynInplaceEdit::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    // The grid's own shortcuts (its context menu's keys) go to them, not to the line edit.
    const QKeySequence toets(QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key())));
    for (const QShortcut* s : grid_.findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
      if (s->isEnabled() && s->key() == toets) {
        e->ignore();
        return true;
      }
    }
    // The grid's keys win over the window's shortcuts.
    const bool ctrlLetter = (k->modifiers() & Qt::ControlModifier) && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z;
    const std::uint16_t code = KeyCode(*k);
    if (!(k->modifiers() & Qt::AltModifier) && (ctrlLetter || (code != 0 && code < VK_F2))) {
      e->accept();
      return true;
    }
  }
  if (e->type() == QEvent::KeyPress) {
    // Tab and Shift+Tab are keys of the grid, never a focus step of Qt's own.
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QLineEdit::event(e);
}

void TVynInplaceEdit::keyPressEvent(QKeyEvent* e) {
  VangAf([&] { VerwerkToets(e); });
  // The grid gets the keys the editor hands it explicitly, never by propagation.
  e->accept();
}

void TVynInplaceEdit::keyReleaseEvent(QKeyEvent* e) { e->accept(); }

void TVynInplaceEdit::KeyDown(std::uint16_t& key, TShiftState shift) {
  TVynCustomGrid& g = grid_;
  g.ZetValidatieCelOpHuidige();
  const bool ctrl = shift & ssCtrl;
  const bool alt = shift & ssAlt;
  const bool vooruit = g.Options() & goAlwaysShowEditor;
  const int lengte = static_cast<int>(text().size());
  const int gekozen = static_cast<int>(selectedText().size());
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const bool links = start == 0 && (gekozen == 0 ? cursorPosition() == 0 : gekozen == lengte);
  const bool rechts = gekozen == 0 ? cursorPosition() == lengte : (start == 0 && start + gekozen == lengte);
  const bool nietAlles = gekozen != lengte || lengte == 0;
  auto geef = [&] {
    std::uint16_t k = key;
    g.KeyDown(k, shift);
    key = 0;
  };
  switch (key) {
    case VK_BACK:
    case VK_DELETE:
      if (ctrl) {
        geef();
      } else {
        std::uint16_t k = key;
        g.KeyDown(k, shift);
        if (!g.CanEditModify()) key = 0;
      }
      break;
    case VK_TAB:
      if (!(g.Options() & goTabs)) {
        if (!alt && !ctrl) ZendVolgendeControl(&g, shift & ssShift);
        key = 0;
      } else if (!alt) {
        geef();
      }
      break;
    case VK_RETURN:
      if (!alt) geef();
      break;
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      geef();
      break;
    // On a whole selection (a cell just entered) Home and End first go to
    // the text's start or end, as Left and Right do.
    case VK_END:
      if (vooruit && (ctrl || (rechts && nietAlles))) geef();
      break;
    case VK_HOME:
      if (vooruit && (ctrl || (links && nietAlles))) geef();
      break;
    case VK_LEFT:
      if (vooruit && (ctrl || links) && nietAlles) geef();
      break;
    case VK_RIGHT:
      if (vooruit && (ctrl || rechts) && nietAlles) geef();
      break;
    case VK_INSERT:
      if (shift == 0) {
        geef();
      } else if (shift == ssShift && !g.CanEditModify()) {
        key = 0;
      }
      break;
    case VK_F10:
      if (shift == ssShift && g.PopupMenu()) {
        const QPoint p(7 * (lengte + 1), height() * 2 / 3);
        g.PopupMenu()->popup(mapToGlobal(p));
      }
      break;
    default:
      break;
  }
}

void TVynInplaceEdit::KeyPress(char& key) {
  TVynCustomGrid& g = grid_;
  TvalType soort{};
  static const std::string rekenToetsen = "*/+-Xx:\\";
  if (key != 0 && rekenToetsen.find(key) != std::string::npos && g.IsNumeriekeKolom(soort)) {
    bool minteken = false;
    if (key == '-' && cursorPosition() == 0 && !(hasSelectedText() && selectionStart() != 0)) {
      minteken = Trim(Tekst()).find('-') == std::string::npos || hasSelectedText();
    }
    if (!minteken) {
      const char bewerking = key;
      key = 0;
      OpenCelRekenmachine(bewerking, Tekst());
      return;
    }
  }
  g.KeyPress(key);
  const auto u = static_cast<unsigned char>(key);
  if (u >= 32 && !g.CanEditAcceptKey(key)) {
    vyn::Piep();
    key = 0;
    return;
  }
  if ((key == 8 || key == 22 || key == 24 || u >= 32) && !g.CanEditModify()) key = 0;
  if (key == 9 || key == 27 || key == 13) key = 0;
}

namespace {

// The character of a key: Ctrl+letter 1..26, else the Windows-1252 byte of the
// text. -1: a character Windows-1252 cannot hold; 0: none.
int TekenVan(const QKeyEvent& e) {
  const auto mods = e.modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
    if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z) return e.key() - Qt::Key_A + 1;
    return 0;
  }
  if (mods & Qt::AltModifier) return 0;
  switch (e.key()) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    default:
      break;
  }
  const QString t = e.text();
  if (t.isEmpty()) return 0;
  const char32_t u = t.toUcs4().value(0);
  if (u < 32 || u == 127) return 0;
  const int b = cp::vanUnicode(u);
  return b < 0 ? -1 : b;
}

}  // namespace

void TVynInplaceEdit::VerwerkToets(QKeyEvent* e) {
  std::uint16_t key = KeyCode(*e);
  TShiftState shift = ShiftState(e->modifiers());
  if (e->key() == Qt::Key_Backtab) shift |= ssShift;
  const std::uint16_t code = key;
  if (code != 0) {
    KeyDown(key, shift);
    if (key == 0) return;
  }
  const int teken = TekenVan(*e);
  if (teken < 0) {
    vyn::Piep();
    return;
  }
  if (teken > 0) {
    char c = static_cast<char>(teken);
    KeyPress(c);
    if (c == 0) return;
    TypTeken(c);
    return;
  }
  // Keys without a character: the clipboard keys of an edit control, else the edit itself.
  if (code == VK_INSERT && shift == ssShift) {
    Plakken();
  } else if (code == VK_DELETE && shift == ssShift) {
    Knippen();
  } else if (code == VK_INSERT && shift == ssCtrl) {
    Kopieren();
  } else if (code != 0) {
    QLineEdit::keyPressEvent(e);
  }
}

void TVynInplaceEdit::TypTeken(char c) {
  switch (c) {
    case 3:
      Kopieren();
      return;
    case 22:
      Plakken();
      return;
    case 24:
      Knippen();
      return;
    case 26:
      OngedaanMaken();
      return;
    case 8:
      backspace();
      emit textEdited(text());
      return;
    default:
      break;
  }
  if (static_cast<unsigned char>(c) < 32) return;
  // Beyond the maximum length the edit would drop the character unseen: it is
  // refused with a beep, as the desktop's edit fields refuse it.
  if (text().size() - selectedText().size() >= maxLength()) {
    vyn::Piep();
    return;
  }
  insert(cp::naarQString(std::string(1, c)));
}

void TVynInplaceEdit::inputMethodEvent(QInputMethodEvent* e) {
  VangAf([&] {
    // A committed text is typed character by character, through the key press.
    for (char32_t u : e->commitString().toUcs4()) {
      const int b = cp::vanUnicode(u);
      if (b < 0) {
        vyn::Piep();
        continue;
      }
      char c = static_cast<char>(b);
      KeyPress(c);
      if (c != 0) TypTeken(c);
    }
  });
  e->accept();
}

void TVynInplaceEdit::Plakken() {
  if (!grid_.CanEditModify()) return;
  if (grid_.EditorPlakken()) return;
  insert(cp::naarQString(KlembordDienst().Huidig()->Tekst()));
}

void TVynInplaceEdit::Knippen() {
  if (!grid_.CanEditModify()) return;
  if (grid_.EditorKnippen()) return;
  if (!hasSelectedText()) return;
  KlembordDienst().Huidig()->ZetTekst(cp::vanQString(selectedText()));
  del();
  emit textEdited(text());
}

void TVynInplaceEdit::Kopieren() {
  if (grid_.EditorKopieren()) return;
  if (hasSelectedText()) KlembordDienst().Huidig()->ZetTekst(cp::vanQString(selectedText()));
}

void TVynInplaceEdit::Wissen() {
  if (!grid_.CanEditModify()) return;
  if (grid_.EditorWissen()) return;
  if (!hasSelectedText()) return;
  del();
  emit textEdited(text());
}

void TVynInplaceEdit::OngedaanMaken() {
  if (grid_.EditorOngedaanMaken()) return;
  undo();
  emit textEdited(text());
}

std::intptr_t TVynInplaceEdit::KanOngedaanMaken(std::uintptr_t wParam, std::intptr_t lParam) {
  TBericht b{198, wParam, lParam, 0};
  grid_.Bericht(b);
  return 0;
}

void TVynInplaceEdit::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton) {
    e->accept();  // no middle-click paste
    return;
  }
  if (e->button() == Qt::LeftButton) {
    const unsigned long tijd = static_cast<unsigned long>(e->timestamp());
    const unsigned long verschil = tijd >= klikTijd_ ? tijd - klikTijd_ : klikTijd_ - tijd;
    const bool dubbel = klikTijd_ != 0 && verschil < static_cast<unsigned long>(QApplication::doubleClickInterval());
    klikTijd_ = 0;
    if (dubbel) {
      VangAf([this] { grid_.DubbelKlik(); });
      e->accept();
      return;
    }
  }
  QLineEdit::mousePressEvent(e);
}

void TVynInplaceEdit::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton) {
    e->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
}

void TVynInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) VangAf([this] { grid_.DubbelKlik(); });
  e->accept();
}

void TVynInplaceEdit::wheelEvent(QWheelEvent* e) {
  VangAf([&] {
    const int d = e->angleDelta().y();
    if (d != 0) grid_.MuisWiel(d < 0);
  });
  e->accept();
}

// --- TVynCustomGrid ---

TVynCustomGrid::TVynCustomGrid(QWidget* parent) : QAbstractScrollArea(parent), fixedFont_("Arial", 9, QFont::Bold) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setAutoFillBackground(false);
  // The viewport and the editor on it count as the grid for the focus.
  viewport()->setProperty(EigenschapDeelVanControl, true);
  viewport()->setMouseTracking(true);
  viewport()->setAcceptDrops(false);
  topLeft_ = current_ = anchor_ = {fixedCols_, fixedRows_};
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (!scrollIntern_) VangAf([&] { ScrollNaarPositie(true, v); });
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (!scrollIntern_) VangAf([&] { ScrollNaarPositie(false, v); });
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

bool TVynCustomGrid::FocusTeruggeroepen(const QEvent& klik) const {
  return klik.spontaneous() && KanInvoer() && !IsEigenWidget(window()->focusWidget());
}

// --- Editor ---

void TVynCustomGrid::LaadEditor() {
  editCol_ = current_.X;
  editRow_ = current_.Y;
  editor_->UpdateContents();
  canEditModify_ = GetEditLimit() != -1;
  // A cell entered holds its value selected, as the desktop's grids do: what
  // is typed replaces it. With the caret at the start a full cell would
  // refuse every key and a text would get the typing in front of it.
  editor_->selectAll();
  KleurEditor();
}

// The editor in the colour of its cell, its text as the cell shows it (white
// on a dark cell).
void TVynCustomGrid::KleurEditor() {
  TColor kleur = color_;
  if (OnCelKleur) OnCelKleur(*this, editCol_, editRow_, kleur);
  QPalette pal = editor_->palette();
  pal.setColor(QPalette::Base, KleurNaarQColor(kleur));
  pal.setColor(QPalette::Text, KleurNaarQColor(TekstKleur(kleur)));
  editor_->setPalette(pal);
}

void TVynCustomGrid::KleurGewijzigd() {
  if (editor_ && editCol_ != -1 && editRow_ != -1) KleurEditor();
}

void TVynCustomGrid::UpdateEdit() {
  if (!CanEditShow()) {
    // Only the grid with the focus shows its editor; one left open on a cell
    // that is no longer current (or on none) would show a text the grid no
    // longer has, and typing into it would reach no cell.
    if (editor_ && !editor_->isHidden() && (current_.X != editCol_ || current_.Y != editRow_)) HideEdit();
    return;
  }
  if (!editor_) {
    editor_ = CreateEditor();
    editor_->setFont(font());
    // A right click in the cell opens the grid's menu, not the line edit's.
    if (popupMenu_) editor_->setContextMenuPolicy(Qt::NoContextMenu);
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
  if (editCol_ == -1 || editRow_ == -1) return;
  SetEditText(editCol_, editRow_, editor_->Tekst());
  EditorGetypt();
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

void TVynCustomGrid::ZetEigenHoogte(Integer h) {
  if (minimumHeight() == maximumHeight()) {
    setFixedHeight(h);
  } else {
    resize(width(), h);
  }
}

void TVynCustomGrid::PostBericht(const TBericht& b) { vyn::PostBericht(this, b); }

void TVynCustomGrid::PostNaarForm(const TBericht& b) {
  if (b.Msg == WM_NEXTDLGCTL) {
    PostVolgendeControl(this, b.WParam == 1);
  } else {
    vyn::PostBericht(ParentForm(this), b);
  }
}

void TVynCustomGrid::Piep() { vyn::Piep(); }

void TVynCustomGrid::SetFocus() {
  // The editor of this grid keeps a focus it already has.
  if (!IsEigenWidget(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
  PostBericht(TBericht{VM_ZETFOCUS, 0, 0, 0});
}

// --- Painting ---

void TVynCustomGrid::paintEvent(QPaintEvent*) {
  VangAf([this] {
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
  VangAf([&] {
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
  VangAf([this] {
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
      VangAf([this] {
        SetDefaultRowHeight(15);
        setFont(QFont("MS Sans Serif", 8));
        SetSizeGridGoed();
      });
    }
  }
}

void TVynCustomGrid::hideEvent(QHideEvent* e) {
  QAbstractScrollArea::hideEvent(e);
  if (e->spontaneous()) return;
  if (border_) border_->hide();
  // The page goes. An editor with the focus is closed when the focus moves on
  // (Qt moves it right after this); one without it (the window is behind a
  // dialog) would stay open on a page nobody sees.
  if (editor_ && !editor_->isHidden() && !editor_->hasFocus()) VangAf([this] { HideEdit(); });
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

void TVynCustomGrid::scrollContentsBy(int, int) { viewport()->update(); }

bool TVynCustomGrid::focusNextPrevChild(bool) { return false; }

// --- Focus ---

void TVynCustomGrid::focusInEvent(QFocusEvent* e) {
  const bool vanEditor = editorNaarGrid_;
  editorNaarGrid_ = false;
  QAbstractScrollArea::focusInEvent(e);
  VangAf([&] { FocusOntvangen(vanEditor); });
}

void TVynCustomGrid::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  VangAf([&] {
    QWidget* nieuw = QApplication::focusWidget();
    const bool naarEditor = editor_ && nieuw == editor_;
    FocusVerloren(naarEditor);
    if (!IsEigenWidget(nieuw) && IsBetredenOfVerlaten(e) && actief_ && !allesAlleenLezen_) {
      const QPointer<QWidget> geklikt = e->reason() == Qt::MouseFocusReason ? nieuw : nullptr;
      GridVerlaten();
      LaatKlikVervallen(geklikt);
    }
  });
}

namespace {

// The rest of a click whose move of the focus a refused cell undid: the press
// on its way to the clicked control, its release (unless the warning box took
// it) and the context menu of a right click. The control neither acts nor
// stays drawn pressed, as with a click on a grid (FocusTeruggeroepen).
class TVervallenKlik : public QObject {
 public:
  explicit TVervallenKlik(QWidget* geklikt) : QObject(geklikt), geklikt_(geklikt) {
    qApp->installEventFilter(this);
    // Made while that press is being delivered: when nothing under the mouse
    // took it, nothing is left to wait for once the loop turns.
    QTimer::singleShot(0, this, [this] {
      if (!persGezien_) Klaar();
    });
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (klaar_) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (!persGezien_ && e->spontaneous() && VanGeklikt(o)) {
          persGezien_ = true;
          knop_ = static_cast<QMouseEvent*>(e)->button();
          return true;
        }
        // The next click begins.
        Klaar();
        return false;
      case QEvent::MouseButtonRelease:
        if (persGezien_ && VanGeklikt(o) && static_cast<QMouseEvent*>(e)->button() == knop_) {
          Klaar();
          return true;
        }
        return false;
      case QEvent::ContextMenu:
        return persGezien_ && VanGeklikt(o) && static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Mouse;
      default:
        return false;
    }
  }

 private:
  bool VanGeklikt(QObject* o) const {
    auto* w = qobject_cast<QWidget*>(o);
    return w && geklikt_ && (w == geklikt_ || geklikt_->isAncestorOf(w));
  }
  void Klaar() {
    klaar_ = true;
    deleteLater();
  }

  QPointer<QWidget> geklikt_;
  Qt::MouseButton knop_ = Qt::NoButton;
  bool persGezien_ = false;
  bool klaar_ = false;
};

}  // namespace

void TVynCustomGrid::LaatKlikVervallen(QWidget* geklikt) {
  // Only a click that took the focus elsewhere and found it called back here.
  if (geklikt && !IsEigenWidget(geklikt) && IsEigenWidget(window()->focusWidget())) new TVervallenKlik(geklikt);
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
    // A dialog or menu over the window is no leave: the editor stays, so the
    // focus comes back to it (a hidden focus widget sends it to the window's first control).
    if (!IsBetredenOfVerlaten(reden)) return;
    const QPointer<QWidget> geklikt = reden == Qt::MouseFocusReason ? QApplication::focusWidget() : nullptr;
    HideEdit();
    GridVerlaten();
    LaatKlikVervallen(geklikt);
  }
}

// --- Keys ---

void TVynCustomGrid::keyPressEvent(QKeyEvent* e) {
  VangAf([&] {
    std::uint16_t key = KeyCode(*e);
    const TShiftState shift = ShiftState(e->modifiers());
    if (key != 0) {
      if (key == VK_TAB && !(options_ & goTabs)) {
        if (!(shift & (ssAlt | ssCtrl))) ZendVolgendeControl(this, (shift & ssShift) || e->key() == Qt::Key_Backtab);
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
  VangAf([&] {
    const QPoint pos = e->position().toPoint();
    if (WeigerMuisKlik(pos.x(), pos.y())) return;
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
    // A void click ends here, as on a grid that could not become the active
    // control: taking the focus again would leave the refused cell unsettled
    // and send what is typed next into this grid.
    if (FocusTeruggeroepen(*e)) return;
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
  VangAf([&] {
    // The mouse-up of a void click checks nothing either: nothing between the
    // two has moved the focus back here. (Often the modal box took that
    // mouse-up already.)
    if (FocusTeruggeroepen(*e)) return;
    const QPoint pos = e->position().toPoint();
    if (WeigerMuisKlik(pos.x(), pos.y())) return;
    MuisOpValidatie();
  });
}

void TVynCustomGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && OnDblClick) VangAf([this] { OnDblClick(); });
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
  VangAf([&] {
    const int d = e->angleDelta().y();
    if (d != 0) MuisWiel(d < 0);
  });
  e->accept();
}

void TVynCustomGrid::contextMenuEvent(QContextMenuEvent* e) {
  // Nor does a void right click open the menu, whose actions would write this grid's cell.
  if (e->reason() == QContextMenuEvent::Mouse && FocusTeruggeroepen(*e)) return;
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
