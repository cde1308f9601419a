#pragma once
// The send command's work: the gift-tax message of the open return, handed to the
// sending module's send area with its record in the Waiting list.
#include <string>
#include <vector>

namespace vyn::filing {

// The counter of messages of this return placed in the outbox (kept in the return file).
inline constexpr int VerzendtellerOffset = 396;

class TXbrl_Schenking {
 public:
  // True when the message was built, was not empty and was handed over. The
  // builder's messages (and a build exception's text) are appended to meldingen.
  bool MaakVerzendbestand(std::vector<std::string>* meldingen);

  // The open return's file name without folder (the main window's document name).
  std::string Bestandsnaam;
  // The trimmed message of the last build.
  std::string Instantie;
};

}  // namespace vyn::filing
