#include "tools/files/file_attributes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/platform_overrides.h"
#include "support/test_env.h"

using namespace vyn;

TEST(Bestand, ReadOnlyAndHidden) {
  test::TempDir dir;
  const std::string f = dir.file("a.txt");
  EXPECT_EQ(IsAlleenLezen(f), 0);  // missing
  test::WriteFileBytes(f, "x");
  EXPECT_EQ(IsAlleenLezen(f), 0);
  ::chmod(f.c_str(), 0444);
  EXPECT_EQ(IsAlleenLezen(f), 1);
  EXPECT_EQ(IsAlleenLezen(dir.path().string()), 0);  // a folder is no file

  namespace fs = std::filesystem;
  fs::create_directories(dir.path() / ".verborgen" / "diep");
  fs::create_directories(dir.path() / "zicht" / "ook");
  EXPECT_TRUE(IsVerborgenMap((dir.path() / ".verborgen").string()));
  EXPECT_TRUE(IsVerborgenMap((dir.path() / ".verborgen" / "diep" / "").string()));
  EXPECT_FALSE(IsVerborgenMap((dir.path() / "zicht" / "ook").string()));
  EXPECT_FALSE(IsVerborgenMap((dir.path() / "zicht" / ".." / "zicht").string()));
  EXPECT_FALSE(IsVerborgenMap((dir.path() / ".ontbreekt").string()));  // missing
  EXPECT_FALSE(IsVerborgenMap("/"));
  EXPECT_FALSE(IsVerborgenMap(""));
  EXPECT_EQ(KorteNaarLangeNaam("/a/b~1/c"), "/a/b~1/c");
}

TEST(Bestand, UncNamesOfAMountedShare) {
  // A share named by its UNC form is tested through its mount point.
  test::TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.path() / "nas" / ".verborgen");
  fs::create_directories(dir.path() / "nas" / "zicht");
  const std::string info = dir.file("mountinfo");
  test::WriteFileBytes(info, "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                             "2 1 0:40 / " + dir.file("nas") + " rw - cifs //srv/data rw\n");
  test::ScopedMountInfo mounts(info);
  test::WriteFileBytes(dir.file("nas/f.ini"), "x");
  ::chmod(dir.file("nas/f.ini").c_str(), 0444);
  EXPECT_EQ(IsAlleenLezen("//srv/data/f.ini"), 1);
  EXPECT_EQ(IsAlleenLezen("//srv/data/weg.ini"), 0);
  EXPECT_TRUE(IsVerborgenMap("//srv/data/.verborgen"));
  EXPECT_FALSE(IsVerborgenMap("//srv/data/zicht"));
}
