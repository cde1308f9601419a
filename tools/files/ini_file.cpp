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
#include "platform/shared_file.h"
#include "platform/shared_folder.h"
#include "tools/core/errors.h"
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

// One rule decides where the reads and changes of a settings file go:
// - a file of a personal folder that may not be used lives in memory only,
//   starting empty, so that the program runs on its defaults;
// - while its saves are held (TIniUitstel), its changes wait in a list and
//   its reads see them over the file as it is; the save applies them to the
//   file as it is then, as one change;
// - otherwise every read and every change goes to the file at once, a
//   change as one whole (platform::WijzigGedeeldBestand).
// What this run last read or wrote of a file stands in for it when it
// cannot be read. What must be told goes to the settings layer, once a run
// for each file and kind.

using TRegelWijziging = std::function<bool(TIniTekst&)>;

struct TIniBestand {
  std::optional<std::string> geheugen;  // kept in memory only: its bytes
  std::optional<std::string> laatst;    // the last version read or written on disk
  std::set<TIniMelding::ESoort> gemeld;
};

struct TIniStaat {
  std::mutex slot;
  std::map<std::string, TIniBestand> bestanden;
  // The held saves: of one file, its changes in order, and the place it
  // was reached at, through which it is read and saved.
  int uitstelDiepte = 0;
  std::string uitgesteld;
  std::vector<TRegelWijziging> wijzigingen;
  std::shared_ptr<const platform::TPlek> uitstelPlek;
  // Changes kept in memory only are the user's now, not the start's or the
  // end's: the first is told once.
  bool meldNietBewaard = false;
  bool nietBewaardGemeld = false;
  TIniMeldingOntvanger ontvanger;
  std::vector<TIniMelding> wachtend;

  bool Uitgesteld(const std::string& naam) const { return uitstelDiepte > 0 && uitgesteld == naam; }
};

TIniStaat& Staat() {
  static TIniStaat s;
  return s;
}

// Hands the notice to the settings layer, once a run for the file and kind;
// kept until there is one to take it.
void Meld(TIniMelding::ESoort soort, const std::string& naam, int fout = 0) {
  TIniStaat& s = Staat();
  TIniMeldingOntvanger ontvanger;
  {
    std::lock_guard<std::mutex> l(s.slot);
    if (!s.bestanden[naam].gemeld.insert(soort).second) return;
    if (!s.ontvanger) {
      s.wachtend.push_back({soort, naam, fout});
      return;
    }
    ontvanger = s.ontvanger;
  }
  ontvanger({soort, naam, fout});
}

void Onthoud(const std::string& naam, const std::string& bytes) {
  TIniStaat& s = Staat();
  std::lock_guard<std::mutex> l(s.slot);
  s.bestanden[naam].laatst = bytes;
}

// A file in the personal folder that may not be used.
bool InGeweigerdeMap(const std::string& naam) {
  return platform::EigenMapWeigering(platform::SysteemPad(naam)) != 0;
}

// The file reached for one read and the write after it.
int Bereik(const std::string& naam, std::shared_ptr<const platform::TPlek>& plek) {
  if (plek) return 0;
  auto p = std::make_shared<platform::TPlek>();
  if (const int fout = platform::TGedeeldeMap::Bereik(platform::SysteemPad(naam), *p)) return fout;
  plek = std::move(p);
  return 0;
}

void WeigerUtf16(const std::string& naam, const TIniTekst& tekst) {
  // Our lines are single bytes: written into a UTF-16 file they would spoil it.
  if (tekst.IsUtf16())
    throw EVynFouten("Kan instellingenbestand " + naam +
                     " niet schrijven: het bestand is in UTF-16 opgeslagen. Sla het op als ANSI-tekst.");
}

// The file on disk, read through plek (reached here when not yet). A missing
// file is empty. One that cannot be read throws before a write, which would
// otherwise replace it by a file holding only the change; for a read it is
// the last version this run read or wrote of it (else empty), told once.
TIniTekst LeesVanSchijf(const std::string& naam, bool voorSchrijven, std::shared_ptr<const platform::TPlek>& plek) {
  std::string bytes;
  platform::TGedeeldVerloop verloop;
  int fout = Bereik(naam, plek);
  if (fout == 0) fout = platform::LeesGedeeldBestand(*plek, TIniFile::MaxBestandsGrootte, bytes, nullptr, &verloop);
  if (verloop.zonderSlot) Meld(TIniMelding::ESoort::ZonderSlot, naam);
  if (fout == 0 || fout == ENOENT) {
    Onthoud(naam, bytes);
    return TIniTekst(std::move(bytes));
  }
  if (voorSchrijven) throw EVynFouten("Kan instellingenbestand " + naam + " niet lezen: " + systeemFout(fout));
  Meld(TIniMelding::ESoort::Onleesbaar, naam, fout);
  TIniStaat& s = Staat();
  std::lock_guard<std::mutex> l(s.slot);
  return TIniTekst(s.bestanden[naam].laatst.value_or(std::string()));
}

// Changes the file on disk as one whole: no colleague's change comes between
// its reading and its writing. wijzig is called with the file's lines and
// says whether it changed them.
void WijzigOpSchijf(const std::string& naam, std::shared_ptr<const platform::TPlek>& plek,
                    const TRegelWijziging& wijzig) {
  bool gelezen = false;
  std::optional<std::string> geschreven;
  platform::TGedeeldVerloop verloop;
  int fout = Bereik(naam, plek);
  if (fout == 0)
    fout = platform::WijzigGedeeldBestand(
        *plek, TIniFile::MaxBestandsGrootte,
        [&](const std::string* oud, std::optional<std::string>& nieuw) {
          gelezen = true;
          TIniTekst t(oud ? *oud : std::string());
          if (!wijzig(t)) {
            geschreven = oud ? *oud : std::string();
            return 0;
          }
          WeigerUtf16(naam, t);
          nieuw = t.bytes();
          geschreven = nieuw;
          return 0;
        },
        nullptr, &verloop);
  if (verloop.zonderSlot) Meld(TIniMelding::ESoort::ZonderSlot, naam);
  if (fout == 0) {
    // What a change wrote counts as read: a later read never gives less.
    if (geschreven) Onthoud(naam, *geschreven);
    return;
  }
  // A file that stands but cannot be read is never replaced by one holding only the change.
  if (!gelezen && fout != ENOENT && fout != platform::FoutInGebruik && fout != EACCES)
    throw EVynFouten("Kan instellingenbestand " + naam + " niet lezen: " + systeemFout(fout));
  std::string tekst = "Kan instellingenbestand " + naam + " niet schrijven: " + systeemFout(fout);
  if (verloop.nietTeruggezet != 0)
    tekst += " De oude inhoud kon niet worden teruggezet: " + systeemFout(verloop.nietTeruggezet);
  throw EVynFouten(tekst);
}

// The held changes of naam and the place it was reached at, when its saves are held.
bool HaalUitgesteld(const std::string& naam, std::vector<TRegelWijziging>& wijzigingen,
                    std::shared_ptr<const platform::TPlek>& plek) {
  TIniStaat& s = Staat();
  std::lock_guard<std::mutex> l(s.slot);
  if (!s.Uitgesteld(naam)) return false;
  wijzigingen = s.wijzigingen;
  plek = s.uitstelPlek;
  return true;
}

void OnthoudUitstelPlek(const std::string& naam, const std::shared_ptr<const platform::TPlek>& plek) {
  TIniStaat& s = Staat();
  std::lock_guard<std::mutex> l(s.slot);
  if (s.Uitgesteld(naam) && !s.uitstelPlek) s.uitstelPlek = plek;
}

// The file's lines, by the one rule.
TIniTekst LeesVan(const std::string& naam, bool voorSchrijven) {
  if (InGeweigerdeMap(naam)) {
    TIniStaat& s = Staat();
    std::lock_guard<std::mutex> l(s.slot);
    return TIniTekst(s.bestanden[naam].geheugen.value_or(std::string()));
  }
  std::vector<TRegelWijziging> wijzigingen;
  std::shared_ptr<const platform::TPlek> plek;
  const bool uitgesteld = HaalUitgesteld(naam, wijzigingen, plek);
  TIniTekst t = LeesVanSchijf(naam, voorSchrijven, plek);
  if (uitgesteld) OnthoudUitstelPlek(naam, plek);
  for (const TRegelWijziging& w : wijzigingen) w(t);
  return t;
}

}  // namespace

TIniMeldingOntvanger ZetIniMeldingOntvanger(TIniMeldingOntvanger ontvanger) {
  TIniStaat& s = Staat();
  std::vector<TIniMelding> wachtend;
  TIniMeldingOntvanger vorige;
  {
    std::lock_guard<std::mutex> l(s.slot);
    vorige = std::exchange(s.ontvanger, ontvanger);
    if (ontvanger) wachtend.swap(s.wachtend);
  }
  for (const TIniMelding& m : wachtend) ontvanger(m);
  return vorige;
}

TIniUitstel::TIniUitstel(const std::string& bestand, std::function<void(const std::string&)> bijFout)
    : bijFout_(std::move(bijFout)) {
  TIniStaat& s = Staat();
  std::lock_guard<std::mutex> l(s.slot);
  if (s.uitstelDiepte == 0) {
    s.uitgesteld = bestand;
    s.wijzigingen.clear();
    s.uitstelPlek.reset();
    buitenste_ = true;
  } else if (s.uitgesteld != bestand) {
    return;
  }
  ++s.uitstelDiepte;
  telt_ = true;
}

TIniUitstel::~TIniUitstel() {
  if (!telt_) return;
  BewaarNu();
  TIniStaat& s = Staat();
  std::lock_guard<std::mutex> l(s.slot);
  if (--s.uitstelDiepte == 0) {
    s.uitgesteld.clear();
    s.uitstelPlek.reset();
  }
}

void TIniUitstel::BewaarNu() {
  if (!buitenste_) return;
  TIniStaat& s = Staat();
  std::vector<TRegelWijziging> wijzigingen;
  std::string naam;
  std::shared_ptr<const platform::TPlek> plek;
  {
    std::lock_guard<std::mutex> l(s.slot);
    wijzigingen.swap(s.wijzigingen);
    naam = s.uitgesteld;
    plek = s.uitstelPlek;
  }
  if (wijzigingen.empty()) return;
  try {
    // Over the file as it is now: what changed it since it was read stands.
    WijzigOpSchijf(naam, plek, [&](TIniTekst& t) {
      bool veranderd = false;
      for (const TRegelWijziging& w : wijzigingen) veranderd |= w(t);
      return veranderd;
    });
  } catch (const EVynFouten&) {
    if (bijFout_) bijFout_(naam);
  }
}

void MeldNietBewaardeWijzigingen(bool aan) {
  TIniStaat& s = Staat();
  std::lock_guard<std::mutex> l(s.slot);
  s.meldNietBewaard = aan;
}

void VergeetIniBestandenInGeheugen() {
  TIniStaat& s = Staat();
  std::lock_guard<std::mutex> l(s.slot);
  for (auto& [naam, bestand] : s.bestanden) {
    bestand.geheugen.reset();
    bestand.gemeld.erase(TIniMelding::ESoort::NietBewaard);
  }
  s.nietBewaardGemeld = false;
}

TIniFile::TIniFile(std::string bestandsNaam) : naam_(std::move(bestandsNaam)) {}

TIniTekst TIniFile::lees(bool voorSchrijven) const { return LeesVan(naam_, voorSchrijven); }

void TIniFile::Werk(std::function<bool(TIniTekst&)> wijzig) const {
  TIniStaat& s = Staat();
  if (InGeweigerdeMap(naam_)) {
    bool melden = false;
    {
      std::lock_guard<std::mutex> l(s.slot);
      std::optional<std::string>& geheugen = s.bestanden[naam_].geheugen;
      TIniTekst t(geheugen.value_or(std::string()));
      if (!wijzig(t)) return;
      WeigerUtf16(naam_, t);
      std::string bytes = t.bytes();
      // Else a dialog would say it was saved, and it is gone at the end.
      melden = s.meldNietBewaard && bytes != geheugen.value_or(std::string()) && !std::exchange(s.nietBewaardGemeld, true);
      geheugen = std::move(bytes);
    }
    if (melden) Meld(TIniMelding::ESoort::NietBewaard, naam_);
    return;
  }
  bool uitgesteld = false;
  {
    std::lock_guard<std::mutex> l(s.slot);
    uitgesteld = s.Uitgesteld(naam_);
  }
  if (uitgesteld) {
    // Tried on what reads show now (a wrong key throws here, not at the save); kept for the save.
    TIniTekst t = LeesVan(naam_, true);
    if (!wijzig(t)) return;
    WeigerUtf16(naam_, t);
    std::lock_guard<std::mutex> l(s.slot);
    if (s.Uitgesteld(naam_)) {
      s.wijzigingen.push_back(std::move(wijzig));
      return;
    }
  }
  std::shared_ptr<const platform::TPlek> plek;
  WijzigOpSchijf(naam_, plek, wijzig);
}

std::string TIniFile::ReadString(const std::string& sectie, const std::string& sleutel, const std::string& standaard) {
  auto w = lees().waarde(sectie, sleutel);
  if (!w) return standaard;
  if (w->size() > MaxWaardeLengte) w->resize(MaxWaardeLengte);
  return *w;
}

void TIniFile::WriteString(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
  Werk([sectie, sleutel, waarde](TIniTekst& t) {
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
  Werk([sectie, sleutel](TIniTekst& t) { return t.verwijderSleutel(sectie, sleutel); });
}

void TIniFile::EraseSection(const std::string& sectie) {
  Werk([sectie](TIniTekst& t) { return t.wisSectie(sectie); });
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
