#pragma once
// The value kind of every field and bound variable. One byte; the order is
// fixed because kinds are stored and compared by their ordinal.
#include <cstdint>

namespace vyn {

enum class TvalType : std::uint8_t {
  val1KarStr = 0,
  valJN = 1,
  valTekst = 2,
  valPeriode = 3,
  valDatum = 4,
  valDatumEE = 5,
  valJaarStr = 6,
  valJaarInt = 7,
  valPosInt = 8,
  valInt = 9,
  valPercReal_ = 10,  // unsupported; keeps the later ordinals in place
  valPosReal_ = 11,   // unsupported
  valReal_ = 12,      // unsupported
  valPercExt = 13,
  valPerc_ = 14,  // unsupported
  valPosExt = 15,
  valExt = 16,
  valPosInt64 = 17,
  valInt64 = 18,
  valTekstMetAcc = 19,
};

}  // namespace vyn
