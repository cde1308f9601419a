/*
 * Draws the toolkit's picture controls: bitmap buttons that show one of five state frames from an
 * image strip, buttons that paint that strip themselves from colours and a caption, arrows, and
 * plain coloured areas. TCustomGraphBtn keeps a state and a down flag, takes its frame from the
 * strip, and makes buttons with the same non-zero group index under one parent act as a group.
 * TCustomSpecBtn marks its strip stale on each change and rebuilds it only when the strip is
 * painted or read. TVynArrow draws the shaft and head that BerekenPijl computes, and the theming
 * walk calls PasOpmaakToe on each class.
 */
#include "tools/controls/graph_controls.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "platform/codepage.h"
#include "tools/controls/palette.h"
#include "tools/controls/toolkit_services.h"
#include "tools/settings/message_box.h"

namespace vyn {

namespace {

// TColor values go through ColorToRGB before they become a QColor.
QColor Kleur(TColor k) { return KleurNaarQColor(ColorToRGB(k)); }

enum class Richting { rechts, links, op, neer };

}  // namespace

// ---- arrow geometry ----

TPijlVorm BerekenPijl(int stijl, int W, int H, int h) {
  // h is the head size; the head sits in a square of side d = 2h and the shaft runs at h from its
  // edge. Example: arRight with W 50 and h 5 gives a shaft from (0,5) to (40,5) and a 10 by 10
  // head square at (40,0). The triangle is then (41,1), (49,5), (41,9).
  TPijlVorm v;
  const int d = 2 * h;
  QPoint kop;
  Richting r = Richting::rechts;
  switch (stijl) {
    case arDownRight: v.Schacht = {{h, 0}, {h, H - h}, {W - d, H - h}}; kop = {W - d, H - d}; r = Richting::rechts; break;
    case arDownLeft: v.Schacht = {{W - h, 0}, {W - h, H - h}, {d, H - h}}; kop = {0, H - d}; r = Richting::links; break;
    case arLeft: v.Schacht = {{W, h}, {d, h}}; kop = {0, 0}; r = Richting::links; break;
    case arRight: v.Schacht = {{0, h}, {W - d, h}}; kop = {W - d, 0}; r = Richting::rechts; break;
    case arUp: v.Schacht = {{h, H}, {h, d}}; kop = {0, 0}; r = Richting::op; break;
    case arDown: v.Schacht = {{h, 0}, {h, H - d}}; kop = {0, H - d}; r = Richting::neer; break;
    case arUpRight: v.Schacht = {{h, H}, {h, h}, {W - d, h}}; kop = {W - d, 0}; r = Richting::rechts; break;
    case arUpLeft: v.Schacht = {{W - h, H}, {W - h, h}, {d, h}}; kop = {0, 0}; r = Richting::links; break;
    case arLeftDown: v.Schacht = {{W, h}, {h, h}, {h, H - d}}; kop = {0, H - d}; r = Richting::neer; break;
    case arRightDown: v.Schacht = {{0, h}, {W - h, h}, {W - h, H - d}}; kop = {W - d, H - d}; r = Richting::neer; break;
    case arLeftUp: v.Schacht = {{W, H - h}, {h, H - h}, {h, d}}; kop = {0, 0}; r = Richting::op; break;
    case arRightUp: v.Schacht = {{0, H - h}, {W - h, H - h}, {W - h, d}}; kop = {W - d, 0}; r = Richting::op; break;
    // An unknown style returns the shape with Geldig false and nothing to draw.
    default: return v;
  }
  v.Geldig = true;
  v.KopVierkant = QRect(kop.x(), kop.y(), d, d);
  // The triangle is inset one pixel inside its square.
  const int L = kop.x() + 1, T = kop.y() + 1, R = kop.x() + d - 1, B = kop.y() + d - 1;
  switch (r) {
    case Richting::rechts: v.Kop = {QPoint(L, T), QPoint(R, T + (B - T) / 2), QPoint(L, B)}; break;
    case Richting::links: v.Kop = {QPoint(R, T), QPoint(L, T + (B - T) / 2), QPoint(R, B)}; break;
    case Richting::op: v.Kop = {QPoint(L, B), QPoint(L + (R - L) / 2, T), QPoint(R, B)}; break;
    case Richting::neer: v.Kop = {QPoint(R, T), QPoint(L + (R - L) / 2, B), QPoint(L, T)}; break;
  }
  return v;
}

// ---- TCustomGraphBtn ----

TCustomGraphBtn::TCustomGraphBtn(QWidget* parent) : QWidget(parent) {
  // The button paints all its pixels, and a click on it never takes the focus.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 25, 25);
}

void TCustomGraphBtn::SetGroupIndex(int g) {
  if (g == groupIndex_) return;
  groupIndex_ = g;
  NotifyGroup();
}

void TCustomGraphBtn::SetAllowAllUp(bool aan) {
  if (aan == allowAllUp_) return;
  allowAllUp_ = aan;
  NotifyGroup();
}

void TCustomGraphBtn::SetHighlight(bool aan) {
  if (aan == highlight_) return;
  highlight_ = aan;
  update();
}

void TCustomGraphBtn::SetDown(bool down) {
  // Outside a group a button is never down. Once down, SetDown lifts it only when AllowAllUp is
  // set; another button of the group going down lifts it through ButtonPressed.
  if (groupIndex_ == 0) down = false;
  if (down == down_) return;
  if (down_ && !allowAllUp_) return;
  // A button made down is enabled first.
  if (!isEnabled()) setEnabled(true);
  down_ = down;
  state_ = down ? gbDown : gbNormal;
  // Only going down informs the group, whose other down buttons then go up.
  if (down) NotifyGroup();
  update();
}

void TCustomGraphBtn::NotifyGroup() {
  if (groupIndex_ == 0 || !parentWidget()) return;
  // The sender is among the children too; ButtonPressed ignores that call.
  for (QObject* o : parentWidget()->children())
    if (auto* b = qobject_cast<TCustomGraphBtn*>(o)) b->ButtonPressed(groupIndex_, this);
}

void TCustomGraphBtn::ButtonPressed(int groupIndex, QObject* afzender) {
  if (groupIndex != groupIndex_ || afzender == this) return;
  bool afzenderNeer = false, afzenderAllesOp = false;
  if (auto* b = qobject_cast<TCustomGraphBtn*>(afzender)) {
    afzenderNeer = b->Down();
    afzenderAllesOp = b->AllowAllUp();
  } else if (auto* s = qobject_cast<QAbstractButton*>(afzender)) {
    // A speed button of the group: down is its checked state.
    afzenderNeer = s->isChecked();
    afzenderAllesOp = s->property("AllowAllUp").toBool();
  } else {
    update();
  }
  if (afzenderNeer && down_) {
    down_ = false;
    state_ = gbNormal;
    update();
  }
  // Each button takes on the AllowAllUp of the last sender in its group.
  allowAllUp_ = afzenderAllesOp;
}

void TCustomGraphBtn::SetStrip(const QImage& strip) {
  NeemStrip(strip);
  update();
}

void TCustomGraphBtn::NeemStrip(const QImage& strip) {
  strip_ = strip;
  // Without a fixed orientation, a strip wider than high counts as horizontal. The button takes
  // the size of one of its five frames, so a 125 by 25 strip gives a 25 by 25 button.
  if (!stripFixed_) stripHorizontal_ = strip.width() > strip.height();
  if (stripHorizontal_)
    resize(strip.width() / 5, strip.height());
  else
    resize(strip.width(), strip.height() / 5);
}

// Reading the strip first brings it up to date.
const QImage& TCustomGraphBtn::StateStrip() const {
  // Buttons are never const objects; only the cached picture changes.
  const_cast<TCustomGraphBtn*>(this)->WerkStripBij();
  return strip_;
}

void TCustomGraphBtn::SetStripOrientation(bool horizontaal) {
  stripHorizontal_ = horizontaal;
  stripFixed_ = true;
}

// The frame index is the state's value, so the strip's frames must follow the order of
// TGraphBtnState; a null strip gives a null image.
QImage TCustomGraphBtn::Plaatje(TGraphBtnState s) const {
  const_cast<TCustomGraphBtn*>(this)->WerkStripBij();
  if (strip_.isNull()) return QImage();
  if (stripHorizontal_) {
    const int b = strip_.width() / 5;
    return strip_.copy(s * b, 0, b, strip_.height());
  }
  const int h = strip_.height() / 5;
  return strip_.copy(0, s * h, strip_.width(), h);
}

void TCustomGraphBtn::paintEvent(QPaintEvent*) {
  // The disabled look comes from isEnabled at paint time, and a press in progress is dropped.
  if (!isEnabled()) {
    state_ = gbDisabled;
    pressing_ = false;
  } else if (state_ == gbDisabled) {
    state_ = gbNormal;
  }
  const QImage p = Plaatje(state_);
  if (p.isNull()) return;
  QPainter v(this);
  // A frame of another width is centred in the button.
  if (p.width() == width())
    v.drawImage(0, 0, p);
  else
    v.drawImage((width() - p.width()) / 2, (height() - p.height()) / 2, p);
}

void TCustomGraphBtn::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled()) return;
  if (!down_) {
    // A button already down keeps its down frame while pressed.
    state_ = gbPressed;
    repaint();
  }
  pressing_ = true;
}

void TCustomGraphBtn::mouseMoveEvent(QMouseEvent*) {
  // While the mouse is held down the hover state does not change.
  if (pressing_) return;
  const TGraphBtnState nieuw = down_ ? gbDown : highlight_ ? gbHot : gbNormal;
  if (nieuw == state_) return;
  state_ = nieuw;
  repaint();
}

void TCustomGraphBtn::mouseReleaseEvent(QMouseEvent* e) {
  if (state_ == gbDown || !pressing_) {
    // A click on a button that is down does nothing; the press ends all the same.
    pressing_ = false;
    return;
  }
  pressing_ = false;
  const QPoint q = e->position().toPoint();
  const bool binnen = q.x() >= 0 && q.x() < width() && q.y() >= 0 && q.y() <= height();
  // Released over a highlighting button it shows hot, else normal.
  state_ = (binnen && highlight_) ? gbHot : gbNormal;
  if (groupIndex_ == 0) {
    repaint();
  } else if (binnen) {
    // Inside a group a click toggles the down state through SetDown, which may refuse to lift it.
    SetDown(!down_);
  } else {
    // Released outside, a down button shows down again.
    if (down_) state_ = gbDown;
    repaint();
  }
  // The click only counts when released inside the button.
  if (binnen && OnClick) VangAf([&] { OnClick(); });
}

void TCustomGraphBtn::enterEvent(QEnterEvent* e) {
  QWidget::enterEvent(e);
  // Only highlighting buttons show hot, and a down button keeps its frame.
  if (!down_ && isEnabled() && highlight_ && isVisible()) {
    state_ = gbHot;
    repaint();
  }
}

void TCustomGraphBtn::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  if (!down_ && isEnabled() && isVisible()) {
    state_ = gbNormal;
    repaint();
  }
}

void TCustomGraphBtn::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) update();
}

// ---- TCustomSpecBtn ----

// The strip is drawn when first painted or read: the screens set colours and
// sizes several times before the layout is done, and most pages are never shown.
TCustomSpecBtn::TCustomSpecBtn(QWidget* parent) : TCustomGraphBtn(parent) {}

template <class T>
void TCustomSpecBtn::Zet(T& veld, T waarde) {
  if (veld == waarde) return;
  veld = waarde;
  Verouderd();
}

void TCustomSpecBtn::Verouderd() {
  // Changes made while the strip is being built do not mark it stale again.
  if (bouwt_) return;
  verouderd_ = true;
  update();
}

void TCustomSpecBtn::WerkStripBij() {
  // Nothing happens when the strip is current, and the flag keeps a build from starting inside
  // another.
  if (!verouderd_ || bouwt_) return;
  bouwt_ = true;
  QImage strip;
  NeemStrip(BuildStrip(strip));
  verouderd_ = false;
  bouwt_ = false;
}

void TCustomSpecBtn::SetCaption(const std::string& c) { Zet(caption_, c); }
void TCustomSpecBtn::SetButtoncolor(TColor k) { Zet(buttoncolor_, k); }
void TCustomSpecBtn::SetButtonDownColor(TColor k) { Zet(buttonDownColor_, k); }
void TCustomSpecBtn::SetMoveOverTextColor(TColor k) { Zet(moveOverTextColor_, k); }
void TCustomSpecBtn::SetTextColor(TColor k) { Zet(textColor_, k); }
void TCustomSpecBtn::SetGrayTextColor(TColor k) { Zet(grayTextColor_, k); }
void TCustomSpecBtn::SetBorderSize(int n) { Zet(borderSize_, n); }
void TCustomSpecBtn::SetRoundNess(int n) { Zet(roundNess_, n); }
void TCustomSpecBtn::SetTightness(int n) { Zet(tightness_, n); }
void TCustomSpecBtn::SetColor(TColor k) { Zet(color_, k); }
void TCustomSpecBtn::SetParentColor(bool aan) { Zet(parentColor_, aan); }

// Forces a rebuild now rather than at the next paint.
void TCustomSpecBtn::Herbouw() {
  verouderd_ = true;
  WerkStripBij();
  update();
}

QImage& TCustomSpecBtn::BuildStrip(QImage& strip) {
  // The built strip is always vertical: five frames of the button's size stacked in state order.
  SetStripOrientation(false);
  const int W = width(), H = height();
  strip = QImage(W, 5 * H, QImage::Format_ARGB32_Premultiplied);
  // The background is the palette's window colour or the button's own colour.
  strip.fill(parentColor_ ? palette().color(QPalette::Window) : Kleur(color_));
  // An empty button gets a strip of background only.
  if (W <= 0 || H <= 0) return strip;
  DrawStateFrame(strip, gbNormal, buttoncolor_, textColor_);
  DrawStateFrame(strip, gbDisabled, buttoncolor_, grayTextColor_);
  DrawStateFrame(strip, gbPressed, buttonDownColor_, moveOverTextColor_);
  DrawStateFrame(strip, gbDown, buttonDownColor_, textColor_);
  DrawStateFrame(strip, gbHot, buttoncolor_, moveOverTextColor_);
  return strip;
}

void TCustomSpecBtn::DrawStateFrame(QImage& strip, int k, TColor vlak, TColor tekst) {
  const int W = width(), H = height();
  const QFontMetrics fm(font());
  const QString caption = cp::naarQString(caption_);
  const int tx = (W - fm.horizontalAdvance(caption)) / 2;
  // The height of "Åp)j": the font's full text height.
  const int ty = (H - fm.height()) / 2;
  // The rounded rectangle sits tightness pixels outside the text block. Example: H 25 and a font
  // height of 15 give ty 5; tightness 2 then gives an inset of 3, so the rectangle starts 3 pixels
  // in and is 19 high.
  const int inset = ty - tightness_;
  const int y = k * H;
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing, roundNess_ > 0);
  p.setBrush(Kleur(vlak));
  // Without a border the outline takes the fill colour.
  if (borderSize_ > 0)
    p.setPen(QPen(Kleur(tekst), borderSize_));
  else
    p.setPen(Kleur(vlak));
  const QRectF r(inset, y + inset, W - 2 * inset, H - 2 * inset);
  p.drawRoundedRect(r.adjusted(0, 0, -1, -1), roundNess_ / 2.0, roundNess_ / 2.0);
  p.setFont(font());
  p.setPen(Kleur(tekst));
  // The caption is drawn on an opaque background of the fill colour.
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(Kleur(vlak));
  p.drawText(tx, y + ty + fm.ascent(), caption);
}

void TCustomSpecBtn::changeEvent(QEvent* e) {
  TCustomGraphBtn::changeEvent(e);
  // Palette changes only matter when the button takes the parent's colour.
  if (e->type() == QEvent::FontChange || (parentColor_ && e->type() == QEvent::PaletteChange)) Verouderd();
}

void TCustomSpecBtn::resizeEvent(QResizeEvent* e) {
  TCustomGraphBtn::resizeEvent(e);
  // Screens are built in code: a new size is a new design.
  Verouderd();
}

// ---- TVynArrow ----

TVynArrow::TVynArrow(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(50, 25);
}

void TVynArrow::Meld(const char* waar) const { DebugMelding(objectName().toStdString() + waar); }

void TVynArrow::SetEind(int x) {
  if (x == Eind()) return;
  // Moves the arrow sideways so that it ends at x, taking its width off x for the left edge; the
  // size stays.
  move(x - width(), this->y());
}

void TVynArrow::SetLineColor(TColor k) {
  lineColor_ = k;
  repaint();
}

void TVynArrow::SetLineSize(int n) {
  // The line is at least 2 thick.
  lineSize_ = n < 2 ? 2 : n;
  PasAan();
}

void TVynArrow::SetHeadSize(int n) {
  if (n < 1) return;
  // A size below 1 is ignored; the head is at least twice the line width.
  headSize_ = n < 2 * lineSize_ ? 2 * lineSize_ : n;
  PasAan();
}

void TVynArrow::SetArrowStyle(int stijl) {
  arrowStyle_ = stijl;
  PasAan();
}

void TVynArrow::SetBestFit(bool) { PasAan(); }

void TVynArrow::PasAan() {
  const int d = 2 * headSize_;
  // Width and height are at least one head square, and straight arrows are exactly one head square
  // across. Example: head 6 makes a right arrow 12 high.
  int w = width() < d ? d : width();
  int h = height() < d ? d : height();
  // The warning goes to DebugMelding and the size is still adjusted.
  if (arrowStyle_ < 0 || arrowStyle_ > arRightUp) Meld(" SetArrowStyle: Style has not been defined yet");
  if (arrowStyle_ == arLeft || arrowStyle_ == arRight) h = d;
  if (arrowStyle_ == arUp || arrowStyle_ == arDown) w = d;
  // Moving keeps the right edge where it was only through Eind; a resize keeps the left edge.
  resize(w, h);
  repaint();
}

QRect TVynArrow::GetHeadRect() const {
  const TPijlVorm v = BerekenPijl(arrowStyle_, width(), height(), headSize_);
  if (!v.Geldig) {
    Meld(" GetHeadRect: Style has not been defined yet");
    return QRect();
  }
  return v.KopVierkant;
}

void TVynArrow::paintEvent(QPaintEvent*) {
  // Nothing is drawn for an empty widget or an unknown style, which is reported under both drawing
  // names.
  if (width() <= 0 || height() <= 0) return;
  const TPijlVorm v = BerekenPijl(arrowStyle_, width(), height(), headSize_);
  if (!v.Geldig) {
    Meld(" DrawArrow: Style has not been defined yet");
    Meld(" DrawHead: Style has not been defined yet");
    return;
  }
  QPainter p(this);
  p.save();  // pen and brush come back also when drawing fails
  p.setPen(QPen(Kleur(lineColor_), lineSize_));
  p.drawPolyline(v.Schacht.data(), static_cast<int>(v.Schacht.size()));
  // The head is filled with the line colour and outlined one pixel thick.
  p.setPen(QPen(Kleur(lineColor_), 1));
  p.setBrush(Kleur(lineColor_));
  p.drawPolygon(v.Kop.data(), 3);
  p.restore();
}

// ---- TVynVlak ----

TVynVlak::TVynVlak(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TVynVlak::SetColor(TColor k) {
  if (k == color_) return;
  color_ = k;
  repaint();
}

void TVynVlak::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Kleur(color_));
}

// The theming walk: palette colours and the font.
void TVynVlak::PasOpmaakToe(const TOpmaak&) {
  // Only an area with AutoColor follows the theme, and then it takes KleurVlak.
  if (AutoColor) SetColor(KleurVlak);
}

void TCustomSpecBtn::PasOpmaakToe(const TOpmaak& o) {
  // With CanChangeColors off, the colours and the font stay as set.
  if (!CanChangeColors) return;
  SetButtoncolor(o.Palet.Knop);
  SetButtonDownColor(o.Palet.Selectie);
  // A button that takes its parent's colour keeps that colour.
  if (!ParentColor()) SetColor(o.Palet.Balk);
  SetMoveOverTextColor(o.Palet.MuisOver);
  SetTextColor(o.Palet.Tekst);
  SetGrayTextColor(o.Palet.Grijs);
  ZetFont(this, o.FontNaam, 0);
  update();
}

// The line takes the theme's text colour, made readable against what lies behind the arrow.
void TVynArrow::PasOpmaakToe(const TOpmaak& o) { SetLineColor(LeesbareKleur(o.Palet.Tekst, KleurAchter(this))); }

}  // namespace vyn
