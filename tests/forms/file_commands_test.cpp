// The file commands' rules without a main form.
#include "tools/forms/file_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "support/fake_presenter.h"

namespace vyn {
namespace {

// The extension is matched without regard to case and only at the end of the last path element:
// "/d/map.v2/jan.D21i" loses ".D21i" but keeps "map.v2", another extension such as ".S20S" stays,
// ".D21I" alone becomes empty, and "D21I" without a dot is kept.
TEST(BestandRegels, ExtensionRuleRemovesOnlyTheDocumentExtension) {
  struct Geval {
    const char* naam;
    const char* verwacht;
  };
  for (const Geval& g : {Geval{"/d/jan.D21I", "/d/jan"}, Geval{"/d/jan.d21i", "/d/jan"}, Geval{"/d/jan", "/d/jan"},
                         Geval{"/d/jan.S20S", "/d/jan.S20S"}, Geval{"/d/map.v2/jan.D21i", "/d/map.v2/jan"},
                         Geval{".D21I", ""}, Geval{"D21I", "D21I"}})
    EXPECT_EQ(ZonderDocumentExtensie(g.naam, "D21I"), g.verwacht) << g.naam;
}

TEST(BestandRegels, DialogPatternTakesTheExtensionInAnyCase) {
  // Each letter becomes a bracket pair of its upper and lower case while digits stay as they are,
  // so "s20s" gives "[Ss]20[Ss]"; an empty extension leaves only "*.".
  EXPECT_EQ(ExtensiePatroon("D21I"), "*.[Dd]21[Ii]");
  EXPECT_EQ(ExtensiePatroon("s20s"), "*.[Ss]20[Ss]");
  EXPECT_EQ(ExtensiePatroon(""), "*.");
}

TEST(BestandRegels, NameCheckRefusesEmptyNamesAndDotsInTheLastElement) {
  // The fake presenter records each message shown, so the test can check that only the two refused
  // names produced one.
  test::ScopedFakePresenter meldingen;
  EXPECT_FALSE(ControleerBestandsnaam(""));
  EXPECT_FALSE(ControleerBestandsnaam("/d/jan.piet"));
  // A dot in a folder name is allowed; only the last element is checked.
  EXPECT_TRUE(ControleerBestandsnaam("/d/map.v2/jan"));
  EXPECT_TRUE(ControleerBestandsnaam("jan"));
  ASSERT_EQ(meldingen->getoond.size(), 2u);
  EXPECT_EQ(meldingen->getoond[0].tekst, "U heeft geen bestandsnaam opgegeven");
  EXPECT_EQ(meldingen->getoond[1].tekst, "U kunt geen punten in de bestandsnaam gebruiken");
  // Only the dots warning is checked for its help context and message type.
  EXPECT_EQ(meldingen->getoond[1].helpContext, 205);
  EXPECT_EQ(meldingen->getoond[1].soort, TMsgDlgType::mtWarning);
}

TEST(BestandRegels, RecentListKeepsTheNewestUseOfEachFile) {
  using L = std::vector<std::string>;
  L lijst{"", "/d/A", "/d/B"};
  // "/d/b" replaces "/d/B", so duplicates are found without regard to case, and the empty
  // placeholder in front is dropped once a real file is added.
  BijwerkenRecenteLijst(lijst, "/d/b");
  EXPECT_EQ(lijst, (L{"/d/b", "/d/A"}));
  BijwerkenRecenteLijst(lijst, "/d/A");
  EXPECT_EQ(lijst, (L{"/d/A", "/d/b"}));
  // No file open: an empty entry in front, once.
  BijwerkenRecenteLijst(lijst, "");
  EXPECT_EQ(lijst, (L{"", "/d/A", "/d/b"}));
  BijwerkenRecenteLijst(lijst, "");
  EXPECT_EQ(lijst, (L{"", "/d/A", "/d/b"}));
  L leeg;
  // On an empty list an empty name adds nothing.
  BijwerkenRecenteLijst(leeg, "");
  EXPECT_TRUE(leeg.empty());
  BijwerkenRecenteLijst(leeg, "/d/x");
  EXPECT_EQ(leeg, (L{"/d/x"}));
}

TEST(BestandRegels, CommandLineFileIsTheNonSwitchParametersJoined) {
  const std::set<std::string> bestanden{"/d/mijn aangifte.D21I", "/d/los.D21I"};
  const auto bestaat = [&](const std::string& n) { return bestanden.count(n) > 0; };
  EXPECT_EQ(BestandUitParameters({"/d/mijn", "aangifte.D21I", "/S"}, "D21I", bestaat), "/d/mijn aangifte.D21I");
  // Switches such as "/g" are left out and the rest joined with spaces; the result needs no
  // ".D21I" of its own, as the set holds the name only with that extension.
  EXPECT_EQ(BestandUitParameters({"/d/mijn", "aangifte", "/g"}, "D21I", bestaat), "/d/mijn aangifte");
  // Not there as a whole: the first parameter alone.
  EXPECT_EQ(BestandUitParameters({"/d/los", "extra"}, "D21I", bestaat), "/d/los");
  EXPECT_EQ(BestandUitParameters({"/s"}, "D21I", bestaat), "");
  EXPECT_EQ(BestandUitParameters({}, "D21I", bestaat), "");
  // A switch is a slash with one letter in either case; "/s/x" and "/d/mijn" are longer, so they
  // are not switches.
  EXPECT_TRUE(IsSchakelaar("/S"));
  EXPECT_TRUE(IsSchakelaar("/g"));
  EXPECT_FALSE(IsSchakelaar("/s/x"));
  EXPECT_FALSE(IsSchakelaar("/d/mijn"));
}

}  // namespace
}  // namespace vyn
