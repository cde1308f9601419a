/*
 * Adds checked copies of records to a table-of-contents list, and forms the "\Screen\Page" path of
 * a page.
 */
#include "tools/forms/table_of_contents.h"

namespace vyn {

TTocRecRef AddTocRec(TTocList& lijst, TTocRec& rec) {
  if (rec.Omschrijving.empty()) throw ETocFout("AddTocRec: Omschrijving niet gevuld");
  if (rec.TocNiveau <= 0) throw ETocFout("AddTocRec: TocNiveau niet goed");
  auto kopie = std::make_shared<TTocRec>(rec);
  // The stored copy links to nothing; only the caller's record points at it.
  kopie->Kopie.reset();
  lijst.push_back(kopie);
  rec.Kopie = kopie;
  return kopie;
}

std::string PaginaPad(const std::string& scherm, const std::string& pagina) {
  return "\\" + scherm + "\\" + pagina;
}

}  // namespace vyn
