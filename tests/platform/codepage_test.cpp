#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace vyn::cp;
using namespace vyn::literals;

TEST(Codepage, EveryByteRoundTripsThroughUtf8AndQString) {
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(vanUtf8(naarUtf8(one)), one) << b;
    EXPECT_EQ(vanQString(naarQString(one)), one) << b;
  }
}

TEST(Codepage, KnownCharacters) {
  EXPECT_EQ("€"_w, std::string(1, '\x80'));
  EXPECT_EQ("é"_w, std::string(1, '\xE9'));
  EXPECT_EQ(naarUtf8("\x80"), "€");
  EXPECT_EQ(naarQString("\x9F"), QString(QChar(0x0178)));
  // Not in 1252, and broken UTF-8: a question mark each.
  EXPECT_EQ(vanUtf8("Ω\xC3"), "??");
}

TEST(Codepage, CaseFollowsTheCodePage) {
  EXPECT_EQ(hoofdletters("Ünal"_w), "ÜNAL"_w);
  EXPECT_EQ(kleineLetters("Ünal"_w), "ünal"_w);
  EXPECT_EQ(hoofdletters("šœžÿß÷"_w), "ŠŒŽŸß÷"_w);
  EXPECT_TRUE(isLetter("é"_w[0]));
  EXPECT_FALSE(isLetter("×"_w[0]));
}

// A name the system gives is held only when it comes back unchanged; one that
// would become another name ("Łódź" as "?ód?") is not.
TEST(Codepage, OnlyANameThatComesBackUnchangedIsHeld) {
  for (const char* naam : {"Jansen", "Zoë/Büro", "€ 100", ""}) {
    EXPECT_TRUE(Houdbaar(std::string_view(naam))) << naam;
    EXPECT_TRUE(Houdbaar(QString::fromUtf8(naam))) << naam;
  }
  for (const char* naam : {"Łódź.D21I", "/home/Łukasz", "Ω", "a\xC3"}) {
    EXPECT_FALSE(Houdbaar(std::string_view(naam))) << naam;
  }
  EXPECT_FALSE(Houdbaar(QString::fromUtf8("Łódź.D21I")));
}
