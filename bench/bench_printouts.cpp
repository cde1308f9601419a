// Printing a return: the return form of the fullest test return (every kind of
// gift, the business relief, a correspondence address) to a PDF file.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>

#include "app/printouts/printouts.h"
#include "tests/support/gift_return.h"
#include "tools/print/output_routes.h"
#include "tools/print/print_engine.h"

namespace {

using namespace vyn;

void BM_AangifteNaarPdf(benchmark::State& state) {
  static int argc = 1;
  static char arg0[] = "bench_printouts";
  static char* argv[] = {arg0, nullptr};
  if (!QGuiApplication::instance()) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(argc, argv);
  }
  test::VulVolledig();
  UitvoerSoort = SoortPdf;
  UitvoerBestand = (std::filesystem::temp_directory_path() / "bench_printouts.pdf").string();
  LaatWachtrijLopen = nullptr;
  for (auto _ : state) {
    std::filesystem::remove(UitvoerBestand);
    DrukAangifte();
  }
  std::filesystem::remove(UitvoerBestand);
}
BENCHMARK(BM_AangifteNaarPdf)->Unit(benchmark::kMillisecond);

}  // namespace
