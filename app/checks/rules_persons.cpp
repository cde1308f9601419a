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

// Rules 52 and 53: only a child, step-child or foster child, not a grandchild.
bool GeenKind(const TControle& c) {
  // The relationship is upper-cased, so "kind" and "Kind" match alike. Any word containing KIND
  // counts as a child, including "pleegkind" and "stiefkind", except one containing KLEINKIND. An
  // empty relationship counts as no child.
  const std::string relatie = NaarHoofdletters(c.Tekst(Teksten::Verwantschap));
  return relatie.find("KIND") == std::string::npos || relatie.find("KLEINKIND") != std::string::npos;
}

// Adds findings for the recipient's fields, rules 3 to 21. Every test is independent, so one field
// can raise more than one finding. Each finding carries its rule number, a severity and the link
// the user is sent to.
void RegelsOntvanger(TControle& c) {
  using namespace letop_link;
  if (c.Naam(Teksten::OntvVoorletters, Teksten::OntvVoorvoegsel, Teksten::OntvAchternaam).empty())
    c.Voeg(3, ErnstFout, "Naam ontvanger is niet ingevuld", Ontvanger);
  // A foreign address needs at least a house number or an addition, while a Dutch one with an
  // addition also needs the number.
  if (!c.Nederlands(Teksten::LandcodeOntvanger) && c.Leeg(Teksten::OntvToevoeging) && c.Leeg(Teksten::OntvHuisnr))
    c.Voeg(4, ErnstOngewoon, "Buitenlands adres ontvanger: Géén huisnummer (toevoeging)?"_w, Ontvanger);
  if (c.Nederlands(Teksten::LandcodeOntvanger) && c.Gevuld(Teksten::OntvToevoeging) && c.Leeg(Teksten::OntvHuisnr))
    c.Voeg(5, ErnstOngewoon, "Adres ontvanger: Wel huisnummer toevoeging, géén huisnummer?"_w, Ontvanger);
  // Rules 6 and 7 exclude each other: an empty number gives 6, and a filled number that RsinOk
  // rejects gives 7.
  if (c.Leeg(Teksten::SofiOntvanger)) c.Voeg(6, ErnstFout, "Geen BSN/RSIN ontvanger ingevuld?", Ontvanger);
  if (c.Gevuld(Teksten::SofiOntvanger) && !RsinOk(c.Tekst(Teksten::SofiOntvanger)))
    c.Voeg(7, ErnstFout, "Onjuist BSN/RSIN ontvanger (" + c.Tekst(Teksten::SofiOntvanger) + ") ingevuld", Ontvanger);
  // A missing relationship matters only when both birth dates are filled. That means two natural
  // persons, since a missing birth date marks an institution.
  if (c.Leeg(Teksten::Verwantschap) && c.Gevuld(Teksten::GebDatOntvanger) && c.Gevuld(Teksten::GebDatSchenker))
    c.Voeg(8, ErnstWaarschuwing, "Geen persoonlijke relatie met schenker ingevuld?", Ontvanger);
  if (c.Gevuld(Teksten::Verwantschap) && !VerwantschapOk(c.Tekst(Teksten::Verwantschap)))
    c.Voeg(9, ErnstFout, "Onjuiste relatie met schenker (" + c.Tekst(Teksten::Verwantschap) + ") ingevuld", Ontvanger);
  // The partner's number is compared with the recipient's exactly as entered.
  if (c.Gevuld(Teksten::SofiPartnerOntvanger) &&
      c.Tekst(Teksten::SofiPartnerOntvanger) == c.Tekst(Teksten::SofiOntvanger))
    c.Voeg(10, ErnstFout,
           "Ontvanger en diens partner kunnen niet hetzelfde BSN (" + c.Tekst(Teksten::SofiOntvanger) + ") hebben!",
           Ontvanger);
  if (c.Gevuld(Teksten::SofiPartnerOntvanger) && !RsinOk(c.Tekst(Teksten::SofiPartnerOntvanger)))
    c.Voeg(11, ErnstFout, "Onjuist BSN partner ontvanger (" + c.Tekst(Teksten::SofiPartnerOntvanger) + ") ingevuld",
           Ontvanger);
  // This applies only to a natural person with at least one name part filled. A name left wholly
  // empty is reported by rule 3 instead.
  if (c.Gevuld(Teksten::GebDatOntvanger) &&
      (c.Gevuld(Teksten::OntvVoorletters) || c.Gevuld(Teksten::OntvVoorvoegsel) || c.Gevuld(Teksten::OntvAchternaam)) &&
      (c.Leeg(Teksten::OntvVoorletters) || c.Leeg(Teksten::OntvAchternaam)))
    c.Voeg(12, ErnstFout, "Vul naam ontvanger volledig (minimaal voorletters en achternaam) in ", Ontvanger);
  // Without a birth date the recipient is treated as an institution. Its name must then be in the
  // surname field (rule 14), and initials become suspect (rule 15).
  if (c.Leeg(Teksten::GebDatOntvanger))
    c.Voeg(13, ErnstInfo, "Geen geboortedatum ontvanger; Donavo ziet ontvanger als een instelling", Ontvanger);
  if (c.Leeg(Teksten::GebDatOntvanger) && c.Leeg(Teksten::OntvAchternaam))
    c.Voeg(14, ErnstFout, "Vul naam instelling in ", Ontvanger);
  if (c.Leeg(Teksten::GebDatOntvanger) && c.Gevuld(Teksten::OntvVoorletters))
    c.Voeg(15, ErnstWaarschuwing, "Voorletters ingevuld bij een instelling? Of mist geboortedatum?", Ontvanger);
  // An incomplete Dutch address is reported only when street, addition or place holds something. A
  // wholly empty address raises nothing here.
  if (c.Nederlands(Teksten::LandcodeOntvanger) && (c.Leeg(Teksten::OntvHuisnr) || c.Leeg(Teksten::OntvPostcode)) &&
      !(c.Leeg(Teksten::OntvStraat) && c.Leeg(Teksten::OntvToevoeging) && c.Leeg(Teksten::OntvPlaats)))
    c.Voeg(16, ErnstOngewoon, "Nederlands adres (voor eigen gebruik) ontvanger onvolledig ingevuld", Ontvanger);
  // A foreign address needs a street, a place, and either a number or an addition. This fires even
  // when the whole address is empty.
  if (!c.Nederlands(Teksten::LandcodeOntvanger) &&
      (c.Leeg(Teksten::OntvStraat) || (c.Leeg(Teksten::OntvHuisnr) && c.Leeg(Teksten::OntvToevoeging)) ||
       c.Leeg(Teksten::OntvPlaats)))
    c.Voeg(17, ErnstOngewoon, "Buitenlands adres ontvanger (voor eigen gebruik) onvolledig ingevuld", Ontvanger);
  // The postcode is checked whenever it is filled, whatever the country.
  if (c.Gevuld(Teksten::OntvPostcode) && !PostcodeOk(c.Tekst(Teksten::OntvPostcode)))
    c.Voeg(18, ErnstOngewoon, "Postcode ontvanger (" + c.Tekst(Teksten::OntvPostcode) + ") niet OK", Ontvanger);
  if (!c.LandCodeOkOp(Teksten::LandcodeOntvanger, true, true))
    c.Voeg(19, ErnstOngewoon, "Landcode ontvanger (" + c.Tekst(Teksten::LandcodeOntvanger) + ") niet OK", Ontvanger);
  // The age requirement fails only when neither the recipient nor the recipient's partner meets it
  // on the gift date, so either one of them is enough.
  const bool leeftijdNiet =
      !LeeftijdEenmaligOk(c.Tekst(Teksten::DatumSchenking), c.Tekst(Teksten::GebDatOntvanger)) &&
      !LeeftijdEenmaligOk(c.Tekst(Teksten::DatumSchenking), c.Tekst(Teksten::GebDatPartnerOntvanger));
  // EenVan matches any single letter of the string, so rule 20 covers codes b and c and rule 21
  // covers h, i and j.
  if (c.EenVan(Antwoorden::Vrijstellingscode, "bc") && leeftijdNiet)
    c.Voeg(20, c.E(), "Er wordt niet voldaan aan leeftijdseis tbv eenmalige schenking aan kind!", Ontvanger);
  if (c.EenVan(Antwoorden::Vrijstellingscode, "hij") && leeftijdNiet)
    c.Voeg(21, c.E(), "Er wordt niet voldaan aan leeftijdseis tbv eenmalige schenking eigen woning!", Ontvanger);
}

// Adds findings for the donor's fields, rules 22 to 34, in the same style as the recipient checks.
void RegelsSchenker(TControle& c) {
  using namespace letop_link;
  if (c.Naam(Teksten::SchVoorletters, Teksten::SchVoorvoegsel, Teksten::SchAchternaam).empty())
    c.Voeg(22, ErnstFout, "Naam schenker is niet ingevuld", Schenker);
  if (!c.Nederlands(Teksten::LandcodeSchenker) && c.Leeg(Teksten::SchToevoeging) && c.Leeg(Teksten::SchHuisnr))
    c.Voeg(23, ErnstOngewoon, "Buitenlands adres schenker: Géén huisnummer (toevoeging) ingevuld?"_w, Schenker);
  if (c.Nederlands(Teksten::LandcodeSchenker) && c.Gevuld(Teksten::SchToevoeging) && c.Leeg(Teksten::SchHuisnr))
    c.Voeg(24, ErnstOngewoon, "Adres schenker: Wel huisnummer toevoeging, géén huisnummer?"_w, Schenker);
  // Rules 25, 26 and 27 exclude each other. The equality test is reached only with a valid donor
  // number, and it compares both numbers after FiNummerNormaal, so different formatting cannot
  // hide the same number.
  if (c.Leeg(Teksten::SofiSchenker)) {
    c.Voeg(25, ErnstFout, "Geen BSN/RSIN schenker ingevuld?", Schenker);
  } else if (!RsinOk(c.Tekst(Teksten::SofiSchenker))) {
    c.Voeg(26, ErnstFout, "Onjuist BSN/RSIN schenker (" + c.Tekst(Teksten::SofiSchenker) + ") ingevuld", Schenker);
  } else if (FiNummerNormaal(c.Tekst(Teksten::SofiSchenker)) == FiNummerNormaal(c.Tekst(Teksten::SofiOntvanger))) {
    c.Voeg(27, ErnstFout,
           "Schenker heeft dezelfde BSN/RSIN (" + FiNummerNormaal(c.Tekst(Teksten::SofiSchenker)) + ") als ontvanger?",
           Schenker);
  }
  if (c.Leeg(Teksten::GebDatSchenker))
    c.Voeg(28, ErnstInfo, "Geen geboortedatum schenker, dus schenker is instelling.", Schenker);
  if (c.Leeg(Teksten::GebDatSchenker) && c.Gevuld(Teksten::SchVoorletters))
    c.Voeg(29, ErnstWaarschuwing, "Voorletters ingevuld bij een instelling? Of mist geboortedatum?", Schenker);
  // Unlike the recipient's rule 12, this applies even without a birth date, and only as a warning.
  if ((c.Gevuld(Teksten::SchVoorletters) || c.Gevuld(Teksten::SchVoorvoegsel) || c.Gevuld(Teksten::SchAchternaam)) &&
      (c.Leeg(Teksten::SchVoorletters) || c.Leeg(Teksten::SchAchternaam)))
    c.Voeg(30, ErnstWaarschuwing, "Vul naam schenker volledig (minimaal voorletters en achternaam) in ", Schenker);
  const bool adresGevuld = c.Gevuld(Teksten::SchStraat) || c.Gevuld(Teksten::SchHuisnr) ||
                           c.Gevuld(Teksten::SchToevoeging) || c.Gevuld(Teksten::SchPostcode) ||
                           c.Gevuld(Teksten::SchPlaats);
  // A Dutch address is checked only when at least one of its five fields is filled. It then needs
  // street, number, postcode and place.
  if (c.Nederlands(Teksten::LandcodeSchenker) && adresGevuld &&
      (c.Leeg(Teksten::SchStraat) || c.Leeg(Teksten::SchHuisnr) || c.Leeg(Teksten::SchPostcode) ||
       c.Leeg(Teksten::SchPlaats)))
    c.Voeg(31, ErnstOngewoon,
           "Vul Nederlands adres schenker volledig (minimaal straat, huisnummer, postcode en woonplaats) in ",
           Schenker);
  // Here the postcode is checked only for a Dutch country code.
  if (c.Nederlands(Teksten::LandcodeSchenker) && c.Gevuld(Teksten::SchPostcode) &&
      !PostcodeOk(c.Tekst(Teksten::SchPostcode)))
    c.Voeg(32, ErnstOngewoon, "Postcode schenker (" + c.Tekst(Teksten::SchPostcode) + ") niet OK", Schenker);
  // The test for a filled foreign address uses the zip code field in place of the postcode field.
  if (!c.Nederlands(Teksten::LandcodeSchenker) &&
      (c.Gevuld(Teksten::SchStraat) || c.Gevuld(Teksten::SchHuisnr) || c.Gevuld(Teksten::SchToevoeging) ||
       c.Gevuld(Teksten::ZipcodeSchenker) || c.Gevuld(Teksten::SchPlaats)) &&
      (c.Leeg(Teksten::SchStraat) || (c.Leeg(Teksten::SchHuisnr) && c.Leeg(Teksten::SchToevoeging)) ||
       c.Leeg(Teksten::SchPlaats)))
    c.Voeg(33, ErnstOngewoon, "Vul buitenlands adres schenker volledig (minimaal straat, huisnummer en woonplaats) in ",
           Schenker);
  if (!c.LandCodeOkOp(Teksten::LandcodeSchenker, true, true))
    c.Voeg(34, ErnstOngewoon, "Landcode schenker (" + c.Tekst(Teksten::LandcodeSchenker) + ") niet OK", Schenker);
}

// Rules 35 to 42; skipped when the assessment goes to the recipient.
void RegelsContactpersoon(TControle& c) {
  using namespace letop_link;
  // The digit set is built once and shared by every call.
  static const TekenSet cijfers = TekenBereik('0', '9');
  // Only the digits count. For example, "12.345-6" becomes "123456", which has length 6 and goes
  // to the beconnummer check.
  const std::string nummer = HoudTekens(c.Tekst(Teksten::CorrBecon), cijfers);
  const std::size_t n = nummer.size();
  // Lengths 0, 5, 6 and 9 pass, and 0 covers an empty field or one with no digits. For example,
  // "1234567" gives length 7 and rule 35. A 5-digit notary number gets no further check.
  if (n != 0 && n != 5 && n != 6 && n != 9)
    c.Voeg(35, ErnstFout,
           "Ingevuld Notarisnummer (=protocolnummer) / Beconnummer / BSN/RSIN " + c.Tekst(Teksten::CorrBecon) +
               " heeft onjuiste lengte (5, 6 of 9)!",
           Contactpersoon);
  if (n == 6 && !BeconNummerOk(nummer))
    c.Voeg(36, ErnstFout, "Bij contactpersoon ingevuld beconnummer (" + nummer + ") geen juist beconnummer",
           Contactpersoon);
  if (n == 9 && !RsinOk(nummer))
    c.Voeg(37, ErnstFout, "Bij contactpersoon ingevuld BSN/RSIN (" + nummer + ") geen juist BSN/RSIN", Contactpersoon);
  // The contact field is compared as entered with the recipient's number. A match needs a phone
  // number or an e-mail address.
  if (c.Gevuld(Teksten::CorrBecon) && c.Tekst(Teksten::CorrBecon) == c.Tekst(Teksten::SofiOntvanger) &&
      c.Leeg(Teksten::CorrTelefoon) && c.Leeg(Teksten::CorrEmail))
    c.Voeg(38, ErnstFout, "E-mailadres en/of telefoonnummer contactpersoon ontbreekt", Contactpersoon);
  // A contact number that matches neither party needs the contact's initials and surname. An empty
  // contact field also counts as no match, unless one of the party numbers is empty as well.
  if (c.Tekst(Teksten::CorrBecon) != c.Tekst(Teksten::SofiSchenker) &&
      c.Tekst(Teksten::CorrBecon) != c.Tekst(Teksten::SofiOntvanger) &&
      (c.Leeg(Teksten::CorrVoorletters) || c.Leeg(Teksten::CorrAchternaam)))
    c.Voeg(39, ErnstFout, "Naam contactpersoon zo volledig (minimaal voorletters en achternaam) mogelijk invullen",
           Contactpersoon);
  // A Dutch contact address needs the number and postcode. A foreign one needs a valid country
  // code and the street, number and place.
  if (c.Nederlands(Teksten::CorrLandcode)) {
    if (c.Leeg(Teksten::CorrHuisnr) || c.Leeg(Teksten::CorrPostcode))
      c.Voeg(40, ErnstFout,
             "Vul (Nederlands) adres contactpersoon zo volledig mogelijk (minimaal huisnummer en postcode) en juist "
             "(correct formaat postcode: 9999NN) in ",
             Contact);
  } else {
    if (!c.LandCodeOkOp(Teksten::CorrLandcode, false, false))
      c.Voeg(41, ErnstFout, "Onjuiste landcode (" + c.Tekst(Teksten::CorrLandcode) + ") bij adres contactpersoon",
             Contact);
    if (c.Leeg(Teksten::CorrStraat) || c.Leeg(Teksten::CorrHuisnr) || c.Leeg(Teksten::CorrPlaats))
      c.Voeg(42, ErnstFout,
             "Vul (buitenlands) adres contactpersoon volledig (minimaal straat, huisnummer en plaats) in ", Contact);
  }
}

// Rules 44 to 48; only when a deed was drawn up.
void RegelsAkte(TControle& c) {
  using namespace letop_link;
  // Rules 44 and 45 exclude each other. DatumEerder(a, b) is true when a lies before b, as the
  // check against today shows, so rule 45 fires when the gift date lies before the deed date.
  if (c.Leeg(Teksten::DatumAkte)) {
    c.Voeg(44, ErnstFout, "Datum akte niet ingevuld?", Notaris);
  } else if (DatumEerder(c.Tekst(Teksten::DatumSchenking), c.Tekst(Teksten::DatumAkte))) {
    c.Voeg(45, ErnstFout,
           "Datum akte (" + c.Tekst(Teksten::DatumAkte) + ") later dan datum schenking (" +
               c.Tekst(Teksten::DatumSchenking) + ")?",
           Notaris);
  }
  // The length is counted on the raw text and must be exactly 5. For example, "1234" gives rule
  // 47, while the writer pads short numbers with zeros itself.
  if (c.Leeg(Teksten::Notarisnummer)) {
    c.Voeg(46, ErnstFout, "Notarisnummer / protocolnummer niet ingevuld?", Notaris);
  } else if (c.Tekst(Teksten::Notarisnummer).size() != 5) {
    c.Voeg(47, ErnstFout,
           "Notarisnummer / protocolnummer (" + c.Tekst(Teksten::Notarisnummer) +
               ") moet uit exact 5 cijfers bestaan. Vul zonodig aan met voorloopnullen",
           Notaris);
  }
  // A filled CDR number must be exactly 19 characters long.
  if (c.Gevuld(Teksten::CdrNummer) && c.Tekst(Teksten::CdrNummer).size() != 19)
    c.Voeg(48, ErnstFout, "CDR-nummer (" + c.Tekst(Teksten::CdrNummer) + ") moet exact 19 cijfers lang zijn", Notaris);
}

void RegelsVrijstellingen(TControle& c) {
  using namespace letop_link;
  // Code w or s asks for the amount already spent or still to be spent.
  if (c.EenVan(Antwoorden::WoningStudie, "ws")) {
    if (c.Bedrag(Bedragen::VrijstellingGrens) == 0)
      c.Voeg(50, ErnstWaarschuwing,
             "Bij eenmalige vrijstelling tbv woning / dure studie dient reeds besteed / nog te besteden bedrag te "
             "zijn ingevuld!",
             Overzicht);
    // In 64 bits: a difference of two amounts need not fit in 32.
    if (int64_t{c.Bedrag(Bedragen::VrijstellingGrens)} >
        int64_t{c.Bedrag(Bedragen::Totaal)} - c.Bedrag(Bedragen::EerderDitJaar))
      c.Voeg(51, c.E(),
             "Bij eenmalige vrijstelling tbv woning / dure studie kan het reeds besteed / nog te besteden bedrag (" +
                 IntNaarTekst(c.Bedrag(Bedragen::VrijstellingGrens)) +
                 ") niet hoger te zijn dan de huidige schenking (" + IntNaarTekst(c.Bedrag(Bedragen::WaardeSchenking)) +
                 ")",
             Overzicht);
  }
  // Codes b and c both need a child in the sense of GeenKind. Code c for study (s) also needs a
  // deed.
  if (c.Is(Antwoorden::Vrijstellingscode, 'b') && GeenKind(c))
    c.Voeg(52, ErnstFout, "Eenmalig verhoogde vrijstelling kan alleen bij (pleeg-/stief-)kind", Vrijstelling);
  if (c.Is(Antwoorden::Vrijstellingscode, 'c') && GeenKind(c))
    c.Voeg(53, ErnstFout, "Eenmalig verhoogde vrijstelling tbv studie/woning kan alleen bij (pleeg-/stief-)kind",
           Vrijstelling);
  if (c.Is(Antwoorden::Vrijstellingscode, 'c') && c.Is(Antwoorden::WoningStudie, 's') &&
      !c.Is(Antwoorden::AkteOpgemaakt, 'j'))
    c.Voeg(54, ErnstFout, "Eenmalig verhoogde vrijstelling tbv dure studie kan niet zonder akte !", Notaris);
  // The relationship words are kept in upper case; "OVERIG" is as good as "overig".
  if (c.Is(Antwoorden::Vrijstellingscode, 'f') && c.Gevuld(Teksten::Verwantschap) &&
      NaarHoofdletters(c.Tekst(Teksten::Verwantschap)) != "OVERIG")
    c.Voeg(55, ErnstWaarschuwing,
           "Bij vrijstelling ANBI / SBBI, moet persoonlijke relatie niet zijn ingevuld (of overig)", Ontvanger);
  // Rule 56 fires when both parties have birth dates, which means two natural persons.
  if (c.Is(Antwoorden::Vrijstellingscode, 'f') && c.Gevuld(Teksten::GebDatOntvanger) &&
      c.Gevuld(Teksten::GebDatSchenker))
    c.Voeg(56, ErnstWaarschuwing, "Vrijstelling ANBI / SBBI bij schenking tussen twee natuurlijke personen?",
           Ontvanger);
}

}  // namespace

// Runs every person rule in order. Amount and year come first, then recipient, donor, contact,
// deed, notary name, exemptions, and the gift date last. Each rule only adds findings, and none
// stops the rest.
void RegelsPersonen(TControle& c) {
  using namespace letop_link;
  // The year check runs only when sending, against the year text of the calculation parameters.
  if (c.Verzenden() && c.Aangifte().Berekening.Parameters.JaarTekst != "2021")
    c.Voeg(1, ErnstFout, "Donavo2021 ondersteunt alleen schenkingen gedaan in 2021");
  if (c.Bedrag(Bedragen::WaardeSchenking) == 0) c.Voeg(2, c.E(), "Er is geen (bedrag aan) schenking ingevuld?");
  RegelsOntvanger(c);
  RegelsSchenker(c);
  // The contact rules are skipped when the assessment goes to the recipient. Rule 43 on phone and
  // e-mail still runs after them in every case.
  if (!c.Is(Antwoorden::AanslagNaarOntvanger, 'j')) RegelsContactpersoon(c);
  if (!EmailOk(c.Tekst(Teksten::CorrEmail)) && c.Leeg(Teksten::CorrTelefoon))
    c.Voeg(43, ErnstFout, "Vul telefoonnummer en/of (juist) emailadres contactpersoon in ", Contactpersoon);
  // The deed rules run only with a deed. Rule 49 on the notary's name applies whenever initials or
  // a prefix were entered.
  if (c.Is(Antwoorden::AkteOpgemaakt, 'j')) RegelsAkte(c);
  if ((c.Gevuld(Teksten::NotVoorletters) || c.Gevuld(Teksten::NotVoorvoegsel)) && c.Leeg(Teksten::NotAchternaam))
    c.Voeg(49, ErnstFout, "Vul naam notaris zo volledig mogelijk (minimaal achternaam) in ", Notaris);
  RegelsVrijstellingen(c);
  // The arguments are today and then the gift date, so rule 57 fires when the gift date lies after
  // today.
  if (DatumEerder(c.Vandaag(), c.Tekst(Teksten::DatumSchenking)))
    c.Voeg(57, ErnstFout, "Datum schenking (" + c.Tekst(Teksten::DatumSchenking) + ") ligt na vandaag ? !", Ontvanger);
}

}  // namespace vyn::letop
