/*
 * Checks the path helpers against a fake mount table: SetUp makes four folders and writes a
 * mountinfo file that mounts two CIFS shares and an iso9660 image over three of them, then points
 * the platform layer at that file. The tests then check drive types, conversion between local and
 * UNC forms in both directions, path equality, folder checks with their messages, and what happens
 * when the mount table cannot be read. The fake presenter catches any message shown, and most
 * tests require that none was.
 */
#include "tools/files/paths.h"

#include <gtest/gtest.h>

#include "settings_fixture.h"
#include "support/fake_presenter.h"
#include "tools/core/errors.h"
#include "tools/settings/storage_folders.h"

using namespace vyn;

namespace {
// Two network shares over folders of the test: "nas" is //srv/data, "sub" is
// a folder below that share; "cd" a CD-ROM.
class Paden : public vyn::test::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    for (const char* m : {"nas", "sub", "cd", "lokaal"}) std::filesystem::create_directories(dir.path() / m);
    const std::string info = dir.file("mountinfo");
    // Lines follow the mountinfo layout, with the mount point as the fifth field and the source
    // after the "-" and filesystem type; the "sub" share is written with an upper-case server and
    // a trailing slash, which the UNC tests rely on.
    vyn::test::WriteFileBytes(info, "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                    "2 1 0:40 / " + dir.file("nas") + " rw - cifs //srv/data rw\n"
                                    "3 1 0:41 / " + dir.file("sub") + " rw - cifs //SRV/data/afdeling/ rw\n"
                                    "4 1 0:42 / " + dir.file("cd") + " ro - iso9660 /dev/sr0 ro\n");
    platform::ZetMountInfoBestand(info);
  }
  test::ScopedFakePresenter fake;
};
}  // namespace

// By the expectations, the root and a local folder give 3, anything under the "nas" mount or its
// UNC form (in any case) gives 4, the CD mount gives 5, and an unmounted share, a bare server, a
// relative path, a single letter or an empty path gives 1.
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
  // Entries already in the list stay in front; the mount points follow in mount-table order, each
  // with a trailing slash.
  EXPECT_EQ(lijst, (std::vector<std::string>{"eerst", "/", dir.file("nas/"), dir.file("sub/"), dir.file("cd/")}));
}

TEST_F(Paden, UncFormsBothWays) {
  // The input is trimmed first, then the mount-point prefix is replaced by the share's source, so
  // "nas/2021/a.d21i" becomes "//srv/data/2021/a.d21i".
  EXPECT_EQ(MaakUNCPad("  " + dir.file("nas/2021/a.d21i") + " "), "//srv/data/2021/a.d21i");
  EXPECT_EQ(MaakUNCPad(dir.file("nas")), "//srv/data");
  EXPECT_EQ(MaakUNCPad(dir.file("nas/")), "//srv/data/");
  // The ".." is resolved before matching, and the source is kept as the mount table writes it,
  // upper-case "SRV" included, without doubling its trailing slash.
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
  // Two empty paths never count as the same.
  EXPECT_FALSE(ZelfdePad("", ""));
  EXPECT_FALSE(ZelfdePad("", dir.file("nas")));
  EXPECT_FALSE(ZelfdePad(dir.file("nas"), dir.file("sub")));

  EXPECT_EQ(DisplayPath("//srv/data/afdeling"), dir.file("sub"));
  EXPECT_EQ(DisplayPath("//srv/data/ontbreekt"), "//srv/data/ontbreekt");  // not usable: as given
  EXPECT_EQ(DisplayPath("c:x"), "C:x");
  EXPECT_TRUE(fake->getoond.empty());
}

// With the mount table gone, listing throws, even the root counts as unreachable, and MaakUNCPad
// falls back to trimming alone.
TEST_F(Paden, UnreadableMountTableIsReported) {
  platform::ZetMountInfoBestand(dir.file("weg"));
  std::vector<std::string> lijst;
  EXPECT_THROW(HaalStationsLijst(lijst), EVynFouten);
  EXPECT_FALSE(StationBereikbaar("/"));
  EXPECT_EQ(MaakUNCPad(" /x "), "/x");
}

TEST_F(Paden, StorageFolderChecks) {
  const std::string nieuw = dir.file("nieuw/diep");
  struct Geval {
    std::string map;
    bool moetBestaan, schrijfTest, ok;
    std::string melding;
  } gevallen[] = {
      {"", false, false, false, "Het opslaggebied is niet opgegeven"},
      {"/a|b", false, false, false, "Het opslaggebied (/a|b) is ongeldig"},
      {"/a//b", false, false, false, "Het opslaggebied (/a//b) is ongeldig"},
      {"//elders/share/x", false, false, false, "Station //elders/share kon niet worden benaderd: "},
      {nieuw, true, false, false, "Het opslaggebied (" + nieuw + ") bestaat niet"},
      {dir.file("lokaal"), true, true, true, ""},
  };
  // Setting melding to "oud" first shows that each call overwrites it, with an empty string on
  // success.
  for (const auto& g : gevallen) {
    std::string melding = "oud";
    EXPECT_EQ(OKdir(g.map, melding, g.moetBestaan, g.schrijfTest), g.ok) << g.map;
    EXPECT_EQ(melding, g.melding) << g.map;
  }
  // Without must-exist a missing folder is made, with or without the write test.
  std::string melding;
  EXPECT_TRUE(OKdir(nieuw, melding, false, false));
  EXPECT_TRUE(std::filesystem::is_directory(nieuw));
  EXPECT_TRUE(OKdir(dir.file("ander/map"), melding, false, true));
  // The write test removes its probe file, so the new folder is left empty.
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("ander/map")));  // the test file is gone

  vyn::test::WriteFileBytes(dir.file("bestand"), "x");
  // A folder below a regular file cannot be made; the message starts with a fixed text and ends
  // with the system's reason.
  EXPECT_FALSE(OKdir(dir.file("bestand/onder"), melding, false, false));
  EXPECT_EQ(melding.rfind("Het opslaggebied (" + dir.file("bestand/onder") + ") kon niet worden aangemaakt: ", 0), 0u);
  EXPECT_FALSE(EnsureDir(dir.file("bestand/onder"), melding));
  EXPECT_EQ(melding.rfind("Kon opslaggebied niet maken:\r\n" + dir.file("bestand/onder") + "\r\n", 0), 0u);
  // A folder where no file can be made, even by root.
  melding.clear();
  EXPECT_FALSE(EnsureDir("/proc", melding));
  EXPECT_NE(melding.find("\r\n/proc"), std::string::npos);
  melding = "blijft";
  // An empty path fails without touching the message.
  EXPECT_FALSE(EnsureDir("", melding));
  EXPECT_EQ(melding, "blijft");

  EXPECT_TRUE(IsGeldigOpslaggebied(dir.file("lokaal"), false));
  EXPECT_FALSE(IsGeldigOpslaggebied(dir.file("weg"), false));
  // A valid folder comes back with a trailing slash; a missing one gives an empty string.
  EXPECT_EQ(GeldigeMapOfLeeg(dir.file("lokaal")), dir.file("lokaal/"));
  EXPECT_EQ(GeldigeMapOfLeeg(dir.file("weg")), "");
  EXPECT_TRUE(fake->getoond.empty());
}
