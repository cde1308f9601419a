// The list of earlier gifts from the same donor, in slot order.
#include <string>
#include <utility>

#include "app/printouts/printout_layout.h"
#include "app/printouts/printouts.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "tools/print/print_job.h"
#include "tools/text/dates.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {
// The first amount column: the second amount then ends at column 77, as on the
// other printouts.
constexpr int HistorieKolom = 55;
// The description's column: the date follows it.
constexpr std::size_t OmschrijvingBreedte = 38;

struct THistorieAfdruk : TAfdrukOnderdeel {
  using TAfdrukOnderdeel::TAfdrukOnderdeel;

  // The description cut to its column, at the last blank inside it when there
  // is one; the rest (which the field's 40 characters allow) goes on a line of
  // its own below.
  std::pair<std::string, std::string> KnipOmschrijving(const std::string& tekst) {
    if (tekst.size() <= OmschrijvingBreedte) return {tekst, {}};
    std::size_t knip = tekst.rfind(' ', OmschrijvingBreedte);
    if (knip == std::string::npos || knip == 0) knip = OmschrijvingBreedte;
    return {TrimRight(tekst.substr(0, knip)), Trim(tekst.substr(knip))};
  }

  void Genereer() {
    taak.PrintRegel("Lijst van eerder gedane schenkingen");
    taak.PrintWitregel();
    taak.LeegBuffer();
    // The headings stand over the dates and amounts of the rows below, and the
    // second amount ends at the line's end like the rule.
    taak.PrintRegel(LinksUitlijnen("Schenking", 38) + "  " + LinksVeld("Datum", 10) +
                    RechtsVeld("Waarde", HistorieKolom - 1 + taak.BedragLengte - 50) +
                    RechtsVeld("Belast", taak.BedragLengte + 1));
    taak.PrintRegel(taak.StreepRegelTekst());
    taak.LeegBuffer();
    for (int r = 1; r <= TEerdereSchenkingen::AantalRecords; ++r) {
      const TEerdereSchenkingRef s = aangifte.EerdereSchenkingen.Record(r);
      const std::string datum = s.SchenkDatum();
      if (datum.empty()) continue;
      const auto [omschrijving, rest] = KnipOmschrijving(s.Omschrijving1());
      taak.PrintTweeBedragen(LinksUitlijnen(omschrijving, OmschrijvingBreedte) + "_ " + DatumMetScheiding(datum, '-'),
                             HistorieKolom, s.Waarde(), s.GehevenBelasting());
      if (!rest.empty()) taak.PrintRegel(rest);
    }
    taak.LeegBuffer();
  }
};

}  // namespace

void GenereerHistorie(const TAangifte& aangifte, TAfdrukTaak& taak) {
  THistorieAfdruk onderdeel(aangifte, taak);
  onderdeel.Genereer();
}

void DrukHistorie(const TAangifte& aangifte, TAfdrukTaak& taak) {
  THistorieAfdruk onderdeel(aangifte, taak);
  onderdeel.ZetAfdrukModus('i');
  onderdeel.ZetPaginaKoppen();
  taak.DrukAf([&] { onderdeel.Genereer(); });
}

}  // namespace vyn
