/*
 * Tests the Dutch name, postcode, e-mail and number helpers from names.h and fiscal_numbers.h. A
 * name is split into first names, prefix and surname and put back together, names are compared in
 * a folded form, postcodes and numbers are checked and normalised, and the digit-weight check is
 * run through several entry points. Most tests are tables of input and expected result, and each
 * failure is printed with its input.
 */
#include "tools/text/names.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tools/text/fiscal_numbers.h"

using namespace vyn;
using namespace vyn::literals;

namespace {

// The three parts of a split name, with == and << so that EXPECT_EQ can compare them and print
// them as [first|prefix|surname].
struct Gesplitst {
  std::string voornamen, voorvoegsel, achternaam;
  bool operator==(const Gesplitst&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Gesplitst& g) {
  return os << "[" << g.voornamen << "|" << g.voorvoegsel << "|" << g.achternaam << "]";
}

// The parts start as "x", so any part SplitsNaam leaves untouched shows up as a mismatch. max is
// passed on as the length cap.
Gesplitst Splits(const std::string& naam, int max = 255) {
  Gesplitst g{"x", "x", "x"};
  SplitsNaam(naam, g.voornamen, g.voorvoegsel, max, g.achternaam);
  return g;
}

TEST(SplitsNaam, Voorbeelden) {
  // Cases: a comma puts the surname first; words that are initials stay with the first names; only
  // prefix words directly before the last part form the prefix; blanks are collapsed; and a single
  // word is taken as the surname.
  const std::pair<std::string, Gesplitst> gevallen[] = {
      {"Jan van der Berg", {"Jan", "van der", "Berg"}},
      {"J.P. de Vries", {"J.P.", "de", "Vries"}},
      {"A. B. Jansen", {"A. B.", "", "Jansen"}},
      {"Piet Hein Donner", {"Piet", "", "Hein Donner"}},
      {"van Dijk", {"", "van", "Dijk"}},
      {"van der Berg", {"van", "der", "Berg"}},
      {"Jan van den Berg van Dijk", {"Jan", "van den", "Berg van Dijk"}},
      {"de Vries, Jan", {"Jan", "de", "Vries"}},
      {"Jansen, Piet", {"Piet", "", "Jansen"}},
      {"  Jan   VAN  Berg  ", {"Jan", "VAN", "Berg"}},
      {"Jansen", {"", "", "Jansen"}},
      {"Piet Jansen", {"Piet", "", "Jansen"}},
      {"J. P. K. Jansen Smit", {"J. P. K.", "", "Jansen Smit"}},
      // The last word stays the surname even when it is a prefix word.
      {"Jan van de", {"Jan", "van", "de"}},
      {"Jan d' Ancona", {"Jan", "d'", "Ancona"}},
      {" ", {"", "", ""}},
      {"", {"", "", ""}},
  };
  for (const auto& [naam, verwacht] : gevallen) EXPECT_EQ(Splits(naam), verwacht) << naam;
}

TEST(SplitsNaam, MaximumLengteKaptVoornamenEnVoorvoegsel) {
  // The cap cuts the first names and the prefix but never the surname: "Johannes Petrus" becomes
  // "Johan" at 5, "van der" becomes "van" at 3, and 0 empties both.
  EXPECT_EQ(Splits("Johannes Petrus de Vries", 5), (Gesplitst{"Johan", "de", "Vries"}));
  EXPECT_EQ(Splits("Jan van der Langeveld", 3), (Gesplitst{"Jan", "van", "Langeveld"}));
  EXPECT_EQ(Splits("Jan Langeveld", 0), (Gesplitst{"", "", "Langeveld"}));
}

TEST(SplitsNaam, ResultaatMagDeNaamZelfZijn) {
  std::string veld = "Jan van der Berg", voornamen, voorvoegsel;
  // The surname output aliases the input, so SplitsNaam must read the name fully before it writes
  // the surname.
  SplitsNaam(veld, voornamen, voorvoegsel, 255, veld);
  EXPECT_EQ((Gesplitst{voornamen, voorvoegsel, veld}), (Gesplitst{"Jan", "van der", "Berg"}));
}

TEST(SplitsNaamKort, KaptOpVijftig) {
  const std::string lang(60, 'a');
  Gesplitst g;
  SplitsNaamKort("Jan van " + lang, g.voornamen, g.voorvoegsel, g.achternaam, 255);
  // SplitsNaamKort also caps the surname, at 50: the 60 'a's become 50. The cap on the other parts
  // works as in SplitsNaam.
  EXPECT_EQ(g, (Gesplitst{"Jan", "van", std::string(50, 'a')}));
  SplitsNaamKort("Johannes Petrus de Vries", g.voornamen, g.voorvoegsel, g.achternaam, 5);
  EXPECT_EQ(g, (Gesplitst{"Johan", "de", "Vries"}));
}

TEST(IsVoorvoegsel, AlleenHeleWoordenZonderHoofdletterGevoeligheid) {
  // The prefix table is pinned at 71 words, so adding or removing a word means updating this
  // count.
  EXPECT_EQ(Voorvoegsels.size(), 71u);
  EXPECT_TRUE(IsVoorvoegsel("Van"));
  EXPECT_TRUE(IsVoorvoegsel("'T"));
  EXPECT_TRUE(IsVoorvoegsel("uijtten"));
  // Only single whole words match, without regard to case: "VAN DER" and the partial "va" are
  // rejected.
  EXPECT_FALSE(IsVoorvoegsel("VAN DER"));
  EXPECT_FALSE(IsVoorvoegsel("va"));
  EXPECT_FALSE(IsVoorvoegsel(""));
}

TEST(SplitsWoorden, LegeWoordenVervallen) {
  std::vector<std::string> lijst{"al"};
  SplitsWoorden(" a  bc;d ", lijst, MaakTekenSet(" ;"));
  // SplitsWoorden appends to the list ("al" stays in front). Each run of separators from the set
  // yields no empty words.
  EXPECT_EQ(lijst, (std::vector<std::string>{"al", "a", "bc", "d"}));
}

TEST(IsInitiaal, PuntOfEenLetter) {
  // A single letter, or a word containing a point, counts as an initial; "Jan" does not.
  EXPECT_TRUE(IsInitiaal("J"));
  EXPECT_TRUE(IsInitiaal("J.P."));
  EXPECT_TRUE(IsInitiaal("Th."));
  EXPECT_FALSE(IsInitiaal("Jan"));
  EXPECT_FALSE(IsInitiaal(""));
}

TEST(VoegNaamSamen, SpatiesAlleenTussenDelen) {
  // A space is put only between two non-empty parts, so empty parts leave no leading, trailing or
  // double spaces.
  EXPECT_EQ(VoegNaamSamen("Jan", "van der", "Berg"), "Jan van der Berg");
  EXPECT_EQ(VoegNaamSamen("Jan", "", "Berg"), "Jan Berg");
  EXPECT_EQ(VoegNaamSamen("", "van", "Berg"), "van Berg");
  EXPECT_EQ(VoegNaamSamen("", "", "Berg"), "Berg");
  EXPECT_EQ(VoegNaamSamen("Jan", "", ""), "Jan");
  EXPECT_EQ(VoegNaamSamen("", "", ""), "");
  EXPECT_EQ(VoegNaamSamen("Jan", "van", ""), "Jan van");
}

TEST(NaamVergelijking, AccentenHoofdlettersEnLeestekens) {
  // The compare form is lower case with accents folded and everything but letters and digits
  // dropped: "Van der Berg-Ünal" becomes "vanderbergunal".
  EXPECT_EQ(NaamVergelijkVorm("Van der Berg-Ünal"_w), "vanderbergunal");
  EXPECT_EQ(NaamVergelijkVorm("d'Hondt 2e"), "dhondt2e");
  EXPECT_EQ(NaamVergelijkVorm("Œ"_w), "");  // folds to '?', which is dropped
  EXPECT_TRUE(NamenGelijk("Van der Berg-Ünal"_w, "vanderberg-unal"));
  EXPECT_TRUE(NamenGelijk("Ça Ëlle"_w, "CAELLE"));
  // Two names are equal when their compare forms are equal, so a name made only of punctuation
  // equals the empty name.
  EXPECT_TRUE(NamenGelijk("", "- . '"));
  EXPECT_FALSE(NamenGelijk("Berg", "Bergen"));
  // NaamBevat checks whether the first name's compare form occurs in the second's. It is false
  // when either form is empty, so "-" contains nothing.
  EXPECT_TRUE(NaamBevat("Van Dijk", "J. van Dijk-Jansen"));
  EXPECT_TRUE(NaamBevat("ünal"_w, "Van der Berg-Ünal"_w));
  EXPECT_FALSE(NaamBevat("Jansen", "Jans"));
  EXPECT_FALSE(NaamBevat("", "Jansen"));
  EXPECT_FALSE(NaamBevat("Jansen", ""));
  EXPECT_FALSE(NaamBevat("-", "Jansen"));
}

TEST(Postcode, OkEnNormaal) {
  // A valid postcode is four digits without a leading zero and two capital letters, with an
  // optional space or dash between them and blanks around.
  EXPECT_TRUE(PostcodeOk("1234AB"));
  EXPECT_TRUE(PostcodeOk("1234 AB"));
  EXPECT_TRUE(PostcodeOk(" 9999-ZZ "));
  EXPECT_FALSE(PostcodeOk("1234 ab"));
  EXPECT_FALSE(PostcodeOk("0123 AB"));
  EXPECT_FALSE(PostcodeOk("1234 ABC"));
  EXPECT_FALSE(PostcodeOk("12345 AB"));
  EXPECT_FALSE(PostcodeOk("AB 1234"));
  EXPECT_FALSE(PostcodeOk(""));

  EXPECT_EQ(PostcodeNormaal("1234ab"), "1234 AB");
  EXPECT_EQ(PostcodeNormaal(" 1234 - ab "), "1234 AB");
  // A text that is not a valid postcode only gets upper case and loses its spaces and dashes, so
  // no space is put in.
  EXPECT_EQ(PostcodeNormaal("0123 ab"), "0123AB");
  EXPECT_EQ(PostcodeNormaal("B-1000"), "B1000");
  EXPECT_EQ(PostcodeNormaal(""), "");
  // Only the first 15 characters count.
  EXPECT_EQ(PostcodeNormaal("1234 ab        X"), "1234 AB");
  // The first 15 characters are 14 blanks and "1", so only "1" is left.
  EXPECT_EQ(PostcodeNormaal("              1234ab"), "1");
}

TEST(EmailOk, Gevallen) {
  const std::pair<const char*, bool> gevallen[] = {
      {"a@b.cd", true},
      {"jan.jansen@voorbeeld.nl", true},
      {"a@b.c", false},          // five characters
      {"ab@b.c", false},         // one character after the last point
      {"ab@.bcd", false},        // point directly after the @
      {"a b@c.de", false},       // space
      {"@abc.de", false},        // @ first
      {"a@b@c.de", false},       // two @
      {"abcdef", false},         // no @
      {"abc@defgh", false},      // no point after the @
      {"a.b@cdefg", false},      // point only before the @
      {"a@b.c.de", true},
  };
  for (const auto& [adres, verwacht] : gevallen) EXPECT_EQ(EmailOk(adres), verwacht) << adres;
}

TEST(FiNummer, NormaalOpmaakAfgeschermdKenmerk) {
  // The digits are kept and padded with leading zeros to nine; a longer run of digits is kept
  // whole.
  EXPECT_EQ(FiNummerNormaal("1234.56.789"), "123456789");
  EXPECT_EQ(FiNummerNormaal("87654321"), "087654321");
  EXPECT_EQ(FiNummerNormaal("12345678901"), "12345678901");
  EXPECT_EQ(FiNummerNormaal("geen"), "");
  // Only the first 15 characters count.
  EXPECT_EQ(FiNummerNormaal("12345678901234567"), "123456789012345");
  // The first 15 characters are "nummer:   12345", whose digits 12345 are padded to 000012345.
  EXPECT_EQ(FiNummerNormaal("nummer:   1234567"), "000012345");

  // The result is formatted as 4, 2 and 3 digits after padding to nine; an empty or blank text
  // gives 11 spaces.
  EXPECT_EQ(FiNummerOpmaak("87654321"), "0876 54 321");
  EXPECT_EQ(FiNummerOpmaak(" 123456789 "), "1234 56 789");
  EXPECT_EQ(FiNummerOpmaak(""), std::string(11, ' '));
  EXPECT_EQ(FiNummerOpmaak("   "), std::string(11, ' '));
  EXPECT_EQ(FiNummerOpmaak("1"), "0000 00 001");
  // The first 15 characters are blank, so the 123 after them is never read.
  EXPECT_EQ(FiNummerOpmaak(std::string(15, ' ') + "123"), std::string(11, ' '));

  // Only the last three digits are shown. A ten-digit number, or an empty one, becomes nine
  // points.
  EXPECT_EQ(FiNummerAfgeschermd("123456678"), "......678");
  EXPECT_EQ(FiNummerAfgeschermd("1234 56 678"), "......678");
  EXPECT_EQ(FiNummerAfgeschermd("1234567890"), ".........");
  EXPECT_EQ(FiNummerAfgeschermd(""), ".........");

  // The number is normalised, the sequence is padded to at least two digits and the suffix is
  // added, all joined by dashes.
  EXPECT_EQ(MaakKenmerk("1234.56.789", 7, "SCH"), "123456789-07-SCH");
  EXPECT_EQ(MaakKenmerk("87654321", 123, "X"), "087654321-123-X");
  EXPECT_EQ(MaakKenmerk("", 0, ""), "-00-");
}

TEST(ElfProef, Gevallen) {
  // Worked example for 111222333: 1*9 + 1*8 + 1*7 + 2*6 + 2*5 + 2*4 + 3*3 + 3*2 = 69, and 69 mod
  // 11 = 3, which equals the last digit. All zeros pass this sum but are still rejected.
  const std::pair<const char*, bool> gevallen[] = {
      {"111222333", true},
      {"111222334", false},
      {"000000000", false},
      {"1112223", true},       // read as 001112223
      {"11122233", false},     // read as 011122233
      {"0000001", false},      // below 1000000
      {"1112.22.333", true},   // only the digits count
      {"1112223330", false},   // ten digits
      {"123456782", true},
      {"", false},
      {"abc", false},
      // Only the first 40 characters count.
      {"111222333                               4", true},
      {"                                111222333", false},
  };
  // The five entry points must agree on every case, whatever the second argument of ElfProefOk.
  for (const auto& [nummer, verwacht] : gevallen) {
    EXPECT_EQ(ElfProefOk(nummer, 0), verwacht) << nummer;
    EXPECT_EQ(ElfProefOk(nummer, 3), verwacht) << nummer;
    EXPECT_EQ(ElfProef(nummer), verwacht) << nummer;
    EXPECT_EQ(RsinOk(nummer), verwacht) << nummer;
    EXPECT_EQ(BsnOfFiNummerOk(nummer), verwacht) << nummer;
  }
}

TEST(ElfProef, RestTienPastNooit) {
  // 9*1 + 8*7 = 65, and 65 mod 11 = 10: no check digit can match.
  for (char d = '0'; d <= '9'; ++d) EXPECT_FALSE(ElfProef(std::string("17000000") + d)) << d;
}

}  // namespace
