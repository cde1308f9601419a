/*
 * Turns the gift return's answers, texts and amounts into derived values and label state for the
 * gift screen, without touching widgets. The small TVelden view wraps one TAangifte so that each
 * step reads and writes answers, texts and amounts by key. Before the display, SchenkingPaginaStap
 * runs the shown page's own step and writes derived amounts back into the return.
 * SchenkingGemeenschappelijkeStap then fills defaults, calls BerekenAangifte and sets the one-time
 * exemption messages. SchenkingNaBijwerkenStap derives the remaining label state from the computed
 * return. The page table and the table-of-contents records are built once as function-local
 * statics, and the category-label mapping also lives here.
 */
#include "app/screens/gift_steps.h"

#include "app/return/computation.h"
#include "app/return/reference_tables.h"
#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"
#include "tools/controls/base_form.h"
#include "tools/text/dates.h"
#include "tools/text/fiscal_numbers.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// The fields of one return, as the steps read and write them.
struct TVelden {
  // Holds a reference, so a view must not outlive its return; every step makes a fresh one on the
  // stack.
  TAangifte& a;
  std::string Antw(int k) const { return a.AangifteAntwoorden.Antwoord(k); }
  // Writes through the reference that Antwoord returns, so the answer changes in the return
  // itself.
  void ZetAntw(int k, const char* waarde) const { a.AangifteAntwoorden.Antwoord(k) = waarde; }
  // Only an exact lowercase "j" counts as yes; "J" or " j" do not.
  bool Ja(int k) const { return Antw(k) == "j"; }
  std::string Tk(int k) const { return a.AangifteTeksten.Tekst(k); }
  // Assigning to the returned reference writes the amount into the return; reading it converts to
  // std::int32_t, as the steps use it.
  TInt32Ref BedragVan(int offset) const { return a.AangifteBedragen.Bedrag(offset); }
  // The exemption code: its answer trimmed, the first character; "" for none.
  std::string Code() const {
    // The answer is trimmed before its first character is taken; a blank answer yields an empty
    // string rather than a space.
    const std::string code = Trim(Antw(Antwoorden::Vrijstellingscode));
    return code.empty() ? std::string() : code.substr(0, 1);
  }
};

// True only for a code of exactly one character that occurs in `lijst`; an empty code or a
// two-character code such as "bc" never matches.
bool CodeIn(const std::string& code, const char* lijst) {
  return code.size() == 1 && std::string_view(lijst).find(code[0]) != std::string_view::npos;
}

// Label n (1..16) stands for the n-th character here, so the string is indexed with label - 1;
// label 0 has no code.
constexpr const char* CategorieCodes = "abcefhijklmnopqr";

}  // namespace

// Built on the first call and kept; the index is the TSchenkingPagina value, so the entries must
// stay in enum order.
const std::array<TSchenkingPaginaInfo, AantalSchenkingPaginas>& SchenkingPaginas() {
  static const std::array<TSchenkingPaginaInfo, AantalSchenkingPaginas> paginas{{
      {"Overzicht", "Overzicht", "Schenkbelasting"},
      {"OV", "Ondernemingsvermogen", "Ondernemingsvermogen"},
      {"_OV2", "Ondernemingsvermogen - 2", "Ondernemingsvermogen"},
      {"_OV3", "Ondernemingsvermogen - 3", nullptr},
      {"OZ", "Onroerende zaken", "Onroerende zaken"},
      {"_NSW", "Natuurschoonwet", "Onroerende zaken"},
      {"Effecten", "Effecten", "Effecten"},
      {"PU", "Periodieke uitkeringen", "Periodieke uitkering"},
      {"Anders", "Andere zaken", "Schenking van overige zaken"},
      {"Vrij", "Vrijstelling", "Schenkbelasting"},
      {"Belasting", "Belasting", "Schenkbelasting"},
  }};
  return paginas;
}

const TTocList& SchenkingTocRecords() {
  static const TTocList records = [] {
    TTocList lijst;
    // The level-1 heading gets page -1 so that it points at no page; one level-2 record per page
    // follows it.
    TTocRec kop;
    kop.Omschrijving = "Schenking";
    kop.TocNiveau = 1;
    kop.Pagina = -1;
    AddTocRec(lijst, kop);
    for (int p = 0; p < AantalSchenkingPaginas; ++p) {
      TTocRec rec;
      // The level-2 text comes from TocTekst, so renaming a page in SchenkingPaginas renames its
      // table-of-contents entry too.
      rec.Omschrijving = SchenkingPaginas()[p].TocTekst;
      rec.TocNiveau = 2;
      rec.Pagina = p;
      AddTocRec(lijst, rec);
    }
    return lijst;
  }();
  return records;
}

std::string CategorieCode(int label) {
  // Label 0 and any index outside 1..16 yield an empty code; for example, label 3 reads
  // CategorieCodes[2], giving "c".
  if (label < 1 || label >= AantalCategorieLabels) return {};
  return std::string(1, CategorieCodes[label - 1]);
}

int CategorieLabel(const std::string& code) {
  // This is the inverse of CategorieCode: the code is trimmed and lowercased first, so " C" gives
  // label 3. Only the first character counts, and a character missing from CategorieCodes, such as
  // "d" or "x", gives 0.
  const std::string c = NaarKleineLetters(Trim(code));
  if (c.empty()) return 0;
  const auto pos = std::string_view(CategorieCodes).find(c[0]);
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string CategorieTekst(int label) {
  // Label 0 has no code and so no description; every other label shows its code, two spaces, then
  // VrijstellingOmschrijving of that code.
  if (label == 0) return "> Geen keus = overig";
  const std::string code = CategorieCode(label);
  return code + "  " + VrijstellingOmschrijving(code);
}

void ExclusieveVragen(TAangifte& aangifte) {
  const TVelden v{aangifte};
  TSchermWaarden& s = aangifte.Scherm;
  // The flags record which question holds the yes. A yes on business assets that is not yet
  // recorded sets the other answer to "n" and takes the flags over.
  if (v.Ja(Antwoorden::OndernemingsVermogen) && !s.OVGekozen) {
    v.ZetAntw(Antwoorden::AanmerkelijkBelang, "n");
    s.OVGekozen = true;
    s.ABGekozen = false;
  }
  // Runs after the first block. If both answers are "j" and neither flag is set, the first block
  // has already set this answer to "n", so business assets win. If OVGekozen was set earlier and
  // substantial interest becomes "j", only this block runs, and business assets go to "n".
  if (v.Ja(Antwoorden::AanmerkelijkBelang) && !s.ABGekozen) {
    v.ZetAntw(Antwoorden::OndernemingsVermogen, "n");
    s.OVGekozen = false;
    s.ABGekozen = true;
  }
}

void EigendomsBreuk(TAangifte& aangifte) {
  const TVelden v{aangifte};
  const std::int32_t teller = v.BedragVan(Bedragen::OnrZaakEigendomTeller);
  std::int32_t noemer = v.BedragVan(Bedragen::OnrZaakEigendomNoemer);
  // A numerator above the denominator raises the stored denominator to match it, so 3/2 becomes
  // 3/3 and the share never exceeds 100.
  if (teller != 0 && noemer != 0 && noemer < teller) {
    noemer = teller;
    v.BedragVan(Bedragen::OnrZaakEigendomNoemer) = noemer;
  }
  long double percentage = 0;
  // Two nonzero parts give a percentage, for example 1/4 gives 25. Both zero means nothing was
  // entered and counts as 100. Exactly one zero gives 0.
  if (teller != 0 && noemer != 0) {
    percentage = static_cast<long double>(teller) * 100.0L / static_cast<long double>(noemer);
  } else if (teller == 0 && noemer == 0) {
    percentage = 100;
  }
  // The factor is stored as a percentage from 0 to 100, not as a fraction.
  aangifte.AangifteFactoren.Factor(Factoren::OnrZPercEigendom) = percentage;
}

void OnroerendLandCode(TAangifte& aangifte) {
  const TVelden v{aangifte};
  auto code = aangifte.VermogensGroepen.Regel(Groepen::OnrLandcode.Groep, Groepen::OnrLandcode.Regel);
  // Assigning to the row reference writes the normalised code back into the return before it is
  // read on the next line.
  code = NormLandCode(code.Waarde());
  const std::string landcode = code.Waarde();
  // With no code, the domestic amount and the country name are left as they are.
  if (landcode.empty()) return;
  // Any code other than "NLD" clears the domestic real-estate amount.
  if (landcode != "NLD") v.BedragVan(Bedragen::OnroerendBinnenland) = 0;
  auto land = aangifte.VermogensGroepen.Regel(Groepen::OnrLand.Groep, Groepen::OnrLand.Regel);
  // A name is filled in only when the field is empty, so a typed name stays; a "(geen)" result
  // from LandNaam is not written.
  if (land.Waarde().empty()) {
    const std::string naam = LandNaam(landcode);
    if (naam != "(geen)") land = naam;
  }
}

void BerekenPeriodiekeUitkeringen(TAangifte& aangifte) {
  const TVelden v{aangifte};
  TSchermWaarden& s = aangifte.Scherm;
  // All three results are reset first, so they stay 0 when there is no yearly amount or the start
  // date is invalid.
  s.KapLevenOntvanger = s.KapLevenSchenker = s.KapOnafhankelijk = 0;
  TKapitalisatieGegevens& k = s.KapitalisatieGegevens;
  k.Vruchtgebruik = "n";
  k.Bedrag = v.BedragVan(Bedragen::PeriodiekPerJaar);
  const std::string begin = v.Tk(Teksten::PeriodiekBegin);
  const std::string einde = v.Tk(Teksten::PeriodiekEinde);
  if (k.Bedrag != 0 && DatumOk(begin)) {
    // An end date that is missing or invalid gives a duration of 0, and that 0 is passed to
    // Kapitaliseer as it stands.
    k.Duur = (!einde.empty() && DatumOk(einde)) ? PeriodeInJaren(begin, einde, "") : 0.0L;
    // The amount is capitalised twice on one life: first with the recipient's age, then with the
    // giver's. Kapitaliseer leaves its result in k.Waarde, which is read after each call.
    k.Afhankelijk = "1";
    k.Leeftijd = v.BedragVan(Bedragen::LeeftijdOntvanger);
    Kapitaliseer(k);
    s.KapLevenOntvanger = k.Waarde;
    k.Afhankelijk = "1";
    k.Leeftijd = v.BedragVan(Bedragen::LeeftijdSchenker);
    Kapitaliseer(k);
    s.KapLevenSchenker = k.Waarde;
    // With Afhankelijk cleared, the third run capitalises independent of either life.
    k.Afhankelijk.clear();
    Kapitaliseer(k);
    s.KapOnafhankelijk = k.Waarde;
  }
  // Only the age goes back to 0. Amount, duration and the other inputs stay in the screen values
  // that the menu's capitalisation aid opens on.
  k.Leeftijd = 0;
}

void SchenkingPaginaStap(TAangifte& aangifte, int pagina, TSchenkingWeergave& w) {
  const TVelden v{aangifte};
  // Effecten, Anders, Vrij and Belasting have no case and change nothing here.
  switch (pagina) {
    case spOverzicht: {
      w.ReedsBesteedTekst = "Reeds besteed aan ";
      w.NogTeBestedenTekst = "Nog te besteden aan ";
      const std::string doel = v.Antw(Antwoorden::WoningStudie);
      // A WoningStudie answer of "w" or "s" completes both captions; any other answer leaves the
      // bare prefix with its trailing space.
      const char* toevoeging = doel == "w" ? "eigen woning" : doel == "s" ? "dure studie" : "";
      w.ReedsBesteedTekst += toevoeging;
      w.NogTeBestedenTekst += toevoeging;
      break;
    }
    case spOV:
    case spOV2:
    case spOV3: {
      // Bedrijfsopvolging is computed before the exclusive questions are resolved, so it sees both
      // answers as they were entered in this cycle.
      BerekenBedrijfsopvolging(aangifte);
      ExclusieveVragen(aangifte);
      const std::string rsin = v.Tk(Teksten::OndBsnRsin);
      // An empty number is no error; only a filled, invalid one sets the flag, and the same test
      // keeps page OV from being left.
      w.BsnRsinFout = !rsin.empty() && !RsinOk(rsin);
      // The sub-heading shows when a part was acquired and neither exclusive question is answered
      // yes.
      w.OndVermSubKop = aangifte.BedrijfsopvolgingData.Bedrag(BorData::WaardeVerkregenDeel) > 0 &&
                        !v.Ja(Antwoorden::OndernemingsVermogen) && !v.Ja(Antwoorden::AanmerkelijkBelang);
      w.TekstLatentieEnabled = v.Ja(Antwoorden::DoorschuivenIb);
      w.ToepassingInfo = aangifte.Berekening.BorBezitseis;
      w.AttentieBorMag = !aangifte.Berekening.BorBezitseis;
      // The alarm needs both a failed holding requirement and a requested remission or deferral;
      // the attention label needs only the failed requirement.
      w.AlarmBorMag = !aangifte.Berekening.BorBezitseis && (v.Ja(Antwoorden::Kwijtschelding) || v.Ja(Antwoorden::UitstelBetaling));
      // Enabled only while no override amount has been entered.
      w.LatentieEvenredigEnabled = aangifte.BedrijfsopvolgingData.Bedrag(BorData::LatentieOverrule) == 0;
      break;
    }
    case spOZ:
      w.WoningVragenEnabled = v.Antw(Antwoorden::OnrZaakSoort) == "w";
      w.VruchtgebruikEnabled = v.Ja(Antwoorden::OnrZaakVruchtgebruik);
      EigendomsBreuk(aangifte);
      OnroerendLandCode(aangifte);
      // Bare ownership is the larger of the two values minus usufruct; for example, 300000 and
      // 280000 with 60000 usufruct gives 240000.
      v.BedragVan(Bedragen::BlooteEigendom) =
          Grootste(v.BedragVan(Bedragen::OnroerendWoz), v.BedragVan(Bedragen::OnroerendWev)) - v.BedragVan(Bedragen::OnrZaakVruchtgebruik);
      break;
    case spNSW:
      // The sums are written back into the return, so they are current when the common step
      // computes.
      v.BedragVan(Bedragen::NswWevSom) = v.BedragVan(Bedragen::NswWevOpstallen) + v.BedragVan(Bedragen::NswWevLanderijen);
      v.BedragVan(Bedragen::NswBwSom) = v.BedragVan(Bedragen::NswBwOpstallen) + v.BedragVan(Bedragen::NswBwLanderijen);
      w.NswEnabled = v.Antw(Antwoorden::OnrZaakSoort) == "l";
      break;
    case spPU:
      w.AfhLevenOntvTekst =
          "Afhankelijk van leven ontvanger: (" + IntNaarTekst(v.BedragVan(Bedragen::LeeftijdOntvanger)) + " jaar)";
      w.AfhLevenSchTekst =
          "Afhankelijk van leven schenker: (" + IntNaarTekst(v.BedragVan(Bedragen::LeeftijdSchenker)) + " jaar)";
      // The longest- and shortest-living questions need both BSN texts filled.
      w.LangstKortstEnabled = !v.Tk(Teksten::PeriodiekBsn1).empty() && !v.Tk(Teksten::PeriodiekBsn2).empty();
      BerekenPeriodiekeUitkeringen(aangifte);
      break;
    default:
      break;
  }
}

void SchenkingGemeenschappelijkeStap(TAangifte& aangifte, TSchenkingWeergave& w) {
  const TVelden v{aangifte};
  std::string code = v.Antw(Antwoorden::Vrijstellingscode);
  // Codes d and x with no purpose answered default the purpose to "w" before the computation, so
  // the messages below see a dwelling.
  if ((code == "d" || code == "x") && v.Antw(Antwoorden::WoningStudie).empty())
    v.ZetAntw(Antwoorden::WoningStudie, "w");
  // The full computation runs on every cycle, whatever page is shown.
  BerekenAangifte(aangifte);
  // Every page, so that the overview shows them also after a file was opened.
  w.VrijstellingBor = v.Ja(Antwoorden::Kwijtschelding) && aangifte.Berekening.BorBezitseis;
  w.LatenteBelastingSchuld = aangifte.BedrijfsopvolgingData.Bedrag(BorData::SchenkingDeel) > 0;
  // The code is read again after BerekenAangifte, rather than reusing the value from before it.
  code = v.Antw(Antwoorden::Vrijstellingscode);
  const std::string doel = v.Antw(Antwoorden::WoningStudie);
  w.EenmaligOK.clear();
  if (CodeIn(code, "bcdx")) {
    // For codes b, c, d and x, the age rule is met when either the recipient or the recipient's
    // partner passes LeeftijdEenmaligOk on the gift date.
    const bool leeftijdOk = LeeftijdEenmaligOk(v.Tk(Teksten::DatumSchenking), v.Tk(Teksten::GebDatOntvanger)) ||
                            LeeftijdEenmaligOk(v.Tk(Teksten::DatumSchenking), v.Tk(Teksten::GebDatPartnerOntvanger));
    if (!leeftijdOk) w.EenmaligOK = "Voldoet niet aan leeftijdseis !!";
    // Set after the age check, so for code c with purpose w this text replaces the age message.
    if (code == "c" && doel == "w") w.EenmaligOK = "Kies S(tudie)  OF  kies voor categorie h !";
  }
  w.EenmaligWoningStudie.clear();
  if ((doel.empty() || doel == "n") && code == "c") w.EenmaligWoningStudie = "Vul in: woning of studie !";
  // Code c is not in this list, so the two purpose messages never apply to the same code.
  if ((doel.empty() || doel == "n" || doel == "s") && CodeIn(code, "dxhij")) {
    w.EenmaligWoningStudie = "Vul in: woning !";
  }
  // Only when no earlier purpose message is set, so a missing purpose is reported before a missing
  // amount.
  if (IsEigenWoningCode(aangifte) && (doel == "w" || doel == "s") && v.BedragVan(Bedragen::VrijstellingGrens) == 0 &&
      w.EenmaligWoningStudie.empty()) {
    w.EenmaligWoningStudie = "Vul het te reeds bestede / te besteden bedrag in!";
  }
}

void SchenkingNaBijwerkenStap(TAangifte& aangifte, int pagina, TSchenkingWeergave& w) {
  const TVelden v{aangifte};
  // Uses the trimmed first character of the code, whereas the common step compares the raw answer.
  const std::string code = v.Code();
  if (pagina == spOverzicht) {
    w.OvzOmsTgVrij = VrijstellingOmschrijving(code);
    TEerdereSchenkingRef eerste = aangifte.EerdereSchenkingen.Record(1);
    const std::string datum = eerste.SchenkDatum().Waarde();
    // Needs an earlier gift this year, characters 5 to 8 of the first earlier record's date equal
    // to FiscJaarTekst, and no return date on that record. A date shorter than 8 characters never
    // qualifies.
    w.NogAangifteTeDoen = v.BedragVan(Bedragen::EerderDitJaar) != 0 && datum.size() >= 8 &&
                          datum.substr(4, 4) == FiscJaarTekst && eerste.DatumAangifte().Waarde().empty();
  }
  if (pagina == spVrij) {
    // A case-insensitive substring test on the relationship text.
    w.Samenwonend = NaarHoofdletters(v.Tk(Teksten::Verwantschap)).find("SAMENW") != std::string::npos;
    w.HuidigeCategorie = CategorieLabel(code);
    w.TariefgroepVrijstelling = VrijstellingOmschrijving(code);
    w.AndereVrijstellingEnabled = code == "r";
  }
  w.VerkrijgingsprijsEnabled = v.Ja(Antwoorden::AanmerkelijkBelang);
  // On every page other than Overzicht and PU the capitalisation inputs are cleared; on PU the
  // page step has just filled them.
  if (pagina != spOverzicht && pagina != spPU) {
    TKapitalisatieGegevens& k = aangifte.Scherm.KapitalisatieGegevens;
    k.Vruchtgebruik.clear();
    k.Afhankelijk.clear();
    k.Bedrag = 0;
    k.Leeftijd = 0;
    k.Duur = 0;
  }
  // The three country codes are normalised in place through their references on every cycle.
  auto tbs = aangifte.AangifteTeksten.Tekst(Teksten::TbsLandcode);
  tbs = NormLandCode(tbs.Waarde());
  auto elders = aangifte.AangifteTeksten.Tekst(Teksten::EldersLandcode);
  elders = NormLandCode(elders.Waarde());
  auto onroerend = aangifte.VermogensGroepen.Regel(Groepen::OnrLandcode.Groep, Groepen::OnrLandcode.Regel);
  onroerend = NormLandCode(onroerend.Waarde());
}

bool SchenkingPaginaMagVerlaten(TAangifte& aangifte, int pagina) {
  const TVelden v{aangifte};
  // Every page except OV may always be left.
  if (pagina != spOV) return true;
  const std::string rsin = v.Tk(Teksten::OndBsnRsin);
  return rsin.empty() || RsinOk(rsin);
}

void SchenkingNaslagOnderwerp(std::string& onderwerp, int pagina) {
  // An out-of-range page leaves the topic unchanged, and so does the nullptr entry of _OV3.
  if (pagina < 0 || pagina >= AantalSchenkingPaginas) return;
  const char* sleutel = SchenkingPaginas()[pagina].Naslag;
  if (sleutel) onderwerp = sleutel;
}

}  // namespace vyn
