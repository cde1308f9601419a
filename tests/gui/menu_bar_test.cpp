// A menu opened with its Alt key and closed with one Escape leaves the
// keyboard in the menu bar, as desktop menu bars do: the bar shows it with its
// title highlighted, so no key goes where the user cannot see. A second Escape
// gives the keyboard back to the cell.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <functional>
#include <string>

#include "app/return/return_fields.h"
#include "gui/gui_fixture.h"
#include "gui/window_manager.h"
#include "tools/controls/kolom_grid.h"

namespace vyn {
namespace {

class MenuBalk : public test::GuiTest {
 protected:
  static std::string FocusNaam() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (qobject_cast<TKolomGrid*>(w)) return w->objectName().toStdString();
    return "(geen)";
  }
  // The pixels of the bar's current title in the highlight colour.
  static int Gemarkeerd(QMenuBar* balk) {
    QAction* a = balk->activeAction();
    if (!a) return 0;
    const QImage beeld = balk->grab(balk->actionGeometry(a)).toImage();
    const QColor kleur = balk->palette().color(QPalette::Active, QPalette::Highlight);
    int n = 0;
    for (int y = 0; y < beeld.height(); ++y)
      for (int x = 0; x < beeld.width(); ++x) n += beeld.pixelColor(x, y) == kleur;
    return n;
  }

  // Types a date's first digits, opens Bestand with Alt+B and closes it with
  // Escape; `toets` presses a key ("alt+b", "Escape", "0") as the user does.
  // Keys from the X server come when they come: each step waits until what
  // the key does shows.
  void OpenEnSluitMenu(const std::function<void(const char*)>& toets) {
    constexpr int grens = test::kWachtGrensMs;
    TfSchMain& h = Maak();
    TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
    Verwerk();
    Klik(Zichtbaar("kgDatSch1"));
    Typ("01", false);
    toets("alt+b");
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, grens));
    toets("Escape");
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, grens));

    QMenuBar* balk = h.menuBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return balk->hasFocus(); }, grens)) << "the keyboard is in " << FocusNaam();
    ASSERT_NE(balk->activeAction(), nullptr);
    EXPECT_EQ(balk->activeAction()->text(), "&Bestand");
    const QRect titel = balk->actionGeometry(balk->activeAction());
    EXPECT_GT(Gemarkeerd(balk), titel.width() * titel.height() / 3) << "the title is not highlighted";

    // The second Escape: the cursor is back in the cell and the typing goes on there.
    toets("Escape");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !balk->hasFocus(); }, grens));
    EXPECT_TRUE(QTest::qWaitFor([] { return FocusNaam() == "kgDatSch1"; }, grens))
        << "the keyboard is in " << FocusNaam();
    EXPECT_EQ(Gemarkeerd(balk), 0);
    for (const char* c : {"0", "6", "2", "0", "2", "1"}) toets(c);
    // The cell shows them all first.
    const auto getypt = [] {
      auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return e ? e->text().remove('/').remove(' ').toStdString() : std::string();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return getypt() == "01062021"; }, grens)) << "the cell shows " << getypt();
    Toets("Tab");
    EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::DatumSchenking).Waarde(), "01062021");
  }
};

// Keys from the X server, in a window that the window manager activated.
TEST_F(MenuBalk, TheMenuBarShowsThatItHasTheKeyboardUnderAWindowManager) {
  if (!test::OnderVensterbeheerder()) GTEST_SKIP() << "runs in a child run on an X server with a window manager";
  QWidget* venster = nullptr;
  OpenEnSluitMenu([&](const char* t) {
    if (!venster) {
      venster = hoofd.get();
      QProcess p;
      p.start("xdotool", {"windowactivate", "--sync", QString::number(venster->winId())});
      ASSERT_TRUE(p.waitForFinished(test::kWachtGrensMs));
      ASSERT_TRUE(QTest::qWaitForWindowActive(venster, test::kWachtGrensMs));
    }
    QProcess p;
    p.start("xdotool", {"key", "--clearmodifiers", t});
    ASSERT_TRUE(p.waitForFinished(test::kWachtGrensMs));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  });
}

TEST(MenuBalkOnderBeheerder, OnAScreenOf1024x768) {
  test::OnderVensterbeheerder(1024, 768, "MenuBalk.TheMenuBarShowsThatItHasTheKeyboardUnderAWindowManager");
}

}  // namespace
}  // namespace vyn
