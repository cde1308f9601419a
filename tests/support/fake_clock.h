#pragma once
// A fixed clock for tests: installs itself for its lifetime.
#include <memory>

#include "tools/core/clock.h"

namespace vyn::test {

class VasteKlok : public IKlok {
 public:
  explicit VasteKlok(TDateTime t) : tijd(t) {}
  TDateTime Nu() override { return tijd; }
  TDateTime tijd;
};

class ScopedFakeKlok {
 public:
  explicit ScopedFakeKlok(TDateTime t) : klok_(std::make_shared<VasteKlok>(t)), oud_(ZetKlok(klok_)) {}
  ~ScopedFakeKlok() { ZetKlok(oud_); }
  void zet(TDateTime t) { klok_->tijd = t; }

 private:
  std::shared_ptr<VasteKlok> klok_;
  std::shared_ptr<IKlok> oud_;
};

}  // namespace vyn::test
