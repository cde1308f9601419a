/*
 * Holds the tree view's toolkit-free behaviour: per-node display data, a node tree that refreshes
 * the view after each change, and the view's layout, painting, scrolling and mouse handling.
 * ForEachVisibleRow lays rows out on demand from TopNode (or the root) and stops past the visible
 * height. Hit testing, node rectangles and painting all use it, so they agree on positions.
 * Scrolling moves TopNode between shown nodes. The two scroll buttons keep their states in knop_;
 * painting and the mouse handlers set them. The tree's Clear, DeleteNode and LoadFromStream make
 * the view forget nodes before they are freed.
 */
#include "tools/controls/tree_view_core.h"

namespace vyn {

namespace {

// Windows rectangles: right and bottom exclusive.
QRect Rect(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }
// Rechts and Onder return the exclusive edge, one past the last pixel, matching Rect's arguments.
int Rechts(const QRect& r) { return r.x() + r.width(); }
int Onder(const QRect& r) { return r.y() + r.height(); }

TVynTreeViewNode* AlsViewNode(TVynTreeNode* n) { return static_cast<TVynTreeViewNode*>(n); }

// Display order, passing over the children of a closed node.
TVynTreeNode* VolgendeWeergave(TVynTreeNode* n) {
  // The walk climbs while a node has no next sibling and returns nullptr after the last node of
  // the whole tree.
  if (n->FirstChild && TVynTreeViewBasis::DataVan(n).Expanded) return n->FirstChild;
  while (n && !n->NextSibling) n = n->Parent;
  return n ? n->NextSibling : nullptr;
}

}  // namespace

// ---- model ----

TVynTreeViewNodeData::TVynTreeViewNodeData(TVynTreeViewNode* node, TVynTreeViewBasis* view, TVynTreeNode* parent)
    : TVynTreeNodeData(node, parent, nullptr, nullptr, nullptr) {
  // A child copies its parent's look, and its Indent grows by the view's Indent per level: a view
  // Indent of 12 gives 0, 12, 24. A top-level node copies the view's settings with Indent 0. With
  // neither a parent nor a view, the defaults stay.
  if (parent) {
    const TVynTreeViewNodeData& p = TVynTreeViewBasis::DataVan(parent);
    BackgroundColor = p.BackgroundColor;
    ItemBottomMargin = p.ItemBottomMargin;
    ExpandedItemColor = p.ExpandedItemColor;
    ExpandedImage = p.ExpandedImage;
    ExpandedOverImage = p.ExpandedOverImage;
    CollapsedImage = p.CollapsedImage;
    CollapsedOverImage = p.CollapsedOverImage;
    Font = p.Font;
    FontColor = p.FontColor;
    Font3D = p.Font3D;
    ItemHeight = p.ItemHeight;
    Indent = p.Indent + (view ? view->Indent : 0);
    ImageList = p.ImageList;
    MouseOverItemColor = p.MouseOverItemColor;
    MouseOverItemFont = p.MouseOverItemFont;
    MouseOverItemFontColor = p.MouseOverItemFontColor;
    SelectedBackgroundColor = p.SelectedBackgroundColor;
    SelectedFont = p.SelectedFont;
    SelectedFontColor = p.SelectedFontColor;
    TextMargin = p.TextMargin;
    ItemTopMargin = p.ItemTopMargin;
    UseButtonOver = p.UseButtonOver;
    UseCollapsedImage = p.UseCollapsedImage;
    UseExpandedImage = p.UseExpandedImage;
  } else if (view) {
    const TVynTreeViewBasis& v = *view;
    BackgroundColor = v.BackgroundColor;
    ItemBottomMargin = v.ItemBottomMargin;
    ExpandedItemColor = v.ExpandedItemColor;
    ExpandedImage = v.ExpandedImage;
    ExpandedOverImage = v.ExpandedOverImage;
    CollapsedImage = v.CollapsedImage;
    CollapsedOverImage = v.CollapsedOverImage;
    Font = v.Font;
    FontColor = v.FontColor;
    Font3D = v.Font3D;
    ItemHeight = v.ItemHeight;
    Indent = 0;
    ImageList = v.ImageList;
    MouseOverItemColor = v.MouseOverItemColor;
    MouseOverItemFont = v.MouseOverItemFont;
    MouseOverItemFontColor = v.MouseOverItemFontColor;
    SelectedBackgroundColor = v.SelectedBackgroundColor;
    SelectedFont = v.SelectedFont;
    SelectedFontColor = v.SelectedFontColor;
    TextMargin = v.TextMargin;
    ItemTopMargin = v.ItemTopMargin;
    UseButtonOver = v.UseButtonOver;
    UseCollapsedImage = v.UseCollapsedImage;
    UseExpandedImage = v.UseExpandedImage;
  }
}

TVynTreeViewNode::TVynTreeViewNode(TVynTree* tree, TVynTreeViewBasis* view, TVynTreeNode* parent,
                                   TVynTreeNode* firstChild, TVynTreeNode* next, TVynTreeNode* previous)
    : TVynTreeNode(tree, parent, firstChild, next, previous),
      Data(std::make_unique<TVynTreeViewNodeData>(this, view, parent)) {}

TVynTreeViewTree::~TVynTreeViewTree() {
  // The view is going away with us: free the nodes without telling it.
  TVynTree::Clear();
}

TVynTreeNode* TVynTreeViewTree::AddNode(TVynTreeNode* node, const std::string& name) {
  TVynTreeNode* n = TVynTree::AddNode(node, name);
  // Structural changes end in Refresh, so the widget repaints from the new tree.
  View->Refresh();
  return n;
}

TVynTreeNode* TVynTreeViewTree::AddChild(TVynTreeNode* parent, const std::string& name) {
  TVynTreeNode* n = TVynTree::AddChild(parent, name);
  View->Refresh();
  return n;
}

bool TVynTreeViewTree::Clear() {
  // Every node goes: the view may keep no pointer into the tree.
  View->VergeetAlles();
  const bool r = TVynTree::Clear();
  View->Refresh();
  return r;
}

TVynTreeNode* TVynTreeViewTree::CreateNode(TVynTreeNode* previous, TVynTreeNode* next, TVynTreeNode* parent,
                                           TVynTreeNode* firstChild) {
  return new TVynTreeViewNode(this, View, parent, firstChild, next, previous);
}

bool TVynTreeViewTree::DeleteNode(TVynTreeNode* node) {
  // A node with children is refused, so no child is freed behind the view. Otherwise the view
  // first drops any TopNode, HotNode or Selected that points at the node.
  if (!node || node->FirstChild) return false;  // refused: the view keeps its references
  View->VergeetNode(node);
  return TVynTree::DeleteNode(node);
}

void TVynTreeViewTree::FreeNode(TVynTreeNode* node) { delete AlsViewNode(node); }

bool TVynTreeViewTree::LoadFromStream(QIODevice& stream) {
  // Loading replaces every node, so the view forgets them all first, as Clear does.
  View->VergeetAlles();
  const bool r = TVynTree::LoadFromStream(stream);
  View->Refresh();
  return r;
}

bool TVynTreeViewTree::SwapNodes(TVynTreeNode* a, TVynTreeNode* b) {
  const bool r = TVynTree::SwapNodes(a, b);
  View->Refresh();
  return r;
}

// ---- view: properties ----

TVynTreeViewBasis::TVynTreeViewBasis() : items_(std::make_unique<TVynTreeViewTree>(this)) {}

TVynTreeViewBasis::~TVynTreeViewBasis() = default;

// CreateNode makes every node of this tree a TVynTreeViewNode, which is what lets the downcast
// reach its Data.
TVynTreeViewNodeData& TVynTreeViewBasis::DataVan(TVynTreeNode* node) { return *AlsViewNode(node)->Data; }

void TVynTreeViewBasis::SetTopVSBHeight(int h) {
  topVSBHeight_ = h;
  Refresh();
}

void TVynTreeViewBasis::SetBottomVSBHeight(int h) {
  bottomVSBHeight_ = h;
  Refresh();
}

void TVynTreeViewBasis::SetVScrollBar(bool aan) {
  vScrollBar_ = aan;
  Refresh();
}

void TVynTreeViewBasis::SetVSBColor(TScrollButtonState s, TColor kleur) {
  vsbKleur_[s] = kleur;
  if (vScrollBar_) RedrawButtons();
}

void TVynTreeViewBasis::SetVScrollTopImage(TScrollButtonState s, const QPixmap& p) {
  plaatjes_[0][s] = p;
  if (vScrollBar_) RedrawButtons();
}

void TVynTreeViewBasis::SetVScrollBottomImage(TScrollButtonState s, const QPixmap& p) {
  plaatjes_[1][s] = p;
  if (vScrollBar_) RedrawButtons();
}

void TVynTreeViewBasis::ZetTimerHaak(std::shared_ptr<TVynTimerHaak> haak) { timers_ = std::move(haak); }

// ---- view: rows ----

TVynTreeNode* TVynTreeViewBasis::GetTopNode() const { return TopNode ? TopNode : items_->Root(); }

int TVynTreeViewBasis::Limiet() const {
  // With scroll buttons, rows stop above the bottom button.
  return vScrollBar_ ? ClientHeight() - bottomVSBHeight_ : ClientHeight();
}

bool TVynTreeViewBasis::IsNodeShown(TVynTreeNode* node) const {
  // A node is shown only when it and all its ancestors are Visible and every ancestor is expanded.
  if (!node || !DataVan(node).Visible) return false;
  for (TVynTreeNode* p = node->Parent; p; p = p->Parent) {
    const TVynTreeViewNodeData& d = DataVan(p);
    if (!d.Visible || !d.Expanded) return false;
  }
  return true;
}

int TVynTreeViewBasis::ForEachVisibleRow(const std::function<bool(TVynTreeNode*, const QRect&)>& callback) {
  // The callback sees each row before the limit check, so the row that crosses the limit is still
  // handled. The return value is the y just past the last handled row. For example, with height
  // 100, no buttons and rows of 30, rows start at 0, 30, 60 and 90, and 120 is returned.
  int y = vScrollBar_ ? topVSBHeight_ : 0;
  const int limiet = Limiet();
  const int breedte = ClientWidth();
  for (TVynTreeNode* n = GetTopNode(); n; n = VolgendeWeergave(n)) {
    // A node reached in display order can still be hidden by its own or an ancestor's Visible
    // flag; it takes no row.
    if (!IsNodeShown(n)) continue;
    const int h = DataVan(n).RowHeight();
    const QRect r = Rect(0, y, breedte, y + h);
    y += h;
    if (!callback(n, r)) break;
    if (y > limiet) break;
  }
  return y;
}

TVynTreeNode* TVynTreeViewBasis::GetNodeAt(int x, int y) {
  TVynTreeNode* gevonden = nullptr;
  const int breedte = ClientWidth();
  ForEachVisibleRow([&](TVynTreeNode* n, const QRect& r) {
    const TVynTreeViewNodeData& d = DataVan(n);
    const int boven = r.y() + d.ItemTopMargin;
    const int onder = Onder(r) - d.ItemBottomMargin;
    // x must be at or right of the indent, and y must lie within the row less its margins. Both
    // ends are inclusive, so with zero margins y 30 on 30-high rows hits the upper row first.
    if (x >= d.Indent && x <= breedte && y >= boven && y <= onder) {
      gevonden = n;
      return false;
    }
    return true;
  });
  return gevonden;
}

bool TVynTreeViewBasis::GetNodeRect(TVynTreeNode* node, QRect& r) {
  // Only rows in the current layout count, so a node that is scrolled away or hidden gives false
  // and an empty rectangle.
  r = QRect();
  if (!node) return false;
  bool gevonden = false;
  ForEachVisibleRow([&](TVynTreeNode* n, const QRect& rij) {
    if (n != node) return true;
    r = rij;
    gevonden = true;
    return false;
  });
  return gevonden;
}

TVynTreeNode* TVynTreeViewBasis::GetNextShownNode(TVynTreeNode* node) {
  if (!node) return nullptr;
  TVynTreeNode* gevonden = nullptr;
  // The first node visited that is not node itself and is shown becomes the answer.
  items_->Traverse(
      node, true,
      [&](TVynTreeNode*& n, int, void*) {
        if (n == node || !IsNodeShown(n)) return true;
        gevonden = n;
        return false;
      },
      nullptr, tfVanafVoorouder, nullptr);
  return gevonden;
}

TVynTreeNode* TVynTreeViewBasis::GetPrevShownNode(TVynTreeNode* node) {
  if (!node) return nullptr;
  // For a nested node the search starts at its top-level ancestor; for a top-level node it starts
  // at the previous sibling and steps back over hidden siblings. The traversal keeps the last
  // shown node met before node, and a first top-level node has none.
  TVynTreeNode* start = node->Parent ? items_->TopAncestor(node) : node->PrevSibling;
  if (!start) return nullptr;
  while (!IsNodeShown(start) && start->PrevSibling) start = start->PrevSibling;
  TVynTreeNode* laatste = nullptr;
  items_->Traverse(
      start, true,
      [&](TVynTreeNode*& n, int, void*) {
        if (n == node) return false;
        if (IsNodeShown(n)) laatste = n;
        return true;
      },
      nullptr, tfAlleenKnoop, nullptr);
  return laatste;
}

// ---- view: opening, selecting, scrolling ----

void TVynTreeViewBasis::OpenPath(TVynTreeNode* node, bool expandNode) {
  if (!node) return;
  // In collapse style, opening a path first closes the whole tree depth-first: every node
  // collapses, and any node that is not AlwaysShown is hidden.
  if (Style == tsCollapse) {
    for (TVynTreeNode* n = items_->Root(); n;) {
      TVynTreeViewNodeData& d = DataVan(n);
      d.Expanded = false;
      if (!d.AlwaysShown) d.Visible = false;
      if (n->FirstChild) {
        n = n->FirstChild;
        continue;
      }
      while (n && !n->NextSibling) n = n->Parent;
      n = n ? n->NextSibling : nullptr;
    }
  }
  // Every ancestor opens; in collapse style an ancestor also becomes visible unless it is
  // KeepHidden.
  for (TVynTreeNode* p = node->Parent; p; p = p->Parent) {
    TVynTreeViewNodeData& d = DataVan(p);
    d.Expanded = true;
    if (Style == tsCollapse && !d.KeepHidden) d.Visible = true;
  }
  // Normal style only opens ancestors and leaves visibility as it was.
  if (Style == tsNormal) return;
  TVynTreeViewNodeData& d = DataVan(node);
  if (!d.KeepHidden) d.Visible = true;
  // The node then shows its children when it is expanded with some, and otherwise its siblings;
  // KeepHidden nodes stay hidden.
  if (node->FirstChild && expandNode) {
    d.Expanded = true;
    for (TVynTreeNode* k = node->FirstChild; k; k = k->NextSibling)
      if (!DataVan(k).KeepHidden) DataVan(k).Visible = true;
  } else {
    for (TVynTreeNode* s = items_->FirstSibling(node); s; s = s->NextSibling)
      if (!DataVan(s).KeepHidden) DataVan(s).Visible = true;
  }
}

void TVynTreeViewBasis::SetExpanded(TVynTreeNode* node, bool expand) {
  if (!node) return;
  if (expand) {
    OpenPath(node, true);
    DataVan(node).Expanded = true;
  } else {
    // In collapse style, collapsing first re-runs OpenPath, so only the path to this node and its
    // siblings stay visible.
    if (Style == tsCollapse) OpenPath(node, false);
    DataVan(node).Expanded = false;
    if (ScrollToSelection) ScrollIntoView(node);
  }
  Refresh();
}

void TVynTreeViewBasis::ToggleExpanded(TVynTreeNode* node) {
  if (node) SetExpanded(node, !DataVan(node).Expanded);
}

void TVynTreeViewBasis::SelectNode(TVynTreeNode* node) {
  if (OnNodeSelect) {
    bool cancel = false;
    OnNodeSelect(node, cancel);
    if (cancel) return;
  }
  TVynTreeNode* vorige = Selected;
  if (node) DataVan(node).Selected = true;
  // Without MultiSelect the previous selection is cleared; with it, earlier rows keep their
  // Selected flag.
  if (!MultiSelect && vorige && vorige != node) DataVan(vorige).Selected = false;
  Selected = node;
  if (!node) {
    RedrawNode(vorige);
    return;
  }
  if (Style == tsCollapse) {
    OpenPath(node, DataVan(node).Expanded);
    QRect r;
    // If the last sibling's row ends below the bottom button, the node's top-level ancestor
    // becomes the first row, keeping the opened group in view.
    if (GetNodeRect(items_->LastSibling(node), r) && Onder(r) > ClientHeight() - bottomVSBHeight_)
      TopNode = items_->TopAncestor(node);
    Refresh();
  } else {
    RedrawNode(vorige);
    RedrawNode(node);
  }
  QRect r;
  // A node with no row in the current layout is scrolled to.
  if (ScrollToSelection && !GetNodeRect(node, r)) ScrollIntoView(node);
}

void TVynTreeViewBasis::ScrollIntoView(TVynTreeNode* node) {
  if (!node) return;
  // The walk goes back while rows still fit, so the node ends as the last fully fitting row. For
  // example, with 100 pixels and rows of 30, the remaining space goes 70, 40, 10, -20, so TopNode
  // lands two rows above the node.
  int ruimte = ClientHeight() - topVSBHeight_ - bottomVSBHeight_;
  TopNode = node;
  for (TVynTreeNode* n = node; n; n = GetPrevShownNode(n)) {
    ruimte -= DataVan(n).RowHeight();
    if (ruimte < 0) break;
    TopNode = n;
  }
  Refresh();
}

void TVynTreeViewBasis::ScrollUp() {
  // At the first row GetPrevShownNode gives nullptr, and GetTopNode then falls back to the root.
  TopNode = GetPrevShownNode(GetTopNode());
  Refresh();
}

void TVynTreeViewBasis::ScrollDown() {
  // PaintTree sets AtEnd when the last row fits, so there is nothing left below to scroll to.
  if (AtEnd) return;
  // Past the last shown node there is nothing to scroll to (nil would mean the top again).
  if (TVynTreeNode* volgende = GetNextShownNode(GetTopNode())) TopNode = volgende;
  Refresh();
}

void TVynTreeViewBasis::RedrawNode(TVynTreeNode* node) {
  QRect r;
  if (node && GetNodeRect(node, r)) Invalideer(r);
}

void TVynTreeViewBasis::VergeetNode(TVynTreeNode* node) {
  if (!node) return;
  // A forgotten top row gives way to the next shown node, or to the previous one when none
  // follows.
  if (TopNode == node) {
    TVynTreeNode* ander = GetNextShownNode(node);
    TopNode = ander ? ander : GetPrevShownNode(node);
  }
  if (HotNode == node) {
    HotNode = nullptr;
    OverButton = false;
  }
  if (Selected == node) Selected = nullptr;
}

void TVynTreeViewBasis::VergeetAlles() {
  TopNode = nullptr;
  Selected = nullptr;
  HotNode = nullptr;
  OverButton = false;
}

// ---- view: painting ----

QRect TVynTreeViewBasis::KnopRect(int welke) const {
  if (welke == 0) return Rect(0, 0, ClientWidth(), topVSBHeight_);
  return Rect(0, ClientHeight() - bottomVSBHeight_, ClientWidth(), ClientHeight());
}

void TVynTreeViewBasis::ZetKnop(int welke, TScrollButtonState s) { knop_[welke] = s; }

void TVynTreeViewBasis::RedrawButtons() {
  Invalideer(KnopRect(0));
  Invalideer(KnopRect(1));
}

void TVynTreeViewBasis::PaintTree(TTreeViewCanvas& canvas) {
  int y = vScrollBar_ ? topVSBHeight_ : 0;
  if (items_->Root()) {
    y = ForEachVisibleRow([&](TVynTreeNode* n, const QRect& r) {
      DrawItem(canvas, n, r);
      return true;
    });
  }
  const int limiet = Limiet();
  // The space between the last row and the limit gets the view colour, because nothing else paints
  // it.
  if (limiet > y) canvas.FillRect(Rect(0, y, ClientWidth(), limiet), Color);
  canvas.SetClip(QRect());

  // The up button is enabled only when a shown node comes before the top row; a button that is
  // held down stays sbsDown.
  if (GetPrevShownNode(GetTopNode())) {
    if (knop_[0] != sbsDown) ZetKnop(0, sbsUp);
  } else {
    ZetKnop(0, sbsDisabled);
  }
  // Rows that run past the bottom button mean more lies below. For example, height 100, bottom
  // button 20 and last y 120 exceed 80, so AtEnd is false.
  if (y > ClientHeight() - bottomVSBHeight_) {
    AtEnd = false;
    if (knop_[1] != sbsDown) ZetKnop(1, sbsUp);
  } else {
    AtEnd = true;
    ZetKnop(1, sbsDisabled);
  }
  if (vScrollBar_) DrawScrollButtons(canvas);
}

void TVynTreeViewBasis::DrawItem(TTreeViewCanvas& canvas, TVynTreeNode* node, const QRect& r) {
  TVynTreeViewNodeData& d = DataVan(node);
  // With CanChangeColors, the view's colours override each painted row's own, and a disabled view
  // greys the text.
  if (CanChangeColors) {
    d.BackgroundColor = BackgroundColor;
    d.ExpandedItemColor = ExpandedItemColor;
    d.SelectedBackgroundColor = SelectedBackgroundColor;
    d.MouseOverItemColor = MouseOverItemColor;
    d.MouseOverItemFontColor = MouseOverItemFontColor;
    const bool aan = IsEnabled();
    d.FontColor = aan ? FontColor : GrayTextColor;
    d.SelectedFontColor = aan ? SelectedFontColor : GrayTextColor;
  }
  const int breedte = ClientWidth();
  if (vScrollBar_) canvas.SetClip(Rect(0, topVSBHeight_, breedte, ClientHeight() - bottomVSBHeight_));

  const QRect item = Rect(d.Indent, r.y() + d.ItemTopMargin, Rechts(r), Onder(r) - d.ItemBottomMargin);
  // The indent strip and the row's margins get the view colour, outside the row's own rectangle.
  if (d.Indent > 0 && !FillFullItemWidth) canvas.FillRect(Rect(0, item.y(), d.Indent, Onder(item)), Color);
  if (d.ItemTopMargin > 0) canvas.FillRect(Rect(0, r.y(), Rechts(r), r.y() + d.ItemTopMargin), Color);
  if (d.ItemBottomMargin > 0) canvas.FillRect(Rect(0, Onder(r) - d.ItemBottomMargin, Rechts(r), Onder(r)), Color);

  const bool heet = node == HotNode && MouseOver;
  TColor rijKleur = d.BackgroundColor;
  // The row colour is chosen in order: hover, then selection, then expanded, then the plain
  // background.
  if (heet)
    rijKleur = d.MouseOverItemColor;
  else if (d.Selected)
    rijKleur = d.SelectedBackgroundColor;
  else if (d.Expanded)
    rijKleur = d.ExpandedItemColor;
  canvas.FillRect(item, rijKleur);
  // With FillFullItemWidth the row colour reaches the left edge; the widget paints opaquely,
  // so the strip must get some colour.
  if (d.Indent > 0 && FillFullItemWidth) canvas.FillRect(Rect(0, item.y(), d.Indent, Onder(item)), rijKleur);

  int tLinks = item.x();
  const int tRechts = Rechts(item);
  if ((node->FirstChild || d.HasButton) && d.ImageList) {
    const bool over = d.UseButtonOver && node == HotNode && OverButton;
    int index = -1;
    if (!d.Expanded && d.UseCollapsedImage)
      index = over ? d.CollapsedOverImage : d.CollapsedImage;
    else if (d.Expanded && d.UseExpandedImage)
      index = over ? d.ExpandedOverImage : d.ExpandedImage;
    if (index >= 0) {
      // The image is centred vertically in ItemHeight and moves the text right by its width.
      canvas.DrawImage(*d.ImageList, index, tLinks, item.y() + (d.ItemHeight - d.ImageList->Height) / 2);
      tLinks += d.ImageList->Width;
    }
  }
  tLinks += d.TextMargin;

  const QFont* font = &d.Font;
  TColor fontKleur = d.FontColor;
  if (heet) {
    font = &d.MouseOverItemFont;
    fontKleur = d.MouseOverItemFontColor;
  } else if (d.Selected) {
    font = &d.SelectedFont;
    fontKleur = d.SelectedFontColor;
  }
  // A scheme's text colour that vanishes on this row's colour gives way (greyed text stays grey).
  if (CanChangeColors && IsEnabled()) fontKleur = LeesbareKleur(fontKleur, rijKleur);
  // The text is centred using the height of the view's Font.
  const int tekstY = item.y() + (d.ItemHeight - canvas.TextHeight(Font)) / 2;
  if (d.Font3D) canvas.TextOut(tLinks + 1, tekstY + 1, node->Name, *font, clBlack);
  canvas.TextOut(tLinks, tekstY, node->Name, *font, fontKleur);

  if (node == HotNode && ToolTips) {
    // On each repaint of the hot row the tip is hidden, and it comes back only if the text still
    // overflows.
    VerbergTip();
    const int ruimte = tRechts - tLinks;
    const int tekstBreedte = canvas.TextWidth(*font, node->Name);
    // The tip holds the overflow, and TekstX = -ruimte shifts out the part already visible. For
    // example, 80 pixels of room, text 100 wide and a margin of 4 give a tip 24 wide with the text
    // drawn from x -80.
    if (ruimte < tekstBreedte + d.TextMargin) {
      TipInhoud tip;
      tip.Rij = r;
      tip.Boven = r.y() + d.ItemTopMargin;
      tip.Breedte = tekstBreedte - ruimte + d.TextMargin;
      tip.Hoogte = d.ItemHeight;
      tip.Achtergrond = rijKleur;
      tip.Font = *font;
      tip.FontKleur = fontKleur;
      tip.Tekst = node->Name;
      tip.TekstX = -ruimte;
      tip.TekstY = tekstY - item.y();
      tip.Font3D = d.Font3D;
      ToonTip(tip);
    }
  }
  if (vScrollBar_) canvas.SetClip(QRect());
}

void TVynTreeViewBasis::DrawScrollButtons(TTreeViewCanvas& canvas) {
  for (int welke = 0; welke < 2; ++welke) {
    const QRect k = KnopRect(welke);
    canvas.FillRect(k, vsbKleur_[knop_[welke]]);
    if (knop_[welke] == sbsDown) {
      // A pressed button gets a sunken edge: black on top and left, white at the bottom. r and b
      // are the last pixels inside.
      const int l = k.x(), t = k.y(), r = Rechts(k) - 1, b = Onder(k) - 1;
      canvas.Line(r, b, l, b, clWhite);
      canvas.Line(l, b, l, t, clBlack);
      canvas.Line(l, t, r, t, clBlack);
    }
    if (vScrollBar_) {
      const QPixmap& p = plaatjes_[welke][knop_[welke]];
      if (!p.isNull()) canvas.DrawPicture(p, (ClientWidth() - p.width()) / 2, k.y() + (k.height() - p.height()) / 2);
    }
  }
}

// ---- view: mouse and timers ----

void TVynTreeViewBasis::StartTimer(int id, int ms) {
  // Ids run from 1 to 4 and are stored at id-1; the flag is set even without a hook.
  timerLoopt_[id - 1] = true;
  if (timers_) timers_->Start(id, ms);
}

void TVynTreeViewBasis::StopAlleTimers() {
  for (int id = 1; id <= 4; ++id) {
    if (!timerLoopt_[id - 1]) continue;
    timerLoopt_[id - 1] = false;
    if (timers_) timers_->Stop(id);
  }
}

void TVynTreeViewBasis::TimerTick(int id) {
  // A tick from a timer already stopped is ignored.
  if (!TimerLoopt(id)) return;
  switch (id) {
    // Timers 3 and 4 are one-shot 300 ms delays that hand over to timer 1 or 2, which repeat every
    // 80 ms. Holding the top button fires 4 once, then 2 scrolls up repeatedly.
    case 4:
    case 3:
      timerLoopt_[id - 1] = false;
      if (timers_) timers_->Stop(id);
      StartTimer(id - 2, 80);
      break;
    case 2:
      ScrollUp();
      break;
    case 1:
      ScrollDown();
      break;
  }
}

void TVynTreeViewBasis::MouseDown(int x, int y) {
  // A press outside the client area is ignored. Inside, Ingedrukt records the press, and MouseUp
  // requires it.
  if (x < 0 || y < 0 || x > ClientWidth() || y > ClientHeight()) return;
  Ingedrukt = true;
  if (!vScrollBar_) return;
  if (y <= topVSBHeight_ && knop_[0] != sbsDisabled) {
    ZetKnop(0, sbsDown);
    RedrawButtons();
    StartTimer(4, 300);
  } else if (y >= ClientHeight() - bottomVSBHeight_ && knop_[1] != sbsDisabled) {
    ZetKnop(1, sbsDown);
    RedrawButtons();
    StartTimer(3, 300);
  }
}

void TVynTreeViewBasis::MouseUp(int x, int y) {
  // Timers stop on any release. A release on an enabled button scrolls one more step; a release on
  // the rows clicks a node.
  StopAlleTimers();
  if (x < 0 || y < 0 || x > ClientWidth() || y > ClientHeight() || !Ingedrukt) return;
  Ingedrukt = false;
  if (vScrollBar_) {
    if (y <= topVSBHeight_ && knop_[0] != sbsDisabled) {
      ZetKnop(0, sbsOver);
      RedrawButtons();
      ScrollUp();
      return;
    }
    if (y >= ClientHeight() - bottomVSBHeight_ && knop_[1] != sbsDisabled) {
      ZetKnop(1, sbsOver);
      RedrawButtons();
      ScrollDown();
      return;
    }
  }
  TVynTreeNode* node = GetNodeAt(x, y);
  if (!node) return;
  if (OnNodeClick) {
    bool cancel = false;
    OnNodeClick(node, cancel);
    if (cancel) return;
  }
  // Clicking a parent right of its indent toggles it. Selection follows unless the node is already
  // selected.
  if (node->FirstChild && x > DataVan(node).Indent) ToggleExpanded(node);
  if (node != Selected) SelectNode(node);
  Refresh();
}

void TVynTreeViewBasis::ZetHotNode(TVynTreeNode* node) {
  TVynTreeNode* oud = HotNode;
  HotNode = node;
  // Only the previous hot row is repainted, so its hover colour goes.
  if (!node) OverButton = false;
  RedrawNode(oud);
}

void TVynTreeViewBasis::BijwerkOverButton(int x) {
  bool over = false;
  if (HotNode) {
    const TVynTreeViewNodeData& d = DataVan(HotNode);
    // The mouse is over the button when it lies strictly inside the image's width after the
    // indent.
    over = d.ImageList && x > d.Indent && x < d.Indent + d.ImageList->Width;
  }
  if (over != OverButton) {
    OverButton = over;
    RedrawNode(HotNode);
  }
}

void TVynTreeViewBasis::MouseMove(int x, int y, bool linksIngedrukt) {
  if (x < 0 || y < 0 || x > ClientWidth() || y > ClientHeight()) return;
  const bool inBovenBand = vScrollBar_ && y <= topVSBHeight_;
  // The bottom band counts only when the top band does not, so the top band wins where they
  // overlap.
  const bool inOnderBand = vScrollBar_ && !inBovenBand && y >= ClientHeight() - bottomVSBHeight_;
  if (inBovenBand || inOnderBand) {
    VerbergTip();
    const int welke = inBovenBand ? 0 : 1;
    if (knop_[welke] != sbsDisabled) {
      ZetKnop(welke, linksIngedrukt ? sbsDown : sbsOver);
      RedrawButtons();
    }
    ZetHotNode(nullptr);
    return;
  }
  bool anders = false;
  for (int welke = 0; welke < 2; ++welke) {
    // Once the mouse is out of both bands, any hover or press state on the buttons drops back to
    // sbsUp.
    if (knop_[welke] == sbsDown || knop_[welke] == sbsOver) {
      ZetKnop(welke, sbsUp);
      anders = true;
    }
  }
  if (anders) RedrawButtons();
  TVynTreeNode* node = GetNodeAt(x, y);
  if (!node) return;
  // On the same row only the button hover can change. A new row becomes hot, and both the old and
  // the new row repaint.
  if (node == HotNode) {
    BijwerkOverButton(x);
    return;
  }
  TVynTreeNode* oud = HotNode;
  HotNode = node;
  OverButton = false;
  BijwerkOverButton(x);
  RedrawNode(oud);
  RedrawNode(node);
}

void TVynTreeViewBasis::MouseEnter() { MuisBinnen = 1; }

void TVynTreeViewBasis::MouseLeave() {
  // MuisBinnen 2 marks a leave already handled, so a second leave without an enter does nothing.
  if (MuisBinnen == 2) return;
  ZetHotNode(nullptr);
  VerbergTip();
  for (int welke = 0; welke < 2; ++welke)
    if (knop_[welke] != sbsDisabled) ZetKnop(welke, sbsUp);
  if (vScrollBar_) RedrawButtons();
  MuisBinnen = 2;
}

void TVynTreeViewBasis::VensterGemaakt(int tekstHoogte) {
  ZetKnop(0, sbsDisabled);
  ZetKnop(1, sbsDisabled);
  // An ItemHeight of -1 takes the text height given at first show.
  if (ItemHeight == -1) ItemHeight = tekstHoogte;
}

}  // namespace vyn
