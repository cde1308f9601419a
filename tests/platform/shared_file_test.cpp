#include "platform/shared_file.h"
#include "platform/file_basics.h"
#include "platform/file_io.h"
#include "platform/shared_folder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <grp.h>
#include <pwd.h>

#include "support/access_acl.h"
#include "support/child_process.h"
#include "support/failing_calls.h"
#include "support/foreign_holder.h"
#include "support/group_share.h"
#include "support/umask.h"
#include "support/group_members.h"
#include "support/test_env.h"

using namespace vyn::platform;

// A shared file in a folder that refuses a new file beside it (the file may
// be written, the folder not) is rewritten in place. Any other refusal, from
// what fills the new file or from flushing the folder once the new file
// stands at the name, fails the save as it is: the file is never emptied,
// nor reported saved when its name may not have reached the disk.
TEST(SchrijfVeilig, ASharedFileIsRewrittenInPlaceOnlyWhenItsFolderRefusesTheNewFile) {
  struct Geval {
    const char* naam;
    mode_t mapModus;
    int vulFout;    // what filling the new file gives
    int spoelFout;  // what flushing the folder gives
    int uitkomst;
    bool inPlaats;  // the file at the name is the one that stood there
    const char* bytes;
  };
  const Geval gevallen[] = {
      {"the folder refuses the new file", 0555, 0, 0, 0, true, "nieuw"},
      {"filling refuses", 0777, EACCES, 0, EACCES, true, "oud"},
      {"filling is refused by a read-only medium", 0777, EROFS, 0, EROFS, true, "oud"},
      {"the flush after the rename refuses", 0777, 0, EACCES, EACCES, false, "nieuw"},
  };
  vyn::test::TempDir d;
  // As root the save runs as another account, whom the folder's mode binds.
  const bool root = ::geteuid() == 0;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file(std::string("kantoor-") + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0700), 0);
    const std::string bestand = map + "/KorvalisNetwerk.ini";
    vyn::test::WriteFileBytes(bestand, "oud");
    ASSERT_EQ(::chmod(bestand.c_str(), 0666), 0);
    // The saving account's own file: a new file at the name can be just what it is.
    if (root) ASSERT_EQ(::chown(bestand.c_str(), vyn::test::AnderAccount, vyn::test::AnderAccount), 0);
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    struct stat voor {};
    ASSERT_EQ(::lstat(bestand.c_str(), &voor), 0);
    const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
      if (root && !vyn::test::WordAnderAccount()) return "geen ander account";
      TPlek plek;
      if (const int fout = TGedeeldeMap::Bereik(bestand, plek)) return "niet bereikt: " + std::to_string(fout);
      if (g.spoelFout && !vyn::test::FaalFsyncVan(plek.map.Fd(), g.spoelFout)) ::_exit(100);
      return std::to_string(WijzigGedeeldBestand(plek, 1 << 20, [&](const std::string*, std::optional<std::string>& nieuw) {
        if (g.vulFout) return g.vulFout;
        nieuw = "nieuw";
        return 0;
      }));
    });
    if (kind.exitcode == 100) continue;  // no seccomp filter here
    EXPECT_EQ(kind.uit, std::to_string(g.uitkomst));
    ::chmod(map.c_str(), 0700);
    EXPECT_EQ(vyn::test::ReadFileBytes(bestand), g.bytes);
    struct stat na {};
    ASSERT_EQ(::lstat(bestand.c_str(), &na), 0);
    EXPECT_EQ(na.st_ino == voor.st_ino, g.inPlaats);
  }
}

namespace {

// Contents of a settings file of the given length, of lines that tell the
// versions apart.
std::string Regels(char teken, std::size_t lengte) {
  std::string s;
  while (s.size() < lengte) s += std::string("Sleutel") + teken + "=" + std::string(40, teken) + "\r\n";
  s.resize(lengte);
  return s;
}

// Saves the shared file at pad as the settings save it; with
// nietTeruggezet, the error of putting the old bytes back after a failure.
int SchrijfGedeeld(const std::string& pad, const std::string& bytes, int* nietTeruggezet = nullptr) {
  TPlek plek;
  if (const int fout = TGedeeldeMap::Bereik(pad, plek)) return fout;
  TGedeeldVerloop verloop;
  const int fout = WijzigGedeeldBestand(
      plek, 1 << 20,
      [&](const std::string*, std::optional<std::string>& nieuw) {
        nieuw = bytes;
        return 0;
      },
      nullptr, &verloop);
  if (nietTeruggezet) *nietTeruggezet = verloop.nietTeruggezet;
  return fout;
}

// The office's settings file, of its old contents, rewritten in place in a
// child: the folder map refuses the save a new file (root saves as another
// account, anyone else in a folder of mode 0555). ruimte sets up the room
// there first (as the account the test runs as) and says whether it could;
// beperk limits the saving account's room. The outcome as "error|what the
// file holds|whether it is the same file", read in the child (a file system
// mounted there is gone after it), and when the old bytes were said not to
// be put back, "|not put back".
std::string HerschrijfInPlaats(const std::string& map, const std::string& oud, const std::string& nieuw,
                               bool fallocate, const std::function<bool()>& ruimte,
                               const std::function<void()>& beperk) {
  const bool root = ::geteuid() == 0;
  const std::string bestand = map + "/KorvalisNetwerk.ini";
  const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
    if (!ruimte()) ::_exit(100);
    vyn::test::WriteFileBytes(bestand, oud);
    if (::chmod(bestand.c_str(), 0666) != 0) return "chmod";
    struct stat voor {};
    if (::stat(bestand.c_str(), &voor) != 0) return "stat";
    if (root ? !vyn::test::WordAnderAccount() : ::chmod(map.c_str(), 0555) != 0) return "no refusing folder";
    // As the program: a write past the limit fails instead of ending the process.
    VangBestandsgrootteSignaal();
    beperk();
    ZetHerschrijvenZonderFallocate(!fallocate);
    int nietTeruggezet = 0;
    const int fout = SchrijfGedeeld(bestand, nieuw, &nietTeruggezet);
    std::string bytes;
    LeesGewoonBestand(bestand, 1 << 20, bytes);
    struct stat na {};
    ::stat(bestand.c_str(), &na);
    const std::string wat = bytes == oud     ? "old"
                            : bytes == nieuw ? "new"
                                             : "torn: " + std::to_string(bytes.size()) + " bytes";
    return std::to_string(fout) + "|" + wat + "|" + (ZelfdeBestand(voor, na) ? "same file" : "another file") +
           (nietTeruggezet ? "|not put back" : "");
  });
  ::chmod(map.c_str(), 0755);
  if (kind.exitcode == 100) return "no room set up";
  return kind.exitcode == 0 ? kind.uit : "the child failed";
}

std::string Verwacht(int fout) { return std::to_string(fout) + "|" + (fout == 0 ? "new" : "old") + "|same file"; }

// The settings the bytes hold: their lines without line ends, blank lines left out.
std::vector<std::string> Instellingen(const std::string& bytes) {
  std::vector<std::string> regels;
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t eind = bytes.find('\n', pos);
    if (eind == std::string::npos) eind = bytes.size();
    std::string regel = bytes.substr(pos, eind - pos);
    while (!regel.empty() && regel.back() == '\r') regel.pop_back();
    if (!regel.empty()) regels.push_back(std::move(regel));
    pos = eind + 1;
  }
  return regels;
}

}  // namespace

// A shared file rewritten in place that runs past the file-size limit on the
// way, with the room reserved first or, where the file system cannot, the
// part beyond the old length written first: the save fails with the reason
// and the file keeps its bytes (6,000 old ones, never a cut-off 8,192 of the
// new value). A limit below the file's own size refuses every byte: the
// file is left as it was, and nothing is said to be not put back. The limit
// is the child's.
TEST(SchrijfVeilig, ARewriteInPlacePastTheFileSizeLimitKeepsTheOldBytes) {
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const rlim_t grens : {rlim_t{8192}, rlim_t{4096}}) {
    for (const bool fallocate : {true, false}) {
      SCOPED_TRACE(std::to_string(grens) + (fallocate ? " with fallocate" : " without fallocate"));
      const std::string map = d.file(std::to_string(grens) + (fallocate ? "met" : "zonder"));
      ASSERT_EQ(::mkdir(map.c_str(), 0755), 0);
      const std::string uit = HerschrijfInPlaats(
          map, Regels('o', 6000), Regels('n', 20000), fallocate, [] { return true; },
          [grens] {
            const struct rlimit r {grens, grens};
            ::setrlimit(RLIMIT_FSIZE, &r);
          });
      EXPECT_EQ(uit, Verwacht(EFBIG));
    }
  }
}

// The same on a full file system (a small one mounted in the child, needs
// root): a longer value fails with the reason and leaves the old bytes; a
// shorter one needs no room beyond the file's own and is written.
TEST(SchrijfVeilig, ARewriteInPlaceOnAFullFileSystemKeepsTheOldBytes) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  struct Geval {
    const char* naam;
    bool fallocate;
    std::size_t lengte;  // of the new contents
    int uitkomst;
  };
  const Geval gevallen[] = {
      {"a longer value", true, 20000, ENOSPC},
      {"a longer value, without fallocate", false, 20000, ENOSPC},
      {"a shorter value", true, 3000, 0},
      {"a shorter value, without fallocate", false, 3000, 0},
  };
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file("vol-" + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0755), 0);
    const auto vol = [&] {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("vol", map.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        return false;
      // The old file first, then the rest of the room taken.
      vyn::test::WriteFileBytes(map + "/KorvalisNetwerk.ini", Regels('o', 6000));
      const int fd = ::open((map + "/vulsel").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      const std::string blok(4096, 'v');
      while (fd >= 0 && ::write(fd, blok.data(), blok.size()) > 0) {
      }
      if (fd >= 0) ::close(fd);
      return fd >= 0;
    };
    const std::string uit =
        HerschrijfInPlaats(map, Regels('o', 6000), Regels('n', g.lengte), g.fallocate, vol, [] {});
    if (uit == "no room set up") GTEST_SKIP() << "a small file system cannot be mounted here";
    EXPECT_EQ(uit, Verwacht(g.uitkomst));
  }
}

// A rewrite in place killed before any one of its steps that change the file
// (reserving room, each write, the cut, the flush), for a longer and for a
// shorter text: the file holds the whole old or the whole new settings,
// blank lines aside, and never a NUL byte.
TEST(SchrijfVeilig, ARewriteInPlaceKilledAtAnyStepLeavesTheWholeOldOrNewSettings) {
  struct Geval {
    const char* naam;
    std::size_t lengte;  // of the new contents
  };
  const Geval gevallen[] = {{"a longer text", 9001}, {"a shorter text", 3000}};
  const std::string oud = Regels('o', 6000);
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file("kantoor-" + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0755), 0);
    const std::string nieuw = Regels('n', g.lengte);
    bool oudGezien = false, nieuwGezien = false;
    for (int stap = 1;; ++stap) {
      ASSERT_LT(stap, 20) << "never done";
      const std::string uit = HerschrijfInPlaats(
          map, oud, nieuw, true, [] { return true; },
          [stap] {
            ZetHerschrijfStap([stap, keer = 0](std::string_view) mutable {
              if (++keer == stap) ::_exit(9);
            });
          });
      if (uit == Verwacht(0)) break;  // past the last step
      SCOPED_TRACE("killed before step " + std::to_string(stap));
      ASSERT_EQ(uit, "the child failed");
      const std::string bytes = vyn::test::ReadFileBytes(map + "/KorvalisNetwerk.ini");
      EXPECT_EQ(bytes.find('\0'), std::string::npos);
      const bool alsOud = Instellingen(bytes) == Instellingen(oud), alsNieuw = Instellingen(bytes) == Instellingen(nieuw);
      EXPECT_TRUE(alsOud || alsNieuw) << bytes.size() << " bytes, ending " << ::testing::PrintToString(bytes.substr(bytes.size() - 60));
      oudGezien |= alsOud;
      nieuwGezien |= alsNieuw;
    }
    // Killed before the new text went in, and after.
    EXPECT_TRUE(oudGezien);
    EXPECT_TRUE(nieuwGezien);
  }
}

// Two accounts rewrite one shared file in place at once, in a folder neither
// may make a file in, 200 times each, while a reader reads it all the time:
// every read sees one whole version, the one from before or one writer's
// (blank lines aside), never an empty or mixed file, and every save succeeds. Root writes without
// its powers, so that the folder binds it too. Needs root.
TEST(SchrijfVeilig, RewritesInPlaceByTwoAccountsNeverShowAReaderAMixedFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  const std::string map = d.file("kantoor");
  ASSERT_EQ(::mkdir(map.c_str(), 0755), 0);
  const std::string bestand = map + "/KorvalisNetwerk.ini";
  // One longer and one shorter than the first contents: the file grows and shrinks.
  const std::string eerst = Regels('o', 6000), a = Regels('a', 9000), b = Regels('b', 3000);
  vyn::test::WriteFileBytes(bestand, eerst);
  ASSERT_EQ(::chmod(bestand.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(map.c_str(), 0555), 0);

  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> schrijvers;
  for (const bool ander : {false, true}) {
    const std::string& inhoud = ander ? a : b;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(start[1]);
      if (ander ? !vyn::test::WordAnderAccount() : !vyn::test::ZonderRootRechten()) ::_exit(2);
      char c;
      if (::read(start[0], &c, 1) < 0) ::_exit(3);
      for (int i = 0; i < 200; ++i)
        if (const int fout = SchrijfGedeeld(bestand, inhoud)) {
          std::fprintf(stderr, "save %d: %s\n", i, SysteemFoutTekst(fout).c_str());
          ::_exit(4);
        }
      ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    schrijvers.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);  // both go

  int gelezen = 0, fout = 0;
  std::vector<std::string> verkeerd;
  std::vector<int> status(schrijvers.size(), -1);
  const auto klaar = [&] {
    for (std::size_t i = 0; i < schrijvers.size(); ++i)
      if (status[i] == -1) {
        int s = 0;
        if (::waitpid(schrijvers[i], &s, WNOHANG) == schrijvers[i]) status[i] = s;
      }
    return std::all_of(status.begin(), status.end(), [](int s) { return s != -1; });
  };
  while (!klaar()) {
    TPlek plek;
    std::string bytes;
    int f = TGedeeldeMap::Bereik(bestand, plek);
    if (f == 0) f = LeesGedeeldBestand(plek, 1 << 20, bytes);
    ++gelezen;
    if (f != 0) {
      ++fout;
    } else if (const auto gelezen = Instellingen(bytes);
               (bytes.find('\0') != std::string::npos ||
                (gelezen != Instellingen(eerst) && gelezen != Instellingen(a) && gelezen != Instellingen(b))) &&
               verkeerd.size() < 5) {
      verkeerd.push_back(std::to_string(bytes.size()) + " bytes, beginning " + bytes.substr(0, 10));
    }
  }
  for (int s : status) EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << "a writer failed: " << s;
  EXPECT_GT(gelezen, 0);
  EXPECT_EQ(fout, 0) << "of " << gelezen << " reads";
  EXPECT_TRUE(verkeerd.empty()) << gelezen << " reads, the first wrong ones: " << ::testing::PrintToString(verkeerd);
  const std::string eind = vyn::test::ReadFileBytes(bestand);
  EXPECT_TRUE(eind == a || eind == b) << eind.size() << " bytes";
  ::chmod(map.c_str(), 0755);
}

// A rewrite in place waits for a read that holds the file; one that goes on
// holding it past the wait fails the save as "in use", the file untouched.
TEST(SchrijfVeilig, ARewriteInPlaceWaitsForAReadAndSaysWhenTheFileStaysInUse) {
  struct Geval {
    const char* naam;
    int losNaMs;  // the read lets go after this long
    int uitkomst;
  };
  const Geval gevallen[] = {
      {"the read ends within the wait", 100, 0},
      {"the read goes on", 2000, FoutInGebruik},
  };
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file("kantoor-" + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0755), 0);
    const std::string uit = HerschrijfInPlaats(
        map, Regels('o', 6000), Regels('n', 7000), true,
        [&] {
          // A reader of the file, in a child of its own, holds it for a while.
          vyn::test::WriteFileBytes(map + "/KorvalisNetwerk.ini", "");
          int vast[2];
          if (::pipe(vast) != 0) return false;
          if (::fork() == 0) {
            const int fd = ::open((map + "/KorvalisNetwerk.ini").c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || NeemHerschrijfSlot(fd, F_RDLCK) != 0) ::_exit(1);
            (void)!::write(vast[1], "v", 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(g.losNaMs));
            ::_exit(0);
          }
          char c;
          return ::read(vast[0], &c, 1) == 1;
        },
        [] { ZetHerschrijfWachttijd(std::chrono::milliseconds(1000)); });
    EXPECT_EQ(uit, Verwacht(g.uitkomst));
  }
}

// A change of the office's settings file leaves its owner, group and rights
// as they were, whoever makes it: an administrator's (whom no folder
// refuses a new file), a colleague's of another's file in the office's
// group share, one of a file with an ACL entry (rewritten in place, the
// entry kept); the account's own file keeps its rights too. A colleague of
// the office reads the change afterwards. Needs root: the colleagues are
// other accounts.
TEST(WijzigGedeeldBestand, TheFileKeepsItsOwnerGroupAndRightsWhoeverChangesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  constexpr gid_t kantoor = vyn::test::AnderAccount;
  constexpr uid_t jan = vyn::test::AnderAccount, piet = vyn::test::AnderAccount + 1, root = 0;
  struct Geval {
    const char* naam;
    mode_t mapModus;  // root's, of the office group
    uid_t eigenaar;   // of the file, of the office group
    mode_t modus;
    bool acl;         // an ACL entry lets piet write too
    uid_t wie;        // who changes it
  };
  const Geval gevallen[] = {
      {"the administrator, in a folder only root writes", 0755, root, 0660, false, root},
      {"a colleague, in a folder only root writes", 0755, root, 0660, false, jan},
      {"the administrator, in the office's group share", 02770, piet, 0660, false, root},
      {"a colleague of another's file, in the office's group share", 02770, piet, 0660, false, jan},
      {"its owner, in the office's group share", 02770, jan, 0640, false, jan},
      {"its owner, with an ACL entry for a colleague", 02770, jan, 0640, true, jan},
  };
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  // As account wie of the office group (root keeps its powers).
  const auto als = [&](uid_t wie, const std::function<std::string()>& stap) {
    return vyn::test::InKindProces([&]() -> std::string {
      if (::setgroups(1, &kantoor) != 0 || (wie != root && !vyn::test::WordAnderAccount(wie))) return "no account";
      return stap();
    }).uit;
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file("kantoor-" + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0700), 0);
    ASSERT_EQ(::chown(map.c_str(), 0, kantoor), 0);
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    const std::string bestand = map + "/KorvalisNetwerk.ini";
    vyn::test::WriteFileBytes(bestand, "[Algemeen]\r\n");
    ASSERT_EQ(::chown(bestand.c_str(), g.eigenaar, kantoor), 0);
    ASSERT_EQ(::chmod(bestand.c_str(), g.modus), 0);
    if (g.acl) {
      const int fout = vyn::test::ZetAcl(bestand, g.modus, {{false, piet, 06}}, 06);
      if (fout == ENOTSUP) GTEST_SKIP() << "no ACLs on this file system";
      ASSERT_EQ(fout, 0);
    }
    struct stat voor {};
    ASSERT_EQ(::lstat(bestand.c_str(), &voor), 0);
    EXPECT_EQ(als(g.wie, [&] {
                TPlek plek;
                if (const int fout = TGedeeldeMap::Bereik(bestand, plek)) return SysteemFoutTekst(fout);
                return SysteemFoutTekst(WijzigGedeeldBestand(plek, 1 << 20, [](const std::string* oud, std::optional<std::string>& nieuw) {
                  nieuw = (oud ? *oud : std::string()) + "Zoru_DIR=/srv/kantoor/Zendaal/\r\n";
                  return 0;
                }));
              }),
              SysteemFoutTekst(0));
    struct stat st {};
    ASSERT_EQ(::lstat(bestand.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, g.eigenaar);
    EXPECT_EQ(st.st_gid, kantoor);
    EXPECT_EQ(st.st_mode & 07777, voor.st_mode & 07777) << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(::getxattr(bestand.c_str(), "system.posix_acl_access", nullptr, 0) > 0, g.acl);
    EXPECT_EQ(als(piet, [&] {
                std::string bytes;
                LeesGewoonBestand(bestand, 1 << 20, bytes);
                return bytes;
              }),
              "[Algemeen]\r\nZoru_DIR=/srv/kantoor/Zendaal/\r\n")
        << "what a colleague reads";
  }
}

// Two colleagues change a missing shared file at once: the first puts a new
// file at the name and is delayed right after, while the second changes
// that file. Whatever each was told was saved is at the name, and nothing
// was moved back or removed: in a folder others may write (the new file
// linked in) and in one only we write (renamed), and the same where the
// file system cannot rename without replacing.
TEST(WijzigGedeeldBestand, TwoFirstChangesOfAMissingFileBothStand) {
  vyn::test::TempDir d;
  const auto wijzig = [](const std::string& pad, const std::string& regel) {
    TPlek plek;
    if (const int fout = TGedeeldeMap::Bereik(pad, plek)) return fout;
    return WijzigGedeeldBestand(plek, 1 << 20, [&](const std::string* oud, std::optional<std::string>& nieuw) {
      nieuw = (oud ? *oud : std::string("[Kantoor]\r\n")) + regel;
      return 0;
    });
  };
  for (const bool doorKoppeling : {false, true}) {
    SCOPED_TRACE(doorKoppeling ? "without RENAME_NOREPLACE" : "with RENAME_NOREPLACE");
    const bool vorige = ZetVerplaatsDoorKoppeling(doorKoppeling);
    for (int keer = 0; keer < 6; ++keer) {
      const std::string map = d.file(std::to_string(doorKoppeling) + "-" + std::to_string(keer));
      ASSERT_EQ(::mkdir(map.c_str(), 0700), 0);
      // Every other time a folder others may write in: there the new file is linked in.
      if (keer % 2 == 1) ASSERT_EQ(::chmod(map.c_str(), 0777), 0);
      const std::string bestand = map + "/KorvalisNetwerk.ini";
      int tweede = -1;
      bool gedaan = false;
      // Right after the first change's new file took the name.
      const TGedeeldeStap vorigeStap = ZetGedeeldeStap([&](std::string_view stap, const std::string&, std::string_view naam) {
        if (gedaan || stap != "gezet") return;
        gedaan = true;
        tweede = wijzig(bestand, "Piet=1\r\n");
      });
      const int eerste = wijzig(bestand, "Jan=1\r\n");
      ZetGedeeldeStap(vorigeStap);
      EXPECT_EQ(eerste, 0) << SysteemFoutTekst(eerste);
      EXPECT_EQ(tweede, 0) << SysteemFoutTekst(tweede);
      EXPECT_EQ(vyn::test::ReadFileBytes(bestand), "[Kantoor]\r\nJan=1\r\nPiet=1\r\n");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(map), std::filesystem::directory_iterator()), 1)
          << "something was put aside";
    }
    ZetVerplaatsDoorKoppeling(vorige);
  }
}
