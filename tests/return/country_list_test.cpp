/*
 * Checks that LaadLandenLijst replaces the list's rows with the kind asked for (1: 250 countries,
 * 4: 96 treaty rows, 2: one Nvt row, 3: none), and where the dialog's lookups by code and by first
 * letter land.
 */
#include <gtest/gtest.h>

#include "app/return/reference_tables.h"
#include "platform/codepage.h"
#include "tools/text/countries.h"
#include "tools/text/strings.h"

using namespace vyn;

namespace {

TEST(LaadLandenLijst, KindsAndTheDialogsSearches) {
  TLanden l{{"oud", "OUD", ""}};
  LaadLandenLijst(l, 1);
  ASSERT_EQ(l.size(), 250u);
  EXPECT_EQ(l[static_cast<std::size_t>(LandRijVoorCode(l, "NLD"))].Naam, "Nederland");
  EXPECT_EQ(l[static_cast<std::size_t>(LandRijVoorLetter(l, 'N'))].Naam, std::string("Namibi\xEB"));
  EXPECT_EQ(LandRijVoorCode(l, "QQQ"), 0);  // "(geen)", not a country at a fixed row
  EXPECT_TRUE(l[0].Extra.empty());

  LaadLandenLijst(l, 4);
  ASSERT_EQ(l.size(), 96u);
  // In the treaty list an unknown code lands on the closing "(geen)" row, 95, not on row 0 as in
  // the full list.
  EXPECT_EQ(LandRijVoorCode(l, "QQQ"), 95);
  LaadLandenLijst(l, 2);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(SpatiesWegRechts(l[0].Naam), "Nvt");
  EXPECT_EQ(l[0].Code, "xxx");
  LaadLandenLijst(l, 3);
  EXPECT_TRUE(l.empty());
}

}  // namespace
