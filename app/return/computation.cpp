/*
 * Computes the gift tax of one return in place. BerekenAangifte runs BerekenOnderdelen, which
 * takes the year parameters from the gift date and runs the business-succession pass. It then sums
 * the parts of the gift, scans the earlier gifts of the year, applies exemption and tariff through
 * BerekenBelasting, and deducts the credits. When the donor bears the tax, passes repeat with that
 * tax added as a gross-up until it settles. Results land in AangifteBedragen and the return's
 * Berekening, while TBerekening members hold only the scratch of one computation. The free
 * functions at the end each wrap one step in a fresh TBerekening.
 */
#include "app/return/computation.h"

#include <algorithm>
#include <utility>

#include "app/return/aangifte.h"
#include "app/return/checked_amounts.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"
#include "tools/text/dates.h"
#include "tools/text/numbers.h"

namespace vyn {

namespace {

namespace bd = Bedragen;
namespace tk = Teksten;
namespace aw = Antwoorden;
namespace gr = Groepen;

using bedrag::Heel;
using bedrag::Som;
using bedrag::Verschil;

// Three-term form of the checked sum; it throws on overflow like the two-term one.
int32_t Som(int32_t a, int32_t b, int32_t c) { return Som(Som(a, b), c); }

// Characters 5 to 8 of a date: its year as text.
std::string JaarVan(const std::string& datum) { return datum.size() > 4 ? datum.substr(4, 4) : std::string(); }

// Parses the year characters of a ddmmyyyy date text.
int32_t JaarGetal(const std::string& datum) { return TekstNaarInt(JaarVan(datum)); }

// Day number of a literal ddmmyyyy date, used for the fixed cut-off dates below.
int32_t Dag(const char* datum) { return DagNummer(datum); }

// One computation of one return; the scratch of its passes lives here, what others read
// lands in the return's blocks and its Berekening.
class TBerekening {
 public:
  // b_ aliases the return's Berekening, so scan results written through it are visible to the
  // other functions.
  explicit TBerekening(TAangifte& a) : a_(a), b_(a.Berekening) {}

  void ZetJaarUitSchenking();
  void ScanEerdereSchenkingen();
  bool VerdeelEenmaligeVrijstelling(int32_t eerdereWaarde, int32_t dezeWaarde);
  void BerekenRestantVrijstelling();
  void BepaalVrijstelling(int32_t& groep, int32_t& vrijstelling, int32_t& wettelijk, int32_t& toeslag);
  int32_t BerekenBelasting(int32_t bruto);
  void BerekenOnderdelen();
  void BerekenAangifte();

  // Public so that the BerekenOnderdelen wrapper can seed it from the stored gross-up.
  int32_t Opslag = 0;  // gross-up G

 private:
  TInt32Ref BedragVan(int offset) { return a_.AangifteBedragen.Bedrag(offset); }
  std::string Tekst(int k) const { return a_.AangifteTeksten.Tekst(k); }
  std::string Antwoord(int k) const { return a_.AangifteAntwoorden.Antwoord(k); }
  TEerdereSchenkingRef Record(int r) { return a_.EerdereSchenkingen.Record(r); }
  int32_t GroepWaarde(int g) const { return a_.VermogensGroepen.Waarde(g); }
  // The parameters of the gift's year, set by ZetJaarUitSchenking.
  const TJaarParameters& Jaar() const { return a_.Berekening.Parameters; }

  std::string RecordJaar(int r) { return JaarVan(Record(r).SchenkDatum()); }
  int32_t RecordDag(int r) { return DagNummer(Record(r).SchenkDatum()); }
  // Exemption used by an earlier gift, no more than the gift was worth.
  int32_t GebruiktVan(int r) {
    const auto rec = Record(r);
    return std::min<int32_t>(rec.Vrijstelling(), rec.Waarde());
  }
  // The code letter of answer 12; an unanswered code is "-".
  std::string Vrijstellingscode() const {
    std::string code = Antwoord(aw::Vrijstellingscode);
    return code.empty() ? std::string("-") : code;
  }

  TAangifte& a_;
  TBerekeningWaarden& b_;
  // Scratch values of the last BerekenBelasting call; BerekenOnderdelen copies them into the
  // amounts block at its end.
  int32_t Tariefgroep = 2;
  int32_t BelastingZonderBOR = 0;
  int32_t TariefBelasting = 0;
};

}  // namespace

// Codes h, i and j are the three own-home exemptions; the comparison is exact, so uppercase
// letters do not match.
bool IsEigenWoningCode(const TAangifte& a) {
  const std::string code = a.AangifteAntwoorden.Antwoord(aw::Vrijstellingscode);
  return code == "h" || code == "i" || code == "j";
}

// Only meaningful after ScanEerdereSchenkingen has filled LaatsteWoning.
bool GeenEerdereWoningSchenking(const TAangifte& a) { return a.Berekening.LaatsteWoning == 0; }

// Any text that is not exactly one letter with an entry below yields a single space.
std::string VrijstellingOmschrijving(std::string_view code) {
  if (code.size() != 1) return " ";
  switch (code[0]) {
    case 'a': return "kindvrijstelling";
    case 'b': return "kind eenmalige vrijstelling";
    case 'c': return "kind eenmalige vrijstelling dure studie";
    case 'e': return "(achter)kleinkind";
    case 'f': return "ANBI / SBBI";
    case 'h': return "eigen woning, tariefgroep I";
    case 'i': return "eigen woning, tariefgroep IA (I + 80%)";
    case 'j': return "eigen woning, tariefgroep II";
    case 'k': return "vrijstelling schuldenaar";
    case 'l': return "natuurlijke verbintenis / morele verplichting";
    case 'm': return "schenking door Koning";
    case 'n': return "door Staat, provincie of gemeente";
    case 'o': return "schenking met IB belast";
    case 'p': return "partner";
    case 'q': return "uitkering aan nabestaande van werknemer";
    case 'r': return "andere vrijstelling";
    default: return " ";
  }
}

// Falls back to 2021 when the gift date is empty or its year does not parse. The previous
// parameters are passed along to JaarParametersVan.
void TBerekening::ZetJaarUitSchenking() {
  const std::string datum = Tekst(tk::DatumSchenking);
  int32_t jaar = 2021;
  if (!datum.empty()) {
    int32_t gelezen = 0;
    if (TekstNaarIntOk(JaarVan(datum), gelezen)) jaar = gelezen;
  }
  a_.Berekening.Parameters = JaarParametersVan(jaar, a_.Berekening.Parameters);
}

// Resets all scan results, then visits records 1 to AantalRecords. Each dated record has its day
// number cached and is counted, even if later than the gift. Only gifts strictly before the gift
// date are classified by exemption letter. Only those on or after 1 January of the parameter year
// are summed. The first two own-home records are ordered by year: records 3 (2020) and 7 (2019)
// give WoningEerste 7 and WoningTweede 3, and equal years keep record order.
void TBerekening::ScanEerdereSchenkingen() {
  BedragVan(bd::EerderSchenkerDraagt) = 0;
  BedragVan(bd::EerderSchenkerDraagtNiet) = 0;
  b_.AantalMetDatum = b_.LaatsteEenmalig = b_.LaatsteAanvullend = b_.LaatsteWoning = b_.WoningEerste = b_.WoningTweede = 0;
  const std::string datum = Tekst(tk::DatumSchenking);
  if (datum.empty()) {
    // Without a gift date no earlier gift falls in its year: sums of an earlier pass or of
    // the file must not linger.
    for (int offset : {bd::EerderDitJaar, bd::BelastingEerderDitJaar, bd::EerderNietAangegeven,
                       bd::OnroerendEerderDitJaar, bd::OvbEerderDitJaar})
      BedragVan(offset) = 0;
    return;
  }
  // The year start comes from the parameter year text, so ZetJaarUitSchenking must have run first.
  const int32_t jaarBegin = DagNummer("0101" + Jaar().JaarTekst);
  const int32_t schenkDag = DagNummer(datum);
  int32_t belasting = 0, waarde = 0, nietAangegeven = 0, onroerend = 0, overdracht = 0;
  for (int r = 1; r <= TEerdereSchenkingen::AantalRecords; ++r) {
    auto rec = Record(r);
    const std::string recDatum = rec.SchenkDatum();
    if (recDatum.empty()) continue;
    const int32_t dag = DagNummer(recDatum);
    rec.DagNummer() = dag;
    ++b_.AantalMetDatum;
    if (dag >= schenkDag) continue;

    const std::string soort = rec.SoortVrijstelling();
    if (soort == "w" || soort == "W") {
      b_.LaatsteWoning = r;
      if (b_.WoningEerste == 0) {
        b_.WoningEerste = r;
      } else if (b_.WoningTweede == 0) {
        b_.WoningTweede = r;
        if (JaarGetal(Record(b_.WoningTweede).SchenkDatum()) < JaarGetal(Record(b_.WoningEerste).SchenkDatum()))
          std::swap(b_.WoningEerste, b_.WoningTweede);
      }
    } else if (soort == "e" || soort == "E") {
      b_.LaatsteEenmalig = r;
    } else if (soort == "a" || soort == "A") {
      b_.LaatsteAanvullend = r;
    }

    if (dag >= jaarBegin) {
      const int32_t recWaarde = rec.Waarde();
      belasting = Som(belasting, rec.GehevenBelasting());
      waarde = Som(waarde, recWaarde);
      // A record without a declaration date also counts as not yet declared.
      if (rec.DatumAangifte().IsLeeg()) nietAangegeven = Som(nietAangegeven, recWaarde);
      onroerend = Som(onroerend, rec.WaardeOnroerend());
      overdracht = Som(overdracht, rec.Overdrachtsbelasting());
      // Splits the year's earlier gifts by who bears the tax: "s" is the donor, anything else is
      // the recipient. BerekenAangifte uses this split for the gross-up.
      const int offset = rec.VoorRekeningVan() == "s" ? bd::EerderSchenkerDraagt : bd::EerderSchenkerDraagtNiet;
      BedragVan(offset) = Som(BedragVan(offset), recWaarde);
    }
  }
  BedragVan(bd::OnroerendEerderDitJaar) = onroerend;
  BedragVan(bd::OvbEerderDitJaar) = overdracht;
  a_.AangifteTeksten.Tekst(tk::BeginBelastingjaar) = "0101" + Jaar().JaarTekst;
  BedragVan(bd::BelastingEerderDitJaar) = belasting;
  BedragVan(bd::EerderNietAangegeven) = nietAangegeven;
  BedragVan(bd::EerderDitJaar) = waarde;
}

// Only record 1 is compared, and only when it falls in the same year as this gift. The age window
// is 18 to 34 for years up to 2012 and 18 to 39 after. This gift uses the recipient's stored age,
// while the earlier gift uses the age on its own date. A split happens only when one side is
// inside the window and the other outside, both positive. For example, 5,000 given at 17 and
// 40,000 at 18 set Vrijstelling to the lesser of the one-time exemption and 40,000.
bool TBerekening::VerdeelEenmaligeVrijstelling(int32_t eerdereWaarde, int32_t dezeWaarde) {
  const std::string eerdereDatum = Record(1).SchenkDatum();
  const std::string datum = Tekst(tk::DatumSchenking);
  if (eerdereDatum.empty() || datum.empty() || JaarVan(eerdereDatum) != JaarVan(datum)) return false;
  const int32_t bovengrens = Jaar().Jaar <= 2012 ? 34 : 39;
  auto binnenVenster = [&](int32_t leeftijd) { return leeftijd >= 18 && leeftijd <= bovengrens; };
  int32_t binnen = 0, buiten = 0;
  if (binnenVenster(BedragVan(bd::LeeftijdOntvanger)))
    binnen = Som(binnen, dezeWaarde);
  else
    buiten = Som(buiten, dezeWaarde);
  if (binnenVenster(LeeftijdOpDatum(Tekst(tk::GebDatOntvanger), eerdereDatum)))
    binnen = Som(binnen, eerdereWaarde);
  else
    buiten = Som(buiten, eerdereWaarde);
  if (binnen <= 0 || buiten <= 0) return false;
  BedragVan(bd::Vrijstelling) = std::min(Jaar().VrijstellingEenmalig, binnen);
  return true;
}

// Sets NogBeschikbaar and ExtraVrijstelling. With no dated earlier record it returns before
// touching NogBeschikbaar, so the value the caller preset stands.
void TBerekening::BerekenRestantVrijstelling() {
  const TJaarParameters& p = Jaar();
  BedragVan(bd::ExtraVrijstelling) = 0;
  if (b_.AantalMetDatum == 0) return;
  const std::string code = Antwoord(aw::Vrijstellingscode);
  const bool woningCode = IsEigenWoningCode(a_);
  // The supplementary exemption is the general one for code j and the child one otherwise.
  auto kenAanvullendToe = [&] { BedragVan(bd::ExtraVrijstelling) = code == "j" ? p.VrijstellingAlgemeen : p.VrijstellingKind; };

  if (b_.LaatsteWoning != 0) {
    const auto woning = Record(b_.LaatsteWoning);
    // An own-home gift before 2019 leaves nothing of the own-home exemption, but grants the
    // supplementary exemption.
    if (RecordDag(b_.LaatsteWoning) < Dag("01012019")) {
      BedragVan(bd::NogBeschikbaar) = 0;
      BedragVan(bd::ExtraVrijstelling) = code == "j" ? p.VrijstellingAlgemeen : p.VrijstellingKind;
      return;
    }
    // Only for 2021 parameters and an own-home code: the year of the first own-home gift decides
    // the rest. For a first gift in 2019, the 2019 amount less the exemptions of both own-home
    // records remains.
    if (woningCode && p.JaarTekst == "2021") {
      const std::string eersteJaar = b_.WoningEerste != 0 ? RecordJaar(b_.WoningEerste) : std::string();
      if (eersteJaar == "2021") {
        BedragVan(bd::NogBeschikbaar) = EigenWoningVrijstelling(2021);
        return;
      }
      if (eersteJaar == "2020") {
        BedragVan(bd::NogBeschikbaar) = Verschil(EigenWoningVrijstelling(2020), Record(b_.WoningEerste).Vrijstelling());
        kenAanvullendToe();
        return;
      }
      if (eersteJaar == "2019") {
        int32_t rest = Verschil(EigenWoningVrijstelling(2019), Record(b_.WoningEerste).Vrijstelling());
        if (b_.WoningTweede != 0) rest = Verschil(rest, Record(b_.WoningTweede).Vrijstelling());
        BedragVan(bd::NogBeschikbaar) = rest;
        kenAanvullendToe();
        return;
      }
      if (RecordJaar(b_.LaatsteWoning) == "2020") {
        BedragVan(bd::NogBeschikbaar) = Verschil(EigenWoningVrijstelling(2020), woning.Vrijstelling());
        kenAanvullendToe();
        return;
      }
    }
  }

  // Fallback: the legal exemption less what the last one-time and last supplementary gifts used,
  // each capped at its gift's value. A legal exemption of 25,000 with 8,000 used leaves 17,000.
  // When code h with a date before 2018 matches none of the windows above, nothing counts as used.
  int32_t gebruikt = 0;
  if (b_.LaatsteEenmalig != 0) {
    const int32_t dagE = RecordDag(b_.LaatsteEenmalig);
    if (dagE < Dag("01012010") && code == "h") {
      BedragVan(bd::NogBeschikbaar) = p.VrijstellingWoningNaEenmalig;
      return;
    }
    if (code == "h" && DagNummer(Tekst(tk::DatumSchenking)) < Dag("01012018")) {
      // Rules of earlier years; the gift date is clamped into the tax year before this runs.
      if (p.JaarTekst == "2018" && RecordJaar(b_.LaatsteEenmalig) == "2017") {
        BedragVan(bd::NogBeschikbaar) = Verschil(Som(p.VrijstellingWoning, p.VrijstellingKind), Record(b_.LaatsteEenmalig).Vrijstelling());
        return;
      }
      if (dagE > Dag("31122014") && dagE < Dag("01012017")) {
        BedragVan(bd::NogBeschikbaar) = p.VrijstellingWoningNaEenmalig;
        return;
      }
      if (dagE < Dag("01012010")) {
        BedragVan(bd::NogBeschikbaar) = p.VrijstellingAanvullend;
        return;
      }
      if (dagE > Dag("30092013") && dagE < Dag("01012015")) {
        BedragVan(bd::NogBeschikbaar) = 0;
        return;
      }
    } else {
      gebruikt = GebruiktVan(b_.LaatsteEenmalig);
    }
  }
  if (b_.LaatsteAanvullend != 0) gebruikt = Som(gebruikt, GebruiktVan(b_.LaatsteAanvullend));
  BedragVan(bd::NogBeschikbaar) = Verschil(BedragVan(bd::WettelijkeVrijstelling), gebruikt);
}

// Picks the tariff group (0 exempt, 1, or 2), the exemption, the legal exemption and the surcharge
// percentage from the exemption code. The cap is the sum of the two limit amounts. Unknown or
// multi-letter codes leave group 2 without exemption.
void TBerekening::BepaalVrijstelling(int32_t& groep, int32_t& vrijstelling, int32_t& wettelijk, int32_t& toeslag) {
  const TJaarParameters& p = Jaar();
  groep = 2;
  vrijstelling = wettelijk = toeslag = 0;
  BedragVan(bd::ExtraVrijstelling) = 0;
  BedragVan(bd::VrijstellingGrens) = Som(BedragVan(bd::VrijstellingGrens1), BedragVan(bd::VrijstellingGrens2));
  const int32_t plafond = BedragVan(bd::VrijstellingGrens);
  const std::string code = Vrijstellingscode();
  const char letter = code.size() == 1 ? code[0] : '?';
  switch (letter) {
    case '-':
      vrijstelling = p.VrijstellingAlgemeen;
      break;
    case 'a':
      groep = 1;
      vrijstelling = p.VrijstellingKind;
      break;
    case 'b':
      groep = 1;
      vrijstelling = p.VrijstellingEenmalig;
      // The split lands in amount 20, the exemption of the computation; without a split
      // amount 20 is left alone, as the printouts call this after the computation.
      if (VerdeelEenmaligeVrijstelling(BedragVan(bd::EerderDitJaar), BedragVan(bd::WaardeSchenking))) vrijstelling = BedragVan(bd::Vrijstelling);
      break;
    case 'c':
      groep = 1;
      vrijstelling = wettelijk = p.VrijstellingStudie;
      BedragVan(bd::WettelijkeVrijstelling) = wettelijk;  // the remaining exemption is counted from it
      BerekenRestantVrijstelling();
      vrijstelling = std::min(vrijstelling, plafond);
      break;
    case 'd':
      groep = 1;
      // The child exemption plus the supplementary one, capped by the limit.
      vrijstelling = wettelijk = Som(p.VrijstellingAanvullend, p.VrijstellingKind);
      vrijstelling = std::min(vrijstelling, plafond);
      break;
    case 'e':
      groep = 1;
      vrijstelling = p.VrijstellingAlgemeen;
      toeslag = 80;
      break;
    case 'f':
    case 'g':
    case 'k':
    case 'l':
    case 'm':
    case 'n':
    case 'o':
    case 'q':
      groep = 0;
      vrijstelling = BedragVan(bd::Totaal);
      break;
    case 'h':
    case 'i':
    case 'j':
      // h gives group 1, i gives group 1 with an 80% surcharge, and j gives group 2; all three
      // start from the own-home exemption.
      groep = letter == 'j' ? 2 : 1;
      toeslag = letter == 'i' ? 80 : 0;
      vrijstelling = wettelijk = p.VrijstellingWoning;
      // Preset so that the full own-home exemption stands when BerekenRestantVrijstelling returns
      // early for lack of dated earlier gifts.
      BedragVan(bd::NogBeschikbaar) = wettelijk;
      BedragVan(bd::WettelijkeVrijstelling) = wettelijk;
      BerekenRestantVrijstelling();
      vrijstelling = std::min<int32_t>(BedragVan(bd::NogBeschikbaar), plafond);
      // When the first own-home gift was in 2021, the cap is not applied to what remains.
      if (b_.WoningEerste != 0 && RecordJaar(b_.WoningEerste) == "2021") vrijstelling = BedragVan(bd::NogBeschikbaar);
      // For code h with no earlier own-home gift, the cap is raised by the one-time exemption.
      // With a cap of 20,000, a one-time exemption of 5,000 and 100,000 remaining, the exemption
      // is 25,000.
      if (letter == 'h' && GeenEerdereWoningSchenking(a_))
        vrijstelling = std::min<int32_t>(BedragVan(bd::NogBeschikbaar), Som(plafond, p.VrijstellingEenmalig));
      break;
    case 'p':
      groep = 1;
      vrijstelling = p.VrijstellingAlgemeen;
      break;
    case 'r':
      vrijstelling = BedragVan(bd::AndereVrijstelling);
      break;
    default:
      break;
  }
  // The ex-partner arrangement moves group 2 into group 1; group 0 stays exempt.
  if (Antwoord(aw::RegelingExPartner) == "j" && groep == 2) groep = 1;
}

// First the business-succession exemption comes off the gross amount, then the exemption and the
// extra exemption, then the latent tax debt. With a gross of 200,000, a BOR exemption of 50,000,
// an exemption of 20,000 and a latent debt of 5,000, the steps give 150,000, then 130,000, then a
// taxable 125,000. Group 0 stops with tax 0 after these amounts are set.
int32_t TBerekening::BerekenBelasting(int32_t bruto) {
  b_.UitstelBelasting1 = 0;
  b_.UitstelBelasting2 = 0;
  Tariefgroep = 2;
  BedragVan(bd::Toeslagpercentage) = 0;
  BedragVan(bd::WettelijkeVrijstelling) = 0;
  BedragVan(bd::Vrijstelling) = 0;
  int32_t groep = 2, vrijstelling = 0, wettelijk = 0, toeslag = 0;
  BepaalVrijstelling(groep, vrijstelling, wettelijk, toeslag);
  Tariefgroep = groep;
  BedragVan(bd::Vrijstelling) = NietNegatief(vrijstelling);
  BedragVan(bd::WettelijkeVrijstelling) = wettelijk;
  BedragVan(bd::Toeslagpercentage) = toeslag;
  BedragVan(bd::Belasting) = 0;

  const int32_t latenteSchuld = a_.BedrijfsopvolgingWerk.Bedrag(BorWerk::LatenteBelastingschuld);
  BedragVan(bd::BrutoNaBedrijfsvrijstelling) = NietNegatief(Verschil(bruto, a_.BedrijfsopvolgingData.Bedrag(BorData::VrijstellingBOR)));
  BedragVan(bd::GrondslagNaVrijstellingen) = NietNegatief(Verschil(Verschil(BedragVan(bd::BrutoNaBedrijfsvrijstelling), BedragVan(bd::Vrijstelling)), BedragVan(bd::ExtraVrijstelling)));
  BedragVan(bd::BelastbaarBedrag) = NietNegatief(Verschil(BedragVan(bd::GrondslagNaVrijstellingen), latenteSchuld));

  // The nature-estate relief is the sum of economic values less the value after relief. It is 0
  // without article 7, where BerekenOnderdelen makes both equal.
  const int32_t natuur = Verschil(BedragVan(bd::NswWevSom), BedragVan(bd::NswWaardeNaVrijstelling));
  BedragVan(bd::Vrijstelling) = Som(BedragVan(bd::Vrijstelling), natuur);
  BedragVan(bd::BelastbaarBedrag) = NietNegatief(Verschil(BedragVan(bd::BelastbaarBedrag), natuur));

  BedragVan(bd::Kwijtgescholden) = 0;
  BedragVan(bd::Uitgesteld) = 0;
  BedragVan(bd::NaUitstel) = 0;

  if (groep == 0) {
    BelastingZonderBOR = 0;
    TariefBelasting = 0;
    return TariefBelasting;
  }

  // The tariff without business relief is computed on gross less the acquired part's latency and
  // less the exemption. Its details are stored, then overwritten by the final tariff's details
  // below.
  TTariefDetails details;
  const int32_t zonderBasis =
      NietNegatief(Verschil(Verschil(bruto, a_.BedrijfsopvolgingData.Bedrag(BorData::LatentieVerkregenDeel)), BedragVan(bd::Vrijstelling)));
  BelastingZonderBOR = BerekenTarief(Jaar(), groep, zonderBasis, BedragVan(bd::Toeslagpercentage), details);
  BewaarTariefDetails(details, a_.AangifteBedragen);

  if (Antwoord(aw::UitstelBetaling) == "j") {
    TTariefDetails kladblok;
    // The deferral base is not floored and leaves out the nature-estate relief. Its two tariffs
    // use a separate scratch record, so the stored details are untouched. The deferred tax is the
    // difference between the two.
    const int32_t basis = Verschil(BedragVan(bd::GrondslagNaVrijstellingen), latenteSchuld);
    const int32_t t1 = BerekenTarief(Jaar(), groep, basis, BedragVan(bd::Toeslagpercentage), kladblok);
    const int32_t t2 =
        BerekenTarief(Jaar(), groep, Verschil(basis, a_.BedrijfsopvolgingData.Bedrag(BorData::ConsInSchenking)), BedragVan(bd::Toeslagpercentage), kladblok);
    BedragVan(bd::Uitgesteld) = NietNegatief(Verschil(t1, t2));
    b_.UitstelBelasting1 = t1;
    b_.UitstelBelasting2 = t2;
  }

  TariefBelasting = BerekenTarief(Jaar(), groep, BedragVan(bd::BelastbaarBedrag), BedragVan(bd::Toeslagpercentage), details);
  BewaarTariefDetails(details, a_.AangifteBedragen);

  // Forgiveness is the tax without business relief less the actual tariff tax, floored at 0.
  if (Antwoord(aw::Kwijtschelding) == "j") BedragVan(bd::Kwijtgescholden) = NietNegatief(Verschil(BelastingZonderBOR, TariefBelasting));
  BedragVan(bd::NaUitstel) = NietNegatief(Verschil(TariefBelasting, BedragVan(bd::Uitgesteld)));
  return TariefBelasting;
}

void TBerekening::BerekenOnderdelen() {
  // The gift belongs to the tax year: a date outside it (or no valid date) is moved into it.
  auto datum = a_.AangifteTeksten.Tekst(tk::DatumSchenking);
  if (!datum.IsLeeg()) {
    const int32_t dag = DagNummer(datum);
    if (dag < Dag("01012021"))
      datum = "01012021";
    else if (dag > Dag("31122021"))
      datum = "31122021";
  }
  // Parameters must be set before the business-succession pass, which reads them, and before the
  // scan, which uses the year text.
  ZetJaarUitSchenking();
  BedragVan(bd::DagSchenking) = DagNummer(Tekst(tk::DatumSchenking));

  // Runs before the gift's value is summed, because that sum reads
  // OndernemingsvermogenInSchenking. It also precedes BerekenBelasting, which reads the relief,
  // latency and deferral amounts.
  BerekenBedrijfsopvolging(a_);

  // Estates under the nature-conservation act.
  BedragVan(bd::NswWevSom) = Som(BedragVan(bd::NswWevOpstallen), BedragVan(bd::NswWevLanderijen));
  BedragVan(bd::NswBwSom) = Som(BedragVan(bd::NswBwOpstallen), BedragVan(bd::NswBwLanderijen));
  if (Antwoord(aw::NswArtikel7) == "j") {
    if (Antwoord(aw::NswOpengesteld) == "j") {
      BedragVan(bd::NswWevNaVrijstelling) = 0;
      BedragVan(bd::NswWaardeNaVrijstelling) = 0;
    } else {
      BedragVan(bd::NswWevNaVrijstelling) = BedragVan(bd::NswWevSom);
      // Half the economic value, truncated with a tiny epsilon: 100,001 / 2 gives 50,000.
      BedragVan(bd::NswWaardeNaVrijstelling) = Heel(BedragVan(bd::NswBwSom) / 2.0L + 0.00001L);
    }
  } else {
    BedragVan(bd::NswWevNaVrijstelling) = BedragVan(bd::NswWevSom);
    BedragVan(bd::NswWaardeNaVrijstelling) = BedragVan(bd::NswWevSom);
  }

  const std::string schenkDatum = Tekst(tk::DatumSchenking);
  // Ages at the gift date; VerdeelEenmaligeVrijstelling reads the recipient's age from here.
  BedragVan(bd::LeeftijdSchenker) = LeeftijdOpDatum(Tekst(tk::GebDatSchenker), schenkDatum);
  BedragVan(bd::LeeftijdOntvanger) = LeeftijdOpDatum(Tekst(tk::GebDatOntvanger), schenkDatum);
  BedragVan(bd::LeeftijdPartnerOntvanger) = LeeftijdOpDatum(Tekst(tk::GebDatPartnerOntvanger), schenkDatum);

  BedragVan(bd::EffectenEnAandelen) = Som(GroepWaarde(gr::Effecten), GroepWaarde(gr::Aandelen));
  BedragVan(bd::OverigeDelen) = Som(Som(BedragVan(bd::KwijtscheldingSchuld), BedragVan(bd::SchenkingOpPapier), BedragVan(bd::Vruchtgebruik1)), Som(BedragVan(bd::RoerendeZaak), GroepWaarde(gr::AndereZaken), BedragVan(bd::PeriodiekWaarde)));
  BedragVan(bd::WaardeSchenking) = Som(Som(BedragVan(bd::Geld), GroepWaarde(gr::Onroerend), BedragVan(bd::NswWaardeSchenking)), Som(BedragVan(bd::EffectenEnAandelen), BedragVan(bd::OverigeDelen), a_.BedrijfsopvolgingData.Bedrag(BorData::OndernemingsvermogenInSchenking)));

  // The scan must follow the gift's value, since Totaal adds the year's earlier gifts to it.
  ScanEerdereSchenkingen();
  BedragVan(bd::Totaal) = NietNegatief(Som(BedragVan(bd::WaardeSchenking), BedragVan(bd::EerderDitJaar)));
  BedragVan(bd::OnroerendMetEerder) = Som(BedragVan(bd::OnroerendEerderDitJaar), GroepWaarde(gr::Onroerend));
  BedragVan(bd::OvbMetEerder) = Som(BedragVan(bd::OvbEerderDitJaar), BedragVan(bd::OvbBetaald));

  BedragVan(bd::Vrijstelling) = 0;
  // The gross amount includes the gross-up of the current pass, so every repeated pass taxes the
  // gift plus its own tax.
  const int32_t bruto = Som(BedragVan(bd::Totaal), BedragVan(bd::OpslagOpTotaal));
  BedragVan(bd::Belasting) = BerekenBelasting(bruto);

  // The exemption falls on the real estate in proportion to its share of the total; the
  // transfer tax is credited for the taxed part only.
  const int32_t onroerend = BedragVan(bd::OnroerendMetEerder);
  long double aandeelOnroerend = 0;
  if (onroerend > 0 && bruto > 0) aandeelOnroerend = std::min(1.0L, static_cast<long double>(onroerend) / bruto);
  // The exemption is shared out over real estate by its share of gross, capped at 1. With 100,000
  // real estate in a gross of 400,000 and an exemption of 20,000, 5,000 falls on real estate and q
  // is 0.95. Transfer tax of 8,000 then credits 7,600, but no more than 8% × q of the basis limit.
  const int32_t vrijstellingOnroerend = Heel(BedragVan(bd::Vrijstelling) * aandeelOnroerend + 0.01L);
  BedragVan(bd::BelastbaarOnroerend) = NietNegatief(Verschil(onroerend, vrijstellingOnroerend));
  long double q = 1;
  if (onroerend > 0)
    q = std::max(0.0L, (static_cast<long double>(onroerend) - vrijstellingOnroerend) / onroerend);
  const int32_t naarAandeel = Heel(BedragVan(bd::OvbMetEerder) * q + 0.5L);
  BedragVan(bd::OvbVerrekenGrens) = Heel(BedragVan(bd::OvbGrondslagGrens) * 8.0L / 100 * q + 0.5L);
  BedragVan(bd::OvbTeVerrekenen) = std::min<int32_t>(naarAandeel, BedragVan(bd::OvbVerrekenGrens));

  BedragVan(bd::Verrekening) = Som(BedragVan(bd::OvbTeVerrekenen), BedragVan(bd::BelastingEerderDitJaar));
  BedragVan(bd::NaVerrekening) = NietNegatief(Verschil(BedragVan(bd::Belasting), BedragVan(bd::Verrekening)));

  BedragVan(bd::Opslag) = Opslag;
  BedragVan(bd::BelastingZonderBOR) = BelastingZonderBOR;
  BedragVan(bd::TariefBelasting) = TariefBelasting;
  BedragVan(bd::AltijdMinEen) = -1;
  BedragVan(bd::Tariefgroep) = Tariefgroep;
  BedragVan(bd::AltijdNul128) = 0;
  BedragVan(bd::OnroerendDeelTotaal) = onroerend;
  BedragVan(bd::TotaalZonderOnroerend) = Verschil(BedragVan(bd::Totaal), onroerend);

  // Credit for tax paid abroad, in proportion to the part taxed there.
  BedragVan(bd::BuitenlandAftrek) = 0;
  // Credited only when both foreign values are positive; a taxed value above the total is first
  // written back as the total. The proportional credit is taken in 64 bits: a tax of 10,000 with
  // 30,000 of 120,000 taxed abroad gives 2,500. It is then capped by the tax levied abroad and by
  // the tax itself.
  if (BedragVan(bd::BuitenlandTotaleWaarde) > 0 && BedragVan(bd::BuitenlandBelasteWaarde) > 0) {
    if (BedragVan(bd::BuitenlandBelasteWaarde) > BedragVan(bd::BuitenlandTotaleWaarde)) BedragVan(bd::BuitenlandBelasteWaarde) = BedragVan(bd::BuitenlandTotaleWaarde).Waarde();
    const int64_t product = static_cast<int64_t>(BedragVan(bd::Belasting)) * BedragVan(bd::BuitenlandBelasteWaarde);
    const int32_t t = Heel(static_cast<long double>(product) / BedragVan(bd::BuitenlandTotaleWaarde) + 0.5L);
    BedragVan(bd::BuitenlandAftrek) = std::min({t, BedragVan(bd::BuitenlandGeheven).Waarde(), BedragVan(bd::Belasting).Waarde()});
  }
  BedragVan(bd::VerrekeningTotaal) = Som(BedragVan(bd::Verrekening), BedragVan(bd::BuitenlandAftrek));
  BedragVan(bd::NaAlleVerrekeningen) = NietNegatief(Verschil(BedragVan(bd::Belasting), BedragVan(bd::VerrekeningTotaal)));
  BedragVan(bd::AltijdNul160) = 0;
  BedragVan(bd::AltijdNul164) = 0;
}

void TBerekening::BerekenAangifte() {
  // Cleared so that the first pass runs without any gross-up.
  BedragVan(bd::OpslagOpTotaal) = 0;
  BedragVan(bd::Opslag) = 0;
  BedragVan(bd::NaVerrekening) = 0;
  Opslag = 0;
  BerekenOnderdelen();

  // The donor bears the tax: the tax is itself a gift, so it is added until it settles.
  if (Antwoord(aw::VoorRekeningVan) == "s" || BedragVan(bd::EerderSchenkerDraagt) > 0) {
    int32_t x = Som(BedragVan(bd::NaVerrekening), BedragVan(bd::BelastingEerderDitJaar));
    for (int herhaling = 0; herhaling < 21; ++herhaling) {
      Opslag = x;
      BedragVan(bd::OpslagOpTotaal) = Opslag;
      BerekenOnderdelen();
      x = Som(BedragVan(bd::NaVerrekening), BedragVan(bd::BelastingEerderDitJaar));
      if (x == Opslag) break;
    }
  }
  BedragVan(bd::OpslagUitkomst) = Opslag;

  // Only the donor-borne share of the year's gifts is grossed up, and the two shares always add up
  // to Totaal. With a Totaal of 100,000, 20,000 not borne by the donor, answer "s" and an outcome
  // of 10,000, the gross-up is 8,000.
  if (BedragVan(bd::Totaal) > 0 && Opslag > 0) {
    // Only the part of the year's gifts whose tax the donor bears is grossed up.
    int64_t donor, ander;
    if (Antwoord(aw::VoorRekeningVan) == "s") {
      donor = static_cast<int64_t>(BedragVan(bd::Totaal)) - BedragVan(bd::EerderSchenkerDraagtNiet);
      ander = BedragVan(bd::EerderSchenkerDraagtNiet);
    } else {
      donor = BedragVan(bd::EerderSchenkerDraagt);
      ander = static_cast<int64_t>(BedragVan(bd::Totaal)) - BedragVan(bd::EerderSchenkerDraagt);
    }
    Opslag = Heel(static_cast<long double>(donor) / static_cast<long double>(donor + ander) * BedragVan(bd::OpslagUitkomst) + 0.0001L);
    BedragVan(bd::OpslagOpTotaal) = Opslag;
    BedragVan(bd::Opslag) = Opslag;
    // A full pass, so that the credits and every later result follow the final gross-up.
    BerekenOnderdelen();
  } else {
    // Without a gross-up, or with a zero total, only the tax is recomputed; the credits of the
    // last pass are reused.
    BedragVan(bd::Belasting) = BerekenBelasting(Som(BedragVan(bd::Totaal), BedragVan(bd::OpslagOpTotaal)));
    BedragVan(bd::NaVerrekening) = NietNegatief(Verschil(BedragVan(bd::Belasting), BedragVan(bd::Verrekening)));
  }
}

// Each wrapper builds a fresh TBerekening, so tariff group and scratch start from their defaults
// at every call.
void ZetJaarUitSchenking(TAangifte& a) { TBerekening(a).ZetJaarUitSchenking(); }
void ScanEerdereSchenkingen(TAangifte& a) { TBerekening(a).ScanEerdereSchenkingen(); }
bool VerdeelEenmaligeVrijstelling(TAangifte& a, int32_t eerdereWaarde, int32_t dezeWaarde) {
  return TBerekening(a).VerdeelEenmaligeVrijstelling(eerdereWaarde, dezeWaarde);
}
void BerekenRestantVrijstelling(TAangifte& a) { TBerekening(a).BerekenRestantVrijstelling(); }
void BepaalVrijstelling(TAangifte& a, int32_t& groep, int32_t& vrijstelling, int32_t& wettelijk, int32_t& toeslag) {
  TBerekening(a).BepaalVrijstelling(groep, vrijstelling, wettelijk, toeslag);
}
int32_t BerekenBelasting(TAangifte& a, int32_t bruto) { return TBerekening(a).BerekenBelasting(bruto); }

// Seeds the gross-up from the stored amount, so a lone pass keeps the gross-up of the last full
// computation instead of resetting it to 0.
void BerekenOnderdelen(TAangifte& a) {
  TBerekening berekening(a);
  berekening.Opslag = a.AangifteBedragen.Bedrag(bd::OpslagOpTotaal);
  berekening.BerekenOnderdelen();
}

void BerekenAangifte(TAangifte& a) { TBerekening(a).BerekenAangifte(); }

}  // namespace vyn
