#pragma once
// Every stored block of a return as one byte string, to see whether reading a
// file changed anything.
#include <string>

#include "app/return/aangifte.h"

namespace vyn::test {

inline std::string BlokkenBeeld(const TAangifte& aangifte) {
  std::string b;
  auto voeg = [&b](const auto& blok) { b.append(reinterpret_cast<const char*>(blok.Data()), blok.Grootte); };
  voeg(aangifte.AangifteTeksten);
  voeg(aangifte.AangifteRegels);
  voeg(aangifte.AangifteAntwoorden);
  voeg(aangifte.VermogensGroepen);
  voeg(aangifte.AangifteBedragen);
  voeg(aangifte.BedrijfsopvolgingData);
  voeg(aangifte.BedrijfsopvolgingVorigJaar);
  voeg(aangifte.AangifteFactoren);
  voeg(aangifte.EerdereSchenkingen);
  return b;
}

}  // namespace vyn::test
