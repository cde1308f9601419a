#include "tools/controls/palette.h"

namespace vyn {

TColor KleurTekst = clBlack;
TColor KleurKop = clNavy;
TColor KleurLink = clBlue;
TColor KleurAttentie = clMaroon;
TColor KleurMouseOver = clBlue;
TColor KleurVeld = clWhite;
TColor KleurVlak = 0xE0E0E0;

}  // namespace vyn
