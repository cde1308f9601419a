#pragma once
// The desktop's opener for files and addresses, which the program installs
// with ZetStandaardProgramma at start.
#include "tools/files/files.h"

namespace vyn {

// Runs the desktop's opener program (xdg-open, found in PATH and judged as
// code, see platform/trusted_code.h) without a shell, with the address as
// its one argument. Opens nothing without a running GUI application or
// without the opener; an opener another account could change is refused
// with the reason shown. Asked for the desktop's answer, it tells the
// opener's end: xdg-open exits with an error when the desktop has no
// program for the address.
class TBureaubladOpener : public IStandaardProgramma {
 public:
  bool open(const QUrl& adres) override;
  bool openMetAfloop(const QUrl& adres, std::function<void(bool genomen)> afloop) override;
};

}  // namespace vyn
