/*
 * Keeps the undo entries. BewaarInUndo appends an entry and opens its step, VoegGevolgToe attaches
 * side-changed values to the newest entry, and HaalUitUndo pops that entry and closes the step.
 */
#include "tools/binding/undo_list.h"

#include <algorithm>

namespace vyn {

void BewaarInUndo(TUndoList& lijst, const TUndoInfo& info) {
  lijst.items_.push_back(info);
  lijst.stapOpen_ = true;
  // The cap is checked after the push, so a 21st entry drops the oldest and 20 remain.
  if (lijst.Count() > TUndoList::MaxAantal) lijst.items_.pop_front();
}

bool KijkUndo(const TUndoList& lijst, TUndoInfo& info) {
  if (lijst.items_.empty()) return false;
  info = lijst.items_.back();
  return true;
}

bool HaalUitUndo(TUndoList& lijst, TUndoInfo& info) {
  if (lijst.items_.empty()) return false;
  info = std::move(lijst.items_.back());
  lijst.items_.pop_back();
  lijst.stapOpen_ = false;
  return true;
}

void TUndoList::VoegGevolgToe(const TUndoGevolg& gevolg) {
  if (items_.empty()) return;
  std::vector<TUndoGevolg>& gevolgen = items_.back().Gevolgen;
  // The first value recorded for a binding wins, because that is the one from before the change.
  if (std::none_of(gevolgen.begin(), gevolgen.end(), [&](const TUndoGevolg& g) { return g.Nummer == gevolg.Nummer; }))
    gevolgen.push_back(gevolg);
}

}  // namespace vyn
