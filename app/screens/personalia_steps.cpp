#include "app/screens/personalia_steps.h"

#include <algorithm>

#include <QFileInfo>

#include "app/return/aangifte.h"
#include "app/return/computation.h"
#include "app/return/office_file.h"
#include "app/return/reference_tables.h"
#include "app/return/return_data.h"
#include "app/return/return_file.h"
#include "app/return/return_helpers.h"
#include "platform/codepage.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/forms/sub_form.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/text/dates.h"
#include "tools/text/fiscal_numbers.h"
#include "tools/text/strings.h"

namespace vyn {

const std::array<const char*, AantalPersonaliaPaginas> PersonaliaPaginaNamen = {
    "Ontvanger", "Schenker", "APV", "Akte", "Contactpersoon", "Ondertekening"};
const std::array<const char*, AantalPersonaliaPaginas> PersonaliaTocTeksten = {
    "Ontvanger", "Schenker", "APV", "Notari\xEBle akte", "Contactpersoon", "Ondertekening"};
const std::array<const char*, AantalPersonaliaPaginas> PersonaliaNaslagSleutels = {
    "Verkrijger", "Personalia", "", "", "Contactpersoon", "Ondertekening"};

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

constexpr int SlotDatumSchenking = 4;
const std::string EersteDag = "01012021";
const std::string LaatsteDag = "31122021";

TShortStringRef Tekst(int k) { return AangifteTeksten.Tekst(k); }
bool Gevuld(int k) { return !Tekst(k).IsLeeg(); }

}  // namespace

void BegrensSchenkingsdatum() {
  TShortStringRef datum = Tekst(SlotDatumSchenking);
  if (DatumEerder(datum.Waarde(), EersteDag)) datum = EersteDag;
  if (DagNummer(datum.Waarde()) > DagNummer(LaatsteDag)) datum = LaatsteDag;
}

std::string NormPostcode(std::string_view postcode) {
  static const TekenSet toegestaan = MaakTekenSet("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  return HoudTekens(NaarHoofdletters(postcode), toegestaan);
}

void NormaliseerPostcode(int slot) {
  if (Gevuld(slot)) Tekst(slot) = NormPostcode(Tekst(slot).Waarde());
}

void VulLandnaam(int codeSlot, int naamSlot) {
  if (Gevuld(codeSlot) && !Gevuld(naamSlot)) Tekst(naamSlot) = LandNaam(Tekst(codeSlot).Waarde());
}

bool ApvRsinFout() {
  const std::string rsin = VermogensGroepen.Regel(4, 10);
  return !rsin.empty() && !RsinOk(rsin);
}

bool PersonaliaVoorBijwerken(int pagina) {
  switch (pagina) {
    case pgOntvanger:
      if (Gevuld(SlotDatumSchenking)) BegrensSchenkingsdatum();
      NormaliseerPostcode(69);
      VulLandnaam(21, 24);
      break;
    case pgSchenker:
      if (Gevuld(SlotDatumSchenking)) BegrensSchenkingsdatum();
      NormaliseerPostcode(77);
      VulLandnaam(11, 12);
      break;
    case pgAPV:
      return ApvRsinFout();
    case pgContactpersoon:
      NormaliseerPostcode(57);
      VulLandnaam(5, 26);
      break;
    default:
      break;
  }
  return false;
}

std::string LeeftijdTekst(std::int32_t leeftijd) {
  if (leeftijd == 0) return "Leeftijd = 0  Datum schenking onbekend ?";
  return "Leeftijd = " + std::to_string(leeftijd);
}

TPersonaliaWeergave PersonaliaNaBijwerken(int pagina) {
  TPersonaliaWeergave w;
  switch (pagina) {
    case pgOntvanger:
      w.FoutSofi3 = !RsinOk(Tekst(22));
      w.FoutSofi4 = Gevuld(28) && !RsinOk(Tekst(28));
      w.Leeftijd3Zichtbaar = Gevuld(23);
      if (w.Leeftijd3Zichtbaar) w.Leeftijd3 = LeeftijdTekst(AangifteBedragen.Bedrag(120));
      w.Leeftijd4Zichtbaar = Gevuld(29);
      if (w.Leeftijd4Zichtbaar) w.Leeftijd4 = LeeftijdTekst(AangifteBedragen.Bedrag(124));
      Tekst(21) = NormLandCode(Tekst(21));
      w.RelatieLabelsActief = Gevuld(23);
      w.PartnerTariefZichtbaar = OntvangerIsOverig();
      break;
    case pgSchenker:
      w.FoutSofi1 = !RsinOk(Tekst(2));
      w.FoutSofi2 = Gevuld(8) && !RsinOk(Tekst(8));
      w.PartnerSchenkerActief = Gevuld(7);
      Tekst(11) = NormLandCode(Tekst(11));
      break;
    case pgAkte:
      w.AkteLabelsActief = AangifteAntwoorden.Antwoord(15) == "j";
      break;
    case pgContactpersoon:
      w.ContactLabelsActief = AangifteAntwoorden.Antwoord(1) == "n";
      break;
    default:
      break;
  }
  return w;
}

void LeesPersonalia(const std::string& bestand) {
  // An unread file must not stay open: the next save would write the empty
  // return over it.
  if (const TUitkomst gelezen = LeesAangifte(ProgrammaAangifte(), bestand, "", true); !gelezen)
    throw EOpenFout(gelezen.Reden());
  const std::int32_t kantoor = AangifteBedragen.Bedrag(192);
  // A number the table does not know counts as no office, as the field allows.
  HuidigBelastingkantoor = kantoor > 0 ? std::max(0, ZoekBelastingkantoor(kantoor)) : 0;
  BerekenAangifte();
}

bool SchrijfPersonalia(const std::string& bestand) { return SchrijfAangifte(bestand, ""); }

bool SchrijfPersonalia(const std::string& bestand, std::string& fout) { return SchrijfAangifte(bestand, "", fout); }

bool KopieerUitKantoor(bool adresAlleen) {
  // An absent file is no failure; every other one has its reason.
  bool afwezig = false;
  try {
    std::string pad;
    KantoorBestand(pad);
    afwezig = !QFileInfo::exists(cp::naarQString(pad));
  } catch (const std::exception&) {
    // LeesKantoor gives the reason of the unusable folder.
  }
  const TUitkomstMet<bool> gelezen = LeesKantoor();
  if (!gelezen) ToonFout(gelezen.Reden());
  if (!gelezen || !gelezen.Waarde()) {
    // The record is empty now: copying it would wipe the contact person.
    if (afwezig) ToonMelding(GeenKantoorgegevensTekst, TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  KopieerKantoorgegevens(adresAlleen, false);
  ToonAlleWaarden();
  GegevensGewijzigd = true;
  return true;
}

}  // namespace vyn
