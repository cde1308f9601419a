#pragma once
// The one way code below the settings layer reports a fault or a notice. The
// program plugs its error report (log file and message box) into this slot at
// start-up; tests plug in a recorder. Without a receiver a report is answered
// as a dismissed box would be.
#include <cstdint>
#include <memory>
#include <string>

namespace vyn {

// Dialog kinds, in this order.
enum class TMsgDlgType : std::uint8_t { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Buttons: one bit each, shown in bit order.
using TMsgDlgButtons = std::uint16_t;
inline constexpr TMsgDlgButtons mbYes = 1u << 0;
inline constexpr TMsgDlgButtons mbNo = 1u << 1;
inline constexpr TMsgDlgButtons mbOK = 1u << 2;
inline constexpr TMsgDlgButtons mbCancel = 1u << 3;
inline constexpr TMsgDlgButtons mbAbort = 1u << 4;
inline constexpr TMsgDlgButtons mbRetry = 1u << 5;
inline constexpr TMsgDlgButtons mbIgnore = 1u << 6;
inline constexpr TMsgDlgButtons mbAll = 1u << 7;
inline constexpr TMsgDlgButtons mbNoToAll = 1u << 8;
inline constexpr TMsgDlgButtons mbYesToAll = 1u << 9;
inline constexpr TMsgDlgButtons mbHelp = 1u << 10;
inline constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// Results of the buttons.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;
inline constexpr int mrNoToAll = 9;
inline constexpr int mrYesToAll = 10;

// The result of Escape or the close button: Cancel when shown, else No, else
// Abort, else OK.
int AfbreekResultaat(TMsgDlgButtons knoppen);

// One report. Logged reports go to the log first and then, unless Modus is 1,
// into a box; the others are shown only.
struct TRapport {
  std::string Tekst;  // Windows-1252
  TMsgDlgType Soort = TMsgDlgType::mtError;
  TMsgDlgButtons Knoppen = mbOK;
  bool Loggen = true;
  std::uint8_t Modus = 0;
  int HelpContext = 0;
};

class IRapportOntvanger {
 public:
  virtual ~IRapportOntvanger() = default;
  // The button the user chose.
  virtual int Ontvang(const TRapport& rapport) = 0;
};

// Installs a receiver (nullptr: none) and returns the one it replaces.
std::shared_ptr<IRapportOntvanger> ZetRapportOntvanger(std::shared_ptr<IRapportOntvanger> ontvanger);

int Rapporteer(const TRapport& rapport);
// A fault: logged, then shown in an error box with OK (mode 1: logged only).
int RapporteerFout(const std::string& tekst, std::uint8_t modus = 0);
// A box without a log entry.
int RapporteerMelding(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext = 0);

// Diagnostic hooks: they do nothing.
std::string DebugMelding(const std::string& tekst);
void SchrijfTraceRegel(const std::string& tekst);

}  // namespace vyn
