/*
 * Calculations for calculator screens. Each Reken function takes its data by reference, pulls
 * out-of-range inputs back into range, and writes its results into the same struct through the
 * bedrag helpers. A label lookup and a colour lookup by letter complete the file.
 */
#include "app/screens/calculator_rules.h"

#include "app/return/checked_amounts.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// A date of only blanks counts as not filled.
bool Gevuld(const std::string& datum) { return !Trim(datum).empty(); }

}  // namespace

bool RekenKapitalisatie(TKapitalisatieGegevens& k, const TKapitalisatieDatums& datums) {
  // The age comes from the dates only when both are filled; otherwise the age already in k is
  // used. Kapitaliseer runs in both cases.
  const bool uitDatums = Gevuld(datums.DatumBerekening) && Gevuld(datums.Geboortedatum);
  if (uitDatums) k.Leeftijd = LeeftijdOpDatum(datums.Geboortedatum, datums.DatumBerekening);
  Kapitaliseer(k);
  return uitDatums;
}

std::string LeeftijdLabel(const std::string& code, const std::string& huidig) {
  if (code == "1") return "Leeftijd";
  if (code == "2") return "Leeftijd van de jongste";
  if (code == "3") return "Leeftijd van de oudste";
  // Any code other than "1" to "3" keeps the current label.
  return huidig;
}

void RekenVerhuurdeWoning(TVerhuurdeWoningRekenhulp& w) {
  // A percentage outside 0..100 is reset to 100, so the whole house counts as let.
  if (w.PercentageVerhuurd < 0 || w.PercentageVerhuurd > 100) w.PercentageVerhuurd = 100;
  int32_t gecorrigeerd = bedrag::Verschil(w.WOZwaarde, bedrag::Product(17, w.ErfpachtPerJaar));
  // Example: WOZ 300000 and ground lease 1000 a year give 300000 − 17000 = 283000; with "j" or
  // "J", 263000.
  if (w.Vervreemdingsbeding == "j" || w.Vervreemdingsbeding == "J")
    gecorrigeerd = bedrag::Verschil(gecorrigeerd, 20000);
  w.WOZnaErfpachtCorr = NietNegatief(gecorrigeerd);
  const long double pct = w.PercentageVerhuurd;
  // The tiny 0.0001 keeps a product meant to be whole, such as 0.6 × 263000 = 157800, from coming
  // out a hair below it. The monthly rent is passed as a yearly rent (× 12).
  const int32_t verhuurdDeel = bedrag::Heel(pct / 100 * w.WOZnaErfpachtCorr + 0.0001L);
  w.WaardeVerhuurd =
      BerekenVerhuurdeWoning(w.Jaar, bedrag::Product(w.HuurprijsMaand, 12), verhuurdDeel, w.JaarhuurTovWoz, w.LeegwaardeRatio);
  // The value at 100% is the unlet share plus the let value: at 60% let, 40% of 263000 = 105200 is
  // added to WaardeVerhuurd.
  w.WaardeWoning100prc =
      bedrag::Som(bedrag::Heel((100 - pct) / 100 * w.WOZnaErfpachtCorr + 0.0001L), w.WaardeVerhuurd);
}

void RekenLatentie(TLatentieRekenhulp& l) {
  // The percentage is kept between 6.25 and 30, and the part is capped at the acquisition.
  if (l.Percentage < 6.25L) l.Percentage = 6.25L;
  if (l.Percentage > 30) l.Percentage = 30;
  if (l.WaaroverLatentie > l.Verkrijging) l.WaaroverLatentie = l.Verkrijging;
  int32_t grondslag = 0;
  // The exemption is taken in proportion to part / acquisition. Example: acquisition 100000, part
  // 50000, exemption 20000 gives 50000 − 10000 = 40000. A zero acquisition leaves the base at 0
  // instead of dividing by zero.
  if (l.Verkrijging > 0) {
    const long double deel = l.WaaroverLatentie;
    grondslag = bedrag::Heel(deel - deel / l.Verkrijging * l.Vrijstelling);
  }
  // An exemption that covers the part leaves no latency, never a negative one.
  if (grondslag < 0) grondslag = 0;
  l.Resultaat = bedrag::Heel(l.Percentage / 100 * grondslag + 0.9999L);
}

void RekenOverdrachtsbelasting(TOverdrachtsbelastingRekenhulp& o) {
  o.Resultaat = 0;
  if (o.WaardeOnroerend > 0) {
    const long double grondslag = static_cast<long double>(o.WaardeOnroerend) - o.Vrijstelling;
    o.Resultaat = bedrag::Heel(grondslag * o.Percentage / 100);
  }
  o.Verrekenbaar = 0;
  // Only when the total acquisition covers the property value, which also keeps the divisor
  // non-zero. The tax is scaled by 1 − exemption / total: value 200000, total 400000, exemption
  // 100000 gives 75% of Resultaat.
  if (o.TotaleVerkrijging >= o.WaardeOnroerend && o.WaardeOnroerend > 0) {
    const long double waarde = o.WaardeOnroerend;
    o.Verrekenbaar =
        bedrag::Heel((waarde - waarde / o.TotaleVerkrijging * o.Schenkingsvrijstelling) / waarde * o.Resultaat);
  }
}

bool RekenhulpKleuren(char letter, TRekenhulpKleuren& k) {
  // The letter is case-sensitive. An unknown letter leaves k unchanged and returns false.
  switch (letter) {
    case 'A': k = {RGB(0, 255, 255), RGB(0, 128, 128)}; return true;
    case 'B': k = {RGB(0, 0, 128), RGB(192, 192, 192)}; return true;
    case 'C': k = {RGB(240, 240, 224), RGB(112, 128, 112)}; return true;
    case 'G': k = {RGB(192, 192, 192), RGB(0, 128, 128)}; return true;
    case 'N': k = {RGB(246, 246, 246), RGB(0, 0, 80)}; return true;
    case 'S': k = {clWindow, clBackground}; return true;  // the system window and desktop colours
    case 'T': k = {RGB(0, 128, 128), RGB(192, 192, 192)}; return true;
    case 'W': k = {RGB(255, 255, 255), RGB(128, 128, 128)}; return true;
    default: return false;
  }
}

}  // namespace vyn
