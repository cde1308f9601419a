// Where the main window opens on a 1024x768 and on a 1920x1080 screen. The
// offscreen platform gets that screen, with window frames, in a child run of
// this program; there the window's title bar must lie on the work area, at a
// first start (centred) and after a stored placement off the screen.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdlib>

#include "gui/gui_fixture.h"

namespace vyn {
namespace {

constexpr const char* kSchermVar = "VYN_TEST_SCHERM";

// In the child: the screen it was given ("1024x768"); empty in a normal run.
QSize GevraagdScherm() {
  const QStringList delen = qEnvironmentVariable(kSchermVar).split('x');
  return delen.size() == 2 ? QSize(delen[0].toInt(), delen[1].toInt()) : QSize();
}

class VensterOpScherm : public test::GuiTest {
 protected:
  void SetUp() override {
    if (GevraagdScherm().isEmpty()) GTEST_SKIP() << "runs in a child run with a screen of its own";
  }

  // The frame above the inside is the title bar: on the work area, whole.
  static void ControleerTitelbalk(QWidget& w, const std::string& geval) {
    SCOPED_TRACE(geval);
    QScreen* s = w.screen();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->size(), GevraagdScherm());
    const QRect werk = s->availableGeometry();
    const QRect frame = w.frameGeometry();
    const QRect balk(frame.left(), frame.top(), frame.width(), w.geometry().top() - frame.top());
    ASSERT_GT(balk.height(), 0) << "the platform draws no frame";
    EXPECT_TRUE(werk.contains(balk.topLeft()) && balk.bottom() <= werk.bottom())
        << "title bar at " << balk.x() << "," << balk.y() << " " << balk.width() << "x" << balk.height()
        << ", work area " << werk.width() << "x" << werk.height();
  }
};

TEST_F(VensterOpScherm, EersteStartInHetMiddenVanHetWerkvlak) {
  TfSchMain& h = Maak();
  ControleerTitelbalk(h, "first start");
  const QRect werk = h.screen()->availableGeometry();
  const QRect frame = h.frameGeometry();
  // Centred where the frame fits, else at the work area's edge. The frame's
  // own border is known only once the window is shown: half of it may remain.
  const int randX = (frame.width() - h.width()) / 2 + 1, randY = (frame.height() - h.height()) / 2 + 1;
  if (frame.width() <= werk.width()) EXPECT_LE(std::abs(frame.center().x() - werk.center().x()), randX);
  else EXPECT_EQ(frame.left(), werk.left());
  if (frame.height() <= werk.height()) EXPECT_LE(std::abs(frame.center().y() - werk.center().y()), randY);
  else EXPECT_EQ(frame.top(), werk.top());
}

TEST_F(VensterOpScherm, OpgeslagenPlaatsBuitenHetSchermKomtOpHetWerkvlak) {
  const QSize scherm = GevraagdScherm();
  struct Geval {
    const char* naam;
    int x, y;
  } gevallen[] = {
      {"the inside at the top edge", 0, 0},
      {"the frame above the screen", 0, -20},
      {"below the screen", 100, scherm.height() + 50},
      {"right of the screen", scherm.width() + 100, 40},
  };
  for (const Geval& g : gevallen) {
    ZetInstelling("WindowsState", "Normaal");
    ZetInstelling("Breedte", "1024");
    ZetInstelling("Hoogte", "700");
    ZetInstelling("PosX", std::to_string(g.x));
    ZetInstelling("PosY", std::to_string(g.y));
    TfSchMain& h = Maak();
    ControleerTitelbalk(h, g.naam);
    hoofd->Destroy();
    hoofd.reset();
  }
}

// Runs the two tests above in a child with a screen of that size.
void OpScherm(int breedte, int hoogte) {
  QTemporaryDir map;
  ASSERT_TRUE(map.isValid());
  const QString configuratie = map.filePath("scherm.json");
  QFile f(configuratie);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "Scherm", "x": 0, "y": 0,
    "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
              .arg(breedte)
              .arg(hoogte)
              .toUtf8());
  f.close();
  QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
  omgeving.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + configuratie);
  omgeving.insert(kSchermVar, QStringLiteral("%1x%2").arg(breedte).arg(hoogte));
  QProcess kind;
  kind.setProcessEnvironment(omgeving);
  kind.setProcessChannelMode(QProcess::MergedChannels);
  kind.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=VensterOpScherm.*"});
  ASSERT_TRUE(kind.waitForFinished(60000));
  const std::string uitvoer = kind.readAll().toStdString();
  EXPECT_EQ(kind.exitCode(), 0) << uitvoer;
  EXPECT_NE(uitvoer.find("[  PASSED  ] 2 tests"), std::string::npos) << uitvoer;
}

TEST(VensterPlaatsing, TitelbalkOpHetWerkvlakVan1024x768) { OpScherm(1024, 768); }
TEST(VensterPlaatsing, TitelbalkOpHetWerkvlakVan1920x1080) { OpScherm(1920, 1080); }

}  // namespace
}  // namespace vyn
