#pragma once
// The gift-tax computation: reads the return's data blocks and writes every result back into
// them. Run after every accepted entry, after a file is read and before the warnings; the
// screens, printouts and filing read the results from the blocks.
#include <cstdint>
#include <string>
#include <string_view>

namespace vyn {

class TAangifte;

// Computes the whole return.
void BerekenAangifte(TAangifte& aangifte);

// One pass over the return with the current gross-up (amount 280).
void BerekenOnderdelen(TAangifte& aangifte);

// Exemptions and tariff applied to a gross amount; returns the tariff tax.
int32_t BerekenBelasting(TAangifte& aangifte, int32_t bruto);

// Tariff group (0 exempt, 1, 2), exemption, statutory amount and surcharge of the exemption code
// (answer 12).
void BepaalVrijstelling(TAangifte& aangifte, int32_t& groep, int32_t& vrijstelling, int32_t& wettelijk,
                        int32_t& toeslag);

// What remains of the one-time and own-home exemptions after the earlier gifts (amounts 276, 356).
void BerekenRestantVrijstelling(TAangifte& aangifte);

// Code b: the one-time exemption when the gifts of the year fall on both sides of the age window;
// writes it into amount 20 and returns true, or leaves amount 20 alone and returns false.
bool VerdeelEenmaligeVrijstelling(TAangifte& aangifte, int32_t eerdereWaarde, int32_t dezeWaarde);

// Finds the earlier gifts that matter for this one and sums those of the same calendar year.
void ScanEerdereSchenkingen(TAangifte& aangifte);

// Takes the parameters of the year of the gift date (2021 when there is none).
void ZetJaarUitSchenking(TAangifte& aangifte);

// Answer 12 is an own-home code: "h", "i" or "j".
bool IsEigenWoningCode(const TAangifte& aangifte);

// No own-home gift was made before this one.
bool GeenEerdereWoningSchenking(const TAangifte& aangifte);

// The description of an exemption code.
std::string VrijstellingOmschrijving(std::string_view code);

}  // namespace vyn
