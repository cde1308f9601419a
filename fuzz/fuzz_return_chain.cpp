// A return from outside on its whole way through the program: read, computed,
// checked before sending, written as the message and printed three times. An
// amount out of range may be refused (EIntOverflow) at any step, and the message
// build may end with an error, as the program refuses them; a crash, a sanitizer
// report, another exception or a message that is not well-formed XML is a finding.
#include <QString>
#include <QXmlStreamReader>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/checks/checks.h"
#include "app/filing/gift_writer.h"
#include "app/printouts/printouts.h"
#include "app/return/aangifte.h"
#include "app/return/computation.h"
#include "app/return/tax_parameters.h"
#include "fuzz/return_fuzz.h"
#include "tests/print/print_test_support.h"
#include "tools/core/errors.h"
#include "tools/print/print_job.h"

namespace {

template <typename Weigering = vyn::EIntOverflow, typename F>
void Geweigerd(F&& stap) {
  try {
    stap();
  } catch (const Weigering&) {
    // refused, as the program refuses it
  }
}

// Well-formed, and plain ASCII: every text is cleaned to it and the document says UTF-8.
bool WelGevormd(const std::string& xml) {
  for (const char c : xml)
    if (static_cast<unsigned char>(c) > 127) return false;
  QXmlStreamReader lezer(QString::fromUtf8(xml.data(), static_cast<qsizetype>(xml.size())));
  while (!lezer.atEnd()) lezer.readNext();
  return !lezer.hasError();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vyn;
  static const auto route = std::make_shared<test::TOpnameRoute>();
  const std::string in = fuzz::WerkMap() + "/keten";
  fuzz::SchrijfInvoer(in + ".D21I", data, size);
  auto eigen = std::make_unique<TAangifte>();
  TAangifte& aangifte = *eigen;
  if (!fuzz::LeesInGewisteAangifte(aangifte, in, true)) return 0;

  Geweigerd([&] { BerekenAangifte(aangifte); });
  Geweigerd([&] { ControleerAangifte(aangifte, LetOpVerzenden, "01032022"); });
  // The send command reports any error of the build (a date of the wrong length, say).
  Geweigerd<EVynFouten>([&] {
    std::string bericht;
    std::vector<std::string> meldingen;
    if (filing::BouwSchenkenBericht(aangifte, bericht, meldingen) && !WelGevormd(bericht)) std::abort();
  });

  test::ZetBeginStaat();
  ZetUitvoerRoute(SoortPdf, route);
  const std::function<void(TAfdrukTaak&)> afdrukken[] = {
      [&](TAfdrukTaak& taak) { DrukAangifte(aangifte, taak); },
      [&](TAfdrukTaak& taak) { DrukBerekening(aangifte, taak, true); },
      [&](TAfdrukTaak& taak) { DrukHistorie(aangifte, taak); }};
  for (const auto& druk : afdrukken) {
    route->regels.clear();
    TAfdrukTaak taak(SoortPdf);
    Geweigerd([&] { druk(taak); });
  }
  test::ZetBeginStaat();
  return 0;
}
