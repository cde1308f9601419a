/*
 * Tests the RTF print path of the GUI print tool: parsing page lists, swapping highlight control
 * words, the pause after printing, and printing an RTF document to PDF and to an image. The
 * printing tests first run an engine print job to an RTF file and read it back. They then render
 * that document and check the result, either by extracting page text with pdftotext or by counting
 * dark pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <filesystem>

#include "print/print_test_support.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/print/gui/rtf_print.h"

namespace vyn {
namespace {

// Runs pdftotext with the same first and last page and its output on standard output; the result
// is empty when the page does not exist or the process fails or exceeds test::kProcesGrensMs.
std::string PdfPaginaTekst(const std::string& bestand, int pagina) {
  QProcess p;
  p.start("pdftotext", {"-f", QString::number(pagina), "-l", QString::number(pagina), QString::fromStdString(bestand),
                        "-"});
  p.waitForFinished(test::kProcesGrensMs);
  return p.readAllStandardOutput().toStdString();
}

TEST(PaginaLijst, PagesAndRangesSeparatedByCommas) {
  // The cases cover spaces around numbers and dashes, a descending range, an empty list, page
  // zero, an empty item, an open range, a letter and a double range.
  struct Geval {
    std::string lijst;
    bool ok;
    std::vector<int> paginas;
  } gevallen[] = {
      {"1,3-5,8,9", true, {1, 3, 4, 5, 8, 9}},
      {" 2 , 4 - 5 ", true, {2, 4, 5}},
      {"7", true, {7}},
      {"5-3", false, {}},
      {"", false, {}},
      {"0", false, {}},
      {"1,,2", false, {}},
      {"3-", false, {}},
      {"a", false, {}},
      {"1-2-3", false, {}},
  };
  for (const auto& g : gevallen) {
    // Each case starts from a non-empty list, so a failed parse must leave it empty and a
    // successful one must replace the earlier contents rather than append to them.
    std::vector<int> p{99};
    EXPECT_EQ(LeesPaginaLijst(g.lijst, p), g.ok) << g.lijst;
    EXPECT_EQ(p, g.paginas) << g.lijst;
  }
  EXPECT_EQ(OngeldigePaginaLijstTekst("5-3"), "Ongeldige paginalijst: 5-3");
}

TEST(MarkeringCodes, OnlyWholeControlWordsChange) {
  // Only complete \cb words may switch: \cbpat keeps its name, an escaped backslash before cb is
  // literal text, and the \'80 escape is left alone.
  std::vector<std::string> regels = {"{\\highlight3\\cb3 Nee\\cb0}", "\\cbpat3 \\highlight1 x", "tekst \\\\cb3 blijft",
                                     "\\'80 100"};
  // With false each \cbN becomes \highlightN, so the first line ends with two \highlight3 codes;
  // true turns every \highlight back into \cb.
  ZetMarkeringCodes(regels, false);
  EXPECT_EQ(regels, (std::vector<std::string>{"{\\highlight3\\highlight3 Nee\\highlight0}", "\\cbpat3 \\highlight1 x",
                                              "tekst \\\\cb3 blijft", "\\'80 100"}));
  ZetMarkeringCodes(regels, true);
  EXPECT_EQ(regels, (std::vector<std::string>{"{\\cb3\\cb3 Nee\\cb0}", "\\cbpat3 \\cb1 x", "tekst \\\\cb3 blijft",
                                              "\\'80 100"}));
}

TEST(PrintPauze, ADocumentWithAEuroSignWaitsForItsSize) {
  std::string groot = "{\\rtf1 \\'80 ";
  // Padded with x's to exactly 12000 bytes, keeping one byte for the closing brace.
  groot += std::string(12000 - groot.size() - 1, 'x') + "}";
  ASSERT_EQ(groot.size(), 12000u);
  // With the escape, the doubled pause is twice the size (12000 gives 24000), and a short document
  // still gets 20000; without the escape, even 12000 bytes give only 200.
  EXPECT_EQ(2 * RtfPrintPauze(groot), 24000);
  EXPECT_EQ(2 * RtfPrintPauze("{\\rtf1 \\'80}"), 20000);
  EXPECT_EQ(2 * RtfPrintPauze("{\\rtf1 " + std::string(12000, 'x') + "}"), 200);
}

// An engine job as RTF, read back: the document the editor would print.
TRtfDocument EngineDocument(const test::TempDir& map, int regels) {
  // The state is reset before and after the job so it starts clean and later code does not inherit
  // its printer measurement or output route.
  test::ZetBeginStaat();
  TAfdrukTaak taak;
  test::ScopedFakePresenter melding;
  // A fixed printer measurement keeps line and page breaks independent of the machine.
  ZetPrinterMeting(std::make_shared<test::TVasteMeting>());
  taak.Wysiwyg = false;
  taak.MargeTekst = std::string(8, ' ');
  taak.UitvoerSoort = SoortRtf;
  taak.UitvoerBestand = map.file("job.rtf");
  // If the job writes nothing, the read below fails instead of returning an earlier run's file.
  std::filesystem::remove(taak.UitvoerBestand);
  taak.VoegKopToe("Berekening_Pagina ###");
  taak.DrukAf([&] {
    taak.PrintRegel(taak.StreepRegelTekst());
    for (int i = 1; i <= regels; ++i) taak.PrintRegel("Regel_" + std::to_string(i));
    taak.LeegBuffer();
  });
  test::ZetBeginStaat();
  auto gelezen = LeesRtfBestand(map.file("job.rtf"));
  EXPECT_TRUE(gelezen) << gelezen.Reden();
  return gelezen ? gelezen.Waarde() : TRtfDocument{};
}

TEST(RtfAfdruk, PagesWithTheHeaderAndItsPageNumber) {
  test::TempDir map;
  const TRtfDocument d = EngineDocument(map, 120);
  // The check on page 2 needs at least two pages.
  ASSERT_GE(RtfPaginaAantal(d), 2);
  const std::string pdf = map.file("afdruk.pdf");
  {
    QPdfWriter w(QString::fromStdString(pdf));
    w.setResolution(300);
    // With false the header is left off page 1 and every page is printed, so the count returned
    // equals the document's page count.
    EXPECT_EQ(DrukRtfDocument(d, w, "Berekening", false), RtfPaginaAantal(d));
  }
  const std::string een = PdfPaginaTekst(pdf, 1);
  const std::string twee = PdfPaginaTekst(pdf, 2);
  EXPECT_EQ(een.find("Pagina"), std::string::npos) << een;
  EXPECT_NE(een.find("Regel"), std::string::npos) << een;
  EXPECT_NE(twee.find("Pagina"), std::string::npos) << twee;
  EXPECT_NE(twee.find("2"), std::string::npos);

  // With the header on all pages and a page list of page 2 only.
  const std::string enkel = map.file("enkel.pdf");
  {
    QPdfWriter w(QString::fromStdString(enkel));
    std::vector<int> lijst;
    ASSERT_TRUE(LeesPaginaLijst("2", lijst));
    // Only page 2 is printed and it becomes the PDF's first page, so pdftotext finds nothing on a
    // second page.
    EXPECT_EQ(DrukRtfDocument(d, w, "Berekening", true, lijst), 1);
  }
  EXPECT_NE(PdfPaginaTekst(enkel, 1).find("Pagina"), std::string::npos);
  EXPECT_TRUE(PdfPaginaTekst(enkel, 2).empty());
}

TEST(RtfAfdruk, TheRuleLineIsDrawnOverItsSpan) {
  test::TempDir map;
  const TRtfDocument d = EngineDocument(map, 0);
  QImage beeld(827, 1169, QImage::Format_RGB32);  // A4 at 100 dpi
  // 3937 dots per metre is 100 dpi.
  beeld.setDotsPerMeterX(3937);
  beeld.setDotsPerMeterY(3937);
  beeld.fill(Qt::white);
  EXPECT_EQ(DrukRtfDocument(d, beeld, "Regel", true), 1);
  beeld.save("print_rtf_streep.png");
  // A twip is 1/1440 inch, so at 100 dpi a position x maps to x*100/1440 pixels; for example, a
  // 1440-twip margin gives a span from 100 to 716.
  const int links = d.MargeLinks * 100 / 1440;
  const int rechts = (d.MargeLinks + 8880) * 100 / 1440;
  int beste = 0;
  // Only the top third is searched, where the rule printed first must fall, and some row must be
  // dark over at least 90 % of the span.
  for (int y = 0; y < beeld.height() / 3; ++y) {
    int donker = 0;
    for (int x = links; x < rechts; ++x) donker += qGray(beeld.pixel(x, y)) < 128;
    beste = std::max(beste, donker);
  }
  EXPECT_GE(beste, (rechts - links) * 9 / 10);
}

}  // namespace
}  // namespace vyn
