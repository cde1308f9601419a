#pragma once
// The desktop's opener for files and addresses, which the program installs
// with ZetStandaardProgramma at start.
#include "tools/files/files.h"

namespace vyn {

// Uses QDesktopServices, which starts the opener without a shell. Opens
// nothing without a running GUI application. Asked for the desktop's answer,
// it runs the desktop's opener program (xdg-open) itself, with the address as
// its one argument, and tells its end: xdg-open exits with an error when the
// desktop has no program for the address, which QDesktopServices, content
// with a start, never hears of.
class TBureaubladOpener : public IStandaardProgramma {
 public:
  bool open(const QUrl& adres) override;
  bool openMetAfloop(const QUrl& adres, std::function<void(bool genomen)> afloop) override;
};

}  // namespace vyn
