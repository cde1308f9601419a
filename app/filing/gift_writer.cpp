/*
 * Builds the gift-tax XBRL message for one return. TXBRL_SchenkenCust picks the taxonomy data, and
 * TSchenken2021 reads the return's texts, answers, amounts and groups and writes them as elements.
 * Each value goes through a Write call between a matching Push and Pull of its group or tuple.
 * Every writer returns false at its first failed write, and that false travels up through the &&
 * chains so the whole message stops. The free functions turn entered text into codes.
 * BouwSchenkenBericht runs a builder over one TSchenken2021 holder, joins and trims its lines, and
 * refuses the result when the builder reports a severity-0 message.
 */
#include "app/filing/gift_writer.h"

#include "app/filing/gift_taxonomy.h"
#include "app/return/return_fields.h"
#include "app/return/return_helpers.h"
#include "app/return/valuation.h"
#include "tools/settings/settings.h"
#include "tools/text/dates.h"
#include "tools/text/names.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn::filing {

namespace {

// A field counts as filled only when something other than spaces is left after trimming, so "  "
// behaves like an empty field in every test below.
bool Gevuld(const std::string& s) { return !Trim(s).empty(); }

}  // namespace

void TXBRL_SchenkenCust::DefineTaxData() {
  // Only cube '6' has gift-tax data; any other cube character throws, and the message quotes that
  // character.
  if (cube_ != '6')
    throw EVynFouten(std::string("TXBRL_SchenkenCust.DefineTaxData: Cube is onbekend =[") + cube_ + "].");
  taxData_ = std::make_unique<TSchenken_Custom>();
}

// The base Create runs first because taxData_ must already exist before its prefix can be set.
void TSchenken2021::Create() {
  TXBRL_SchenkenCust::Create();
  taxData_->Prefix = "sOntvanger";
}

std::unique_ptr<TSchenken2021> TSchenken2021::Maak(TAangifte& aangifte) {
  return TXBRL_Custom::Maak<TSchenken2021>(aangifte);
}

// Writes yes only for the exact answer "j". Any other text, including "J" or an empty answer, is
// written as no, and the value is always written. Callers that pass a raw answer to WriteJN
// instead keep the answer as it is.
bool TSchenken2021::jaNee(const std::string& antwoord, uint16_t id) {
  return WriteJN(BoolToJN(antwoord == "j"), true, id, false);
}

// Writes the top group. The fixed program strings come first, then the recipient, the contact, the
// donor, one tuple per kind of gift, the special situations and the declarant, and the group
// closes with today's date. Any failed write returns false before Pull, leaving the group open.
bool TSchenken2021::SchrijfAangifte(uint16_t groep) {
  if (!Push(groep)) return false;
  if (!(WriteString("QVN40917", true, 15035, false) && WriteString("Brevito Schenkaangifte 2021", true, 15033, false) &&
        WriteString(HaalBestandsVersie(""), true, 15034, false)))
    return false;

  bool ok;
  // A birth date marks the recipient as a natural person, which matches rule 13 in the checks.
  // Without one, only the surname field is written, under the institution's name element.
  if (Gevuld(Tekst(Teksten::GebDatOntvanger))) {
    ok = WriteString(Tekst(Teksten::OntvVoorletters), true, 15025, false) &&
         WriteString(Tekst(Teksten::OntvVoorvoegsel), true, 15027, false) &&
         WriteString(Tekst(Teksten::OntvAchternaam), true, 15028, false) &&
         WriteDate(Tekst(Teksten::GebDatOntvanger), true, 15024);
  } else {
    ok = WriteString(Tekst(Teksten::OntvAchternaam), true, 15026, false);
  }
  // The e-mail address goes through with EmailOk as its condition argument, while the phone number
  // is passed unconditionally.
  if (!ok || !WriteString(Tekst(Teksten::CorrEmail), EmailOk(Tekst(Teksten::CorrEmail)), 15004, false) ||
      !WriteString(Tekst(Teksten::CorrTelefoon), true, 15009, false))
    return false;

  // The contact block is left out when the assessment goes to the recipient, which is the same
  // answer that skips the contact checks.
  if (Antwoord(Antwoorden::AanslagNaarOntvanger) != "j") {
    // For a Dutch address, a leading "p/a" is first removed from the street.
    ok = IsNederlandCode(Tekst(Teksten::CorrLandcode))
             ? SchrijfAdresNL(ZonderPerAdres(Tekst(Teksten::CorrStraat)), Tekst(Teksten::CorrHuisnr),
                              Tekst(Teksten::CorrToevoeging), Tekst(Teksten::CorrPostcode), Tekst(Teksten::CorrPlaats),
                              15036)
             : SchrijfAdresBuitenland(Tekst(Teksten::CorrStraat), Tekst(Teksten::CorrHuisnr),
                                      Tekst(Teksten::CorrToevoeging), Tekst(Teksten::CorrPostcode),
                                      Tekst(Teksten::CorrPlaats), Tekst(Teksten::CorrLandcode), 15036);
    if (!ok) return false;
    // Without an institution name, the contact is written as a person with initials, prefix and
    // surname.
    if (!Gevuld(Tekst(Teksten::CorrInstelling))) {
      ok = WriteString(Tekst(Teksten::CorrVoorletters), true, 15001, false) &&
           WriteString(Tekst(Teksten::CorrVoorvoegsel), true, 15002, false) &&
           WriteString(Tekst(Teksten::CorrAchternaam), true, 15003, false);
    } else {
      ok = WriteString(Tekst(Teksten::CorrInstelling), true, 15006, false);
    }
    if (!ok) return false;
    // Only the digits are kept, cut to 9, and the length picks the element. For example, "12.345"
    // becomes "12345", which has 5 digits and is written as "012345". Six digits and nine digits
    // each go to their own element. Any other length writes nothing, and ok stays true.
    const std::string n = HoudCijfers(Tekst(Teksten::CorrBecon)).substr(0, 9);
    if (n.size() == 5) ok = WriteString("0" + n, true, 15007, false);
    if (n.size() == 6) ok = WriteString(n, true, 15008, false);
    if (n.size() == 9) ok = WriteString(n, true, 15005, false);
    if (!ok) return false;
  }

  // The donor's birth date is passed first, and then its presence chooses between person and
  // institution names, as for the recipient.
  ok = WriteDate(Tekst(Teksten::GebDatSchenker), true, 15017);
  if (ok && Gevuld(Tekst(Teksten::GebDatSchenker))) {
    ok = WriteString(Tekst(Teksten::SchVoorletters), true, 15019, false) &&
         WriteString(Tekst(Teksten::SchVoorvoegsel), true, 15021, false) &&
         WriteString(Tekst(Teksten::SchAchternaam), true, 15022, false);
  } else if (ok) {
    ok = WriteString(Tekst(Teksten::SchAchternaam), true, 15020, false);
  }
  // The donor's number is written in normalised form.
  if (!ok || !WriteString(FiNummerNormaal(Tekst(Teksten::SofiSchenker)), true, 15018, false)) return false;

  // Each kind of gift that is present gets its own tuple, written in the order of this table and
  // not in kind order: 12 follows 2, and 4 follows 9. Kind 3 also counts as present when the
  // acquired part has a positive value, even with both business answers at no.
  const struct {
    int soort;
    bool aanwezig;
  } schenkingen[] = {
      {0, Bedrag(Bedragen::Geld) != 0},
      {1, Bedrag(Bedragen::OnroerendWev) != 0 || Bedrag(Bedragen::OnroerendWoz) != 0 ||
              GroepWaarde(Groepen::Onroerend) != 0},
      {2, GroepWaarde(Groepen::Effecten) != 0},
      {12, GroepWaarde(Groepen::Aandelen) != 0},
      {3, Antwoord(Antwoorden::OndernemingsVermogen) == "j" || Antwoord(Antwoorden::AanmerkelijkBelang) == "j" ||
              Opvolging(BorData::WaardeVerkregenDeel) > 0},
      {6, Bedrag(Bedragen::PeriodiekWaarde) != 0},
      {7, Bedrag(Bedragen::SchenkingOpPapier) != 0},
      {8, Bedrag(Bedragen::KwijtscheldingSchuld) != 0},
      {9, Bedrag(Bedragen::Vruchtgebruik1) != 0},
      {4, Bedrag(Bedragen::RoerendeZaak) != 0},
      {10, GroepWaarde(Groepen::AndereZaken) != 0},
  };
  for (const auto& s : schenkingen)
    if (s.aanwezig && !SchrijfSchenking(s.soort, 15039)) return false;

  const struct {
    uint16_t id;
    int antwoord;
  } bijzonder[] = {{15023, Antwoorden::BijzondereSituatie1},
                   {15029, Antwoorden::BijzondereSituatie1 + 1},
                   {15032, Antwoorden::BijzondereSituatie1 + 2},
                   {15031, Antwoorden::BijzondereSituatie1 + 3}};
  // The four special-situation answers are consecutive indexes from BijzondereSituatie1. Each
  // writes "j" under its own id, with the condition that the answer is "j".
  for (const auto& b : bijzonder)
    if (!WriteJN("j", Antwoord(b.antwoord) == "j", b.id, false)) return false;

  // The declarant is written either as an institution name or as a person's name parts.
  if (Gevuld(Tekst(Teksten::AangInstelling))) {
    ok = WriteString(Tekst(Teksten::AangInstelling), true, 15012, false);
  } else {
    ok = WriteString(Tekst(Teksten::AangVoorletters), true, 15011, false) &&
         WriteString(Tekst(Teksten::AangVoorvoegsel), true, 15014, false) &&
         WriteString(Tekst(Teksten::AangAchternaam), true, 15015, false);
  }
  if (!ok) return false;
  // Unlike the contact number, this identification is not stripped to digits, so its raw length
  // decides. Five characters get a leading "0", six and nine go to their own elements, and any
  // other length writes nothing.
  const std::string nummer = Tekst(Teksten::AangIdentificatie);
  if (nummer.size() == 5) ok = WriteString("0" + nummer, true, 15013, false);
  if (nummer.size() == 6) ok = WriteString(nummer, true, 15016, false);
  if (nummer.size() == 9) ok = WriteString(nummer, true, 15010, false);
  return ok && WriteDate(Vandaag(), true, 15030) && Pull(groep);
}

bool TSchenken2021::SchrijfSchenking(int soort, uint16_t tuple) {
  // Every gift tuple repeats the shared facts: the relationship code, the trust when its name is
  // filled, the gift date and the answers that follow.
  if (!Push(tuple) || !WriteString(RelatieCode(Tekst(Teksten::Verwantschap)), true, 15130, false)) return false;
  // The trust's facts belong to every gift; a failed write stops the message like any other.
  if (Gevuld(Regel(Groepen::ApvNaam)) && !SchrijfAPV()) return false;
  // Any answer to VoorRekeningVan other than "s" becomes no. The ex-partner arrangement is yes
  // only when the recipient counts as other and the answer is "j".
  return WriteDate(Tekst(Teksten::DatumSchenking), true, 15135) &&
         WriteJN(Antwoord(Antwoorden::Herroepbaar), true, 15134, true) &&
         jaNee(Antwoord(Antwoorden::VoorRekeningVan) == "s" ? "j" : "n", 15133) &&
         jaNee(
             OntvangerIsOverig(aangifte_.AangifteTeksten) && Antwoord(Antwoorden::RegelingExPartner) == "j" ? "j" : "n",
             15131) &&
         schrijfSoort(soort) && schrijfVrijstelling(soort) && Pull(tuple);
}

bool TSchenken2021::SchrijfAPV() {
  return WriteString(Regel(Groepen::ApvRsin), true, 15141, false) &&
         WriteString(Regel(Groepen::ApvNaam), true, 15132, false) &&
         WriteString(Regel(Groepen::ApvRechtsvorm), true, 15136, false) &&
         WriteString(Regel(Groepen::ApvLandcode), true, 15140, false);
}

// Each kind writes its own elements inside the gift tuple. Kinds without a case write nothing and
// succeed.
bool TSchenken2021::schrijfSoort(int soort) {
  switch (soort) {
    case 0: return WriteAmount(true, 15169, Bedrag(Bedragen::Geld), false);
    case 1: return schrijfOnroerend();
    case 2:
    case 12: {
      // Kinds 2 and 12 share their elements and differ only in the group that supplies the value
      // and the type code.
      const bool effecten = soort == 2;
      return WriteAmount(true, 15167, GroepWaarde(effecten ? Groepen::Effecten : Groepen::Aandelen), true) &&
             WriteString(EffectenSoortCode(Regel(effecten ? Groepen::EffSoort : Groepen::AandelenSoort)), true, 15166,
                         false);
    }
    case 3: return schrijfOnderneming();
    case 4:
      return WriteAmount(true, 15041, Bedrag(Bedragen::RoerendeZaak), true) &&
             WriteString(SoortZaakAfkorting(Regel(Groepen::ZaakSoort)), true, 15040, false);
    case 6: return schrijfPeriodiek();
    case 7: {
      const std::string rente = Antwoord(Antwoorden::SopRente);
      // The interest type is written only when the rate answer is filled. An empty answer would
      // otherwise map to "ER".
      return WriteAmount(true, 15162, Bedrag(Bedragen::SchenkingOpPapier), false) &&
             WriteDecimal(4, true, Factor(Factoren::SOPrenteprc), 15143, true) &&
             WriteString(RenteSoortCode(rente), !rente.empty(), 15161, false) &&
             WriteDate(Tekst(Teksten::SopDatumAkte), true, 15163) &&
             WriteDate(Tekst(Teksten::SopDatumOpeisbaar), true, 15158);
    }
    case 8: return WriteAmount(true, 15159, Bedrag(Bedragen::KwijtscheldingSchuld), false);
    case 9:
      return WriteAmount(true, 15160, Bedrag(Bedragen::Vruchtgebruik1), false) &&
             WriteAmount(true, 15164, Bedrag(Bedragen::Vruchtgebruik2), false) &&
             WriteString(Tekst(Teksten::StamkapitaalOms), true, 15168, false);
    case 10:
      // The description is cut to its first 50 characters.
      return WriteString(Regel(Groepen::ZaakOmschrijving1).substr(0, 50), true, 15165, false) &&
             WriteAmount(true, 15170, GroepWaarde(Groepen::AndereZaken), true);
    default: return true;
  }
}

bool TSchenken2021::schrijfOnroerend() {
  if (!(WriteJN(BoolToJN(Antwoord(Antwoorden::OnrZaakSoort) == "w"), true, 15151, false) &&
        WriteAmount(true, 15155, Bedrag(Bedragen::OnroerendWev), false) &&
        WriteAmount(true, 15150, Bedrag(Bedragen::OnroerendWoz), false)))
    return false;
  // The ownership share is written as numerator and denominator. Both filled, such as 1 and 2,
  // gives 1/2. Both zero counts as full ownership and is written as 1/1. When just one is filled,
  // such as 3 and 0, the result is 0 with its last argument set, over 1.
  const int32_t teller = Bedrag(Bedragen::OnrZaakEigendomTeller), noemer = Bedrag(Bedragen::OnrZaakEigendomNoemer);
  bool ok;
  if (teller != 0 && noemer != 0)
    ok = WriteAmount(true, 15060, teller, false) && WriteAmount(true, 15153, noemer, false);
  else if (teller == 0 && noemer == 0)
    ok = WriteAmount(true, 15060, 1, false) && WriteAmount(true, 15153, 1, false);
  else
    ok = WriteAmount(true, 15060, 0, true) && WriteAmount(true, 15153, 1, false);
  if (!ok || !WriteAmount(true, 15146, Bedrag(Bedragen::OnrZaakKoopsom), false) ||
      !WriteAmount(true, 15157, Bedrag(Bedragen::OnrZaakKoopsomKwijt), false))
    return false;

  // The leasehold end date is written only when it is filled.
  if (Antwoord(Antwoorden::OnrZaakErfpacht) == "j" &&
      !(WriteAmount(true, 15056, Bedrag(Bedragen::OnrZaakJaarerfpacht), false) &&
        WriteDate(Tekst(Teksten::OnrZaakErfpachtEinde), Gevuld(Tekst(Teksten::OnrZaakErfpachtEinde)), 15156)))
    return false;
  if (Antwoord(Antwoorden::OnrZaakVerhuurd) == "j") {
    const int32_t huur = Bedrag(Bedragen::OnrZaakJaarhuur);
    // A rent of -1 is written as 1. Because -1 is not above zero, the square metres lose their
    // last-argument flag and element 15148 becomes "n". A positive rent writes "j" and then the
    // tenant answer.
    ok = WriteAmount(true, 15061, huur == -1 ? 1 : huur, false) &&
         WriteAmount(true, 15149, Bedrag(Bedragen::OnrZaakM2Verhuurd), huur > 0) &&
         WriteAmount(true, 15145, Bedrag(Bedragen::OnrZaakM2Totaal), huur > 0);
    if (ok && huur > 0)
      ok = WriteJN("j", true, 15148, false) && jaNee(Antwoord(Antwoorden::OntvangerIsHuurder), 15147);
    else if (ok)
      ok = WriteJN("n", true, 15148, false);
    // Whether the part can be sold separately is written only when that question was answered.
    if (!ok || !WriteJN(BoolToJN(Antwoord(Antwoorden::AfzonderlijkTeVerkopen) == "j"),
                        !Antwoord(Antwoorden::AfzonderlijkTeVerkopen).empty(), 15059, false))
      return false;
  }
  if (Antwoord(Antwoorden::OnrZaakVruchtgebruik) == "j" &&
      !WriteAmount(true, 15154, Bedrag(Bedragen::BlooteEigendom), false))
    return false;

  // The country code is upper-cased before the Dutch test and is passed on in that form to the
  // foreign address. The cadastral description is written only for Dutch property.
  const std::string land = NaarHoofdletters(Regel(Groepen::OnrLandcode));
  if (IsNederlandCode(land)) {
    ok = SchrijfAdresNL(Regel(Groepen::OnrStraat), Regel(Groepen::OnrHuisnr), Regel(Groepen::OnrToevoeging),
                        Regel(Groepen::OnrPostcode), Regel(Groepen::OnrPlaats), 15152) &&
         WriteString(Regel(Groepen::OnrKadastraal), true, 15144, false);
  } else {
    ok = SchrijfAdresBuitenland(Regel(Groepen::OnrStraat), Regel(Groepen::OnrHuisnr), Regel(Groepen::OnrToevoeging),
                                Regel(Groepen::OnrPostcode), Regel(Groepen::OnrPlaats), land, 15152);
  }
  if (!ok) return false;

  // This block runs only when the estate part has a value. A decision number, when filled, ends
  // the method after its write. Otherwise the application date is written, and only when filled.
  if (Bedrag(Bedragen::NswWaardeSchenking) != 0) {
    ok = WriteString(Tekst(Teksten::NswLandgoed), true, 15103, false) &&
         WriteAmount(true, 15051, Bedrag(Bedragen::NswWevOpstallen), true) &&
         WriteAmount(true, 15050, Bedrag(Bedragen::NswWevLanderijen), true) &&
         WriteAmount(true, 15069, Bedrag(Bedragen::NswBwOpstallen), true) &&
         WriteAmount(true, 15109, Bedrag(Bedragen::NswBwLanderijen), true) &&
         jaNee(Antwoord(Antwoorden::NswArtikel7), 15106) && jaNee(Antwoord(Antwoorden::NswOpengesteld), 15104) &&
         WriteJN(BoolToJN(Gevuld(Tekst(Teksten::NswBeschikking))), true, 15107, false);
    if (!ok) return false;
    if (Gevuld(Tekst(Teksten::NswBeschikking))) return WriteString(Tekst(Teksten::NswBeschikking), true, 15108, false);
    if (Gevuld(Tekst(Teksten::NswDatumAanvraag))) return WriteDate(Tekst(Teksten::NswDatumAanvraag), true, 15105);
  }
  return true;
}

bool TSchenken2021::schrijfOnderneming() {
  // doorschuif is the last argument of both latency amounts, so they are treated differently when
  // the income-tax roll-over is answered "j".
  const bool doorschuif = Antwoord(Antwoorden::DoorschuivenIb) == "j";
  if (!(WriteString(RechtsvormCode(Tekst(Teksten::OndRechtsvorm)), true, 15067, false) &&
        WriteString(Tekst(Teksten::OndNaam), true, 15063, false) &&
        WriteString(FiNummerNormaal(Tekst(Teksten::OndBsnRsin)), true, 15058, false) &&
        WriteAmount(true, 15057, Opvolging(BorData::WaardeVerkregenDeel), true) &&
        WriteAmount(true, 15066, Opvolging(BorData::KoopsomVerkregenDeel), false) &&
        WriteJN(Antwoord(Antwoorden::DoorschuivenIb), !Antwoord(Antwoorden::DoorschuivenIb).empty(), 15068, false) &&
        WriteAmount(true, 15062, Opvolging(BorData::LatentieVerkregenDeel), doorschuif)))
    return false;
  // Without BorRentedragend, the business relief facts below are left out entirely.
  if (!aangifte_.Berekening.BorRentedragend) return true;
  return jaNee(Antwoord(Antwoorden::Bezitseis), 15070) && jaNee(Antwoord(Antwoorden::Vooroverleg), 15091) &&
         WriteAmount(true, 15114, OpvolgingWerk(BorWerk::GoingConcernMetBeleggingen), true) &&
         WriteAmount(true, 15095, OpvolgingWerk(BorWerk::LiquidatieMetBeleggingen), false) &&
         WriteAmount(true, 15099, Opvolging(BorData::SchenkingDeel), true) &&
         WriteAmount(true, 15094, Opvolging(BorData::WaardeOvergedragenDeel), false) &&
         WriteAmount(true, 15102, OpvolgingWerk(BorWerk::BeleggingsvermogenDeel), false) &&
         WriteAmount(true, 15093, OpvolgingWerk(BorWerk::BeleggingenBORDeel), false) &&
         WriteAmount(true, 15111, OpvolgingWerk(BorWerk::BeleggingenNietBORDeel), false) &&
         WriteAmount(true, 15100, Opvolging(BorData::DeelTeller), false) &&
         WriteAmount(true, 15101, Opvolging(BorData::DeelNoemer), false) &&
         WriteAmount(true, 15092, Opvolging(BorData::VoorwaardelijkeVrijstelling), false) &&
         WriteAmount(true, 15112, Opvolging(BorData::Verkrijgingsprijs), false) &&
         WriteAmount(true, 15113, OpvolgingWerk(BorWerk::LatenteBelastingschuld), doorschuif) &&
         jaNee(Antwoord(Antwoorden::UitstelBetaling), 15110) &&
         WriteAmount(true, 15115, Opvolging(BorData::ConsInSchenking), false) &&
         (Opvolging(BorData::TbsWaarde) == 0 || SchrijfOpstal(15071));
}

bool TSchenken2021::schrijfPeriodiek() {
  if (!(WriteAmount(true, 15055, Bedrag(Bedragen::PeriodiekPerJaar), true) &&
        WriteDate(Tekst(Teksten::PeriodiekBegin), true, 15064) &&
        WriteDate(Tekst(Teksten::PeriodiekEinde), Gevuld(Tekst(Teksten::PeriodiekEinde)), 15046)))
    return false;
  // A person whose number is empty is skipped and counts as success. Otherwise the person gets a
  // tuple of their own, holding the number and birth date.
  auto persoon = [&](int bsn, int geboren) {
    return !Gevuld(Tekst(bsn)) || (Push(15043) && WriteString(Tekst(bsn), true, 15045, false) &&
                                   WriteDate(Tekst(geboren), true, 15044) && Pull(15043));
  };
  if (!persoon(Teksten::PeriodiekBsn1, Teksten::PeriodiekGebDat1) ||
      !persoon(Teksten::PeriodiekBsn2, Teksten::PeriodiekGebDat2))
    return false;
  // The survivor answer belongs only with two persons, and it is written only when it was
  // answered.
  if (Gevuld(Tekst(Teksten::PeriodiekBsn1)) && Gevuld(Tekst(Teksten::PeriodiekBsn2)) &&
      !WriteJN(BoolToJN(Antwoord(Antwoorden::PeriodiekLangstLevende) == "j"),
               !Antwoord(Antwoorden::PeriodiekLangstLevende).empty(), 15047, false))
    return false;
  return WriteJN(Antwoord(Antwoorden::IbOverPeriodiek), !Antwoord(Antwoorden::IbOverPeriodiek).empty(), 15065, false);
}

bool TSchenken2021::schrijfVrijstelling(int soort) {
  const std::string code = Antwoord(Antwoorden::Vrijstellingscode);
  // Exemption codes f, b and c each have their own yes/no, so at most one of the three is yes.
  if (!(jaNee(BoolToJN(code == "f"), 15117) && jaNee(BoolToJN(code == "b"), 15120) &&
        jaNee(BoolToJN(code == "c"), 15124)))
    return false;
  // Code c adds the deed, when one was drawn up, and both limits.
  if (code == "c") {
    if (Antwoord(Antwoorden::AkteOpgemaakt) == "j" && !SchrijfAkte(0)) return false;
    if (!(WriteAmount(true, 15122, Bedrag(Bedragen::VrijstellingGrens1), true) &&
          WriteAmount(true, 15119, Bedrag(Bedragen::VrijstellingGrens2), true)))
      return false;
  }
  bool ok;
  // Codes h, i and j share one yes together with both limits. Every other code writes "n".
  if (code == "h" || code == "i" || code == "j")
    ok = WriteJN("j", true, 15129, false) && WriteAmount(true, 15139, Bedrag(Bedragen::VrijstellingGrens1), true) &&
         WriteAmount(true, 15125, Bedrag(Bedragen::VrijstellingGrens2), true);
  else
    ok = WriteJN("n", true, 15129, false);
  if (!ok) return false;
  const struct {
    uint16_t id;
    const char* code;
  } codes[] = {{15128, "l"}, {15126, "k"}, {15116, "o"}, {15118, "q"}, {15121, "m"}, {15123, "n"}};
  for (const auto& c : codes)
    if (!jaNee(BoolToJN(code == c.code), c.id)) return false;
  if (code == "r") {
    std::string tekst = (ToelichtingRegel(1) + ToelichtingRegel(2)).substr(0, 158);
    tekst = (tekst + ToelichtingRegel(3)).substr(0, 237);
    tekst += "Gevraagde vrijstelling: EUR " + SpatiesWeg(IntMetPunten(Bedrag(Bedragen::Vrijstelling), 9));
    if (!WriteString(tekst, true, 15127, false)) return false;
  }
  // The tax levied abroad, and its country, are written only when that amount is not zero.
  if (Bedrag(Bedragen::BuitenlandGeheven) != 0 &&
      !(WriteAmount(true, 15138, Bedrag(Bedragen::BuitenlandGeheven), false) &&
        WriteString(Tekst(Teksten::EldersLandcode), true, 15142, false)))
    return false;
  // The transfer tax paid belongs only to the real-estate gift, kind 1.
  if (soort == 1 && !WriteAmount(true, 15137, Bedrag(Bedragen::OvbBetaald), false)) return false;
  // The partner's facts are written only when both the birth date and the number are filled.
  if (Gevuld(Tekst(Teksten::GebDatPartnerOntvanger)) && Gevuld(Tekst(Teksten::SofiPartnerOntvanger)))
    return WriteDate(Tekst(Teksten::GebDatPartnerOntvanger), true, 15048) &&
           WriteString(FiNummerNormaal(Tekst(Teksten::SofiPartnerOntvanger)), true, 15042, false);
  return true;
}

bool TSchenken2021::SchrijfAkte(uint16_t groep) {
  if (!(Push(groep) && WriteDate(Tekst(Teksten::DatumAkte), true, 15049) &&
        WriteString(Tekst(Teksten::CdrNummer), true, 15052, false)))
    return false;
  // A notary number shorter than five characters is padded in the return itself, so writing
  // changes the return. Then a "0" is put in front. For example, "123" is stored as "00123" and
  // written as "000123". Longer numbers are left as they are.
  if (Tekst(Teksten::Notarisnummer).size() < 5)
    aangifte_.AangifteTeksten.Tekst(Teksten::Notarisnummer) = VulLinks(Tekst(Teksten::Notarisnummer), '0', 5);
  return WriteString("0" + Tekst(Teksten::Notarisnummer), true, 15053, false) &&
         WriteString(Tekst(Teksten::NotVoorletters), true, 15098, false) &&
         WriteString(Tekst(Teksten::NotVoorvoegsel), true, 15097, false) &&
         WriteString(Tekst(Teksten::NotAchternaam), true, 15096, false) &&
         WriteString(Tekst(Teksten::NotPlaats), true, 15054, false) && Pull(groep);
}

bool TSchenken2021::SchrijfAdresNL(const std::string& straat, const std::string& nummer, const std::string& toevoeging,
                                   const std::string& postcode, const std::string& plaats, uint16_t groep) {
  // When PostcodeOk accepts the upper-cased code, only letters and digits are kept, up to 6.
  // Otherwise an empty postcode is written.
  const std::string pc = NaarHoofdletters(postcode);
  const std::string pcTekst =
      PostcodeOk(pc) ? HoudTekens(pc, TekenBereik('0', '9') | TekenBereik('A', 'Z')).substr(0, 6) : std::string();
  // The address tuple sits inside the caller's group, so the Pulls close them in reverse order.
  // The house number is converted to an integer, and the street, addition and place are cut to 24,
  // 4 and 24 characters.
  return Push(groep) && Push(15084) && WriteString(TrimEnKap(straat, 24), true, 15085, false) &&
         WriteAmount(true, 15086, static_cast<long double>(TekstNaarInt64(nummer)), false) &&
         WriteString(TrimEnKap(toevoeging, 4), true, 15090, false) && WriteString(pcTekst, true, 15088, false) &&
         WriteString(TrimEnKap(plaats, 24), true, 15089, false) && Pull(15084) && Pull(groep);
}

bool TSchenken2021::SchrijfAdresBuitenland(const std::string& straat, const std::string& nummer,
                                           const std::string& toevoeging, const std::string& postcode,
                                           const std::string& plaats, const std::string& land, uint16_t groep) {
  // The house number and addition are joined before being cut to 9 characters. The postcode is
  // kept as entered, up to 9.
  return Push(groep) && Push(15078) && WriteString(TrimEnKap(straat, 24), true, 15081, false) &&
         WriteString(TrimEnKap(nummer + toevoeging, 9), true, 15080, false) &&
         WriteString(TrimEnKap(postcode, 9), true, 15082, false) &&
         WriteString(TrimEnKap(plaats, 24), true, 15083, false) && WriteString(land, true, 15079, false) &&
         Pull(15078) && Pull(groep);
}

bool TSchenken2021::SchrijfOpstal(uint16_t tuple) {
  if (!(Push(tuple) && WriteAmount(true, 15076, Opvolging(BorData::TbsWaarde), false) &&
        WriteDate(Tekst(Teksten::TbsDatumOverdracht), true, 15074) &&
        WriteAmount(true, 15075, Opvolging(BorData::TbsTeller), false) &&
        WriteAmount(true, 15072, Opvolging(BorData::TbsNoemer), false)))
    return false;
  bool ok;
  // A Dutch address is written only with a filled house number and a postcode that passes the
  // check. Otherwise it is skipped without failing, and the cadastral text is still written.
  if (IsNederlandCode(Tekst(Teksten::TbsLandcode))) {
    ok = true;
    if (Gevuld(Tekst(Teksten::TbsHuisnr)) && PostcodeOk(NaarHoofdletters(Tekst(Teksten::TbsPostcode))))
      ok = SchrijfAdresNL(Tekst(Teksten::TbsStraat), Tekst(Teksten::TbsHuisnr), Tekst(Teksten::TbsToevoeging),
                          Tekst(Teksten::TbsPostcode), Tekst(Teksten::TbsPlaats), 15077);
    ok = ok && WriteString(Tekst(Teksten::TbsKadastraal), true, 15073, false);
  } else {
    ok = SchrijfAdresBuitenland(Tekst(Teksten::TbsStraat), Tekst(Teksten::TbsHuisnr), Tekst(Teksten::TbsToevoeging),
                                Tekst(Teksten::TbsPostcode), Tekst(Teksten::TbsPlaats), Tekst(Teksten::TbsLandcode),
                                15077);
  }
  return ok && Pull(tuple);
}

std::string ZonderPerAdres(std::string_view tekst) {
  // Only a lowercase "p/a" at the very start is removed, and SpatiesWeg is then applied to the
  // rest. "P/A" is kept as it is.
  if (tekst.substr(0, 3) == "p/a") return SpatiesWeg(tekst.substr(3));
  return std::string(tekst);
}

std::string RelatieCode(std::string_view tekst) {
  // The whole text must equal a name after upper-casing. "stiefkind" gives "111", while "stief
  // kind", an empty text and unknown words all fall back to "199", the same as OVERIG.
  const std::string t = NaarHoofdletters(tekst);
  const struct {
    const char* naam;
    const char* code;
  } codes[] = {{"PARTNER", "100"},   {"SAMENWONEND", "101"}, {"EX-PARTNER", "102"}, {"KIND", "110"},
               {"STIEFKIND", "111"}, {"PLEEGKIND", "122"},   {"KLEINKIND", "125"},  {"OVERIG", "199"}};
  for (const auto& c : codes)
    if (t == c.naam) return c.code;
  return "199";
}

std::string RechtsvormCode(std::string_view tekst) {
  // After upper-casing, a known legal form comes back in lowercase, such as " bv" giving "bv" when
  // SpatiesWeg drops its space. Unknown text gives an empty code.
  const std::string t = NaarHoofdletters(SpatiesWeg(tekst));
  for (const char* c : {"BV", "NV", "CV", "VOF", "MAATSCHAP", "EENMANSZ", "OVERIG"})
    if (t == c) return NaarKleineLetters(t);
  return {};
}

std::string RenteSoortCode(std::string_view antwoord) {
  // Any answer starting with s or S gives "SR". Everything else, even an empty answer, gives "ER".
  return !antwoord.empty() && (antwoord[0] == 's' || antwoord[0] == 'S') ? "SR" : "ER";
}

xbrl::TXParams SchenkenParams(const TAangifte& aangifte) {
  // Both the current and the previous period are set to the same calendar year, and so are both
  // year texts.
  xbrl::TXParams p(20);
  p.Finum1 = FiNummerNormaal(aangifte.AangifteTeksten.Tekst(Teksten::SofiOntvanger));
  p.HuidigBegin = p.VorigBegin = xbrl::MakeXBRLDate("01012021");
  p.HuidigEind = p.VorigEind = xbrl::MakeXBRLDate("31122021");
  p.DitJaar = p.VolgJaar = "2021";
  return p;
}

bool BouwSchenkenBericht(TAangifte& aangifte, std::string& tekst, std::vector<std::string>& meldingen) {
  TSchenkenXBuilder builder;
  std::vector<std::string> regels;
  xbrl::TXParams params = SchenkenParams(aangifte);
  // The builder's findings are copied out on the normal path and also before a rethrow, so an
  // exception does not lose them for the caller.
  auto geefMeldingen = [&] {
    for (const auto& m : builder.Meldingen) meldingen.push_back(m.Tekst);
  };
  try {
    // Start, AddHolder and Bouw run in that order, and each runs only after the one before
    // succeeded.
    bool ok =
        builder.Start(regels, params) && builder.AddHolder(TSchenken2021::Maak(aangifte), "", -1) && builder.Bouw();
    geefMeldingen();
    if (!ok) return false;
  } catch (...) {
    geefMeldingen();
    throw;
  }
  std::string t;
  // The lines are joined with CRLF, with no separator after the last one.
  for (size_t i = 0; i < regels.size(); ++i) t += (i ? "\r\n" : "") + regels[i];
  tekst = Trim(t);
  // A value that breaks its element's type makes a message the receiving side refuses.
  for (const auto& m : builder.Meldingen)
    if (m.Ernst == 0) return false;
  // A build that produced only whitespace counts as failed.
  return !tekst.empty();
}

}  // namespace vyn::filing
