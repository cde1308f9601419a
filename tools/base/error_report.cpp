/*
 * Sends an error text to the message box, except that mode 1 returns 1 at once without showing
 * anything.
 */
#include "tools/base/error_report.h"

namespace vyn {

int ErrorMessage(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, std::uint8_t modus, int helpContext) {
  // TODO(log): the log file entry.
  if (modus == 1) return 1;
  return ToonMelding(tekst, soort, knoppen, helpContext);
}

int ToonFout(const std::string& tekst, std::uint8_t modus) {
  return ErrorMessage(tekst, TMsgDlgType::mtError, mbOK, modus, 0);
}

}  // namespace vyn
