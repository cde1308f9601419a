// The update cycle of a form after a change (status 6): 252 one-cell grids
// pushed, no recomputation. Target: at most 2 ms per cycle.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tools/binding/binding_list.h"
#include "tools/controls/base_form.h"
#include "tools/text/value_record.h"

namespace {

using namespace vyn;

// A grid of one cell that stores whatever value is pushed and hands it back, so the benchmark
// measures the form's binding work and not any drawing.
class EenCelGrid : public IKolomGridControl {
 public:
  void ZetWaarde(Integer, Integer, const TWaardeRec& w) override { waarde = w; }
  void HaalWaarde(Integer, Integer, TWaardeRec& w) override { w = waarde; }
  // The field number is the item offset for every row and column.
  Integer VeldNummer(Integer, Integer) const override { return offset; }
  TvalType KolomType(Integer) const override { return TvalType::valInt; }
  void ZetItemOffset(Integer o) override { offset = o; }
  bool KanInvoer() const override { return true; }
  void PostBericht(const TBericht&) override {}
  bool IsEnabled() const override { return true; }
  void ZetEnabled(bool) override {}
  void ZetFocus() override {}
  void ZetTabOrder(Integer) override {}
  TWaardeRec waarde;
  Integer offset = 0;
};

// A window that swallows every message and has no active control, so the form needs no real
// widgets.
class StilVenster : public IFormVenster {
 public:
  void PostBericht(const TBericht&) override {}
  IDataControl* ActiefControl() override { return nullptr; }
  bool KanFocusGeven() override { return true; }
  void ZetDummyEnabled(bool) override {}
  void FocusOpDummy() override {}
  void ZendBerichtNaarControls(TBericht&) override {}
  int HelpKnopContext() override { return 0; }
};

class Scherm : public TVynBasisForm {
 public:
  Scherm(std::vector<EenCelGrid>& grids, std::vector<Integer>& waarden, IFormVenster& venster)
      : grids_(grids), waarden_(waarden) {
    // The form posts its messages through this window; the window must outlive the form.
    ZetVenster(&venster);
  }

 protected:
  void Koppelen() override {
    TVynBasisForm::Koppelen();
    // Binds cell (0,0) of each grid to the integer with the same index; the vectors are held by
    // reference, so neither may change size while the form exists.
    for (std::size_t i = 0; i < grids_.size(); ++i) KoppelCelInteger(Bindingen(), 0, 0, grids_[i], waarden_[i]);
  }

 private:
  std::vector<EenCelGrid>& grids_;
  std::vector<Integer>& waarden_;
};

void BM_CyclusNaWijziging(benchmark::State& state) {
  // 252 grids, each bound to a value of 1234.
  std::vector<EenCelGrid> grids(252);
  std::vector<Integer> waarden(252, 1234);
  StilVenster venster;
  auto scherm = MaakForm<Scherm>(grids, waarden, venster);
  for (auto _ : state) {
    // A value-changed message starts one update cycle that pushes every bound value into its grid.
    TBericht b{VM_WAARDEGEWIJZIGD, 0, 0, 0};
    scherm->Bericht(b);
    // Reading the last grid's value keeps the push from being optimised away.
    benchmark::DoNotOptimize(grids.back().waarde.IntWaarde);
  }
  scherm->Destroy();
}
BENCHMARK(BM_CyclusNaWijziging)->Unit(benchmark::kMicrosecond);

}  // namespace
