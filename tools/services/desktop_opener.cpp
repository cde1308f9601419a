#include "tools/services/desktop_opener.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

#include <cerrno>

#include "platform/codepage.h"
#include "platform/trusted_code.h"
#include "tools/settings/error_report.h"

namespace vyn {

namespace {

// The desktop's opener of addresses, judged before it runs.
platform::TProgramma Opener(const QUrl& adres) {
  platform::TProgramma p;
  p.programma = "xdg-open";
  p.argumenten = {adres.toString(QUrl::FullyEncoded)};
  p.invoerLeeg = true;
  return p;
}

// Without an opener nothing opens, as the caller tells; an opener that is
// refused says why.
bool Geweigerd(int fout, const std::string& reden) {
  if (fout != ENOENT) ToonFout(cp::vanUtf8(reden));
  return false;
}

}  // namespace

bool TBureaubladOpener::open(const QUrl& adres) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  std::string reden;
  const int fout = platform::StartLos(Opener(adres), reden);
  return fout == 0 || Geweigerd(fout, reden);
}

bool TBureaubladOpener::openMetAfloop(const QUrl& adres, std::function<void(bool)> afloop) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return IStandaardProgramma::openMetAfloop(adres, std::move(afloop));
  // Owned by the application: a program that quits while the opener still
  // runs (a mail program it keeps in the foreground) ends the opener only.
  auto* proces = new QProcess(app);
  proces->setProcessChannelMode(QProcess::ForwardedChannels);
  std::string reden;
  if (const int fout = platform::StartProgramma(*proces, Opener(adres), reden)) {
    delete proces;
    return Geweigerd(fout, reden);
  }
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
