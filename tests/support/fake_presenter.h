#pragma once
// A scripted message box for tests: answers from a queue, records what was shown.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/settings/message_box.h"

namespace vyn::test {

class FakePresenter : public IMeldingPresenter {
 public:
  struct Getoond {
    std::string tekst;
    TMsgDlgType soort;
    TMsgDlgButtons knoppen;
    int helpContext;
    std::string titel;             // empty: the kind's own caption
    TMsgDlgButtons standaardKnop;  // 0: the usual one
  };
  std::deque<int> antwoorden;  // next answers; when empty, what Escape would give
  std::vector<Getoond> getoond;
  // Runs while a message is shown, before it is answered.
  std::function<void(const Getoond&)> bijTonen;

  int toon(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext) override {
    return antwoord({tekst, soort, knoppen, helpContext, "", 0});
  }
  int toonMetTitel(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, const std::string& titel,
                   TMsgDlgButtons standaardKnop, int helpContext) override {
    return antwoord({tekst, soort, knoppen, helpContext, titel, standaardKnop});
  }

 private:
  int antwoord(Getoond g) {
    getoond.push_back(std::move(g));
    if (bijTonen) bijTonen(getoond.back());
    if (!antwoorden.empty()) {
      int a = antwoorden.front();
      antwoorden.pop_front();
      return a;
    }
    return AfbreekResultaat(getoond.back().knoppen);
  }
};

// Installs a FakePresenter for the lifetime of the object.
class ScopedFakePresenter {
 public:
  ScopedFakePresenter() : fake_(std::make_shared<FakePresenter>()), oud_(ZetMeldingPresenter(fake_)) {}
  ~ScopedFakePresenter() { ZetMeldingPresenter(oud_); }
  FakePresenter& operator*() { return *fake_; }
  FakePresenter* operator->() { return fake_.get(); }

 private:
  std::shared_ptr<FakePresenter> fake_;
  std::shared_ptr<IMeldingPresenter> oud_;
};

}  // namespace vyn::test
