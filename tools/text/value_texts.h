#pragma once
// What a value kind decides for a field: the characters that may be typed, the
// field length, the display text of a stored value, drawing it in a cell, the
// check of a typed text and the conversion between text and typed value.
//
// Three forms of a value: the stored form (dates as digits, periods as
// ddmm-ddmm, yes/no as one letter, numbers with a decimal comma and no
// thousands points), the display form (01/05/2021, 1.234,50, "Ja") and the
// edit form (only allowed characters, no thousands points). Texts are
// Windows-1252; positions are 1-based.
//
// A data-entry cell shows MaakWeergaveTekst(MaakTypeToStr(value)); pasted text
// passes MaakInvoerTekst; on leaving the cell the text is refused when
// LaatsteOngeldigTeken or ControleerVeldTekst is not 0, else read back with
// StringToType.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/core/outcome.h"

#include "tools/text/canvas.h"
#include "tools/text/numbers.h"
#include "tools/core/value_kind.h"
#include "tools/text/value_record.h"

namespace vyn {

// How a number field shows a currency sign.
enum class TValutaDisp : std::uint8_t {
  vdGeen = 0,      // no sign
  vdNormaal = 1,   // the toolkit's sign, ValutaTeken
  vdSpeciaal = 2,  // a sign text of the field itself
};

// The toolkit's currency sign.
inline const std::string ValutaTeken = "e";

// Display texts of an empty date or period.
inline const std::string LeegMaskerPeriode = "  /  -  /  ";
inline const std::string LeegMaskerDatum = "  /  /  ";
inline const std::string LeegMaskerDatumEE = "  /  /    ";

// --- Groups of kinds ---

// valPercReal_, valPosReal_, valReal_ and valPerc_ hold no value and give no text.
bool IsOndersteund(TvalType soort);
// valJaarInt, valPosInt, valInt, valPosInt64, valInt64.
bool IsGeheelGetalSoort(TvalType soort);
// valPercExt, valPosExt, valExt.
bool IsDecimaalSoort(TvalType soort);
bool IsGetalSoort(TvalType soort);
// valInt, valPercExt, valExt, valInt64.
bool IsSoortMetMinteken(TvalType soort);

// The characters that may be typed in a field of the kind that names none of
// its own (none at all for val1KarStr).
const std::string& ToegestaneTekens(TvalType soort);

// --- Length and display ---

// The given length, or the kind's default when it is 0; val1KarStr, valJN,
// valPeriode, valDatumEE, valJaarStr and valJaarInt always have their default.
Integer StandaardVeldLengte(Integer lengte, TvalType soort);
// Number of display characters of a field of the given length.
Integer BerekenWeergaveLengte(TvalType soort, bool metTeken, std::string_view teken, Integer decimalen, Integer lengte);

// Stored text to display text. An empty number is an empty field unless
// toonNul is set.
std::string MaakWeergaveTekst(std::string_view opslag, bool toonNul, Integer decimalen, std::string_view teken,
                              bool metTeken, Integer breedte, TvalType soort);
// Stored number text to display text: thousands points while the width has
// room for them, the decimals filled with zeros, right-justified to breedte + 1.
std::string MaakGetalWeergave(std::string_view opslag, Integer decimalen, TvalType soort, std::string_view teken,
                              bool metTeken, Integer breedte);
// ddmm-ddmm to dd/mm-dd/mm; the empty mask for an empty text; a text that is
// no period is shown as it is.
std::string PeriodeWeergave(std::string_view opslag);
// A date to dd/mm/yy or dd/mm/yyyy by the kind; the empty mask (long or short)
// for an empty text; a text that is no date is shown as it is.
std::string DatumWeergave(std::string_view opslag, bool langMasker, TvalType soort);

// Draws a display text in a cell: numbers right-aligned with the currency sign
// at the left edge (left out when it would touch the number), other texts at
// the left. dy and dx are the margins.
void TekenCelTekst(const std::string& tekst, const TCelRect& rect, ICelCanvas& canvas, std::string_view teken,
                   TValutaDisp tekenSoort, TvalType soort, int dy, int dx);

// --- Typed text ---

// Position of the last character outside the allowed set (toegestaan, or the
// kind's set when it is empty); 0 when all are allowed.
Integer LaatsteOngeldigTeken(std::string_view tekst, std::string_view toegestaan, TvalType soort);
// Display or pasted text to edit text: numbers are read and written again
// (whole kinds rounded, halves to even), other texts keep only allowed
// characters, cut to the room left.
std::string MaakInvoerTekst(std::string_view tekst, std::string_view toegestaan, TvalType soort, Integer decimalen,
                            Integer maxLengte);

// Check codes of a typed text (the grid adds 1 for a character and 8 for a
// value outside the column's limits).
inline constexpr std::uint8_t vcGoed = 0;
inline constexpr std::uint8_t vcDatum = 2;        // valDatum: no date
inline constexpr std::uint8_t vcPeriode = 3;      // no period
inline constexpr std::uint8_t vcNegatief = 4;     // below 0 where only positive numbers are allowed
inline constexpr std::uint8_t vcGeenGetal = 5;    // no number, or decimals in a whole-number field
inline constexpr std::uint8_t vcVolgorde = 6;     // the period ends before it starts
inline constexpr std::uint8_t vcBereik = 7;       // beyond +-2147483647 in a 32-bit field
inline constexpr std::uint8_t vcDatumEE = 9;      // valDatumEE: no date

// The check code of a typed text; 0 also for an empty text and the empty masks.
std::uint8_t ControleerVeldTekst(std::string_view tekst, TvalType soort);

// Text to typed value; the record gets the kind and the value of that kind
// only. A number that cannot be read is stored as 0 and the outcome says so
// ("Conversiefout in StringToType: " and the digits).
TUitkomst StringToType(std::string_view tekst, TvalType soort, Integer decimalen, TWaardeRec& rec);
// Typed value to stored text; zero gives an empty text, numbers get a decimal comma.
std::string MaakTypeToStr(const TWaardeRec& rec, Integer decimalen);
// A typed period to ddmm-ddmm.
std::string PeriodeNaarOpslag(std::string_view tekst);
// A typed date to ddmmyy (valDatum) or ddmmyyyy (valDatumEE), a year to yyyy (valJaarStr).
std::string DatumNaarOpslag(std::string_view tekst, TvalType soort);

}  // namespace vyn
