#include "app/return/aangifte.h"

#include <algorithm>

#include "app/return/return_fields.h"

namespace vyn {

void TAangifte::Wis() {
  AangifteTeksten.Wis();
  AangifteRegels.Wis();
  AangifteBedragen.Wis();
  AangifteFactoren.Wis();
  AangifteAntwoorden.Wis();
  VermogensGroepen.Wis();
  EerdereSchenkingen.Wis();
  for (int r = 1; r <= TEerdereSchenkingen::AantalRecords; ++r)
    EerdereSchenkingen.Record(r).Slot() = static_cast<uint8_t>(r);
  BedrijfsopvolgingData.Wis();
  BedrijfsopvolgingVorigJaar.Wis();
  BedrijfsopvolgingWerk.Wis();
  AangifteAntwoorden.Antwoord(Antwoorden::Gewist2) = "n";
}

int TAangifte::Luister(TLuisteraar luisteraar) {
  const int nummer = volgende_++;
  luisteraars_.push_back({nummer, std::move(luisteraar)});
  return nummer;
}

void TAangifte::StopLuisteren(int nummer) {
  std::erase_if(luisteraars_, [nummer](const TInschrijving& i) { return i.nummer == nummer; });
}

void TAangifte::Gewijzigd() const {
  // A listener may stop listening while it is told; tell a copy.
  const std::vector<TInschrijving> kopie = luisteraars_;
  for (const TInschrijving& i : kopie)
    if (i.luisteraar) i.luisteraar();
}

}  // namespace vyn
