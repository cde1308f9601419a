#pragma once
// Dates and periods as texts of digits: ddmmyyyy, ddmmyy, ddmm and ddmm-ddmm.
//
// Each routine keeps its own century for a two-digit year, as callers and
// stored files expect:
//   DatumWinOk, JaarVierCijfers (EeuwVanJaar)  00-29 -> 20yy, else 19yy
//   DagNummer                                  00-19 -> 20yy, else 19yy
//   DatumVoluit                                00-79 -> 20yy, else 19yy
//   DatumOk                                    always 20yy (leap-year test only)
//   TekstNaarDatumTijd                         20yy, or 19yy when 20yy lies more
//                                              than 4 years beyond this year
#include <cstdint>
#include <string>

#include "tools/core/clock.h"
#include "tools/core/value_kind.h"

namespace vyn {

// Month names by number; 0 is empty and 13 is "januari" again.
extern const char* const Maandnamen[14];

bool IsSchrikkeljaar(std::int32_t jaar);

// A valid ddmmyy or ddmmyyyy date: every part exactly its digits.
bool DatumOk(const std::string& tekst);

// Day number counted from 1 January 1600 = 0; 0 for an invalid text.
std::int32_t DagNummer(const std::string& tekst);

// Characters 3-4 as a whole number, 0 when they are none.
std::int32_t MaandNummer(const std::string& tekst);
// The month name of characters 3-4; throws std::out_of_range for a number
// outside 0..13.
std::string MaandNaam(const std::string& tekst);

// "5 maart 2021".
std::string DatumVoluit(const std::string& tekst);

// Sort key: ddmm -> mmdd, ddmmyy -> yymmdd, ddmmyyyy -> yyyymmdd; other texts
// are their own key. Both texts of DatumEerder must have the same form.
std::string DatumSleutel(const std::string& tekst);
bool DatumEerder(const std::string& a, const std::string& b);

// dd<sep>mm<sep>yy(yy); empty for an empty text.
std::string DatumMetScheiding(const std::string& tekst, char scheiding);

// Years between two ddmmyyyy dates: mode "j" counts whole calendar years, both
// ends included; any other mode counts months as twelfths.
long double PeriodeInJaren(const std::string& van, const std::string& tot, const std::string& modus);

// Today as ddmmyyyy and ddmmyy, the time of day as hhnn (read from the clock).
std::string Vandaag();
std::string VandaagKort();
std::string TijdNu();

// Formats a moment with the Windows date-time codes that stored formats use,
// case-insensitive: d dd m mm yy yyyy h hh n nn s ss z zzz ("m" right after an
// hour code means minutes). Text in '...' or "..." is copied without the quotes,
// "/" becomes the date separator "-" and ":" the time separator ":"; every other
// character is copied. Values below 0.1 give an empty text.
std::string DatumTijdTekst(const std::string& formaat, TDateTime waarde);

// A date text (8 or 6 digits among other characters) and a time text (4, 6 or
// 9 digits) to a moment. Throws EConvertError "ongeldige datum" or
// "ongeldige tijd" for a wrong number of digits, and for an impossible date or time.
TDateTime TekstNaarDatumTijd(const std::string& datum, const std::string& tijd);

// "20" for a first year digit 0, 1 or 2, else "19".
std::string EeuwVanJaar(char eersteCijfer);
// A year text made four digits long.
std::string JaarVierCijfers(const std::string& jaar);

// Checks a typed date of kind valDatum or valDatumEE and rewrites it to
// dd/mm/yy or dd/mm/yyyy. On false the text is unchanged.
bool DatumWinOk(std::string& tekst, TvalType soort);

// Checks a typed period and rewrites it to dd/mm-dd/mm. On false the text is
// unchanged and foutSoort is 0 (not a period) or 1 (the end lies before the start).
bool PeriodeWinOk(std::string& tekst, std::uint8_t& foutSoort);

}  // namespace vyn
