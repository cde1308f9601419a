/*
 * Finds the row that a country list should select, by code, by name or by first letter. Each
 * search returns a 0-based row index, or -1 when it has no row to give.
 */
#include "tools/text/countries.h"

#include "tools/text/names.h"

namespace vyn {

int LandRijVoorCode(const TLanden& landen, std::string_view code) {
  if (landen.empty()) return -1;
  for (std::size_t i = 0; i < landen.size(); ++i)
    if (landen[i].Code == code) return static_cast<int>(i);
  // No match: "(geen)" rather than whatever country happens to stand at a fixed index.
  for (std::size_t i = landen.size(); i-- > 0;)
    if (landen[i].Code.empty()) return static_cast<int>(i);
  // No row has an empty code, so the last row is selected.
  return static_cast<int>(landen.size()) - 1;
}

int LandRijVoorNaam(const TLanden& landen, std::string_view naam) {
  if (landen.empty()) return -1;
  if (naam.empty()) return 0;
  for (std::size_t i = 0; i < landen.size(); ++i)
    if (NamenGelijk(landen[i].Naam, naam)) return static_cast<int>(i);
  return static_cast<int>(landen.size()) - 1;
}

int LandRijVoorLetter(const TLanden& landen, char hoofdletter) {
  for (std::size_t i = 0; i < landen.size(); ++i)
    if (!landen[i].Naam.empty() && landen[i].Naam[0] == hoofdletter) return static_cast<int>(i);
  return -1;
}

}  // namespace vyn
