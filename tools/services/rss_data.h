#pragma once
// One item of the news feed, and what a fetch has to tell the user.
#include <string>

namespace vyn {

struct TRSSData {
  std::string Datum;  // display form (RSSDatumNaarTekst)
  std::string Titel;
  std::string Link;
  bool Match = false;  // passes the keyword filter
};

// What a fetch has to tell the user; the window that starts the reader shows it.
struct TRSSMeldingen {
  std::string Melding;     // an information box
  std::string Fout;        // an error
  std::string LogMelding;  // the log only
};

}  // namespace vyn
