/*
 * Checks the printout of the return's earlier-gift records made by DrukHistorie. The fixture fills
 * record slots and runs the printout on a recording PDF route. It reads back the visible lines,
 * with each field's columns. The tests check which records print and in what order, the heading
 * and rule, and that dates start and amounts end at fixed columns. One test prints a 40-character
 * description straight to PDF and through an RTF file that is read back and printed again, then
 * compares what pdftotext shows on both routes.
 */
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QProcess>
#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/printouts/printouts.h"
#include "app/return/aangifte.h"
#include "tools/print/gui/canvas_output.h"
#include "tools/print/print_job.h"
#include "app/return/return_data.h"
#include "printouts/printout_support.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/print/rtf_document.h"
#include "tools/print/gui/rtf_print.h"

namespace vyn {
namespace {

using test::Woorden;

class EarlierGiftsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ZetBeginStaat();
    aangifte.Wis();
    route = std::make_shared<test::TOpnameRoute>();
    // PDF jobs now go to the recording route, which is what Regels reads back; without this call
    // there would be nothing to read.
    ZetUitvoerRoute(SoortPdf, route);
  }
  void TearDown() override { test::ZetBeginStaat(); }
  // Dates are given as DDMMYYYY and appear on the printout as DD-MM-YYYY, e.g. "15032020" prints
  // as 15-03-2020.
  void Zet(int slot, const std::string& omschrijving, const std::string& datum, int waarde, int belasting) {
    auto r = aangifte.EerdereSchenkingen.Record(slot);
    r.Omschrijving1() = omschrijving;
    r.SchenkDatum() = datum;
    r.Waarde() = waarde;
    r.GehevenBelasting() = belasting;
  }
  // The visible lines after the page heading, empty lines left out.
  std::vector<test::TRegel> Regels() {
    TAfdrukTaak taak(SoortPdf);
    DrukHistorie(aangifte, taak);
    std::vector<test::TRegel> uit;
    // The margin width comes from the job's MargeTekst, so field columns are counted from the
    // printout's left edge. Blank lines are dropped, so indices count only lines with text.
    for (const auto& r : test::AlleRegels(test::LeesPaginas(*route, static_cast<int>(taak.MargeTekst.size()))))
      if (!r.tekst.empty()) uit.push_back(r);
    return uit;
  }
  std::shared_ptr<test::TOpnameRoute> route;
  TAangifte aangifte;
  test::ScopedFakePresenter melding;
};

TEST_F(EarlierGiftsTest, PresentRecordsPrintInSlotOrderWithTheirColumns) {
  Zet(1, "Geld", "15032020", 10000, 0);
  // Slot 2 has no date and is absent from the five expected lines: title, header, rule, then slots
  // 1 and 3.
  Zet(2, "Leeg", "", 5000, 0);
  Zet(3, "Schenking auto", "01022021", 20000, 1339);
  const auto r = Regels();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].tekst, "Lijst van eerder gedane schenkingen");
  EXPECT_EQ(Woorden(r[1].tekst), "Schenking Datum Waarde Belast");
  // The rule line is nothing but dashes, so find_first_not_of finds nothing.
  EXPECT_EQ(r[2].tekst.find_first_not_of('-'), std::string::npos);
  // Woorden collapses blank runs, so each amount is compared with its single currency byte in
  // front.
  EXPECT_EQ(Woorden(r[3].tekst), "Geld 15-03-2020 \x80 10.000 \x80 0");
  EXPECT_EQ(Woorden(r[4].tekst), "Schenking auto 01-02-2021 \x80 20.000 \x80 1.339");
  const auto* datum = r[4].Veld("01-02-2021");
  ASSERT_NE(datum, nullptr);
  // Dates begin at column 41, values end at 65 and the tax ends at 77, the rule's length.
  EXPECT_EQ(datum->begin, 41);
  EXPECT_EQ(r[4].Veld("20.000")->eind, 65);
  EXPECT_EQ(r[4].Veld("1.339")->eind, 77);
  // The headings stand over their columns; nothing passes the rule's end.
  EXPECT_EQ(r[1].Veld("Datum")->begin, 41);
  EXPECT_EQ(r[1].Veld("Waarde")->eind, 65);
  EXPECT_EQ(r[1].Veld("Belast")->eind, 77);
  EXPECT_EQ(r[2].tekst.size(), 77u);
}

// The description field holds 40 characters, its column 38: the longer part goes below, so
// the date and amounts keep their columns.
TEST_F(EarlierGiftsTest, AFullDescriptionKeepsTheDateAndAmountColumns) {
  // Exactly 38 characters, so it fits its column with nothing wrapped.
  Zet(1, "SCHENKING VAN HET VAKANTIEHUIS AAN ZEE", "01022021", 20000, 1339);  // 38 with blanks
  Zet(2, std::string(40, 'W'), "15032020", 10000, 0);
  Zet(3, "LENING KWIJTGESCHOLDEN IN HET JAAR 2020", "01042020", 5000, 0);
  const auto r = Regels();
  ASSERT_EQ(r.size(), 8u);
  const struct {
    std::size_t regel;
    const char* omschrijving;
    const char* datum;
    const char* waarde;
  } rijen[] = {{3, "SCHENKING VAN HET VAKANTIEHUIS AAN ZEE", "01-02-2021", "20.000"},
               {4, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "15-03-2020", "10.000"},
               {6, "LENING KWIJTGESCHOLDEN IN HET JAAR", "01-04-2020", "5.000"}};
  for (const auto& x : rijen) {
    SCOPED_TRACE(x.omschrijving);
    // rfind with position 0 only matches at the start, so this is a starts-with check.
    EXPECT_EQ(r[x.regel].tekst.rfind(x.omschrijving, 0), 0u) << r[x.regel].tekst;
    ASSERT_NE(r[x.regel].Veld(x.datum), nullptr) << r[x.regel].tekst;
    EXPECT_EQ(r[x.regel].Veld(x.datum)->begin, 41);
    EXPECT_EQ(r[x.regel].Veld(x.waarde)->eind, 65);
  }
  EXPECT_EQ(Woorden(r[5].tekst), "WW");
  EXPECT_EQ(Woorden(r[7].tekst), "2020");
}

// What a PDF shows, line by line, as pdftotext lays it out.
std::vector<std::string> PdfRegels(const std::string& pdf) {
  QProcess p;
  // With "-" as the output file, pdftotext writes the laid-out text to standard output, which is
  // read below.
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  EXPECT_TRUE(p.waitForFinished(test::kProcesGrensMs));
  std::vector<std::string> regels;
  for (const QString& r : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) regels.push_back(r.toStdString());
  return regels;
}

// On paper, through PDF and through the RTF route (read back and printed as the editor
// window prints it), the description's line holds its date and amounts after it.
TEST(EarlierGiftsOutput, AFortyCharacterDescriptionOnEveryRoute) {
  test::ZetBeginStaat();
  test::TempDir map;
  test::ScopedFakePresenter melding;
  auto aangiftePtr = std::make_unique<TAangifte>();
  TAangifte& aangifte = *aangiftePtr;
  aangifte.Wis();
  const std::string omschrijving = "SCHENKING AANDELEN FAMILIEBEDRIJF BVBVBV";
  ASSERT_EQ(omschrijving.size(), 40u);
  auto r = aangifte.EerdereSchenkingen.Record(1);
  r.Omschrijving1() = omschrijving;
  r.SchenkDatum() = "01022021";
  r.Waarde() = 120000;
  r.GehevenBelasting() = 7339;

  InstalleerApparaatUitvoer();
  std::string UitvoerBestand = map.file("historie.pdf");
  {
    TAfdrukTaak taak(SoortPdf, UitvoerBestand);
    DrukHistorie(aangifte, taak);
  }
  const std::vector<std::string> pdf = PdfRegels(UitvoerBestand);

  UitvoerBestand = map.file("historie.rtf");
  {
    TAfdrukTaak taak(SoortRtf, UitvoerBestand);
    DrukHistorie(aangifte, taak);
  }
  const auto gelezen = LeesRtfBestand(UitvoerBestand);
  ASSERT_TRUE(gelezen) << gelezen.Reden();
  const TRtfDocument& document = gelezen.Waarde();
  const std::string rtfPdf = map.file("historie-rtf.pdf");
  {
    // Scoped so the writer is gone before pdftotext reads the file.
    QPdfWriter schrijver(QString::fromStdString(rtfPdf));
    DrukRtfDocument(document, schrijver, "Historie", true);
  }
  const std::vector<std::string> rtf = PdfRegels(rtfPdf);
  EXPECT_TRUE(melding->getoond.empty()) << melding->getoond[0].tekst;

  for (const auto& [route, regels] : {std::pair{"pdf", pdf}, std::pair{"rtf", rtf}}) {
    SCOPED_TRACE(route);
    const auto regel = std::find_if(regels.begin(), regels.end(), [](const std::string& t) {
      return t.find("SCHENKING AANDELEN FAMILIEBEDRIJF") != std::string::npos;
    });
    ASSERT_NE(regel, regels.end());
    std::istringstream woorden(*regel);
    std::vector<std::string> w{std::istream_iterator<std::string>(woorden), {}};
    // pdftotext gives the currency sign as a separate word. Removing it leaves the date and the
    // two amounts as the last three words.
    w.erase(std::remove(w.begin(), w.end(), "\u20ac"), w.end());  // the currency signs
    // The description's words, whole, then the date and the two amounts.
    ASSERT_GE(w.size(), 6u) << *regel;
    EXPECT_EQ(w[0] + " " + w[1] + " " + w[2], "SCHENKING AANDELEN FAMILIEBEDRIJF") << *regel;
    EXPECT_EQ(w[w.size() - 3], "01-02-2021") << *regel;
    // find, not equality, so a sign attached to the number still matches.
    EXPECT_NE(w[w.size() - 2].find("120.000"), std::string::npos) << *regel;
    EXPECT_NE(w.back().find("7.339"), std::string::npos) << *regel;
    // Nothing of the description is lost: its last word follows on its own line.
    ASSERT_NE(regel + 1, regels.end());
    // The 40 characters are 33 for the first three words plus " BVBVBV". That exceeds the
    // 38-character column, so BVBVBV must appear on a later line.
    EXPECT_NE(std::find_if(regel + 1, regels.end(),
                           [](const std::string& t) { return t.find("BVBVBV") != std::string::npos; }),
              regels.end());
  }
  test::ZetBeginStaat();
}

TEST_F(EarlierGiftsTest, WithoutRecordsOnlyTitleHeaderAndRule) {
  Zet(4, "Alleen omschrijving", "", 0, 0);
  // A description with no date and zero amounts prints no row, leaving only title, header and
  // rule.
  EXPECT_EQ(Regels().size(), 3u);
}

}  // namespace
}  // namespace vyn
