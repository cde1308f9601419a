/*
 * Computes values for a tax return: the capitalised value of periodic benefits and usufruct, the
 * value of a let dwelling from a rent-to-value table picked by year, ratios of two amounts, and
 * business assets with permitted investments. Kapitaliseer is the entry point for benefits. It
 * derives the yearly amount and shifts the age by the dependency code. It then calls
 * TijdelijkeWaarde for a benefit that ends by time, or LevenslangeWaarde otherwise. For a
 * life-dependent benefit, TijdelijkeWaarde also calls LevenslangeWaarde. Amount arithmetic goes
 * through the bedrag helpers and not plain operators.
 */
#include "app/return/valuation.h"

#include <algorithm>

#include "app/return/checked_amounts.h"
#include "app/return/tax_parameters.h"
#include "tools/text/numbers.h"

namespace vyn {

namespace {

// Factors of a temporary benefit per five-year block; columns: life-dependent and age 1-39,
// 40-59, 60-120, and not life-dependent.
constexpr long double kBlokFactor[6][4] = {
    {0.84L, 0.83L, 0.75L, 0.85L}, {0.62L, 0.60L, 0.40L, 0.64L}, {0.46L, 0.42L, 0.15L, 0.48L},
    {0.34L, 0.28L, 0.04L, 0.36L}, {0.25L, 0.18L, 0.02L, 0.28L}, {0.12L, 0.06L, 0.00L, 0.15L},
};

// Cap of a benefit that does not depend on a life: 17 times the yearly amount.
constexpr int32_t kMaximaleFactor = 17;

// One band of the table: a rent of at most grensPromille per mille of the value gives this
// percentage.
struct TLeegwaardeRij {
  int32_t grensPromille;
  int32_t percentage;
};

// Rows are in ascending limit order, since the first row whose limit is reached wins; standaard
// applies when the rent exceeds every limit.
struct TLeegwaardeTabel {
  const TLeegwaardeRij* rijen;
  int aantal;
  int32_t standaard;
};

constexpr TLeegwaardeRij kTot2011[] = {{10, 60}, {15, 64}, {20, 68}, {25, 72}, {30, 75}, {35, 79}, {40, 82}};
constexpr TLeegwaardeRij k2012[] = {{10, 50}, {15, 54}, {20, 58}, {25, 63},
                                    {30, 67}, {35, 72}, {40, 76}, {50, 81}};
constexpr TLeegwaardeRij k2013[] = {{10, 50}, {15, 53}, {20, 56}, {25, 59},
                                    {30, 62}, {35, 66}, {40, 69}, {50, 73}};
constexpr TLeegwaardeRij kVanaf2014[] = {{10, 45}, {20, 51}, {30, 56}, {40, 62}, {50, 67}, {60, 73}, {70, 78}};

// Years up to 2011 share one table, as do 2014 and later; only 2013 has a default of 78 instead of
// 85.
TLeegwaardeTabel LeegwaardeTabel(int32_t jaar) {
  if (jaar <= 2011) return {kTot2011, std::size(kTot2011), 85};
  if (jaar == 2012) return {k2012, std::size(k2012), 85};
  if (jaar == 2013) return {k2013, std::size(k2013), 78};
  return {kVanaf2014, std::size(kVanaf2014), 85};
}

}  // namespace

// Example: age 57 falls through to the "< 60" step and gives 11; ages 0, negative, or 120 and up
// give 0.
int32_t LeeftijdsFactor(int32_t leeftijd) {
  if (leeftijd <= 0 || leeftijd >= 120) return 0;
  if (leeftijd < 20) return 16;
  if (leeftijd < 30) return 15;
  if (leeftijd < 40) return 14;
  if (leeftijd < 50) return 13;
  if (leeftijd < 55) return 12;
  if (leeftijd < 60) return 11;
  if (leeftijd < 65) return 10;
  if (leeftijd < 70) return 8;
  if (leeftijd < 75) return 7;
  if (leeftijd < 80) return 5;
  if (leeftijd < 85) return 4;
  if (leeftijd < 90) return 3;
  return 2;
}

int32_t LevenslangeWaarde(int32_t jaarbedrag, int32_t leeftijd, int32_t& factor) {
  factor = LeeftijdsFactor(leeftijd);
  return bedrag::Product(jaarbedrag, factor);
}

// Six five-year blocks are each valued at their block factor times the years falling in them.
// Example: a benefit that is not life-dependent, 1000 a year for 7 years, uses column 4. Block 1
// gives 0.85*5*1000 = 4250 and block 2 gives 0.64*2*1000 = 1280, while later blocks get 0 years.
// The sum is 5530, below the cap of 17000, so 5530 is returned and factor is left unchanged.
int32_t TijdelijkeWaarde(int32_t jaarbedrag, int32_t leeftijd, const std::string& code, int32_t& kolom,
                         long double duur, int32_t& factor) {
  // An age outside 1..119 becomes 0, which matches no life column, so even a life-dependent
  // benefit then uses column 4.
  if (leeftijd < 1 || leeftijd > 119) leeftijd = 0;
  const bool levensafhankelijk = code == "j";
  kolom = 4;
  if (levensafhankelijk) {
    if (leeftijd >= 1 && leeftijd <= 39) {
      kolom = 1;
    } else if (leeftijd >= 40 && leeftijd <= 59) {
      kolom = 2;
    } else if (leeftijd >= 60 && leeftijd <= 120) {
      kolom = 3;
    }
  }
  int32_t som = 0;
  // Only blocks 1 to 5 are limited to five years; block 6 takes every year beyond 25.
  for (int k = 1; k <= 6; ++k) {
    long double jaren = std::max(duur - 5.0L * (k - 1), 0.0L);
    if (k < 6) jaren = std::min(jaren, 5.0L);
    const long double blok = kBlokFactor[k - 1][kolom - 1] * jaren * jaarbedrag;
    // Each block is rounded down before it is added, so the sum can lie slightly below the
    // unrounded total.
    som = bedrag::Som(som, bedrag::NaarBeneden(blok));
  }
  // factor is written only when the cap of 17 times the yearly amount is lower than the block sum.
  if (!levensafhankelijk) {
    const int32_t plafond = bedrag::Product(kMaximaleFactor, jaarbedrag);
    if (plafond < som) {
      factor = kMaximaleFactor;
      return plafond;
    }
    return som;
  }
  // Life-dependent: the smaller of the block sum and the lifelong value. LevenslangeWaarde sets
  // factor even when the block sum is the smaller.
  return Kleinste(som, LevenslangeWaarde(jaarbedrag, leeftijd, factor));
}

void Kapitaliseer(TKapitalisatieGegevens& k) {
  int32_t uitkomst = 0;
  k.Factor = 0;
  // The life-dependent code is taken before a usufruct gets its default dependency below.
  const std::string code = k.Afhankelijk.empty() ? std::string() : std::string("j");
  const bool vruchtgebruik = k.Vruchtgebruik == "j";
  // Usufruct values 6% of the property per year, rounded down; a property of 100000 gives 6000.
  k.Jaarbedrag = vruchtgebruik ? bedrag::NaarBeneden(k.Bedrag * 0.06L) : k.Bedrag;
  if (vruchtgebruik && k.Afhankelijk.empty()) k.Afhankelijk = "1";
  // A duration below 0.0001 years counts as not ending by time and takes the lifelong or capped
  // path.
  const bool doorTijd = !(k.Duur < 0.0001L);
  int32_t kolom = 0;
  if (k.Afhankelijk.empty()) {
    // No dependency and no end in time: the cap of 17 times the yearly amount is the value.
    uitkomst = doorTijd ? TijdelijkeWaarde(k.Jaarbedrag, k.Leeftijd, std::string(), kolom, k.Duur, k.Factor)
                        : bedrag::Product(kMaximaleFactor, k.Jaarbedrag);
  } else if (k.Afhankelijk == "1" || k.Afhankelijk == "2" || k.Afhankelijk == "3") {
    int32_t leeftijd = k.Leeftijd;
    // "2" values on an age five years lower and "3" on one five years higher; at 62 these give
    // factors 11 (age 57) and 8 (age 67).
    if (k.Afhankelijk == "2") leeftijd = bedrag::Verschil(leeftijd, 5);
    if (k.Afhankelijk == "3") leeftijd = bedrag::Som(leeftijd, 5);
    uitkomst = doorTijd ? TijdelijkeWaarde(k.Jaarbedrag, leeftijd, code, kolom, k.Duur, k.Factor)
                        : LevenslangeWaarde(k.Jaarbedrag, leeftijd, k.Factor);
  }
  // Any other Afhankelijk value leaves uitkomst 0, so Waarde becomes 0.
  k.Waarde = uitkomst;
  // Bare ownership is the property value less the usufruct value; without usufruct it is 0.
  k.WaardeBlooteigendom = vruchtgebruik ? bedrag::Verschil(k.Bedrag, k.Waarde) : 0;
}

int32_t LeegwaardeRatio(int32_t jaar, int32_t jaarhuur, int32_t waarde) {
  if (jaarhuur <= 0 || waarde <= 0) return 0;
  const TLeegwaardeTabel tabel = LeegwaardeTabel(jaar);
  // limit >= rent / value * 1000, compared exactly so that a ratio on a limit takes that row
  const int64_t huurPromille = static_cast<int64_t>(jaarhuur) * 1000;
  for (int i = 0; i < tabel.aantal; ++i) {
    // Both sides are 64-bit so that limit*value and rent*1000 cannot overflow. Example: rent 4000,
    // value 200000, year 2014. The row with limit 10 gives 2000000, below 4000000. The row with
    // limit 20 gives 4000000, which reaches it, so 51 is returned.
    if (static_cast<int64_t>(tabel.rijen[i].grensPromille) * waarde >= huurPromille) {
      return tabel.rijen[i].percentage;
    }
  }
  return tabel.standaard;
}

int32_t BerekenVerhuurdeWoning(int32_t jaar, int32_t jaarhuur, int32_t waarde, long double& ratio, int32_t& percentage) {
  ratio = 0;
  percentage = 0;
  if (jaarhuur <= 0 || waarde <= 0) return 0;
  // ratio is the rent as a percentage: 4000 / (200000 / 100) = 2.0.
  ratio = jaarhuur / (waarde / 100.0L);
  percentage = LeegwaardeRatio(jaar, jaarhuur, waarde);
  // Continuing the example, 200000 * 51 / 100 = 102000, computed in 64 bits before narrowing.
  return NietNegatief(bedrag::Naar32(static_cast<int64_t>(waarde) * percentage / 100));
}

double Verhouding(int32_t a, int32_t b) {
  if (a == 0 || b == 0 || (a < 0) != (b < 0)) return 0.0;
  const double q = static_cast<double>(a) / static_cast<double>(b);
  // A quotient above 1 (|a| > |b|) is clamped to 1.
  return std::clamp(q, 0.0, 1.0);
}

void VerhoudingTienduizendsten(int32_t& delen, int32_t& geheel, int32_t a, int32_t b) {
  geheel = 10000;
  delen = 0;
  if (b == 0) return;
  const double r = Verhouding(a, b);
  if (r <= 0.0) return;
  // a/b of 1 or more counts as the whole, 10000 of 10000.
  if (r >= 1.0) {
    delen = 10000;
    return;
  }
  // Same signs here, so the integer quotient is the exact one rounded down (3/10 gives 3000).
  delen = static_cast<int32_t>(static_cast<int64_t>(a) * 10000 / b);
}

int32_t BedrijfsvermogenMetBeleggingen(int32_t waarde, int32_t beleggingen, bool beleggingenToegestaan,
                                       int32_t& toegestaan) {
  toegestaan = 0;
  if (waarde <= 0) return 0;
  // Investments are capped at the value so that the core is never negative. Example: value 1000
  // and investments 300 give a core of 700. 5% of that is 35, rounded up, which is within 300, so
  // 735 is returned with toegestaan 35.
  beleggingen = Kleinste(beleggingen, waarde);
  const int32_t kern = bedrag::Verschil(waarde, beleggingen);
  if (beleggingenToegestaan) toegestaan = Kleinste(bedrag::NaarBoven(kern * 0.05L), beleggingen);
  return bedrag::Som(kern, toegestaan);
}

}  // namespace vyn
