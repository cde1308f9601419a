#pragma once
// The text search without widgets: the index of "Tekst Zoeken" (the table of
// contents, then the text labels of every page), its filter, the blinking of
// the label found, and the table-of-contents search of "Zoeken".
#include <cstdint>
#include <string>
#include <vector>

#include "tools/files/tree.h"
#include "tools/forms/table_of_contents.h"
#include "tools/paint/colours.h"

namespace vyn {

// The main form's search mode: 0 "Zoeken" on the table of contents, 1 "Tekst
// Zoeken", 2 "Tekst Zoeken" on the table of contents only. The program
// searches the table of contents; no setting chooses another mode.
inline constexpr int ZoekModus = 0;

// One indexed text.
struct TZoekInfo {
  int LijstIndex = -1;                  // line in the hit list shown; -1: not shown
  const TVynTreeNode* Knoop = nullptr;  // an entry of the table of contents
  TTocRecRef TocRecord;                 // the page of a label entry
  std::string SubFormNaam;
  int SubFormNr = -1;
  int PaginaNr = -1;
  const void* Label = nullptr;          // the label whose text was indexed
  std::string Sleutel;                  // "[" + page or node path + "]" + text in lower case
};

struct TZoekIngang {
  std::string Tekst;
  TZoekInfo Info;
};

inline constexpr std::size_t MaxWeergave = 50;

class TZoekIndex {
 public:
  std::vector<TZoekIngang> Ingangen;

  void Leeg() { Ingangen.clear(); }
  // Every node, depth first, whose path text is not blank: its caption, each
  // caption once.
  void VoegTocToe(const TVynTree& boom);
  // One line of a page label. False when it is skipped (too short, a
  // placeholder, a year, without a letter or digit, or the caption is in the
  // index already, from the table of contents or an earlier page).
  bool VoegLabelToe(const std::string& regel, const std::string& subFormNaam, int subFormNr, int paginaNr,
                    const void* label, const TTocRecRef& rec);
  // Alphabetical without regard to (Windows-1252) letter case.
  void Sorteer();

  // The entries that match the search text, in index order; their LijstIndex
  // is their line, every other entry's -1.
  std::vector<int> Filter(const std::string& zoekTekst);
  // The entry shown at a line of the hit list; -1 when none.
  int IngangVanRegel(int regel) const;
  // The location shown for an entry: the node's path or the page's path.
  static std::string Locatie(const TZoekInfo& info);

  // The lower-cased, trimmed line is not indexed.
  static bool SlaOver(const std::string& klein);

 private:
  // A caption (lower case, trimmed) is in the index already.
  bool HeeftTekst(const std::string& klein) const;
};

// A text as the hit list shows it: 50 characters and "..." when longer.
std::string ZoekWeergave(const std::string& tekst);
// The words of a search text (lower case, trimmed, split at blanks, no empty words).
std::vector<std::string> ZoekWoorden(const std::string& tekst);
// A sub-form name for comparing: trimmed, lower case, only 0-9 and a-z.
std::string VergelijkNaam(const std::string& naam);
// The index of the name in the registered names (compared as VergelijkNaam); -1.
int SubFormNummer(const std::vector<std::string>& registratie, const std::string& naam);
// The first record of that sub-form and page; null when none.
TTocRecRef TocRecordVan(const TTocList& lijst, int subFormNr, int pagina);

// The history of search texts: the newest first, no limit.
void VoegToeAanHistorie(std::vector<std::string>& historie, const std::string& tekst);

// The label found blinks: 11 ticks that swap its font colour with its
// background, the 12th restores the saved colour and ends.
class TKnipper {
 public:
  static constexpr int Ticks = 11;
  void Start(TColor opgeslagen) {
    teller_ = 0;
    opgeslagen_ = opgeslagen;
    actief_ = true;
  }
  bool Actief() const { return actief_; }
  // The colour the label gets at this tick.
  TColor Tik(TColor huidig, TColor achtergrond);

 private:
  int teller_ = 0;
  TColor opgeslagen_ = 0;
  bool actief_ = false;
};

// "Zoeken": the records that contain every word in their description, extra
// text or page text, in table-of-contents order. An empty text finds nothing.
TTocList ZoekTocRecords(const TTocList& lijst, const std::string& tekst);
// The text shown for a record: its extra text, else its description.
std::string TocWeergave(const TTocRec& rec);

}  // namespace vyn
