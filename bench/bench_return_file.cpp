// Writing and reading a return with every block filled and all twenty earlier gifts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_file.h"

namespace {

using namespace vyn;

// Builds lengte capitals that cycle through the alphabet, starting zaad letters after 'A' and
// wrapping after 'Z'. For example, Tekst(3, 25) gives "ZAB". A length of 0 or less gives an empty
// string.
std::string Tekst(int lengte, int zaad) {
  std::string t;
  for (int i = 0; i < lengte; ++i) t += static_cast<char>('A' + (zaad + i) % 26);
  return t;
}

// Clears the return and then fills every numbered slot (counted from 1) with distinct, repeatable
// values, so each run writes and reads the same data. Answers alternate between "j" for odd k and
// "n" for even k.
void VulVolledigeAangifte(TAangifte& aangifte) {
  aangifte.Wis();
  // k % 31 runs from 0 to 30, so the text lengths vary from 10 to 40 characters.
  for (int k = 1; k <= 150; ++k) aangifte.AangifteTeksten.Tekst(k) = Tekst(10 + k % 31, k);
  for (int k = 1; k <= 20; ++k) aangifte.AangifteRegels.Regel(k) = Tekst(40 + k, k);
  for (int k = 1; k <= 40; ++k) aangifte.AangifteAntwoorden.Antwoord(k) = k % 2 ? "j" : "n";
  for (int g = 1; g <= 7; ++g) {
    for (int j = 1; j <= 10; ++j) aangifte.VermogensGroepen.Regel(g, j) = Tekst(30 + j, g + j);
    aangifte.VermogensGroepen.Waarde(g) = g * 10000;
  }
  for (int k = 1; k <= 150; ++k) aangifte.AangifteBedragen.Slot(k) = k * 1000;
  for (int r = 1; r <= 20; ++r) {
    TEerdereSchenkingRef rec = aangifte.EerdereSchenkingen.Record(r);
    rec.Omschrijving1() = Tekst(40, r);
    // Eight-digit dates: r = 1 gives "01012001" and r = 20 gives "01012020".
    rec.SchenkDatum() = "0101" + std::to_string(2000 + r);
    rec.Waarde() = r * 1000;
  }
}

// A unique folder under TMPDIR, or under /tmp when TMPDIR is unset or empty. The error_code
// overload lets the destructor ignore failures instead of throwing.
struct TMap {
  TMap() {
    const char* tmp = std::getenv("TMPDIR");
    pad = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_return_file.XXXXXX";
    // mkdtemp replaces the XXXXXX in pad's own buffer, so afterwards pad holds the created
    // folder's name. Without a folder the benchmark cannot run, so it aborts.
    if (!::mkdtemp(pad.data())) std::abort();
  }
  ~TMap() {
    std::error_code fout;
    std::filesystem::remove_all(pad, fout);
  }
  std::string pad;
};

// Every iteration writes to the same name. The bytes processed are the iteration count times the
// size of the ".D21I" file left by the last write.
void BM_SchrijfAangifte(benchmark::State& state) {
  TMap map;
  auto eigen = std::make_unique<TAangifte>();
  TAangifte& aangifte = *eigen;
  VulVolledigeAangifte(aangifte);
  const std::string naam = map.pad + "/aangifte";
  for (auto _ : state)
    if (!SchrijfAangifte(aangifte, naam, "")) state.SkipWithError("schrijven mislukt");
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(naam + ".D21I")));
}
BENCHMARK(BM_SchrijfAangifte)->Unit(benchmark::kMicrosecond);

void BM_LeesAangifte(benchmark::State& state) {
  TMap map;
  auto eigen = std::make_unique<TAangifte>();
  TAangifte& aangifte = *eigen;
  VulVolledigeAangifte(aangifte);
  const std::string naam = map.pad + "/aangifte";
  // The read loop needs an existing file, so a failed write ends the program.
  if (!SchrijfAangifte(aangifte, naam, "")) std::abort();
  for (auto _ : state) {
    // Clearing before each read makes every iteration fill an empty return.
    aangifte.Wis();
    if (!LeesAangifte(aangifte, naam, "", true)) state.SkipWithError("lezen mislukt");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(naam + ".D21I")));
}
BENCHMARK(BM_LeesAangifte)->Unit(benchmark::kMicrosecond);

}  // namespace
