// The list of earlier gifts from the same donor, in slot order.
#include <string>

#include "app/printouts/printout_layout.h"
#include "app/printouts/printouts.h"
#include "app/return/return_data.h"
#include "tools/print/print_engine.h"
#include "tools/text/dates.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {
// The first amount column: the second amount then ends at column 77, as on the other printouts.
constexpr int HistorieKolom = 55;
}  // namespace

void GenereerHistorie() {
  PrintRegel("Lijst van eerder gedane schenkingen");
  PrintWitregel();
  LeegBuffer();
  // The headings stand over the dates and amounts of the rows below, and the
  // second amount ends at the line's end like the rule.
  PrintRegel(LinksUitlijnen("Schenking", 38) + "  " + LinksVeld("Datum", 10) +
             RechtsVeld("Waarde", HistorieKolom - 1 + BedragLengte - 50) + RechtsVeld("Belast", BedragLengte + 1));
  PrintRegel(StreepRegelTekst());
  LeegBuffer();
  for (int r = 1; r <= TEerdereSchenkingen::AantalRecords; ++r) {
    const TEerdereSchenkingRef s = EerdereSchenkingen.Record(r);
    const std::string datum = s.SchenkDatum();
    if (datum.empty()) continue;
    PrintTweeBedragen(LinksUitlijnen(std::string(s.Omschrijving1()), 38) + "_ " + DatumMetScheiding(datum, '-'), HistorieKolom,
                      s.Waarde(), s.GehevenBelasting());
  }
  LeegBuffer();
}

void DrukHistorie() {
  ZetAfdrukModus('i');
  ZetPaginaKoppen();
  DrukAf(GenereerHistorie);
}

}  // namespace vyn
