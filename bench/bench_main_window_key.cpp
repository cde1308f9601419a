// The real main window, offscreen: one key typed into the focused gift amount
// cell of the gift screen's overview until the recomputed tax has been painted
// (key event, cell, data, recomputation, labels, paint events processed).
//
// BM_EnterTotBelastingGetekend: Enter accepts the amount typed into the cell
// (100000 and 50000 in turn, so the tax changes every time: 9.339 / 4.339) and
// the clock stops once the tax label has received its paint event showing the
// new figure. BM_CijferTotCelGetekend: one digit typed into the cell until the
// cell has been painted again (no recomputation; the amount is taken on Enter).
// Every sample is kept: median_ms, p90_ms and cpu_median_ms (process CPU, all
// threads) are per keystroke.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/return/return_data.h"
#include "app/screens/gift_screen.h"
#include "app/screens/program_start.h"
#include "app/screens/program_window.h"
#include "app/screens/screen_list.h"
#include "app/screens/sending_module_service.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_presenter.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/files/ini_file.h"
#include "tools/forms/main_form.h"
#include "tools/settings/settings.h"
#include "tools/text/strings.h"

namespace {

using namespace vyn;
using Klok = std::chrono::steady_clock;

// No sending module: the start-up detection finds no storage areas, quietly.
class GeenZendaal : public IZendaalModule {
 public:
  bool HaalZendaaldirsUitINI(std::string& m, const TZendaalHost&) override {
    m = "Geen opslaggebieden";
    return false;
  }
  double GetVersie() override { return 13.2; }
  bool Start(std::intptr_t, const TZendaalHost&, const TVerwerkHost&) override { return false; }
  void Toon() override {}
  void Sluit(std::intptr_t) override {}
  bool VerwerkVerwerklijst(const TVerwerkHost&) override { return true; }
  std::string HaalVerzendMap() override { return {}; }
};

// Private HOME, XDG folders and runtime folder, as the GUI tests have.
void PriveInstellingenMap() {
  const char* tmp = std::getenv("TMPDIR");
  std::string wortel = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_toets.XXXXXX";
  if (!::mkdtemp(wortel.data())) std::abort();
  static const std::filesystem::path root = wortel;
  auto mk = [](const std::filesystem::path& p) {
    std::filesystem::create_directories(p);
    return p.string();
  };
  setenv("HOME", mk(root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", mk(root / "home/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", mk(root / "home/.local/share").c_str(), 1);
  setenv("XDG_CACHE_HOME", mk(root / "home/.cache").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", mk(root / "home/Documents").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", mk(root / "runtime").c_str(), 1);
  std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  });
}

double ProcesCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Sees the paint events of one widget and what it showed then.
class VerfWacht : public QObject {
 public:
  explicit VerfWacht(QWidget* w) : w_(w) { w->installEventFilter(this); }
  ~VerfWacht() override { w_->removeEventFilter(this); }
  std::function<bool()> klaar = [] { return true; };
  bool getekend = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == w_ && e->type() == QEvent::Paint && klaar()) getekend = true;
    return false;
  }

 private:
  QWidget* w_;
};

void Verwerk() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), k, m);
  Verwerk();
}

void Typ(const char* tekst) {
  QTest::keyClicks(QApplication::focusWidget(), tekst);
  Toets(Qt::Key_Return);
}

// Empties the cell being edited: the cursor stands at its start when it is entered.
void Leeg() {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  for (int i = 0; i < 12; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
}

// The grid that has the keyboard (its cell editor or itself).
TKolomGrid* FocusGrid() {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (auto* g = qobject_cast<TKolomGrid*>(w)) return g;
  return nullptr;
}

std::string FocusNaam() {
  TKolomGrid* g = FocusGrid();
  return g ? g->objectName().toStdString() : std::string("(geen grid)");
}

// The program as the GUI tests start it, taken by keys to the gift overview
// with a gift date and relationship "child" filled in.
struct THoofdVenster {
  test::ScopedFakePresenter meldingen;
  test::ScopedFakeKlok klok{44542.5};  // 12-12-2021 12:00
  std::unique_ptr<TfSchMain> hoofd;
  TfSchenking* schenking = nullptr;
  TKolomGrid* geld = nullptr;
  TVynCustomLabel* belasting = nullptr;
  std::string fout;

  THoofdVenster() {
    std::remove(HaalLokaleIniNaam().c_str());
    { TKorvalisINI ini; }
    ZendaalModuleDienst().Zet(std::make_shared<GeenZendaal>());
    ProgrammaVersieTekst = "1.6.1";
    hoofd = std::make_unique<TfSchMain>(nullptr, ProgrammaSchermen);
    hoofd->Create();
    hoofd->resize(1024, 700);
    hoofd->show();
    QApplication::setActiveWindow(hoofd.get());
    if (!QTest::qWaitForWindowExposed(hoofd.get())) fout = "hoofdvenster niet getoond";
    Verwerk();
    if (FocusNaam() != "kgDatSch1") fout = "begint niet op kgDatSch1 maar " + FocusNaam();
    if (!fout.empty()) return;
    Typ("01062021");
    Toets(Qt::Key_PageDown, Qt::AltModifier);
    schenking = dynamic_cast<TfSchenking*>(hoofd->Navigatie->HuidigeSubForm);
    if (!schenking || FocusNaam() != "kgDatumSch") {
      fout = "niet op het schenkingsoverzicht";
      return;
    }
    Toets(Qt::Key_Return);
    if (FocusNaam() != "kgSchenkingGeld") {
      fout = "niet in kgSchenkingGeld";
      return;
    }
    geld = FocusGrid();
    Typ("50000");
    Typ("a");
    belasting = schenking->Control<TVynCustomLabel>("clOvzBelasting");
    if (!belasting || Trim(belasting->Caption()) != "4.339")
      fout = "belasting toont niet 4.339";
    else if (!belasting->isVisible())
      fout = "belasting niet zichtbaar";
  }
  ~THoofdVenster() {
    if (hoofd) {
      // Closed without the save question: as after a save.
      hoofd->Document.Opslaan([](TBekendeVersie&) {});
      hoofd->Destroy();
      hoofd.reset();
    }
    ZendaalModuleDienst().Zet(nullptr);
    std::remove(HaalLokaleIniNaam().c_str());
  }
};

struct TMetingen {
  std::vector<double> wand, cpu, rest;
  void Rapporteer(benchmark::State& state) {
    if (wand.empty()) return;
    auto mediaan = [](std::vector<double> v, double q) {
      std::sort(v.begin(), v.end());
      return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    };
    state.counters["median_ms"] = mediaan(wand, 0.5);
    state.counters["p90_ms"] = mediaan(wand, 0.9);
    state.counters["cpu_median_ms"] = mediaan(cpu, 0.5);
    state.counters["max_ms"] = mediaan(wand, 1.0);
    if (!rest.empty()) state.counters["rest_median_ms"] = mediaan(rest, 0.5);
  }
};

// Runs the event loop until the watched widget has painted; false after a second.
bool WachtOpVerf(const VerfWacht& wacht) {
  const auto tot = Klok::now() + std::chrono::seconds(1);
  while (!wacht.getekend) {
    if (Klok::now() > tot) return false;
    QApplication::processEvents();
  }
  return true;
}

// One key into `doel`, timed (wall and CPU) until `wacht` saw the paint;
// the clock runs only around the key. False when nothing was painted.
bool MeetToets(benchmark::State& state, TMetingen& m, QWidget* doel, Qt::Key toets, const VerfWacht& wacht) {
  const double cpu0 = ProcesCpuMs();
  state.ResumeTiming();
  const auto t0 = Klok::now();
  QTest::keyClick(doel, toets);
  const bool gelukt = WachtOpVerf(wacht);
  const auto t1 = Klok::now();
  state.PauseTiming();
  m.cpu.push_back(ProcesCpuMs() - cpu0);
  m.wand.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  return gelukt;
}

void BM_EnterTotBelastingGetekend(benchmark::State& state) {
  THoofdVenster v;
  if (!v.fout.empty()) {
    state.SkipWithError(v.fout.c_str());
    return;
  }
  VerfWacht wacht(v.belasting);
  std::string verwacht;
  wacht.klaar = [&] { return Trim(v.belasting->Caption()) == verwacht; };
  TMetingen m;
  bool groot = false;
  for (auto _ : state) {
    state.PauseTiming();
    groot = !groot;
    verwacht = groot ? "9.339" : "4.339";
    v.geld->SetFocus();
    Verwerk();
    Leeg();
    QTest::keyClicks(QApplication::focusWidget(), groot ? "100000" : "50000");
    Verwerk();
    wacht.getekend = false;
    if (!MeetToets(state, m, QApplication::focusWidget(), Qt::Key_Return, wacht)) {
      state.SkipWithError(("belasting niet opnieuw getekend; toont " + Trim(v.belasting->Caption())).c_str());
      break;
    }
    // What is left of the cycle after the paint, outside the clock but reported.
    const auto t2 = Klok::now();
    Verwerk();
    m.rest.push_back(std::chrono::duration<double, std::milli>(Klok::now() - t2).count());
    state.ResumeTiming();
  }
  m.Rapporteer(state);
}
BENCHMARK(BM_EnterTotBelastingGetekend)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

void BM_CijferTotCelGetekend(benchmark::State& state) {
  THoofdVenster v;
  if (!v.fout.empty()) {
    state.SkipWithError(v.fout.c_str());
    return;
  }
  v.geld->SetFocus();
  Verwerk();
  Leeg();
  QTest::keyClicks(QApplication::focusWidget(), "5000");
  Verwerk();
  TMetingen m;
  for (auto _ : state) {
    state.PauseTiming();
    QWidget* doel = QApplication::focusWidget();
    VerfWacht wacht(doel);
    if (!MeetToets(state, m, doel, Qt::Key_1, wacht)) {
      state.SkipWithError("cel niet opnieuw getekend");
      break;
    }
    // The digit off again, outside the clock: the cell keeps its length.
    QTest::keyClick(doel, Qt::Key_Backspace);
    Verwerk();
    state.ResumeTiming();
  }
  m.Rapporteer(state);
}
BENCHMARK(BM_CijferTotCelGetekend)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  PriveInstellingenMap();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
