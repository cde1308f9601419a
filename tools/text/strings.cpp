/*
 * Provides the byte-level text helpers the other files build on: character sets, trimming and
 * padding, ASCII case and accent folding, splitting, searching, and file names with '/' as
 * separator. TIDstringlist keeps lines with an optional integer id. While sorted_ is set, the
 * lines stay in vergelijk order, which Find, voegToe and IndexOf rely on and which SetSorted and
 * SetCaseSensitive restore by sorting. TcodeString walks a text part by part from a 1-based
 * position that SetText resets. SplitsTekst drives it after filtering the text down to the allowed
 * characters.
 */
#include "tools/text/strings.h"

#include <algorithm>
#include <stdexcept>

#include "platform/codepage.h"
#include "tools/core/errors.h"

namespace vyn {
namespace {

bool isCijfer(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Every byte up to and including the space counts as white, so tabs, CR and LF are trimmed too,
// but bytes from 0x7F up are not.
bool isWit(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Folding of 0x80..0xFF; everything without a plain letter becomes '?'.
constexpr char AccentTabel[129] =
    // 80-8F
    "??????????S???Z?"
    // 90-9F
    "??????????s???zY"
    // A0-BF
    "????????????????"
    "????????????????"
    // C0-CF
    "AAAAAA?CEEEEIIII"
    // D0-DF
    "DNOOOOO?OUUUUYds"
    // E0-EF
    "aaaaaa?ceeeeiiii"
    // F0-FF
    "?nooooo?ouuuuy?y";

std::string grootAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string kleinAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

}  // namespace

// --- Character sets ---

TekenSet MaakTekenSet(std::string_view tekens) {
  TekenSet s;
  for (char c : tekens) s.set(static_cast<unsigned char>(c));
  return s;
}

TekenSet TekenBereik(char van, char tot) {
  TekenSet s;
  // Both ends are included; if van lies above tot the set stays empty.
  for (int c = static_cast<unsigned char>(van); c <= static_cast<unsigned char>(tot); ++c) s.set(c);
  return s;
}

const TekenSet& PrintbaarAscii() {
  static const TekenSet s = TekenBereik(' ', '~');
  return s;
}

// --- TIDstringlist ---

int TIDstringlist::vergelijk(std::string_view a, std::string_view b) const {
  if (hoofdlettergevoelig_) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  // Without regard to case, accented letters next to their plain letter.
  std::string ka = cp::kleineLetters(a), kb = cp::kleineLetters(b);
  // The accent-folded lower-case forms decide first, and the lower-case forms break a tie. Texts
  // whose cp::kleineLetters forms match compare equal, and Find and the duplicate test rely on
  // that.
  std::string fa = VerwijderAccenten(ka), fb = VerwijderAccenten(kb);
  if (int c = fa.compare(fb)) return c < 0 ? -1 : 1;
  if (int c = ka.compare(kb)) return c < 0 ? -1 : 1;
  return 0;
}

const TIDstringlist::Regel& TIDstringlist::regel(Integer index) const {
  // A bad index raises std::out_of_range instead of reading past the vector.
  if (index < 0 || index >= Count())
    throw std::out_of_range("Lijstindex buiten bereik (" + std::to_string(index) + ")");
  return regels_[static_cast<std::size_t>(index)];
}

bool TIDstringlist::Find(std::string_view tekst, Integer& index) const {
  // Binary search for the first line not below the text.
  Integer lo = 0, hi = Count() - 1;
  bool gevonden = false;
  // On an equal line the search still moves left, so lo ends at the first of several equal lines.
  // For lines a, c, c, d, the text "c" gives index 1 and true, and "b" gives index 1 and false.
  // This holds only for lines in vergelijk order.
  while (lo <= hi) {
    Integer mid = lo + (hi - lo) / 2;
    int c = vergelijk(regels_[static_cast<std::size_t>(mid)].tekst, tekst);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) gevonden = true;
    }
  }
  index = lo;
  return gevonden;
}

Integer TIDstringlist::voegToe(std::string_view tekst, std::optional<Integer> id) {
  // An unsorted list appends; a sorted list inserts at the place Find gives, which keeps it in
  // order.
  Integer index = Count();
  if (sorted_) {
    if (Find(tekst, index)) {
      // dupIgnore returns the index of the existing line and stores neither the text nor the id.
      // Any setting other than dupIgnore or dupError inserts before the equal lines.
      if (duplicaten_ == TDuplicates::dupIgnore) return index;
      if (duplicaten_ == TDuplicates::dupError)
        throw EVynFouten("Lijst staat geen dubbele waarden toe");
    }
  }
  regels_.insert(regels_.begin() + index, Regel{std::string(tekst), id});
  return index;
}

Integer TIDstringlist::Add(std::string_view tekst) { return voegToe(tekst, std::nullopt); }
Integer TIDstringlist::AddID(std::string_view tekst, Integer id) { return voegToe(tekst, id); }

void TIDstringlist::Insert(Integer index, std::string_view tekst) {
  // A free index would break the order Find depends on. An index equal to Count() appends.
  if (sorted_) throw EVynFouten("Bewerking niet toegestaan op een gesorteerde lijst");
  if (index < 0 || index > Count())
    throw std::out_of_range("Lijstindex buiten bereik (" + std::to_string(index) + ")");
  regels_.insert(regels_.begin() + index, Regel{std::string(tekst), std::nullopt});
}

Integer TIDstringlist::GetID(Integer index) const {
  // An index out of range and a line without an id both give 0.
  if (index < 0 || index >= Count()) return 0;
  return regels_[static_cast<std::size_t>(index)].id.value_or(0);
}

void TIDstringlist::Delete(Integer index) {
  // A bad index is ignored here, whereas operator[] and SetString raise.
  if (index < 0 || index >= Count()) return;
  regels_.erase(regels_.begin() + index);
}

void TIDstringlist::Clear() { regels_.clear(); }

const std::string& TIDstringlist::operator[](Integer index) const { return regel(index).tekst; }

void TIDstringlist::SetString(Integer index, std::string_view tekst) {
  // Called only for its range check, so a bad index raises out_of_range before the sorted test is
  // reached.
  regel(index);
  if (sorted_) throw EVynFouten("Bewerking niet toegestaan op een gesorteerde lijst");
  regels_[static_cast<std::size_t>(index)].tekst = tekst;
}

Integer TIDstringlist::IndexOf(std::string_view tekst) const {
  // A sorted list uses the binary search and returns the first equal line; an unsorted one scans
  // from the start. Both use vergelijk, so case is ignored unless the list is case-sensitive.
  if (sorted_) {
    Integer i = 0;
    return Find(tekst, i) ? i : -1;
  }
  for (Integer i = 0; i < Count(); ++i)
    if (vergelijk(regels_[static_cast<std::size_t>(i)].tekst, tekst) == 0) return i;
  return -1;
}

Integer TIDstringlist::IndexOfID(Integer id) const {
  for (Integer i = 0; i < Count(); ++i)
    if (regels_[static_cast<std::size_t>(i)].id == id) return i;
  return -1;
}

void TIDstringlist::sorteer() {
  // The stable sort keeps equal lines in their earlier order and removes no duplicates.
  std::stable_sort(regels_.begin(), regels_.end(),
                   [this](const Regel& a, const Regel& b) { return vergelijk(a.tekst, b.tekst) < 0; });
}

void TIDstringlist::SetSorted(bool aan) {
  // The list is sorted only when the flag is turned on; turning it off keeps the current order.
  if (aan && !sorted_) sorteer();
  sorted_ = aan;
}

void TIDstringlist::SetCaseSensitive(bool aan) {
  hoofdlettergevoelig_ = aan;
  // The order depends on the comparison, so a sorted list is sorted again when the case rule
  // changes.
  if (sorted_) sorteer();
}

std::string TIDstringlist::Text() const {
  std::string r;
  // Each line ends with CR LF, the last one too; an empty list gives an empty text.
  for (const auto& g : regels_) r += g.tekst + "\r\n";
  return r;
}

std::vector<std::string> TIDstringlist::Lines() const {
  std::vector<std::string> r;
  r.reserve(regels_.size());
  for (const auto& g : regels_) r.push_back(g.tekst);
  return r;
}

// --- TcodeString ---

void TcodeString::SetText(std::string_view tekst) {
  tekst_ = tekst;
  // NextPart reads from this 1-based position, and only SetText resets it, so it must come first.
  positie_ = 1;
}

void TcodeString::NextPart(bool& einde, std::string& deel) {
  deel.clear();
  // The end is reached once the position passes the text. An empty text gives no part, and a
  // trailing separator gives no empty last part.
  einde = positie_ > tekst_.size();
  if (einde) return;
  std::size_t start = positie_ - 1;
  std::size_t sep = tekst_.find(scheiding_, start);
  if (sep == std::string::npos) sep = tekst_.size();
  deel = tekst_.substr(start, sep - start);
  // The position jumps past the separator. For "a;b" the first call gives "a" and sets 3, the
  // second gives "b", and the third sets einde.
  positie_ = sep + 2;
}

// --- Splitting ---

namespace {
template <typename Voeg>
void splits(std::string_view tekst, char scheiding, const TekenSet& toegestaan, Voeg voegToe) {
  TekenSet set = toegestaan;
  // Without this the filter would remove the separator, and the whole text would come out as one
  // part.
  set.set(static_cast<unsigned char>(scheiding));
  TcodeString cs(scheiding);
  cs.SetText(HoudTekens(tekst, set));
  bool einde = false;
  std::string deel;
  for (cs.NextPart(einde, deel); !einde; cs.NextPart(einde, deel)) {
    // Empty parts are skipped after trimming, so "a;;b" gives two items.
    std::string t = Trim(deel);
    if (!t.empty()) voegToe(t);
  }
}
}  // namespace

void SplitsTekst(std::string_view tekst, char scheiding, std::vector<std::string>& lijst, const TekenSet& toegestaan) {
  splits(tekst, scheiding, toegestaan, [&](const std::string& s) { lijst.push_back(s); });
}

void SplitsTekst(std::string_view tekst, char scheiding, TIDstringlist& lijst, const TekenSet& toegestaan) {
  splits(tekst, scheiding, toegestaan, [&](const std::string& s) { lijst.Add(s); });
}

bool LijstGevuld(const std::vector<std::string>& lijst) {
  // Lines of only white space do not count.
  return std::any_of(lijst.begin(), lijst.end(), [](const std::string& s) { return !Trim(s).empty(); });
}

bool LijstGevuld(const TIDstringlist& lijst) { return LijstGevuld(lijst.Lines()); }

// --- Text helpers ---

std::string TrimLeft(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && isWit(t[i])) ++i;
  return std::string(t.substr(i));
}

std::string TrimRight(std::string_view t) {
  std::size_t n = t.size();
  while (n > 0 && isWit(t[n - 1])) --n;
  return std::string(t.substr(0, n));
}

std::string Trim(std::string_view t) { return TrimLeft(TrimRight(t)); }

std::string GeefWoord(Integer n, std::string_view tekst, const TekenSet& scheiding) {
  // Words count from 1; n below 1 or above the number of words gives an empty text.
  if (n < 1) return {};
  Integer nummer = 0;
  std::size_t i = 0;
  while (i < tekst.size()) {
    while (i < tekst.size() && InSet(scheiding, tekst[i])) ++i;
    if (i >= tekst.size()) break;
    std::size_t start = i;
    while (i < tekst.size() && !InSet(scheiding, tekst[i])) ++i;
    if (++nummer == n) return std::string(tekst.substr(start, i - start));
  }
  return {};
}

// The text is never shortened; a text longer than lengte comes back whole.
std::string VulRechts(std::string_view tekst, char vul, Integer lengte) {
  std::string r(tekst);
  if (static_cast<Integer>(r.size()) < lengte) r.append(static_cast<std::size_t>(lengte) - r.size(), vul);
  return r;
}

std::string VulLinks(std::string_view tekst, char vul, Integer lengte) {
  std::string r(tekst);
  if (static_cast<Integer>(r.size()) < lengte) r.insert(0, static_cast<std::size_t>(lengte) - r.size(), vul);
  return r;
}

std::string VulLinksMetNullen(std::string_view tekst, Integer lengte) { return VulLinks(tekst, '0', lengte); }
std::string RechtsUitlijnen(std::string_view tekst, Integer lengte) { return VulLinks(tekst, ' ', lengte); }
std::string LinksUitlijnen(std::string_view tekst, Integer lengte) { return VulRechts(tekst, ' ', lengte); }

std::string TrimEnKap(std::string_view tekst, std::uint8_t n) { return Trim(tekst).substr(0, n); }

std::string OpVasteLengte(std::string_view tekst, Integer n) {
  if (n < 2) return {};
  // The result has n-1 characters: n = 5 and "ab" give "ab" with two spaces, and longer texts are
  // cut to n-1.
  return LinksUitlijnen(tekst, n).substr(0, static_cast<std::size_t>(n - 1));
}

std::string Spaties(Integer n) { return n < 1 ? std::string() : std::string(static_cast<std::size_t>(n), ' '); }

std::string SpatiesWegRechts(std::string_view t) {
  // Only ' ' counts here, unlike Trim, which removes every byte up to the space.
  std::size_t n = t.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string() : std::string(t.substr(0, n + 1));
}

std::string SpatiesWegLinks(std::string_view t) {
  std::size_t i = t.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(t.substr(i));
}

std::string SpatiesWeg(std::string_view t) { return SpatiesWegLinks(SpatiesWegRechts(t)); }

bool IsGevuld(std::string_view tekst) { return !tekst.empty(); }

std::string NaarHoofdletters(std::string_view tekst) { return grootAscii(tekst); }
std::string NaarKleineLetters(std::string_view tekst) { return kleinAscii(tekst); }

char VerwijderAccent(char c) {
  auto b = static_cast<unsigned char>(c);
  // Bytes below 0x80 pass unchanged; higher bytes index the table from 0.
  return b < 0x80 ? c : AccentTabel[b - 0x80];
}

std::string VerwijderAccenten(std::string_view tekst) {
  std::string r(tekst);
  for (char& c : r) c = VerwijderAccent(c);
  return r;
}

std::string HoudTekens(std::string_view tekst, const TekenSet& set) {
  std::string r;
  for (char c : tekst)
    if (InSet(set, c)) r += c;
  return r;
}

std::string HoudCijfers(std::string_view tekst) {
  std::string r;
  for (char c : tekst)
    if (isCijfer(c)) r += c;
  return r;
}

std::string VerwijderDeeltekst(std::string_view deel, std::string_view tekst) {
  std::string r(tekst);
  if (deel.empty()) return r;
  // Case is ignored through the code-page upper-case forms, and only the first match is removed.
  std::size_t p = cp::hoofdletters(tekst).find(cp::hoofdletters(deel));
  if (p != std::string::npos) r.erase(p, deel.size());
  return r;
}

std::string LaagstreepjeNaarSpatie(std::string_view tekst) {
  std::string r(tekst);
  std::replace(r.begin(), r.end(), '_', ' ');
  return r;
}

std::string SpatieNaarLaagstreepje(std::string_view tekst) {
  std::string r(tekst);
  std::replace(r.begin(), r.end(), ' ', '_');
  return r;
}

Integer PosVanaf(std::string_view naald, std::string_view hooiberg) {
  // Positions count from 1. Not found gives -1 here but 0 in LaatstePos, and an empty needle
  // raises here but gives 0 there.
  if (naald.empty()) throw std::out_of_range("PosVanaf: lege zoektekst");
  std::size_t p = hooiberg.find(naald);
  return p == std::string_view::npos ? -1 : static_cast<Integer>(p) + 1;
}

Integer LaatstePos(std::string_view naald, std::string_view hooiberg) {
  if (naald.empty() || hooiberg.empty()) return 0;
  std::size_t p = hooiberg.rfind(naald);
  return p == std::string_view::npos ? 0 : static_cast<Integer>(p) + 1;
}

bool BevatTekst(std::string_view naald, std::string_view hooiberg) {
  // Only spaces at the ends are stripped and only ASCII letters are lowered; an empty needle or
  // haystack gives false.
  std::string n = kleinAscii(SpatiesWeg(naald)), h = kleinAscii(SpatiesWeg(hooiberg));
  if (n.empty() || h.empty()) return false;
  return h.find(n) != std::string::npos;
}

std::string UrlCodeer(std::string_view tekst) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string r;
  for (char c : tekst) {
    // Bytes outside printable ASCII are dropped, except CR and LF. Letters and digits stay as they
    // are, and every other byte becomes '%' with two upper-case hex digits, so a space gives "%20"
    // and LF gives "%0A".
    if (!(c == '\r' || c == '\n' || InSet(PrintbaarAscii(), c))) continue;
    if (isCijfer(c) || isAsciiLetter(c)) {
      r += c;
    } else {
      auto b = static_cast<unsigned char>(c);
      r += '%';
      r += hex[b >> 4];
      r += hex[b & 15];
    }
  }
  return r;
}

// --- File names and folders ---

std::string GeefExtensie(std::string_view naam) {
  // Searching for '.' and '/' together skips points in folder names: "a.b/c" has no extension, and
  // "x.tar.gz" gives "gz".
  std::size_t p = naam.find_last_of("./");
  if (p == std::string_view::npos || naam[p] != '.') return {};
  return std::string(naam.substr(p + 1));
}

std::string GeefMap(std::string_view pad) {
  std::size_t p = pad.rfind('/');
  // The folder keeps its trailing '/'; a name without '/' gives an empty folder.
  return p == std::string_view::npos ? std::string() : std::string(pad.substr(0, p + 1));
}

std::string GeefBestandsnaam(std::string_view pad) {
  std::size_t p = pad.rfind('/');
  return std::string(p == std::string_view::npos ? pad : pad.substr(p + 1));
}

std::string ZonderExtensie(std::string_view naam) {
  std::size_t p = naam.find_last_of("./");
  if (p == std::string_view::npos || naam[p] != '.') return std::string(naam);
  return std::string(naam.substr(0, p));
}

std::string ZonderDezeExtensie(std::string_view naam, std::string_view extensie) {
  if (extensie.empty()) return std::string(naam);
  std::string ext = cp::hoofdletters(extensie);
  // A missing point is added, so "txt" and ".txt" act alike. The test below compares the
  // upper-case start of the name's last extension.
  if (ext[0] != '.') ext.insert(0, 1, '.');
  std::size_t p = naam.rfind('.');
  if (p == std::string_view::npos) return std::string(naam);
  std::string eigen = cp::hoofdletters(naam.substr(p));
  if (eigen.compare(0, ext.size(), ext) != 0) return std::string(naam);
  return ZonderExtensie(naam);
}

bool PadOk(std::string_view pad) {
  if (pad.empty()) return false;
  // A doubled separator only at the start (a network share).
  std::size_t dubbel = pad.rfind("//");
  // Any doubled '/' fails unless it is at position 0.
  if (dubbel != std::string_view::npos && dubbel != 0) return false;
  for (char c : pad) {
    auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) return false;
    // The separator of the other system takes the place of '/' in this list.
    if (std::string_view("\"*\\<>?|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string StationDubbelePunt(std::string_view station) { return station.empty() ? std::string() : ":"; }

std::string MaakMapPad(std::string_view pad) {
  if (pad.empty()) return {};
  std::string r(pad);
  // "a" becomes "/a/".
  if (r.front() != '/') r.insert(0, 1, '/');
  if (r.back() != '/') r += '/';
  return r;
}

std::string StationMetBackslash(std::string_view pad) {
  // A POSIX path has no drive part; only the empty path equals it, and
  // becomes the root.
  return pad.empty() ? std::string("/") : std::string(pad);
}

std::string ZonderBackslash(std::string_view pad) {
  // Only one trailing '/' is removed: "/" becomes empty and "a//" becomes "a/".
  if (!pad.empty() && pad.back() == '/') pad.remove_suffix(1);
  return std::string(pad);
}

}  // namespace vyn
