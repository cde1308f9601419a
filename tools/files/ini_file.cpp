#include "tools/files/ini_file.h"

#include "platform/file_io.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_set>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/mounts.h"
#include "platform/personal_folder.h"
#include "platform/shared_folder.h"
#include "tools/core/errors.h"
#include "tools/core/report_slot.h"
#include "tools/files/files.h"
#include "tools/files/ini_held_saves.h"
#include "tools/text/numbers.h"

namespace vyn {
namespace {

bool isBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlanco(s[b])) ++b;
  while (e > b && isBlanco(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool gelijk(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (cp::hoofdletter(a[i]) != cp::hoofdletter(b[i])) return false;
  return true;
}

enum class Soort { Overig, Sectie, Sleutel };

// One line taken apart; the views point into the line.
struct Ontleed {
  Soort soort = Soort::Overig;
  std::string_view naam;      // section or key name
  std::string_view waarde;    // trimmed value of a key line
  std::size_t waardePos = 0;  // where the value starts in the line
};

Ontleed ontleed(std::string_view regel) {
  Ontleed o;
  std::size_t b = 0;
  while (b < regel.size() && isBlanco(regel[b])) ++b;
  if (b == regel.size()) return o;
  if (regel[b] == '[') {
    std::size_t sluit = regel.rfind(']');
    if (sluit != std::string_view::npos && sluit > b) {
      o.soort = Soort::Sectie;
      o.naam = trim(regel.substr(b + 1, sluit - b - 1));
    }
    return o;
  }
  if (regel[b] == ';') return o;
  std::size_t is = regel.find('=', b);
  if (is == std::string_view::npos) return o;
  o.naam = trim(regel.substr(b, is - b));
  if (o.naam.empty()) return o;
  o.soort = Soort::Sleutel;
  std::size_t w = is + 1;
  while (w < regel.size() && isBlanco(regel[w])) ++w;
  o.waardePos = w;
  o.waarde = trim(regel.substr(w));
  return o;
}

std::string zonderAanhalingstekens(std::string_view w) {
  if (w.size() >= 2 && (w.front() == '"' || w.front() == '\'') && w.back() == w.front()) w = w.substr(1, w.size() - 2);
  return std::string(w);
}

// Names each once, the first spelling kept; a hash set of the names without
// regard to case keeps this linear for files with very many sections or keys.
// The names are views into the text, which outlives the listing.
struct HashZonderCase {
  std::size_t operator()(std::string_view s) const {
    std::size_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(cp::hoofdletter(c))) * 1099511628211ull;
    return h;
  }
};
struct GelijkZonderCase {
  bool operator()(std::string_view a, std::string_view b) const { return gelijk(a, b); }
};

class TUniekeNamen {
 public:
  void voegToe(std::string_view naam) {
    if (gezien_.insert(naam).second) lijst_.emplace_back(naam);
  }
  std::vector<std::string> lijst() && { return std::move(lijst_); }

 private:
  std::unordered_set<std::string_view, HashZonderCase, GelijkZonderCase> gezien_;
  std::vector<std::string> lijst_;
};

std::string systeemFout(int fout) { return platform::SysteemFoutTekst(fout); }

}  // namespace

void ControleerIniTekst(const std::string& tekst) {
  for (const char c : tekst) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7f) throw EVynFouten("Ongeldig teken (regeleinde, nul of ander stuurteken) in een instelling");
  }
}

void ControleerIniSleutel(const std::string& sleutel) {
  ControleerIniTekst(sleutel);
  // The name must read back as itself: a line "name=value" whose name starts
  // a section or a comment, holds '=' or loses blanks would not.
  const std::string_view naam = trim(sleutel);
  if (naam.empty() || naam.size() != sleutel.size() || naam.front() == '[' || naam.front() == ';' ||
      naam.find('=') != std::string_view::npos)
    throw EVynFouten("Ongeldige sleutelnaam \"" + sleutel + "\" in een instelling");
}

void ControleerIniSectie(const std::string& sectie) {
  ControleerIniTekst(sectie);
  // A header "[ name ]" reads as "name": a write under the name with its
  // blanks would find no section, add one at every write and never read back.
  if (trim(sectie).size() != sectie.size())
    throw EVynFouten("Ongeldige sectienaam \"" + sectie + "\" in een instelling");
}

namespace {
const std::string kUtf8Bom = "\xEF\xBB\xBF";
}  // namespace

TIniTekst::TIniTekst(std::string bytes) : bron_(std::move(bytes)) {
  // A byte-order mark is no part of the first line; it is written back in front.
  if (bron_.rfind(kUtf8Bom, 0) == 0) {
    bom_ = true;
    bron_.erase(0, kUtf8Bom.size());
  } else if (bron_.rfind("\xFF\xFE", 0) == 0 || bron_.rfind("\xFE\xFF", 0) == 0) {
    utf16_ = true;
    return;
  }
  // NUL bytes after the text are no line: an earlier version killed while it
  // rewrote the file in place left them.
  const std::size_t eind = bron_.find_last_not_of('\0');
  bron_.resize(eind == std::string::npos ? 0 : eind + 1);
}

template <class F>
void TIniTekst::voorElkeRegel(F&& f) const {
  // Its bytes are no lines of ours: read as single bytes, a UTF-16 text could
  // still show a section or a key that its writer never meant.
  if (utf16_) return;
  if (opgesplitst_) {
    for (const auto& r : regels_)
      if (!f(std::string_view(r.tekst))) return;
    return;
  }
  // Unchanged: straight over the bytes, without a copy of every line.
  const std::string_view b(bron_);
  std::size_t pos = 0;
  while (pos < b.size()) {
    std::size_t lf = b.find('\n', pos);
    std::size_t eind = lf == std::string_view::npos ? b.size() : lf;
    if (lf != std::string_view::npos && eind > pos && b[eind - 1] == '\r') --eind;
    if (!f(b.substr(pos, eind - pos))) return;
    pos = lf == std::string_view::npos ? b.size() : lf + 1;
  }
}

void TIniTekst::splits() {
  if (opgesplitst_) return;
  const std::string_view b(bron_);
  std::size_t pos = 0;
  while (pos < b.size()) {
    std::size_t lf = b.find('\n', pos);
    Regel r;
    if (lf == std::string_view::npos) {
      r.tekst = b.substr(pos);
      pos = b.size();
    } else {
      std::size_t eind = lf;
      if (eind > pos && b[eind - 1] == '\r') --eind;
      r.tekst = b.substr(pos, eind - pos);
      r.einde = eind < lf ? "\r\n" : "\n";
      pos = lf + 1;
    }
    regels_.push_back(std::move(r));
  }
  bron_.clear();
  bron_.shrink_to_fit();
  opgesplitst_ = true;
}

std::string TIniTekst::bytes() const {
  if (!opgesplitst_) return bom_ ? kUtf8Bom + bron_ : bron_;
  std::string uit = bom_ ? kUtf8Bom : std::string();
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

void TIniTekst::voorElkeSleutel(const std::string& sectie,
                                const std::function<bool(std::string_view, std::string_view)>& f) const {
  // Only the first section of that name counts, as with the profile functions.
  enum { Ervoor, Binnen } stand = Ervoor;
  voorElkeRegel([&](std::string_view regel) {
    Ontleed o = ontleed(regel);
    if (o.soort == Soort::Sectie) {
      if (stand == Binnen) return false;
      if (gelijk(o.naam, sectie)) stand = Binnen;
      return true;
    }
    if (stand == Binnen && o.soort == Soort::Sleutel) return f(o.naam, o.waarde);
    return true;
  });
}

std::optional<std::string> TIniTekst::waarde(const std::string& sectie, const std::string& sleutel) const {
  std::optional<std::string> uit;
  voorElkeSleutel(sectie, [&](std::string_view naam, std::string_view waarde) {
    if (!gelijk(naam, sleutel)) return true;
    uit = zonderAanhalingstekens(waarde);
    return false;
  });
  return uit;
}

bool TIniTekst::heeftSectie(const std::string& sectie) const {
  bool gevonden = false;
  voorElkeRegel([&](std::string_view regel) {
    Ontleed o = ontleed(regel);
    gevonden = o.soort == Soort::Sectie && gelijk(o.naam, sectie);
    return !gevonden;
  });
  return gevonden;
}

std::vector<std::string> TIniTekst::sleutels(const std::string& sectie) const {
  TUniekeNamen uit;
  voorElkeSleutel(sectie, [&](std::string_view naam, std::string_view) {
    uit.voegToe(naam);
    return true;
  });
  return std::move(uit).lijst();
}

std::vector<std::string> TIniTekst::sleutelWaarden(const std::string& sectie) const {
  std::vector<std::string> uit;
  voorElkeSleutel(sectie, [&](std::string_view naam, std::string_view waarde) {
    std::string r(naam);
    r += '=';
    r += waarde;
    uit.push_back(std::move(r));
    return true;
  });
  return uit;
}

std::vector<std::string> TIniTekst::secties() const {
  TUniekeNamen uit;
  voorElkeRegel([&](std::string_view regel) {
    Ontleed o = ontleed(regel);
    if (o.soort == Soort::Sectie) uit.voegToe(o.naam);
    return true;
  });
  return std::move(uit).lijst();
}

void TIniTekst::voegIn(std::size_t pos, std::string tekst) {
  // A last line without a line end gets one before anything follows it.
  if (pos > 0 && regels_[pos - 1].einde.empty()) regels_[pos - 1].einde = "\r\n";
  regels_.insert(regels_.begin() + static_cast<long>(pos), Regel{std::move(tekst), "\r\n"});
}

void TIniTekst::schrijf(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
  ControleerIniSectie(sectie);
  ControleerIniSleutel(sleutel);
  ControleerIniTekst(waarde);
  splits();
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
  splits();
  long kop = zoekSectie(sectie);
  if (kop < 0) return false;
  long i = zoekSleutel(static_cast<std::size_t>(kop), sleutel);
  if (i < 0) return false;
  regels_.erase(regels_.begin() + i);
  return true;
}

bool TIniTekst::wisSectie(const std::string& sectie) {
  // Every section of that name goes, in one pass over the lines.
  if (!heeftSectie(sectie)) return false;
  splits();
  bool binnen = false;
  std::vector<Regel> blijft;
  blijft.reserve(regels_.size());
  for (auto& r : regels_) {
    Ontleed o = ontleed(r.tekst);
    if (o.soort == Soort::Sectie) binnen = gelijk(o.naam, sectie);
    if (!binnen) blijft.push_back(std::move(r));
  }
  regels_ = std::move(blijft);
  return true;
}

// ---------------------------------------------------------------------------

namespace {

// The saves held by TIniUitstel: one file, its bytes once saved, and the
// place the file was reached at when it was first read or written, through
// which the held bytes are saved. The news worker may read settings too.
struct TUitgesteld {
  std::mutex slot;
  int diepte = 0;
  std::string naam;
  std::optional<std::string> bytes;
  std::shared_ptr<const platform::TPlek> plek;
};

TUitgesteld& Uitgesteld() {
  static TUitgesteld u;
  return u;
}

// The settings files of a personal folder that may not be used: kept in
// memory only, and the first change said once not to be kept.
struct TInGeheugen {
  std::mutex slot;
  std::map<std::string, std::string> bytes;
  bool melden = false;  // changes are the user's now, not the start's or the end's
  bool gemeld = false;
};

TInGeheugen& InGeheugen() {
  static TInGeheugen g;
  return g;
}

// The layer's one rule: a file in the refused personal folder.
bool InGeweigerdeMap(const std::string& naam) {
  return platform::EigenMapWeigering(platform::SysteemPad(naam)) != 0;
}

// The file's bytes when it is kept in memory; nothing for a file on disk.
std::optional<std::string> UitGeheugen(const std::string& naam) {
  if (!InGeweigerdeMap(naam)) return std::nullopt;
  TInGeheugen& g = InGeheugen();
  std::lock_guard<std::mutex> l(g.slot);
  return g.bytes[naam];
}

bool NaarGeheugen(const std::string& naam, const std::string& bytes) {
  if (!InGeweigerdeMap(naam)) return false;
  TInGeheugen& g = InGeheugen();
  bool melden = false;
  {
    std::lock_guard<std::mutex> l(g.slot);
    std::string& oud = g.bytes[naam];
    melden = g.melden && oud != bytes && !std::exchange(g.gemeld, true);
    oud = bytes;
  }
  // Else a dialog would say it was saved, and it is gone at the end.
  if (melden)
    RapporteerMelding("Gewijzigde instellingen worden niet bewaard in\r\n" + naam +
                          ":\r\nde map met persoonlijke instellingen wordt niet gebruikt (zie de melding bij het "
                          "starten).\r\nWat u wijzigt, geldt tot het programma stopt.",
                      TMsgDlgType::mtWarning, mbOK);
  return true;
}

// The file reached for one read and the write after it.
int Bereik(const std::string& naam, std::shared_ptr<const platform::TPlek>& plek) {
  if (plek) return 0;
  auto p = std::make_shared<platform::TPlek>();
  if (const int fout = platform::TGedeeldeMap::Bereik(platform::SysteemPad(naam), *p)) return fout;
  plek = std::move(p);
  return 0;
}

// Saves the bytes through plek (reached here when not yet).
void BewaarBytes(const std::string& naam, std::shared_ptr<const platform::TPlek>& plek, const std::string& bytes) {
  int fout = Bereik(naam, plek);
  if (fout == 0)
    fout = platform::WijzigGedeeldBestand(*plek, TIniFile::MaxBestandsGrootte,
                                          [&](const std::string*, std::optional<std::string>& nieuw) {
                                            nieuw = bytes;
                                            return 0;
                                          });
  if (fout) throw EVynFouten("Kan instellingenbestand " + naam + " niet schrijven: " + platform::SysteemFoutTekst(fout));
}

}  // namespace

TIniUitstel::TIniUitstel(const std::string& bestand,
                                                 std::function<void(const std::string&)> bijFout)
    : bijFout_(std::move(bijFout)) {
  TUitgesteld& u = Uitgesteld();
  std::lock_guard<std::mutex> l(u.slot);
  if (u.diepte == 0) {
    u.naam = bestand;
    u.bytes.reset();
    u.plek.reset();
    buitenste_ = true;
  } else if (u.naam != bestand) {
    return;
  }
  ++u.diepte;
  telt_ = true;
}

TIniUitstel::~TIniUitstel() {
  if (!telt_) return;
  BewaarNu();
  TUitgesteld& u = Uitgesteld();
  std::lock_guard<std::mutex> l(u.slot);
  if (--u.diepte == 0) {
    u.naam.clear();
    u.plek.reset();
  }
}

void TIniUitstel::BewaarNu() {
  if (!buitenste_) return;
  TUitgesteld& u = Uitgesteld();
  std::optional<std::string> bytes;
  std::string naam;
  std::shared_ptr<const platform::TPlek> plek;
  {
    std::lock_guard<std::mutex> l(u.slot);
    bytes.swap(u.bytes);
    naam = u.naam;
    plek = u.plek;
  }
  if (!bytes) return;
  try {
    BewaarBytes(naam, plek, *bytes);
  } catch (const EVynFouten&) {
    if (bijFout_) bijFout_(naam);
  }
}

void MeldNietBewaardeWijzigingen(bool aan) {
  TInGeheugen& g = InGeheugen();
  std::lock_guard<std::mutex> l(g.slot);
  g.melden = aan;
}

void VergeetIniBestandenInGeheugen() {
  TInGeheugen& g = InGeheugen();
  std::lock_guard<std::mutex> l(g.slot);
  g.bytes.clear();
  g.gemeld = false;
}

TIniFile::TIniFile(std::string bestandsNaam) : naam_(std::move(bestandsNaam)) {}

namespace {

// The changes of the file go to disk at once: it is not kept in memory, and
// its saves are not held.
bool SchrijftMeteen(const std::string& naam) {
  if (InGeweigerdeMap(naam)) return false;
  TUitgesteld& u = Uitgesteld();
  std::lock_guard<std::mutex> l(u.slot);
  return !(u.diepte > 0 && u.naam == naam);
}

void WeigerUtf16(const std::string& naam, const TIniTekst& tekst) {
  // Our lines are single bytes: written into a UTF-16 file they would spoil it.
  if (tekst.IsUtf16())
    throw EVynFouten("Kan instellingenbestand " + naam +
                     " niet schrijven: het bestand is in UTF-16 opgeslagen. Sla het op als ANSI-tekst.");
}

// What this run read of each settings file on disk: its last whole version,
// and whether it was told that the file could not be read.
struct TGelezen {
  std::mutex slot;
  std::map<std::string, std::string> laatste;
  std::set<std::string> gemeld;
};

TGelezen& Gelezen() {
  static TGelezen g;
  return g;
}

void OnthoudGelezen(const std::string& naam, const std::string& bytes) {
  TGelezen& g = Gelezen();
  std::lock_guard<std::mutex> l(g.slot);
  g.laatste[naam] = bytes;
}

// A file that a colleague held while it kept changing: read as the last
// whole version this run read of it (else empty), and told once a run.
TIniTekst AlsLaatstGelezen(const std::string& naam, int fout) {
  TGelezen& g = Gelezen();
  std::string bytes;
  bool melden = false;
  {
    std::lock_guard<std::mutex> l(g.slot);
    if (const auto it = g.laatste.find(naam); it != g.laatste.end()) bytes = it->second;
    melden = g.gemeld.insert(naam).second;
  }
  if (melden) RapporteerFout("Kan instellingenbestand " + naam + " niet lezen: " + systeemFout(fout));
  return TIniTekst(std::move(bytes));
}

// The file's lines: the held ones while its saves are held, else read
// through plek (reached here when not yet). A missing file is empty.
TIniTekst LeesVan(const std::string& naam, bool voorSchrijven, std::shared_ptr<const platform::TPlek>& plek) {
  if (std::optional<std::string> bytes = UitGeheugen(naam)) return TIniTekst(std::move(*bytes));
  {
    TUitgesteld& u = Uitgesteld();
    std::lock_guard<std::mutex> l(u.slot);
    if (u.diepte > 0 && u.naam == naam) {
      if (u.bytes) return TIniTekst(*u.bytes);
      if (!plek) plek = u.plek;
    }
  }
  std::string bytes;
  int nr = Bereik(naam, plek);
  if (nr == 0) {
    // Held for reading: a colleague's rewrite in place is never read half way.
    nr = platform::LeesGedeeldBestand(*plek, TIniFile::MaxBestandsGrootte, bytes);
    TUitgesteld& u = Uitgesteld();
    std::lock_guard<std::mutex> l(u.slot);
    if (u.diepte > 0 && u.naam == naam && !u.plek) u.plek = plek;
  }
  if (nr == 0 || nr == ENOENT) {
    OnthoudGelezen(naam, bytes);
    return TIniTekst(std::move(bytes));
  }
  if (voorSchrijven) throw EVynFouten("Kan instellingenbestand " + naam + " niet lezen: " + systeemFout(nr));
  if (nr == platform::FoutInGebruik) return AlsLaatstGelezen(naam, nr);
  return TIniTekst();
}

// Changes the file on disk as one whole: no colleague's change comes between
// its reading and its writing.
void WijzigOpSchijf(const std::string& naam, std::shared_ptr<const platform::TPlek>& plek,
                    const std::function<bool(TIniTekst&)>& wijzig) {
  bool gelezen = false;
  int nietTeruggezet = 0;
  int fout = Bereik(naam, plek);
  if (fout == 0)
    fout = platform::WijzigGedeeldBestand(
        *plek, TIniFile::MaxBestandsGrootte,
        [&](const std::string* oud, std::optional<std::string>& nieuw) {
          gelezen = true;
          TIniTekst t(oud ? *oud : std::string());
          if (!wijzig(t)) return 0;
          WeigerUtf16(naam, t);
          nieuw = t.bytes();
          return 0;
        },
        nullptr, &nietTeruggezet);
  if (fout == 0) return;
  // A file that stands but cannot be read is never replaced by one holding only the change.
  if (!gelezen && fout != ENOENT && fout != platform::FoutInGebruik)
    throw EVynFouten("Kan instellingenbestand " + naam + " niet lezen: " + systeemFout(fout));
  std::string tekst = "Kan instellingenbestand " + naam + " niet schrijven: " + systeemFout(fout);
  if (nietTeruggezet != 0) tekst += " De oude inhoud kon niet worden teruggezet: " + systeemFout(nietTeruggezet);
  throw EVynFouten(tekst);
}

void BewaarNaar(const std::string& naam, const TIniTekst& tekst, std::shared_ptr<const platform::TPlek>& plek) {
  WeigerUtf16(naam, tekst);
  if (NaarGeheugen(naam, tekst.bytes())) return;
  {
    TUitgesteld& u = Uitgesteld();
    std::lock_guard<std::mutex> l(u.slot);
    if (u.diepte > 0 && u.naam == naam) {
      u.bytes = tekst.bytes();
      if (!u.plek) u.plek = plek;
      return;
    }
  }
  BewaarBytes(naam, plek, tekst.bytes());
}

}  // namespace

TIniTekst TIniFile::lees(bool voorSchrijven) const {
  std::shared_ptr<const platform::TPlek> plek;
  return LeesVan(naam_, voorSchrijven, plek);
}

void TIniFile::BewaarTekst(const TIniTekst& tekst) const {
  std::shared_ptr<const platform::TPlek> plek;
  BewaarNaar(naam_, tekst, plek);
}

void TIniFile::Werk(const std::function<bool(TIniTekst&)>& wijzig) const {
  std::shared_ptr<const platform::TPlek> plek;
  if (SchrijftMeteen(naam_)) return WijzigOpSchijf(naam_, plek, wijzig);
  TIniTekst t = LeesVan(naam_, true, plek);
  if (wijzig(t)) BewaarNaar(naam_, t, plek);
}

std::string TIniFile::ReadString(const std::string& sectie, const std::string& sleutel, const std::string& standaard) {
  auto w = lees().waarde(sectie, sleutel);
  if (!w) return standaard;
  if (w->size() > MaxWaardeLengte) w->resize(MaxWaardeLengte);
  return *w;
}

void TIniFile::WriteString(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
  Werk([&](TIniTekst& t) {
    const std::string voor = t.bytes();
    t.schrijf(sectie, sleutel, waarde);
    // The value it already holds: the file stays as it is. A program start
    // writes some twenty keys, each save flushed to disk.
    return !(t.bytes() == voor && !voor.empty());
  });
}

void TIniFile::ReadSection(const std::string& sectie, std::vector<std::string>& lijst) { lijst = lees().sleutels(sectie); }

void TIniFile::ReadSections(std::vector<std::string>& lijst) { lijst = lees().secties(); }

void TIniFile::ReadSectionValues(const std::string& sectie, std::vector<std::string>& lijst) {
  lijst = lees().sleutelWaarden(sectie);
}

void TIniFile::DeleteKey(const std::string& sectie, const std::string& sleutel) {
  Werk([&](TIniTekst& t) { return t.verwijderSleutel(sectie, sleutel); });
}

void TIniFile::EraseSection(const std::string& sectie) {
  Werk([&](TIniTekst& t) { return t.wisSectie(sectie); });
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
  static constexpr char vorm[] = "00-00-0000 00:00:00";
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
