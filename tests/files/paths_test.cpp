#include "tools/files/paths.h"

#include <gtest/gtest.h>

#include "support/platform_overrides.h"
#include "support/report_recorder.h"
#include "support/test_env.h"
#include "tools/core/errors.h"

using namespace vyn;

namespace {
// Two network shares over folders of the test: "nas" is //srv/data, "sub" is
// a folder below that share; "cd" a CD-ROM.
class Paden : public ::testing::Test {
 protected:
  Paden() {
    for (const char* m : {"nas", "sub", "cd", "lokaal"}) std::filesystem::create_directories(dir.path() / m);
    vyn::test::WriteFileBytes(dir.file("mountinfo"),
                              "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                              "2 1 0:40 / " + dir.file("nas") + " rw - cifs //srv/data rw\n"
                              "3 1 0:41 / " + dir.file("sub") + " rw - cifs //SRV/data/afdeling/ rw\n"
                              "4 1 0:42 / " + dir.file("cd") + " ro - iso9660 /dev/sr0 ro\n");
  }
  test::TempDir dir;
  test::ScopedMountInfo mounts{dir.file("mountinfo")};
  test::ScopedReportRecorder fake;
};
}  // namespace

TEST_F(Paden, DriveTypes) {
  struct Geval {
    std::string pad;
    int type;
  } gevallen[] = {{"/", 3},
                  {dir.file("lokaal"), 3},
                  {dir.file("nas/x/y"), 4},
                  {dir.file("cd"), 5},
                  {"//srv/data/x", 4},
                  {"//Srv/Data", 4},
                  {"//srv/afdeling/x", 1},  // a share that is not mounted
                  {"//srv", 1},
                  {"relatief/pad", 1},
                  {"C", 1},
                  {"", 1}};
  for (const auto& g : gevallen) EXPECT_EQ(HaalStationType(g.pad), g.type) << g.pad;
  EXPECT_TRUE(IsVasteSchijf("/"));
  EXPECT_FALSE(StationBereikbaar("//elders/share/x"));
  std::vector<std::string> lijst{"eerst"};
  HaalStationsLijst(lijst);
  EXPECT_EQ(lijst, (std::vector<std::string>{"eerst", "/", dir.file("nas/"), dir.file("sub/"), dir.file("cd/")}));
}

TEST_F(Paden, UncFormsBothWays) {
  EXPECT_EQ(MaakUNCPad("  " + dir.file("nas/2021/a.d21i") + " "), "//srv/data/2021/a.d21i");
  EXPECT_EQ(MaakUNCPad(dir.file("nas")), "//srv/data");
  EXPECT_EQ(MaakUNCPad(dir.file("nas/")), "//srv/data/");
  EXPECT_EQ(MaakUNCPad(dir.file("sub/x/../y/")), "//SRV/data/afdeling/y/");
  EXPECT_EQ(MaakUNCPad(dir.file("lokaal/./a")), dir.file("lokaal/a"));
  EXPECT_EQ(MaakUNCPad("//srv/data/x"), "//srv/data/x");
  EXPECT_EQ(MaakUNCPad("//elders/share/x "), "//elders/share/x");  // unreachable: trimmed only
  EXPECT_EQ(MaakUNCPad("a|b"), "a|b");
  EXPECT_EQ(MaakUNCPadZonderSlash(dir.file("nas/")), "//srv/data");

  // The longest matching share wins.
  EXPECT_EQ(UNCNaarStationsletter("//srv/data/afdeling/z.txt"), dir.file("sub/z.txt"));
  EXPECT_EQ(UNCNaarStationsletter("//SRV/Data/2021/"), dir.file("nas/2021/"));
  EXPECT_EQ(UNCNaarStationsletter("//elders/x/y"), "//elders/x/y");
  EXPECT_EQ(UNCNaarStationsletter("/geen/unc"), "/geen/unc");

  EXPECT_TRUE(ZelfdePad(dir.file("nas/"), "//SRV/DATA"));
  EXPECT_TRUE(IsZelfdePad(dir.file("sub/y"), "//srv/data/afdeling/y/"));
  EXPECT_FALSE(ZelfdePad("", ""));
  EXPECT_FALSE(ZelfdePad("", dir.file("nas")));
  EXPECT_FALSE(ZelfdePad(dir.file("nas"), dir.file("sub")));

  EXPECT_TRUE(fake->rapporten.empty());
}

TEST_F(Paden, UnreadableMountTableIsReported) {
  platform::ZetMountInfoBestand(dir.file("weg"));
  std::vector<std::string> lijst;
  EXPECT_THROW(HaalStationsLijst(lijst), EVynFouten);
  EXPECT_FALSE(StationBereikbaar("/"));
  EXPECT_EQ(MaakUNCPad(" /x "), "/x");
}
