// The full recomputation that runs on every accepted entry.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/return/aangifte.h"
#include "app/return/computation.h"
#include "app/return/return_data.h"

namespace {

using namespace vyn;

// A busy return: every asset group, an estate, a periodic benefit, a business part, twenty
// earlier gifts (five of them this year, two at the donor's expense), the donor bearing the
// tax, an own-home exemption, transfer tax and foreign tax.
void VulAangifte(TAangifte& aangifte) {
  // Starts from an empty return so every run computes the same input.
  aangifte.Wis();
  auto& t = aangifte.AangifteTeksten;
  t.Tekst(3) = "12041955";
  t.Tekst(4) = "15092021";
  t.Tekst(23) = "03071990";
  t.Tekst(29) = "22111991";
  auto& a = aangifte.AangifteAntwoorden;
  a.Antwoord(12) = "h";
  a.Antwoord(13) = "s";
  a.Antwoord(28) = "j";
  a.Antwoord(29) = "n";
  a.Antwoord(31) = "j";
  a.Antwoord(32) = "j";
  a.Antwoord(19) = "j";
  auto& b = aangifte.AangifteBedragen;
  b.Bedrag(40) = 85000;
  b.Bedrag(228) = 7500;
  b.Bedrag(264) = 320000;
  b.Bedrag(292) = 4000;
  b.Bedrag(296) = 1500;
  b.Bedrag(312) = 36000;
  b.Bedrag(388) = 12000;
  b.Bedrag(392) = 8000;
  b.Bedrag(408) = 60000;
  b.Bedrag(268) = 15000;
  b.Bedrag(420) = 90000;
  b.Bedrag(424) = 60000;
  b.Bedrag(428) = 50000;
  b.Bedrag(432) = 30000;
  b.Bedrag(444) = 40000;
  b.Bedrag(168) = 25000;
  b.Bedrag(176) = 700000;
  b.Bedrag(184) = 2500;
  aangifte.VermogensGroepen.Waarde(1) = 320000;
  aangifte.VermogensGroepen.Waarde(2) = 45000;
  aangifte.VermogensGroepen.Waarde(3) = 18000;
  aangifte.VermogensGroepen.Waarde(4) = 5000;
  aangifte.VermogensGroepen.Waarde(5) = 60000;
  auto& d = aangifte.BedrijfsopvolgingData;
  // Business-succession amounts are written by offset.
  d.Bedrag(0) = 250000;
  d.Bedrag(4) = 10000;
  d.Bedrag(24) = 12000;
  d.Bedrag(32) = 40000;
  d.Bedrag(36) = 1;
  d.Bedrag(40) = 2;
  d.Bedrag(16) = 5000;
  d.Bedrag(88) = 900000;
  d.Bedrag(92) = 800000;
  d.Bedrag(96) = 100000;

  // Indexed by r modulo 5, so records 5, 10, 15 and 20 get the first entry.
  const char* soorten[] = {"n", "e", "a", "w", "n"};
  for (int r = 1; r <= TEerdereSchenkingen::AantalRecords; ++r) {
    auto rec = aangifte.EerdereSchenkingen.Record(r);
    // Records after 15 are dated in 2021; the others fall in 2001 plus the record number.
    const bool ditJaar = r > 15;
    const int jaar = ditJaar ? 2021 : 2001 + r;
    rec.Omschrijving1() = "Schenking " + std::to_string(r);
    // Day "01" for odd records, "15" for even; this year's month is r minus 15, earlier months are
    // "1" plus r modulo 3: record 16 gives "15012021", record 3 gives "01102004".
    rec.SchenkDatum() = (r % 2 ? "01" : "15") + std::string(ditJaar ? "0" : "1") + std::to_string(ditJaar ? r - 15 : r % 3) +
                        std::to_string(jaar);
    // Every third record has no declaration date.
    rec.DatumAangifte() = r % 3 ? "01012022" : "";
    rec.Waarde() = 5000 + 1000 * r;
    rec.GehevenBelasting() = 100 * r;
    rec.Vrijstelling() = 2000;
    rec.SoortVrijstelling() = soorten[r % 5];
    // Every fourth record is marked "s", which among this year's records means 16 and 20.
    rec.VoorRekeningVan() = r % 4 == 0 ? "s" : "o";
    // Only odd records carry real estate and its transfer tax, for record 3 giving 3000 and 60.
    rec.WaardeOnroerend() = r % 2 ? 1000 * r : 0;
    rec.Overdrachtsbelasting() = r % 2 ? 20 * r : 0;
  }
}

void BM_BerekenAangifte(benchmark::State& state) {
  auto eigen = std::make_unique<TAangifte>();
  TAangifte& aangifte = *eigen;
  VulAangifte(aangifte);
  for (auto _ : state) {
    // The return is recomputed in place each iteration from the same input.
    BerekenAangifte(aangifte);
    benchmark::DoNotOptimize(aangifte.AangifteBedragen.Data());
  }
  // The amounts at indices 28 and 248 after the last run are reported under the names "belasting"
  // and "opslag".
  state.counters["belasting"] = aangifte.AangifteBedragen.Bedrag(28).Waarde();
  state.counters["opslag"] = aangifte.AangifteBedragen.Bedrag(248).Waarde();
}
BENCHMARK(BM_BerekenAangifte)->Unit(benchmark::kMicrosecond);

}  // namespace
