#pragma once
// The product-news reader as the main form sees it. The reader itself lives
// in a lower layer (tools/services); the program makes one and hands it to the
// main form, which only asks for news, the newest version and the dialog.
#include <functional>
#include <string>

namespace vyn {

// Result codes of a fetch: nothing to show, news with the dialog's own
// caption, news on request, news at start-up, no connection.
inline constexpr int RSS_NIETS = 0;
inline constexpr int RSS_NIEUWS = 1;
inline constexpr int RSS_OP_VERZOEK = 2;
inline constexpr int RSS_BIJ_OPSTARTEN = 3;
inline constexpr int RSS_GEEN_VERBINDING = 4;

// What the reader calls on the GUI thread when a fetch has ended: the title
// of the first matching item and the result code.
using TRSSResultaatFunctie = std::function<void(const std::string& titel, int code)>;

class IRSSLezer {
 public:
  virtual ~IRSSLezer() = default;
  // Starts a fetch; false when none was started (the reader program is missing).
  virtual bool HaalRSS(int modus, bool bijOpstarten, std::string& laatsteTitel, const std::string& filter,
                       const std::string& productTekst) = 0;
  // The newest announced version is not above this one (true when none was announced).
  virtual bool IsNieuwsteVersie(const std::string& versie) const = 0;
  // A fetch is running.
  virtual bool Bezig() const = 0;
  // Shows the matching items of the last fetch; code 2 and 3 set the caption "RSS Productservice".
  virtual void ToonBerichten(int code) = 0;
  virtual std::string FeedAdres() const = 0;
};

}  // namespace vyn
