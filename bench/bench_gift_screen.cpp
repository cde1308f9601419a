// The gift screen's overview: one accepted entry (read-back, recomputation of the
// return, every bound value of the page pushed back), offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "bench/offscreen_bench.h"
#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/screens/gift_screen.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/kolom_grid.h"
#include "tools/forms/page_navigation.h"
#include "tools/paint/screen.h"

namespace {

// Forwards every change this form handles to the gift screen through VerwerkUpdateStatus, and does
// nothing while doel is still null.
class Doorgever : public vyn::TVynForm {
 public:
  vyn::TVynSubForm* doel = nullptr;

 protected:
  void VerwerkWijziging() override {
    if (doel) doel->VerwerkUpdateStatus();
  }
};

// Hands its own Doorgever out as the main form's core, so whatever TPaginaNavigatie routes to that
// core reaches the gift screen once doel is set.
class Navigatie : public vyn::TPaginaNavigatie {
 public:
  Doorgever kern;
  vyn::TVynForm* HoofdFormKern() override { return &kern; }
};

void BM_InvoerOpOverzicht(benchmark::State& state) {
  vyn::BepaalSchermKlasse();
  auto eigen = std::make_unique<vyn::TAangifte>();
  vyn::TAangifte& aangifte = *eigen;
  aangifte.Wis();
  // The same gift date and answer the main-window bench types by keys, set straight into the
  // return that Wis has just emptied.
  aangifte.AangifteTeksten.Tekst(4) = "01062021";
  aangifte.AangifteAntwoorden.Antwoord(12) = "a";
  Navigatie nav;
  nav.RegistreerSubForm(
      "Schenking", [&aangifte] { return std::make_unique<vyn::TfSchenking>(aangifte); }, nullptr);
  nav.GaNaarSubForm("Schenking", {}, 0);
  auto* sf = dynamic_cast<vyn::TfSchenking*>(nav.GeefSubForm("Schenking"));
  // Set only after the screen exists, because the factory creates it inside GaNaarSubForm.
  nav.kern.doel = sf;
  sf->resize(1024, 700);
  QApplication::processEvents();
  auto* geld = sf->Control<vyn::TKolomGrid>("kgSchenkingGeld");
  geld->SetFocus();
  QApplication::processEvents();
  int n = 0;
  for (auto _ : state) {
    // Alternates the amount so each pass is a real change: n=1 gives 50001, n=2 gives 50000, and
    // so on.
    geld->ZetCelTekst(0, 0, std::to_string(50000 + (++n % 2)));
    geld->ZetValidatieCelOpHuidige();
    benchmark::DoNotOptimize(geld->ValideerCelCode(-1, -1));
  }
  // Destroys the screen while the aangifte it captured by reference still exists.
  nav.VernietigSubForms();
}
BENCHMARK(BM_InvoerOpOverzicht)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vyn::bench::DraaiOffscreen(argc, argv); }
