/*
 * Holds the statutory amounts of the tax years 2010 to 2021 and turns them into the parameters of
 * one year, applies the two-bracket tariff with an optional surcharge, and works out ages from
 * "ddmmyyyy" texts. JaarParametersVan starts from the parameters passed in and overwrites them
 * with a table row. BerekenTarief fills a TTariefDetails that BewaarTariefDetails then copies into
 * the return's amounts. LeeftijdEenmaligOk builds on LeeftijdOpDatum for the age limits of the
 * one-time exemptions.
 */
#include "app/return/tax_parameters.h"

#include "app/return/checked_amounts.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "tools/text/dates.h"
#include "tools/text/numbers.h"

namespace vyn {

namespace {

struct TJaarRij {
  int32_t jaar;
  int32_t schijfgrens;
  int32_t kind;
  int32_t eenmalig;
  int32_t studie;
  int32_t aanvullend;
  int32_t woningNaEenmalig;  // -1: the year leaves the amount as it was
  int32_t algemeen;
  int32_t woning;
  int32_t borDrempel;
};

// The first row (2021) doubles as the fallback for any year that has no row of its own.
constexpr TJaarRij kJaarRijen[] = {
    {2021, 128751, 6604, 26881, 55996, 0, 29115, 3244, 105302, 1119845},
    {2020, 126723, 5515, 26457, 55114, 0, 28657, 2208, 103643, 1102209},
    {2019, 124727, 5428, 26040, 54246, 0, 28206, 2173, 102010, 1084851},
    {2018, 123248, 5363, 25731, 53602, 27871, 47198, 2147, 100800, 1071987},
    {2017, 122269, 5320, 25526, 53176, 27650, 46824, 2129, 100000, 1063479},
    {2016, 121903, 5304, 25449, 53016, 27570, -1, 2122, 0, 1060298},
    {2015, 121296, 5277, 25322, 52752, 27432, -1, 2111, 0, 1055022},
    {2014, 117214, 5229, 25096, 52281, 27187, -1, 2092, 100000, 1045611},
    {2013, 118254, 5141, 24676, 51407, 26732, -1, 2057, 100000, 1028132},
    {2012, 115708, 5030, 24144, 50300, 26156, -1, 2012, 0, 1006000},
    {2011, 118708, 5030, 24144, 50300, 26156, -1, 2012, 0, 1006000},
    {2010, 118000, 5000, 24000, 50000, 26000, -1, 2000, 0, 1000000},
};

// Rates in whole percent by tariff group: first bracket, above it.
constexpr int32_t kTarief[3][2] = {{0, 0}, {10, 20}, {30, 40}};

// Characters 5 to 8 of a "ddmmyyyy" date as a year; false when they are no number.
bool JaarUitDatum(const std::string& datum, int32_t& jaar) {
  // More than four characters are needed; substr takes at most four, so a six-character text
  // yields a two-digit year.
  return datum.size() > 4 && TekstNaarIntOk(std::string_view(datum).substr(4, 4), jaar);
}

}  // namespace

TJaarParameters JaarParametersVan(int32_t jaar, const TJaarParameters& vorige) {
  // A year before 2010 is replaced by 2021 entirely. A later year without a row, such as 2023,
  // gets the 2021 amounts but keeps Jaar 2023 and JaarTekst "2023".
  if (jaar < 2010) jaar = 2021;
  const TJaarRij* rij = &kJaarRijen[0];
  for (const TJaarRij& r : kJaarRijen) {
    if (r.jaar == jaar) rij = &r;
  }
  // Starting from vorige lets a row with -1 (2010 to 2016) keep the own-home amount after the
  // one-time exemption that vorige carried; BorFactor is always 0.83.
  TJaarParameters p = vorige;
  p.Schijfgrens = rij->schijfgrens;
  p.VrijstellingKind = rij->kind;
  p.VrijstellingEenmalig = rij->eenmalig;
  p.VrijstellingStudie = rij->studie;
  p.VrijstellingAanvullend = rij->aanvullend;
  if (rij->woningNaEenmalig >= 0) p.VrijstellingWoningNaEenmalig = rij->woningNaEenmalig;
  p.VrijstellingAlgemeen = rij->algemeen;
  p.VrijstellingWoning = rij->woning;
  p.BorDrempel = rij->borDrempel;
  p.BorFactor = 0.83L;
  p.Jaar = jaar;
  p.JaarTekst = std::to_string(jaar);
  return p;
}

// Does not use kJaarRijen: only 2017 to 2021 give an amount here.
int32_t EigenWoningVrijstelling(int32_t jaar) {
  switch (jaar) {
    case 2017: return 100000;
    case 2018: return 100800;
    case 2019: return 102010;
    case 2020: return 103643;
    case 2021: return 105302;
    default: return 0;
  }
}

int32_t BerekenTarief(const TJaarParameters& p, int32_t groep, int32_t belastbaar, int32_t toeslag,
                      TTariefDetails& d) {
  // Resetting first means group 0 or any unknown group leaves all details at zero and gives tax 0.
  d = TTariefDetails{};
  if (groep != 1 && groep != 2) return 0;
  // A negative taxable amount is taxed as 0. The 64-bit work values keep the products with the
  // rates from overflowing.
  const int64_t basis = belastbaar < 0 ? 0 : belastbaar;
  d.TariefEersteSchijf = kTarief[groep][0];
  d.TariefBovenSchijf = kTarief[groep][1];
  const int64_t grens = p.Schijfgrens;
  // Example for 2021, group 1, 200000 taxable: 128751 in the first bracket gives 12875, and 71249
  // above it gives 14249, so the total is 27124.
  const int64_t eerste = basis < grens ? basis : grens;
  const int64_t boven = basis > grens ? basis - grens : 0;
  d.BedragEersteSchijf = bedrag::Naar32(eerste);
  d.BedragBovenSchijf = bedrag::Naar32(boven);
  // Integer division of a non-negative product floors the exact quotient.
  d.BelastingEersteSchijf = bedrag::Naar32(eerste * d.TariefEersteSchijf / 100);
  d.BelastingBovenSchijf = bedrag::Naar32(boven * d.TariefBovenSchijf / 100);
  int64_t totaal = static_cast<int64_t>(d.BelastingEersteSchijf) + d.BelastingBovenSchijf;
  if (toeslag > 0) {
    const int64_t zonder = totaal;
    // The surcharge applies to the sum of the two floored bracket taxes and is floored again. With
    // 80 percent, 27124 becomes 48823, and Toeslag holds the difference of 21699; with toeslag 0
    // or less, Toeslag stays 0.
    totaal = totaal * (100 + static_cast<int64_t>(toeslag)) / 100;
    d.Toeslag = bedrag::Naar32(totaal - zonder);
  }
  return bedrag::Naar32(totaal);
}

void BewaarTariefDetails(const TTariefDetails& d, TAangifteBedragen& bedragen) {
  namespace bd = Bedragen;
  bedragen.Bedrag(bd::TariefBelastingSchijf1) = d.BelastingEersteSchijf;
  bedragen.Bedrag(bd::TariefBelastingBoven) = d.BelastingBovenSchijf;
  bedragen.Bedrag(bd::TariefToeslag) = d.Toeslag;
  bedragen.Bedrag(bd::TariefBedragSchijf1) = d.BedragEersteSchijf;
  bedragen.Bedrag(bd::TariefBedragBoven) = d.BedragBovenSchijf;
  bedragen.Bedrag(bd::TariefPercentage1) = d.TariefEersteSchijf;
  bedragen.Bedrag(bd::TariefPercentage2) = d.TariefBovenSchijf;
}

int32_t LeeftijdOpDatum(const std::string& geboortedatum, const std::string& peildatum) {
  // Both dates must be exactly eight characters with a numeric year part; anything else gives 0.
  if (geboortedatum.size() != 8 || peildatum.size() != 8) return 0;
  int32_t geboortejaar = 0;
  int32_t peiljaar = 0;
  if (!JaarUitDatum(geboortedatum, geboortejaar) || !JaarUitDatum(peildatum, peiljaar)) return 0;
  if (DatumEerder(peildatum, geboortedatum)) return 0;
  // Starts one below the difference in years and adds one once the birthday has passed. For
  // someone born 15031990, the age is 30 on 15032021 and 31 on 16032021.
  int32_t leeftijd = peiljaar - geboortejaar - 1;
  // Compared as ddmm texts: the birthday itself does not yet add the year.
  if (DatumEerder(geboortedatum.substr(0, 4), peildatum.substr(0, 4))) ++leeftijd;
  return leeftijd;
}

bool LeeftijdEenmaligOk(const std::string& schenkdatum, const std::string& geboortedatum) {
  // A missing birth date fails the condition, while a missing gift date, or one whose year cannot
  // be read, passes it. For a gift in 2013 or later, ages 18 to 39 pass; before 2013 the upper
  // limit is 34.
  if (geboortedatum.empty()) return false;
  int32_t schenkjaar = 0;
  if (schenkdatum.empty() || !JaarUitDatum(schenkdatum, schenkjaar)) return true;
  const int32_t leeftijd = LeeftijdOpDatum(geboortedatum, schenkdatum);
  const int32_t grens = schenkjaar < 2013 ? 34 : 39;
  return leeftijd >= 18 && leeftijd <= grens;
}

}  // namespace vyn
