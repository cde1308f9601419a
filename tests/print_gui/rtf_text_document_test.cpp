/*
 * Checks the conversion between the RTF paragraph model and a QTextDocument in both directions. A
 * sample RTF text is parsed, turned into formatted text blocks, and converted back for comparison.
 * Edits made with a QTextCursor are read back into paragraphs and written as RTF. A struck-through
 * tab is rendered to an image to check that it draws a line.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "tools/print/rtf_document.h"
#include "tools/print/gui/rtf_text_document.h"

namespace vyn {
namespace {

// The sample has a colour table with an automatic entry and three colours, page and margin sizes,
// right and centre tab stops, struck-through tabs, a highlighted run, a page break, and bold and
// italic text.
const std::string kWinRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\ Arial;}}"
    "{\\colortbl;\\red0\\green0\\blue0;\\red240\\green240\\blue240;\\red224\\green224\\blue224;}\r\n"
    "\\paperw11909\\paperh16834\\margl1200\\margr1200\\margt1680\\margb240\\deflang1033\\pard\\plain\\f0\\fs20\r\n"
    "{\\fs20 \\tx600 Naam\\tab Jansen\\par}\r\n"
    "{\\tqr\\tx8880 \\strike \\tab \\strike0 \\par}\r\n"
    "\\fs6  \\par\\fs20\r\n"
    "{\\fs20 \\tx1200\\tqr\\tx2400 Vraag\\tab {\\highlight3\\cb3 Nee\\tab\\cb0}\\par}\r\n"
    "\\page\r\n"
    "{\\fs20 \\tqc\\tx487 \\b Kop\\b0 \\i schuin\\par}\r\n"
    "{\\fs20 \\tx4800\\tqr\\tx6000 \\tab \\striked1 \\tab \\striked0\\par}\r\n"
    "}\r\n";

// A parse failure marks the test failed, but the document is still returned.
TRtfDocument Lees(const std::string& rtf) {
  TRtfDocument d;
  EXPECT_TRUE(LeesRtf(rtf, d));
  return d;
}

TEST(RtfTekstDocument, TheModelSurvivesAQTextDocument) {
  const TRtfDocument d = Lees(kWinRtf);
  QTextDocument doc;
  ParagrafenNaarDocument(d.Paragrafen, d.Kleuren, doc);
  // With one block per paragraph, block numbers can be used as paragraph indexes below.
  ASSERT_EQ(doc.blockCount(), static_cast<int>(d.Paragrafen.size()));

  const QTextBlock eerste = doc.begin();
  EXPECT_EQ(eerste.text(), QString("Naam\tJansen"));
  ASSERT_EQ(eerste.blockFormat().tabPositions().size(), 1);
  // \tx600 is 600 twips, and dividing by 15 gives the expected 40.
  EXPECT_DOUBLE_EQ(eerste.blockFormat().tabPositions()[0].position, 40.0);
  // \fs20 counts half-points, so the run is 10 points.
  EXPECT_EQ(eerste.begin().fragment().charFormat().fontPointSize(), 10.0);
  // Block 3 is the "Vraag" paragraph just before \page, so the break has to be carried as a break
  // after that block.
  EXPECT_TRUE(doc.findBlockByNumber(3).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter);
  const QTextCharFormat nee = [&] {
    for (auto it = doc.findBlockByNumber(3).begin(); !it.atEnd(); ++it)
      if (it.fragment().text().startsWith("Nee")) return it.fragment().charFormat();
    return QTextCharFormat();
  }();
  // \highlight3 selects the third colour, 224,224,224.
  EXPECT_EQ(nee.background().color(), QColor(224, 224, 224));

  std::vector<TRtfKleur> kleuren = d.Kleuren;
  // Converting back must give the same paragraphs and, since every colour used is already in the
  // table, must add no colour.
  EXPECT_EQ(DocumentNaarParagrafen(doc, kleuren), d.Paragrafen);
  EXPECT_EQ(kleuren, d.Kleuren);
}

TEST(RtfTekstDocument, EditsComeBackIntoTheModel) {
  TRtfDocument d = Lees(kWinRtf);
  QTextDocument doc;
  ParagrafenNaarDocument(d.Paragrafen, d.Kleuren, doc);
  QTextCursor c(&doc);
  c.movePosition(QTextCursor::End);
  QTextCharFormat f;
  f.setFontPointSize(12);
  f.setBackground(QColor(255, 255, 0));
  // The new paragraph gets a 12-point run whose yellow background is not yet in the colour table.
  c.insertBlock();
  c.insertText(QString::fromUtf8("€ 100"), f);

  std::vector<TRtfKleur> kleuren = d.Kleuren;
  const auto lijst = DocumentNaarParagrafen(doc, kleuren);
  ASSERT_EQ(lijst.size(), d.Paragrafen.size() + 1);
  const TRtfRun& r = lijst.back().Runs.at(0);
  // The euro sign comes back as the byte \x80, which SchrijfRtf writes as the \'80 escape.
  EXPECT_EQ(r.Tekst, "\x80 100");
  // 12 points is stored as 24 half-points.
  EXPECT_EQ(r.Grootte, 24);
  // The unknown colour is appended, so the run points at the new last index; after the four
  // entries 0 to 3 that is 4, written as \highlight4.
  ASSERT_EQ(kleuren.size(), d.Kleuren.size() + 1);
  EXPECT_EQ(r.Achtergrond, static_cast<int>(kleuren.size()) - 1);
  EXPECT_EQ(kleuren.back(), (TRtfKleur{255, 255, 0, false}));

  d.Paragrafen = lijst;
  d.Kleuren = kleuren;
  const std::string rtf = SchrijfRtf(d);
  EXPECT_NE(rtf.find("\\'80 100"), std::string::npos);
  EXPECT_NE(rtf.find("\\highlight4"), std::string::npos);
}

TEST(RtfTekstDocument, AStruckThroughTabShowsAsARule) {
  const TRtfDocument d = Lees("{\\rtf1{\\tqr\\tx8880 \\strike \\tab \\strike0 \\par}}");
  QTextDocument doc;
  // With no margin, the tab stop at 8880 twips falls 8880/15 = 592 pixels from the left edge.
  doc.setDocumentMargin(0);
  ParagrafenNaarDocument(d.Paragrafen, d.Kleuren, doc);
  doc.setTextWidth(700);
  QImage beeld(700, 40, QImage::Format_RGB32);
  beeld.fill(Qt::white);
  {
    QPainter p(&beeld);
    doc.drawContents(&p);
  }
  beeld.save("print_streep.png");
  // Some row in the line's height is dark over 90 % of the span to 8880 twips.
  const int einde = 8880 / 15;
  int besteDekking = 0;
  for (int y = 0; y < beeld.height(); ++y) {
    int donker = 0;
    for (int x = 0; x < einde; ++x) donker += qGray(beeld.pixel(x, y)) < 128;
    besteDekking = std::max(besteDekking, donker);
  }
  EXPECT_GE(besteDekking, einde * 9 / 10);
}

}  // namespace
}  // namespace vyn
