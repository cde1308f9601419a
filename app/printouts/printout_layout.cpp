/*
 * Lays out the shared parts of the return's printouts on one print job. ZetAfdrukModus stores the
 * mode and sets the job's fixed columns and settings margins; ZetPaginaKoppen then replaces the
 * job's page headings according to that stored mode, so it belongs after ZetAfdrukModus. The other
 * helpers print section titles, shaded rubrics and address blocks, or build shaded, bold or italic
 * field strings that the printout generators combine into lines.
 */
#include "app/printouts/printout_layout.h"

#include <algorithm>
#include <string>

#include "app/return/reference_tables.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "app/return/return_helpers.h"
#include "tools/print/print_job.h"
#include "tools/text/dates.h"
#include "tools/text/names.h"

namespace vyn {


namespace {
// An empty word falls back to "woonplaats", so the city line of every address block always names
// something.
std::string Woord(const std::string& woord) { return woord.empty() ? "woonplaats" : woord; }
}  // namespace

void TAfdrukOnderdeel::ZetAfdrukModus(char modus) {
  modus_ = modus;
  // The printouts' page is 77 columns wide with their own amount columns; the
  // engine's defaults are narrower, which cut the rule short of the amounts.
  taak.RegelLengte = KolomKop;
  taak.BedragKolom1 = KolomSmal;
  taak.BedragKolom2 = KolomMidden;
  taak.BedragKolom3 = KolomAntwoord;
  taak.MargesUitInstellingen = true;
  WinPrinterCalc(taak);
}

void TAfdrukOnderdeel::ZetPaginaKoppen() {
  // Clearing first means a second call, or a mode change, leaves none of the earlier mode's
  // headings behind.
  taak.WisKoppen();
  switch (modus_) {
    case 'f':
      // The gift heading appears only while the gift number is empty; otherwise mode 'f' gets no
      // headings at all.
      if (std::string(aangifte.AangifteTeksten.Tekst(Teksten::SchenkingNummer)).empty()) {
        taak.VoegKopToe("Schenking door " + NaamSchenker(aangifte.AangifteTeksten) + " aan " + NaamOntvanger(aangifte.AangifteTeksten) + " d.d. " +
                        std::string(aangifte.AangifteTeksten.Tekst(Teksten::DatumSchenking)));
        // An empty field KolomKop (77) wide follows each heading, the same in modes 'f', 'e' and
        // 'i'.
        taak.VoegKopToe(LinksVeld("", KolomKop));
      }
      // Set in mode 'f' whether or not a heading was added.
      taak.KopOpEerstePagina = false;
      break;
    case 'e':
      taak.VoegKopToe("Berekening schenkbelasting " + FiscJaarTekst);
      taak.VoegKopToe(LinksVeld("", KolomKop));
      break;
    case 'i': taak.VoegKopToe(LinksVeld("", KolomKop)); break;
    default: break;
  }
}

void TAfdrukOnderdeel::PrintSectieTitel(const std::string& titel, int breedte) {
  std::string t = titel;
  // Pads with spaces up to the width without cutting longer titles: "Schenker" (8) at width 20
  // gets 12 spaces, then "_.".
  if (static_cast<int>(t.size()) < breedte) t.append(static_cast<std::size_t>(breedte) - t.size(), ' ');
  taak.PrintSectieKop(t + "_.");
}

void TAfdrukOnderdeel::PrintRubriek(const std::string& code, const std::string& titel) {
  taak.PrintWitregel();
  // The shaded field is a fixed 84 wide, whatever the mode's columns.
  taak.PrintRegel(GearceerdLinksVeld(code + "_" + titel, 84));
  taak.PrintKleineWitregel();
}

void TAfdrukOnderdeel::PrintBedragRubriek(const std::string& code, const std::string& titel, const std::string& label,
                                          int bedrag) {
  // A zero amount prints nothing, not even the rubric's blank lines.
  if (bedrag == 0) return;
  PrintRubriek(code, titel);
  taak.PrintGearceerdBedrag(code + "_" + label, KolomAntwoord, bedrag);
  taak.LeegBuffer();
}

std::string CursiefVeld(const std::string& tekst) {
  // The text is wrapped in italic-on and field-begin markers and closed in reverse order, field
  // end before italic off.
  return std::string{kCursiefAan, kVeldBegin} + tekst + std::string{kVeldEinde, kCursiefUit};
}

std::string BreukTekst(int a, int b) { return std::to_string(a) + " / " + std::to_string(b); }

std::string TAfdrukOnderdeel::RelatieLabel() const {
  // Only the first character decides: "a", "b" and "c" are all a child, an empty answer is
  // "onbekend", and any other letter is "overig".
  const std::string c = aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode);  // NOLINT
  if (c.empty()) return "onbekend";
  switch (c[0]) {
    case 'a':
    case 'b':
    case 'c': return "kind (ook stief-/pleegkind)";
    case 'e': return "(achter)kleinkind";
    case 'p': return "partner";
    default: return "overig";
  }
}

// The text is cut to 69 characters whatever the width, so a wider field never shows more.
std::string TekstVeld(const std::string& tekst, int breedte) { return GearceerdLabel(tekst.substr(0, 69), breedte); }

std::string DatumVeld(const std::string& datum, int breedte) {
  return TekstVeld(DatumMetScheiding(datum, '-'), breedte);
}

std::string NummerVeld(const std::string& nummer, bool verminkt) {
  // Unmasked numbers are cut to 9 characters; a masked number goes whole to FiNummerAfgeschermd.
  // Either way the field is 14 wide.
  const std::string n = verminkt ? FiNummerAfgeschermd(nummer) : nummer.substr(0, 9);
  return TekstVeld(FiNummerOpmaak(n), 14);
}

std::string VetVeld(const std::string& tekst) {
  return std::string{kVetAan, kVeldBegin} + tekst + std::string{kVeldEinde, kVetUit};
}

void TAfdrukOnderdeel::PrintAdresNederland(const std::string& straatRegel, const std::string& postcodePlaats,
                                           const std::string& woord) {
  taak.PrintRegel("  _" + VetVeld("Adres in Nederland"));
  taak.PrintRegel("  _Straat, huisnummer en evt. toevoeging   _" + TekstVeld(straatRegel, 40));
  taak.PrintRegel("  _Postcode en " + Woord(woord) + "    " + "                  _" + TekstVeld(postcodePlaats, 40));
}

void TAfdrukOnderdeel::PrintAdresNederlandLeeg(const std::string& woord) {
  taak.PrintRegel("  _" + VetVeld("Adres in Nederland"));
  taak.PrintRegel("  _Straat, huisnummer en evt. toevoeging");
  taak.PrintRegel("  _Postcode en " + Woord(woord));
}

void TAfdrukOnderdeel::PrintAdresBuitenland(const std::string& straatRegel, const std::string& zipPlaats,
                                            const std::string& landcode, const std::string& land,
                                            const std::string& woord) {
  taak.PrintRegel("  _" + VetVeld("Adres in het buitenland"));
  taak.PrintRegel("  _Straat en huisnummer                    _" + TekstVeld(straatRegel, 40));
  taak.PrintRegel("  _Locatie- of zipcode en " + Woord(woord) + "    " + "       _" + TekstVeld(zipPlaats, 40));
  taak.PrintRegel("  _Landcode (land)                         _" + TekstVeld(landcode + " (" + land + ")", 40));
}

void TAfdrukOnderdeel::PrintAdresBuitenlandLeeg(const std::string& woord) {
  taak.PrintRegel("  _" + VetVeld("Adres in het buitenland"));
  taak.PrintRegel("  _Straat en huisnummer");
  taak.PrintRegel("  _Locatie- of zipcode en " + Woord(woord));
  taak.PrintRegel("  _Landcode");
}

std::string PostcodePlaats(const std::string& postcode, const std::string& plaats) {
  // Two spaces separate the normalised postcode from the city.
  return PostcodeNormaal(postcode) + "  " + plaats;
}

}  // namespace vyn
