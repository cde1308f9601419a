#include "tools/files/ini_file.h"

#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/mounts.h"
#include "tools/core/errors.h"
#include "tools/text/numbers.h"

namespace vyn {
namespace {

bool isBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlanco(s[b])) ++b;
  while (e > b && isBlanco(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool gelijk(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (cp::hoofdletter(a[i]) != cp::hoofdletter(b[i])) return false;
  return true;
}

enum class Soort { Overig, Sectie, Sleutel };

struct Ontleed {
  Soort soort = Soort::Overig;
  std::string naam;       // section or key name
  std::string waarde;     // trimmed value of a key line
  std::size_t waardePos;  // where the value starts in the line
};

Ontleed ontleed(const std::string& regel) {
  Ontleed o;
  std::size_t b = 0;
  while (b < regel.size() && isBlanco(regel[b])) ++b;
  if (b == regel.size()) return o;
  if (regel[b] == '[') {
    std::size_t sluit = regel.rfind(']');
    if (sluit != std::string::npos && sluit > b) {
      o.soort = Soort::Sectie;
      o.naam = trim(regel.substr(b + 1, sluit - b - 1));
    }
    return o;
  }
  if (regel[b] == ';') return o;
  std::size_t is = regel.find('=', b);
  if (is == std::string::npos) return o;
  o.naam = trim(regel.substr(b, is - b));
  if (o.naam.empty()) return o;
  o.soort = Soort::Sleutel;
  std::size_t w = is + 1;
  while (w < regel.size() && isBlanco(regel[w])) ++w;
  o.waardePos = w;
  o.waarde = trim(regel.substr(w));
  return o;
}

std::string zonderAanhalingstekens(std::string w) {
  if (w.size() >= 2 && (w.front() == '"' || w.front() == '\'') && w.back() == w.front()) return w.substr(1, w.size() - 2);
  return w;
}

void voegUniekToe(std::vector<std::string>& lijst, const std::string& naam) {
  for (const auto& n : lijst)
    if (gelijk(n, naam)) return;
  lijst.push_back(naam);
}

std::string systeemFout(int fout) { return platform::SysteemFoutTekst(fout); }

}  // namespace

void ControleerIniTekst(const std::string& tekst) {
  if (tekst.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
    throw EVynFouten("Ongeldig teken (regeleinde of nul) in een instelling");
}

TIniTekst::TIniTekst(const std::string& bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t lf = bytes.find('\n', pos);
    Regel r;
    if (lf == std::string::npos) {
      r.tekst = bytes.substr(pos);
      pos = bytes.size();
    } else {
      std::size_t eind = lf;
      if (eind > pos && bytes[eind - 1] == '\r') --eind;
      r.tekst = bytes.substr(pos, eind - pos);
      r.einde = bytes.substr(eind, lf + 1 - eind);
      pos = lf + 1;
    }
    regels_.push_back(std::move(r));
  }
}

std::string TIniTekst::bytes() const {
  std::string uit;
  for (const auto& r : regels_) {
    uit += r.tekst;
    uit += r.einde;
  }
  return uit;
}

long TIniTekst::zoekSectie(const std::string& sectie) const {
  for (std::size_t i = 0; i < regels_.size(); ++i) {
    Ontleed o = ontleed(regels_[i].tekst);
    if (o.soort == Soort::Sectie && gelijk(o.naam, sectie)) return static_cast<long>(i);
  }
  return -1;
}

std::size_t TIniTekst::sectieEinde(std::size_t kop) const {
  for (std::size_t i = kop + 1; i < regels_.size(); ++i)
    if (ontleed(regels_[i].tekst).soort == Soort::Sectie) return i;
  return regels_.size();
}

long TIniTekst::zoekSleutel(std::size_t kop, const std::string& sleutel) const {
  std::size_t eind = sectieEinde(kop);
  for (std::size_t i = kop + 1; i < eind; ++i) {
    Ontleed o = ontleed(regels_[i].tekst);
    if (o.soort == Soort::Sleutel && gelijk(o.naam, sleutel)) return static_cast<long>(i);
  }
  return -1;
}

std::optional<std::string> TIniTekst::waarde(const std::string& sectie, const std::string& sleutel) const {
  long kop = zoekSectie(sectie);
  if (kop < 0) return std::nullopt;
  long i = zoekSleutel(static_cast<std::size_t>(kop), sleutel);
  if (i < 0) return std::nullopt;
  return zonderAanhalingstekens(ontleed(regels_[static_cast<std::size_t>(i)].tekst).waarde);
}

bool TIniTekst::heeftSectie(const std::string& sectie) const { return zoekSectie(sectie) >= 0; }

void TIniTekst::voorElkeSleutel(const std::string& sectie,
                                const std::function<void(const std::string&, const std::string&)>& f) const {
  long kop = zoekSectie(sectie);
  if (kop < 0) return;
  std::size_t eind = sectieEinde(static_cast<std::size_t>(kop));
  for (std::size_t i = static_cast<std::size_t>(kop) + 1; i < eind; ++i) {
    Ontleed o = ontleed(regels_[i].tekst);
    if (o.soort == Soort::Sleutel) f(o.naam, o.waarde);
  }
}

std::vector<std::string> TIniTekst::sleutels(const std::string& sectie) const {
  std::vector<std::string> uit;
  voorElkeSleutel(sectie, [&](const std::string& naam, const std::string&) { voegUniekToe(uit, naam); });
  return uit;
}

std::vector<std::string> TIniTekst::sleutelWaarden(const std::string& sectie) const {
  std::vector<std::string> uit;
  voorElkeSleutel(sectie, [&](const std::string& naam, const std::string& waarde) { uit.push_back(naam + "=" + waarde); });
  return uit;
}

std::vector<std::string> TIniTekst::secties() const {
  std::vector<std::string> uit;
  for (const auto& r : regels_) {
    Ontleed o = ontleed(r.tekst);
    if (o.soort == Soort::Sectie) voegUniekToe(uit, o.naam);
  }
  return uit;
}

void TIniTekst::voegIn(std::size_t pos, std::string tekst) {
  // A last line without a line end gets one before anything follows it.
  if (pos > 0 && regels_[pos - 1].einde.empty()) regels_[pos - 1].einde = "\r\n";
  regels_.insert(regels_.begin() + static_cast<long>(pos), Regel{std::move(tekst), "\r\n"});
}

void TIniTekst::schrijf(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
  ControleerIniTekst(sectie);
  ControleerIniTekst(sleutel);
  ControleerIniTekst(waarde);
  long kop = zoekSectie(sectie);
  if (kop < 0) {
    if (!regels_.empty() && !trim(regels_.back().tekst).empty()) voegIn(regels_.size(), "");
    voegIn(regels_.size(), "[" + sectie + "]");
    voegIn(regels_.size(), sleutel + "=" + waarde);
    return;
  }
  long i = zoekSleutel(static_cast<std::size_t>(kop), sleutel);
  if (i >= 0) {
    Regel& r = regels_[static_cast<std::size_t>(i)];
    r.tekst = r.tekst.substr(0, ontleed(r.tekst).waardePos) + waarde;
    return;
  }
  // After the section's last key, so comments that lead into the next section stay there.
  std::size_t pos = static_cast<std::size_t>(kop) + 1;
  std::size_t eind = sectieEinde(static_cast<std::size_t>(kop));
  for (std::size_t j = pos; j < eind; ++j)
    if (ontleed(regels_[j].tekst).soort == Soort::Sleutel) pos = j + 1;
  voegIn(pos, sleutel + "=" + waarde);
}

bool TIniTekst::verwijderSleutel(const std::string& sectie, const std::string& sleutel) {
  long kop = zoekSectie(sectie);
  if (kop < 0) return false;
  long i = zoekSleutel(static_cast<std::size_t>(kop), sleutel);
  if (i < 0) return false;
  regels_.erase(regels_.begin() + i);
  return true;
}

bool TIniTekst::wisSectie(const std::string& sectie) {
  bool gewist = false;
  for (long kop = zoekSectie(sectie); kop >= 0; kop = zoekSectie(sectie)) {
    std::size_t eind = sectieEinde(static_cast<std::size_t>(kop));
    regels_.erase(regels_.begin() + kop, regels_.begin() + static_cast<long>(eind));
    gewist = true;
  }
  return gewist;
}

// ---------------------------------------------------------------------------

TIniFile::TIniFile(std::string bestandsNaam) : naam_(std::move(bestandsNaam)) {}

TIniTekst TIniFile::lees(bool voorSchrijven) const {
  auto mislukt = [&](int nr) {
    if (!voorSchrijven) return TIniTekst();
    throw EVynFouten("Kan instellingenbestand " + naam_ + " niet lezen: " + systeemFout(nr));
  };
  int fd = ::open(platform::SysteemPad(naam_).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? TIniTekst() : mislukt(errno);
  std::string bytes;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      bytes.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      int nr = errno;
      ::close(fd);
      return mislukt(nr);
    }
  }
  ::close(fd);
  return TIniTekst(bytes);
}

namespace {

bool schrijfAlles(int fd, const std::string& bytes) { return platform::SchrijfAlles(fd, bytes.data(), bytes.size()); }

enum class Opslag { Klaar, Geweigerd, Mislukt };

// Writes through a temporary file in the same folder and renames it over the
// old one. Geweigerd: the folder does not let us make or rename files there
// (while the file itself may be writable); errno tells why.
Opslag bewaarAtomair(const std::string& naam, const std::string& bytes, const struct stat* oud) {
  auto geweigerd = [](int fout) { return fout == EACCES || fout == EPERM; };
  platform::TTijdelijkBestand tijdelijk(naam);
  int fout = tijdelijk.OpenFout();
  if (!fout && ::fchmod(tijdelijk.fd(), oud ? (oud->st_mode & 07777) : (0666 & ~platform::HuidigMasker())) != 0)
    fout = errno;
  if (!fout) fout = tijdelijk.Schrijf(bytes.data(), bytes.size());
  // Only a refusal to create or rename counts as the folder's; a failed write is a plain failure.
  if (fout) {
    errno = fout;
    return fout == tijdelijk.OpenFout() && geweigerd(fout) ? Opslag::Geweigerd : Opslag::Mislukt;
  }
  fout = tijdelijk.Vervang(naam);
  if (!fout) return Opslag::Klaar;
  errno = fout;
  return geweigerd(fout) ? Opslag::Geweigerd : Opslag::Mislukt;
}

}  // namespace

void TIniFile::bewaar(const TIniTekst& tekst) const {
  const std::string bytes = tekst.bytes();
  std::string pad = platform::SysteemPad(naam_);
  // A linked settings file is written where it really lies, not replaced by a copy.
  if (char* echt = ::realpath(pad.c_str(), nullptr)) {
    pad = echt;
    std::free(echt);
  }
  auto fout = [&](int nr) { return EVynFouten("Kan instellingenbestand " + naam_ + " niet schrijven: " + systeemFout(nr)); };
  struct stat st {};
  bool bestaat = ::stat(pad.c_str(), &st) == 0;
  // A file without any write bit counts as read-only, also for root, as the
  // read-only attribute did.
  if (bestaat && ((st.st_mode & 0222) == 0 || ::access(pad.c_str(), W_OK) != 0)) throw fout(EACCES);
  switch (bewaarAtomair(pad, bytes, bestaat ? &st : nullptr)) {
    case Opslag::Klaar:
      return;
    case Opslag::Mislukt:
      throw fout(errno);
    case Opslag::Geweigerd:
      break;
  }
  // A shared file in a folder we may not write in: rewrite it in place.
  if (!bestaat) throw fout(EACCES);
  int fd = ::open(pad.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) throw fout(errno);
  bool ok = schrijfAlles(fd, bytes);
  int nr = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    nr = errno;
  }
  if (!ok) throw fout(nr);
}

std::string TIniFile::ReadString(const std::string& sectie, const std::string& sleutel, const std::string& standaard) {
  auto w = lees().waarde(sectie, sleutel);
  if (!w) return standaard;
  if (w->size() > MaxWaardeLengte) w->resize(MaxWaardeLengte);
  return *w;
}

void TIniFile::WriteString(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
  TIniTekst t = lees(true);
  t.schrijf(sectie, sleutel, waarde);
  bewaar(t);
}

void TIniFile::ReadSection(const std::string& sectie, std::vector<std::string>& lijst) { lijst = lees().sleutels(sectie); }

void TIniFile::ReadSections(std::vector<std::string>& lijst) { lijst = lees().secties(); }

void TIniFile::ReadSectionValues(const std::string& sectie, std::vector<std::string>& lijst) {
  lijst = lees().sleutelWaarden(sectie);
}

void TIniFile::DeleteKey(const std::string& sectie, const std::string& sleutel) {
  TIniTekst t = lees(true);
  if (t.verwijderSleutel(sectie, sleutel)) bewaar(t);
}

void TIniFile::EraseSection(const std::string& sectie) {
  TIniTekst t = lees(true);
  if (t.wisSectie(sectie)) bewaar(t);
}

std::int32_t TIniFile::ReadInteger(const std::string& sectie, const std::string& sleutel, std::int32_t standaard) {
  // A value that is no whole number reads as the default.
  Integer waarde = 0;
  return TekstNaarIntOk(ReadString(sectie, sleutel, ""), waarde) ? waarde : standaard;
}

void TIniFile::WriteInteger(const std::string& sectie, const std::string& sleutel, std::int32_t waarde) {
  WriteString(sectie, sleutel, std::to_string(waarde));
}

bool TIniFile::ReadBool(const std::string& sectie, const std::string& sleutel, bool standaard) {
  return ReadInteger(sectie, sleutel, standaard ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& sectie, const std::string& sleutel, bool waarde) {
  WriteString(sectie, sleutel, waarde ? "1" : "0");
}

TDateTime TIniFile::ReadDateTime(const std::string& sectie, const std::string& sleutel, TDateTime standaard) {
  const std::string t = ReadString(sectie, sleutel, "");
  static const char* vorm = "00-00-0000 00:00:00";
  if (t.size() != 19) return standaard;
  for (std::size_t i = 0; i < t.size(); ++i) {
    bool cijfer = t[i] >= '0' && t[i] <= '9';
    if (vorm[i] == '0' ? !cijfer : t[i] != vorm[i]) return standaard;
  }
  auto getal = [&](std::size_t pos, std::size_t n) { return std::atoi(t.substr(pos, n).c_str()); };
  try {
    return EncodeDate(getal(6, 4), getal(3, 2), getal(0, 2)) + EncodeTime(getal(11, 2), getal(14, 2), getal(17, 2), 0);
  } catch (const std::exception&) {
    return standaard;
  }
}

void TIniFile::WriteDateTime(const std::string& sectie, const std::string& sleutel, TDateTime waarde) {
  int j, m, d, u, n, s, ms;
  DecodeDateTime(waarde, j, m, d, u, n, s, ms);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d %02d:%02d:%02d", d, m, j, u, n, s);
  WriteString(sectie, sleutel, buf);
}

bool TIniFile::SectionExists(const std::string& sectie) {
  std::vector<std::string> l;
  ReadSection(sectie, l);
  return !l.empty();
}

bool TIniFile::ValueExists(const std::string& sectie, const std::string& sleutel) {
  std::vector<std::string> l;
  ReadSection(sectie, l);
  return std::any_of(l.begin(), l.end(), [&](const std::string& n) { return gelijk(n, sleutel); });
}

}  // namespace vyn
