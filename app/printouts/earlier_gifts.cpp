// The list of earlier gifts from the same donor, in slot order.
#include <string>

#include "app/printouts/printout_layout.h"
#include "app/printouts/printouts.h"
#include "app/return/return_data.h"
#include "tools/print/print_engine.h"
#include "tools/text/dates.h"
#include "tools/text/strings.h"

namespace vyn {

void GenereerHistorie() {
  PrintRegel("Lijst van eerder gedane schenkingen");
  PrintWitregel();
  LeegBuffer();
  PrintRegel(LinksUitlijnen("Schenking", 38) + " " + LinksVeld("Datum", 11) + RechtsVeld("Waarde", BedragLengte + 1) +
             RechtsVeld("Belast", BedragLengte));
  PrintRegel(StreepRegelTekst());
  LeegBuffer();
  for (int r = 1; r <= TEerdereSchenkingen::AantalRecords; ++r) {
    const TEerdereSchenkingRef s = EerdereSchenkingen.Record(r);
    const std::string datum = s.SchenkDatum();
    if (datum.empty()) continue;
    PrintTweeBedragen(LinksUitlijnen(std::string(s.Omschrijving1()), 38) + "_ " + DatumMetScheiding(datum, '-'), 56,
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
