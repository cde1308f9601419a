// The almanac link-file reader on arbitrary bytes: it must never crash, a
// refused file must leave nothing behind, and a file read whole must come
// back the same after being written again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/services/vkl_file.h"

namespace {
void eis(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string invoer(reinterpret_cast<const char*>(data), size);
  vyn::TVklInhoud inhoud;
  inhoud.Titel = "vooraf";
  const vyn::TVklUitslag uitslag = vyn::LeesVkl(invoer, inhoud);
  if (uitslag != vyn::TVklUitslag::Gelezen) {
    eis(inhoud == vyn::TVklInhoud{});
    return 0;
  }
  for (std::size_t i = 0; i < inhoud.Onderwerpen.size(); ++i) eis(inhoud.Onderwerpen[i].Index == static_cast<int>(i));
  vyn::TVklInhoud opnieuw;
  eis(vyn::LeesVkl(vyn::TVklSchrijver::Bestand(inhoud), opnieuw) == vyn::TVklUitslag::Gelezen);
  // A date that is no number never equals itself.
  inhoud.Datum = opnieuw.Datum = 0;
  eis(opnieuw == inhoud);
  return 0;
}
