#pragma once
// The sums of the four calculators of the Extra menu, over each dialog's own
// variables: capitalisation, the let dwelling, latent income tax and transfer
// tax. None of them writes into the return.
#include <cstdint>
#include <string>

#include "tools/paint/colours.h"

namespace vyn {

// --- Capitalisation (on the return's capitalisation record) ---

struct TKapitalisatieGegevens;

// The calculator's own dates, "ddmmyyyy" or empty.
struct TKapitalisatieDatums {
  std::string DatumBerekening;
  std::string Geboortedatum;
};
// With both dates filled the age in `k` is taken from them; then Kapitaliseer.
// True when the age was taken from the dates.
bool RekenKapitalisatie(TKapitalisatieGegevens& k, const TKapitalisatieDatums& datums);
// The age label for a life-dependency code; any other code keeps `huidig`.
std::string LeeftijdLabel(const std::string& code, const std::string& huidig);

// --- Rented dwelling ---

struct TVerhuurdeWoningRekenhulp {
  int32_t Jaar = 0;
  int32_t WOZwaarde = 0;
  int32_t ErfpachtPerJaar = 0;
  std::string Vervreemdingsbeding;  // "j"/"n"
  int32_t WOZnaErfpachtCorr = 0;
  long double PercentageVerhuurd = 0;
  int32_t HuurprijsMaand = 0;
  long double JaarhuurTovWoz = 0;
  int32_t LeegwaardeRatio = 85;
  int32_t WaardeVerhuurd = 0;
  int32_t WaardeWoning100prc = 0;
};
// The calculator's year selects the vacant-value table.
void RekenVerhuurdeWoning(TVerhuurdeWoningRekenhulp& w);

// --- Latent income tax ---

struct TLatentieRekenhulp {
  int32_t Verkrijging = 0;
  int32_t WaaroverLatentie = 0;
  long double Percentage = 0;
  int32_t Vrijstelling = 0;
  int32_t Resultaat = 0;
};
void RekenLatentie(TLatentieRekenhulp& l);

// --- Transfer tax ---

struct TOverdrachtsbelastingRekenhulp {
  int32_t WaardeOnroerend = 0;
  long double Percentage = 0;
  int32_t Vrijstelling = 0;
  int32_t Resultaat = 0;
  int32_t TotaleVerkrijging = 0;
  int32_t Schenkingsvrijstelling = 0;
  int32_t Verrekenbaar = 0;
};
// Not limited at 0: an exemption above the value gives a negative tax.
void RekenOverdrachtsbelasting(TOverdrachtsbelastingRekenhulp& o);

// --- Colours of the calculator dialogs by the main window's scheme letter ---

struct TRekenhulpKleuren {
  TColor Form;
  TColor Paneel;
};
// False for a letter without colours of its own (the designed ones stay).
bool RekenhulpKleuren(char letter, TRekenhulpKleuren& kleuren);

}  // namespace vyn
