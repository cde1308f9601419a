/*
 * Tests for the print engine: how a line is split into fields of control bytes, how the field
 * builders pad, cut and align text, and how a job pages its output. The EngineTest fixture resets
 * the shared engine state, installs a recording route for PDF output and gives the job that
 * route's output kind, so each test can run BeginAfdruk, PrintRegel, LeegBuffer and SluitAfdruk in
 * that order, or wrap the same calls in DrukAf, and then compare the pages the route recorded. The
 * route also counts and can fail what it is sent, and a fake presenter records anything the job
 * shows.
 */
#include <gtest/gtest.h>

#include "print/print_test_support.h"
#include "support/fake_presenter.h"

namespace vyn {
namespace {

using test::TOpnameRoute;

// Builds a string from byte values, one char each, so expected control sequences can be written as
// short lists next to the visible text.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

class EngineTest : public ::testing::Test {
 protected:
  // A member rather than a local, because tests that loop call SetUp again on the same job.
  TAfdrukTaak taak;
  void SetUp() override {
    test::ZetBeginStaat();
    // A fresh route each SetUp, so a later round of a looping test never sees the lines of an
    // earlier one.
    route = std::make_shared<TOpnameRoute>();
    ZetUitvoerRoute(SoortPdf, route);
    taak.UitvoerSoort = SoortPdf;
    // A test that starts over keeps its job: no heading of the previous round.
    taak.WisKoppen();
  }
  // Leaves the shared state at its start for the next test, fixture-based or not.
  void TearDown() override { test::ZetBeginStaat(); }

  // Shared with the engine through ZetUitvoerRoute; the test keeps its own pointer to read the
  // recorded pages and lines.
  std::shared_ptr<TOpnameRoute> route;
  // Records what the job shows; tests check that failures are handed to the caller and not shown.
  test::ScopedFakePresenter melding;
};

// Both ends are included: Regels(1, 3) gives "Regel 1", "Regel 2", "Regel 3"; van above tot gives
// an empty list.
std::vector<std::string> Regels(int van, int tot) {
  std::vector<std::string> r;
  for (int i = van; i <= tot; ++i) r.push_back("Regel " + std::to_string(i));
  return r;
}

// Takes a by value, so the caller's vector is left as it was.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// With the job's starting settings every page recorded here opens with four empty lines; tests
// that set BovenRegels to 0 get none.
const std::vector<std::string> kVierLeeg(4, "");

// --- Lines as fields ---

TEST(NormaliseerRegel, TextBecomesFieldsAndStaysSoWhenNormalisedAgain) {
  // The underscore ends the first field and becomes a blank inside it, so "Naam_Jansen" turns into
  // two fields; normalising again must change nothing.
  const std::string naam = NormaliseerRegel("Naam_Jansen");
  EXPECT_EQ(naam, B({2, 0x0E}) + "Naam " + B({0x0F, 2, 0x0E}) + "Jansen" + B({0x0F}));
  EXPECT_EQ(NormaliseerRegel(naam), naam);

  struct Geval {
    std::string regel, verwacht;
  } gevallen[] = {
      // Text on both sides of a field becomes fields of its own.
      {"ab" + B({4, 0x0E}) + "12" + B({0x0F}) + " cd",
       B({2, 0x0E}) + "ab" + B({0x0F, 4, 0x0E}) + "12" + B({0x0F, 2, 0x0E}) + " cd" + B({0x0F})},
      // Between two fields.
      {B({2, 0x0E}) + "a" + B({0x0F}) + "xy" + B({4, 0x0E}) + "b" + B({0x0F}),
       B({2, 0x0E}) + "a" + B({0x0F, 2, 0x0E}) + "xy" + B({0x0F, 4, 0x0E}) + "b" + B({0x0F})},
      // Style bytes inside a field are copied to its borders.
      {B({0x0E, 0x14}) + "x" + B({0x15, 0x0F}), B({0x14, 0x0E, 0x14}) + "x" + B({0x15, 0x0F, 0x15})},
  };
  for (const auto& g : gevallen) EXPECT_EQ(NormaliseerRegel(g.regel), g.verwacht);
}

TEST(NormaliseerRegel, MarginBlanksKeepTheirColumnsWhenNormalisedAgain) {
  // Eight blanks put in front of a line that is already normalised, as a margin would be.
  const std::string regel = "        " + NormaliseerRegel("Naam_Jansen");
  const std::string opnieuw = NormaliseerRegel(regel);
  // The blanks in front become a field of blanks; the fields behind keep their columns.
  EXPECT_EQ(opnieuw, B({2, 0x0E}) + "        " + B({0x0F}) + NormaliseerRegel("Naam_Jansen"));
}

// --- Field builders ---

TEST(Velden, AmountsWithAndWithoutCurrencySign) {
  TAfdrukTaak taak;
  test::ZetBeginStaat();
  // 100000 gets its separators, "100.000", and is right-aligned in 10 columns after a one-column
  // currency-sign field: 11 columns in all. An amount too wide for that drops both the sign and
  // the separators.
  EXPECT_EQ(taak.BedragKolomVeld(100000), B({2, 0x0E, 0x80, 0x0F, 4, 0x0E}) + "   100.000" + B({0x0F}));
  EXPECT_EQ(taak.BedragKolomVeld(12345678901), B({4, 0x0E}) + "12345678901" + B({0x0F}));
  EXPECT_EQ(taak.BedragKolomVeld(0), B({2, 0x0E, 0x80, 0x0F, 4, 0x0E}) + "         0" + B({0x0F}));
  // With NulBlanco a zero becomes 11 blanks, and the sign field goes as well.
  taak.NulBlanco = true;
  EXPECT_EQ(taak.BedragKolomVeld(0), B({4, 0x0E}) + std::string(11, ' ') + B({0x0F}));
  taak.ValutaTekenTonen = false;
  // Without the currency sign the amount alone fills all 11 columns: "-2.500" gets five blanks in
  // front.
  EXPECT_EQ(taak.BedragKolomVeld(-2500), B({4, 0x0E}) + "     -2.500" + B({0x0F}));
  test::ZetBeginStaat();
}

TEST(Velden, PageNumberKeepsThreePositions) {
  struct Geval {
    int pagina;
    std::string verwacht;
  } gevallen[] = {{7, "Pagina   7"}, {42, "Pagina  42"}, {1234, "Pagina 123"}};
  for (const auto& g : gevallen) {
    std::string t = "Pagina ###";
    VulPaginaNummer(t, g.pagina);
    EXPECT_EQ(t, g.verwacht);
  }
  // A text without ### is left as it is.
  std::string zonder = "Pagina";
  VulPaginaNummer(zonder, 3);
  EXPECT_EQ(zonder, "Pagina");
}

TEST(Velden, BuildersPadButNeverCut) {
  TAfdrukTaak taak;
  test::ZetBeginStaat();
  // LinksVeld and RechtsVeld pad to the width but leave a longer text whole; only
  // RechtsVeldAfgekapt cuts, keeping the left part: "abcdef" becomes "abcd".
  EXPECT_EQ(LinksVeld("ab", 4), B({2, 0x0E}) + "ab  " + B({0x0F}));
  EXPECT_EQ(LinksVeld("abcdef", 4), B({2, 0x0E}) + "abcdef" + B({0x0F}));
  EXPECT_EQ(RechtsVeld("ab", 4), B({4, 0x0E}) + "  ab" + B({0x0F}));
  EXPECT_EQ(RechtsVeldAfgekapt("abcdef", 4), B({4, 0x0E}) + "abcd" + B({0x0F}));
  // The value ends at column + taak.BedragLengte - 1 also when it is wider than an amount.
  const std::string lw = taak.LabelWaardeTekst("Datum", "01-06-2021 12:00", 43);
  // With BedragLengte at 11, as these expectations imply, the value ends at 43 + 11 - 1 = 53. The
  // 16-character value therefore starts at column 38, and the label field shrinks to 42 - 5 = 37,
  // 5 being how far the value runs past an 11-column amount.
  EXPECT_EQ(lw, LinksVeld("Datum", 42 - 5) + B({4, 0x0E}) + "01-06-2021 12:00" + B({0x0F}));
  EXPECT_EQ(taak.JaNeeVeld(false), B({0x10, 2, 0x0E}) + "Nee        " + B({0x0F, 0x11}));
  EXPECT_EQ(taak.JaOfLeegVeld(false), B({0x10, 2, 0x0E}) + std::string(11, ' ') + B({0x0F, 0x11}));
  // The sign and a blank take two columns, and nine dashes fill the rest of the 11.
  EXPECT_EQ(RekenStreepTekst('+', 11), B({2, 0x0E}) + "+ " + B({0x0F, 5, 0x0E}) + "---------" + B({0x0F}));
  EXPECT_EQ(KopRegelTekst("Kop", 2), B({6, 2, 0x0E}) + "Kop" + B({0x0F, 0x1C}));
  // An 80-character label is cut to 70 and then padded with 14 blanks to the width of 84.
  EXPECT_EQ(GearceerdLabel(std::string(80, 'x'), 84),
            B({0x10, 2, 0x0E}) + std::string(70, 'x') + std::string(14, ' ') + B({0x0F, 0x11}));
}

// What a line shows, one character a column.
std::string Zichtbaar(const std::string& regel) {
  std::string r;
  for (char c : regel)
    if (IsZichtbaar(c)) r += c;
  return r;
}

// A label-value line ends its value at column + taak.BedragLengte - 1, shaded or plain, short or
// wider than an amount.
TEST(Velden, LabelValueEndsAtItsColumnWhateverControlBytesItHolds) {
  TAfdrukTaak taak;
  test::ZetBeginStaat();
  const int kolom = 43;
  for (const std::string& waarde : {std::string("1/2"), std::string("123/4567"), std::string("01-06-2021 12:00")}) {
    for (bool gearceerd : {false, true}) {
      SCOPED_TRACE(waarde + (gearceerd ? " shaded" : " plain"));
      const std::string regel =
          Zichtbaar(taak.LabelWaardeTekst("Breuk overgedragen deel", gearceerd ? GearceerdTekst(waarde) : waarde, kolom));
      // For column 43 and the starting BedragLengte this is 53, whatever the value's length or
      // shading.
      const std::size_t einde = static_cast<std::size_t>(kolom + taak.BedragLengte - 1);
      ASSERT_EQ(regel.size(), einde);
      // The value is right-aligned against that end, so its last character falls on column einde.
      EXPECT_EQ(regel.substr(einde - waarde.size()), waarde);
      EXPECT_EQ(regel.rfind("Breuk overgedragen deel", 0), 0u);
    }
  }
  // Column 5 leaves the label a field of 4; the shaded "1/2" is padded with 8 blanks to 11 visible
  // columns, ending at 5 + 11 - 1 = 15.
  EXPECT_EQ(taak.LabelWaardeTekst("B", GearceerdTekst("1/2"), 5),
            LinksVeld("B", 4) + B({4, 0x0E}) + std::string(8, ' ') + GearceerdTekst("1/2") + B({0x0F}));
}

TEST(Velden, ZeroAmountsFollowTheSettings) {
  TAfdrukTaak taak;
  test::ZetBeginStaat();
  auto route = std::make_shared<TOpnameRoute>();
  ZetUitvoerRoute(SoortPdf, route);
  taak.UitvoerSoort = SoortPdf;
  // No empty lines above, so the page holds only the printed lines.
  taak.BovenRegels = 0;
  taak.DrukAf([&] {
    // A zero prints the default nihil text first, then NihilTekst once it is set to "0".
    taak.PrintBedragOfNihil("Belasting", 20, 0);
    taak.NihilTekst = "0";
    taak.PrintBedragOfNihil("Belasting", 20, 0);
    // With NulBlanco, PrintBedrag prints the label without a value and PrintBedragAlsNietNul
    // prints nothing, so the page has three lines. In each, the value ends at column 20 + 11 - 1 =
    // 30: "Belasting" (9) + 16 blanks + "NIHIL" (5) = 30.
    taak.NulBlanco = true;
    taak.PrintBedrag("Nul", 20, 0);
    taak.PrintBedragAlsNietNul("Niets", 20, 0);
    taak.LeegBuffer();
  });
  const auto p = route->Paginas();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0], (std::vector<std::string>{"Belasting" + std::string(16, ' ') + "NIHIL",
                                            "Belasting" + std::string(20, ' ') + "0", "Nul"}));
  test::ZetBeginStaat();
}

TEST(Koppen, AnEighthHeadingIsAProgrammingError) {
  TAfdrukTaak taak;
  test::ZetBeginStaat();
  // Seven headings are accepted; the eighth throws and KopTeller stays at 7.
  for (int i = 0; i < 7; ++i) taak.VoegKopToe("Kop");
  EXPECT_THROW(taak.VoegKopToe("Kop 8"), EVynFouten);
  EXPECT_EQ(taak.KopTeller, 7);
  test::ZetBeginStaat();
}

// --- Paging ---

TEST_F(EngineTest, ABlockLongerThanAPageBreaksAtTheLastEmptyLineOfTheSecondHalf) {
  ASSERT_TRUE(taak.BeginAfdruk());
  for (int i = 1; i <= 100; ++i) taak.PrintRegel(i == 40 || i == 80 ? "" : "Regel " + std::to_string(i));
  taak.LeegBuffer();
  taak.SluitAfdruk();
  const auto p = route->Paginas();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], Plus(kVierLeeg, Regels(1, 39)));
  EXPECT_EQ(p[1], Plus(Plus(kVierLeeg, {""}), Regels(41, 79)));
  EXPECT_EQ(p[2], Plus(Plus(kVierLeeg, {""}), Regels(81, 100)));
  EXPECT_FALSE(taak.AfdrukBezig);
  EXPECT_FALSE(route->open);
}

TEST_F(EngineTest, ABlockThatDoesNotFitMovesWholeUnlessOnlyEmptyLinesOverflow) {
  struct Geval {
    std::vector<std::string> blok;
    std::size_t paginas;
  } gevallen[] = {
      {Regels(101, 120), 2},
      {Plus(Regels(101, 110), {"", ""}), 1},
  };
  for (const auto& g : gevallen) {
    SetUp();
    ASSERT_TRUE(taak.BeginAfdruk());
    for (const auto& r : Regels(1, 46)) taak.PrintRegel(r);
    taak.LeegBuffer();
    for (const auto& r : g.blok) taak.PrintRegel(r);
    taak.LeegBuffer();
    taak.SluitAfdruk();
    const auto p = route->Paginas();
    ASSERT_EQ(p.size(), g.paginas);
    if (g.paginas == 2) {
      EXPECT_EQ(p[0], Plus(kVierLeeg, Regels(1, 46)));
      EXPECT_EQ(p[1], Plus(kVierLeeg, Regels(101, 120)));
    } else {
      EXPECT_EQ(p[0], Plus(Plus(kVierLeeg, Regels(1, 46)), Regels(101, 110)));
    }
  }
}

TEST_F(EngineTest, LittleRoomLeftStartsANewPageAndABlockWithoutEmptyLinesFillsIt) {
  ASSERT_TRUE(taak.BeginAfdruk());
  for (const auto& r : Regels(1, 43)) taak.PrintRegel(r);
  taak.LeegBuffer();  // 13 lines of room left
  // A 70-line block on a new page fills its 56 text rows with 101 to 156 and carries 157 to 170
  // over.
  for (const auto& r : Regels(101, 170)) taak.PrintRegel(r);
  taak.LeegBuffer();
  taak.LeegBuffer();  // nothing pending: no page end
  taak.SluitAfdruk();
  const auto p = route->Paginas();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], Plus(kVierLeeg, Regels(1, 43)));
  EXPECT_EQ(p[1], Plus(kVierLeeg, Regels(101, 156)));
  EXPECT_EQ(p[2], Plus(kVierLeeg, Regels(157, 170)));
}

TEST_F(EngineTest, SmallEmptyLinesCountAThirdOfALine) {
  ASSERT_TRUE(taak.BeginAfdruk());
  for (const auto& r : Regels(1, 47)) taak.PrintRegel(r);
  // Nine small empty lines count as three whole lines.
  for (int i = 0; i < 9; ++i) taak.PrintKleineWitregel();
  taak.LeegBuffer();
  EXPECT_EQ(taak.RegelsOpPagina, 4 + 47 + 3);
  // 60 usable lines: 6 are left, so a block of 6 stays and the next line moves.
  for (const auto& r : Regels(101, 106)) taak.PrintRegel(r);
  taak.LeegBuffer();
  EXPECT_EQ(route->Paginas().size(), 1u);
  taak.PrintRegel("Regel 107");
  taak.LeegBuffer();
  taak.SluitAfdruk();
  EXPECT_EQ(route->Paginas().size(), 2u);
}

TEST_F(EngineTest, ManySmallEmptyLinesNeverWriteBeyondThePendingLines) {
  ASSERT_TRUE(taak.BeginAfdruk());
  // Small empty lines enlarge the room beyond what is pending.
  for (int i = 0; i < 99; ++i) taak.PrintKleineWitregel();
  taak.PrintRegel("laatste");
  taak.LeegBuffer();
  taak.SluitAfdruk();
  std::size_t zichtbaar = 0;
  for (const auto& pagina : route->Paginas())
    for (const auto& r : pagina) zichtbaar += r == "laatste";
  EXPECT_EQ(zichtbaar, 1u);
  for (const auto& r : route->regels) EXPECT_TRUE(r.empty() || r == KleineWitregelTekst || r.find("laatste") != std::string::npos || r == test::kPaginaGrens);
}

TEST_F(EngineTest, HeadingsRepeatWithThePageNumberAndCanSkipPageOne) {
  // The underscore and ### are resolved per page, giving "Kop Pagina   2" on page two.
  taak.VoegKopToe("Kop_Pagina ###");
  taak.KopOpEerstePagina = false;
  ASSERT_TRUE(taak.BeginAfdruk());
  for (int i = 1; i <= 100; ++i) taak.PrintRegel("Regel " + std::to_string(i));
  taak.LeegBuffer();
  taak.SluitAfdruk();
  const auto p = route->Paginas();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0], Plus(kVierLeeg, Regels(1, 56)));
  EXPECT_EQ(p[1], Plus(Plus(kVierLeeg, {"Kop Pagina   2"}), Regels(57, 100)));
  // The heading line carries the page-heading font in front and the standard font behind.
  const std::string& kop = route->regels[4 + 56 + 1 + 4];
  EXPECT_EQ(kop.front(), kPaginaKopFont);
  EXPECT_EQ(kop.back(), kStandaardFont);
}

// A job interrupted by another (a printout started from inside a print run)
// keeps its own headings, pending lines and page count.
TEST_F(EngineTest, TwoJobsAtOnceShareNoHeadingLineOrPage) {
  auto route2 = std::make_shared<TOpnameRoute>();
  ZetUitvoerRoute(SoortPrinter, route2);
  // A second job with its own route and output kind, begun while the first is still open.
  TAfdrukTaak tweede(SoortPrinter);
  taak.VoegKopToe("Kop een");
  tweede.VoegKopToe("Kop twee");
  ASSERT_TRUE(taak.BeginAfdruk());
  taak.PrintRegel("een 1");
  ASSERT_TRUE(tweede.BeginAfdruk());
  // Seventy lines take this job over two pages, while the first job stays at one page with its own
  // heading.
  for (int i = 0; i < 70; ++i) tweede.PrintRegel("twee");
  tweede.LeegBuffer();
  tweede.SluitAfdruk();
  taak.PrintRegel("een 2");
  taak.LeegBuffer();
  taak.SluitAfdruk();
  EXPECT_EQ(route->Paginas(), (std::vector<std::vector<std::string>>{Plus(kVierLeeg, {"Kop een", "een 1", "een 2"})}));
  EXPECT_EQ(taak.PaginasGeprint, 1);
  EXPECT_EQ(tweede.PaginasGeprint, 2);
  for (const auto& pagina : route2->Paginas())
    for (const auto& r : pagina) EXPECT_TRUE(r.empty() || r == "Kop twee" || r == "twee") << r;
}

TEST_F(EngineTest, ASecondJobWhileOneIsOpenIsRefused) {
  ASSERT_TRUE(taak.BeginAfdruk());
  // A job already open refuses a second begin; once it is closed MaxopPagina throws, because it
  // needs open output.
  EXPECT_FALSE(taak.BeginAfdruk());
  taak.SluitAfdruk();
  EXPECT_FALSE(taak.AfdrukBezig);
  EXPECT_THROW(taak.MaxopPagina(), EVynFouten);
}

TEST_F(EngineTest, UsableLinesKeepTheReserveOfTheOutputAndRoomForTheHeadings) {
  struct Geval {
    std::uint8_t soort;
    int onder, koppen, regelsPerPagina, verwacht;
  } gevallen[] = {
      {SoortPdf, 0, 0, 64, 61},  {SoortPdf, 4, 0, 64, 60},  {SoortRtf, 4, 0, 64, 56},
      {SoortPdf, 4, 7, 10, 8},
  };
  for (const auto& g : gevallen) {
    test::ZetBeginStaat();
    ZetUitvoerRoute(g.soort, std::make_shared<TOpnameRoute>());
    taak.UitvoerSoort = g.soort;
    taak.OnderRegels = g.onder;
    taak.RegelsPerPagina = g.regelsPerPagina;
    for (int i = 0; i < g.koppen; ++i) taak.VoegKopToe("k");
    ASSERT_TRUE(taak.OpenOutput());
    EXPECT_EQ(taak.MaxopPagina(), g.verwacht) << int(g.soort) << " " << g.onder << " " << g.koppen;
    taak.SluitOutput();
  }
}

TEST_F(EngineTest, EmptyLinesAboveThatFillThePageLeaveRoomForTheHeadingAndALine) {
  for (std::uint8_t soort : {SoortPdf, SoortRtf}) {
    SetUp();
    taak.UitvoerSoort = soort;
    ZetUitvoerRoute(soort, route);
    taak.VoegKopToe("Kop");
    // Too many empty lines above are limited to the page less the output's reserve (4 for PDF, 8
    // for RTF), one heading line and one text line: 58 for PDF and 54 for RTF. INT_MAX gives the
    // same result.
    taak.BovenRegels = 1000;
    ASSERT_TRUE(taak.OpenOutput());
    EXPECT_EQ(taak.BovenRegelsOpPagina(), 64 - (soort == SoortRtf ? 8 : 4) - 1 - 1);
    taak.SluitOutput();
    taak.BovenRegels = 2147483647;
    ASSERT_TRUE(taak.OpenOutput());
    EXPECT_EQ(taak.BovenRegelsOpPagina(), 64 - (soort == SoortRtf ? 8 : 4) - 1 - 1);
    taak.SluitOutput();
  }
  SetUp();
  taak.VoegKopToe("Kop");
  taak.BovenRegels = 1000;
  ASSERT_TRUE(taak.BeginAfdruk());
  for (const auto& r : Regels(1, 3)) taak.PrintRegel(r);
  taak.LeegBuffer();
  taak.SluitAfdruk();
  int tekst = 0;
  for (const auto& pagina : route->Paginas()) {
    // No page grows past 64 lines, and all three text lines are still printed.
    EXPECT_LE(pagina.size(), 64u);
    for (const auto& r : pagina) tekst += r.rfind("Regel ", 0) == 0;
  }
  EXPECT_EQ(tekst, 3);
}

TEST_F(EngineTest, ARouteThatFailsAbortsTheJobAndReportsIt) {
  // The route fails at the third line sent: two lines are recorded and the count of lines sent is
  // 3.
  route->fautBijRegel = 3;
  taak.BovenRegels = 0;
  int nadien = 0;
  taak.DrukAf([&] {
    for (int i = 1; i <= 5; ++i) taak.PrintRegel("Regel " + std::to_string(i));
    taak.LeegBuffer();
    // The generator runs on; nothing more reaches the output.
    taak.PrintKop("Nog een kop");
    taak.LeegBufferEnPagina();
    ++nadien;
  });
  EXPECT_EQ(nadien, 1);
  EXPECT_EQ(route->regels.size(), 2u);
  EXPECT_EQ(route->verzonden, 3);
  // The job keeps the failure for its caller and shows nothing itself.
  EXPECT_TRUE(melding->getoond.empty());
  EXPECT_EQ(taak.Uitkomst().Reden(), "Fout in StuurNaarOutput: schijf vol");
  EXPECT_FALSE(taak.AfdrukBezig);
  EXPECT_TRUE(taak.AfdrukAfgebroken);
  // The next job starts clean.
  route->fautBijRegel = 0;
  // After a failure the next DrukAf clears AfdrukAfgebroken and prints again.
  taak.DrukAf([&] {
    taak.PrintRegel("weer");
    taak.LeegBuffer();
  });
  EXPECT_FALSE(taak.AfdrukAfgebroken);
  EXPECT_EQ(route->Paginas().back().back(), "weer");
}

TEST_F(EngineTest, AGeneratorThatRaisesStillClosesTheJob) {
  // The generator's exception leaves DrukAf only after the job and its route are closed.
  EXPECT_THROW(taak.DrukAf([&] { throw std::runtime_error("kapot"); }), std::runtime_error);
  EXPECT_FALSE(taak.AfdrukBezig);
  EXPECT_FALSE(route->open);
}

TEST_F(EngineTest, APrinterErrorEndsTheJobAndReachesTheCallerWithItsHelpContext) {
  try {
    // A printer error passes through with its message and help context intact, and the presenter
    // shows nothing.
    taak.DrukAf([&] { throw EPrinter("Papier op", 77); });
    ADD_FAILURE() << "the printer error did not reach the caller";
  } catch (const EPrinter& e) {
    EXPECT_STREQ(e.what(), "Papier op");
    EXPECT_EQ(e.HelpContext, 77);
  }
  EXPECT_TRUE(melding->getoond.empty());
  EXPECT_FALSE(taak.AfdrukBezig);
  EXPECT_FALSE(route->open);
}

TEST_F(EngineTest, HeadingsInsideTheTextAndPlainTextMode) {
  taak.BovenRegels = 0;
  taak.DrukAf([&] {
    taak.PrintKop("Hoofdstuk");
    taak.PrintSectieKop("");
    taak.LeegBuffer();
  });
  const std::string kop = taak.MargeTekst + B({0x1D, 2, 0x0E}) + "Hoofdstuk" + B({0x0F, 0x1C});
  EXPECT_EQ(route->regels, (std::vector<std::string>{"", KleineWitregelTekst, KleineWitregelTekst, kop,
                                                     KleineWitregelTekst, "", ""}));
  EXPECT_EQ(route->regels[3], taak.MargeTekst + B({0x1D, 2, 0x0E}) + "Hoofdstuk" + B({0x0F, 0x1C}));

  route->regels.clear();
  // In plain-text mode a section heading keeps its margin and is followed by a dashed line as long
  // as RegelLengte.
  taak.ZonderOpmaak = true;
  taak.DrukAf([&] {
    taak.PrintSectieKop("Sectie");
    taak.LeegBuffer();
  });
  ASSERT_EQ(route->regels.size(), 3u);
  EXPECT_EQ(route->regels[1], taak.MargeTekst + B({0x14, 2, 0x0E}) + "Sectie" + B({0x0F, 0x15}));
  EXPECT_EQ(route->regels[2], taak.MargeTekst + StreepVeld('-', taak.RegelLengte));
}

TEST_F(EngineTest, AnAbortedJobWritesNothingMore) {
  ASSERT_TRUE(taak.BeginAfdruk());
  taak.PrintRegel("een");
  taak.LeegBuffer();
  // After the abort, neither printing nor a page end reaches the route; the page holds only "een".
  taak.AfbrekenAfdruk();
  taak.PrintRegel("twee");
  taak.LeegBufferEnPagina();
  taak.SluitAfdruk();
  const auto p = route->Paginas();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0], Plus(kVierLeeg, {"een"}));
}

}  // namespace
}  // namespace vyn
