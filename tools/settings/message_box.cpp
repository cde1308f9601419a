/*
 * Routes every message box to one replaceable presenter, and builds the fallback message for an
 * address the desktop cannot open. The presenter lives in a function-local slot that exists from
 * its first use. When no presenter is installed, the show functions return AfbreekResultaat for
 * the buttons instead of showing anything.
 */
#include "tools/settings/message_box.h"

#include <cerrno>

#include "tools/core/service_slot.h"

namespace vyn {
namespace {
TDienstPlaats<IMeldingPresenter>& presenter() {
  static TDienstPlaats<IMeldingPresenter> p;
  return p;
}
}  // namespace

std::shared_ptr<IMeldingPresenter> ZetMeldingPresenter(std::shared_ptr<IMeldingPresenter> p) {
  return presenter().Zet(std::move(p));
}

std::shared_ptr<IMeldingPresenter> HuidigeMeldingPresenter() { return presenter().Huidig(); }

std::string AdresNietGeopendTekst(const std::string& adres) {
  if (adres.size() > 7 && (adres.compare(0, 7, "mailto:") == 0 || adres.compare(0, 7, "Mailto:") == 0 ||
                           adres.compare(0, 7, "MAILTO:") == 0)) {
    // The recipient is what lies between "mailto:" and the first '?'. For "mailto:a@b?subject=x"
    // the '?' is at 10, so 3 characters, "a@b", are kept.
    const std::string aan = adres.substr(7, adres.find('?') == std::string::npos ? std::string::npos : adres.find('?') - 7);
    return "Er is geen e-mailprogramma ingesteld om de e-mail te openen.\r\n"
           "Stuur uw e-mail zelf aan dit adres:\r\n\r\n" + aan;
  }
  return "Er is geen webbrowser ingesteld om deze pagina te openen.\r\n"
         "Kopieer het adres en open het zelf in een webbrowser:\r\n\r\n" + adres;
}

bool OpenAdresOfMeld(const std::string& adres, TOpenModus modus) {
  // Addresses of four characters or less are refused silently, without a message.
  if (adres.size() <= 4) return false;
  const std::string melding = AdresNietGeopendTekst(adres);
  // An opener that started may still find no program for the address.
  const int fout = OpenMetStandaardProgrammaEx(adres, modus, [melding](bool genomen) {
    if (!genomen) ToonMelding(melding, TMsgDlgType::mtInformation, mbOK);
  });
  // A refused or malformed address is not the desktop's fault: nothing to copy.
  if (fout == ENOEXEC) ToonMelding(melding, TMsgDlgType::mtInformation, mbOK);
  return fout == 0;
}

int ToonMelding(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext) {
  if (auto p = presenter().Huidig()) return p->toon(tekst, soort, knoppen, helpContext);
  return AfbreekResultaat(knoppen);
}

int ToonMeldingMetTitel(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, const std::string& titel,
                        TMsgDlgButtons standaardKnop, int helpContext) {
  if (auto p = presenter().Huidig()) return p->toonMetTitel(tekst, soort, knoppen, titel, standaardKnop, helpContext);
  return AfbreekResultaat(knoppen);
}

}  // namespace vyn
