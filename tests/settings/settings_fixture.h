#pragma once
// A clean settings world per test: own program file, Windows folder stand-in,
// mount table, and no settings folder or common file left from other tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/mounts.h"
#include "platform/program_file.h"
#include "platform/special_folders.h"
#include "support/test_env.h"
#include "tools/settings/settings.h"

namespace vyn::test {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "prog");
    std::filesystem::create_directories(dir.path() / "windows");
    platform::ZetProgrammaBestand(dir.file("prog/donavo2021"));
    platform::ZetWindowsMap(dir.file("windows"));
    wis();
    InitInstellingenStaat();
  }
  void TearDown() override {
    wis();
    platform::ZetProgrammaBestand("");
    platform::ZetWindowsMap("");
    platform::ZetMountInfoBestand("");
    ZetHoofdFormInstellingen(nullptr);
    InitInstellingenStaat();
  }
  static void wis() {
    std::filesystem::remove_all(SettingsRoot() / "home/.local/share/Korvalis");
    std::filesystem::remove_all(SettingsRoot() / "home/.config/Korvalis");
    std::filesystem::remove_all(SettingsRoot() / "etc/xdg/Korvalis");
  }
  static std::string lokaalMap() { return (SettingsRoot() / "home/.local/share/Korvalis/").string(); }
  static std::string algemeenNaam() { return (SettingsRoot() / "etc/xdg/Korvalis/Korvalis.ini").string(); }
  // Writes a file, creating its folder.
  static void schrijf(const std::string& naam, const std::string& inhoud) {
    std::filesystem::create_directories(std::filesystem::path(naam).parent_path());
    WriteFileBytes(naam, inhoud);
  }

  TempDir dir;
};

}  // namespace vyn::test
