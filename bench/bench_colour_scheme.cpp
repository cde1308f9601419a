// Switching the colour scheme re-themes the main window and every created
// screen: three screens of 300 typed grids each. Target: at most 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStackedWidget>
#include <cstdlib>
#include <memory>
#include <vector>

#include "tools/controls/form_shell.h"
#include "tools/controls/kolom_grid.h"
#include "tools/forms/main_window.h"

namespace {

using namespace vyn;

// Creates one offscreen application for every run; the platform variable is set before the first
// construction, which is the only one that reads it.
QApplication& App() {
  static int argc = 1;
  static char naam[] = "bench_colour_scheme";
  static char* argv[] = {naam, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

using Scherm = TVynFormQt<QWidget, TVynBasisForm>;

void BM_ZetKleur(benchmark::State& state) {
  App();
  TVynHoofdVenster hoofd;
  auto* stapel = new QStackedWidget(&hoofd);
  hoofd.setCentralWidget(stapel);
  hoofd.resize(1024, 768);
  for (int s = 0; s < 3; ++s) {
    auto* scherm = new Scherm(stapel);
    for (int g = 0; g < 300; ++g) {
      auto* grid = new TKolomGrid(scherm);
      // Fifteen grids per row, 60 pixels apart and 30 pixels per row: grid 16 lands at (60, 30),
      // and 300 grids fill 20 rows.
      grid->setGeometry((g % 15) * 60, (g / 15) * 30, 58, 28);
    }
    stapel->addWidget(scherm);
    // Registering each screen as a sub form is what lets ZetKleur reach it.
    hoofd.SubForms.push_back(scherm);
  }
  hoofd.show();
  // Lets the window finish showing before timing starts.
  QApplication::processEvents();
  const char letters[] = {'C', 'N'};
  int i = 0;
  for (auto _ : state) {
    // Alternates 'C' and 'N' so that every iteration switches to a different scheme, and processes
    // events so the repaint is part of the measured time.
    hoofd.ZetKleur(letters[i++ % 2]);
    QApplication::processEvents();
  }
  // The sub-form list is cleared before the window is destroyed.
  hoofd.SubForms.clear();
}
BENCHMARK(BM_ZetKleur)->Unit(benchmark::kMillisecond);

}  // namespace
