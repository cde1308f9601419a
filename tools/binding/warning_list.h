#pragma once
// The warnings of a form: messages tied to a page of the table of contents,
// each with a severity and a category, kept in the order they were added.
#include <memory>
#include <string>
#include <vector>

#include "tools/text/numbers.h"

namespace vyn {

struct TWaarschuwing {
  std::string Melding;
  Integer Ernst = 0;         // higher is more severe
  Integer PaginaIndex = -1;  // page record in the table of contents; below 0: no page
  Integer Categorie = 0;     // which of a page's two severity columns it counts in
  std::string Tekst2;        // carried along when copied, not shown
  std::string Tekst3;        // not copied, not shown
  bool Overgenomen = false;  // copied from the stored list or added by the framework
};

class TWarningList {
 public:
  void VoegToe(Integer ernst, const std::string& melding, Integer paginaIndex, const std::string& tekst2,
               Integer categorie, bool overgenomen, const std::string& tekst3);
  // Raises std::out_of_range for an index outside 0..Count() - 1.
  TWaarschuwing& GetWaarschuwing(int index);
  const TWaarschuwing& GetWaarschuwing(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }
  // Destroys every warning, the last first.
  void Leegmaken();
  ~TWarningList() { Leegmaken(); }

 private:
  std::vector<std::unique_ptr<TWaarschuwing>> items_;
};

}  // namespace vyn
