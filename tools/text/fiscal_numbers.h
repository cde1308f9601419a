#pragma once
// The 11-proof of Dutch nine-digit numbers (citizen service number, RSIN,
// fiscal number).
#include <string>

namespace vyn {

// Only the digits of the first 40 characters count; seven or eight digits get
// leading zeros. The number must then have nine digits, be at least 1000000
// and pass the 11-proof.
// The kind (0 or 3) does not change the checks.
bool ElfProefOk(const std::string& nummer, int soort);
// ElfProefOk with kind 3.
bool ElfProef(const std::string& nummer);

// A citizen service number or RSIN of the return: ElfProefOk with kind 0.
bool RsinOk(const std::string& tekst);
// A citizen service number or fiscal number: ElfProef.
bool BsnOfFiNummerOk(const std::string& tekst);

}  // namespace vyn
