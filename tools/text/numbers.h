#pragma once
// Numbers in the Dutch way: rounding to whole euros, comparison within a
// tolerance, number texts with a decimal comma and thousands points, and the
// guilder/euro conversion of amount texts. Texts are Windows-1252.
//
// The Dutch formats are constants here; nothing in this file reads or changes
// a global locale, so the routines give the same text on every machine.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/core/number_types.h"

namespace vyn {

// The thousands point and the decimal comma of the Dutch number texts.
inline constexpr char DuizendPunt = '.';
inline constexpr char DecimaleKomma = ',';

// The tolerance of IsGelijk. Write comparands as long double literals
// (0.00000001L): a double literal is not the same number.
inline constexpr Extended GelijkMarge = 1e-8L;

// --- Rounding and comparison ---

// Nearest whole number, halves toward plus infinity (2.5 -> 3, -2.5 -> -2).
// Raises EIntOverflow beyond +-2147483647 or for a NaN.
Integer RondAf(Extended x);
// Truncates toward zero after moving 1e-8 away from zero (7.999999995 -> 8).
// Raises EIntOverflow beyond +-2147483647 or for a NaN.
Integer KapAf(Extended x);
bool IsGelijk(Extended a, Extended b);
bool BinnenMarge(Extended marge, Extended a, Extended b);

// --- Number texts ---

std::string IntNaarTekst(Integer waarde);
std::string IntMetVoorloopNullen(Integer waarde, Integer breedte);
// The trimmed text as a whole number. On failure false, and waarde is the
// 1-based position of the first character that does not belong to it.
bool TekstNaarIntOk(std::string_view tekst, Integer& waarde);
// The text (not trimmed: a trailing space makes it invalid) as a whole number; 0 when it is none.
Integer TekstNaarInt(std::string_view tekst);
// The digits before the first ',' or '.', other characters skipped, negative
// when the text starts with '-'. Raises EConvertError when they do not fit.
Int64 TekstNaarInt64(std::string_view tekst);
// Sign, digits, optional ',' with digits, optional exponent; no thousands
// points. Raises EConvertError for anything else.
Extended TekstNaarExt(std::string_view tekst);
// A text with '.' as decimal point (digits and the point only).
Extended PuntTekstNaarExt(std::string_view tekst);

// Fixed notation with the given decimals and decimal separator: 18 significant
// digits first, then the last decimal rounded half away from zero.
std::string ExtNaarTekstMetScheiding(Integer decimalen, char scheiding, Extended x);
// Fixed notation right-justified in the width, "," for the point, at most 15 characters.
std::string ExtNaarKorteTekst(std::uint8_t breedte, std::uint8_t decimalen, Extended x);
// Right-justified with thousands points; unchanged when the width leaves no room.
std::string IntMetPunten(Integer waarde, Integer breedte);
std::string Int64MetPunten(Integer breedte, Int64 waarde);
// Grouped number, with the prefix and a space in front when a prefix is given.
std::string Int64MetPrefix(std::string_view prefix, Int64 waarde);
// "7654321.5" -> "7.654.321,5".
std::string ZetScheidingstekens(std::string_view tekst);

// --- Minimum and maximum ---

Integer Grootste(Integer a, Integer b);
Integer Kleinste(Integer a, Integer b);
Integer NietNegatief(Integer a);
Extended GrootsteExt(Extended a, Extended b);  // a when equal
Extended KleinsteExt(Extended a, Extended b);  // b when equal

// --- Currency ---

// Empty stays empty; a text that is no number comes back unchanged.
std::string EuroNaarGulden(std::string_view bedrag, Integer decimalen);
std::string GuldenNaarEuro(std::string_view bedrag, Integer decimalen);

}  // namespace vyn
