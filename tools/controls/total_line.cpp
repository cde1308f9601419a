#include "tools/controls/total_line.h"

#include <QPainter>
#include <algorithm>

#include "tools/controls/grid.h"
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

void TVynLijn::SetKolomGrid(TVynCustomGrid* grid) {
  if (gridWeg_) disconnect(gridWeg_);
  kolomGrid_ = grid;
  if (grid)
    gridWeg_ = connect(grid, &QObject::destroyed, this, [this] { MaakVrij(); });
  else
    kolomNr_ = -1;
}

void TVynLijn::MaakVrij() {
  if (gridWeg_) disconnect(gridWeg_);
  kolomGrid_ = nullptr;
  kolomNr_ = -1;
}

void TVynLijn::Adjust() {
  if (!kolomGrid_) return;
  try {
    kolomNr_ = std::clamp<Integer>(kolomNr_, 0, std::max<Integer>(kolomGrid_->ColCount() - 1, 0));
    // The grid's bottom edge in the line's parent.
    int onder = kolomGrid_->y() + kolomGrid_->height();
    if (parentWidget() && kolomGrid_->parentWidget() != parentWidget())
      onder = parentWidget()->mapFromGlobal(kolomGrid_->mapToGlobal(QPoint(0, kolomGrid_->height()))).y();
    move(x(), LijnSnapTop(y(), onder));
    kolomGrid_->SetSizeGridGoed();
  } catch (...) {
    MaakVrij();
  }
}

void TVynLijn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(KleurNaarQColor(color_));
  for (const TStreep& s : LijnStrepen(style_, vet_, width())) TekenLijn(p, QPoint(s.x1, s.y1), QPoint(s.x2, s.y2));
}

}  // namespace vyn
