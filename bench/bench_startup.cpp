// Start-up as a user sees it: from starting the process until its main window
// has been painted, measured for the real program (app/donavo2021 with a return
// file on its command line) and for a bare QMainWindow program in the same way:
// posix_spawn of the binary on the offscreen platform with a private HOME, XDG
// and runtime folder, a probe library (LD_PRELOAD, see startup_probe.cpp) that
// reports over a pipe when the first main window has been painted whole, and
// then closes it so the program ends through its own closing path.
//
// Every start is one sample: median_ms (wall, spawn to report), p90_ms and
// cpu_median_ms (the child's own CPU time up to the report, all threads).
// BM_OpstartVerhouding starts both in turn, so both see the same load, and
// reports the median of the per-pair ratios. BM_OpstartTekst measures a
// QMainWindow with one line of text (text_main_window.cpp): what showing any
// text at all adds to the bare window.
//
// With VYN_OPSTART_BEWAAR set the folder stays (its path is printed), to start
// the program by hand under perf, strace or callgrind.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/return/return_data.h"
#include "app/return/return_file.h"
#include "tests/support/gift_return.h"

extern char** environ;

namespace {

using Klok = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct TStart {
  double wandMs = 0, cpuMs = 0;
  std::string titel, fout;
};

// A private folder tree for the started programs, with one return in it.
class TOmgeving {
 public:
  TOmgeving() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pad = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_startup.XXXXXX";
    if (!::mkdtemp(pad.data())) std::abort();
    wortel_ = pad;
    auto mk = [](const fs::path& p) {
      fs::create_directories(p);
      return p.string();
    };
    env_ = {"QT_QPA_PLATFORM=offscreen",
            "HOME=" + mk(wortel_ / "home"),
            "XDG_CONFIG_HOME=" + mk(wortel_ / "home/.config"),
            "XDG_DATA_HOME=" + mk(wortel_ / "home/.local/share"),
            "XDG_CACHE_HOME=" + mk(wortel_ / "home/.cache"),
            "XDG_RUNTIME_DIR=" + mk(wortel_ / "runtime"),
            "TMPDIR=" + mk(wortel_ / "tmp"),
            "LD_PRELOAD=" VYN_OPSTART_PROBE,
            "VYN_OPSTART_FD=3",
            // Timed runs, not leak checks: the probe's own bookkeeping, left at exit,
            // would turn every sanitized run into a failed one.
            "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
    fs::permissions(wortel_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    // What the desktop session passes on (fonts, locale) stays the same for both programs.
    for (const char* naam : {"PATH", "LANG", "LC_ALL", "FONTCONFIG_PATH"})
      if (const char* w = std::getenv(naam)) env_.push_back(std::string(naam) + "=" + w);
    vyn::TAangifte aangifte;
    vyn::test::VulR1(aangifte);
    const std::string naam = mk(wortel_ / "home/Documents") + "/aangifte";
    if (!vyn::SchrijfAangifte(aangifte, naam, "")) std::abort();
    aangifte_ = naam + "." + vyn::ExtensieDitJaar;
  }
  ~TOmgeving() {
    if (std::getenv("VYN_OPSTART_BEWAAR")) {
      std::fprintf(stderr, "bewaard: %s\n", wortel_.c_str());
      return;
    }
    std::error_code ec;
    fs::remove_all(wortel_, ec);
  }
  const std::string& Aangifte() const { return aangifte_; }

  // Starts one program and waits for its report and its end.
  TStart Start(const std::vector<std::string>& argumenten) const {
    TStart s;
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) return {0, 0, {}, "pipe"};
    posix_spawn_file_actions_t acties;
    posix_spawn_file_actions_init(&acties);
    posix_spawn_file_actions_adddup2(&acties, p[1], 3);  // dup2 drops close-on-exec
    std::vector<char*> argv, envp;
    for (const std::string& a : argumenten) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env_) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const auto t0 = Klok::now();
    const int rc = posix_spawn(&pid, argv[0], &acties, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acties);
    ::close(p[1]);
    if (rc != 0) {
      ::close(p[0]);
      return {0, 0, {}, "posix_spawn " + argumenten[0]};
    }
    std::string regel;
    char buf[512];
    pollfd pf{p[0], POLLIN, 0};
    while (regel.find('\n') == std::string::npos) {
      if (::poll(&pf, 1, 60000) <= 0) break;
      const ssize_t n = ::read(p[0], buf, sizeof buf);
      if (n <= 0) break;
      regel.append(buf, static_cast<std::size_t>(n));
    }
    const auto t1 = Klok::now();
    ::close(p[0]);
    // It closes its own window; a program that hangs in closing is ended.
    int status = 0;
    const auto tot = Klok::now() + std::chrono::seconds(20);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (Klok::now() > tot) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        s.fout = "sloot niet af";
        break;
      }
      ::usleep(2000);
    }
    const auto eind = regel.find('\n');
    if (eind == std::string::npos) {
      s.fout = "geen venster getoond";
      return s;
    }
    if (s.fout.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) s.fout = "eindigde niet met 0";
    s.wandMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    const auto spatie = regel.find(' ');
    s.cpuMs = std::atof(regel.substr(0, spatie).c_str());
    s.titel = regel.substr(spatie + 1, eind - spatie - 1);
    return s;
  }

 private:
  fs::path wortel_;
  std::vector<std::string> env_;
  std::string aangifte_;
};

double Kwantiel(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

const TOmgeving& Omgeving() {
  static TOmgeving o;
  return o;
}

std::vector<std::string> Programma() { return {VYN_PROGRAMMA, Omgeving().Aangifte()}; }
std::vector<std::string> Kaal() { return {VYN_KAAL}; }
std::vector<std::string> Tekst() { return {VYN_TEKST}; }

// One start, checked: the real program must show the return it was given.
bool Meet(benchmark::State& state, const std::vector<std::string>& argumenten, TStart& s) {
  s = Omgeving().Start(argumenten);
  if (s.fout.empty() && argumenten.size() > 1 && s.titel.find("aangifte") == std::string::npos)
    s.fout = "venster zonder de aangifte: " + s.titel;
  if (!s.fout.empty()) state.SkipWithError((argumenten[0] + ": " + s.fout).c_str());
  return s.fout.empty();
}

void MeetEen(benchmark::State& state, const std::vector<std::string>& argumenten) {
  TStart s;
  // The first start makes the settings; from then on it starts as it does every day.
  for (int i = 0; i < 2; ++i)
    if (!Meet(state, argumenten, s)) return;
  std::vector<double> wand, cpu;
  for (auto _ : state) {
    if (!Meet(state, argumenten, s)) break;
    state.SetIterationTime(s.wandMs / 1e3);
    wand.push_back(s.wandMs);
    cpu.push_back(s.cpuMs);
  }
  state.counters["median_ms"] = Kwantiel(wand, 0.5);
  state.counters["p90_ms"] = Kwantiel(wand, 0.9);
  state.counters["cpu_median_ms"] = Kwantiel(cpu, 0.5);
}

void BM_OpstartKaal(benchmark::State& state) { MeetEen(state, Kaal()); }
BENCHMARK(BM_OpstartKaal)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_OpstartTekst(benchmark::State& state) { MeetEen(state, Tekst()); }
BENCHMARK(BM_OpstartTekst)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_OpstartProgramma(benchmark::State& state) { MeetEen(state, Programma()); }
BENCHMARK(BM_OpstartProgramma)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_OpstartVerhouding(benchmark::State& state) {
  TStart k, p;
  if (!Meet(state, Kaal(), k) || !Meet(state, Programma(), p)) return;
  std::vector<double> verhouding, wandK, wandP, cpuK, cpuP;
  for (auto _ : state) {
    if (!Meet(state, Kaal(), k) || !Meet(state, Programma(), p)) break;
    state.SetIterationTime(p.wandMs / 1e3);
    verhouding.push_back(p.wandMs / k.wandMs);
    wandK.push_back(k.wandMs);
    wandP.push_back(p.wandMs);
    cpuK.push_back(k.cpuMs);
    cpuP.push_back(p.cpuMs);
  }
  state.counters["ratio_median"] = Kwantiel(verhouding, 0.5);
  state.counters["bare_median_ms"] = Kwantiel(wandK, 0.5);
  state.counters["prog_median_ms"] = Kwantiel(wandP, 0.5);
  state.counters["bare_cpu_median_ms"] = Kwantiel(cpuK, 0.5);
  state.counters["prog_cpu_median_ms"] = Kwantiel(cpuP, 0.5);
}
BENCHMARK(BM_OpstartVerhouding)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

}  // namespace
