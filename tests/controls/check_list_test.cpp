#include "tools/controls/check_list.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "tools/controls/labels.h"
#include "tools/controls/palette.h"
#include "tools/controls/panel.h"
#include "tools/paint/colours.h"

using namespace vyn;

namespace {

// "M" 14 pixels high, 7 pixels a character, wrapped at whole characters.
class VasteLijst : public TVynCheckList {
 public:
  using TVynCheckList::TVynCheckList;
  int gewrapt = 0;

 protected:
  int RegelHoogte() const override { return 14; }
  std::vector<std::string> WrapAlinea(const std::string& alinea, int breedte) const override {
    const_cast<VasteLijst*>(this)->gewrapt++;
    const std::size_t perRegel = static_cast<std::size_t>(breedte > 7 ? breedte / 7 : 1);
    std::vector<std::string> r;
    for (std::size_t i = 0; i < alinea.size(); i += perRegel) r.push_back(alinea.substr(i, perRegel));
    if (r.empty()) r.emplace_back();
    return r;
  }
};

TEST(CheckList, IconHints) {
  EXPECT_EQ(CheckIconHint(9, {"", "a", "b", "c", "d"}), "Fout");
  EXPECT_EQ(CheckIconHint(2, {"", "", "Waarschuwing"}), "Waarschuwing");
  EXPECT_EQ(CheckIconHint(2, {}), "Ter informatie");
  EXPECT_EQ(CheckIconHint(0, {}), "");
  EXPECT_EQ(CheckIconHint(11, {}), "");
  TVynCheckList lijst;
  lijst.SetImageHints({"", "", "Waarschuwing", "", ""});
  EXPECT_EQ(lijst.VoegToe("x", "", "", false, 9)->Image->toolTip(), "Fout");
  EXPECT_EQ(lijst.VoegToe("y", "", "", false, 2)->Image->toolTip(), "Waarschuwing");
  EXPECT_EQ(CheckHighlightKleur(0x400000), 0x8B0000);
  EXPECT_EQ(CheckHighlightKleur(clWhite), 0xB0F0F0);
}

// A window that holds its own palette, as a main window does.
class PaletVenster : public QWidget, public IKleurPaletHouder {
 public:
  TKleurPalet palet;
  const TKleurPalet& KleurPalet() const override { return palet; }
};

// The checks dialog fills its list after the colour scheme's walk: a row's text
// must read on its own row. The dark schemes' yellow links stood on white.
TEST(CheckList, ARowsTextReadsOnItsRow) {
  PaletVenster venster;
  venster.palet.Link = 0x00FFFF;   // yellow, as on the dark schemes
  venster.palet.Tekst = 0xF6F6F6;  // near white
  TVynCheckList& lijst = *new TVynCheckList(&venster);
  lijst.HighlightedFontColor = 0x00FF00;  // the dark scheme's green under the mouse
  ASSERT_EQ(ColorToRGB(lijst.Color), 0xFFFFFFu);
  struct Geval {
    const char* naam;
    bool link, markering;
  } gevallen[] = {{"link", true, false}, {"gewoon", false, false}, {"gemarkeerde link", true, true}};
  for (const Geval& g : gevallen) {
    TCheckItem* it = lijst.VoegToe(g.naam, g.link ? "#veld" : "", "", g.markering, 9);
    const TColor rij = g.markering ? CheckHighlightKleur(TVynCheckList::VeldKleur()) : ColorToRGB(lijst.Color);
    EXPECT_GE(ContrastVerhouding(it->TextLabel->FontKleur(), rij), 4.5) << g.naam;
    if (g.link) EXPECT_GE(ContrastVerhouding(it->TextLabel->MouseOverColor, rij), 4.5) << g.naam << " under the mouse";
  }
}

class HelpVenster : public QWidget, public IVynHelpForm {
 public:
  void SetHelpOnderwerp(const std::string& o) override { onderwerp = o; }
  void ToonHelp() override { ++getoond; }
  std::string onderwerp;
  int getoond = 0;
};

TEST(CheckList, LinksAndHelp) {
  HelpVenster venster;
  venster.resize(400, 300);
  auto* lijst = new VasteLijst(&venster);
  lijst->setGeometry(0, 0, 400, 300);
  std::vector<std::pair<int, std::string>> gemeld;
  lijst->OnHyperLinkCall = [&](int i, const std::string& h) { gemeld.emplace_back(i, h); };
  TCheckItem* plat = lijst->VoegToe("Gewoon", "", "", false, 8);
  TCheckItem* link = lijst->VoegToe("Naar de ontvanger", "\\Personalia\\Ontvanger", "", false, 9);
  TCheckItem* help = lijst->VoegToe("Kantoor", "", "Kantoorgegevens", false, 2);
  venster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
  QTest::mouseClick(plat->TextLabel, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(gemeld.empty());
  QTest::mouseClick(link->TextLabel, Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_EQ(gemeld.size(), 1u);
  EXPECT_EQ(gemeld[0], (std::pair<int, std::string>(-1, "\\Personalia\\Ontvanger")));
  ASSERT_NE(help->HelpLabel, nullptr);
  EXPECT_EQ(help->HelpCaption, "Meer info in de help ...");
  EXPECT_EQ(help->HelpLabel->text(), "Meer info in de help ...");
  QTest::mouseClick(help->HelpLabel, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(venster.onderwerp, "Kantoorgegevens");
  EXPECT_EQ(venster.getoond, 1);
  EXPECT_EQ(plat->HelpLabel, nullptr);
  venster.grab().save("check_list.png");
}

TEST(CheckList, AlsTekstAndTheRowLimit) {
  TVynCheckList lijst;
  lijst.VoegToe("a", "", "", false, 9);
  lijst.VoegToe("b", "", "", false, 8);
  lijst.VoegToe("c", "", "", false, 7);
  std::vector<std::string> regels{"oud"};
  EXPECT_TRUE(lijst.AlsTekst(regels));
  EXPECT_EQ(regels, (std::vector<std::string>{"X a", "", "! b", "", "? c", ""}));
  for (int i = 3; i < 256; ++i) ASSERT_NE(lijst.VoegToe("r", "", "", false, 0), nullptr);
  EXPECT_EQ(lijst.VoegToe("te veel", "", "", false, 0), nullptr);
  EXPECT_EQ(lijst.Aantal(), 256);
}

TEST(CheckList, RowsWrapAndFollowTheWidth) {
  VasteLijst lijst;
  lijst.resize(166, 300);  // text width 166 - 32 - 64 = 70: ten characters a line
  lijst.VoegToe(std::string(15, 'a'), "", "", false, 1);      // two lines
  lijst.VoegToe("kort\n\rnieuwe alinea", "", "", false, 1);  // a paragraph break: 1 + 2 lines
  EXPECT_EQ(lijst.Item(0).Panel->height(), 46);  // 2 x 14 + 18
  EXPECT_EQ(lijst.Item(1).Panel->height(), 3 * 14 + 18);
  EXPECT_EQ(lijst.Item(0).TextLabel->text(), "aaaaaaaaaa\naaaaa");
  EXPECT_EQ(lijst.TotaleHoogte(), 46 + 60);
  lijst.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&lijst));
  lijst.resize(236, 300);  // 140: twenty characters a line
  EXPECT_EQ(lijst.Item(0).Panel->height(), 32);
  EXPECT_EQ(lijst.Item(1).Panel->height(), 2 * 14 + 18);
  EXPECT_EQ(lijst.TotaleHoogte(), 32 + 46);
  EXPECT_EQ(lijst.widget()->height(), 32 + 46);
  const int voor = lijst.gewrapt;
  lijst.resize(236, 200);  // same width: nothing
  EXPECT_EQ(lijst.gewrapt, voor);
}

// The texts wrap beside the list's own icons: a list with small icons leaves
// the width of another list alone.
TEST(CheckList, EachListWrapsBesideItsOwnIcons) {
  TVynImageList klein;
  klein.Width = 16;
  VasteLijst metIconen;
  metIconen.Images = &klein;
  metIconen.resize(166, 300);  // 166 - 16 - 64 = 86: twelve characters a line
  VasteLijst zonder;
  zonder.resize(166, 300);  // 166 - 32 - 64 = 70: ten characters a line
  EXPECT_EQ(metIconen.VoegToe(std::string(22, 'a'), "", "", false, 1)->TextLabel->text(),
            "aaaaaaaaaaaa\naaaaaaaaaa");
  EXPECT_EQ(zonder.VoegToe(std::string(22, 'a'), "", "", false, 1)->TextLabel->text(), "aaaaaaaaaa\naaaaaaaaaa\naa");
}

// A line break inside a paragraph, as the messages write it (CR LF), starts a
// line on the row; the row is as high as the lines the label shows, so no
// line of a message is cut off.
TEST(CheckList, ALineBreakInsideAParagraphStartsALine) {
  const struct {
    const char* tekst;
    const char* getoond;
  } gevallen[] = {
      {"eerste\r\ntweede", "eerste\ntweede"},
      {"eerste\ntweede", "eerste\ntweede"},
      {"aaaaaaaaaaaa\r\nNIET mee !", "aaaaaaaaaa\naa\nNIET mee !"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.tekst);
    VasteLijst lijst;
    lijst.resize(166, 300);  // ten characters a line
    TCheckItem* it = lijst.VoegToe(g.tekst, "", "", false, 8);
    const QString getoond = it->TextLabel->text();
    EXPECT_EQ(getoond, g.getoond);
    EXPECT_EQ(it->Panel->height(), static_cast<int>(getoond.count('\n') + 1) * 14 + 18);
  }
}

}  // namespace
