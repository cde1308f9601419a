#include <QApplication>
#include <QMessageBox>
#include <QMessageLogger>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/printouts/rtf_editor.h"
#include "app/screens/about_box.h"
#include "app/screens/program_start.h"
#include "app/screens/program_window.h"
#include "app/screens/screen_list.h"
#include "app/screens/zendaal_areas_dialog.h"
#include "tools/controls/base_form.h"
#include "platform/codepage.h"
#include "platform/file_basics.h"
#include "platform/qt_translations.h"
#include "platform/single_instance.h"
#include "platform/special_folders.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/paint/screen.h"
#include "tools/controls/file_chooser.h"
#include "tools/forms/main_window.h"
#include "tools/forms/window_position.h"
#include "tools/controls/message_dialog.h"
#include "tools/controls/control_walkers.h"
#include "app/return/reference_tables.h"
#include "tools/controls/pick_dialogs.h"
#include "tools/services/desktop_opener.h"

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

// Said on stderr and in a box of Qt's own; the program stops.
int WeigerStart(const QString& tekst) {
  std::fprintf(stderr, "Donavo2021: %s\n", tekst.toUtf8().constData());
  QMessageBox::critical(nullptr, QStringLiteral("Donavo2021"), tekst);
  return 1;
}

// Names the program cannot hold: said on stderr and in a box of Qt's own,
// which shows the name as the system gives it.
int WeigerMap(const QString& map) {
  const QString tekst = QStringLiteral(
                            "De map %1 kan dit programma niet gebruiken: de naam bevat tekens buiten Windows-1252, "
                            "die het programma niet kan bewaren. Het programma stopt, zodat niets buiten deze map "
                            "wordt geschreven.")
                            .arg(map);
  return WeigerStart(tekst);
}

void WeigerBestand(const QString& bestand) {
  const QString tekst = vyn::OnhoudbareBestandsnaamTekst(bestand);
  std::fprintf(stderr, "Donavo2021: %s\n", tekst.toUtf8().constData());
  QMessageBox::warning(nullptr, QStringLiteral("Donavo2021"), tekst);
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit fails (EFBIG) instead of ending the
  // program in the middle of rewriting a shared settings file in place: the
  // save then puts the old bytes back and says why. What it starts gets the
  // signal at its default.
  vyn::platform::VangBestandsgrootteSignaal();
  // Before any thread reads the environment: a missing home becomes the
  // user's home from the user database, or the program does not start.
  const std::string geenThuis = vyn::platform::ZorgVoorThuismap();
  if (!heeftBeeldscherm()) {
    MeldGeenBeeldscherm("geen beeldscherm gevonden (DISPLAY is niet gezet)");
    return 1;
  }
  qInstallMessageHandler(HoudBerichtVast);
  // Qt's own event loop: the GLib one wakes itself through a system call for
  // every posted event, some thousands while the window is built. Nothing in
  // the program needs GLib's loop; a choice made outside is kept.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  vyn::TVoorafDraad fontconfiguratie = vyn::LaadFontconfiguratieVooraf();
  QApplication app(argc, argv);
  GeefBerichtenDoor();
  fontconfiguratie.join();
  const vyn::TVoorafDraad vooraf = vyn::LaadLettertypenVooraf();
  vyn::platform::LaadQtVertalingen();  // before the first widget
  if (!geenThuis.empty()) return WeigerStart(QString::fromStdString(geenThuis));
  // The program holds names in Windows-1252. A folder it cannot hold so would
  // become another folder (a sibling of the user's home): it does not start.
  if (const QString programma = QCoreApplication::applicationFilePath(); !vyn::cp::Houdbaar(programma))
    return WeigerMap(programma);
  if (const std::string map = vyn::platform::OnhoudbareMap(); !map.empty()) return WeigerMap(QString::fromStdString(map));
  vyn::InitProgrammaWaarden(vyn::cp::vanQString(QCoreApplication::applicationFilePath()));
  const QStringList argumenten = QCoreApplication::arguments();
  QStringList geweigerd;  // files it cannot hold are named to the user, not opened under another name
  for (qsizetype i = 1; i < argumenten.size(); ++i) {
    if (vyn::cp::Houdbaar(argumenten[i])) vyn::ProgrammaParameters.push_back(vyn::cp::vanQString(argumenten[i]));
    else geweigerd << argumenten[i];
  }

  // A second start only hands the first one the activation; it shows nothing,
  // not even the splash.
  vyn::platform::TEnkeleInstantie enkel(vyn::kEnkeleInstantieNaam);
  QPointer<QWidget> hoofdVenster;
  enkel.BijActivering = [&] { vyn::BrengNaarVoren(hoofdVenster); };
  if (!enkel.ControleerEnkeleInstantie()) return 0;

  for (const QString& bestand : geweigerd) WeigerBestand(bestand);
  vyn::StartSplash();

  QApplication::setApplicationName("Donavo2021");
  QApplication::setApplicationDisplayName("Donavo2021");
  vyn::BepaalSchermKlasse();  // once: later screen changes keep the class of the start
  vyn::ZetMeldingPresenter(std::make_shared<vyn::QtMeldingPresenter>());
  vyn::KoppelFoutRapport();  // the lower layers report through the log and this box
  vyn::ZetBestandKiezer(vyn::MaakBestandKiezer());
  vyn::ZetStandaardProgramma(std::make_shared<vyn::TBureaubladOpener>());
  vyn::LandenLijstLader() = &vyn::LaadLandenLijst;
  vyn::ZetJaarTeksten(vyn::FiscVorigJaarTekst, vyn::FiscJaarTekst, vyn::FiscVolgendJaarTekst,
                      vyn::FiscTweeJaarTerugTekst);
  // The window makes the return it shows and hands it to its screens.
  auto hoofd = vyn::MaakForm<vyn::TfSchMain>(nullptr, vyn::ProgrammaSchermen);
  hoofdVenster = hoofd.get();
  hoofd->show();
  const int uitkomst = app.exec();
  hoofd->Destroy();
  return uitkomst;
}
