// The one atomic writer that every saver goes through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "support/odd_files.h"
#include "support/umask.h"
#include "support/test_env.h"
#include "tools/files/files.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

mode_t Modus(const std::string& pad) {
  struct stat st {};
  EXPECT_EQ(::stat(pad.c_str(), &st), 0);
  return st.st_mode & 07777;
}

std::vector<std::string> Namen(const fs::path& map) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(map)) namen.push_back(e.path().filename().string());
  return namen;
}


TEST(HuidigMasker, ReadsTheMaskWithoutChangingIt) {
  for (mode_t m : {mode_t(022), mode_t(027), mode_t(0)}) {
    test::TUmask masker(m);
    EXPECT_EQ(platform::HuidigMasker(), m);
    EXPECT_EQ(::umask(m), m) << "left as it was";
  }
}

// A new file gets the umask's mode; an old one of this account keeps its
// rights, but never the bits that run a file as its owner; another
// account's rights are never taken over.
TEST(SchrijfBestandVeilig, ANewFileGetsTheUmasksModeAndAnOldOneKeepsItsOwn) {
  TempDir d;
  test::TUmask masker(027);
  std::string fout;
  ASSERT_TRUE(SchrijfBestandVeilig(d.file("nieuw"), "een", fout)) << fout;
  EXPECT_EQ(Modus(d.file("nieuw")), 0640u);
  ::chmod(d.file("nieuw").c_str(), 0604);
  ASSERT_TRUE(SchrijfBestandVeilig(d.file("nieuw"), "twee", fout)) << fout;
  EXPECT_EQ(Modus(d.file("nieuw")), 0604u);
  ::chmod(d.file("nieuw").c_str(), 06755);
  ASSERT_TRUE(SchrijfBestandVeilig(d.file("nieuw"), "drie", fout)) << fout;
  EXPECT_EQ(Modus(d.file("nieuw")), 0755u);
  EXPECT_EQ(Namen(d.path()), std::vector<std::string>{"nieuw"});
  if (::geteuid() != 0) GTEST_SKIP() << "another account's file: runs as root";
  ASSERT_EQ(::chown(d.file("nieuw").c_str(), 54321, 54321), 0);
  ::chmod(d.file("nieuw").c_str(), 04777);
  ASSERT_TRUE(SchrijfBestandVeilig(d.file("nieuw"), "vier", fout)) << fout;
  EXPECT_EQ(Modus(d.file("nieuw")), 0640u);
  EXPECT_EQ(ReadFileBytes(d.file("nieuw")), "vier");
}

TEST(SchrijfBestandVeilig, WritesThroughLinksAndKeepsThem) {
  TempDir d;
  fs::create_directory(d.path() / "echt");
  const std::string doel = d.file("echt/aangifte");
  WriteFileBytes(doel, "oud");
  ::chmod(doel.c_str(), 0640);
  fs::create_symlink("echt/aangifte", d.path() / "eerste");  // relative to the link's folder
  fs::create_symlink(d.file("eerste"), d.path() / "tweede");  // a chain
  std::string fout;
  ASSERT_TRUE(SchrijfBestandVeilig(d.file("tweede"), "nieuw", fout)) << fout;
  EXPECT_TRUE(fs::is_symlink(d.file("eerste")));
  EXPECT_TRUE(fs::is_symlink(d.file("tweede")));
  EXPECT_EQ(ReadFileBytes(doel), "nieuw");
  EXPECT_EQ(Modus(doel), 0640u);
  EXPECT_EQ(Namen(d.path() / "echt"), std::vector<std::string>{"aangifte"});

  // A link whose target is not there yet makes the target.
  fs::create_symlink("echt/later", d.path() / "los");
  ASSERT_TRUE(SchrijfBestandVeilig(d.file("los"), "later", fout)) << fout;
  EXPECT_TRUE(fs::is_symlink(d.file("los")));
  EXPECT_EQ(ReadFileBytes(d.file("echt/later")), "later");

  fs::create_symlink("rond", d.path() / "rond");
  EXPECT_FALSE(SchrijfBestandVeilig(d.file("rond"), "x", fout));
  EXPECT_EQ(fout, "Te veel symbolische koppelingen in het pad.");
}

// Nothing but a regular file is replaced: not a pipe (which a reader would
// wait on), not a folder, and never a device reached through a link, which
// would otherwise become a world-writable file.
TEST(SchrijfBestandVeilig, RefusesWhatIsNoRegularFileAtOnce) {
  for (const test::VreemdBestand& g : test::GeenGewoneBestanden({
      {"alleen-lezen", [](const std::string& p) { WriteFileBytes(p, "oud"); ::chmod(p.c_str(), 0444); },
       "Toegang geweigerd."},
       })) {
    SCOPED_TRACE(g.naam);
    TempDir d;
    const std::string doel = d.file("doel");
    g.maak(doel);
    struct stat voor {};
    ASSERT_EQ(::lstat(doel.c_str(), &voor), 0);
    const auto begin = std::chrono::steady_clock::now();
    std::string fout;
    EXPECT_FALSE(SchrijfBestandVeilig(doel, "nieuw", fout));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    EXPECT_EQ(fout, g.reden);
    struct stat na {};
    ASSERT_EQ(::lstat(doel.c_str(), &na), 0);
    EXPECT_EQ(na.st_ino, voor.st_ino);
    EXPECT_EQ(na.st_mode, voor.st_mode);
    EXPECT_EQ(Namen(d.path()), std::vector<std::string>{"doel"});
  }
  EXPECT_FALSE(fs::is_regular_file("/dev/zero"));
}

// A save writes into a file of its own, made new under a name nobody can
// foresee: whatever stands beside the target at the fixed name an earlier
// version wrote through first (a half-written file of ours, a link, a second
// name of another file, a pipe) is never written into and never stops the
// save; a name of ours there that no save holds goes, as a leftover would.
TEST(SchrijfBestandVeilig, WhatStandsBesideTheTargetIsNeverWrittenInto) {
  TempDir d;
  const std::string doel = d.file("aangifte.D21I");
  const std::string vast = d.file(".aangifte.D21I.opslaan");
  const std::string anders = d.file("anders");
  WriteFileBytes(anders, "blijft");
  struct Rest {
    const char* naam;
    std::function<void()> leg;
    bool blijft;
  };
  const std::vector<Rest> resten = {
      {"half geschreven", [&] { WriteFileBytes(vast, "half"); }, false},
      {"koppeling", [&] { fs::create_symlink(anders, vast); }, true},
      {"harde koppeling", [&] { fs::create_hard_link(anders, vast); }, false},
      {"pijp", [&] { ASSERT_EQ(::mkfifo(vast.c_str(), 0600), 0); }, true},
  };
  for (const Rest& r : resten) {
    SCOPED_TRACE(r.naam);
    fs::remove(vast);
    r.leg();
    std::string fout;
    ASSERT_TRUE(SchrijfBestandVeilig(doel, r.naam, fout)) << fout;
    EXPECT_EQ(ReadFileBytes(doel), r.naam);
    EXPECT_EQ(ReadFileBytes(anders), "blijft");
    EXPECT_EQ(fs::exists(fs::symlink_status(vast)), r.blijft);
    EXPECT_EQ(Namen(d.path()).size(), r.blijft ? 3u : 2u);
  }
  // A very long name still gets a name for its new file that a folder can hold.
  const std::string lang = d.file(std::string(250, 'n'));
  std::string fout;
  ASSERT_TRUE(SchrijfBestandVeilig(lang, "lang", fout)) << fout;
  EXPECT_EQ(ReadFileBytes(lang), "lang");
}

// Copying is a save too: a pipe as the source cannot stall it, and a link as
// the target is written through.
TEST(KopieerBestand, GoesThroughTheAtomicWriter) {
  TempDir d;
  WriteFileBytes(d.file("bron"), "inhoud");
  WriteFileBytes(d.file("doel"), "oud");
  fs::create_symlink("doel", d.path() / "koppeling");
  const TUitkomstMet<bool> gekopieerd = KopieerBestand(d.file("bron"), d.file("koppeling"), false);
  ASSERT_TRUE(gekopieerd && gekopieerd.Waarde()) << gekopieerd.Reden();
  EXPECT_TRUE(fs::is_symlink(d.file("koppeling")));
  EXPECT_EQ(ReadFileBytes(d.file("doel")), "inhoud");

  ASSERT_EQ(::mkfifo(d.file("pijp").c_str(), 0644), 0);
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_FALSE(KopieerBestand(d.file("pijp"), d.file("doel"), false));
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
  EXPECT_EQ(ReadFileBytes(d.file("doel")), "inhoud");
  EXPECT_EQ(Namen(d.path()).size(), 4u);
}

// Runs f in a child process that ends without returning into the test.
pid_t InKind(const std::function<void()>& f) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    f();
    ::_exit(0);
  }
  return pid;
}

TEST(SchrijfBestandVeilig, SavesKilledAtRandomMomentsLeaveTheOldOrNewFileAndOneFileOfTheirs) {
  TempDir d;
  const std::string doel = d.file("gegevens");
  // Large enough that a kill often lands in the middle of writing.
  const std::string oud(256 * 1024, 'o'), nieuw(300 * 1024, 'n');
  WriteFileBytes(doel, oud);
  std::mt19937 toeval(20211231);  // fixed seed: the same moments on every run
  std::uniform_int_distribution<int> wacht(0, 4000);
  for (int keer = 0; keer < 50; ++keer) {
    int pijp[2];
    ASSERT_EQ(::pipe(pijp), 0);
    const pid_t kind = InKind([&] {
      ::close(pijp[0]);
      (void)!::write(pijp[1], "k", 1);
      std::string fout;
      for (;;) SchrijfBestandVeilig(doel, nieuw, fout);
    });
    ASSERT_GT(kind, 0);
    ::close(pijp[1]);
    char c;
    ASSERT_EQ(::read(pijp[0], &c, 1), 1);
    ::close(pijp[0]);
    ::usleep(static_cast<useconds_t>(wacht(toeval)));
    ::kill(kind, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    const std::string nu = ReadFileBytes(doel);
    ASSERT_TRUE(nu == oud || nu == nieuw) << "torn after kill " << keer << ": " << nu.size() << " bytes";
    ASSERT_LE(Namen(d.path()).size(), 2u) << "after kill " << keer;
  }
  std::string fout;
  ASSERT_TRUE(SchrijfBestandVeilig(doel, oud, fout)) << fout;
  EXPECT_EQ(Namen(d.path()), std::vector<std::string>{"gegevens"});
  EXPECT_TRUE(ReadFileBytes(doel) == oud);
}

TEST(SchrijfBestandVeilig, SavesOfOneFileByTwoProcessesAtOnceAllSucceedWhole) {
  TempDir d;
  const std::string doel = d.file("gedeeld");
  const std::string a(64 * 1024, 'a'), b(96 * 1024, 'b');
  std::vector<pid_t> kinderen;
  for (const std::string* inhoud : {&a, &b})
    kinderen.push_back(InKind([&] {
      std::string fout;
      for (int i = 0; i < 40; ++i)
        if (!SchrijfBestandVeilig(doel, *inhoud, fout)) ::_exit(1);
    }));
  for (pid_t k : kinderen) {
    int status = 0;
    ASSERT_EQ(::waitpid(k, &status, 0), k);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  const std::string nu = ReadFileBytes(doel);
  EXPECT_TRUE(nu == a || nu == b);
  EXPECT_EQ(Namen(d.path()), std::vector<std::string>{"gedeeld"});
}

}  // namespace
}  // namespace vyn
