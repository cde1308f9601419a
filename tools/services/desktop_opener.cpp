#include "tools/services/desktop_opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "tools/settings/error_report.h"

namespace vyn {

bool TBureaubladOpener::open(const QUrl& adres) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  return QDesktopServices::openUrl(adres);
}

bool TBureaubladOpener::openMetAfloop(const QUrl& adres, std::function<void(bool)> afloop) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!app || opener.isEmpty()) return IStandaardProgramma::openMetAfloop(adres, std::move(afloop));
  // Owned by the application: a program that quits while the opener still
  // runs (a mail program it keeps in the foreground) ends the opener only.
  auto* proces = new QProcess(app);
  proces->setProgram(opener);
  proces->setArguments({adres.toString(QUrl::FullyEncoded)});
  proces->setStandardInputFile(QProcess::nullDevice());
  proces->setProcessChannelMode(QProcess::ForwardedChannels);
  proces->start();
  if (!proces->waitForStarted()) {
    delete proces;
    return false;
  }
  // Its end comes from the event loop (a crash ends it too).
  QObject::connect(proces, &QProcess::finished, proces, [proces, afloop](int code, QProcess::ExitStatus status) {
    proces->deleteLater();
    // The application going down ends a running opener: nobody to tell.
    if (!afloop || QCoreApplication::closingDown()) return;
    try {
      afloop(status == QProcess::NormalExit && code == 0);
    } catch (const std::exception& e) {
      ToonFout(std::string("Fout na het openen van een adres:\r\n") + e.what());
    }
  });
  return true;
}

}  // namespace vyn
