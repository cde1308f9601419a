#pragma once
// The one message box of the program and the diagnostic hooks.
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

// What the message box needs of the screen: the real one is a Qt dialog,
// tests install a scripted one. Texts are Windows-1252.
class IMeldingPresenter {
 public:
  virtual ~IMeldingPresenter() = default;
  virtual int toon(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext) = 0;
};

// Installs the presenter; returns the previous one. Without one, ToonMelding
// answers as a dismissed box would.
std::shared_ptr<IMeldingPresenter> ZetMeldingPresenter(std::shared_ptr<IMeldingPresenter> p);
std::shared_ptr<IMeldingPresenter> HuidigeMeldingPresenter();

int ToonMelding(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext = 0);

// The result of Escape or the close button: Cancel when shown, else No, else OK.
int AfbreekResultaat(TMsgDlgButtons knoppen);

// Diagnostic hooks: they do nothing.
std::string DebugMelding(const std::string& tekst);
void SchrijfTraceRegel(const std::string& tekst);

}  // namespace vyn
