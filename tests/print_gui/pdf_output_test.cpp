#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <sys/stat.h>

#include <filesystem>

#include "print/print_test_support.h"
#include "support/fake_presenter.h"
#include "support/foreign_holder.h"
#include "support/foreign_link.h"
#include "support/group_share.h"
#include "support/umask.h"
#include "support/test_env.h"
#include "tools/controls/screen_print.h"
#include "tools/print/gui/canvas_output.h"
#include "tools/print/gui/print_questions.h"

namespace vyn {
namespace {

// The text of a PDF as poppler reads it (layout kept).
std::string PdfTekst(const std::string& bestand) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(bestand), "-"});
  if (!p.waitForFinished(test::kProcesGrensMs)) return "<pdftotext faalde>";
  return p.readAllStandardOutput().toStdString();
}

// Page 1 of a PDF as an image (pdftoppm), kept in the build folder to look at.
QImage PdfPagina(const std::string& bestand, const std::string& naam) {
  const std::string png = std::filesystem::current_path() / ("print_" + naam);
  QProcess p;
  p.start("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", QString::fromStdString(bestand),
                       QString::fromStdString(png)});
  p.waitForFinished(test::kProcesGrensMs);
  return QImage(QString::fromStdString(png + ".png"));
}

// A printer service that prints into a PDF file.
class TPdfPrinterDienst : public IPrinterDienst {
 public:
  explicit TPdfPrinterDienst(const std::string& bestand) : writer_(QString::fromStdString(bestand)) {
    writer_.setResolution(300);
  }
  std::string Naam() override { return "Testprinter"; }
  QPaintDevice& Apparaat() override { return writer_; }

 private:
  QPdfWriter writer_;
};

class PdfTest : public ::testing::Test {
 protected:
  TAfdrukTaak taak;
  void SetUp() override {
    test::ZetBeginStaat();
    InstalleerApparaatUitvoer();
    taak.UitvoerSoort = SoortPdf;
    taak.UitvoerBestand = map.file("Jansen Aangiftebiljet.pdf");
    taak.MargeTekst = std::string(8, ' ');
  }
  void TearDown() override { test::ZetBeginStaat(); }

  void Generator() {
    taak.PrintKop("SCHENKBELASTING 2021");
    taak.PrintRegel("Naam_Jansen");
    taak.PrintGearceerdBedrag("3d Geldbedrag", 67, 25000);
    taak.PrintLabelTekst("1a Is de ontvanger een instelling?", taak.JaNeeVeld(false), 45);
    taak.PrintRegel(taak.StreepRegelTekst());
    taak.PrintRegel(std::string(66, ' ') + RekenStreepTekst('+', 11));
    taak.PrintRegel(std::string(66, ' ') + StreepVeld(taak.OnderGetalTeken, 11));
    taak.LeegBuffer();
  }

  // A printer job after this one reaches the printer: nothing of a PDF job
  // that did not start is left in its way.
  void DePrinterDruktAf() {
    const std::string bestand = map.file("printer.pdf");
    {
      auto oud = ZetPrinterDienst(std::make_shared<TPdfPrinterDienst>(bestand));
      TAfdrukTaak printer;
      printer.UitvoerSoort = SoortPrinter;
      printer.DrukAf([&] {
        printer.PrintRegel("Naar de printer");
        printer.LeegBuffer();
      });
      EXPECT_TRUE(printer.Uitkomst()) << printer.Uitkomst().Reden();
      ZetPrinterDienst(oud);
    }
    EXPECT_NE(PdfTekst(bestand).find("Naar de printer"), std::string::npos);
    std::filesystem::remove(bestand);
  }

  test::TempDir map;
  test::ScopedFakePresenter melding;
};

TEST_F(PdfTest, AJobBecomesAPdfThatReadsBack) {
  taak.DrukAf([&] { Generator(); });
  EXPECT_TRUE(melding->getoond.empty()) << melding->getoond[0].tekst;
  ASSERT_TRUE(std::filesystem::exists(taak.UitvoerBestand));
  const std::string tekst = PdfTekst(taak.UitvoerBestand);
  EXPECT_NE(tekst.find("SCHENKBELASTING 2021"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("Naam Jansen"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("25.000"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("Nee"), std::string::npos) << tekst;
  // Nothing of the temporary file is left beside it.
  int bestanden = 0;
  for (const auto& e : std::filesystem::directory_iterator(map.path())) bestanden += e.is_regular_file();
  EXPECT_EQ(bestanden, 1);

  // The shaded answer is grey behind black text; the page is otherwise white.
  const QImage pagina = PdfPagina(taak.UitvoerBestand, "pdf_pagina");
  ASSERT_FALSE(pagina.isNull());
  int grijs = 0;
  for (int y = 0; y < pagina.height() / 3; ++y)
    for (int x = 0; x < pagina.width(); ++x)
      if (qGray(pagina.pixel(x, y)) == 224) ++grijs;
  EXPECT_GT(grijs, 500);
}

// A section heading is its title, blanks up to the width and "_." in the
// underlined heading font: one underline runs from the title through the
// blanks to the closing dot, as an RTF reader draws it, so no dot stands alone.
TEST_F(PdfTest, ASectionHeadingIsUnderlinedThroughToItsDot) {
  std::string titel = "1 _Gegevens ontvanger";
  titel.append(81 - titel.size(), ' ');
  taak.DrukAf([&] {
    taak.PrintSectieKop(titel + "_.");
    taak.LeegBuffer();
  });
  ASSERT_TRUE(taak.Uitkomst()) << taak.Uitkomst().Reden();
  ASSERT_TRUE(taak.Kop2Font.Onderstreept);
  const QImage pagina = PdfPagina(taak.UitvoerBestand, "sectiekop");
  ASSERT_FALSE(pagina.isNull());
  // The ink of the heading from its left to its right, and the longest dark
  // run in one row: the underline.
  int links = pagina.width(), rechts = -1, langste = 0;
  for (int y = 0; y < pagina.height(); ++y) {
    int run = 0;
    for (int x = 0; x < pagina.width(); ++x) {
      if (qGray(pagina.pixel(x, y)) < 128) {
        links = std::min(links, x);
        rechts = std::max(rechts, x);
        langste = std::max(langste, ++run);
      } else {
        run = 0;
      }
    }
  }
  ASSERT_GT(rechts, links) << "nothing printed";
  EXPECT_GE(langste, rechts - links + 1 - 2) << "underline of " << langste << " pixels under a heading from x " << links
                                            << " to " << rechts;
}

TEST_F(PdfTest, AnExistingFileIsKeptUnlessTheUserAgrees) {
  taak.Vragen = GebruikersAfdrukVragen();
  test::WriteFileBytes(taak.UitvoerBestand, "oud");
  melding->antwoorden = {mrNo};
  EXPECT_FALSE(taak.BeginAfdruk());
  EXPECT_EQ(test::ReadFileBytes(taak.UitvoerBestand), "oud");
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst, "Het Pdf-bestand is al aanwezig: \r\n" + taak.UitvoerBestand +
                                           "\r\nWilt u dit bestand overschrijven? ");

  melding->antwoorden = {mrYes};
  taak.DrukAf([&] { Generator(); });
  EXPECT_NE(PdfTekst(taak.UitvoerBestand).find("Naam Jansen"), std::string::npos);
}

TEST_F(PdfTest, AJobWithoutAFileNameWritesNothing) {
  taak.UitvoerBestand = "  ";
  EXPECT_FALSE(taak.BeginAfdruk());
  EXPECT_TRUE(melding->getoond.empty());
  EXPECT_EQ(taak.Uitkomst().Reden(), "Fout bij TVynPdfWriter.StartPdfPrinter:\r\nfilenaam niet opgegeven");
  EXPECT_FALSE(taak.AfdrukBezig);
  EXPECT_TRUE(std::filesystem::is_empty(map.path()));
  DePrinterDruktAf();
}

TEST_F(PdfTest, AFileUnderARegularFileIsAFailureNamingIt) {
  const std::string gewoon = map.file("gewoon");
  test::WriteFileBytes(gewoon, "inhoud");
  taak.UitvoerBestand = gewoon + "/x.pdf";
  taak.DrukAf([&] { Generator(); });
  EXPECT_FALSE(taak.Uitkomst().Gelukt());
  EXPECT_EQ(taak.Uitkomst().Reden().rfind("Fout bij TVynPdfWriter.StartPdfPrinter:\r\n", 0), 0u);
  EXPECT_NE(taak.Uitkomst().Reden().find(gewoon), std::string::npos) << taak.Uitkomst().Reden();
  EXPECT_TRUE(melding->getoond.empty());
  EXPECT_FALSE(taak.AfdrukBezig);
  EXPECT_EQ(test::ReadFileBytes(gewoon), "inhoud");
  DePrinterDruktAf();
}

// A PDF at a link another account could have put is refused before anything
// is asked, naming the file and the reason; nothing is written through the
// link, nor is the link taken away. At the user's own link the job is done.
TEST_F(PdfTest, NeverWrittenThroughAnotherAccountsLink) {
  taak.Vragen = GebruikersAfdrukVragen();
  for (const test::TKoppelingGeval& g : test::KoppelingGevallen) {
    SCOPED_TRACE(g.wat);
    test::TempDir d;
    test::TKoppelingOpNaam link(d, "uit.pdf", g.modus);
    taak.UitvoerBestand = link.Link();
    melding->getoond.clear();
    melding->antwoorden = {mrYes};
    taak.DrukAf([&] { Generator(); });
    if (g.gevolgd) {
      EXPECT_TRUE(taak.Uitkomst().Gelukt()) << taak.Uitkomst().Reden();
      EXPECT_NE(PdfTekst(link.Link()).find("Naam Jansen"), std::string::npos);
      continue;
    }
    EXPECT_EQ(taak.Uitkomst().Reden(), "Bestand niet aangemaakt: \r\n" + link.Link() + "\r\n" + test::KoppelingReden);
    EXPECT_TRUE(melding->getoond.empty());
    EXPECT_FALSE(taak.AfdrukBezig);
    EXPECT_TRUE(link.IsNogKoppeling());
    EXPECT_EQ(link.DoelInhoud(), "van elders\n");
  }
  DePrinterDruktAf();
}

// The PDF is written only into a file the job has just made: another
// account's file at the name an earlier version wrote through first, made
// before us, held open and locked, gets none of it and holds nothing up.
TEST_F(PdfTest, AnotherAccountsFileBesideThePdfGetsNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  test::TempDir d;
  const test::TGroepsMap share(d.path());
  ASSERT_TRUE(share.Klaar()) << share.Reden();
  test::TVreemdeHouder ander({share.Gedeeld(".rapport.pdf.opslaan")});
  ASSERT_TRUE(ander.Klaar());
  const test::TUmask masker(077);
  taak.UitvoerBestand = share.Gedeeld("rapport.pdf");
  taak.DrukAf([&] { Generator(); });
  EXPECT_TRUE(taak.Uitkomst().Gelukt()) << taak.Uitkomst().Reden();
  EXPECT_NE(PdfTekst(taak.UitvoerBestand).find("Naam Jansen"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::lstat(taak.UitvoerBestand.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(ander.Inhoud(), ander.Leeg());
  DePrinterDruktAf();
}

// The font question of the print dialog's jobs: OK prints with the
// replacement, Cancel starts nothing.
TEST_F(PdfTest, AMissingFontIsAskedAndTheAnswerDecides) {
  auto meting = std::make_shared<test::TVasteMeting>();
  meting->lettertypen = {"DejaVu Sans"};
  ZetPrinterMeting(meting);
  taak.Vragen = GebruikersAfdrukVragen();
  const std::string vraag =
      "Het gekozen lettertype Arial is niet beschikbaar. \r\nAls lettertype wordt gebruikt DejaVu Sans";

  melding->antwoorden = {mrCancel};
  EXPECT_FALSE(taak.BeginAfdruk());
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst, vraag);
  EXPECT_EQ(melding->getoond[0].knoppen, mbOKCancel);
  EXPECT_TRUE(taak.Uitkomst().Gelukt());
  EXPECT_FALSE(std::filesystem::exists(taak.UitvoerBestand));

  melding->antwoorden = {mrOk};
  taak.DrukAf([&] { Generator(); });
  ASSERT_EQ(melding->getoond.size(), 2u);
  EXPECT_EQ(melding->getoond[1].tekst, vraag);
  EXPECT_EQ(taak.StandaardFont.Naam, "DejaVu Sans");
  EXPECT_TRUE(taak.Uitkomst().Gelukt()) << taak.Uitkomst().Reden();
  EXPECT_NE(PdfTekst(taak.UitvoerBestand).find("SCHENKBELASTING 2021"), std::string::npos);
}

TEST_F(PdfTest, AFailedJobLeavesNoHalfFile) {
  taak.DrukAf([&] {
    taak.PrintRegel("een");
    taak.LeegBuffer();
    // A line the writer cannot handle ends the job.
    taak.AfbrekenAfdruk();
    taak.PrintRegel("twee");
    taak.LeegBuffer();
  });
  EXPECT_FALSE(std::filesystem::exists(taak.UitvoerBestand));
  EXPECT_TRUE(std::filesystem::is_empty(map.path()));
}

TEST_F(PdfTest, PagesAreMeasuredOnThePdfWriter) {
  taak.DrukAf([&] {
    for (int i = 1; i <= 200; ++i) taak.PrintRegel("Regel " + std::to_string(i));
    taak.LeegBuffer();
  });
  // A4 at 600 dpi within margins of 100 dots.
  EXPECT_EQ(taak.XMargeTwips, 240);
  EXPECT_EQ(taak.YMargeTwips, 240);
  EXPECT_GT(taak.RegelsPerPagina, 50);
  const std::string tekst = PdfTekst(taak.UitvoerBestand);
  EXPECT_NE(tekst.find("Regel 200"), std::string::npos);
  EXPECT_GE(std::count(tekst.begin(), tekst.end(), '\f'), 3);
}

TEST_F(PdfTest, ThePrinterRouteDrawsOnThePrinterService) {
  const std::string bestand = map.file("printer.pdf");
  {
    auto oud = ZetPrinterDienst(std::make_shared<TPdfPrinterDienst>(bestand));
    taak.UitvoerSoort = SoortPrinter;
    taak.DrukAf([&] {
      for (int i = 1; i <= 120; ++i) taak.PrintRegel("Regel_" + std::to_string(i));
      taak.LeegBuffer();
    });
    ZetPrinterDienst(oud);
  }
  EXPECT_TRUE(melding->getoond.empty());
  const std::string tekst = PdfTekst(bestand);
  std::size_t regels = 0;
  for (std::size_t p = tekst.find("Regel"); p != std::string::npos; p = tekst.find("Regel", p + 1)) ++regels;
  EXPECT_EQ(regels, 120u);
  EXPECT_NE(tekst.find("120"), std::string::npos);
  EXPECT_GE(std::count(tekst.begin(), tekst.end(), '\f'), 2);
}

TEST(Lettertypen, TheStandInsAnswerToTheSettingsNames) {
  auto lijst = MaakStandaardPrinterMeting()->Lettertypen();
  EXPECT_NE(std::find(lijst.begin(), lijst.end(), "Arial"), lijst.end());
  EXPECT_NE(std::find(lijst.begin(), lijst.end(), "Courier New"), lijst.end());
  EXPECT_TRUE(std::is_sorted(lijst.begin(), lijst.end()));
  // So the default font asks nothing.
  test::ScopedFakePresenter melding;
  std::string naam = "Arial";
  EXPECT_TRUE(ControleerLettertype(lijst, naam, AfdrukInstellingen.HetFont, &VraagAnderLettertype));
  EXPECT_EQ(naam, "Arial");
  EXPECT_TRUE(melding->getoond.empty());
}

}  // namespace
}  // namespace vyn
