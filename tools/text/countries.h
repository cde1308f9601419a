#pragma once
// Country rows as the country dialog lists them, and the searches on a list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyn {

// One country row: the name shown, the code returned, and a third text that the built-in lists leave empty.
struct TLandRec {
  std::string Naam;
  std::string Code;
  std::string Extra;
};

using TLanden = std::vector<TLandRec>;

// The row to select for a code: the first row with exactly that code; without
// one, the last row with an empty code ("(geen)"), else the last row; -1 for an empty list.
int LandRijVoorCode(const TLanden& landen, std::string_view code);
// The row for a name: row 0 for an empty name, else the first equal by
// NamenGelijk, else the last row; -1 for an empty list.
int LandRijVoorNaam(const TLanden& landen, std::string_view naam);
// The first row whose name begins with the capital letter; -1 when none does.
int LandRijVoorLetter(const TLanden& landen, char hoofdletter);

}  // namespace vyn
