/*
 * Tests the text helpers of a gift tax return: case-insensitive checks of fixed vocabularies,
 * codes derived from them, and strings built from the fields of a TAangifteTeksten. The fixture
 * supplies an empty field set for each test, which the test fills through Tekst before calling the
 * helper. Each table-driven case streams its input so a failure shows which text went wrong.
 */
#include "app/return/return_fields.h"
#include "app/return/return_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "app/return/return_data.h"

using namespace vyn;

namespace {

// gtest builds a new fixture for every TEST_F, so each test starts from an empty set of texts.
class ReturnHelpers : public ::testing::Test {
 protected:
  TAangifteTeksten t;
};

}  // namespace

TEST(ReturnCodes, Vocabulary) {
  // One input text with what each of the three vocabulary checks should make of it.
  struct Geval {
    std::string_view tekst;
    bool verwantschap, rechtsvorm;
    int soortZaak;
  };
  // A match is exact apart from letter case: "Ex-partner" passes but "ex partner" and " kind"
  // fail, and "bv" passes while "b.v." does not. Text that no list knows, including the empty
  // string, gives false and code 0.
  const Geval gevallen[] = {
      {"kind", true, false, 0},
      {"achterkleinkind", true, false, 0},
      {"Ex-partner", true, false, 0},
      {"ex partner", false, false, 0},
      {" kind", false, false, 0},
      {"Overig", true, true, 1},
      {"bv", false, true, 0},
      {"b.v.", false, false, 0},
      {"eenmansz", false, true, 0},
      {"Kunst en antiek", false, false, 1},
      {"vruchtgebruik", false, false, 2},
      {"kwijtschelding vruchtgebruik", false, false, 0},
      {"", false, false, 0},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(VerwantschapOk(g.tekst), g.verwantschap) << g.tekst;
    EXPECT_EQ(RechtsvormOk(g.tekst), g.rechtsvorm) << g.tekst;
    EXPECT_EQ(SoortZaakCode(g.tekst), g.soortZaak) << g.tekst;
  }
  // Only a to z change case: an accented letter stays as it is.
  EXPECT_FALSE(VerwantschapOk("kind\xE9"));
}

TEST(ReturnCodes, KindOfOtherAssetsAbbreviation) {
  struct Geval {
    std::string_view tekst, afkorting;
  };
  // Parts of a label map to the same code in any case ("VERIG" and "overig" both give "ov"), but
  // "ov" and "inboedels" give the empty string.
  const Geval gevallen[] = {
      {"inboe", "inb"},   {"ov", ""},       {"overig", "ov"},       {"VERIG", "ov"},
      {"middelen", "verv"}, {"kunst", "kn-ant"}, {"en antiek", "kn-ant"}, {"inboedels", ""},
      {"", ""},
  };
  for (const auto& g : gevallen) EXPECT_EQ(SoortZaakAfkorting(g.tekst), g.afkorting) << g.tekst;
}

TEST(ReturnCodes, KindOfSecurities) {
  // The three-letter code is matched in any case and returned in lower case. A shorter or longer
  // text, even with a trailing space, gives the empty string.
  EXPECT_EQ(EffectenSoortCode("OBL"), "obl");
  EXPECT_EQ(EffectenSoortCode("anb"), "anb");
  EXPECT_EQ(EffectenSoortCode("Ovg"), "ovg");
  EXPECT_EQ(EffectenSoortCode("ob"), "");
  EXPECT_EQ(EffectenSoortCode("obl "), "");
  EXPECT_TRUE(EffectenSoortOk("abg"));
  EXPECT_FALSE(EffectenSoortOk("ab"));
  EXPECT_FALSE(EffectenSoortOk("xyz"));
  EXPECT_FALSE(EffectenSoortOk("obla"));
}

TEST(ReturnCodes, DutchCountryCode) {
  // Empty text counts as Dutch, and "nldx" passes while " NLD" fails, so the check looks at the
  // start of the text.
  EXPECT_TRUE(IsNederlandCode(""));
  EXPECT_TRUE(IsNederlandCode("NLD"));
  EXPECT_TRUE(IsNederlandCode("nldx"));
  EXPECT_FALSE(IsNederlandCode("NL"));
  EXPECT_FALSE(IsNederlandCode("BEL"));
  EXPECT_FALSE(IsNederlandCode(" NLD"));
}

TEST(ReturnLines, AddressLine) {
  // Street and number are always joined by one space, which is why three empty parts give " ". The
  // addition follows after another space only when it is not empty.
  EXPECT_EQ(AdresRegel("Dorpsstraat", "12", ""), "Dorpsstraat 12");
  EXPECT_EQ(AdresRegel("Dorpsstraat", "12", "a"), "Dorpsstraat 12 a");
  EXPECT_EQ(AdresRegel("", "", ""), " ");
}

TEST_F(ReturnHelpers, ContactPersonAddress) {
  t.Tekst(Teksten::CorrStraat) = "Kerkweg";
  t.Tekst(Teksten::CorrHuisnr) = "3";
  t.Tekst(Teksten::CorrToevoeging) = "bis";
  t.Tekst(Teksten::CorrPostcode) = "1234 AB";
  t.Tekst(Teksten::CorrPlaats) = "Utrecht";
  EXPECT_EQ(AdresContactpersoon(t), "Kerkweg 3 bis");
  // Postcode and town are joined by two spaces, and 40-character parts come back whole.
  EXPECT_EQ(PostcodePlaatsContactpersoon(t), "1234 AB  Utrecht");

  t.Tekst(Teksten::CorrPostcode) = std::string(40, 'p');
  t.Tekst(Teksten::CorrPlaats) = std::string(40, 'q');
  EXPECT_EQ(PostcodePlaatsContactpersoon(t), std::string(40, 'p') + "  " + std::string(40, 'q'));
}

TEST_F(ReturnHelpers, RecipientIsOther) {
  t.Tekst(Teksten::Verwantschap) = "overig";
  EXPECT_FALSE(OntvangerIsOverig(t));  // no birth date yet
  // A relation in the "other" vocabulary counts only once the birth date field is set.
  t.Tekst(Teksten::GebDatOntvanger) = "01011990";
  EXPECT_TRUE(OntvangerIsOverig(t));
  t.Tekst(Teksten::Verwantschap) = "Ex-partner";
  EXPECT_TRUE(OntvangerIsOverig(t));
  t.Tekst(Teksten::Verwantschap) = "kind";
  EXPECT_FALSE(OntvangerIsOverig(t));
}

TEST_F(ReturnHelpers, NamesOfThePersons) {
  struct Geval {
    int eerste;
    // eerste is the slot of the first of three name parts: initials, prefix and surname in that
    // order.
    std::string (*naam)(const TAangifteTeksten&);
  };
  // The slot ranges of the four cases do not overlap, so each case starts from empty fields even
  // though t is shared by the loop.
  const Geval gevallen[] = {{63, NaamOntvanger}, {71, NaamSchenker}, {110, NaamAangever}, {50, NaamContactpersoon}};
  for (const auto& g : gevallen) {
    EXPECT_EQ(g.naam(t), "") << g.eerste;
    t.Tekst(g.eerste) = "J.P.";
    t.Tekst(g.eerste + 1) = "van der";
    t.Tekst(g.eerste + 2) = "Berg";
    EXPECT_EQ(g.naam(t), "J.P. van der Berg") << g.eerste;
    t.Tekst(g.eerste + 1) = "";
    // An empty part is skipped together with its space.
    EXPECT_EQ(g.naam(t), "J.P. Berg") << g.eerste;
    t.Tekst(g.eerste) = "";
    EXPECT_EQ(g.naam(t), "Berg") << g.eerste;
  }
  // Only the named slots count.
  t.Wis();
  t.Tekst(Teksten::OntvStraat) = "Dorpsstraat";
  // Wis empties every field, so only the street is set here.
  EXPECT_EQ(NaamOntvanger(t), "");
}
