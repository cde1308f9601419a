// Rules 58 to 130: real estate, securities, periodic benefits, separated private assets,
// business succession, the gift on paper, other assets, tax paid elsewhere, earlier gifts,
// the correspondent and the signing date.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/checks/check_context.h"
#include "app/return/reference_tables.h"
#include "app/return/return_helpers.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"
#include "platform/codepage.h"
#include "tools/text/dates.h"
#include "tools/text/fiscal_numbers.h"
#include "tools/text/names.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn::letop {

namespace {

namespace L = letop_link;
using namespace vyn::literals;

// Splits the text of rules 118, 119 and 122 into two lines.
const std::string Crlf = "\r\n";

// Formats an amount for a message. It is a free function, so it is distinct from TControle::Tekst,
// which reads a field.
std::string Tekst(int32_t bedrag) { return IntNaarTekst(bedrag); }

// Rules 59 to 75. RegelsVermogen calls this only when the real estate has a value. All fields come
// from the first row of the real-estate group.
void OnroerendeZaken(TControle& c) {
  const std::string straat = c.Regel(Groepen::OnrStraat), huisnr = c.Regel(Groepen::OnrHuisnr),
                    toevoeging = c.Regel(Groepen::OnrToevoeging), postcode = c.Regel(Groepen::OnrPostcode),
                    plaats = c.Regel(Groepen::OnrPlaats), kadastraal = c.Regel(Groepen::OnrKadastraal),
                    landcode = c.Regel(Groepen::OnrLandcode);
  // code is trimmed and is used for the foreign tests and in messages, while nl comes from the
  // untrimmed field. For example, "BEL" makes nl false and buitenland true, and an empty code
  // counts as Dutch in both.
  const std::string code = SpatiesWeg(landcode);
  const bool nl = IsNederlandCode(landcode);
  const bool adresLeeg = straat.empty() && huisnr.empty() && toevoeging.empty() && postcode.empty() && plaats.empty();
  const bool buitenland = !code.empty() && code != "NLD";
  const std::string bijBuitenlands = ") bij buitenlands (" + code + ") onroerend goed";

  // Rule 59 needs at least one address part to be filled, so an address left fully empty falls to
  // rule 69 instead.
  if (nl && !adresLeeg && (huisnr.empty() || postcode.empty()))
    c.Voeg(59, c.E(),
           "Vul (Nederlands) adres onroerende zaak zo volledig mogelijk (minimaal huisnr en juiste postcode) in  OF  "
           "vul alleen de kadastrale gegevens in",
           L::Onroerend);
  // Rules 60 and 61 cover every code that IsNederlandCode rejects. Rule 60 shows the code as
  // typed.
  if (!nl) {
    std::string kopie = landcode;  // the stored code is left as typed
    if (!LandCodeOk(kopie, false, false, true))
      c.Voeg(60, ErnstFout, "Landcode onroerende zaak (" + landcode + ") onjuist", L::Onroerend);
    if (straat.empty() || huisnr.empty() || plaats.empty())
      c.Voeg(61, c.E(),
             "Vul (buitenlands) adres onroerende zaak zo volledig mogelijk (minimaal straat, huisnr en woonplaats) in",
             L::Onroerend);
  }
  // Rules 62 and 63 exclude each other. A filled code whose length is not 3, such as "BE", gives
  // 62. Only a 3-letter code is then looked up, and it gives 63 when LandNaam knows no name for
  // it.
  if (!code.empty() && code.size() != 3) {
    c.Voeg(62, ErnstFout, "Onr. Zaken: Landcode onroerende zaak (" + code + "): indien ingevuld -> exact 3 lang!",
           L::Onroerend);
  } else if (code.size() == 3 && LandNaam(code).empty()) {
    c.Voeg(63, ErnstFout, "Onr. Zaken: Landcode onroerende zaak (" + code + "): onjuist !", L::Onroerend);
  }
  // Rules 64 to 66 apply only to a non-empty code other than "NLD": land-registry data, transfer
  // tax and a WOZ value are each an error there.
  if (buitenland && !kadastraal.empty())
    c.Voeg(64, ErnstFout,
           "Onr. Zaken: Geen kadastrale gegevens (" + kadastraal + ") invullen bij buitenlands (" + code +
               ") onroerend goed",
           L::Onroerend);
  if (buitenland && c.Bedrag(Bedragen::OvbBetaald) != 0)
    c.Voeg(65, ErnstFout,
           "Onr. Zaken: Geen overdrachtsbelasting mogelijk bij  (" + Tekst(c.Bedrag(Bedragen::OvbBetaald)) +
               bijBuitenlands,
           L::Onroerend);
  if (buitenland && c.Bedrag(Bedragen::OnroerendWoz) != 0)
    c.Voeg(66, ErnstFout,
           "Onr. Zaken: Geen WOZ-waarde invullen bij  (" + Tekst(c.Bedrag(Bedragen::OnroerendWoz)) + bijBuitenlands,
           L::Onroerend);
  // Rule 67 applies to an empty code or "NLD". The exception is an empty code with an empty
  // address, which rule 69 judges by the land-registry data. With "NLD" an empty address still
  // fails, because an empty postcode is not 6 long.
  if ((code.empty() || code == "NLD") && (postcode.size() != 6 || !PostcodeOk(postcode)) &&
      !(code.empty() && adresLeeg))
    c.Voeg(67, ErnstFout,
           "Onr. Zaken: Bij Nederlands onroerend goed, postcode (" + postcode +
               ") voldoet niet aan Nederlands formaat 9999AA)",
           L::Onroerend);
  // Rule 68 applies to any country: at least one of the two values must be filled.
  if (c.Bedrag(Bedragen::OnroerendWoz) == 0 && c.Bedrag(Bedragen::OnroerendWev) == 0)
    c.Voeg(68, ErnstFout, "Onr. Zaken: Vul \"waarde economisch verkeer\" in als er geen WOZ-waarde is ingevuld.",
           L::Onroerend);
  if (code.empty() && adresLeeg && kadastraal.empty())
    c.Voeg(69, ErnstFout, "Onr. Zaken: Bij ontbreken adres moeten de kadastrale gegevens zijn ingevuld!", L::Onroerend);
  const bool verhuurd = c.Is(Antwoorden::OnrZaakVerhuurd, 'j');
  const int32_t huur = c.Bedrag(Bedragen::OnrZaakJaarhuur), m2Totaal = c.Bedrag(Bedragen::OnrZaakM2Totaal);
  // Rules 70 to 72 exclude each other for a rented property. No rent gives 70; rent without a
  // total area gives 71; rent and a total area but no rented area gives 72.
  if (verhuurd && huur == 0)
    c.Voeg(70, ErnstOngewoon, "Onr. Zaken: Verhuurd/verpacht = Ja, maar geen jaarhuur-/pacht ingevuld?", L::Onroerend);
  if (verhuurd && huur > 0 && m2Totaal == 0)
    c.Voeg(71, ErnstFout, "Onr. Zaken: Bij verhuur moet deel verhuurd oppervlak worden opgegeven !", L::Onroerend);
  if (verhuurd && huur > 0 && m2Totaal != 0 && c.Bedrag(Bedragen::OnrZaakM2Verhuurd) == 0)
    c.Voeg(72, ErnstWaarschuwing, "Onr. Zaken: Bij verhuurd deel, verhuurd oppervlak = 0 ?", L::Onroerend);
  if (c.Is(Antwoorden::OnrZaakErfpacht, 'j') && c.Bedrag(Bedragen::OnrZaakJaarerfpacht) == 0)
    c.Voeg(73, ErnstOngewoon, "Onr. Zaken: Erfpacht = Ja, maar geen erfpacht ingevuld?", L::Onroerend);
  if (c.Is(Antwoorden::OnrZaakVruchtgebruik, 'j') && c.Bedrag(Bedragen::OnrZaakVruchtgebruik) == 0)
    c.Voeg(74, ErnstOngewoon, "Onr. Zaken: Rust vruchtgebruik op OZ = Ja, maar geen vruchtgebruik ingevuld?",
           L::Onroerend);
  const int32_t koopsom = c.Bedrag(Bedragen::OnrZaakKoopsom), kwijt = c.Bedrag(Bedragen::OnrZaakKoopsomKwijt);
  // Rule 75 fires when the purchase price paid is below the remitted part. Two zeros pass.
  if (koopsom < kwijt)
    c.Voeg(75, ErnstFout,
           "Onr. Zaken: Bedrag betaalde koopsom (" + Tekst(koopsom) + ") lager dan bedrag kwijtschelding (" +
               Tekst(kwijt) + ")?",
           L::Onroerend);
}

// Rules 77 to 81: an estate under the nature-conservation rules.
void Landgoed(TControle& c) {
  // RegelsVermogen calls this only when the property kind is 'l'. Rule 78 fires when a value sits
  // in the real-estate group as well.
  if (c.Bedrag(Bedragen::NswWaardeSchenking) == 0)
    c.Voeg(77, ErnstFout,
           "Onr. Zaken: Aangegeven dat Onroerende zaak een landgoed NSW is, maar geen gegevens ingevuld bij NSW?",
           L::Natuur);
  if (c.GroepWaarde(Groepen::Onroerend) != 0)
    c.Voeg(78, ErnstFout, "Onr. Zaken: Vul bij NSW landgoed de \"Waarde schenking\" in, NIET bij Onroerende zaken",
           L::Onroerend);
  // Rules 79 to 81 name fields of the estate page (the application date, the values 420 to
  // 432), so they lead there.
  if (c.Gevuld(Teksten::NswDatumAanvraag) && DatumEerder(c.Tekst(Teksten::NswDatumAanvraag), "01072020"))
    c.Voeg(79, ErnstOngewoon,
           "Onr. Zaken / NSW: Datum aanvraag (" + c.Tekst(Teksten::NswDatumAanvraag) + ") wel lang geleden?",
           L::Natuur);
  // Both sums are taken in long double, so the 0.9 and 0.6 limits are not truncated. With an
  // economic value of 1000, a destination value of 950 gives 80, 500 gives 81, and 850 gives
  // neither. With two zeros neither rule fires.
  const long double bestemming = c.Bedrag(Bedragen::NswBwSom), economisch = c.Bedrag(Bedragen::NswWevSom);
  const std::string verhouding = "Meestal is bestemmingswaarde (" + Tekst(c.Bedrag(Bedragen::NswBwSom)) +
                                 ") ca. 70-80% van de economische waarde (" + Tekst(c.Bedrag(Bedragen::NswWevSom)) +
                                 ")";
  if (bestemming > 0.9L * economisch) c.Voeg(80, ErnstOngewoon, verhouding, L::Natuur);
  if (bestemming < 0.6L * economisch) c.Voeg(81, ErnstOngewoon, verhouding, L::Natuur);
}

// Rules 85 to 93: a periodic benefit.
void Periodiek(TControle& c) {
  // Rule 85 fires only when the end date and both BSNs are all empty.
  if (c.Leeg(Teksten::PeriodiekEinde) && c.Leeg(Teksten::PeriodiekBsn1) && c.Leeg(Teksten::PeriodiekBsn2))
    c.Voeg(85, ErnstFout, "Bij periodieke uitkering zonder einddatum moet een BSN zijn ingevuld", L::Periodiek);
  // Rules 86 and 87 compare only when both dates are filled. For example, a benefit starting
  // before the gift date gives 86.
  if (c.Gevuld(Teksten::PeriodiekBegin) && c.Gevuld(Teksten::DatumSchenking) &&
      DatumEerder(c.Tekst(Teksten::PeriodiekBegin), c.Tekst(Teksten::DatumSchenking)))
    c.Voeg(86, ErnstFout,
           "Datum schenking (" + c.Tekst(Teksten::DatumSchenking) + ") na start aanspraak/eerste uitkering (" +
               c.Tekst(Teksten::PeriodiekBegin) + ") ?",
           L::Periodiek);
  if (c.Gevuld(Teksten::PeriodiekBegin) && c.Gevuld(Teksten::PeriodiekEinde) &&
      DatumEerder(c.Tekst(Teksten::PeriodiekEinde), c.Tekst(Teksten::PeriodiekBegin)))
    c.Voeg(87, ErnstFout,
           "Datum laatste uitkering (" + c.Tekst(Teksten::PeriodiekEinde) +
               ") voor start aanspraak/eerste uitkering (" + c.Tekst(Teksten::PeriodiekBegin) + ") ?",
           L::Periodiek);
  const std::string geboorteOntbreekt = "Per. uitkeringen: Indien BSN gevuld, dan ook geboortedatum invullen!";
  // Each BSN is tested with RsinOk. A filled number that fails gives 88 or 90. A passing number
  // without its birth date gives 89 or 91, which share one text.
  if (c.Gevuld(Teksten::PeriodiekBsn1) && !RsinOk(c.Tekst(Teksten::PeriodiekBsn1)))
    c.Voeg(88, ErnstFout,
           "Bij periodieke uitkering moet een ingevuld BSN (" + c.Tekst(Teksten::PeriodiekBsn1) + ") correct zijn",
           L::Periodiek);
  if (c.Gevuld(Teksten::PeriodiekBsn1) && RsinOk(c.Tekst(Teksten::PeriodiekBsn1)) && c.Leeg(Teksten::PeriodiekGebDat1))
    c.Voeg(89, c.E(), geboorteOntbreekt, L::Periodiek);
  if (c.Gevuld(Teksten::PeriodiekBsn2) && !RsinOk(c.Tekst(Teksten::PeriodiekBsn2)))
    c.Voeg(90, ErnstFout, "Per. uitkeringen: Ingevuld BSN (" + c.Tekst(Teksten::PeriodiekBsn2) + ") moet correct zijn",
           L::Periodiek);
  if (c.Gevuld(Teksten::PeriodiekBsn2) && RsinOk(c.Tekst(Teksten::PeriodiekBsn2)) && c.Leeg(Teksten::PeriodiekGebDat2))
    c.Voeg(91, c.E(), geboorteOntbreekt, L::Periodiek);
  // Rules 92 and 93 fire when the gift date lies before the filled birth date. The gift date is
  // read here even when it is empty.
  if (c.Gevuld(Teksten::PeriodiekGebDat1) &&
      DatumEerder(c.Tekst(Teksten::DatumSchenking), c.Tekst(Teksten::PeriodiekGebDat1)))
    c.Voeg(92, ErnstFout,
           "Per. uitkeringen: Geboortedatum (" + c.Tekst(Teksten::PeriodiekGebDat1) + ") voor schenkingsdatum (" +
               c.Tekst(Teksten::DatumSchenking) + ") ?",
           L::Periodiek);
  if (c.Gevuld(Teksten::PeriodiekGebDat2) &&
      DatumEerder(c.Tekst(Teksten::DatumSchenking), c.Tekst(Teksten::PeriodiekGebDat2)))
    c.Voeg(93, ErnstFout,
           "Per. uitkeringen: Geboortedatum (" + c.Tekst(Teksten::PeriodiekGebDat2) + ") voor schenkingsdatum (" +
               c.Tekst(Teksten::DatumSchenking) + ") ?",
           L::Periodiek);
}

// Rules 101 to 108: the business-succession relief applies.
void Bedrijfsopvolgingsfaciliteit(TControle& c) {
  // Called only inside the business block, and only when the computation set BorRentedragend.
  // Rules 101, 102 and 103 are errors only in mode 2.
  if (c.Antwoord(Antwoorden::Vooroverleg).empty())
    c.Voeg(101, c.E(), " BOR: Of er vooroverleg heeft plaatsgevonden is niet ingevuld?", L::Ondernemingsvermogen2);
  if (c.Antwoord(Antwoorden::UitstelBetaling).empty())
    c.Voeg(102, c.E(), " Indien BOR, dan ook de vraag over uitstel van betaling (conserverende aanslag) beantwoorden.",
           L::Onderneming);
  const int32_t tbsWaarde = c.Opvolging(BorData::TbsWaarde), tbsTeller = c.Opvolging(BorData::TbsTeller),
                tbsNoemer = c.Opvolging(BorData::TbsNoemer);
  // Rule 103 needs a value for the TBS property and a fraction that is filled wrongly. For
  // example, 0/4 and 5/4 fire, while 3/4 and 0/0 do not.
  if (tbsWaarde > 0 && ((tbsTeller == 0 && tbsNoemer > 0) || (tbsTeller > 0 && tbsTeller > tbsNoemer)))
    c.Voeg(103, c.E(),
           " BOR - TBS-pand: breuk (" + Tekst(tbsTeller) + "/" + Tekst(tbsNoemer) + ") nog niet juist ingevuld ",
           L::Ondernemingsvermogen3);
  const int32_t liquidatie = c.Opvolging(BorData::HeleLiquidatiewaarde),
                beleggingen = c.Opvolging(BorData::Beleggingsvermogen);
  if (liquidatie > 0 && beleggingen >= 0 && liquidatie < beleggingen)
    c.Voeg(104, ErnstWaarschuwing, "Liquidatiewaarde is minimaal waarde beleggingsvermogen", L::Onderneming);
  const bool ab = c.Is(Antwoorden::AanmerkelijkBelang, 'j');
  const int32_t verkrijgingsprijs = c.Opvolging(BorData::Verkrijgingsprijs),
                koopsom = c.Opvolging(BorData::KoopsomVerkregenDeel);
  // Rule 105 applies to shares without a substantial interest, and rule 106 to shares with one.
  if (!ab && verkrijgingsprijs > 0)
    c.Voeg(105, ErnstWaarschuwing,
           "Alleen verkrijgingsprijs (" + Tekst(verkrijgingsprijs) + ") mogelijk bij AB aandelen", L::Onderneming);
  if (ab && verkrijgingsprijs < koopsom)
    c.Voeg(106, ErnstOngewoon,
           "Verkrijgingsprijs (" + Trim(IntMetPunten(verkrijgingsprijs, 15)) +
               ") is lager dan koopsom overgedragen deel (" + Trim(IntMetPunten(koopsom, 15)) + ") ?",
           L::Onderneming);
  const int32_t teller = c.Opvolging(BorData::DeelTeller), noemer = c.Opvolging(BorData::DeelNoemer),
                nietBor = c.Opvolging(BorData::BeleggingenNietBOR);
  // Example: 1/4 of 1000 non-BOR investments gives x = 250. A purchase price of 200 then gives
  // rule 107, while 250 or more does not.
  if (ab && noemer > 0 && nietBor > 0) {
    // In extended precision and 64 bits: the product of two amounts need not fit in 32.
    const int64_t x = static_cast<int64_t>(std::trunc(static_cast<long double>(teller) / noemer * nietBor));
    if (verkrijgingsprijs < x)
      c.Voeg(107, ErnstOngewoon,
             "Verkrijgingsprijs (" + Int64MetPrefix("", verkrijgingsprijs) +
                 ") is lager dan overgedragen niet-onder-BOR-vallend-beleggingsvermogen (" + Int64MetPrefix("", x) +
                 ") ?",
             L::Onderneming);
  }
  // Rule 108 applies when there is a TBS value and a Dutch code (empty or "NLD"). At least one of
  // street or place must be filled, and house number or postcode must be missing.
  if (tbsWaarde > 0 && IsNederlandCode(c.Tekst(Teksten::TbsLandcode)) &&
      !(c.Leeg(Teksten::TbsStraat) && c.Leeg(Teksten::TbsPlaats)) &&
      (c.Leeg(Teksten::TbsHuisnr) || c.Leeg(Teksten::TbsPostcode)))
    c.Voeg(108, ErnstFout, "Bij ingevuld (Nederlands) adres TBS-pand zijn postcode én huisnummer zijn verplicht"_w,
           L::Ondernemingsvermogen3);
}

// Rules 109 to 114: a gift on paper.
void OpPapier(TControle& c) {
  // Rules 109 and 110 exclude each other. A rate near zero gives 109; otherwise a rate without its
  // kind (simple or compound) gives 110.
  if (c.Factor(Factoren::SOPrenteprc) < 0.000001L) {
    c.Voeg(109, ErnstWaarschuwing, "Schenking op papier: Geen rente afgesproken?", L::AndereZaken);
  } else if (c.Antwoord(Antwoorden::SopRente).empty()) {
    c.Voeg(110, ErnstWaarschuwing, "Schenking op papier: Rente enkelvoudig of samengesteld niet aangegeven?",
           L::AndereZaken);
  }
  if (c.Leeg(Teksten::SopDatumOpeisbaar))
    c.Voeg(111, ErnstFout, "Schenking op papier: Datum opeisbaarheid verplicht (vul desnoods 31/12/2099 in)",
           L::AndereZaken);
  if (c.Leeg(Teksten::SopDatumAkte))
    c.Voeg(112, ErnstFout, "Schenking op papier: Geen datum akte ingevuld?", L::AndereZaken);
  // Rule 113 compares only when both dates are filled, since an empty date is already reported by
  // 111 or 112.
  if (c.Gevuld(Teksten::SopDatumOpeisbaar) && c.Gevuld(Teksten::SopDatumAkte) &&
      DatumEerder(c.Tekst(Teksten::SopDatumOpeisbaar), c.Tekst(Teksten::SopDatumAkte)))
    c.Voeg(113, ErnstFout,
           "Schenking op papier: Datum opeisbaarheid (" + c.Tekst(Teksten::SopDatumOpeisbaar) +
               ") eerder dan datum akte (" + c.Tekst(Teksten::SopDatumAkte) + ") ?",
           L::AndereZaken);
  if (c.Gevuld(Teksten::SopDatumAkte) && DatumEerder(c.Tekst(Teksten::SopDatumAkte), "01012021"))
    c.Voeg(114, ErnstOngewoon,
           "Schenking op papier: Datum akte (" + c.Tekst(Teksten::SopDatumAkte) + ") wel lang geleden?",
           L::AndereZaken);
}

// Rules 127 to 130: the signing date of a 2018 or 2019 return.
void Ondertekening(TControle& c) {
  // The tax-year text picks the field holding the signing date. For any year other than 2018 or
  // 2019 no rule runs. This is called only outside mode 2.
  int k = 0;
  const std::string& jaar = c.Aangifte().Berekening.Parameters.JaarTekst;
  if (jaar == "2018") k = Teksten::OudeOndertekendatum;
  if (jaar == "2019") k = Teksten::AangDatum;
  if (k == 0) return;
  const std::string s = c.Tekst(k);
  // An empty date gives only rule 127; the rest needs a date.
  if (s.empty()) {
    c.Voeg(127, ErnstWaarschuwing, "Aangifte is niet ondertekend (datum ontbreekt) !", L::Ondertekening);
    return;
  }
  // A text that is not a "ddmmyyyy" date is always shown as information (128). It is then read as
  // a date in words, and a date after today gives 129. For example, "6 mei 2021" with today
  // "01052021" reads as "06052021", which gives 129.
  if (!DatumOk(s)) {
    c.Voeg(128, ErnstInfo, "Ondertekendatum " + s);
    const std::string d = LeesDatumMetMaandnaam(s);
    if (!d.empty() && DatumEerder(c.Vandaag(), d))
      c.Voeg(129, ErnstWaarschuwing,
             "Datum ondertekening (" + s + " / " + d + ") ligt na vandaag (" + c.Vandaag() + ")? !", L::Ondertekening);
  } else if (DatumEerder(c.Vandaag(), s)) {
    c.Voeg(130, ErnstWaarschuwing, "Datum ondertekening (" + s + ") ligt na vandaag (" + c.Vandaag() + ")? !",
           L::Ondertekening);
  }
}

}  // namespace

// Adds rules 58 to 130 in a fixed order, and the dialog lists the messages in that order. The
// sub-checks run only when their part of the return has data.
void RegelsVermogen(TControle& c) {
  // Real estate counts as present when either value is filled or the group has a value. This
  // single test guards rule 58 and the whole real-estate block.
  const bool waarde = c.Bedrag(Bedragen::OnroerendWev) != 0 || c.Bedrag(Bedragen::OnroerendWoz) != 0 ||
                      c.GroepWaarde(Groepen::Onroerend) != 0;
  if (waarde && std::fabs(c.Factor(Factoren::OnrZPercEigendom)) < 0.0001L)
    c.Voeg(58, ErnstFout, "Onr. Zaken: Vul het \"Deel in eigendom overgedragen\" in", L::Onroerend);
  // Rule 76 is checked only when there is no real estate: NSW data then has nothing to belong to.
  if (waarde) {
    OnroerendeZaken(c);
  } else if (c.Bedrag(Bedragen::NswWaardeSchenking) != 0) {
    c.Voeg(76, ErnstFout, "Onr. Zaken: Wel NSW ingevuld, maar geen (markt)waarde bij onroerende zaken?", L::Onroerend);
  }
  if (c.Is(Antwoorden::OnrZaakSoort, 'l')) Landgoed(c);

  // Rule 82 fires when exactly one of numerator and denominator is zero. Both zero or both filled
  // pass.
  if ((c.Bedrag(Bedragen::OnrZaakEigendomTeller) == 0) != (c.Bedrag(Bedragen::OnrZaakEigendomNoemer) == 0))
    c.Voeg(82, ErnstFout, "Onr. zaken: Vul teller en noemer van \"Deel in eigendom overgedragen\" in!", L::Onroerend);
  // Both share kinds are tested by EffectenSoortOk and lead to the securities page.
  if (c.GroepWaarde(Groepen::Effecten) > 0 && !EffectenSoortOk(c.Regel(Groepen::EffSoort)))
    c.Voeg(83, ErnstFout,
           "Effecten: Soort (" + c.Regel(Groepen::EffSoort) + ") niet goed (obl, abg, anb of ovg) aangegeven",
           L::Effecten);
  if (c.GroepWaarde(Groepen::Aandelen) > 0 && !EffectenSoortOk(c.Regel(Groepen::AandelenSoort)))
    c.Voeg(84, ErnstFout,
           "Aandelen: Soort (" + c.Regel(Groepen::AandelenSoort) + ") niet goed (obl, abg, anb of ovg) aangegeven",
           L::Effecten);
  if (c.Bedrag(Bedragen::PeriodiekPerJaar) != 0 || c.Bedrag(Bedragen::PeriodiekWaarde) != 0) Periodiek(c);
  if ((!c.Regel(Groepen::ApvRsin).empty() || !c.Regel(Groepen::ApvRechtsvorm).empty() ||
       !c.Regel(Groepen::ApvLandcode).empty()) &&
      c.Regel(Groepen::ApvNaam).empty())
    c.Voeg(94, c.E(), "Specificeer de APV correct (minimaal de naam APV)", L::Apv);

  // tbsPand adds the two amounts in 64 bits, so a sum above the 32-bit range cannot wrap to a
  // negative. Rules 95 and 96 exclude each other, and 95 takes precedence.
  const bool geenSoort = !c.Is(Antwoorden::OndernemingsVermogen, 'j') && !c.Is(Antwoorden::AanmerkelijkBelang, 'j');
  const bool tbsPand =
      int64_t{c.Opvolging(BorData::VoorwaardelijkeVrijstelling)} + c.Opvolging(BorData::ConsInSchenking) > 0;
  if (geenSoort && c.Opvolging(BorData::WaardeVerkregenDeel) > 0) {
    c.Voeg(95, ErnstFout, "Kies type ondernemingsvermogen (AB of OV)!", L::Onderneming);
  } else if (geenSoort && tbsPand) {
    c.Voeg(96, ErnstFout, "Kies type ondernemingsvermogen (AB of OV), ook als enkel TBS-pand wordt geschonken!",
           L::Onderneming);
  }
  // Rules 97 to 100, and the succession rules, run once a type is chosen, or for a TBS property
  // alone even when no type was chosen.
  if (!geenSoort || tbsPand) {
    if (!RechtsvormOk(c.Tekst(Teksten::OndRechtsvorm)))
      c.Voeg(97, c.E(), "Onjuiste rechtsvorm onderneming (" + c.Tekst(Teksten::OndRechtsvorm) + ") ingevuld",
             L::Onderneming);
    if (c.Leeg(Teksten::OndBsnRsin))
      c.Voeg(98, ErnstWaarschuwing, "Geen BSN/RSIN ingevuld bij onderneming?", L::Onderneming);
    if (c.Leeg(Teksten::OndNaam)) c.Voeg(99, ErnstFout, "Naam onderneming niet ingevuld!", L::Onderneming);
    if ((c.Is(Antwoorden::UitstelBetaling, 'j') || c.Is(Antwoorden::Kwijtschelding, 'j')) &&
        !c.Is(Antwoorden::Bezitseis, 'j'))
      c.Voeg(100, c.E(), " BOR keuzes: dan Voldaan aan bezitseis moet Ja zijn", L::Onderneming);
    if (c.Aangifte().Berekening.BorRentedragend) Bedrijfsopvolgingsfaciliteit(c);
  }
  if (c.Bedrag(Bedragen::SchenkingOpPapier) > 0) OpPapier(c);

  if (c.Bedrag(Bedragen::RoerendeZaak) > 0 && SoortZaakAfkorting(c.Regel(Groepen::ZaakSoort)).empty())
    c.Voeg(115, ErnstFout, "Vraag 3l (Roerende zaak): Soort (" + c.Regel(Groepen::ZaakSoort) + ") niet goed aangegeven",
           L::AndereZaken);
  // Rule 116 runs in mode 2 only, when the kind gives code 0 and the first description line is
  // empty.
  if (c.Verzenden() && c.GroepWaarde(Groepen::AndereZaken) != 0 && SoortZaakCode(c.Regel(Groepen::ZaakSoort)) == 0 &&
      c.Regel(Groepen::ZaakOmschrijving1).empty())
    c.Voeg(116, ErnstFout, "Vraag 3n, Andere zaken: Vul eerste regel specificatie in. ", L::AndereZaken);
  if (c.Bedrag(Bedragen::BuitenlandGeheven) != 0) {
    // This test writes the code back into the return, and the message then shows that stored code.
    if (!c.LandCodeOkOp(Teksten::EldersLandcode, false, false))
      c.Voeg(117, ErnstFout, "Landcode elders belast  (" + c.Tekst(Teksten::EldersLandcode) + ") niet OK",
             L::EldersBelast);
  }
  // The answer is compared in upper case, so "s" passes as well.
  if (c.Is(Antwoorden::Vrijstellingscode, 'c') && NaarHoofdletters(c.Antwoord(Antwoorden::WoningStudie)) != "S")
    c.Voeg(118, ErnstFout,
           "Bij kiezen voor vrijstelling ivm dure studie (c), kies S bij \"Tbv woning of studie\"" + Crlf +
               "Kies anders vrijstelling h voor de eigenwoningvrijstelling",
           L::Overzicht);
  // Each earlier gift record with a date on or after the current gift date adds its own rule 119,
  // so several may appear.
  for (int i = 1; i <= TEerdereSchenkingen::AantalRecords; ++i) {
    const std::string datum = c.Aangifte().EerdereSchenkingen.Record(i).SchenkDatum().Waarde();
    if (!datum.empty() &&
        (DatumEerder(c.Tekst(Teksten::DatumSchenking), datum) || c.Tekst(Teksten::DatumSchenking) == datum))
      c.Voeg(119, ErnstFout,
             "Datum eerdere schenking (" + datum + ") ligt NIET voor huidige schenking (" +
                 c.Tekst(Teksten::DatumSchenking) + ")" + Crlf + "Eerdere schenking telt nu NIET mee !",
             L::Historie);
  }
  // Rule 120 applies to the home exemption codes h, i and j when the gift is revocable.
  if (c.EenVan(Antwoorden::Vrijstellingscode, "hij") && c.Is(Antwoorden::Herroepbaar, 'j'))
    c.Voeg(120, ErnstFout, "Eigenwoning-vrijstelling moet onherroepelijk worden gedaan!", L::Schenker);
  if (c.Bedrag(Bedragen::VrijstellingGrens2) > 0 &&
      c.Bedrag(Bedragen::VrijstellingGrens2) > c.Bedrag(Bedragen::WaardeSchenking))
    c.Voeg(121, ErnstWaarschuwing, "Bedrag te besteden aan eigenwoning/studie groter dan de schenking zelf?",
           L::Overzicht);
  // Rule 122 fires for code d when the gift date is after 31-12-2016.
  if (c.Is(Antwoorden::Vrijstellingscode, 'd') && DatumEerder("31122016", c.Tekst(Teksten::DatumSchenking)))
    c.Voeg(122, ErnstFout,
           "Aanvullende verhoogde vrijstelling is vanaf 2017 niet meer toepasbaar!" + Crlf +
               "Kies h, i of j voor de eigen woning vrijstelling",
           L::Schenker);
  // Only the digits count: "06-1234567" keeps 9 and is short.
  const bool telefoonKort = c.Gevuld(Teksten::CorrTelefoon) && HoudCijfers(c.Tekst(Teksten::CorrTelefoon)).size() < 10;
  const bool emailFout = c.Gevuld(Teksten::CorrEmail) && !EmailOk(c.Tekst(Teksten::CorrEmail));
  // Mode 2 uses other rule numbers, and in it a bad e-mail is a warning (125) instead of an error
  // (126). The signing date is checked only outside mode 2.
  if (c.Verzenden()) {
    if (telefoonKort)
      c.Voeg(123, ErnstWaarschuwing,
             "Tel.nummer correspondent (" + c.Tekst(Teksten::CorrTelefoon) +
                 ") niet 10 lang (dus onjuist?) - wordt nu NIET verstuurd");
    if (emailFout)
      c.Voeg(125, ErnstWaarschuwing,
             "Emailadres correspondent (" + c.Tekst(Teksten::CorrEmail) + ") onjuist - wordt nu NIET verstuurd");
  } else {
    if (telefoonKort)
      c.Voeg(124, ErnstWaarschuwing,
             "Tel.nummer correspondent (" + c.Tekst(Teksten::CorrTelefoon) + ") niet 10 lang, mogelijk onjuist?");
    if (emailFout) c.Voeg(126, ErnstFout, "Emailadres correspondent (" + c.Tekst(Teksten::CorrEmail) + ") onjuist !");
    Ondertekening(c);
  }
}

}  // namespace vyn::letop
