#include "platform/special_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace vyn::platform;

namespace {

// Sets an environment variable for the test's life.
class TijdelijkeVariabele {
 public:
  TijdelijkeVariabele(const char* naam, const std::string& waarde) : naam_(naam) {
    const char* oud = std::getenv(naam);
    had_ = oud != nullptr;
    if (oud) oud_ = oud;
    ::setenv(naam, waarde.c_str(), 1);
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
