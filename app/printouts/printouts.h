#pragma once
// The three printouts of the return, each one job of the print-line engine on
// the output kind and file set beforehand (UitvoerSoort, UitvoerBestand).
namespace vyn {

// The return form ("Aangiftebiljet").
void DrukAangifte();
void GenereerAangifte();

// The calculation, with the business-succession aids when metAids.
extern bool MetRekenhulpen;
void DrukBerekening(bool metAids);
void GenereerBerekening();
void PrintVrijstellingUitleg();
void PrintRekenhulpen();

// The list of earlier gifts ("Eerdere schenkingen").
void DrukHistorie();
void GenereerHistorie();

}  // namespace vyn
