#include "tools/controls/palette.h"

namespace vyn {

TColor KleurTekst = clBlack;
TColor KleurKop = clNavy;
TColor KleurLink = clBlue;
TColor KleurAttentie = clMaroon;
TColor KleurMouseOver = clBlue;
TColor KleurVeld = clWhite;
TColor KleurVlak = 0xE0E0E0;
TColor KleurGrijs = 0x808080;
TColor KleurAchtergrond = 0xF6F6F6;
TColor KleurBalk = 0x808080;
TColor KleurSelectie = 0xC0C0C0;
TColor KleurKnop = 0xFFFFFF;

}  // namespace vyn
