// Business-succession relief (BOR) on the return's business-succession data.
#include "app/return/aangifte.h"
#include "app/return/checked_amounts.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"
#include "tools/text/numbers.h"

namespace vyn {

namespace {

using bedrag::NaarBoven;
using bedrag::Som;
using bedrag::Verschil;
namespace bo = BorData;
namespace bw = BorWerk;
namespace aw = Antwoorden;

// amount x fraction, as extended
long double Deel(int32_t bedrag, double fractie) { return static_cast<long double>(bedrag) * fractie; }

// One pass over one return: D the stored data, W the working values, Ja a yes-answer.
class TBedrijfsopvolging {
 public:
  // Holds only a reference: every read and write goes straight into the return's
  // business-succession blocks, its answers and its Berekening, so the return must outlive the
  // pass.
  explicit TBedrijfsopvolging(TAangifte& a) : a_(a) {}
  void Bereken();

 private:
  // D and ZetD address the stored data block by byte offset; W and ZetW do the same on the working
  // block, whose values feed later steps and the tax computation.
  int32_t D(int offset) const { return a_.BedrijfsopvolgingData.Bedrag(offset); }
  void ZetD(int offset, int32_t waarde) { a_.BedrijfsopvolgingData.Bedrag(offset) = waarde; }
  int32_t W(int offset) const { return a_.BedrijfsopvolgingWerk.Bedrag(offset); }
  void ZetW(int offset, int32_t waarde) { a_.BedrijfsopvolgingWerk.Bedrag(offset) = waarde; }
  // Only the exact text "j" counts as yes; an empty, uppercase or any other answer is no.
  bool Ja(int antwoord) const { return a_.AangifteAntwoorden.Antwoord(antwoord).Waarde() == "j"; }

  TAangifte& a_;
};

// Runs steps 1 to 19 in order, each step reading what the earlier ones wrote. Every output is
// reset before it is conditionally set, so a rerun after an answer changes leaves no value from
// the previous pass.
void TBedrijfsopvolging::Bereken() {
  // Bound to the return's Berekening, so the two flags are written into the return itself rather
  // than into a local copy.
  bool& bezitseis = a_.Berekening.BorBezitseis;
  bool& rentedragend = a_.Berekening.BorRentedragend;

  // 1. the acquired part less what was taken off it
  ZetD(bo::SchenkingDeel, Verschil(D(bo::WaardeVerkregenDeel), D(bo::KoopsomVerkregenDeel)));
  // Starts as the acquired part alone; when forgiveness or deferral applies under the holding
  // requirement, step 12 replaces it with that part plus the part of the asset made available.
  ZetD(bo::OndernemingsvermogenInSchenking, D(bo::SchenkingDeel));
  // Stays 0 unless income-tax roll-over is answered yes. In that case it becomes the acquired
  // part's latency scaled by SchenkingDeel over WaardeVerkregenDeel and rounded up, e.g. 10,000 ×
  // 60,000 / 100,000 = 6,000. Step 18 may replace it again.
  ZetW(bw::LatenteBelastingschuld, 0);
  bezitseis = false;
  rentedragend = false;

  // 2, 3.
  if (Ja(aw::DoorschuivenIb))
    ZetW(bw::LatenteBelastingschuld,
         NaarBoven(Deel(D(bo::LatentieVerkregenDeel), Verhouding(D(bo::SchenkingDeel), D(bo::WaardeVerkregenDeel)))));
  // The holding requirement comes from the answer alone and gates steps 12, 13 and 18.
  if (Ja(aw::Bezitseis)) bezitseis = true;

  // 4, 5. the business value with permitted investments; the larger whole-business value rules
  const bool beleggingenToegestaan = Ja(aw::AanmerkelijkBelang);
  // Filled through the out-parameter with the investments allowed into the relief; it is reused by
  // the liquidation branch below.
  int32_t toegestaan = 0;
  ZetW(bw::GoingConcernMetBeleggingen, BedrijfsvermogenMetBeleggingen(D(bo::HeleGoingConcern), D(bo::Beleggingsvermogen),
                                                                      beleggingenToegestaan, toegestaan));
  ZetD(bo::ToegestaanGoingConcern, toegestaan);
  ZetD(bo::GoingConcernWaarde, Som(W(bw::GoingConcernMetBeleggingen), D(bo::TbsWaarde)));
  ZetD(bo::HeleOnderneming, D(bo::HeleGoingConcern));
  ZetD(bo::WaardeOnderneming, D(bo::GoingConcernWaarde));
  ZetW(bw::OndernemingZonderBeleggingen, NietNegatief(Verschil(D(bo::HeleGoingConcern), D(bo::Beleggingsvermogen))));
  ZetD(bo::BeleggingenBOR, D(bo::ToegestaanGoingConcern));

  // The liquidation fields are zeroed first. When the liquidation value does not strictly exceed
  // the going-concern value, they stay zero and the going-concern figures above stand.
  // BerekenBORVrijstelling then floors its liquidation part at 0.
  ZetW(bw::LiquidatieMetBeleggingen, 0);
  ZetD(bo::ToegestaanLiquidatie, 0);
  ZetD(bo::Liquidatiewaarde, 0);
  // When the liquidation value is larger, it overwrites HeleOnderneming, WaardeOnderneming and
  // BeleggingenBOR, so later steps work from the larger value.
  if (D(bo::HeleLiquidatiewaarde) > D(bo::HeleGoingConcern)) {
    ZetW(bw::LiquidatieMetBeleggingen, BedrijfsvermogenMetBeleggingen(D(bo::HeleLiquidatiewaarde), D(bo::Beleggingsvermogen),
                                                                      beleggingenToegestaan, toegestaan));
    ZetD(bo::ToegestaanLiquidatie, toegestaan);
    ZetD(bo::Liquidatiewaarde, Som(W(bw::LiquidatieMetBeleggingen), D(bo::TbsWaarde)));
    ZetD(bo::HeleOnderneming, D(bo::HeleLiquidatiewaarde));
    ZetD(bo::WaardeOnderneming, D(bo::Liquidatiewaarde));
    ZetW(bw::OndernemingZonderBeleggingen,
         NietNegatief(Verschil(D(bo::HeleLiquidatiewaarde), D(bo::Beleggingsvermogen))));
    ZetD(bo::BeleggingenBOR, D(bo::ToegestaanLiquidatie));
  }

  // 6, 7.
  ZetD(bo::BeleggingenNietBOR, Verschil(D(bo::Beleggingsvermogen), D(bo::BeleggingenBOR)));
  // Must come after steps 4 and 5, because it reads GoingConcernWaarde and Liquidatiewaarde as
  // just set.
  ZetD(bo::VrijstellingGeheel, BerekenBORVrijstelling(a_.BedrijfsopvolgingData, a_.Berekening.Parameters));

  // 8. the acquired part of the investments
  const double r1 = Verhouding(D(bo::WaardeVerkregenDeel), D(bo::HeleOnderneming));
  ZetW(bw::BeleggingsvermogenDeel, bedrag::Afgerond(Deel(D(bo::Beleggingsvermogen), r1)));
  ZetW(bw::BeleggingenNietBORDeel, bedrag::Afgerond(Deel(D(bo::BeleggingenNietBOR), r1)));
  ZetW(bw::BeleggingenBORDeel, Verschil(W(bw::BeleggingsvermogenDeel), W(bw::BeleggingenNietBORDeel)));
  ZetW(bw::OndernemingDeelZonderBeleggingen, Verschil(D(bo::WaardeVerkregenDeel), W(bw::BeleggingsvermogenDeel)));

  // 9. the acquired part of the asset made available
  const double r2 = Verhouding(D(bo::TbsTeller), D(bo::TbsNoemer));
  ZetD(bo::TbsWaardeDeel, NaarBoven(Deel(D(bo::TbsWaarde), r2)));
  ZetD(bo::TbsSchenkingDeel, Verschil(D(bo::TbsWaardeDeel), D(bo::TbsKoopsomDeel)));

  // 10, 11.
  ZetW(bw::OndernemingDeel, Som(W(bw::OndernemingDeelZonderBeleggingen), W(bw::BeleggingenBORDeel)));
  ZetD(bo::WaardeOvergedragenDeel, Som(W(bw::OndernemingDeel), D(bo::TbsWaardeDeel)));
  // r3 is the transferred part's share of the business value. The same share is stored as a
  // fraction in ten-thousandths for display.
  const double r3 = Verhouding(D(bo::WaardeOvergedragenDeel), D(bo::WaardeOnderneming));
  int32_t delen = 0;
  int32_t geheel = 0;
  VerhoudingTienduizendsten(delen, geheel, D(bo::WaardeOvergedragenDeel), D(bo::WaardeOnderneming));
  ZetD(bo::DeelTeller, delen);
  ZetD(bo::DeelNoemer, geheel);
  ZetD(bo::LiquidatiewaardeDeel, NaarBoven(Deel(D(bo::Liquidatiewaarde), r3)));
  ZetD(bo::GoingConcernDeel, NaarBoven(Deel(D(bo::GoingConcernWaarde), r3)));

  // 12, 13. forgiveness and deferral need the holding requirement
  ZetW(bw::Inschenking, 0);
  ZetD(bo::VoorwaardelijkeVrijstelling, 0);
  ZetD(bo::VrijstellingBOR, 0);
  ZetW(bw::VrijstellingDeel, 0);
  if (bezitseis) {
    if (Ja(aw::Kwijtschelding) || Ja(aw::UitstelBetaling)) {
      rentedragend = true;
      ZetD(bo::OndernemingsvermogenInSchenking, Som(D(bo::SchenkingDeel), D(bo::TbsSchenkingDeel)));
      ZetW(bw::Inschenking, Kleinste(D(bo::OndernemingsvermogenInSchenking), D(bo::WaardeOvergedragenDeel)));
    }
    if (Ja(aw::Kwijtschelding)) {
      // The conditional exemption is the whole exemption times r3, rounded up, and capped by
      // Inschenking. VrijstellingDeel instead uses OndernemingDeel, which leaves out the part of
      // the asset made available.
      ZetD(bo::VoorwaardelijkeVrijstelling, NaarBoven(Deel(D(bo::VrijstellingGeheel), r3)));
      ZetD(bo::VrijstellingBOR, Kleinste(D(bo::VoorwaardelijkeVrijstelling), W(bw::Inschenking)));
      ZetW(bw::VrijstellingDeel,
           NaarBoven(Deel(D(bo::VrijstellingGeheel), Verhouding(W(bw::OndernemingDeel), D(bo::WaardeOnderneming)))));
    }
  }

  // 14, 15, 16. the part under interest-bearing deferral
  ZetD(bo::InschenkingNaVrijstelling, Verschil(W(bw::Inschenking), D(bo::VrijstellingBOR)));
  ZetD(bo::ConsInSchenking, 0);
  ZetD(bo::RentedragendUitstelOver, 0);
  // Deferral is not gated by the holding requirement here. Without it, VoorwaardelijkeVrijstelling
  // and InschenkingNaVrijstelling are 0, so ConsInSchenking comes out at most 0.
  if (Ja(aw::UitstelBetaling)) {
    ZetD(bo::RentedragendUitstelOver, Verschil(D(bo::WaardeOvergedragenDeel), D(bo::VoorwaardelijkeVrijstelling)));
    ZetD(bo::ConsInSchenking, NietNegatief(Kleinste(D(bo::RentedragendUitstelOver), D(bo::InschenkingNaVrijstelling))));
  }
  // The interest-bearing flag is cleared again when neither the exemption nor the deferral yields
  // any amount.
  if (Som(D(bo::VoorwaardelijkeVrijstelling), D(bo::ConsInSchenking)) == 0) rentedragend = false;

  // 17, 18. the latent income tax
  ZetW(bw::BelastDeel, NietNegatief(Verschil(Verschil(D(bo::WaardeVerkregenDeel), D(bo::KoopsomVerkregenDeel)),
                                             W(bw::VrijstellingDeel))));
  ZetW(bw::LatentieEvenredig,
       NaarBoven(Deel(D(bo::LatentieVerkregenDeel), Verhouding(W(bw::BelastDeel), D(bo::WaardeVerkregenDeel)))));
  // A positive override replaces the proportional latency; the replacement only happens when the
  // holding requirement is met and forgiveness is asked.
  if (bezitseis && Ja(aw::Kwijtschelding))
    ZetW(bw::LatenteBelastingschuld, D(bo::LatentieOverrule) > 0 ? D(bo::LatentieOverrule) : W(bw::LatentieEvenredig));

  // 19.
  ZetW(bw::Latentie,
       bedrag::Heel(static_cast<long double>(Verschil(D(bo::WaardeVerkregenDeel), D(bo::Verkrijgingsprijs))) * 0.0625L +
                    0.999L));
}

}  // namespace

// Writes three parts into the data block and returns their checked sum: the excess of liquidation
// value over going-concern value (floored at 0), the going-concern value up to the year's
// threshold in full, and the value above the threshold times BorFactor, rounded up. With a
// threshold of 1,000,000, a value of 1,500,000 and a factor of 0.5, the parts are 0, 1,000,000 and
// 250,000.
int32_t BerekenBORVrijstelling(TBedrijfsopvolgingData& data, const TJaarParameters& jaar) {
  const int32_t drempel = jaar.BorDrempel;
  const int32_t waarde = data.Bedrag(bo::GoingConcernWaarde);
  data.Bedrag(bo::VrijstellingLiquidatie) = NietNegatief(Verschil(data.Bedrag(bo::Liquidatiewaarde), waarde));
  if (waarde <= drempel) {
    data.Bedrag(bo::VrijstellingTotDrempel) = waarde;
    data.Bedrag(bo::VrijstellingBovenDrempel) = 0;
  } else {
    data.Bedrag(bo::VrijstellingTotDrempel) = drempel;
    data.Bedrag(bo::VrijstellingBovenDrempel) =
        NaarBoven(static_cast<long double>(Verschil(waarde, drempel)) * jaar.BorFactor);
  }
  return Som(Som(data.Bedrag(bo::VrijstellingLiquidatie), data.Bedrag(bo::VrijstellingTotDrempel)),
             data.Bedrag(bo::VrijstellingBovenDrempel));
}

// Each call builds a fresh pass over the given return; nothing is kept between calls.
void BerekenBedrijfsopvolging(TAangifte& aangifte) { TBedrijfsopvolging(aangifte).Bereken(); }


}  // namespace vyn
