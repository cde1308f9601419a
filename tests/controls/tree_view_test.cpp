/*
 * Drives TVynTreeViewBasis without a window. A recording canvas takes the painting and fake timers
 * drive the repeating buttons, so layout, scrolling, selection and tips are read from recorded
 * fills, texts and timer ids. Painting updates AtEnd and the button states, so tests paint before
 * reading them and between scroll steps. Per-node look and flags are reached through DataVan. The
 * widget tests at the end check pixels, a deleted hot row and the tip window's place.
 */
#include "tools/controls/tree_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <map>
#include <memory>
#include <vector>

using namespace vyn;

namespace {

// Remembers what was drawn; text is 7 pixels a character and 13 high.
struct OpnameCanvas : TTreeViewCanvas {
  // Fills are kept in call order, so tests index them by paint order.
  struct Vulling {
    QRect r;
    TColor kleur;
  };
  struct Tekst {
    int x, y;
    std::string tekst;
    TColor kleur;
  };
  std::vector<Vulling> vullingen;
  std::vector<Tekst> teksten;
  int lijnen = 0;
  void FillRect(const QRect& r, TColor kleur) override { vullingen.push_back({r, kleur}); }
  void Line(int, int, int, int, TColor) override { ++lijnen; }
  void DrawImage(const TVynImageList&, int, int, int) override {}
  void DrawPicture(const QPixmap&, int, int) override {}
  void TextOut(int x, int y, const std::string& t, const QFont&, TColor k) override { teksten.push_back({x, y, t, k}); }
  // Fixed metrics make widths predictable: 20 characters are 140 pixels.
  int TextWidth(const QFont&, const std::string& t) override { return 7 * static_cast<int>(t.size()); }
  int TextHeight(const QFont&) override { return 13; }
  void SetClip(const QRect&) override {}
  // Text is centred in 16-pixel rows, so a row top is text y less (16 - 13) / 2 = 1.
  std::vector<int> RijTops() const {
    std::vector<int> tops;
    for (const auto& t : teksten) tops.push_back(t.y - (16 - 13) / 2);
    return tops;
  }
};

// Start on a running id replaces its interval and Stop removes it, so an empty map means no timer
// runs.
struct NepTimers : TVynTimerHaak {
  std::map<int, int> lopend;  // id -> ms
  void Start(int id, int ms) override { lopend[id] = ms; }
  void Stop(int id) override { lopend.erase(id); }
};

// Client 150 x 100, both buttons 20 high, rows of 16, indent 20, every node AlwaysShown.
class TreeViewTest : public ::testing::Test {
 protected:
  TreeViewTest() {
    // With both buttons 20 high, rows lie between y 20 and 80: 60 pixels, or three whole rows.
    v.ZetClientGrootte(150, 100);
    v.SetVScrollBar(true);
    v.ItemHeight = 16;
    v.Indent = 20;
    v.ZetTimerHaak(timers);
  }
  TVynTreeNode* Top(const std::string& naam) { return Markeer(v.Items().AddNode(nullptr, naam)); }
  TVynTreeNode* Kind(TVynTreeNode* ouder, const std::string& naam) {
    return Markeer(v.Items().AddChild(ouder, naam));
  }
  // OpenPath hides nodes without AlwaysShown, so every fixture node gets it.
  TVynTreeNode* Markeer(TVynTreeNode* n) {
    TVynTreeViewBasis::DataVan(n).AlwaysShown = true;
    return n;
  }
  std::vector<TVynTreeNode*> Rijen(int n) {
    std::vector<TVynTreeNode*> r;
    for (int i = 0; i < n; ++i) r.push_back(Top("N" + std::to_string(i + 1)));
    return r;
  }
  OpnameCanvas Verf() {
    OpnameCanvas c;
    v.PaintTree(c);
    return c;
  }
  std::vector<std::string> ZichtbareNamen() {
    std::vector<std::string> namen;
    v.ForEachVisibleRow([&](TVynTreeNode* n, const QRect&) {
      namen.push_back(n->Name);
      return true;
    });
    return namen;
  }
  static TVynTreeViewNodeData& D(TVynTreeNode* n) { return TVynTreeViewBasis::DataVan(n); }

  TVynTreeViewBasis v;
  std::shared_ptr<NepTimers> timers = std::make_shared<NepTimers>();
};

TEST_F(TreeViewTest, EmptyTreeFillsBetweenTheBandsAndDisablesBothButtons) {
  v.Color = 0x123456;
  OpnameCanvas c = Verf();
  // The row area is filled in Color first, then both button bands in the disabled colour.
  ASSERT_EQ(c.vullingen.size(), 3u);
  EXPECT_EQ(c.vullingen[0].r, QRect(0, 20, 150, 60));
  EXPECT_EQ(c.vullingen[0].kleur, 0x123456);
  EXPECT_EQ(c.vullingen[1].r, QRect(0, 0, 150, 20));
  EXPECT_EQ(c.vullingen[1].kleur, v.VSBColor(sbsDisabled));
  EXPECT_EQ(c.vullingen[2].r, QRect(0, 80, 150, 20));
  EXPECT_EQ(c.vullingen[2].kleur, v.VSBColor(sbsDisabled));
  EXPECT_EQ(v.TopButtonState(), sbsDisabled);
  EXPECT_EQ(v.BottomButtonState(), sbsDisabled);
  EXPECT_TRUE(v.AtEnd);
}

TEST_F(TreeViewTest, RowsInViewAndTheBottomButton) {
  auto n = Rijen(3);
  OpnameCanvas c = Verf();
  // Three rows start at 20; y 90 falls on the bottom button, so no node.
  EXPECT_EQ(c.RijTops(), (std::vector<int>{20, 36, 52}));
  EXPECT_EQ(v.GetNodeAt(5, 40), n[1]);
  EXPECT_EQ(v.GetNodeAt(5, 90), nullptr);
  EXPECT_TRUE(v.AtEnd);
  EXPECT_EQ(v.BottomButtonState(), sbsDisabled);
  EXPECT_EQ(v.TopButtonState(), sbsDisabled);
  // The rest below the rows gets the control colour.
  EXPECT_EQ(c.vullingen[3].r, QRect(0, 68, 150, 12));

  auto meer = Rijen(3);
  c = Verf();
  // The fourth row runs from 68 to 84, past 80. It is drawn but not whole, so the view is not at
  // the end and the bottom button is enabled.
  EXPECT_EQ(c.RijTops(), (std::vector<int>{20, 36, 52, 68}));  // the fourth passes the limit 80
  EXPECT_FALSE(v.AtEnd);
  EXPECT_EQ(v.BottomButtonState(), sbsUp);
  v.ScrollDown();
  EXPECT_EQ(v.GetTopNode(), n[1]);
  Verf();
  EXPECT_EQ(v.TopButtonState(), sbsUp);
  QRect r;
  // A node scrolled above the top gives false and an empty rectangle.
  EXPECT_TRUE(v.GetNodeRect(n[1], r));
  EXPECT_EQ(r, QRect(0, 20, 150, 16));
  EXPECT_FALSE(v.GetNodeRect(n[0], r));
  EXPECT_TRUE(r.isNull());
}

TEST_F(TreeViewTest, ScrollDownStopsAtTheEndAndScrollUpAtTheTop) {
  auto n = Rijen(5);
  Verf();
  v.ScrollDown();
  Verf();
  // With N3 on top, N3 to N5 fit; this paint sets AtEnd, so the next ScrollDown does nothing.
  v.ScrollDown();  // rows 3, 4, 5 now fit: the end
  Verf();
  EXPECT_TRUE(v.AtEnd);
  v.ScrollDown();
  EXPECT_EQ(v.GetTopNode(), n[2]);
  v.ScrollUp();
  v.ScrollUp();
  v.ScrollUp();
  EXPECT_EQ(v.GetTopNode(), n[0]);
  Verf();
  EXPECT_EQ(v.TopButtonState(), sbsDisabled);
}

TEST_F(TreeViewTest, NodesTakeTheirLookFromParentOrView) {
  v.BackgroundColor = clYellow;
  v.TextMargin = 5;
  TVynTreeNode* a = Top("A");
  D(a).BackgroundColor = clLime;
  D(a).Expanded = true;
  // Nodes copy the colour from their parent and the margin from the view; Indent grows by 20 per
  // level.
  v.BackgroundColor = clAqua;  // reaches only nodes made later
  TVynTreeNode* a1 = Kind(a, "A1");
  TVynTreeNode* a11 = Kind(a1, "A11");
  EXPECT_EQ(D(a).Indent, 0);
  EXPECT_EQ(D(a).TextMargin, 5);
  EXPECT_EQ(D(a1).BackgroundColor, clLime);
  EXPECT_EQ(D(a1).Indent, 20);
  EXPECT_EQ(D(a11).Indent, 40);
  EXPECT_FALSE(D(a1).Expanded);
  EXPECT_TRUE(D(a1).Visible);
  EXPECT_EQ(D(Top("B")).BackgroundColor, clAqua);
}

TEST_F(TreeViewTest, ShownNodesAndTheirNeighbours) {
  v.Style = tsNormal;
  v.ZetClientGrootte(150, 200);
  TVynTreeNode* a = Top("A");
  TVynTreeNode* a1 = Kind(a, "A1");
  TVynTreeNode* a11 = Kind(a1, "A11");
  TVynTreeNode* a2 = Kind(a, "A2");
  TVynTreeNode* b = Top("B");
  EXPECT_EQ(ZichtbareNamen(), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(v.IsNodeShown(a1));
  EXPECT_EQ(v.GetNextShownNode(a), b);
  EXPECT_EQ(v.GetPrevShownNode(b), a);
  D(a).Expanded = true;
  D(a1).Expanded = true;
  // Expanded branches are walked depth first, so A2 follows A11.
  EXPECT_EQ(ZichtbareNamen(), (std::vector<std::string>{"A", "A1", "A11", "A2", "B"}));
  EXPECT_EQ(v.GetNextShownNode(a11), a2);
  EXPECT_EQ(v.GetPrevShownNode(b), a2);
  EXPECT_EQ(v.GetPrevShownNode(a2), a11);
  EXPECT_EQ(v.GetPrevShownNode(a1), a);
  EXPECT_EQ(v.GetPrevShownNode(a), nullptr);
  EXPECT_EQ(v.GetNextShownNode(b), nullptr);
  D(a1).Visible = false;  // hides its subtree too
  EXPECT_FALSE(v.IsNodeShown(a11));
  EXPECT_EQ(v.GetPrevShownNode(a2), a);
  EXPECT_EQ(v.GetNextShownNode(a), a2);
  // A top row below the first: the walk goes on through the rest of the tree.
  v.TopNode = a2;
  EXPECT_EQ(ZichtbareNamen(), (std::vector<std::string>{"A2", "B"}));
}

TEST_F(TreeViewTest, CollapseStyleKeepsOnlyTheSelectedBranchOpen) {
  TVynTreeNode* a = Top("A");
  Kind(a, "A1");
  Kind(a, "A2");
  TVynTreeNode* b = Top("B");
  TVynTreeNode* b1 = Kind(b, "B1");
  // Without tsNormal, selecting a node closes the other open branch and opens its path.
  v.SetExpanded(a, true);
  EXPECT_EQ(ZichtbareNamen(), (std::vector<std::string>{"A", "A1", "A2", "B"}));
  v.SelectNode(b1);
  EXPECT_EQ(ZichtbareNamen(), (std::vector<std::string>{"A", "B", "B1"}));
  EXPECT_FALSE(D(a).Expanded);
  EXPECT_TRUE(D(b1).Selected);
  EXPECT_EQ(v.Selected, b1);
  // A new selection clears the old one; MultiSelect keeps it.
  v.SelectNode(a);
  EXPECT_FALSE(D(b1).Selected);
  v.MultiSelect = true;
  v.SelectNode(b);
  EXPECT_TRUE(D(a).Selected);
  EXPECT_TRUE(D(b).Selected);
}

TEST_F(TreeViewTest, OpenPathHidesWhatIsNotAlwaysShown) {
  TVynTreeNode* a = Top("A");
  TVynTreeNode* a1 = Kind(a, "A1");
  TVynTreeNode* a2 = Kind(a, "A2");
  TVynTreeNode* b = Top("B");
  D(b).AlwaysShown = false;
  D(a2).KeepHidden = true;
  D(a2).AlwaysShown = false;
  // Opens A and hides B and A2, which lack AlwaysShown; opening B shows it and closes A.
  v.OpenPath(a1, false);
  EXPECT_TRUE(D(a).Expanded);
  EXPECT_FALSE(D(b).Visible);
  EXPECT_FALSE(D(a2).Visible);
  EXPECT_EQ(ZichtbareNamen(), (std::vector<std::string>{"A", "A1"}));
  v.OpenPath(b, false);
  EXPECT_TRUE(D(b).Visible);
  EXPECT_FALSE(D(a).Expanded);
  EXPECT_EQ(ZichtbareNamen(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(TreeViewTest, SelectNodeVetoAndScrollToSelection) {
  auto n = Rijen(10);
  bool weiger = true;
  int gevraagd = 0;
  v.OnNodeSelect = [&](TVynTreeNode*, bool& cancel) {
    ++gevraagd;
    cancel = weiger;
  };
  // A cancel from OnNodeSelect leaves nothing selected.
  v.SelectNode(n[0]);
  EXPECT_EQ(v.Selected, nullptr);
  EXPECT_FALSE(D(n[0]).Selected);
  weiger = false;
  v.ScrollToSelection = true;
  v.SelectNode(n[7]);
  EXPECT_EQ(gevraagd, 2);
  EXPECT_EQ(v.Selected, n[7]);
  // Three rows fit, so for the eighth to be the last whole row the top must be n[5].
  EXPECT_EQ(v.GetTopNode(), n[5]);  // the eighth is the last row that fits
}

TEST_F(TreeViewTest, ScrollIntoViewMakesTheNodeTheLastFullRow) {
  auto n = Rijen(10);
  v.ScrollIntoView(n[4]);
  // With room for three rows, n[4] as the last row puts n[2] on top; a node above the top becomes
  // the top.
  EXPECT_EQ(v.TopNode, n[2]);  // room 60 = three rows
  v.ScrollIntoView(n[0]);
  EXPECT_EQ(v.TopNode, n[0]);
}

TEST_F(TreeViewTest, ClicksOpenCloseAndSelect) {
  TVynTreeNode* a = Top("A");
  Kind(a, "A1");
  TVynTreeNode* b = Top("B");
  struct Klik {
    TVynTreeNode* node;
    bool open;
    std::vector<std::string> rijen;
  };
  // A at y 20..36; B at y 36..52, then at 52..68 once A is open.
  auto klik = [&](int y) {
    v.MouseDown(30, y);
    v.MouseUp(30, y);
  };
  // A click toggles a node with children and selects it.
  klik(25);
  EXPECT_TRUE(D(a).Expanded);
  EXPECT_EQ(v.Selected, a);
  EXPECT_EQ(ZichtbareNamen(), (std::vector<std::string>{"A", "A1", "B"}));
  klik(25);
  EXPECT_FALSE(D(a).Expanded);
  EXPECT_EQ(v.Selected, a);
  EXPECT_EQ(ZichtbareNamen(), (std::vector<std::string>{"A", "B"}));
  klik(40);
  EXPECT_EQ(v.Selected, b);
  EXPECT_FALSE(D(b).Expanded);

  int kliks = 0;
  v.OnNodeClick = [&](TVynTreeNode* node, bool& cancel) {
    ++kliks;
    EXPECT_EQ(node, a);
    cancel = true;
  };
  // A cancel from OnNodeClick stops both the toggle and the selection.
  klik(25);
  EXPECT_EQ(kliks, 1);
  EXPECT_FALSE(D(a).Expanded);
  EXPECT_EQ(v.Selected, b);
  // A release without a press on the control does nothing.
  v.OnNodeClick = nullptr;
  v.MouseUp(30, 25);
  EXPECT_EQ(v.Selected, b);
}

TEST_F(TreeViewTest, HoldingTheBottomButtonRepeats) {
  auto n = Rijen(10);
  Verf();
  // The press starts delay timer 3 at 300 ms and scrolls nothing yet.
  v.MouseDown(50, 90);
  EXPECT_EQ(v.BottomButtonState(), sbsDown);
  EXPECT_EQ(timers->lopend, (std::map<int, int>{{3, 300}}));
  v.TimerTick(3);
  // The delay tick swaps to timer 1 at 80 ms; each of its ticks scrolls one row.
  EXPECT_EQ(timers->lopend, (std::map<int, int>{{1, 80}}));
  EXPECT_EQ(v.GetTopNode(), n[0]);
  v.TimerTick(1);
  EXPECT_EQ(v.GetTopNode(), n[1]);
  v.TimerTick(1);
  EXPECT_EQ(v.GetTopNode(), n[2]);
  // The release stops all timers and scrolls one more row, from n[2] to n[3].
  v.MouseUp(50, 90);
  EXPECT_TRUE(timers->lopend.empty());
  EXPECT_EQ(v.BottomButtonState(), sbsOver);
  EXPECT_EQ(v.GetTopNode(), n[3]);
  v.TimerTick(1);  // stopped: no more rows
  EXPECT_EQ(v.GetTopNode(), n[3]);

  // A short click scrolls exactly one row; the top button likewise back.
  Verf();
  // A press and release with no tick between scrolls exactly one row.
  v.MouseDown(50, 95);
  v.MouseUp(50, 95);
  EXPECT_EQ(v.GetTopNode(), n[4]);
  Verf();
  v.MouseDown(50, 5);
  // The top button's delay timer is 4; ticks of 4 and then 2 scroll back one row, and the release
  // one more.
  EXPECT_EQ(timers->lopend, (std::map<int, int>{{4, 300}}));
  v.TimerTick(4);
  v.TimerTick(2);
  EXPECT_EQ(v.GetTopNode(), n[3]);
  v.MouseUp(50, 5);
  EXPECT_EQ(v.TopButtonState(), sbsOver);
  EXPECT_EQ(v.GetTopNode(), n[2]);
}

TEST_F(TreeViewTest, DisabledButtonsIgnoreTheMouse) {
  Rijen(2);
  Verf();
  // All rows fit, so a press neither enables the button nor starts a timer.
  v.MouseDown(50, 90);
  EXPECT_EQ(v.BottomButtonState(), sbsDisabled);
  EXPECT_TRUE(timers->lopend.empty());
  v.MouseMove(50, 90, false);
  EXPECT_EQ(v.BottomButtonState(), sbsDisabled);
}

TEST_F(TreeViewTest, MouseMovesSetTheHotRowAndTheButtons) {
  auto n = Rijen(10);
  Verf();
  v.MouseEnter();
  v.MouseMove(50, 40, false);
  EXPECT_EQ(v.HotNode, n[1]);
  v.MouseMove(5, 40, false);  // the indent of a top-level row is 0: still the row
  EXPECT_EQ(v.HotNode, n[1]);
  // Over the button there is no hot row. Moving with the button held shows down, and moving off
  // shows up.
  v.MouseMove(50, 90, false);
  EXPECT_EQ(v.HotNode, nullptr);
  EXPECT_EQ(v.BottomButtonState(), sbsOver);
  v.MouseMove(50, 90, true);
  EXPECT_EQ(v.BottomButtonState(), sbsDown);
  v.MouseMove(50, 25, false);
  EXPECT_EQ(v.BottomButtonState(), sbsUp);
  EXPECT_EQ(v.HotNode, n[0]);
  // The hot row is drawn in the mouse-over colour.
  OpnameCanvas c = Verf();
  // The hot row's fill comes first, across the full width.
  EXPECT_EQ(c.vullingen[0].r, QRect(0, 20, 150, 16));
  EXPECT_EQ(c.vullingen[0].kleur, v.MouseOverItemColor);
  v.MouseLeave();
  EXPECT_EQ(v.HotNode, nullptr);
  EXPECT_EQ(v.MuisBinnen, 2);
}

TEST_F(TreeViewTest, RowColoursFollowTheRowState) {
  v.Style = tsNormal;
  v.BackgroundColor = 1;
  v.ExpandedItemColor = 2;
  v.SelectedBackgroundColor = 3;
  v.Color = 4;
  v.FillFullItemWidth = false;
  TVynTreeNode* a = Top("A");
  TVynTreeNode* a1 = Kind(a, "Kind");
  Top("B");
  D(a).Expanded = true;
  v.SelectNode(a1);
  OpnameCanvas c = Verf();
  // A expanded; the child with its indent strip and selected colour; B normal.
  ASSERT_GE(c.vullingen.size(), 4u);
  EXPECT_EQ(c.vullingen[0].kleur, 2);
  // The child's 20-pixel indent strip takes Color and the rest of the row the selected colour.
  EXPECT_EQ(c.vullingen[1].r, QRect(0, 36, 20, 16));
  EXPECT_EQ(c.vullingen[1].kleur, 4);
  EXPECT_EQ(c.vullingen[2].r, QRect(20, 36, 130, 16));
  EXPECT_EQ(c.vullingen[2].kleur, 3);
  EXPECT_EQ(c.vullingen[3].kleur, 1);
  // The caption starts after the text margin.
  EXPECT_EQ(c.teksten[1].x, 22);
  EXPECT_EQ(c.teksten[1].tekst, "Kind");
  // Full item width: the indent strip takes the row colour.
  v.FillFullItemWidth = true;
  c = Verf();
  EXPECT_EQ(c.vullingen[2].r, QRect(0, 36, 20, 16));
  EXPECT_EQ(c.vullingen[2].kleur, 3);
}

// After a deletion or a clear the view keeps no pointer to a node that is gone;
// AddressSanitizer reports any use of the freed node.
TEST_F(TreeViewTest, DeletedOrClearedNodesAreForgotten) {
  // Runs once deleting a single node and once clearing all.
  for (bool wissen : {false, true}) {
    SCOPED_TRACE(wissen ? "Clear" : "DeleteNode");
    v.Items().Clear();
    auto n = Rijen(6);
    v.MouseEnter();
    v.MouseMove(50, 40, false);
    ASSERT_EQ(v.HotNode, n[1]);
    v.SelectNode(n[1]);
    v.TopNode = n[1];
    if (wissen) {
      v.Items().Clear();
      EXPECT_EQ(v.TopNode, nullptr);
    } else {
      ASSERT_TRUE(v.Items().DeleteNode(n[1]));
      // Deleting the top row moves the top to the next row.
      EXPECT_EQ(v.TopNode, n[2]);
    }
    EXPECT_EQ(v.HotNode, nullptr);
    EXPECT_EQ(v.Selected, nullptr);
    // These calls and the paint must not read the freed node.
    v.MouseMove(50, 40, false);
    v.MouseLeave();
    EXPECT_EQ(v.HotNode, nullptr);
    Verf();
  }
}

TEST_F(TreeViewTest, ARefusedDeletionKeepsTheSelection) {
  TVynTreeNode* a = Top("A");
  Kind(a, "A1");
  v.SelectNode(a);
  // A node with a child is not deleted, and the selection stays.
  EXPECT_FALSE(v.Items().DeleteNode(a));
  EXPECT_EQ(v.Selected, a);
}

TEST_F(TreeViewTest, ItemHeightMinusOneBecomesTheTextHeightAtCreation) {
  TVynTreeViewBasis w;
  TVynTreeNode* vroeg = w.Items().AddNode(nullptr, "vroeg");
  // Creation with text height 13 sets the view's -1 height to 13, and later nodes take 13. The
  // early node keeps -1, and a second call changes nothing.
  w.VensterGemaakt(13);
  EXPECT_EQ(w.ItemHeight, 13);
  EXPECT_EQ(TVynTreeViewBasis::DataVan(vroeg).ItemHeight, -1);
  EXPECT_EQ(TVynTreeViewBasis::DataVan(w.Items().AddNode(nullptr, "laat")).ItemHeight, 13);
  w.VensterGemaakt(20);
  EXPECT_EQ(w.ItemHeight, 13);
}

TEST_F(TreeViewTest, TheTipShowsTheClippedRestOfTheHotCaption) {
  struct TipView : TVynTreeViewBasis {
    int verborgen = 0;
    std::vector<TipInhoud> getoond;
    void VerbergTip() override { ++verborgen; }
    void ToonTip(const TipInhoud& t) override { getoond.push_back(t); }
  } w;
  w.ZetClientGrootte(100, 100);
  w.ItemHeight = 16;
  w.ToolTips = true;
  w.Items().AddNode(nullptr, std::string(20, 'x'));  // 140 pixels of text
  w.Items().AddNode(nullptr, "kort");
  w.MouseEnter();
  w.MouseMove(10, 5, false);
  OpnameCanvas c;
  w.PaintTree(c);
  ASSERT_EQ(w.getoond.size(), 1u);
  // Text area 100 - 2; the tip holds what lies beyond it.
  EXPECT_EQ(w.getoond[0].Breedte, 140 - 98 + 2);
  EXPECT_EQ(w.getoond[0].TekstX, -98);
  EXPECT_EQ(w.getoond[0].Hoogte, 16);
  // "kort" fits, so no new tip appears and the old one is hidden.
  w.MouseMove(10, 20, false);
  w.PaintTree(c);
  EXPECT_EQ(w.getoond.size(), 1u);
  EXPECT_GE(w.verborgen, 2);
}

// ---- the widget ----

TEST(TreeViewWidget, PaintsItsRowsAndButtons) {
  TVynTreeView view;
  view.resize(150, 100);
  view.Font = QFont("Liberation Sans", 9);
  view.SetVScrollBar(true);
  view.Color = clWhite;
  view.BackgroundColor = RGB(200, 220, 240);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.ItemHeight, QFontMetrics(view.font()).height());
  view.ItemHeight = 16;
  for (const char* naam : {"Personalia", "Schenking", "Historie"})
    TVynTreeViewBasis::DataVan(view.Items().AddNode(nullptr, naam)).AlwaysShown = true;
  QImage beeld = view.grab().toImage();
  // Row 1 spans the full width in BackgroundColor, Color lies below the rows and the top-left
  // pixel is the disabled top button.
  EXPECT_EQ(beeld.pixelColor(149, 21), QColor(200, 220, 240));
  EXPECT_EQ(beeld.pixelColor(149, 75), QColor(Qt::white));
  EXPECT_EQ(beeld.pixelColor(5, 5), KleurNaarQColor(view.VSBColor(sbsDisabled)));
  beeld.save("tree_view.png");

  // The mouse over the second row, the row deleted, the mouse gone: nothing touches it.
  QTest::mouseMove(&view, QPoint(50, 40));
  EXPECT_EQ(view.HotNode, view.Items().Root()->NextSibling);
  // The deletion clears HotNode at once, so the Leave event and the grab don't touch it.
  ASSERT_TRUE(view.Items().DeleteNode(view.HotNode));
  EXPECT_EQ(view.HotNode, nullptr);
  QEvent weg(QEvent::Leave);
  QApplication::sendEvent(&view, &weg);
  view.grab();
}

TEST(TreeViewWidget, ClickSelectsAndTheTipSitsBesideTheTree) {
  QWidget venster;
  venster.resize(400, 200);
  auto* view = new TVynTreeView(&venster);
  view->setGeometry(10, 10, 100, 100);
  view->ItemHeight = 16;
  view->ToolTips = true;
  venster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
  TVynTreeNode* lang = view->Items().AddNode(nullptr, std::string(40, 'W'));
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 5));
  EXPECT_EQ(view->Selected, lang);
  QTest::mouseMove(view, QPoint(30, 6));
  view->repaint();
  ASSERT_NE(view->TipVenster(), nullptr);
  EXPECT_TRUE(view->TipVenster()->isVisible());
  // The tip sits right of the view, at 10 + 100 = 110, level with the row at y 10.
  EXPECT_EQ(view->TipVenster()->x(), 110);
  EXPECT_EQ(view->TipVenster()->y(), 10);
  QEvent weg(QEvent::Leave);
  QApplication::sendEvent(view, &weg);
  EXPECT_FALSE(view->TipVenster()->isVisible());
}

}  // namespace
