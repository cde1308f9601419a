/*
 * Tests the painted controls. TSpecBtn page buttons form a group with a single down button; each
 * draws a state strip of five stacked pictures, and the tests check when that strip is rebuilt.
 * TVynArrow is checked for its sizes and placement, BerekenPijl for the shaft and head it
 * computes, and TVynVlak for its fill. The strip checks read pixel colours at fixed offsets per
 * picture, so they depend on pictures of button height stacked from the top.
 */
#include "tools/controls/graph_controls.h"

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "controls/control_fixture.h"

using namespace vyn;

namespace {

// Three page buttons of one group, the first down.
class SpecBtnGroepTest : public ::testing::Test {
 protected:
  SpecBtnGroepTest() {
    venster.resize(300, 60);
    for (int i = 0; i < 3; ++i) {
      auto* b = new TSpecBtn(&venster);
      // Buttons 80 wide at x 10, 100 and 190; the click point (40, 11) falls inside each one.
      b->setGeometry(10 + 90 * i, 10, 80, 22);
      b->SetCaption(i == 0 ? "Personalia" : i == 1 ? "Schenking" : "Historie");
      b->SetRoundNess(15);
      // A shared group index ties the three together, so pressing one releases the others.
      b->SetGroupIndex(25);
      b->OnClick = [this, i] { kliks.push_back(i); };
      knoppen.push_back(b);
    }
    knoppen[0]->SetDown(true);
    venster.show();
  }
  void Klik(int i) { QTest::mouseClick(knoppen[i], Qt::LeftButton, {}, QPoint(40, 11)); }
  QWidget venster;
  std::vector<TSpecBtn*> knoppen;
  std::vector<int> kliks;
};

TEST_F(SpecBtnGroepTest, ClickingAnotherButtonOfTheGroupTakesTheDownState) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
  Klik(1);
  EXPECT_TRUE(knoppen[1]->Down());
  EXPECT_FALSE(knoppen[0]->Down());
  EXPECT_EQ(knoppen[0]->State(), gbNormal);
  EXPECT_EQ(kliks, std::vector<int>{1});
  // Clicking the button that is already down gives no OnClick.
  Klik(1);  // down already: no click
  EXPECT_EQ(kliks, std::vector<int>{1});
  EXPECT_TRUE(knoppen[1]->Down());
  Klik(2);
  EXPECT_FALSE(knoppen[1]->Down());
  EXPECT_TRUE(knoppen[2]->Down());
  // Writes a screenshot to the working folder for viewing; nothing checks it.
  venster.grab().save("spec_buttons.png");
}

TEST_F(SpecBtnGroepTest, DownFromTheProgram) {
  // After SetDown(true) the disabled button is found enabled and down, and the group's old down
  // button has let go.
  knoppen[2]->setEnabled(false);
  knoppen[2]->SetDown(true);
  EXPECT_TRUE(knoppen[2]->isEnabled());
  EXPECT_TRUE(knoppen[2]->Down());
  EXPECT_FALSE(knoppen[0]->Down());
  // Without AllowAllUp a down button stays down.
  knoppen[2]->SetDown(false);
  EXPECT_TRUE(knoppen[2]->Down());
  // A button with no group index set does not take the down state.
  TSpecBtn los(&venster);
  los.SetDown(true);
  EXPECT_FALSE(los.Down());
}

TEST(SpecBtn, PressMoveOutReleaseGivesNoClick) {
  QWidget venster;
  auto* b = new TSpecBtn(&venster);
  b->setGeometry(10, 10, 77, 20);
  b->SetCaption("Volgende");
  int kliks = 0;
  b->OnClick = [&] { ++kliks; };
  venster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
  // The press is inside the 77-wide button, but the release at x 90 is outside it, so no click is
  // given and the state returns to normal.
  QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(b->State(), gbPressed);
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(90, 10));
  EXPECT_EQ(kliks, 0);
  EXPECT_EQ(b->State(), gbNormal);
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(kliks, 1);
}

TEST(SpecBtn, TheStripHoldsFivePicturesStacked) {
  TSpecBtn b;
  b.resize(77, 20);
  b.SetButtoncolor(clYellow);
  b.SetButtonDownColor(clAqua);
  b.SetBorderSize(0);
  // Five pictures of 20 rows each make a strip 77 by 100.
  EXPECT_EQ(b.StateStrip().size(), QSize(77, 100));
  EXPECT_FALSE(b.StripHorizontal());
  EXPECT_EQ(b.size(), QSize(77, 20));
  // Picture k starts at y 20 k: the face colour in its middle row, near the left.
  const QColor geel = KleurNaarQColor(clYellow), aqua = KleurNaarQColor(clAqua);
  const QColor verwacht[5] = {geel, geel, aqua, aqua, geel};
  // Row 20k + 10 is the middle of picture k. Pictures 2 and 3 use the down colour; the others use
  // the face colour.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(b.StateStrip().pixelColor(10, 20 * k + 10), verwacht[k]) << k;
  // gbDown is picture 3, starting at y 60.
  EXPECT_EQ(b.Plaatje(gbDown), b.StateStrip().copy(0, 60, 77, 20));
  // A horizontal strip set from outside gives the size of one picture.
  TCustomGraphBtn g;
  g.SetStrip(QImage(100, 16, QImage::Format_ARGB32));
  EXPECT_TRUE(g.StripHorizontal());
  // A strip 100 wide and 16 high is read as five pictures side by side, each 20 by 16.
  EXPECT_EQ(g.size(), QSize(20, 16));
}

// Counts how often the strip is drawn.
class TelKnop : public TSpecBtn {
 public:
  using TSpecBtn::TSpecBtn;
  // Counts each build and keeps the base drawing.
  QImage& BuildStrip(QImage& strip) override {
    ++bouw;
    return TSpecBtn::BuildStrip(strip);
  }
  int bouw = 0;
};

TEST(SpecBtn, SettersBeforeTheFirstPaintDrawTheStripOnceAtTheFinalSize) {
  QWidget venster;
  venster.resize(200, 60);
  auto* b = new TelKnop(&venster);
  b->setGeometry(0, 0, 25, 25);
  b->SetCaption("Schenking");
  b->SetBorderSize(0);
  // A colour-scheme pass, then the layout's size: nothing is drawn yet.
  for (TColor vlak : {clRed, clYellow}) {
    b->SetButtoncolor(vlak);
    b->SetButtonDownColor(clAqua);
    b->SetTextColor(clBlack);
    b->SetMoveOverTextColor(clWhite);
    b->SetGrayTextColor(clGray);
    b->SetColor(clSilver);
  }
  QFont f = b->font();
  f.setPointSize(f.pointSize() + 2);
  b->setFont(f);
  b->setGeometry(10, 10, 90, 24);
  // No setter call before the first paint draws anything: the build waits for the paint.
  EXPECT_EQ(b->bouw, 0);
  venster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
  EXPECT_EQ(b->bouw, 1);
  // The final size of 90 by 24 gives a strip of 90 by 5 × 24 = 120.
  EXPECT_EQ(b->StateStrip().size(), QSize(90, 120));
  // Reading the strip again does not rebuild it.
  EXPECT_EQ(b->bouw, 1);
  const QImage beeld = venster.grab().toImage();
  // Window point (14, 22) is button point (4, 12) for a button placed at (10, 10), which lies on
  // the face.
  EXPECT_EQ(beeld.pixelColor(14, 22), KleurNaarQColor(clYellow));
  EXPECT_EQ(b->Plaatje(gbDown).pixelColor(4, 12), KleurNaarQColor(clAqua));

  // A change after the paint shows on the next read and on screen.
  b->SetButtoncolor(clLime);
  EXPECT_EQ(b->StateStrip().pixelColor(4, 12), KleurNaarQColor(clLime));
  // A colour change after the paint rebuilds the strip on the next read.
  EXPECT_EQ(b->bouw, 2);
  b->resize(120, 24);
  EXPECT_EQ(b->Plaatje(gbNormal).size(), QSize(120, 24));
  EXPECT_EQ(venster.grab().toImage().pixelColor(14, 22), KleurNaarQColor(clLime));
  // The resize costs exactly one more build.
  EXPECT_EQ(b->bouw, 3);
}

TEST(VynArrow, SizesAndBestFit) {
  TVynArrow a;
  a.SetLineSize(2);
  a.SetHeadSize(3);
  // With line size 2, a head size of 3 reads back as 4; line size 1 reads back as 2; head size 0
  // keeps 4.
  EXPECT_EQ(a.HeadSize(), 4);
  a.SetLineSize(1);
  EXPECT_EQ(a.LineSize(), 2);
  a.SetHeadSize(0);
  EXPECT_EQ(a.HeadSize(), 4);
  a.resize(50, 25);
  a.SetArrowStyle(arLeft);
  // The horizontal style sets the height to 8 and keeps the width of 50.
  EXPECT_EQ(a.height(), 8);
  EXPECT_EQ(a.width(), 50);
  a.SetEind(300);
  // SetEind puts the right edge at 300: 300 − 50 = 250.
  EXPECT_EQ(a.x(), 250);
  a.move(10, 0);
  // Eind is x plus width: 10 + 50 = 60.
  EXPECT_EQ(a.Eind(), 60);
  a.SetArrowStyle(99);
  // An unknown style gives a null head rectangle.
  EXPECT_TRUE(a.GetHeadRect().isNull());
}

TEST(VynArrow, Geometry) {
  const TPijlVorm neer = BerekenPijl(arDown, 8, 15, 4);
  ASSERT_TRUE(neer.Geldig);
  // In a box 8 by 15 with head 4, the shaft runs down column 4 from y 0 to 7, and the head square
  // fills the 8 rows below it.
  EXPECT_EQ(neer.Schacht, (std::vector<QPoint>{{4, 0}, {4, 7}}));
  EXPECT_EQ(neer.KopVierkant, QRect(QPoint(0, 7), QSize(8, 8)));
  EXPECT_EQ(neer.Kop, (std::array<QPoint, 3>{QPoint(7, 8), QPoint(4, 14), QPoint(1, 8)}));
  const TPijlVorm op = BerekenPijl(arUp, 8, 15, 4);
  EXPECT_EQ(op.Schacht, (std::vector<QPoint>{{4, 15}, {4, 8}}));
  EXPECT_EQ(op.Kop, (std::array<QPoint, 3>{QPoint(1, 7), QPoint(4, 1), QPoint(7, 7)}));
  const TPijlVorm rechts = BerekenPijl(arUpRight, 50, 25, 4);
  // arUpRight rises up column 4, bends at (4, 4) and runs right to x 42; the head takes the last
  // columns.
  EXPECT_EQ(rechts.Schacht, (std::vector<QPoint>{{4, 25}, {4, 4}, {42, 4}}));
  EXPECT_EQ(rechts.Kop, (std::array<QPoint, 3>{QPoint(43, 1), QPoint(49, 4), QPoint(43, 7)}));
  // Style 12 is unknown, so no valid shape is returned.
  EXPECT_FALSE(BerekenPijl(12, 8, 15, 4).Geldig);
}

TEST(VynArrow, PaintsShaftAndHead) {
  TVynArrow a;
  a.resize(8, 15);
  a.SetHeadSize(4);
  a.SetArrowStyle(arDown);
  const QImage beeld = a.grab().toImage();
  // (4, 3) lies on the shaft and (4, 12) inside the head.
  EXPECT_EQ(beeld.pixelColor(4, 3), QColor(Qt::black));
  EXPECT_EQ(beeld.pixelColor(4, 12), QColor(Qt::black));
}

TEST(VynVlak, FillsWithItsColour) {
  TVynVlak v;
  v.resize(20, 10);
  // The defaults are this light grey and AutoColor on.
  EXPECT_EQ(v.Color(), 0xE0E0E0);
  EXPECT_TRUE(v.AutoColor);
  v.SetColor(clRed);
  EXPECT_EQ(v.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
}

}  // namespace
