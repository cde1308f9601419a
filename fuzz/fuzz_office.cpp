// The office file reader on arbitrary bytes: no crash, fields within their
// lengths, and whatever it reads writes and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/return/office_file.h"
#include "tools/core/errors.h"

namespace {

void Controleer(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view inhoud(reinterpret_cast<const char*>(data), size);
  vyn::TKantoorGegevens kg;
  try {
    vyn::LeesKantoorTekst(inhoud, kg);
  } catch (const vyn::EConvertError&) {
    return 0;  // a tax-office line that is no number: refused as a whole
  }
  Controleer(kg.BelastingDienst1 >= -99 && kg.BelastingDienst1 <= 999);
  const std::string geschreven = vyn::MaakKantoorTekst(kg);
  vyn::TKantoorGegevens terug;
  vyn::LeesKantoorTekst(geschreven, terug);
  // The writer cuts every field to its length, so this also holds the reader to them.
  Controleer(terug == kg);
  Controleer(vyn::MaakKantoorTekst(terug) == geschreven);
  return 0;
}
