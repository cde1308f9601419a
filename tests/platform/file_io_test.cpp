#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "support/child_process.h"
#include "support/test_env.h"

using namespace vyn::platform;

namespace {

// The random part of a name made beside doel: sixteen hexadecimal digits
// between doel's name and the suffix.
std::string willekeurigDeel(const std::string& naam, const std::string& doel, const std::string& achtervoegsel) {
  if (naam.size() != doel.size() + 1 + 16 + achtervoegsel.size()) return {};
  return naam.substr(doel.size() + 1, 16);
}

}  // namespace

// The random part of a new name is drawn from the system for every name, so
// that one name tells nothing of the next: a process forked from another
// (which shares everything the other held in memory) draws names of its own.
TEST(NieuwBestandNaast, EveryNameIsDrawnFromTheSystem) {
  vyn::test::TempDir d;
  std::string naam;
  ASSERT_EQ(SchrijfNieuwBestandNaast(d.file("a"), ".tmp", "x", naam), 0);  // whatever a first name sets up
  const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&] {
    std::string n;
    if (SchrijfNieuwBestandNaast(d.file("kind"), ".tmp", "x", n) != 0) ::_exit(1);
    return willekeurigDeel(n, d.file("kind"), ".tmp");
  });
  ASSERT_EQ(kind.exitcode, 0);
  ASSERT_EQ(kind.uit.size(), 16u);
  ASSERT_EQ(SchrijfNieuwBestandNaast(d.file("ouder"), ".tmp", "x", naam), 0);
  const std::string deel = willekeurigDeel(naam, d.file("ouder"), ".tmp");
  ASSERT_EQ(deel.size(), 16u) << naam;
  EXPECT_EQ(deel.find_first_not_of("0123456789abcdef"), std::string::npos) << deel;
  EXPECT_NE(deel, kind.uit) << "the forked process drew the same name";
}

// Every reason is given in Dutch, inside Dutch messages: the ones a user
// meets often in words, any other by its number, never in the system's English.
TEST(SysteemFout, EveryReasonIsDutch) {
  struct Geval {
    int fout;
    const char* tekst;
  };
  const Geval gevallen[] = {
      {ENOSPC, "Er is onvoldoende ruimte op de schijf."},
      {EDQUOT, "Er is onvoldoende ruimte op de schijf."},
      {EACCES, "Toegang geweigerd."},
      {EPERM, "Toegang geweigerd."},
      {EROFS, "Het medium is beveiligd tegen schrijven."},
      {EEXIST, "Het bestand bestaat al."},
      {ENOTDIR, "Een deel van het pad is geen map."},
      {EMLINK, "Het bestand heeft te veel koppelingen."},
      {ELOOP, "Te veel symbolische koppelingen in het pad."},
      {EINVAL, "De parameter is onjuist."},
      {EXDEV, "Het bestand kan niet naar een ander station worden verplaatst."},
      {EBUSY, "Het bestand of de map is in gebruik."},
      {ENAMETOOLONG, "De bestandsnaam is te lang."},
      {ENOTEMPTY, "De map is niet leeg."},
      {12345, "Systeemfout 12345."},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(SysteemFoutTekst(g.fout), g.tekst) << g.fout;
  for (int fout = 1; fout < 134; ++fout) EXPECT_NE(SysteemFoutTekst(fout), std::strerror(fout)) << fout;
}

namespace {

// Runs wat as another account (uid and gid 54321) in a child; its exit code.
int AlsAnder(const std::function<int()>& wat) {
  const pid_t kind = ::fork();
  if (kind < 0) return -1;
  if (kind == 0) {
    if (!vyn::test::WordAnderAccount()) ::_exit(100);
    ::_exit(wat());
  }
  int status = 0;
  if (::waitpid(kind, &status, 0) != kind || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

// A message of another account cannot be linked under protected_hardlinks: its
// backup is a copy then; one that cannot be read either gives the reason.
TEST(BewaarNaast, AFileThatCannotBeLinkedIsCopiedOrTheReasonGiven) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  vyn::test::TempDir d;
  // The other account reaches the folder for the test's length.
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0777);
  const std::string bericht = d.file("bericht.xbrl");
  struct Geval {
    const char* wat;
    mode_t modus;
    int uitkomst;  // 0: a copy with the same bytes; else the error number
  };
  for (const Geval g : {Geval{"readable", 0644, 0}, Geval{"readable by others only", 0604, 0},
                        Geval{"unreadable", 0600, EACCES}}) {
    SCOPED_TRACE(g.wat);
    vyn::test::WriteFileBytes(bericht, "<xbrl>van een ander</xbrl>");
    ASSERT_EQ(::chown(bericht.c_str(), 54322, 54322), 0);
    ASSERT_EQ(::chmod(bericht.c_str(), g.modus), 0);
    const bool beschermd = [] {
      std::string w;
      return LeesGewoonBestand("/proc/sys/fs/protected_hardlinks", 16, w) == 0 && w.rfind("1", 0) == 0;
    }();
    if (!beschermd) GTEST_SKIP() << "protected_hardlinks is off: the link is made";
    const int uitkomst = AlsAnder([&] {
      std::string bewaard;
      const int fout = BewaarNaast(bericht, ".oud", bewaard);
      if (fout) return fout == g.uitkomst ? 0 : 1;
      if (g.uitkomst) return 2;
      struct stat a {}, b {};
      if (::stat(bericht.c_str(), &a) != 0 || ::lstat(bewaard.c_str(), &b) != 0 || a.st_ino == b.st_ino) return 3;
      std::string inhoud;
      if (LeesGewoonBestand(bewaard, 1 << 20, inhoud) != 0 || inhoud != "<xbrl>van een ander</xbrl>") return 4;
      // Never wider than the file copied; the group's rights not for another group.
      if ((b.st_mode & 0777) != (g.modus & 0707)) return 5;
      return 0;
    });
    EXPECT_EQ(uitkomst, 0) << "1: another error, 2: no error, 3: no copy, 4: other bytes, 5: other rights, "
                              "100: no other account";
    EXPECT_EQ(vyn::test::ReadFileBytes(bericht), "<xbrl>van een ander</xbrl>");
  }
}

// What a stopped save leaves beside a file is removed by the next sweep of
// the folder: only names the caller recognises, only plain files, never
// through a link, and never a file another save still holds.
TEST(RuimRestenOp, RemovesWhatNobodyHoldsAndNothingElse) {
  vyn::test::TempDir d;
  const std::string doel = d.file("bericht.xbrl");
  vyn::test::WriteFileBytes(doel, "bericht");
  vyn::test::WriteFileBytes(d.file("doelwit"), "van een ander");
  std::string vast, los, bewaard, losBewaard;
  TVasthouder houder, bewaarder;
  ASSERT_EQ(SchrijfNieuwBestandNaast(doel, ".tmp", "in de maak", vast, &houder), 0);
  ASSERT_EQ(SchrijfNieuwBestandNaast(doel, ".tmp", "achtergelaten", los), 0);
  // A backup left by a stopped save and one a running save holds: two names
  // of the same file, each judged by its own holder.
  ASSERT_EQ(BewaarNaast(doel, ".oud", losBewaard), 0);
  ASSERT_EQ(BewaarNaast(doel, ".oud", bewaard, &bewaarder), 0);
  ::symlink(d.file("doelwit").c_str(), d.file("link.tmp").c_str());
  ::mkdir(d.file("map.tmp").c_str(), 0755);
  vyn::test::WriteFileBytes(d.file("ander.txt"), "x");
  auto isRest = [](const std::string& naam) {
    const std::string eind = naam.size() > 4 ? naam.substr(naam.size() - 4) : "";
    return eind == ".tmp" || eind == ".oud";
  };

  EXPECT_EQ(RuimRestenOp(d.path().string(), isRest), 2);
  EXPECT_FALSE(std::filesystem::exists(los)) << "left behind, held by nobody";
  EXPECT_FALSE(std::filesystem::exists(losBewaard)) << "left behind, though its file has a held name too";
  EXPECT_EQ(vyn::test::ReadFileBytes(vast), "in de maak") << "still held by its save";
  EXPECT_TRUE(std::filesystem::exists(bewaard)) << "still held by its save";
  EXPECT_TRUE(std::filesystem::is_symlink(d.file("link.tmp")));
  EXPECT_EQ(vyn::test::ReadFileBytes(d.file("doelwit")), "van een ander");
  EXPECT_TRUE(std::filesystem::is_directory(d.file("map.tmp")));
  EXPECT_TRUE(std::filesystem::exists(d.file("ander.txt")));
  EXPECT_EQ(vyn::test::ReadFileBytes(doel), "bericht");

  // Let go (as a stopped save is), they go with the next sweep.
  houder = TVasthouder();
  bewaarder = TVasthouder();
  EXPECT_EQ(RuimRestenOp(d.path().string(), isRest), 2);
  EXPECT_FALSE(std::filesystem::exists(vast));
  EXPECT_FALSE(std::filesystem::exists(bewaard));
  EXPECT_EQ(vyn::test::ReadFileBytes(doel), "bericht") << "a backup goes as a name, the file stays";
}
