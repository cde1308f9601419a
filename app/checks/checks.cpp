/*
 * Builds one check context over the return, runs the personal rules and then the asset rules on
 * it, and ends with a total line when no error was added. It also gives the error test over a
 * finished message list and the reader of a date written with a month name. The context's
 * out-of-line readers defined here go through its field readers, and only LandCodeOkOp writes back
 * into the return.
 */
#include "app/checks/checks.h"

#include <algorithm>

#include "app/checks/check_context.h"
#include "app/return/reference_tables.h"
#include "app/return/return_helpers.h"
#include "tools/text/dates.h"
#include "tools/text/names.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

namespace letop {

std::string TControle::Naam(int voorletters, int voorvoegsel, int achternaam) const {
  return VoegNaamSamen(Tekst(voorletters), Tekst(voorvoegsel), Tekst(achternaam));
}

bool TControle::Nederlands(int landcode) const { return IsNederlandCode(Tekst(landcode)); }

// LandCodeOk works on a copy of the field's text. That copy is written back whether or not the
// test passes, so any change LandCodeOk made reaches the return either way.
bool TControle::LandCodeOkOp(int landcode, bool nldToegestaan, bool leegToegestaan) {
  std::string code = Tekst(landcode);
  const bool ok = LandCodeOk(code, nldToegestaan, leegToegestaan, true);
  aangifte_.AangifteTeksten.Tekst(landcode) = code;
  return ok;
}

}  // namespace letop

std::vector<TLetOpMelding> ControleerAangifte(TAangifte& aangifte, int modus, const std::string& vandaag) {
  letop::TControle c(aangifte, modus, vandaag);
  letop::RegelsPersonen(c);
  letop::RegelsVermogen(c);
  // FoutGevonden is set only by Voeg for severity 9. In mode 2, where E() rules count as errors,
  // the total line is left out more often than on F7.
  if (!c.FoutGevonden()) {
    const int32_t belasting = c.Bedrag(Bedragen::Belasting), naVerrekening = c.Bedrag(Bedragen::NaVerrekening);
    if (naVerrekening != belasting)
      c.Voeg(0, ErnstInfo, "Totaal te betalen schenkbelasting na verrekening: " + IntMetPunten(naVerrekening, 15));
    else
      c.Voeg(0, ErnstInfo, "Totaal te betalen schenkbelasting: " + IntMetPunten(belasting, 15));
  }
  // The context ends with this call, so its list is moved out rather than copied.
  return std::move(c.Meldingen());
}

bool HeeftFout(const std::vector<TLetOpMelding>& meldingen) {
  return std::any_of(meldingen.begin(), meldingen.end(), [](const TLetOpMelding& m) { return m.Ernst == ErnstFout; });
}

// Only the first 25 characters count, and every month name is tried. The day is the text before
// the name, trimmed and zero-padded to two digits; the year is the last four characters. For "6
// mei 2021", a hit on month 5 gives "06052021". When more than one month yields a valid date, the
// last one wins.
std::string LeesDatumMetMaandnaam(const std::string& tekst) {
  const std::string t = tekst.substr(0, 25);
  std::string resultaat;
  for (int maand = 1; maand <= 12; ++maand) {
    const std::size_t p = t.find(Maandnamen[maand]);
    if (p == std::string::npos) continue;
    std::string dag = VulLinks(SpatiesWeg(t.substr(0, p)), '0', 2).substr(0, 2);
    const std::string jaar = t.size() >= 4 ? t.substr(t.size() - 4) : t;
    const std::string kandidaat = dag + VulLinks(std::to_string(maand), '0', 2) + jaar;
    if (DatumOk(kandidaat)) resultaat = kandidaat;
  }
  return resultaat;
}

}  // namespace vyn
