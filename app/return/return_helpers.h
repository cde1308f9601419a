#pragma once
// Lines and codes built from the return's data blocks.
#include <string>
#include <string_view>

namespace vyn {

class TAangifteTeksten;

// Full names of the persons of the return.
std::string NaamOntvanger(const TAangifteTeksten& teksten);
std::string NaamSchenker(const TAangifteTeksten& teksten);
std::string NaamAangever(const TAangifteTeksten& teksten);
std::string NaamContactpersoon(const TAangifteTeksten& teksten);

// "street number" and " addition" when there is one.
std::string AdresRegel(std::string_view straat, std::string_view huisnummer, std::string_view toevoeging);
std::string AdresContactpersoon(const TAangifteTeksten& teksten);
// Postcode, two spaces, city of the contact person.
std::string PostcodePlaatsContactpersoon(const TAangifteTeksten& teksten);

// Vocabulary of a few text fields; each compares in upper case (a to z only).
bool VerwantschapOk(std::string_view tekst);
bool RechtsvormOk(std::string_view tekst);
// 1 for the ordinary kinds of other assets, 2 for usufruct, 0 otherwise.
int SoortZaakCode(std::string_view tekst);
// The short code of a kind of other assets typed as a part of its name (at least 5 characters).
std::string SoortZaakAfkorting(std::string_view tekst);
// "obl", "abg", "anb" or "ovg" for the kind of securities, else empty.
std::string EffectenSoortCode(std::string_view tekst);
bool EffectenSoortOk(std::string_view tekst);
// An empty country code or "NLD" (only the first three characters count).
bool IsNederlandCode(std::string_view code);
// The recipient's birth date is known and the relationship is "other" or a former partner.
bool OntvangerIsOverig(const TAangifteTeksten& teksten);

// RsinOk, the eleven-test of a BSN or RSIN, is in tools/text/fiscal_numbers.h.

}  // namespace vyn
