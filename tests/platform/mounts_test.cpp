/*
 * Tests the mount-table reader on a mountinfo file written for the test and on the real table.
 * ZetMountInfoBestand is set just before LeesMounts and set back to empty right after.
 */
#include "platform/mounts.h"

#include <gtest/gtest.h>

#include "support/test_env.h"

using namespace vyn::platform;

TEST(Mounts, ReadsTypesSharesAndEscapes) {
  vyn::test::TempDir d;
  const std::string info = d.file("mountinfo");
  vyn::test::WriteFileBytes(info,
                            "22 28 0:21 / /proc rw - proc proc rw\n"
                            "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
                            "40 28 0:40 / /mnt/nas rw shared:5 - cifs //Server/Share rw\n"
                            "41 28 0:41 / /mnt/mijn\\040schijf rw - nfs4 nas.lan:/export/data/ rw\n"
                            "42 28 0:42 / /media/jan/STICK rw - vfat /dev/sdb1 rw\n"
                            "43 28 0:43 / /mnt/cd ro - iso9660 /dev/sr0 ro\n"
                            "44 28 0:44 / /tmp rw - tmpfs tmpfs rw\n"
                            "45 28 0:45 / /tmp rw - ext4 /dev/vdb rw\n"
                            "kapotte regel\n");
  ZetMountInfoBestand(info);
  auto mounts = LeesMounts();
  ZetMountInfoBestand("");
  // Nine lines give seven mounts: the broken line is not counted, and the two /tmp lines make one
  // entry.
  ASSERT_EQ(mounts.size(), 7u);
  struct Verwacht {
    const char* punt;
    int type;
    // An nfs4 source host:/path/ reads as //host/path, without its last slash; local mounts have
    // no share name.
    const char* unc;
  } verwacht[] = {{"/proc", DRIVE_UNKNOWN, ""},          {"/", DRIVE_FIXED, ""},
                  {"/mnt/nas", DRIVE_REMOTE, "//Server/Share"}, {"/mnt/mijn schijf", DRIVE_REMOTE, "//nas.lan/export/data"},
                  {"/media/jan/STICK", DRIVE_REMOVABLE, ""}, {"/mnt/cd", DRIVE_CDROM, ""},
                  {"/tmp", DRIVE_FIXED, ""}};  // mounted over: the later entry counts
  for (std::size_t i = 0; i < mounts.size(); ++i) {
    EXPECT_EQ(mounts[i].mountpunt, verwacht[i].punt);
    EXPECT_EQ(mounts[i].type, verwacht[i].type) << verwacht[i].punt;
    EXPECT_EQ(mounts[i].unc, verwacht[i].unc) << verwacht[i].punt;
  }
  EXPECT_EQ(MountVanPad(mounts, "/mnt/nas/a/b")->mountpunt, "/mnt/nas");
  // Matching goes by whole path components: /mnt/nasx is not inside /mnt/nas, so the root mount
  // holds it.
  EXPECT_EQ(MountVanPad(mounts, "/mnt/nasx")->mountpunt, "/");
  EXPECT_EQ(MountVanPad(mounts, "relatief"), nullptr);
}

TEST(Mounts, TheRealTableHasARoot) {
  auto mounts = LeesMounts();
  EXPECT_NE(MountVanPad(mounts, "/"), nullptr);
}
