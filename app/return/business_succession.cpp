// Business-succession relief (BOR) on the return's business-succession data.
#include "app/return/checked_amounts.h"
#include "app/return/return_data.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"
#include "tools/text/numbers.h"

namespace vyn {

bool BorBezitseis = false;
bool BorRentedragend = false;

namespace {

using bedrag::NaarBoven;
using bedrag::Som;
using bedrag::Verschil;

// Slots by byte offset: D the stored data, W the working values, Ja a yes-answer.
int32_t D(int offset) { return BedrijfsopvolgingData.Bedrag(offset); }
void ZetD(int offset, int32_t waarde) { BedrijfsopvolgingData.Bedrag(offset) = waarde; }
int32_t W(int offset) { return BedrijfsopvolgingWerk.Bedrag(offset); }
void ZetW(int offset, int32_t waarde) { BedrijfsopvolgingWerk.Bedrag(offset) = waarde; }
bool Ja(int antwoord) { return AangifteAntwoorden.Antwoord(antwoord).Waarde() == "j"; }

// amount x fraction, as extended
long double Deel(int32_t bedrag, double fractie) { return static_cast<long double>(bedrag) * fractie; }

}  // namespace

int32_t BerekenBORVrijstelling() {
  const int32_t drempel = JaarParameters.BorDrempel;
  const int32_t waarde = D(52);
  ZetD(116, NietNegatief(Verschil(D(48), waarde)));
  if (waarde <= drempel) {
    ZetD(120, waarde);
    ZetD(124, 0);
  } else {
    ZetD(120, drempel);
    ZetD(124, NaarBoven(static_cast<long double>(Verschil(waarde, drempel)) * JaarParameters.BorFactor));
  }
  return Som(Som(D(116), D(120)), D(124));
}

void BerekenBedrijfsopvolging() {
  // 1. the acquired part less what was taken off it
  ZetD(8, Verschil(D(0), D(4)));
  ZetD(28, D(8));
  ZetW(28, 0);
  BorBezitseis = false;
  BorRentedragend = false;

  // 2, 3.
  if (Ja(31)) ZetW(28, NaarBoven(Deel(D(24), Verhouding(D(8), D(0)))));
  if (Ja(32)) BorBezitseis = true;

  // 4, 5. the business value with permitted investments; the larger whole-business value rules
  const bool beleggingenToegestaan = Ja(20);
  int32_t toegestaan = 0;
  ZetW(76, BedrijfsvermogenMetBeleggingen(D(92), D(96), beleggingenToegestaan, toegestaan));
  ZetD(156, toegestaan);
  ZetD(52, Som(W(76), D(32)));
  ZetD(144, D(92));
  ZetD(140, D(52));
  ZetW(100, NietNegatief(Verschil(D(92), D(96))));
  ZetD(100, D(156));

  ZetW(80, 0);
  ZetD(160, 0);
  ZetD(48, 0);
  if (D(88) > D(92)) {
    ZetW(80, BedrijfsvermogenMetBeleggingen(D(88), D(96), beleggingenToegestaan, toegestaan));
    ZetD(160, toegestaan);
    ZetD(48, Som(W(80), D(32)));
    ZetD(144, D(88));
    ZetD(140, D(48));
    ZetW(100, NietNegatief(Verschil(D(88), D(96))));
    ZetD(100, D(160));
  }

  // 6, 7.
  ZetD(104, Verschil(D(96), D(100)));
  ZetD(56, BerekenBORVrijstelling());

  // 8. the acquired part of the investments
  const double r1 = Verhouding(D(0), D(144));
  ZetW(60, bedrag::Afgerond(Deel(D(96), r1)));
  ZetW(4, bedrag::Afgerond(Deel(D(104), r1)));
  ZetW(64, Verschil(W(60), W(4)));
  ZetW(96, Verschil(D(0), W(60)));

  // 9. the acquired part of the asset made available
  const double r2 = Verhouding(D(36), D(40));
  ZetD(12, NaarBoven(Deel(D(32), r2)));
  ZetD(20, Verschil(D(12), D(16)));

  // 10, 11.
  ZetW(72, Som(W(96), W(64)));
  ZetD(132, Som(W(72), D(12)));
  const double r3 = Verhouding(D(132), D(140));
  int32_t delen = 0;
  int32_t geheel = 0;
  VerhoudingTienduizendsten(delen, geheel, D(132), D(140));
  ZetD(68, delen);
  ZetD(72, geheel);
  ZetD(60, NaarBoven(Deel(D(48), r3)));
  ZetD(64, NaarBoven(Deel(D(52), r3)));

  // 12, 13. forgiveness and deferral need the holding requirement
  ZetW(128, 0);
  ZetD(164, 0);
  ZetD(76, 0);
  ZetW(84, 0);
  if (BorBezitseis) {
    if (Ja(18) || Ja(19)) {
      BorRentedragend = true;
      ZetD(28, Som(D(8), D(20)));
      ZetW(128, Kleinste(D(28), D(132)));
    }
    if (Ja(18)) {
      ZetD(164, NaarBoven(Deel(D(56), r3)));
      ZetD(76, Kleinste(D(164), W(128)));
      ZetW(84, NaarBoven(Deel(D(56), Verhouding(W(72), D(140)))));
    }
  }

  // 14, 15, 16. the part under interest-bearing deferral
  ZetD(148, Verschil(W(128), D(76)));
  ZetD(152, 0);
  ZetD(172, 0);
  if (Ja(19)) {
    ZetD(172, Verschil(D(132), D(164)));
    ZetD(152, NietNegatief(Kleinste(D(172), D(148))));
  }
  if (Som(D(164), D(152)) == 0) BorRentedragend = false;

  // 17, 18. the latent income tax
  ZetW(120, NietNegatief(Verschil(Verschil(D(0), D(4)), W(84))));
  ZetW(124, NaarBoven(Deel(D(24), Verhouding(W(120), D(0)))));
  if (BorBezitseis && Ja(18)) ZetW(28, D(168) > 0 ? D(168) : W(124));

  // 19.
  ZetW(40, bedrag::Heel(static_cast<long double>(Verschil(D(0), D(44))) * 0.0625L + 0.999L));
}

}  // namespace vyn
