#pragma once
// A test's document put in the state a case needs through the document's own
// operations.
#include "tools/files/document.h"

namespace vyn::test {

// Unchanged, as after a save (that here writes nothing).
inline void AlsOpgeslagen(TDocument& document) { document.Opslaan([](TBekendeVersie&) {}); }

// Changed by an edit, or unchanged as after a save.
inline void ZetGewijzigd(TDocument& document, bool gewijzigd) {
  if (gewijzigd) {
    document.Wijziging();
  } else {
    AlsOpgeslagen(document);
  }
}

}  // namespace vyn::test
