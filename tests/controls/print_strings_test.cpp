/*
 * Checks PrintStrings, which sends a list of lines to the installed ITekstPrinter and reports any
 * failure through the message presenter. A recording printer captures the font, size, text and
 * open state, and can throw on a chosen write. The Qt printer writes real PDF files whose page
 * objects the tests count. ScopedPrinter installs a printer for one test and puts the previous one
 * back, so every test leaves the global printer as it found it.
 */
#include "tools/controls/print_strings.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/fake_presenter.h"
#include "support/foreign_link.h"
#include "support/test_env.h"
#include "tools/core/errors.h"

using namespace vyn;

namespace {
// Records each call PrintStrings makes, so a test can compare the exact characters sent, and can
// throw EVynFouten on a chosen write to reach the error path.
class OpnamePrinter : public ITekstPrinter {
 public:
  std::string lettertype;
  int punten = 0;
  std::string uitvoer;
  bool open = false;
  // The default stays below zero, so no write ever throws: the check compares the value from
  // before the decrement.
  int faalNaSchrijven = -1;  // raise on this write (0-based)

  void Open(const std::string& l, int p) override {
    lettertype = l;
    punten = p;
    open = true;
  }
  void Schrijf(std::string_view t) override {
    // Trace with 1: the first write compares 1, leaves 0 and passes; the second compares 0 and
    // throws.
    if (faalNaSchrijven-- == 0) throw EVynFouten("Papier op");
    uitvoer += t;
  }
  void Sluit() override { open = false; }
};

// ZetTekstPrinter returns the printer it replaces. Keeping that printer and reinstalling it in the
// destructor undoes the swap even when an ASSERT ends the test early.
struct ScopedPrinter {
  std::shared_ptr<ITekstPrinter> oud;
  explicit ScopedPrinter(std::shared_ptr<ITekstPrinter> p) : oud(ZetTekstPrinter(std::move(p))) {}
  ~ScopedPrinter() { ZetTekstPrinter(oud); }
};
}  // namespace

// A line holding "~~~" comes out as a form feed, even with other characters around it, instead of
// as printed text. Every line is followed by CR LF, so the three lines give "Eerste\r\n", "\f\r\n"
// and "Tweede\r\n". On success the printer is closed and nothing is shown.
TEST(PrintStrings, LinesGoOutWithFormFeedsForPageBreaks) {
  auto p = std::make_shared<OpnamePrinter>();
  ScopedPrinter sp(p);
  test::ScopedFakePresenter fake;
  EXPECT_TRUE(PrintStrings(std::vector<std::string>{"Eerste", "--~~~--", "Tweede"}));
  EXPECT_EQ(p->lettertype, "Courier New");
  EXPECT_EQ(p->punten, 8);
  EXPECT_EQ(p->uitvoer, "Eerste\r\n\f\r\nTweede\r\n");
  EXPECT_FALSE(p->open);
  EXPECT_TRUE(fake->getoond.empty());
}

// With faalNaSchrijven at 1 the second write throws. PrintStrings must then return false, close
// the printer and show one error box: the routine name, CR LF, then the exception text.
TEST(PrintStrings, AnErrorIsShownAndTheChannelClosed) {
  auto p = std::make_shared<OpnamePrinter>();
  p->faalNaSchrijven = 1;
  ScopedPrinter sp(p);
  test::ScopedFakePresenter fake;
  EXPECT_FALSE(PrintStrings(std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(p->open);
  ASSERT_EQ(fake->getoond.size(), 1u);
  EXPECT_EQ(fake->getoond[0].tekst, "StrTypes.PrintStrings()\r\nPapier op");
  EXPECT_EQ(fake->getoond[0].soort, TMsgDlgType::mtError);
  EXPECT_EQ(fake->getoond[0].knoppen, mbOK);
}

// Two "~~~" lines between three text lines must give three PDF pages.
TEST(PrintStrings, PrintsIntoAPdfWithOnePagePerBreak) {
  test::TempDir dir;
  QString pdf = QString::fromStdString(dir.file("lijst.pdf"));
  ScopedPrinter sp(std::make_shared<QtTekstPrinter>(pdf));
  test::ScopedFakePresenter fake;
  TIDstringlist l;
  l.Add("Pagina een");
  l.Add("~~~");
  l.Add("Pagina twee");
  l.Add("~~~");
  l.Add("Pagina drie");
  ASSERT_TRUE(PrintStrings(l));
  EXPECT_TRUE(fake->getoond.empty());
  std::string bytes = test::ReadFileBytes(dir.file("lijst.pdf"));
  ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
  // Counts page dictionaries; the [^s] keeps the /Pages tree node out of the count.
  auto paginas = QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
  EXPECT_EQ(paginas, 3);
  // "Courier New" is served by its metric-compatible stand-in.
  EXPECT_NE(bytes.find("LiberationMono"), std::string::npos);
}

// Two hundred lines with no break marker still need more than one page, so the printer must start
// new pages by itself when a page fills.
TEST(PrintStrings, ALongListRunsOntoFollowingPages) {
  test::TempDir dir;
  QString pdf = QString::fromStdString(dir.file("lang.pdf"));
  ScopedPrinter sp(std::make_shared<QtTekstPrinter>(pdf));
  std::vector<std::string> regels(200, "regel");
  ASSERT_TRUE(PrintStrings(regels));
  std::string bytes = test::ReadFileBytes(dir.file("lang.pdf"));
  auto paginas = QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
  EXPECT_GE(paginas, 2);
}

// A list printed into a PDF at the user's own link goes where the link leads;
// at a link another account could have put, nothing is written through it
// and the message names the file and the reason.
TEST(PrintStrings, APdfIsNeverWrittenThroughAnotherAccountsLink) {
  // Each case makes lijst.pdf a link of some kind, and g.gevolgd says whether PrintStrings may
  // write through it. In every case the link itself must still be a link afterwards.
  for (const test::TKoppelingGeval& g : test::KoppelingGevallen) {
    SCOPED_TRACE(g.wat);
    test::TempDir dir;
    test::TKoppelingOpNaam link(dir, "lijst.pdf", g.modus);
    ScopedPrinter sp(std::make_shared<QtTekstPrinter>(QString::fromStdString(link.Link())));
    test::ScopedFakePresenter fake;
    EXPECT_EQ(PrintStrings(std::vector<std::string>{"regel"}), g.gevolgd);
    EXPECT_TRUE(link.IsNogKoppeling());
    if (g.gevolgd) {
      EXPECT_EQ(link.DoelInhoud().rfind("%PDF", 0), 0u);
      EXPECT_TRUE(fake->getoond.empty());
    } else {
      // A refused target keeps its earlier content byte for byte.
      EXPECT_EQ(link.DoelInhoud(), "van elders\n");
      ASSERT_EQ(fake->getoond.size(), 1u);
      EXPECT_EQ(fake->getoond[0].tekst, "StrTypes.PrintStrings()\r\nBestand niet aangemaakt: \r\n" + link.Link() +
                                            "\r\n" + test::KoppelingReden);
    }
  }
}
