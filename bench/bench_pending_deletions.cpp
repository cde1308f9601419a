// One hand-over's record into the Waiting list (a) while 2000 notes of stopped
// hand-overs wait in our folder (1500 for messages no list names, 500 for
// messages of the 500 records of the Processing list; one sweep carries out
// at most 256 of them), (b) over 10000 records
// with the return's fields that another account put in the list, each naming a file
// of its own, one of them the return's own earlier message. Both run under the list's
// lock, so their cost is what every sender and the module wait.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/mounts.h"
#include "tests/support/private_temp.h"
#include "tools/sending/pending_deletions.h"
#include "tools/sending/status_list.h"
#include "tools/sending/storage_areas.h"

namespace {

constexpr int Notities = 2000, InVerwerking = 500;

void Schrijf(const std::string& naam, const std::string& bytes) {
  std::ofstream f(naam, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Record(const std::string& id, const std::string& fi) {
  vyn::TStatusRecord r;
  r.ProgramID() = 203;
  r.Soort() = 10;
  r.Periode() = 40;
  r.Jaar() = 2021;
  r.Status() = 3;
  r.FiNummer() = fi;
  r.BerichtID() = id;
  return std::string(reinterpret_cast<const char*>(r.Data()), vyn::TStatusRecord::Grootte);
}

class TWerkmap {
 public:
  TWerkmap() : map_(vyn::test::MaakPriveTempMap("bench_pending_deletions").string() + "/") {
    ::setenv("HOME", map_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (map_ + "share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (map_ + "config").c_str(), 1);
    vyn::StatusTijd().Wacht = [](int) {};
    std::filesystem::create_directories(map_ + "zoru/Status");
    std::filesystem::create_directories(map_ + "zoru/Verzenden/EDIfact");
    vyn::Zendaal().DataMap = map_ + "zoru";
    std::string verwerk;
    for (int i = 0; i < InVerwerking; ++i) verwerk += Record(Id('P', i), "111111110");
    Schrijf(map_ + "zoru/Status/Processing.bpi", verwerk);
  }
  ~TWerkmap() { std::filesystem::remove_all(map_); }
  const std::string& Map() const { return map_; }
  static std::string Id(char soort, int i) { return std::string("SchBel2021_") + soort + std::to_string(i); }
  // Every message and its note as a stopped hand-over leaves them: noted in
  // a process that ends before it carries them out.
  void Vul() {
    const std::string verzend = map_ + "zoru/Verzenden/EDIfact/";
    std::filesystem::remove_all(vyn::platform::SysteemPad(vyn::VerwijdernotitieMap()));
    std::vector<vyn::TTeVerwijderen> teVerwijderen;
    for (int i = 0; i < Notities; ++i) {
      const std::string pad = verzend + (i < InVerwerking ? Id('P', i) : Id('N', i)) + ".xbrl";
      Schrijf(pad, "<xbrl/>");
      struct stat st {};
      ::lstat(pad.c_str(), &st);
      teVerwijderen.push_back({pad, vyn::platform::StempelVan(st)});
    }
    const pid_t kind = ::fork();
    if (kind == 0) {
      vyn::TVerwijderingen v;
      ::_exit(v.Noteer(teVerwijderen) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    Schrijf(map_ + "zoru/Status/Waiting.bpi", "");
  }

 private:
  std::string map_;
};

void BM_OverdrachtMet2000Notities(benchmark::State& state) {
  TWerkmap werk;
  const std::string rec = Record("SchBel2021_12345678201", "123456782");
  vyn::TStatusRecord r;
  std::copy(rec.begin(), rec.end(), reinterpret_cast<char*>(r.Data()));
  for (auto _ : state) {
    state.PauseTiming();
    werk.Vul();
    state.ResumeTiming();
    const vyn::TUitkomst gezet = vyn::StatusRecInStatusLijstZetten(r);
    if (!gezet) state.SkipWithError(gezet.Reden().c_str());
  }
}
BENCHMARK(BM_OverdrachtMet2000Notities)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OverdrachtOver10000RecordsVanDezeAangifte(benchmark::State& state) {
  constexpr int Records = 10000;
  TWerkmap werk;
  const std::string fi = "123456782";
  // The named files are links to files elsewhere: a hand-over never deletes
  // those, so every iteration finds the same files.
  std::filesystem::create_directories(werk.Map() + "elders");
  std::string lijst;
  for (int i = 0; i < Records; ++i) {
    const std::string id = TWerkmap::Id('W', i);
    Schrijf(werk.Map() + "elders/" + id, id);
    std::filesystem::create_symlink(werk.Map() + "elders/" + id, werk.Map() + "zoru/Verzenden/EDIfact/" + id + ".xbrl");
    lijst += Record(id, fi);
  }
  const std::string rec = Record("SchBel2021_12345678201", fi);
  vyn::TStatusRecord r;
  std::copy(rec.begin(), rec.end(), reinterpret_cast<char*>(r.Data()));
  for (auto _ : state) {
    state.PauseTiming();
    Schrijf(werk.Map() + "zoru/Status/Waiting.bpi", lijst);
    state.ResumeTiming();
    const vyn::TUitkomst gezet = vyn::StatusRecInStatusLijstZetten(r, {}, {}, TWerkmap::Id('W', 0));
    if (!gezet) state.SkipWithError(gezet.Reden().c_str());
  }
}
BENCHMARK(BM_OverdrachtOver10000RecordsVanDezeAangifte)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
