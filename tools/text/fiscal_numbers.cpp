#include "tools/text/fiscal_numbers.h"

#include "tools/text/strings.h"

namespace vyn {

bool ElfProefOk(const std::string& nummer, int /*soort*/) {
  // The number is a text of at most 40 characters.
  std::string cijfers = HoudCijfers(nummer.substr(0, 40));
  if (cijfers.empty()) return false;
  if (cijfers.size() == 8) cijfers.insert(0, "0");
  else if (cijfers.size() == 7) cijfers.insert(0, "00");
  if (cijfers.size() != 9) return false;
  // Nine digits read as a whole number: below 1000000 means at most six
  // significant digits.
  if (std::stol(cijfers) < 1000000) return false;
  int som = 0;
  for (int i = 0; i < 8; ++i) som += (9 - i) * (cijfers[static_cast<std::size_t>(i)] - '0');
  return som % 11 == cijfers[8] - '0';
}

bool ElfProef(const std::string& nummer) { return ElfProefOk(nummer, 3); }

bool RsinOk(const std::string& tekst) { return ElfProefOk(tekst, 0); }

bool BsnOfFiNummerOk(const std::string& tekst) { return ElfProef(tekst); }

}  // namespace vyn
