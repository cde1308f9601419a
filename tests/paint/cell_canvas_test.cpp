/*
 * Tests the text drawing of TPainterCanvas on a white 240x40 image with a 14-pixel font. Each test
 * draws, ends the painter, then scans the image for dark pixels to see where the ink landed. The
 * fixture starts painting in its constructor, and klaar ends it before the scan.
 */
#include "tools/paint/cell_canvas.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/codepage.h"
#include "tools/text/value_texts.h"

using namespace vyn;
using namespace vyn::literals;

namespace {

// The bounding box of the dark pixels; empty (right < left) when there are none.
struct Inkt {
  // The starting values are beyond any pixel, so the first dark pixel sets all four edges; with no
  // dark pixel, right stays -1 and leeg holds.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool leeg() const { return right < left; }
};

Inkt inkt(const QImage& img) {
  Inkt r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        r.left = std::min(r.left, x);
        r.right = std::max(r.right, x);
        r.top = std::min(r.top, y);
        r.bottom = std::max(r.bottom, y);
      }
  return r;
}

class PainterCanvasTest : public ::testing::Test {
 protected:
  PainterCanvasTest() : beeld(240, 40, QImage::Format_RGB32) {
    beeld.fill(Qt::white);
    painter.begin(&beeld);
    QFont f("Liberation Sans");
    f.setPixelSize(14);
    painter.setFont(f);
    painter.setPen(Qt::black);
  }
  Inkt klaar() {
    painter.end();
    return inkt(beeld);
  }
  QImage beeld;
  QPainter painter;
};

}  // namespace

TEST_F(PainterCanvasTest, MeasuresWindows1252Text) {
  TPainterCanvas canvas(painter);
  const QFontMetrics fm(painter.font());
  EXPECT_EQ(canvas.TekstBreedte("1.234"), fm.horizontalAdvance("1.234"));
  EXPECT_EQ(canvas.TekstBreedte("€ 5"_w), fm.horizontalAdvance(QString::fromUtf8("€ 5")));
  EXPECT_EQ(canvas.TekstBreedte(""), 0);
  // This test never calls klaar, so it ends the painter itself.
  painter.end();
}

TEST_F(PainterCanvasTest, DrawsFromTheTopLeftAndClips) {
  TPainterCanvas canvas(painter);
  // The text runs far past the clip rectangle on the right.
  canvas.TekstInRect({20, 10, 70, 38}, 20, 12, "HHHHHHHHHHHHHHHHHHHH");
  const Inkt i = klaar();
  ASSERT_FALSE(i.leeg());
  EXPECT_GE(i.left, 20);
  EXPECT_LT(i.right, 70);
  EXPECT_GE(i.top, 12);   // y is the top of the text, not its baseline
  EXPECT_LT(i.top, 12 + 6);
  EXPECT_LT(i.bottom, 38);
}

TEST_F(PainterCanvasTest, EmptyClipDrawsNothing) {
  TPainterCanvas canvas(painter);
  // Left and right are both 20, so the clip has no width.
  canvas.TekstInRect({20, 10, 20, 38}, 20, 12, "HHHH");
  EXPECT_TRUE(klaar().leeg());
}

TEST_F(PainterCanvasTest, CellNumberEndsAtTheRightMargin) {
  TPainterCanvas canvas(painter);
  TekenCelTekst("e    1.234", {0, 0, 200, 40}, canvas, "", TValutaDisp::vdGeen, TvalType::valPosInt, 2, 4);
  const Inkt i = klaar();
  ASSERT_FALSE(i.leeg());
  // With a right margin of 4, the last dark pixel must lie in columns 193 to 195.
  EXPECT_LT(i.right, 200 - 4);
  EXPECT_GT(i.right, 200 - 4 - 4);
  EXPECT_GT(i.left, 100);  // the number alone, at the right
}
