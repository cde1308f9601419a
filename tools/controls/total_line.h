#pragma once
// The line a form draws under a column of figures before its total, with an
// arithmetic sign at its left end; it can stand under a column of a typed grid.
#include <QPointer>
#include <QWidget>

#include "tools/controls/column_follower.h"
#include "tools/controls/grid.h"
#include "tools/controls/label_core.h"
#include "tools/controls/theming.h"

namespace vyn {


class TVynLijn : public QWidget, public IVynOpmaak {
  Q_OBJECT
 public:
  explicit TVynLijn(QWidget* parent = nullptr);
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;

  // The pen colour.
  TColor Color() const { return color_; }
  void SetColor(TColor kleur);
  TStreepStyle Style() const { return style_; }
  void SetStyle(TStreepStyle stijl);
  bool Vet() const { return vet_; }
  void SetVet(bool aan);
  Integer Hoogte() const { return LijnHoogte(vet_); }

  TVynCustomGrid* KolomGrid() const { return volger_.Grid(); }
  void SetKolomGrid(TVynCustomGrid* grid) { volger_.Koppel(this, grid); }
  Integer KolomNr() const { return volger_.Kolom(); }
  void SetKolomNr(Integer nr) { volger_.ZetKolom(nr); }
  bool GetAdjust() const { return false; }
  void SetAdjust(bool) { Adjust(); }
  // Under its grid's column: snaps against the grid's bottom when close, then the grid aligns it.
  void Adjust();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TColor color_ = clBlack;
  TStreepStyle style_ = TStreepStyle::ssPlus;
  bool vet_ = false;
  TKolomVolger volger_;
};

}  // namespace vyn
