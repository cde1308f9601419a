#include "platform/special_folders.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace vyn::platform;

namespace {

// Sets an environment variable for the test's life; without a value, unsets it.
class TijdelijkeVariabele {
 public:
  TijdelijkeVariabele(const char* naam, const std::string& waarde) : TijdelijkeVariabele(naam) {
    ::setenv(naam, waarde.c_str(), 1);
  }
  explicit TijdelijkeVariabele(const char* naam) : naam_(naam) {
    const char* oud = std::getenv(naam);
    had_ = oud != nullptr;
    if (oud) oud_ = oud;
    ::unsetenv(naam);
  }
  ~TijdelijkeVariabele() {
    if (had_) ::setenv(naam_, oud_.c_str(), 1);
    else ::unsetenv(naam_);
  }

 private:
  const char* naam_;
  std::string oud_;
  bool had_ = false;
};

}  // namespace

// A home or data folder whose name Windows-1252 cannot hold is named, as the
// system names it; the program must not start under it.
TEST(SpecialeMappen, AFolderWhoseNameCannotBeHeldIsNamed) {
  EXPECT_EQ(OnhoudbareMap(), "");
  {
    TijdelijkeVariabele data("XDG_DATA_HOME", "/tmp/Łukasz/.local/share");
    EXPECT_EQ(OnhoudbareMap(), "/tmp/Łukasz/.local/share");
  }
  TijdelijkeVariabele home("HOME", "/home/Łukasz");
  EXPECT_EQ(OnhoudbareMap(), "/home/Łukasz");
  TijdelijkeVariabele zoe("HOME", "/home/Zoë");
  EXPECT_EQ(OnhoudbareMap(), "");
}

namespace {

std::string thuisVolgensDatabase() {
  std::vector<char> buf(1 << 16);
  passwd pw {};
  passwd* uit = nullptr;
  return ::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &uit) == 0 && uit ? uit->pw_dir : "";
}

}  // namespace

// Without a usable HOME (unset, empty, the root, not absolute) the home comes
// from the user database, as the desktop libraries take it; nothing is put
// at the root of the file system.
TEST(SpecialeMappen, WithoutAHomeVariableTheHomeComesFromTheUserDatabase) {
  const std::string thuis = thuisVolgensDatabase();
  ASSERT_GT(thuis.size(), 1u);
  TijdelijkeVariabele config("XDG_CONFIG_HOME"), data("XDG_DATA_HOME"), documenten("XDG_DOCUMENTS_DIR");
  struct Geval {
    const char* wat;
    bool gezet;
    const char* waarde;
  };
  // The root spelled otherwise is the root all the same.
  for (const Geval& g : {Geval{"unset", false, ""}, Geval{"empty", true, ""}, Geval{"the root", true, "/"},
                         Geval{"relative", true, "thuis"}, Geval{"/.", true, "/."}, Geval{"/..", true, "/.."},
                         Geval{"/tmp/..", true, "/tmp/.."}, Geval{"//./", true, "//./"}}) {
    SCOPED_TRACE(g.wat);
    TijdelijkeVariabele home("HOME");
    if (g.gezet) ::setenv("HOME", g.waarde, 1);
    EXPECT_EQ(SpecialeMap(CSIDL_LOCAL_APPDATA), thuis + "/.local/share");
    EXPECT_EQ(SpecialeMap(CSIDL_APPDATA), thuis + "/.config");
    for (const int map : {CSIDL_PERSONAL, CSIDL_DESKTOPDIRECTORY})
      EXPECT_EQ(SpecialeMap(map).rfind(thuis + "/", 0), 0u) << SpecialeMap(map);
    // At the start the program sets HOME so, for the libraries below it too.
    EXPECT_EQ(ZorgVoorThuismap(), "");
    EXPECT_EQ(std::string(std::getenv("HOME")), thuis);
  }
  TijdelijkeVariabele home("HOME", "/ergens/thuis");
  EXPECT_EQ(ZorgVoorThuismap(), "");
  EXPECT_EQ(std::string(std::getenv("HOME")), "/ergens/thuis") << "a usable HOME stays as it is";
}

// An account without an entry in the user database and without HOME (or with
// the root for HOME) has no home: the program must not start, and says why in Dutch.
TEST(SpecialeMappen, WithoutAnyHomeTheProgramIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // An account nobody has.
    if (::setresgid(54321, 54321, 54321) != 0 || ::setresuid(54321, 54321, 54321) != 0) ::_exit(10);
    if (::getpwuid(54321) != nullptr) ::_exit(11);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    // Unset, or the root by any spelling.
    for (const char* thuis : {static_cast<const char*>(nullptr), "/.", "/..", "/tmp/..", "//./"}) {
      if (thuis) ::setenv("HOME", thuis, 1);
      else ::unsetenv("HOME");
      const std::string reden = ZorgVoorThuismap();
      if (reden.find("thuismap") == std::string::npos) ::_exit(12);
      if (thuis ? std::string(std::getenv("HOME")) != thuis : std::getenv("HOME") != nullptr) ::_exit(13);
      if (!SpecialeMap(CSIDL_LOCAL_APPDATA).empty() || !SpecialeMap(CSIDL_APPDATA).empty()) ::_exit(14);
      if (!SpecialeMap(CSIDL_PERSONAL).empty()) ::_exit(15);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no other account, 11: it has an entry, 12: no reason, 13: HOME set, "
                                        "14/15: a folder without a home";
}
