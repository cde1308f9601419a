#pragma once
// Stands in for the desktop's default program: keeps every address it is
// asked to open (fully encoded, and as given) and answers as told. Asked with
// an afloop, it ends as a started opener does: later, from the event loop,
// with its exit code (0: the desktop took the address).
#include <QCoreApplication>
#include <QMetaObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/files/files.h"

namespace vyn::test {

class NepOpener : public IStandaardProgramma {
 public:
  std::vector<std::string> geopend;
  std::vector<QUrl> adressen;
  bool antwoord = true;
  int afsluitcode = 0;
  bool open(const QUrl& adres) override {
    geopend.push_back(adres.toString(QUrl::FullyEncoded).toStdString());
    adressen.push_back(adres);
    return antwoord;
  }
  bool openMetAfloop(const QUrl& adres, std::function<void(bool)> afloop) override {
    if (!open(adres)) return false;
    if (!afloop) return true;
    const bool genomen = afsluitcode == 0;
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, [afloop, genomen] { afloop(genomen); }, Qt::QueuedConnection);
    else
      afloop(genomen);
    return true;
  }
  // The local path of every address; empty for one that is no file.
  std::vector<std::string> LokalePaden() const {
    std::vector<std::string> paden;
    for (const QUrl& a : adressen) paden.push_back(a.toLocalFile().toStdString());
    return paden;
  }
};

// A NepOpener that is the default program for as long as this lives.
class TijdelijkeOpener {
 public:
  TijdelijkeOpener() : opener_(std::make_shared<NepOpener>()), oud_(ZetStandaardProgramma(opener_)) {}
  ~TijdelijkeOpener() { ZetStandaardProgramma(oud_); }
  TijdelijkeOpener(const TijdelijkeOpener&) = delete;
  TijdelijkeOpener& operator=(const TijdelijkeOpener&) = delete;
  NepOpener* operator->() const { return opener_.get(); }

 private:
  std::shared_ptr<NepOpener> opener_;
  std::shared_ptr<IStandaardProgramma> oud_;
};

}  // namespace vyn::test
