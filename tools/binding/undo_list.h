#pragma once
// The one undo history of the typed grids: the old contents of the cells (or
// blocks of cells) that the user changed, most recent last, at most 20.
#include <deque>
#include <string>
#include <vector>

#include "tools/binding/data_control.h"
#include "tools/text/numbers.h"
#include "tools/text/value_record.h"
#include "tools/core/weak_ref.h"

namespace vyn {

// A bound value that the form's work changed along with an entry's cells (the
// country name filled from a typed code): its binding and its value before.
struct TUndoGevolg {
  Integer Nummer = 0;
  TWaardeRec Waarde;
};

struct TUndoInfo {
  // The grid may be destroyed before its entry (a closed dialog).
  TZwakkeRef<IKolomGridControl> Grid;
  Integer Kolom = 0;
  Integer Rij = 0;  // the full row index, fixed rows included
  // Block text: cells separated by Tab, every row ended by CR LF.
  std::string Tekst;
  // What the change did besides its own cells; one undo gives it all back.
  std::vector<TUndoGevolg> Gevolgen;

  // An entry whose grid is gone cannot be undone.
  bool Bruikbaar() const { return !Grid.Vervallen(); }
};

class TUndoList {
 public:
  static constexpr int MaxAantal = 20;

  int Count() const { return static_cast<int>(items_.size()); }
  const TUndoInfo& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
  void Leegmaken() {
    items_.clear();
    stapOpen_ = false;
  }

  // The most recent entry's change has not yet been told to its form: what
  // the form's work then changes besides it belongs to that entry.
  bool StapOpen() const { return stapOpen_; }
  void SluitStap() { stapOpen_ = false; }
  // Adds to the most recent entry a value its change changed; a binding
  // already there keeps the value it had before the change.
  void VoegGevolgToe(const TUndoGevolg& gevolg);

 private:
  friend void BewaarInUndo(TUndoList& lijst, const TUndoInfo& info);
  friend bool KijkUndo(const TUndoList& lijst, TUndoInfo& info);
  friend bool HaalUitUndo(TUndoList& lijst, TUndoInfo& info);
  std::deque<TUndoInfo> items_;
  bool stapOpen_ = false;
};

// Appends a copy, its change not yet told; beyond 20 entries the oldest goes.
void BewaarInUndo(TUndoList& lijst, const TUndoInfo& info);
// Copies the most recent entry and keeps it; False (info untouched) when the list is empty.
bool KijkUndo(const TUndoList& lijst, TUndoInfo& info);
// Copies the most recent entry and removes it; False (info untouched) when the list is empty.
bool HaalUitUndo(TUndoList& lijst, TUndoInfo& info);

}  // namespace vyn
