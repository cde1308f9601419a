// Typed dates and periods: whatever the user types must give an answer, never a crash.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tools/text/dates.h"
#include "tools/core/errors.h"

using namespace vyn;

// The input is split at the first newline into a and b. Without a newline, b is empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string invoer(reinterpret_cast<const char*>(data), size);
  const auto nl = invoer.find('\n');
  const std::string a = invoer.substr(0, nl);
  const std::string b = nl == std::string::npos ? std::string() : invoer.substr(nl + 1);

  DatumOk(a);
  DagNummer(a);
  DatumSleutel(a);
  DatumEerder(a, b);
  DatumMetScheiding(a, '-');
  PeriodeInJaren(a, b, b);
  JaarVierCijfers(a);
  // Only out_of_range is tolerated here. Any other exception escapes and is reported as a crash.
  try {
    DatumVoluit(a);
  } catch (const std::out_of_range&) {
  }
  for (TvalType soort : {TvalType::valDatum, TvalType::valDatumEE}) {
    std::string s = a;
    // An accepted date may be rewritten in s, but the rewritten form must be accepted again
    // unchanged. A rejected date must leave s exactly as typed.
    if (DatumWinOk(s, soort)) {
      // A rewritten date is accepted again unchanged.
      std::string t = s;
      if (!DatumWinOk(t, soort) || t != s) __builtin_trap();
    } else if (s != a) {
      __builtin_trap();
    }
  }
  std::string p = a;
  std::uint8_t fout = 0;
  if (PeriodeWinOk(p, fout)) {
    std::string q = p;
    if (!PeriodeWinOk(q, fout) || q != p) __builtin_trap();
  } else if (p != a || fout > 1) {
    __builtin_trap();
  }
  try {
    TekstNaarDatumTijd(a, b);
  } catch (const EConvertError&) {
  }
  double waarde = 0;
  // The first eight bytes, when present, are reused as the raw bits of a double. Shorter inputs
  // keep 0.
  if (size >= sizeof waarde) std::memcpy(&waarde, data, sizeof waarde);
  DatumTijdTekst(b, waarde);
  return 0;
}
