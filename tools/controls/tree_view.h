#pragma once
// The navigation tree in the left margin of the main window: a widget that paints
// every row itself, with its own scroll buttons and an overflow tip beside it.
// The behaviour lives in TVynTreeViewBasis; this class joins it to Qt.
#include <QPointer>
#include <QWidget>

#include "tools/controls/tree_view_core.h"

class QPainter;

namespace vyn {

// TTreeViewCanvas on a QPainter.
class TTreePainterCanvas : public TTreeViewCanvas {
 public:
  explicit TTreePainterCanvas(QPainter& p) : p_(p) {}
  void FillRect(const QRect& r, TColor kleur) override;
  void Line(int x1, int y1, int x2, int y2, TColor kleur) override;
  void DrawImage(const TVynImageList& lijst, int index, int x, int y) override;
  void DrawPicture(const QPixmap& plaatje, int x, int y) override;
  void TextOut(int x, int y, const std::string& tekst, const QFont& font, TColor kleur) override;
  int TextWidth(const QFont& font, const std::string& tekst) override;
  int TextHeight(const QFont& font) override;
  void SetClip(const QRect& r) override;

 private:
  QPainter& p_;
};

class TVynTreeTip;

class TVynTreeView : public QWidget, public TVynTreeViewBasis {
  Q_OBJECT
 public:
  explicit TVynTreeView(QWidget* parent = nullptr);
  ~TVynTreeView() override;

  int ClientWidth() const override { return width(); }
  int ClientHeight() const override { return height(); }
  bool IsEnabled() const override { return isEnabled(); }
  void Refresh() override { update(); }

  // The tip window (nullptr until the control was first shown).
  QWidget* TipVenster() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void changeEvent(QEvent*) override;
  void wheelEvent(QWheelEvent*) override;

  void Invalideer(const QRect& r) override { update(r); }
  void VerbergTip() override;
  void ToonTip(const TipInhoud& tip) override;

 private:
  bool gemaakt_ = false;
  QPointer<TVynTreeTip> tip_;
};

}  // namespace vyn
