#pragma once
// What the labels decide apart from drawing: the style table (font, size,
// colour, font style per TLabelOpmaak), the captions of value labels (a shown
// value and the empty mask), the line gap of multi-line labels and the strokes
// and snap rule of total lines. No widget here, so all of it is tested without
// a display.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/controls/palette.h"
#include "tools/core/errors.h"
#include "tools/core/value_kind.h"
#include "tools/paint/colours.h"
#include "tools/text/numbers.h"
#include "tools/text/value_record.h"
#include "tools/text/value_texts.h"

namespace vyn {

enum class TLabelOpmaak : std::uint8_t {
  loGeen,
  loNormaal,
  loGetal,
  loGetalVet,
  loGetalSize,
  loGetalSizeVet,
  loInfo,
  loGroteKop,
  loKleineKop,
  loSubKop,
  loHtml,
  loTotaal,
  loAttentie,
  loAlarm,
  loKlein,
  loLijn,
  loKolomKop,
  loCustom,
};

// Font styles as a set of bits.
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// A value label was handed a value of a kind it cannot show.
class EvalFout : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

// What applying a style gives a label (not for loCustom).
struct TLabelStijl {
  std::string FontNaam;
  Integer Grootte = 9;
  TColor Kleur = clBlack;
  TFontStyles Stijl = 0;
  bool Transparant = true;
  TColor Achtergrond = clRed;  // only for an opaque label
};

// The styles whose font is the number font.
bool IsGetalOpmaak(TLabelOpmaak opmaak);
// Point size of a style for the given size s; d is StandaardFontGrootte.
Integer LabelFontGrootte(TLabelOpmaak opmaak, Integer s, Integer d);
// The font name: the number styles take "MS Sans Serif" at size 8, else "Courier New".
std::string LabelFontNaam(TLabelOpmaak opmaak, Integer grootte, const std::string& naam);
// The whole style in the palette's colours; huidigeStijl is kept by loTotaal.
TLabelStijl BerekenLabelStijl(TLabelOpmaak opmaak, Integer grootte, const std::string& naam, Integer d,
                              TFontStyles huidigeStijl, const TKleurPalet& palet);

// --- value labels ---

// Whether a value of kind recSoort may be shown by a label of kind hetType.
bool CalcLabelSoortPast(TvalType recSoort, TvalType hetType);
// The kinds that size themselves (text and date kinds).
bool CalcLabelAutoSize(TvalType hetType);
// The number kinds that the label draws itself (TekenCelTekst).
bool CalcLabelTekentZelf(TvalType hetType);

// What a value label needs to know of itself to make its caption.
struct TCalcLabelVorm {
  TvalType HetType = TvalType::valInt;
  Integer MaxLength = 0;  // the length in use (StandaardVeldLengte applied)
  Integer Decimalen = 0;
  TValutaDisp ValutaDisp = TValutaDisp::vdGeen;
  std::string ValutaStr;  // "" for vdGeen
};

// The caption that shows the value (ZetWaarde); EvalFout for a kind that does not fit.
std::string CalcLabelTekst(const TWaardeRec& rec, const TCalcLabelVorm& vorm);
// The caption of an unset label.
std::string LeegMasker(const TCalcLabelVorm& vorm);
// The own currency sign as stored: blanks removed at both ends, at most 3 characters.
std::string NormaliseerValutaStr(std::string_view tekst);

// --- multi-line labels ---

// Pixels between two lines of a label at the font size.
Integer EtiketTussenruimte(Integer fontGrootte, Integer lineSpacing);
// Height of n lines.
Integer EtiketHoogte(Integer regels, Integer regelHoogte, Integer tussenruimte);

// --- total lines ---

enum class TStreepStyle : std::uint8_t { ssGeen, ssPlus, ssMin, ssMaal, ssDeel };

inline constexpr Integer LijnHoogte(bool vet) { return vet ? 8 : 7; }

// One stroke from (x1, y1) to (x2, y2), the end point not drawn.
struct TStreep {
  int x1, y1, x2, y2;
  bool operator==(const TStreep&) const = default;
};

std::vector<TStreep> LijnStrepen(TStreepStyle stijl, bool vet, int breedte);
// The top of a line below a grid whose bottom edge is at gridOnder: close
// lines (from 5 above to 20 below) snap against it.
int LijnSnapTop(int top, int gridOnder);

}  // namespace vyn
