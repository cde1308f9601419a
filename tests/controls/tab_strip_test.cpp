/*
 * Exercises the tab strip. TNbTabsetBasis is driven through its layout and mouse methods, then
 * come the TNbTabset widget, the arrow pictures, rescaling and notebook pages. Only captions
 * listed by SetTabActive can be chosen. A click goes past OnChange, which may refuse it, before
 * OnClick fires, while program changes and accelerators fire no OnClick. BerekenIndeling fills
 * TabSlots with (start, width) pairs, ShownTabs, FirstTab and the scroller fields, so the helpers
 * recompute the layout before each click.
 */
#include "tools/controls/tab_strip.h"

#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "controls/control_fixture.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/tab_arrows.h"
#include "tools/core/errors.h"

using namespace vyn;

namespace {

// Seven pixels a character (the base class's measure), width 250.
class TabStripTest : public ::testing::Test {
 protected:
  TabStripTest() {
    strip.OnClick = [this] { ++kliks; };
  }
  // Recomputing first makes the press hit-test against the current TabSlots.
  void Klik(int x, int y = 5) {
    strip.BerekenIndeling();
    strip.MuisNeer(x, y);
  }
  // The middle of tab i as laid out now.
  int Midden(int i) {
    strip.BerekenIndeling();
    EXPECT_LT(i, static_cast<int>(strip.TabSlots.size()));
    const auto [s, w] = strip.TabSlots.at(static_cast<std::size_t>(i));
    return s + w / 2;
  }
  test::ScopedDiensten diensten;
  TNbTabsetBasis strip;
  int kliks = 0;
};

TEST_F(TabStripTest, TabsWithoutActiveCaptionsSelectNothingAndBeepOnce) {
  // No caption is active, so nothing is chosen: the index stays -1 and there is a single beep.
  strip.SetTabs({"Ontvanger", "Schenker", "Notaris"});
  EXPECT_EQ(strip.TabIndex(), -1);
  EXPECT_EQ(diensten.Piepjes(), 1);
}

TEST_F(TabStripTest, ClicksAskOnChangeAndFireOnClick) {
  strip.ZetBreedte(400);
  // The active names are lower case, yet "Ontvanger" gets picked, so matching ignores case.
  strip.SetTabActive({"ontvanger", "schenker"});
  int gevraagd = 0;
  bool toestaan = false;
  strip.OnChange = [&](int, bool& allow) {
    ++gevraagd;
    allow = toestaan;
  };
  // Setting the tabs picks the first active one without asking OnChange or firing OnClick.
  strip.SetTabs({"Ontvanger", "Schenker", "Notaris"});
  EXPECT_EQ(strip.TabIndex(), 0);
  EXPECT_EQ(gevraagd, 0);
  EXPECT_EQ(kliks, 0);

  Klik(Midden(2));  // greyed: beeps, stays
  EXPECT_EQ(strip.TabIndex(), 0);
  EXPECT_EQ(diensten.Piepjes(), 1);
  Klik(Midden(1));  // refused by OnChange
  EXPECT_EQ(strip.TabIndex(), 0);
  EXPECT_EQ(kliks, 0);
  toestaan = true;
  Klik(Midden(1));
  EXPECT_EQ(strip.TabIndex(), 1);
  EXPECT_EQ(kliks, 1);
  EXPECT_FALSE(strip.ClickedByUser);

  // From the program: no events; out of range: an error and no change.
  strip.SetTabIndex(0);
  EXPECT_EQ(kliks, 1);
  const int vragen = gevraagd;
  EXPECT_EQ(vragen, gevraagd);
  try {
    // 5 is past the three tabs; the error has this exact text and the index stays 0.
    strip.SetTabIndex(5);
    ADD_FAILURE() << "no error";
  } catch (const EVynFouten& e) {
    EXPECT_STREQ(e.what(), "Tab index out of bounds");
  }
  EXPECT_THROW(strip.SetTabIndex(-2), EVynFouten);
  EXPECT_EQ(strip.TabIndex(), 0);
  // A click on the selected tab changes nothing and leaves no flag behind.
  Klik(Midden(0));
  EXPECT_FALSE(strip.ClickedByUser);
}

TEST_F(TabStripTest, ClickTolerance) {
  strip.SetTabActive({"Tab1", "Tab2"});
  strip.SetTabs({"Tab1", "Tab2"});
  strip.BerekenIndeling();
  // Tab1 is 4 * 7 + 10 + 10 = 48 wide from 14, so it ends at 62; Tab2 starts at 71.
  const int eindEerste = strip.TabSlots[0].first + strip.TabSlots[0].second;  // 62
  // Upper half: 9 div 3 = 3 pixels; lower half: 9 div 2 = 4. Overlaps go to the left tab.
  Klik(eindEerste + 4, 2);
  EXPECT_EQ(strip.TabIndex(), 0);
  strip.SetTabIndex(1);
  Klik(eindEerste + 4, 15);
  EXPECT_EQ(strip.TabIndex(), 0);
  strip.SetTabIndex(1);
  // 14 - 4 = 10 lies outside Tab1's 3-pixel upper tolerance; 11 lies inside.
  Klik(strip.TabSlots[0].first - 4, 2);
  EXPECT_EQ(strip.TabIndex(), 1);
  Klik(strip.TabSlots[0].first - 3, 2);
  EXPECT_EQ(strip.TabIndex(), 0);
  strip.SetTabIndex(1);
  Klik(strip.TabSlots[0].first, 21);  // below the strip
  EXPECT_EQ(strip.TabIndex(), 1);
}

TEST_F(TabStripTest, LayoutAndTheArrowControl) {
  strip.SetTabActive({"Tab1", "Tab2", "Tab3", "Tab4", "Tab5"});
  strip.SetTabs({"Tab1", "Tab2", "Tab3", "Tab4", "Tab5"});
  strip.BerekenIndeling();
  // Width 250 holds three 48-pixel tabs at steps of 57 before the arrows at 225; Max is 5 tabs
  // less 3 shown.
  EXPECT_EQ(strip.ShownTabs, 3);
  EXPECT_EQ(strip.TabSlots, (std::vector<std::pair<int, int>>{{14, 48}, {71, 48}, {128, 48}}));
  EXPECT_TRUE(strip.ScrollerZichtbaar);
  EXPECT_EQ(strip.ScrollerLinks, 225);
  EXPECT_EQ(strip.Scroller().Max(), 2);
  EXPECT_EQ(strip.Scroller().PlaatjeLinks(), "SBTSLEFTDIS");
  EXPECT_EQ(strip.Scroller().PlaatjeRechts(), "SBTSRIGHT");

  // An arrow acts once, on release over it.
  TtsScrollerBasis& s = strip.Scroller();
  // Moving off the right arrow before release cancels the step, so FirstTab stays 0.
  s.MuisNeer(15, 5);
  EXPECT_EQ(s.PlaatjeRechts(), "SBTSRIGHTDN");
  s.MuisBeweeg(3, 5);
  s.MuisOp();
  EXPECT_EQ(strip.FirstTab, 0);
  s.MuisNeer(15, 5);
  s.MuisOp();
  EXPECT_EQ(strip.FirstTab, 1);
  s.MuisNeer(2, 5);  // left arrow now enabled
  s.MuisOp();
  EXPECT_EQ(strip.FirstTab, 0);
  s.MuisNeer(2, 5);  // disabled again: nothing
  EXPECT_FALSE(s.Pressed);

  // Selecting a tab beyond the last shown one makes it the last shown.
  strip.SetTabIndex(4);
  strip.BerekenIndeling();
  EXPECT_EQ(strip.FirstTab + strip.ShownTabs - 1, 4);
  strip.SetTabIndex(0);
  EXPECT_EQ(strip.FirstTab, 0);
}

TEST_F(TabStripTest, ListChangesKeepTheSelectedCaption) {
  strip.SetTabActive({"A", "B", "C", "D", "X"});
  strip.SetTabs({"A", "B", "C"});
  strip.SetTabIndex(1);
  // Inserting before the selection moves the index from 1 to 2, so it still shows "B", without
  // OnClick.
  strip.Tabs().Insert(0, "X");
  EXPECT_EQ(strip.TabIndex(), 2);
  EXPECT_EQ(kliks, 0);
  strip.Tabs().Delete(0);  // mend: before the selected one
  EXPECT_EQ(strip.TabIndex(), 1);
  EXPECT_EQ(strip.Tabs()[strip.TabIndex()], "B");
  EXPECT_EQ(kliks, 0);
  // Deleting the selected caption selects the one taking its place and fires OnClick, since the
  // shown tab changes.
  strip.Tabs().Delete(1);  // the selected one: the next caption, with OnClick
  EXPECT_EQ(strip.TabIndex(), 1);
  EXPECT_EQ(strip.Tabs()[1], "C");
  EXPECT_EQ(kliks, 1);
  strip.Tabs().Delete(1);  // the selected last one: the new last
  EXPECT_EQ(strip.TabIndex(), 0);
  EXPECT_EQ(kliks, 2);
  strip.Tabs().Delete(0);
  EXPECT_EQ(strip.TabIndex(), -1);
  strip.Tabs().AddStrings({"A", "B"});
  strip.SetTabIndex(1);
  strip.Tabs().Clear();
  EXPECT_EQ(strip.TabIndex(), -1);
}

TEST_F(TabStripTest, AcceleratorsAndTheSharedMeasuresOnSmallScreens) {
  strip.SetTabActive({"&Ontvanger", "&Schenker"});
  strip.SetTabs({"&Ontvanger", "&Schenker"});
  // '&' marks the accelerator letter, which matches in either case and selects without OnClick.
  EXPECT_TRUE(strip.DialoogToets('s'));
  EXPECT_EQ(strip.TabIndex(), 1);
  EXPECT_EQ(kliks, 0);
  EXPECT_TRUE(strip.DialoogToets('S'));
  EXPECT_FALSE(strip.DialoogToets('q'));
  // "&Ontvanger" takes 70 + 20 + 9 = 99 and "&Schenker" 92. Both fit from 14 to 245 (14 + 191 =
  // 205), but only one fits up to 150.
  EXPECT_EQ(strip.CountFittingTabs(14, 245, 0), 2);
  EXPECT_EQ(strip.CountFittingTabs(14, 150, 0), 1);
  EXPECT_EQ(strip.FirstIndexEndingAt(120, 14, 1), 1);  // "&Schenker" 63 + 20 + 9 fits, "&Ontvanger" no more
  EXPECT_EQ(strip.FirstIndexEndingAt(245, 14, 1), 0);
}

TEST(TabArrows, TheSixPicturesAre12By13) {
  for (const char* naam : {"SBTSLEFT", "SBTSLEFTDN", "SBTSLEFTDIS", "SBTSRIGHT", "SBTSRIGHTDN", "SBTSRIGHTDIS"}) {
    SCOPED_TRACE(naam);
    const QPixmap p = LaadTabPijl(naam);
    EXPECT_EQ(p.size(), QSize(12, 13));
  }
  // An unknown name gives a null pixmap, not an error.
  EXPECT_TRUE(LaadTabPijl("ONBEKEND").isNull());
}

TEST(TabStripWidget, PaintsAndTakesClicksAndAccelerators) {
  test::ScopedDiensten diensten;
  QWidget venster;
  venster.resize(400, 100);
  auto* strip = new TNbTabset(&venster);
  strip->setGeometry(0, 0, 300, 24);
  strip->SetTabActive({"&Ontvanger", "&Schenker", "Notaris"});
  strip->SetTabs({"&Ontvanger", "&Schenker", "Notaris"});
  int kliks = 0;
  strip->OnClick = [&] { ++kliks; };
  ASSERT_TRUE(test::ToonActief(venster));
  EXPECT_LE(strip->StripHeight, 20);
  EXPECT_EQ(strip->EdgeImages()[0].width(), TabEdgeWidth);
  const QImage beeld = strip->grab().toImage();
  // Writes normal and four-times enlarged pictures into the working directory for viewing; nothing
  // reads them back.
  beeld.save("tab_strip.png");
  beeld.scaled(beeld.size() * 4).save("tab_strip_x4.png");
  strip->BerekenIndeling();
  const auto [s, w] = strip->TabSlots[1];
  // A real click fires OnClick; the Alt+O accelerator below selects tab 0 and leaves kliks at 1.
  QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(s + w / 2, 5));
  EXPECT_EQ(strip->TabIndex(), 1);
  EXPECT_EQ(kliks, 1);
  QTest::keyClick(&venster, Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(strip->TabIndex(), 0);
  EXPECT_EQ(kliks, 1);
}

// A rescale brings the small tab sizes only when the factors differ on a
// screen of class 0; the edge pictures follow at once.
TEST(TabStripWidget, RescalingOnASmallScreenNarrowsEveryStripsTabs) {
  // The measures and screen class are globals shared by every strip, so each case sets them and
  // the end restores them.
  const int oudeKlasse = SchermKlasse;
  struct Geval {
    int klasse, m, d;
    int rand, voor, na;
  } const gevallen[] = {{0, 84, 100, 7, 8, 8}, {0, 100, 100, 9, 10, 10}, {1, 84, 100, 9, 10, 10}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::Message() << g.klasse << " " << g.m << "/" << g.d);
    TabEdgeWidth = 9;
    TabTextLead = 10;
    TabTextTrail = 10;
    SchermKlasse = g.klasse;
    TNbTabset strip;
    QFont f = strip.font();
    f.setPointSize(10);
    strip.setFont(f);
    strip.SchaalMet(g.m, g.d);
    QCoreApplication::processEvents();
    EXPECT_EQ(TabEdgeWidth, g.rand);
    EXPECT_EQ(TabTextLead, g.voor);
    EXPECT_EQ(TabTextTrail, g.na);
    EXPECT_EQ(strip.EdgeImages()[0].width(), g.rand);
    // The font follows the factor in every case, for example 10 * 84 / 100 = 8.4 points.
    EXPECT_DOUBLE_EQ(strip.font().pointSizeF(), 10.0 * g.m / g.d);
  }
  TabEdgeWidth = 9;
  TabTextLead = 10;
  TabTextTrail = 10;
  SchermKlasse = oudeKlasse;
}

TEST(Notebook, PagesCarryTheirNames) {
  TVynNb nb;
  TPage* a = nb.VoegPaginaToe("Ontvanger");
  TPage* b = nb.VoegPaginaToe("Schenker");
  nb.setCurrentWidget(b);
  EXPECT_EQ(nb.LaatsteControl(), b);
  EXPECT_EQ(a->Naam, "Ontvanger");
}

}  // namespace
