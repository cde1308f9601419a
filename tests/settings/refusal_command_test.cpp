// The command a refusal of the personal settings folder shows is the one
// that mends it, whatever the folder's name holds, and works as the user
// copies it from the message; where no command can mend it from here, the
// message says what is wrong instead.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "settings_fixture.h"
#include "support/child_process.h"
#include "support/shell_command.h"
#include "tools/settings/settings.h"

using namespace vyn;

namespace {

class Weigering : public vyn::test::SettingsTest {};

// A folder name that a shell reads as more than a name: a space, quotes, a
// command substitution, backquotes and a line break.
const std::string kNaam = "map $(touch x) x 'a' \"b\" `touch y`\nz";

// A file system of the test's own at pad (tmpfs), to be made read-only or to
// hold a folder nobody may change; unmounted with the object. Needs root.
class TEigenSchijf {
 public:
  explicit TEigenSchijf(const std::string& pad) : pad_(pad) {
    std::filesystem::create_directories(pad);
    klaar_ = ::mount("vyntest", pad.c_str(), "tmpfs", 0, "mode=0711,size=1m") == 0;
  }
  ~TEigenSchijf() {
    if (klaar_) ::umount2(pad_.c_str(), MNT_DETACH);
  }
  TEigenSchijf(const TEigenSchijf&) = delete;
  TEigenSchijf& operator=(const TEigenSchijf&) = delete;
  bool Klaar() const { return klaar_; }
  bool AlleenLezen() const { return ::mount(nullptr, pad_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

 private:
  std::string pad_;
  bool klaar_ = false;
};

// The folder at pad may not be changed by anyone, root included.
bool Onveranderlijk(const std::string& pad) {
  const int fd = ::open(pad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int vlaggen = 0;
  const bool gedaan = ::ioctl(fd, FS_IOC_GETFLAGS, &vlaggen) == 0 &&
                      (vlaggen |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &vlaggen) == 0);
  ::close(fd);
  return gedaan;
}

// The message as the message box shows it: every line break as one.
std::vector<std::string> Regels(const std::string& melding) {
  std::string s = cp::naarUtf8(melding);
  for (const char* van : {"\r\n", "\n\r", "\r"}) {
    for (std::size_t p; (p = s.find(van)) != std::string::npos;) s.replace(p, std::string(van).size(), "\n");
  }
  std::vector<std::string> regels;
  std::size_t begin = 0;
  for (std::size_t eind; (eind = s.find('\n', begin)) != std::string::npos; begin = eind + 1)
    regels.push_back(s.substr(begin, eind - begin));
  regels.push_back(s.substr(begin));
  return regels;
}

bool IsOpdracht(const std::string& regel) {
  for (const char* begin : {"chmod ", "chown ", "chgrp ", "setfacl ", "chattr "})
    if (regel.rfind(begin, 0) == 0) return true;
  return false;
}

// The command as the user copies it: the line that starts it, through the
// lines its folder's name runs on, up to the sentence after it. Empty when
// the message shows none.
std::string GekopieerdeOpdracht(const std::vector<std::string>& regels) {
  std::size_t i = 0;
  while (i < regels.size() && !IsOpdracht(regels[i])) ++i;
  std::string opdracht;
  for (std::size_t j = i; j < regels.size() && regels[j].rfind("Het programma werkt", 0) != 0; ++j)
    opdracht += (j == i ? "" : "\n") + regels[j];
  return opdracht;
}

}  // namespace

// Every kind of refusal, in or under a folder whose name holds what a shell
// would run: the command shown, copied as the user copies it and run by a
// shell as the account it is meant for (the administrator, or the folder's
// owner), runs nothing else, mends what it names, and the next start uses
// the folder. Where the folder's rights cannot be changed (a read-only file
// system, a folder nobody may change) no command is shown, and the message
// says why. Root makes the other accounts' folders and the file systems;
// without root only our own folder that others may write in is tried.
TEST_F(Weigering, TheCommandShownMendsTheFolderAsCopied) {
  const bool root = ::geteuid() == 0;
  const uid_t ander = vyn::test::AnderAccount;
  struct Geval {
    const char* naam;
    bool alsGebruiker;   // judged by an account other than root, which owns its folder
    bool doorBeheerder;  // the command is run by root, else by the folder's owner
    // Makes the folders below basis; returns the data home. genoemd: the folder the message names.
    std::function<std::string(const std::string& basis, uid_t wie, std::string& genoemd)> maak;
    bool alleenLezen;     // on a file system of the test's own, made read-only before the start
    bool onveranderlijk;  // on a file system of the test's own; genoemd may not be changed
    const char* opdracht;  // how the command begins; nullptr: none is shown
    const char* oorzaak;   // what the message says instead of a command
    std::function<bool(const struct stat&, uid_t wie)> hersteld;  // genoemd as the command leaves it
  };
  auto map = [](const std::string& pad, uid_t eigenaar, gid_t groep, mode_t modus) {
    ASSERT_EQ(::mkdir(pad.c_str(), 0700), 0) << pad;
    ASSERT_EQ(::chown(pad.c_str(), eigenaar, groep), 0) << pad;
    ASSERT_EQ(::chmod(pad.c_str(), modus), 0) << pad;
  };
  // A share of the office's group without the sticky bit, and our data home in it.
  const auto share = [&](const std::string& basis, uid_t, std::string& genoemd) {
    genoemd = basis + "/" + kNaam;
    map(genoemd, 0, ander, 02770);
    map(genoemd + "/jan-data", 0, 0, 0700);
    return genoemd + "/jan-data";
  };
  // Our settings folder, open to a group that is not ours alone.
  const auto groepsMap = [&](const std::string& basis, uid_t, std::string& genoemd) {
    map(basis + "/" + kNaam, 0, 0, 0700);
    genoemd = basis + "/" + kNaam + "/Korvalis";
    map(genoemd, 0, ander, 0770);
    return basis + "/" + kNaam;
  };
  const Geval gevallen[] = {
      {"a share without the sticky bit", false, true, share, false, false, "chmod +t ", nullptr,
       [](const struct stat& st, uid_t) { return (st.st_mode & S_ISVTX) != 0; }},
      {"a data home of another account's", false, true,
       [&](const std::string& basis, uid_t, std::string& genoemd) {
         genoemd = basis + "/" + kNaam;
         map(genoemd, ander, ander, 0700);
         return genoemd;
       },
       false, false, "chown ", nullptr, [](const struct stat& st, uid_t wie) { return st.st_uid == wie; }},
      {"a settings folder of root's", true, true,
       [&](const std::string& basis, uid_t wie, std::string& genoemd) {
         map(basis + "/" + kNaam, wie, wie, 0700);
         genoemd = basis + "/" + kNaam + "/Korvalis";
         map(genoemd, 0, 0, 0700);
         return basis + "/" + kNaam;
       },
       false, false, "chown ", nullptr, [](const struct stat& st, uid_t wie) { return st.st_uid == wie; }},
      {"a data home of our own that others may write in", true, false,
       [&](const std::string& basis, uid_t wie, std::string& genoemd) {
         genoemd = basis + "/" + kNaam;
         map(genoemd, wie, wie, 0777);
         return genoemd;
       },
       false, false, "chmod g-w,o-w ", nullptr, [](const struct stat& st, uid_t) { return (st.st_mode & 022) == 0; }},
      {"our settings folder open to a group, on a read-only file system", false, true, groepsMap, true, false, nullptr,
       "alleen-lezen", {}},
      {"a share without the sticky bit, on a read-only file system", false, true, share, true, false, nullptr,
       "alleen-lezen", {}},
      {"our settings folder open to a group, which nobody may change", false, true, groepsMap, false, true, nullptr,
       "beveiligd", {}},
  };
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ASSERT_EQ(::chmod(d.path().c_str(), 0711), 0);
  // Where the command runs: what it would make of a name it runs lands here.
  const std::string leeg = d.file("leeg");
  ASSERT_EQ(::mkdir(leeg.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(leeg.c_str(), 0777), 0);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    if (!root && (!g.alsGebruiker || g.doorBeheerder)) {
      std::printf("skipped without root: %s\n", g.naam);
      continue;
    }
    // As root, the other account is the user whose folder it is; else we are.
    const bool alsAnder = root && g.alsGebruiker;
    const uid_t wie = alsAnder ? ander : ::geteuid();
    const std::string basis = d.file("geval" + std::to_string(&g - gevallen));
    std::unique_ptr<TEigenSchijf> schijf;
    if (g.alleenLezen || g.onveranderlijk) {
      schijf = std::make_unique<TEigenSchijf>(basis);
      if (!schijf->Klaar()) {
        std::printf("skipped, no file system of its own could be mounted: %s\n", g.naam);
        continue;
      }
    } else {
      ASSERT_EQ(::mkdir(basis.c_str(), 0711), 0);
      ASSERT_EQ(::chmod(basis.c_str(), 0711), 0);
    }
    std::string genoemd;
    const std::string thuis = g.maak(basis, wie, genoemd);
    if (::testing::Test::HasFatalFailure()) return;
    if (g.onveranderlijk && !Onveranderlijk(genoemd)) {
      std::printf("skipped, the file system keeps no unchangeable folders: %s\n", g.naam);
      continue;
    }
    if (g.alleenLezen) ASSERT_TRUE(schijf->AlleenLezen());
    // A start: "used" or "refused", and the message.
    auto start = [&]() {
      return vyn::test::InKindProces([&]() -> std::string {
        if (alsAnder && !vyn::test::WordAnderAccount()) return "no account";
        setenv("XDG_DATA_HOME", thuis.c_str(), 1);
        InitInstellingenStaat();
        return std::string(InstellingenMapGeweigerd() ? "refused|" : "used|") + InstellingenMapMelding();
      });
    };
    const vyn::test::TKindUitkomst voor = start();
    ASSERT_EQ(voor.exitcode, 0) << voor.uit;
    ASSERT_EQ(voor.uit.rfind("refused|", 0), 0u) << voor.uit;
    const std::string melding = voor.uit.substr(8);
    const std::vector<std::string> regels = Regels(melding);
    const std::string opdracht = GekopieerdeOpdracht(regels);
    EXPECT_NE(cp::naarUtf8(melding).find(genoemd), std::string::npos) << "names the folder\n" << melding;
    EXPECT_EQ(regels.back(),
              "Het programma werkt met de standaardinstellingen; in die map worden geen instellingen gelezen of "
              "geschreven.")
        << melding;
    if (!g.opdracht) {
      EXPECT_EQ(opdracht, "") << "a command where none can mend it\n" << melding;
      EXPECT_EQ(cp::naarUtf8(melding).find("chmod"), std::string::npos) << melding;
      EXPECT_NE(cp::naarUtf8(melding).find(g.oorzaak), std::string::npos) << melding;
      continue;
    }
    if (opdracht.rfind(g.opdracht, 0) != 0) {
      ADD_FAILURE() << "no command on a line of its own\n" << melding;
      continue;
    }
    // The sentence before it leads up to it.
    const auto eerste = std::find_if(regels.begin(), regels.end(), IsOpdracht);
    EXPECT_TRUE(eerste != regels.begin() && eerste[-1].ends_with(":")) << melding;
    const vyn::test::TShellUitkomst u = vyn::test::InShell("/bin/sh", opdracht, leeg, [&] {
      return g.doorBeheerder || !alsAnder || vyn::test::WordAnderAccount();
    });
    EXPECT_EQ(u.exitcode, 0) << opdracht;
    EXPECT_TRUE(std::filesystem::is_empty(leeg)) << "the command ran something else: " << opdracht;
    std::filesystem::remove_all(leeg + "/x");
    std::filesystem::remove_all(leeg + "/y");
    struct stat st {};
    ASSERT_EQ(::lstat(genoemd.c_str(), &st), 0);
    EXPECT_TRUE(g.hersteld(st, wie)) << "not mended by: " << opdracht;
    const vyn::test::TKindUitkomst na = start();
    EXPECT_EQ(na.uit, "used|") << "after: " << opdracht;
  }
}
