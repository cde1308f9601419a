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
  for (auto _ : state) {
    std::string tekst;
    std::vector<std::string> meldingen;
    benchmark::DoNotOptimize(vyn::filing::BouwSchenkenBericht(aangifte, tekst, meldingen));
    benchmark::DoNotOptimize(tekst.data());
  }
}
BENCHMARK(BM_SchenkenBericht)->Unit(benchmark::kMicrosecond);

}  // namespace
