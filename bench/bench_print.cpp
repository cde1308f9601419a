// Printing a printout of several pages (sections of labels, shaded answers and
// amounts, rules and headings) through the engine: to RTF and to PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/print/gui/canvas_output.h"
#include "tools/print/print_job.h"

namespace {

using namespace vyn;

// Eight sections of 25 rows each. Every fifth row adds a plus rule, a total and a blank line,
// which gives 5 totals per section. JaNeeVeld alternates between r%2 = 1 and 0.
void Afdruk(TAfdrukTaak& taak) {
  for (int sectie = 1; sectie <= 8; ++sectie) {
    taak.PrintSectieKop("Sectie " + std::to_string(sectie) + "_Gegevens van de schenking");
    for (int r = 1; r <= 25; ++r) {
      taak.PrintLabelTekst(std::to_string(sectie) + "a_Omschrijving van vraag " + std::to_string(r), taak.JaNeeVeld(r % 2), 45);
      // The 64-bit multiplication yields amounts up to 25*12345 = 308625 at the last row.
      taak.PrintGearceerdBedrag(" _Bedrag van de schenking", 67, r * 12345LL);
      if (r % 5 == 0) {
        taak.PrintPlusStreep(67);
        taak.PrintBedragOfNihil(" _Totaal", 67, 0);
        taak.PrintWitregel();
      }
    }
    taak.PrintRegel(taak.StreepRegelTekst());
    // Empties the buffer after each section's closing rule.
    taak.LeegBuffer();
  }
}

// Creates a GUI application only if none exists, then installs the device output before the job's
// settings and headings are set.
void Voorbereiden(TAfdrukTaak& taak, const std::string& naam) {
  static int argc = 1;
  static char arg0[] = "bench_print";
  static char* argv[] = {arg0, nullptr};
  if (!QGuiApplication::instance()) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(argc, argv);
  }
  InstalleerApparaatUitvoer();
  taak.UitvoerBestand = (std::filesystem::temp_directory_path() / naam).string();
  taak.MargeTekst = std::string(8, ' ');
  taak.Wysiwyg = false;
  taak.LaatWachtrijLopen = nullptr;
  taak.WisKoppen();
  taak.VoegKopToe("Schenking door A. Jansen aan B. Jansen d.d. 01062021");
  taak.VoegKopToe("Pagina ###");
}

void BM_AfdrukNaarRtf(benchmark::State& state) {
  TAfdrukTaak taak(SoortRtf);
  Voorbereiden(taak, "bench_print.rtf");
  for (auto _ : state) {
    // Removing the previous output first means each DrukAf writes a new file.
    std::filesystem::remove(taak.UitvoerBestand);
    // The page content is produced inside DrukAf through this callback.
    taak.DrukAf([&] { Afdruk(taak); });
  }
  std::filesystem::remove(taak.UitvoerBestand);
}
BENCHMARK(BM_AfdrukNaarRtf)->Unit(benchmark::kMillisecond);

void BM_AfdrukNaarPdf(benchmark::State& state) {
  TAfdrukTaak taak(SoortPdf);
  Voorbereiden(taak, "bench_print.pdf");
  for (auto _ : state) {
    std::filesystem::remove(taak.UitvoerBestand);
    taak.DrukAf([&] { Afdruk(taak); });
  }
  // Leaves no output file behind after the run.
  std::filesystem::remove(taak.UitvoerBestand);
}
BENCHMARK(BM_AfdrukNaarPdf)->Unit(benchmark::kMillisecond);

}  // namespace
