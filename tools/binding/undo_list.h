#pragma once
// The one undo history of the typed grids: the old contents of the cells (or
// blocks of cells) that the user changed, most recent last, at most 20.
#include <deque>
#include <string>

#include "tools/binding/data_control.h"
#include "tools/text/numbers.h"
#include "tools/core/weak_ref.h"

namespace vyn {

struct TUndoInfo {
  // The grid may be destroyed before its entry (a closed dialog).
  TZwakkeRef<IKolomGridControl> Grid;
  Integer Kolom = 0;
  Integer Rij = 0;  // the full row index, fixed rows included
  // Block text: cells separated by Tab, every row ended by CR LF.
  std::string Tekst;

  // An entry whose grid is gone cannot be undone.
  bool Bruikbaar() const { return !Grid.Vervallen(); }
};

class TUndoList {
 public:
  static constexpr int MaxAantal = 20;

  int Count() const { return static_cast<int>(items_.size()); }
  const TUndoInfo& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
  void Leegmaken() { items_.clear(); }

 private:
  friend void BewaarInUndo(TUndoList& lijst, const TUndoInfo& info);
  friend bool KijkUndo(const TUndoList& lijst, TUndoInfo& info);
  friend bool HaalUitUndo(TUndoList& lijst, TUndoInfo& info);
  std::deque<TUndoInfo> items_;
};

// Appends a copy; beyond 20 entries the oldest goes.
void BewaarInUndo(TUndoList& lijst, const TUndoInfo& info);
// Copies the most recent entry and keeps it; False (info untouched) when the list is empty.
bool KijkUndo(const TUndoList& lijst, TUndoInfo& info);
// Copies the most recent entry and removes it; False (info untouched) when the list is empty.
bool HaalUitUndo(TUndoList& lijst, TUndoInfo& info);

}  // namespace vyn
