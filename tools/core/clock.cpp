/*
 * Converts between calendar dates and times and TDateTime values, which count days from 30
 * December 1899: the whole part is the day and the fraction is the time of day. The current time
 * comes from a replaceable clock held in a process-wide slot, and the default clock reads the
 * system's local time. EncodeDate and EncodeTime check their ranges and throw EConvertError on bad
 * input. DecodeDateTime splits a value back and gives all zeros for values that are not finite or
 * are far out of range. Day numbers pass through two helpers that count from 1 January 1970 and
 * are shifted by kDag0.
 */
#include "tools/core/clock.h"

#include <QDateTime>
#include <cmath>

#include "tools/core/errors.h"
#include "tools/core/service_slot.h"

namespace vyn {
namespace {

constexpr std::int64_t kMsPerDag = 86400000;

// Days from 1 January 1970 of a proleptic Gregorian date.
constexpr std::int64_t dagenVanaf1970(std::int64_t j, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end of a year and January and
  // February belong to the year before; era is the floored 400-year cycle of 146097 days, also for
  // negative years.
  j -= m <= 2;
  const std::int64_t era = (j >= 0 ? j : j - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(j - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Does the reverse of dagenVanaf1970, turning days from 1970 into a Gregorian date through the
// same March-based year.
void datumVanDagen(std::int64_t z, int& j, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February lie one calendar year after their March-based year.
  j = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// 30 December 1899 counted from 1 January 1970.
constexpr std::int64_t kDag0 = dagenVanaf1970(1899, 12, 30);

bool schrikkel(int j) { return j % 4 == 0 && (j % 100 != 0 || j % 400 == 0); }

class SysteemKlok : public IKlok {
 public:
  TDateTime Nu() override {
    const QDateTime nu = QDateTime::currentDateTime();
    const QDate d = nu.date();
    const QTime t = nu.time();
    // Local time: the day number plus the fraction of the day.
    return EncodeDate(d.year(), d.month(), d.day()) + EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
  }
};

TDienstPlaats<IKlok>& klok() {
  // The system clock serves until ZetKlok puts another in its place.
  static TDienstPlaats<IKlok> k([]() -> std::shared_ptr<IKlok> { return std::make_shared<SysteemKlok>(); });
  return k;
}

}  // namespace

std::shared_ptr<IKlok> ZetKlok(std::shared_ptr<IKlok> nieuw) {
  return klok().Zet(std::move(nieuw));
}

TDateTime Nu() { return klok().Huidig()->Nu(); }

TDateTime EncodeDate(int jaar, int maand, int dag) {
  static constexpr int kLengte[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (jaar < 1 || jaar > 9999 || maand < 1 || maand > 12 || dag < 1 ||
      dag > kLengte[maand - 1] + (maand == 2 && schrikkel(jaar) ? 1 : 0))
    throw EConvertError("Invalid argument to date encode");
  // For example, 31 December 1899 gives 1 and 1 January 1970 gives 25569.
  return static_cast<TDateTime>(dagenVanaf1970(jaar, static_cast<unsigned>(maand), static_cast<unsigned>(dag)) -
                                kDag0);
}

TDateTime EncodeTime(int uur, int minuut, int seconde, int milliseconde) {
  if (uur < 0 || uur > 23 || minuut < 0 || minuut > 59 || seconde < 0 || seconde > 59 || milliseconde < 0 ||
      milliseconde > 999)
    throw EConvertError("Invalid argument to time encode");
  // For example, 12:00:00.000 gives 43200000 / 86400000 = 0.5.
  return static_cast<TDateTime>(((uur * 60 + minuut) * 60 + seconde) * 1000 + milliseconde) / kMsPerDag;
}

void DecodeDateTime(TDateTime waarde, int& jaar, int& maand, int& dag, int& uur, int& minuut, int& seconde,
                    int& milliseconde) {
  jaar = maand = dag = uur = minuut = seconde = milliseconde = 0;
  if (!std::isfinite(waarde) || std::fabs(waarde) > 3e6) return;  // far beyond year 9999
  double heel = std::trunc(waarde);
  // The time comes from the fraction's absolute value, so -1.25 decodes to 29 December 1899 at
  // 06:00.
  std::int64_t ms = std::llround(std::fabs(waarde - heel) * kMsPerDag);
  // Rounding to milliseconds can reach a whole day: 0.9999999999 rounds to 86400000 ms and becomes
  // 00:00 on 31 December 1899.
  if (ms >= kMsPerDag) {
    ms -= kMsPerDag;
    heel += 1;  // the next calendar day, also before day 0
  }
  datumVanDagen(static_cast<std::int64_t>(heel) + kDag0, jaar, maand, dag);
  milliseconde = static_cast<int>(ms % 1000);
  seconde = static_cast<int>(ms / 1000 % 60);
  minuut = static_cast<int>(ms / 60000 % 60);
  uur = static_cast<int>(ms / 3600000);
}

}  // namespace vyn
