#include "tools/files/ini_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/codepage.h"
#include "platform/file_basics.h"
#include "support/test_env.h"
#include "tools/core/errors.h"
#include "tools/files/ini_held_saves.h"

using namespace vyn;
using vyn::test::ReadFileBytes;
using vyn::test::TempDir;
using vyn::test::WriteFileBytes;

namespace {
const std::string kHandwerk =
    "; Instellingen van de maker\r\n"
    "\r\n"
    "[Algemeen]\r\n"
    "  KorvalisNetwerk.ini =  \\\\server\\share\\Korvalis\\KorvalisNetwerk.ini  \r\n"
    "CSIDL=26\r\n"
    "; Einde algemeen\r\n"
    "\r\n"
    "[Donavo2021]\r\n"
    "Kleur\t=\tW\r\n"
    "Map=C:\\Aangiften\\2021\\\r\n"
    "Titel=\"  met spaties  \"\r\n"
    "zonder isteken\r\n";
}  // namespace

TEST(IniFile, WriteOfOneKeyLeavesEveryOtherByteAlone) {
  TempDir d;
  const std::string naam = d.file("hand.ini");
  WriteFileBytes(naam, kHandwerk);
  TIniFile ini(naam);
  ini.WriteString("donavo2021", "KLEUR", "Z");
  std::string verwacht = kHandwerk;
  verwacht.replace(verwacht.find("Kleur\t=\tW"), 9, "Kleur\t=\tZ");
  EXPECT_EQ(ReadFileBytes(naam), verwacht);

  // A new key goes after the section's last key; a new section at the end.
  ini.WriteString("Algemeen", "Nieuw", "1");
  ini.WriteString("Extra", "A", "b");
  verwacht.insert(verwacht.find("; Einde algemeen"), "Nieuw=1\r\n");
  verwacht += "\r\n[Extra]\r\nA=b\r\n";
  EXPECT_EQ(ReadFileBytes(naam), verwacht);
}

TEST(IniFile, TheValueItAlreadyHoldsLeavesTheFileUntouched) {
  TempDir d;
  const std::string naam = d.file("zelfde.ini");
  WriteFileBytes(naam, kHandwerk);
  struct stat voor {};
  ::stat(naam.c_str(), &voor);
  TIniFile ini(naam);
  // Same value under another spelling of section and key: nothing is written (a
  // save goes through a new file, so the inode would change).
  ini.WriteString("DONAVO2021", "kleur", "W");
  ini.WriteInteger("Algemeen", "CSIDL", 26);
  struct stat na {};
  ::stat(naam.c_str(), &na);
  EXPECT_EQ(na.st_ino, voor.st_ino);
  EXPECT_EQ(ReadFileBytes(naam), kHandwerk);
  // An empty value for a key that is not there yet is a change.
  ini.WriteString("Donavo2021", "Leeg", "");
  EXPECT_EQ(ini.ReadString("Donavo2021", "Leeg", "x"), "");
  // A missing file is made, even for an empty value.
  TIniFile nieuw(d.file("nieuw.ini"));
  nieuw.WriteString("A", "k", "");
  EXPECT_EQ(ReadFileBytes(d.file("nieuw.ini")), "[A]\r\nk=\r\n");
}

TEST(IniFile, ReadsLikeTheProfileFunctions) {
  TempDir d;
  const std::string naam = d.file("lees.ini");
  WriteFileBytes(naam, kHandwerk + "[DONAVO2021]\r\nKleur=tweede\r\n[Leeg]\r\n");
  TIniFile ini(naam);
  struct Geval {
    const char* sectie;
    const char* sleutel;
    const char* verwacht;
  } gevallen[] = {
      {"algemeen", "korvalisnetwerk.ini", "\\\\server\\share\\Korvalis\\KorvalisNetwerk.ini"},
      {"Donavo2021", "Kleur", "W"},  // the first of two sections wins
      {"Donavo2021", "Map", "C:\\Aangiften\\2021\\"},
      {"Donavo2021", "Titel", "  met spaties  "},
      {"Donavo2021", "zonder isteken", "std"},
      {"Donavo2021", "; Einde algemeen", "std"},
      {"Ontbreekt", "Kleur", "std"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(ini.ReadString(g.sectie, g.sleutel, "std"), g.verwacht) << g.sleutel;

  std::vector<std::string> lijst{"oud"};
  ini.ReadSections(lijst);
  EXPECT_EQ(lijst, (std::vector<std::string>{"Algemeen", "Donavo2021", "Leeg"}));
  ini.ReadSection("DONAVO2021", lijst);
  EXPECT_EQ(lijst, (std::vector<std::string>{"Kleur", "Map", "Titel"}));
  EXPECT_TRUE(ini.ValueExists("algemeen", "csidl"));
  EXPECT_FALSE(ini.SectionExists("Leeg"));  // as the settings class sees it: no keys
  EXPECT_EQ(ini.ReadInteger("Algemeen", "CSIDL", 28), 26);

  TIniFile ontbreekt(d.file("nergens.ini"));
  EXPECT_EQ(ontbreekt.ReadString("A", "B", "std"), "std");
  ontbreekt.ReadSections(lijst);
  EXPECT_TRUE(lijst.empty());
}

TEST(IniFile, AccentedNamesCompareByTheWindowsTable) {
  using namespace vyn::literals;
  TempDir d;
  TIniFile ini(d.file("a.ini"));
  ini.WriteString("Één"_w, "Sleutel", "x");
  EXPECT_EQ(ini.ReadString("één"_w, "SLEUTEL", ""), "x");
}

// A value is one line of text: a line break, NUL or any other control
// character (a lone CR, an escape sequence for a terminal, a tab) is refused.
TEST(IniFile, RefusesLineBreaksNulAndOtherControlCharactersAndLeavesTheFile) {
  TempDir d;
  const std::string naam = d.file("injectie.ini");
  WriteFileBytes(naam, "[A]\r\nx=1\r\n");
  TIniFile ini(naam);
  for (std::string slecht : {std::string("a\r\n[Algemeen]\r\nCSIDL=5"), std::string("a\nb"), std::string("a\0b", 3),
                             std::string("13.2\rtouch x"), std::string("a\x1b[2Jb"), std::string("a\tb"),
                             std::string("a\x7f")}) {
    EXPECT_THROW(ini.WriteString("A", "x", slecht), EVynFouten);
    EXPECT_THROW(ini.WriteString("A", slecht, "1"), EVynFouten);
    EXPECT_THROW(ini.WriteString(slecht, "x", "1"), EVynFouten);
  }
  EXPECT_EQ(ReadFileBytes(naam), "[A]\r\nx=1\r\n");
}

TEST(IniFile, RefusesKeyNamesThatWouldNotReadBackAsThemselves) {
  TempDir d;
  const std::string naam = d.file("sleutels.ini");
  const std::string inhoud = "[A]\r\nx=1\r\n[Zoru]\r\nMap=/d\r\n";
  WriteFileBytes(naam, inhoud);
  TIniFile ini(naam);
  for (const std::string slecht : {"[Zoru]", " [Zoru]", ";x", "a=b", "=", "", "  ", " a", "a "}) {
    EXPECT_THROW(ini.WriteString("A", slecht, "1"), EVynFouten) << "\"" << slecht << "\"";
    EXPECT_EQ(ReadFileBytes(naam), inhoud) << "\"" << slecht << "\"";
  }
  EXPECT_EQ(ini.ReadString("Zoru", "Map", ""), "/d");
  // Blanks and brackets inside a name are fine.
  for (const std::string goed : {"RSS Titel", "a[1]", "x;y"}) {
    ini.WriteString("A", goed, "v");
    EXPECT_EQ(ini.ReadString("A", goed, ""), "v") << goed;
  }
}

TEST(IniFile, AByteOrderMarkIsSkippedAndKeptAndUtf16IsNotWritten) {
  TempDir d;
  const std::string utf8 = d.file("bom.ini");
  const std::string bom = "\xEF\xBB\xBF";
  WriteFileBytes(utf8, bom + "[Zoru]\r\nMap=/d\r\n");
  TIniFile ini(utf8);
  EXPECT_EQ(ini.ReadString("Zoru", "Map", ""), "/d");
  std::vector<std::string> secties;
  ini.ReadSections(secties);
  EXPECT_EQ(secties, std::vector<std::string>{"Zoru"});
  ini.WriteString("Zoru", "Map", "/e");
  ini.WriteString("Zoru", "Nieuw", "1");
  EXPECT_EQ(ReadFileBytes(utf8), bom + "[Zoru]\r\nMap=/e\r\nNieuw=1\r\n");

  // UTF-16, either byte order: read as empty, and no write spoils it.
  for (const std::string& kop : {std::string("\xFF\xFE"), std::string("\xFE\xFF")}) {
    const std::string naam = d.file("utf16.ini");
    std::string inhoud = kop;
    for (char c : std::string("[Zoru]\r\nMap=/d\r\n")) inhoud += kop[0] == '\xFF' ? std::string{c, '\0'} : std::string{'\0', c};
    WriteFileBytes(naam, inhoud);
    TIniFile u(naam);
    EXPECT_EQ(u.ReadString("Zoru", "Map", "weg"), "weg");
    try {
      u.WriteString("Zoru", "Map", "/e");
      ADD_FAILURE() << "written";
    } catch (const EVynFouten& e) {
      EXPECT_NE(std::string(e.what()).find("UTF-16"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFileBytes(naam), inhoud);
  }
}

TEST(IniFile, DeleteEraseAndUnterminatedLastLine) {
  TempDir d;
  const std::string naam = d.file("wis.ini");
  WriteFileBytes(naam, "[A]\nx=1\ny=2\n[B]\nz=3\n[a]\nw=4");
  TIniFile ini(naam);
  ini.DeleteKey("a", "X");
  EXPECT_EQ(ReadFileBytes(naam), "[A]\ny=2\n[B]\nz=3\n[a]\nw=4");
  ini.WriteString("a", "v", "5");
  EXPECT_EQ(ReadFileBytes(naam), "[A]\ny=2\nv=5\r\n[B]\nz=3\n[a]\nw=4");
  ini.WriteString("C", "k", "6");
  EXPECT_EQ(ReadFileBytes(naam), "[A]\ny=2\nv=5\r\n[B]\nz=3\n[a]\nw=4\r\n\r\n[C]\r\nk=6\r\n");
  ini.EraseSection("A");  // both sections of that name
  EXPECT_EQ(ReadFileBytes(naam), "[B]\nz=3\n[C]\r\nk=6\r\n");
  std::vector<std::string> waarden;
  ini.ReadSectionValues("b", waarden);
  EXPECT_EQ(waarden, std::vector<std::string>{"z=3"});
}

TEST(IniFile, ReadOnlyFileIsNotWrittenAndKeepsItsMode) {
  TempDir d;
  const std::string naam = d.file("ro.ini");
  WriteFileBytes(naam, "[A]\r\nx=1\r\n");
  ::chmod(naam.c_str(), 0444);
  TIniFile ini(naam);
  EXPECT_THROW(ini.WriteString("A", "x", "2"), EVynFouten);
  EXPECT_EQ(ReadFileBytes(naam), "[A]\r\nx=1\r\n");

  ::chmod(naam.c_str(), 0640);
  ini.WriteString("A", "x", "2");
  struct stat st {};
  ::stat(naam.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  TIniFile geenMap(d.file("ontbreekt/x.ini"));
  EXPECT_THROW(geenMap.WriteString("A", "x", "1"), EVynFouten);
}

TEST(IniFile, IntegerAndBooleanTexts) {
  TempDir d;
  TIniFile ini(d.file("typen.ini"));
  ini.WriteBool("S", "aan", true);
  ini.WriteInteger("S", "getal", -42);
  EXPECT_EQ(ini.ReadString("S", "aan", ""), "1");
  EXPECT_TRUE(ini.ReadBool("S", "aan", false));
  EXPECT_EQ(ini.ReadInteger("S", "getal", 0), -42);
  EXPECT_TRUE(ini.ReadBool("S", "ontbreekt", true));
  for (const char* geenGetal : {"", "12a", "1 2", "2147483648", "ja"}) {
    ini.WriteString("S", "fout", geenGetal);
    EXPECT_EQ(ini.ReadInteger("S", "fout", -1), -1) << geenGetal;
  }
  ini.WriteString("S", "grens", "-2147483648");
  EXPECT_EQ(ini.ReadInteger("S", "grens", 0), INT32_MIN);
}

TEST(IniFile, LongValuesAreCutOnReading) {
  TempDir d;
  TIniFile ini(d.file("lang.ini"));
  ini.WriteString("S", "k", std::string(3000, 'x'));
  EXPECT_EQ(ini.ReadString("S", "k", "").size(), TIniFile::MaxWaardeLengte);
}

TEST(IniFile, LinkedFileStaysALink) {
  TempDir d;
  const std::string echt = d.file("echt.ini");
  WriteFileBytes(echt, "[A]\r\nx=1\r\n");
  std::filesystem::create_symlink(echt, d.file("link.ini"));
  TIniFile(d.file("link.ini")).WriteString("A", "x", "2");
  EXPECT_TRUE(std::filesystem::is_symlink(d.file("link.ini")));
  EXPECT_EQ(ReadFileBytes(echt), "[A]\r\nx=2\r\n");
}

TEST(IniFile, AFileThatCannotBeReadIsNeverReplacedByAWrite) {
  TempDir d;
  // Too large to read: fails for every user, root included.
  const std::string naam = d.file("te-groot.ini");
  WriteFileBytes(naam, "[A]\r\nx=1\r\n");
  std::filesystem::resize_file(naam, TIniFile::MaxBestandsGrootte + 1);
  TIniFile ini(naam);
  EXPECT_EQ(ini.ReadString("A", "x", "std"), "std");
  EXPECT_THROW(ini.WriteString("A", "z", "3"), EVynFouten);
  EXPECT_THROW(ini.DeleteKey("A", "x"), EVynFouten);
  EXPECT_THROW(ini.EraseSection("A"), EVynFouten);
  EXPECT_EQ(std::filesystem::file_size(naam), TIniFile::MaxBestandsGrootte + 1);
  EXPECT_EQ(ReadFileBytes(naam).substr(0, 10), "[A]\r\nx=1\r\n");
}

// Held saves: reads of any object of that file see the changes, the disk sees
// them at BewaarNu and at the end of the outermost scope, and the file ends as
// saving every key at once would leave it. Other files are written at once.
TEST(IniFile, HeldSavesReachTheDiskOnceAndEndAsSavedOneByOne) {
  TempDir d;
  const std::string naam = d.file("lokaal.ini");
  const std::string los = d.file("los.ini");
  const std::string ander = d.file("ander.ini");
  WriteFileBytes(naam, kHandwerk);
  WriteFileBytes(los, kHandwerk);
  const auto schrijf = [](const std::string& bestand) {
    TIniFile ini(bestand);
    ini.WriteString("Donavo2021", "Kleur", "Z");
    ini.WriteString("Nieuw", "Een", "1");
    ini.DeleteKey("Donavo2021", "Map");
    ini.WriteString("Nieuw", "Twee", "2");
  };
  schrijf(los);
  std::vector<std::string> mislukt;
  {
    TIniUitstel uitstel(naam, [&](const std::string& f) { mislukt.push_back(f); });
    TIniFile ini(naam);
    ini.WriteString("Donavo2021", "Kleur", "Z");
    EXPECT_EQ(TIniFile(naam).ReadString("Donavo2021", "Kleur", ""), "Z");
    EXPECT_EQ(ReadFileBytes(naam), kHandwerk);
    uitstel.BewaarNu();
    EXPECT_EQ(TIniFile(naam).LeesTekst().bytes(), ReadFileBytes(naam));
    EXPECT_NE(ReadFileBytes(naam), kHandwerk);
    {
      TIniUitstel binnen(naam);
      TIniUitstel anderBestand(ander);
      ini.WriteString("Nieuw", "Een", "1");
      TIniFile(ander).WriteString("A", "b", "c");
      EXPECT_EQ(ReadFileBytes(ander), "[A]\r\nb=c\r\n");
    }
    ini.DeleteKey("Donavo2021", "Map");
    ini.WriteString("Nieuw", "Twee", "2");
    EXPECT_EQ(TIniFile(naam).ReadString("Nieuw", "Een", ""), "1");
    EXPECT_EQ(ini.ReadString("Donavo2021", "Map", "weg"), "weg");
    EXPECT_EQ(ReadFileBytes(naam).find("Een"), std::string::npos);
  }
  EXPECT_EQ(ReadFileBytes(naam), ReadFileBytes(los));
  EXPECT_TRUE(mislukt.empty());
  // Once the scope ended, a write goes to disk at once again.
  TIniFile(naam).WriteString("Nieuw", "Drie", "3");
  EXPECT_NE(ReadFileBytes(naam).find("Drie=3"), std::string::npos);
}

TEST(IniFile, AHeldSaveThatFailsIsReportedNotThrown) {
  TempDir d;
  const std::string naam = d.file("ontbreekt/x.ini");
  std::vector<std::string> mislukt;
  {
    TIniUitstel uitstel(naam, [&](const std::string& f) { mislukt.push_back(f); });
    TIniFile(naam).WriteString("A", "x", "1");
    EXPECT_EQ(TIniFile(naam).ReadString("A", "x", ""), "1");
  }
  EXPECT_EQ(mislukt, std::vector<std::string>{naam});
  EXPECT_EQ(TIniFile(naam).ReadString("A", "x", "leeg"), "leeg");
}

// A read of a settings file holds it for reading, so that a colleague's
// rewrite in place is never read half way: while one holds the file a read
// waits, and reads the whole file once it ends; one that goes on past the
// wait is not read at all: a value gives its default, and a change says in
// Dutch that the file is in use and writes nothing.
TEST(IniFile, AReadWaitsForARewriteInPlaceOfTheFile) {
  TempDir d;
  const std::string naam = d.file("KorvalisNetwerk.ini");
  const std::string inhoud = "[Zoru]\r\nMap=x\r\n";
  WriteFileBytes(naam, inhoud);
  const auto wachttijd = platform::ZetHerschrijfWachttijd(std::chrono::milliseconds(500));
  TIniFile ini(naam);
  // The rewrite, as a colleague's save holds the file.
  platform::TFd herschrijving(::open(naam.c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_EQ(platform::NeemHerschrijfSlot(herschrijving.fd, F_WRLCK), 0);
  EXPECT_EQ(ini.ReadString("Zoru", "Map", "standaard"), "standaard");
  try {
    ini.WriteString("Zoru", "Map", "y");
    ADD_FAILURE() << "written while in use";
  } catch (const EVynFouten& e) {
    EXPECT_EQ(std::string(e.what()),
              "Kan instellingenbestand " + naam + " niet lezen: Het bestand is in gebruik door een ander proces.");
  }
  std::thread klaar([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    herschrijving.Zet(-1);
  });
  EXPECT_EQ(ini.ReadString("Zoru", "Map", "standaard"), "x");
  klaar.join();
  EXPECT_EQ(ReadFileBytes(naam), inhoud);
  platform::ZetHerschrijfWachttijd(wachttijd);
}
