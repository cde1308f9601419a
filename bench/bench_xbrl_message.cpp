// Building the XBRL message of a full return (every kind of gift, business relief
// with a provided building, exemption code "r").
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/filing/gift_writer.h"
#include "tests/support/gift_return.h"

namespace {

void BM_SchenkenBericht(benchmark::State& state) {
  auto eigen = std::make_unique<vyn::TAangifte>();
  vyn::TAangifte& aangifte = *eigen;
  vyn::test::VulVolledig(aangifte);
  std::size_t grootte = 0;
  for (auto _ : state) {
    std::string tekst;
    std::vector<std::string> meldingen;
    benchmark::DoNotOptimize(vyn::filing::BouwSchenkenBericht(aangifte, tekst, meldingen));
    benchmark::DoNotOptimize(tekst.data());
    grootte = tekst.size();
  }
  // The size of a full return's message: what the send area's copy limit is measured against.
  state.counters["bericht_kB"] = static_cast<double>(grootte) / 1024;
}
BENCHMARK(BM_SchenkenBericht)->Unit(benchmark::kMicrosecond);

}  // namespace
