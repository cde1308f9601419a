#pragma once
// The clock of the program, and the day count in which moments travel.
#include <cstdint>
#include <memory>

namespace vyn {

// Days since 30 December 1899 (day 0); the fraction is the time of day.
// Before day 0 the fraction still counts forward from midnight: -1.25 is
// 29 December 1899, 06:00.
using TDateTime = double;

// Where "now" comes from: the real clock reads local time, tests install a
// fixed one so that nothing depends on today.
class IKlok {
 public:
  virtual ~IKlok() = default;
  virtual TDateTime Nu() = 0;
};

// Installs a clock; returns the previous one. An empty pointer restores the
// system clock.
std::shared_ptr<IKlok> ZetKlok(std::shared_ptr<IKlok> klok);

// The current local date and time.
TDateTime Nu();

// Calendar arithmetic on TDateTime. EncodeDate and EncodeTime throw
// EConvertError for an impossible date or time (years 1 to 9999).
TDateTime EncodeDate(int jaar, int maand, int dag);
TDateTime EncodeTime(int uur, int minuut, int seconde, int milliseconde);
// Whole milliseconds are rounded; a fraction that rounds to a full day moves
// to the next day.
void DecodeDateTime(TDateTime waarde, int& jaar, int& maand, int& dag, int& uur, int& minuut, int& seconde,
                    int& milliseconde);

}  // namespace vyn
