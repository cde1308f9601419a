// Loaded with LD_PRELOAD into a program that bench_startup starts. When the
// first main window has been painted whole, it writes "<cpu ms> <title>\n" to
// the descriptor named by VYN_OPSTART_FD (the process's CPU time so far, all
// threads) and then closes that window as a user would, so the program ends
// through its own closing path. Without VYN_OPSTART_FD it does nothing. With
// VYN_OPSTART_EINDE set it ends the process there instead, so a profiler sees
// the start-up alone; with VYN_OPSTART_FOTO=<file.png> it first saves a picture
// of the window as it was reported.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <string>

namespace {

double CpuMs() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(r.ru_utime) + ms(r.ru_stime);
}

class OpstartWacht : public QObject {
 public:
  explicit OpstartWacht(int fd) : fd_(fd) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (fd_ >= 0 && !venster_ && e->type() == QEvent::Paint) {
      auto* w = qobject_cast<QMainWindow*>(o);
      if (w && w->isWindow()) {
        venster_ = w;
        // The window's children are painted in the same pass; a zero timer runs after it.
        QTimer::singleShot(0, this, [this] { Meld(); });
      }
    }
    return false;
  }

 private:
  void Meld() {
    const std::string regel =
        std::to_string(CpuMs()) + " " + (venster_ ? venster_->windowTitle().toStdString() : std::string()) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(fd_, regel.data(), regel.size());
    ::close(fd_);
    fd_ = -1;
    if (const char* foto = std::getenv("VYN_OPSTART_FOTO"); foto && venster_)
      venster_->grab().save(QString::fromLocal8Bit(foto));
    if (std::getenv("VYN_OPSTART_EINDE")) std::_Exit(0);
    if (venster_) QTimer::singleShot(0, venster_.data(), [w = venster_] { if (w) w->close(); });
  }

  int fd_;
  QPointer<QMainWindow> venster_;
};

void Installeer() {
  const char* fd = std::getenv("VYN_OPSTART_FD");
  if (!fd || !*fd) return;
  QCoreApplication::instance()->installEventFilter(new OpstartWacht(std::atoi(fd)));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Installeer)
