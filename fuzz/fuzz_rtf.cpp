// The RTF reader on arbitrary bytes: it must never crash, and what it reads
// must come back the same after our writer wrote it and the reader read it again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/print/rtf_document.h"

namespace {
void eis(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view invoer(reinterpret_cast<const char*>(data), size);
  vyn::TRtfDocument document;
  document.MargeLinks = -7;  // untouched when the input is refused
  if (!vyn::LeesRtf(invoer, document)) {
    eis(document.MargeLinks == -7 && document.Paragrafen.empty());
    return 0;
  }
  const std::string geschreven = vyn::SchrijfRtf(document);
  vyn::TRtfDocument terug;
  eis(vyn::LeesRtf(geschreven, terug));
  eis(terug == document);
  eis(vyn::SchrijfRtf(terug) == geschreven);
  return 0;
}
