// Building the XBRL message of a full return (every kind of gift, business relief
// with a provided building, exemption code "r").
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/filing/gift_writer.h"
#include "tests/support/gift_return.h"

namespace {

void BM_SchenkenBericht(benchmark::State& state) {
  vyn::test::VulVolledig();
  for (auto _ : state) {
    std::string tekst;
    std::vector<std::string> meldingen;
    benchmark::DoNotOptimize(vyn::filing::BouwSchenkenBericht(vyn::ProgrammaAangifte(), tekst, meldingen));
    benchmark::DoNotOptimize(tekst.data());
  }
}
BENCHMARK(BM_SchenkenBericht)->Unit(benchmark::kMicrosecond);

}  // namespace
