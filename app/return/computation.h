#pragma once
// The gift-tax computation: reads the return's data blocks and writes every result back into
// them. Run after every accepted entry, after a file is read and before the warnings; the
// screens, printouts and filing read the results from the blocks.
#include <cstdint>
#include <string>
#include <string_view>

namespace vyn {

// Results of the scan of the earlier gifts; 0 when nothing was found. Records are numbered 1..20.
extern int32_t& AantalMetDatum;     // records with a gift date, later ones included
extern int32_t& LaatsteEenmalig;    // last record before the gift with a one-time exemption ("e")
extern int32_t& LaatsteAanvullend;  // the same for the supplementary exemption ("a")
extern int32_t& LaatsteWoning;      // the same for the own-home exemption ("w")
extern int32_t& WoningEerste;       // of the first two own-home records before the gift: the earlier year
extern int32_t& WoningTweede;       // ... and the other one

// The two deferral taxes of the last BerekenBelasting: the tariff on the deferral base and on
// that base less the conserved value; 0 when no deferral was asked.
extern int32_t& UitstelBelasting1;
extern int32_t& UitstelBelasting2;

// Computes the whole return.
void BerekenAangifte();

// One pass over the return with the current gross-up (amount 280).
void BerekenOnderdelen();

// Exemptions and tariff applied to a gross amount; returns the tariff tax.
int32_t BerekenBelasting(int32_t bruto);

// Tariff group (0 exempt, 1, 2), exemption, statutory amount and surcharge of the exemption code
// (answer 12).
void BepaalVrijstelling(int32_t& groep, int32_t& vrijstelling, int32_t& wettelijk, int32_t& toeslag);

// What remains of the one-time and own-home exemptions after the earlier gifts (amounts 276, 356).
void BerekenRestantVrijstelling();

// Code b: the one-time exemption when the gifts of the year fall on both sides of the age window;
// writes it into amount 20 and returns true, or leaves amount 20 alone and returns false.
bool VerdeelEenmaligeVrijstelling(int32_t eerdereWaarde, int32_t dezeWaarde);

// Finds the earlier gifts that matter for this one and sums those of the same calendar year.
void ScanEerdereSchenkingen();

// Takes the parameters of the year of the gift date (2021 when there is none).
void ZetJaarUitSchenking();

// Answer 12 is an own-home code: "h", "i" or "j".
bool IsEigenWoningCode();

// No own-home gift was made before this one.
bool GeenEerdereWoningSchenking();

// The description of an exemption code.
std::string VrijstellingOmschrijving(std::string_view code);

}  // namespace vyn
