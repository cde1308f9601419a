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

// A return saved where case does not count keeps its lower-case extension: it
// is the same document, for reading and for writing it back.
TEST(Bestand, DocumentWithTheExtensionInAnotherCase) {
  test::TempDir dir;
  const std::string jan = dir.file("jan"), piet = dir.file("piet"), klaas = dir.file("klaas");
  EXPECT_EQ(DocumentOpSchijf(jan, "D21I"), jan + ".D21I");  // none on disk: the program's own
  test::WriteFileBytes(jan + ".d21i", "x");
  EXPECT_EQ(DocumentOpSchijf(jan, "D21I"), jan + ".d21i");
  test::WriteFileBytes(jan + ".D21I", "x");
  EXPECT_EQ(DocumentOpSchijf(jan, "D21I"), jan + ".D21I");  // the exact one first
  // Only the extension may differ; a folder is no document.
  test::WriteFileBytes(dir.file("Piet.d21i"), "x");
  EXPECT_EQ(DocumentOpSchijf(piet, "D21I"), piet + ".D21I");
  std::filesystem::create_directory(klaas + ".d21i");
  EXPECT_EQ(DocumentOpSchijf(klaas, "D21I"), klaas + ".D21I");
  EXPECT_EQ(DocumentOpSchijf(dir.file("ontbreekt/jan"), "D21I"), dir.file("ontbreekt/jan") + ".D21I");
}
