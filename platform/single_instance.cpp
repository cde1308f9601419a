#include "platform/single_instance.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/file_io.h"

// Plain Unix sockets: the guard runs at every start, and QtNetwork with its
// Kerberos and proxy libraries would cost that start more than the guard does.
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

// The file name of a path of ours (UTF-8, as every path here).
std::string Pad(const QString& pad) { return pad.toStdString(); }

// False when the path does not fit a socket address.
bool Adres(const QString& pad, sockaddr_un& adres) {
  const QByteArray p = pad.toUtf8();
  std::memset(&adres, 0, sizeof adres);
  adres.sun_family = AF_UNIX;
  if (p.isEmpty() || static_cast<std::size_t>(p.size()) >= sizeof adres.sun_path) return false;
  std::memcpy(adres.sun_path, p.constData(), static_cast<std::size_t>(p.size()));
  return true;
}
}  // namespace

QString EnkeleInstantieMap() {
  // The runtime folder when it is a folder of our own, closed to others, as
  // the desktop makes it: used as it is, never made or changed here.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  if (runtime && runtime[0] == '/' && Status(runtime, st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
      (st.st_mode & 077) == 0)
    return QString::fromUtf8(runtime);
  QString tmp = QString::fromLocal8Bit(qgetenv("TMPDIR"));
  if (tmp.isEmpty()) tmp = QStringLiteral("/tmp");
  QString eigen = tmp + QStringLiteral("/vyn-") + QString::number(::getuid());
  return MaakEigenMap(Pad(eigen)) == 0 ? eigen : QString();
}

TEnkeleInstantie::TEnkeleInstantie(const std::string& naam, QString map)
    : map_(map.isEmpty() ? EnkeleInstantieMap() : std::move(map)), bestand_(VeiligeNaam(naam)) {}

TEnkeleInstantie::~TEnkeleInstantie() {
  for (const auto& [fd, ontvangen] : verzoeken_) ::close(fd);
  if (server_ >= 0) {
    delete melder_;
    ::close(server_);
    // The socket file goes with the lock; a later start would remove it anyway.
    open_.Verwijder(Pad(bestand_ + QStringLiteral(".sock")), socketSt_);
  }
  // Last: while it is held, no later start can have put its socket or lock
  // file there.
  if (lock_ >= 0) {
    open_.Verwijder(Pad(bestand_ + QStringLiteral(".lock")), lockSt_);
    ::close(lock_);
  }
}

QString TEnkeleInstantie::LockPad() const { return map_ + QLatin1Char('/') + bestand_ + QStringLiteral(".lock"); }
QString TEnkeleInstantie::SocketPad() const { return map_ + QLatin1Char('/') + bestand_ + QStringLiteral(".sock"); }

bool TEnkeleInstantie::ControleerEnkeleInstantie() {
  if (map_.isEmpty()) return true;
  TGedeeldeMap map;
  if (TGedeeldeMap::Open(Pad(map_), map) != 0) return true;
  // The kernel's lock: it goes with the process however that ends, so no
  // lock is ever stale, and taking it waits for no disk.
  const std::string naam = Pad(bestand_ + QStringLiteral(".lock"));
  for (int poging = 0; poging < 3; ++poging) {
    TGedeeldBestand lock;
    if (map.OpenBestand(naam, O_RDWR | O_CREAT, TEis{false, false}, lock, 0600) != 0) return true;
    if (::flock(lock.Fd(), LOCK_EX | LOCK_NB) != 0) {
      const bool bezet = errno == EWOULDBLOCK;
      return bezet ? !stuurActivering() : true;
    }
    // A copy that ends removes the file before it lets go: a lock taken on
    // the removed file is worth nothing, so the file there now is taken.
    struct stat daar {};
    if (map.Kijk(naam, daar) == 0 && ZelfdeBestand(lock.St(), daar)) {
      lockSt_ = lock.St();
      lock_ = lock.Neem();
      open_ = std::move(map);
      luister();
      return true;
    }
  }
  return true;
}

bool TEnkeleInstantie::luister() {
  sockaddr_un adres{};
  if (!Adres(SocketPad(), adres)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // We hold the lock, so a socket file left here is a dead copy's.
  const std::string naam = Pad(bestand_ + QStringLiteral(".sock"));
  struct stat oudSt {};
  if (open_.Kijk(naam, oudSt) == 0 && !S_ISDIR(oudSt.st_mode)) open_.Verwijder(naam, oudSt);
  // Only this user may connect, as with the folder.
  const mode_t oud = ::umask(077);
  const bool gebonden = ::bind(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0;
  ::umask(oud);
  if (!gebonden || open_.Kijk(naam, socketSt_) != 0 || ::listen(fd, 8) != 0) {
    ::close(fd);
    return false;
  }
  server_ = fd;
  melder_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(melder_, &QSocketNotifier::activated, this, &TEnkeleInstantie::nieuweVerbinding);
  return true;
}

bool TEnkeleInstantie::stuurActivering() {
  sockaddr_un adres{};
  if (!Adres(SocketPad(), adres)) return false;
  // The first copy may hold the lock a moment before it listens.
  QDeadlineTimer grens(1000);
  while (true) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0) {
      // A local stream socket takes these few bytes at once.
      const ssize_t n = ::send(fd, kActiveer.constData(), static_cast<std::size_t>(kActiveer.size()), MSG_NOSIGNAL);
      ::close(fd);
      return n == kActiveer.size();
    }
    ::close(fd);
    if (grens.hasExpired()) return false;
    QThread::msleep(50);
  }
}

void TEnkeleInstantie::nieuweVerbinding() {
  while (true) {
    const int fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    verzoeken_[fd];
    auto* melder = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(melder, &QSocketNotifier::activated, this, [this, fd, melder] { leesVerzoek(fd, melder); });
  }
}

// One request per connection, read whether it comes with the data or with the hang-up.
void TEnkeleInstantie::leesVerzoek(int fd, QSocketNotifier* melder) {
  QByteArray& ontvangen = verzoeken_[fd];
  char buf[32];
  bool klaar = false;
  while (true) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n > 0) {
      ontvangen.append(buf, n);
      if (ontvangen.contains('\n') || ontvangen.size() > kActiveer.size()) klaar = true;
      if (!klaar) continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      if (!klaar) return;  // more to come
    }
    break;  // hang-up, error or a whole line
  }
  const bool activeer = ontvangen.left(kActiveer.size()) == kActiveer;
  verzoeken_.erase(fd);
  melder->setEnabled(false);
  melder->deleteLater();
  ::close(fd);
  if (activeer && BijActivering) BijActivering();
}

}  // namespace vyn::platform
