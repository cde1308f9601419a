/*
 * Turns a label's formatting kind into its font, size, style and colours, and checks which value
 * kinds a label kind may show. CalcLabelTekst and LeegMasker produce a label's text, or a mask for
 * an empty label, through MaakWeergaveTekst with the width Breedte derives. The remaining
 * functions are geometry for multi-line labels and for line labels: the gap between lines, the
 * total height, the strokes of the line's sign and the snapping of a line to a grid's bottom.
 */
#include "tools/controls/label_core.h"

#include <algorithm>
#include <cmath>

#include "tools/binding/binding_list.h"
#include "tools/text/strings.h"
#include "tools/text/value_texts.h"

namespace vyn {

bool IsGetalOpmaak(TLabelOpmaak o) {
  return o == TLabelOpmaak::loGetal || o == TLabelOpmaak::loGetalVet || o == TLabelOpmaak::loGetalSize ||
         o == TLabelOpmaak::loGetalSizeVet || o == TLabelOpmaak::loLijn;
}

// Headings grow with the base size s; for example loGroteKop at 12 gives 15. loKlein and
// loKolomKop shrink only while d is below s; loKlein at 10 gives 8, and at 9 gives 8.
Integer LabelFontGrootte(TLabelOpmaak o, Integer s, Integer d) {
  switch (o) {
    case TLabelOpmaak::loGroteKop: return s > 16 ? s + 4 : s > 10 ? s + 3 : s + 2;
    case TLabelOpmaak::loKleineKop: return s > 16 ? s + 2 : s > 10 ? s + 1 : s;
    case TLabelOpmaak::loKlein:
      if (d >= s) return s;
      return s >= 10 ? s - 2 : s - 1;
    case TLabelOpmaak::loKolomKop: return d >= s ? s : s - 1;
    default: return s;
  }
}

std::string LabelFontNaam(TLabelOpmaak o, Integer grootte, const std::string& naam) {
  if (!IsGetalOpmaak(o)) return naam;
  // Numeric kinds get a fixed font, chosen only by whether the size is exactly 8; other kinds keep
  // naam.
  return grootte == 8 ? "MS Sans Serif" : "Courier New";
}

TLabelStijl BerekenLabelStijl(TLabelOpmaak o, Integer grootte, const std::string& naam, Integer d,
                              TFontStyles huidigeStijl, const TKleurPalet& palet) {
  using enum TLabelOpmaak;
  TLabelStijl s;
  s.FontNaam = LabelFontNaam(o, grootte, naam);
  s.Grootte = LabelFontGrootte(o, grootte, d);
  // Only loAlarm paints its background.
  s.Transparant = o != loAlarm;
  s.Kleur = palet.Tekst;
  switch (o) {
    case loGetalVet:
    case loGetalSizeVet:
    case loSubKop:
    case loKolomKop: s.Stijl = fsBold; break;
    case loInfo: s.Stijl = fsItalic; break;
    case loGroteKop:
    case loKleineKop:
      s.Kleur = palet.Kop;
      s.Stijl = fsBold;
      break;
    case loHtml: s.Kleur = palet.Link; break;
    case loTotaal: s.Stijl = huidigeStijl; break;
    case loAttentie:
      s.Kleur = palet.Attentie;
      s.Stijl = fsBold;
      break;
    case loAlarm:
      s.Kleur = clWhite;
      s.Achtergrond = clRed;
      s.Stijl = fsBold;
      break;
    case loKlein:
      // On a palette text colour that is neither dark nor light, loKlein keeps it unchanged.
      if (IsDonkereKleur(palet.Tekst))
        s.Kleur = clBlack;
      else if (IsLichteKleur(palet.Tekst))
        s.Kleur = clWhite;
      break;
    default: break;
  }
  return s;
}

bool CalcLabelSoortPast(TvalType rec, TvalType het) {
  const int h = static_cast<int>(het);
  switch (rec) {
    // Compares het by its integer position in TvalType; kinds not listed must match exactly.
    case TvalType::val1KarStr: return h == 0 || h == 1;
    case TvalType::valTekst:
    case TvalType::valTekstMetAcc: return (h >= 2 && h <= 6) || h == 19;
    case TvalType::valInt: return h >= 7 && h <= 9;
    case TvalType::valExt: return h == 13 || h == 15 || h == 16;
    case TvalType::valInt64: return h == 17 || h == 18;
    default: return rec == het;
  }
}

bool CalcLabelAutoSize(TvalType het) {
  const int h = static_cast<int>(het);
  return h <= 6 || h == 19;
}

bool CalcLabelTekentZelf(TvalType het) { return IsGetalSoort(het); }

namespace {

Integer Breedte(const TCalcLabelVorm& v) {
  return BerekenWeergaveLengte(v.HetType, v.ValutaDisp != TValutaDisp::vdGeen, v.ValutaStr, v.Decimalen,
                               v.MaxLength);
}

}  // namespace

std::string CalcLabelTekst(const TWaardeRec& rec, const TCalcLabelVorm& v) {
  // Throws EvalFout when the value's kind does not fit the label's kind; the stored text is then
  // cut to 255 characters.
  if (!CalcLabelSoortPast(rec.Soort, v.HetType)) throw EvalFout(TypeFoutLabelTekst);
  std::string opslag = MaakTypeToStr(rec, v.Decimalen);
  if (opslag.size() > 255) opslag.resize(255);
  return MaakWeergaveTekst(opslag, true, v.Decimalen, v.ValutaStr, v.ValutaDisp != TValutaDisp::vdGeen, Breedte(v),
                           v.HetType);
}

std::string LeegMasker(const TCalcLabelVorm& v) {
  using enum TvalType;
  // A negative MaxLength counts as 0.
  const Integer lengte = std::max<Integer>(v.MaxLength, 0);
  switch (v.HetType) {
    case val1KarStr: return "A";
    case valJN: return "J/N";
    case valTekst:
    case valTekstMetAcc: return std::string(static_cast<std::size_t>(lengte), 'A');
    case valPeriode: return "DD/MM-DD/MM";
    case valDatum: return "DD/MM/JJ";
    case valDatumEE: return "DD/MM/EEJJ";
    case valJaarStr:
    case valJaarInt: return "EEJJ";
    case valPercReal_:
    case valPosReal_:
    case valReal_:
    case valPerc_: return {};
    default: break;
  }
  std::string masker(static_cast<std::size_t>(lengte), '9');
  // Example: MaxLength 5 and two decimals give "99999,99" before formatting.
  if (v.Decimalen != 0) masker += ',' + std::string(static_cast<std::size_t>(std::max<Integer>(v.Decimalen, 0)), '9');
  return MaakWeergaveTekst(masker, true, v.Decimalen, v.ValutaStr, v.ValutaDisp != TValutaDisp::vdGeen, Breedte(v),
                           v.HetType);
}

std::string NormaliseerValutaStr(std::string_view tekst) {
  std::string s = SpatiesWeg(tekst);
  // Keeps at most the first three characters once SpatiesWeg has run.
  if (s.size() > 3) s.resize(3);
  return s;
}

Integer EtiketTussenruimte(Integer fontGrootte, Integer lineSpacing) {
  const double r = fontGrootte / 9.0;
  // Example: size 18 with spacing 3 gives r 2 and a gap of 12; size 9 with spacing 5 gives 7.
  const double gap = r > 1 ? lineSpacing * r * 2 : lineSpacing * r * 1.4;
  return static_cast<Integer>(std::nearbyint(gap));  // halves to even
}

Integer EtiketHoogte(Integer regels, Integer regelHoogte, Integer tussenruimte) {
  // For no lines or fewer, the height is 0; for example 3 lines of 10 with a gap of 2 give 34.
  if (regels <= 0) return 0;
  return regels * regelHoogte + (regels - 1) * tussenruimte;
}

std::vector<TStreep> LijnStrepen(TStreepStyle stijl, bool vet, int breedte) {
  const int a = LijnHoogte(vet);
  // Always starts with the base entry, plus a second one when vet; then come the sign's entries
  // for stijl, and ssMaal adds none for vet.
  std::vector<TStreep> s{{a + 5, 3, breedte, 3}};
  if (vet) s.push_back({a + 5, 4, breedte, 4});
  switch (stijl) {
    case TStreepStyle::ssGeen: break;
    case TStreepStyle::ssPlus:
      s.push_back({0, 3, a, 3});
      s.push_back({3, 0, 3, a});
      if (vet) {
        s.push_back({0, 4, a, 4});
        s.push_back({4, 0, 4, a});
      }
      break;
    case TStreepStyle::ssMin:
      s.push_back({0, 3, a, 3});
      if (vet) s.push_back({0, 4, a, 4});
      break;
    case TStreepStyle::ssMaal:
      s.push_back({a, a, 0, 0});
      s.push_back({0, a, a, 0});
      break;
    case TStreepStyle::ssDeel:
      s.push_back({3, 1, 4, 1});
      s.push_back({3, a - 2, 4, a - 2});
      s.push_back({0, 3, a, 3});
      if (vet) s.push_back({0, 4, a, 4});
      break;
  }
  return s;
}

// Snaps only when top lies strictly between gridOnder-5 and gridOnder+20; with gridOnder 100, tops
// from 96 to 119 become 100 and 95 stays.
int LijnSnapTop(int top, int gridOnder) { return (top > gridOnder - 5 && top < gridOnder + 20) ? gridOnder : top; }

}  // namespace vyn
