#include "tools/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/program_file.h"
#include "platform/shared_folder.h"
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

// The reason of a failure on the path; a refused link is named, as it may
// lie on the way rather than at the file itself.
std::string RedenBij(int fout, const std::string& waar) {
  if (fout != platform::FoutSymbolischeKoppeling || waar.empty()) return platform::SysteemFoutTekst(fout);
  return platform::FoutBij(fout, cp::vanUtf8(waar));
}

TUitkomst PasKenmerkenAan(const std::string& bestand, std::initializer_list<std::int32_t> kenmerken, bool plaatsen) {
  try {
    // Reached once; its rights are read and set through what was opened.
    platform::TPlek plek;
    std::string waar;
    if (bestand.empty()) GooiSysteemFout(ENOENT);
    if (const int fout = platform::TGedeeldeMap::Bereik(Utf8(bestand), plek, &waar))
      throw EVynFouten(RedenBij(fout, waar));
    if (plek.st.st_mode == 0) GooiSysteemFout(ENOENT);
    bool alleenLezen = false;
    for (std::int32_t k : kenmerken) alleenLezen = alleenLezen || (k & faReadOnly) != 0;
    if (alleenLezen) {
      platform::TGedeeldeMap sub;
      platform::TGedeeldBestand b;
      int fd = -1;
      struct stat st {};
      if (S_ISDIR(plek.st.st_mode)) {
        if (const int fout = plek.map.OpenMap(plek.naam, sub)) GooiSysteemFout(fout);
        fd = sub.Fd();
        st = sub.St();
      } else {
        if (const int fout = plek.map.OpenBestand(plek.naam, O_RDONLY, platform::TEis{false, false}, b,
                                                  static_cast<mode_t>(-1), &plek.st))
          GooiSysteemFout(fout);
        fd = b.Fd();
        st = b.St();
      }
      mode_t modus = st.st_mode & 07777;
      mode_t nieuw = plaatsen ? (modus & ~mode_t(0222)) : (modus | SchrijfBits());
      if (nieuw != modus && ::fchmod(fd, nieuw) != 0) GooiSysteemFout(errno);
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
    if (schema == "file" && !platform::Bestaat(adres.toLocalFile().toStdString())) return ENOENT;
    return 0;
  }
  if (modus == TOpenModus::AlleenWebAdres) return EINVAL;
  std::string pad = Utf8(t);
  if (pad.front() != '/') {
    const std::string werkmap = platform::Werkmap();
    if (werkmap.empty()) return ENOENT;
    pad = (werkmap == "/" ? werkmap : werkmap + "/") + pad;
  }
  if (!platform::Bestaat(pad)) return ENOENT;
  adres = QUrl::fromLocalFile(QString::fromStdString(pad));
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
  return platform::ZelfdeBestandPad(cp::naarUtf8(programma), cp::naarUtf8(bureaublad));
}

std::string HaalHuidigeMap() { return cp::vanUtf8(platform::Werkmap()); }

std::string HaalTempMap() {
  const char* omgeving = std::getenv("TMPDIR");
  std::string basis = (omgeving && omgeving[0] == '/') ? omgeving : "/tmp";
  while (basis.size() > 1 && basis.back() == '/') basis.pop_back();
  const std::string map = (basis == "/" ? "" : basis) + "/korvalis-" + std::to_string(::getuid());
  if (map.size() > 256) return {};
  // A shared folder such as /tmp lets others make this name first: only a
  // folder of our own, closed to others, will do, never one reached through
  // a link another account can have put.
  if (platform::MaakEigenMap(map) != 0) return {};
  return cp::vanUtf8(map);
}

// --- Files ---

namespace {

enum class EKopie { Altijd, AlleenAlsAfwezig, AlsNieuwer };

bool Ouder(const struct stat& doel, const struct stat& bron) {
  if (doel.st_mtim.tv_sec != bron.st_mtim.tv_sec) return doel.st_mtim.tv_sec < bron.st_mtim.tv_sec;
  return doel.st_mtim.tv_nsec < bron.st_mtim.tv_nsec;
}

// The copy: true when one stands at doel afterwards as the kind asks, false
// when there is no source (or, AlleenAlsAfwezig, a target).
TUitkomstMet<bool> Kopieer(const std::string& bron, const std::string& doel, EKopie soort) {
  if (bron.empty()) return false;
  try {
    // Each file reached once: read through the source opened, written
    // through the target's folder and name.
    std::string waar;
    platform::TPlek bronPlek;
    const int fout = platform::TGedeeldeMap::Bereik(platform::SysteemPad(bron), bronPlek, &waar);
    // A link no one but its owner may follow is refused; other failures mean no source.
    if (fout == platform::FoutSymbolischeKoppeling) throw EVynFouten(RedenBij(fout, waar));
    struct stat sb = bronPlek.st;
    if (fout != 0 || sb.st_mode == 0 || S_ISDIR(sb.st_mode)) return false;

    platform::TPlek doelPlek;
    int doelFout = doel.empty() ? ENOENT : platform::TGedeeldeMap::Bereik(platform::SysteemPad(doel), doelPlek, &waar);
    const bool doelBestaat = doelFout == 0 && doelPlek.st.st_mode != 0;
    if (doelBestaat && soort == EKopie::AlleenAlsAfwezig) return false;
    if (doelFout) throw EVynFouten(RedenBij(doelFout, waar));
    if (doelBestaat && platform::ZelfdeBestand(doelPlek.st, sb)) throw EVynFouten("Bron en doel zijn hetzelfde bestand.");

    platform::TFd in;
    if (const int f = platform::OpenGewoonBestand(bronPlek, in, &sb)) GooiSysteemFout(f);
    // Newer by the source as opened, not by another look at its name.
    if (doelBestaat && soort == EKopie::AlsNieuwer && !Ouder(doelPlek.st, sb)) return true;
    platform::TVeiligOpslaan kopie;
    kopie.vul = [&](int uit) {
      char buffer[65536];
      for (;;) {
        ssize_t n = ::read(in.fd, buffer, sizeof buffer);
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
    if (const int f = platform::SchrijfVeilig(doelPlek, kopie)) GooiSysteemFout(f);
    return true;
  } catch (const std::exception& e) {
    return TUitkomst::Fout("Fout bij kopiëren bestand:"_w + "\r\n" + bron + "\r\n" + e.what());
  }
}

}  // namespace

TUitkomstMet<bool> KopieerBestand(const std::string& bron, const std::string& doel, bool alleenAlsAfwezig) {
  return Kopieer(bron, doel, alleenAlsAfwezig ? EKopie::AlleenAlsAfwezig : EKopie::Altijd);
}

TUitkomstMet<bool> KopieerAlsNieuwer(const std::string& bron, const std::string& doel) {
  return Kopieer(bron, doel, EKopie::AlsNieuwer);
}

bool IsNieuwer(const std::string& bron, const std::string& doel) {
  struct stat sb {}, sd {};
  if (bron.empty() || platform::Status(Utf8(bron), sb) != 0) return false;
  if (doel.empty() || platform::Status(Utf8(doel), sd) != 0) return true;
  return Ouder(sd, sb);
}

bool VerwijderBestand(const std::string& bestand, std::string& foutTekst) {
  foutTekst.clear();
  if (bestand.empty()) return true;
  // The name is removed in its folder, reached once; a link at the name is
  // removed itself, never where it leads.
  platform::TGedeeldeMap map;
  std::string naam, waar;
  struct stat st {};
  int fout = platform::TGedeeldeMap::OpenVan(Utf8(bestand), map, naam, false, &waar);
  if (fout == 0) fout = map.Kijk(naam, st);
  if (fout == ENOENT) return true;
  if (fout) {
    foutTekst = RedenBij(fout, waar);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    foutTekst = platform::SysteemFoutTekst(EISDIR);
    return false;
  }
  // A read-only file is meant to be deletable by its owner here; clear the
  // attribute first, but only of a file that has no other name: the rights of
  // a file someone linked here stay theirs. By the file opened, never by the
  // name, which may be a link by then.
  if (S_ISREG(st.st_mode) && st.st_nlink == 1 && (st.st_mode & S_IWUSR) == 0) {
    platform::TGedeeldBestand b;
    if (map.OpenBestand(naam, O_RDONLY, platform::TEis{true, false}, b) == 0 && platform::ZelfdeBestand(b.St(), st))
      ::fchmod(b.Fd(), (b.St().st_mode & 07777) | SchrijfBits());
  }
  fout = map.Verwijder(naam, st);
  if (fout == 0 || fout == ENOENT) return true;
  foutTekst = platform::SysteemFoutTekst(fout);
  return map.Kijk(naam, st) == ENOENT;
}

bool VerwijderBestandStil(const std::string& bestand) {
  std::string fout;
  return VerwijderBestand(bestand, fout);
}

namespace {

// Writes the bytes atomically to doel (a system path, or a file reached before).
template <class TDoel>
bool SchrijfBytes(const TDoel& doel, const std::string& bytes, std::string& foutTekst, TBekendeVersie* versie) {
  foutTekst.clear();
  platform::TVeiligOpslaan opslag;
  opslag.vul = [&](int fd) { return platform::SchrijfAlles(fd, bytes.data(), bytes.size()) ? 0 : errno; };
  struct stat geschreven {};
  if (const int fout = platform::SchrijfVeilig(doel, opslag, &geschreven)) {
    foutTekst = platform::SysteemFoutTekst(fout);
    return false;
  }
  if (versie) versie->Onthoud(StempelVan(geschreven, bytes));
  return true;
}

}  // namespace

bool SchrijfBestandVeilig(const std::string& bestand, const std::string& bytes, std::string& foutTekst,
                          TBekendeVersie* versie) {
  return SchrijfBytes(platform::SysteemPad(bestand), bytes, foutTekst, versie);
}

bool SchrijfBestandVeilig(const platform::TPlek& plek, const std::string& bytes, std::string& foutTekst,
                          TBekendeVersie* versie) {
  return SchrijfBytes(plek, bytes, foutTekst, versie);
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
