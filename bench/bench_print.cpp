// Printing a printout of several pages (sections of labels, shaded answers and
// amounts, rules and headings) through the engine: to RTF and to PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/print/output_routes.h"
#include "tools/print/print_engine.h"
#include "tools/print/rtf_writer.h"

namespace {

using namespace vyn;

void Afdruk() {
  for (int sectie = 1; sectie <= 8; ++sectie) {
    PrintSectieKop("Sectie " + std::to_string(sectie) + "_Gegevens van de schenking");
    for (int r = 1; r <= 25; ++r) {
      PrintLabelTekst(std::to_string(sectie) + "a_Omschrijving van vraag " + std::to_string(r), JaNeeVeld(r % 2), 45);
      PrintGearceerdBedrag(" _Bedrag van de schenking", 67, r * 12345LL);
      if (r % 5 == 0) {
        PrintPlusStreep(67);
        PrintBedragOfNihil(" _Totaal", 67, 0);
        PrintWitregel();
      }
    }
    PrintRegel(StreepRegelTekst());
    LeegBuffer();
  }
}

void Voorbereiden(std::uint8_t soort, const std::string& naam) {
  static int argc = 1;
  static char arg0[] = "bench_print";
  static char* argv[] = {arg0, nullptr};
  if (!QGuiApplication::instance()) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(argc, argv);
  }
  UitvoerSoort = soort;
  UitvoerBestand = (std::filesystem::temp_directory_path() / naam).string();
  MargeTekst = std::string(8, ' ');
  Wysiwyg = false;
  LaatWachtrijLopen = nullptr;
  WisKoppen();
  VoegKopToe("Schenking door A. Jansen aan B. Jansen d.d. 01062021");
  VoegKopToe("Pagina ###");
}

void BM_AfdrukNaarRtf(benchmark::State& state) {
  Voorbereiden(SoortRtf, "bench_print.rtf");
  for (auto _ : state) {
    std::filesystem::remove(UitvoerBestand);
    DrukAf(Afdruk);
  }
  std::filesystem::remove(UitvoerBestand);
}
BENCHMARK(BM_AfdrukNaarRtf)->Unit(benchmark::kMillisecond);

void BM_AfdrukNaarPdf(benchmark::State& state) {
  Voorbereiden(SoortPdf, "bench_print.pdf");
  for (auto _ : state) {
    std::filesystem::remove(UitvoerBestand);
    DrukAf(Afdruk);
  }
  std::filesystem::remove(UitvoerBestand);
}
BENCHMARK(BM_AfdrukNaarPdf)->Unit(benchmark::kMillisecond);

}  // namespace
