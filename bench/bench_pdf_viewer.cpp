// Opening a reference PDF in the viewer: a file whose outline nests thirty
// thousand deep, and one whose page is 14,400 points (200 inches) square.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/mini_pdf.h"
#include "tools/services/pdf_viewer.h"

namespace {

using namespace vyn;

// Creates one offscreen QApplication on first use. The arguments are static because QApplication
// keeps referring to argc and argv while it lives.
void ZorgVoorApplicatie() {
  static int argc = 1;
  static char arg0[] = "bench_pdf_viewer";
  static char* argv[] = {arg0, nullptr};
  // Both benchmarks call this, and the check makes them share the first instance. It is never
  // deleted.
  if (!QApplication::instance()) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(argc, argv);
  }
}

// The outline is a chain of diep items, each the only child of the one before. Object numbers
// follow list position from 1, so the items are 5 to 4+diep. For example, with diep=3, item 5 has
// parent 4 and first 6, item 6 has parent 5 and first 7, and item 7 has parent 6 and no children.
QByteArray DiepOverzicht(int diep) {
  std::vector<std::string> o = {"<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >>",
                                "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                "<< /Type /Outlines /First 5 0 R /Last 5 0 R >>"};
  for (int i = 0; i < diep; ++i) {
    const int nr = 5 + i;
    std::string item = "<< /Title (Item " + std::to_string(i) + ") /Dest [3 0 R /XYZ 0 792 0] /Parent " +
                       std::to_string(i == 0 ? 4 : nr - 1) + " 0 R";
    // Only the last item goes without /First and /Last, which ends the chain.
    if (i + 1 < diep) item += " /First " + std::to_string(nr + 1) + " 0 R /Last " + std::to_string(nr + 1) + " 0 R";
    o.push_back(item + " >>");
  }
  return QByteArray::fromStdString(test::MaakPdf(o));
}

void BM_DiepOverzicht(benchmark::State& state) {
  ZorgVoorApplicatie();
  // The file is built once, so only loading is timed.
  const QByteArray pdf = DiepOverzicht(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A fresh viewer each pass, so every Laad starts from nothing.
    TPdfViewer viewer;
    benchmark::DoNotOptimize(viewer.Laad(pdf));
  }
}
BENCHMARK(BM_DiepOverzicht)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GrotePagina(benchmark::State& state) {
  ZorgVoorApplicatie();
  const QByteArray pdf = QByteArray::fromStdString(test::MaakPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] >>"}));
  for (auto _ : state) {
    TPdfViewer viewer;
    benchmark::DoNotOptimize(viewer.Laad(pdf));
  }
}
BENCHMARK(BM_GrotePagina)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
