#pragma once
// The send command's work: the gift-tax message of a return, handed to the
// sending module's send area with its record in the Waiting list.
#include <string>
#include <vector>

#include "app/return/return_fields.h"
#include "tools/sending/status_list.h"

namespace vyn {
class TAangifte;
}

namespace vyn::filing {

// The counter of messages of this return placed in the outbox (kept in the return file, in the
// filing's slot of the amounts).
inline constexpr int VerzendtellerOffset = Bedragen::BerichtKladblok;
// 1 in a copy saved under another name: the message of the counter is the first return's.
inline constexpr int BerichtVanOrigineelOffset = Bedragen::BerichtVanOrigineel;

class TXbrl_Schenking {
 public:
  // True when the message of the return was built, was not empty and was handed over;
  // then the return's counter is raised. The builder's messages (and a build exception's
  // text) are appended to meldingen. The message gets the next counter whose id no
  // message holds yet, of whichever return; it replaces the return's own earlier
  // message (the one of its counter) while that waits, never another's.
  bool MaakVerzendbestand(TAangifte& aangifte, std::vector<std::string>* meldingen);

  // The open return's file name without folder (the main window's document name).
  std::string Bestandsnaam;
  // The trimmed message of the last build.
  std::string Instantie;
  // The questions of the Waiting list's lock: the sending window's.
  TLijstVragen Vragen;
  // What the last hand-over has to tell the user (empty: nothing); the send command shows it.
  std::string Melding;
};

}  // namespace vyn::filing
