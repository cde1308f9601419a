#pragma once
// A scripted message box for tests: answers from a queue, records what was shown.
#include <deque>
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
  };
  std::deque<int> antwoorden;  // next answers; when empty, what Escape would give
  std::vector<Getoond> getoond;

  int toon(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext) override {
    getoond.push_back({tekst, soort, knoppen, helpContext});
    if (!antwoorden.empty()) {
      int a = antwoorden.front();
      antwoorden.pop_front();
      return a;
    }
    return AfbreekResultaat(knoppen);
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
