#pragma once
// Stands in for the desktop's default program: keeps every address it is
// asked to open (fully encoded) and answers as told.
#include <QUrl>
#include <string>
#include <vector>

#include "tools/files/files.h"

namespace vyn::test {

class NepOpener : public IStandaardProgramma {
 public:
  std::vector<std::string> geopend;
  bool antwoord = true;
  bool open(const QUrl& adres) override {
    geopend.push_back(adres.toString(QUrl::FullyEncoded).toStdString());
    return antwoord;
  }
};

}  // namespace vyn::test
