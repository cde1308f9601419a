#pragma once
// The typed grid's handling of one cell text without a window: the key filter
// by the column's kind, the edit form of a typed text, the check with its
// codes and messages, and the range test.
#include <cstdint>
#include <string>

#include "tools/grid/columns.h"

namespace vyn {

// The messages of the check codes 0 to 10 (code 0: empty).
const std::string& CelMeldingTekst(std::uint8_t code);
inline constexpr std::uint8_t vcTeken = 1;
inline constexpr std::uint8_t vcBuitenBereik = 8;
inline constexpr std::uint8_t vcExtraValidatie = 10;

// The normal form of a typed number: unit in front, thousands points, percent
// signs and leading zeros go, decimals beyond `decimalen` are cut. A text that
// is no plain number comes back unchanged.
std::string StripGetal(const std::string& tekst, Integer decimalen);
// The edit form of a cell text by the column's kind.
std::string StripString(const std::string& tekst, const TColObject& kolom);
// The number lies within the limits; false when the text is no number.
bool InBereik(const std::string& tekst, Extended maximum, Extended minimum);
// The check code of an edit-form text; `melding` becomes the code's text, a
// line break and the detail.
std::uint8_t ControleerCel(const std::string& tekst, const TColObject& kolom, std::string& melding);

// What the key filter needs of the grid and its editor.
class IToetsCel {
 public:
  virtual ~IToetsCel() = default;
  // The text of the current cell as the editor holds it.
  virtual std::string CelTekst() = 0;
  virtual void ZetCelTekst(const std::string& tekst) = 0;
  // Deletes a selection in the editor.
  virtual void VerwijderSelectie() = 0;
  virtual void Piep() = 0;
  virtual void BewaarUndo() = 0;
};

// The typed grid's key press (original character codes) for the column; a
// swallowed key becomes 0.
void FilterToets(char& key, const TColObject& kolom, IToetsCel& cel);

}  // namespace vyn
