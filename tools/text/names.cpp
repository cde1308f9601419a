/*
 * Splits full names into first names, prefix and surname, reduces names to a loose form for
 * comparison, and checks or formats postcodes, e-mail addresses and nine-digit numbers. SplitsNaam
 * clears its three outputs and passes a copy of the name to the internal Splits. Splits turns a
 * "surname, first names" text around and breaks it into words with SplitsWoorden. IsVoorvoegsel
 * and IsInitiaal then decide where the first names end. FiNummerAfgeschermd and MaakKenmerk both
 * build on FiNummerNormaal, so they see the same padded digits.
 */
#include "tools/text/names.h"

#include <exception>

#include "tools/text/strings.h"

namespace vyn {

// Every entry is lower case because IsVoorvoegsel lower-cases the word before it compares; an
// entry added with a capital would never match.
const std::vector<std::string> Voorvoegsels = {
    "af",  "aan",   "bij",  "de",    "den",   "der",  "d'",   "het",    "'t",      "in",      "onder", "op",
    "over", "'s",   "te",   "ten",   "ter",   "tot",  "uit",  "uijtten", "uijtden", "uijt",   "van",   "vanden",
    "ver", "voor",  "al",   "am",    "auf",   "aus",  "ben",  "bin",    "da",      "dal",     "dalla", "della",
    "das", "die",   "des",  "deca",  "degli", "dei",  "del",  "di",     "do",      "don",     "dos",   "du",
    "el",  "im",    "l'",   "la",    "las",   "le",   "les",  "lo",     "los",     "tho",     "thoe",  "thor",
    "to",  "toe",   "und",  "unter", "vd",    "vom",  "von",  "vor",    "zu",      "zum",     "zur"};

namespace {

// These numbers and postcodes are short texts of at most 15 characters.
constexpr std::size_t KorteTekst = 15;

bool IsCijfer(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiHoofdletter(char c) { return c >= 'A' && c <= 'Z'; }

// A negative n counts as 0 and gives an empty text.
std::string Kap(std::string s, int n) {
  if (n < 0) n = 0;
  if (s.size() > static_cast<std::size_t>(n)) s.resize(static_cast<std::size_t>(n));
  return s;
}

std::string Samen(const std::vector<std::string>& woorden, std::size_t van, std::size_t tot) {
  std::string r;
  for (std::size_t i = van; i < tot; ++i) {
    if (!r.empty()) r += ' ';
    r += woorden[i];
  }
  return r;
}

// Splits sets only the outputs it finds, and a blank name returns before any is set, so the caller
// must clear them first.
void Splits(const std::string& volledig, std::string& voornamen, std::string& voorvoegsel, int maxLengte,
            std::string& achternaam) {
  std::string naam = Trim(volledig);
  if (naam.empty()) return;
  // Only the first comma swaps the parts, so "Jansen, Piet" becomes "Piet Jansen" and the rules
  // below see the first names first; any later comma stays inside the moved words.
  if (const auto komma = naam.find(','); komma != std::string::npos)
    naam = Trim(std::string_view(naam).substr(komma + 1)) + ' ' + Trim(std::string_view(naam).substr(0, komma));

  std::vector<std::string> w;
  SplitsWoorden(naam, w, MaakTekenSet(" "));
  const std::size_t n = w.size();
  if (n == 0) return;

  if (n == 1) {
    achternaam = w[0];
  } else if (n == 2) {
    // With two words a prefix takes the first place, so "van Dijk" gives prefix "van", surname
    // "Dijk" and no first names.
    if (IsVoorvoegsel(w[0])) voorvoegsel = w[0];
    else voornamen = w[0];
    achternaam = w[1];
  } else {
    // Only the words between the first and the last can be prefixes, so the
    // first word always stays a first name and the surname is never empty.
    std::size_t eerste = 0;
    // The loop stops at the first prefix, and eerste stays 0 when there is none; the test below
    // reads 0 as "no prefix".
    for (std::size_t i = 1; i + 1 < n && eerste == 0; ++i)
      if (IsVoorvoegsel(w[i])) eerste = i;
    if (eerste != 0) {
      // Later prefixes join the first one, but the last word is kept out: "Jan van der Berg" gives
      // first names "Jan", prefix "van der" and surname "Berg".
      std::size_t na = eerste + 1;
      while (na + 1 < n && IsVoorvoegsel(w[na])) ++na;
      voornamen = Samen(w, 0, eerste);
      voorvoegsel = Samen(w, eerste, na);
      achternaam = Samen(w, na, n);
    } else {
      // Without a prefix only initials stay with the first word: "J. P. Jansen" gives "J. P." and
      // "Jansen", while "Piet Jan Jansen" gives "Piet" and "Jan Jansen".
      std::size_t na = 1;
      while (na + 1 < n && IsInitiaal(w[na])) ++na;
      voornamen = Samen(w, 0, na);
      achternaam = Samen(w, na, n);
    }
  }
  voornamen = Kap(Trim(voornamen), maxLengte);
  voorvoegsel = Kap(Trim(voorvoegsel), maxLengte);
  achternaam = Trim(achternaam);
}

}  // namespace

bool IsVoorvoegsel(std::string_view woord) {
  const std::string klein = NaarKleineLetters(woord);
  for (const std::string& v : Voorvoegsels)
    if (v == klein) return true;
  return false;
}

void SplitsWoorden(std::string_view tekst, std::vector<std::string>& lijst, const TekenSet& scheiding) {
  std::size_t i = 0;
  while (i < tekst.size()) {
    while (i < tekst.size() && InSet(scheiding, tekst[i])) ++i;
    const std::size_t begin = i;
    while (i < tekst.size() && !InSet(scheiding, tekst[i])) ++i;
    if (i > begin) lijst.emplace_back(tekst.substr(begin, i - begin));
  }
}

bool IsInitiaal(std::string_view woord) { return woord.find('.') != std::string_view::npos || woord.size() == 1; }

void SplitsNaam(const std::string& naam, std::string& voornamen, std::string& voorvoegsel, int maxLengte,
                std::string& achternaam) {
  const std::string volledig = naam;  // a result may be the name itself
  // Clearing here lets an empty name give three empty results, because Splits returns early on it.
  voornamen.clear();
  voorvoegsel.clear();
  achternaam.clear();
  Splits(volledig, voornamen, voorvoegsel, maxLengte, achternaam);
}

void SplitsNaamKort(const std::string& naam, std::string& voornamen, std::string& voorvoegsel,
                    std::string& achternaam, int maxLengte) {
  // The cut to 50 comes after the cut to maxLengte, so for first names and prefix the smaller
  // limit wins.
  SplitsNaam(naam, voornamen, voorvoegsel, maxLengte, achternaam);
  voornamen = Kap(voornamen, 50);
  voorvoegsel = Kap(voorvoegsel, 50);
  achternaam = Kap(achternaam, 50);
}

std::string VoegNaamSamen(const std::string& voornamen, const std::string& voorvoegsel,
                          const std::string& achternaam) {
  std::string r = voorvoegsel.empty() ? voornamen + ' ' + achternaam
                                      : voornamen + ' ' + voorvoegsel + ' ' + achternaam;
  // SpatiesWeg strips spaces only at the ends, so an empty first-name or surname part leaves no
  // edge space; spaces inside the parts stay.
  return SpatiesWeg(r);
}

std::string NaamVergelijkVorm(std::string_view naam) {
  std::string r;
  for (char c : NaarKleineLetters(VerwijderAccenten(naam)))
    if (IsCijfer(c) || (c >= 'a' && c <= 'z')) r += c;
  return r;
}

bool NamenGelijk(std::string_view a, std::string_view b) { return NaamVergelijkVorm(a) == NaamVergelijkVorm(b); }

bool NaamBevat(std::string_view a, std::string_view b) { return BevatTekst(NaamVergelijkVorm(a), NaamVergelijkVorm(b)); }

bool PostcodeOk(std::string_view tekst) {
  std::string p;
  for (char c : tekst)
    if (IsCijfer(c) || IsAsciiHoofdletter(c)) p += c;
  return p.size() == 6 && p[0] >= '1' && p[0] <= '9' && IsCijfer(p[1]) && IsCijfer(p[2]) && IsCijfer(p[3]) &&
         IsAsciiHoofdletter(p[4]) && IsAsciiHoofdletter(p[5]);
}

std::string PostcodeNormaal(std::string_view tekst) {
  std::string p;
  // Upper-casing comes before the filter, so lower-case letters survive here, unlike in
  // PostcodeOk.
  for (char c : NaarHoofdletters(tekst.substr(0, KorteTekst)))
    if (IsCijfer(c) || IsAsciiHoofdletter(c)) p += c;
  if (PostcodeOk(p)) p.insert(4, " ");
  return p;
}

bool EmailOk(std::string_view tekst) {
  if (tekst.size() <= 5) return false;
  if (tekst.find(' ') != std::string_view::npos) return false;
  const auto at = tekst.find('@');
  if (at == std::string_view::npos || at == 0 || tekst.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view domein = tekst.substr(at + 1, 255);
  const auto punt = domein.find('.');
  if (punt == std::string_view::npos || punt == 0) return false;
  return domein.size() - domein.rfind('.') - 1 >= 2;
}

std::string FiNummerNormaal(std::string_view tekst) {
  const std::string r = HoudCijfers(tekst.substr(0, KorteTekst));
  if (r.empty()) return r;
  return VulLinksMetNullen(r, 9);
}

std::string FiNummerOpmaak(std::string_view tekst) {
  // Only spaces are removed here, not other characters. The text is then padded to nine and split
  // 4-2-3, so "12345678" gives "0123 45 678".
  const std::string kaal = SpatiesWeg(tekst.substr(0, KorteTekst));
  if (kaal.empty()) return Spaties(11);
  const std::string s = VulLinksMetNullen(kaal, 9);
  return s.substr(0, 4) + ' ' + s.substr(4, 2) + ' ' + s.substr(6, 3);
}

std::string FiNummerAfgeschermd(std::string_view tekst) {
  const std::string n = FiNummerNormaal(tekst);
  // An empty text, or one with more than nine digits, gives nine points.
  if (n.size() != 9) return std::string(9, '.');
  return std::string(6, '.') + n.substr(6);
}

std::string MaakKenmerk(std::string_view nummer, int volgnummer, std::string_view achtervoegsel) {
  // The sequence is padded to at least two digits: "123456789", 5 and "X" give "123456789-05-X",
  // and 123 stays "123".
  return FiNummerNormaal(nummer) + '-' + VulLinksMetNullen(std::to_string(volgnummer), 2) + '-' +
         std::string(achtervoegsel);
}

}  // namespace vyn
