#pragma once
// The desktop's opener for files and addresses, which the program installs
// with ZetStandaardProgramma at start.
#include "tools/files/files.h"

namespace vyn {

// Uses QDesktopServices, which starts the opener without a shell. Opens
// nothing without a running GUI application.
class TBureaubladOpener : public IStandaardProgramma {
 public:
  bool open(const QUrl& adres) override;
};

}  // namespace vyn
