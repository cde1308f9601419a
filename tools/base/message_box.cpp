/*
 * Holds one process-wide presenter for messages, which ZetMeldingPresenter swaps while returning
 * the previous one so a caller can restore it. Without a presenter, ToonMelding answers as a
 * cancelled dialog would: cancel if offered, else no, else OK.
 */
#include "tools/base/message_box.h"

namespace vyn {
namespace {
std::shared_ptr<IMeldingPresenter>& presenter() {
  static std::shared_ptr<IMeldingPresenter> p;
  return p;
}
}  // namespace

std::shared_ptr<IMeldingPresenter> ZetMeldingPresenter(std::shared_ptr<IMeldingPresenter> p) {
  auto oud = presenter();
  presenter() = std::move(p);
  return oud;
}

std::shared_ptr<IMeldingPresenter> HuidigeMeldingPresenter() { return presenter(); }

int AfbreekResultaat(TMsgDlgButtons knoppen) {
  if (knoppen & mbCancel) return mrCancel;
  if (knoppen & mbNo) return mrNo;
  return mrOk;
}

int ToonMelding(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext) {
  if (auto p = presenter()) return p->toon(tekst, soort, knoppen, helpContext);
  return AfbreekResultaat(knoppen);
}

std::string DebugMelding(const std::string& tekst) { return tekst; }
void SchrijfTraceRegel(const std::string&) {}

}  // namespace vyn
