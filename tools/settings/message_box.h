#pragma once
// The one message box of the program.
#include <memory>
#include <string>

#include "tools/core/report_slot.h"
#include "tools/files/files.h"

namespace vyn {

// What the message box needs of the screen: the real one is a Qt dialog,
// tests install a scripted one. Texts are Windows-1252.
class IMeldingPresenter {
 public:
  virtual ~IMeldingPresenter() = default;
  virtual int toon(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext) = 0;
  // The same with its own caption and default button (one bit of knoppen).
  virtual int toonMetTitel(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen,
                           const std::string& /*titel*/, TMsgDlgButtons /*standaardKnop*/, int helpContext) {
    return toon(tekst, soort, knoppen, helpContext);
  }
};

// Installs the presenter; returns the previous one. Without one, ToonMelding
// answers as a dismissed box would.
std::shared_ptr<IMeldingPresenter> ZetMeldingPresenter(std::shared_ptr<IMeldingPresenter> p);
std::shared_ptr<IMeldingPresenter> HuidigeMeldingPresenter();

int ToonMelding(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext = 0);
int ToonMeldingMetTitel(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, const std::string& titel,
                        TMsgDlgButtons standaardKnop, int helpContext = 0);

// Opens a web or e-mail address with the desktop's program. When the desktop
// has none for it, a message says so and shows the address to copy: at once
// without an opener, else once the opener has ended without success. True when
// it was handed to the opener.
bool OpenAdresOfMeld(const std::string& adres, TOpenModus modus = TOpenModus::Alles);
// The message for an address the desktop could not open.
std::string AdresNietGeopendTekst(const std::string& adres);

}  // namespace vyn
