#include "app/screens/gift_steps.h"

#include "app/return/computation.h"
#include "app/return/reference_tables.h"
#include "app/return/return_data.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"
#include "tools/controls/base_form.h"
#include "tools/text/dates.h"
#include "tools/text/fiscal_numbers.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

bool OVGekozen = false;
bool ABGekozen = false;
std::int32_t KapLevenOntvanger = 0;
std::int32_t KapLevenSchenker = 0;
std::int32_t KapOnafhankelijk = 0;

namespace {

std::string Antw(int k) { return AangifteAntwoorden.Antwoord(k); }
void ZetAntw(int k, const char* waarde) { AangifteAntwoorden.Antwoord(k) = waarde; }
bool Ja(int k) { return Antw(k) == "j"; }
std::string Tk(int k) { return AangifteTeksten.Tekst(k); }
TInt32Ref Bd(int offset) { return AangifteBedragen.Bedrag(offset); }

// The exemption code: answer #12 trimmed, its first character; "" for none.
std::string Code() {
  const std::string code = Trim(Antw(12));
  return code.empty() ? std::string() : code.substr(0, 1);
}

bool CodeIn(const std::string& code, const char* lijst) {
  return code.size() == 1 && std::string_view(lijst).find(code[0]) != std::string_view::npos;
}

constexpr const char* CategorieCodes = "abcefhijklmnopqr";

}  // namespace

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
    TTocRec kop;
    kop.Omschrijving = "Schenking";
    kop.TocNiveau = 1;
    kop.Pagina = -1;
    AddTocRec(lijst, kop);
    for (int p = 0; p < AantalSchenkingPaginas; ++p) {
      TTocRec rec;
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
  if (label < 1 || label >= AantalCategorieLabels) return {};
  return std::string(1, CategorieCodes[label - 1]);
}

int CategorieLabel(const std::string& code) {
  const std::string c = NaarKleineLetters(Trim(code));
  if (c.empty()) return 0;
  const auto pos = std::string_view(CategorieCodes).find(c[0]);
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string CategorieTekst(int label) {
  if (label == 0) return "> Geen keus = overig";
  const std::string code = CategorieCode(label);
  return code + "  " + VrijstellingOmschrijving(code);
}

void ExclusieveVragen() {
  if (Ja(17) && !OVGekozen) {
    ZetAntw(20, "n");
    OVGekozen = true;
    ABGekozen = false;
  }
  if (Ja(20) && !ABGekozen) {
    ZetAntw(17, "n");
    OVGekozen = false;
    ABGekozen = true;
  }
}

void EigendomsBreuk() {
  const std::int32_t teller = Bd(68);
  std::int32_t noemer = Bd(72);
  if (teller != 0 && noemer != 0 && noemer < teller) {
    noemer = teller;
    Bd(72) = noemer;
  }
  long double percentage = 0;
  if (teller != 0 && noemer != 0) {
    percentage = static_cast<long double>(teller) * 100.0L / static_cast<long double>(noemer);
  } else if (teller == 0 && noemer == 0) {
    percentage = 100;
  }
  AangifteFactoren.Factor(0) = percentage;
}

void OnroerendLandCode() {
  auto code = VermogensGroepen.Regel(1, 8);
  code = NormLandCode(code.Waarde());
  const std::string landcode = code.Waarde();
  if (landcode.empty()) return;
  if (landcode != "NLD") Bd(256) = 0;
  auto land = VermogensGroepen.Regel(1, 6);
  if (land.Waarde().empty()) {
    const std::string naam = LandNaam(landcode);
    if (naam != "(geen)") land = naam;
  }
}

void BerekenPeriodiekeUitkeringen() {
  KapLevenOntvanger = KapLevenSchenker = KapOnafhankelijk = 0;
  TKapitalisatieGegevens& k = KapitalisatieGegevens;
  k.Vruchtgebruik = "n";
  k.Bedrag = Bd(308);
  const std::string begin = Tk(79);
  const std::string einde = Tk(80);
  if (k.Bedrag != 0 && DatumOk(begin)) {
    k.Duur = (!einde.empty() && DatumOk(einde)) ? PeriodeInJaren(begin, einde, "") : 0.0L;
    k.Afhankelijk = "1";
    k.Leeftijd = Bd(120);
    Kapitaliseer();
    KapLevenOntvanger = k.Waarde;
    k.Afhankelijk = "1";
    k.Leeftijd = Bd(324);
    Kapitaliseer();
    KapLevenSchenker = k.Waarde;
    k.Afhankelijk.clear();
    Kapitaliseer();
    KapOnafhankelijk = k.Waarde;
  }
  k.Leeftijd = 0;
}

void SchenkingPaginaStap(int pagina, TSchenkingWeergave& w) {
  switch (pagina) {
    case spOverzicht: {
      w.ReedsBesteedTekst = "Reeds besteed aan ";
      w.NogTeBestedenTekst = "Nog te besteden aan ";
      const std::string doel = Antw(16);
      const char* toevoeging = doel == "w" ? "eigen woning" : doel == "s" ? "dure studie" : "";
      w.ReedsBesteedTekst += toevoeging;
      w.NogTeBestedenTekst += toevoeging;
      break;
    }
    case spOV:
    case spOV2:
    case spOV3: {
      BerekenBedrijfsopvolging();
      ExclusieveVragen();
      const std::string rsin = Tk(61);
      w.BsnRsinFout = !rsin.empty() && !RsinOk(rsin);
      w.OndVermSubKop = BedrijfsopvolgingData.Bedrag(0) > 0 && !Ja(17) && !Ja(20);
      w.TekstLatentieEnabled = Ja(31);
      w.ToepassingInfo = BorBezitseis;
      w.AttentieBorMag = !BorBezitseis;
      w.AlarmBorMag = !BorBezitseis && (Ja(18) || Ja(19));
      w.LatentieEvenredigEnabled = BedrijfsopvolgingData.Bedrag(168) == 0;
      break;
    }
    case spOZ:
      w.WoningVragenEnabled = Antw(21) == "w";
      w.VruchtgebruikEnabled = Ja(8);
      EigendomsBreuk();
      OnroerendLandCode();
      Bd(60) = Grootste(Bd(284), Bd(288)) - Bd(368);
      break;
    case spNSW:
      Bd(436) = Bd(420) + Bd(424);
      Bd(440) = Bd(428) + Bd(432);
      w.NswEnabled = Antw(21) == "l";
      break;
    case spPU:
      w.AfhLevenOntvTekst = "Afhankelijk van leven ontvanger: (" + IntNaarTekst(Bd(120)) + " jaar)";
      w.AfhLevenSchTekst = "Afhankelijk van leven schenker: (" + IntNaarTekst(Bd(324)) + " jaar)";
      w.LangstKortstEnabled = !Tk(100).empty() && !Tk(102).empty();
      BerekenPeriodiekeUitkeringen();
      break;
    default:
      break;
  }
}

void SchenkingGemeenschappelijkeStap(TSchenkingWeergave& w) {
  std::string code = Antw(12);
  if ((code == "d" || code == "x") && Antw(16).empty()) ZetAntw(16, "w");
  BerekenAangifte();
  // Every page, so that the overview shows them also after a file was opened.
  w.VrijstellingBor = Ja(18) && BorBezitseis;
  w.LatenteBelastingSchuld = BedrijfsopvolgingData.Bedrag(8) > 0;
  code = Antw(12);
  const std::string doel = Antw(16);
  w.EenmaligOK.clear();
  if (CodeIn(code, "bcdx")) {
    const bool leeftijdOk = LeeftijdEenmaligOk(Tk(4), Tk(23)) || LeeftijdEenmaligOk(Tk(4), Tk(29));
    if (!leeftijdOk) w.EenmaligOK = "Voldoet niet aan leeftijdseis !!";
    if (code == "c" && doel == "w") w.EenmaligOK = "Kies S(tudie)  OF  kies voor categorie h !";
  }
  w.EenmaligWoningStudie.clear();
  if ((doel.empty() || doel == "n") && code == "c") w.EenmaligWoningStudie = "Vul in: woning of studie !";
  if ((doel.empty() || doel == "n" || doel == "s") && CodeIn(code, "dxhij")) {
    w.EenmaligWoningStudie = "Vul in: woning !";
  }
  if (IsEigenWoningCode() && (doel == "w" || doel == "s") && Bd(412) == 0 && w.EenmaligWoningStudie.empty()) {
    w.EenmaligWoningStudie = "Vul het te reeds bestede / te besteden bedrag in!";
  }
}

void SchenkingNaBijwerkenStap(int pagina, TSchenkingWeergave& w) {
  const std::string code = Code();
  if (pagina == spOverzicht) {
    w.OvzOmsTgVrij = VrijstellingOmschrijving(code);
    TEerdereSchenkingRef eerste = EerdereSchenkingen.Record(1);
    const std::string datum = eerste.SchenkDatum().Waarde();
    w.NogAangifteTeDoen = Bd(4) != 0 && datum.size() >= 8 && datum.substr(4, 4) == FiscJaarTekst &&
                          eerste.DatumAangifte().Waarde().empty();
  }
  if (pagina == spVrij) {
    w.Samenwonend = NaarHoofdletters(Tk(30)).find("SAMENW") != std::string::npos;
    w.HuidigeCategorie = CategorieLabel(code);
    w.TariefgroepVrijstelling = VrijstellingOmschrijving(code);
    w.AndereVrijstellingEnabled = code == "r";
  }
  w.VerkrijgingsprijsEnabled = Ja(20);
  if (pagina != spOverzicht && pagina != spPU) {
    TKapitalisatieGegevens& k = KapitalisatieGegevens;
    k.Vruchtgebruik.clear();
    k.Afhankelijk.clear();
    k.Bedrag = 0;
    k.Leeftijd = 0;
    k.Duur = 0;
  }
  auto tbs = AangifteTeksten.Tekst(136);
  tbs = NormLandCode(tbs.Waarde());
  auto elders = AangifteTeksten.Tekst(140);
  elders = NormLandCode(elders.Waarde());
  auto onroerend = VermogensGroepen.Regel(1, 8);
  onroerend = NormLandCode(onroerend.Waarde());
}

bool SchenkingPaginaMagVerlaten(int pagina) {
  if (pagina != spOV) return true;
  const std::string rsin = Tk(61);
  return rsin.empty() || RsinOk(rsin);
}

void SchenkingNaslagOnderwerp(int pagina) {
  if (pagina < 0 || pagina >= AantalSchenkingPaginas) return;
  const char* sleutel = SchenkingPaginas()[pagina].Naslag;
  if (sleutel) NaslagOnderwerp = sleutel;
}

}  // namespace vyn
