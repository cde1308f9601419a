#include <QApplication>
#include <QMainWindow>
#include <QMessageLogger>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tools/settings/error_report.h"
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

void MeldGeenBeeldscherm(const char* reden) {
  std::fprintf(stderr, "Donavo2021: %s; start het programma onder X, bijvoorbeeld met: xvfb-run -a ./run\n", reden);
}

// A display that is named but cannot be reached makes Qt log a few lines and
// abort while the application is made. Meanwhile its messages are held back;
// a fatal one becomes our own line, the others are passed on once it stands.
struct TBericht {
  QtMsgType soort;
  std::string categorie;
  QString tekst;
};
std::vector<TBericht>& Vastgehouden() {
  static std::vector<TBericht> v;
  return v;
}

void HoudBerichtVast(QtMsgType soort, const QMessageLogContext& context, const QString& tekst) {
  if (soort == QtFatalMsg) {
    MeldGeenBeeldscherm("het beeldscherm is niet bereikbaar");
    std::_Exit(1);
  }
  Vastgehouden().push_back({soort, context.category ? context.category : "", tekst});
}

void GeefBerichtenDoor() {
  qInstallMessageHandler(nullptr);
  for (const TBericht& b : Vastgehouden()) {
    QMessageLogContext context(nullptr, 0, nullptr, b.categorie.c_str());
    qt_message_output(b.soort, context, b.tekst);
  }
  Vastgehouden().clear();
}

}  // namespace

int main(int argc, char** argv) {
  if (!heeftBeeldscherm()) {
    MeldGeenBeeldscherm("geen beeldscherm gevonden (DISPLAY is niet gezet)");
    return 1;
  }
  qInstallMessageHandler(HoudBerichtVast);
  QApplication app(argc, argv);
  GeefBerichtenDoor();
  QApplication::setApplicationName("Donavo2021");
  vyn::BepaalSchermKlasse();  // once: later screen changes keep the class of the start
  vyn::ZetMeldingPresenter(std::make_shared<vyn::QtMeldingPresenter>());
  vyn::KoppelFoutRapport();  // the lower layers report through the log and this box
  vyn::ZetBestandKiezer(std::make_shared<vyn::QtBestandKiezer>());
  vyn::ZetJaarTeksten(vyn::FiscVorigJaarTekst, vyn::FiscJaarTekst, vyn::FiscVolgendJaarTekst,
                      vyn::FiscTweeJaarTerugTekst);
  QMainWindow w;
  w.setWindowTitle("Donavo2021");
  w.resize(1024, 700);
  w.show();
  return app.exec();
}
