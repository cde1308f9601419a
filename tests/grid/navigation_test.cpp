// Keyboard navigation of the grid core, on a fake that records in one FIFO log
// what the grid validates, posts and where it puts the cursor.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "tools/binding/input_state.h"
#include "tools/grid/grid_core.h"

namespace vyn {
namespace {

class FifoGrid : public TGridKern {
 public:
  std::deque<std::string> log;
  bool weiger = false;
  int enters = 0;

  bool ValideerCel(Integer k, Integer r) override {
    log.push_back("valideer " + std::to_string(k) + "," + std::to_string(r));
    return weiger;
  }
  void PostNaarForm(const TBericht& b) override {
    log.push_back("post " + std::to_string(b.Msg) + " " + std::to_string(b.WParam));
  }
  void Click() override { log.push_back("cel " + std::to_string(Col()) + "," + std::to_string(Row())); }
  void DoEnter() override { ++enters; }
  bool heeftFocus = false;
  bool HeeftFocus() const override { return heeftFocus; }
  // The input state of the grid's window.
  mutable TInvoerStaat staat;
  TInvoerStaat* InvoerStaat() const override { return &staat; }

  std::string Pop() {
    if (log.empty()) return "<leeg>";
    std::string s = log.front();
    log.pop_front();
    return s;
  }
  void Toets(std::uint16_t key, TShiftState shift = 0) { KeyDown(key, shift); }
};

// 3 x 2, column 1 no tab stop, the client large enough for every cell.
class Navigatie : public ::testing::Test {
 protected:
  void SetUp() override {
    g.SetKolomCount(3);
    g.SetRijCount(2);
    g.SetTabStops(1, false);
    g.ZetClientGrootte(400, 100);
  }
  FifoGrid g;
};

TEST_F(Navigatie, EnterWalksTheTabStopsAndLeavesAtTheEnd) {
  g.Toets(VK_RETURN);
  EXPECT_EQ(g.Pop(), "valideer 2,0");
  EXPECT_EQ(g.Pop(), "cel 2,0");
  g.Toets(VK_RETURN);
  EXPECT_EQ(g.Pop(), "valideer 0,1");
  EXPECT_EQ(g.Pop(), "cel 0,1");
  g.Toets(VK_RETURN);
  EXPECT_EQ(g.Pop(), "valideer 2,1");
  EXPECT_EQ(g.Pop(), "cel 2,1");
  g.Toets(VK_RETURN);
  EXPECT_EQ(g.Pop(), "valideer -1,-1");
  // Back to the first cell through message 1426: the column first, then the row.
  EXPECT_EQ(g.Pop(), "cel 0,1");
  EXPECT_EQ(g.Pop(), "cel 0,0");
  EXPECT_EQ(g.Pop(), "post 40 0");
  EXPECT_EQ(g.Pop(), "<leeg>");
  EXPECT_EQ(g.staat.VerlaatRichting, vrVooruit);
}

TEST_F(Navigatie, RefusedCellKeepsTheCursor) {
  g.weiger = true;
  g.Toets(VK_RETURN);
  EXPECT_EQ(g.Pop(), "valideer 2,0");
  EXPECT_EQ(g.Pop(), "<leeg>");
  EXPECT_EQ(g.Current(), (TGridCoord{0, 0}));

  g.MoveCurrent(2, 1, true, false);
  g.staat.VerlaatRichting = vrVooruit;
  g.Toets(VK_RETURN);
  EXPECT_EQ(g.Pop(), "valideer -1,-1");
  EXPECT_EQ(g.Pop(), "<leeg>");  // nothing posted, no move
  EXPECT_EQ(g.staat.VerlaatRichting, vrGeen);
  EXPECT_EQ(g.Current(), (TGridCoord{2, 1}));
}

TEST_F(Navigatie, LeftRightHomeAndTheEdges) {
  g.MoveCurrent(2, 0, true, false);
  g.Toets(VK_LEFT);
  EXPECT_EQ(g.Current(), (TGridCoord{0, 0}));  // column 1 skipped backward
  g.MoveCurrent(2, 0, true, false);
  g.log.clear();
  g.Toets(VK_RIGHT);
  EXPECT_TRUE(g.log.empty());
  g.MoveCurrent(0, 1, true, false);
  g.Toets(VK_LEFT);
  EXPECT_EQ(g.Current(), (TGridCoord{0, 1}));
  g.SetDoorgaandeCursor(true);
  g.Toets(VK_LEFT);
  EXPECT_EQ(g.Current(), (TGridCoord{2, 0}));
  g.Toets(VK_HOME);
  EXPECT_EQ(g.Current(), (TGridCoord{0, 0}));

  // Up on the first row leaves backward; Down on the last forward.
  g.log.clear();
  g.Toets(VK_UP);
  EXPECT_EQ(g.Pop(), "valideer -1,-1");
  EXPECT_EQ(g.Pop(), "post 40 1");
  EXPECT_EQ(g.staat.VerlaatRichting, vrTerug);
  g.MoveCurrent(0, 1, true, false);
  g.log.clear();
  g.Toets(VK_DOWN);
  EXPECT_EQ(g.Pop(), "valideer -1,-1");
  EXPECT_EQ(g.Pop(), "cel 0,0");
  EXPECT_EQ(g.Pop(), "post 40 0");
}

TEST_F(Navigatie, KeysThatMoveNothing) {
  g.MoveCurrent(0, 1, true, false);
  g.log.clear();
  for (std::uint16_t k : {VK_PRIOR, VK_NEXT, VK_F2, VK_INSERT, VK_ESCAPE}) g.Toets(k);
  g.Toets(VK_RETURN, ssAlt);
  EXPECT_TRUE(g.log.empty());
  EXPECT_EQ(g.Current(), (TGridCoord{0, 1}));
}

TEST_F(Navigatie, EndOnARowWhoseLastColumnIsNoTabStop) {
  g.SetTabStops(1, true);
  g.SetTabStops(2, false);
  g.Toets(VK_END);
  EXPECT_EQ(g.Current(), (TGridCoord{0, 1}));
  g.log.clear();
  g.Toets(VK_END);  // from the last row: leaves
  EXPECT_EQ(g.Pop(), "valideer -1,-1");
}

TEST(NavigatieBericht, GoToCellTakesTheTabStopsAndNoValidation) {
  FifoGrid g;
  g.SetKolomCount(3);
  g.SetRijCount(3);
  g.SetFixedRows(1);
  g.GaNaarCel(1, 2);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 3);
  g.GaNaarCel(0, 0);
  g.SetTabStops(1, false);
  g.GaNaarCel(1, 2);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 3);
  for (const auto& s : g.log) EXPECT_EQ(s.rfind("valideer", 0), std::string::npos) << s;

  TBericht vreemd{VM_GANAARCEL, g.ComponentIndex() + 1, CelLParam(0, 0, 0), 0};
  g.Bericht(vreemd);
  EXPECT_EQ(g.Col(), 2);
  // rij beyond the last row lands on the last row.
  g.GaNaarCel(2, 200);
  EXPECT_EQ(g.Row(), 3);
}

TEST(NavigatieFocus, InactiveGridPassesTheFocusOnInItsDirection) {
  FifoGrid g;
  g.SetActief(false);
  g.staat.VerlaatRichting = vrTerug;
  EXPECT_FALSE(g.FocusOntvangen(false));
  EXPECT_EQ(g.Pop(), "post 40 1");
  g.staat.VerlaatRichting = vrGeen;
  g.FocusOntvangen(false);
  EXPECT_EQ(g.Pop(), "post 40 0");
  EXPECT_EQ(g.enters, 0);

  FifoGrid a;
  EXPECT_TRUE(a.FocusOntvangen(false));
  EXPECT_EQ(a.enters, 1);
  // Message 1436: only when the grid itself holds the focus.
  a.staat.VerlaatRichting = vrVooruit;
  TBericht focus{VM_ZETFOCUS, 0, 0, 0};
  a.Bericht(focus);
  EXPECT_EQ(a.staat.VerlaatRichting, vrGeen);
  a.heeftFocus = true;
  a.staat.VerlaatRichting = vrVooruit;
  a.Bericht(focus);
  EXPECT_EQ(a.staat.VerlaatRichting, vrVooruit);
  EXPECT_EQ(a.enters, 2);

  // Leaving counts the exit and validates the pending cell.
  const auto voor = a.staat.KlikGridIndex;
  a.GridVerlaten();
  EXPECT_EQ(a.staat.KlikGridIndex, voor + 1);
  EXPECT_EQ(a.Pop(), "valideer -1,-1");
}

}  // namespace
}  // namespace vyn
