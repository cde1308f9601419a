#pragma once
// Statutory amounts of a tax year, the two-bracket tariff and the age rules of the exemptions.
#include <cstdint>
#include <string>

namespace vyn {

struct TJaarParameters {
  int32_t Schijfgrens = 0;
  int32_t VrijstellingKind = 0;
  int32_t VrijstellingEenmalig = 0;
  int32_t VrijstellingStudie = 0;
  int32_t VrijstellingAanvullend = 0;
  int32_t VrijstellingWoningNaEenmalig = 0;
  int32_t VrijstellingAlgemeen = 0;
  int32_t VrijstellingWoning = 0;
  int32_t BorDrempel = 0;
  long double BorFactor = 0;
  std::string JaarTekst;
  int32_t Jaar = 2021;
};

// The parameters of a year: 2010 to 2020 their own amounts, every other year those of 2021
// (a year before 2010 is taken as 2021 altogether). A year without an own-home amount after
// the one-time exemption keeps that of `vorige`, the parameters it follows.
TJaarParameters JaarParametersVan(int32_t jaar, const TJaarParameters& vorige = {});

// The own-home exemption of a year (0 for a year without one); used for the years of earlier gifts.
int32_t EigenWoningVrijstelling(int32_t jaar);

// The seven details of one tariff application, in the order of amounts 328 to 352.
struct TTariefDetails {
  int32_t BelastingEersteSchijf = 0;
  int32_t BelastingBovenSchijf = 0;
  int32_t Toeslag = 0;
  int32_t BedragEersteSchijf = 0;
  int32_t BedragBovenSchijf = 0;
  int32_t TariefEersteSchijf = 0;
  int32_t TariefBovenSchijf = 0;
};

// Tax of a taxable amount in tariff group 0 (exempt), 1 or 2, with a surcharge percentage
// (80 for grandchildren) on the whole tax, by the bracket of the year `p`.
int32_t BerekenTarief(const TJaarParameters& p, int32_t groep, int32_t belastbaar, int32_t toeslag,
                      TTariefDetails& details);

class TAangifteBedragen;

// Stores the details of a tariff application in the return's tariff amounts.
void BewaarTariefDetails(const TTariefDetails& details, TAangifteBedragen& bedragen);

// Whole age in years on a reference date; both dates "ddmmyyyy". 0 for unusable dates or a
// birth after the reference date; the birthday itself does not yet count.
int32_t LeeftijdOpDatum(const std::string& geboortedatum, const std::string& peildatum);

// Whether the recipient's age at the gift date meets the condition of the one-time exemptions.
bool LeeftijdEenmaligOk(const std::string& schenkdatum, const std::string& geboortedatum);

}  // namespace vyn
