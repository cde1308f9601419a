#include "platform/shared_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "support/access_acl.h"
#include "support/child_process.h"
#include "support/failing_calls.h"
#include "support/group_members.h"
#include "support/test_env.h"
#include "support/umask.h"
#include "platform/file_io.h"
#include "platform/write_access.h"
#include "platform/personal_folder.h"
#include "platform/personal_folder_judgement.h"
#include "platform/accounts.h"

using namespace vyn::platform;
namespace fs = std::filesystem;

namespace {

using vyn::test::ReadFileBytes;
using vyn::test::TempDir;
using vyn::test::WriteFileBytes;

mode_t Modus(const std::string& pad) {
  struct stat st {};
  EXPECT_EQ(::lstat(pad.c_str(), &st), 0) << pad;
  return st.st_mode & 07777;
}

int Schrijf(const TGedeeldeMap& map, const std::string& naam, const std::string& bytes) {
  return map.SchrijfOver(naam, [&](int fd) { return SchrijfAlles(fd, bytes.data(), bytes.size()) ? 0 : errno; });
}

}  // namespace

// A link on the way to a shared folder is followed only where no other
// account can have put it; the part of the path that failed is named.
TEST(GedeeldeMap, ALinkOnTheWayIsFollowedOnlyWhereNoOtherAccountCanPutIt) {
  TempDir d;
  // A folder's group has another account in it.
  const vyn::test::TGroepenMetEenAnder groepen;
  fs::create_directories(d.file("doel/binnen"));
  struct Geval {
    const char* wat;
    mode_t modus;  // of the folder holding the link
    bool gevolgd;
  };
  const Geval gevallen[] = {
      {"in a folder only its owner writes", 0755, true},
      {"in a folder its group, with another account, writes", 0775, false},
      {"in a folder everybody writes", 0777, false},
      {"in a sticky folder everybody writes, the link this account's own", 01777, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    fs::remove_all(d.file("houder"));
    fs::create_directory(d.file("houder"));
    fs::create_directory_symlink(d.file("doel"), d.file("houder/link"));
    ::chmod(d.file("houder").c_str(), g.modus);
    TGedeeldeMap map;
    std::string waar;
    const int fout = TGedeeldeMap::Open(d.file("houder/link/binnen"), map, false, &waar);
    if (g.gevolgd) {
      ASSERT_EQ(fout, 0) << SysteemFoutTekst(fout);
      struct stat a {}, b {};
      ASSERT_EQ(::stat(d.file("doel/binnen").c_str(), &a), 0);
      ASSERT_EQ(::fstat(map.Fd(), &b), 0);
      EXPECT_TRUE(ZelfdeBestand(a, b));
      EXPECT_EQ(map.Pad(), d.file("houder/link/binnen") + "/");
    } else {
      EXPECT_EQ(fout, FoutSymbolischeKoppeling);
      EXPECT_EQ(waar, d.file("houder/link"));
      EXPECT_EQ(FoutBij(fout, waar), "Het opgegeven bestand is een symbolische koppeling: " + d.file("houder/link"));
    }
  }
  // Missing folders are made on request only; what is in the way is named.
  TGedeeldeMap map;
  std::string waar;
  EXPECT_EQ(TGedeeldeMap::Open(d.file("nieuw/a/b"), map, false, &waar), ENOENT);
  EXPECT_EQ(waar, d.file("nieuw"));
  ASSERT_EQ(TGedeeldeMap::Open(d.file("nieuw/a/b"), map, true), 0);
  EXPECT_TRUE(fs::is_directory(d.file("nieuw/a/b")));
  WriteFileBytes(d.file("bestand"), "x");
  EXPECT_EQ(TGedeeldeMap::Open(d.file("bestand/a"), map, true, &waar), ENOTDIR);
  EXPECT_EQ(waar, d.file("bestand"));
}

// Another account's link in a sticky folder that everybody writes is its
// to replace: refused.
TEST(GedeeldeMap, AnotherAccountsLinkInAStickyFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  TempDir d;
  fs::create_directories(d.file("doel"));
  fs::create_directory(d.file("plak"));
  ::chmod(d.file("plak").c_str(), 01777);
  fs::create_directory_symlink(d.file("doel"), d.file("plak/link"));
  ASSERT_EQ(::lchown(d.file("plak/link").c_str(), 54321, 54321), 0);
  TGedeeldeMap map;
  EXPECT_EQ(TGedeeldeMap::Open(d.file("plak/link"), map), FoutSymbolischeKoppeling);
}

// A file written in a shared folder gets the folder's mode: read and write
// for owner and group, for others only where others write the folder, less
// the umask; never the rights of what stood at its name, whoever's, and
// never set-id, sticky or execute.
TEST(GedeeldeMap, AWrittenFileGetsTheFoldersModeNeverThatOfWhatStoodThere) {
  TempDir d;
  vyn::test::TUmask masker(002);
  struct Geval {
    const char* wat;
    mode_t map;    // of the folder
    mode_t oud;    // of the file at the name before (0: none)
    bool vanAnder;  // that file is another account's
    mode_t nieuw;  // of the file written
  };
  const Geval gevallen[] = {
      {"a new file in a group's folder", 02770, 0, false, 0660},
      {"over a set-user-id program of ours", 02770, 04777, false, 0660},
      {"over another account's set-user-id program", 02770, 04777, true, 0660},
      {"over another account's open file", 0770, 0666, true, 0660},
      {"in a folder everybody writes", 01777, 04777, true, 0664},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    if (g.vanAnder && ::geteuid() != 0) continue;
    fs::remove_all(d.file("gebied"));
    fs::create_directory(d.file("gebied"));
    ::chmod(d.file("gebied").c_str(), g.map);
    const std::string lijst = d.file("gebied/Waiting.bpi");
    if (g.oud) {
      WriteFileBytes(lijst, "#!/bin/sh\n");
      ::chmod(lijst.c_str(), g.oud);
      if (g.vanAnder) ASSERT_EQ(::chown(lijst.c_str(), 54321, 54321), 0);
    }
    TGedeeldeMap map;
    ASSERT_EQ(TGedeeldeMap::Open(d.file("gebied"), map), 0);
    struct stat geschreven {};
    ASSERT_EQ(map.SchrijfOver("Waiting.bpi", [](int fd) { return SchrijfAlles(fd, "lijst", 5) ? 0 : errno; },
                              &geschreven),
              0);
    EXPECT_EQ(Modus(lijst), g.nieuw);
    EXPECT_EQ(ReadFileBytes(lijst), "lijst");
    struct stat st {};
    ASSERT_EQ(::lstat(lijst.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_TRUE(ZelfdeBestand(st, geschreven));
    EXPECT_EQ(std::distance(fs::directory_iterator(d.file("gebied")), fs::directory_iterator()), 1)
        << "nothing left aside";
  }
}

// What stands at a name is judged by what was opened: a link is refused and
// what it leads to stays as it was, a second name and another owner when
// asked, anything but a plain file at once, a read-only file is not
// written over. A deletion checks that the name still leads to the file
// checked.
TEST(GedeeldeMap, NamesAreJudgedByWhatWasOpenedNeverFollowed) {
  TempDir d;
  fs::create_directory(d.file("gebied"));
  WriteFileBytes(d.file("prive"), "geheim");
  ::chmod(d.file("prive").c_str(), 0444);
  TGedeeldeMap map;
  ASSERT_EQ(TGedeeldeMap::Open(d.file("gebied"), map), 0);
  fs::create_symlink(d.file("prive"), d.file("gebied/link"));
  fs::create_hard_link(d.file("prive"), d.file("gebied/hard"));
  ASSERT_EQ(::mkfifo(d.file("gebied/pijp").c_str(), 0666), 0);
  fs::create_directory(d.file("gebied/map"));
  WriteFileBytes(d.file("gebied/alleenlezen"), "oud");
  ::chmod(d.file("gebied/alleenlezen").c_str(), 0444);
  std::string inhoud;
  TGedeeldBestand b;
  EXPECT_EQ(map.Lees("link", 100, TEis{}, inhoud), FoutSymbolischeKoppeling);
  EXPECT_EQ(map.OpenBestand("link", O_RDWR | O_CREAT, TEis{}, b), FoutSymbolischeKoppeling);
  EXPECT_EQ(map.Lees("hard", 100, TEis{}, inhoud), FoutHardeKoppeling);
  EXPECT_EQ(map.Lees("hard", 100, TEis{false, false}, inhoud), 0);
  EXPECT_EQ(inhoud, "geheim");
  EXPECT_EQ(map.Lees("pijp", 100, TEis{}, inhoud), FoutGeenGewoonBestand);
  EXPECT_EQ(map.Lees("map", 100, TEis{}, inhoud), EISDIR);
  EXPECT_EQ(map.Lees("../prive", 100, TEis{}, inhoud), EINVAL);
  EXPECT_EQ(Schrijf(map, "link", "over"), FoutSymbolischeKoppeling);
  EXPECT_EQ(Schrijf(map, "alleenlezen", "over"), EACCES);
  EXPECT_EQ(Schrijf(map, "pijp", "over"), FoutGeenGewoonBestand);
  EXPECT_EQ(ReadFileBytes(d.file("prive")), "geheim");
  EXPECT_EQ(Modus(d.file("prive")), 0444u);
  EXPECT_EQ(ReadFileBytes(d.file("gebied/alleenlezen")), "oud");

  // Replaced after the look: the deletion refuses.
  WriteFileBytes(d.file("gebied/a"), "a");
  struct stat a {};
  ASSERT_EQ(map.Kijk("a", a), 0);
  fs::rename(d.file("gebied/a"), d.file("gebied/a.weg"));  // kept: its inode is not given to the next file
  WriteFileBytes(d.file("gebied/a"), "ander");
  EXPECT_EQ(map.Verwijder("a", a), FoutAnderBestand);
  EXPECT_EQ(ReadFileBytes(d.file("gebied/a")), "ander");
  ASSERT_EQ(map.Kijk("a", a), 0);
  EXPECT_EQ(map.Verwijder("a", a), 0);
  EXPECT_FALSE(fs::exists(d.file("gebied/a")));

  if (::geteuid() != 0) return;
  WriteFileBytes(d.file("gebied/vanander"), "x");
  ASSERT_EQ(::chown(d.file("gebied/vanander").c_str(), 54321, 54321), 0);
  EXPECT_EQ(map.OpenBestand("vanander", O_RDONLY, TEis{true, true}, b), FoutVanEenAnder);
  EXPECT_EQ(map.OpenBestand("vanander", O_RDONLY, TEis{true, false}, b), 0);
}

// The hook sees every step on a name before it is taken: a link swapped in
// at that moment is refused, never followed.
TEST(GedeeldeMap, ALinkSwappedInAtAnyStepIsRefused) {
  TempDir d;
  fs::create_directory(d.file("gebied"));
  WriteFileBytes(d.file("prive"), "geheim");
  const std::string lijst = d.file("gebied/lijst");
  for (int moment = 0;; ++moment) {
    SCOPED_TRACE(moment);
    fs::remove(lijst);
    WriteFileBytes(lijst, "oud");
    int stap = 0;
    bool gewisseld = false;
    const TGedeeldeStap vorige = ZetGedeeldeStap([&](std::string_view, const std::string&, std::string_view naam) {
      if (naam == "lijst" && stap++ == moment) {
        fs::remove(lijst);
        fs::create_symlink(d.file("prive"), lijst);
        gewisseld = true;
      }
    });
    TGedeeldeMap map;
    std::string inhoud;
    int fout = TGedeeldeMap::Open(d.file("gebied"), map);
    if (fout == 0) fout = map.Lees("lijst", 100, TEis{}, inhoud);
    if (fout == 0) fout = Schrijf(map, "lijst", inhoud + "+nieuw");
    ZetGedeeldeStap(vorige);
    EXPECT_EQ(ReadFileBytes(d.file("prive")), "geheim");
    EXPECT_EQ(inhoud.find("geheim"), std::string::npos);
    if (fout == 0) EXPECT_EQ(ReadFileBytes(lijst), "oud+nieuw");
    else EXPECT_EQ(fout, FoutSymbolischeKoppeling);
    if (!gewisseld) break;
  }
}

// The random part of a new name is drawn from the system for every name, so
// that one name tells nothing of the next: a process forked from another
// (which shares everything the other held in memory) draws names of its own.
TEST(GedeeldeMap, EveryNewNameIsDrawnFromTheSystem) {
  TempDir d;
  TGedeeldeMap map;
  ASSERT_EQ(TGedeeldeMap::Open(d.path().string(), map), 0);
  TGedeeldBestand b;
  ASSERT_EQ(map.MaakNieuw("a", ".tmp", 0600, b), 0);  // whatever a first name sets up
  const auto deel = [](const std::string& naam, const std::string& basis) {
    return naam.size() == basis.size() + 1 + 16 + 4 ? naam.substr(basis.size() + 1, 16) : std::string();
  };
  const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&] {
    TGedeeldBestand k;
    if (map.MaakNieuw("kind", ".tmp", 0600, k) != 0) ::_exit(1);
    return deel(k.Naam(), "kind");
  });
  ASSERT_EQ(kind.exitcode, 0);
  ASSERT_EQ(kind.uit.size(), 16u);
  ASSERT_EQ(map.MaakNieuw("ouder", ".tmp", 0600, b), 0);
  const std::string eigen = deel(b.Naam(), "ouder");
  ASSERT_EQ(eigen.size(), 16u) << b.Naam();
  EXPECT_EQ(eigen.find_first_not_of("0123456789abcdef"), std::string::npos) << eigen;
  EXPECT_NE(eigen, kind.uit) << "the forked process drew the same name";
}

// What a stopped save leaves beside a file is removed by the next sweep of
// the folder: only names the caller recognises, only plain files of this
// account, never through a link, and never a file another save still holds.
TEST(GedeeldeMap, ASweepRemovesWhatNobodyHoldsAndNothingElse) {
  TempDir d;
  WriteFileBytes(d.file("bericht.xbrl"), "bericht");
  WriteFileBytes(d.file("doelwit"), "van een ander");
  TGedeeldeMap map;
  ASSERT_EQ(TGedeeldeMap::Open(d.path().string(), map), 0);
  TGedeeldBestand vast, los;
  ASSERT_EQ(map.MaakNieuw("bericht.xbrl", ".tmp", 0600, vast), 0);
  ASSERT_EQ(map.MaakNieuw("bericht.xbrl", ".tmp", 0600, los), 0);
  const std::string losNaam = los.Naam();
  los.Sluit();
  fs::create_symlink(d.file("doelwit"), d.file("link.tmp"));
  fs::create_directory(d.file("map.tmp"));
  WriteFileBytes(d.file("ander.txt"), "x");
  const auto isRest = [](std::string_view naam) { return naam.ends_with(".tmp"); };

  EXPECT_EQ(map.RuimRestenOp(isRest), 1);
  EXPECT_FALSE(fs::exists(d.file(losNaam))) << "left behind, held by nobody";
  EXPECT_TRUE(fs::exists(d.file(vast.Naam()))) << "still held by its save";
  EXPECT_TRUE(fs::is_symlink(d.file("link.tmp")));
  EXPECT_EQ(ReadFileBytes(d.file("doelwit")), "van een ander");
  EXPECT_TRUE(fs::is_directory(d.file("map.tmp")));
  EXPECT_TRUE(fs::exists(d.file("ander.txt")));

  // Let go (as a stopped save is), it goes with the next sweep.
  const std::string vastNaam = vast.Naam();
  vast.Sluit();
  EXPECT_EQ(map.RuimRestenOp(isRest), 1);
  EXPECT_FALSE(fs::exists(d.file(vastNaam)));
  EXPECT_EQ(ReadFileBytes(d.file("bericht.xbrl")), "bericht");
}

// Another account's file at a name a stopped save of ours could have left
// (the old fixed name, a name like ours) is never opened by our saves: the
// name is judged from the folder first. Nothing is written into it either.
TEST(GedeeldeMap, ASweepNeverOpensAnotherAccountsFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  const std::string map = d.file("gedeeld");
  fs::create_directories(map);
  ASSERT_EQ(::chmod(map.c_str(), 01777), 0);
  const std::string namen[] = {".aangifte.D21I.opslaan", ".aangifte.D21I.0123456789abcdef.opslaan"};
  for (const std::string& n : namen) {
    WriteFileBytes(map + "/" + n, "van een ander");
    ASSERT_EQ(::chown((map + "/" + n).c_str(), vyn::test::AnderAccount, vyn::test::AnderAccount), 0);
    ASSERT_EQ(::chmod((map + "/" + n).c_str(), 0666), 0);
  }
  const int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(inotify, 0);
  for (const std::string& n : namen) ASSERT_GE(::inotify_add_watch(inotify, (map + "/" + n).c_str(), IN_OPEN), 0);
  TGedeeldeMap m;
  ASSERT_EQ(TGedeeldeMap::Open(map, m), 0);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Schrijf(m, "aangifte.D21I", "aangifte"), 0);
  char buf[4096];
  const ssize_t n = ::read(inotify, buf, sizeof buf);
  EXPECT_EQ(n, -1) << "another account's file was opened";
  ::close(inotify);
  for (const std::string& naam : namen) EXPECT_EQ(ReadFileBytes(map + "/" + naam), "van een ander");
  EXPECT_EQ(ReadFileBytes(map + "/aangifte.D21I"), "aangifte");
}

// A refused personal folder is refused however a path into it is written,
// and only it and its own entries: a folder beside it, or whose name begins
// the same, or what the user keeps in it beside the own entries (the returns
// in the documents folder), is not.
TEST(EigenMap, APathIntoARefusedFolderIsRefusedHoweverItIsWritten) {
  TempDir d;
  const std::string eigen = d.file("Korvalis");
  for (const std::string& m : {eigen + "/Instellingen", eigen + "/2021", d.file("Korvalis2"), d.file("ander")})
    fs::create_directories(m);
  ZetEigenMap(eigen, -1, {}, FoutVervangbareMap, {"Instellingen", "Register.ini"});
  for (const std::string& pad : {eigen, eigen + "/", eigen + "/Instellingen", eigen + "//Instellingen",
                                 d.path().string() + "/./Korvalis/Instellingen", d.path().string() + "//Korvalis"}) {
    TGedeeldeMap map;
    std::string waar;
    EXPECT_EQ(TGedeeldeMap::Open(pad, map, false, &waar), FoutVervangbareMap) << pad;
    EXPECT_EQ(waar, eigen) << pad;
    EXPECT_EQ(EigenMapWeigering(pad), FoutVervangbareMap) << pad;
  }
  std::string bytes;
  EXPECT_EQ(LeesGewoonBestand(eigen + "/Register.ini", 100, bytes), FoutVervangbareMap);
  for (const std::string& pad : {d.file("Korvalis2"), d.file("ander"), d.path().string(), eigen + "/2021"}) {
    TGedeeldeMap map;
    EXPECT_EQ(TGedeeldeMap::Open(pad, map), 0) << pad;
    EXPECT_EQ(EigenMapWeigering(pad), 0) << pad;
  }
  LaatEigenMapLos();
  TGedeeldeMap map;
  EXPECT_EQ(TGedeeldeMap::Open(eigen + "/Instellingen", map), 0);
}

// In the personal files' own entries only a plain file of this account's
// with one name is opened, whatever the caller asks: a second name of
// another file is refused there, and read where the user keeps other things
// beside the own entries.
TEST(EigenMap, InItsOwnEntriesOnlyOurFilesWithOneNameAreOpened) {
  TempDir d;
  const std::string eigen = d.file("Korvalis");
  fs::create_directories(eigen + "/Instellingen");
  fs::create_directories(eigen + "/2021");
  WriteFileBytes(d.file("elders.ini"), "[x]\r\n");
  for (const std::string& naam : {"/Instellingen/KorvalisLokaal.ini", "/Register.ini", "/2021/elders.ini"})
    ASSERT_EQ(::link(d.file("elders.ini").c_str(), (eigen + naam).c_str()), 0) << naam;
  TGedeeldeMap anker;
  ASSERT_EQ(TGedeeldeMap::Open(eigen, anker), 0);
  ZetEigenMap(eigen, ::dup(anker.Fd()), {}, 0, {"Instellingen", "Register.ini"});
  std::string bytes;
  EXPECT_EQ(LeesGewoonBestand(eigen + "/Instellingen/KorvalisLokaal.ini", 100, bytes), FoutHardeKoppeling);
  EXPECT_EQ(LeesGewoonBestand(eigen + "/Register.ini", 100, bytes), FoutHardeKoppeling);
  EXPECT_EQ(LeesGewoonBestand(eigen + "/2021/elders.ini", 100, bytes), 0);
  EXPECT_EQ(bytes, "[x]\r\n");
  LaatEigenMapLos();
  EXPECT_EQ(LeesGewoonBestand(eigen + "/Register.ini", 100, bytes), 0);
}

// Who besides this account can write is read from the access ACL as well:
// a named user or group whose entry gives write within the mask, or the
// owning group's entry. The group bits alone (the mask) would pass a
// colleague's entry for the user's own private group. An entry of a kind
// the layer does not know (the kernel sets none, a network or user-space
// file system may give one) may give anyone anything: the file's group
// counts as able to write, as where the ACL cannot be read.
TEST(WieKanSchrijven, AnAclEntryWithinTheMaskGivesWrite) {
  TempDir d;
  const uid_t ik = ::geteuid();
  const gid_t groep = ::getegid();
  // This account's group is its private group, whatever the machine says.
  const TAccountGegevens vorige = ZetAccountGegevens({[&](uid_t u, std::string& naam, gid_t& primair) {
                                                        naam = u == ik ? "ik" : "ander";
                                                        primair = u == ik ? groep : 54321;
                                                        return true;
                                                      },
                                                      [&](gid_t g, std::string& naam) {
                                                        naam = g == groep ? "ik" : "kantoor";
                                                        return true;
                                                      }});
  const TGroepsLeden vorigeLeden = ZetGroepsLeden([&](gid_t g, std::vector<uid_t>& leden) {
    leden = g == groep ? std::vector<uid_t>{ik} : std::vector<uid_t>{ik, 54321};
    return true;
  });
  using vyn::test::TAclRegel;
  struct Geval {
    const char* naam;
    std::vector<TAclRegel> genoemd;
    mode_t groepsRechten;  // of the owning group's entry
    unsigned masker;
    std::string wie;
    std::uint16_t vreemd = 0;  // an entry of this kind besides, as the file system gives it
  };
  const Geval gevallen[] = {
      {"another user with write", {{false, 54321, 07}}, 05, 07, "de gebruiker ander"},
      {"another user, the mask without write", {{false, 54321, 07}}, 05, 05, ""},
      {"another group with write", {{true, 54321, 06}}, 05, 07, "de groep kantoor"},
      {"this account named", {{false, ik, 07}}, 05, 07, ""},
      {"this account's private group named", {{true, groep, 07}}, 05, 07, ""},
      {"the owning group's entry gives write, the group private", {{false, 54321, 04}}, 07, 07, ""},
      {"an entry of a kind not known, without write", {}, 05, 07, "de groep ik", 0x40},
      {"an entry of a kind not known, beside this account named", {{false, ik, 07}}, 05, 07, "de groep ik", 0x8000},
  };
  for (const bool isMap : {false, true}) {
    for (const Geval& g : gevallen) {
      SCOPED_TRACE(std::string(g.naam) + (isMap ? ", a folder" : ", a file"));
      const std::string pad = d.file(isMap ? "map" : "bestand");
      fs::remove_all(pad);
      if (isMap)
        fs::create_directory(pad);
      else
        WriteFileBytes(pad, "x");
      const int fout = vyn::test::ZetAcl(pad, 0700 | (g.groepsRechten << 3), g.genoemd, g.masker);
      if (fout == ENOTSUP) GTEST_SKIP() << "no ACLs on this file system";
      ASSERT_EQ(fout, 0);
      // The kernel refuses to set the unknown entry: the ACL as set, with it added, is what the layer reads.
      const TAclLezer vorigeLezer = ZetAclLezer(!g.vreemd ? TAclLezer() : [&](int fd, void* buf, std::size_t grootte) {
        std::string b(1024, '\0');
        const std::string viaProc = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::getxattr(viaProc.c_str(), "system.posix_acl_access", b.data(), b.size());
        if (n < 0) return n;
        b.resize(static_cast<std::size_t>(n));
        for (const std::uint32_t w : {std::uint32_t{g.vreemd} | 07u << 16, 54321u})
          for (int i = 0; i < 4; ++i) b += static_cast<char>((w >> (8 * i)) & 0xff);
        if (b.size() > grootte) {
          errno = ERANGE;
          return ssize_t{-1};
        }
        std::memcpy(buf, b.data(), b.size());
        return static_cast<ssize_t>(b.size());
      });
      const int fd = ::open(pad.c_str(), (isMap ? O_PATH : O_RDONLY) | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      struct stat st {};
      ASSERT_EQ(::fstat(fd, &st), 0);
      EXPECT_EQ(WieKanWijzigen(fd, st), g.wie);
      ::close(fd);
      ZetAclLezer(vorigeLezer);
    }
  }
  ZetGroepsLeden(vorigeLeden);
  ZetAccountGegevens(vorige);
}

// A group is the account's own, its private group, only as desktops make
// one: named as the account and its primary group, with no other account
// listed in it. An office's shared primary group ("staf") whose other
// accounts a directory does not list is another's: a link in a folder it
// may write is not followed.
TEST(WieKanSchrijven, OnlyTheGroupNamedAsTheAccountIsItsOwn) {
  TempDir d;
  const uid_t ik = ::geteuid();
  const gid_t groep = ::getegid();
  fs::create_directories(d.file("map"));
  WriteFileBytes(d.file("doel"), "van mij");
  fs::create_symlink(d.file("doel"), d.file("map/koppeling"));
  ASSERT_EQ(::chmod(d.file("map").c_str(), 0770), 0);
  struct Geval {
    const char* naam;
    std::string groepNaam;
    gid_t primair;
    std::vector<uid_t> leden;
    bool eigen;
  };
  const Geval gevallen[] = {
      {"named as the account, its primary group, nobody else listed", "ik", groep, {ik}, true},
      {"nobody listed at all (a directory account)", "ik", groep, {}, true},
      {"a shared primary group named otherwise, no other account listed", "staf", groep, {}, false},
      {"named as the account but not its primary group", "ik", groep + 1, {ik}, false},
      {"named as the account, another account listed", "ik", groep, {ik, 54321}, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const TAccountGegevens vorige = ZetAccountGegevens({[&](uid_t, std::string& naam, gid_t& primair) {
                                                          naam = "ik";
                                                          primair = g.primair;
                                                          return true;
                                                        },
                                                        [&](gid_t, std::string& naam) {
                                                          naam = g.groepNaam;
                                                          return true;
                                                        }});
    const TGroepsLeden vorigeLeden = ZetGroepsLeden([&](gid_t, std::vector<uid_t>& leden) {
      leden = g.leden;
      return true;
    });
    TPlek plek;
    const int fout = TGedeeldeMap::Bereik(d.file("map/koppeling"), plek);
    if (g.eigen) {
      EXPECT_EQ(fout, 0);
      EXPECT_EQ(plek.map.PadVan(plek.naam), d.file("doel"));
    } else {
      EXPECT_EQ(fout, FoutSymbolischeKoppeling);
    }
    ZetGroepsLeden(vorigeLeden);
    ZetAccountGegevens(vorige);
  }
}

// Whether a group is this account's private group is asked once per group
// for the run, but only a definite answer is kept: a lookup that gave no
// answer (a directory service away for a moment) counts as "not private"
// only then, and is asked again, so that the group counts as private once
// the lookup answers so. A definite answer, either way, stands for the run.
TEST(WieKanSchrijven, OnlyADefiniteAnswerOnAPrivateGroupIsKeptForTheRun) {
  const uid_t ik = ::geteuid();
  const gid_t groep = 54329;
  enum class TBron { Geen, Account, Groep, Leden };
  TBron zonderAntwoord = TBron::Geen;
  std::vector<uid_t> leden;
  TAccountGegevens gegevens{[&](uid_t u, std::string& naam, gid_t& primair) {
                              if (zonderAntwoord == TBron::Account) return false;
                              naam = u == ik ? "ik" : "ander";
                              primair = groep;
                              return true;
                            },
                            [&](gid_t, std::string& naam) {
                              if (zonderAntwoord == TBron::Groep) return false;
                              naam = "ik";
                              return true;
                            }};
  gegevens.onthouden = true;
  struct Geval {
    const char* wat;
    TBron eerstZonderAntwoord;
    std::vector<uid_t> eerst, daarna;  // the group's accounts as the lookups give them
    bool eerstPrive, daarnaPrive;
  };
  const Geval gevallen[] = {
      {"the account's lookup answers only later", TBron::Account, {ik}, {ik}, false, true},
      {"the group's name answers only later", TBron::Groep, {ik}, {ik}, false, true},
      {"the group's accounts answer only later", TBron::Leden, {ik}, {ik}, false, true},
      {"not private: kept though the lookups change", TBron::Geen, {ik, 54321}, {ik}, false, false},
      {"private: kept though the lookups change", TBron::Geen, {ik}, {ik, 54321}, true, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    // Set anew for each case: what was kept is forgotten.
    const TAccountGegevens vorige = ZetAccountGegevens(gegevens);
    const TGroepsLeden vorigeLeden = ZetGroepsLeden([&](gid_t, std::vector<uid_t>& uit) {
      if (zonderAntwoord == TBron::Leden) return false;
      uit = leden;
      return true;
    });
    zonderAntwoord = g.eerstZonderAntwoord;
    leden = g.eerst;
    EXPECT_EQ(IsPriveGroep(groep), g.eerstPrive);
    zonderAntwoord = TBron::Geen;
    leden = g.daarna;
    EXPECT_EQ(IsPriveGroep(groep), g.daarnaPrive);
    EXPECT_EQ(IsPriveGroep(groep), g.daarnaPrive);
    ZetGroepsLeden(vorigeLeden);
    ZetAccountGegevens(vorige);
  }
}

// A move into another folder never replaces what stands there, and what
// lands is the file that was looked at: another file swapped in at the name
// before the move (in a folder others may write) stays where it was, and
// nothing moves. What a colleague puts at the target just after the move
// stands: nothing is moved back or removed. From a folder only we write and
// from one others may write, and the same where the file system cannot
// rename without replacing.
TEST(GedeeldeMap, AMoveNeverReplacesAndLandsOnlyTheFileChecked) {
  TempDir d;
  fs::create_directories(d.file("uit"));
  fs::create_directories(d.file("weg"));
  enum class EWissel { Geen, BronVoor, DoelNa };
  struct Geval {
    const char* wat;
    bool bezet;  // a file stands at the target
    EWissel wissel;
    int uitkomst;
    const char* opDoel;  // what the target holds after (nullptr: nothing)
    const char* inUit;   // what stays in the source folder (nullptr: nothing)
    mode_t uitModus;     // of the source folder
  };
  const Geval gevallen[] = {
      {"a free target", false, EWissel::Geen, 0, "ons", nullptr, 0700},
      {"a free target, from a folder others write", false, EWissel::Geen, 0, "ons", nullptr, 0777},
      {"a file at the target", true, EWissel::Geen, EEXIST, "verzonden", "ons", 0700},
      {"a file at the target, from a folder others write", true, EWissel::Geen, EEXIST, "verzonden", "ons", 0777},
      {"another file swapped in before the move", false, EWissel::BronVoor, FoutAnderBestand, nullptr, "ander", 0777},
      {"a colleague's file put at the target just after the move", false, EWissel::DoelNa, 0, "van de collega",
       nullptr, 0777},
  };
  for (const bool doorKoppeling : {false, true}) {
    SCOPED_TRACE(doorKoppeling ? "without RENAME_NOREPLACE" : "with RENAME_NOREPLACE");
    const bool vorige = ZetVerplaatsDoorKoppeling(doorKoppeling);
    for (const Geval& g : gevallen) {
      SCOPED_TRACE(g.wat);
      for (const char* m : {"uit", "weg"}) {
        fs::remove_all(d.file(m));
        fs::create_directory(d.file(m));
      }
      WriteFileBytes(d.file("uit/bericht"), "ons");
      if (g.bezet) WriteFileBytes(d.file("weg/bericht"), "verzonden");
      ASSERT_EQ(::chmod(d.file("uit").c_str(), g.uitModus), 0);
      TGedeeldeMap uit, weg;
      ASSERT_EQ(TGedeeldeMap::Open(d.file("uit"), uit), 0);
      ASSERT_EQ(TGedeeldeMap::Open(d.file("weg"), weg), 0);
      struct stat st {};
      ASSERT_EQ(uit.Kijk("bericht", st), 0);
      bool gewisseld = false;
      const TGedeeldeStap vorigeStap = ZetGedeeldeStap([&](std::string_view stap, const std::string&, std::string_view) {
        if (gewisseld) return;
        if (g.wissel == EWissel::BronVoor && stap == "hernoem") {
          fs::rename(d.file("uit/bericht"), d.file("ons"));  // kept: its inode is not given again
          WriteFileBytes(d.file("uit/bericht"), "ander");
          gewisseld = true;
        } else if (g.wissel == EWissel::DoelNa && stap == "verwijder") {
          WriteFileBytes(d.file("collega"), "van de collega");
          fs::rename(d.file("collega"), d.file("weg/bericht"));
          gewisseld = true;
        }
      });
      const int fout = uit.Verplaats("bericht", st, weg, "bericht");
      ZetGedeeldeStap(vorigeStap);
      fs::remove(d.file("ons"));
      EXPECT_EQ(gewisseld, g.wissel != EWissel::Geen);
      EXPECT_EQ(fout, g.uitkomst) << SysteemFoutTekst(fout);
      if (g.opDoel) EXPECT_EQ(ReadFileBytes(d.file("weg/bericht")), g.opDoel);
      else EXPECT_TRUE(fs::is_empty(d.file("weg"))) << "what was swapped in landed";
      std::vector<std::string> inUit;
      for (const auto& e : fs::directory_iterator(d.file("uit"))) inUit.push_back(ReadFileBytes(e.path()));
      EXPECT_EQ(inUit, g.inUit ? std::vector<std::string>{g.inUit} : std::vector<std::string>{});
    }
    ZetVerplaatsDoorKoppeling(vorige);
  }
}

// Where a move cannot rename without replacing (a network share) and the
// file takes no second name from us (a colleague's message we may only
// read, kept by protected hard links; or a folder), it is moved over a
// stand-in of our own at the target, but only where nobody else can replace
// that: into a sticky folder, or one only we write. Into a folder others
// write without the sticky bit it is refused and leaves nothing. Root
// without its powers moves, so that the colleague's file binds it. Needs root.
TEST(GedeeldeMap, WhatTakesNoLinkIsMovedOverAStandInNobodyElseCanReplace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  struct Geval {
    const char* wat;
    bool map;       // a folder of ours, moved within our own folder
    mode_t doel;    // the target folder's mode
    bool gelukt;
  };
  const Geval gevallen[] = {
      {"a colleague's message into a sticky folder", false, 03770, true},
      {"a colleague's message into a folder the group writes", false, 02770, false},
      {"a folder of ours within a folder only we write", true, 0700, true},
  };
  const bool vorige = ZetVerplaatsDoorKoppeling(true);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const std::string uit = d.file(g.map ? "eigen" : "uit"), weg = g.map ? uit : d.file("weg");
    fs::remove_all(d.file("uit"));
    fs::remove_all(d.file("weg"));
    fs::remove_all(d.file("eigen"));
    fs::create_directories(uit);
    fs::create_directories(weg);
    const std::string bron = uit + (g.map ? "/sub" : "/bericht");
    if (g.map) {
      fs::create_directories(bron);
      WriteFileBytes(bron + "/x", "x");
    } else {
      WriteFileBytes(bron, "van de collega");
      ASSERT_EQ(::chown(bron.c_str(), vyn::test::AnderAccount, vyn::test::AnderAccount), 0);
      ASSERT_EQ(::chmod(bron.c_str(), 0640), 0);
      for (const std::string& m : {uit, weg}) ASSERT_EQ(::chown(m.c_str(), 0, vyn::test::AnderAccount), 0);
      ASSERT_EQ(::chmod(uit.c_str(), 03770), 0);
    }
    ASSERT_EQ(::chmod(weg.c_str(), g.doel), 0);
    const std::string naar = g.map ? ".sub.opzij" : "bericht";
    const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
      if (!vyn::test::ZonderRootRechten()) return "no powers to drop";
      TGedeeldeMap u, w;
      struct stat st {};
      if (TGedeeldeMap::Open(uit, u) != 0 || TGedeeldeMap::Open(weg, w) != 0) return "not opened";
      if (u.Kijk(g.map ? "sub" : "bericht", st) != 0) return "not seen";
      return std::to_string(u.Verplaats(g.map ? "sub" : "bericht", st, w, naar));
    });
    ASSERT_EQ(kind.exitcode, 0) << kind.uit;
    if (g.gelukt) {
      EXPECT_EQ(kind.uit, "0");
      EXPECT_FALSE(fs::exists(bron));
      EXPECT_EQ(ReadFileBytes(weg + "/" + naar + (g.map ? "/x" : "")), g.map ? "x" : "van de collega");
    } else {
      EXPECT_NE(kind.uit, "0");
      EXPECT_EQ(ReadFileBytes(bron), "van de collega");
      EXPECT_TRUE(fs::is_empty(weg)) << "a stand-in was left";
    }
  }
  ZetVerplaatsDoorKoppeling(vorige);
}

// What the program makes in a shared folder for those who share it gets the
// folder's mode. In a group's share (set-group-id, written by its group) the
// group reads and writes it whatever the umask, and others get nothing, so
// that a colleague whose umask is 022 locks no one out. A message or a report
// is only its maker's to change: the group, and others where they write the
// folder, read it; lists and locks are shared as the umask allows. A folder
// made in a group's share is the group's too.
TEST(GedeeldeMap, WhatIsMadeForTheOfficeGetsTheFoldersModeWhateverTheUmask) {
  TempDir d;
  struct Geval {
    const char* wat;
    mode_t map, masker;
    mode_t werk, document, nieuweMap;
  };
  const Geval gevallen[] = {
      {"a group's share, umask 022", 02770, 022, 0660, 0640, 02770},
      {"a group's share, umask 077", 02770, 077, 0660, 0640, 02770},
      {"a group's share, umask 002", 02770, 002, 0660, 0640, 02770},
      {"a folder everybody writes, umask 000", 01777, 000, 0666, 0644, 0777},
      {"a group's folder without set-group-id, umask 002", 0770, 002, 0660, 0640, 0775},
      {"a folder everybody writes, umask 022", 01777, 022, 0644, 0644, 0755},
      {"a group's folder without set-group-id, umask 022", 0770, 022, 0640, 0640, 0755},
      {"a private folder, umask 077", 0700, 077, 0600, 0600, 0700},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    fs::remove_all(d.file("gebied"));
    fs::create_directory(d.file("gebied"));
    ASSERT_EQ(::chmod(d.file("gebied").c_str(), g.map), 0);
    const vyn::test::TUmask masker(g.masker);
    TGedeeldeMap map;
    ASSERT_EQ(TGedeeldeMap::Open(d.file("gebied"), map), 0);
    EXPECT_EQ(map.GedeeldeModus(), g.werk);
    EXPECT_EQ(map.GedeeldeModus(EGedeeld::Document), g.document);
    // A list written over its name, a lock made when missing (and one made
    // only when missing), a message written aside, a report.
    ASSERT_EQ(Schrijf(map, "Waiting.bpi", "lijst"), 0);
    TGedeeldBestand lock, slot, bericht;
    ASSERT_EQ(map.OpenBestand("Waiting.inf", O_RDWR | O_CREAT | O_EXCL, TEis{}, lock), 0);
    ASSERT_EQ(map.OpenBestand("UitSchat.20!", O_RDWR | O_CREAT, TEis{}, slot), 0);
    ASSERT_EQ(map.MaakNieuw("bericht.xbrl", ".tmp", map.GedeeldeModus(EGedeeld::Document), bericht), 0);
    ASSERT_EQ(map.SchrijfOver(
                  "verslag.txt", [](int fd) { return SchrijfAlles(fd, "v", 1) ? 0 : errno; }, nullptr,
                  map.GedeeldeModus(EGedeeld::Document)),
              0);
    for (const char* naam : {"Waiting.bpi", "Waiting.inf", "UitSchat.20!"})
      EXPECT_EQ(Modus(d.file("gebied/") + naam), g.werk) << naam;
    for (const std::string& naam : {bericht.Naam(), std::string("verslag.txt")})
      EXPECT_EQ(Modus(d.file("gebied/") + naam), g.document) << naam;
    // One made before is opened as it stands, its mode kept.
    ASSERT_EQ(::chmod(d.file("gebied/UitSchat.20!").c_str(), 0600), 0);
    ASSERT_EQ(map.OpenBestand("UitSchat.20!", O_RDWR | O_CREAT, TEis{}, slot), 0);
    EXPECT_EQ(Modus(d.file("gebied/UitSchat.20!")), 0600u);
    // Folders made in it, one by one and along a path.
    TGedeeldeMap sub, pad;
    ASSERT_EQ(map.OpenMap("Verzonden", sub, true), 0);
    ASSERT_EQ(TGedeeldeMap::Open(d.file("gebied/Verzenden/EDIfact"), pad, true), 0);
    for (const char* naam : {"Verzonden", "Verzenden", "Verzenden/EDIfact"})
      EXPECT_EQ(Modus(d.file("gebied/") + naam), g.nieuweMap) << naam;
    TGedeeldeMap prive;
    ASSERT_EQ(map.OpenMap("Te verwijderen", prive, true, 0700), 0);
    EXPECT_EQ(Modus(d.file("gebied/Te verwijderen")) & 0777, 0700u & ~g.masker) << "a private folder stays private";
  }
}

// Truncating on opening would empty what stands at the name before it is
// judged: the layer refuses it, made or not.
TEST(GedeeldeMap, OpeningNeverTruncates) {
  TempDir d;
  WriteFileBytes(d.file("lijst"), "records");
  fs::create_symlink(d.file("lijst"), d.file("link"));
  TGedeeldeMap map;
  ASSERT_EQ(TGedeeldeMap::Open(d.path().string(), map), 0);
  TGedeeldBestand b;
  for (const int vlaggen : {O_WRONLY | O_TRUNC, O_RDWR | O_CREAT | O_TRUNC, O_RDWR | O_CREAT | O_EXCL | O_TRUNC}) {
    for (const char* naam : {"lijst", "link", "nieuw"}) {
      SCOPED_TRACE(std::to_string(vlaggen) + " " + naam);
      EXPECT_EQ(map.OpenBestand(naam, vlaggen, TEis{}, b), EINVAL);
      EXPECT_FALSE(b.IsOpen());
    }
  }
  EXPECT_EQ(ReadFileBytes(d.file("lijst")), "records");
  EXPECT_FALSE(fs::exists(d.file("nieuw")));
}

// A save that reports success has reached the disk: a folder that cannot be
// flushed after the rename is a failed save, and the flush says so. (The
// failure is made in a child by a seccomp filter on fsync of the folder's
// descriptor alone.)
TEST(GedeeldeMap, AFolderThatCannotBeFlushedFailsTheSave) {
  TempDir d;
  const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&] {
    TGedeeldeMap map;
    if (TGedeeldeMap::Open(d.path().string(), map) != 0) return std::string("geen map");
    if (map.Spoel() != 0) return std::string("spoelen mislukt vooraf");
    if (!vyn::test::FaalFsyncVan(map.Fd(), EIO)) ::_exit(100);
    return std::to_string(Schrijf(map, "lijst", "records")) + " " + std::to_string(map.Spoel());
  });
  if (kind.exitcode == 100) GTEST_SKIP() << "no seccomp filter here";
  ASSERT_EQ(kind.exitcode, 0);
  EXPECT_EQ(kind.uit, std::to_string(EIO) + " " + std::to_string(EIO));
}

// A group's accounts are every name its member list holds, each looked up by
// itself: an account of a directory service, which a walk of all accounts
// never lists, counts, and a name nobody knows counts as somebody else. The
// walk adds the accounts whose primary group it is.
TEST(GroepsLeden, EveryListedNameCountsWhetherAWalkOfAllAccountsListsItOrNot) {
  const uid_t ik = ::geteuid(), ander = 5000, onbekend = static_cast<uid_t>(-1);
  TGroepsBronnen bronnen;
  bronnen.zoekNaam = [&](const std::string& naam, uid_t& uid) {
    if (naam != "ik" && naam != "uit-de-directory") return false;
    uid = naam == "ik" ? ik : ander;  // the directory's account: never listed by the walk
    return true;
  };
  std::vector<uid_t> primair;
  bronnen.metPrimaireGroep = [&](gid_t groep, std::vector<uid_t>& leden) {
    EXPECT_EQ(groep, 77u);
    leden.insert(leden.end(), primair.begin(), primair.end());
  };
  struct Geval {
    const char* naam;
    std::vector<std::string> namen;
    std::vector<uid_t> primair;
    std::vector<uid_t> leden;
  };
  const Geval gevallen[] = {
      {"a directory account listed beside this one", {"ik", "uit-de-directory"}, {ik}, {ik, ander, ik}},
      {"a name nobody knows", {"ik", "weg"}, {}, {ik, onbekend}},
      {"this account alone, listed", {"ik"}, {}, {ik}},
      {"this account alone, by its primary group", {}, {ik}, {ik}},
      {"another account by its primary group", {"ik"}, {ander}, {ik, ander}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    primair = g.primair;
    EXPECT_EQ(GroepsLedenVan(77, g.namen, bronnen), g.leden);
  }
}
