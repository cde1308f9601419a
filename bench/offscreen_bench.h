#pragma once
// What the widget benchmarks share: the offscreen application they run in and
// a current form that swallows the read-back messages.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "tools/binding/binding_list.h"
#include "tools/binding/messages.h"
#include "tools/binding/toolkit_state.h"

namespace vyn::bench {

// The current form for as long as it lives: takes 1428 and does nothing. The
// bound variables start and end empty.
class StubForm : public IBerichtOntvanger {
 public:
  StubForm() {
    HuidigForm = this;
    VarList().Leegmaken();
  }
  ~StubForm() {
    VarList().Leegmaken();
    HuidigForm = nullptr;
  }
  StubForm(const StubForm&) = delete;
  StubForm& operator=(const StubForm&) = delete;
  void Bericht(TBericht&) override {}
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
