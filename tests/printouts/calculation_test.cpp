/*
 * Tests the printed gift-tax calculation by running DrukBerekening on a filled-in return and
 * reading the lines recorded for PDF output. The fixture fills one return with names, a gift date,
 * answers, amounts at fixed indexes and the 2021 parameters, and it routes PDF output to a
 * recording route. Regels prints, then returns the words of each page-1 line that follows the
 * heading. Each test changes answers or amounts before printing and then checks lines, rule
 * characters, column positions or which aid pages appear. The shared state is reset around every
 * test.
 */
#include <gtest/gtest.h>

#include "app/return/return_fields.h"
#include "app/printouts/printouts.h"
#include "app/return/aangifte.h"
#include "tools/print/gui/canvas_output.h"
#include "tools/print/print_job.h"
#include "app/return/computation.h"
#include "app/return/return_data.h"
#include "app/return/tax_parameters.h"
#include "printouts/printout_support.h"
#include "support/fake_presenter.h"

namespace vyn {
namespace {

using test::Woorden;

class CalculationTest : public ::testing::Test {
 protected:
  // The margin and the under-figure byte of the last job.
  int marge = 0;
  // '~' is only a starting value; Regels overwrites it with the job's under-figure character.
  char onderGetal = '~';
  void SetUp() override {
    test::ZetBeginStaat();
    aangifte.Wis();
    // Each test gets a fresh recording route, so earlier jobs' pages cannot show up.
    route = std::make_shared<test::TOpnameRoute>();
    ZetUitvoerRoute(SoortPdf, route);
    auto& t = aangifte.AangifteTeksten;
    t.Tekst(Teksten::OntvVoorletters) = "J.";
    t.Tekst(Teksten::OntvAchternaam) = "Jansen";
    t.Tekst(Teksten::SchVoorletters) = "P.";
    t.Tekst(Teksten::SchAchternaam) = "de Vries";
    t.Tekst(Teksten::DatumSchenking) = "01062021";
    aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "-";
    aangifte.AangifteAntwoorden.Antwoord(Antwoorden::VoorRekeningVan) = "o";
    auto& b = aangifte.AangifteBedragen;
    // The amounts agree with each other: 100.000 minus 3.244 is 96.756, and 30 % of that, rounded
    // down, is 29.026.
    b.Bedrag(0) = b.Bedrag(8) = b.Bedrag(40) = 100000;
    b.Bedrag(20) = 3244;
    b.Bedrag(24) = 96756;
    b.Bedrag(28) = b.Bedrag(32) = b.Bedrag(468) = 29026;
    b.Bedrag(100) = 2;
    b.Bedrag(348) = 30;
    aangifte.Berekening.Parameters = JaarParametersVan(2021);
  }
  void TearDown() override { test::ZetBeginStaat(); }
  // The words of every line after the two heading lines of page 1.
  std::vector<std::string> Regels() {
    // The route keeps every line it receives, so without this clear Paginas would also return
    // pages from an earlier call.
    route->regels.clear();
    TAfdrukTaak taak(SoortPdf);
    // With false no aid pages follow the calculation.
    DrukBerekening(aangifte, taak, false);
    // The margin width and under-figure character come from the job, so columns can be located and
    // the rule under the tax can be checked.
    marge = static_cast<int>(taak.MargeTekst.size());
    onderGetal = taak.OnderGetalTeken;
    const auto pagina = route->Paginas()[0];
    std::vector<std::string> uit;
    bool na = false;
    int kop = -1;
    // Lines before the heading are ignored, and so are the heading and the line after it; every
    // later line is kept.
    for (std::size_t i = 0; i < pagina.size(); ++i) {
      if (pagina[i] == "Berekening schenkbelasting 2021") kop = static_cast<int>(i);
      if (kop >= 0 && static_cast<int>(i) > kop + 1) na = true;
      if (na) uit.push_back(Woorden(pagina[i]));
    }
    while (!uit.empty() && uit.back().empty() && uit.size() > 1 && uit[uit.size() - 2].empty()) uit.pop_back();
    return uit;
  }
  static bool IsStreep(const std::string& s, char c) {
    // A line counts as a rule when it is non-empty and holds only spaces and the given character.
    return !s.empty() && s.find_first_not_of(std::string(" ") + c) == std::string::npos;
  }
  std::shared_ptr<test::TOpnameRoute> route;
  test::ScopedFakePresenter melding;
  TAangifte aangifte;
};

TEST_F(CalculationTest, APlainGiftGoesFromValueThroughExemptionToTheTax) {
  const auto r = Regels();
  ASSERT_GE(r.size(), 19u);
  const std::vector<std::string> verwacht = {"",
                                             "Inzake een schenking door",
                                             "",
                                             "P. de Vries",
                                             "",
                                             "Datum 01-06-2021",
                                             "",
                                             "Aan",
                                             "",
                                             "J. Jansen",
                                             "",
                                             "Waarde schenking \x80 100.000",
                                             "Af: Vrijstelling \x80 3.244"};
  for (std::size_t i = 0; i < verwacht.size(); ++i) EXPECT_EQ(r[i], verwacht[i]) << i;
  // Row 13 is the dash rule under the subtraction; row 17 is drawn in the under-figure character
  // beneath the tax.
  EXPECT_TRUE(IsStreep(r[13], '-')) << r[13];
  EXPECT_EQ(r[14], "Belastbaar \x80 96.756");
  EXPECT_EQ(r[15], "");
  EXPECT_EQ(r[16], "Verschuldigde schenkbelasting bij tariefgroep 2 (30%) \x80 29.026");
  EXPECT_TRUE(IsStreep(r[17], onderGetal)) << r[17];
  EXPECT_EQ(r[18], "");
  EXPECT_EQ(r.size(), 19u);
  // The rule without sign and the amounts sit in the answer column.
  const auto regels = test::AlleRegels(test::LeesPaginas(*route, marge));
  for (const auto& regel : regels)
    if (Woorden(regel.tekst) == "Belastbaar \x80 96.756") {
      EXPECT_EQ(regel.Veld("\x80")->begin, 67);
      EXPECT_EQ(regel.Veld("96.756")->eind, 77);
    }
}

TEST_F(CalculationTest, TheDonorBearingTheTaxGrossesUp) {
  // With "s" the donor bears the tax, which adds a primary-tax line, a rule with a plus sign and
  // the grossed-up sum, here 100.000 plus 11.000, which is 111.000.
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::VoorRekeningVan) = "s";
  aangifte.AangifteBedragen.Bedrag(Bedragen::Opslag) = aangifte.AangifteBedragen.Bedrag(Bedragen::OpslagUitkomst) = 11000;
  const auto r = Regels();
  ASSERT_GE(r.size(), 16u);
  EXPECT_EQ(r[1], "Inzake een schenking 'vrij van recht/schenkbelasting' door");
  EXPECT_EQ(r[11], "Waarde schenking \x80 100.000");
  EXPECT_EQ(r[12], "Primair recht \x80 11.000");
  EXPECT_TRUE(IsStreep(r[13], '-') || r[13].rfind("+", 0) == 0) << r[13];
  EXPECT_NE(r[13].find('+'), std::string::npos);
  EXPECT_EQ(r[14], "\x80 111.000");
  std::string laatste;
  for (const auto& s : r)
    if (!s.empty()) laatste = s;
  // 129.026 equals the 100.000 value plus the 29.026 tax set in SetUp.
  EXPECT_EQ(laatste, "Kosten schenker \x80 129.026");
}

TEST_F(CalculationTest, SeveralComponentsEachGetAnEstimatedAssessment) {
  // Money and securities of 50.000 each give two components, each with its own estimated
  // assessment.
  aangifte.AangifteBedragen.Bedrag(Bedragen::Geld) = 50000;
  aangifte.AangifteBedragen.Bedrag(Bedragen::EffectenEnAandelen) = 50000;
  const auto r = Regels();
  auto zoek = [&](const std::string& begin) {
    for (const auto& s : r)
      if (s.rfind(begin, 0) == 0) return s;
    return std::string("<ontbreekt>");
  };
  EXPECT_EQ(zoek("Verwachte VA bij schenking geld"), "Verwachte VA bij schenking geld van \x80 50.000 \x80 14.026");
  EXPECT_EQ(zoek("Verwachte VA bij schenking effecten"),
            "Verwachte VA bij schenking effecten twv \x80 50.000 \x80 14.026");
  // The sum is 2 × 14.026 = 28.052, and 29.026 minus 28.052 leaves the 974 still to be paid.
  EXPECT_EQ(zoek("Som VAs"), "Som VAs bij schenking van \x80 100.000 \x80 28.052");
  EXPECT_EQ(zoek("Bij de DA's"), "Bij de DA's zal bij elkaar moeten worden bijbetaald \x80 974");
  // Printing writes into the return, leaving 14.026 in AfdrukKladblok.
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(Bedragen::AfdrukKladblok), 14026);
}

// A return read from a file may hold any 32-bit amounts: their sums are shown whole.
TEST_F(CalculationTest, SumsOfAmountsAtTheLimitAreShownWhole) {
  auto& b = aangifte.AangifteBedragen;
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::VoorRekeningVan) = "s";
  // With amounts at INT32_MAX, their sums pass 32 bits.
  b.Bedrag(104) = b.Bedrag(248) = b.Bedrag(8) = INT32_MAX;
  b.Bedrag(0) = b.Bedrag(468) = INT32_MAX;
  b.Bedrag(40) = b.Bedrag(300) = b.Bedrag(304) = INT32_MAX;  // three components, each at the limit
  aangifte.BedrijfsopvolgingData.Bedrag(BorData::VoorwaardelijkeVrijstelling) = aangifte.BedrijfsopvolgingData.Bedrag(BorData::ConsInSchenking) = INT32_MAX;
  const auto r = Regels();
  auto zoek = [&](const std::string& begin) {
    for (const auto& s : r)
      if (s.rfind(begin, 0) == 0) return s;
    return std::string("<ontbreekt>");
  };
  // Ten digits fill the amount column: no currency sign and one point, as for any amount that wide.
  EXPECT_EQ(zoek("4294967"), "4294967.294");  // primary tax plus total value
  EXPECT_EQ(zoek("Kosten schenker"), "Kosten schenker 4294967.294");
  EXPECT_NE(zoek("Bedrijfsopvolgingsregeling"), "<ontbreekt>");
  // The three estimates are equal; their sum is three times one of them.
  const std::string geld = zoek("Verwachte VA bij schenking geld van 2147483.647 ");
  ASSERT_NE(geld, "<ontbreekt>");
  const std::string va = geld.substr(geld.rfind(' ') + 1);
  // The digits are gathered into a long long because three estimates together exceed INT32_MAX.
  long long een = 0;
  for (char c : va)
    if (c >= '0' && c <= '9') een = een * 10 + (c - '0');
  ASSERT_GT(een * 3, INT32_MAX);
  const std::string som = zoek("Som VAs");
  long long totaal = 0;
  for (char c : som.substr(som.rfind(' ') + 1))
    if (c >= '0' && c <= '9') totaal = totaal * 10 + (c - '0');
  EXPECT_EQ(totaal, een * 3) << som;
}

TEST_F(CalculationTest, AMoneyOnlyGiftHasNoEstimates) {
  // With only the amounts from SetUp, no line may mention an estimated assessment.
  for (const auto& s : Regels()) EXPECT_EQ(s.find("Verwachte VA"), std::string::npos);
}

TEST_F(CalculationTest, TheAidsFollowOnANewPageByTheFormOfTheBusiness) {
  struct {
    const char* aandelen;
    int liquidatie;
    std::vector<std::string> hulpen;
  } gevallen[] = {{"j", 5000, {"A", "B", "E", "F", "G"}}, {"n", 0, {"C", "E", "F", "G"}}, {"n", 5000, {"C", "D", "E", "F", "G"}}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.aandelen + std::to_string(g.liquidatie));
    aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AanmerkelijkBelang) = g.aandelen;
    aangifte.BedrijfsopvolgingData.Bedrag(BorData::HeleLiquidatiewaarde) = g.liquidatie;
    // The route keeps lines from earlier cases, so it is cleared for each case.
    route->regels.clear();
    TAfdrukTaak taak(SoortPdf);
    // true adds the aid pages after the calculation.
    DrukBerekening(aangifte, taak, true);
    const auto paginas = route->Paginas();
    ASSERT_GE(paginas.size(), 2u);
    std::vector<std::string> hulpen;
    for (std::size_t p = 0; p < paginas.size(); ++p)
      for (const auto& r : paginas[p])
        if (r.rfind("Rekenhulp ", 0) == 0) {
          // Every aid must be on the second page or later, after the calculation page.
          EXPECT_GE(p, 1u) << r;
          // Cutting the 10 characters of "Rekenhulp " leaves the aid's letter.
          hulpen.push_back(r.substr(10));
        }
    EXPECT_EQ(hulpen, g.hulpen);
  }
}

TEST_F(CalculationTest, AOneTimeExemptionWarnsWhenNeitherMeetsTheAge) {
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "b";
  // With these dates for both the recipient and the partner, the age warning line must appear.
  aangifte.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "01011960";
  aangifte.AangifteTeksten.Tekst(Teksten::GebDatPartnerOntvanger) = "01011961";
  bool nb = false;
  for (const auto& s : Regels()) nb |= s == "N.B. Er wordt niet voldaan aan leeftijdseis tbv eenmalige schenking aan kind!";
  EXPECT_TRUE(nb);
  // Once the recipient's date alone changes to 1995, no N.B. line may appear at all.
  aangifte.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "01011995";
  for (const auto& s : Regels()) EXPECT_EQ(s.rfind("N.B.", 0), std::string::npos);
}

}  // namespace
}  // namespace vyn
