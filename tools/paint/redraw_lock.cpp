/*
 * Keeps a nesting count of Begin calls for one window at a time: the slot is asked to lock only on
 * the first Begin, and to unlock when Eind brings the count back to zero.
 */
#include "tools/paint/redraw_lock.h"

namespace vyn {

void TSchermSlot::Begin(const void* venster) {
  if (!venster) return;
  if (telling_ > 0) {
    // A call for another window while one is locked does nothing.
    if (venster == venster_) ++telling_;
    return;
  }
  if (slot_.Vergrendel(venster)) {
    telling_ = 1;
    venster_ = venster;
  }
}

void TSchermSlot::Eind(const void* venster) {
  if (telling_ == 0 || venster != venster_) return;
  if (telling_ == 1) {
    slot_.Ontgrendel(venster);
    telling_ = 0;
    venster_ = nullptr;
  } else {
    --telling_;
  }
}

void TSchermSlot::VensterVerdwenen(const void* venster) {
  if (telling_ == 0 || venster != venster_) return;
  telling_ = 0;
  venster_ = nullptr;
}

}  // namespace vyn
