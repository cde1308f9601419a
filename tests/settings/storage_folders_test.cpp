#include "tools/settings/storage_folders.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "support/child_process.h"
#include "support/network_shares.h"
#include "support/platform_overrides.h"
#include "support/report_recorder.h"
#include "support/test_env.h"

using namespace vyn;

namespace {
class Opslaggebieden : public test::NetwerkSchijvenTest {};
}  // namespace

TEST_F(Opslaggebieden, DisplayPathShowsAUsableShareByItsMountPoint) {
  EXPECT_EQ(DisplayPath("//srv/data/afdeling"), dir.file("sub"));
  EXPECT_EQ(DisplayPath("//srv/data/ontbreekt"), "//srv/data/ontbreekt");  // not usable: as given
  EXPECT_EQ(DisplayPath("c:x"), "C:x");
  EXPECT_TRUE(fake->rapporten.empty());
}

TEST_F(Opslaggebieden, Checks) {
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
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("ander/map")));  // the test file is gone

  vyn::test::WriteFileBytes(dir.file("bestand"), "x");
  EXPECT_FALSE(OKdir(dir.file("bestand/onder"), melding, false, false));
  EXPECT_EQ(melding.rfind("Het opslaggebied (" + dir.file("bestand/onder") + ") kon niet worden aangemaakt: ", 0), 0u);
  EXPECT_FALSE(EnsureDir(dir.file("bestand/onder"), melding));
  EXPECT_EQ(melding.rfind("Kon opslaggebied niet maken:\r\n" + dir.file("bestand/onder") + "\r\n", 0), 0u);
  // A folder where no file can be made, even by root.
  melding.clear();
  EXPECT_FALSE(EnsureDir("/proc", melding));
  EXPECT_NE(melding.find("\r\n/proc"), std::string::npos);
  melding = "blijft";
  EXPECT_FALSE(EnsureDir("", melding));
  EXPECT_EQ(melding, "blijft");

  EXPECT_TRUE(IsGeldigOpslaggebied(dir.file("lokaal"), false));
  EXPECT_FALSE(IsGeldigOpslaggebied(dir.file("weg"), false));
  EXPECT_EQ(GeldigeMapOfLeeg(dir.file("lokaal")), dir.file("lokaal/"));
  EXPECT_EQ(GeldigeMapOfLeeg(dir.file("weg")), "");
  EXPECT_TRUE(fake->rapporten.empty());
}

// The write test's file gets a name drawn from the system each time: a
// process forked from another (sharing all it held in memory) never makes the
// name the other makes next. The names are seen as the files are made.
TEST_F(Opslaggebieden, EveryWriteTestDrawsItsNameFromTheSystem) {
  const std::string map = dir.file("schrijftest");
  std::string melding;
  ASSERT_TRUE(EnsureDir(map, melding)) << melding;  // whatever a first test sets up
  const int waarnemer = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(waarnemer, 0);
  ASSERT_GE(::inotify_add_watch(waarnemer, map.c_str(), IN_CREATE), 0);
  const test::TKindUitkomst kind = test::InKindProces([&] {
    std::string m;
    return EnsureDir(map, m) ? std::string("ok") : m;
  });
  ASSERT_EQ(kind.exitcode, 0);
  ASSERT_EQ(kind.uit, "ok");
  ASSERT_TRUE(EnsureDir(map, melding)) << melding;
  std::vector<std::string> namen;
  alignas(inotify_event) char buf[4096];
  const ssize_t n = ::read(waarnemer, buf, sizeof buf);
  for (ssize_t p = 0; p < n;) {
    const auto* e = reinterpret_cast<const inotify_event*>(buf + p);
    if (e->len > 0) namen.emplace_back(e->name);
    p += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
  }
  ::close(waarnemer);
  ASSERT_EQ(namen.size(), 2u);
  for (const std::string& naam : namen) {
    // "test" + a number from 0 to 2147483646 + ".txt".
    ASSERT_TRUE(naam.size() > 8 && naam.rfind("test", 0) == 0 && naam.substr(naam.size() - 4) == ".txt") << naam;
    const std::string getal = naam.substr(4, naam.size() - 8);
    EXPECT_EQ(getal.find_first_not_of("0123456789"), std::string::npos) << naam;
    EXPECT_LE(std::stoll(getal), 2147483646LL) << naam;
  }
  EXPECT_NE(namen[0], namen[1]) << "the forked process drew the same name";
  EXPECT_TRUE(std::filesystem::is_empty(map));
}
