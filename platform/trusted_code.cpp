#include "platform/trusted_code.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/file_basics.h"
#include "platform/file_io.h"
#include "platform/shared_folder.h"
#include "platform/write_access.h"

namespace vyn::platform {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Where the kernel has the open folder or file fd: the path without any link,
// made of the very folders that were opened.
int PadVanFd(int fd, std::string& pad) {
  std::string b(4096, '\0');
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(proc.c_str(), b.data(), b.size());
  if (n < 0) return errno;
  if (static_cast<std::size_t>(n) >= b.size()) return ENAMETOOLONG;
  b.resize(static_cast<std::size_t>(n));
  // A folder or file removed since it was opened has no path to go by.
  if (b.empty() || b.front() != '/' || b.ends_with(" (deleted)")) return ENOENT;
  pad = std::move(b);
  return 0;
}

// A file that was judged: open, with the path of its folders.
struct TGekeurd {
  TFd fd;
  std::string pad;  // the folders it lies in, without links, and its name
};

// Reaches and opens the file at pad and judges it with every folder above it.
int Keur(const std::string& pad, TGekeurd& uit, std::string& reden) {
  reden.clear();
  TPlek plek;
  std::string waar;
  if (const int fout = TGedeeldeMap::Bereik(pad, plek, &waar)) {
    reden = FoutBij(fout, waar.empty() ? pad : waar);
    return fout;
  }
  // Reached just now: the look at the name made then still counts.
  TGedeeldBestand geopend;
  if (const int fout = plek.map.OpenBestand(plek.naam, O_RDONLY, TEis{false, false}, geopend,
                                            static_cast<mode_t>(-1), &plek.st)) {
    reden = FoutBij(fout, pad);
    return fout;
  }
  const struct stat st = geopend.St();
  uit.fd.Zet(geopend.Neem());
  // The folder by the path of the folders opened, so that what is judged
  // below, and named, is what holds the file.
  std::string map;
  TGedeeldeMap echt;
  if (const int fout = PadVanFd(plek.map.Fd(), map)) {
    reden = FoutBij(fout, plek.map.Pad());
    return fout;
  }
  if (const int fout = TGedeeldeMap::Open(map, echt)) {
    reden = FoutBij(fout, map);
    return fout;
  }
  const struct stat& mapSt = echt.St();
  if (!ZelfdeBestand(mapSt, plek.map.St())) {
    reden = FoutBij(FoutAnderBestand, map);
    return FoutAnderBestand;
  }
  uit.pad = echt.PadVan(plek.naam);
  // The file is named where the path given led elsewhere (through a link).
  const std::string bestand = uit.pad == pad ? "het bestand" : "het bestand " + uit.pad;
  if (const std::string wie = WieKanWijzigen(uit.fd.fd, st); !wie.empty()) {
    reden = wie + " kan " + bestand + " wijzigen";
    return FoutVervangbareMap;
  }
  if (const std::string wie = WieKanVervangen(echt.Fd(), mapSt, st); !wie.empty()) {
    reden = wie + " kan " + bestand + " vervangen";
    return FoutVervangbareMap;
  }
  std::string wie;
  if (const int fout = echt.NiemandAndersErboven(&waar, &wie)) {
    reden = fout == FoutVervangbareMap ? wie + " kan de map " + waar + " vervangen" : FoutBij(fout, map);
    return fout;
  }
  return 0;
}

// A bare name in the folders of PATH: the first that holds a file by it.
std::string ZoekInPad(const std::string& naam) {
  if (naam.find('/') != std::string::npos) return naam;
  const char* omgeving = std::getenv("PATH");
  const std::string_view pad = omgeving ? omgeving : "/usr/local/bin:/usr/bin:/bin";
  for (std::size_t begin = 0; begin <= pad.size();) {
    const std::size_t eind = std::min(pad.find(':', begin), pad.size());
    const std::string map(pad.substr(begin, eind - begin));
    begin = eind + 1;
    // An empty or relative entry would make the working folder a source of programs.
    if (map.empty() || map.front() != '/') continue;
    const std::string kandidaat = map + (map.back() == '/' ? "" : "/") + naam;
    if (IsGewoonBestand(kandidaat)) return kandidaat;
  }
  return {};
}

// The program judged, by the path of its folders.
int KeurProgramma(const std::string& programma, std::string& pad, std::string& reden) {
  const std::string gevonden = ZoekInPad(programma);
  if (gevonden.empty()) {
    reden = "Het programma " + programma + " is niet gevonden.";
    return ENOENT;
  }
  TGekeurd k;
  if (const int fout = Keur(gevonden, k, reden)) {
    reden = "Het programma " + gevonden + " wordt niet gestart: " + reden + ".";
    return fout;
  }
  pad = k.pad;
  return 0;
}

}  // namespace

int BeoordeelProgramma(const std::string& programma, std::string& reden) {
  std::string pad;
  return KeurProgramma(programma, pad, reden);
}

// ---------------------------------------------------------------- libraries

TBibliotheek::~TBibliotheek() { Sluit(); }

int TBibliotheek::Laad(const std::string& pad, std::string& reden) {
  Sluit();
  TGekeurd k;
  if (const int fout = Keur(pad, k, reden)) {
    reden = "Het bestand " + pad + " wordt niet geladen: " + reden + ".";
    return fout;
  }
  // The file judged, by its descriptor: nothing put at its name since is loaded.
  const std::string naam = "/proc/self/fd/" + std::to_string(k.fd.fd);
  ::dlerror();
  void* h = ::dlopen(naam.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* tekst = ::dlerror();
    reden = "Het bestand " + pad + " kan niet worden geladen: " + (tekst ? tekst : "onbekende fout") + ".";
    return ENOEXEC;
  }
  handvat_ = h;
  fd_ = std::exchange(k.fd.fd, -1);
  return 0;
}

void* TBibliotheek::Functie(const char* naam) const {
  if (!handvat_ || !naam) return nullptr;
  return ::dlsym(handvat_, naam);
}

void TBibliotheek::Sluit() {
  if (handvat_) {
    ::dlclose(std::exchange(handvat_, nullptr));
    // The loader knows a library by the name it was loaded by: while it stays
    // loaded (one that may not be unloaded), its descriptor's number may
    // not be given to another file, which that name would then find.
    const std::string naam = "/proc/self/fd/" + std::to_string(fd_);
    if (void* nog = ::dlopen(naam.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
      ::dlclose(nog);
      fd_ = -1;
      return;
    }
  }
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

// ---------------------------------------------------------------- programs

namespace {

// Sets the program judged, its arguments and folders on proces.
int ZetProgramma(QProcess& proces, const TProgramma& p, std::string& reden) {
  reden.clear();
  std::string pad;
  if (const int fout = KeurProgramma(p.programma, pad, reden)) return fout;
  std::string werkmap;
  if (!p.werkmap.empty()) {
    TGedeeldeMap map;
    std::string waar;
    int fout = TGedeeldeMap::Open(p.werkmap, map, false, &waar);
    if (!fout) fout = PadVanFd(map.Fd(), werkmap);
    if (fout) {
      reden = "Het programma " + pad + " kan niet worden gestart in de map " + p.werkmap + ": " +
              FoutBij(fout, waar.empty() ? p.werkmap : waar);
      return fout;
    }
  }
  proces.setProgram(Q(pad));
  proces.setArguments(p.argumenten);
  if (!werkmap.empty()) proces.setWorkingDirectory(Q(werkmap));
  if (p.invoerLeeg) proces.setStandardInputFile(QProcess::nullDevice());
  if (p.foutenWeg) proces.setStandardErrorFile(QProcess::nullDevice());
  return 0;
}

}  // namespace

int StartProgramma(QProcess& proces, const TProgramma& p, std::string& reden, QIODevice::OpenMode modus) {
  if (const int fout = ZetProgramma(proces, p, reden)) return fout;
  proces.start(modus);
  return 0;
}

int StartLos(const TProgramma& p, std::string& reden) {
  QProcess proces;
  if (const int fout = ZetProgramma(proces, p, reden)) return fout;
  if (!proces.startDetached()) {
    reden = "Het programma " + proces.program().toStdString() + " kan niet worden gestart: " +
            proces.errorString().toStdString();
    return ENOEXEC;
  }
  return 0;
}

int VoerUit(const TProgramma& p, int& code, std::string& reden) {
  code = -2;
  QProcess proces;
  proces.setProcessChannelMode(QProcess::ForwardedChannels);
  if (const int fout = StartProgramma(proces, p, reden)) return fout;
  if (!proces.waitForFinished(-1)) {
    if (proces.error() == QProcess::FailedToStart) {
      reden = "Het programma " + proces.program().toStdString() + " kan niet worden gestart: " +
              proces.errorString().toStdString();
      return ENOEXEC;
    }
  }
  code = proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -1;
  return 0;
}

}  // namespace vyn::platform
