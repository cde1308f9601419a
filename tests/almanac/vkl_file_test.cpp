// The almanac link-file reader.
#include "tools/services/vkl_file.h"

#include <gtest/gtest.h>

#include "almanac/almanac_fixture.h"

namespace vyn {
namespace {

TEST(VklFile, ReadsTheAlmanacAndItsTopics) {
  const TVklInhoud bron = test::Schenken();
  TVklInhoud v;
  ASSERT_EQ(LeesVkl(TVklSchrijver::Bestand(bron), v), TVklUitslag::Gelezen);
  EXPECT_EQ(v, bron);
  ASSERT_EQ(v.Onderwerpen.size(), 2u);
  EXPECT_EQ(v.Onderwerpen[0].LinkSleutel(v.GroepVoorvoegsel), "SE101");
  EXPECT_EQ(v.Onderwerpen[1].Index, 1);
  EXPECT_EQ(v.Onderwerpen[1].Sleutels, (std::vector<std::string>{"personalia", "x"}));
}

TEST(VklFile, AllValueEncodings) {
  // Long strings (type 12), integers of 1, 2 and 4 bytes, negative ones.
  TVklInhoud bron = test::Schenken();
  bron.Titel = std::string(300, 't');
  bron.Kleur = -70000;
  bron.Onderwerpen[0].Vlag = true;
  for (std::int32_t kleur : {-1, 127, 128, -32768, 40000, 0x00FF00FF}) {
    bron.Kleur = kleur;
    TVklInhoud v;
    ASSERT_EQ(LeesVkl(TVklSchrijver::Bestand(bron), v), TVklUitslag::Gelezen) << kleur;
    EXPECT_EQ(v, bron) << kleur;
  }
}

TEST(VklFile, RefusedFilesLeaveNothing) {
  const std::string goed = TVklSchrijver::Bestand(test::Schenken());
  // Cut inside the second topic.
  const std::size_t tweede = goed.find("Tarieven");
  ASSERT_NE(tweede, std::string::npos);
  // A topic count of 2,147,483,647 with only two topics behind it.
  TVklInhoud groot = test::Schenken();
  std::string telling = TVklSchrijver::Bestand(groot);
  const std::string twee = std::string("\x02\x02\x08", 3);  // count 2 (int8), then the first flag
  const std::size_t plek = telling.find(twee);
  ASSERT_NE(plek, std::string::npos);
  telling.replace(plek, 2, std::string("\x04\xFF\xFF\xFF\x7F", 5));
  // A Boolean where the title's string belongs; an unknown type byte; a negative count.
  std::string typeFout = goed;
  typeFout[6] = '\x08';
  std::string onbekend = goed;
  onbekend[6] = '\x07';
  TVklInhoud negatief = test::Schenken();
  std::string neg = TVklSchrijver::Bestand(negatief);
  neg.replace(neg.find(twee), 2, std::string("\x02\xFF", 2));
  // A long string whose length runs past the end.
  std::string lang = goed.substr(0, 6) + std::string("\x0C\xFF\xFF\xFF\x7F" "abc", 8);
  struct Geval {
    const char* naam;
    std::string bytes;
    TVklUitslag uitslag;
  };
  const Geval gevallen[] = {
      {"afgekapt", goed.substr(0, tweede + 3), TVklUitslag::Misvormd},
      {"telling", telling, TVklUitslag::Misvormd},
      {"type", typeFout, TVklUitslag::Misvormd},
      {"onbekend", onbekend, TVklUitslag::Misvormd},
      {"negatief", neg, TVklUitslag::Misvormd},
      {"lengte", lang, TVklUitslag::Misvormd},
      {"handtekening", TVklSchrijver().Tekst("VKL1").Bytes() + goed.substr(6), TVklUitslag::AndereHandtekening},
      {"leeg", "", TVklUitslag::AndereHandtekening},
  };
  for (const Geval& g : gevallen) {
    TVklInhoud v = test::Schenken();
    EXPECT_EQ(LeesVkl(g.bytes, v), g.uitslag) << g.naam;
    EXPECT_EQ(v, TVklInhoud{}) << g.naam;
  }
}

}  // namespace
}  // namespace vyn
