#pragma once
// What the widget benchmarks share: the offscreen application they run in and
// a form that owns the bindings and swallows their changes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "tools/binding/binding_list.h"
#include "tools/binding/messages.h"
#include "tools/binding/toolkit_state.h"

namespace vyn::bench {

// A form whose binding list hears every change and does nothing with it.
class StubForm : public IKoppelEigenaar {
 public:
  StubForm() { lijst.ZetEigenaar(this); }
  StubForm(const StubForm&) = delete;
  StubForm& operator=(const StubForm&) = delete;
  void WaardeGewijzigd(const TKoppelWijziging&) override {}
  TVarList lijst;
};

// main() of a benchmark program whose widgets need a QApplication.
inline int DraaiOffscreen(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vyn::bench
