#pragma once
// Fake controls and a fake current form for the binding list: every call that
// reaches them is written to one shared log, so tests can check the order.
#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/binding/binding_list.h"
#include "tools/binding/messages.h"
#include "tools/binding/toolkit_state.h"
#include "tools/text/value_record.h"

namespace vyn::test {

using Logboek = std::vector<std::string>;

class FakeControl : public IDataControl {
 public:
  FakeControl(std::string naam, TControlSoort soort, Logboek& log) : naam_(std::move(naam)), soort_(soort), log_(log) {}

  TControlSoort ControlSoort() const override { return soort_; }
  void SetWaarde(const TWaardeRec& waarde) override {
    log_.push_back(naam_ + ".SetWaarde");
    if (setFout) throw std::runtime_error(TypeFoutLabelTekst);
    getoond.push_back(waarde);
  }
  void GetWaarde(TWaardeRec& waarde) override {
    log_.push_back(naam_ + ".GetWaarde");
    waarde = invoer;
  }
  bool IsEnabled() const override { return enabled; }
  void ZetEnabled(bool aan) override {
    log_.push_back(naam_ + (aan ? ".Enable" : ".Disable"));
    enabled = aan;
  }
  bool KanFocusKrijgen() const override { return kanFocus; }
  void ZetFocus() override { log_.push_back(naam_ + ".ZetFocus"); }
  void ZetTabOrder(Integer volgorde) override { tabOrder = volgorde; }
  void ZetKoppelNummer(Integer nummer) override { koppelNummer = nummer; }
  TvalType HetType() const override { return hetType; }

  // The user's value, handed back by GetWaarde.
  TWaardeRec invoer;
  std::vector<TWaardeRec> getoond;
  bool enabled = true;
  bool kanFocus = true;
  bool setFout = false;
  Integer tabOrder = -1;
  Integer koppelNummer = -1;
  TvalType hetType = TvalType::valInt;

 private:
  std::string naam_;
  TControlSoort soort_;
  Logboek& log_;
};

// A grid with `kolommen` columns; a cell's field number counts from ItemOffset
// row by row.
class FakeGrid : public IKolomGridControl {
 public:
  FakeGrid(std::string naam, std::vector<TvalType> kolomTypen, Logboek& log)
      : naam_(std::move(naam)), kolomTypen_(std::move(kolomTypen)), log_(log) {}

  void ZetWaarde(Integer kolom, Integer rij, const TWaardeRec& waarde) override {
    log_.push_back(naam_ + ".ZetWaarde(" + std::to_string(kolom) + "," + std::to_string(rij) + ")");
    cellen[{kolom, rij}] = waarde;
  }
  void HaalWaarde(Integer kolom, Integer rij, TWaardeRec& waarde) override {
    log_.push_back(naam_ + ".HaalWaarde(" + std::to_string(kolom) + "," + std::to_string(rij) + ")");
    waarde = invoer[{kolom, rij}];
  }
  Integer VeldNummer(Integer kolom, Integer rij) const override {
    return itemOffset + rij * static_cast<Integer>(kolomTypen_.size()) + kolom;
  }
  TvalType KolomType(Integer kolom) const override { return kolomTypen_.at(static_cast<std::size_t>(kolom)); }
  void ZetItemOffset(Integer offset) override { itemOffset = offset; }
  bool KanInvoer() const override { return kanInvoer; }
  void PostBericht(const TBericht& bericht) override {
    log_.push_back(naam_ + ".Post(" + std::to_string(bericht.Msg) + ")");
    gepost.push_back(bericht);
  }
  bool IsEnabled() const override { return enabled; }
  void ZetEnabled(bool aan) override {
    log_.push_back(naam_ + (aan ? ".Enable" : ".Disable"));
    enabled = aan;
  }
  void ZetFocus() override { log_.push_back(naam_ + ".ZetFocus"); }
  void ZetTabOrder(Integer volgorde) override { tabOrder = volgorde; }

  std::map<std::pair<Integer, Integer>, TWaardeRec> cellen;  // pushed
  std::map<std::pair<Integer, Integer>, TWaardeRec> invoer;  // typed by the user
  std::vector<TBericht> gepost;
  Integer itemOffset = 0;
  bool kanInvoer = true;
  bool enabled = true;
  Integer tabOrder = -1;

 private:
  std::string naam_;
  std::vector<TvalType> kolomTypen_;
  Logboek& log_;
};

// Stands in for the current form: records the messages sent to it, in order.
// While it is installed the binding list starts empty and the toolkit flags
// have their start-up values; afterwards the flags are as they were.
class FakeForm : public IBerichtOntvanger {
 public:
  explicit FakeForm(Logboek& log)
      : log_(log),
        oudeVlaggen_{ToonBezig, GegevensGewijzigd, GewijzigdSindsCyclus, WijzigingMelden, WaardeTeruggelezen} {
    VarList().Leegmaken();
    ToonBezig = false;
    GegevensGewijzigd = false;
    GewijzigdSindsCyclus = true;
    WijzigingMelden = true;
    WaardeTeruggelezen = true;
    oudeForm_ = HuidigForm;
    HuidigForm = this;
  }
  ~FakeForm() override {
    ToonBezig = oudeVlaggen_[0];
    GegevensGewijzigd = oudeVlaggen_[1];
    GewijzigdSindsCyclus = oudeVlaggen_[2];
    WijzigingMelden = oudeVlaggen_[3];
    WaardeTeruggelezen = oudeVlaggen_[4];
    HuidigForm = oudeForm_;
    VarList().Leegmaken();
  }

  IBerichtOntvanger* Handvat() { return this; }

  void Bericht(TBericht& bericht) override {
    log_.push_back("form." + std::to_string(bericht.Msg));
    berichten.push_back({this, bericht});
    if (bijBericht) bijBericht();
  }

  std::vector<std::pair<IBerichtOntvanger*, TBericht>> berichten;
  std::function<void()> bijBericht;

 private:
  Logboek& log_;
  std::array<bool, 5> oudeVlaggen_;
  IBerichtOntvanger* oudeForm_;
};

}  // namespace vyn::test
