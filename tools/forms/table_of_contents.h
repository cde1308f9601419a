#pragma once
// The table of contents: one record per screen and per page, with the page
// path ("\Screen\Page") that bookmarks, checks and the tree navigate by.
// Records are shared: a screen keeps its own list for the program's life, and
// the main form's contents and the page history refer to the same records, so
// no history entry can outlive its record.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vyn {

struct TTocRec {
  std::string Omschrijving;   // text of the tree node; never empty
  std::string ZoekTekst;      // extra text for GaNaarTocTekst
  std::int32_t TocNiveau = 0; // 1 = the screen, 2.. = its pages
  std::int32_t Pagina = -1;   // -1 = the screen as a whole
  std::int32_t SubFormNr = 0; // registration index of the screen
  std::int32_t SubTab = 0;
  std::int32_t Ernst0 = 0;
  std::int32_t Ernst1 = 0;
  std::string PaginaTekst;
  std::string Hint;
  std::string Pad;            // "\Screen\Page"; '' for a record with page -1
  std::weak_ptr<TTocRec> Kopie;
};

using TTocRecRef = std::shared_ptr<TTocRec>;
using TTocList = std::vector<TTocRecRef>;

// A broken table of contents is a programming error, never a user message.
class ETocFout : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Appends a copy of the record to the list and links it from the record's Kopie.
TTocRecRef AddTocRec(TTocList& lijst, TTocRec& rec);

// The path of a page: "\" + screen + "\" + page.
std::string PaginaPad(const std::string& scherm, const std::string& pagina);

}  // namespace vyn
