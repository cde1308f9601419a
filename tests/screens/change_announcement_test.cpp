// A return announces its changes: a value the user changed through a binding
// of a form bound to it names the field and the binding; a change made by code
// names none. Listeners hear each announcement once, and stop with their owner.
#include <gtest/gtest.h>

#include <vector>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/screens/change_announcement.h"

using namespace vyn;

namespace {

TEST(Wijzigingen, TheReturnNamesTheFieldABindingChanged) {
  TAangifte aangifte;
  std::vector<TAangifteWijziging> gehoord;
  TAangifteLuistering luistering(aangifte, [&](const TAangifteWijziging& w) { gehoord.push_back(w); });
  const int buiten = 0;
  struct Geval {
    const char* wat;
    const void* adres;
    TAangifteWijziging verwacht;
  };
  using B = TAangifteBlok;
  const Geval gevallen[] = {
      {"the gift of money", aangifte.AangifteBedragen.Data() + Bedragen::Geld, {B::AangifteBedragen, Bedragen::Geld, 7}},
      {"the first byte of the texts", aangifte.AangifteTeksten.Data(), {B::AangifteTeksten, 0, 7}},
      {"the last byte of last year's business data",
       aangifte.BedrijfsopvolgingVorigJaar.Data() + TBedrijfsopvolgingVorigJaar::Grootte - 1,
       {B::BedrijfsopvolgingVorigJaar, TBedrijfsopvolgingVorigJaar::Grootte - 1, 7}},
      {"a record of the earlier gifts", aangifte.EerdereSchenkingen.Record(2).Image().data(),
       {B::EerdereSchenkingen, TEerdereSchenkingen::RecordOffset(2), 7}},
      {"a factor", aangifte.AangifteFactoren.Data() + TAangifteFactoren::SlotOffset(3),
       {B::AangifteFactoren, TAangifteFactoren::SlotOffset(3), 7}},
      {"a variable of the form itself", &buiten, {B::Geen, 0, 7}},
      {"no variable (a pasted block)", nullptr, {B::Geen, 0, 7}},
  };
  for (const Geval& g : gevallen) {
    gehoord.clear();
    KondigAanViaAangifte(aangifte, TKoppelWijziging{7, g.adres});
    ASSERT_EQ(gehoord.size(), 1u) << g.wat;
    EXPECT_EQ(gehoord[0], g.verwacht) << g.wat;
  }
  gehoord.clear();
  aangifte.Gewijzigd();  // a change made by code
  EXPECT_EQ(gehoord, (std::vector<TAangifteWijziging>{{}}));
}

TEST(Wijzigingen, ListenersHearInOrderAndTheListeningEndsWithItsOwner) {
  TAangifte aangifte;
  std::vector<int> volgorde;
  TAangifteLuistering eerste(aangifte, [&](const TAangifteWijziging&) { volgorde.push_back(1); });
  {
    TAangifteLuistering tweede(aangifte, [&](const TAangifteWijziging&) { volgorde.push_back(2); });
    aangifte.Gewijzigd();
    EXPECT_EQ(volgorde, (std::vector<int>{1, 2}));
  }
  volgorde.clear();
  aangifte.Gewijzigd();
  EXPECT_EQ(volgorde, (std::vector<int>{1}));

  // A listener that stops another one while it is told: the other one is still told this once.
  volgorde.clear();
  int derde = 0;
  derde = aangifte.Luister([&](const TAangifteWijziging&) { volgorde.push_back(3); });
  const int stopper = aangifte.Luister([&](const TAangifteWijziging&) {
    volgorde.push_back(4);
    aangifte.StopLuisteren(derde);
  });
  aangifte.Gewijzigd();
  aangifte.Gewijzigd();
  EXPECT_EQ(volgorde, (std::vector<int>{1, 3, 4, 1, 4}));
  aangifte.StopLuisteren(stopper);
}

}  // namespace
