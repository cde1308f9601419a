#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <functional>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/screens/about_box.h"
#include "app/screens/program_start.h"
#include "platform/special_folders.h"
#include "support/test_env.h"
#include "tools/files/ini_file.h"
#include "tools/settings/settings.h"

using namespace vyn;

namespace {
// Lets events run until the condition holds: woken by the events that change
// it; one that never comes is caught by ctest's limit.
void WachtTot(const std::function<bool()>& klaar) {
  for (;;) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (klaar()) return;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}
}  // namespace

namespace {
// The legacy settings file lives in the Windows folder stand-in of this test.
class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ZetWindowsMap(map_.path().string());
    InitProgrammaWaarden("/opt/donavo/donavo2021");
  }
  void TearDown() override { platform::ZetWindowsMap(""); }
  void Zet(const char* waarde) {
    TIniFile ini(HaalWindowsIniNaam());
    if (waarde) ini.WriteString("Donavo2021", "SplashScreen", waarde);
    else ini.DeleteKey("Donavo2021", "SplashScreen");
  }
  test::TempDir map_;
};
}  // namespace

TEST_F(SplashTest, InstellingBepaaltOfErEenSplashKomt) {
  EXPECT_EQ(ProgrammaMap, "/opt/donavo/");
  Zet("0");
  EXPECT_EQ(LeesSplashScreenInstelling(), 0);
  EXPECT_EQ(StartSplash(), nullptr);
  for (const char* w : {"x", static_cast<const char*>(nullptr), "5"}) {
    Zet(w);
    QPointer<TAboutDlg> s = StartSplash();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->LVersie->text(), "Versie " + QString::fromStdString(HaalBestandsVersie("")));
    EXPECT_EQ(s->lbAppName->text(), "Zidazeze zuzavurazizevar");
    EXPECT_TRUE(s->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(s->isVisible());
    // It goes by itself once its second is up.
    EXPECT_TRUE(s->Timer1->isActive());
    EXPECT_TRUE(s->Timer1->isSingleShot());
    EXPECT_EQ(s->Timer1->interval(), 1000);
    WachtTot([&] { return s.isNull(); });
  }
  EXPECT_EQ(HaalBestandsVersie(""), "1.6.1");
}

TEST(AboutBox, AlsInfoVensterNietBovenaanEnKlikSluit) {
  QPointer<TAboutDlg> box = new TAboutDlg();
  box->Toon("Titel", "1.6.1", false);
  EXPECT_FALSE(box->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(box->Timer1->isActive());
  // The credits run and end with the picture back in place.
  QTest::mouseClick(box->lbCopyright, Qt::LeftButton);
  EXPECT_TRUE(box->lblMetDankAan->isVisible());
  // The ticks are driven here: a loaded machine must not decide the outcome.
  EXPECT_TRUE(box->AnimatieLoopt());
  for (int i = 0; i < 100000 && box->AnimatieLoopt(); ++i) box->Stap();
  ASSERT_FALSE(box->AnimatieLoopt());
  EXPECT_EQ(box->imAbout->pos(), QPoint(1, 1));
  EXPECT_FALSE(box->lblMedewerking->isVisible());
  box->grab().save("about_box.png");
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_FALSE(box->isVisible());
  ASSERT_FALSE(box.isNull());
  QTest::mouseClick(box->imAbout, Qt::LeftButton);
  WachtTot([&] { return box.isNull(); });
}

namespace {
// Counts the paints of one widget.
struct TVerfTeller : QObject {
  int aantal = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++aantal;
    return false;
  }
};
}  // namespace

// The box is on screen, picture and texts painted, when Toon returns: as a
// splash nothing else lets events run for a good while after it.
TEST(AboutBox, IsGeschilderdAlsToonTerugkomt) {
  for (const bool splash : {true, false}) {
    QPointer<TAboutDlg> box = new TAboutDlg();
    TVerfTeller afbeelding, versie;
    box->imAbout->installEventFilter(&afbeelding);
    box->LVersie->installEventFilter(&versie);
    box->Toon("Titel", "1.6.1", splash);
    ASSERT_NE(box->windowHandle(), nullptr);
    EXPECT_TRUE(box->windowHandle()->isExposed()) << splash;
    EXPECT_GE(afbeelding.aantal, 1) << splash;
    EXPECT_GE(versie.aantal, 1) << splash;
    // The picture keeps its gradient: dark at the top left, light at the bottom right.
    const QImage beeld = box->imAbout->grab().toImage();
    EXPECT_EQ(beeld.size(), box->imAbout->size() * box->imAbout->devicePixelRatio());
    EXPECT_LT(qGray(beeld.pixel(0, 0)), qGray(beeld.pixel(beeld.width() - 1, beeld.height() - 1)));
    // Painted in bands, it shows none: down the left edge, clear of the box,
    // each row is as light as the one above or a shade lighter.
    for (int y = 1; y < beeld.height(); ++y) {
      const int stap = qGray(beeld.pixel(2, y)) - qGray(beeld.pixel(2, y - 1));
      EXPECT_TRUE(stap >= 0 && stap <= 2) << "rij " << y << ": " << stap;
    }
    box->imAbout->removeEventFilter(&afbeelding);
    box->LVersie->removeEventFilter(&versie);
    delete box.data();
  }
}
