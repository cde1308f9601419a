#pragma once
// One item of the news feed.
#include <string>

namespace vyn {

struct TRSSData {
  std::string Datum;  // display form (RSSDatumNaarTekst)
  std::string Titel;
  std::string Link;
  bool Match = false;  // passes the keyword filter
};

}  // namespace vyn
