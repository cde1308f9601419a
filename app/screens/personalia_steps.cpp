/*
 * Carries out the personal-data screen's work on the return without widgets. Before the update
 * cycle, PersonaliaVoorBijwerken clamps the gift date, normalises postcodes and fills empty
 * country names for the page shown. After the cycle, PersonaliaNaBijwerken normalises the country
 * code and gathers label flags and age texts into a TPersonaliaWeergave. LeesPersonalia and
 * SchrijfPersonalia wrap the return file's reader and writer, and a successful read is followed by
 * a computation of the return. KopieerUitKantoor reads the office file, copies it into the contact
 * person, refreshes the bound controls and marks the return changed.
 */
#include "app/screens/personalia_steps.h"

#include "app/return/aangifte.h"
#include "app/return/computation.h"
#include "app/return/office_file.h"
#include "app/return/reference_tables.h"
#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "app/return/return_file.h"
#include "app/return/return_helpers.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/forms/sub_form.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/text/dates.h"
#include "tools/text/fiscal_numbers.h"
#include "tools/text/strings.h"

namespace vyn {

// The three tables are indexed by TPersonaliaPagina, so their entries must stay in notebook order,
// pgOntvanger through pgOndertekening.
const std::array<const char*, AantalPersonaliaPaginas> PersonaliaPaginaNamen = {
    "Ontvanger", "Schenker", "APV", "Akte", "Contactpersoon", "Ondertekening"};
const std::array<const char*, AantalPersonaliaPaginas> PersonaliaTocTeksten = {
    "Ontvanger", "Schenker", "APV", "Notari\xEBle akte", "Contactpersoon", "Ondertekening"};
const std::array<const char*, AantalPersonaliaPaginas> PersonaliaNaslagSleutels = {
    "Verkrijger", "Personalia", "", "", "Contactpersoon", "Ondertekening"};

// Built once by the lambda on the first call and kept in a static, so every caller gets the same
// array. Page i lands in slot i+1 behind the level-1 entry; for example, pgAkte (3) is t[4].
const std::array<TTocRec, 7>& PersonaliaToc() {
  static const std::array<TTocRec, 7> toc = [] {
    std::array<TTocRec, 7> t;
    t[0].Omschrijving = "Personalia";
    t[0].TocNiveau = 1;
    t[0].Pagina = -1;
    for (int i = 0; i < AantalPersonaliaPaginas; ++i) {
      t[i + 1].Omschrijving = PersonaliaTocTeksten[i];
      t[i + 1].TocNiveau = 2;
      t[i + 1].Pagina = i;
    }
    return t;
  }();
  return toc;
}

namespace {

// Both bounds are day-month-year strings with no separators, compared through DatumEerder and
// DagNummer.
const std::string EersteDag = "01012021";
const std::string LaatsteDag = "31122021";

// A text slot counts as filled when its text is not empty.
bool Gevuld(TAangifte& a, int k) { return !a.AangifteTeksten.Tekst(k).IsLeeg(); }

}  // namespace

// There are two separate clamps: a date before EersteDag becomes EersteDag, and one with a higher
// day number than LaatsteDag becomes LaatsteDag. For example, 15062020 becomes 01012021.
void BegrensSchenkingsdatum(TAangifte& aangifte) {
  TShortStringRef datum = aangifte.AangifteTeksten.Tekst(Teksten::DatumSchenking);
  if (DatumEerder(datum.Waarde(), EersteDag)) datum = EersteDag;
  if (DagNummer(datum.Waarde()) > DagNummer(LaatsteDag)) datum = LaatsteDag;
}

// Example: " 1234 ab" upper-cased is " 1234 AB", and keeping only digits and capitals gives
// "1234AB".
std::string NormPostcode(std::string_view postcode) {
  static const TekenSet toegestaan = MaakTekenSet("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  return HoudTekens(NaarHoofdletters(postcode), toegestaan);
}

void NormaliseerPostcode(TAangifte& aangifte, int slot) {
  TShortStringRef postcode = aangifte.AangifteTeksten.Tekst(slot);
  // An empty postcode is left as it is.
  if (!postcode.IsLeeg()) postcode = NormPostcode(postcode.Waarde());
}

// The name of the code as it will stand ("NL" is "NLD"), so that it is
// there as the code's cell is left, not a cycle later.
void VulLandnaam(TAangifte& aangifte, int codeSlot, int naamSlot) {
  TAangifteTeksten& t = aangifte.AangifteTeksten;
  // Only an empty name is filled, so a name the user typed is kept. The code is normalised before
  // the lookup.
  if (Gevuld(aangifte, codeSlot) && !Gevuld(aangifte, naamSlot))
    t.Tekst(naamSlot) = LandNaam(NormLandCode(t.Tekst(codeSlot).Waarde()));
}

// An empty RSIN line is no error, so the result is true only for a filled RSIN that fails RsinOk.
bool ApvRsinFout(TAangifte& aangifte) {
  const std::string rsin = aangifte.VermogensGroepen.Regel(Groepen::ApvRsin.Groep, Groepen::ApvRsin.Regel);
  return !rsin.empty() && !RsinOk(rsin);
}

// Both the Ontvanger and Schenker pages clamp the same DatumSchenking text. Only pgAPV can return
// true; Akte and Ondertekening do nothing and return false.
bool PersonaliaVoorBijwerken(int pagina, TAangifte& aangifte) {
  switch (pagina) {
    case pgOntvanger:
      if (Gevuld(aangifte, Teksten::DatumSchenking)) BegrensSchenkingsdatum(aangifte);
      NormaliseerPostcode(aangifte, Teksten::OntvPostcode);
      VulLandnaam(aangifte, Teksten::LandcodeOntvanger, Teksten::LandOntvanger);
      break;
    case pgSchenker:
      if (Gevuld(aangifte, Teksten::DatumSchenking)) BegrensSchenkingsdatum(aangifte);
      NormaliseerPostcode(aangifte, Teksten::SchPostcode);
      VulLandnaam(aangifte, Teksten::LandcodeSchenker, Teksten::LandSchenker);
      break;
    case pgAPV:
      return ApvRsinFout(aangifte);
    case pgContactpersoon:
      NormaliseerPostcode(aangifte, Teksten::CorrPostcode);
      VulLandnaam(aangifte, Teksten::CorrLandcode, Teksten::CorrLand);
      break;
    default:
      break;
  }
  return false;
}

namespace {

// True when the code changed.
bool NormaliseerLandcode(TAangifte& aangifte, int slot) {
  // The text is written only when its normalised form differs, and the result tells the screen to
  // show the cell again.
  TShortStringRef code = aangifte.AangifteTeksten.Tekst(slot);
  const std::string norm = NormLandCode(code.Waarde());
  if (norm == code.Waarde()) return false;
  code = norm;
  return true;
}

}  // namespace

// An age of 0 gives the warning text; for example, 34 gives "Leeftijd = 34".
std::string LeeftijdTekst(std::int32_t leeftijd) {
  if (leeftijd == 0) return "Leeftijd = 0  Datum schenking onbekend ?";
  return "Leeftijd = " + std::to_string(leeftijd);
}

// Starts from a default TPersonaliaWeergave with every flag false and every text empty, so APV and
// Ondertekening get everything off. A person's own BSN is checked whatever it holds, but a
// partner's BSN is checked only when filled.
TPersonaliaWeergave PersonaliaNaBijwerken(int pagina, TAangifte& aangifte) {
  TAangifteTeksten& t = aangifte.AangifteTeksten;
  TPersonaliaWeergave w;
  switch (pagina) {
    case pgOntvanger:
      w.FoutSofi3 = !RsinOk(t.Tekst(Teksten::SofiOntvanger));
      w.FoutSofi4 = Gevuld(aangifte, Teksten::SofiPartnerOntvanger) && !RsinOk(t.Tekst(Teksten::SofiPartnerOntvanger));
      w.Leeftijd3Zichtbaar = Gevuld(aangifte, Teksten::GebDatOntvanger);
      if (w.Leeftijd3Zichtbaar)
        w.Leeftijd3 = LeeftijdTekst(aangifte.AangifteBedragen.Bedrag(Bedragen::LeeftijdOntvanger));
      w.Leeftijd4Zichtbaar = Gevuld(aangifte, Teksten::GebDatPartnerOntvanger);
      if (w.Leeftijd4Zichtbaar)
        w.Leeftijd4 = LeeftijdTekst(aangifte.AangifteBedragen.Bedrag(Bedragen::LeeftijdPartnerOntvanger));
      w.LandcodeGewijzigd = NormaliseerLandcode(aangifte, Teksten::LandcodeOntvanger);
      w.RelatieLabelsActief = Gevuld(aangifte, Teksten::GebDatOntvanger);
      w.PartnerTariefZichtbaar = OntvangerIsOverig(aangifte.AangifteTeksten);
      break;
    case pgSchenker:
      w.FoutSofi1 = !RsinOk(t.Tekst(Teksten::SofiSchenker));
      w.FoutSofi2 = Gevuld(aangifte, Teksten::SofiPartnerSchenker) && !RsinOk(t.Tekst(Teksten::SofiPartnerSchenker));
      w.PartnerSchenkerActief = Gevuld(aangifte, Teksten::NaamPartnerSchenker);
      w.LandcodeGewijzigd = NormaliseerLandcode(aangifte, Teksten::LandcodeSchenker);
      break;
    case pgAkte:
      // Answers are compared exactly with "j" and "n". Any other answer, including an empty one,
      // leaves the labels inactive.
      w.AkteLabelsActief = aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AkteOpgemaakt) == "j";
      break;
    case pgContactpersoon:
      w.ContactLabelsActief = aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AanslagNaarOntvanger) == "n";
      break;
    default:
      break;
  }
  return w;
}

// A failed read throws instead of returning, so BerekenAangifte runs only on data that was read.
std::string LeesPersonalia(const std::string& bestand, TAangifte& aangifte, TBekendeVersie* versie) {
  // An unread file must not stay open: the next save would write the empty
  // return over it.
  const TUitkomstMet<std::string> gelezen = LeesAangifte(aangifte, bestand, "", true, versie);
  if (!gelezen) throw EOpenFout(gelezen.Reden());
  BerekenAangifte(aangifte);
  return gelezen.Waarde();
}

TUitkomst SchrijfPersonalia(const TAangifte& aangifte, const std::string& bestand, TBekendeVersie* versie) {
  return SchrijfAangifte(aangifte, bestand, "", versie);
}

TUitkomst SchrijfPersonalia(const TAangifte& aangifte, const std::string& bestand, const platform::TPlek& plek,
                            TBekendeVersie* versie) {
  return SchrijfAangifte(aangifte, plek, bestand, versie);
}

// There are three outcomes. A failed read shows its reason and returns false. A read that finds no
// office data shows GeenKantoorgegevensTekst and returns false. Only a successful read copies the
// data, then shows all bound values and calls Gewijzigd, in that order, so the controls show the
// copied texts.
bool KopieerUitKantoor(bool adresAlleen, const std::string& kantoorMap, TAangifte& aangifte, TVarList& bindingen) {
  // An absent file (false) is no failure; every other one has its reason.
  const TUitkomstMet<bool> gelezen = LeesKantoor(kantoorMap);
  if (!gelezen) ToonFout(gelezen.Reden());
  if (!gelezen || !gelezen.Waarde()) {
    // The record is empty now: copying it would wipe the contact person.
    if (gelezen) ToonMelding(GeenKantoorgegevensTekst, TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  KopieerKantoorgegevens(aangifte.AangifteTeksten, adresAlleen, false);
  bindingen.ToonAlleWaarden();
  aangifte.Gewijzigd();
  return true;
}

}  // namespace vyn
