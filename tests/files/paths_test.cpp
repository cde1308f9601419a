/*
 * Tests the path helpers against the network-share fixture: which type a path's drive has, which
 * drive a path lies on, converting between mount paths and server/share paths in both directions,
 * comparing paths across those forms, and what happens once the mount table can no longer be read.
 * As the assertions show, the fixture's dir.file("nas") stands for //srv/data, dir.file("sub") for
 * //SRV/data/afdeling, and dir.file("cd") gets a type of its own.
 */
#include "tools/files/paths.h"

#include <gtest/gtest.h>

#include "support/network_shares.h"
#include "support/platform_overrides.h"
#include "support/report_recorder.h"
#include "support/test_env.h"
#include "tools/core/errors.h"

using namespace vyn;

namespace {
// Adds nothing to the network-share fixture; it only gives these tests their suite name.
class Paden : public test::NetwerkSchijvenTest {};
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
  // An unmounted share, a bare server, a relative path, a drive-letter-like name and the empty
  // string all fall to type 1; share names match in any letter case.
  for (const auto& g : gevallen) EXPECT_EQ(HaalStationType(g.pad), g.type) << g.pad;
  EXPECT_TRUE(IsVasteSchijf("/"));
  EXPECT_FALSE(StationBereikbaar("//elders/share/x"));
  std::vector<std::string> lijst{"eerst"};
  HaalStationsLijst(lijst);
  // The list is appended to, so "eerst" stays in front, followed by "/" and every mount point with
  // a trailing slash.
  EXPECT_EQ(lijst, (std::vector<std::string>{"eerst", "/", dir.file("nas/"), dir.file("sub/"), dir.file("cd/")}));
}

TEST_F(Paden, TheDriveOfAPath) {
  const std::pair<std::string, std::string> gevallen[] = {
      {"/", "/"},
      {dir.file("lokaal/a"), "/"},
      {dir.file("nas"), dir.file("nas/")},
      {dir.file("nas/2021/x.d21i"), dir.file("nas/")},
      {dir.file("nasje/x"), "/"},  // a name that only begins like a drive
      {dir.file("cd/"), dir.file("cd/")},
      {"relatief/pad", ""},
      {"", ""}};
  // A drive matches only whole path parts, so "nasje/x" falls back to "/".
  for (const auto& [pad, station] : gevallen) EXPECT_EQ(StationVan(pad), station) << pad;
  platform::ZetMountInfoBestand(dir.file("weg"));
  // Once the mount table points to a missing file, even "/" has no drive.
  EXPECT_EQ(StationVan("/"), "");
}

TEST_F(Paden, UncFormsBothWays) {
  EXPECT_EQ(MaakUNCPad("  " + dir.file("nas/2021/a.d21i") + " "), "//srv/data/2021/a.d21i");
  EXPECT_EQ(MaakUNCPad(dir.file("nas")), "//srv/data");
  EXPECT_EQ(MaakUNCPad(dir.file("nas/")), "//srv/data/");
  // "." and ".." are resolved before mapping, the trailing slash is kept, and the share's spelling
  // comes from the mount ("SRV").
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
  // Empty paths are never the same path, not even as each other.
  EXPECT_FALSE(ZelfdePad("", ""));
  EXPECT_FALSE(ZelfdePad("", dir.file("nas")));
  EXPECT_FALSE(ZelfdePad(dir.file("nas"), dir.file("sub")));

  EXPECT_TRUE(fake->rapporten.empty());
}

TEST_F(Paden, UnreadableMountTableIsReported) {
  platform::ZetMountInfoBestand(dir.file("weg"));
  std::vector<std::string> lijst;
  // Only the listing throws; reachability says false and MaakUNCPad falls back to trimming.
  EXPECT_THROW(HaalStationsLijst(lijst), EVynFouten);
  EXPECT_FALSE(StationBereikbaar("/"));
  EXPECT_EQ(MaakUNCPad(" /x "), "/x");
}
