// The typed grid's block paste into bound cells, and the sizing of a one-cell grid.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

#include "bench/offscreen_bench.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/kolom_grid.h"

namespace {

// A 10 × 20 block pasted into a grid of 200 bound amounts.
void BM_PlakBlok10x20(benchmark::State& state) {
  vyn::bench::StubForm form;
  QWidget scherm;
  auto* g = new vyn::TKolomGrid(&scherm);
  g->SetKolomCount(10);
  g->ZetRijen(20, 20);
  for (vyn::Integer k = 0; k < 10; ++k) g->Kolom(k).SetValidatie(vyn::TvalType::valPosInt);
  g->Loaded();
  std::vector<vyn::Integer> waarden(200, 0);
  for (vyn::Integer i = 0; i < 200; ++i)
    vyn::KoppelCelInteger(form.lijst, i % 10, i / 10, *g, vyn::TIntegerVar(waarden[static_cast<std::size_t>(i)]));
  form.lijst.ToonAlleWaarden();
  scherm.show();
  std::vector<std::string> blokken;
  for (int n = 0; n < 2; ++n) {
    std::string t;
    for (int r = 0; r < 20; ++r) {
      for (int k = 0; k < 10; ++k) t += std::to_string((n + 1) * 1000 + r * 10 + k) + (k < 9 ? "\t" : "\r\n");
    }
    blokken.push_back(t);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    g->PlakTekst(blokken[i++ % 2], true);
    benchmark::DoNotOptimize(waarden.data());
  }
}
BENCHMARK(BM_PlakBlok10x20)->Unit(benchmark::kMillisecond);

// SetSizeGridGoed of a one-cell grid (a screen sizes 252 of them).
void BM_SetSizeGridGoedEenCel(benchmark::State& state) {
  QWidget scherm;
  auto* g = new vyn::TKolomGrid(&scherm);
  g->Kolom(0).SetValidatie(vyn::TvalType::valPosInt);
  g->Loaded();
  for (auto _ : state) g->SetSizeGridGoed();
}
BENCHMARK(BM_SetSizeGridGoedEenCel)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return vyn::bench::DraaiOffscreen(argc, argv); }
