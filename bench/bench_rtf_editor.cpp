// Opening an RTF file in the editor window: reading it and filling the
// editor, for a printout's size and for the largest file the editor takes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/printouts/rtf_editor.h"
#include "tools/controls/dialog_service.h"
#include "tools/files/files.h"
#include "tools/settings/message_box.h"

namespace {

using namespace vyn;

std::string Rtf(std::size_t grootte) {
  std::string rtf = "{\\rtf1\\ansi\\paperw11909\\paperh16834\\margl1088\\margr1088 ";
  const std::string alinea = "{\\fs20 \\tx360\\tx9840 1\\tab Een regel tekst van een printout\\tab .\\par}\r\n";
  while (rtf.size() < grootte) rtf += alinea;
  return rtf + "}";
}

// A chooser that names the file, and message boxes that answer at once.
struct Kiezer : IBestandKiezer {
  std::string bestand;
  std::optional<std::string> kies(const TBestandKeuze&) override { return bestand; }
};
struct Stil : IMeldingPresenter {
  int toon(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override { return mrOk; }
  int toonMetTitel(const std::string&, TMsgDlgType, TMsgDlgButtons, const std::string&, TMsgDlgButtons,
                   int) override {
    return mrOk;
  }
};

void BM_EditorOpent(benchmark::State& state) {
  static int argc = 1;
  static char arg0[] = "bench_rtf_editor";
  static char* argv[] = {arg0, nullptr};
  if (!QApplication::instance()) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(argc, argv);
  }
  const std::string bestand = (std::filesystem::temp_directory_path() / "bench_rtf_editor.rtf").string();
  std::ofstream(bestand, std::ios::binary) << Rtf(static_cast<std::size_t>(state.range(0)));
  auto kiezer = std::make_shared<Kiezer>();
  kiezer->bestand = bestand;
  auto oudeKiezer = ZetBestandKiezer(kiezer);
  auto oudeMelding = ZetMeldingPresenter(std::make_shared<Stil>());
  for (auto _ : state) {
    TRTFEdit editor(nullptr);
    editor.OpenDoc1Click();
    benchmark::DoNotOptimize(editor.Documenten().size());
  }
  ZetBestandKiezer(oudeKiezer);
  ZetMeldingPresenter(oudeMelding);
  std::filesystem::remove(bestand);
}
// A printout, the largest file the editor takes, and a file it refuses.
BENCHMARK(BM_EditorOpent)->Arg(300 << 10)->Arg((4 << 20) - 2048)->Arg(64 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
