#include "tools/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/program_file.h"
#include "platform/special_folders.h"
#include "tools/core/report_slot.h"
#include "tools/core/errors.h"
#include "tools/files/file_stamp.h"
#include "tools/files/paths.h"
#include "tools/core/service_slot.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

using namespace vyn::literals;

[[noreturn]] void GooiSysteemFout(int fout) { throw EVynFouten(platform::SysteemFoutTekst(fout)); }

using platform::HuidigMasker;

std::string Utf8(const std::string& pad) { return cp::naarUtf8(pad); }

// Write bits that a file made now would get; the owner's at least.
mode_t SchrijfBits() { return (0222 & ~HuidigMasker()) | S_IWUSR; }

bool GelijkZonderHoofdletters(const std::string& a, const std::string& b) {
  return cp::hoofdletters(a) == cp::hoofdletters(b);
}

TUitkomst PasKenmerkenAan(const std::string& bestand, std::initializer_list<std::int32_t> kenmerken, bool plaatsen) {
  try {
    struct stat st {};
    if (::stat(Utf8(bestand).c_str(), &st) != 0) GooiSysteemFout(errno);
    bool alleenLezen = false;
    for (std::int32_t k : kenmerken) alleenLezen = alleenLezen || (k & faReadOnly) != 0;
    if (alleenLezen) {
      mode_t modus = st.st_mode & 07777;
      mode_t nieuw = plaatsen ? (modus & ~mode_t(0222)) : (modus | SchrijfBits());
      if (nieuw != modus && ::chmod(Utf8(bestand).c_str(), nieuw) != 0) GooiSysteemFout(errno);
    }
    return {};
  } catch (const std::exception& e) {
    if (plaatsen)
      return TUitkomst::Fout("PlaatsBestandsKenmerken(" + bestand + ")\r\nKon bestandseigenschappen niet plaatsen\r\n" +
                             e.what());
    return TUitkomst::Fout("VerwijderBestandsKenmerken(" + bestand +
                           ")\r\nKon bestandseigenschappen niet verwijderen:\r\n" + e.what());
  }
}

TDienstPlaats<IBestandKiezer>& Kiezer() {
  static TDienstPlaats<IBestandKiezer> k;
  return k;
}

// Empty until the program installs the desktop's opener: this layer has no GUI.
TDienstPlaats<IStandaardProgramma>& Opener() {
  static TDienstPlaats<IStandaardProgramma> p;
  return p;
}

// "scheme:" at the start: a letter, then letters, digits, '+', '-' or '.'.
// One letter is no scheme, so "c:..." stays a file name.
bool HeeftSchema(const std::string& t) {
  std::size_t dp = t.find(':');
  if (dp == std::string::npos || dp < 2) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(t[0])) return false;
  for (std::size_t i = 1; i < dp; ++i) {
    char c = t[i];
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// The address to open, or an error code.
int MaakAdres(const std::string& doel, TOpenModus modus, QUrl& adres) {
  const std::string t = Trim(doel);
  if (t.empty()) return ENOENT;
  if (HeeftSchema(t)) {
    adres = QUrl(cp::naarQString(t), QUrl::StrictMode);
    if (!adres.isValid()) return EINVAL;
    const QString schema = adres.scheme().toLower();
    if (modus == TOpenModus::AlleenWebAdres) {
      if ((schema == "http" || schema == "https") && !adres.host().isEmpty()) return 0;
      if (schema == "mailto" && !adres.path().isEmpty()) return 0;
      return EINVAL;
    }
    if (schema == "file") {
      std::error_code ec;
      if (!std::filesystem::exists(adres.toLocalFile().toStdString(), ec)) return ENOENT;
    }
    return 0;
  }
  if (modus == TOpenModus::AlleenWebAdres) return EINVAL;
  std::error_code ec;
  std::filesystem::path pad = std::filesystem::absolute(Utf8(t), ec);
  if (ec || !std::filesystem::exists(pad, ec)) return ENOENT;
  adres = QUrl::fromLocalFile(QString::fromStdString(pad.string()));
  return 0;
}

}  // namespace

// --- Folders ---

std::string GetSpecialFolderPath(std::int32_t csidl) {
  try {
    return platform::SpecialeMap(csidl);
  } catch (const std::exception&) {
    return {};
  }
}

std::string HaalMijnDocumentenMap() { return GetSpecialFolderPath(platform::CSIDL_PERSONAL); }

std::string HaalBureaubladMap() {
  std::string map = GetSpecialFolderPath(platform::CSIDL_DESKTOPDIRECTORY);
  if (!map.empty()) return map;
  const char* home = std::getenv("HOME");
  return cp::vanUtf8(home ? home : "") + "/Desktop";
}

bool LigtInPersoonlijkeMap(const std::string& pad) {
  const std::string p = cp::hoofdletters(MaakUNCPadZonderSlash(pad));
  for (const std::string& map : {HaalMijnDocumentenMap(), HaalBureaubladMap()}) {
    // An unknown folder must not make every path personal.
    if (map.empty()) continue;
    const std::string m = cp::hoofdletters(MaakUNCPadZonderSlash(map));
    if (p.compare(0, m.size(), m) == 0) return true;
  }
  return false;
}

bool DraaitVanafBureaublad() {
  // One folder is one file on disk: two status calls answer it, where
  // comparing the names reads the mount table for each.
  const std::string programma = GeefMap(platform::ProgrammaBestand());
  const std::string bureaublad = HaalBureaubladMap();
  if (programma.empty() || bureaublad.empty()) return false;
  struct stat p {}, b {};
  return ::stat(cp::naarUtf8(programma).c_str(), &p) == 0 && ::stat(cp::naarUtf8(bureaublad).c_str(), &b) == 0 &&
         p.st_dev == b.st_dev && p.st_ino == b.st_ino;
}

std::string HaalHuidigeMap() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : cp::vanUtf8(p.string());
}

std::string HaalTempMap() {
  const char* omgeving = std::getenv("TMPDIR");
  std::string basis = (omgeving && omgeving[0] == '/') ? omgeving : "/tmp";
  while (basis.size() > 1 && basis.back() == '/') basis.pop_back();
  const uid_t uid = ::getuid();
  const std::string map = (basis == "/" ? "" : basis) + "/korvalis-" + std::to_string(uid);
  if (map.size() > 256) return {};
  if (::mkdir(map.c_str(), 0700) != 0 && errno != EEXIST) return {};
  // A shared folder such as /tmp lets others make this name first: only a real
  // folder of our own, closed to others, will do.
  struct stat st {};
  if (::lstat(map.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid) return {};
  if ((st.st_mode & 077) != 0 && ::chmod(map.c_str(), 0700) != 0) return {};
  return cp::vanUtf8(map);
}

// --- Files ---

TUitkomstMet<bool> KopieerBestand(const std::string& bron, const std::string& doel, bool alleenAlsAfwezig) {
  const std::string b = Utf8(bron), d = Utf8(doel);
  struct stat sb {};
  if (bron.empty() || ::stat(b.c_str(), &sb) != 0 || S_ISDIR(sb.st_mode)) return false;
  struct stat sd {};
  const bool doelBestaat = !doel.empty() && ::stat(d.c_str(), &sd) == 0;
  if (doelBestaat && alleenAlsAfwezig) return false;
  try {
    if (doel.empty()) GooiSysteemFout(ENOENT);
    if (doelBestaat && sd.st_dev == sb.st_dev && sd.st_ino == sb.st_ino)
      throw EVynFouten("Bron en doel zijn hetzelfde bestand.");

    // Non-blocking, so that a pipe by the source's name cannot stall the copy.
    int in = ::open(b.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) GooiSysteemFout(errno);
    struct Sluiter {
      int fd;
      ~Sluiter() { ::close(fd); }
    } sluitIn{in};
    if (::fstat(in, &sb) != 0) GooiSysteemFout(errno);
    if (!S_ISREG(sb.st_mode)) GooiSysteemFout(platform::FoutGeenGewoonBestand);

    platform::TVeiligOpslaan kopie;
    kopie.vul = [&](int uit) {
      char buffer[65536];
      for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
          if (errno == EINTR) continue;
          return errno;
        }
        if (n == 0) break;
        if (!platform::SchrijfAlles(uit, buffer, static_cast<std::size_t>(n))) return errno;
      }
      const struct timespec tijden[2] = {{0, UTIME_NOW}, sb.st_mtim};
      return ::futimens(uit, tijden) == 0 ? 0 : errno;
    };
    std::string fout;
    if (!SchrijfBestandVeilig(doel, kopie, fout)) throw EVynFouten(fout);
    return true;
  } catch (const std::exception& e) {
    return TUitkomst::Fout("Fout bij kopiëren bestand:"_w + "\r\n" + bron + "\r\n" + e.what());
  }
}

bool IsNieuwer(const std::string& bron, const std::string& doel) {
  struct stat sb {}, sd {};
  if (bron.empty() || ::stat(Utf8(bron).c_str(), &sb) != 0) return false;
  if (doel.empty() || ::stat(Utf8(doel).c_str(), &sd) != 0) return true;
  if (sd.st_mtim.tv_sec != sb.st_mtim.tv_sec) return sd.st_mtim.tv_sec < sb.st_mtim.tv_sec;
  return sd.st_mtim.tv_nsec < sb.st_mtim.tv_nsec;
}

bool VerwijderBestand(const std::string& bestand, std::string& foutTekst) {
  foutTekst.clear();
  const std::string pad = Utf8(bestand);
  struct stat st {};
  if (bestand.empty()) return true;
  if (::lstat(pad.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    foutTekst = platform::SysteemFoutTekst(errno);
    return false;
  }
  // A read-only file is meant to be deletable by its owner here; clear the
  // attribute first, but only of a file that has no other name: the rights of
  // a file someone linked here stay theirs.
  if (S_ISREG(st.st_mode) && st.st_nlink == 1 && (st.st_mode & S_IWUSR) == 0) {
    // By the file opened, never by the name, which may be a link by then.
    const int fd = ::open(pad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat open {};
    if (fd >= 0 && ::fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && open.st_nlink == 1)
      ::fchmod(fd, (open.st_mode & 07777) | SchrijfBits());
    if (fd >= 0) ::close(fd);
  }
  if (::unlink(pad.c_str()) == 0) return true;
  foutTekst = platform::SysteemFoutTekst(errno);
  return ::lstat(pad.c_str(), &st) != 0 && errno == ENOENT;
}

bool VerwijderBestandStil(const std::string& bestand) {
  std::string fout;
  return VerwijderBestand(bestand, fout);
}

namespace {

bool SchrijfVeilig(const std::string& bestand, const platform::TVeiligOpslaan& opslag, std::string& foutTekst,
                   struct stat* geschreven) {
  foutTekst.clear();
  const int fout = platform::SchrijfVeilig(platform::SysteemPad(bestand), opslag, geschreven);
  if (fout) foutTekst = platform::SysteemFoutTekst(fout);
  return fout == 0;
}

}  // namespace

bool SchrijfBestandVeilig(const std::string& bestand, const std::string& bytes, std::string& foutTekst,
                          TBekendeVersie* versie) {
  platform::TVeiligOpslaan opslag;
  opslag.vul = [&](int fd) { return platform::SchrijfAlles(fd, bytes.data(), bytes.size()) ? 0 : errno; };
  struct stat geschreven {};
  if (!SchrijfVeilig(bestand, opslag, foutTekst, &geschreven)) return false;
  if (versie) versie->Onthoud(StempelVan(geschreven, bytes));
  return true;
}

bool SchrijfBestandVeilig(const std::string& bestand, const platform::TVeiligOpslaan& opslag, std::string& foutTekst) {
  return SchrijfVeilig(bestand, opslag, foutTekst, nullptr);
}

// --- File attributes ---

TUitkomst PlaatsBestandsKenmerken(const std::string& bestand, std::initializer_list<std::int32_t> kenmerken) {
  return PasKenmerkenAan(bestand, kenmerken, true);
}

TUitkomst VerwijderBestandsKenmerken(const std::string& bestand, std::initializer_list<std::int32_t> kenmerken) {
  return PasKenmerkenAan(bestand, kenmerken, false);
}

// --- File chooser ---

std::shared_ptr<IBestandKiezer> ZetBestandKiezer(std::shared_ptr<IBestandKiezer> k) {
  return Kiezer().Zet(std::move(k));
}

std::optional<std::string> VraagBestand(const TBestandKeuze& keuze) {
  auto kiezer = Kiezer().Huidig();
  if (!kiezer) return std::nullopt;
  return kiezer->kies(keuze);
}

TUitkomst KiesBestand(const std::string& alleenDezeNaam, const std::string& omschrijving, const std::string& extensie,
                 std::string& gekozen, int helpContext, const std::string& beginMap, const std::string& titel) {
  gekozen.clear();
  try {
    std::string ext = extensie;
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    TBestandKeuze keuze;
    keuze.filterPatroon = alleenDezeNaam.empty() ? "*." + ext : alleenDezeNaam;
    keuze.filterTekst = omschrijving + " (" + keuze.filterPatroon + ") ";
    keuze.standaardExtensie = ext;
    keuze.beginMap = beginMap;
    keuze.helpContext = helpContext;
    keuze.titel = titel;

    auto kiezer = Kiezer().Huidig();
    if (!kiezer) return {};
    std::optional<std::string> naam = kiezer->kies(keuze);
    if (!naam) return {};
    if (!alleenDezeNaam.empty() && !GelijkZonderHoofdletters(GeefBestandsnaam(*naam), alleenDezeNaam))
      return TUitkomst::Fout("U kunt hier alleen het bestand " + alleenDezeNaam + " selecteren.");
    gekozen = *naam;
    return {};
  } catch (const std::exception& e) {
    gekozen.clear();
    return TUitkomst::Fout(std::string("Fout in KiesBestand:\r\n") + e.what());
  }
}

// --- Opening with the default program ---

std::shared_ptr<IStandaardProgramma> ZetStandaardProgramma(std::shared_ptr<IStandaardProgramma> p) {
  return Opener().Zet(std::move(p));
}

std::shared_ptr<IStandaardProgramma> StandaardProgramma() { return Opener().Huidig(); }

bool OpenMetStandaardProgramma(const std::string& doel, TOpenModus modus) {
  if (doel.size() <= 4) return false;
  return OpenMetStandaardProgrammaEx(doel, modus) == 0;
}

int OpenMetStandaardProgrammaEx(const std::string& doel, TOpenModus modus) {
  return OpenMetStandaardProgrammaEx(doel, modus, {});
}

int OpenMetStandaardProgrammaEx(const std::string& doel, TOpenModus modus, std::function<void(bool)> afloop) {
  try {
    QUrl adres;
    if (int fout = MaakAdres(doel, modus, adres)) return fout;
    auto opener = Opener().Huidig();
    if (!opener) return ENOEXEC;
    const bool gestart = afloop ? opener->openMetAfloop(adres, std::move(afloop)) : opener->open(adres);
    return gestart ? 0 : ENOEXEC;
  } catch (const std::exception&) {
    return ENOEXEC;
  }
}

}  // namespace vyn
