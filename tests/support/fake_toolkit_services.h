#pragma once
// Stand-ins for the beep and the clipboard of the toolkit: they count and keep.
#include <string>

#include "tools/controls/clipboard_service.h"
#include "tools/controls/toolkit_services.h"

namespace vyn::test {

struct NepPieper : IPieper {
  int keer = 0;
  void Piep() override { ++keer; }
};

struct NepKlembord : IKlembord {
  std::string inhoud;
  std::string Tekst() override { return inhoud; }
  void ZetTekst(const std::string& t) override { inhoud = t; }
};

}  // namespace vyn::test
