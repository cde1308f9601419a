#pragma once
// Small text tools: a string list whose lines own an id, a tokenizer with one
// separator, splitting a text into lines, and helpers for words, filling,
// trimming, case, character filters, accent folding, file names and folders,
// URL escaping.
//
// Texts are Windows-1252 byte strings; positions are 1-based. To trim is to
// remove spaces and control characters at both ends; the Spaties... routines
// remove spaces only. Paths are POSIX paths: '/' separates folders.
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/core/number_types.h"

namespace vyn {

// A set of characters (by byte value).
using TekenSet = std::bitset<256>;
TekenSet MaakTekenSet(std::string_view tekens);
TekenSet TekenBereik(char van, char tot);
inline bool InSet(const TekenSet& s, char c) { return s.test(static_cast<unsigned char>(c)); }
// Space to '~': what SplitsTekst callers allow.
const TekenSet& PrintbaarAscii();

// --- String list with ids ---

// A string list whose lines may each own an integer id. It can keep its lines
// sorted (without regard to case, as the platform's string list does).
class TIDstringlist {
 public:
  enum class TDuplicates { dupIgnore, dupAccept, dupError };

  // Adds a line without an id; returns its index (its sorted place in a sorted list).
  Integer Add(std::string_view tekst);
  // Adds a line owning the id; returns its index.
  Integer AddID(std::string_view tekst, Integer id);
  void Insert(Integer index, std::string_view tekst);
  // The id of the line; 0 for an index outside the list or a line without id.
  Integer GetID(Integer index) const;
  // An index outside the list does nothing.
  void Delete(Integer index);
  void Clear();

  Integer Count() const { return static_cast<Integer>(regels_.size()); }
  const std::string& operator[](Integer index) const;
  const std::string& Strings(Integer index) const { return (*this)[index]; }
  void SetString(Integer index, std::string_view tekst);
  // Index of the line, compared as the list compares; -1 when absent.
  Integer IndexOf(std::string_view tekst) const;
  // Sorted lists only: true when found; index is its place or where it would go.
  bool Find(std::string_view tekst, Integer& index) const;
  // Index of the first line owning the id; -1 when absent.
  Integer IndexOfID(Integer id) const;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool aan);
  bool CaseSensitive() const { return hoofdlettergevoelig_; }
  void SetCaseSensitive(bool aan);
  TDuplicates Duplicates() const { return duplicaten_; }
  void SetDuplicates(TDuplicates d) { duplicaten_ = d; }

  // The lines joined by CR LF, each ended by it.
  std::string Text() const;
  std::vector<std::string> Lines() const;

 private:
  struct Regel {
    std::string tekst;
    std::optional<Integer> id;
  };
  int vergelijk(std::string_view a, std::string_view b) const;
  Integer voegToe(std::string_view tekst, std::optional<Integer> id);
  void sorteer();
  const Regel& regel(Integer index) const;

  std::vector<Regel> regels_;
  bool sorted_ = false;
  bool hoofdlettergevoelig_ = false;
  TDuplicates duplicaten_ = TDuplicates::dupIgnore;
};

// --- Tokenizer ---

class TcodeString {
 public:
  explicit TcodeString(char scheiding) : scheiding_(scheiding) {}
  void SetText(std::string_view tekst);
  // The next part; einde is true (and the part empty) past the end of the text.
  // A text ending in the separator yields no empty last part; two separators
  // in a row yield an empty part.
  void NextPart(bool& einde, std::string& deel);

 private:
  std::string tekst_;
  std::size_t positie_ = 1;
  char scheiding_;
};

// Deletes every character outside the allowed set (the separator is always
// allowed), splits at the separator and adds every part that is not empty
// after trimming, trimmed.
void SplitsTekst(std::string_view tekst, char scheiding, std::vector<std::string>& lijst, const TekenSet& toegestaan);
void SplitsTekst(std::string_view tekst, char scheiding, TIDstringlist& lijst, const TekenSet& toegestaan);
// At least one line is not blank after trimming.
bool LijstGevuld(const std::vector<std::string>& lijst);
bool LijstGevuld(const TIDstringlist& lijst);

// --- Text helpers ---

std::string Trim(std::string_view tekst);
std::string TrimLeft(std::string_view tekst);
std::string TrimRight(std::string_view tekst);

// The n-th word (1-based); words are maximal runs of characters outside the set.
std::string GeefWoord(Integer n, std::string_view tekst, const TekenSet& scheiding);
std::string VulRechts(std::string_view tekst, char vul, Integer lengte);
std::string VulLinks(std::string_view tekst, char vul, Integer lengte);
std::string VulLinksMetNullen(std::string_view tekst, Integer lengte);
std::string RechtsUitlijnen(std::string_view tekst, Integer lengte);
std::string LinksUitlijnen(std::string_view tekst, Integer lengte);
std::string TrimEnKap(std::string_view tekst, std::uint8_t n);
// Left-justified to n, then the first n - 1 characters.
std::string OpVasteLengte(std::string_view tekst, Integer n);
std::string Spaties(Integer n);
std::string SpatiesWegRechts(std::string_view tekst);
std::string SpatiesWegLinks(std::string_view tekst);
std::string SpatiesWeg(std::string_view tekst);
bool IsGevuld(std::string_view tekst);
// a-z and A-Z only; other characters unchanged.
std::string NaarHoofdletters(std::string_view tekst);
std::string NaarKleineLetters(std::string_view tekst);
char VerwijderAccent(char c);
std::string VerwijderAccenten(std::string_view tekst);
std::string HoudTekens(std::string_view tekst, const TekenSet& set);
std::string HoudCijfers(std::string_view tekst);
// Removes the first occurrence of the part, found without regard to case.
std::string VerwijderDeeltekst(std::string_view deel, std::string_view tekst);
std::string LaagstreepjeNaarSpatie(std::string_view tekst);
std::string SpatieNaarLaagstreepje(std::string_view tekst);
// 1-based position of the first occurrence, -1 when absent. An empty needle
// is a programming error (std::out_of_range).
Integer PosVanaf(std::string_view naald, std::string_view hooiberg);
// 1-based position of the last occurrence; 0 when absent or either is empty.
Integer LaatstePos(std::string_view naald, std::string_view hooiberg);
// Both trimmed of spaces and in lower case (A-Z); false when either is empty.
bool BevatTekst(std::string_view naald, std::string_view hooiberg);
// Keeps CR, LF and space to '~'; escapes all but digits and ASCII letters as %XX.
std::string UrlCodeer(std::string_view tekst);

// --- File names and folders (POSIX: '/' separates folders; no drives) ---

std::string GeefExtensie(std::string_view naam);
std::string GeefMap(std::string_view pad);
std::string GeefBestandsnaam(std::string_view pad);
std::string ZonderExtensie(std::string_view naam);
std::string ZonderDezeExtensie(std::string_view naam, std::string_view extensie);
bool PadOk(std::string_view pad);
std::string StationDubbelePunt(std::string_view station);
std::string MaakMapPad(std::string_view pad);
std::string StationMetBackslash(std::string_view pad);
std::string ZonderBackslash(std::string_view pad);

}  // namespace vyn
