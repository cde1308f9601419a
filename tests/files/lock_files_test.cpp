#include "tools/files/lock_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

#include "platform/codepage.h"
#include "platform/shared_folder.h"
#include "support/child_process.h"
#include "support/test_env.h"
#include "support/layer_steps.h"
#include "tools/core/errors.h"

using namespace vyn;
namespace fs = std::filesystem;

namespace {

std::string Slots(std::initializer_list<std::int32_t> waarden) {
  std::string s;
  for (std::int32_t v : waarden) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  }
  return s;
}

// Records the waits instead of sleeping.
class LockFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oud_ = ZetLockWachten({[this](int ms) { wachttijden.push_back(ms); }, [] { return 499; }, {}});
    basis = dir.file("UitSchat.20");
  }
  void TearDown() override { ZetLockWachten(oud_); }

  std::string SlotInhoud() const { return test::ReadFileBytes(basis + "#"); }
  void ZetSlots(std::initializer_list<std::int32_t> w) const { test::WriteFileBytes(basis + "#", Slots(w)); }
  // Another user holding the guard: a lock on another open file description; -1 on failure.
  int HoudGuardVast() const {
    test::WriteFileBytes(basis + "!", "");
    int fd = ::open((basis + "!").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return -1;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

  test::TempDir dir;
  std::string basis;
  std::vector<int> wachttijden;

 private:
  TLockWachten oud_;
};

TEST_F(LockFilesTest, FirstRegistrationCreatesBothFiles) {
  EXPECT_EQ(MeldGebruikerAan(basis, 7), 0);
  ASSERT_TRUE(fs::exists(basis + "!"));
  EXPECT_EQ(fs::file_size(basis + "!"), 0u);
  EXPECT_EQ(SlotInhoud(), std::string("\x07\x00\x00\x00", 4));
  EXPECT_TRUE(wachttijden.empty());
  // Slots are little-endian on every host.
  EXPECT_EQ(MeldGebruikerAan(basis, 0x01020304), 0);
  EXPECT_EQ(SlotInhoud(), Slots({7, 0x01020304}));
  EXPECT_EQ(SlotInhoud().substr(4), "\x04\x03\x02\x01");
}

TEST_F(LockFilesTest, RegisterAndUnregister) {
  struct Geval {
    const char* naam;
    std::vector<std::int32_t> voor;
    bool aanmelden;
    std::int32_t id;
    std::uint16_t code;
    std::vector<std::int32_t> na;
  };
  const Geval gevallen[] = {
      {"first free slot is reused", {3, 0, 5}, true, 9, 0, {3, 9, 5}},
      {"appended when none is free", {3, 5}, true, 9, 0, {3, 5, 9}},
      {"id already locked", {3, 0, 5}, true, 5, 5, {3, 0, 5}},
      {"whole file claimed", {0, 0, -1}, true, 2, 5, {0, 0, -1}},
      {"foreign negative value is just taken", {-7}, true, 7, 0, {-7, 7}},
      {"every copy is freed, length kept", {3, 3}, false, 3, 0, {0, 0}},
      {"unknown id changes nothing", {3, 4}, false, 9, 0, {3, 4}},
      {"claim is not released by unregister", {-1}, false, 1, 0, {-1}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    std::string voor;
    for (auto v : g.voor) voor += Slots({v});
    test::WriteFileBytes(basis + "#", voor);
    auto code = g.aanmelden ? MeldGebruikerAan(basis, g.id) : MeldGebruikerAf(basis, g.id);
    EXPECT_EQ(code, g.code);
    std::string na;
    for (auto v : g.na) na += Slots({v});
    EXPECT_EQ(SlotInhoud(), na);
  }
}

TEST_F(LockFilesTest, ExclusiveClaimAndRelease) {
  ZetSlots({0, 0});
  EXPECT_EQ(ClaimExclusief(basis), 0);
  EXPECT_EQ(SlotInhoud(), "\xFF\xFF\xFF\xFF");
  EXPECT_EQ(MeldGebruikerAan(basis, 1), 5);
  EXPECT_EQ(MeldGebruikerAan(basis, 12345), 5);
  EXPECT_EQ(ClaimExclusief(basis), 5);
  EXPECT_EQ(GeefExclusiefVrij(basis), 0);
  EXPECT_EQ(SlotInhoud(), "");
  EXPECT_EQ(MeldGebruikerAan(basis, 4), 0);
  EXPECT_EQ(SlotInhoud(), Slots({4}));

  // A locked record blocks the claim, and the release leaves it alone.
  ZetSlots({0, 4});
  EXPECT_EQ(ClaimExclusief(basis), 5);
  EXPECT_EQ(GeefExclusiefVrij(basis), 0);
  EXPECT_EQ(SlotInhoud(), Slots({0, 4}));

  // Without any files a claim works too.
  std::string ander = dir.file("Ander.dat");
  EXPECT_EQ(ClaimExclusief(ander), 0);
  EXPECT_EQ(test::ReadFileBytes(ander + "#"), "\xFF\xFF\xFF\xFF");
}

TEST_F(LockFilesTest, IdsThatAreNoRecordNumberAreRefused) {
  for (std::int32_t id : {0, -1, -5}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(MeldGebruikerAan(basis, id), lockOngeldigId);
    EXPECT_EQ(MeldGebruikerAf(basis, id), lockOngeldigId);
  }
  EXPECT_FALSE(fs::exists(basis + "#"));
  ZetSlots({-1});
  EXPECT_EQ(MeldGebruikerAf(basis, -1), lockOngeldigId);
  EXPECT_EQ(SlotInhoud(), Slots({-1}));
}

TEST_F(LockFilesTest, GuardHeldElsewhereGivesFiveAfterTenTries) {
  const int fd = HoudGuardVast();
  ASSERT_GE(fd, 0);

  EXPECT_EQ(MeldGebruikerAan(basis, 7), 5);
  EXPECT_EQ(ClaimExclusief(basis), 5);
  EXPECT_FALSE(fs::exists(basis + "#"));
  // Random 0..499 times the tries so far: the first retry at once.
  std::vector<int> verwacht;
  for (int i = 0; i < 10; ++i) verwacht.push_back(499 * i);
  verwacht.insert(verwacht.end(), verwacht.begin(), verwacht.end());
  EXPECT_EQ(wachttijden, verwacht);

  ::close(fd);
  wachttijden.clear();
  EXPECT_EQ(MeldGebruikerAan(basis, 7), 0);
  EXPECT_TRUE(wachttijden.empty());
}

TEST_F(LockFilesTest, GuardFreedDuringTheRetries) {
  const int fd = HoudGuardVast();
  ASSERT_GE(fd, 0);
  // The other user lets go during the third wait.
  ZetLockWachten({[&](int ms) {
                    wachttijden.push_back(ms);
                    if (wachttijden.size() == 3) ::close(fd);
                  },
                  [] { return 100; },
                  {}});
  EXPECT_EQ(MeldGebruikerAan(basis, 7), 0);
  EXPECT_EQ(wachttijden, (std::vector<int>{0, 100, 200}));
  EXPECT_EQ(SlotInhoud(), Slots({7}));
}

TEST_F(LockFilesTest, ASlotFileBeyondItsMostSlotsIsDamagedAndNotRead) {
  const std::uint64_t groottes[] = {4 * lockMaxSlots + 4, std::uint64_t{1} << 30};
  for (const std::uint64_t grootte : groottes) {
    SCOPED_TRACE(grootte);
    {
      // Sparse: costs no disk, but reading it whole would cost its size in memory.
      test::WriteFileBytes(basis + "#", Slots({3}));
      fs::resize_file(basis + "#", grootte);
    }
    for (auto* operatie : {+[](const std::string& b) { return MeldGebruikerAan(b, 7); },
                           +[](const std::string& b) { return MeldGebruikerAf(b, 3); },
                           +[](const std::string& b) { return ClaimExclusief(b); },
                           +[](const std::string& b) { return GeefExclusiefVrij(b); }}) {
      try {
        operatie(basis);
        ADD_FAILURE() << "read";
      } catch (const EVynFouten& e) {
        EXPECT_NE(std::string(e.what()).find("is beschadigd"), std::string::npos) << e.what();
      }
      EXPECT_EQ(fs::file_size(basis + "#"), grootte);
    }
    ASSERT_FALSE(HasFailure());
  }

  // All slots taken: no lock more, and the file does not grow beyond its most.
  std::string vol;
  for (std::size_t i = 1; i <= lockMaxSlots; ++i) vol += Slots({static_cast<std::int32_t>(i)});
  test::WriteFileBytes(basis + "#", vol);
  EXPECT_EQ(MeldGebruikerAan(basis, 20000), lockBezet);
  EXPECT_EQ(fs::file_size(basis + "#"), 4 * lockMaxSlots);
  EXPECT_EQ(MeldGebruikerAf(basis, 5), lockGelukt);
  EXPECT_EQ(MeldGebruikerAan(basis, 20000), lockGelukt);  // the freed slot is used
  EXPECT_EQ(fs::file_size(basis + "#"), 4 * lockMaxSlots);
}

TEST_F(LockFilesTest, MissingFolderGivesPathNotFound) {
  std::string ergens = (dir.path() / "bestaatniet" / "UitSchat.20").string();
  EXPECT_EQ(MeldGebruikerAan(ergens, 7), 3);
  EXPECT_EQ(GeefExclusiefVrij(ergens), 3);
  EXPECT_TRUE(wachttijden.empty());
  EXPECT_FALSE(fs::exists(dir.path() / "bestaatniet"));
}

// The reason of a failure, as it comes up (in Dutch, naming the file), or "geen fout".
std::string Reden(const std::function<void()>& stap) {
  try {
    stap();
  } catch (const EVynFouten& e) {
    return e.what();
  }
  return "geen fout";
}

// Others share the folder: a link at a companion's name (to a file of ours,
// or to nothing yet) is never followed, and a pipe is not used; each is
// refused at once, naming the file, and the guard is let go again. Nothing
// is written, cut short or made where a link leads.
TEST_F(LockFilesTest, ALinkOrPipeAtACompanionsNameIsRefusedNeverFollowed) {
  const std::string eigen = dir.file("eigen.dat"), nergens = dir.file("nergens.dat");
  const std::string waardevol("waar\0\0\0\0vol!", 12);  // a free slot, to a reader of slots
  const std::string koppeling = "Het opgegeven bestand is een symbolische koppeling.";
  const std::string geenBestand = "Het opgegeven bestand is geen gewoon bestand.";
  struct Geval {
    const char* wat;
    const char* achter;
    std::function<void(const std::string&)> zet;
    std::string reden;
  };
  const Geval gevallen[] = {
      {"a link to a file of ours at the slot file", "#", [&](const std::string& n) { fs::create_symlink(eigen, n); },
       "Kan bestand niet openen: " + basis + "#: " + koppeling},
      {"a link to a file of ours at the guard", "!", [&](const std::string& n) { fs::create_symlink(eigen, n); },
       "Kan bestand niet openen: " + basis + "!: " + koppeling},
      {"a link to nothing yet at the slot file", "#", [&](const std::string& n) { fs::create_symlink(nergens, n); },
       "Kan bestand niet openen: " + basis + "#: " + koppeling},
      {"a link to nothing yet at the guard", "!", [&](const std::string& n) { fs::create_symlink(nergens, n); },
       "Kan bestand niet openen: " + basis + "!: " + koppeling},
      {"a pipe at the slot file", "#", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0666), 0); },
       "Kan bestand niet openen: " + basis + "#: " + geenBestand},
      {"a pipe at the guard", "!", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0666), 0); },
       "Kan bestand niet openen: " + basis + "!: " + geenBestand},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    fs::remove(basis + "!");
    fs::remove(basis + "#");
    test::WriteFileBytes(eigen, waardevol);
    g.zet(basis + g.achter);
    EXPECT_EQ(Reden([&] { MeldGebruikerAan(basis, 7); }), g.reden);
    EXPECT_EQ(Reden([&] { ClaimExclusief(basis); }), g.reden);
    EXPECT_EQ(Reden([&] { GeefExclusiefVrij(basis); }), g.reden);
    EXPECT_EQ(test::ReadFileBytes(eigen), waardevol);
    EXPECT_FALSE(fs::exists(nergens));
    fs::remove(basis + g.achter);
    EXPECT_EQ(MeldGebruikerAan(basis, 7), 0) << "the guard is let go";
    EXPECT_EQ(MeldGebruikerAf(basis, 7), 0);
  }
  EXPECT_TRUE(wachttijden.empty());
}

// Another account that may not write in the folder: the refusal in Dutch.
TEST_F(LockFilesTest, ARefusedCompanionIsToldInDutch) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  const test::TDoorgangVoorAnderen doorgang;
  ::chmod(dir.path().c_str(), 0755);
  const test::TKindUitkomst kind = test::InKindProces([&] {
    if (!test::WordAnderAccount()) ::_exit(100);
    return Reden([&] { MeldGebruikerAan(basis, 1); });
  });
  ASSERT_NE(kind.exitcode, 100) << "no other account";
  EXPECT_EQ(kind.uit, "Kan bestand niet aanmaken: " + basis + "!: Toegang geweigerd.");
}

// Names come in Windows-1252; the companion files lie beside the data file
// under its UTF-8 name, and a missing accented folder is still told apart.
TEST_F(LockFilesTest, AccentedFolderNames) {
  for (const std::string map : {"Uitstel Zoë", "Büro"}) {
    SCOPED_TRACE(map);
    fs::create_directories(dir.path() / map);
    const std::string echt = dir.file(map + "/UitSchat.20");
    const std::string naam = cp::vanUtf8(echt);
    EXPECT_EQ(MeldGebruikerAan(naam, 3), lockGelukt);
    EXPECT_TRUE(fs::exists(echt + "!"));
    EXPECT_EQ(test::ReadFileBytes(echt + "#"), Slots({3}));
    EXPECT_EQ(MeldGebruikerAan(naam, 3), lockBezet);
    EXPECT_EQ(MeldGebruikerAf(naam, 3), lockGelukt);
    EXPECT_EQ(test::ReadFileBytes(echt + "#"), Slots({0}));
  }
  EXPECT_EQ(MeldGebruikerAan(cp::vanUtf8(dir.file("Geen map é/UitSchat.20")), 1), 3);
  EXPECT_TRUE(wachttijden.empty());
}

}  // namespace

// A companion that another account made for itself alone (mode 0600) is a
// permission problem, not a lock in use: said at once, naming the file,
// without waiting for the guard.
TEST_F(LockFilesTest, AnotherAccountsPrivateCompanionIsToldAtOnce) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  const test::TDoorgangVoorAnderen doorgang;
  ::chmod(dir.path().c_str(), 0777);
  for (const char* achter : {"!", "#"}) {
    SCOPED_TRACE(achter);
    fs::remove(basis + "!");
    fs::remove(basis + "#");
    test::WriteFileBytes(basis + achter, "");
    ASSERT_EQ(::chown((basis + achter).c_str(), 54322, 54322), 0);
    ASSERT_EQ(::chmod((basis + achter).c_str(), 0600), 0);
    const test::TKindUitkomst kind = test::InKindProces([&] {
      if (!test::WordAnderAccount()) ::_exit(100);
      const std::string reden = Reden([&] { MeldGebruikerAan(basis, 1); });
      return std::to_string(wachttijden.size()) + " " + reden;
    });
    ASSERT_NE(kind.exitcode, 100) << "no other account";
    EXPECT_EQ(kind.uit, "0 Kan bestand niet openen: " + basis + achter + ": Toegang geweigerd.");
  }
}

// The guard is removed and made anew while an operation holds it (a user
// cleaning up, another program). A second process that takes the new guard
// does not get in while the first is in: it waits its tries and gives 5, and
// the slots are as the first leaves them.
TEST_F(LockFilesTest, AGuardRemovedAndMadeAnewWhileHeldIsNotHeldTwice) {
  ASSERT_EQ(MeldGebruikerAan(basis, 3), 0);
  bool binnen = false;
  test::TKindUitkomst tweede;
  ZetLockWachten({[&](int ms) { wachttijden.push_back(ms); }, [] { return 499; },
                  [&] {
                    if (binnen) return;
                    binnen = true;
                    fs::remove(basis + "!");
                    test::WriteFileBytes(basis + "!", "");
                    tweede = test::InKindProces([&] {
                      binnen = true;
                      const std::uint16_t code = MeldGebruikerAan(basis, 8);
                      return std::to_string(code) + " " + std::to_string(wachttijden.size());
                    });
                  }});
  EXPECT_EQ(MeldGebruikerAan(basis, 7), 0);
  EXPECT_EQ(tweede.exitcode, 0);
  EXPECT_EQ(tweede.uit, "5 10") << "the second process held the guard while the first did";
  EXPECT_EQ(SlotInhoud(), Slots({3, 7}));
  wachttijden.clear();
  EXPECT_EQ(MeldGebruikerAan(basis, 8), 0);
  EXPECT_EQ(SlotInhoud(), Slots({3, 7, 8}));
  EXPECT_TRUE(wachttijden.empty());
}

// Another program takes the guard made anew between our open of the old
// one and our lock on it: the old file, locked, is no guard any more, so
// ours is let go and we wait for the new one; the slots are never touched
// while the other holds it.
TEST_F(LockFilesTest, AGuardReplacedBeforeItsLockIsLetGo) {
  test::WriteFileBytes(basis + "!", "");
  int fd = -1, kijken = 0;
  {
    const test::TStappen stappen([&](std::string_view stap, const std::string&, std::string_view naam) {
      // The second look at the guard's name is the one after its lock.
      if (stap != "kijk" || naam != "UitSchat.20!" || ++kijken != 2) return;
      fs::remove(basis + "!");
      fd = HoudGuardVast();
    });
    EXPECT_EQ(MeldGebruikerAan(basis, 7), 5);
  }
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(fs::exists(basis + "#") && !SlotInhoud().empty()) << "written while another held the guard";
  ::close(fd);
  EXPECT_EQ(MeldGebruikerAan(basis, 7), 0);
  EXPECT_EQ(SlotInhoud(), Slots({7}));
}
