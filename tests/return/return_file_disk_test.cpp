// The return file against what real disks hold: pipes, devices, links,
// folders, and saves that are killed half-way.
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

#include "app/return/return_data.h"
#include "app/return/return_file.h"
#include "support/odd_files.h"
#include "support/return_image.h"
#include "support/test_env.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

class ReturnFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    MaakAangifteBlokken();
    WisAangifte();
  }
  std::string Naam() const { return dir_.file("aangifte"); }
  std::string Pad() const { return Naam() + ".D21I"; }
  // The bytes the writer gives for a return with this surname and this many filled texts.
  std::string Beeld(const std::string& naam, int teksten) {
    WisAangifte();
    AangifteTeksten.Tekst(65) = naam;
    for (int k = 66; k < 66 + teksten; ++k) AangifteTeksten.Tekst(k) = std::string(40, static_cast<char>('a' + k % 26));
    std::string fout;
    EXPECT_TRUE(SchrijfAangifte(dir_.file("beeld"), "", fout)) << fout;
    const std::string b = ReadFileBytes(dir_.file("beeld.D21I"));
    fs::remove(dir_.file("beeld.D21I"));
    return b;
  }
  std::size_t AantalBestanden() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()));
  }

  TempDir dir_;
};

TEST_F(ReturnFileOnDisk, APipeAFolderOrADeviceIsRefusedAtOnceForReadingAndSaving) {
  for (const test::VreemdBestand& g : test::GeenGewoneBestanden()) {
    SCOPED_TRACE(g.naam);
    fs::remove_all(Pad());
    g.maak(Pad());
    AangifteTeksten.Tekst(65) = "Jansen";
    const std::string voor = test::BlokkenBeeld();
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(LeesAangifte(Naam(), "", true));
    EXPECT_TRUE(test::BlokkenBeeld() == voor);
    std::string fout;
    EXPECT_FALSE(SchrijfAangifte(Naam(), "", fout));
    EXPECT_EQ(fout, g.reden);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    EXPECT_FALSE(fs::is_regular_file(Pad()));
    EXPECT_EQ(AantalBestanden(), 1u);
  }
  // Never turned into a world-writable file.
  struct stat st {};
  ASSERT_EQ(::stat("/dev/zero", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(ReturnFileOnDisk, AnExtensionInLowerCaseIsTheSameReturnForReadingAndSaving) {
  // Saved where case does not count, then copied here.
  WriteFileBytes(Naam() + ".d21i", Beeld("Oud", 1));
  WisAangifte();
  ASSERT_TRUE(LeesAangifte(Naam(), "", true));
  EXPECT_EQ(std::string(AangifteTeksten.Tekst(65)), "Oud");
  // Saved back into that file, not into a second one beside it.
  const std::string nieuw = Beeld("Nieuw", 2);
  WisAangifte();
  AangifteTeksten.Tekst(65) = "Nieuw";
  for (int k = 66; k < 68; ++k) AangifteTeksten.Tekst(k) = std::string(40, static_cast<char>('a' + k % 26));
  ASSERT_TRUE(SchrijfAangifte(Naam(), ""));
  EXPECT_FALSE(fs::exists(Pad()));
  EXPECT_TRUE(ReadFileBytes(Naam() + ".d21i") == nieuw);
  EXPECT_EQ(AantalBestanden(), 1u);
}

TEST_F(ReturnFileOnDisk, SavingThroughALinkUpdatesItsTargetAndKeepsTheLink) {
  fs::create_directory(dir_.path() / "archief");
  const std::string echt = dir_.file("archief/jansen.D21I");
  const std::string oud = Beeld("Oud", 0);
  WriteFileBytes(echt, oud);
  ::chmod(echt.c_str(), 0640);
  fs::create_symlink("archief/jansen.D21I", Pad());
  const std::string nieuw = Beeld("Nieuw", 3);
  ASSERT_TRUE(SchrijfAangifte(Naam(), ""));
  EXPECT_TRUE(fs::is_symlink(Pad()));
  EXPECT_TRUE(ReadFileBytes(echt) == nieuw);
  EXPECT_EQ(fs::status(echt).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WisAangifte();
  ASSERT_TRUE(LeesAangifte(Naam(), "", true));
  EXPECT_EQ(std::string(AangifteTeksten.Tekst(65)), "Nieuw");
}

TEST_F(ReturnFileOnDisk, AFileFarLargerThanAnyReturnIsNotRead) {
  WriteFileBytes(Pad(), std::string(MaxAangifteGrootte + 1, '\0'));
  EXPECT_FALSE(LeesAangifte(Naam(), "", true));
}

// A save killed at any moment leaves the old or the new return and at most
// one temporary file; the next save leaves none.
TEST_F(ReturnFileOnDisk, SavesKilledAtRandomMomentsLeaveAWholeReturn) {
  const std::string oud = Beeld("Oud", 10), nieuw = Beeld("Nieuw", 80);
  WriteFileBytes(Pad(), oud);
  std::mt19937 toeval(17);  // fixed seed: the same moments on every run
  std::uniform_int_distribution<int> wacht(0, 3000);
  for (int keer = 0; keer < 50; ++keer) {
    int pijp[2];
    ASSERT_EQ(::pipe(pijp), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      ::close(pijp[0]);
      (void)!::write(pijp[1], "k", 1);
      for (;;) SchrijfAangifte(Naam(), "");
    }
    ::close(pijp[1]);
    char c;
    ASSERT_EQ(::read(pijp[0], &c, 1), 1);
    ::close(pijp[0]);
    ::usleep(static_cast<useconds_t>(wacht(toeval)));
    ::kill(kind, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    const std::string nu = ReadFileBytes(Pad());
    ASSERT_TRUE(nu == oud || nu == nieuw) << "torn after kill " << keer;
    ASSERT_LE(AantalBestanden(), 2u) << "after kill " << keer;
    WisAangifte();
    ASSERT_TRUE(LeesAangifte(Naam(), "", true));
    const std::string naam = AangifteTeksten.Tekst(65);
    EXPECT_TRUE(naam == "Oud" || naam == "Nieuw");
    Beeld("Nieuw", 80);  // the blocks the child saves
  }
  ASSERT_TRUE(SchrijfAangifte(Naam(), ""));
  EXPECT_EQ(AantalBestanden(), 1u);
  EXPECT_TRUE(ReadFileBytes(Pad()) == nieuw);
}

}  // namespace
}  // namespace vyn
