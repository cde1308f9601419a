#pragma once
// Records what code reports through the report slot of tools/core, answering
// from a queue, for the lifetime of the object.
#include <deque>
#include <memory>
#include <vector>

#include "tools/core/report_slot.h"

namespace vyn::test {

class ReportRecorder : public IRapportOntvanger {
 public:
  std::deque<int> antwoorden;  // next answers; when empty, what Escape would give
  std::vector<TRapport> rapporten;

  int Ontvang(const TRapport& rapport) override {
    rapporten.push_back(rapport);
    if (antwoorden.empty()) return AfbreekResultaat(rapport.Knoppen);
    const int a = antwoorden.front();
    antwoorden.pop_front();
    return a;
  }
};

class ScopedReportRecorder {
 public:
  ScopedReportRecorder() : opname_(std::make_shared<ReportRecorder>()), oud_(ZetRapportOntvanger(opname_)) {}
  ~ScopedReportRecorder() { ZetRapportOntvanger(oud_); }
  ScopedReportRecorder(const ScopedReportRecorder&) = delete;
  ScopedReportRecorder& operator=(const ScopedReportRecorder&) = delete;
  ReportRecorder& operator*() { return *opname_; }
  ReportRecorder* operator->() { return opname_.get(); }

 private:
  std::shared_ptr<ReportRecorder> opname_;
  std::shared_ptr<IRapportOntvanger> oud_;
};

}  // namespace vyn::test
