/*
 * Tests DrukSchermAf, which asks through the presenter whether to print a window to the installed
 * printer service, and SchermAfdrukVlak, which computes where the window's image lands on the
 * page. ScopedPrinter swaps the service in: ZetPrinterDienst returns the previous one, which the
 * destructor puts back. An image-backed printer lets tests read pixels of the printout. A
 * QPrinter-backed one writes a PDF, and a printer over a null image makes painting fail.
 */
#include "tools/controls/screen_print.h"

#include <QImage>
#include <QPrinter>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>

#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/core/errors.h"

using namespace vyn;

namespace {

// A printer whose page is an image, so the printout can be looked at.
class BeeldPrinter : public IPrinterDienst {
 public:
  // The page starts white, so any red pixel found later can only come from the printed window.
  explicit BeeldPrinter(QSize pagina) : pagina_(pagina, QImage::Format_RGB32) { pagina_.fill(Qt::white); }
  std::string Naam() override { return "Testprinter"; }
  QPaintDevice& Apparaat() override { return pagina_; }
  const QImage& pagina() const { return pagina_; }

 private:
  QImage pagina_;
};

class PdfPrinter : public IPrinterDienst {
 public:
  explicit PdfPrinter(const std::string& bestand) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString(bestand));
  }
  std::string Naam() override { return "PDF"; }
  QPaintDevice& Apparaat() override { return printer_; }

 private:
  QPrinter printer_;
};

class ScopedPrinter {
 public:
  explicit ScopedPrinter(std::shared_ptr<IPrinterDienst> p) : oud_(ZetPrinterDienst(std::move(p))) {}
  ~ScopedPrinter() { ZetPrinterDienst(oud_); }

 private:
  std::shared_ptr<IPrinterDienst> oud_;
};

std::unique_ptr<QWidget> RoodVenster(int w, int h) {
  auto v = std::make_unique<QWidget>();
  v->setAutoFillBackground(true);
  QPalette pal = v->palette();
  pal.setColor(QPalette::Window, Qt::red);
  v->setPalette(pal);
  v->resize(w, h);
  return v;
}

// An exact colour comparison is enough because the window is one solid red on a white page and
// only interior points are sampled.
bool IsRood(const QImage& img, int x, int y) { return img.pixelColor(x, y) == QColor(Qt::red); }

TEST(ScreenPrint, ImageFitsThePage) {
  struct Geval {
    QSize pagina, form;
    QRect vlak;
  };
  // Every expected rectangle is the form scaled by the smaller of page width over form width and
  // page height over form height, anchored top-left. For page 1000x1400 and form 500x250: 1000/500
  // = 2 against 1400/250 = 5.6, so 2 wins and gives 1000x500. For a 3x7 form on 1000x1000: height
  // 1000 and width 3*1000/7 = 428.57, rounded to 429. A zero-width form gives an empty rectangle.
  const Geval gevallen[] = {
      {{1000, 1400}, {500, 250}, {0, 0, 1000, 500}},   // wide window, portrait: full width
      {{1400, 1000}, {300, 250}, {0, 0, 1200, 1000}},  // landscape: full height...
      {{1400, 1000}, {400, 100}, {0, 0, 1400, 350}},   // ...unless that runs off the side
      {{1000, 1400}, {100, 400}, {0, 0, 350, 1400}},   // a tall window stays on the page
      {{1000, 1000}, {3, 7}, {0, 0, 429, 1000}},       // sizes rounded to whole pixels
      {{1000, 1400}, {0, 400}, {}},
  };
  for (const Geval& g : gevallen) {
    EXPECT_EQ(SchermAfdrukVlak(g.pagina, g.form), g.vlak) << g.form.width() << "x" << g.form.height();
  }
}

// The first answer, Cancel, must leave the page white. Only the OK given for the second call
// paints it. The question names the service through Naam().
TEST(ScreenPrint, AsksFirstAndPrintsOnlyOnOk) {
  auto venster = RoodVenster(100, 50);
  auto printer = std::make_shared<BeeldPrinter>(QSize(200, 300));
  ScopedPrinter sp(printer);
  test::ScopedFakePresenter fake;

  fake->antwoorden.push_back(mrCancel);
  DrukSchermAf(venster.get());
  ASSERT_EQ(fake->getoond.size(), 1u);
  EXPECT_EQ(fake->getoond[0].tekst, "Afdruk scherm naar Testprinter?");
  EXPECT_EQ(fake->getoond[0].soort, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(fake->getoond[0].knoppen, mbOK | mbCancel);
  EXPECT_EQ(fake->getoond[0].helpContext, 0);
  EXPECT_FALSE(IsRood(printer->pagina(), 10, 10));

  fake->antwoorden.push_back(mrOk);
  DrukSchermAf(venster.get());
  // 100x50 on a 200-wide page: 200x100 in the top-left corner.
  EXPECT_TRUE(IsRood(printer->pagina(), 5, 5));
  EXPECT_TRUE(IsRood(printer->pagina(), 195, 95));
  // (100,110) lies just below the 100-pixel-high image, so it stays white.
  EXPECT_FALSE(IsRood(printer->pagina(), 100, 110));
}

TEST(ScreenPrint, TallWindowStaysOnThePage) {
  auto venster = RoodVenster(50, 200);
  auto printer = std::make_shared<BeeldPrinter>(QSize(200, 300));
  ScopedPrinter sp(printer);
  test::ScopedFakePresenter fake;
  fake->antwoorden.push_back(mrOk);
  DrukSchermAf(venster.get());
  // Scaled by 300/200: 75 wide, the full page high.
  EXPECT_TRUE(IsRood(printer->pagina(), 70, 295));
  // x = 80 is past the 75-pixel width, so the page is still white there.
  EXPECT_FALSE(IsRood(printer->pagina(), 80, 10));
}

// With the PDF service the file must exist and start with the PDF signature. The question text
// changes with Naam().
TEST(ScreenPrint, PrintsToAPdfFile) {
  test::TempDir dir;
  const std::string pdf = dir.file("scherm.pdf");
  auto venster = RoodVenster(300, 200);
  ScopedPrinter sp(std::make_shared<PdfPrinter>(pdf));
  test::ScopedFakePresenter fake;
  fake->antwoorden.push_back(mrOk);
  DrukSchermAf(venster.get());
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(test::ReadFileBytes(pdf).substr(0, 5), "%PDF-");
  EXPECT_EQ(fake->getoond.at(0).tekst, "Afdruk scherm naar PDF?");
}

// Kapot holds leeg by reference. This is sound because leeg is declared before sp, so
// ScopedPrinter restores the old service before leeg is destroyed.
TEST(ScreenPrint, PrinterThatCannotStartIsAnError) {
  auto venster = RoodVenster(30, 20);
  QImage leeg;  // a null image cannot be painted on
  class Kapot : public IPrinterDienst {
   public:
    explicit Kapot(QImage& i) : i_(i) {}
    std::string Naam() override { return "Kapot"; }
    QPaintDevice& Apparaat() override { return i_; }
    QImage& i_;
  };
  ScopedPrinter sp(std::make_shared<Kapot>(leeg));
  test::ScopedFakePresenter fake;
  fake->antwoorden.push_back(mrOk);
  // Painting on the null image cannot begin; DrukSchermAf must report that as an EVynFouten
  // exception.
  EXPECT_THROW(DrukSchermAf(venster.get()), EVynFouten);
}

}  // namespace
