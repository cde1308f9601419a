/*
 * Passes a binding's change on to its return as an announcement, and ties a listener's
 * registration number to an object's lifetime, so destroying the object unregisters it.
 */
#include "app/screens/change_announcement.h"

#include <utility>

namespace vyn {

void KondigAanViaAangifte(TAangifte& aangifte, const TKoppelWijziging& wijziging) {
  aangifte.Gewijzigd(aangifte.WijzigingVan(wijziging.Adres, wijziging.Nummer));
}

TAangifteLuistering::TAangifteLuistering(TAangifte& aangifte, TAangifte::TLuisteraar luisteraar)
    : aangifte_(aangifte), nummer_(aangifte.Luister(std::move(luisteraar))) {}

TAangifteLuistering::~TAangifteLuistering() { aangifte_.StopLuisteren(nummer_); }

}  // namespace vyn
