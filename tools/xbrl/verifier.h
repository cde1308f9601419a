#pragma once
// Checks of a fact value against its item type. The verifier never refuses a
// value: what does not fit becomes an error or warning in the builder's list,
// with the element's label, and the value is written as given. A value that
// breaks its type (a text beyond its length facets, a sign on a non-negative or
// positive integer) is an error: a message holding one must not be sent.
#include <cstdint>
#include <functional>
#include <string>

#include "tools/xbrl/taxonomy.h"

namespace vyn::xbrl {

class TTaxData;

class TVerifier {
 public:
  // A number 0 .. n - 1.
  using TRandom = std::function<int(int n)>;

  // Without a random source the sample values draw from one seeded by the clock.
  TVerifier(TTaxData& taxData, const TDataTypeRec& itemType, TRandom random = {});

  // Always true; messages go to the builder's list.
  bool Validate(const std::string& waarde, const std::string& label);
  // A sample value for the element (sample mode of test builds).
  std::string MakeSampleData(uint16_t elementId);

  void Error(const std::string& tekst);
  void Warning(const std::string& tekst);
  void CheckDigits(const std::string& waarde, int n, bool negatiefMag);
  void CheckLength(const std::string& waarde, int n, bool exact);
  void CheckLengths(const std::string& waarde);

 private:
  TDataTypeRec type_;
  TTaxData& taxData_;
  std::string label_;
  TRandom random_;
};

}  // namespace vyn::xbrl
