#include "app/screens/screen_list.h"

// One include per screen.
#include "app/screens/earlier_gifts.h"
#include "app/screens/gift_screen.h"
#include "app/screens/personalia.h"

namespace vyn {

std::vector<TSchermRegistratie> ProgrammaSchermen(TAangifte& aangifte, IProgrammaVenster& venster) {
  std::vector<TSchermRegistratie> lijst;
  // Each screen adds one line here, in this order:
  lijst.push_back({"Personalia", [&] { return std::make_unique<TfPersonalia>(aangifte, nullptr, &venster); }});

  lijst.push_back({"Schenking", [&] { return std::make_unique<TfSchenking>(aangifte, nullptr, &venster); }});

  lijst.push_back({"Historie", [&] { return std::make_unique<TfHistorie>(aangifte, nullptr, &venster); }});

  return lijst;
}

}  // namespace vyn
