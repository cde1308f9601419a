#pragma once
// Stands in for the open and save dialog: keeps every request and answers
// from a script, in turn; once the script is used up, with `antwoord`
// (cancel unless set).
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/files/files.h"

namespace vyn::test {

class NepKiezer : public IBestandKiezer {
 public:
  std::deque<std::optional<std::string>> antwoorden;
  std::optional<std::string> antwoord;
  std::vector<TBestandKeuze> gevraagd;
  std::optional<std::string> kies(const TBestandKeuze& k) override {
    gevraagd.push_back(k);
    if (antwoorden.empty()) return antwoord;
    auto a = antwoorden.front();
    antwoorden.pop_front();
    return a;
  }
};

// A NepKiezer that is the file dialog for as long as this lives.
class TijdelijkeKiezer {
 public:
  TijdelijkeKiezer() : kiezer_(std::make_shared<NepKiezer>()), oud_(ZetBestandKiezer(kiezer_)) {}
  ~TijdelijkeKiezer() { ZetBestandKiezer(oud_); }
  TijdelijkeKiezer(const TijdelijkeKiezer&) = delete;
  TijdelijkeKiezer& operator=(const TijdelijkeKiezer&) = delete;
  NepKiezer* operator->() const { return kiezer_.get(); }

 private:
  std::shared_ptr<NepKiezer> kiezer_;
  std::shared_ptr<IBestandKiezer> oud_;
};

}  // namespace vyn::test
