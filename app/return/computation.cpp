#include "app/return/computation.h"

#include <algorithm>
#include <utility>

#include "app/return/checked_amounts.h"
#include "app/return/return_data.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"
#include "tools/text/dates.h"
#include "tools/text/numbers.h"

namespace vyn {

int32_t AantalMetDatum = 0;
int32_t LaatsteEenmalig = 0;
int32_t LaatsteAanvullend = 0;
int32_t LaatsteWoning = 0;
int32_t WoningEerste = 0;
int32_t WoningTweede = 0;
int32_t UitstelBelasting1 = 0;
int32_t UitstelBelasting2 = 0;

namespace {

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
  std::string code = Antwoord(12);
  return code.empty() ? std::string("-") : code;
}

int32_t Dag(const char* datum) { return DagNummer(datum); }

}  // namespace

bool IsEigenWoningCode() {
  const std::string code = Antwoord(12);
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
  const std::string datum = Tekst(4);
  int32_t jaar = 2021;
  if (!datum.empty()) {
    int32_t gelezen = 0;
    if (TekstNaarIntOk(JaarVan(datum), gelezen)) jaar = gelezen;
  }
  ZetJaarParameters(jaar);
}

void ScanEerdereSchenkingen() {
  Bd(240) = 0;
  Bd(244) = 0;
  AantalMetDatum = LaatsteEenmalig = LaatsteAanvullend = LaatsteWoning = WoningEerste = WoningTweede = 0;
  const std::string datum = Tekst(4);
  if (datum.empty()) {
    // Without a gift date no earlier gift falls in its year: sums of an earlier pass or of
    // the file must not linger.
    for (int offset : {4, 12, 64, 84, 88}) Bd(offset) = 0;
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
      const int offset = rec.VoorRekeningVan() == "s" ? 240 : 244;
      Bd(offset) = Som(Bd(offset), recWaarde);
    }
  }
  Bd(84) = onroerend;
  Bd(88) = overdracht;
  AangifteTeksten.Tekst(19) = "0101" + JaarParameters.JaarTekst;
  Bd(12) = belasting;
  Bd(64) = nietAangegeven;
  Bd(4) = waarde;
}

bool VerdeelEenmaligeVrijstelling(int32_t eerdereWaarde, int32_t dezeWaarde) {
  const std::string eerdereDatum = Record(1).SchenkDatum();
  const std::string datum = Tekst(4);
  if (eerdereDatum.empty() || datum.empty() || JaarVan(eerdereDatum) != JaarVan(datum)) return false;
  const int32_t bovengrens = JaarParameters.Jaar <= 2012 ? 34 : 39;
  auto binnenVenster = [&](int32_t leeftijd) { return leeftijd >= 18 && leeftijd <= bovengrens; };
  int32_t binnen = 0, buiten = 0;
  if (binnenVenster(Bd(120)))
    binnen = Som(binnen, dezeWaarde);
  else
    buiten = Som(buiten, dezeWaarde);
  if (binnenVenster(LeeftijdOpDatum(Tekst(23), eerdereDatum)))
    binnen = Som(binnen, eerdereWaarde);
  else
    buiten = Som(buiten, eerdereWaarde);
  if (binnen <= 0 || buiten <= 0) return false;
  Bd(20) = std::min(JaarParameters.VrijstellingEenmalig, binnen);
  return true;
}

void BerekenRestantVrijstelling() {
  const auto& p = JaarParameters;
  Bd(356) = 0;
  if (AantalMetDatum == 0) return;
  const std::string code = Antwoord(12);
  const bool woningCode = IsEigenWoningCode();
  auto kenAanvullendToe = [&] { Bd(356) = code == "j" ? p.VrijstellingAlgemeen : p.VrijstellingKind; };

  if (LaatsteWoning != 0) {
    const auto woning = Record(LaatsteWoning);
    if (RecordDag(LaatsteWoning) < Dag("01012019")) {
      Bd(276) = 0;
      Bd(356) = code == "j" ? p.VrijstellingAlgemeen : p.VrijstellingKind;
      return;
    }
    if (woningCode && p.JaarTekst == "2021") {
      const std::string eersteJaar = WoningEerste != 0 ? RecordJaar(WoningEerste) : std::string();
      if (eersteJaar == "2021") {
        Bd(276) = EigenWoningVrijstelling(2021);
        return;
      }
      if (eersteJaar == "2020") {
        Bd(276) = Verschil(EigenWoningVrijstelling(2020), Record(WoningEerste).Vrijstelling());
        kenAanvullendToe();
        return;
      }
      if (eersteJaar == "2019") {
        int32_t rest = Verschil(EigenWoningVrijstelling(2019), Record(WoningEerste).Vrijstelling());
        if (WoningTweede != 0) rest = Verschil(rest, Record(WoningTweede).Vrijstelling());
        Bd(276) = rest;
        kenAanvullendToe();
        return;
      }
      if (RecordJaar(LaatsteWoning) == "2020") {
        Bd(276) = Verschil(EigenWoningVrijstelling(2020), woning.Vrijstelling());
        kenAanvullendToe();
        return;
      }
    }
  }

  int32_t gebruikt = 0;
  if (LaatsteEenmalig != 0) {
    const int32_t dagE = RecordDag(LaatsteEenmalig);
    if (dagE < Dag("01012010") && code == "h") {
      Bd(276) = p.VrijstellingWoningNaEenmalig;
      return;
    }
    if (code == "h" && DagNummer(Tekst(4)) < Dag("01012018")) {
      // Rules of earlier years; the gift date is clamped into the tax year before this runs.
      if (p.JaarTekst == "2018" && RecordJaar(LaatsteEenmalig) == "2017") {
        Bd(276) = Verschil(Som(p.VrijstellingWoning, p.VrijstellingKind), Record(LaatsteEenmalig).Vrijstelling());
        return;
      }
      if (dagE > Dag("31122014") && dagE < Dag("01012017")) {
        Bd(276) = p.VrijstellingWoningNaEenmalig;
        return;
      }
      if (dagE < Dag("01012010")) {
        Bd(276) = p.VrijstellingAanvullend;
        return;
      }
      if (dagE > Dag("30092013") && dagE < Dag("01012015")) {
        Bd(276) = 0;
        return;
      }
    } else {
      gebruikt = GebruiktVan(LaatsteEenmalig);
    }
  }
  if (LaatsteAanvullend != 0) gebruikt = Som(gebruikt, GebruiktVan(LaatsteAanvullend));
  Bd(276) = Verschil(Bd(272), gebruikt);
}

void BepaalVrijstelling(int32_t& groep, int32_t& vrijstelling, int32_t& wettelijk, int32_t& toeslag) {
  const auto& p = JaarParameters;
  groep = 2;
  vrijstelling = wettelijk = toeslag = 0;
  Bd(356) = 0;
  Bd(412) = Som(Bd(408), Bd(268));
  const int32_t plafond = Bd(412);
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
      if (VerdeelEenmaligeVrijstelling(Bd(4), Bd(0))) vrijstelling = Bd(20);
      break;
    case 'c':
      groep = 1;
      vrijstelling = wettelijk = p.VrijstellingStudie;
      Bd(272) = wettelijk;  // the remaining exemption is counted from it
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
      vrijstelling = Bd(8);
      break;
    case 'h':
    case 'i':
    case 'j':
      groep = letter == 'j' ? 2 : 1;
      toeslag = letter == 'i' ? 80 : 0;
      vrijstelling = wettelijk = p.VrijstellingWoning;
      Bd(276) = wettelijk;
      Bd(272) = wettelijk;
      BerekenRestantVrijstelling();
      vrijstelling = std::min<int32_t>(Bd(276), plafond);
      if (WoningEerste != 0 && RecordJaar(WoningEerste) == "2021") vrijstelling = Bd(276);
      if (letter == 'h' && GeenEerdereWoningSchenking())
        vrijstelling = std::min<int32_t>(Bd(276), Som(plafond, p.VrijstellingEenmalig));
      break;
    case 'p':
      groep = 1;
      vrijstelling = p.VrijstellingAlgemeen;
      break;
    case 'r':
      vrijstelling = Bd(460);
      break;
    default:
      break;
  }
  if (Antwoord(3) == "j" && groep == 2) groep = 1;
}

int32_t BerekenBelasting(int32_t bruto) {
  UitstelBelasting1 = 0;
  UitstelBelasting2 = 0;
  Tariefgroep = 2;
  Bd(200) = 0;
  Bd(272) = 0;
  Bd(20) = 0;
  int32_t groep = 2, vrijstelling = 0, wettelijk = 0, toeslag = 0;
  BepaalVrijstelling(groep, vrijstelling, wettelijk, toeslag);
  Tariefgroep = groep;
  Bd(20) = NietNegatief(vrijstelling);
  Bd(272) = wettelijk;
  Bd(200) = toeslag;
  Bd(28) = 0;

  const int32_t latenteSchuld = BedrijfsopvolgingWerk.Bedrag(28);
  Bd(208) = NietNegatief(Verschil(bruto, BedrijfsopvolgingData.Bedrag(76)));
  Bd(204) = NietNegatief(Verschil(Verschil(Bd(208), Bd(20)), Bd(356)));
  Bd(24) = NietNegatief(Verschil(Bd(204), latenteSchuld));

  const int32_t natuur = Verschil(Bd(436), Bd(452));
  Bd(20) = Som(Bd(20), natuur);
  Bd(24) = NietNegatief(Verschil(Bd(24), natuur));

  Bd(216) = 0;
  Bd(220) = 0;
  Bd(224) = 0;

  if (groep == 0) {
    BelastingZonderBOR = 0;
    TariefBelasting = 0;
    return TariefBelasting;
  }

  TTariefDetails details;
  const int32_t zonderBasis =
      NietNegatief(Verschil(Verschil(bruto, BedrijfsopvolgingData.Bedrag(24)), Bd(20)));
  BelastingZonderBOR = BerekenTarief(groep, zonderBasis, Bd(200), details);
  BewaarTariefDetails(details);

  if (Antwoord(19) == "j") {
    TTariefDetails kladblok;
    const int32_t basis = Verschil(Bd(204), latenteSchuld);
    const int32_t t1 = BerekenTarief(groep, basis, Bd(200), kladblok);
    const int32_t t2 =
        BerekenTarief(groep, Verschil(basis, BedrijfsopvolgingData.Bedrag(152)), Bd(200), kladblok);
    Bd(220) = NietNegatief(Verschil(t1, t2));
    UitstelBelasting1 = t1;
    UitstelBelasting2 = t2;
  }

  TariefBelasting = BerekenTarief(groep, Bd(24), Bd(200), details);
  BewaarTariefDetails(details);

  if (Antwoord(18) == "j") Bd(216) = NietNegatief(Verschil(BelastingZonderBOR, TariefBelasting));
  Bd(224) = NietNegatief(Verschil(TariefBelasting, Bd(220)));
  return TariefBelasting;
}

void BerekenOnderdelen() {
  // The gift belongs to the tax year: a date outside it (or no valid date) is moved into it.
  auto datum = AangifteTeksten.Tekst(4);
  if (!datum.IsLeeg()) {
    const int32_t dag = DagNummer(datum);
    if (dag < Dag("01012021"))
      datum = "01012021";
    else if (dag > Dag("31122021"))
      datum = "31122021";
  }
  ZetJaarUitSchenking();
  Bd(56) = DagNummer(Tekst(4));

  BerekenBedrijfsopvolging();

  // Estates under the nature-conservation act.
  Bd(436) = Som(Bd(420), Bd(424));
  Bd(440) = Som(Bd(428), Bd(432));
  if (Antwoord(28) == "j") {
    if (Antwoord(29) == "j") {
      Bd(448) = 0;
      Bd(452) = 0;
    } else {
      Bd(448) = Bd(436);
      Bd(452) = Heel(Bd(440) / 2.0L + 0.00001L);
    }
  } else {
    Bd(448) = Bd(436);
    Bd(452) = Bd(436);
  }

  const std::string schenkDatum = Tekst(4);
  Bd(324) = LeeftijdOpDatum(Tekst(3), schenkDatum);
  Bd(120) = LeeftijdOpDatum(Tekst(23), schenkDatum);
  Bd(124) = LeeftijdOpDatum(Tekst(29), schenkDatum);

  Bd(300) = Som(GroepWaarde(2), GroepWaarde(5));
  Bd(304) = Som(Som(Bd(292), Bd(296), Bd(388)), Som(Bd(392), GroepWaarde(3), Bd(312)));
  Bd(0) = Som(Som(Bd(40), GroepWaarde(1), Bd(444)), Som(Bd(300), Bd(304), BedrijfsopvolgingData.Bedrag(28)));

  ScanEerdereSchenkingen();
  Bd(8) = NietNegatief(Som(Bd(0), Bd(4)));
  Bd(232) = Som(Bd(84), GroepWaarde(1));
  Bd(236) = Som(Bd(88), Bd(228));

  Bd(20) = 0;
  const int32_t bruto = Som(Bd(8), Bd(280));
  Bd(28) = BerekenBelasting(bruto);

  // The exemption falls on the real estate in proportion to its share of the total; the
  // transfer tax is credited for the taxed part only.
  const int32_t onroerend = Bd(232);
  AandeelOnroerend = 0;
  if (onroerend > 0 && bruto > 0) AandeelOnroerend = std::min(1.0L, static_cast<long double>(onroerend) / bruto);
  VrijstellingOnroerend = Heel(Bd(20) * AandeelOnroerend + 0.01L);
  Bd(152) = NietNegatief(Verschil(onroerend, VrijstellingOnroerend));
  long double q = 1;
  if (onroerend > 0)
    q = std::max(0.0L, (static_cast<long double>(onroerend) - VrijstellingOnroerend) / onroerend);
  const int32_t naarAandeel = Heel(Bd(236) * q + 0.5L);
  Bd(148) = Heel(Bd(264) * 8.0L / 100 * q + 0.5L);
  Bd(44) = std::min<int32_t>(naarAandeel, Bd(148));

  Bd(144) = Som(Bd(44), Bd(12));
  Bd(32) = NietNegatief(Verschil(Bd(28), Bd(144)));

  Bd(104) = Opslag;
  Bd(52) = BelastingZonderBOR;
  Bd(108) = TariefBelasting;
  Bd(112) = -1;
  Bd(100) = Tariefgroep;
  Bd(128) = 0;
  Bd(132) = onroerend;
  Bd(136) = Verschil(Bd(8), onroerend);

  // Credit for tax paid abroad, in proportion to the part taxed there.
  Bd(180) = 0;
  if (Bd(176) > 0 && Bd(168) > 0) {
    if (Bd(168) > Bd(176)) Bd(168) = Bd(176).Waarde();
    const int64_t product = static_cast<int64_t>(Bd(28)) * Bd(168);
    const int32_t t = Heel(static_cast<long double>(product) / Bd(176) + 0.5L);
    Bd(180) = std::min({t, Bd(184).Waarde(), Bd(28).Waarde()});
  }
  Bd(464) = Som(Bd(144), Bd(180));
  Bd(468) = NietNegatief(Verschil(Bd(28), Bd(464)));
  Bd(160) = 0;
  Bd(164) = 0;
}

void BerekenAangifte() {
  Bd(280) = 0;
  Bd(104) = 0;
  Bd(32) = 0;
  Opslag = 0;
  BerekenOnderdelen();

  // The donor bears the tax: the tax is itself a gift, so it is added until it settles.
  if (Antwoord(13) == "s" || Bd(240) > 0) {
    int32_t x = Som(Bd(32), Bd(12));
    for (int herhaling = 0; herhaling < 21; ++herhaling) {
      Opslag = x;
      Bd(280) = Opslag;
      BerekenOnderdelen();
      x = Som(Bd(32), Bd(12));
      if (x == Opslag) break;
    }
  }
  Bd(248) = Opslag;

  if (Bd(8) > 0 && Opslag > 0) {
    // Only the part of the year's gifts whose tax the donor bears is grossed up.
    int64_t donor, ander;
    if (Antwoord(13) == "s") {
      donor = static_cast<int64_t>(Bd(8)) - Bd(244);
      ander = Bd(244);
    } else {
      donor = Bd(240);
      ander = static_cast<int64_t>(Bd(8)) - Bd(240);
    }
    Opslag = Heel(static_cast<long double>(donor) / static_cast<long double>(donor + ander) * Bd(248) + 0.0001L);
    Bd(280) = Opslag;
    Bd(104) = Opslag;
    // A full pass, so that the credits and every later result follow the final gross-up.
    BerekenOnderdelen();
  } else {
    Bd(28) = BerekenBelasting(Som(Bd(8), Bd(280)));
    Bd(32) = NietNegatief(Verschil(Bd(28), Bd(144)));
  }
}

}  // namespace vyn
