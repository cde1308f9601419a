/*
 * Paints panels: the outer bevel, a border in the panel colour and the inner bevel are drawn in
 * that order, each shrinking the rectangle, then the virtual VulBinnenkant fills what is left and
 * the caption is drawn in it. Every setter stores its value and schedules a repaint. TVynPanel
 * replaces the fill with a gradient between two colours and sets the base panel colour to their
 * mix.
 */
#include "tools/controls/panel.h"

#include <QPainter>

#include "platform/codepage.h"
#include "tools/controls/small_controls_core.h"

namespace vyn {

namespace {

// A 3-D frame of `breedte` lines: top and left in one colour, bottom and right
// in the other; each line takes one pixel off the rectangle (right and bottom
// exclusive), as the platform draws it.
void Frame3D(QPainter& p, QRect& r, const QColor& boven, const QColor& onder, Integer breedte) {
  // Right and bottom are inclusive: a 10-pixel-wide rect at 0 gives links 0, rechts 9.
  int links = r.left(), top = r.top(), rechts = r.left() + r.width() - 1, bodem = r.top() + r.height() - 1;
  // A 10x10 rect with breedte 2 draws lines at 0/9, then 1/8, leaving r as (2,2)-(7,7), a 6x6
  // rect; the loop stops early when the frame has closed.
  for (Integer i = 0; i < breedte && links <= rechts && top <= bodem; ++i) {
    p.setPen(boven);
    p.drawLine(links, bodem, links, top);
    p.drawLine(links, top, rechts, top);
    p.setPen(onder);
    p.drawLine(rechts, top, rechts, bodem);
    p.drawLine(rechts, bodem, links, bodem);
    ++links;
    ++top;
    --rechts;
    --bodem;
  }
  // A frame wider than half the rect leaves rechts below links, an empty rectangle.
  r = QRect(QPoint(links, top), QPoint(rechts, bodem));
}

void TekenBevel(QPainter& p, QRect& r, TPanelBevel bevel, Integer breedte, const QPalette& palet) {
  if (bevel == TPanelBevel::bvNone) return;
  QColor licht = KleurNaarQColor(clBtnHighlight, palet);
  QColor donker = KleurNaarQColor(clBtnShadow, palet);
  // A lowered bevel swaps light and dark, so its top and left are shaded.
  if (bevel == TPanelBevel::bvLowered) std::swap(licht, donker);
  Frame3D(p, r, licht, donker, breedte);
}

}  // namespace

TCustomPanel::TCustomPanel(QWidget* parent) : QFrame(parent) {}

void TCustomPanel::SetCaption(const std::string& caption) {
  caption_ = caption;
  update();
}
void TCustomPanel::SetAlignment(Qt::Alignment a) {
  alignment_ = a;
  update();
}
void TCustomPanel::SetBevelOuter(TPanelBevel b) {
  bevelOuter_ = b;
  update();
}
void TCustomPanel::SetBevelInner(TPanelBevel b) {
  bevelInner_ = b;
  update();
}
void TCustomPanel::SetBevelWidth(Integer w) {
  bevelWidth_ = w;
  update();
}
void TCustomPanel::SetBorderWidth(Integer w) {
  borderWidth_ = w;
  update();
}
void TCustomPanel::SetColor(TColor c) {
  color_ = c;
  update();
}

QRect TCustomPanel::BinnenRechthoek() const {
  Integer af = borderWidth_;
  // Matches paintEvent's order: border 2 and both bevels of width 1 take 4 pixels off each side.
  if (bevelOuter_ != TPanelBevel::bvNone) af += bevelWidth_;
  if (bevelInner_ != TPanelBevel::bvNone) af += bevelWidth_;
  return rect().adjusted(af, af, -af, -af);
}

void TCustomPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor kleur = KleurNaarQColor(color_, palette());
  QRect r = rect();
  TekenBevel(p, r, bevelOuter_, bevelWidth_, palette());
  // The border uses the panel colour on all four sides.
  Frame3D(p, r, kleur, kleur, borderWidth_);
  TekenBevel(p, r, bevelInner_, bevelWidth_, palette());
  VulBinnenkant(p, r);
  if (!caption_.empty()) {
    QString tekst = cp::naarQString(caption_);
    // Each tab becomes eight spaces.
    tekst.replace('\t', QStringLiteral("        "));
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // One line, aligned and clipped within the rectangle left inside the frames.
    p.drawText(r, static_cast<int>(alignment_ | Qt::TextSingleLine), tekst);
  }
}

void TCustomPanel::VulBinnenkant(QPainter& p, const QRect& binnen) {
  p.fillRect(binnen, KleurNaarQColor(color_, palette()));
}

TVynPanel::TVynPanel(QWidget* parent) : TCustomPanel(parent) {}

void TVynPanel::SetGradient(bool aan) {
  // An unchanged value causes no repaint.
  if (aan == gradient_) return;
  gradient_ = aan;
  update();
}

void TVynPanel::SetColorHigh(TColor c) {
  if (c == colorHigh_) return;
  colorHigh_ = c;
  // The mix of the two colours becomes the panel colour, which the plain fill uses and whose
  // setter repaints.
  SetColor(MengKleuren(colorHigh_, colorLow_));
}

void TVynPanel::SetColorLow(TColor c) {
  if (c == colorLow_) return;
  colorLow_ = c;
  SetColor(MengKleuren(colorHigh_, colorLow_));
}

void TVynPanel::VulBinnenkant(QPainter& p, const QRect& binnen) {
  if (!gradient_) {
    TCustomPanel::VulBinnenkant(p, binnen);
    return;
  }
  // Right and bottom are passed exclusive (left plus width), unlike Frame3D's inclusive bounds.
  const auto regels = VerloopVulling(binnen.left(), binnen.top(), binnen.left() + binnen.width(),
                                     binnen.top() + binnen.height(), ColorToRGB(colorHigh_, palette()),
                                     ColorToRGB(colorLow_, palette()));
  for (const auto& regel : regels) {
    // Empty rows are skipped; Rechts is exclusive, hence the minus one.
    if (regel.Rechts <= regel.Links) continue;
    p.setPen(KleurNaarQColor(regel.Kleur));
    p.drawLine(regel.Links, regel.Y, regel.Rechts - 1, regel.Y);
  }
}

}  // namespace vyn
