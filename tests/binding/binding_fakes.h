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
#include "tools/binding/input_state.h"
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
  TInvoerStaat* InvoerStaat() const override { return staat; }

  // The input state of the control's window; none: it stands in none.
  TInvoerStaat* staat = nullptr;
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
  TInvoerStaat* InvoerStaat() const override { return staat; }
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
  TInvoerStaat* staat = nullptr;  // of the grid's window; none: it stands in none
  Integer itemOffset = 0;
  bool kanInvoer = true;
  bool enabled = true;
  Integer tabOrder = -1;

 private:
  std::string naam_;
  std::vector<TvalType> kolomTypen_;
  Logboek& log_;
};

// Stands in for a form: owns the binding list the test binds into and hears
// what is read back into it. Like a form it then sends itself the
// value-changed message, unless its window's input has WijzigingMelden off;
// both are recorded.
class FakeForm : public IKoppelEigenaar, public IBerichtOntvanger {
 public:
  explicit FakeForm(Logboek& log) : log_(log) { lijst.ZetEigenaar(this); }
  FakeForm(const FakeForm&) = delete;
  FakeForm& operator=(const FakeForm&) = delete;

  IBerichtOntvanger* Handvat() { return this; }

  void WaardeGewijzigd(const TKoppelWijziging& wijziging) override {
    wijzigingen.push_back(wijziging);
    if (!invoer.WijzigingMelden) return;
    TBericht b{VM_WAARDEGEWIJZIGD, 0, static_cast<std::intptr_t>(wijziging.Nummer) << 16, 0};
    Bericht(b);
  }

  void InvoerBegonnen() override { invoerMeldingen.emplace_back("begonnen", berichten.size()); }
  void InvoerAfgerond() override { invoerMeldingen.emplace_back("afgerond", berichten.size()); }

  void Bericht(TBericht& bericht) override {
    log_.push_back("form." + std::to_string(bericht.Msg));
    berichten.push_back({this, bericht});
    if (bijBericht) bijBericht();
  }

  // The form's binding list and its window's input state.
  TVarList lijst;
  TInvoerStaat invoer;
  std::vector<TKoppelWijziging> wijzigingen;
  std::vector<std::pair<IBerichtOntvanger*, TBericht>> berichten;
  // What it heard of typing ("begonnen", "afgerond"), each with the number of
  // messages it had received by then.
  std::vector<std::pair<std::string, std::size_t>> invoerMeldingen;
  std::function<void()> bijBericht;

 private:
  Logboek& log_;
};

}  // namespace vyn::test
