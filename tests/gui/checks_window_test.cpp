// The checks window (F7) with more messages than the screen holds: every
// message can be read whole, the window stays on the screen and its list
// scrolls to the last message.
#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/screens/checks_dialog.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/check_list.h"
#include "tools/controls/panel.h"

namespace vyn {
namespace {

class LetOpVenster : public test::GuiTest {};

TEST_F(LetOpVenster, EveryMessageIsReadableWhole) {
  TfSchMain& h = Maak();
  // Every earlier gift dated after this gift: one message of two lines each.
  aangifte.Wis();
  aangifte.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
  for (int i = 1; i <= TEerdereSchenkingen::AantalRecords; ++i)
    aangifte.EerdereSchenkingen.Record(i).SchenkDatum() = "0" + std::to_string(1 + i % 9) + "072021";
  if (TVynSubForm* voor = h.HuidigScherm()) voor->Bindingen().ToonAlleWaarden();

  int gezien = 0;
  BeantwoordDialoog([&](QWidget* w) {
    auto* dlg = qobject_cast<TdlgSchLetOp*>(w);
    ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
    Verwerk();
    TVynCheckList& lijst = *dlg->VynCheckList1;
    ASSERT_GE(lijst.Aantal(), TEerdereSchenkingen::AantalRecords);
    // The window on the work area, title bar and bottom edge.
    const QRect werk = dlg->screen()->availableGeometry();
    EXPECT_TRUE(werk.contains(dlg->frameGeometry()))
        << "frame " << dlg->frameGeometry().y() << "+" << dlg->frameGeometry().height() << ", work area "
        << werk.y() << "+" << werk.height();
    // What does not fit the window is reached by scrolling to the list's end.
    EXPECT_GE(lijst.verticalScrollBar()->maximum() + lijst.viewport()->height(), lijst.widget()->height());
    for (int i = 0; i < lijst.Aantal(); ++i) {
      const TCheckItem& it = lijst.Item(i);
      SCOPED_TRACE(cp::vanQString(it.TextLabel->text()));
      // The label has room for every line it shows, and its row for the label.
      const QRect nodig = QFontMetrics(it.TextLabel->font())
                              .boundingRect(QRect(0, 0, it.TextLabel->width(), 100000), Qt::TextWordWrap,
                                            it.TextLabel->text());
      EXPECT_LE(nodig.height(), it.TextLabel->height());
      EXPECT_LE(it.TextLabel->geometry().bottom(), it.Panel->height());
      EXPECT_LE(it.Panel->geometry().bottom(), lijst.widget()->height());
      ++gezien;
    }
    QTest::keyClick(dlg, Qt::Key_Escape);
  });
  Toets("F7");
  EXPECT_TRUE(AllesBeantwoord());
  EXPECT_GE(gezien, TEerdereSchenkingen::AantalRecords);
}

}  // namespace
}  // namespace vyn
