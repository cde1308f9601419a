/*
 * Adds ownership on top of the sparse lists, which only point at their items. TStringSparseList
 * creates and deletes the TStrItem records behind each index, and TCelOpslag does the same for its
 * row lists. TCelOpslag makes a row on its first write and routes each cell read and write through
 * that row.
 */
#include "tools/grid/sparse_cells.h"

namespace vyn {

void LijstIndexFout(Integer index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void BereikFout() { throw ERangeError("Range check error"); }

// The inner list does not own its items, so each TStrItem is freed here.
TStringSparseList::~TStringSparseList() {
  lijst_.ForAll([](Integer, TStrItem* item) {
    delete item;
    return 0;
  });
}

// An index that was never written reads as an empty string.
std::string TStringSparseList::Get(Integer index) const {
  const TStrItem* item = lijst_.Get(index);
  return item ? item->Tekst : std::string();
}

void* TStringSparseList::GetObject(Integer index) const {
  const TStrItem* item = lijst_.Get(index);
  return item ? item->Object : nullptr;
}

// An item is kept only while it has text or an object, so writing an empty text to a cell without
// an object frees its slot. The new item takes the old object before the old item is deleted. If
// Put throws, the new item is freed and the old one stays in place.
void TStringSparseList::Put(Integer index, const std::string& tekst) {
  TStrItem* oud = lijst_.Get(index);
  if (!tekst.empty() || (oud && oud->Object)) {
    auto nieuw = std::make_unique<TStrItem>(TStrItem{tekst, oud ? oud->Object : nullptr});
    lijst_.Put(index, nieuw.get());
    nieuw.release();
  } else {
    lijst_.Put(index, nullptr);
  }
  delete oud;
  Gewijzigd();
}

// Sets the object in place; a null object on an empty slot creates nothing.
void TStringSparseList::PutObject(Integer index, void* object) {
  if (TStrItem* item = lijst_.Get(index)) {
    item->Object = object;
  } else if (object) {
    auto nieuw = std::make_unique<TStrItem>(TStrItem{std::string(), object});
    lijst_.Put(index, nieuw.get());
    nieuw.release();
  }
  Gewijzigd();
}

// Frees the item before the list shifts later items down by one; an out-of-range index changes
// nothing but still fires OnChange.
void TStringSparseList::Delete(Integer index) {
  if (index >= 0 && index < lijst_.Count()) {
    delete lijst_.Get(index);
    lijst_.Delete(index);
  }
  Gewijzigd();
}

void TStringSparseList::Exchange(Integer a, Integer b) { lijst_.Exchange(a, b); }

// Always allocates an item, even for an empty text.
void TStringSparseList::Insert(Integer index, const std::string& tekst) {
  auto nieuw = std::make_unique<TStrItem>(TStrItem{tekst, nullptr});
  lijst_.Insert(index, nieuw.get());
  nieuw.release();
  Gewijzigd();
}

void TStringSparseList::Move(Integer van, Integer naar) {
  lijst_.Move(van, naar);
  Gewijzigd();
}

// The items are deleted first; clearing the list alone would leak them.
void TStringSparseList::Clear() {
  lijst_.ForAll([](Integer, TStrItem* item) {
    delete item;
    return 0;
  });
  lijst_.Clear();
  Gewijzigd();
}

namespace {
// Counts above the limit get 256-slot sections: 1000 rows give SPALarge, 100 columns give
// SPASmall.
TSPAQuantum QuantumVoor(Integer aantal, Integer grens) {
  return aantal > grens ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall;
}
}  // namespace

TCelOpslag::TCelOpslag(Integer rijen, Integer kolommen) : rijen_(QuantumVoor(rijen, 256)), kolommen_(kolommen) {}

TCelOpslag::~TCelOpslag() { Leegmaken(); }

void TCelOpslag::Leegmaken() {
  rijen_.ForAll([](Integer, TStringSparseList* rij) {
    delete rij;
    return 0;
  });
  rijen_.Clear();
}

std::string TCelOpslag::Lees(Integer kolom, Integer rij) const {
  const TStringSparseList* r = rijen_.Get(rij);
  return r ? r->Get(kolom) : std::string();
}

// A row list is made on the first write to its row, even of an empty text, with a quantum set by
// the current column count.
void TCelOpslag::Schrijf(Integer kolom, Integer rij, const std::string& tekst) {
  TStringSparseList* r = rijen_.Get(rij);
  if (!r) {
    auto nieuw = std::make_unique<TStringSparseList>(QuantumVoor(kolommen_, 512));
    rijen_.Put(rij, nieuw.get());
    r = nieuw.release();
  }
  r->Put(kolom, tekst);
}

// Only rows that exist are touched; rows never written have no cells to move.
void TCelOpslag::VerplaatsKolom(Integer van, Integer naar) {
  rijen_.ForAll([&](Integer, TStringSparseList* rij) {
    rij->Move(van, naar);
    return 0;
  });
}

// Moves the whole row list; the rows in between shift by one, because Move deletes and then
// inserts.
void TCelOpslag::VerplaatsRij(Integer van, Integer naar) { rijen_.Move(van, naar); }

}  // namespace vyn
