#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/screens/about_box.h"
#include "app/screens/program_start.h"
#include "platform/codepage.h"
#include "platform/single_instance.h"
#include "tools/controls/file_chooser.h"
#include "tools/controls/message_dialog.h"
#include "tools/paint/screen.h"
#include "tools/settings/message_box.h"

namespace {
// Without a display Qt would abort with a platform-plugin error; say it plainly.
bool heeftBeeldscherm() {
  auto set = [](const char* n) { const char* v = std::getenv(n); return v && *v; };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

// Brings a window forward, also from the task bar.
void HaalNaarVoren(QWidget* w) {
  if (!w) return;
  if (w->isMinimized()) w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  w->show();
  w->raise();
  w->activateWindow();
}
}  // namespace

int main(int argc, char** argv) {
  if (!heeftBeeldscherm()) {
    std::fprintf(stderr,
                 "Donavo2021: geen beeldscherm gevonden (DISPLAY is niet gezet); start het programma onder X, "
                 "bijvoorbeeld met: xvfb-run ./run\n");
    return 1;
  }
  QApplication app(argc, argv);
  vyn::InitProgrammaWaarden(vyn::cp::vanQString(QCoreApplication::applicationFilePath()));

  // A second start only hands the first one the activation; it shows nothing,
  // not even the splash.
  vyn::platform::TEnkeleInstantie enkel(vyn::kEnkeleInstantieNaam);
  QPointer<QWidget> hoofdVenster;
  enkel.BijActivering = [&] { HaalNaarVoren(hoofdVenster); };
  if (!enkel.ControleerEnkeleInstantie()) return 0;

  vyn::StartSplash();

  QApplication::setApplicationName("Donavo2021");
  QApplication::setApplicationDisplayName("Donavo2021");
  vyn::BepaalSchermKlasse();  // once: later screen changes keep the class of the start
  vyn::ZetMeldingPresenter(std::make_shared<vyn::QtMeldingPresenter>());
  vyn::ZetBestandKiezer(std::make_shared<vyn::QtBestandKiezer>());
  QMainWindow w;
  hoofdVenster = &w;
  w.setWindowTitle("Donavo2021");
  w.resize(1024, 700);
  w.show();
  return app.exec();
}
