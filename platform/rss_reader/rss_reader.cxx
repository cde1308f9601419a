// The stand-in news reader: VlxRssReader <address> writes the feed XML to
// standard output. A local file (a path or a file: address) is printed as it
// is; an http or https address is fetched with Qt Network, certificates
// checked. Exit code 0 when the feed was written.
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "platform/file_io.h"

namespace {

constexpr qint64 kMaxGrootte = qint64{16} << 20;
constexpr int kMaxDuurMs = 25000;

bool schrijf(const QByteArray& bytes) {
  return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
             static_cast<size_t>(bytes.size()) &&
         std::fflush(stdout) == 0;
}

int leesBestand(const QString& pad) {
  std::string inhoud;
  if (const int fout = vyn::platform::LeesGewoonBestand(pad.toStdString(), static_cast<std::size_t>(kMaxGrootte), inhoud)) {
    std::fprintf(stderr, "VlxRssReader: %s niet te lezen: %s\n", qPrintable(pad),
                 vyn::platform::SysteemFoutTekst(fout).c_str());
    return 1;
  }
  return schrijf(QByteArray::fromStdString(inhoud)) ? 0 : 1;
}

int haalOp(const QUrl& adres) {
  QNetworkAccessManager net;
  QNetworkRequest verzoek(adres);
  verzoek.setTransferTimeout(kMaxDuurMs);
  QNetworkReply* antwoord = net.get(verzoek);
  int uitkomst = 1;
  QByteArray inhoud;
  QObject::connect(antwoord, &QNetworkReply::readyRead, [&] {
    inhoud += antwoord->readAll();
    if (inhoud.size() > kMaxGrootte) antwoord->abort();
  });
  QObject::connect(antwoord, &QNetworkReply::finished, [&] {
    inhoud += antwoord->readAll();
    if (antwoord->error() == QNetworkReply::NoError && inhoud.size() <= kMaxGrootte) uitkomst = schrijf(inhoud) ? 0 : 1;
    else std::fprintf(stderr, "VlxRssReader: %s\n", qPrintable(antwoord->errorString()));
    QCoreApplication::quit();
  });
  QTimer::singleShot(kMaxDuurMs, antwoord, &QNetworkReply::abort);
  QCoreApplication::exec();
  delete antwoord;
  return uitkomst;
}

}  // namespace

int main(int argc, char** argv) {
  // Ends with the program that started it.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "gebruik: VlxRssReader <adres>\n");
    return 2;
  }
  const QString tekst = QString::fromLocal8Bit(argv[1]);
  const QUrl adres(tekst, QUrl::StrictMode);
  const QString schema = adres.scheme().toLower();
  if (schema == "http" || schema == "https") return haalOp(adres);
  if (schema == "file") return leesBestand(adres.toLocalFile());
  return leesBestand(tekst);
}
