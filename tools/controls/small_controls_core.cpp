/*
 * Pure rules for small controls, with no widgets involved. KiesGlyphSoort normalises a caption
 * through CaptionSleutel, then maps the platform button kind and then the caption onto a glyph
 * role. MulDiv gives the rounded scaling that VerloopVulling uses to interpolate each gradient
 * row. The check box helpers convert between a checked state and a TWaardeRec, and MetCrLf and
 * ZonderCrLf convert line breaks in each direction.
 */
#include "tools/controls/small_controls_core.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace vyn {

std::string CaptionSleutel(std::string_view caption) {
  std::string sleutel;
  for (char c : caption) {
    // Only ASCII letters survive; digits, blanks, punctuation and bytes above 127 are dropped, so
    // "O K!" gives "ok".
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') sleutel.push_back(c);
  }
  return sleutel;
}

TGlyphKeuze KiesGlyphSoort(std::string_view caption, TBitBtnKind kind, TVynGlyphSoort huidig) {
  using enum TVynGlyphSoort;
  TGlyphKeuze keuze{std::string(caption), huidig};
  std::string sleutel = CaptionSleutel(caption);
  if (sleutel == "cancel") {
    keuze.Caption = "Annuleren";
  } else if (sleutel == "terug") {
    keuze.Caption = "Sluiten";
  }
  // The key is rebuilt from the renamed caption, so "cancel" becomes "annuleren" and then matches
  // "annul" below.
  sleutel = CaptionSleutel(keuze.Caption);
  // A role already chosen is kept, but the caption renaming above has still been applied.
  if (huidig != gsNotSet) return keuze;

  switch (kind) {
    case TBitBtnKind::bkOK: keuze.GlyphSoort = gsOK; return keuze;
    case TBitBtnKind::bkCancel: keuze.GlyphSoort = gsCancel; return keuze;
    case TBitBtnKind::bkHelp: keuze.GlyphSoort = gsHelp; return keuze;
    case TBitBtnKind::bkYes: keuze.GlyphSoort = gsYes; return keuze;
    case TBitBtnKind::bkNo: keuze.GlyphSoort = gsNo; return keuze;
    case TBitBtnKind::bkClose: keuze.GlyphSoort = gsClose; return keuze;
    case TBitBtnKind::bkAbort: keuze.GlyphSoort = gsAbort; return keuze;
    case TBitBtnKind::bkRetry: keuze.GlyphSoort = gsRetry; return keuze;
    case TBitBtnKind::bkIgnore: keuze.GlyphSoort = gsIgnore; return keuze;
    case TBitBtnKind::bkAll: keuze.GlyphSoort = gsAll; return keuze;
    case TBitBtnKind::bkCustom: break;
  }

  static const std::array<std::pair<const char*, TVynGlyphSoort>, 5> gelijk{{
      {"ok", gsOK}, {"ja", gsYes}, {"nee", gsNo}, {"help", gsHelp}, {"openen", gsOpenen},
  }};
  for (const auto& [tekst, soort] : gelijk) {
    if (sleutel == tekst) {
      keuze.GlyphSoort = soort;
      return keuze;
    }
  }
  // "ontkoppel" before "koppel": the first match wins.
  static const std::array<std::pair<const char*, TVynGlyphSoort>, 20> bevat{{
      {"annul", gsCancel}, {"sluiten", gsClose}, {"opnieuw", gsRetry}, {"afbreken", gsAbort},
      {"negeren", gsIgnore}, {"allemaal", gsAll}, {"afdruk", gsAfdrukken}, {"wijzig", gsWijzigen},
      {"filter", gsFilteren}, {"instel", gsInstellingen}, {"verwijder", gsVerwijderen},
      {"conver", gsConverteren}, {"stop", gsStoppen}, {"vergrend", gsVergrendelen},
      {"ontgrend", gsOntGrendelen}, {"bereken", gsBerekenen}, {"bestandsbeh", gsBestandsbeheer},
      {"ontkoppel", gsOntkoppelen}, {"koppel", gsKoppelen}, {"nieuw", gsNieuw},
  }};
  // Substring search in table order: "Opnieuw" contains "nieuw" but hits "opnieuw" first, giving
  // gsRetry.
  for (const auto& [tekst, soort] : bevat) {
    if (sleutel.find(tekst) != std::string::npos) {
      keuze.GlyphSoort = soort;
      return keuze;
    }
  }
  return keuze;
}

Integer MulDiv(Integer a, Integer b, Integer c) {
  if (c == 0) return -1;
  // Widened to Int64 before multiplying, so the product is formed in 64 bits.
  const Int64 teller = static_cast<Int64>(a) * b;
  const Int64 noemer = c;
  const Int64 q = teller / noemer;
  const Int64 rest = teller % noemer;
  Int64 uitkomst = q;
  // Division truncates toward zero, and a remainder of at least half the divisor moves the result
  // one step away from zero. Examples: 7*1/2 gives q 3 and rest 1, so 4; -7*1/2 gives q -3 and
  // rest -1 with differing signs, so -4.
  if (2 * std::llabs(rest) >= std::llabs(noemer)) uitkomst += ((teller < 0) != (noemer < 0)) ? -1 : 1;
  return static_cast<Integer>(uitkomst);
}

std::vector<TVerloopRegel> VerloopVulling(Integer links, Integer boven, Integer rechts, Integer onder, TColor kleurBoven,
                                          TColor kleurOnder) {
  std::vector<TVerloopRegel> regels;
  const Integer h = onder - boven;
  if (h <= 0) return regels;
  int b1, g1, r1, b2, g2, r2;
  KleurComponenten(kleurBoven, b1, g1, r1);
  KleurComponenten(kleurOnder, b2, g2, r2);
  regels.reserve(static_cast<std::size_t>(h));
  for (Integer i = 1; i <= h; ++i) {
    // Row i gets the top colour minus i/h of the difference. Example: h 4 and red 200 to 0 give
    // 150, 100, 50, 0. At i = h, MulDiv returns the full difference exactly, so the last row is
    // the bottom colour.
    const int r = r1 - MulDiv(i, r1 - r2, h);
    const int g = g1 - MulDiv(i, g1 - g2, h);
    const int b = b1 - MulDiv(i, b1 - b2, h);
    // Rows land on Y = boven + 1 through onder, and the stored right end is rechts - 1.
    regels.push_back({boven + i, links, rechts - 1, RGB(r, g, b)});
  }
  return regels;
}

bool CheckBoxNaWaarde(const TWaardeRec& waarde, bool huidig) {
  switch (waarde.Soort) {
    case TvalType::val1KarStr:
    case TvalType::valJN:
      // Anything but exactly "j" is unchecked, "J" included.
      return waarde.Tekst == "j";
    case TvalType::valInt:
      return waarde.IntWaarde != 0;
    default:
      return huidig;
  }
}

void CheckBoxWaarde(bool aangevinkt, TvalType soort, TWaardeRec& waarde) {
  // Cleared first so nothing from an earlier kind lingers; an unhandled kind ends up cleared with
  // only Soort set.
  waarde.Wis();
  waarde.Soort = soort;
  switch (soort) {
    case TvalType::val1KarStr:
    case TvalType::valJN:
      waarde.ZetTekst(aangevinkt ? "j" : "");
      break;
    case TvalType::valInt:
      waarde.IntWaarde = aangevinkt ? 1 : 0;
      break;
    default:
      break;
  }
}

TCheckToets CheckBoxTeken(char teken) {
  // J and N are tested before the toggle range, which also contains them; blank, '~' and control
  // characters do nothing.
  if (teken == 'J' || teken == 'j') return TCheckToets::aan;
  if (teken == 'N' || teken == 'n') return TCheckToets::uit;
  if (teken >= '!' && teken <= '}') return TCheckToets::wissel;
  return TCheckToets::geen;
}

std::string MetCrLf(std::string_view tekst) {
  std::string uit;
  uit.reserve(tekst.size());
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    const char c = tekst[i];
    if (c == '\r') {
      uit += "\r\n";
      // A CR LF pair is taken as one break, so "a\rb\nc\r\n" becomes "a\r\nb\r\nc\r\n".
      if (i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      uit += "\r\n";
    } else {
      uit.push_back(c);
    }
  }
  return uit;
}

std::string ZonderCrLf(std::string_view tekst) {
  std::string uit;
  uit.reserve(tekst.size());
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    const char c = tekst[i];
    if (c == '\r') {
      uit.push_back('\n');
      // CR and CR LF each become one LF, and a lone LF passes unchanged.
      if (i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
    } else {
      uit.push_back(c);
    }
  }
  return uit;
}

}  // namespace vyn
