/*
 * Keeps the data blocks of a return, clears them, and tells listeners about changes. Wis clears
 * every block and then restores its fixed values: each earlier-gift record gets its own number as
 * slot, and one answer is set to "n". Luister hands out a number, and StopLuisteren takes that
 * number back. WijzigingVan turns a raw address into the block that holds it and the byte offset
 * within it, which gives the change that Gewijzigd passes to the listeners.
 */
#include "app/return/aangifte.h"

#include <algorithm>
#include <cstdint>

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
  // Record r gets slot r, for example record 3 gets slot 3.
  for (int r = 1; r <= TEerdereSchenkingen::AantalRecords; ++r)
    EerdereSchenkingen.Record(r).Slot() = static_cast<uint8_t>(r);
  BedrijfsopvolgingData.Wis();
  BedrijfsopvolgingVorigJaar.Wis();
  BedrijfsopvolgingWerk.Wis();
  AangifteAntwoorden.Antwoord(Antwoorden::Gewist2) = "n";
  Scherm = {};
}

int TAangifte::Luister(TLuisteraar luisteraar) {
  // Numbers only go up and are never reused, so stopping an old number cannot remove a later
  // listener.
  const int nummer = volgende_++;
  luisteraars_.push_back({nummer, std::move(luisteraar)});
  return nummer;
}

void TAangifte::StopLuisteren(int nummer) {
  // An unknown number removes nothing.
  std::erase_if(luisteraars_, [nummer](const TInschrijving& i) { return i.nummer == nummer; });
}

void TAangifte::Gewijzigd(const TAangifteWijziging& wijziging) const {
  // A listener may stop listening while it is told; tell a copy.
  const std::vector<TInschrijving> kopie = luisteraars_;
  // A listener removed during this loop is still told this one change, and one added during it is
  // not.
  for (const TInschrijving& i : kopie)
    if (i.luisteraar) i.luisteraar(wijziging);
}

namespace {

template <class Blok>
bool Binnen(const Blok& blok, const void* adres, TAangifteBlok soort, int32_t koppeling, TAangifteWijziging& uit) {
  const auto* begin = blok.Data();
  const auto* p = static_cast<const uint8_t*>(adres);
  // Compared as integers: pointers into different arrays have no order.
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const auto b = reinterpret_cast<std::uintptr_t>(begin);
  // The end is exclusive: with Grootte 100, the address begin+40 gives offset 40, and begin+100 is
  // outside the block.
  if (a < b || a >= b + static_cast<std::uintptr_t>(Blok::Grootte)) return false;
  uit = {soort, static_cast<int32_t>(a - b), koppeling};
  return true;
}

}  // namespace

TAangifteWijziging TAangifte::WijzigingVan(const void* adres, int32_t koppeling) const {
  TAangifteWijziging w{TAangifteBlok::Geen, 0, koppeling};
  if (!adres) return w;
  using B = TAangifteBlok;
  // The || stops at the first block that holds the address; if no block holds it, the result stays
  // Geen with offset 0.
  Binnen(AangifteTeksten, adres, B::AangifteTeksten, koppeling, w) ||
      Binnen(AangifteRegels, adres, B::AangifteRegels, koppeling, w) ||
      Binnen(VermogensGroepen, adres, B::VermogensGroepen, koppeling, w) ||
      Binnen(EerdereSchenkingen, adres, B::EerdereSchenkingen, koppeling, w) ||
      Binnen(AangifteBedragen, adres, B::AangifteBedragen, koppeling, w) ||
      Binnen(AangifteAntwoorden, adres, B::AangifteAntwoorden, koppeling, w) ||
      Binnen(AangifteFactoren, adres, B::AangifteFactoren, koppeling, w) ||
      Binnen(BedrijfsopvolgingData, adres, B::BedrijfsopvolgingData, koppeling, w) ||
      Binnen(BedrijfsopvolgingWerk, adres, B::BedrijfsopvolgingWerk, koppeling, w) ||
      Binnen(BedrijfsopvolgingVorigJaar, adres, B::BedrijfsopvolgingVorigJaar, koppeling, w);
  return w;
}

}  // namespace vyn
