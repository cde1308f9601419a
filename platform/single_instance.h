#pragma once
// One running copy per user and desktop. The first start holds a lock on a file
// in the runtime folder and listens on a local socket beside it; a later start
// finds the lock taken, sends the first one an activation request and ends.
// Every failure lets the program start normally, without a message.
#include <sys/stat.h>

#include <QObject>
#include <QString>
#include <QByteArray>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/shared_folder.h"

class QSocketNotifier;

namespace vyn::platform {

class TEnkeleInstantie : public QObject {
  Q_OBJECT
 public:
  // `naam` names the guard ("Brevito Desktop Schenkingsaangifte 2021"); the
  // folder defaults to the runtime folder, else the private temporary folder.
  explicit TEnkeleInstantie(const std::string& naam, QString map = {});
  ~TEnkeleInstantie() override;

  // True: this copy may go on (it is the first, or the guard could not work).
  // False: another copy was found and asked to come forward; end with 0.
  bool ControleerEnkeleInstantie();

  // Runs in the first copy for every activation request of a later one.
  std::function<void()> BijActivering;

  QString LockPad() const;
  QString SocketPad() const;

 private:
  void nieuweVerbinding();
  void leesVerzoek(int fd, QSocketNotifier* melder);
  bool stuurActivering();
  bool luister();

  QString map_;
  QString bestand_;
  TGedeeldeMap open_;  // map_, opened when the lock was taken: its files are reached through it
  int lock_ = -1;  // the locked file, held until the end
  struct stat lockSt_ {};
  struct stat socketSt_ {};  // the socket file as bound
  int server_ = -1;  // listening Unix socket
  QSocketNotifier* melder_ = nullptr;
  std::map<int, QByteArray> verzoeken_;  // open connections and what came so far
};

// The runtime folder, else a private temporary folder (mode 0700); empty when neither can be used.
QString EnkeleInstantieMap();

}  // namespace vyn::platform
