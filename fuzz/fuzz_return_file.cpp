// The return-file reader on arbitrary bytes: no crash; a refused file leaves the
// blocks as they were; an accepted one writes, reads back and writes the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/return_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vyn::fuzz;
  const std::string in = WerkMap() + "/in";
  const std::string uit = WerkMap() + "/uit";
  SchrijfInvoer(in + ".D21I", data, size);
  auto aangifte = std::make_unique<vyn::TAangifte>();
  if (!LeesInGewisteAangifte(*aangifte, in, true)) return 0;
  const std::string eerste = SchrijfEnLeesTerug(*aangifte, uit);
  if (!SchrijfAangifte(*aangifte, uit, "") || LeesBestand(uit + ".D21I") != eerste) std::abort();
  return 0;
}
