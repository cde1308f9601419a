#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tools/settings/message_box.h"
#include "tools/paint/screen.h"
#include "tools/controls/file_chooser.h"
#include "tools/controls/message_dialog.h"
#include "tools/controls/control_walkers.h"
#include "app/return/reference_tables.h"

namespace {
// Without a display Qt would abort with a platform-plugin error; say it plainly.
bool heeftBeeldscherm() {
  auto set = [](const char* n) { const char* v = std::getenv(n); return v && *v; };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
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
  QApplication::setApplicationName("Donavo2021");
  vyn::BepaalSchermKlasse();  // once: later screen changes keep the class of the start
  vyn::ZetMeldingPresenter(std::make_shared<vyn::QtMeldingPresenter>());
  vyn::ZetBestandKiezer(std::make_shared<vyn::QtBestandKiezer>());
  vyn::ZetJaarTeksten(vyn::FiscVorigJaarTekst, vyn::FiscJaarTekst, vyn::FiscVolgendJaarTekst,
                      vyn::FiscTweeJaarTerugTekst);
  QMainWindow w;
  w.setWindowTitle("Donavo2021");
  w.resize(1024, 700);
  w.show();
  return app.exec();
}
