#include "app/printouts/printout_layout.h"

#include <algorithm>
#include <string>

#include "app/return/reference_tables.h"
#include "app/return/return_data.h"
#include "app/return/return_helpers.h"
#include "tools/print/print_engine.h"
#include "tools/print/print_settings.h"
#include "tools/text/dates.h"
#include "tools/text/names.h"

namespace vyn {

char AfdrukModus = 'f';
bool BSNVerminktPrinten = false;

void ZetAfdrukModus(char modus) {
  AfdrukModus = modus;
  // The printouts' page is 77 columns wide with their own amount columns; the
  // engine's defaults are narrower, which cut the rule short of the amounts.
  RegelLengte = KolomKop;
  BedragKolom1 = KolomSmal;
  BedragKolom2 = KolomMidden;
  BedragKolom3 = KolomAntwoord;
  MargesUitInstellingen = true;
  WinPrinterCalc();
}

void ZetPaginaKoppen() {
  WisKoppen();
  switch (AfdrukModus) {
    case 'f':
      if (std::string(AangifteTeksten.Tekst(49)).empty()) {
        VoegKopToe("Schenking door " + NaamSchenker() + " aan " + NaamOntvanger() + " d.d. " +
                   std::string(AangifteTeksten.Tekst(4)));
        VoegKopToe(LinksVeld("", KolomKop));
      }
      KopOpEerstePagina = false;
      break;
    case 'e':
      VoegKopToe("Berekening schenkbelasting " + FiscJaarTekst);
      VoegKopToe(LinksVeld("", KolomKop));
      break;
    case 'i':
      VoegKopToe(LinksVeld("", KolomKop));
      break;
    default:
      break;
  }
}

void PrintSectieTitel(const std::string& titel, int breedte) {
  std::string t = titel;
  if (static_cast<int>(t.size()) < breedte) t.append(static_cast<std::size_t>(breedte) - t.size(), ' ');
  PrintSectieKop(t + "_.");
}

void PrintRubriek(const std::string& code, const std::string& titel) {
  PrintWitregel();
  PrintRegel(GearceerdLinksVeld(code + "_" + titel, 84));
  PrintKleineWitregel();
}

void PrintBedragRubriek(const std::string& code, const std::string& titel, const std::string& label, int bedrag) {
  if (bedrag == 0) return;
  PrintRubriek(code, titel);
  PrintGearceerdBedrag(code + "_" + label, KolomAntwoord, bedrag);
  LeegBuffer();
}

std::string CursiefVeld(const std::string& tekst) {
  return std::string{kCursiefAan, kVeldBegin} + tekst + std::string{kVeldEinde, kCursiefUit};
}

std::string BreukTekst(int a, int b) { return std::to_string(a) + " / " + std::to_string(b); }

std::string RelatieLabel() {
  const std::string c = AangifteAntwoorden.Antwoord(12);  // NOLINT
  if (c.empty()) return "onbekend";
  switch (c[0]) {
    case 'a':
    case 'b':
    case 'c':
      return "kind (ook stief-/pleegkind)";
    case 'e':
      return "(achter)kleinkind";
    case 'p':
      return "partner";
    default:
      return "overig";
  }
}

std::string TekstVeld(const std::string& tekst, int breedte) { return GearceerdLabel(tekst.substr(0, 69), breedte); }

std::string DatumVeld(const std::string& datum, int breedte) {
  return TekstVeld(DatumMetScheiding(datum, '-'), breedte);
}

std::string NummerVeld(const std::string& nummer) {
  const std::string n = BSNVerminktPrinten ? FiNummerAfgeschermd(nummer) : nummer.substr(0, 9);
  return TekstVeld(FiNummerOpmaak(n), 14);
}

std::string VetVeld(const std::string& tekst) {
  return std::string{kVetAan, kVeldBegin} + tekst + std::string{kVeldEinde, kVetUit};
}

namespace {
std::string Woord(const std::string& woord) { return woord.empty() ? "woonplaats" : woord; }
}  // namespace

void PrintAdresNederland(const std::string& straatRegel, const std::string& postcodePlaats, const std::string& woord) {
  PrintRegel("  _" + VetVeld("Adres in Nederland"));
  PrintRegel("  _Straat, huisnummer en evt. toevoeging   _" + TekstVeld(straatRegel, 40));
  PrintRegel("  _Postcode en " + Woord(woord) + "    " + "                  _" + TekstVeld(postcodePlaats, 40));
}

void PrintAdresNederlandLeeg(const std::string& woord) {
  PrintRegel("  _" + VetVeld("Adres in Nederland"));
  PrintRegel("  _Straat, huisnummer en evt. toevoeging");
  PrintRegel("  _Postcode en " + Woord(woord));
}

void PrintAdresBuitenland(const std::string& straatRegel, const std::string& zipPlaats, const std::string& landcode,
                          const std::string& land, const std::string& woord) {
  PrintRegel("  _" + VetVeld("Adres in het buitenland"));
  PrintRegel("  _Straat en huisnummer                    _" + TekstVeld(straatRegel, 40));
  PrintRegel("  _Locatie- of zipcode en " + Woord(woord) + "    " + "       _" + TekstVeld(zipPlaats, 40));
  PrintRegel("  _Landcode (land)                         _" + TekstVeld(landcode + " (" + land + ")", 40));
}

void PrintAdresBuitenlandLeeg(const std::string& woord) {
  PrintRegel("  _" + VetVeld("Adres in het buitenland"));
  PrintRegel("  _Straat en huisnummer");
  PrintRegel("  _Locatie- of zipcode en " + Woord(woord));
  PrintRegel("  _Landcode");
}

std::string PostcodePlaats(const std::string& postcode, const std::string& plaats) {
  return PostcodeNormaal(postcode) + "  " + plaats;
}

}  // namespace vyn
