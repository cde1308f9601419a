#include "tools/settings/message_box.h"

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
