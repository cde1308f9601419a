// The registry's key store in an INI file.
#include "platform/registry_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_env.h"

namespace vyn::platform {
namespace {

TEST(RegistryStore, KeysValuesDefaultsAndSubkeys) {
  test::TempDir map;
  const std::string bestand = map.file("Register.ini");
  test::WriteFileBytes(bestand,
                       "[Software\\Korvalis\\QrdPath\\ese2021]\r\n@=/opt/almanak\r\nVersie = 7 \r\n\r\n"
                       "[SOFTWARE\\Korvalis\\Vzq\\2021]\r\nInstallDir=/opt/vzq\r\n");
  TRegisterOpslag r(bestand);
  // The parent exists through its subkey; leading backslash and case do not matter.
  EXPECT_TRUE(r.SleutelBestaat("\\Software\\Korvalis\\QrdPath"));
  EXPECT_TRUE(r.HeeftSubsleutels("\\Software\\Korvalis\\QrdPath"));
  EXPECT_FALSE(r.HeeftSubsleutels("\\Software\\Korvalis\\QrdPath\\ese2021"));
  EXPECT_FALSE(r.SleutelBestaat("\\Software\\Korvalis\\QrdPat"));
  EXPECT_EQ(r.LeesWaarde("\\software\\korvalis\\qrdpath\\ESE2021", ""), "/opt/almanak");
  EXPECT_EQ(r.LeesWaarde("Software\\Korvalis\\QrdPath\\ese2021\\", "versie"), "7");
  EXPECT_EQ(r.LeesWaarde("Software\\Korvalis\\QrdPath\\ese2021", "Ander"), std::nullopt);
  EXPECT_EQ(r.LeesWaarde("SOFTWARE\\Korvalis\\Vzq\\2021", "InstallDir"), "/opt/vzq");

  // Writing keeps the other keys, adds new ones and replaces a value.
  ASSERT_TRUE(r.SchrijfWaarde("\\Software\\Korvalis\\QrdPath\\eba2021", "", "/opt/eba"));
  ASSERT_TRUE(r.SchrijfWaarde("\\Software\\Korvalis\\QrdPath\\ese2021", "Versie", "8"));
  TRegisterOpslag opnieuw(bestand);
  EXPECT_EQ(opnieuw.LeesWaarde("Software\\Korvalis\\QrdPath\\eba2021", "@"), "/opt/eba");
  EXPECT_EQ(opnieuw.LeesWaarde("Software\\Korvalis\\QrdPath\\ese2021", "Versie"), "8");
  EXPECT_EQ(opnieuw.LeesWaarde("Software\\Korvalis\\QrdPath\\ese2021", ""), "/opt/almanak");
  EXPECT_EQ(opnieuw.LeesWaarde("SOFTWARE\\Korvalis\\Vzq\\2021", "InstallDir"), "/opt/vzq");
}

TEST(RegistryStore, MissingFileAndUnsafeTexts) {
  test::TempDir map;
  TRegisterOpslag leeg(map.file("geen.ini"));
  EXPECT_FALSE(leeg.SleutelBestaat("Software"));
  EXPECT_EQ(leeg.LeesWaarde("Software", ""), std::nullopt);
  // A line break or a bracket would make another key of the file: refused, nothing written.
  TRegisterOpslag r(map.file("r.ini"));
  EXPECT_FALSE(r.SchrijfWaarde("Software\\A", "x", "1\r\n[Software\\B]"));
  EXPECT_FALSE(r.SchrijfWaarde("Software\\A]\r\n[B", "x", "1"));
  EXPECT_FALSE(r.SchrijfWaarde("Software\\A", "x=y", "1"));
  EXPECT_FALSE(r.SleutelBestaat("Software\\B"));
  // A read-only store is not written and stays as it was.
  ASSERT_TRUE(r.SchrijfWaarde("Software\\A", "x", "1"));
  chmod(map.file("r.ini").c_str(), 0444);
  EXPECT_FALSE(r.SchrijfWaarde("Software\\A", "x", "2"));
  EXPECT_EQ(r.LeesWaarde("Software\\A", "x"), "1");
  chmod(map.file("r.ini").c_str(), 0644);
}

}  // namespace
}  // namespace vyn::platform
