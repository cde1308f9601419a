/*
 * Tests KopieerIndienNieuwer, which copies a help file into a folder when the source is newer and
 * sets doel to where the copy lives. The folder is created when missing. An empty folder argument
 * means the help folder. A failure returns a reason that names the file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/test_env.h"
#include "tools/settings/settings.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

fs::file_time_type Stempel(const std::string& pad) { return fs::last_write_time(pad); }

void ZetStempel(const std::string& pad, std::chrono::seconds verschuiving) {
  // Moves the file's modification time to now plus the offset, which makes a source newer than its
  // copy.
  fs::last_write_time(pad, fs::file_time_type::clock::now() + verschuiving);
}

TEST(KopieerIndienNieuwer, CopiesIntoTheFolderOnlyWhenNewer) {
  TempDir d;
  const std::string bron = d.file("Donavo2021.chm");
  WriteFileBytes(bron, "help");
  const std::string map = (d.path() / "nieuw" / "help").string();
  std::string doel = "oud";

  // The first call creates nieuw/help and copies the file. doel is overwritten with the new path,
  // whatever it held before.
  EXPECT_TRUE(KopieerIndienNieuwer(bron, map, doel));
  EXPECT_EQ(doel, map + "/Donavo2021.chm");
  EXPECT_EQ(ReadFileBytes(doel), "help");

  // An equally new copy stays as it is.
  WriteFileBytes(doel, "lokaal");
  fs::last_write_time(doel, Stempel(bron));
  // A trailing slash on the folder does not double the separator. An equal timestamp does not
  // count as newer, so the local text stays.
  EXPECT_TRUE(KopieerIndienNieuwer(bron, map + "/", doel));
  EXPECT_EQ(doel, map + "/Donavo2021.chm");
  EXPECT_EQ(ReadFileBytes(doel), "lokaal");

  ZetStempel(bron, std::chrono::hours(1));
  EXPECT_TRUE(KopieerIndienNieuwer(bron, map, doel));
  EXPECT_EQ(ReadFileBytes(doel), "help");

  // A missing source still succeeds but clears doel.
  EXPECT_TRUE(KopieerIndienNieuwer(d.file("ontbreekt.chm"), map, doel));
  EXPECT_EQ(doel, "");
}

// A folder that cannot be made (here: below a file) fails the copy; the reason names the help file.
TEST(KopieerIndienNieuwer, AFailedCopyGivesTheReason) {
  TempDir d;
  const std::string bron = d.file("Donavo2021.chm");
  WriteFileBytes(bron, "help");
  std::string doel;
  const TUitkomst gekopieerd = KopieerIndienNieuwer(bron, bron + "/help", doel);
  ASSERT_FALSE(gekopieerd);
  EXPECT_EQ(gekopieerd.Reden().rfind("Fout bij kopi\xebren bestand:\r\n" + bron + "\r\n", 0), 0u) << gekopieerd.Reden();
  // Even on failure, doel holds the path the copy would have had.
  EXPECT_EQ(doel, bron + "/help/Donavo2021.chm");
}

TEST(KopieerIndienNieuwer, WithoutAFolderCopiesIntoTheHelpFolder) {
  TempDir d;
  WriteFileBytes(d.file("a.chm"), "help");
  std::string doel;
  EXPECT_TRUE(KopieerIndienNieuwer(d.file("a.chm"), "", doel));
  // The empty folder argument resolves to HaalHelpMap().
  EXPECT_EQ(doel, HaalHelpMap() + "a.chm");
  EXPECT_EQ(ReadFileBytes(doel), "help");
}

}  // namespace
}  // namespace vyn
