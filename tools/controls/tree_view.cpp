/*
 * Joins the toolkit-free tree logic to Qt. TTreePainterCanvas turns canvas calls into QPainter
 * calls. TVynTreeView passes mouse, leave, enable and show events to the base class inside VangAf,
 * and four QTimers drive its scroll repeat through TimerTick. The overflow tip is a
 * mouse-transparent child of the top-level window, created on first show and placed beside the
 * tree by ToonTip.
 */
#include "tools/controls/tree_view.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "platform/codepage.h"
#include "tools/controls/toolkit_services.h"

namespace vyn {

// ---- canvas ----

void TTreePainterCanvas::FillRect(const QRect& r, TColor kleur) {
  if (r.width() > 0 && r.height() > 0) p_.fillRect(r, KleurNaarQColor(kleur));
}

void TTreePainterCanvas::Line(int x1, int y1, int x2, int y2, TColor kleur) {
  p_.setPen(KleurNaarQColor(kleur));
  p_.drawLine(x1, y1, x2, y2);
}

void TTreePainterCanvas::DrawImage(const TVynImageList& lijst, int index, int x, int y) {
  if (index >= 0 && index < static_cast<int>(lijst.Images.size())) p_.drawPixmap(x, y, lijst.Images[index]);
}

void TTreePainterCanvas::DrawPicture(const QPixmap& plaatje, int x, int y) { p_.drawPixmap(x, y, plaatje); }

void TTreePainterCanvas::TextOut(int x, int y, const std::string& tekst, const QFont& font, TColor kleur) {
  p_.setFont(font);
  p_.setPen(KleurNaarQColor(kleur));
  // drawText takes a baseline, so adding the ascent makes y the top of the text, which is how the
  // core lays rows out.
  p_.drawText(x, y + QFontMetrics(font).ascent(), cp::naarQString(tekst));
}

int TTreePainterCanvas::TextWidth(const QFont& font, const std::string& tekst) {
  return QFontMetrics(font).horizontalAdvance(cp::naarQString(tekst));
}

int TTreePainterCanvas::TextHeight(const QFont& font) { return QFontMetrics(font).height(); }

void TTreePainterCanvas::SetClip(const QRect& r) {
  // The core passes QRect() to end clipping, so an empty rectangle turns clipping off instead of
  // clipping everything away.
  if (r.isEmpty())
    p_.setClipping(false);
  else
    p_.setClipRect(r);
}

// ---- the tip window ----

class TVynTreeTip : public QWidget {
 public:
  explicit TVynTreeTip(QWidget* ouder) : QWidget(ouder) {
    // Mouse events pass through the tip to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  TVynTreeViewBasis::TipInhoud Inhoud;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    TTreePainterCanvas c(p);
    const auto& t = Inhoud;
    c.FillRect(rect(), t.Achtergrond);
    p.setClipRect(rect());
    // For Font3D, a black copy drawn one pixel down and right sits under the coloured text as a
    // shadow.
    if (t.Font3D) c.TextOut(t.TekstX + 1, t.TekstY + 1, t.Tekst, t.Font, clBlack);
    c.TextOut(t.TekstX, t.TekstY, t.Tekst, t.Font, t.FontKleur);
  }
};

namespace {

// The four repeat timers of the scroll buttons as Qt timers.
class TQtTimers : public TVynTimerHaak {
 public:
  explicit TQtTimers(TVynTreeView* view) {
    for (int i = 0; i < 4; ++i) {
      timers_[i] = new QTimer(view);
      // Timer i reports id i+1, because the core numbers its timers 1 to 4. The tick runs inside
      // VangAf, so an exception never reaches Qt's event loop.
      QObject::connect(timers_[i], &QTimer::timeout, view, [view, id = i + 1] { VangAf([&] { view->TimerTick(id); }); });
    }
  }
  void Start(int id, int ms) override { timers_[id - 1]->start(ms); }
  void Stop(int id) override { timers_[id - 1]->stop(); }

 private:
  QTimer* timers_[4];
};

}  // namespace

// ---- the widget ----

TVynTreeView::TVynTreeView(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted by PaintTree: no background erase, no flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  ZetTimerHaak(std::make_shared<TQtTimers>(this));
}

TVynTreeView::~TVynTreeView() {
  // The hook is dropped before the QWidget part goes, so the base class no longer reaches the
  // timers Qt deletes with this widget.
  ZetTimerHaak(nullptr);
  // The tip belongs to the window, not to this widget, so it is deleted here; the QPointer yields
  // nullptr if it is already gone.
  delete tip_.data();
}

QWidget* TVynTreeView::TipVenster() const { return tip_.data(); }

void TVynTreeView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Only the first show sets up the button states and the default item height and creates the tip.
  if (gemaakt_) return;
  gemaakt_ = true;
  VensterGemaakt(QFontMetrics(font()).height());
  tip_ = new TVynTreeTip(window());
}

void TVynTreeView::paintEvent(QPaintEvent*) {
  VangAf([&] {
    QPainter p(this);
    TTreePainterCanvas c(p);
    PaintTree(c);
  });
}

void TVynTreeView::mousePressEvent(QMouseEvent* e) {
  // Only the left button counts; a double click comes here too, as a second press.
  if (e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  VangAf([&] { MouseDown(p.x(), p.y()); });
}

void TVynTreeView::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void TVynTreeView::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  VangAf([&] { MouseUp(p.x(), p.y()); });
}

void TVynTreeView::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  VangAf([&] { MouseMove(p.x(), p.y(), (e->buttons() & Qt::LeftButton) != 0); });
}

void TVynTreeView::enterEvent(QEnterEvent* e) {
  QWidget::enterEvent(e);
  MouseEnter();
}

void TVynTreeView::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  VangAf([&] { MouseLeave(); });
}

void TVynTreeView::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) Refresh();
}

// The tree does not scroll with the wheel.
void TVynTreeView::wheelEvent(QWheelEvent* e) { e->ignore(); }

void TVynTreeView::VerbergTip() {
  if (tip_) tip_->hide();
}

void TVynTreeView::ToonTip(const TipInhoud& t) {
  if (!tip_) return;
  // The tip's left edge is the tree's right edge in window coordinates plus Rij.x(). For example,
  // a tree at window x 10 that is 150 wide, with a row at x 0, puts the tip at x 160.
  const QPoint hoek = mapTo(window(), QPoint(0, 0));
  tip_->Inhoud = t;
  tip_->setGeometry(hoek.x() + width() + t.Rij.x(), hoek.y() + t.Boven, t.Breedte, t.Hoogte);
  tip_->show();
  tip_->raise();
  tip_->update();
}

}  // namespace vyn
