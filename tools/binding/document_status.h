#pragma once
// What the framework knows of one open document beside its data: the file it
// belongs to and whether it changed. The main form owns one for the document
// it shows; its forms mark it through DocumentStatus(), so two windows never
// share a file name or a changed state. New, Open and a failed read start it
// afresh.
#include <string>

namespace vyn {

struct TDocumentStatus {
  // The document's path without extension; '' = new and unnamed.
  std::string HuidigBestand;
  // The data changed since the last save.
  bool GegevensGewijzigd = false;
  // "Nee" to the save question of a command that keeps the document open
  // (print, the checks): it stays changed, and such a command does not ask
  // again until the next change.
  bool OpslaanAfgeslagen = false;
  // A value changed since the last update cycle (the next one is a full one).
  bool GewijzigdSindsCyclus = true;
};

}  // namespace vyn
