// The gift screen's steps on the return's blocks, without widgets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/return/return_fields.h"
#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/valuation.h"
#include "app/screens/gift_steps.h"
#include "tools/controls/base_form.h"

using namespace vyn;

namespace {

// Runs the screen's update steps on a bare return and checks the amounts and the
// `TSchenkingWeergave` the steps fill, with no widgets.
class GiftSteps : public ::testing::Test {
 protected:
  TAangifte aangifte;
  void SetUp() override {
    aangifte.Wis();
    // The gift date 01-06-2021 fixes the year and the ages that the steps below depend on.
    Tekst(Teksten::DatumSchenking) = "01062021";
  }
  // Each accessor returns a reference into the return's block, so assigning through it changes
  // `aangifte`.
  TShortStringRef Tekst(int k) { return aangifte.AangifteTeksten.Tekst(k); }
  TShortStringRef Antw(int k) { return aangifte.AangifteAntwoorden.Antwoord(k); }
  TInt32Ref Bd(int offset) { return aangifte.AangifteBedragen.Bedrag(offset); }
  // One update cycle on the page: page step, common step, after-step.
  TSchenkingWeergave Cyclus(int pagina) {
    TSchenkingWeergave w;
    SchenkingPaginaStap(aangifte, pagina, w);
    SchenkingGemeenschappelijkeStap(aangifte, w);
    SchenkingNaBijwerkenStap(aangifte, pagina, w);
    return w;
  }
};

// The same case as on the screen: 50,000 - 6,604 = 43,396 taxable, 4,339 tax. With no purpose
// chosen, the one-time labels end in "aan ". The credited transfer tax lowers only the amount
// after credits, to 3,339.
TEST_F(GiftSteps, MoneyToAChildIsTaxedAfterTheChildExemptionAndTheTransferTaxIsCredited) {
  Bd(Bedragen::Geld) = 50000;
  Antw(Antwoorden::Vrijstellingscode) = "a";
  TSchenkingWeergave w = Cyclus(spOverzicht);
  EXPECT_EQ(Bd(Bedragen::Totaal), 50000);
  EXPECT_EQ(Bd(Bedragen::Vrijstelling), 6604);
  EXPECT_EQ(Bd(Bedragen::BelastbaarBedrag), 43396);
  EXPECT_EQ(Bd(Bedragen::Belasting), 4339);
  EXPECT_EQ(Bd(Bedragen::NaVerrekening), 4339);
  EXPECT_EQ(w.OvzOmsTgVrij, "kindvrijstelling");
  EXPECT_EQ(w.ReedsBesteedTekst, "Reeds besteed aan ");
  EXPECT_EQ(w.NogTeBestedenTekst, "Nog te besteden aan ");

  Bd(Bedragen::OvbBetaald) = 1000;
  Bd(Bedragen::OvbGrondslagGrens) = 50000;
  Cyclus(spBelasting);
  EXPECT_EQ(Bd(Bedragen::OvbTeVerrekenen), 1000);
  EXPECT_EQ(Bd(Bedragen::VerrekeningTotaal), 1000);
  EXPECT_EQ(Bd(Bedragen::NaAlleVerrekeningen), 3339);
  EXPECT_EQ(Bd(Bedragen::Belasting), 4339);
}

// Only "w" and "s" add a purpose; "n" and empty leave the bare text with its trailing blank.
TEST_F(GiftSteps, OverviewLabelsNameThePurposeOfTheOneTimeExemption) {
  const struct {
    const char* doel;
    const char* reeds;
    const char* nog;
  } gevallen[] = {
      {"w", "Reeds besteed aan eigen woning", "Nog te besteden aan eigen woning"},
      {"s", "Reeds besteed aan dure studie", "Nog te besteden aan dure studie"},
      {"n", "Reeds besteed aan ", "Nog te besteden aan "},
      {"", "Reeds besteed aan ", "Nog te besteden aan "},
  };
  for (const auto& g : gevallen) {
    Antw(Antwoorden::WoningStudie) = g.doel;
    TSchenkingWeergave w;
    SchenkingPaginaStap(aangifte, spOverzicht, w);
    EXPECT_EQ(w.ReedsBesteedTekst, g.reeds) << g.doel;
    EXPECT_EQ(w.NogTeBestedenTekst, g.nog) << g.doel;
  }
}

// The fresh "j" sets the other answer to "n". `Scherm.OVGekozen` and `Scherm.ABGekozen` remember
// which answer was chosen, so cycles on other OV pages keep it.
TEST_F(GiftSteps, TheBusinessOrSharesQuestionAnsweredYesLastWins) {
  Antw(Antwoorden::OndernemingsVermogen) = "j";
  Cyclus(spOV);
  EXPECT_EQ(Antw(Antwoorden::OndernemingsVermogen).Waarde(), "j");
  EXPECT_EQ(Antw(Antwoorden::AanmerkelijkBelang).Waarde(), "n");
  Antw(Antwoorden::AanmerkelijkBelang) = "j";
  Cyclus(spOV);
  EXPECT_EQ(Antw(Antwoorden::OndernemingsVermogen).Waarde(), "n");
  EXPECT_EQ(Antw(Antwoorden::AanmerkelijkBelang).Waarde(), "j");
  Antw(Antwoorden::OndernemingsVermogen) = "j";
  Cyclus(spOV2);
  EXPECT_EQ(Antw(Antwoorden::OndernemingsVermogen).Waarde(), "j");
  EXPECT_EQ(Antw(Antwoorden::AanmerkelijkBelang).Waarde(), "n");
  // Only a fresh "j" flips the other one: cycles without a change keep both.
  Cyclus(spOV3);
  EXPECT_EQ(Antw(Antwoorden::OndernemingsVermogen).Waarde(), "j");
  EXPECT_EQ(Antw(Antwoorden::AanmerkelijkBelang).Waarde(), "n");
  // Another return starts without a choice: one with both answers "j" keeps
  // the business answer, whatever the return before chose.
  aangifte.Wis();
  EXPECT_FALSE(aangifte.Scherm.OVGekozen);
  EXPECT_FALSE(aangifte.Scherm.ABGekozen);
  Antw(Antwoorden::OndernemingsVermogen) = "j";
  Antw(Antwoorden::AanmerkelijkBelang) = "j";
  Cyclus(spOV);
  EXPECT_EQ(Antw(Antwoorden::OndernemingsVermogen).Waarde(), "j");
  EXPECT_EQ(Antw(Antwoorden::AanmerkelijkBelang).Waarde(), "n");
}

// "123456782" passes, "123456789" and the five-digit "12345" fail, and an empty number is not
// checked. Every case runs on page OV, and each time only page OV can refuse to be left.
TEST_F(GiftSteps, CompanyNumberIsCheckedOnPageOvOnly) {
  const struct {
    const char* nummer;
    bool fout;
  } gevallen[] = {{"", false}, {"123456782", false}, {"123456789", true}, {"12345", true}};
  for (const auto& g : gevallen) {
    Tekst(Teksten::OndBsnRsin) = g.nummer;
    TSchenkingWeergave w = Cyclus(spOV);
    EXPECT_EQ(w.BsnRsinFout, g.fout) << g.nummer;
    EXPECT_EQ(SchenkingPaginaMagVerlaten(aangifte, spOV), !g.fout) << g.nummer;
    for (int p = 0; p < AantalSchenkingPaginas; ++p) {
      if (p != spOV) {
        EXPECT_TRUE(SchenkingPaginaMagVerlaten(aangifte, p)) << p;
      }
    }
  }
}

// The possession requirement ("j") turns the relief on and silences both warnings. A latency
// override of 10, together with carrying on the income tax, disables the proportional latency and
// enables its text.
TEST_F(GiftSteps, BusinessReliefLabelsFollowThePossessionRequirement) {
  TSchenkingWeergave w = Cyclus(spOV);
  EXPECT_FALSE(w.ToepassingInfo);
  EXPECT_TRUE(w.AttentieBorMag);
  EXPECT_FALSE(w.AlarmBorMag);
  Antw(Antwoorden::Kwijtschelding) = "j";
  w = Cyclus(spOV);
  EXPECT_TRUE(w.AlarmBorMag);
  EXPECT_FALSE(w.VrijstellingBor);
  Antw(Antwoorden::Bezitseis) = "j";
  w = Cyclus(spOV2);
  EXPECT_TRUE(w.ToepassingInfo);
  EXPECT_FALSE(w.AttentieBorMag);
  EXPECT_FALSE(w.AlarmBorMag);
  EXPECT_TRUE(w.VrijstellingBor);
  EXPECT_TRUE(w.LatentieEvenredigEnabled);
  aangifte.BedrijfsopvolgingData.Bedrag(BorData::LatentieOverrule) = 10;
  Antw(Antwoorden::DoorschuivenIb) = "j";
  w = Cyclus(spOV);
  EXPECT_FALSE(w.LatentieEvenredigEnabled);
  EXPECT_TRUE(w.TekstLatentieEnabled);
  // A business value without either question answered "j" draws the question as a heading.
  aangifte.BedrijfsopvolgingData.Bedrag(BorData::WaardeVerkregenDeel) = 5000;
  w = Cyclus(spOV);
  EXPECT_TRUE(w.OndVermSubKop);
  Antw(Antwoorden::OndernemingsVermogen) = "j";
  w = Cyclus(spOV);
  EXPECT_FALSE(w.OndVermSubKop);
  EXPECT_FALSE(w.VerkrijgingsprijsEnabled);
  Antw(Antwoorden::AanmerkelijkBelang) = "j";
  w = Cyclus(spOV);
  EXPECT_TRUE(w.VerkrijgingsprijsEnabled);
}

// 1/0 gives 0% and leaves the 0; 0/0 gives 100%; 3/2 raises the denominator to 3 and gives 100%;
// 1/3 gives 33.33…%. The percentage is kept in `Factor(0)` as a long double.
TEST_F(GiftSteps, OwnershipFractionBecomesAPercentage) {
  const struct {
    int teller, noemer, nieuweNoemer;
    long double procent;
  } gevallen[] = {
      {1, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 100}, {3, 2, 3, 100}, {1, 3, 3, 100.0L / 3}, {1, 2, 2, 50},
  };
  for (const auto& g : gevallen) {
    Bd(Bedragen::OnrZaakEigendomTeller) = g.teller;
    Bd(Bedragen::OnrZaakEigendomNoemer) = g.noemer;
    Cyclus(spOZ);
    EXPECT_EQ(Bd(Bedragen::OnrZaakEigendomNoemer), g.nieuweNoemer) << g.teller << "/" << g.noemer;
    EXPECT_NEAR(static_cast<double>(aangifte.AangifteFactoren.Factor(0)), static_cast<double>(g.procent), 1e-9)
        << g.teller << "/" << g.noemer;
  }
}

// Codes are uppercased and made three letters ("nl" becomes "NLD"), and a known code fills an
// empty name but keeps one already typed. An unknown "ZZZ" keeps its code and gets no name. The
// domestic amount of 77 stays only for an empty code or NLD.
TEST_F(GiftSteps, RealEstateCountryCodeNameAndBareOwnership) {
  const struct {
    const char* code;
    const char* naamVooraf;
    const char* codeNa;
    bool naamGevuld;
    const char* naamNa;
    int bedrag256;
  } gevallen[] = {
      {"", "", "", false, "", 77},
      {"nl", "", "NLD", true, nullptr, 77},
      {"bel", "", "BEL", true, nullptr, 0},
      {"BEL", "Eigen naam", "BEL", true, "Eigen naam", 0},
      {"ZZZ", "", "ZZZ", false, "", 0},
  };
  for (const auto& g : gevallen) {
    aangifte.VermogensGroepen.Regel(1, 8) = g.code;
    aangifte.VermogensGroepen.Regel(1, 6) = g.naamVooraf;
    Bd(Bedragen::OnroerendBinnenland) = 77;
    Cyclus(spOZ);
    EXPECT_EQ(aangifte.VermogensGroepen.Regel(1, 8).Waarde(), g.codeNa) << g.code;
    EXPECT_EQ(!aangifte.VermogensGroepen.Regel(1, 6).Waarde().empty(), g.naamGevuld) << g.code;
    if (g.naamNa) {
      EXPECT_EQ(aangifte.VermogensGroepen.Regel(1, 6).Waarde(), g.naamNa) << g.code;
    }
    EXPECT_EQ(Bd(Bedragen::OnroerendBinnenland), g.bedrag256) << g.code;
  }
  // Bare ownership is the market value minus the usufruct: 320,000 - 120,000 = 200,000. The WOZ
  // value of 300,000 does not enter.
  Bd(Bedragen::OnroerendWoz) = 300000;
  Bd(Bedragen::OnroerendWev) = 320000;
  Bd(Bedragen::OnrZaakVruchtgebruik) = 120000;
  Antw(Antwoorden::OnrZaakVruchtgebruik) = "j";
  Antw(Antwoorden::OnrZaakSoort) = "w";
  TSchenkingWeergave w = Cyclus(spOZ);
  EXPECT_EQ(Bd(Bedragen::BlooteEigendom), 200000);
  EXPECT_TRUE(w.VruchtgebruikEnabled);
  EXPECT_TRUE(w.WoningVragenEnabled);
  Antw(Antwoorden::OnrZaakSoort) = "o";
  Antw(Antwoorden::OnrZaakVruchtgebruik) = "n";
  w = Cyclus(spOZ);
  EXPECT_FALSE(w.VruchtgebruikEnabled);
  EXPECT_FALSE(w.WoningVragenEnabled);
}

// Each column is summed: 100 + 20 = 120 and 3 + 4000 = 4003. The fields are enabled only for kind
// "l".
TEST_F(GiftSteps, NatureConservationSumsAndLabels) {
  Bd(Bedragen::NswWevOpstallen) = 100;
  Bd(Bedragen::NswWevLanderijen) = 20;
  Bd(Bedragen::NswBwOpstallen) = 3;
  Bd(Bedragen::NswBwLanderijen) = 4000;
  TSchenkingWeergave w = Cyclus(spNSW);
  EXPECT_EQ(Bd(Bedragen::NswWevSom), 120);
  EXPECT_EQ(Bd(Bedragen::NswBwSom), 4003);
  EXPECT_FALSE(w.NswEnabled);
  Antw(Antwoorden::OnrZaakSoort) = "l";
  w = Cyclus(spNSW);
  EXPECT_TRUE(w.NswEnabled);
}

// Each case starts from a cleared return, with 10,000 in money and the gift date 01-06-2021. Codes
// "d" and "x" set the purpose to "w". For "b", a receiver born in 1970, or with no birth date,
// fails the age rule, unless the partner was born in 1990. For "h", 5,000 already spent silences
// the message.
TEST_F(GiftSteps, ExemptionCodeMessagesOfTheOneTimeExemption) {
  const struct {
    const char* code;
    const char* doel;
    const char* geboren;
    const char* partnerGeboren;
    int besteed;
    const char* doelNa;
    const char* eenmalig;
    const char* woningStudie;
  } gevallen[] = {
      {"c", "", "15081990", "", 0, "", "", "Vul in: woning of studie !"},
      {"c", "n", "15081990", "", 0, "n", "", "Vul in: woning of studie !"},
      {"d", "", "15081990", "", 0, "w", "", ""},
      {"x", "", "15081990", "", 0, "w", "", ""},
      {"c", "w", "15081990", "", 0, "w", "Kies S(tudie)  OF  kies voor categorie h !", ""},
      {"c", "s", "15081990", "", 0, "s", "", ""},
      {"b", "", "15081970", "", 0, "", "Voldoet niet aan leeftijdseis !!", ""},
      {"b", "", "15081970", "15081990", 0, "", "", ""},
      {"b", "", "", "", 0, "", "Voldoet niet aan leeftijdseis !!", ""},
      {"c", "w", "15081970", "", 0, "w", "Kies S(tudie)  OF  kies voor categorie h !", ""},
      {"h", "s", "15081990", "", 0, "s", "", "Vul in: woning !"},
      {"i", "", "15081990", "", 0, "", "", "Vul in: woning !"},
      {"j", "w", "15081990", "", 0, "w", "", "Vul het te reeds bestede / te besteden bedrag in!"},
      {"h", "w", "15081990", "", 5000, "w", "", ""},
      {"a", "", "15081990", "", 0, "", "", ""},
  };
  for (const auto& g : gevallen) {
    aangifte.Wis();
    Tekst(Teksten::DatumSchenking) = "01062021";
    Antw(Antwoorden::Vrijstellingscode) = g.code;
    Antw(Antwoorden::WoningStudie) = g.doel;
    Tekst(Teksten::GebDatOntvanger) = g.geboren;
    Tekst(Teksten::GebDatPartnerOntvanger) = g.partnerGeboren;
    Bd(Bedragen::Geld) = 10000;
    Bd(Bedragen::VrijstellingGrens1) = g.besteed;
    TSchenkingWeergave w;
    SchenkingPaginaStap(aangifte, spOverzicht, w);
    SchenkingGemeenschappelijkeStap(aangifte, w);
    // The computation fills amount 412 from 408 and 268 on its first pass.
    if (g.besteed) {
      SchenkingGemeenschappelijkeStap(aangifte, w);
    }
    const std::string geval = std::string(g.code) + "/" + g.doel + "/" + g.geboren;
    EXPECT_EQ(Antw(Antwoorden::WoningStudie).Waarde(), g.doelNa) << geval;
    EXPECT_EQ(w.EenmaligOK, g.eenmalig) << geval;
    EXPECT_EQ(w.EenmaligWoningStudie, g.woningStudie) << geval;
  }
}

// The first cycle computes the ages that the second one uses for the labels and the values. An end
// date of 31-12-2030 lowers all three values, and a yearly amount of 0 makes them 0. An empty
// start date makes the value independent of life 0.
TEST_F(GiftSteps, PeriodicBenefitCapitalisedThreeWays) {
  Tekst(Teksten::GebDatOntvanger) = "15081990";
  Tekst(Teksten::GebDatSchenker) = "10031960";
  Tekst(Teksten::PeriodiekBegin) = "01012021";
  Bd(Bedragen::PeriodiekPerJaar) = 1000;
  Cyclus(spPU);  // the ages come from the computation
  TSchenkingWeergave w = Cyclus(spPU);
  EXPECT_EQ(w.AfhLevenOntvTekst, "Afhankelijk van leven ontvanger: (30 jaar)");
  EXPECT_EQ(w.AfhLevenSchTekst, "Afhankelijk van leven schenker: (61 jaar)");
  EXPECT_EQ(aangifte.Scherm.KapLevenOntvanger, 14000);
  EXPECT_EQ(aangifte.Scherm.KapLevenSchenker, 10000);
  EXPECT_EQ(aangifte.Scherm.KapOnafhankelijk, 17000);
  EXPECT_EQ(aangifte.Scherm.KapitalisatieGegevens.Leeftijd, 0);

  Tekst(Teksten::PeriodiekEinde) = "31122030";
  Cyclus(spPU);
  EXPECT_EQ(aangifte.Scherm.KapLevenOntvanger, 7300);
  EXPECT_EQ(aangifte.Scherm.KapLevenSchenker, 5750);
  EXPECT_EQ(aangifte.Scherm.KapOnafhankelijk, 7450);

  // An end date that is no date: life-long.
  Tekst(Teksten::PeriodiekEinde) = "31132030";
  Cyclus(spPU);
  EXPECT_EQ(aangifte.Scherm.KapOnafhankelijk, 17000);

  Bd(Bedragen::PeriodiekPerJaar) = 0;
  Cyclus(spPU);
  EXPECT_EQ(aangifte.Scherm.KapLevenOntvanger, 0);
  EXPECT_EQ(aangifte.Scherm.KapLevenSchenker, 0);
  EXPECT_EQ(aangifte.Scherm.KapOnafhankelijk, 0);

  Bd(Bedragen::PeriodiekPerJaar) = 1000;
  Tekst(Teksten::PeriodiekBegin) = "";
  Cyclus(spPU);
  EXPECT_EQ(aangifte.Scherm.KapOnafhankelijk, 0);

  // `w` still comes from the first cycle, before any BSN was set. The option is enabled only once
  // both BSNs are filled in.
  EXPECT_FALSE(w.LangstKortstEnabled);
  Tekst(Teksten::PeriodiekBsn1) = "123456782";
  EXPECT_FALSE(Cyclus(spPU).LangstKortstEnabled);
  Tekst(Teksten::PeriodiekBsn2) = "111222333";
  EXPECT_TRUE(Cyclus(spPU).LangstKortstEnabled);
}

// The after-step keeps the capitalisation inputs on the overview and periodic pages and clears
// them on any other page, as on `spEffecten`.
TEST_F(GiftSteps, CapitalisationInputsAreClearedOutsideTheOverviewAndPeriodicPages) {
  TKapitalisatieGegevens& k = aangifte.Scherm.KapitalisatieGegevens;
  for (int p : {spOverzicht, spPU, spEffecten}) {
    k.Bedrag = 5;
    k.Duur = 3;
    k.Afhankelijk = "1";
    TSchenkingWeergave w;
    SchenkingNaBijwerkenStap(aangifte, p, w);
    const bool gewist = p == spEffecten;
    EXPECT_EQ(k.Bedrag == 0, gewist) << p;
    EXPECT_EQ(k.Afhankelijk.empty(), gewist) << p;
    EXPECT_EQ(k.Duur == 0, gewist) << p;
  }
}

// The after-step uppercases the country codes on any page; both "nl" and "ned" become "NLD".
TEST_F(GiftSteps, CountryCodesAreNormalisedAfterEveryCycle) {
  Tekst(Teksten::TbsLandcode) = "nl";
  Tekst(Teksten::EldersLandcode) = "ned";
  aangifte.VermogensGroepen.Regel(1, 8) = "deu";
  TSchenkingWeergave w;
  SchenkingNaBijwerkenStap(aangifte, spBelasting, w);
  EXPECT_EQ(Tekst(Teksten::TbsLandcode).Waarde(), "NLD");
  EXPECT_EQ(Tekst(Teksten::EldersLandcode).Waarde(), "NLD");
  EXPECT_EQ(aangifte.VermogensGroepen.Regel(1, 8).Waarde(), "DEU");
}

// Codes map to label indexes, and a code with no label ("d", "-") gives label 0 with text " ".
// Only "r" enables the other-exemption fields. Converting label to code and back gives each label
// its own index, and uppercase "A" is also accepted.
TEST_F(GiftSteps, ExemptionPageHighlightsTheCurrentCategory) {
  const struct {
    const char* code;
    int label;
    const char* tekst;
    bool ander;
  } gevallen[] = {
      {"", 0, " ", false},       {"a", 1, "kindvrijstelling", false}, {"p", 14, "partner", false},
      {"r", 16, "andere vrijstelling", true}, {"d", 0, " ", false}, {"-", 0, " ", false},
  };
  for (const auto& g : gevallen) {
    Antw(Antwoorden::Vrijstellingscode) = g.code;
    TSchenkingWeergave w;
    SchenkingNaBijwerkenStap(aangifte, spVrij, w);
    EXPECT_EQ(w.HuidigeCategorie, g.label) << g.code;
    EXPECT_EQ(w.TariefgroepVrijstelling, g.tekst) << g.code;
    EXPECT_EQ(w.AndereVrijstellingEnabled, g.ander) << g.code;
  }
  for (int l = 0; l < AantalCategorieLabels; ++l) EXPECT_EQ(CategorieLabel(CategorieCode(l)), l);
  EXPECT_EQ(CategorieTekst(0), "> Geen keus = overig");
  EXPECT_EQ(CategorieLabel("A"), 1);
  Tekst(Teksten::Verwantschap) = "samenwonend";
  TSchenkingWeergave w;
  SchenkingNaBijwerkenStap(aangifte, spVrij, w);
  EXPECT_TRUE(w.Samenwonend);
}

// The notice shows only if the earlier amount is not 0, the earlier gift falls in 2021, the year
// of the gift date, and it has no return date.
TEST_F(GiftSteps, AReturnIsStillDueForAnEarlierGiftOfThisYearWithoutReturnDate) {
  TEerdereSchenkingRef r = aangifte.EerdereSchenkingen.Record(1);
  const struct {
    int eerder;
    const char* datum;
    const char* aangifte;
    bool tonen;
  } gevallen[] = {
      {1000, "01022021", "", true},
      {1000, "01022021", "15032021", false},
      {1000, "01022020", "", false},
      {0, "01022021", "", false},
  };
  for (const auto& g : gevallen) {
    r.SchenkDatum() = g.datum;
    r.DatumAangifte() = g.aangifte;
    Bd(Bedragen::EerderDitJaar) = g.eerder;
    TSchenkingWeergave w;
    SchenkingNaBijwerkenStap(aangifte, spOverzicht, w);
    EXPECT_EQ(w.NogAangifteTeDoen, g.tonen) << g.datum << " " << g.aangifte;
  }
}

// `SchenkingNaslagOnderwerp` changes the topic only for pages that have one. Page 3 keeps what
// page 2 set, so a fresh "vorige" survives `spOV3`.
TEST_F(GiftSteps, PageTableTopicsAndContents) {
  std::string onderwerp = "vorige";
  const char* verwacht[] = {"Schenkbelasting", "Ondernemingsvermogen", "Ondernemingsvermogen", "Ondernemingsvermogen",
                            "Onroerende zaken", "Onroerende zaken", "Effecten", "Periodieke uitkering",
                            "Schenking van overige zaken", "Schenkbelasting", "Schenkbelasting"};
  for (int p = 0; p < AantalSchenkingPaginas; ++p) {
    SchenkingNaslagOnderwerp(onderwerp, p);
    EXPECT_EQ(onderwerp, verwacht[p]) << p;  // page 3 keeps what page 2 set
  }
  onderwerp = "vorige";
  SchenkingNaslagOnderwerp(onderwerp, spOV3);
  EXPECT_EQ(onderwerp, "vorige");

  // Twelve records: a level-1 root with page -1, then one level-2 record per page in page order.
  // Each call returns the same list object.
  const TTocList& toc = SchenkingTocRecords();
  ASSERT_EQ(toc.size(), 12u);
  EXPECT_EQ(toc[0]->Omschrijving, "Schenking");
  EXPECT_EQ(toc[0]->TocNiveau, 1);
  EXPECT_EQ(toc[0]->Pagina, -1);
  const char* teksten[] = {"Overzicht", "Ondernemingsvermogen", "Ondernemingsvermogen - 2", "Ondernemingsvermogen - 3",
                           "Onroerende zaken", "Natuurschoonwet", "Effecten", "Periodieke uitkeringen",
                           "Andere zaken", "Vrijstelling", "Belasting"};
  for (int p = 0; p < AantalSchenkingPaginas; ++p) {
    EXPECT_EQ(toc[p + 1]->Omschrijving, teksten[p]);
    EXPECT_EQ(toc[p + 1]->TocNiveau, 2);
    EXPECT_EQ(toc[p + 1]->Pagina, p);
  }
  EXPECT_EQ(&SchenkingTocRecords(), &toc);
}

}  // namespace
