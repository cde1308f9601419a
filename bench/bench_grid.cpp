// Grids on a screen: creating and painting 252 one-cell grids, and a repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <memory>
#include <vector>

#include "bench/offscreen_bench.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/grid.h"
#include "tools/controls/kolom_grid.h"

namespace {

// Paints one fixed string per cell, so the timings measure the grids themselves and not cell
// content.
class BenchGrid : public vyn::TVynDrawGrid {
 public:
  using TVynDrawGrid::TVynDrawGrid;
  void DrawCell(vyn::Integer, vyn::Integer, const vyn::TRect& r, vyn::TGridDrawState) override {
    // The text starts 2 pixels in and at baseline 13, inside the 19-pixel-high cells these benches
    // use.
    Canvas()->drawText(r.Left + 2, r.Top + 13, QStringLiteral("1.234"));
  }
};

void MaakScherm(QWidget& scherm, std::vector<BenchGrid*>& grids) {
  // The 252 grids form 6 columns of 42 rows. For example, i=251 has its left edge at
  // x=10+5*160=810 and its top at y=10+41*22=912, so even the last cell ends at 904 by 931, inside
  // the 1000 by 960 screen.
  for (int i = 0; i < 252; ++i) {
    // The screen is the Qt parent and deletes each grid. The vector only points at them.
    auto* g = new BenchGrid(&scherm);
    g->SetOptions(g->Options() | vyn::goEditing | vyn::goAlwaysShowEditor);
    g->setGeometry(10 + (i % 6) * 160, 10 + (i / 6) * 22, 94, 19);
    grids.push_back(g);
  }
}

void BM_MaakEnTeken252Grids(benchmark::State& state) {
  // The screen is built, shown, rendered and destroyed inside the loop, so each iteration also
  // counts creating and deleting the 252 grids.
  for (auto _ : state) {
    QWidget scherm;
    scherm.resize(1000, 960);
    std::vector<BenchGrid*> grids;
    MaakScherm(scherm, grids);
    scherm.show();
    // Renders into an image: under the offscreen platform this is what makes the grids paint.
    QImage beeld(scherm.size(), QImage::Format_RGB32);
    scherm.render(&beeld);
    benchmark::DoNotOptimize(beeld.bits());
  }
}
BENCHMARK(BM_MaakEnTeken252Grids)->Unit(benchmark::kMillisecond);

void BM_Hertekenen(benchmark::State& state) {
  QWidget scherm;
  scherm.resize(1000, 960);
  std::vector<BenchGrid*> grids;
  MaakScherm(scherm, grids);
  scherm.show();
  QImage beeld(scherm.size(), QImage::Format_RGB32);
  // The first render happens outside the loop, so the timed loop measures only repaints of grids
  // that already exist.
  scherm.render(&beeld);
  for (auto _ : state) {
    scherm.render(&beeld);
    benchmark::DoNotOptimize(beeld.bits());
  }
}
BENCHMARK(BM_Hertekenen)->Unit(benchmark::kMillisecond);

// One character typed into the editor until the grid has its text.
void BM_TekenNaarSetEditText(benchmark::State& state) {
  QWidget scherm;
  auto* g = new BenchGrid(&scherm);
  g->SetOptions(g->Options() | vyn::goEditing | vyn::goAlwaysShowEditor);
  g->setGeometry(10, 10, 94, 19);
  scherm.show();
  // Makes the window active, so the focus set next takes effect and the editor receives keys.
  QApplication::setActiveWindow(&scherm);
  g->setFocus();
  QLineEdit* e = g->InplaceEditor();
  for (auto _ : state) {
    QKeyEvent druk(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(e, &druk);
    // Clearing is left out of the timing and keeps the editor at one character for each pass.
    state.PauseTiming();
    e->clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TekenNaarSetEditText)->Unit(benchmark::kMicrosecond);

// Enter in a one-cell grid until the next grid's editor has the focus.
void BM_EnterNaarVolgendeGrid(benchmark::State& state) {
  QWidget scherm;
  auto* g1 = new BenchGrid(&scherm);
  auto* g2 = new BenchGrid(&scherm);
  for (auto* g : {g1, g2}) g->SetOptions(g->Options() | vyn::goEditing | vyn::goAlwaysShowEditor);
  g1->setGeometry(10, 10, 94, 19);
  g2->setGeometry(10, 40, 94, 19);
  scherm.show();
  QApplication::setActiveWindow(&scherm);
  for (auto _ : state) {
    // Putting the focus back on the first grid is not timed, so only the Enter and the focus move
    // are measured.
    state.PauseTiming();
    g1->setFocus();
    QApplication::processEvents();
    state.ResumeTiming();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // The loop below has no time limit and ends only when the second grid's editor has the focus.
    QApplication::sendEvent(QApplication::focusWidget(), &enter);
    while (QApplication::focusWidget() != g2->InplaceEditor()) QApplication::processEvents();
  }
}
BENCHMARK(BM_EnterNaarVolgendeGrid)->Unit(benchmark::kMicrosecond);

// A key typed into a typed cell until the grid has repainted.
void BM_ToetsInKolomGridTotHertekenen(benchmark::State& state) {
  QWidget scherm;
  auto* g = new vyn::TKolomGrid(&scherm);
  // Column 0 gets positive-integer validation, so the key goes through the typed cell's checks.
  g->Kolom(0).SetValidatie(vyn::TvalType::valPosInt);
  g->Loaded();
  g->setGeometry(10, 10, 120, 19);
  scherm.show();
  QApplication::setActiveWindow(&scherm);
  g->setFocus();
  QApplication::processEvents();
  QLineEdit* e = g->InplaceEditor();
  QImage beeld(scherm.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    QKeyEvent druk(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(e, &druk);
    // The render is inside the timed region: the time covers the key up to the painted screen.
    scherm.render(&beeld);
    state.PauseTiming();
    e->clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ToetsInKolomGridTotHertekenen)->Unit(benchmark::kMicrosecond);

// ValideerCel of a changed amount with its read-back into a stub form.
void BM_ValideerCelMetTeruglezen(benchmark::State& state) {
  vyn::bench::StubForm form;
  QWidget scherm;
  auto* g = new vyn::TKolomGrid(&scherm);
  g->Kolom(0).SetValidatie(vyn::TvalType::valPosInt);
  g->Loaded();
  g->setGeometry(10, 10, 120, 19);
  vyn::Integer x = 0;
  // Binds cell (0,0) to x through the form's list, so each validation also reads the amount back
  // into x.
  vyn::KoppelCelInteger(form.lijst, 0, 0, *g, vyn::TIntegerVar(x));
  scherm.show();
  vyn::Integer n = 0;
  for (auto _ : state) {
    // The values run 1 to 99999 and then 0, so every pass changes the cell.
    g->ZetCelTekst(0, 0, std::to_string(++n % 100000));
    g->ZetValidatieCelOpHuidige();
    benchmark::DoNotOptimize(g->ValideerCelCode(-1, -1));
  }
}
BENCHMARK(BM_ValideerCelMetTeruglezen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return vyn::bench::DraaiOffscreen(argc, argv); }
