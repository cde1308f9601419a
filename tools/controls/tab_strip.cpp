/*
 * Paints and drives the page tab strip on Qt. TNbTabset takes its layout, selection and hit
 * testing from TNbTabsetBasis, and itself only measures text, draws, and forwards mouse and key
 * input. TtsScroller draws the two arrow pictures and forwards presses to TtsScrollerBasis. Each
 * paint first recomputes the layout, then places the arrow control and draws the base line, each
 * tab's slanted edges from four prebuilt pictures, the fill and the caption. The edge pictures
 * depend on the strip height and colours, so colour setters and font or palette changes rebuild
 * them, and an application-wide event filter turns Alt+letter into a tab choice.
 */
#include "tools/controls/tab_strip.h"

#include <QApplication>
#include <algorithm>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/codepage.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/tab_arrows.h"
#include "tools/controls/toolkit_services.h"

namespace vyn {

namespace {

// Converts the toolkit colour through its RGB value, so system colour names resolve before
// painting.
QColor Kleur(TColor k) { return KleurNaarQColor(ColorToRGB(k)); }

void Lijn(QPainter& p, TColor k, std::initializer_list<QPoint> punten) {
  p.setPen(Kleur(k));
  const std::vector<QPoint> v(punten);
  // Windows polylines leave out the last point.
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    QPoint a = v[i], b = v[i + 1];
    // Only the last segment is shortened: its end is pulled one pixel back toward its start, so
    // {0,H},{4,H} draws (0,H) to (3,H); dx and dy are each -1, 0 or 1.
    if (i + 2 == v.size()) {
      // Stop one pixel short of the end.
      const int dx = (b.x() > a.x()) - (b.x() < a.x()), dy = (b.y() > a.y()) - (b.y() < a.y());
      // A zero-length final segment is dropped rather than drawn as a dot.
      if (a == b) continue;
      b -= QPoint(dx, dy);
    }
    p.drawLine(a, b);
  }
}

// Fills and outlines the polygon in one colour, then clears the brush so later Lijn calls on the
// same painter draw no fill.
void Veelhoek(QPainter& p, TColor k, std::initializer_list<QPoint> punten) {
  p.setPen(Kleur(k));
  p.setBrush(Kleur(k));
  const std::vector<QPoint> v(punten);
  p.drawPolygon(v.data(), static_cast<int>(v.size()));
  p.setBrush(Qt::NoBrush);
}

}  // namespace

// ---- the arrow control ----

TtsScroller::TtsScroller(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The same 23 by 13 as ScrollerBreedte and the arrow areas that TtsScrollerBasis hit-tests.
  setFixedSize(23, 13);
}

void TtsScroller::resizeEvent(QResizeEvent* e) { QWidget::resizeEvent(e); }

void TtsScroller::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The picture names change with position and press state, so each paint reloads both; the right
  // arrow starts at x 11.
  p.drawPixmap(0, 0, LaadTabPijl(PlaatjeLinks()));
  p.drawPixmap(24 / 2 - 1, 0, LaadTabPijl(PlaatjeRechts()));
}

void TtsScroller::mousePressEvent(QMouseEvent* e) {
  // Only the left button starts an arrow press; moves and the release are forwarded for any button
  // and ignored by the base unless a press was accepted.
  if (e->button() != Qt::LeftButton) return;
  const QPoint q = e->position().toPoint();
  VangAf([&] { MuisNeer(q.x(), q.y()); });
}

void TtsScroller::mouseMoveEvent(QMouseEvent* e) {
  const QPoint q = e->position().toPoint();
  VangAf([&] { MuisBeweeg(q.x(), q.y()); });
}

void TtsScroller::mouseReleaseEvent(QMouseEvent*) {
  VangAf([&] { MuisOp(); });
}

// ---- the strip ----

TNbTabset::TNbTabset(QWidget* parent) : QWidget(parent), scroller_(new TtsScroller(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  resize(250, 24);
  QFont f("MS Sans Serif");
  f.setPointSize(10);
  setFont(f);
  // The y of 3 is used again in paintEvent, while x is set by each layout from ScrollerLinks; the
  // control stays hidden until a layout finds tabs that do not fit.
  scroller_->move(scroller_->x(), 3);
  scroller_->hide();
  // From now on arrow clicks move FirstTab through the base's SetFirstTab instead of the built-in
  // arrow control.
  ZetScroller(scroller_);
  BuildEdgeImages();
  // Installed on the whole application so Alt+letter works from any focused child; eventFilter
  // limits it to this strip's window.
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

TNbTabset::~TNbTabset() = default;

int TNbTabset::TekstBreedte(const std::string& s) const {
  return QFontMetrics(font()).horizontalAdvance(cp::naarQString(s));
}

int TNbTabset::BerekenStripHoogte() const {
  // The text height of "T": the font's full text height.
  const int h = QFontMetrics(font()).height() + 4;
  // Capped at 16 on a screen of class 0, else 20: a font 13 high gives 17, kept as 16 there and 17
  // elsewhere.
  const int max = SchermKlasse == 0 ? 16 : 20;
  return h > max ? max : h;
}

void TNbTabset::BuildEdgeImages() {
  // StripHeight is set here, so every rebuild of the pictures also updates the height used by
  // layout, hit tests and sizeHint.
  StripHeight = BerekenStripHoogte();
  const int E = TabEdgeWidth, H = StripHeight;
  // Each picture is one pixel taller than the strip so the shadow row at y H fits; the index order
  // is the one DrawTabEdge uses.
  for (int i = 0; i < 4; ++i) {
    // Transparent instead of the olive mask colour.
    QPixmap pm(E, H + 1);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    switch (i) {
      case 0:  // SelectedLeftEdge
        Veelhoek(p, SelectedColor, {{3, H}, {E - 1, 1}, {E, 1}, {E, H}, {3, H}});
        Lijn(p, clBtnShadow, {{0, H}, {4, H}});
        Lijn(p, clBtnHighlight, {{4, H - 1}, {E, 0}});
        Lijn(p, clWindowFrame, {{0, H - 1}, {3, H - 1}, {E - 1, 1}, {E, 1}});
        break;
      case 1:  // UnselectedLeftEdge
        Lijn(p, clBtnShadow, {{0, H}, {E + 1, H}});
        Veelhoek(p, UnselectedColor, {{3, H - 1}, {E - 1, 1}, {E, 1}, {E, H - 1}, {3, H - 1}});
        Lijn(p, clWindowFrame, {{0, H - 1}, {E + 1, H - 1}, {3, H - 1}, {E - 1, 1}, {E, 1}});
        break;
      case 2:  // SelectedRightEdge
        Veelhoek(p, SelectedColor, {{E - 3, H - 1}, {2, 1}, {0, 1}, {0, H}, {E + 1, H}});
        Lijn(p, clBtnShadow, {{E - 3, H}, {E + 1, H}, {E - 3, H - 1}, {1, 1}, {0, 3}});
        Lijn(p, clWindowFrame, {{E, H - 1}, {E - 2, H - 1}, {2, 1}, {-1, 1}});
        break;
      case 3:  // UnselectedRightEdge
        Lijn(p, clBtnShadow, {{-1, H}, {E + 1, H}});
        Veelhoek(p, UnselectedColor, {{E - 3, H - 1}, {1, 1}, {0, 1}, {0, H - 1}, {E - 3, H - 1}});
        Lijn(p, clBtnShadow, {{-1, H}, {E + 1, H}});
        Lijn(p, clWindowFrame, {{0, H - 1}, {E + 1, H - 1}, {E - 2, H - 1}, {2, 1}, {-1, 1}});
        break;
    }
    edgeImages_[static_cast<std::size_t>(i)] = pm;
  }
  // The tabs stand on the bottom edge of the parent (a layout places the
  // strip there by its new height).
  updateGeometry();
  // Without a layout the strip moves itself so its bottom line meets the parent's bottom edge.
  if (QWidget* ouder = parentWidget(); ouder && !ouder->layout()) move(x(), ouder->height() - StripHeight);
}

// Kinds 5 to 7 stand between two tabs: the previous tab's right edge is drawn first and the next
// tab's left edge on top of it, at the same x.
void TNbTabset::DrawTabEdge(QPainter& p, int x, int y, int kind) {
  auto teken = [&](int i) { p.drawPixmap(x, y, edgeImages_[static_cast<std::size_t>(i)]); };
  switch (kind) {
    case 1: teken(0); break;
    case 2: teken(1); break;
    case 3: teken(2); break;
    case 4: teken(3); break;
    case 5: teken(3); teken(0); break;
    case 6: teken(1); teken(2); break;
    case 7: teken(1); teken(3); break;
    default: break;
  }
}

void TNbTabset::SetSelectedColor(TColor k) {
  SelectedColor = k;
  // The pictures carry the tab colours, so they are redrawn before the repaint.
  BuildEdgeImages();
  update();
}

TColor TNbTabset::TekstKleurOp(TColor vlak) const { return LeesbareKleur(SelectedTextcolor, vlak); }

void TNbTabset::SetUnselectedColor(TColor k) {
  UnselectedColor = k;
  BuildEdgeImages();
  update();
}

void TNbTabset::SetSelectedTextcolor(TColor k) {
  SelectedTextcolor = k;
  BuildEdgeImages();
  update();
}

void TNbTabset::SetBackgroundColor(TColor k) {
  BackgroundColor = k;
  // The background is filled at paint time only, so no picture rebuild is needed.
  update();
}

void TNbTabset::SetTabHeight(int h) {
  tabHeight_ = h;
  BuildEdgeImages();
  update();
}

void TNbTabset::paintEvent(QPaintEvent*) {
  VangAf([&] {
    // Layout comes first: it sets ShownTabs, TabSlots and the arrow control's place and visibility
    // from the current width and FirstTab.
    BerekenIndeling();
    scroller_->move(ScrollerLinks, 3);
    scroller_->setVisible(ScrollerZichtbaar);
    const int h = StripHeight;
    QPainter p(this);
    p.fillRect(rect(), Kleur(BackgroundColor));
    p.setPen(Kleur(clBtnShadow));
    // The base line spans the whole width: frame colour on row h-1, shadow on row h.
    p.drawLine(0, h, width() + 1, h);
    p.setPen(Kleur(clWindowFrame));
    p.drawLine(0, h - 1, width() + 1, h - 1);
    p.setFont(font());
    for (int i = 0; i < ShownTabs; ++i) {
      const auto [s, w] = TabSlots[static_cast<std::size_t>(i)];
      const int index = FirstTab + i;
      const bool eerste = i == 0, laatste = i == ShownTabs - 1;
      // naGekozen marks the tab just right of the selected one, whose left gap holds the selected
      // tab's right edge.
      const bool gekozen = index == TabIndex(), naGekozen = index == TabIndex() + 1;
      int rand;
      if (eerste)
        rand = gekozen ? ekFirstSelected : ekFirstUnselected;
      else
        rand = naGekozen ? ekSelectedToUnselected : gekozen ? ekUnselectedToSelected : ekUnselectedToUnselected;
      // The edge sits in the TabEdgeWidth gap left of the slot; the layout reserves that gap by
      // starting the first slot at StartMargin plus TabEdgeWidth.
      DrawTabEdge(p, s - TabEdgeWidth, 0, rand);
      const TColor vlak = gekozen ? SelectedColor : UnselectedColor;
      // Rows 0 to h-1 are filled, covering the base line's frame row under this tab; the selected
      // tab leaves it covered so it opens onto the page.
      p.fillRect(QRect(s, 0, w, h), Kleur(vlak));
      const std::string& caption = Tabs()[index];
      TColor tekstKleur = TekstKleurOp(vlak);
      // A caption missing from TabActive gets greyed text: gray when the unselected colour is
      // silver, else silver, so the text stays visible.
      if (!IsActief(caption)) tekstKleur = UnselectedColor == clSilver ? clGray : clSilver;
      p.setPen(Kleur(tekstKleur));
      // TextShowMnemonic hides the "&" and underlines the accelerator that DialoogToets reacts to.
      p.drawText(QRect(s, 2, w, h - 2), Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic,
                 cp::naarQString(caption));
      if (laatste) DrawTabEdge(p, s + w, 0, gekozen ? ekLastSelected : ekLastUnselected);
      p.setPen(Kleur(clWindowFrame));
      p.drawLine(s, 0, s + w - 1, 0);
      if (gekozen) {
        p.setPen(Kleur(clBtnShadow));
        p.drawLine(s, 1, s + w - 1, 1);
      } else {
        // An unselected tab gets the base line back under it.
        p.setPen(Kleur(clWindowFrame));
        p.drawLine(s, h - 1, s + w - 1, h - 1);
        p.setPen(Kleur(clBtnShadow));
        p.drawLine(s, h, s + w, h);
      }
    }
  });
}

void TNbTabset::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  VangAf([&] { NaResize(); });
}

void TNbTabset::mousePressEvent(QMouseEvent* e) {
  QWidget::mousePressEvent(e);
  if (e->button() != Qt::LeftButton) return;
  const QPoint q = e->position().toPoint();
  VangAf([&] {
    // The layout is redone so TabSlots match the current width even when no paint has run since
    // the last resize or change.
    BerekenIndeling();
    MuisNeer(q.x(), q.y());
  });
}

void TNbTabset::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) {
    // A new font changes StripHeight and the caption widths, so the pictures are rebuilt before
    // the repaint.
    VangAf([&] { BuildEdgeImages(); });
    update();
  }
}

void TNbTabset::SchaalMet(int m, int d) {
  if (m <= 0 || d <= 0) return;
  QFont f = font();
  // Point sizes scale fractionally; a pixel size is rounded down but kept at least 1, so 11 px
  // scaled by 3/4 gives 8.
  if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * m / d);
  else if (f.pixelSize() > 0) f.setPixelSize(std::max(1, f.pixelSize() * m / d));
  setFont(f);
  // An equal ratio keeps the shared tab sizes; any other ratio calls PasTabMatenAanNaSchalen,
  // which sets them for every strip in the process.
  if (m == d) return;
  PasTabMatenAanNaSchalen();
  // The edge pictures are rebuilt at the new sizes.
  QCoreApplication::postEvent(this, new QEvent(QEvent::FontChange));
}

void TNbTabset::showEvent(QShowEvent* e) { QWidget::showEvent(e); }

// Alt + the letter after "&" in a caption, wherever the focus is in the strip's window.
bool TNbTabset::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  // Only key presses for widgets in this strip's top-level window count, and only while the strip
  // is shown and enabled.
  if (e->type() == QEvent::KeyPress && w && w->window() == window() && isVisible() && isEnabled()) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Requires Alt without Ctrl and a printable ASCII key from 0x21 to 0x7E; returning true stops
    // the key here, otherwise it goes on as normal.
    if ((k->modifiers() & Qt::AltModifier) && !(k->modifiers() & Qt::ControlModifier) && k->key() > 0x20 &&
        k->key() < 0x7F) {
      bool genomen = false;
      VangAf([&] { genomen = DialoogToets(static_cast<char>(k->key())); });
      if (genomen) return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

// ---- the notebook ----

TPage* TVynNb::VoegPaginaToe(const std::string& naam) {
  // The notebook is made the page's parent before addWidget puts it on the stack.
  auto* p = new TPage(naam, this);
  addWidget(p);
  return p;
}

}  // namespace vyn
