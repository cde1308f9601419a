#pragma once
// The rules of the small controls that are more than drawing, without widgets:
// the bitmap button's role by its caption, the panel's gradient rows, the
// check box's values and the memo's line breaks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/core/value_kind.h"
#include "tools/paint/colours.h"
#include "tools/text/numbers.h"
#include "tools/text/value_record.h"

namespace vyn {

// The role of a bitmap button, in this order (one byte).
enum class TVynGlyphSoort : std::uint8_t {
  gsNotSet, gsOK, gsCancel, gsYes, gsNo, gsHelp, gsClose, gsAbort, gsRetry, gsIgnore, gsAll,
  gsAfdrukken, gsWijzigen, gsNieuw, gsFilteren, gsFilteren_uit, gsInstellingen, gsVerwijderen,
  gsConverteren, gsStoppen, gsVergrendelen, gsOntGrendelen, gsBerekenen, gsBestandsbeheer,
  gsKoppelen, gsOntkoppelen, gsOpenen, gsUitnemen, gsVolgendePag, gsVorigePag, gsAnders,
};

// The platform's kinds of bitmap button.
enum class TBitBtnKind : std::uint8_t {
  bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll,
};

struct TGlyphKeuze {
  std::string Caption;  // "cancel" and "terug" become "Annuleren" and "Sluiten"
  TVynGlyphSoort GlyphSoort;
};

// The caption without blanks at either end, lower case, only a to z kept.
std::string CaptionSleutel(std::string_view caption);
// Classifies a button by its caption and kind; a value already set stays.
TGlyphKeuze KiesGlyphSoort(std::string_view caption, TBitBtnKind kind, TVynGlyphSoort huidig);

// MulDiv: a * b / c rounded to the nearest, halves away from zero; -1 when c is 0.
Integer MulDiv(Integer a, Integer b, Integer c);

// One row of a gradient: a line from (Links, Y) up to Rechts, Rechts excluded.
struct TVerloopRegel {
  Integer Y;
  Integer Links;
  Integer Rechts;
  TColor Kleur;
  bool operator==(const TVerloopRegel&) const = default;
};
// The rows Top + 1 .. Top + height of the rectangle, from the top colour to
// exactly the bottom colour; the row Top itself is not painted. System colours
// are resolved first.
std::vector<TVerloopRegel> VerloopVulling(Integer links, Integer boven, Integer rechts, Integer onder, TColor kleurBoven,
                                          TColor kleurOnder);

// The check box's state after a pushed value (kinds val1KarStr, valJN: exactly
// "j"; valInt: not 0); any other kind leaves the state.
bool CheckBoxNaWaarde(const TWaardeRec& waarde, bool huidig);
// The check box's value in the kind it last got.
void CheckBoxWaarde(bool aangevinkt, TvalType soort, TWaardeRec& waarde);

// What a key does to a check box: nothing, check, uncheck or toggle.
enum class TCheckToets { geen, aan, uit, wissel };
// A character key: J checks, N unchecks, any other from "!" to "}" toggles.
TCheckToets CheckBoxTeken(char teken);

// The memo holds its lines apart with CR LF; the editor with LF.
std::string MetCrLf(std::string_view tekst);
std::string ZonderCrLf(std::string_view tekst);

}  // namespace vyn
