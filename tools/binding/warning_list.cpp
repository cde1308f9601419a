/*
 * Stores each warning as its own heap object, appended in call order. GetWaarschuwing checks the
 * index and returns a reference to the object itself, so a reference stays valid while the vector
 * grows, until Leegmaken destroys the objects.
 */
#include "tools/binding/warning_list.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace vyn {

void TWarningList::VoegToe(Integer ernst, const std::string& melding, Integer paginaIndex, const std::string& tekst2,
                           Integer categorie, bool overgenomen, const std::string& tekst3) {
  auto w = std::make_unique<TWaarschuwing>();
  w->Melding = melding;
  w->Ernst = ernst;
  w->PaginaIndex = paginaIndex;
  w->Categorie = categorie;
  w->Tekst2 = tekst2;
  w->Tekst3 = tekst3;
  w->Overgenomen = overgenomen;
  items_.push_back(std::move(w));
}

TWaarschuwing& TWarningList::GetWaarschuwing(int index) {
  // The non-const overload reuses the const one's bounds check and casts the constness away; the
  // stored object itself is not const.
  return const_cast<TWaarschuwing&>(std::as_const(*this).GetWaarschuwing(index));
}

const TWaarschuwing& TWarningList::GetWaarschuwing(int index) const {
  if (index < 0 || index >= Count()) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
  return *items_[static_cast<std::size_t>(index)];
}

void TWarningList::Leegmaken() {
  while (!items_.empty()) items_.pop_back();
}

}  // namespace vyn
