// Printing a return: the return form of the fullest test return (every kind of
// gift, the business relief, a correspondence address) to a PDF file.
#include <benchmark/benchmark.h>

#include <memory>
#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>

#include "app/printouts/printouts.h"
#include "tests/support/gift_return.h"
#include "app/return/aangifte.h"
#include "tools/print/gui/canvas_output.h"
#include "tools/print/print_job.h"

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
  auto eigen = std::make_unique<TAangifte>();
  TAangifte& aangifte = *eigen;
  test::VulVolledig(aangifte);
  InstalleerApparaatUitvoer();
  const std::string bestand = (std::filesystem::temp_directory_path() / "bench_printouts.pdf").string();
  for (auto _ : state) {
    std::filesystem::remove(bestand);
    TAfdrukTaak taak(SoortPdf, bestand);
    taak.LaatWachtrijLopen = nullptr;
    DrukAangifte(aangifte, taak);
  }
  std::filesystem::remove(bestand);
}
BENCHMARK(BM_AangifteNaarPdf)->Unit(benchmark::kMillisecond);

}  // namespace
