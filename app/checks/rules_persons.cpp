// Rules 1 to 57: tax year, amount, recipient, donor, contact person, notarial deed, exemptions
// and the gift date.
#include <cstdint>
#include <string>

#include "app/checks/check_context.h"
#include "app/return/office_file.h"
#include "app/return/reference_tables.h"
#include "app/return/return_helpers.h"
#include "app/return/tax_parameters.h"
#include "platform/codepage.h"
#include "tools/text/dates.h"
#include "tools/text/fiscal_numbers.h"
#include "tools/text/names.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn::letop {

using namespace vyn::literals;

namespace {

bool NL(int k) { return IsNederlandCode(T(k)); }

bool Is(int antwoord, char letter) { return A(antwoord) == std::string(1, letter); }
bool EenVan(int antwoord, std::string_view letters) {
  const std::string a = A(antwoord);
  return a.size() == 1 && letters.find(a[0]) != std::string_view::npos;
}

// Upper-cases the text in place, as the country test does, and tests it.
bool LandCodeOkOp(int k, bool nldToegestaan, bool leegToegestaan) {
  std::string code = T(k);
  const bool ok = LandCodeOk(code, nldToegestaan, leegToegestaan, true);
  AangifteTeksten.Tekst(k) = code;
  return ok;
}

// Rules 52 and 53: only a child, step-child or foster child, not a grandchild.
bool GeenKind() {
  const std::string relatie = NaarHoofdletters(T(30));
  return relatie.find("KIND") == std::string::npos || relatie.find("KLEINKIND") != std::string::npos;
}

void RegelsOntvanger(TControle& c) {
  using namespace letop_link;
  if (NaamOntvanger().empty()) c.Voeg(3, ErnstFout, "Naam ontvanger is niet ingevuld", Ontvanger);
  if (!NL(21) && Leeg(68) && Leeg(67))
    c.Voeg(4, ErnstOngewoon, "Buitenlands adres ontvanger: Géén huisnummer (toevoeging)?"_w, Ontvanger);
  if (NL(21) && Gevuld(68) && Leeg(67))
    c.Voeg(5, ErnstOngewoon, "Adres ontvanger: Wel huisnummer toevoeging, géén huisnummer?"_w, Ontvanger);
  if (Leeg(22)) c.Voeg(6, ErnstFout, "Geen BSN/RSIN ontvanger ingevuld?", Ontvanger);
  if (Gevuld(22) && !RsinOk(T(22)))
    c.Voeg(7, ErnstFout, "Onjuist BSN/RSIN ontvanger (" + T(22) + ") ingevuld", Ontvanger);
  if (Leeg(30) && Gevuld(23) && Gevuld(3))
    c.Voeg(8, ErnstWaarschuwing, "Geen persoonlijke relatie met schenker ingevuld?", Ontvanger);
  if (Gevuld(30) && !VerwantschapOk(T(30)))
    c.Voeg(9, ErnstFout, "Onjuiste relatie met schenker (" + T(30) + ") ingevuld", Ontvanger);
  if (Gevuld(28) && T(28) == T(22))
    c.Voeg(10, ErnstFout, "Ontvanger en diens partner kunnen niet hetzelfde BSN (" + T(22) + ") hebben!", Ontvanger);
  if (Gevuld(28) && !RsinOk(T(28)))
    c.Voeg(11, ErnstFout, "Onjuist BSN partner ontvanger (" + T(28) + ") ingevuld", Ontvanger);
  if (Gevuld(23) && (Gevuld(63) || Gevuld(64) || Gevuld(65)) && (Leeg(63) || Leeg(65)))
    c.Voeg(12, ErnstFout, "Vul naam ontvanger volledig (minimaal voorletters en achternaam) in ", Ontvanger);
  if (Leeg(23))
    c.Voeg(13, ErnstInfo, "Geen geboortedatum ontvanger; Donavo ziet ontvanger als een instelling", Ontvanger);
  if (Leeg(23) && Leeg(65)) c.Voeg(14, ErnstFout, "Vul naam instelling in ", Ontvanger);
  if (Leeg(23) && Gevuld(63))
    c.Voeg(15, ErnstWaarschuwing, "Voorletters ingevuld bij een instelling? Of mist geboortedatum?", Ontvanger);
  if (NL(21) && (Leeg(67) || Leeg(69)) && !(Leeg(66) && Leeg(68) && Leeg(70)))
    c.Voeg(16, ErnstOngewoon, "Nederlands adres (voor eigen gebruik) ontvanger onvolledig ingevuld", Ontvanger);
  if (!NL(21) && (Leeg(66) || (Leeg(67) && Leeg(68)) || Leeg(70)))
    c.Voeg(17, ErnstOngewoon, "Buitenlands adres ontvanger (voor eigen gebruik) onvolledig ingevuld", Ontvanger);
  if (Gevuld(69) && !PostcodeOk(T(69)))
    c.Voeg(18, ErnstOngewoon, "Postcode ontvanger (" + T(69) + ") niet OK", Ontvanger);
  if (!LandCodeOkOp(21, true, true))
    c.Voeg(19, ErnstOngewoon, "Landcode ontvanger (" + T(21) + ") niet OK", Ontvanger);
  const bool leeftijdNiet = !LeeftijdEenmaligOk(T(4), T(23)) && !LeeftijdEenmaligOk(T(4), T(29));
  if (EenVan(12, "bc") && leeftijdNiet)
    c.Voeg(20, c.E(), "Er wordt niet voldaan aan leeftijdseis tbv eenmalige schenking aan kind!", Ontvanger);
  if (EenVan(12, "hij") && leeftijdNiet)
    c.Voeg(21, c.E(), "Er wordt niet voldaan aan leeftijdseis tbv eenmalige schenking eigen woning!", Ontvanger);
}

void RegelsSchenker(TControle& c) {
  using namespace letop_link;
  if (NaamSchenker().empty()) c.Voeg(22, ErnstFout, "Naam schenker is niet ingevuld", Schenker);
  if (!NL(11) && Leeg(76) && Leeg(75))
    c.Voeg(23, ErnstOngewoon, "Buitenlands adres schenker: Géén huisnummer (toevoeging) ingevuld?"_w, Schenker);
  if (NL(11) && Gevuld(76) && Leeg(75))
    c.Voeg(24, ErnstOngewoon, "Adres schenker: Wel huisnummer toevoeging, géén huisnummer?"_w, Schenker);
  if (Leeg(2)) {
    c.Voeg(25, ErnstFout, "Geen BSN/RSIN schenker ingevuld?", Schenker);
  } else if (!RsinOk(T(2))) {
    c.Voeg(26, ErnstFout, "Onjuist BSN/RSIN schenker (" + T(2) + ") ingevuld", Schenker);
  } else if (FiNummerNormaal(T(2)) == FiNummerNormaal(T(22))) {
    c.Voeg(27, ErnstFout, "Schenker heeft dezelfde BSN/RSIN (" + FiNummerNormaal(T(2)) + ") als ontvanger?", Schenker);
  }
  if (Leeg(3)) c.Voeg(28, ErnstInfo, "Geen geboortedatum schenker, dus schenker is instelling.", Schenker);
  if (Leeg(3) && Gevuld(71))
    c.Voeg(29, ErnstWaarschuwing, "Voorletters ingevuld bij een instelling? Of mist geboortedatum?", Schenker);
  if ((Gevuld(71) || Gevuld(72) || Gevuld(73)) && (Leeg(71) || Leeg(73)))
    c.Voeg(30, ErnstWaarschuwing, "Vul naam schenker volledig (minimaal voorletters en achternaam) in ", Schenker);
  const bool adresGevuld = Gevuld(74) || Gevuld(75) || Gevuld(76) || Gevuld(77) || Gevuld(78);
  if (NL(11) && adresGevuld && (Leeg(74) || Leeg(75) || Leeg(77) || Leeg(78)))
    c.Voeg(31, ErnstOngewoon,
           "Vul Nederlands adres schenker volledig (minimaal straat, huisnummer, postcode en woonplaats) in ",
           Schenker);
  if (NL(11) && Gevuld(77) && !PostcodeOk(T(77)))
    c.Voeg(32, ErnstOngewoon, "Postcode schenker (" + T(77) + ") niet OK", Schenker);
  if (!NL(11) && (Gevuld(74) || Gevuld(75) || Gevuld(76) || Gevuld(10) || Gevuld(78)) &&
      (Leeg(74) || (Leeg(75) && Leeg(76)) || Leeg(78)))
    c.Voeg(33, ErnstOngewoon,
           "Vul buitenlands adres schenker volledig (minimaal straat, huisnummer en woonplaats) in ", Schenker);
  if (!LandCodeOkOp(11, true, true))
    c.Voeg(34, ErnstOngewoon, "Landcode schenker (" + T(11) + ") niet OK", Schenker);
}

// Rules 35 to 42; skipped when the assessment goes to the recipient.
void RegelsContactpersoon(TControle& c) {
  using namespace letop_link;
  static const TekenSet cijfers = TekenBereik('0', '9');
  const std::string nummer = HoudTekens(T(53), cijfers);
  const std::size_t n = nummer.size();
  if (n != 0 && n != 5 && n != 6 && n != 9)
    c.Voeg(35, ErnstFout,
           "Ingevuld Notarisnummer (=protocolnummer) / Beconnummer / BSN/RSIN " + T(53) +
               " heeft onjuiste lengte (5, 6 of 9)!",
           Contactpersoon);
  if (n == 6 && !BeconNummerOk(nummer))
    c.Voeg(36, ErnstFout, "Bij contactpersoon ingevuld beconnummer (" + nummer + ") geen juist beconnummer",
           Contactpersoon);
  if (n == 9 && !RsinOk(nummer))
    c.Voeg(37, ErnstFout, "Bij contactpersoon ingevuld BSN/RSIN (" + nummer + ") geen juist BSN/RSIN", Contactpersoon);
  if (Gevuld(53) && T(53) == T(22) && Leeg(59) && Leeg(1))
    c.Voeg(38, ErnstFout, "E-mailadres en/of telefoonnummer contactpersoon ontbreekt", Contactpersoon);
  if (T(53) != T(2) && T(53) != T(22) && (Leeg(50) || Leeg(52)))
    c.Voeg(39, ErnstFout, "Naam contactpersoon zo volledig (minimaal voorletters en achternaam) mogelijk invullen",
           Contactpersoon);
  if (NL(5)) {
    if (Leeg(55) || Leeg(57))
      c.Voeg(40, ErnstFout,
             "Vul (Nederlands) adres contactpersoon zo volledig mogelijk (minimaal huisnummer en postcode) en juist "
             "(correct formaat postcode: 9999NN) in ",
             Contact);
  } else {
    if (!LandCodeOkOp(5, false, false))
      c.Voeg(41, ErnstFout, "Onjuiste landcode (" + T(5) + ") bij adres contactpersoon", Contact);
    if (Leeg(54) || Leeg(55) || Leeg(58))
      c.Voeg(42, ErnstFout, "Vul (buitenlands) adres contactpersoon volledig (minimaal straat, huisnummer en plaats) in ",
             Contact);
  }
}

// Rules 44 to 48; only when a deed was drawn up.
void RegelsAkte(TControle& c) {
  using namespace letop_link;
  if (Leeg(45)) {
    c.Voeg(44, ErnstFout, "Datum akte niet ingevuld?", Notaris);
  } else if (DatumEerder(T(4), T(45))) {
    c.Voeg(45, ErnstFout, "Datum akte (" + T(45) + ") later dan datum schenking (" + T(4) + ")?", Notaris);
  }
  if (Leeg(90)) {
    c.Voeg(46, ErnstFout, "Notarisnummer / protocolnummer niet ingevuld?", Notaris);
  } else if (T(90).size() != 5) {
    c.Voeg(47, ErnstFout,
           "Notarisnummer / protocolnummer (" + T(90) +
               ") moet uit exact 5 cijfers bestaan. Vul zonodig aan met voorloopnullen",
           Notaris);
  }
  if (Gevuld(46) && T(46).size() != 19)
    c.Voeg(48, ErnstFout, "CDR-nummer (" + T(46) + ") moet exact 19 cijfers lang zijn", Notaris);
}

void RegelsVrijstellingen(TControle& c) {
  using namespace letop_link;
  if (EenVan(16, "ws")) {
    if (B(412) == 0)
      c.Voeg(50, ErnstWaarschuwing,
             "Bij eenmalige vrijstelling tbv woning / dure studie dient reeds besteed / nog te besteden bedrag te "
             "zijn ingevuld!",
             Overzicht);
    // In 64 bits: a difference of two amounts need not fit in 32.
    if (int64_t{B(412)} > int64_t{B(8)} - B(4))
      c.Voeg(51, c.E(),
             "Bij eenmalige vrijstelling tbv woning / dure studie kan het reeds besteed / nog te besteden bedrag (" +
                 IntNaarTekst(B(412)) + ") niet hoger te zijn dan de huidige schenking (" + IntNaarTekst(B(0)) + ")",
             Overzicht);
  }
  if (Is(12, 'b') && GeenKind())
    c.Voeg(52, ErnstFout, "Eenmalig verhoogde vrijstelling kan alleen bij (pleeg-/stief-)kind", Vrijstelling);
  if (Is(12, 'c') && GeenKind())
    c.Voeg(53, ErnstFout, "Eenmalig verhoogde vrijstelling tbv studie/woning kan alleen bij (pleeg-/stief-)kind",
           Vrijstelling);
  if (Is(12, 'c') && Is(16, 's') && !Is(15, 'j'))
    c.Voeg(54, ErnstFout, "Eenmalig verhoogde vrijstelling tbv dure studie kan niet zonder akte !", Notaris);
  // The relationship words are kept in upper case; "OVERIG" is as good as "overig".
  if (Is(12, 'f') && Gevuld(30) && NaarHoofdletters(T(30)) != "OVERIG")
    c.Voeg(55, ErnstWaarschuwing, "Bij vrijstelling ANBI / SBBI, moet persoonlijke relatie niet zijn ingevuld (of overig)",
           Ontvanger);
  if (Is(12, 'f') && Gevuld(23) && Gevuld(3))
    c.Voeg(56, ErnstWaarschuwing, "Vrijstelling ANBI / SBBI bij schenking tussen twee natuurlijke personen?", Ontvanger);
}

}  // namespace

void RegelsPersonen(TControle& c) {
  using namespace letop_link;
  if (c.Verzenden() && JaarParameters.JaarTekst != "2021")
    c.Voeg(1, ErnstFout, "Donavo2021 ondersteunt alleen schenkingen gedaan in 2021");
  if (B(0) == 0) c.Voeg(2, c.E(), "Er is geen (bedrag aan) schenking ingevuld?");
  RegelsOntvanger(c);
  RegelsSchenker(c);
  if (!Is(1, 'j')) RegelsContactpersoon(c);
  if (!EmailOk(T(1)) && Leeg(59))
    c.Voeg(43, ErnstFout, "Vul telefoonnummer en/of (juist) emailadres contactpersoon in ", Contactpersoon);
  if (Is(15, 'j')) RegelsAkte(c);
  if ((Gevuld(82) || Gevuld(83)) && Leeg(84))
    c.Voeg(49, ErnstFout, "Vul naam notaris zo volledig mogelijk (minimaal achternaam) in ", Notaris);
  RegelsVrijstellingen(c);
  if (DatumEerder(c.Vandaag(), T(4)))
    c.Voeg(57, ErnstFout, "Datum schenking (" + T(4) + ") ligt na vandaag ? !", Ontvanger);
}

}  // namespace vyn::letop
