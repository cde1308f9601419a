#pragma once
// The navigation tree's model and behaviour without a widget: the rows in view,
// which nodes are shown, opening paths, selection, scrolling, the scroll buttons
// and the mouse rules. TVynTreeView (tree_view.h) joins it to a QWidget; tests
// drive it directly with a recording canvas and a fake timer hook.
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/files/tree.h"
#include "tools/paint/colours.h"

namespace vyn {

class TVynTreeViewBasis;

// A strip of equally sized pictures addressed by index.
struct TVynImageList {
  int Width = 16;
  int Height = 16;
  std::vector<QPixmap> Images;
};

class TVynTreeViewNode;

class TVynTreeViewNodeData : public TVynTreeNodeData {
 public:
  // Takes its look from the parent's data, or from the view for a top-level node.
  TVynTreeViewNodeData(TVynTreeViewNode* node, TVynTreeViewBasis* view, TVynTreeNode* parent);

  TColor BackgroundColor = clWhite;
  int ItemBottomMargin = 0;
  bool Expanded = false;
  TColor ExpandedItemColor = clWhite;
  int ExpandedImage = 0;
  int ExpandedOverImage = 0;
  int CollapsedImage = 0;
  int CollapsedOverImage = 0;
  bool AlwaysShown = false;
  bool KeepHidden = false;
  QFont Font;
  TColor FontColor = clWindowText;  // QFont has no colour: each font's colour stands beside it
  bool Font3D = false;
  int ItemHeight = -1;
  int Indent = 0;
  const TVynImageList* ImageList = nullptr;
  bool HasButton = false;
  TColor MouseOverItemColor = clBlue;
  QFont MouseOverItemFont;
  TColor MouseOverItemFontColor = clWindowText;
  bool Selected = false;
  TColor SelectedBackgroundColor = clRed;
  QFont SelectedFont;
  TColor SelectedFontColor = clWindowText;
  int TextMargin = 2;
  int ItemTopMargin = 0;
  bool UseButtonOver = false;
  bool UseCollapsedImage = false;
  bool UseExpandedImage = false;
  bool Visible = true;

  int RowHeight() const { return ItemTopMargin + ItemHeight + ItemBottomMargin; }
};

class TVynTreeViewNode : public TVynTreeNode {
 public:
  TVynTreeViewNode(TVynTree* tree, TVynTreeViewBasis* view, TVynTreeNode* parent, TVynTreeNode* firstChild,
                   TVynTreeNode* next, TVynTreeNode* previous);
  std::unique_ptr<TVynTreeViewNodeData> Data;
};

// Every node of this tree is a TVynTreeViewNode; changes reach the owning view.
class TVynTreeViewTree : public TVynTree {
 public:
  explicit TVynTreeViewTree(TVynTreeViewBasis* view) : View(view) {}
  ~TVynTreeViewTree() override;

  TVynTreeNode* AddNode(TVynTreeNode* node, const std::string& name) override;
  TVynTreeNode* AddChild(TVynTreeNode* parent, const std::string& name) override;
  bool Clear() override;
  TVynTreeNode* CreateNode(TVynTreeNode* previous, TVynTreeNode* next, TVynTreeNode* parent,
                           TVynTreeNode* firstChild) override;
  bool DeleteNode(TVynTreeNode* node) override;
  void FreeNode(TVynTreeNode* node) override;
  bool LoadFromStream(QIODevice& stream) override;
  bool SwapNodes(TVynTreeNode* a, TVynTreeNode* b) override;

  TVynTreeViewBasis* View;
};

// The drawing surface of the view: a QPainter in the widget, a recorder in tests.
class TTreeViewCanvas {
 public:
  virtual ~TTreeViewCanvas() = default;
  virtual void FillRect(const QRect& r, TColor kleur) = 0;
  virtual void Line(int x1, int y1, int x2, int y2, TColor kleur) = 0;
  virtual void DrawImage(const TVynImageList& lijst, int index, int x, int y) = 0;
  virtual void DrawPicture(const QPixmap& plaatje, int x, int y) = 0;
  virtual void TextOut(int x, int y, const std::string& tekst, const QFont& font, TColor kleur) = 0;
  virtual int TextWidth(const QFont& font, const std::string& tekst) = 0;
  virtual int TextHeight(const QFont& font) = 0;
  // An empty rectangle lifts the clip.
  virtual void SetClip(const QRect& r) = 0;
};

// The repeat timers of the scroll buttons; the widget uses Qt timers, tests fire ticks by hand.
class TVynTimerHaak {
 public:
  virtual ~TVynTimerHaak() = default;
  virtual void Start(int id, int ms) = 0;
  virtual void Stop(int id) = 0;
};

enum TTreeStyle { tsNormal = 0, tsCollapse = 1 };
enum TScrollButtonState { sbsUp = 0, sbsDown = 1, sbsOver = 2, sbsDisabled = 3 };

using TOnNodeClickEvent = std::function<void(TVynTreeNode* node, bool& bCancel)>;
using TOnNodeSelectEvent = std::function<void(TVynTreeNode* node, bool& bCancel)>;

class TVynTreeViewBasis {
 public:
  TVynTreeViewBasis();
  virtual ~TVynTreeViewBasis();
  TVynTreeViewBasis(const TVynTreeViewBasis&) = delete;
  TVynTreeViewBasis& operator=(const TVynTreeViewBasis&) = delete;

  static TVynTreeViewNodeData& DataVan(TVynTreeNode* node);

  // ---- properties ----
  TColor BackgroundColor = clWhite;
  bool CanChangeColors = false;
  int CollapsedImage = 0;
  int CollapsedOverImage = 0;
  TColor Color = clWhite;
  int ExpandedImage = 0;
  TColor ExpandedItemColor = clWhite;
  int ExpandedOverImage = 0;
  bool FillFullItemWidth = true;
  QFont Font;  // the row font, apart from the widget's own font
  TColor FontColor = clWindowText;
  bool Font3D = false;
  TColor GrayTextColor = clGray;
  const TVynImageList* ImageList = nullptr;
  int Indent = 20;  // for nodes made later
  int ItemBottomMargin = 0;
  int ItemHeight = -1;
  int ItemTopMargin = 0;
  bool MouseOver = true;
  TColor MouseOverItemColor = clBlue;
  QFont MouseOverItemFont;
  TColor MouseOverItemFontColor = clWindowText;
  bool MultiSelect = false;
  bool ScrollToSelection = false;
  TColor SelectedBackgroundColor = clRed;
  QFont SelectedFont;
  TColor SelectedFontColor = clWindowText;
  TTreeStyle Style = tsCollapse;
  int TextMargin = 2;
  bool ToolTips = false;
  bool UseButtonOver = false;
  bool UseCollapsedImage = false;
  bool UseExpandedImage = false;
  int VerticalSpacing = 0;         // kept with the form; no effect
  TColor VScrollBarColor = clWhite;  // kept with the form; no effect
  TOnNodeClickEvent OnNodeClick;
  TOnNodeSelectEvent OnNodeSelect;

  // Properties whose change redraws.
  int TopVSBHeight() const { return topVSBHeight_; }
  void SetTopVSBHeight(int h);
  int BottomVSBHeight() const { return bottomVSBHeight_; }
  void SetBottomVSBHeight(int h);
  bool VScrollBar() const { return vScrollBar_; }
  void SetVScrollBar(bool aan);
  TColor VSBColor(TScrollButtonState s) const { return vsbKleur_[s]; }
  void SetVSBColor(TScrollButtonState s, TColor kleur);  // VSBUpColor … VSBDisabledColor
  const QPixmap& VScrollTopImage(TScrollButtonState s) const { return plaatjes_[0][s]; }
  const QPixmap& VScrollBottomImage(TScrollButtonState s) const { return plaatjes_[1][s]; }
  void SetVScrollTopImage(TScrollButtonState s, const QPixmap& p);
  void SetVScrollBottomImage(TScrollButtonState s, const QPixmap& p);

  TVynTreeViewTree& Items() { return *items_; }

  // ---- run-time state ----
  TVynTreeNode* TopNode = nullptr;  // nil: the first node
  TVynTreeNode* Selected = nullptr;
  bool OverButton = false;
  bool AtEnd = false;
  int MuisBinnen = 0;  // 0 at first, 1 after enter, 2 after the leave was handled
  TVynTreeNode* HotNode = nullptr;
  bool Ingedrukt = false;
  TScrollButtonState TopButtonState() const { return knop_[0]; }
  TScrollButtonState BottomButtonState() const { return knop_[1]; }
  const QPixmap& TopButtonPicture() const { return plaatjes_[0][knop_[0]]; }
  const QPixmap& BottomButtonPicture() const { return plaatjes_[1][knop_[1]]; }
  bool TimerLoopt(int id) const { return id >= 1 && id <= 4 && timerLoopt_[id - 1]; }

  // ---- operations ----
  void SelectNode(TVynTreeNode* node);
  void SetExpanded(TVynTreeNode* node, bool expand);
  void ToggleExpanded(TVynTreeNode* node);
  void ScrollIntoView(TVynTreeNode* node);
  void ScrollUp();
  void ScrollDown();
  TVynTreeNode* GetNodeAt(int x, int y);
  bool GetNodeRect(TVynTreeNode* node, QRect& r);
  TVynTreeNode* GetNextShownNode(TVynTreeNode* node);
  TVynTreeNode* GetPrevShownNode(TVynTreeNode* node);
  bool IsNodeShown(TVynTreeNode* node) const;
  void OpenPath(TVynTreeNode* node, bool expandNode);
  void RedrawNode(TVynTreeNode* node);
  TVynTreeNode* GetTopNode() const;
  // Hands each row in view to the callback (false stops); gives the y below the last row handed.
  int ForEachVisibleRow(const std::function<bool(TVynTreeNode* node, const QRect& rij)>& callback);

  // Painting.
  void PaintTree(TTreeViewCanvas& canvas);
  void DrawItem(TTreeViewCanvas& canvas, TVynTreeNode* node, const QRect& r);
  void DrawScrollButtons(TTreeViewCanvas& canvas);

  // Mouse and timers, in client coordinates.
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void MouseMove(int x, int y, bool linksIngedrukt);
  void MouseEnter();
  void MouseLeave();
  void TimerTick(int id);
  // The window exists: both buttons disabled; ItemHeight -1 becomes the text height.
  void VensterGemaakt(int tekstHoogte);

  // nullptr: no timers run (they can still be ticked by hand).
  void ZetTimerHaak(std::shared_ptr<TVynTimerHaak> haak);

  // The view forgets a node that is gone (the tree calls it before freeing).
  void VergeetNode(TVynTreeNode* node);
  void VergeetAlles();

  // Client size, overridden by the widget.
  virtual int ClientWidth() const { return clientBreedte_; }
  virtual int ClientHeight() const { return clientHoogte_; }
  void ZetClientGrootte(int b, int h) {
    clientBreedte_ = b;
    clientHoogte_ = h;
  }
  virtual bool IsEnabled() const { return true; }

  // Asks for the whole control to be painted again.
  virtual void Refresh() {}

  // What the overflow tip shows.
  struct TipInhoud {
    QRect Rij;          // the row rectangle R
    int Breedte = 0;    // width of the tip
    int Hoogte = 0;     // height of the tip
    int Boven = 0;      // top of the tip: R.Top + ItemTopMargin
    TColor Achtergrond = clWhite;
    QFont Font;
    TColor FontKleur = clBlack;
    std::string Tekst;
    int TekstX = 0;  // -(width of the text area)
    int TekstY = 0;
    bool Font3D = false;
  };

 protected:
  // Asks for a part of the control to be painted again.
  virtual void Invalideer(const QRect&) {}
  // The overflow tip beside the control (row coordinates of the control).
  virtual void VerbergTip() {}
  virtual void ToonTip(const TipInhoud&) {}

  int Limiet() const;
  QRect KnopRect(int welke) const;
  void RedrawButtons();
  void ZetKnop(int welke, TScrollButtonState s);
  void StartTimer(int id, int ms);
  void StopAlleTimers();

 private:
  void ZetHotNode(TVynTreeNode* node);
  void BijwerkOverButton(int x);

  std::unique_ptr<TVynTreeViewTree> items_;
  int topVSBHeight_ = 20;
  int bottomVSBHeight_ = 20;
  bool vScrollBar_ = false;
  std::array<TColor, 4> vsbKleur_{clSilver, clGray, clBlue, clSilver};
  std::array<std::array<QPixmap, 4>, 2> plaatjes_;
  std::array<TScrollButtonState, 2> knop_{sbsDisabled, sbsDisabled};
  std::array<bool, 4> timerLoopt_{};
  std::shared_ptr<TVynTimerHaak> timers_;
  int clientBreedte_ = 0;
  int clientHoogte_ = 0;
};

}  // namespace vyn
