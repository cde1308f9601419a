#pragma once
// The page tab strip above the page area: trapezoid tabs on a base line, the
// selected one in its own colour, greyed tabs that cannot be chosen, and a
// small arrow control at the right end when the tabs do not fit.
#include <QPixmap>
#include <QStackedWidget>
#include <QWidget>
#include <array>
#include <functional>

#include "tools/controls/tab_strip_core.h"

namespace vyn {

class TtsScroller : public QWidget, public TtsScrollerBasis {
  Q_OBJECT
 public:
  explicit TtsScroller(QWidget* parent = nullptr);

 protected:
  void Herteken() override { update(); }
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
};

// The edge kinds between and beside the tabs.
enum TEdgeKind {
  ekNone = 0,
  ekFirstSelected = 1,
  ekFirstUnselected = 2,
  ekLastSelected = 3,
  ekLastUnselected = 4,
  ekUnselectedToSelected = 5,
  ekSelectedToUnselected = 6,
  ekUnselectedToUnselected = 7
};

class TNbTabset : public QWidget, public TNbTabsetBasis {
  Q_OBJECT
 public:
  explicit TNbTabset(QWidget* parent = nullptr);
  ~TNbTabset() override;

  int Width() const override { return width(); }
  int TekstBreedte(const std::string& s) const override;
  void Herteken() override { update(); }

  TtsScroller* ScrollControl() const { return scroller_; }
  // The four edge pictures: SelectedLeftEdge, UnselectedLeftEdge, SelectedRightEdge, UnselectedRightEdge.
  const std::array<QPixmap, 4>& EdgeImages() const { return edgeImages_; }
  void BuildEdgeImages();
  void DrawTabEdge(QPainter& p, int x, int y, int kind);

  // Colour setters that rebuild the edge pictures.
  void SetSelectedColor(TColor k);
  void SetUnselectedColor(TColor k);
  void SetSelectedTextcolor(TColor k);
  void SetBackgroundColor(TColor k);
  // The text colour of a tab of this colour: the selected-text colour, or
  // black or white where that cannot be read on it.
  TColor TekstKleurOp(TColor vlak) const;
  // As high as the strip with its bottom line: in a layout it stands on the
  // bottom edge of its place as it does on its parent's without one.
  QSize sizeHint() const override { return {250, StripHeight + 1}; }
  QSize minimumSizeHint() const override { return {0, StripHeight + 1}; }
  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int h);
  // The window is scaled by m/d: the font follows, and on a small screen a
  // real rescale brings the small tab sizes for every strip.
  void SchaalMet(int m, int d);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
  void changeEvent(QEvent*) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent*) override;

 private:
  int BerekenStripHoogte() const;
  TtsScroller* scroller_;
  std::array<QPixmap, 4> edgeImages_;
  int tabHeight_ = 20;
};

// A page of a notebook, carrying its name. A page may be filled late: Opbouw
// runs once, just before the page is first shown or when Bouw() asks for it
// (a walk over its controls), so a screen opens without its hidden pages.
class TPage : public QWidget {
  Q_OBJECT
 public:
  explicit TPage(const std::string& naam, QWidget* parent = nullptr) : QWidget(parent), Naam(naam) {}
  std::string Naam;
  std::function<void()> Opbouw;
  // Fills the page now when it is still empty.
  void Bouw() {
    if (!Opbouw) return;
    auto opbouw = std::move(Opbouw);
    Opbouw = nullptr;
    opbouw();
  }
  // Filled while still hidden: controls added to a shown page would appear only later.
  void setVisible(bool zichtbaar) override {
    if (zichtbaar) Bouw();
    QWidget::setVisible(zichtbaar);
  }
};

// The notebook of the data-entry screens: a stack of named pages.
class TVynNb : public QStackedWidget {
  Q_OBJECT
 public:
  using QStackedWidget::QStackedWidget;
  TPage* VoegPaginaToe(const std::string& naam);
  // The page shown now.
  QWidget* LaatsteControl() const { return currentWidget(); }
};

}  // namespace vyn
