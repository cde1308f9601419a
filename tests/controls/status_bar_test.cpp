/*
 * Checks TInfoBar and the wheel handling of TListView. The bar tests put the bar in a shown
 * parent, change the slot count, offsets and texts, and read back child geometry, names and
 * colours. The wheel tests send wheel events to a list's viewport and read the current row.
 */
#include "tools/controls/status_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

using namespace vyn;

namespace {

// The slot step is (bar width - left offset) / count. Here (305 - 5) / 3 = 100 gives 5, 105, 205.
// A left offset of 35 makes the step (305 - 35) / 3 = 90, and widening the bar to 335 makes it 100
// again.
TEST(InfoBar, SlotsAreLaidOutEvenly) {
  QWidget venster;
  venster.resize(305, 200);
  auto* bar = new TInfoBar(&venster);
  bar->resize(305, 20);
  venster.show();
  bar->SetAantal(2);
  bar->SetLabelTop(3);
  // After a recount the new slots keep the top offset, and there are exactly as many TInfoLabel
  // children as slots.
  bar->SetAantal(3);
  ASSERT_EQ(bar->Slots().size(), 3u);
  std::vector<int> x;
  for (TInfoLabel* l : bar->Slots()) x.push_back(l->x());
  EXPECT_EQ(x, (std::vector<int>{5, 105, 205}));
  EXPECT_EQ(bar->Slots()[2]->objectName(), "List2");
  EXPECT_EQ(bar->Slots()[2]->y(), 3);
  EXPECT_EQ(bar->findChildren<TInfoLabel*>().size(), 3);
  bar->SetLabelLeft(35);
  EXPECT_EQ(bar->Slots()[1]->x(), 35 + 90);
  bar->resize(335, 20);
  EXPECT_EQ(bar->Slots()[1]->x(), 35 + 100);
  // A count of zero yields no positions at all.
  EXPECT_EQ(InfoSlotPosities(100, 5, 0), std::vector<int>{});
}

TEST(InfoBar, TextPanelsFillTheBarWhileTheyHaveAText) {
  QWidget venster;
  venster.resize(305, 200);
  auto* bar = new TInfoBar(&venster);
  bar->resize(305, 20);
  venster.show();
  EXPECT_EQ(bar->objectName(), "InfoPanel");
  EXPECT_EQ(bar->Color(), clWhite);
  // While the message has text, its panel covers the whole bar in bold; an empty text shrinks it
  // to width 0.
  bar->SetMelding("Bezig");
  EXPECT_EQ(bar->MeldingPanel()->geometry(), QRect(0, 0, 305, 20));
  EXPECT_EQ(bar->MeldingPanel()->Caption(), "Bezig");
  EXPECT_TRUE(bar->MeldingPanel()->font().bold());
  bar->SetMelding("");
  EXPECT_EQ(bar->MeldingPanel()->width(), 0);
  bar->SetSpeciaal("Esc - sluit venster");
  EXPECT_EQ(bar->SpeciaalPanel()->width(), 305);
  EXPECT_EQ(bar->SpeciaalPanel()->Caption(), "Esc - sluit venster");
  EXPECT_FALSE(bar->SpeciaalPanel()->font().bold());
  bar->SetSpeciaalKleur(clRed);
  EXPECT_EQ(bar->SpeciaalPanel()->palette().color(QPalette::WindowText), QColor(Qt::red));
  bar->SetSpeciaal("");
  EXPECT_EQ(bar->SpeciaalPanel()->width(), 0);
  // The bar keeps itself along the bottom of its parent.
  venster.resize(400, 300);
  EXPECT_EQ(bar->geometry(), QRect(0, 280, 400, 20));
}

// Sends the event straight to the viewport with no pixel delta and an angle delta of (0, delta).
void Wiel(TListView& lijst, int delta) {
  QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(lijst.viewport(), &e);
}

TEST(WheelListView, TheWheelMovesTheSelectionOneRow) {
  TListView lijst;
  for (int i = 0; i < 3; ++i) new QTreeWidgetItem(&lijst, QStringList{QString::number(i)});
  Wiel(lijst, 120);  // away, nothing selected: nothing
  EXPECT_EQ(lijst.currentItem(), nullptr);
  Wiel(lijst, -120);  // towards: the first row
  EXPECT_EQ(lijst.indexOfTopLevelItem(lijst.currentItem()), 0);
  Wiel(lijst, 120);  // away on row 0: unchanged
  EXPECT_EQ(lijst.indexOfTopLevelItem(lijst.currentItem()), 0);
  // Only the sign of the delta counts: -360 still moves one row.
  Wiel(lijst, -360);  // one row, whatever the delta
  EXPECT_EQ(lijst.indexOfTopLevelItem(lijst.currentItem()), 1);
  Wiel(lijst, -120);
  Wiel(lijst, -120);  // towards on the last row: unchanged
  EXPECT_EQ(lijst.indexOfTopLevelItem(lijst.currentItem()), 2);
  // WielRij keeps -1 for these arguments.
  EXPECT_EQ(WielRij(-1, 0, -120), -1);
}

}  // namespace
