#include "tools/binding/undo_list.h"

namespace vyn {

void BewaarInUndo(TUndoList& lijst, const TUndoInfo& info) {
  lijst.items_.push_back(info);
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
  return true;
}

}  // namespace vyn
