// A whole hand-over of a message into the send area (a) into a free name,
// (b) where another account put a file of 2 GB (with a hole, taking no disk)
// at the message's name. That file cannot be linked as the backup (protected
// hardlinks) and is far beyond anything the program writes there: the
// hand-over refuses it without reading it. The counters give what the
// hand-over read and wrote and the process's peak memory.
//
// Runs as root: the hand-over runs with the effective user id of one account
// (54321), the file is another's (54322).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/private_temp.h"
#include "tests/support/process_usage.h"
#include "tools/sending/send_file.h"
#include "tools/settings/settings.h"

namespace {

constexpr uid_t Wij = 54321, Ander = 54322;

void Schrijf(const std::string& naam, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(naam).parent_path());
  std::ofstream f(naam, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Effective ids of our account for the length of the object; root's after.
class TAlsWij {
 public:
  TAlsWij() { ok_ = ::setresgid(-1, Wij, -1) == 0 && ::setresuid(-1, Wij, -1) == 0; }
  ~TAlsWij() {
    if (::setresuid(-1, 0, -1) != 0 || ::setresgid(-1, 0, -1) != 0) std::abort();
  }
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

class TWerkmap {
 public:
  TWerkmap() : map_(vyn::test::MaakPriveTempMap("bench_send_area").string() + "/") {
    ::setenv("HOME", map_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (map_ + "share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (map_ + "config").c_str(), 1);
    Schrijf(map_ + "zoru/DLL/ZendaalClassic", "");
    Schrijf(map_ + "zoru/DLL/Zendaal.INI", "[Zendaal]\r\nZendaalMode=Classic\r\nVersie=13.2\r\n");
    Schrijf(vyn::HaalLokaleIniNaam(),
            "[Zoru]\r\nZoru_DIR=" + map_ + "zoru\r\n[Donavo2021]\r\nStartZendaal=0\r\n");
    std::filesystem::create_directories(map_ + "zoru/Verzenden/EDIfact");
    for (const auto& e : std::filesystem::recursive_directory_iterator(map_)) ::lchown(e.path().c_str(), Wij, Wij);
    ::chown(map_.c_str(), Wij, Wij);
  }
  ~TWerkmap() { std::filesystem::remove_all(map_); }
  std::string Bericht(int i) const { return map_ + "zoru/Verzenden/EDIfact/" + Id(i) + ".xbrl"; }
  static std::string Id(int i) {
    char id[32];
    std::snprintf(id, sizeof id, "SchBel2021_%011d", i);
    return id;
  }

 private:
  std::string map_;
};

const std::vector<std::string> kBericht{"<?xml version=\"1.0\"?>", "<xbrli:xbrl/>"};

void Overdracht(benchmark::State& state, bool groot) {
  if (::geteuid() != 0) {
    state.SkipWithError("runs as root: the file at the name is another account's");
    return;
  }
  TWerkmap werk;
  int i = 0;
  vyn::test::TGebruik voor, na;
  std::uint64_t gelezen = 0, geschreven = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++i;
    if (groot) {
      Schrijf(werk.Bericht(i), "<xbrl>van een ander</xbrl>");
      ::truncate(werk.Bericht(i).c_str(), off_t{2} << 30);
      ::chown(werk.Bericht(i).c_str(), Ander, Ander);
    }
    vyn::TVerzendRecord rec;
    rec.BerichtID = TWerkmap::Id(i);
    rec.FiNummer = "123456782";
    rec.ProgramID = 203;
    rec.Jaar = 2021;
    rec.Periode = 40;
    rec.Soort = 10;
    rec.Runnummer = i;
    rec.verzendStatus = 100;
    std::string melding;
    bool ok = false;
    {
      const TAlsWij alsWij;
      if (!alsWij.Ok()) {
        state.SkipWithError("cannot take the other account");
        break;
      }
      voor = vyn::test::GebruikNu();
      state.ResumeTiming();
      ok = vyn::ZetLijstInZendaal(rec, kBericht, {"verslag"}, melding);
      state.PauseTiming();
      na = vyn::test::GebruikNu();
    }
    gelezen += na.gelezen - voor.gelezen;
    geschreven += na.geschreven - voor.geschreven;
    if (ok == groot) {
      state.SkipWithError(((groot ? "handed over: " : "refused: ") + melding).c_str());
      break;
    }
    if (groot) std::filesystem::remove(werk.Bericht(i));
    state.ResumeTiming();
  }
  const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["gelezen_kB"] = static_cast<double>(gelezen) / n / 1024;
  state.counters["geschreven_kB"] = static_cast<double>(geschreven) / n / 1024;
  state.counters["piek_MB"] = static_cast<double>(na.piekGeheugen) / (1 << 20);
}

void BM_OverdrachtInEenVrijeNaam(benchmark::State& state) { Overdracht(state, false); }
BENCHMARK(BM_OverdrachtInEenVrijeNaam)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OverdrachtOverEenBestandVan2GBVanEenAnder(benchmark::State& state) { Overdracht(state, true); }
BENCHMARK(BM_OverdrachtOverEenBestandVan2GBVanEenAnder)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
