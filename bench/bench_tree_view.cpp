// Painting the navigation tree costs the rows in view, not the size of the tree.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "tools/controls/tree_view.h"

namespace {

// argc and argv are static because QApplication keeps referring to them for its whole lifetime.
// The platform variable must be set before the first call constructs the static application. Later
// calls return that same instance.
QApplication& App() {
  static int argc = 1;
  static char naam[] = "bench_tree_view";
  static char* argv[] = {naam, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

void BM_PaintTree(benchmark::State& state) {
  App();
  vyn::TVynTreeViewBasis view;
  view.ZetClientGrootte(150, 600);
  view.SetVScrollBar(true);
  view.ItemHeight = 16;
  view.Font = QFont("Liberation Sans", 9);
  vyn::TVynTreeNode* laatste = nullptr;
  // Nodes 0, 20, 40 and so on are added with a null first argument and a "Scherm" text. Every
  // other node is added with a "Pagina" text.
  for (int i = 0; i < state.range(0); ++i) {
    // Pages under screens, as the framework fills it.
    laatste = (i % 20 == 0 || !laatste) ? view.Items().AddNode(nullptr, "Scherm " + std::to_string(i))
                                        : view.Items().AddNode(laatste->Parent ? laatste : nullptr, "Pagina");
    vyn::TVynTreeViewBasis::DataVan(laatste).AlwaysShown = true;
  }
  QImage beeld(150, 600, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&beeld);
    vyn::TTreePainterCanvas canvas(p);
    view.PaintTree(canvas);
  }
}
// With 16-pixel rows in a 600-pixel view, about 37 rows fit. Forty nodes therefore already fill
// the view, and 2000 only adds rows outside it.
BENCHMARK(BM_PaintTree)->Arg(40)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
