/*
 * Every report goes to the receiver in a slot built without a default maker, so it stays empty
 * until ZetRapportOntvanger fills it; with no receiver, the report is answered by the buttons it
 * offers. RapporteerFout and RapporteerMelding only fill a TRapport and pass it through
 * Rapporteer.
 */
#include "tools/core/report_slot.h"

#include "tools/core/service_slot.h"

namespace vyn {
namespace {
TDienstPlaats<IRapportOntvanger>& plaats() {
  static TDienstPlaats<IRapportOntvanger> p;
  return p;
}
}  // namespace

// Tested in this order: mbYesNoCancel gives mrCancel, mbYesNo gives mrNo, and OK alone gives mrOk.
int AfbreekResultaat(TMsgDlgButtons knoppen) {
  if (knoppen & mbCancel) return mrCancel;
  if (knoppen & mbNo) return mrNo;
  // Abort/Retry/Ignore: dismissed is abort, never an answer its caller does not know.
  if (knoppen & mbAbort) return mrAbort;
  return mrOk;
}

std::shared_ptr<IRapportOntvanger> ZetRapportOntvanger(std::shared_ptr<IRapportOntvanger> ontvanger) {
  return plaats().Zet(std::move(ontvanger));
}

int Rapporteer(const TRapport& rapport) {
  // The receiver is taken anew for each report, so one installed later takes over at once.
  if (auto o = plaats().Huidig()) return o->Ontvang(rapport);
  return AfbreekResultaat(rapport.Knoppen);
}

int RapporteerFout(const std::string& tekst, std::uint8_t modus) {
  return Rapporteer({.Tekst = tekst, .Modus = modus});
}

int RapporteerMelding(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext) {
  return Rapporteer({.Tekst = tekst, .Soort = soort, .Knoppen = knoppen, .Loggen = false, .HelpContext = helpContext});
}

std::string DebugMelding(const std::string& tekst) { return tekst; }
void SchrijfTraceRegel(const std::string&) {}

}  // namespace vyn
