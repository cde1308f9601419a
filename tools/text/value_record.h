#pragma once
// The typed value record: one value on its way between a program variable and
// a control. Soort says which member carries the value; the others stay zero.
#include <cstddef>
#include <string>
#include <string_view>

#include "tools/text/numbers.h"
#include "tools/core/value_kind.h"

namespace vyn {

struct TWaardeRec {
  // The text member is a short string: longer texts are cut.
  static constexpr std::size_t MaxTekstLengte = 255;

  TvalType Soort = TvalType::val1KarStr;
  std::string Tekst;        // the text kinds (stored form), at most MaxTekstLengte characters
  Integer IntWaarde = 0;    // valJaarInt, valPosInt, valInt
  Extended ExtWaarde = 0;   // valPercExt, valPerc_, valPosExt, valExt
  Int64 Int64Waarde = 0;    // valPosInt64, valInt64

  // Back to the empty record: kind val1KarStr, empty text, zero numbers.
  void Wis() { *this = TWaardeRec{}; }
  // Sets the text member, cut to MaxTekstLengte characters.
  void ZetTekst(std::string_view tekst) { Tekst.assign(tekst.substr(0, MaxTekstLengte)); }

  bool operator==(const TWaardeRec&) const = default;
};

}  // namespace vyn
