#pragma once
// Names of persons, postcodes, e-mail addresses and nine-digit numbers.
// Texts are Windows-1252.
#include <string>
#include <string_view>
#include <vector>

#include "tools/text/strings.h"

namespace vyn {

// The name prefixes (van, de, ter, ...), compared without regard to case.
extern const std::vector<std::string> Voorvoegsels;

// Splits a full name into first names (or initials), prefix and surname.
// "Jansen, Piet" is read as "Piet Jansen". First names and prefix are cut to
// maxLengte; the surname is not cut.
void SplitsNaam(const std::string& naam, std::string& voornamen, std::string& voorvoegsel, int maxLengte,
                std::string& achternaam);
// SplitsNaam with every result cut to 50 characters. Note the order: the
// maximum length comes last here.
void SplitsNaamKort(const std::string& naam, std::string& voornamen, std::string& voorvoegsel,
                    std::string& achternaam, int maxLengte);

bool IsVoorvoegsel(std::string_view woord);
// Adds every maximal run of characters outside the separator set to the list.
void SplitsWoorden(std::string_view tekst, std::vector<std::string>& lijst, const TekenSet& scheiding);
// A word with a "." or of one character.
bool IsInitiaal(std::string_view woord);
// First names, prefix and surname joined by spaces; an empty prefix is left out.
std::string VoegNaamSamen(const std::string& voornamen, const std::string& voorvoegsel,
                          const std::string& achternaam);

// Loose comparison: accents folded, lower case, only a-z and 0-9 kept.
std::string NaamVergelijkVorm(std::string_view naam);
bool NamenGelijk(std::string_view a, std::string_view b);
// The form of a occurs in the form of b; false when either form is empty.
bool NaamBevat(std::string_view a, std::string_view b);

// Postcode: four digits (the first not 0) and two capital letters.
bool PostcodeOk(std::string_view tekst);
// "1234ab" -> "1234 AB"; no valid postcode: upper case with only 0-9 and A-Z.
// Only the first 15 characters of the text count.
std::string PostcodeNormaal(std::string_view tekst);

bool EmailOk(std::string_view tekst);

// Only the digits, filled with "0" on the left to nine. Here and in
// FiNummerOpmaak only the first 15 characters of the text count.
std::string FiNummerNormaal(std::string_view tekst);
// "dddd dd ddd"; an empty text gives eleven spaces.
std::string FiNummerOpmaak(std::string_view tekst);
// "......ddd": only the last three digits show.
std::string FiNummerAfgeschermd(std::string_view tekst);
// A message reference: number, "-", sequence in two digits, "-", suffix.
std::string MaakKenmerk(std::string_view nummer, int volgnummer, std::string_view achtervoegsel);

}  // namespace vyn
