#include "app/screens/screen_list.h"

// One include per screen.
#include "app/screens/earlier_gifts.h"
#include "app/screens/gift_screen.h"
#include "app/screens/personalia.h"

namespace vyn {

std::vector<TSchermRegistratie> ProgrammaSchermen(TAangifte& aangifte) {
  std::vector<TSchermRegistratie> lijst;
  // Each screen adds one line here, in this order:
  lijst.push_back({"Personalia", [&aangifte] { return std::make_unique<TfPersonalia>(aangifte); }});

  lijst.push_back({"Schenking", [&aangifte] { return std::make_unique<TfSchenking>(aangifte); }});

  lijst.push_back({"Historie", [&aangifte] { return std::make_unique<TfHistorie>(aangifte); }});

  return lijst;
}

}  // namespace vyn
