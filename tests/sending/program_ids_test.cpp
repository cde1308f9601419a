/*
 * Checks how program IDs map to years, kind names and ID families, and how version strings become
 * numbers.
 */
#include <gtest/gtest.h>

#include "tools/sending/program_ids.h"
#include "tools/sending/storage_areas.h"

using namespace vyn;

TEST(ProgramIDs, YearsNamesAndClasses) {
  const struct {
    int32_t id, jaar;
  } jaren[] = {{203, 2021}, {192, 2021}, {88, 2011}, {300, 2033}, {13, 0}, {150, 2014}, {3, 2003}, {-5, 2003}};
  // The streamed ID names a failing row; 13 expects year 0, while -5 still expects 2003.
  for (const auto& j : jaren) EXPECT_EQ(ProgramIDNaarJaar(j.id), j.jaar) << j.id;
  EXPECT_EQ(ProgramIDNaarSoortNaam(150), "OBSUP -2014");
  EXPECT_EQ(ProgramIDNaarSoortNaam(203), "Schenken 2021");
  EXPECT_EQ(ProgramIDNaarSoortNaam(0), "IB 2001");
  EXPECT_EQ(ProgramIDNaarSoortNaam(88), "Onbekend");
  EXPECT_EQ(ProgramIDNaarSoortNaam(216), "Onbekend");
  EXPECT_EQ(ProgramIDNaarSoortNaam(-1), "Onbekend");
  EXPECT_TRUE(IsOBProgramID(144));
  EXPECT_FALSE(IsOBProgramID(154));
  EXPECT_TRUE(IsICPProgramID(209));
  EXPECT_TRUE(IsLoonProgramID(16));
  EXPECT_TRUE(IsIBofVpBProgramID(206));
  // The 2021 gift-tax ID 203 belongs to none of these families, yet it counts as new.
  for (auto test : {IsIBProgramID, IsVpBProgramID, IsOBProgramID, IsICPProgramID, IsLoonProgramID, IsOBSUPProgramID,
                    IsVAProgramID, IsVAnwProgramID, IsSchattingProgramID})
    EXPECT_FALSE(test(203));
  EXPECT_TRUE(IsNieuwProgramID(203));
  EXPECT_TRUE(IsNieuwProgramID(8));
  EXPECT_FALSE(IsNieuwProgramID(16));
}

TEST(VersieNaarGetal, OneDigitAfterThePoint) {
  // Only one digit after the point is kept, so "13.25" and "13.2" both give 132; a string with no
  // point or with no digits gives 0.
  EXPECT_EQ(VersieNaarGetal("13.25"), 132);
  EXPECT_EQ(VersieNaarGetal("9.5"), 95);
  EXPECT_EQ(VersieNaarGetal("13.2"), 132);
  EXPECT_EQ(VersieNaarGetal("13"), 0);
  EXPECT_EQ(VersieNaarGetal("x.y"), 0);
}
