// INI files that are huge, or not files at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/odd_files.h"
#include "support/test_env.h"
#include "tools/core/errors.h"
#include "tools/files/ini_file.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// A pipe, a folder, a device or a file far too large to be settings: a read
// gives the default at once, a write is refused with the reason and writes nothing.
TEST(IniFile, SomethingOtherThanASettingsFileIsRefusedWithoutWaiting) {
  for (const test::VreemdBestand& g : test::GeenGewoneBestanden({
      {"te groot",
       [](const std::string& p) { WriteFileBytes(p, "[A]\r\nx=1\r\n" + std::string(TIniFile::MaxBestandsGrootte, ';')); },
       "Het bestand is te groot."},
       })) {
    SCOPED_TRACE(g.naam);
    TempDir d;
    const std::string naam = d.file("instellingen.ini");
    g.maak(naam);
    struct stat voor {};
    ASSERT_EQ(::lstat(naam.c_str(), &voor), 0);
    const auto begin = std::chrono::steady_clock::now();
    TIniFile ini(naam);
    EXPECT_EQ(ini.ReadString("A", "x", "std"), "std");
    std::vector<std::string> secties{"oud"};
    ini.ReadSections(secties);
    EXPECT_TRUE(secties.empty());
    try {
      ini.WriteString("A", "x", "2");
      ADD_FAILURE() << "written";
    } catch (const EVynFouten& e) {
      EXPECT_EQ(std::string(e.what()), "Kan instellingenbestand " + naam + " niet lezen: " + g.reden);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    struct stat na {};
    ASSERT_EQ(::lstat(naam.c_str(), &na), 0);
    EXPECT_EQ(na.st_ino, voor.st_ino);
    EXPECT_EQ(na.st_size, voor.st_size);
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path()), fs::directory_iterator()), 1);
  }
}

// Every call is one pass over the file: these sizes take minutes when a
// listing compares each new name with all earlier ones.
TEST(IniFile, ManySectionsAndKeysAreListedOnceEachInFileOrder) {
  TempDir d;
  const std::string naam = d.file("groot.ini");
  constexpr int AantalSecties = 100000, AantalSleutels = 40000;
  std::string bytes;
  for (int i = 0; i < AantalSecties; ++i) bytes += "[Sectie" + std::to_string(i) + "]\r\nk=v\r\n";
  bytes += "[sectie0]\r\n[Veel]\r\n";  // the same name again in other case: listed once
  for (int i = 0; i < AantalSleutels; ++i) bytes += "Sleutel" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  bytes += "SLEUTEL0=dubbel\r\n";
  WriteFileBytes(naam, bytes);

  TIniFile ini(naam);
  std::vector<std::string> lijst;
  ini.ReadSections(lijst);
  ASSERT_EQ(lijst.size(), static_cast<std::size_t>(AantalSecties) + 1);
  EXPECT_EQ(lijst.front(), "Sectie0");
  EXPECT_EQ(lijst[99999], "Sectie99999");
  EXPECT_EQ(lijst.back(), "Veel");

  EXPECT_TRUE(ini.SectionExists("veel"));
  EXPECT_TRUE(ini.ValueExists("Veel", "sleutel39999"));
  ini.ReadSection("Veel", lijst);
  ASSERT_EQ(lijst.size(), static_cast<std::size_t>(AantalSleutels));
  EXPECT_EQ(ini.ReadString("Veel", "SLEUTEL0", ""), "0");

  // Erasing a name that occurs many times takes all of them in one pass.
  std::string dubbel;
  for (int i = 0; i < 20000; ++i) dubbel += "[D]\r\nx=" + std::to_string(i) + "\r\n[Blijft" + std::to_string(i) + "]\r\n";
  WriteFileBytes(naam, dubbel);
  ini.EraseSection("d");
  ini.ReadSections(lijst);
  EXPECT_EQ(lijst.size(), 20000u);
  EXPECT_EQ(ReadFileBytes(naam).find("[D]"), std::string::npos);
}

}  // namespace
}  // namespace vyn
