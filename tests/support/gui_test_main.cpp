#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <string_view>
#include <gtest/gtest.h>

#include "platform/qt_translations.h"
#include "support/test_env.h"

namespace {

// A test whose scripted answer never reaches its modal dialog would block in
// exec() until the ctest timeout. The watchdog closes a modal widget that has
// stayed open this long and fails the running test instead.
constexpr int kTikMs = 250;
constexpr int kMaxTikken = 40;  // ten seconds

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

}  // namespace

int main(int argc, char** argv) {
  // GUI tests never need a real display; a test may give the offscreen
  // platform its own screens ("offscreen:configfile=...").
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform || std::string_view(platform).substr(0, 10) != "offscreen:") setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vyn::test::InstallTempSettingsRoot();
  QApplication app(argc, argv);
  // As the program starts: Qt's own texts in Dutch.
  vyn::platform::LaadQtVertalingen();
  ModaalWaakhond waakhond;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
