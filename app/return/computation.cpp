#include "app/return/computation.h"

#include <algorithm>
#include <utility>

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

using bedrag::Heel;
using bedrag::Som;
using bedrag::Verschil;

// Scratch of one pass.
int32_t Tariefgroep = 2;
int32_t Opslag = 0;  // gross-up G
int32_t BelastingZonderBOR = 0;
int32_t TariefBelasting = 0;
long double AandeelOnroerend = 0;
int32_t VrijstellingOnroerend = 0;

TInt32Ref Bd(int offset) { return AangifteBedragen.Bedrag(offset); }
std::string Tekst(int k) { return AangifteTeksten.Tekst(k); }
std::string Antwoord(int k) { return AangifteAntwoorden.Antwoord(k); }
TEerdereSchenkingRef Record(int r) { return EerdereSchenkingen.Record(r); }
int32_t GroepWaarde(int g) { return VermogensGroepen.Waarde(g); }

int32_t Som(int32_t a, int32_t b, int32_t c) { return Som(Som(a, b), c); }

// Characters 5 to 8 of a date: its year as text.
std::string JaarVan(const std::string& datum) { return datum.size() > 4 ? datum.substr(4, 4) : std::string(); }

int32_t JaarGetal(const std::string& datum) { return TekstNaarInt(JaarVan(datum)); }

std::string RecordJaar(int r) { return JaarVan(Record(r).SchenkDatum()); }

int32_t RecordDag(int r) { return DagNummer(Record(r).SchenkDatum()); }

// Exemption used by an earlier gift, no more than the gift was worth.
int32_t GebruiktVan(int r) {
  const auto rec = Record(r);
  return std::min<int32_t>(rec.Vrijstelling(), rec.Waarde());
}

// The code letter of answer 12; an unanswered code is "-".
std::string Vrijstellingscode() {
  std::string code = Antwoord(aw::Vrijstellingscode);
  return code.empty() ? std::string("-") : code;
}

int32_t Dag(const char* datum) { return DagNummer(datum); }

}  // namespace

bool IsEigenWoningCode() {
  const std::string code = Antwoord(aw::Vrijstellingscode);
  return code == "h" || code == "i" || code == "j";
}

bool GeenEerdereWoningSchenking() { return LaatsteWoning == 0; }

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

void ZetJaarUitSchenking() {
  const std::string datum = Tekst(tk::DatumSchenking);
  int32_t jaar = 2021;
  if (!datum.empty()) {
    int32_t gelezen = 0;
    if (TekstNaarIntOk(JaarVan(datum), gelezen)) jaar = gelezen;
  }
  ZetJaarParameters(jaar);
}

void ScanEerdereSchenkingen() {
  Bd(bd::EerderSchenkerDraagt) = 0;
  Bd(bd::EerderSchenkerDraagtNiet) = 0;
  AantalMetDatum = LaatsteEenmalig = LaatsteAanvullend = LaatsteWoning = WoningEerste = WoningTweede = 0;
  const std::string datum = Tekst(tk::DatumSchenking);
  if (datum.empty()) {
    // Without a gift date no earlier gift falls in its year: sums of an earlier pass or of
    // the file must not linger.
    for (int offset : {bd::EerderDitJaar, bd::BelastingEerderDitJaar, bd::EerderNietAangegeven,
                       bd::OnroerendEerderDitJaar, bd::OvbEerderDitJaar})
      Bd(offset) = 0;
    return;
  }
  const int32_t jaarBegin = DagNummer("0101" + JaarParameters.JaarTekst);
  const int32_t schenkDag = DagNummer(datum);
  int32_t belasting = 0, waarde = 0, nietAangegeven = 0, onroerend = 0, overdracht = 0;
  for (int r = 1; r <= TEerdereSchenkingen::AantalRecords; ++r) {
    auto rec = Record(r);
    const std::string recDatum = rec.SchenkDatum();
    if (recDatum.empty()) continue;
    const int32_t dag = DagNummer(recDatum);
    rec.DagNummer() = dag;
    ++AantalMetDatum;
    if (dag >= schenkDag) continue;

    const std::string soort = rec.SoortVrijstelling();
    if (soort == "w" || soort == "W") {
      LaatsteWoning = r;
      if (WoningEerste == 0) {
        WoningEerste = r;
      } else if (WoningTweede == 0) {
        WoningTweede = r;
        if (JaarGetal(Record(WoningTweede).SchenkDatum()) < JaarGetal(Record(WoningEerste).SchenkDatum()))
          std::swap(WoningEerste, WoningTweede);
      }
    } else if (soort == "e" || soort == "E") {
      LaatsteEenmalig = r;
    } else if (soort == "a" || soort == "A") {
      LaatsteAanvullend = r;
    }

    if (dag >= jaarBegin) {
      const int32_t recWaarde = rec.Waarde();
      belasting = Som(belasting, rec.GehevenBelasting());
      waarde = Som(waarde, recWaarde);
      if (rec.DatumAangifte().IsLeeg()) nietAangegeven = Som(nietAangegeven, recWaarde);
      onroerend = Som(onroerend, rec.WaardeOnroerend());
      overdracht = Som(overdracht, rec.Overdrachtsbelasting());
      const int offset = rec.VoorRekeningVan() == "s" ? bd::EerderSchenkerDraagt : bd::EerderSchenkerDraagtNiet;
      Bd(offset) = Som(Bd(offset), recWaarde);
    }
  }
  Bd(bd::OnroerendEerderDitJaar) = onroerend;
  Bd(bd::OvbEerderDitJaar) = overdracht;
  AangifteTeksten.Tekst(tk::BeginBelastingjaar) = "0101" + JaarParameters.JaarTekst;
  Bd(bd::BelastingEerderDitJaar) = belasting;
  Bd(bd::EerderNietAangegeven) = nietAangegeven;
  Bd(bd::EerderDitJaar) = waarde;
}

bool VerdeelEenmaligeVrijstelling(int32_t eerdereWaarde, int32_t dezeWaarde) {
  const std::string eerdereDatum = Record(1).SchenkDatum();
  const std::string datum = Tekst(tk::DatumSchenking);
  if (eerdereDatum.empty() || datum.empty() || JaarVan(eerdereDatum) != JaarVan(datum)) return false;
  const int32_t bovengrens = JaarParameters.Jaar <= 2012 ? 34 : 39;
  auto binnenVenster = [&](int32_t leeftijd) { return leeftijd >= 18 && leeftijd <= bovengrens; };
  int32_t binnen = 0, buiten = 0;
  if (binnenVenster(Bd(bd::LeeftijdOntvanger)))
    binnen = Som(binnen, dezeWaarde);
  else
    buiten = Som(buiten, dezeWaarde);
  if (binnenVenster(LeeftijdOpDatum(Tekst(tk::GebDatOntvanger), eerdereDatum)))
    binnen = Som(binnen, eerdereWaarde);
  else
    buiten = Som(buiten, eerdereWaarde);
  if (binnen <= 0 || buiten <= 0) return false;
  Bd(bd::Vrijstelling) = std::min(JaarParameters.VrijstellingEenmalig, binnen);
  return true;
}

void BerekenRestantVrijstelling() {
  const auto& p = JaarParameters;
  Bd(bd::ExtraVrijstelling) = 0;
  if (AantalMetDatum == 0) return;
  const std::string code = Antwoord(aw::Vrijstellingscode);
  const bool woningCode = IsEigenWoningCode();
  auto kenAanvullendToe = [&] { Bd(bd::ExtraVrijstelling) = code == "j" ? p.VrijstellingAlgemeen : p.VrijstellingKind; };

  if (LaatsteWoning != 0) {
    const auto woning = Record(LaatsteWoning);
    if (RecordDag(LaatsteWoning) < Dag("01012019")) {
      Bd(bd::NogBeschikbaar) = 0;
      Bd(bd::ExtraVrijstelling) = code == "j" ? p.VrijstellingAlgemeen : p.VrijstellingKind;
      return;
    }
    if (woningCode && p.JaarTekst == "2021") {
      const std::string eersteJaar = WoningEerste != 0 ? RecordJaar(WoningEerste) : std::string();
      if (eersteJaar == "2021") {
        Bd(bd::NogBeschikbaar) = EigenWoningVrijstelling(2021);
        return;
      }
      if (eersteJaar == "2020") {
        Bd(bd::NogBeschikbaar) = Verschil(EigenWoningVrijstelling(2020), Record(WoningEerste).Vrijstelling());
        kenAanvullendToe();
        return;
      }
      if (eersteJaar == "2019") {
        int32_t rest = Verschil(EigenWoningVrijstelling(2019), Record(WoningEerste).Vrijstelling());
        if (WoningTweede != 0) rest = Verschil(rest, Record(WoningTweede).Vrijstelling());
        Bd(bd::NogBeschikbaar) = rest;
        kenAanvullendToe();
        return;
      }
      if (RecordJaar(LaatsteWoning) == "2020") {
        Bd(bd::NogBeschikbaar) = Verschil(EigenWoningVrijstelling(2020), woning.Vrijstelling());
        kenAanvullendToe();
        return;
      }
    }
  }

  int32_t gebruikt = 0;
  if (LaatsteEenmalig != 0) {
    const int32_t dagE = RecordDag(LaatsteEenmalig);
    if (dagE < Dag("01012010") && code == "h") {
      Bd(bd::NogBeschikbaar) = p.VrijstellingWoningNaEenmalig;
      return;
    }
    if (code == "h" && DagNummer(Tekst(tk::DatumSchenking)) < Dag("01012018")) {
      // Rules of earlier years; the gift date is clamped into the tax year before this runs.
      if (p.JaarTekst == "2018" && RecordJaar(LaatsteEenmalig) == "2017") {
        Bd(bd::NogBeschikbaar) = Verschil(Som(p.VrijstellingWoning, p.VrijstellingKind), Record(LaatsteEenmalig).Vrijstelling());
        return;
      }
      if (dagE > Dag("31122014") && dagE < Dag("01012017")) {
        Bd(bd::NogBeschikbaar) = p.VrijstellingWoningNaEenmalig;
        return;
      }
      if (dagE < Dag("01012010")) {
        Bd(bd::NogBeschikbaar) = p.VrijstellingAanvullend;
        return;
      }
      if (dagE > Dag("30092013") && dagE < Dag("01012015")) {
        Bd(bd::NogBeschikbaar) = 0;
        return;
      }
    } else {
      gebruikt = GebruiktVan(LaatsteEenmalig);
    }
  }
  if (LaatsteAanvullend != 0) gebruikt = Som(gebruikt, GebruiktVan(LaatsteAanvullend));
  Bd(bd::NogBeschikbaar) = Verschil(Bd(bd::WettelijkeVrijstelling), gebruikt);
}

void BepaalVrijstelling(int32_t& groep, int32_t& vrijstelling, int32_t& wettelijk, int32_t& toeslag) {
  const auto& p = JaarParameters;
  groep = 2;
  vrijstelling = wettelijk = toeslag = 0;
  Bd(bd::ExtraVrijstelling) = 0;
  Bd(bd::VrijstellingGrens) = Som(Bd(bd::VrijstellingGrens1), Bd(bd::VrijstellingGrens2));
  const int32_t plafond = Bd(bd::VrijstellingGrens);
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
      if (VerdeelEenmaligeVrijstelling(Bd(bd::EerderDitJaar), Bd(bd::WaardeSchenking))) vrijstelling = Bd(bd::Vrijstelling);
      break;
    case 'c':
      groep = 1;
      vrijstelling = wettelijk = p.VrijstellingStudie;
      Bd(bd::WettelijkeVrijstelling) = wettelijk;  // the remaining exemption is counted from it
      BerekenRestantVrijstelling();
      vrijstelling = std::min(vrijstelling, plafond);
      break;
    case 'd':
      groep = 1;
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
      vrijstelling = Bd(bd::Totaal);
      break;
    case 'h':
    case 'i':
    case 'j':
      groep = letter == 'j' ? 2 : 1;
      toeslag = letter == 'i' ? 80 : 0;
      vrijstelling = wettelijk = p.VrijstellingWoning;
      Bd(bd::NogBeschikbaar) = wettelijk;
      Bd(bd::WettelijkeVrijstelling) = wettelijk;
      BerekenRestantVrijstelling();
      vrijstelling = std::min<int32_t>(Bd(bd::NogBeschikbaar), plafond);
      if (WoningEerste != 0 && RecordJaar(WoningEerste) == "2021") vrijstelling = Bd(bd::NogBeschikbaar);
      if (letter == 'h' && GeenEerdereWoningSchenking())
        vrijstelling = std::min<int32_t>(Bd(bd::NogBeschikbaar), Som(plafond, p.VrijstellingEenmalig));
      break;
    case 'p':
      groep = 1;
      vrijstelling = p.VrijstellingAlgemeen;
      break;
    case 'r':
      vrijstelling = Bd(bd::AndereVrijstelling);
      break;
    default:
      break;
  }
  if (Antwoord(aw::RegelingExPartner) == "j" && groep == 2) groep = 1;
}

int32_t BerekenBelasting(int32_t bruto) {
  UitstelBelasting1 = 0;
  UitstelBelasting2 = 0;
  Tariefgroep = 2;
  Bd(bd::Toeslagpercentage) = 0;
  Bd(bd::WettelijkeVrijstelling) = 0;
  Bd(bd::Vrijstelling) = 0;
  int32_t groep = 2, vrijstelling = 0, wettelijk = 0, toeslag = 0;
  BepaalVrijstelling(groep, vrijstelling, wettelijk, toeslag);
  Tariefgroep = groep;
  Bd(bd::Vrijstelling) = NietNegatief(vrijstelling);
  Bd(bd::WettelijkeVrijstelling) = wettelijk;
  Bd(bd::Toeslagpercentage) = toeslag;
  Bd(bd::Belasting) = 0;

  const int32_t latenteSchuld = BedrijfsopvolgingWerk.Bedrag(28);
  Bd(bd::BrutoNaBedrijfsvrijstelling) = NietNegatief(Verschil(bruto, BedrijfsopvolgingData.Bedrag(76)));
  Bd(bd::GrondslagNaVrijstellingen) = NietNegatief(Verschil(Verschil(Bd(bd::BrutoNaBedrijfsvrijstelling), Bd(bd::Vrijstelling)), Bd(bd::ExtraVrijstelling)));
  Bd(bd::BelastbaarBedrag) = NietNegatief(Verschil(Bd(bd::GrondslagNaVrijstellingen), latenteSchuld));

  const int32_t natuur = Verschil(Bd(bd::NswWevSom), Bd(bd::NswWaardeNaVrijstelling));
  Bd(bd::Vrijstelling) = Som(Bd(bd::Vrijstelling), natuur);
  Bd(bd::BelastbaarBedrag) = NietNegatief(Verschil(Bd(bd::BelastbaarBedrag), natuur));

  Bd(bd::Kwijtgescholden) = 0;
  Bd(bd::Uitgesteld) = 0;
  Bd(bd::NaUitstel) = 0;

  if (groep == 0) {
    BelastingZonderBOR = 0;
    TariefBelasting = 0;
    return TariefBelasting;
  }

  TTariefDetails details;
  const int32_t zonderBasis =
      NietNegatief(Verschil(Verschil(bruto, BedrijfsopvolgingData.Bedrag(24)), Bd(bd::Vrijstelling)));
  BelastingZonderBOR = BerekenTarief(groep, zonderBasis, Bd(bd::Toeslagpercentage), details);
  BewaarTariefDetails(details);

  if (Antwoord(aw::UitstelBetaling) == "j") {
    TTariefDetails kladblok;
    const int32_t basis = Verschil(Bd(bd::GrondslagNaVrijstellingen), latenteSchuld);
    const int32_t t1 = BerekenTarief(groep, basis, Bd(bd::Toeslagpercentage), kladblok);
    const int32_t t2 =
        BerekenTarief(groep, Verschil(basis, BedrijfsopvolgingData.Bedrag(152)), Bd(bd::Toeslagpercentage), kladblok);
    Bd(bd::Uitgesteld) = NietNegatief(Verschil(t1, t2));
    UitstelBelasting1 = t1;
    UitstelBelasting2 = t2;
  }

  TariefBelasting = BerekenTarief(groep, Bd(bd::BelastbaarBedrag), Bd(bd::Toeslagpercentage), details);
  BewaarTariefDetails(details);

  if (Antwoord(aw::Kwijtschelding) == "j") Bd(bd::Kwijtgescholden) = NietNegatief(Verschil(BelastingZonderBOR, TariefBelasting));
  Bd(bd::NaUitstel) = NietNegatief(Verschil(TariefBelasting, Bd(bd::Uitgesteld)));
  return TariefBelasting;
}

void BerekenOnderdelen() {
  // The gift belongs to the tax year: a date outside it (or no valid date) is moved into it.
  auto datum = AangifteTeksten.Tekst(tk::DatumSchenking);
  if (!datum.IsLeeg()) {
    const int32_t dag = DagNummer(datum);
    if (dag < Dag("01012021"))
      datum = "01012021";
    else if (dag > Dag("31122021"))
      datum = "31122021";
  }
  ZetJaarUitSchenking();
  Bd(bd::DagSchenking) = DagNummer(Tekst(tk::DatumSchenking));

  BerekenBedrijfsopvolging();

  // Estates under the nature-conservation act.
  Bd(bd::NswWevSom) = Som(Bd(bd::NswWevOpstallen), Bd(bd::NswWevLanderijen));
  Bd(bd::NswBwSom) = Som(Bd(bd::NswBwOpstallen), Bd(bd::NswBwLanderijen));
  if (Antwoord(aw::NswArtikel7) == "j") {
    if (Antwoord(aw::NswOpengesteld) == "j") {
      Bd(bd::NswWevNaVrijstelling) = 0;
      Bd(bd::NswWaardeNaVrijstelling) = 0;
    } else {
      Bd(bd::NswWevNaVrijstelling) = Bd(bd::NswWevSom);
      Bd(bd::NswWaardeNaVrijstelling) = Heel(Bd(bd::NswBwSom) / 2.0L + 0.00001L);
    }
  } else {
    Bd(bd::NswWevNaVrijstelling) = Bd(bd::NswWevSom);
    Bd(bd::NswWaardeNaVrijstelling) = Bd(bd::NswWevSom);
  }

  const std::string schenkDatum = Tekst(tk::DatumSchenking);
  Bd(bd::LeeftijdSchenker) = LeeftijdOpDatum(Tekst(tk::GebDatSchenker), schenkDatum);
  Bd(bd::LeeftijdOntvanger) = LeeftijdOpDatum(Tekst(tk::GebDatOntvanger), schenkDatum);
  Bd(bd::LeeftijdPartnerOntvanger) = LeeftijdOpDatum(Tekst(tk::GebDatPartnerOntvanger), schenkDatum);

  Bd(bd::EffectenEnAandelen) = Som(GroepWaarde(2), GroepWaarde(5));
  Bd(bd::OverigeDelen) = Som(Som(Bd(bd::Kwijtschelding1), Bd(bd::Kwijtschelding2), Bd(bd::Vruchtgebruik1)), Som(Bd(bd::RenteloosLening), GroepWaarde(3), Bd(bd::PeriodiekWaarde)));
  Bd(bd::WaardeSchenking) = Som(Som(Bd(bd::Geld), GroepWaarde(1), Bd(bd::NswWaardeSchenking)), Som(Bd(bd::EffectenEnAandelen), Bd(bd::OverigeDelen), BedrijfsopvolgingData.Bedrag(28)));

  ScanEerdereSchenkingen();
  Bd(bd::Totaal) = NietNegatief(Som(Bd(bd::WaardeSchenking), Bd(bd::EerderDitJaar)));
  Bd(bd::OnroerendMetEerder) = Som(Bd(bd::OnroerendEerderDitJaar), GroepWaarde(1));
  Bd(bd::OvbMetEerder) = Som(Bd(bd::OvbEerderDitJaar), Bd(bd::OvbBetaald));

  Bd(bd::Vrijstelling) = 0;
  const int32_t bruto = Som(Bd(bd::Totaal), Bd(bd::OpslagOpTotaal));
  Bd(bd::Belasting) = BerekenBelasting(bruto);

  // The exemption falls on the real estate in proportion to its share of the total; the
  // transfer tax is credited for the taxed part only.
  const int32_t onroerend = Bd(bd::OnroerendMetEerder);
  AandeelOnroerend = 0;
  if (onroerend > 0 && bruto > 0) AandeelOnroerend = std::min(1.0L, static_cast<long double>(onroerend) / bruto);
  VrijstellingOnroerend = Heel(Bd(bd::Vrijstelling) * AandeelOnroerend + 0.01L);
  Bd(bd::BelastbaarOnroerend) = NietNegatief(Verschil(onroerend, VrijstellingOnroerend));
  long double q = 1;
  if (onroerend > 0)
    q = std::max(0.0L, (static_cast<long double>(onroerend) - VrijstellingOnroerend) / onroerend);
  const int32_t naarAandeel = Heel(Bd(bd::OvbMetEerder) * q + 0.5L);
  Bd(bd::OvbVerrekenGrens) = Heel(Bd(bd::OvbGrondslagGrens) * 8.0L / 100 * q + 0.5L);
  Bd(bd::OvbTeVerrekenen) = std::min<int32_t>(naarAandeel, Bd(bd::OvbVerrekenGrens));

  Bd(bd::Verrekening) = Som(Bd(bd::OvbTeVerrekenen), Bd(bd::BelastingEerderDitJaar));
  Bd(bd::NaVerrekening) = NietNegatief(Verschil(Bd(bd::Belasting), Bd(bd::Verrekening)));

  Bd(bd::Opslag) = Opslag;
  Bd(bd::BelastingZonderBOR) = BelastingZonderBOR;
  Bd(bd::TariefBelasting) = TariefBelasting;
  Bd(bd::AltijdMinEen) = -1;
  Bd(bd::Tariefgroep) = Tariefgroep;
  Bd(bd::AltijdNul128) = 0;
  Bd(bd::OnroerendDeelTotaal) = onroerend;
  Bd(bd::TotaalZonderOnroerend) = Verschil(Bd(bd::Totaal), onroerend);

  // Credit for tax paid abroad, in proportion to the part taxed there.
  Bd(bd::BuitenlandAftrek) = 0;
  if (Bd(bd::BuitenlandTotaleWaarde) > 0 && Bd(bd::BuitenlandBelasteWaarde) > 0) {
    if (Bd(bd::BuitenlandBelasteWaarde) > Bd(bd::BuitenlandTotaleWaarde)) Bd(bd::BuitenlandBelasteWaarde) = Bd(bd::BuitenlandTotaleWaarde).Waarde();
    const int64_t product = static_cast<int64_t>(Bd(bd::Belasting)) * Bd(bd::BuitenlandBelasteWaarde);
    const int32_t t = Heel(static_cast<long double>(product) / Bd(bd::BuitenlandTotaleWaarde) + 0.5L);
    Bd(bd::BuitenlandAftrek) = std::min({t, Bd(bd::BuitenlandGeheven).Waarde(), Bd(bd::Belasting).Waarde()});
  }
  Bd(bd::VerrekeningTotaal) = Som(Bd(bd::Verrekening), Bd(bd::BuitenlandAftrek));
  Bd(bd::NaAlleVerrekeningen) = NietNegatief(Verschil(Bd(bd::Belasting), Bd(bd::VerrekeningTotaal)));
  Bd(bd::AltijdNul160) = 0;
  Bd(bd::AltijdNul164) = 0;
}

void BerekenAangifte() {
  Bd(bd::OpslagOpTotaal) = 0;
  Bd(bd::Opslag) = 0;
  Bd(bd::NaVerrekening) = 0;
  Opslag = 0;
  BerekenOnderdelen();

  // The donor bears the tax: the tax is itself a gift, so it is added until it settles.
  if (Antwoord(aw::VoorRekeningVan) == "s" || Bd(bd::EerderSchenkerDraagt) > 0) {
    int32_t x = Som(Bd(bd::NaVerrekening), Bd(bd::BelastingEerderDitJaar));
    for (int herhaling = 0; herhaling < 21; ++herhaling) {
      Opslag = x;
      Bd(bd::OpslagOpTotaal) = Opslag;
      BerekenOnderdelen();
      x = Som(Bd(bd::NaVerrekening), Bd(bd::BelastingEerderDitJaar));
      if (x == Opslag) break;
    }
  }
  Bd(bd::OpslagUitkomst) = Opslag;

  if (Bd(bd::Totaal) > 0 && Opslag > 0) {
    // Only the part of the year's gifts whose tax the donor bears is grossed up.
    int64_t donor, ander;
    if (Antwoord(aw::VoorRekeningVan) == "s") {
      donor = static_cast<int64_t>(Bd(bd::Totaal)) - Bd(bd::EerderSchenkerDraagtNiet);
      ander = Bd(bd::EerderSchenkerDraagtNiet);
    } else {
      donor = Bd(bd::EerderSchenkerDraagt);
      ander = static_cast<int64_t>(Bd(bd::Totaal)) - Bd(bd::EerderSchenkerDraagt);
    }
    Opslag = Heel(static_cast<long double>(donor) / static_cast<long double>(donor + ander) * Bd(bd::OpslagUitkomst) + 0.0001L);
    Bd(bd::OpslagOpTotaal) = Opslag;
    Bd(bd::Opslag) = Opslag;
    // A full pass, so that the credits and every later result follow the final gross-up.
    BerekenOnderdelen();
  } else {
    Bd(bd::Belasting) = BerekenBelasting(Som(Bd(bd::Totaal), Bd(bd::OpslagOpTotaal)));
    Bd(bd::NaVerrekening) = NietNegatief(Verschil(Bd(bd::Belasting), Bd(bd::Verrekening)));
  }
}

}  // namespace vyn
