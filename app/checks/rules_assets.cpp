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

const std::string Crlf = "\r\n";

bool Is(int antwoord, char letter) { return A(antwoord) == std::string(1, letter); }
bool EenVan(int antwoord, std::string_view letters) {
  const std::string a = A(antwoord);
  return a.size() == 1 && letters.find(a[0]) != std::string_view::npos;
}
std::string Tekst(int32_t bedrag) { return IntNaarTekst(bedrag); }

void OnroerendeZaken(TControle& c) {
  const std::string s1 = G(1, 1), s2 = G(1, 2), s3 = G(1, 3), s4 = G(1, 4), s5 = G(1, 5), s7 = G(1, 7),
                    s8 = G(1, 8);
  const std::string code = SpatiesWeg(s8);
  const bool nl = IsNederlandCode(s8);
  const bool adresLeeg = s1.empty() && s2.empty() && s3.empty() && s4.empty() && s5.empty();
  const bool buitenland = !code.empty() && code != "NLD";
  const std::string bijBuitenlands = ") bij buitenlands (" + code + ") onroerend goed";

  if (nl && !adresLeeg && (s2.empty() || s4.empty()))
    c.Voeg(59, c.E(),
           "Vul (Nederlands) adres onroerende zaak zo volledig mogelijk (minimaal huisnr en juiste postcode) in  OF  "
           "vul alleen de kadastrale gegevens in",
           L::Onroerend);
  if (!nl) {
    std::string kopie = s8;  // the stored code is left as typed
    if (!LandCodeOk(kopie, false, false, true))
      c.Voeg(60, ErnstFout, "Landcode onroerende zaak (" + s8 + ") onjuist", L::Onroerend);
    if (s1.empty() || s2.empty() || s5.empty())
      c.Voeg(61, c.E(),
             "Vul (buitenlands) adres onroerende zaak zo volledig mogelijk (minimaal straat, huisnr en woonplaats) in",
             L::Onroerend);
  }
  if (!code.empty() && code.size() != 3) {
    c.Voeg(62, ErnstFout,
           "Onr. Zaken: Landcode onroerende zaak (" + code + "): indien ingevuld -> exact 3 lang!", L::Onroerend);
  } else if (code.size() == 3 && LandNaam(code).empty()) {
    c.Voeg(63, ErnstFout, "Onr. Zaken: Landcode onroerende zaak (" + code + "): onjuist !", L::Onroerend);
  }
  if (buitenland && !s7.empty())
    c.Voeg(64, ErnstFout, "Onr. Zaken: Geen kadastrale gegevens (" + s7 + ") invullen bij buitenlands (" + code +
                              ") onroerend goed",
           L::Onroerend);
  if (buitenland && B(228) != 0)
    c.Voeg(65, ErnstFout, "Onr. Zaken: Geen overdrachtsbelasting mogelijk bij  (" + Tekst(B(228)) + bijBuitenlands,
           L::Onroerend);
  if (buitenland && B(284) != 0)
    c.Voeg(66, ErnstFout, "Onr. Zaken: Geen WOZ-waarde invullen bij  (" + Tekst(B(284)) + bijBuitenlands,
           L::Onroerend);
  if ((code.empty() || code == "NLD") && (s4.size() != 6 || !PostcodeOk(s4)) && !(code.empty() && adresLeeg))
    c.Voeg(67, ErnstFout,
           "Onr. Zaken: Bij Nederlands onroerend goed, postcode (" + s4 +
               ") voldoet niet aan Nederlands formaat 9999AA)",
           L::Onroerend);
  if (B(284) == 0 && B(288) == 0)
    c.Voeg(68, ErnstFout, "Onr. Zaken: Vul \"waarde economisch verkeer\" in als er geen WOZ-waarde is ingevuld.",
           L::Onroerend);
  if (code.empty() && adresLeeg && s7.empty())
    c.Voeg(69, ErnstFout, "Onr. Zaken: Bij ontbreken adres moeten de kadastrale gegevens zijn ingevuld!", L::Onroerend);
  if (Is(5, 'j') && B(364) == 0)
    c.Voeg(70, ErnstOngewoon, "Onr. Zaken: Verhuurd/verpacht = Ja, maar geen jaarhuur-/pacht ingevuld?", L::Onroerend);
  if (Is(5, 'j') && B(364) > 0 && B(404) == 0)
    c.Voeg(71, ErnstFout, "Onr. Zaken: Bij verhuur moet deel verhuurd oppervlak worden opgegeven !", L::Onroerend);
  if (Is(5, 'j') && B(364) > 0 && B(404) != 0 && B(400) == 0)
    c.Voeg(72, ErnstWaarschuwing, "Onr. Zaken: Bij verhuurd deel, verhuurd oppervlak = 0 ?", L::Onroerend);
  if (Is(6, 'j') && B(360) == 0)
    c.Voeg(73, ErnstOngewoon, "Onr. Zaken: Erfpacht = Ja, maar geen erfpacht ingevuld?", L::Onroerend);
  if (Is(8, 'j') && B(368) == 0)
    c.Voeg(74, ErnstOngewoon, "Onr. Zaken: Rust vruchtgebruik op OZ = Ja, maar geen vruchtgebruik ingevuld?",
           L::Onroerend);
  if (B(316) < B(320))
    c.Voeg(75, ErnstFout,
           "Onr. Zaken: Bedrag betaalde koopsom (" + Tekst(B(316)) + ") lager dan bedrag kwijtschelding (" +
               Tekst(B(320)) + ")?",
           L::Onroerend);
}

// Rules 77 to 81: an estate under the nature-conservation rules.
void Landgoed(TControle& c) {
  if (B(444) == 0)
    c.Voeg(77, ErnstFout,
           "Onr. Zaken: Aangegeven dat Onroerende zaak een landgoed NSW is, maar geen gegevens ingevuld bij NSW?",
           L::Natuur);
  if (GWaarde(1) != 0)
    c.Voeg(78, ErnstFout, "Onr. Zaken: Vul bij NSW landgoed de \"Waarde schenking\" in, NIET bij Onroerende zaken",
           L::Onroerend);
  // Rules 79 to 81 name fields of the estate page (the application date, the values 420 to
  // 432), so they lead there.
  if (Gevuld(119) && DatumEerder(T(119), "01072020"))
    c.Voeg(79, ErnstOngewoon, "Onr. Zaken / NSW: Datum aanvraag (" + T(119) + ") wel lang geleden?", L::Natuur);
  const long double bestemming = B(440), economisch = B(436);
  const std::string verhouding = "Meestal is bestemmingswaarde (" + Tekst(B(440)) +
                                 ") ca. 70-80% van de economische waarde (" + Tekst(B(436)) + ")";
  if (bestemming > 0.9L * economisch) c.Voeg(80, ErnstOngewoon, verhouding, L::Natuur);
  if (bestemming < 0.6L * economisch) c.Voeg(81, ErnstOngewoon, verhouding, L::Natuur);
}

// Rules 85 to 93: a periodic benefit.
void Periodiek(TControle& c) {
  if (Leeg(80) && Leeg(100) && Leeg(102))
    c.Voeg(85, ErnstFout, "Bij periodieke uitkering zonder einddatum moet een BSN zijn ingevuld", L::Periodiek);
  if (Gevuld(79) && Gevuld(4) && DatumEerder(T(79), T(4)))
    c.Voeg(86, ErnstFout,
           "Datum schenking (" + T(4) + ") na start aanspraak/eerste uitkering (" + T(79) + ") ?", L::Periodiek);
  if (Gevuld(79) && Gevuld(80) && DatumEerder(T(80), T(79)))
    c.Voeg(87, ErnstFout,
           "Datum laatste uitkering (" + T(80) + ") voor start aanspraak/eerste uitkering (" + T(79) + ") ?",
           L::Periodiek);
  const std::string geboorteOntbreekt = "Per. uitkeringen: Indien BSN gevuld, dan ook geboortedatum invullen!";
  if (Gevuld(100) && !RsinOk(T(100)))
    c.Voeg(88, ErnstFout, "Bij periodieke uitkering moet een ingevuld BSN (" + T(100) + ") correct zijn", L::Periodiek);
  if (Gevuld(100) && RsinOk(T(100)) && Leeg(101)) c.Voeg(89, c.E(), geboorteOntbreekt, L::Periodiek);
  if (Gevuld(102) && !RsinOk(T(102)))
    c.Voeg(90, ErnstFout, "Per. uitkeringen: Ingevuld BSN (" + T(102) + ") moet correct zijn", L::Periodiek);
  if (Gevuld(102) && RsinOk(T(102)) && Leeg(103)) c.Voeg(91, c.E(), geboorteOntbreekt, L::Periodiek);
  if (Gevuld(101) && DatumEerder(T(4), T(101)))
    c.Voeg(92, ErnstFout,
           "Per. uitkeringen: Geboortedatum (" + T(101) + ") voor schenkingsdatum (" + T(4) + ") ?", L::Periodiek);
  if (Gevuld(103) && DatumEerder(T(4), T(103)))
    c.Voeg(93, ErnstFout,
           "Per. uitkeringen: Geboortedatum (" + T(103) + ") voor schenkingsdatum (" + T(4) + ") ?", L::Periodiek);
}

// Rules 101 to 108: the business-succession relief applies.
void Bedrijfsopvolgingsfaciliteit(TControle& c) {
  if (A(33).empty())
    c.Voeg(101, c.E(), " BOR: Of er vooroverleg heeft plaatsgevonden is niet ingevuld?", L::Ondernemingsvermogen2);
  if (A(19).empty())
    c.Voeg(102, c.E(),
           " Indien BOR, dan ook de vraag over uitstel van betaling (conserverende aanslag) beantwoorden.",
           L::Onderneming);
  if (O(32) > 0 && ((O(36) == 0 && O(40) > 0) || (O(36) > 0 && O(36) > O(40))))
    c.Voeg(103, c.E(),
           " BOR - TBS-pand: breuk (" + Tekst(O(36)) + "/" + Tekst(O(40)) + ") nog niet juist ingevuld ",
           L::Ondernemingsvermogen3);
  if (O(88) > 0 && O(96) >= 0 && O(88) < O(96))
    c.Voeg(104, ErnstWaarschuwing, "Liquidatiewaarde is minimaal waarde beleggingsvermogen", L::Onderneming);
  if (!Is(20, 'j') && O(44) > 0)
    c.Voeg(105, ErnstWaarschuwing, "Alleen verkrijgingsprijs (" + Tekst(O(44)) + ") mogelijk bij AB aandelen",
           L::Onderneming);
  if (Is(20, 'j') && O(44) < O(4))
    c.Voeg(106, ErnstOngewoon,
           "Verkrijgingsprijs (" + Trim(IntMetPunten(O(44), 15)) + ") is lager dan koopsom overgedragen deel (" +
               Trim(IntMetPunten(O(4), 15)) + ") ?",
           L::Onderneming);
  if (Is(20, 'j') && O(72) > 0 && O(104) > 0) {
    // In extended precision and 64 bits: the product of two amounts need not fit in 32.
    const int64_t x = static_cast<int64_t>(std::trunc(static_cast<long double>(O(68)) / O(72) * O(104)));
    if (O(44) < x)
      c.Voeg(107, ErnstOngewoon,
             "Verkrijgingsprijs (" + Int64MetPrefix("", O(44)) +
                 ") is lager dan overgedragen niet-onder-BOR-vallend-beleggingsvermogen (" + Int64MetPrefix("", x) +
                 ") ?",
             L::Onderneming);
  }
  if (O(32) > 0 && IsNederlandCode(T(136)) && !(Leeg(131) && Leeg(135)) && (Leeg(132) || Leeg(134)))
    c.Voeg(108, ErnstFout, "Bij ingevuld (Nederlands) adres TBS-pand zijn postcode én huisnummer zijn verplicht"_w,
           L::Ondernemingsvermogen3);
}

// Rules 109 to 114: a gift on paper.
void OpPapier(TControle& c) {
  if (F(10) < 0.000001L) {
    c.Voeg(109, ErnstWaarschuwing, "Schenking op papier: Geen rente afgesproken?", L::AndereZaken);
  } else if (A(30).empty()) {
    c.Voeg(110, ErnstWaarschuwing, "Schenking op papier: Rente enkelvoudig of samengesteld niet aangegeven?",
           L::AndereZaken);
  }
  if (Leeg(122))
    c.Voeg(111, ErnstFout, "Schenking op papier: Datum opeisbaarheid verplicht (vul desnoods 31/12/2099 in)",
           L::AndereZaken);
  if (Leeg(121)) c.Voeg(112, ErnstFout, "Schenking op papier: Geen datum akte ingevuld?", L::AndereZaken);
  if (Gevuld(122) && Gevuld(121) && DatumEerder(T(122), T(121)))
    c.Voeg(113, ErnstFout,
           "Schenking op papier: Datum opeisbaarheid (" + T(122) + ") eerder dan datum akte (" + T(121) + ") ?",
           L::AndereZaken);
  if (Gevuld(121) && DatumEerder(T(121), "01012021"))
    c.Voeg(114, ErnstOngewoon, "Schenking op papier: Datum akte (" + T(121) + ") wel lang geleden?", L::AndereZaken);
}

// Rules 127 to 130: the signing date of a 2018 or 2019 return.
void Ondertekening(TControle& c) {
  int k = 0;
  if (JaarParameters.JaarTekst == "2018") k = 18;
  if (JaarParameters.JaarTekst == "2019") k = 114;
  if (k == 0) return;
  const std::string s = T(k);
  if (s.empty()) {
    c.Voeg(127, ErnstWaarschuwing, "Aangifte is niet ondertekend (datum ontbreekt) !", L::Ondertekening);
    return;
  }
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

void RegelsVermogen(TControle& c) {
  const bool waarde = B(288) != 0 || B(284) != 0 || GWaarde(1) != 0;
  if (waarde && std::fabs(F(0)) < 0.0001L)
    c.Voeg(58, ErnstFout, "Onr. Zaken: Vul het \"Deel in eigendom overgedragen\" in", L::Onroerend);
  if (waarde) {
    OnroerendeZaken(c);
  } else if (B(444) != 0) {
    c.Voeg(76, ErnstFout, "Onr. Zaken: Wel NSW ingevuld, maar geen (markt)waarde bij onroerende zaken?", L::Onroerend);
  }
  if (Is(21, 'l')) Landgoed(c);

  if ((B(68) == 0) != (B(72) == 0))
    c.Voeg(82, ErnstFout, "Onr. zaken: Vul teller en noemer van \"Deel in eigendom overgedragen\" in!", L::Onroerend);
  if (GWaarde(2) > 0 && !EffectenSoortOk(G(2, 6)))
    c.Voeg(83, ErnstFout, "Effecten: Soort (" + G(2, 6) + ") niet goed (obl, abg, anb of ovg) aangegeven", L::Effecten);
  if (GWaarde(5) > 0 && !EffectenSoortOk(G(5, 6)))
    c.Voeg(84, ErnstFout, "Aandelen: Soort (" + G(5, 6) + ") niet goed (obl, abg, anb of ovg) aangegeven", L::Effecten);
  if (B(308) != 0 || B(312) != 0) Periodiek(c);
  if ((!G(4, 10).empty() || !G(4, 7).empty() || !G(4, 8).empty()) && G(4, 9).empty())
    c.Voeg(94, c.E(), "Specificeer de APV correct (minimaal de naam APV)", L::Apv);

  const bool geenSoort = !Is(17, 'j') && !Is(20, 'j');
  const bool tbsPand = int64_t{O(164)} + O(152) > 0;
  if (geenSoort && O(0) > 0) {
    c.Voeg(95, ErnstFout, "Kies type ondernemingsvermogen (AB of OV)!", L::Onderneming);
  } else if (geenSoort && tbsPand) {
    c.Voeg(96, ErnstFout, "Kies type ondernemingsvermogen (AB of OV), ook als enkel TBS-pand wordt geschonken!",
           L::Onderneming);
  }
  if (!geenSoort || tbsPand) {
    if (!RechtsvormOk(T(62)))
      c.Voeg(97, c.E(), "Onjuiste rechtsvorm onderneming (" + T(62) + ") ingevuld", L::Onderneming);
    if (Leeg(61)) c.Voeg(98, ErnstWaarschuwing, "Geen BSN/RSIN ingevuld bij onderneming?", L::Onderneming);
    if (Leeg(60)) c.Voeg(99, ErnstFout, "Naam onderneming niet ingevuld!", L::Onderneming);
    if ((Is(19, 'j') || Is(18, 'j')) && !Is(32, 'j'))
      c.Voeg(100, c.E(), " BOR keuzes: dan Voldaan aan bezitseis moet Ja zijn", L::Onderneming);
    if (BorRentedragend) Bedrijfsopvolgingsfaciliteit(c);
  }
  if (B(296) > 0) OpPapier(c);

  if (B(392) > 0 && SoortZaakAfkorting(G(3, 10)).empty())
    c.Voeg(115, ErnstFout, "Vraag 3l (Roerende zaak): Soort (" + G(3, 10) + ") niet goed aangegeven", L::AndereZaken);
  if (c.Verzenden() && GWaarde(3) != 0 && SoortZaakCode(G(3, 10)) == 0 && G(3, 1).empty())
    c.Voeg(116, ErnstFout, "Vraag 3n, Andere zaken: Vul eerste regel specificatie in. ", L::AndereZaken);
  if (B(184) != 0) {
    std::string land = T(140);
    const bool ok = LandCodeOk(land, false, false, true);
    AangifteTeksten.Tekst(140) = land;
    if (!ok) c.Voeg(117, ErnstFout, "Landcode elders belast  (" + land + ") niet OK", L::EldersBelast);
  }
  if (Is(12, 'c') && NaarHoofdletters(A(16)) != "S")
    c.Voeg(118, ErnstFout,
           "Bij kiezen voor vrijstelling ivm dure studie (c), kies S bij \"Tbv woning of studie\"" + Crlf +
               "Kies anders vrijstelling h voor de eigenwoningvrijstelling",
           L::Overzicht);
  for (int i = 1; i <= TEerdereSchenkingen::AantalRecords; ++i) {
    const std::string datum = EerdereSchenkingen.Record(i).SchenkDatum().Waarde();
    if (!datum.empty() && (DatumEerder(T(4), datum) || T(4) == datum))
      c.Voeg(119, ErnstFout,
             "Datum eerdere schenking (" + datum + ") ligt NIET voor huidige schenking (" + T(4) + ")" + Crlf +
                 "Eerdere schenking telt nu NIET mee !",
             L::Historie);
  }
  if (EenVan(12, "hij") && Is(4, 'j'))
    c.Voeg(120, ErnstFout, "Eigenwoning-vrijstelling moet onherroepelijk worden gedaan!", L::Schenker);
  if (B(268) > 0 && B(268) > B(0))
    c.Voeg(121, ErnstWaarschuwing, "Bedrag te besteden aan eigenwoning/studie groter dan de schenking zelf?",
           L::Overzicht);
  if (Is(12, 'd') && DatumEerder("31122016", T(4)))
    c.Voeg(122, ErnstFout,
           "Aanvullende verhoogde vrijstelling is vanaf 2017 niet meer toepasbaar!" + Crlf +
               "Kies h, i of j voor de eigen woning vrijstelling",
           L::Schenker);
  const bool telefoonKort = Gevuld(59) && HoudCijfers(T(59)).size() < 10;
  const bool emailFout = Gevuld(1) && !EmailOk(T(1));
  if (c.Verzenden()) {
    if (telefoonKort)
      c.Voeg(123, ErnstWaarschuwing,
             "Tel.nummer correspondent (" + T(59) + ") niet 10 lang (dus onjuist?) - wordt nu NIET verstuurd");
    if (emailFout)
      c.Voeg(125, ErnstWaarschuwing, "Emailadres correspondent (" + T(1) + ") onjuist - wordt nu NIET verstuurd");
  } else {
    if (telefoonKort)
      c.Voeg(124, ErnstWaarschuwing, "Tel.nummer correspondent (" + T(59) + ") niet 10 lang, mogelijk onjuist?");
    if (emailFout) c.Voeg(126, ErnstFout, "Emailadres correspondent (" + T(1) + ") onjuist !");
    Ondertekening(c);
  }
}

}  // namespace vyn::letop
