// Block texts of the grid clipboard: what is kept, how it is cut and measured.
#include "tools/grid/block_text.h"

#include <gtest/gtest.h>

namespace vyn {
namespace {

using Rijen = std::vector<std::vector<std::string>>;

TEST(BlokTekst, KeepsPrintableWindows1252AndMakesLineEndsCrLf) {
  struct Geval {
    std::string in;
    std::string uit;
  };
  const Geval gevallen[] = {
      {"M\xFCller", "M\xFCller"},              // accented letters stay
      {"\x80 5\x7F\x01\x81", "\x80 5"},         // euro sign stays; DEL, controls and holes go
      {"a\tb\nc\td\n", "a\tb\r\nc\td\r\n"},     // programs on Linux end lines with LF
      {"a\rb\r\n", "a\r\nb\r\n"},               // a lone CR ends a row too
      {"\x02\x03", ""},
  };
  for (const auto& g : gevallen) EXPECT_EQ(BereidBlokVoor(g.in), g.uit) << g.in;
}

TEST(BlokTekst, CutsRowsAndCells) {
  EXPECT_EQ(SnijBlok("1.000\t2\t3\r\n4\t5\t6\r\n"), (Rijen{{"1.000", "2", "3"}, {"4", "5", "6"}}));
  // The last row may lack its line end; empty cells count.
  EXPECT_EQ(SnijBlok("\t\r\n\t\r\nx"), (Rijen{{"", ""}, {"", ""}, {"x"}}));
  EXPECT_EQ(SnijBlok("\r\n"), (Rijen{{""}}));
  EXPECT_TRUE(SnijBlok("").empty());
  // A long text without Tab is cut only at its line end.
  const std::string lang(12000, 'x');
  EXPECT_EQ(SnijBlok(lang + "\r\n" + "y\tz"), (Rijen{{lang}, {"y", "z"}}));
  EXPECT_EQ(SnijBlok("a\t" + lang), (Rijen{{"a", lang}}));
}

TEST(BlokTekst, MeasuresEveryRowAndTheWidest) {
  // The widest row is not the first, and the last row has no line end.
  EXPECT_EQ(MeetBlok("1\r\n2\t3\t4\r\n5"), (TBlokMaat{3, 3}));
  EXPECT_EQ(MeetBlok("1.234"), (TBlokMaat{1, 1}));
  EXPECT_EQ(MeetBlok(""), (TBlokMaat{0, 0}));
  EXPECT_TRUE(IsEnkeleWaarde("1.234"));
  EXPECT_FALSE(IsEnkeleWaarde("1\t2"));
  EXPECT_FALSE(IsEnkeleWaarde("1\r\n"));
}

TEST(BlokTekst, BuildsRows) {
  EXPECT_EQ(BlokRij({"1", "", "3"}), "1\t\t3\r\n");
  EXPECT_EQ(LegeBlokRij(3), "\t\t\r\n");
  EXPECT_EQ(LegeBlokRij(1), "\r\n");
  EXPECT_EQ(SnijBlok(LegeBlokRij(3)), (Rijen{{"", "", ""}}));
}

}  // namespace
}  // namespace vyn
