/*
 * Tests the general text helpers: the id-carrying string list TIDstringlist, splitting by
 * TcodeString and SplitsTekst, padding and trimming, case and character filters, accent folding,
 * URL encoding, path helpers, and the version functions from versions.h.
 */
#include "tools/text/strings.h"
#include "tools/text/versions.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/codepage.h"
#include "tools/core/errors.h"

using namespace vyn;
using namespace vyn::literals;

TEST(IDstringlist, IdsFollowTheirLines) {
  // Each line carries an id; Add without an id gives 0. GetID returns 0 for any index out of
  // range, and Delete ignores one.
  TIDstringlist l;
  EXPECT_EQ(l.AddID("Utrecht", 3), 0);
  EXPECT_EQ(l.AddID("Amsterdam", 1), 1);
  EXPECT_EQ(l.Add("zonder id"), 2);
  EXPECT_EQ(l.GetID(0), 3);
  EXPECT_EQ(l.GetID(1), 1);
  EXPECT_EQ(l.GetID(2), 0);
  EXPECT_EQ(l.GetID(-1), 0);
  EXPECT_EQ(l.GetID(l.Count()), 0);
  l.Delete(l.Count());  // does nothing
  l.Delete(-1);
  EXPECT_EQ(l.Count(), 3);
  l.Delete(0);
  EXPECT_EQ(l[0], "Amsterdam");
  EXPECT_EQ(l.GetID(0), 1);
  // IndexOf ignores case, so "AMSTERDAM" finds "Amsterdam".
  EXPECT_EQ(l.IndexOf("AMSTERDAM"), 0);
  EXPECT_EQ(l.IndexOfID(1), 0);
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  // operator[] checks its index and throws std::out_of_range on an empty list.
  EXPECT_THROW(l[0], std::out_of_range);
}

TEST(IDstringlist, SortedListKeepsIdsWithTheirLines) {
  TIDstringlist l;
  l.SetSorted(true);
  l.AddID("Zwolle", 30);
  l.AddID("arnhem", 10);
  // AddID returns the index where the line ends up in a sorted list, not its insertion count.
  EXPECT_EQ(l.AddID("Ede", 20), 1);  // its sorted place
  l.AddID("Émmen"_w, 25);            // accented letters sort with their plain letter
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l[0], "arnhem");
  EXPECT_EQ(l[1], "Ede");
  EXPECT_EQ(l[2], "Émmen"_w);
  EXPECT_EQ(l[3], "Zwolle");
  EXPECT_EQ(l.GetID(0), 10);
  EXPECT_EQ(l.GetID(2), 25);
  // Duplicates are ignored by default; the existing line keeps its id.
  EXPECT_EQ(l.AddID("EDE", 99), 1);
  EXPECT_EQ(l.Count(), 4);
  EXPECT_EQ(l.GetID(1), 20);
  l.SetDuplicates(TIDstringlist::TDuplicates::dupError);
  // Under dupError a duplicate throws EVynFouten. Insert at a fixed position throws on a sorted
  // list, even for the new line "x".
  EXPECT_THROW(l.Add("ede"), EVynFouten);
  EXPECT_THROW(l.Insert(0, "x"), EVynFouten);
}

TEST(CodeString, SplitsAtTheSeparator) {
  struct {
    const char* tekst;
    std::vector<std::string> delen;
  } gevallen[] = {
      {"a;;b", {"a", "", "b"}}, {"a;b;", {"a", "b"}}, {"", {}}, {";", {""}}, {"abc", {"abc"}},
  };
  for (const auto& g : gevallen) {
    TcodeString cs(';');
    cs.SetText(g.tekst);
    std::vector<std::string> delen;
    bool einde = false;
    std::string deel;
    // NextPart sets einde once no part is left; after that the part it returns is empty.
    for (cs.NextPart(einde, deel); !einde; cs.NextPart(einde, deel)) delen.push_back(deel);
    EXPECT_EQ(delen, g.delen) << g.tekst;
    EXPECT_TRUE(deel.empty());
  }
}

TEST(SplitsTekst, MultiLineTextBecomesItsNonBlankLines) {
  std::vector<std::string> l;
  std::string tekst = "  eerste regel\r\n\r\n \t \r\ntweede\x01 r\xE9gel\r\nderde";
  // Splits at '\r', trims each line, keeps only the characters in the PrintbaarAscii set and drops
  // blank lines, so "\x01" and "\xE9" disappear from "tweede\x01 r\xE9gel".
  SplitsTekst(tekst, '\r', l, PrintbaarAscii());
  EXPECT_EQ(l, (std::vector<std::string>{"eerste regel", "tweede rgel", "derde"}));
  EXPECT_TRUE(LijstGevuld(l));
  EXPECT_FALSE(LijstGevuld(std::vector<std::string>{" ", "\t", ""}));

  TIDstringlist ids;
  // The same splitting also fills a TIDstringlist.
  SplitsTekst("a\nb\n", '\n', ids, PrintbaarAscii());
  EXPECT_EQ(ids.Count(), 2);
  EXPECT_TRUE(LijstGevuld(ids));
}

TEST(TextHelpers, WordsFillingAndTrimming) {
  TekenSet geenCijfers = ~TekenBereik('0', '9');
  // The word index is 1-based and the separators are the set given; leading separators are
  // skipped, and index 0 or a word past the last gives "".
  EXPECT_EQ(GeefWoord(2, "12/05/2021", geenCijfers), "05");
  EXPECT_EQ(GeefWoord(3, "//12/05/2021//", geenCijfers), "2021");
  EXPECT_EQ(GeefWoord(4, "12/05/2021", geenCijfers), "");
  EXPECT_EQ(GeefWoord(0, "12/05/2021", geenCijfers), "");

  // OpVasteLengte gives one character less than the length asked: 25 gives 24 characters, and 3
  // cuts to "Na".
  EXPECT_EQ(OpVasteLengte("Naam", 25), "Naam" + std::string(20, ' '));
  EXPECT_EQ(OpVasteLengte("Naam", 3), "Na");
  EXPECT_EQ(VulLinksMetNullen("42", 5), "00042");
  // RechtsUitlijnen never shortens a text longer than the width.
  EXPECT_EQ(RechtsUitlijnen("abc", 2), "abc");
  EXPECT_EQ(LinksUitlijnen("ab", 4), "ab  ");
  EXPECT_EQ(VulRechts("ab", '*', 4), "ab**");
  EXPECT_EQ(TrimEnKap("\t  abcdef \r\n", 3), "abc");
  // Trim removes control characters and spaces at both ends only; the non-breaking space is kept.
  // SpatiesWeg and its one-sided forms remove only spaces, not tabs.
  EXPECT_EQ(Trim("\x01 x y \x1F"), "x y");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");  // non-breaking space is no control character
  EXPECT_EQ(Spaties(3), "   ");
  EXPECT_EQ(Spaties(-1), "");
  EXPECT_EQ(SpatiesWeg("\t x \t"), "\t x \t");
  EXPECT_EQ(SpatiesWeg("  x  "), "x");
  EXPECT_EQ(SpatiesWegRechts("  x  "), "  x");
  EXPECT_EQ(SpatiesWegLinks("  x  "), "x  ");
  EXPECT_TRUE(IsGevuld(" "));
  EXPECT_FALSE(IsGevuld(""));
}

TEST(TextHelpers, CaseFiltersAndSearch) {
  // Only the letters a to z change case; accented letters stay as they are.
  EXPECT_EQ(NaarHoofdletters("abc é"_w), "ABC é"_w);  // a to z only
  EXPECT_EQ(NaarKleineLetters("ABC É"_w), "abc É"_w);
  EXPECT_EQ(HoudCijfers("1234 AB-56"), "123456");
  EXPECT_EQ(HoudTekens("a-b_c", MaakTekenSet("abc")), "abc");
  // The match ignores case and only the first occurrence is removed, which leaves two spaces
  // behind.
  EXPECT_EQ(VerwijderDeeltekst("BV", "Jansen bv Holding bv"), "Jansen  Holding bv");
  EXPECT_EQ(VerwijderDeeltekst("x", "abc"), "abc");
  EXPECT_EQ(LaagstreepjeNaarSpatie("a_b_c"), "a b c");
  EXPECT_EQ(SpatieNaarLaagstreepje("a b c"), "a_b_c");
  // PosVanaf is case-sensitive and gives the 1-based position or -1, and throws on an empty search
  // text. LaatstePos gives the last 1-based position, or 0.
  EXPECT_EQ(PosVanaf("b", "abcb"), 2);
  EXPECT_EQ(PosVanaf("B", "abcb"), -1);
  EXPECT_THROW(PosVanaf("", "abc"), std::out_of_range);
  EXPECT_EQ(LaatstePos("b", "abcb"), 4);
  EXPECT_EQ(LaatstePos("x", "abcb"), 0);
  EXPECT_EQ(LaatstePos("", "abcb"), 0);
  // BevatTekst trims the search text and ignores case; a blank search text or an empty target
  // gives false.
  EXPECT_TRUE(BevatTekst("  AMSTER ", "Gemeente Amsterdam"));
  EXPECT_FALSE(BevatTekst("   ", "Amsterdam"));
  EXPECT_FALSE(BevatTekst("dam", ""));
}

TEST(TextHelpers, AccentFolding) {
  // Characters with no single plain letter, such as these ligatures, become '?'.
  EXPECT_EQ(VerwijderAccenten("Œæ"_w), "??");
  EXPECT_EQ(VerwijderAccenten("Ünal Çelik, Škoda, Ÿsselmeer, Þór"_w), "Unal Celik, Skoda, Ysselmeer, dor");
  EXPECT_EQ(VerwijderAccenten("àáâãäå ç èéêë ìíîï ñ òóôõöø ùúûü ýÿ ß"_w), "aaaaaa c eeee iiii n oooooo uuuu yy s");
  EXPECT_EQ(VerwijderAccent('\x80'), '?');  // euro sign
  EXPECT_EQ(VerwijderAccent('\xA0'), '?');
  EXPECT_EQ(VerwijderAccent('\xD7'), '?');  // multiplication sign
  EXPECT_EQ(VerwijderAccent('~'), '~');
}

TEST(TextHelpers, UrlCodeer) {
  // Letters, digits and spaces survive or are encoded, while é and the tab are dropped; '\n', '/',
  // '\r' and '~' are percent-encoded.
  EXPECT_EQ(UrlCodeer("a b\n1/\xE9\t"), "a%20b%0A1%2F");
  EXPECT_EQ(UrlCodeer("\r~"), "%0D%7E");
}

TEST(Paths, NamesAndFolders) {
  // The extension is returned without its point; a point in a folder name or at the very end
  // yields no extension.
  EXPECT_EQ(GeefExtensie("/data/aangifte.D21I"), "D21I");
  EXPECT_EQ(GeefExtensie("/data.oud/aangifte"), "");
  EXPECT_EQ(GeefExtensie("aangifte."), "");
  EXPECT_EQ(GeefMap("/data/aangifte.D21I"), "/data/");
  EXPECT_EQ(GeefMap("aangifte.D21I"), "");
  EXPECT_EQ(GeefBestandsnaam("/data/aangifte.D21I"), "aangifte.D21I");
  EXPECT_EQ(ZonderExtensie("/data/a.b.D21I"), "/data/a.b");
  EXPECT_EQ(ZonderExtensie("/data.oud/aangifte"), "/data.oud/aangifte");
  EXPECT_EQ(ZonderExtensie(""), "");

  // The name's own extension must begin with the one given.
  EXPECT_EQ(ZonderDezeExtensie("/data/jansen.S21I", "S21"), "/data/jansen");
  // The comparison ignores case and accepts the extension given with or without its point; an
  // empty extension or a name without one leaves the name unchanged.
  EXPECT_EQ(ZonderDezeExtensie("/data/jansen.d21i", ".D21I"), "/data/jansen");
  EXPECT_EQ(ZonderDezeExtensie("/data/jansen.D21I", "S21"), "/data/jansen.D21I");
  EXPECT_EQ(ZonderDezeExtensie("/data/jansen.D21I", ""), "/data/jansen.D21I");
  EXPECT_EQ(ZonderDezeExtensie("/data/jansen", "D21I"), "/data/jansen");

  EXPECT_EQ(MaakMapPad(""), "");
  // A non-empty folder gets a leading and a trailing slash; an empty one stays empty.
  EXPECT_EQ(MaakMapPad("data/2021"), "/data/2021/");
  EXPECT_EQ(MaakMapPad("/data/"), "/data/");
  EXPECT_EQ(ZonderBackslash("/data/"), "/data");
  EXPECT_EQ(ZonderBackslash("/data"), "/data");
  EXPECT_EQ(StationMetBackslash(""), "/");
  EXPECT_EQ(StationMetBackslash("/data"), "/data");
  EXPECT_EQ(StationDubbelePunt("C"), ":");
  EXPECT_EQ(StationDubbelePunt(""), "");
}

TEST(Paths, PadOk) {
  for (const char* goed : {"/home/jan/Aangiften", "//server/share/map", "relatief/pad", "/run/gvfs/smb-share:server=x"})
    EXPECT_TRUE(PadOk(goed)) << goed;
  // Rejected: empty paths, a double slash after the start, the characters " * < > ? |, control
  // characters, and backslash drive paths. A leading "//" and a colon are allowed.
  for (const char* fout : {"", "/home//jan", "/a\"b", "/a*b", "/a<b", "/a>b", "/a?b", "/a|b", "/a\tb", "/a\x7F",
                           "C:\\Data"})
    EXPECT_FALSE(PadOk(fout)) << fout;
}

TEST(Versions, NormaliseWriteReadAndCompare) {
  struct {
    const char* in;
    const char* uit;
  } normaal[] = {{"v5.0.1.2", "5.0.1"}, {"5..1", "5.0.1"}, {"5.", "5.0"}, {"12", "12"}, {"abc", ""}, {".", "0.0"}};
  for (const auto& g : normaal) EXPECT_EQ(VersieNormaal(g.in), g.uit) << g.in;

  EXPECT_EQ(VersieNaarTekst(3), "3.0");
  // Each digit after the point becomes its own part: 2.51 gives "2.5.1" and 10.25 gives "10.2.5".
  EXPECT_EQ(VersieNaarTekst(2.5L), "2.5");
  EXPECT_EQ(VersieNaarTekst(2.51L), "2.5.1");
  EXPECT_EQ(VersieNaarTekst(10.25L), "10.2.5");

  Integer a, b, c, d;
  // A part without digits reads as 0. The last part collects all digits in the rest of the text,
  // so "7 beta2" gives 72.
  LeesVersie("5.1.x.7 beta2", a, b, c, d);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(d, 72);
  LeesVersie("3.2 (build)", a, b, c, d);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 0);

  // Parts are compared as numbers, and missing parts count as 0: 10.0 is above 9.9.9.
  EXPECT_EQ(VergelijkVersie("5.0.1", "5.0.1.0"), 0);
  EXPECT_EQ(VergelijkVersie("5.1", "5.0.9"), 1);
  EXPECT_EQ(VergelijkVersie("5.0.9", "5.1"), -1);
  EXPECT_EQ(VergelijkVersie("10.0", "9.9.9"), 1);
}
