/*
 * Checks version classification and text against a table of major, platform and minor numbers,
 * then calls both functions and HaalComputerNaam on the running system.
 */
#include "tools/settings/system_info.h"

#include <gtest/gtest.h>

using namespace vyn;

namespace {

TEST(SystemInfo, WindowsVersionTable) {
  struct Geval {
    std::uint32_t major, platform, minor;
    std::uint8_t code;
    const char* tekst;
  };
  const Geval gevallen[] = {
      {3, 0, 10, 1, "Windows 3.1"},     {3, 2, 51, 2, "Windows NT 3.51"}, {3, 1, 0, 0, "Windows versie 3.0"},
      {4, 1, 0, 3, "Windows 95"},       {4, 1, 10, 4, "Windows 98"},      {4, 1, 90, 5, "Windows ME"},
      {4, 1, 3, 0, "Windows versie 4.3"}, {4, 2, 0, 6, "Windows NT 4"},   {5, 2, 0, 7, "Windows 2000"},
      {5, 2, 1, 8, "Windows XP"},       {5, 2, 2, 9, "Windows 2003"},     {5, 2, 3, 0, "Windows versie 5.3"},
      {6, 2, 0, 10, "Windows Vista"},   {6, 2, 1, 11, "Windows 7"},       {6, 2, 2, 12, "Windows 8"},
      {6, 2, 3, 12, "Windows 8"},       {6, 2, 4, 0, "Windows versie 6.4"}, {10, 2, 0, 13, "Windows 10"},
      {11, 2, 0, 0, "Windows versie 11.0"},
  };
  for (const Geval& g : gevallen) {
    // Rows list major, platform, minor, but the version takes major, minor, platform, as the XP
    // case on the last line also shows; build 9600 and an empty last text give "<name> build 9600
    // " with a trailing space.
    TWindowsVersie v{g.major, g.minor, g.platform, 9600, ""};
    SCOPED_TRACE(g.tekst);
    // Unknown pairs, such as 4.3 on platform 1, give code 0 and "Windows versie 4.3".
    EXPECT_EQ(BepaalWindowsVersie(v), g.code);
    EXPECT_EQ(WindowsVersieTekst(v), std::string(g.tekst) + " build 9600 ");
  }
  EXPECT_EQ(WindowsVersieTekst({5, 1, 2, 2600, "Service Pack 3"}), "Windows XP build 2600 Service Pack 3");
}

TEST(SystemInfo, ThisSystem) {
  // Callers only ask whether the system is at least Windows 2000.
  EXPECT_GE(BepaalWindowsVersie(), 7);
  std::string t = WindowsVersieTekst();
  EXPECT_NE(t.find(" build "), std::string::npos);
  EXPECT_GT(t.find(" build "), 0u);

  std::string naam = HaalComputerNaam();
  EXPECT_FALSE(naam.empty());
  EXPECT_LE(naam.size(), 15u);
  EXPECT_EQ(naam.find('.'), std::string::npos);
}

}  // namespace
