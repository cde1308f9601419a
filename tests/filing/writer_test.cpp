/*
 * Tests the gift-tax XBRL writer end to end. Each test builds a message through the fixture with a
 * callback that pushes tuples, writes facts by element number and pulls the tuples again. It then
 * searches the CRLF-joined text for exact fragments and runs the xmllint and taxonomy checks on
 * it. Push and Pull must pair in nested order, and any failed write makes Bouw return false with
 * one warning in Meldingen. Some tests call PrepareContexts and WriteHolders directly to inspect
 * contexts before the document is finished.
 */
#include <gtest/gtest.h>

#include "message_check.h"
#include "writer_fixture.h"

using namespace vyn;
using namespace vyn::xbrl;
using vyn::test::TTestBouw;
using vyn::test::TTestHolder;

namespace {

bool bevat(const std::string& tekst, const std::string& deel) { return tekst.find(deel) != std::string::npos; }

// Keeps only the warning texts so a test can compare against a plain list, ignoring Ernst.
std::vector<std::string> meldingen(const TXBuilderCust& b) {
  std::vector<std::string> m;
  for (const auto& x : b.Meldingen) m.push_back(x.Tekst);
  return m;
}

// A failure message shows only the first problem the independent check reports.
void ControleerGeldig(const std::string& tekst) {
  EXPECT_EQ(test::XmlLint(tekst), "");
  const auto fouten = test::ControleerBericht(tekst);
  EXPECT_TRUE(fouten.empty()) << fouten.front();
}

}  // namespace

TEST(XbrlWriter, OneAmountGivesOneContextAndTheEuroUnit) {
  TTestBouw b;
  ASSERT_TRUE(b.Bouw(
      [](TTestHolder& h) { return h.Push(15039) && h.WriteAmount(true, 15169, 25000, false) && h.Pull(15039); }));
  const std::string t = b.Tekst();
  // With serial -1 the context id is the bare prefix, the identifier is Finum1, and the period is
  // HuidigBegin to HuidigEind.
  EXPECT_TRUE(bevat(t, "<xbrli:context id=\"sOntvanger\">\r\n  <xbrli:entity>\r\n"
                       "    <xbrli:identifier scheme=\"www.belastingdienst.nl/identificatie\">123456782</xbrli:identifier>\r\n"
                       "  </xbrli:entity>\r\n  <xbrli:period>\r\n    <xbrli:startDate>2021-01-01</xbrli:startDate>\r\n"
                       "    <xbrli:endDate>2021-12-31</xbrli:endDate>\r\n  </xbrli:period>\r\n</xbrli:context>"))
      << t;
  EXPECT_TRUE(bevat(t, "<bd-i-ext1:GiftCashMoneyBalances contextRef=\"sOntvanger\" unitRef=\"EUR\" decimals=\"INF\">"
                       "25000</bd-i-ext1:GiftCashMoneyBalances>"));
  // The one used context has no dimension members, so no scenario element is written.
  EXPECT_FALSE(bevat(t, "scenario"));
  // Either indentation of the measure line is accepted.
  EXPECT_TRUE(bevat(t, "<xbrli:unit id=\"EUR\">\r\n<xbrli:measure>iso4217:EUR</xbrli:measure>\r\n</xbrli:unit>") ||
              bevat(t, "<xbrli:unit id=\"EUR\">\r\n  <xbrli:measure>iso4217:EUR</xbrli:measure>\r\n</xbrli:unit>"));
  // No integer or percentage fact was written, so the pure unit is not declared.
  EXPECT_FALSE(bevat(t, "unit id=\"pure\""));
  // Exactly one closing root line shows the document body is written once.
  EXPECT_EQ(std::count(b.regels.begin(), b.regels.end(), "</xbrli:xbrl>"), 1);
  ControleerGeldig(t);
}

TEST(XbrlWriter, CompanySerialAndScenario) {
  TTestBouw b("sOntvanger", 3);
  b.holder->Schrijf = [](TTestHolder& h) { return h.WriteAmount(true, 15169, 1, false); };
  // PrepareContexts and WriteHolders run directly instead of Bouw, so contexts can be inspected
  // without a finished document.
  b.builder.PrepareContexts();
  ASSERT_TRUE(b.builder.WriteHolders());
  // DJ is an alias, so Eindpunt gives the context that is actually written. UseCount is forced to
  // 1 because a context with no use writes nothing.
  TXContext* dj = b.td().Contexts.Find("DJ")->Eindpunt();
  dj->UseCount = 1;
  EXPECT_EQ(dj->GetNameStr(), "sOntvanger03");
  // The second WriteXML flag picks the member prefix: false gives bd-dim-dom and true gives
  // bd-dim-mem.
  const std::string met = dj->WriteXML(false, false);
  EXPECT_TRUE(bevat(met, "<xbrli:scenario>\r\n    <xbrldi:explicitMember dimension=\"bd-dim-dim:PartyDimension\">"
                         "bd-dim-dom:Declarant</xbrldi:explicitMember>\r\n  </xbrli:scenario>"))
      << met;
  EXPECT_TRUE(bevat(dj->WriteXML(false, true), "bd-dim-mem:Declarant"));
  // The serial goes between the prefix and the context's own suffix.
  EXPECT_EQ(b.td().Contexts.Find("VJ")->GetNameStr(), "sOntvanger03VJ");
}

TEST(XbrlWriter, ContextsMergeAndOnlyUsedOnesAreWritten) {
  TTestBouw b;
  b.builder.PrepareContexts();
  auto& c = b.td().Contexts;
  // Several context names resolve through Eindpunt to one written context, while VJ is its own end
  // point and starts at VorigBegin.
  EXPECT_EQ(c.Find("DJ")->Eindpunt(), c.Find("GJ"));
  EXPECT_EQ(c.Find("M")->Eindpunt(), c.Find("GJ"));
  EXPECT_EQ(c.Find("3")->Eindpunt(), c.Find("1"));
  EXPECT_EQ(c.Find("r")->Eindpunt(), c.Find("R"));
  EXPECT_EQ(c.Find("VJ")->Eindpunt(), c.Find("VJ"));
  EXPECT_EQ(c.Find("VJ")->StartDatum, "2020-01-01");
  // the dimension contexts keep their dimensions in the scenario
  c.Find("v")->UseCount = 1;
  const std::string v = c.Find("v")->WriteXML(false, false);
  EXPECT_TRUE(bevat(v, "id=\"sOntvangerForeignNL\""));
  EXPECT_TRUE(bevat(v, "bd-dim-dim:ResidenceDimension\">bd-dim-dom:Netherlands<"));
  EXPECT_TRUE(bevat(v, "bd-dim-dim:TaxpayerDimension\">bd-dim-dom:Foreign<"));
  c.Find("VJI")->UseCount = 1;
  const std::string vji = c.Find("VJI")->WriteXML(false, false);
  // VJI is an instant at VorigBegin and carries TimeDimension Begin.
  EXPECT_TRUE(bevat(vji, "<xbrli:instant>2020-01-01</xbrli:instant>"));
  EXPECT_TRUE(bevat(vji, "bd-dim-dim:TimeDimension\">bd-dim-dom:Begin<"));
  // GJ is unused, so even with the first flag true it writes an empty string.
  EXPECT_EQ(c.Find("GJ")->WriteXML(true, false), "");  // unused
  // Adding a context under a name already present throws instead of replacing it.
  EXPECT_THROW(c.AddContext("GJ"), EVynFouten);
}

TEST(XbrlWriter, IntegersUseThePureUnitAfterTheEuro) {
  TTestBouw b;
  ASSERT_TRUE(b.Bouw([](TTestHolder& h) {
    return h.Push(15039) && h.WriteAmount(true, 15060, 3, false) && h.WriteAmount(true, 15169, 10, false) &&
           h.Push(15152) && h.Push(15084) && h.WriteAmount(true, 15086, 12, false) && h.Pull(15084) &&
           h.Pull(15152) && h.Pull(15039);
  }));
  const std::string t = b.Tekst();
  // The house number is written with no unitRef, while the numerator gets the pure unit.
  EXPECT_TRUE(bevat(t, "<nl-cd:HouseNumberNL contextRef=\"sOntvanger\">12</nl-cd:HouseNumberNL>")) << t;
  EXPECT_TRUE(bevat(t, "<bd-i-ext1:GiftImmovablePropertyTransferredPartNumerator contextRef=\"sOntvanger\" "
                       "unitRef=\"pure\" decimals=\"INF\">3<"));
  // The EUR unit is declared before pure.
  EXPECT_LT(t.find("unit id=\"EUR\""), t.find("unit id=\"pure\""));
  ControleerGeldig(t);
}

TEST(XbrlWriter, AmountsRoundHalvesToEvenAndSkipZeroAndUnanswered) {
  TTestBouw b;
  // Halves round to even: 2.5 gives 2 and 3.5 gives 4. A zero with the last flag false is left
  // out, but a zero with it true is written as 0. The 2147483644 write is left out and its name
  // recorded in Onbeantwoord. A write whose first flag is false is left out.
  ASSERT_TRUE(b.Bouw([](TTestHolder& h) {
    return h.Push(15039) && h.WriteAmount(true, 15169, 2.5L, false) && h.WriteAmount(true, 15170, 3.5L, false) &&
           h.WriteAmount(true, 15041, 0, false) && h.WriteAmount(true, 15167, 0, true) &&
           h.WriteAmount(true, 15160, 2147483644, false) && h.WriteAmount(false, 15159, 7, true) && h.Pull(15039);
  }));
  const std::string t = b.Tekst();
  EXPECT_TRUE(bevat(t, ">2</bd-i-ext1:GiftCashMoneyBalances>"));
  EXPECT_TRUE(bevat(t, ">4</bd-i-ext1:GiftOtherValue>"));
  EXPECT_FALSE(bevat(t, "GiftMovablePropertyValue"));
  EXPECT_TRUE(bevat(t, ">0</bd-i-ext1:GiftStockValue>"));
  EXPECT_FALSE(bevat(t, "GiftUsufructValue"));
  EXPECT_FALSE(bevat(t, "GiftDebtRemissionValue"));
  EXPECT_EQ(b.builder.Onbeantwoord, std::vector<std::string>{"bd-i-ext1:GiftUsufructValue"});
  ControleerGeldig(t);
}

TEST(XbrlWriter, BooleansDecimalsAndDates) {
  TTestBouw b;
  ASSERT_TRUE(b.Bouw([](TTestHolder& h) {
    // "j" gives true. An empty answer gives false for the element marked mandatory and is left out
    // for the other. WriteDecimal with 4 writes 3 as 3.0000 under the pure unit. A DDMMYYYY date
    // becomes ISO form, and an empty date is left out.
    return h.Push(15039) && h.WriteJN("j", true, 15151, false) && h.WriteJN("", true, 15134, false) &&
           h.WriteJN(OnbeantwoordBoolean, true, 15133, false) && h.WriteJN("", true, 15147, false) &&
           h.WriteDecimal(4, true, 3, 15143, false) && h.WriteDate("01062021", true, 15135) &&
           h.WriteDate("", true, 15049) && h.Pull(15039);
  }));
  const std::string t = b.Tekst();
  EXPECT_TRUE(bevat(t, ">true</bd-i-ext1:ImmovablePropertyResidenceIndication>"));
  EXPECT_TRUE(bevat(t, ">false</bd-i-ext1:GiftRevocableGiftIndication>"));  // mandatory
  EXPECT_TRUE(bevat(t, ">false</bd-i-ext1:GiftTaxPayerIndication>"));
  EXPECT_FALSE(bevat(t, "ImmovablePropertyTenantRecipientIndication"));
  EXPECT_TRUE(bevat(t, "unitRef=\"pure\" decimals=\"INF\">3.0000</bd-i-ext1:DonationsOnPaperInterestPercentage>"));
  EXPECT_TRUE(bevat(t, ">2021-06-01</bd-i-ext1:GiftDate>"));
  EXPECT_FALSE(bevat(t, "NotaryConvenantCreationDate"));
  ControleerGeldig(t);
}

// Four ways a write fails: an invalid yes/no value, a Pull of another element than the one pushed,
// a Pull with nothing pushed, and a string written on a tuple element. Each stops Bouw with
// exactly one warning.
TEST(XbrlWriter, FailedWritesStopWithAWarning) {
  TTestBouw b;
  EXPECT_FALSE(b.Bouw([](TTestHolder& h) { return h.WriteJN("x", true, 15151, false); }));
  EXPECT_EQ(meldingen(b.builder), std::vector<std::string>{"TXbrlBase.WriteJN met waarde = [x]"});

  TTestBouw c;
  EXPECT_FALSE(c.Bouw([](TTestHolder& h) { return h.Push(15039) && h.Pull(15084); }));
  EXPECT_EQ(meldingen(c.builder),
            std::vector<std::string>{"Pull van Name=bd-t-ext1:GiftSpecification door Name=bd-t:AddressPresentation"});

  TTestBouw d;
  EXPECT_FALSE(d.Bouw([](TTestHolder& h) { return h.Pull(15039); }));
  EXPECT_EQ(meldingen(d.builder), std::vector<std::string>{"Pull met lege ActiveTreeNode."});

  // The tuple case carries severity 0 and names the tuple element in its text.
  TTestBouw e;  // a tuple cannot carry a value
  EXPECT_FALSE(e.Bouw([](TTestHolder& h) { return h.WriteString("x", true, 15039, false); }));
  ASSERT_EQ(e.builder.Meldingen.size(), 1u);
  EXPECT_EQ(e.builder.Meldingen[0].Ernst, 0);
  EXPECT_TRUE(bevat(e.builder.Meldingen[0].Tekst, "bd-t-ext1:GiftSpecification"));
}

// Children of the address tuple come out in name order whatever order they were written in.
// Repeated tuples and top-level facts keep their written order, and a tuple whose only child is
// empty is dropped.
TEST(XbrlWriter, TupleChildrenSortByNameAndKeepTheirOrderOtherwise) {
  TTestBouw b;
  ASSERT_TRUE(b.Bouw([](TTestHolder& h) {
    auto adres = [&] {
      return h.Push(15036) && h.Push(15084) && h.WriteString("Kerkstraat", true, 15085, false) &&
             h.WriteString("Utrecht", true, 15089, false) && h.WriteString("3511AB", true, 15088, false) &&
             h.WriteAmount(true, 15086, 5, false) && h.WriteString("bis", true, 15090, false) && h.Pull(15084) &&
             h.Pull(15036);
    };
    auto persoon = [&](const char* bsn) {
      return h.Push(15043) && h.WriteString(bsn, true, 15045, false) && h.WriteDate("01011950", true, 15044) &&
             h.Pull(15043);
    };
    return h.WriteString("Jansen", true, 15028, false) && adres() && h.Push(15039) && persoon("222222220") &&
           persoon("111111110") && h.Push(15071) && h.WriteString("", true, 15073, false) && h.Pull(15071) &&
           h.Pull(15039) && h.WriteString("J.", true, 15025, false);
  }));
  const std::string t = b.Tekst();
  const std::vector<std::string> volgorde = {"HouseNumberAddition", "HouseNumberNL", "PlaceOfResidenceNL",
                                             "PostalCodeNL", "StreetNameNL"};
  size_t pos = 0;
  // Each name must appear after the previous one, so the found positions strictly increase.
  for (const auto& n : volgorde) {
    const size_t p = t.find("<nl-cd:" + n);
    ASSERT_NE(p, std::string::npos) << n;
    EXPECT_GT(p, pos) << n;
    pos = p;
  }
  EXPECT_LT(t.find("222222220"), t.find("111111110"));  // written order kept
  EXPECT_LT(t.find("RecipientSurname"), t.find("CorrespondenceAddressPresentation"));  // top level as written
  EXPECT_LT(t.find("GiftSpecification"), t.find("RecipientInitials"));
  EXPECT_FALSE(bevat(t, "ProvidedBuildingSpecification"));  // all-empty tuple vanishes
  ControleerGeldig(t);
}

// Pushing a tuple with a context name the holder does not own throws EVynFouten instead of
// returning false.
TEST(XbrlWriter, ATupleValueMustNameAnOwnContext) {
  TTestBouw b;
  EXPECT_THROW(b.Bouw([](TTestHolder& h) {
    return h.Push(15039, "elders") && h.WriteAmount(true, 15169, 1, false) && h.Pull(15039);
  }),
               EVynFouten);
}

// Verifier warnings do not stop the build, and each value is written unchanged. For example, a
// 230-character text draws a warning suggesting its first 200 characters.
TEST(XbrlWriter, VerifierMessagesKeepTheValues) {
  TTestBouw b;
  const std::string lang(230, 'x');
  ASSERT_TRUE(b.Bouw([&](TTestHolder& h) {
    return h.Push(15039) && h.WriteString("1a0", true, 15130, false) && h.WriteString("1234567", true, 15053, false) &&
           h.WriteString(lang, true, 15127, false) && h.Pull(15039) && h.WriteString("a@b.c", true, 15004, false);
  }));
  EXPECT_EQ(meldingen(b.builder),
            (std::vector<std::string>{"Relatie tussen begiftigde en schenker: Bedrag [1a0] mag alleen cijfer bevatten.",
                                      "Bij Notaris protocolnummer: Tekst lengte van [1234567] is niet 6",
                                      "Andere vrijstelling: Tekst " + lang + " moet worden afgekort tot bijv. " +
                                          std::string(200, 'x')}));
  const std::string t = b.Tekst();
  EXPECT_TRUE(bevat(t, ">1a0<"));
  EXPECT_TRUE(bevat(t, ">1234567<"));
  EXPECT_TRUE(bevat(t, ">" + lang + "<"));
  EXPECT_TRUE(bevat(t, ">a@b.c<"));
}
