// Valuation rules that run on every accepted entry of the gift screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"

namespace {

using namespace vyn;

// Resetting k to a value-initialized struct first means no result or field left by an earlier
// Kapitaliseer carries into the next iteration's inputs.
void VulKapitalisatie(TKapitalisatieGegevens& k, int32_t bedrag, int32_t leeftijd, long double duur,
                      const char* afhankelijk, const char* vruchtgebruik) {
  k = TKapitalisatieGegevens{};
  k.Bedrag = bedrag;
  k.Leeftijd = leeftijd;
  k.Duur = duur;
  k.Afhankelijk = afhankelijk;
  k.Vruchtgebruik = vruchtgebruik;
}

void BM_KapitaliseerLevenslang(benchmark::State& state) {
  TKapitalisatieGegevens k;
  for (auto _ : state) {
    // Lifelong case: duration 0, Vruchtgebruik "j" and an empty Afhankelijk.
    VulKapitalisatie(k, 100000, 50, 0, "", "j");
    Kapitaliseer(k);
    // Keeping the result observable stops the compiler from dropping the call as unused.
    benchmark::DoNotOptimize(k.Waarde);
  }
}
BENCHMARK(BM_KapitaliseerLevenslang);

void BM_KapitaliseerTijdelijk(benchmark::State& state) {
  TKapitalisatieGegevens k;
  for (auto _ : state) {
    // Temporary case: a duration of 12, Afhankelijk "1" and an empty Vruchtgebruik.
    VulKapitalisatie(k, 10000, 45, 12, "1", "");
    Kapitaliseer(k);
    benchmark::DoNotOptimize(k.Waarde);
  }
}
BENCHMARK(BM_KapitaliseerTijdelijk);

// The inputs and the 2021 parameters are set once. Each iteration recomputes from the same amounts
// and the answers 18, 19, 20, 31 and 32 set to "j", then reads slot 76 so the result stays
// observable.
void BM_BerekenBedrijfsopvolging(benchmark::State& state) {
  auto eigen = std::make_unique<TAangifte>();
  TAangifte& aangifte = *eigen;
  aangifte.Berekening.Parameters = JaarParametersVan(2021);
  aangifte.BedrijfsopvolgingData.Bedrag(0) = 2000000;
  aangifte.BedrijfsopvolgingData.Bedrag(24) = 100000;
  aangifte.BedrijfsopvolgingData.Bedrag(32) = 60000;
  aangifte.BedrijfsopvolgingData.Bedrag(36) = 1;
  aangifte.BedrijfsopvolgingData.Bedrag(40) = 2;
  aangifte.BedrijfsopvolgingData.Bedrag(44) = 400000;
  aangifte.BedrijfsopvolgingData.Bedrag(88) = 2500000;
  aangifte.BedrijfsopvolgingData.Bedrag(92) = 2000000;
  aangifte.BedrijfsopvolgingData.Bedrag(96) = 100000;
  for (int k : {18, 19, 20, 31, 32}) aangifte.AangifteAntwoorden.Antwoord(k) = "j";
  for (auto _ : state) {
    BerekenBedrijfsopvolging(aangifte);
    benchmark::DoNotOptimize(aangifte.BedrijfsopvolgingData.Bedrag(76).Waarde());
  }
}
BENCHMARK(BM_BerekenBedrijfsopvolging);

}  // namespace
