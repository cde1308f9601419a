// Reading and converting last year's file on arbitrary bytes. The first byte's
// lowest bit is the carry-over flag, the rest is the file. No crash; a refused
// file leaves the blocks as they were; an accepted one is a sound return of this year.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/return_fuzz.h"

namespace {

using namespace vyn;

bool Omgezet(TAangifte& aangifte) {
  if (aangifte.AangifteBedragen.Bedrag(76) != 0 || aangifte.AangifteBedragen.Bedrag(80) != 0) return false;
  for (int k = 91; k <= 108; ++k)
    if ((k <= 98 || k >= 105) && !aangifte.AangifteTeksten.Tekst(k).IsLeeg()) return false;
  for (int k = 4; k <= 20; ++k)
    if (!aangifte.AangifteRegels.Regel(k).IsLeeg()) return false;
  for (int r = 1; r <= 20; ++r)
    if (aangifte.EerdereSchenkingen.Record(r).Slot() != r) return false;
  const auto bedrijf = aangifte.BedrijfsopvolgingData.Bytes();
  return std::all_of(bedrijf.begin(), bedrijf.end(), [](uint8_t b) { return b == 0; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vyn::fuzz;
  const bool overnemen = size > 0 && (data[0] & 1) != 0;
  const std::string in = WerkMap() + "/vorig";
  SchrijfInvoer(in + ".S20S", size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
  auto aangifte = std::make_unique<vyn::TAangifte>();
  aangifte->OvernemenVorigeSchenking = overnemen;
  const bool gelezen = LeesInGewisteAangifte(*aangifte, in, false);
  aangifte->OvernemenVorigeSchenking = false;
  if (!gelezen) return 0;
  if (!Omgezet(*aangifte)) std::abort();
  SchrijfEnLeesTerug(*aangifte, WerkMap() + "/omgezet");
  return 0;
}
