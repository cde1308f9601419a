#pragma once
// Valuation rules: capitalisation of periodic benefits and usufruct, the let dwelling and
// the business-succession relief.
#include <cstdint>
#include <string>

#include "app/return/tax_parameters.h"

namespace vyn {

// Inputs and results of Kapitaliseer; the caller fills the inputs, then calls it.
// The return keeps the one its screens work on.
struct TKapitalisatieGegevens {
  int32_t Factor = 0;               // age factor used, or 17 when the cap applied
  int32_t Leeftijd = 0;             // age of the person on whose life the benefit depends
  int32_t Bedrag = 0;               // yearly amount, or for usufruct the value of the property
  int32_t Jaarbedrag = 0;           // yearly amount used
  int32_t Waarde = 0;               // capitalised value
  int32_t WaardeBlooteigendom = 0;  // usufruct: Bedrag less Waarde
  long double Duur = 0;             // years after which it ends; below 0.0001: not by time
  std::string Afhankelijk;          // "1" one life, "2" longest living, "3" first death, "" none
  std::string Vruchtgebruik;        // "j": usufruct
};

// Factor of a lifelong benefit by age (0 outside 1..119).
int32_t LeeftijdsFactor(int32_t leeftijd);

// Value of a lifelong benefit; `factor` receives the age factor.
int32_t LevenslangeWaarde(int32_t jaarbedrag, int32_t leeftijd, int32_t& factor);

// Value of a benefit that ends after `duur` years; `code` "j" means life-dependent.
// `kolom` receives the column of the block factors used (1 to 4); `factor` the
// factor of a cap or of the lifelong value when either applies, else it stays.
int32_t TijdelijkeWaarde(int32_t jaarbedrag, int32_t leeftijd, const std::string& code, int32_t& kolom,
                         long double duur, int32_t& factor);

// Fills Jaarbedrag, Waarde, WaardeBlooteigendom and Factor of `k` from its other fields.
void Kapitaliseer(TKapitalisatieGegevens& k);

// Percentage of the WOZ value that a let dwelling is worth, by the rent per mille of the value
// and the table of the year `jaar`; 0 when either input is 0 or negative.
int32_t LeegwaardeRatio(int32_t jaar, int32_t jaarhuur, int32_t waarde);

// Value of a let dwelling in the year `jaar`; `ratio` receives the rent as a percentage of
// the value and `percentage` the percentage applied.
int32_t BerekenVerhuurdeWoning(int32_t jaar, int32_t jaarhuur, int32_t waarde, long double& ratio, int32_t& percentage);

// a / b as a fraction 0..1; 0 unless both have the same sign and neither is 0.
double Verhouding(int32_t a, int32_t b);

// a / b in ten-thousandths: `delen` of `geheel` (10000).
void VerhoudingTienduizendsten(int32_t& delen, int32_t& geheel, int32_t a, int32_t b);

// Business assets counted for the relief: the value less the investments, plus (when allowed)
// 5% of that core as permitted investments; `toegestaan` receives that part.
int32_t BedrijfsvermogenMetBeleggingen(int32_t waarde, int32_t beleggingen, bool beleggingenToegestaan,
                                       int32_t& toegestaan);

class TAangifte;
class TBedrijfsopvolgingData;

// Business-succession exemption of the whole business: from its liquidation and going-concern
// values, writes the three parts of the exemption into the data and returns their sum.
int32_t BerekenBORVrijstelling(TBedrijfsopvolgingData& data, const TJaarParameters& jaar);

// The business-succession part of a computation pass, on the return's business-succession data;
// the two flags land in the return's Berekening.
void BerekenBedrijfsopvolging(TAangifte& aangifte);

}  // namespace vyn
