#pragma once
// Every stored block of the return in memory as one byte string, to see whether
// reading a file changed anything.
#include <string>

#include "app/return/return_data.h"

namespace vyn::test {

inline std::string BlokkenBeeld() {
  std::string b;
  auto voeg = [&b](const auto& blok) { b.append(reinterpret_cast<const char*>(blok.Data()), blok.Grootte); };
  voeg(AangifteTeksten);
  voeg(AangifteRegels);
  voeg(AangifteAntwoorden);
  voeg(VermogensGroepen);
  voeg(AangifteBedragen);
  voeg(BedrijfsopvolgingData);
  voeg(BedrijfsopvolgingVorigJaar);
  voeg(AangifteFactoren);
  voeg(EerdereSchenkingen);
  return b;
}

}  // namespace vyn::test
