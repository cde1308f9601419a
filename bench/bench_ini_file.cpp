// The INI file on settings files far larger than any real one: every call
// must stay one pass over the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/files/ini_file.h"

namespace {

using namespace vyn;

struct TIniBestand {
  explicit TIniBestand(const std::string& inhoud) {
    const char* tmp = std::getenv("TMPDIR");
    map = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_ini_file.XXXXXX";
    if (!::mkdtemp(map.data())) std::abort();
    naam = map + "/groot.ini";
    std::ofstream(naam, std::ios::binary) << inhoud;
  }
  ~TIniBestand() {
    std::error_code fout;
    std::filesystem::remove_all(map, fout);
  }
  std::string map, naam;
};

void BM_ReadSections(benchmark::State& state) {
  std::string inhoud;
  for (int i = 0; i < state.range(0); ++i) inhoud += "[Sectie" + std::to_string(i) + "]\r\nk=v\r\n";
  TIniBestand bestand(inhoud);
  TIniFile ini(bestand.naam);
  std::vector<std::string> lijst;
  for (auto _ : state) {
    ini.ReadSections(lijst);
    if (lijst.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("verkeerd aantal");
  }
}
BENCHMARK(BM_ReadSections)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SectionExists(benchmark::State& state) {
  std::string inhoud = "[Eerste]\r\na=1\r\n[Veel]\r\n";
  for (int i = 0; i < state.range(0); ++i) inhoud += "Sleutel" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  TIniBestand bestand(inhoud);
  TIniFile ini(bestand.naam);
  for (auto _ : state)
    if (!ini.SectionExists("veel")) state.SkipWithError("niet gevonden");
}
BENCHMARK(BM_SectionExists)->Arg(40000)->Unit(benchmark::kMillisecond);

// A change of one key of a settings file of real size, as a start makes
// some twenty: read, changed and saved, each save flushed to disk.
void BM_WriteString(benchmark::State& state) {
  std::string inhoud = "[Algemeen]\r\nCSIDL=26\r\n[Donavo2021]\r\n";
  for (int i = 0; i < 40; ++i) inhoud += "Sleutel" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  TIniBestand bestand(inhoud);
  TIniFile ini(bestand.naam);
  int teller = 0;
  for (auto _ : state) ini.WriteInteger("Donavo2021", "Teller", ++teller);
}
BENCHMARK(BM_WriteString)->Unit(benchmark::kMicrosecond);

}  // namespace
