/*
 * Tests pin the gift-tax tables of TSchenken_Custom for ids 15001 to 15170: parent chains,
 * occurrence limits, mandatory marks, names, labels and item types. They then check
 * xbrl::TVerifier against those tables. The verifier tests attach a message list through
 * Meldingen, validate one value per element, and compare the collected "severity text" lines. The
 * last test makes sample values with a fixed random source in place of a real one.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/filing/gift_taxonomy.h"
#include "tools/xbrl/verifier.h"

using namespace vyn;
using namespace vyn::filing;

TEST(GiftTaxonomy, TuplesAndTheirChildren) {
  TSchenken_Custom t;
  int kinderen = 0;
  // Counting ParentId hits over the whole id range gives the direct children of tuple 15039. That
  // count must agree with the AantalKinderen stored for the same element.
  for (uint16_t id = 15001; id <= 15170; ++id) kinderen += t.ParentId(id) == 15039;
  EXPECT_EQ(kinderen, 110);
  EXPECT_EQ(SchenkenElement(15039).AantalKinderen, 110);
  uint16_t id = 15085;
  std::vector<uint16_t> keten;
  while (id) keten.push_back(id = t.ParentId(id));
  EXPECT_EQ(keten, (std::vector<uint16_t>{15084, 15077, 15071, 15039, 0}));
  EXPECT_EQ(SchenkenElement(15085).Niveau, 5);
  EXPECT_EQ(t.MaxOccurs(15043), 2);
  EXPECT_EQ(t.MaxOccurs(15071), 5);
  EXPECT_EQ(t.MaxOccurs(15039), 99);
  EXPECT_EQ(t.MaxOccurs(15169), 1);
  EXPECT_EQ(t.VersionText(15084), "");
  EXPECT_EQ(t.VersionText(15085), "1");
  // The tuple 15039 has item type index 0 and data kind 0, unlike the items below it.
  EXPECT_EQ(t.ItemTypeIndex(15039), 0);
  EXPECT_EQ(t.DataKind(15039), 0);
}

TEST(GiftTaxonomy, MarksKindsAndNames) {
  TSchenken_Custom t;
  EXPECT_TRUE(t.IsMandatory(15135));
  EXPECT_FALSE(t.IsMandatory(15169));
  int verplicht = 0;
  // Every id in the range is visited. No element is an instant, and ElementId maps each id to
  // itself.
  for (uint16_t id = 15001; id <= 15170; ++id) {
    verplicht += t.IsMandatory(id);
    EXPECT_FALSE(t.IsInstant(id));
    EXPECT_EQ(t.ElementId(id), id);
  }
  EXPECT_EQ(verplicht, 17);
  EXPECT_EQ(t.ElementName(15086), "nl-cd:HouseNumberNL");
  EXPECT_EQ(t.DataKind(15086), xbrl::dkTekst);
  EXPECT_EQ(t.ElementLabel(15130), "Relatie tussen begiftigde en schenker");
  // the repertory number is written as text but checked as digits
  EXPECT_EQ(t.DataKind(15052), xbrl::dkTekst);
  EXPECT_EQ(t.ItemType(t.ItemTypeIndex(15052)).DataKind, xbrl::dkGeheel);
  // perc3_4ItemType allows 7 digits in all, 4 of them after the point.
  const auto perc = t.ItemType(t.ItemTypeIndex(15143));
  EXPECT_STREQ(perc.TypeNaam, "perc3_4ItemType");
  EXPECT_EQ(perc.TotaalCijfers, 7);
  EXPECT_EQ(perc.FractieCijfers, 4);
  EXPECT_EQ(t.ItemType(17).MaxLengte, 10);
  EXPECT_STREQ(t.ItemType(139).TypeNaam, "tokenItemType");
  // Index 0 means no item type, as for tuples, so only nonzero indices are collected. Of the valid
  // indices 1 to 139, the elements use 35 distinct ones.
  std::set<uint16_t> inGebruik;
  for (uint16_t id = 15001; id <= 15170; ++id)
    if (t.ItemTypeIndex(id)) inGebruik.insert(t.ItemTypeIndex(id));
  EXPECT_EQ(inGebruik.size(), 35u);
}

// Both tables have hard bounds. Element ids outside 15001 to 15170 throw ERangeError, and so do
// item type indices 0 and 140.
TEST(GiftTaxonomy, OutsideTheTablesIsARangeError) {
  TSchenken_Custom t;
  EXPECT_THROW(t.ElementName(15171), xbrl::ERangeError);
  EXPECT_THROW(t.ElementName(15000), xbrl::ERangeError);
  EXPECT_THROW(t.ItemType(0), xbrl::ERangeError);
  EXPECT_THROW(t.ItemType(140), xbrl::ERangeError);
}

namespace {
// Tax data with only a message list, for the verifier on its own.
struct VerifierOpstelling {
  TSchenken_Custom td;
  xbrl::TMeldingLijst lijst;
  VerifierOpstelling() { td.Meldingen = &lijst; }
  // The list is cleared first, so each call returns only its own messages. Validate must return
  // true even when it records an error. Each message becomes its Ernst number, a space, and its
  // text; per the comments below, 0 is an error and 1 a warning.
  std::vector<std::string> Check(uint16_t id, const std::string& w) {
    lijst.clear();
    xbrl::TVerifier v(td, td.ItemType(td.ItemTypeIndex(id)));
    EXPECT_TRUE(v.Validate(w, td.ElementLabel(id)));
    std::vector<std::string> m;
    for (const auto& x : lijst) m.push_back(std::to_string(x.Ernst) + " " + x.Tekst);
    return m;
  }
};
}  // namespace

TEST(Verifier, RulesByItemType) {
  VerifierOpstelling o;
  using V = std::vector<std::string>;
  EXPECT_EQ(o.Check(15075, "-3"), V{"0 Teller overgedragen deel ter beschikking gesteld pand: Bedrag [-3] mag niet negatief zijn."});
  EXPECT_EQ(o.Check(15088, "1234A"), V{"0 Postcode: De tekst lengte van [1234A] is niet 6"});
  // Texts outside their type's length facets, and signs on positive integers, break the type: errors.
  EXPECT_EQ(o.Check(15035, "QVN4091"), V{"0 Relatienummer softwareontwikkelaar: Tekst lengte van QVN4091 is niet 8"});
  EXPECT_EQ(o.Check(15127, std::string(201, 'x')),
            V{"0 Andere vrijstelling: Tekst " + std::string(201, 'x') + " moet worden afgekort tot bijv. " +
              std::string(200, 'x')});
  EXPECT_EQ(o.Check(15127, std::string(200, 'x')), V{});
  EXPECT_EQ(o.Check(15153, "-2"), V{"0 " + o.td.ElementLabel(15153) + ": Bedrag [-2] mag niet negatief zijn."});
  EXPECT_EQ(o.Check(15153, "2"), V{});
  // A notary number of another length than 6 stays a warning.
  EXPECT_EQ(o.Check(15053, "1234567"), V{"1 Bij Notaris protocolnummer: Tekst lengte van [1234567] is niet 6"});
  EXPECT_EQ(o.Check(15052, "12x"), V{"0 Centraal Digitaal Repertorium nummer: Bedrag [12x] mag alleen cijfer bevatten."})
      << "kind 3 of the item type decides";
  EXPECT_EQ(o.Check(15079, "nederland"), V{}) << "three-letter country codes are not checked";
  EXPECT_EQ(o.Check(15169, "-5"), V{}) << "amounts are not checked for sign";
  EXPECT_EQ(o.Check(15004, "a@b.c"), V{});
  EXPECT_EQ(o.Check(15053, "12a456"), V{"0 Notaris protocolnummer: Bedrag [12a456] mag alleen cijfer bevatten."});
}

// AddMessage skips a message whose severity and text both match an earlier entry. Four calls
// therefore leave two entries, and the second of them is the error.
TEST(Verifier, RepeatedMessagesAreListedOnce) {
  VerifierOpstelling o;
  o.td.AddMessage(1, "m");
  o.td.AddMessage(1, "m");
  o.td.AddMessage(0, "m");  // an error after a warning of the same text still counts
  o.td.AddMessage(1, "m");
  ASSERT_EQ(o.lijst.size(), 2u);
  EXPECT_EQ(o.lijst[1].Ernst, 0);
}

TEST(Verifier, SampleValuesFromAGivenRandomSource) {
  TSchenken_Custom td;
  // vast answers every request for a number below n with n - 1, so each sample value is fixed and
  // can be compared exactly.
  auto vast = [](int n) { return n - 1; };
  auto maak = [&](uint16_t id) {
    xbrl::TVerifier v(td, td.ItemType(td.ItemTypeIndex(id)), vast);
    return v.MakeSampleData(id);
  };
  EXPECT_EQ(maak(15088), "1234TB");
  EXPECT_EQ(maak(15079), "ABW");
  EXPECT_EQ(maak(15053), "765432");
  EXPECT_EQ(maak(15035), "T999anst");  // fixed length 8
  EXPECT_EQ(maak(15001), "T999anstri");  // cut to the maximum of 10
  EXPECT_EQ(maak(15169), "999999999");  // 13 total digits: cut to 12
  EXPECT_EQ(maak(15075), "99999");  // 6 total digits: cut to 5
  EXPECT_EQ(maak(15151), "j");
  EXPECT_EQ(maak(15135), "2010-10-01");
  EXPECT_EQ(maak(15143), "90.000");
}
