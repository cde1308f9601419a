// The PDF reference viewer on a hand-made three-page PDF with a named
// destination and a two-level outline, stored scrambled as the maker ships it.
#include "tools/services/pdf_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QLabel>
#include <QPrinter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QLineEdit>

#include "screens/screens_fixture.h"
#include "support/fake_presenter.h"
#include "support/mini_pdf.h"
#include "support/test_env.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/screen_print.h"
#include "tools/services/pdf_viewer.h"
#include "tools/services/scrambler.h"

namespace vyn {
namespace {

// Wraps content in a stream object whose /Length is the content's byte count, so "BT ET" gives "<<
// /Length 5 >>"; the newline before "endstream" is not counted.
std::string Stroom(const std::string& inhoud) {
  return "<< /Length " + std::to_string(inhoud.size()) + " >>\nstream\n" + inhoud + "\nendstream";
}

// The named destination SE101 points at object 4, the second page, so opening that topic lands on
// page 2; "Artikel 33" appears on pages 2 and 3, which the search test needs for a second hit.
std::string Almanak() {
  // Every page uses font object 6 as /F1 and a letter-size MediaBox, and takes the object number
  // of its own content stream.
  auto pagina = [](int inhoud) {
    return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 6 0 R >> >> /Contents " +
           std::to_string(inhoud) + " 0 R >>";
  };
  // The outline titles carry a tab, outer spaces and an escaped byte, so that the tree shows
  // cleaned titles while OverzichtTitels keeps the raw ones.
  return test::MaakPdf({
      "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 10 0 R >> /Outlines 11 0 R >>",  // 1
      "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",                           // 2
      pagina(7), pagina(8), pagina(9),                                                     // 3-5
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",                            // 6
      Stroom("BT /F1 24 Tf 72 700 Td (Inleiding) Tj ET"),                                  // 7
      Stroom("BT /F1 24 Tf 72 700 Td (Artikel 33) Tj 0 -100 Td (Vrijstelling) Tj ET"),     // 8
      Stroom("BT /F1 24 Tf 72 700 Td (Slot over Artikel 33) Tj ET"),                       // 9
      "<< /Names [(SE101) [4 0 R /XYZ 0 792 0]] >>",                                       // 10
      "<< /Type /Outlines /First 12 0 R /Last 13 0 R /Count 3 >>",                         // 11
      "<< /Title (Hoofdstuk\t1) /Parent 11 0 R /Next 13 0 R /First 14 0 R /Last 14 0 R /Count 1 "
      "/Dest [3 0 R /XYZ 0 792 0] >>",                                                     // 12
      "<< /Title (  Hoofdstuk 2 ) /Parent 11 0 R /Prev 12 0 R /Dest [5 0 R /XYZ 0 792 0] >>",  // 13
      "<< /Title (Artikel 33 \\205 vrijstelling) /Parent 12 0 R /Dest [4 0 R /XYZ 0 792 0] >>",  // 14
  });
}

// In-memory clipboard swapped in for the real one; the copy test reads back what the dialog wrote
// into `tekst`.
class Klembord : public IKlembord {
 public:
  std::string tekst;
  std::string Tekst() override { return tekst; }
  void ZetTekst(const std::string& t) override { tekst = t; }
};

// Printer service that writes into a PDF file, so printing can be checked by the size of that
// file.
class PdfPrinter : public IPrinterDienst {
 public:
  explicit PdfPrinter(std::string bestand) : bestand_(std::move(bestand)) {}
  std::string Naam() override { return "Pdf"; }
  // Each call makes a new QPrinter and drops the previous one, so the returned reference is good
  // only until the next call.
  QPaintDevice& Apparaat() override {
    printer_ = std::make_unique<QPrinter>();
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromStdString(bestand_));
    return *printer_;
  }

 private:
  std::string bestand_;
  std::unique_ptr<QPrinter> printer_;
};

// SetUp writes the data file and an ini whose eba2021 section points at a file that is never
// written; it swaps in the fake clipboard and printer, and TearDown puts the old ones back.
class PdfLezerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string pdf = Almanak();
    test::WriteFileBytes(map.file("ese2021.dat"), TVynScrambler::Verhaspel(pdf, 7));
    // The ese2021 section gives a title and the real data file; eba2021 has only a Databestand,
    // pointing at the missing weg.dat.
    test::WriteFileBytes(map.file("Korvalis.ini"), "[ese2021]\r\nTitel=Almanak Schenken 2021\r\nDatabestand=" +
                                                       map.file("ese2021.dat") + "\r\n[eba2021]\r\nDatabestand=" +
                                                       map.file("weg.dat") + "\r\n");
    // The lambda reads `ini` on each call, so a test that changes `ini` later changes the file the
    // dialog consults.
    TPDFReaderDlg::ReferentieIni = [this] { return ini; };
    // Zet hands back the service it replaced, kept for TearDown.
    oudKlembord = KlembordDienst().Zet(klembord);
    oudPrinter = ZetPrinterDienst(printer);
    dlg = std::make_unique<TPDFReaderDlg>(&hoofd);
  }
  void TearDown() override {
    // The dialog is destroyed first, before its ini hook and services are put back.
    dlg.reset();
    TPDFReaderDlg::ReferentieIni = nullptr;
    KlembordDienst().Zet(oudKlembord);
    ZetPrinterDienst(oudPrinter);
  }
  // Walks the tree depth-first and indents each level by two spaces, so the nesting shows in a
  // flat list of strings.
  std::vector<std::string> Knopen() {
    std::vector<std::string> r;
    // A std::function rather than auto, so that the lambda can call itself.
    std::function<void(QTreeWidgetItem*, const std::string&)> loop = [&](QTreeWidgetItem* k, const std::string& in) {
      r.push_back(in + k->text(0).toStdString());
      for (int i = 0; i < k->childCount(); ++i) loop(k->child(i), in + "  ");
    };
    for (int i = 0; i < dlg->TreeView1->topLevelItemCount(); ++i) loop(dlg->TreeView1->topLevelItem(i), "");
    return r;
  }

  test::TempDir map;
  // Relies on `map` being declared above, since members are initialised in declaration order.
  std::string ini = map.file("Korvalis.ini");
  test::TestHoofd hoofd;
  test::ScopedFakePresenter melding;
  std::shared_ptr<Klembord> klembord = std::make_shared<Klembord>();
  std::shared_ptr<IKlembord> oudKlembord;
  std::shared_ptr<PdfPrinter> printer = std::make_shared<PdfPrinter>(map.file("print.pdf"));
  std::shared_ptr<IPrinterDienst> oudPrinter;
  std::unique_ptr<TPDFReaderDlg> dlg;
};

// Lengths 0, 1, one block, one block plus one and all 10,000 characters cover empty input, a
// single byte, an exact block and a crossed block boundary.
TEST(Scrambler, FillersAreDroppedOverManyBlocks) {
  std::string document;
  for (int i = 0; i < 10000; ++i) document += static_cast<char>('a' + i % 26);
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, TVynScrambler::BlokGrootte, TVynScrambler::BlokGrootte + 1,
                        document.size()}) {
    const std::string deel = document.substr(0, n);
    const std::string data = TVynScrambler::Verhaspel(deel, 3);
    // Scrambled data is always longer than its input, even when the input is empty, and Herstel
    // gives back exactly the input.
    EXPECT_GT(data.size(), deel.size()) << n;
    EXPECT_EQ(TVynScrambler::Herstel(data), deel) << n;
  }
}

// Reading a data file gives the document, or a reason naming the file that says
// whether it is missing or unreadable; nothing is shown from the reader.
TEST(Scrambler, ReadingGivesTheDocumentOrTheReason) {
  test::TempDir map;
  test::WriteFileBytes(map.file("goed.dat"), TVynScrambler::Verhaspel("%PDF-1.4 inhoud", 5));
  // A folder named like a data file makes reading fail for a reason other than absence.
  std::filesystem::create_directory(map.file("map.dat"));
  test::ScopedFakePresenter melding;
  const auto goed = TVynScrambler::LeesBestand(map.file("goed.dat"));
  ASSERT_TRUE(goed) << goed.Reden();
  EXPECT_EQ(goed.Waarde(), "%PDF-1.4 inhoud");
  struct Geval {
    std::string naam, reden;
  };
  for (const Geval& g : {Geval{"weg.dat", "Kan bestand " + map.file("weg.dat") + " niet vinden"},
                         Geval{"map.dat", "Kan bestand " + map.file("map.dat") + " niet lezen: "}}) {
    SCOPED_TRACE(g.naam);
    const auto gelezen = TVynScrambler::LeesBestand(map.file(g.naam));
    EXPECT_FALSE(gelezen);
    EXPECT_EQ(gelezen.Reden().substr(0, g.reden.size()), g.reden);
  }
  EXPECT_TRUE(melding->getoond.empty());
}

// Names are trimmed before lookup; eba2021 has a section but no data file; after `ini` is pointed
// at a missing file, ToonOnderwerp fails and the dialog stays hidden.
TEST_F(PdfLezerTest, AvailabilityAndAMissingIniOrFile) {
  EXPECT_TRUE(TPDFReaderDlg::PdfBeschikbaar(" ese2021 "));
  EXPECT_FALSE(TPDFReaderDlg::PdfBeschikbaar("eba2021"));  // its data file is missing
  EXPECT_FALSE(TPDFReaderDlg::PdfBeschikbaar(""));
  EXPECT_FALSE(dlg->LaadDocument(map.file("weg.dat"), "SE101"));
  // A failed load shows exactly one message naming the file.
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst, "Kan bestand " + map.file("weg.dat") + " niet vinden");
  ini = map.file("geen.ini");
  EXPECT_FALSE(TPDFReaderDlg::PdfBeschikbaar("ese2021"));
  EXPECT_FALSE(dlg->ToonOnderwerp("ese2021", "SE101"));
  EXPECT_FALSE(dlg->isVisible());
}

TEST_F(PdfLezerTest, ShowsTheTopicWithTreeZoomAndHistory) {
  ASSERT_TRUE(dlg->ToonOnderwerp("ese2021", "SE101"));
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->windowTitle(), "Almanak Schenken 2021");
  EXPECT_EQ(dlg->pTitle->text(), "Almanak Schenken 2021");
  EXPECT_EQ(dlg->pTitle->palette().color(QPalette::Window), QColor(204, 0, 153));
  // The gradient ends near the title colour.
  const QImage verloop = dlg->Image1->pixmap().toImage();
  // The right-most pixel of the gradient's top row must have a red value within 6 of the title
  // colour's 204.
  EXPECT_NEAR(QColor(verloop.pixel(verloop.width() - 1, 0)).red(), 204, 6);
  EXPECT_EQ(dlg->Viewer()->CurrentPage(), 2);
  // The outline's two levels, cleaned up; the raw titles kept.
  EXPECT_EQ(Knopen(), (std::vector<std::string>{"Hoofdstuk 1", "  Artikel 33 - vrijstelling", "Hoofdstuk 2"}));
  ASSERT_EQ(dlg->OverzichtTitels().size(), 3);
  EXPECT_EQ(dlg->OverzichtTitels()[2], "  Hoofdstuk 2 ");

  // Zoom: 50 to 200 by tens.
  for (int i = 0; i < 6; ++i) dlg->bZoomMin->click();
  EXPECT_EQ(dlg->Zoom(), 50);
  EXPECT_EQ(dlg->Viewer()->Zoom(), 50);
  dlg->bZoomNormal->click();
  EXPECT_EQ(dlg->Zoom(), 100);
  // Eleven steps up from 100 would give 210; the zoom stops at 200.
  for (int i = 0; i < 11; ++i) dlg->bZoomPlus->click();
  EXPECT_EQ(dlg->Zoom(), 200);
  dlg->bZoomNormal->click();

  // History: 2, then 3 and 1 through the tree; back twice; a tree node drops the later entries.
  EXPECT_EQ(dlg->Geschiedenis(), std::vector<int>{2});
  QTreeWidgetItem* h1 = dlg->TreeView1->topLevelItem(0);
  QTreeWidgetItem* h2 = dlg->TreeView1->topLevelItem(1);
  // Selecting tree nodes navigates: h2 goes to page 3 and h1 to page 1, each appended after the
  // starting page 2.
  dlg->TreeView1->setCurrentItem(h2);
  dlg->TreeView1->setCurrentItem(h1);
  EXPECT_EQ(dlg->Geschiedenis(), (std::vector<int>{2, 3, 1}));
  EXPECT_TRUE(dlg->sbBefore->isEnabled());
  EXPECT_FALSE(dlg->sbNext->isEnabled());
  // Two steps back go from page 1 through 3 to 2, the first entry, where back is disabled and
  // forward is enabled.
  dlg->sbBefore->click();
  dlg->sbBefore->click();
  EXPECT_EQ(dlg->Viewer()->CurrentPage(), 2);
  EXPECT_FALSE(dlg->sbBefore->isEnabled());
  EXPECT_TRUE(dlg->sbNext->isEnabled());
  // Selecting a node while back at the first entry drops 3 and 1 and appends 3, giving {2, 3},
  // with forward disabled again.
  dlg->TreeView1->setCurrentItem(h2);
  EXPECT_EQ(dlg->Viewer()->CurrentPage(), 3);
  EXPECT_FALSE(dlg->sbNext->isEnabled());
  EXPECT_EQ(dlg->Geschiedenis(), (std::vector<int>{2, 3}));
  dlg->grab().save("pdf_lezer.png");
}

TEST_F(PdfLezerTest, SearchCopyWithTheRightsLineAndPrint) {
  ASSERT_TRUE(dlg->ToonOnderwerp("ese2021", "SE101"));
  // The same text again finds the next occurrence.
  dlg->edZoeken->setText("  artikel 33 ");
  dlg->sbZoeken->click();
  EXPECT_EQ(dlg->edZoeken->text(), "artikel 33");
  EXPECT_EQ(dlg->Viewer()->CurrentPage(), 2);
  dlg->sbZoeken->click();
  EXPECT_EQ(dlg->Viewer()->CurrentPage(), 3);
  // A page change by hand starts the search again from the first page.
  dlg->Viewer()->SetCurrentPage(1);
  dlg->sbZoeken->click();
  EXPECT_EQ(dlg->Viewer()->CurrentPage(), 2);

  // Copying: nothing in scroll mode's menu; the selected text with the rights line.
  dlg->TekstenSelecteren->trigger();
  EXPECT_TRUE(dlg->sbTextSelect->isChecked());
  EXPECT_FALSE(dlg->sbScroll->isChecked());
  EXPECT_EQ(dlg->Viewer()->ViewerTool(), TPdfViewer::ToolTekstSelectie);
  // The selection covers the page-2 heading but not "Vrijstelling", 100 points lower, as the
  // expected text shows.
  dlg->Viewer()->Selecteer(QRectF(60, 60, 200, 40));
  dlg->KopieTeksten->trigger();
  // The copied text is followed by a blank line and then the rights line with the year and
  // RechthebbendeNaam.
  EXPECT_EQ(klembord->tekst, "Artikel 33\r\n\r\n\xA9 2021 " + std::string(RechthebbendeNaam));
  // A zoom by the viewer, or the menu, goes back to scrolling.
  dlg->PaginaScrollen->trigger();
  EXPECT_TRUE(dlg->sbScroll->isChecked());
  EXPECT_EQ(dlg->Viewer()->ViewerTool(), TPdfViewer::ToolScroll);

  // The tree font stays between 8 and 20.
  for (int i = 0; i < 20; ++i) dlg->GrotereLetter->trigger();
  EXPECT_EQ(dlg->TreeView1->font().pointSize(), 20);
  for (int i = 0; i < 20; ++i) dlg->KleinereLetter->trigger();
  EXPECT_EQ(dlg->TreeView1->font().pointSize(), 8);

  dlg->sbAfdrukken->click();
  // The status panel keeps the last progress text, so for three pages it ends at "Printing 3 of
  // 3".
  EXPECT_EQ(dlg->Paneel[1]->text(), "Printing 3 of 3");
  // More than 1000 bytes in the output file shows that pages reached the printer device.
  EXPECT_GT(test::ReadFileBytes(map.file("print.pdf")).size(), 1000u);
}

// A crafted outline: nested thousands deep, or thousands wide. The viewer
// takes a bounded part of it (levels and entries), so that opening the file
// neither walks it for minutes nor lists what nobody can use.
TEST(PdfViewerGrenzen, AnOutlineIsTakenToABoundedDepthAndLength) {
  // Builds either a chain of `diep` entries, each the only child of the previous one, or `breed`
  // siblings under the root, linked by /Next and /Prev.
  const auto document = [](int diep, int breed) {
    std::vector<std::string> o = {
        "", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        ""};
    // Object 4 is the outline's root; entries from object 5 on.
    const int eerste = 5, n = diep + breed;
    o[0] = "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >>";
    // A chain has one top entry, object 5; a row ends at eerste + breed - 1, so 20,000 siblings
    // end at object 20004.
    o[3] = "<< /Type /Outlines /First 5 0 R /Last " + std::to_string(diep > 0 ? 5 : eerste + breed - 1) + " 0 R >>";
    for (int i = 0; i < n; ++i) {
      const int nr = eerste + i;
      std::string item = "<< /Title (Item " + std::to_string(i) + ") /Dest [3 0 R /XYZ 0 792 0]";
      if (i < diep) {
        // The first chained entry hangs under the root, object 4; each later one hangs under the
        // object before it.
        item += " /Parent " + std::to_string(i == 0 ? 4 : nr - 1) + " 0 R";
        // The deepest entry gets no /First, which ends the chain.
        if (i + 1 < diep) item += " /First " + std::to_string(nr + 1) + " 0 R /Last " + std::to_string(nr + 1) + " 0 R";
      } else {
        item += " /Parent 4 0 R";
        if (i + 1 < n) item += " /Next " + std::to_string(nr + 1) + " 0 R";
        // The first sibling (i == diep) gets no /Prev and the last gets no /Next.
        if (i > diep) item += " /Prev " + std::to_string(nr - 1) + " 0 R";
      }
      o.push_back(item + " >>");
    }
    return QByteArray::fromStdString(test::MaakPdf(o));
  };
  struct Geval {
    const char* naam;
    int diep, breed;
  } gevallen[] = {{"deep", 5000, 0}, {"wide", 0, 20000}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TPdfViewer viewer;
    ASSERT_TRUE(viewer.Laad(document(g.diep, g.breed)));
    const auto& items = viewer.Overzicht();
    ASSERT_FALSE(items.empty());
    // Each case checks both the entry cap and the level cap, and requires "Item 0" first, so the
    // front of the outline is kept.
    EXPECT_LE(items.size(), static_cast<std::size_t>(PdfMaxOverzichtItems));
    int diepst = 0;
    for (const auto& item : items) diepst = std::max(diepst, item.Niveau);
    EXPECT_LE(diepst, PdfMaxOverzichtNiveau);
    EXPECT_EQ(items.front().Titel, "Item 0");
  }
}

// A page of 14,400 points (200 inches square) is drawn at most at the pixels a
// screen can hold, not whole at the zoom asked (1.85 GB).
TEST(PdfViewerGrenzen, AHugePageIsDrawnWithinTheCapOfPixels) {
  TPdfViewer viewer;
  ASSERT_TRUE(viewer.Laad(QByteArray::fromStdString(test::MaakPdf({
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] >>"}))));
  // The test takes the viewer's first QLabel child as the label that holds the drawn page.
  const QLabel* beeld = viewer.findChild<QLabel*>();
  ASSERT_NE(beeld, nullptr);
  const QSize maat = beeld->pixmap().size();
  EXPECT_GT(maat.width(), 0);
  EXPECT_LE(static_cast<qint64>(maat.width()) * maat.height(), PdfMaxBeeldPixels)
      << maat.width() << "x" << maat.height();
  // A page of ordinary size is drawn at its zoom.
  ASSERT_TRUE(viewer.Laad(QByteArray::fromStdString(test::MaakPdf({
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"}))));
  // 612 by 792 points at zoom 100 gives 816 by 1056 pixels, 4/3 pixel per point, so an ordinary
  // page is not scaled down.
  EXPECT_EQ(viewer.findChild<QLabel*>()->pixmap().size(), QSize(816, 1056));
}

}  // namespace
}  // namespace vyn
