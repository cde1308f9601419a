#pragma once
// The clipboard as text, behind a replaceable service: QClipboard by default,
// a fake in tests. Texts are Windows-1252; what the clipboard holds beyond
// Windows-1252 comes in as '?'.
#include <string>

#include "tools/core/service_slot.h"

namespace vyn {

class IKlembord {
 public:
  virtual ~IKlembord() = default;
  virtual std::string Tekst() = 0;
  virtual void ZetTekst(const std::string& tekst) = 0;
};

// Default: the application's QClipboard.
TDienstPlaats<IKlembord>& KlembordDienst();

}  // namespace vyn
