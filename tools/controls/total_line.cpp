/*
 * Implements the figure line. Its setters store the pen colour, stroke style or bold flag and
 * repaint, and a bold change also resizes the widget to LijnHoogte. paintEvent draws the strokes
 * that LijnStrepen computes for the current width. Adjust aligns the line with the column of its
 * followed grid.
 */
#include "tools/controls/total_line.h"

#include <QPainter>
#include <algorithm>

#include "tools/controls/grid.h"
#include "tools/controls/palette.h"
#include "tools/paint/screen.h"

namespace vyn {

TVynLijn::TVynLijn(QWidget* parent) : QWidget(parent) { resize(width(), LijnHoogte(vet_)); }

void TVynLijn::SetColor(TColor kleur) {
  if (kleur == color_) return;
  color_ = kleur;
  repaint();
}

void TVynLijn::SetStyle(TStreepStyle stijl) {
  if (stijl == style_) return;
  style_ = stijl;
  update();
}

void TVynLijn::SetVet(bool aan) {
  if (aan == vet_) return;
  vet_ = aan;
  update();
  resize(width(), LijnHoogte(vet_));
}

void TVynLijn::Adjust() {
  TVynCustomGrid* grid = volger_.Grid();
  if (!grid) return;
  try {
    // The upper bound is at least 0, so the clamp range stays valid on an empty grid. For example,
    // column 7 on a 5-column grid becomes 4, and on a 0-column grid it becomes 0.
    volger_.ZetKolom(std::clamp<Integer>(volger_.Kolom(), 0, std::max<Integer>(grid->ColCount() - 1, 0)));
    // The grid's bottom edge in the line's parent.
    int onder = grid->y() + grid->height();
    if (parentWidget() && grid->parentWidget() != parentWidget())
      onder = parentWidget()->mapFromGlobal(grid->mapToGlobal(QPoint(0, grid->height()))).y();
    move(x(), LijnSnapTop(y(), onder));
    grid->SetSizeGridGoed();
  } catch (...) {
    volger_.MaakVrij();
  }
}

void TVynLijn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(KleurNaarQColor(color_));
  for (const TStreep& s : LijnStrepen(style_, vet_, width())) TekenLijn(p, QPoint(s.x1, s.y1), QPoint(s.x2, s.y2));
}

// The theming walk: palette colours and the font.
void TVynLijn::PasOpmaakToe(const TOpmaak& o) { SetColor(o.Palet.Tekst); }

}  // namespace vyn
