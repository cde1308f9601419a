/*
 * Tests of the gift-return message builder. Each fixture test fills a TAangifte with the test
 * helpers, changes a few answers, texts or amounts, and builds the XML text with
 * BouwSchenkenBericht through Bouw. It then checks lines, element order and values with small
 * string helpers that split on CRLF, count substrings or list the children of a tuple. Bouw also
 * requires that test::XmlLint and test::ControleerBericht find nothing in every message it builds.
 * The last test calls the code-mapping helpers directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/return/return_fields.h"
#include "app/filing/gift_writer.h"
#include "app/return/aangifte.h"
#include "message_check.h"
#include "support/fake_clock.h"
#include "support/gift_return.h"
#include "tools/settings/settings.h"

using namespace vyn;
using namespace vyn::filing;

namespace {

// An empty deel always counts as contained, since find of an empty string returns 0.
bool bevat(const std::string& tekst, const std::string& deel) { return tekst.find(deel) != std::string::npos; }

int aantal(const std::string& tekst, const std::string& deel) {
  int n = 0;
  // Searching again from p + 1 counts overlapping hits: "aa" occurs twice in "aaa". An empty deel
  // matches at every position, so a text of 3 characters gives 4.
  for (size_t p = tekst.find(deel); p != std::string::npos; p = tekst.find(deel, p + 1)) ++n;
  return n;
}

// Splits on CRLF only. A bare LF stays inside its line, a text without CRLF gives one element, and
// a trailing CRLF gives a final empty element.
std::vector<std::string> regels(const std::string& tekst) {
  std::vector<std::string> r;
  size_t start = 0;
  while (true) {
    const size_t p = tekst.find("\r\n", start);
    // When p is npos, p - start is huge, so substr takes the rest of the text as the last line.
    r.push_back(tekst.substr(start, p - start));
    if (p == std::string::npos) return r;
    start = p + 2;
  }
}

// The local names of the children of the n-th tuple with this name.
std::vector<std::string> kinderen(const std::string& tekst, const std::string& tuple, int n = 0) {
  size_t p = 0;
  // Each search starts one past the previous hit: with n = 1 the second search skips the first
  // opening tag and finds the second.
  for (int i = 0; i <= n; ++i) p = tekst.find("<" + tuple + ">", i ? p + 1 : 0);
  const size_t eind = tekst.find("</" + tuple + ">", p);
  std::vector<std::string> namen;
  int diepte = 0;
  // Works line by line, so it relies on the writer putting one element per CRLF line. The tuple's
  // own opening line raises diepte to 1, which puts its direct children at depth 1.
  for (const auto& r : regels(tekst.substr(p, eind - p))) {
    const auto open = r.find('<');
    // Lines without '<' are skipped. A line that starts with a closing tag ends an element and
    // lowers the depth.
    if (open == std::string::npos || r.compare(open, 2, "</") == 0) {
      if (open != std::string::npos) --diepte;
      continue;
    }
    // The name runs to the first space or '>', so attributes are dropped: `<bd-i:X
    // contextRef="a">` gives "bd-i:X".
    const std::string naam = r.substr(open + 1, r.find_first_of(" >", open) - open - 1);
    // A line that also holds a closing tag is a leaf fact, so it does not raise the depth for the
    // lines after it.
    const bool leeg = r.find("</", open) != std::string::npos;
    // Strips the namespace prefix. Without a colon, find gives npos and npos + 1 wraps to 0, so
    // the whole name is kept.
    if (diepte == 1) namen.push_back(naam.substr(naam.find(':') + 1));
    if (!leeg) ++diepte;
  }
  return namen;
}

// Before each test, SetUp fills aangifte with VulR1. The tests then adjust fields and call Bouw.
class GiftMessage : public ::testing::Test {
 protected:
  void SetUp() override { test::VulR1(aangifte); }

  // Clears meldingen, then expects a successful build, no lint output and no checker findings. The
  // text is returned even when these fail, so the test's own checks still run.
  std::string Bouw() {
    std::string tekst;
    meldingen.clear();
    EXPECT_TRUE(BouwSchenkenBericht(aangifte, tekst, meldingen));
    EXPECT_EQ(test::XmlLint(tekst), "");
    const auto fouten = test::ControleerBericht(tekst);
    // gtest streams the message only on failure, so fouten.front() is never read from an empty
    // vector.
    EXPECT_TRUE(fouten.empty()) << fouten.front() << "\n" << tekst;
    return tekst;
  }

  TAangifte aangifte;
  // A fixed clock, so the SignatureDate written from "now" is always 2021-06-15.
  test::ScopedFakeKlok klok{EncodeDate(2021, 6, 15) + 0.5};
  // Collects the builder's findings. Bouw clears it, and direct calls to BouwSchenkenBericht
  // append to it.
  std::vector<std::string> meldingen;
};

}  // namespace

TEST_F(GiftMessage, MoneyGiftOfOneRecipient) {
  const std::string t = Bouw();
  const auto r = regels(t);
  EXPECT_EQ(r.front(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  EXPECT_EQ(r[1],
            "<xbrli:xbrl xml:lang=\"nl\" xmlns:link=\"http://www.xbrl.org/2003/linkbase\" "
            "xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" xmlns:iso4217=\"http://www.xbrl.org/2003/iso4217\" "
            "xmlns:bd-i=\"http://www.nltaxonomie.nl/nt15/bd/20201209/dictionary/bd-data\" "
            "xmlns:bd-i-ext1=\"http://www.nltaxonomie.nl/nt15/bd/20210217/dictionary/bd-data-ext1\" "
            "xmlns:bd-t=\"http://www.nltaxonomie.nl/nt15/bd/20201209/dictionary/bd-tuples\" "
            "xmlns:bd-t-ext1=\"http://www.nltaxonomie.nl/nt15/bd/20210217/dictionary/bd-tuples-ext1\" "
            "xmlns:nl-cd=\"http://www.nltaxonomie.nl/nt15/sbr/20200301/dictionary/nl-common-data\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" >");
  EXPECT_EQ(r[2], "<link:schemaRef xlink:type=\"simple\" xlink:href=\"http://www.nltaxonomie.nl/nt15/bd/20210217/"
                  "entrypoints/bd-rpt-schenk-aangifte-2021.xsd\"/>");
  EXPECT_EQ(r.back(), "</xbrli:xbrl>");
  EXPECT_EQ(aantal(t, "<xbrli:context "), 1);
  EXPECT_EQ(aantal(t, "<xbrli:unit "), 1);
  EXPECT_TRUE(bevat(t, "<xbrli:unit id=\"EUR\">"));
  // Wraps everything from SoftwareVendorAccountNumber onward in a made-up `<x>` tuple, so kinderen
  // lists the top-level facts in their written order.
  EXPECT_EQ(kinderen("<x>\r\n" + t.substr(t.find("<bd-i:SoftwareVendorAccountNumber")) + "\r\n</x>", "x"),
            (std::vector<std::string>{"SoftwareVendorAccountNumber", "SoftwarePackageName", "SoftwarePackageVersion",
                                      "RecipientInitials", "RecipientSurname", "RecipientDateOfBirth",
                                      "DonorDateOfBirth", "DonorInitials", "DonorSurname", "DonorIdentificationNumber",
                                      "GiftSpecification", "SignatureDate"}));
  EXPECT_TRUE(bevat(t, ">QVN40917</bd-i:SoftwareVendorAccountNumber>"));
  EXPECT_TRUE(bevat(t, ">Brevito Schenkaangifte 2021</bd-i:SoftwarePackageName>"));
  EXPECT_TRUE(bevat(t, ">" + HaalBestandsVersie("") + "</bd-i:SoftwarePackageVersion>"));
  EXPECT_TRUE(bevat(t, ">1990-01-01</bd-i-ext1:RecipientDateOfBirth>"));
  EXPECT_TRUE(bevat(t, ">2021-06-15</bd-i-ext1:SignatureDate>"));
  const auto gift = kinderen(t, "bd-t-ext1:GiftSpecification");
  // An ASSERT, so front() and back() below never read an empty vector.
  ASSERT_EQ(gift.size(), 16u);
  EXPECT_EQ(gift.front(), "ExemptionAcquisitionTaxedByIncomeTax");
  EXPECT_EQ(gift.back(), "GiftTaxPayerIndication");
  EXPECT_TRUE(bevat(t, ">110</bd-i-ext1:GiftRecipientDonorRelationCode>"));
  EXPECT_TRUE(bevat(t, "decimals=\"INF\">25000</bd-i-ext1:GiftCashMoneyBalances>"));
  // With the default return every yes/no fact is false: 13 of them, and none true.
  EXPECT_EQ(aantal(t, ">true<"), 0);
  EXPECT_EQ(aantal(t, ">false<"), 13);
  EXPECT_TRUE(meldingen.empty());
}

// A date is not checked to be digits: whatever a return file holds there, the
// message stays well-formed XML in its declared encoding.
TEST_F(GiftMessage, ADateOfOddCharactersLeavesTheMessageWellFormed) {
  const struct {
    std::string datum;
    const char* feit;
  } gevallen[] = {
      {std::string("15\x01<&>60", 8), ">60--15</bd-i-ext1:DonorDateOfBirth>"},
      {"15\xe9\xe9" "1960", ">1960--15</bd-i-ext1:DonorDateOfBirth>"},
  };
  // Each case overwrites the donor's birth date. Lint must pass and the fact must appear exactly
  // as listed.
  for (const auto& g : gevallen) {
    aangifte.AangifteTeksten.Tekst(Teksten::GebDatSchenker) = g.datum;
    std::string tekst;
    // An ASSERT, so a failed build stops the loop before the text is inspected.
    ASSERT_TRUE(BouwSchenkenBericht(aangifte, tekst, meldingen));
    EXPECT_EQ(test::XmlLint(tekst), "");
    EXPECT_TRUE(bevat(tekst, g.feit)) << tekst;
  }
}

// VulOnroerend adds a second GiftSpecification tuple. The real-estate facts must sit in that
// second tuple, and the money tuple must come first.
TEST_F(GiftMessage, RealEstateIsASecondTuple) {
  test::VulOnroerend(aangifte);
  const std::string t = Bouw();
  EXPECT_EQ(aantal(t, "<bd-t-ext1:GiftSpecification>"), 2);
  EXPECT_LT(t.find("GiftCashMoneyBalances"), t.find("ImmovablePropertyResidenceIndication"));
  // The second tuple is found by searching from one past the first one.
  const size_t tweede = t.find("<bd-t-ext1:GiftSpecification>", t.find("<bd-t-ext1:GiftSpecification>") + 1);
  const std::string s = t.substr(tweede);
  EXPECT_TRUE(bevat(s, ">true</bd-i-ext1:ImmovablePropertyResidenceIndication>"));
  EXPECT_TRUE(bevat(s, "unitRef=\"pure\" decimals=\"INF\">0</bd-i-ext1:GiftImmovablePropertyTransferredPartNumerator>"));
  EXPECT_TRUE(bevat(s, "unitRef=\"pure\" decimals=\"INF\">1</bd-i-ext1:GiftImmovablePropertyTransferredPartDenominator>"));
  EXPECT_TRUE(bevat(s, ">3511AB</nl-cd:PostalCodeNL>"));
  EXPECT_TRUE(bevat(s, ">Utrecht K 1234</bd-i-ext1:GiftImmovablePropertyLandRegistryDesignation>"));
  EXPECT_TRUE(bevat(s, ">6000</bd-i-ext1:ImmovablePropertyTransferTaxPaidGiftPart>"));
  // The transfer tax must not leak into the first tuple.
  EXPECT_FALSE(bevat(t.substr(0, tweede), "TransferTaxPaidGiftPart"));
  // The EUR unit is declared before the pure unit used by the numerator and denominator.
  EXPECT_LT(t.find("<xbrli:unit id=\"EUR\">"), t.find("<xbrli:unit id=\"pure\">"));
}

// With AanslagNaarOntvanger "n", a correspondence address and contact are written. The children
// are expected in name order, the postcode is normalised, and the "p/a" prefix is dropped.
TEST_F(GiftMessage, CorrespondenceAddressAndContact) {
  auto& t = aangifte.AangifteTeksten;
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AanslagNaarOntvanger) = "n";
  t.Tekst(Teksten::CorrStraat) = "p/a Dorpsstraat";
  t.Tekst(Teksten::CorrHuisnr) = "12";
  t.Tekst(Teksten::CorrToevoeging) = "a";
  t.Tekst(Teksten::CorrPostcode) = "1234 ab";
  t.Tekst(Teksten::CorrPlaats) = "Utrecht";
  t.Tekst(Teksten::CorrVoorletters) = "A.";
  t.Tekst(Teksten::CorrVoorvoegsel) = "van";
  t.Tekst(Teksten::CorrAchternaam) = "Dam";
  t.Tekst(Teksten::CorrBecon) = "12345";
  std::string m = Bouw();
  EXPECT_EQ(kinderen(m, "bd-t:AddressPresentation"),
            (std::vector<std::string>{"HouseNumberAddition", "HouseNumberNL", "PlaceOfResidenceNL", "PostalCodeNL",
                                      "StreetNameNL"}));
  EXPECT_TRUE(bevat(m, ">12</nl-cd:HouseNumberNL>"));
  EXPECT_TRUE(bevat(m, ">1234AB</nl-cd:PostalCodeNL>"));
  EXPECT_TRUE(bevat(m, ">Dorpsstraat</nl-cd:StreetNameNL>"));
  EXPECT_TRUE(bevat(m, ">A.</bd-i:ContactInitials>"));
  EXPECT_TRUE(bevat(m, ">van</bd-i:ContactPrefix>"));
  EXPECT_TRUE(bevat(m, ">Dam</bd-i:ContactSurname>"));
  // The five-digit becon number is left-padded to six digits as a notary number.
  EXPECT_TRUE(bevat(m, ">012345</bd-i-ext1:ContactNotaryNumber>"));

  // A country code switches to the foreign form. The house number and addition are joined ("12a"),
  // and the postcode is kept as typed.
  t.Tekst(Teksten::CorrLandcode) = "BEL";
  m = Bouw();
  EXPECT_FALSE(bevat(m, "bd-t:AddressPresentation"));
  EXPECT_TRUE(bevat(m, ">BEL</nl-cd:CountryCodeISO>"));
  EXPECT_TRUE(bevat(m, ">12a</bd-i:HouseNumberAbroad>"));
  EXPECT_TRUE(bevat(m, ">1234 ab</bd-i:PostalCodeAbroad>"));

  // A seven-digit number matches none of the three kinds, so no contact number element is written
  // at all.
  t.Tekst(Teksten::CorrBecon) = "1234567";  // neither a notary, a tax consultant nor a BSN
  m = Bouw();
  EXPECT_FALSE(bevat(m, "ContactNotaryNumber"));
  EXPECT_FALSE(bevat(m, "ContactTaxConsultantNumber"));
  EXPECT_FALSE(bevat(m, "ContactIdentificationNumber"));

  // With "j", neither the correspondence address nor the contact is written.
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AanslagNaarOntvanger) = "j";  // the assessment goes to the recipient
  m = Bouw();
  EXPECT_FALSE(bevat(m, "CorrespondenceAddressPresentation"));
  EXPECT_FALSE(bevat(m, "ContactSurname"));
}

// The message is built from the return it is handed; another return, filled with
// another gift, neither leaks in nor has its notary's number padded.
TEST_F(GiftMessage, BuiltFromTheReturnItIsGiven) {
  // The second return is filled fully and given its own recipient number, surname and notary
  // number. None of it may reach this return's message.
  auto anderePtr = std::make_unique<TAangifte>();
  TAangifte& ander = *anderePtr;
  test::VulVolledig(ander);
  ander.AangifteTeksten.Tekst(Teksten::SofiOntvanger) = "111111110";
  ander.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Pietersen";
  ander.AangifteTeksten.Tekst(Teksten::Notarisnummer) = "7";
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "c";
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AkteOpgemaakt) = "j";
  aangifte.AangifteTeksten.Tekst(Teksten::Notarisnummer) = "12";
  aangifte.AangifteTeksten.Tekst(Teksten::Verwantschap) = "ex-partner";
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::RegelingExPartner) = "j";

  const std::string t = Bouw();
  EXPECT_TRUE(bevat(t, ">123456782</")) << "the recipient's number of this return";
  EXPECT_FALSE(bevat(t, "111111110"));
  EXPECT_TRUE(bevat(t, ">Jansen</"));
  EXPECT_FALSE(bevat(t, "Pietersen"));
  EXPECT_FALSE(bevat(t, "ImmovableProperty")) << "the other return's real estate";
  // The notary number "12" appears padded to six digits in the message.
  EXPECT_TRUE(bevat(t, ">000012</bd-i-ext1:NotaryNumber>"));
  EXPECT_TRUE(bevat(t, ">true</bd-i-ext1:GiftExtensionPartnerConceptIndication>")) << "this return's relationship";
  // The build also writes a five-digit padded form back into the return it was given. The other
  // return keeps its "7".
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(Teksten::Notarisnummer), "00012");
  EXPECT_EQ(ander.AangifteTeksten.Tekst(Teksten::Notarisnummer), "7");
}

// With the exemption code "c" and a deed, the notary number is padded even when none was typed:
// "00000" in the return and "000000" in the message.
TEST_F(GiftMessage, StudyExemptionWithADeedPadsTheNotaryNumber) {
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "c";
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AkteOpgemaakt) = "j";
  aangifte.AangifteBedragen.Bedrag(Bedragen::VrijstellingGrens2) = 20000;
  const std::string t = Bouw();
  EXPECT_TRUE(bevat(t, ">000000</bd-i-ext1:NotaryNumber>"));
  EXPECT_TRUE(bevat(t, ">0</bd-i-ext1:ExpensiveStudyAlreadyInvestedAmount>"));
  EXPECT_TRUE(bevat(t, ">20000</bd-i-ext1:ExpensiveStudyToBeInvestedAmount>"));
  EXPECT_TRUE(bevat(t, ">true</bd-i-ext1:GiftExemptionExpensiveStudyIncreased>"));
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(Teksten::Notarisnummer), "00000");
}

// Exemption code "r" joins regel 1 and the requested amount with no separator. Two periodic
// persons become two specifications, in input order.
TEST_F(GiftMessage, OtherExemptionAndPersonsOfAPeriodicBenefit) {
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "r";
  aangifte.AangifteRegels.Regel(1) = "Zie bijlage";
  aangifte.AangifteBedragen.Bedrag(Bedragen::Vrijstelling) = 5000;
  aangifte.AangifteBedragen.Bedrag(Bedragen::PeriodiekWaarde) = 1;
  aangifte.AangifteBedragen.Bedrag(Bedragen::PeriodiekPerJaar) = 1200;
  aangifte.AangifteTeksten.Tekst(Teksten::PeriodiekBsn1) = "111111110";
  aangifte.AangifteTeksten.Tekst(Teksten::PeriodiekGebDat1) = "01011950";
  aangifte.AangifteTeksten.Tekst(Teksten::PeriodiekBsn2) = "222222220";
  const std::string t = Bouw();
  EXPECT_TRUE(bevat(t, ">Zie bijlageGevraagde vrijstelling: EUR 5.000</bd-i-ext1:GiftExemptionOther>"));
  EXPECT_EQ(aantal(t, "<bd-t-ext1:PersonLifeDependentSpecification>"), 2);
  EXPECT_LT(t.find("111111110"), t.find("222222220"));
  EXPECT_EQ(aantal(t, "<bd-t-ext1:GiftSpecification>"), 2);
}

// The full return yields 11 GiftSpecification tuples and still passes lint and the checker.
TEST_F(GiftMessage, FullReturnPassesTheChecks) {
  test::VulVolledig(aangifte);
  const std::string t = Bouw();
  EXPECT_EQ(aantal(t, "<bd-t-ext1:GiftSpecification>"), 11);
  EXPECT_TRUE(bevat(t, "<bd-t-ext1:ProvidedBuildingSpecification>"));
  EXPECT_TRUE(bevat(t, ">6.0000</bd-i-ext1:DonationsOnPaperInterestPercentage>"));
  EXPECT_TRUE(bevat(t, ">SR</bd-i-ext1:DonationsOnPaperInterestType>"));
  EXPECT_TRUE(bevat(t, ">bv</bd-i-ext1:GiftBusinessLegalForm>"));
  EXPECT_TRUE(bevat(t, ">Familiefonds</bd-i-ext1:GiftTrustCapitalName>"));
  EXPECT_TRUE(bevat(t, ">true</bd-i-ext1:ExcessiveInheritanceInterestPaidDuringLifeIndication>"));
  EXPECT_FALSE(bevat(t, "ResidenceClauseInPartnershipContractIndication"));
  EXPECT_TRUE(bevat(t, ">123456</bd-i-ext1:DeclarantTaxConsultantNumber>"));
}

// A yes/no answer other than the expected ones makes BouwSchenkenBericht return false with one
// finding.
TEST_F(GiftMessage, BadAnswersStopTheBuild) {
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Herroepbaar) = "x";
  std::string tekst;
  std::vector<std::string> m;
  EXPECT_FALSE(BouwSchenkenBericht(aangifte, tekst, m));
  EXPECT_EQ(m, std::vector<std::string>{"TXbrlBase.WriteJN met waarde = [x]"});

  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Herroepbaar) = "n";
  // A seven-digit date is not reported through the return value: it throws EVynFouten, so FAIL()
  // is reached only if nothing is thrown.
  aangifte.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "0106202";
  try {
    BouwSchenkenBericht(aangifte, tekst, m);
    FAIL();
  } catch (const EVynFouten& e) {
    EXPECT_STREQ(e.what(), "MakeXBRLDate: Fout VynDatum format niet ddmmyyyy maar 0106202");
  }
}

// Makes sure the checker is not toothless: each of three broken variants of a valid message must
// draw at least one finding.
TEST_F(GiftMessage, TheCheckerCatchesBrokenMessages) {
  std::string t = Bouw();
  const size_t p = t.find("contextRef=\"sOntvanger\"");
  std::string kapot = t;
  // 23 is the length of `contextRef="sOntvanger"` (12 + 10 + 1). The replacement points at a
  // context id that is not declared.
  kapot.replace(p, 23, "contextRef=\"sOntvangr\"");
  EXPECT_FALSE(test::ControleerBericht(kapot).empty());

  test::VulOnroerend(aangifte);
  t = Bouw();
  kapot = t;
  const std::string noemer = ">1</bd-i-ext1:GiftImmovablePropertyTransferredPartDenominator>";
  // Replaces the two characters ">1" with ">1.0", which turns the integer denominator into a
  // decimal.
  kapot.replace(kapot.find(noemer), 2, ">1.0");
  EXPECT_FALSE(test::ControleerBericht(kapot).empty());

  kapot = t;  // children out of name order
  const std::string a = "<nl-cd:PlaceOfResidenceNL", b = "<nl-cd:HouseNumberNL";
  const size_t pa = kapot.find(a), pb = kapot.find(b);
  const std::string ra = kapot.substr(pa, kapot.find("\r\n", pa) - pa), rb = kapot.substr(pb, kapot.find("\r\n", pb) - pb);
  // HouseNumberNL is written before PlaceOfResidenceNL, so pb < pa. Replacing at pa first leaves
  // pb valid. The other order would shift pb by the length difference.
  kapot.replace(pa, ra.size(), rb);
  kapot.replace(pb, rb.size(), ra);
  EXPECT_FALSE(test::ControleerBericht(kapot).empty());
}

// ZonderPerAdres strips only a lowercase "p/a" and the spaces around the rest. Unknown or
// untrimmed relations give "199". Legal forms are trimmed and lowercased, and unknown ones give
// "". The interest type maps "S" to "SR" and empty to "ER".
TEST(GiftCodes, Helpers) {
  EXPECT_EQ(ZonderPerAdres("p/a  Dorpsstraat 1 "), "Dorpsstraat 1");
  EXPECT_EQ(ZonderPerAdres("P/A Dorpsstraat"), "P/A Dorpsstraat");
  EXPECT_EQ(RelatieCode("Kleinkind"), "125");
  EXPECT_EQ(RelatieCode("ex-partner"), "102");
  EXPECT_EQ(RelatieCode(" kind"), "199");  // not trimmed
  EXPECT_EQ(RechtsvormCode(" Vof "), "vof");
  EXPECT_EQ(RechtsvormCode("stichting"), "");
  EXPECT_EQ(RenteSoortCode("S"), "SR");
  EXPECT_EQ(RenteSoortCode(""), "ER");
}
