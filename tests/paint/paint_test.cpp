#include <gtest/gtest.h>

#include <QBitmap>
#include <QCursor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <thread>
#include <vector>

#include "tools/paint/colours.h"
#include "tools/paint/redraw_lock.h"
#include "tools/paint/screen.h"

using namespace vyn;

namespace {
class NepSlot : public IVensterSlot {
 public:
  bool weiger = false;
  std::vector<std::pair<char, const void*>> log;
  bool Vergrendel(const void* v) override {
    log.push_back({'+', v});
    return !weiger;
  }
  void Ontgrendel(const void* v) override { log.push_back({'-', v}); }
};
}  // namespace

TEST(SchermSlot, NestsPerWindowAndIgnoresOthers) {
  NepSlot nep;
  TSchermSlot slot(nep);
  int a = 0, b = 0;
  slot.Begin(&a);
  slot.Begin(&a);
  slot.Begin(&b);  // another window while A is locked: nothing
  EXPECT_EQ(slot.Telling(), 2);
  slot.Eind(&a);
  slot.Eind(&b);  // not the locked window: nothing
  EXPECT_EQ(slot.Telling(), 1);
  EXPECT_EQ(slot.Venster(), &a);
  EXPECT_EQ(nep.log.size(), 1u);
  slot.Eind(&a);
  EXPECT_EQ(slot.Telling(), 0);
  slot.Eind(&a);  // one too many: nothing
  ASSERT_EQ(nep.log.size(), 2u);
  EXPECT_EQ(nep.log[1], std::make_pair('-', static_cast<const void*>(&a)));
  // Now B may lock.
  slot.Begin(&b);
  EXPECT_EQ(slot.Venster(), &b);
}

TEST(SchermSlot, RefusedLockAndVanishedWindow) {
  NepSlot nep;
  TSchermSlot slot(nep);
  int a = 0, b = 0;
  nep.weiger = true;
  slot.Begin(&a);
  EXPECT_EQ(slot.Telling(), 0);
  slot.Eind(&a);
  EXPECT_EQ(nep.log.size(), 1u);  // no release for a lock never granted
  nep.weiger = false;
  slot.Begin(&a);
  slot.Begin(&a);
  slot.VensterVerdwenen(&b);  // not the locked one
  EXPECT_EQ(slot.Telling(), 2);
  slot.VensterVerdwenen(&a);
  EXPECT_EQ(slot.Telling(), 0);
  slot.Begin(&b);
  EXPECT_EQ(slot.Venster(), &b);
}

TEST(Scherm, SizeClassAndFontSize) {
  struct {
    int w, h, klasse;
  } gevallen[] = {{640, 480, 0},  {799, 600, 0},  {800, 600, 1},   {1024, 768, 2},  {1280, 800, 2},
                  {1152, 864, 3}, {1280, 1024, 4}, {1920, 1080, 4}, {1600, 1200, 5}, {2560, 1440, 5}};
  for (const auto& g : gevallen) EXPECT_EQ(SchermKlasseVoor(g.w, g.h), g.klasse) << g.w << "x" << g.h;
  EXPECT_EQ(StandaardFontGrootteVoor(96), 8);
  EXPECT_EQ(StandaardFontGrootteVoor(120), 6);
  EXPECT_EQ(StandaardFontGrootteVoor(144), 5);
  EXPECT_EQ(StandaardFontGrootteVoor(0), 8);
}

TEST(Kleur, ComponentsAndArithmetic) {
  int c1, c2, c3;
  KleurComponenten(RGB(0x11, 0x22, 0x33), c1, c2, c3);
  EXPECT_EQ(c1, 0x33);  // blue
  EXPECT_EQ(c2, 0x22);
  EXPECT_EQ(c3, 0x11);  // red
  const TColor grijs = RGB(128, 128, 128);
  EXPECT_TRUE(IsDonkereKleur(grijs));
  EXPECT_FALSE(IsLichteKleur(grijs));
  EXPECT_FALSE(IsDonkereKleur(RGB(129, 0, 0)));
  EXPECT_FALSE(IsLichteKleur(RGB(129, 200, 128)));  // neither
  EXPECT_TRUE(IsLichteKleur(RGB(129, 129, 129)));
  EXPECT_EQ(VerschuifKleur(clWhite, 10), clWhite);
  EXPECT_EQ(VerschuifKleur(clMoneyGreen, 40), RGB(0xE8, 0xFF, 0xE8));
  EXPECT_EQ(VerschuifKleur(RGB(5, 100, 250), -10), RGB(0, 90, 240));
  EXPECT_EQ(VerschuifKleur(RGB(5, 100, 250), 2147483647), clWhite);
  EXPECT_EQ(MengKleuren(clWhite, clBlack), RGB(127, 127, 127));
  EXPECT_EQ(MengKleuren(RGB(10, 21, 200), RGB(11, 20, 100)), RGB(10, 20, 150));
}

// The scheme colours of the dark and light schemes: white text on navy can
// be read, white on light grey and black on navy cannot.
TEST(Kleur, ContrastAndReadableText) {
  EXPECT_NEAR(ContrastVerhouding(clBlack, clWhite), 21.0, 1e-9);
  EXPECT_NEAR(ContrastVerhouding(clWhite, clWhite), 1.0, 1e-9);
  EXPECT_NEAR(ContrastVerhouding(RGB(0x77, 0x77, 0x77), clWhite), 4.48, 0.01);
  struct Geval {
    TColor tekst, achter, leesbaar;
  } gevallen[] = {
      {clWhite, clNavy, clWhite},                  // scheme B
      {clBlack, clNavy, clWhite},
      {clWhite, 0xE0E0E0, clBlack},                // a shaded area in scheme B
      {0xF6F6F6, 0x505050, 0xF6F6F6},              // scheme Z
      {clBlack, 0x505050, clWhite},
      {clBlack, RGB(0, 128, 128), clWhite},        // teal: black falls short of 4.5
      {0x000020, 0x808000, clWhite},               // scheme T: 4.15 only
      {0x000020, clWhite, 0x000020},
  };
  for (const Geval& g : gevallen)
    EXPECT_EQ(LeesbareKleur(g.tekst, g.achter), g.leesbaar) << std::hex << g.tekst << " on " << g.achter;
}

// A warning's red on the pages' cream stays red, a shade darker; a colour
// already readable is kept; white on white becomes a grey that reads.
TEST(Kleur, ReadableTintKeepsTheHue) {
  const TColor room = RGB(0xFF, 0xFF, 0xF0);
  const TColor rood = LeesbareTint(clRed, room);
  int b, g, r;
  KleurComponenten(rood, b, g, r);
  EXPECT_GE(ContrastVerhouding(rood, room), 4.5);
  EXPECT_GT(r, 150);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(LeesbareTint(clNavy, room), clNavy);
  EXPECT_GE(ContrastVerhouding(LeesbareTint(clWhite, clWhite), clWhite), 4.5);
}

// Greyed text on the grounds of the schemes, with the text as the scheme shows
// it there: set back plainly from the text, yet readable; on teal, where
// white text has only 4.8:1, the other side's black.
TEST(Kleur, GreyedTextReadsAndStaysApart) {
  const struct {
    TColor tekst, achter;
    double leesbaar;
  } gevallen[] = {
      {clBlack, 0xF0FBFF, 4.5},   // C
      {clBlack, 0xB0B0B0, 4.5},   // G
      {clWhite, clNavy, 4.5},     // B
      {0xF6F6F6, 0x505050, 4.5},  // Z
      {0x333333, clWhite, 4.5},   // W
      {clBlack, 0xFFFF00, 4.5},   // A: half-way teal on cyan was 3.8:1
      {clWhite, 0x808000, 4.39},  // T: half-way was 2.3:1
  };
  for (const auto& g : gevallen) {
    const TColor grijs = GrijzeTekstKleur(g.tekst, g.achter);
    SCOPED_TRACE(::testing::Message() << std::hex << g.tekst << " on " << g.achter << ": " << grijs);
    EXPECT_GE(ContrastVerhouding(grijs, g.achter), g.leesbaar);
    EXPECT_LT(ContrastVerhouding(grijs, g.achter), ContrastVerhouding(g.tekst, g.achter));
    EXPECT_GE(ContrastVerhouding(grijs, g.tekst), 1.5);
  }
  EXPECT_EQ(GrijzeTekstKleur(clWhite, 0x808000), clBlack);
}

TEST(Kleur, SystemColoursResolveThroughThePalette) {
  QPalette p;
  p.setColor(QPalette::Active, QPalette::Button, QColor(0xF0, 0xE0, 0xD0));
  p.setColor(QPalette::Active, QPalette::Text, QColor(1, 2, 3));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(ColorToRGB(clBtnFace, p), RGB(0xF0, 0xE0, 0xD0));
  EXPECT_EQ(ColorToRGB(clWindowText, p), RGB(1, 2, 3));
  EXPECT_EQ(ColorToRGB(clGrayText, p), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(ColorToRGB(SysteemKleur(25), p), clBlack);
  EXPECT_EQ(ColorToRGB(clTeal, p), clTeal);
  EXPECT_EQ(KleurNaarQColor(clRed), QColor(255, 0, 0));
  EXPECT_EQ(KleurNaarQColor(clBtnFace, p), QColor(0xF0, 0xE0, 0xD0));
  EXPECT_EQ(QColorNaarKleur(QColor(0x12, 0x34, 0x56)), 0x563412);
  // Without an application the default palette still answers.
  int c1, c2, c3;
  KleurComponenten(clBtnFace, c1, c2, c3);
  EXPECT_FALSE(IsDonkereKleur(RGB(0xFF, 0xFF, 0xFF)));
}

TEST(TekenLijn, LeavesTheEndPointOut) {
  QImage img(10, 10, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setPen(Qt::black);
    TekenLijn(p, QPoint(1, 2), QPoint(6, 2));
    TekenLijn(p, QPoint(3, 5), QPoint(3, 5));  // nothing
    TekenLijn(p, QPoint(8, 0), QPoint(8, 1));  // just the start
  }
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(img.pixel(x, 2), qRgb(0, 0, 0)) << x;
  EXPECT_EQ(img.pixel(6, 2), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(0, 2), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(3, 5), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(8, 0), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(8, 1), qRgb(255, 255, 255));
}

// Until the program loads its own, a lengthy operation shows the system's
// busy cursor; then the program's still hourglass, the same one every time.
TEST(WachtCursor, DeZandloperVanHetProgrammaNaHetLaden) {
  EXPECT_EQ(WachtCursor().shape(), Qt::WaitCursor);
  LaadProgrammaWachtCursor();
  const QCursor eigen = WachtCursor();
  ASSERT_EQ(eigen.shape(), Qt::BitmapCursor);
  EXPECT_EQ(eigen.hotSpot(), QPoint(15, 15));
  const QImage beeld = eigen.bitmap().toImage();
  const QImage masker = eigen.mask().toImage();
  ASSERT_EQ(beeld.size(), QSize(32, 32));
  ASSERT_EQ(masker.size(), QSize(32, 32));
  // Opaque in the glass, see-through at the corners; black rims, white glass.
  EXPECT_NE(masker.pixelIndex(15, 15), masker.pixelIndex(0, 0));
  EXPECT_EQ(masker.pixelIndex(15, 15), masker.pixelIndex(15, 2));
  EXPECT_NE(beeld.pixelIndex(15, 2), beeld.pixelIndex(15, 5));
  LaadProgrammaWachtCursor();
  EXPECT_EQ(WachtCursor().hotSpot(), eigen.hotSpot());
  EXPECT_EQ(WachtCursor().bitmap().toImage(), beeld);
  QImage zicht(32, 32, QImage::Format_ARGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      zicht.setPixel(x, y, masker.pixelIndex(x, y) == masker.pixelIndex(0, 0) ? qRgba(0, 0, 0, 0)
                           : beeld.pixelIndex(x, y) == beeld.pixelIndex(15, 2) ? qRgb(0, 0, 0)
                                                                               : qRgb(255, 255, 255));
  zicht.scaled(128, 128).save("wacht_cursor.png");
}

// The window's thread measures text while the thread that fills the font
// database may still be busy: it waits for it, and measures what it measures
// once the database is full, on the configuration read ahead.
TEST(LettertypenVooraf, TekstMetenTerwijlDeDatabaseWordtGevuld) {
  LaadFontconfiguratieVooraf().join();  // as the start does it, before Qt's part
  TVoorafDraad vooraf = LaadLettertypenVooraf();
  const QFont vet("Arial", 10, QFont::Bold);
  const int breedte = QFontMetrics(vet).horizontalAdvance("Schenkingsaangifte");
  const int hoogte = QFontMetrics(QFont("Courier New", 9)).height();
  vooraf.join();
  EXPECT_GT(breedte, 0);
  EXPECT_GT(hoogte, 0);
  EXPECT_FALSE(QFontDatabase::families().isEmpty());
  EXPECT_TRUE(QImageReader::supportedImageFormats().contains("png"));
  EXPECT_EQ(QFontMetrics(vet).horizontalAdvance("Schenkingsaangifte"), breedte);
  // A thread that is dropped at once is waited for, not left running.
  { const TVoorafDraad kort = LaadLettertypenVooraf(); }
}

// The hourglass stands while the object lives, also nested, and the cursor
// before it comes back after.
TEST(WachtCursor, ZandloperZolangHetLeeft) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    const TZandloper buiten;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), WachtCursor().shape());
    { const TZandloper binnen; }
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
