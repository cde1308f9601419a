#pragma once
// What a control standing under a column of a typed grid keeps: the grid, the
// column, and its release when the grid goes away.
#include <QMetaObject>
#include <QPointer>

#include "tools/controls/grid.h"

namespace vyn {

class TKolomVolger {
 public:
  TVynCustomGrid* Grid() const { return grid_; }
  Integer Kolom() const { return kolom_; }
  void ZetKolom(Integer nr) { kolom_ = nr; }
  // Follows that grid (null: none, and the column is forgotten); released when
  // the grid is destroyed. The eigenaar's lifetime bounds the connection.
  void Koppel(QObject* eigenaar, TVynCustomGrid* grid) {
    if (weg_) QObject::disconnect(weg_);
    grid_ = grid;
    if (grid)
      weg_ = QObject::connect(grid, &QObject::destroyed, eigenaar, [this] { MaakVrij(); });
    else
      kolom_ = -1;
  }
  void MaakVrij() {
    if (weg_) QObject::disconnect(weg_);
    grid_ = nullptr;
    kolom_ = -1;
  }

 private:
  QPointer<TVynCustomGrid> grid_;
  QMetaObject::Connection weg_;
  Integer kolom_ = -1;
};

}  // namespace vyn
