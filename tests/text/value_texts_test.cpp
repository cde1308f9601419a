/*
 * Tests the functions that turn a field's value between its stored text, its display text, its
 * edit text and a typed TWaardeRec, for each TvalType kind. Stored numbers use a comma for
 * decimals and no thousands points, while display adds points and an optional currency sign.
 * MaakInvoerTekst strips these again so that LaatsteOngeldigTeken, ControleerVeldTekst and
 * StringToType see a plain number. MaakTypeToStr turns a record back into stored text. The
 * round-trip test runs that whole chain and expects the value unchanged, and the drawing tests
 * place display text in a cell through a recording canvas.
 */
#include "tools/text/value_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "support/report_recorder.h"

using namespace vyn;
using namespace vyn::literals;
using enum TvalType;
using namespace std::string_literals;

namespace {

// Failure messages label a kind by its integer value, since no name is available for the enum
// here.
std::string naam(TvalType s) { return "kind " + std::to_string(static_cast<int>(s)); }

// Listed in the order of the kinds' integer values; FieldLengths indexes its table by that value,
// so both lists must keep the same order.
const TvalType AlleSoorten[] = {val1KarStr,   valJN,       valTekst,   valPeriode, valDatum,     valDatumEE,
                                valJaarStr,   valJaarInt,  valPosInt,  valInt,     valPercReal_, valPosReal_,
                                valReal_,     valPercExt,  valPerc_,   valPosExt,  valExt,       valPosInt64,
                                valInt64,     valTekstMetAcc};

}  // namespace

// --- Kinds, characters and lengths ---

TEST(ValueKinds, AllowedCharactersPerKind) {
  // A one-character code kind has an empty set of its own; its characters come only from the
  // field.
  EXPECT_EQ(ToegestaneTekens(val1KarStr), "");
  EXPECT_EQ(ToegestaneTekens(valJN), "JjNn ");
  EXPECT_EQ(ToegestaneTekens(valPosInt), "0123456789");
  EXPECT_EQ(ToegestaneTekens(valInt64), "-0123456789");
  EXPECT_EQ(ToegestaneTekens(valReal_), " ");
  for (TvalType s : {valPeriode, valDatum, valDatumEE}) EXPECT_EQ(LaatsteOngeldigTeken("01/02-3\\4 5", "", s), 0);
  EXPECT_EQ(LaatsteOngeldigTeken("-1.234,5", "", valExt), 0);
  // The minus is not in the positive kind's set, so position 1 is the last invalid character.
  EXPECT_EQ(LaatsteOngeldigTeken("-1.234,5", "", valPosExt), 1);

  const std::string gewoon = "Az09 @-_+()*&!?,.\"':;<>/=%#$\\~";
  EXPECT_EQ(LaatsteOngeldigTeken(gewoon, "", valTekst), 0);
  EXPECT_EQ(LaatsteOngeldigTeken(gewoon, "", valTekstMetAcc), 0);
  // Accented letters only where the kind keeps them; the multiplication and
  // division signs and the euro sign never.
  const std::string accenten = "éëÀÖØöøÿŠŽšŒœžŸ¡"_w;
  EXPECT_EQ(LaatsteOngeldigTeken(accenten, "", valTekstMetAcc), 0);
  // The last byte of the accented string is rejected for plain text, so the position returned
  // equals the string's length in bytes.
  EXPECT_EQ(LaatsteOngeldigTeken(accenten, "", valTekst), static_cast<Integer>(accenten.size()));
  // Each forbidden character is placed after an "a", so the expected position 2 shows it was
  // rejected.
  for (const std::string& t : {"×"_w, "÷"_w, "€"_w, "{"s, "|"s, "\t"s})
    EXPECT_EQ(LaatsteOngeldigTeken("a" + t, "", valTekstMetAcc), 2) << t;
}

TEST(ValueKinds, LastInvalidCharacter) {
  // The result is the 1-based position of the last rejected character, so "12a4b" gives 5 for the
  // "b" rather than 3 for the "a"; zero means every character passed.
  EXPECT_EQ(LaatsteOngeldigTeken("12a4b", "", valPosInt), 5);
  EXPECT_EQ(LaatsteOngeldigTeken("1a234", "", valPosInt), 2);
  EXPECT_EQ(LaatsteOngeldigTeken("", "", valPosInt), 0);
  // A field's own characters replace the kind's set.
  EXPECT_EQ(LaatsteOngeldigTeken("abc", "abc", valPosInt), 0);
  // Once the field gives its own characters, digits are refused even for a number kind, so "1" at
  // position 3 fails.
  EXPECT_EQ(LaatsteOngeldigTeken("ab1", "abc", valPosInt), 3);
  // A one-character code field without its own characters takes nothing.
  EXPECT_EQ(LaatsteOngeldigTeken("x", "", val1KarStr), 1);
  EXPECT_EQ(LaatsteOngeldigTeken("x", "xyz", val1KarStr), 0);
}

TEST(ValueKinds, FieldLengths) {
  // Default length of each kind, indexed by the kind's integer value; a requested length of 0
  // yields it.
  const Integer standaard[] = {1, 1, 40, 9, 6, 8, 4, 4, 9, 9, 9, 9, 9, 6, 9, 11, 11, 10, 10, 40};
  for (TvalType s : AlleSoorten) EXPECT_EQ(StandaardVeldLengte(0, s), standaard[static_cast<int>(s)]) << naam(s);
  // A given length holds, except for the kinds of a fixed length.
  for (TvalType s : {valTekst, valDatum, valPosInt, valInt, valExt, valInt64, valTekstMetAcc})
    EXPECT_EQ(StandaardVeldLengte(12, s), 12) << naam(s);
  // These kinds have a fixed length, so a requested 12 is ignored and the default comes back.
  for (TvalType s : {val1KarStr, valJN, valPeriode, valDatumEE, valJaarStr, valJaarInt})
    EXPECT_EQ(StandaardVeldLengte(12, s), standaard[static_cast<int>(s)]) << naam(s);
}

TEST(ValueKinds, DisplayWidths) {
  struct {
    TvalType soort;
    bool metTeken;
    Integer decimalen, lengte, verwacht;
  } gevallen[] = {
      {valJN, true, 0, 1, 2},
      {valPosInt, false, 0, 9, 11},      // two thousands points
      {valInt, true, 0, 9, 14},          // with a sign text of three characters
      {valInt64, false, 0, 10, 13},
      {valPosInt, false, 0, 1, 1},
      {valPosInt, false, 0, 0, 0},       // (0 - 1) div 3 is 0
      {valPercExt, false, 2, 6, 6 + 1 + 3 + 1},
      {valPercExt, true, 0, 6, 6 + 3 + 1 + 1},
      {valExt, true, 2, 11, 11 + 3 + 3 + 3},
      {valPosExt, false, 0, 11, 14},
      {valDatumEE, true, 0, 8, 8},
      {valTekstMetAcc, true, 2, 40, 40},
      {valReal_, true, 2, 40, 10},
      {valPerc_, false, 0, 3, 10},
  };
  // Worked examples: a whole number of length n gains (n - 1) / 3 thousands points, so 9 gives 11
  // and 10 gives 13; the sign text "EUR" adds its 3 characters (9 + 2 + 3 = 14). Dates and text
  // keep their length, and valReal_ and valPerc_ give 10 whatever they are passed.
  for (const auto& g : gevallen)
    EXPECT_EQ(BerekenWeergaveLengte(g.soort, g.metTeken, "EUR", g.decimalen, g.lengte), g.verwacht)
        << naam(g.soort) << " length " << g.lengte;
}

// --- Display ---

TEST(ValueKinds, NumberDisplay) {
  struct {
    std::string opslag;
    Integer decimalen;
    TvalType soort;
    std::string teken;
    bool metTeken;
    Integer breedte;
    std::string verwacht;
  } gevallen[] = {
      {"7654321", 0, valPosInt, "", false, 9, " 7.654.321"},
      {"4321,5", 2, valExt, "", false, 9, "  4.321,50"},
      {"-4321", 0, valInt, "", false, 9, "    -4.321"},
      {"7654321", 0, valPosInt, "", false, 5, "7654321"},   // too narrow for points
      {"7654321", 0, valPosInt, "", false, 8, " 7654.321"},   // room for one point
      {"-432", 0, valInt, "", false, 5, "  -432"},
      {"-123456", 0, valInt, "", false, 9, "  -123.456"},
      {"", 0, valPosInt, "", false, 4, "    0"},
      {"12,75", 0, valExt, "", false, 6, "     12"},        // no decimals: the fraction is cut
      {"12,75", 2, valPosInt, "", false, 6, "     12"},     // whole kinds show no decimals
      {"1,23456", 2, valExt, "", false, 9, "   1,23456"},   // a longer fraction is not cut
      {"12", 3, valExt, "", false, 9, "    12,000"},
      {"55,5", 1, valPercExt, "", false, 6, "  55,5%"},
      {"55,5", 1, valPercExt, "e", true, 6, "  55,5%"},      // percentages take no currency sign
      {"2021", 0, valJaarInt, "e", true, 4, " 2021"},       // nor do years, and they get no point
      {"12021", 0, valJaarStr, "", false, 6, "  12021"},
      {"1234", 0, valPosInt, "e", true, 9, "e    1.234"},
      {"1234", 0, valPosInt, "EUR", true, 9, "EUR  1.234"},
      {"1234567", 0, valPosInt, "EUR", true, 9, " 1.234.567"},  // no room left for the sign
      {"-1234,5", 2, valExt, "e", true, 10, "e -1.234,50"},
  };
  // The result is padded on the left to one more than the width. Points are put in only while
  // digits plus points fit the width: 7 digits and 1 point fill width 8, while width 5 gets none.
  // The sign takes the leftmost padding only when enough padding is left, so "1.234.567" with
  // "EUR" drops it.
  for (const auto& g : gevallen)
    EXPECT_EQ(MaakGetalWeergave(g.opslag, g.decimalen, g.soort, g.teken, g.metTeken, g.breedte), g.verwacht)
        << g.opslag << " " << naam(g.soort) << " width " << g.breedte;
}

TEST(ValueKinds, DisplayTextByKind) {
  struct {
    std::string opslag;
    bool toonNul;
    TvalType soort;
    Integer breedte;
    std::string verwacht;
  } gevallen[] = {
      {"b", false, val1KarStr, 1, "B"},
      {"bc", false, val1KarStr, 1, "B"},
      {"5", false, val1KarStr, 1, "5"},
      {"", false, val1KarStr, 1, ""},
      {"j", false, valJN, 1, "Ja"},
      {"J", false, valJN, 1, "Ja"},
      {"n", false, valJN, 1, "Nee"},
      {"Nee", false, valJN, 1, "Nee"},
      {"", false, valJN, 1, ""},
      {"x", false, valJN, 1, "x"},
      {"Één Straße"_w, false, valTekst, 7, "Een Str"},
      {"Één Straße"_w, false, valTekstMetAcc, 7, "Één Str"_w},
      {"abc", false, valTekst, 0, ""},
      {"", false, valPeriode, 9, "  /  -  /  "},
      {"0103-1005", false, valPeriode, 9, "01/03-10/05"},
      {"1005-0103", false, valPeriode, 9, "1005-0103"},     // not a period: shown as it is
      {"", false, valDatum, 6, "  /  /  "},
      {"", false, valDatumEE, 8, "  /  /    "},
      {"010521", false, valDatum, 6, "01/05/21"},
      {"01052021", false, valDatumEE, 8, "01/05/2021"},
      {"310221", false, valDatum, 6, "310221"},
      {"", false, valPosInt, 9, ""},                         // zero is an empty field
      {"", true, valPosInt, 9, "         0"},
      {"", true, valExt, 5, "     0"},
      {"1234", false, valPosInt64, 9, "     1.234"},
      {"1234", true, valReal_, 9, ""},
      {"1234", true, valPerc_, 9, ""},
  };
  // Called with no decimals and no sign, so only kind, width and the zero flag decide. Text is cut
  // to the width, valTekst also folds accents, and val1KarStr keeps its first character in
  // capitals. The yes/no kind spells out its first letter and leaves other text alone. Empty dates
  // and periods become their masks, unreadable ones show as stored, and a zero number is blank
  // unless the flag asks for 0.
  for (const auto& g : gevallen)
    EXPECT_EQ(MaakWeergaveTekst(g.opslag, g.toonNul, 0, "", false, g.breedte, g.soort), g.verwacht)
        << g.opslag << " " << naam(g.soort);
}

TEST(ValueKinds, DateAndPeriodDisplay) {
  EXPECT_EQ(PeriodeWeergave("0101-3112"), "01/01-31/12");
  EXPECT_EQ(PeriodeWeergave(""), LeegMaskerPeriode);
  // The boolean picks the mask with the four-digit year whatever the kind is; false picks the
  // short mask even for valDatumEE.
  EXPECT_EQ(DatumWeergave("", true, valDatum), LeegMaskerDatumEE);
  EXPECT_EQ(DatumWeergave("", false, valDatumEE), LeegMaskerDatum);
  // An eight-digit stored date is shown with a two-digit year when the boolean is false.
  EXPECT_EQ(DatumWeergave("01052021", false, valDatum), "01/05/21");
  // Only the date kinds are read as dates.
  EXPECT_EQ(DatumWeergave("010521", false, valTekst), "010521");
}

// --- Drawing a cell ---

namespace {

// Every character is 6 pixels wide; records what is drawn.
class RecordingCanvas : public ICelCanvas {
 public:
  // One draw call; the defaulted comparison lets a whole vector of calls be checked at once.
  struct Tekening {
    TCelRect clip;
    int x, y;
    std::string tekst;
    bool operator==(const Tekening&) const = default;
  };
  std::vector<Tekening> getekend;
  // A fixed 6 pixels per byte makes every expected position computable by hand.
  int TekstBreedte(const std::string& tekst) override { return 6 * static_cast<int>(tekst.size()); }
  void TekstInRect(const TCelRect& clip, int x, int y, const std::string& tekst) override {
    getekend.push_back({clip, x, y, tekst});
  }
};

using T = RecordingCanvas::Tekening;
// Left 10, top 20, right 110, bottom 40: 100 pixels wide.
const TCelRect Cel{10, 20, 110, 40};

}  // namespace

TEST(ValueKinds, CellTextOfATextKindIsDrawnAtTheLeft) {
  RecordingCanvas c;
  // The second-to-last argument is added to the top and the last to the left: x = 10 + 3 = 13, y =
  // 20 + 2 = 22.
  TekenCelTekst("01/05/21", Cel, c, "e", TValutaDisp::vdNormaal, valDatum, 2, 3);
  // An empty text is drawn at the left too, even for a number kind.
  TekenCelTekst("", Cel, c, "e", TValutaDisp::vdNormaal, valPosInt, 2, 3);
  EXPECT_EQ(c.getekend, (std::vector<T>{{Cel, 13, 22, "01/05/21"}, {Cel, 13, 22, ""}}));
}

TEST(ValueKinds, CellNumberIsRightAlignedWithTheSignAtTheLeft) {
  RecordingCanvas c;
  // The display text carries the sign; it is taken off and drawn apart.
  TekenCelTekst("e    1.234", Cel, c, "", TValutaDisp::vdNormaal, valPosInt, 2, 3);
  // Right-aligned: right edge 110 minus five characters of 6 pixels minus margin 3 gives 77.
  const int x = 110 - 5 * 6 - 3;
  // The sign is drawn after the number, clipped from the cell's left to its own end, 13 + 6 = 19.
  EXPECT_EQ(c.getekend, (std::vector<T>{{Cel, x, 22, "1.234"}, {{10, 20, 19, 40}, 13, 22, "e"}}));

  c.getekend.clear();
  TekenCelTekst("  1.234", Cel, c, "EUR", TValutaDisp::vdSpeciaal, valExt, 0, 0);
  // With vdSpeciaal the given sign "EUR" is drawn although the text has none; its clip ends at 10
  // + 3 * 6 = 28.
  EXPECT_EQ(c.getekend, (std::vector<T>{{Cel, 110 - 30, 20, "1.234"}, {{10, 20, 28, 40}, 10, 20, "EUR"}}));

  c.getekend.clear();
  TekenCelTekst("  1.234", Cel, c, "EUR", TValutaDisp::vdGeen, valExt, 0, 0);
  // vdGeen draws the number alone.
  EXPECT_EQ(c.getekend, (std::vector<T>{{Cel, 80, 20, "1.234"}}));
}

TEST(ValueKinds, CellSignIsLeftOutWhenItWouldRunIntoTheNumber) {
  // Cell 100 wide, margin 2: the sign "e" ends at 10 + 2 + 6 = 18.
  RecordingCanvas c;
  const std::string past = std::string(13, '9');  // 78 px: number starts at 110 - 78 - 2 = 30
  // 13 nines end up left of nothing: the number starts at 30, past the sign's end at 18, so both
  // are drawn.
  TekenCelTekst(past, Cel, c, "", TValutaDisp::vdNormaal, valPosInt64, 0, 2);
  ASSERT_EQ(c.getekend.size(), 2u);

  c.getekend.clear();
  const std::string raakt = std::string(15, '9');  // 90 px: starts at 18, just where the sign ends
  TekenCelTekst(raakt, Cel, c, "", TValutaDisp::vdNormaal, valPosInt64, 0, 2);
  ASSERT_EQ(c.getekend.size(), 2u);

  c.getekend.clear();
  const std::string teBreed = std::string(16, '9');  // starts at 12, left of the sign's end
  TekenCelTekst(teBreed, Cel, c, "", TValutaDisp::vdNormaal, valPosInt64, 0, 2);
  // With the sign left out, only the number is drawn, starting at 110 - 96 - 2 = 12.
  EXPECT_EQ(c.getekend, (std::vector<T>{{Cel, 12, 20, teBreed}}));
}

// --- Edit text ---

TEST(ValueKinds, EditText) {
  struct {
    std::string tekst;
    std::string toegestaan;
    TvalType soort;
    Integer decimalen, max;
    std::string verwacht;
  } gevallen[] = {
      {"4.322,5", "", valPosInt, 0, 9, "4322"},    // halves go to the even neighbour
      {"3,5", "", valPosInt, 0, 9, "4"},
      {"e 1.234", "", valInt, 0, 9, "1234"},       // a currency sign in front disappears
      {"-2,5", "", valInt, 0, 9, "-2"},
      {"1,2E3", "", valJaarInt, 0, 4, "1200"},
      {"12%", "", valPercExt, 2, 6, "12,00"},
      {"e 1.234,567", "", valExt, 2, 11, "1234,57"},
      {"1.000", "", valPosExt, 0, 11, "1000"},
      {"", "", valPosInt, 0, 9, ""},
      // Not a number: only the allowed characters stay, within the room left.
      {"12-3-4", "", valPosInt, 0, 9, "1234"},
      {"1-2", "", valInt, 0, 2, "1-2"},            // room grows by one for the sign
      {"1,2,3", "", valExt, 2, 3, "1,2,3"},        // and by decimals + 1
      {"-,-", "", valPosExt, 0, 9, ","},           // no number: a positive field drops the minus
      {" 01/01 - 31/12 extra", "", valPeriode, 9, 9, "01/01 - 31/"},  // room grows by 2
      {"Één café!"_w, "", valTekst, 0, 40, "Een cafe!"},
      {"Één café!"_w, "", valTekstMetAcc, 0, 40, "Één café!"_w},
      {"abcdef", "", valTekst, 0, 4, "abcd"},
      {"Ja", "", valJN, 0, 1, "J"},
      {"xyz", "xz", val1KarStr, 0, 1, "x"},
      {"xyz", "", val1KarStr, 0, 1, ""},
  };
  // Text that reads as a number loses its currency sign, thousands points and percent sign and is
  // rewritten with exactly the given decimals. A whole kind rounds halves to the even neighbour.
  // Other text keeps only the allowed characters, cut to the maximum plus the room that the kind
  // adds.
  for (const auto& g : gevallen)
    EXPECT_EQ(MaakInvoerTekst(g.tekst, g.toegestaan, g.soort, g.decimalen, g.max), g.verwacht)
        << g.tekst << " " << naam(g.soort);
}

// --- Validation ---

TEST(ValueKinds, FieldCheckCodes) {
  struct {
    std::string tekst;
    TvalType soort;
    int verwacht;
  } gevallen[] = {
      {"12,5", valInt, 5},
      {"-1", valPosInt, 4},
      {"-1,5", valPosInt, 5},          // the comma check comes last
      {"-1,5", valPosExt, 4},
      {"-1,5", valExt, 0},
      {"-3000000000", valPosInt, 4},   // the sign overrules the range
      {"3000000000", valInt, 7},
      {"2147483647", valInt, 0},
      {"-2147483647", valInt, 0},
      {"-2147483648", valInt, 7},
      {"3000000000", valInt64, 0},
      {"3000000000", valPosInt64, 0},
      {"-1", valPosInt64, 4},
      {"1,0", valInt64, 5},
      {"1.000", valPosInt, 5},         // thousands points are not read
      {"abc", valExt, 5},
      {"1e3", valPosInt, 0},
      {" 12 ", valPosInt, 0},
      {"", valPosInt, 0},
      {"  /  /  ", valDatum, 0},
      {"  /  /    ", valDatumEE, 0},
      {"  /  -  /  ", valPeriode, 0},
      {"/  /", valPosInt, 0},          // the trimmed masks pass everywhere
      {"31/02/21", valDatum, 2},
      {"1-5-21", valDatum, 0},
      {"31/02/2021", valDatumEE, 9},
      {"01/05/2021", valDatumEE, 0},
      {"1/3-10/5", valPeriode, 0},
      {"10/5-1/3", valPeriode, 6},
      {"1/1", valPeriode, 3},
      {"32/1-1/2", valPeriode, 3},
      {"wat dan ook", valTekst, 0},
      {"x", valJN, 0},
      {"abc", valJaarStr, 0},
      {"abc", valReal_, 0},
      {"abc", valPerc_, 0},
  };
  // Codes as traced here: a minus on a positive kind gives 4, and a comma, a point or unreadable
  // text on a whole kind gives 5. The 32-bit range is symmetric: -2147483647 passes and
  // -2147483648 gives 7. Text kinds, years as text, valReal_ and valPerc_ always give 0.
  for (const auto& g : gevallen) EXPECT_EQ(ControleerVeldTekst(g.tekst, g.soort), g.verwacht) << g.tekst << " " << naam(g.soort);
}

// --- Text to typed value and back ---

TEST(ValueKinds, TextToTypedValue) {
  // Captures reports made during the test; valid input must make none.
  test::ScopedReportRecorder fake;
  TWaardeRec r;

  (void)StringToType("21", valJaarInt, 0, r);
  EXPECT_EQ(r.Soort, valJaarInt);
  EXPECT_EQ(r.IntWaarde, 2021);
  (void)StringToType("30", valJaarInt, 0, r);
  EXPECT_EQ(r.IntWaarde, 1930);
  (void)StringToType("29", valJaarInt, 0, r);
  EXPECT_EQ(r.IntWaarde, 2029);
  (void)StringToType("21", valPosInt, 0, r);
  EXPECT_EQ(r.IntWaarde, 21);
  (void)StringToType("e 1.234", valInt, 0, r);
  EXPECT_EQ(r.IntWaarde, 1234);
  (void)StringToType("-", valInt, 0, r);
  EXPECT_EQ(r.IntWaarde, 0);
  (void)StringToType("-2147483647", valInt, 0, r);
  EXPECT_EQ(r.IntWaarde, -2147483647);

  (void)StringToType("4.321,567", valExt, 2, r);
  EXPECT_EQ(r.Soort, valExt);
  EXPECT_EQ(r.ExtWaarde, 4321.57L);
  (void)StringToType("-0,125", valPercExt, 2, r);
  EXPECT_EQ(r.ExtWaarde, -0.13L);  // half away from zero
  (void)StringToType("12,5%", valPosExt, 0, r);
  // The percent sign is dropped and, with 0 decimals, 12,5 rounds away from zero to 13.
  EXPECT_EQ(r.ExtWaarde, 13.0L);

  (void)StringToType("9.223.372.036.854.775.807", valInt64, 0, r);
  EXPECT_EQ(r.Int64Waarde, 9223372036854775807LL);
  (void)StringToType("-12", valPosInt64, 0, r);
  EXPECT_EQ(r.Int64Waarde, -12);

  (void)StringToType("  Ja ", valJN, 0, r);
  EXPECT_EQ(r.Soort, valJN);
  EXPECT_EQ(r.Tekst, "j");
  (void)StringToType("   ", val1KarStr, 0, r);
  EXPECT_EQ(r.Tekst, "");
  (void)StringToType("  Één  "_w, valTekstMetAcc, 0, r);
  EXPECT_EQ(r.Tekst, "Één"_w);
  (void)StringToType(std::string(300, 'x'), valTekst, 0, r);
  EXPECT_EQ(r.Tekst, std::string(255, 'x'));

  (void)StringToType("1-5-21", valDatum, 0, r);
  EXPECT_EQ(r.Tekst, "010521");
  (void)StringToType("1-5-21", valDatumEE, 0, r);
  EXPECT_EQ(r.Tekst, "01052021");
  (void)StringToType("31/02/21", valDatum, 0, r);
  EXPECT_EQ(r.Tekst, "");
  (void)StringToType("21", valJaarStr, 0, r);
  EXPECT_EQ(r.Tekst, "2021");
  (void)StringToType("1/3-10/5", valPeriode, 0, r);
  EXPECT_EQ(r.Tekst, "0103-1005");

  EXPECT_TRUE(fake->rapporten.empty());
}

TEST(ValueKinds, TextToTypedValueKeepsOnlyTheMemberOfTheKind) {
  TWaardeRec r;
  r.Tekst = "oud";
  r.IntWaarde = 7;
  r.ExtWaarde = 7;
  r.Int64Waarde = 7;
  (void)StringToType("12", valInt64, 0, r);
  TWaardeRec verwacht;
  verwacht.Soort = valInt64;
  verwacht.Int64Waarde = 12;
  // Every member but the one of the new kind is cleared, so stale text and numbers do not survive.
  EXPECT_EQ(r, verwacht);

  // The unsupported kinds only set the kind.
  (void)StringToType("12", valReal_, 2, r);
  verwacht = TWaardeRec{};
  verwacht.Soort = valReal_;
  EXPECT_EQ(r, verwacht);
}

TEST(ValueKinds, ConversionErrorStoresZeroAndSaysSo) {
  struct {
    std::string tekst;
    TvalType soort;
    std::string gemeld;
  } gevallen[] = {
      {"3.000.000.000", valInt, "3000000000"},
      {"1-2", valPosInt, "1-2"},
      {"--5", valInt64, "--5"},
      {"99999999999999999999", valPosInt64, "99999999999999999999"},
      {"1,2,3", valExt, "1,2,3"},
      {"-5", valJaarInt, "19-5"},
  };
  for (const auto& g : gevallen) {
    test::ScopedReportRecorder fake;
    TWaardeRec r;
    r.IntWaarde = 9;
    // IntWaarde was set to 9 beforehand, so finding zero proves the failure path wrote it. The
    // reason quotes the text after thousands points are removed and after a year gets its century
    // prefix, so "-5" as a year is reported as "19-5".
    const TUitkomst u = StringToType(g.tekst, g.soort, 2, r);
    EXPECT_EQ(r.Soort, g.soort);
    EXPECT_EQ(r.IntWaarde, 0);
    EXPECT_EQ(r.ExtWaarde, 0);
    EXPECT_EQ(r.Int64Waarde, 0);
    EXPECT_EQ(u.Reden(), "Conversiefout in StringToType: " + g.gemeld);
    EXPECT_TRUE(fake->rapporten.empty()) << "the caller shows it";
  }
}

TEST(ValueKinds, TypedValueToText) {
  // Builds a record of one kind and lets a lambda set the member under test.
  auto met = [](TvalType s, auto zet) {
    TWaardeRec r;
    r.Soort = s;
    zet(r);
    return r;
  };
  // 1e-9 rounds to zero at 2 decimals and is stored as empty text, like a true zero.
  EXPECT_EQ(MaakTypeToStr(met(valExt, [](TWaardeRec& r) { r.ExtWaarde = 0.000000001L; }), 2), "");
  EXPECT_EQ(MaakTypeToStr(met(valInt, [](TWaardeRec& r) { r.IntWaarde = 0; }), 0), "");
  EXPECT_EQ(MaakTypeToStr(met(valInt, [](TWaardeRec& r) { r.IntWaarde = -1234; }), 0), "-1234");
  EXPECT_EQ(MaakTypeToStr(met(valExt, [](TWaardeRec& r) { r.ExtWaarde = 4321.5L; }), 2), "4321,50");
  EXPECT_EQ(MaakTypeToStr(met(valPercExt, [](TWaardeRec& r) { r.ExtWaarde = 12.345L; }), 0), "12");
  EXPECT_EQ(MaakTypeToStr(met(valPosInt64, [](TWaardeRec& r) { r.Int64Waarde = 0; }), 0), "");
  EXPECT_EQ(MaakTypeToStr(met(valInt64, [](TWaardeRec& r) { r.Int64Waarde = -5000000000LL; }), 0), "-5000000000");
  // Text kinds are trimmed.
  EXPECT_EQ(MaakTypeToStr(met(valDatum, [](TWaardeRec& r) { r.Tekst = " 010521 "; }), 0), "010521");
  EXPECT_EQ(MaakTypeToStr(met(valJN, [](TWaardeRec& r) { r.Tekst = "j"; }), 0), "j");
  EXPECT_EQ(MaakTypeToStr(met(valPerc_, [](TWaardeRec& r) { r.ExtWaarde = 5; }), 0), "");
  // A NaN gives empty text instead of a number.
  EXPECT_EQ(MaakTypeToStr(met(valExt, [](TWaardeRec& r) { r.ExtWaarde = std::numeric_limits<Extended>::quiet_NaN(); }), 2), "");
}

namespace {
// Fills all three number members; the text stays empty.
TWaardeRec metWaarde(TvalType soort, Integer i, Extended e = 0, Int64 i64 = 0) {
  TWaardeRec r;
  r.Soort = soort;
  r.IntWaarde = i;
  r.ExtWaarde = e;
  r.Int64Waarde = i64;
  return r;
}
}  // namespace

TEST(ValueKinds, NumbersSurviveTheRoundOfACell) {
  // Shown, put into the editor, checked and read back: the value does not change.
  struct {
    TvalType soort;
    Integer decimalen;
    Integer breedte;
    TWaardeRec waarde;
  } gevallen[] = {
      {valPosInt, 0, 9, metWaarde(valPosInt, 7654321)},
      {valInt, 0, 11, metWaarde(valInt, -2147483647)},
      {valJaarInt, 0, 4, metWaarde(valJaarInt, 2021)},
      {valExt, 2, 11, metWaarde(valExt, 0, -1234567.89L)},
      {valPercExt, 3, 6, metWaarde(valPercExt, 0, 12.5L)},
      {valPosExt, 0, 11, metWaarde(valPosExt, 0, 1000)},
      {valInt64, 0, 18, metWaarde(valInt64, 0, 0, -1234567890123LL)},
  };
  for (const auto& g : gevallen) {
    const std::string weergave =
        MaakWeergaveTekst(MaakTypeToStr(g.waarde, g.decimalen), false, g.decimalen, "e", true, g.breedte, g.soort);
    const std::string invoer = MaakInvoerTekst(weergave, "", g.soort, g.decimalen, g.breedte);
    EXPECT_EQ(LaatsteOngeldigTeken(invoer, "", g.soort), 0) << invoer;
    EXPECT_EQ(ControleerVeldTekst(invoer, g.soort), 0) << invoer;
    TWaardeRec terug;
    (void)StringToType(invoer, g.soort, g.decimalen, terug);
    // The record comparison covers all members, so a value landing in the wrong member fails too.
    EXPECT_EQ(terug, g.waarde) << naam(g.soort) << " shown as '" << weergave << "', edited as '" << invoer << "'";
  }
}

// --- Stored forms of dates and periods ---

TEST(ValueKinds, PeriodToStoredForm) {
  struct {
    std::string tekst, verwacht;
  } gevallen[] = {
      {"1/1-31/12", "0101-3112"},
      {"0101 3112", "0101-3112"},
      {"01013112", "0101-3112"},
      {"1.3-10.5", "0103-1005"},       // any non-digit separates, as in the check
      {"1/1-1/2 5", "0101-0102"},      // a word beyond the period stays out
      {"1/1-1/2 2021", "0101-0102"},
      {"", ""},
      {"  /  -  /  ", ""},
      // Not a period: the words are taken as they come.
      {"101/3112", "1001-3112"},
      {"512/3112", "0512-3112"},
      {"1/1", "0101"},
      {"123456789", "123456789"},
  };
  // Day and month are padded to two digits and joined by "-"; an empty text or the bare mask gives
  // empty text.
  for (const auto& g : gevallen) EXPECT_EQ(PeriodeNaarOpslag(g.tekst), g.verwacht) << g.tekst;
}

TEST(ValueKinds, DateToStoredForm) {
  // A short year stays two digits in valDatum; valDatumEE gets a century, 30 going to 19.
  EXPECT_EQ(DatumNaarOpslag("3/2/29", valDatum), "030229");
  EXPECT_EQ(DatumNaarOpslag("3/2/30", valDatumEE), "03021930");
  EXPECT_EQ(DatumNaarOpslag("0105 21", valDatumEE), "01052021");
  // Without a year no date is stored.
  EXPECT_EQ(DatumNaarOpslag("12/5", valDatum), "");
  EXPECT_EQ(DatumNaarOpslag("  /  /  ", valDatum), "");
  EXPECT_EQ(DatumNaarOpslag("21", valJaarStr), "2021");
  EXPECT_EQ(DatumNaarOpslag("31", valJaarStr), "1931");
  // Thousands points are dropped before the year is read.
  EXPECT_EQ(DatumNaarOpslag("2.021", valJaarStr), "2021");
}

TEST(ValueKinds, EmptyRecord) {
  TWaardeRec r;
  EXPECT_EQ(r.Soort, val1KarStr);
  EXPECT_EQ(r.Tekst, "");
  EXPECT_EQ(r.IntWaarde, 0);
  EXPECT_EQ(r.ExtWaarde, 0);
  EXPECT_EQ(r.Int64Waarde, 0);
  r.Soort = valExt;
  r.ExtWaarde = 3;
  // 256 characters are cut to MaxTekstLengte.
  r.ZetTekst(std::string(256, 'a'));
  EXPECT_EQ(r.Tekst.size(), TWaardeRec::MaxTekstLengte);
  // Wis returns every member to its default.
  r.Wis();
  EXPECT_EQ(r, TWaardeRec{});
}
