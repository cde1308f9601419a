#include "platform/single_instance.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace vyn::platform {

namespace {
const QByteArray kActiveer = "ACTIVEER\n";

// A file name of letters, digits and '-' only.
QString VeiligeNaam(const std::string& naam) {
  QString uit;
  for (unsigned char c : naam) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      uit += QChar(c);
    else
      uit += QChar('-');
  }
  return uit.isEmpty() ? QStringLiteral("vyn") : uit;
}

// A folder of our own: made with mode 0700, or existing, owned by us and closed to others.
bool EigenMap(const QString& map) {
  QByteArray pad = QFile::encodeName(map);
  ::mkdir(pad.constData(), 0700);
  struct stat st {};
  if (::lstat(pad.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}
}  // namespace

QString EnkeleInstantieMap() {
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
  QString tmp = QString::fromLocal8Bit(qgetenv("TMPDIR"));
  if (tmp.isEmpty()) tmp = QStringLiteral("/tmp");
  QString eigen = tmp + QStringLiteral("/vyn-") + QString::number(::getuid());
  return EigenMap(eigen) ? eigen : QString();
}

TEnkeleInstantie::TEnkeleInstantie(const std::string& naam, QString map)
    : map_(map.isEmpty() ? EnkeleInstantieMap() : std::move(map)), bestand_(VeiligeNaam(naam)) {}

TEnkeleInstantie::~TEnkeleInstantie() {
  if (server_) server_->close();
}

QString TEnkeleInstantie::LockPad() const { return map_ + QLatin1Char('/') + bestand_ + QStringLiteral(".lock"); }
QString TEnkeleInstantie::SocketPad() const { return map_ + QLatin1Char('/') + bestand_ + QStringLiteral(".sock"); }

bool TEnkeleInstantie::ControleerEnkeleInstantie() {
  if (map_.isEmpty()) return true;
  auto lock = std::make_unique<QLockFile>(LockPad());
  // A live lock must never age into a stale one; a dead holder's lock is freed by the process check.
  lock->setStaleLockTime(0);
  if (lock->tryLock(0)) {
    lock_ = std::move(lock);
    QLocalServer::removeServer(SocketPad());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (server_->listen(SocketPad()))
      connect(server_, &QLocalServer::newConnection, this, &TEnkeleInstantie::nieuweVerbinding);
    return true;
  }
  if (lock->error() != QLockFile::LockFailedError) return true;
  return !stuurActivering();
}

bool TEnkeleInstantie::stuurActivering() {
  // The first copy may hold the lock a moment before it listens.
  QDeadlineTimer grens(1000);
  while (true) {
    QLocalSocket sok;
    sok.connectToServer(SocketPad());
    if (sok.waitForConnected(qMax<qint64>(1, grens.remainingTime()))) {
      sok.write(kActiveer);
      bool ok = sok.waitForBytesWritten(qMax<qint64>(1, grens.remainingTime()));
      sok.disconnectFromServer();
      return ok;
    }
    if (grens.hasExpired()) return false;
    QThread::msleep(50);
  }
}

void TEnkeleInstantie::nieuweVerbinding() {
  while (QLocalSocket* sok = server_->nextPendingConnection()) {
    // One request per connection, read whether it comes with the data or with the hang-up.
    auto verwerk = [this, sok] {
      if (!sok->property("vyn_gedaan").isNull() || !sok->canReadLine()) return;
      sok->setProperty("vyn_gedaan", true);
      if (sok->readLine(kActiveer.size() + 1) == kActiveer && BijActivering) BijActivering();
    };
    connect(sok, &QLocalSocket::readyRead, this, verwerk);
    connect(sok, &QLocalSocket::disconnected, this, [sok, verwerk] {
      verwerk();
      sok->deleteLater();
    });
  }
}

}  // namespace vyn::platform
