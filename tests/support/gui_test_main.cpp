#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <gtest/gtest.h>

#include "platform/qt_translations.h"
#include "support/test_env.h"

namespace {

// A test whose scripted answer never reaches its modal dialog would block in
// exec() until the ctest timeout. The watchdog closes a modal widget that has
// stayed open this long and fails the running test instead.
constexpr int kTikMs = 250;
constexpr int kMaxTikken = 240;  // a minute: a guard against a hang, not a time limit

class ModaalWaakhond : public QObject {
 public:
  ModaalWaakhond() {
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Kijk(); });
    timer_.start(kTikMs);
  }

 private:
  void Kijk() {
    QWidget* modaal = QApplication::activeModalWidget();
    if (modaal != laatste_) {
      laatste_ = modaal;
      tikken_ = 0;
      return;
    }
    if (!modaal || ++tikken_ < kMaxTikken) return;
    ADD_FAILURE() << "a modal " << modaal->metaObject()->className() << " (\""
                  << modaal->windowTitle().toStdString() << "\") stayed open; closed by the watchdog";
    if (auto* dialoog = qobject_cast<QDialog*>(modaal)) {
      dialoog->reject();
    } else {
      modaal->close();
    }
    tikken_ = 0;
  }

  QTimer timer_;
  QPointer<QWidget> laatste_;
  int tikken_ = 0;
};

// The offscreen platform's own screen is 800 x 600; the main window keeps
// itself on its screen, so the tests get a screen of the largest size they
// picture (1920 x 1080 at 96 pixels per inch).
std::string SchermConfiguratie() {
  const auto pad = std::filesystem::temp_directory_path() / ("vyn-scherm-" + std::to_string(getpid()) + ".json");
  std::ofstream(pad) << R"({"screens": [{"name": "Scherm", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                     << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  return pad.string();
}

}  // namespace

int main(int argc, char** argv) {
  // GUI tests need no display of their own; a test may give the offscreen
  // platform its own screens ("offscreen:configfile=..."), otherwise it gets
  // one large screen.
  // A test that needs a window manager's frames runs its own child on a
  // private X server ("xcb").
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::string scherm;
  if (!platform || (std::string_view(platform).substr(0, 10) != "offscreen:" && std::string_view(platform) != "xcb")) {
    scherm = SchermConfiguratie();
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + scherm).c_str(), 1);
  }
  vyn::test::InstallTempSettingsRoot();
  QApplication app(argc, argv);
  if (!scherm.empty()) std::filesystem::remove(scherm);
  // As the program starts: Qt's own texts in Dutch.
  vyn::platform::LaadQtVertalingen();
  ModaalWaakhond waakhond;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
