#include "tools/files/ini_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_basics.h"
#include "platform/file_io.h"
#include "platform/shared_file.h"
#include "platform/shared_folder.h"
#include "support/child_process.h"
#include "support/layer_steps.h"
#include "support/report_recorder.h"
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

// An earlier version, killed while it rewrote a file in place, could leave
// NUL bytes after the settings: they read as nothing, and the next change
// leaves the file without them.
TEST(IniFile, NulBytesAtTheEndOfAFileReadAsNothingAndGoAtTheNextChange) {
  TempDir d;
  const std::string naam = d.file("KorvalisNetwerk.ini");
  WriteFileBytes(naam, "[Algemeen]\r\nCSIDL=26" + std::string(37, '\0'));
  TIniFile ini(naam);
  EXPECT_EQ(ini.ReadString("Algemeen", "CSIDL", ""), "26");
  EXPECT_EQ(ini.ReadInteger("Algemeen", "CSIDL", 28), 26);
  ini.WriteString("Algemeen", "Nieuw", "1");
  EXPECT_EQ(ReadFileBytes(naam), "[Algemeen]\r\nCSIDL=26\r\nNieuw=1\r\n");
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

// A colleague who holds the office's file (a rewrite of theirs that hangs)
// delays the reads of it once, by about a second: every read gives the
// file's values, never the defaults, and a change waits its bounded time and
// says in Dutch that the file is in use, writing nothing. Where the file
// keeps changing under the hold, so that no two reads agree, a read gives
// what this run last read of it (else nothing) and hands that on to be told,
// once a file; it reports nothing itself.
TEST(IniFile, AColleaguesHoldDelaysTheReadsOfAFileOnceAndNeverChangesWhatTheyGive) {
  TempDir d;
  test::ScopedReportRecorder meldingen;
  std::vector<TIniMelding> gemeld;
  const TIniMeldingOntvanger vorigeOntvanger =
      ZetIniMeldingOntvanger([&](const TIniMelding& m) { gemeld.push_back(m); });
  const auto wachttijd = platform::ZetHerschrijfWachttijd(std::chrono::milliseconds(300));
  int wachten = 0;
  std::function<void()> bijLezen;  // before each read without the hold
  const auto vorigeStap = platform::ZetGedeeldLezenStap([&](std::string_view stap, const platform::TPlek&) {
    if (stap == "wacht") ++wachten;
    if (stap == "lees" && bijLezen) bijLezen();
  });
  const std::string naam = d.file("KorvalisNetwerk.ini"), nieuw = d.file("Nieuw.ini");
  const std::string inhoud = "[Zoru]\r\nMap=x\r\n";
  WriteFileBytes(naam, inhoud);
  WriteFileBytes(nieuw, inhoud);
  TIniFile ini(naam);
  EXPECT_EQ(ini.ReadString("Zoru", "Map", "standaard"), "x");
  // The colleague's hold, as a rewrite in place holds the file.
  platform::TFd herschrijving(::open(naam.c_str(), O_RDWR | O_CLOEXEC));
  platform::TFd herschrijvingNieuw(::open(nieuw.c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_EQ(platform::NeemHerschrijfSlot(herschrijving.fd, F_WRLCK), 0);
  ASSERT_EQ(platform::NeemHerschrijfSlot(herschrijvingNieuw.fd, F_WRLCK), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ini.ReadString("Zoru", "Map", "standaard"), "x") << i;
  EXPECT_EQ(wachten, 1);
  try {
    ini.WriteString("Zoru", "Map", "y");
    ADD_FAILURE() << "written while in use";
  } catch (const EVynFouten& e) {
    EXPECT_EQ(std::string(e.what()),
              "Kan instellingenbestand " + naam + " niet schrijven: Het bestand is in gebruik door een ander proces.");
  }
  EXPECT_EQ(ReadFileBytes(naam), inhoud);
  EXPECT_TRUE(gemeld.empty());

  int versie = 0;
  bijLezen = [&] {
    const std::string v = "[Zoru]\r\nMap=" + std::to_string(++versie) + "\r\n";
    ASSERT_EQ(::pwrite(herschrijving.fd, v.data(), v.size(), 0), static_cast<ssize_t>(v.size()));
    ASSERT_EQ(::pwrite(herschrijvingNieuw.fd, v.data(), v.size(), 0), static_cast<ssize_t>(v.size()));
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ini.ReadString("Zoru", "Map", "standaard"), "x") << i;
    EXPECT_EQ(TIniFile(nieuw).ReadString("Zoru", "Map", "standaard"), "standaard") << i;
  }
  EXPECT_EQ(wachten, 2);  // the first read of the other file
  ASSERT_EQ(gemeld.size(), 2u);
  for (const auto& [r, bestand] : {std::pair{0, naam}, std::pair{1, nieuw}}) {
    EXPECT_EQ(gemeld[r].soort, TIniMelding::ESoort::Onleesbaar);
    EXPECT_EQ(gemeld[r].bestand, bestand);
    EXPECT_EQ(gemeld[r].fout, platform::FoutInGebruik);
  }
  EXPECT_TRUE(meldingen->rapporten.empty());
  ZetIniMeldingOntvanger(vorigeOntvanger);
  platform::ZetGedeeldLezenStap(vorigeStap);
  platform::ZetHerschrijfWachttijd(wachttijd);
}

namespace {

// A colleague: a child process as another account of the office group,
// started at once and answering with text.
struct TCollega {
  pid_t pid = -1;
  int antwoord = -1;
};

// start: the pipe whose closing lets every colleague go.
TCollega StartCollega(uid_t wie, gid_t kantoor, const int start[2], const std::function<std::string()>& werk) {
  int pijp[2];
  if (::pipe(pijp) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pijp[0]);
    ::close(start[1]);
    if (::setgroups(1, &kantoor) != 0 || !test::WordAnderAccount(wie)) ::_exit(100);
    char c;
    if (::read(start[0], &c, 1) < 0) ::_exit(101);
    const std::string uit = werk();
    (void)!::write(pijp[1], uit.data(), uit.size());
    ::_exit(0);
  }
  ::close(pijp[1]);
  return {pid, pijp[0]};
}

std::string Antwoord(TCollega& c) {
  std::string uit;
  if (const int code = test::LeesEnWachtOpKind(c.pid, c.antwoord, uit); code != 0)
    uit += " (ended with " + std::to_string(code) + ")";
  return uit;
}

}  // namespace

// Two colleagues each write a key of their own into the office's settings
// file, 200 times at once: rewritten in place (a folder only root writes, the
// file the office group's) and by rename (the office's group share). Each
// reads its key back after every write: no change of one is ever undone by
// the other, and the file ends with both last values. Needs root: the
// colleagues are two other accounts.
TEST(IniFile, TwoColleaguesWritingAtOnceNeverUndoEachOthersChanges) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  constexpr gid_t kantoor = test::AnderAccount;
  const uid_t collegas[] = {test::AnderAccount, test::AnderAccount + 1};
  struct Geval {
    const char* naam;
    mode_t mapModus;
    bool inPlaats;
  };
  const Geval gevallen[] = {
      {"in place: a folder only root writes", 0755, true},
      {"by rename: the office's group share", 02770, false},
  };
  TempDir d;
  const test::TDoorgangVoorAnderen doorgang;
  ::chmod(d.path().c_str(), 0711);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file("kantoor-" + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0700), 0);
    ASSERT_EQ(::chown(map.c_str(), 0, kantoor), 0);
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    const std::string naam = map + "/KorvalisNetwerk.ini";
    WriteFileBytes(naam, "[Algemeen]\r\nCSIDL=26\r\n");
    ASSERT_EQ(::chown(naam.c_str(), 0, kantoor), 0);
    ASSERT_EQ(::chmod(naam.c_str(), 0664), 0);
    struct stat voor {};
    ASSERT_EQ(::stat(naam.c_str(), &voor), 0);

    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<TCollega> schrijvers;
    for (const uid_t wie : collegas)
      schrijvers.push_back(StartCollega(wie, kantoor, start, [&, wie]() -> std::string {
        const std::string sleutel = "Collega" + std::to_string(wie);
        TIniFile ini(naam);
        int ongedaan = 0;
        for (int i = 0; i < 200; ++i) {
          try {
            ini.WriteString("Kantoor", sleutel, std::to_string(i));
          } catch (const EVynFouten& e) {
            return "write " + std::to_string(i) + ": " + e.what();
          }
          if (ini.ReadString("Kantoor", sleutel, "") != std::to_string(i)) ++ongedaan;
        }
        return std::to_string(ongedaan) + " undone";
      }));
    ::close(start[0]);
    ::close(start[1]);  // both go
    for (TCollega& c : schrijvers) EXPECT_EQ(Antwoord(c), "0 undone");

    TIniFile ini(naam);
    for (const uid_t wie : collegas)
      EXPECT_EQ(ini.ReadString("Kantoor", "Collega" + std::to_string(wie), ""), "199") << wie;
    EXPECT_EQ(ini.ReadString("Algemeen", "CSIDL", ""), "26");
    EXPECT_EQ(ReadFileBytes(naam).find('\0'), std::string::npos);
    struct stat na {};
    ASSERT_EQ(::stat(naam.c_str(), &na), 0);
    if (g.inPlaats) EXPECT_EQ(na.st_ino, voor.st_ino);
  }
}

// An existing settings file that cannot be read (no right to it, a disk or
// network failure, no descriptor left) reads as the last version this run
// read or wrote of it, and a file this run never read as empty; each is
// handed on to be told once a run, naming the file and the reason.
TEST(IniFile, AFileThatCannotBeReadGivesItsLastVersionAndIsToldOnce) {
  TempDir d;
  std::vector<TIniMelding> gemeld;
  const TIniMeldingOntvanger vorige = ZetIniMeldingOntvanger([&](const TIniMelding& m) { gemeld.push_back(m); });
  for (const int fout : {EACCES, EIO, ESTALE, EMFILE}) {
    SCOPED_TRACE(platform::SysteemFoutTekst(fout));
    gemeld.clear();
    const std::string naam = d.file("KorvalisNetwerk-" + std::to_string(fout) + ".ini");
    const std::string nooitGelezen = d.file("Ander-" + std::to_string(fout) + ".ini");
    WriteFileBytes(naam, "[Algemeen]\r\nCSIDL=26\r\n");
    WriteFileBytes(nooitGelezen, "[A]\r\nx=1\r\n");
    TIniFile ini(naam);
    EXPECT_EQ(ini.ReadString("Algemeen", "CSIDL", "28"), "26");
    // What a change writes counts as read.
    ini.WriteString("Algemeen", "Nieuw", "1");
    {
      const test::TStapFout faalt([&](std::string_view stap, const std::string& map, std::string_view n) {
        const std::string pad = map + std::string(n);
        return stap == "open" && (pad == naam || pad == nooitGelezen) ? fout : 0;
      });
      for (int keer = 0; keer < 3; ++keer) {
        EXPECT_EQ(ini.ReadString("Algemeen", "CSIDL", "28"), "26");
        EXPECT_EQ(ini.ReadString("Algemeen", "Nieuw", "0"), "1");
        EXPECT_EQ(TIniFile(nooitGelezen).ReadString("A", "x", "standaard"), "standaard");
      }
    }
    ASSERT_EQ(gemeld.size(), 2u);
    for (const auto& [i, bestand] : {std::pair{0, naam}, std::pair{1, nooitGelezen}}) {
      EXPECT_EQ(gemeld[i].soort, TIniMelding::ESoort::Onleesbaar);
      EXPECT_EQ(gemeld[i].bestand, bestand);
      EXPECT_EQ(gemeld[i].fout, fout);
    }
  }
  // The office's file that an account outside the office may not read (root's, 0600).
  if (::geteuid() == 0) {
    const test::TDoorgangVoorAnderen doorgang;
    ::chmod(d.path().c_str(), 0711);
    const std::string naam = d.file("KorvalisNetwerk.ini");
    WriteFileBytes(naam, "[Algemeen]\r\nCSIDL=26\r\n");
    ASSERT_EQ(::chmod(naam.c_str(), 0600), 0);
    const test::TKindUitkomst kind = test::InKindProces([&]() -> std::string {
      if (!test::WordAnderAccount()) return "no other account";
      std::vector<TIniMelding> inKind;
      ZetIniMeldingOntvanger([&](const TIniMelding& m) { inKind.push_back(m); });
      std::string uit;
      for (int keer = 0; keer < 2; ++keer) uit += TIniFile(naam).ReadString("Algemeen", "CSIDL", "28") + " ";
      for (const TIniMelding& m : inKind) uit += m.bestand + ": " + platform::SysteemFoutTekst(m.fout);
      return uit;
    });
    EXPECT_EQ(kind.uit, "28 28 " + naam + ": Toegang geweigerd.");
  }
  ZetIniMeldingOntvanger(vorige);
}

// The changes held by TIniUitstel are applied at the save to the file as it
// is then: a change made meanwhile by another program (the same account's
// second workstation) stands, and reads in the meantime see both.
TEST(IniFile, HeldChangesGoOverTheFileAsItIsAtTheSave) {
  TempDir d;
  const std::string naam = d.file("KorvalisLokaal.ini");
  WriteFileBytes(naam, "[A]\r\nx=1\r\n");
  {
    TIniUitstel uitstel(naam);
    TIniFile ini(naam);
    ini.WriteString("A", "Hier", "1");
    ini.DeleteKey("A", "x");
    // Elsewhere, not through this run's hold.
    WriteFileBytes(naam, "[A]\r\nx=1\r\nDaar=2\r\n");
    EXPECT_EQ(ini.ReadString("A", "Daar", ""), "2");
    EXPECT_EQ(ini.ReadString("A", "Hier", ""), "1");
    EXPECT_EQ(ini.ReadString("A", "x", "weg"), "weg");
    EXPECT_EQ(ReadFileBytes(naam), "[A]\r\nx=1\r\nDaar=2\r\n") << "saved before the end of the hold";
  }
  EXPECT_EQ(ReadFileBytes(naam), "[A]\r\nDaar=2\r\nHier=1\r\n");
}

// Where the file system keeps no locks, a settings file is read and changed
// without a hold, and that is handed on to be told once a run for the file.
TEST(IniFile, AFileWithoutLocksIsToldOnce) {
  TempDir d;
  std::vector<TIniMelding> gemeld;
  const TIniMeldingOntvanger vorige = ZetIniMeldingOntvanger([&](const TIniMelding& m) { gemeld.push_back(m); });
  const bool vorigeSloten = platform::ZetZonderSloten(true);
  const std::string naam = d.file("KorvalisNetwerk.ini");
  WriteFileBytes(naam, "[A]\r\nx=1\r\n");
  TIniFile ini(naam);
  EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
  ini.WriteString("A", "y", "2");
  EXPECT_EQ(ini.ReadString("A", "y", ""), "2");
  platform::ZetZonderSloten(vorigeSloten);
  ASSERT_EQ(gemeld.size(), 1u);
  EXPECT_EQ(gemeld[0].soort, TIniMelding::ESoort::ZonderSlot);
  EXPECT_EQ(gemeld[0].bestand, naam);
  ZetIniMeldingOntvanger(vorige);
}

// Two programs of one account (two workstations, or the program beside the
// sending module's installer) each write a key of their own into one file,
// 200 times at once, by rename and, where the folder refuses a new file, in
// place; each reads its key straight back after every write: no change of
// one is ever undone by the other, and a read never gives less than what
// the program itself last wrote.
TEST(IniFile, TwoProgramsOfOneAccountWritingAtOnceNeverUndoEachOthersChanges) {
  struct Geval {
    const char* naam;
    mode_t mapModus;
  };
  const Geval gevallen[] = {{"by rename", 0700}, {"in place: the folder refuses a new file", 0500}};
  TempDir d;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = d.file("map-" + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0700), 0);
    const std::string naam = map + "/KorvalisLokaal.ini";
    WriteFileBytes(naam, "[Algemeen]\r\nCSIDL=26\r\n");
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<TCollega> schrijvers;
    for (const int wie : {1, 2}) {
      int pijp[2];
      ASSERT_EQ(::pipe(pijp), 0);
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(pijp[0]);
        ::close(start[1]);
        // Root without its powers: the folder's mode binds it too.
        if (::geteuid() == 0 && !test::ZonderRootRechten()) ::_exit(100);
        char c;
        if (::read(start[0], &c, 1) < 0) ::_exit(101);
        const std::string sleutel = "Programma" + std::to_string(wie);
        TIniFile ini(naam);
        int ongedaan = 0;
        std::string uit;
        for (int i = 0; i < 200 && uit.empty(); ++i) {
          try {
            ini.WriteString("Werkplek", sleutel, std::to_string(i));
            if (ini.ReadString("Werkplek", sleutel, "") != std::to_string(i)) ++ongedaan;
          } catch (const EVynFouten& e) {
            uit = "write " + std::to_string(i) + ": " + e.what();
          }
        }
        if (uit.empty()) uit = std::to_string(ongedaan) + " undone";
        (void)!::write(pijp[1], uit.data(), uit.size());
        ::_exit(0);
      }
      ASSERT_GT(pid, 0);
      ::close(pijp[1]);
      schrijvers.push_back({pid, pijp[0]});
    }
    ::close(start[0]);
    ::close(start[1]);  // both go
    for (TCollega& c : schrijvers) EXPECT_EQ(Antwoord(c), "0 undone");
    ::chmod(map.c_str(), 0700);
    TIniFile ini(naam);
    for (const int wie : {1, 2}) EXPECT_EQ(ini.ReadString("Werkplek", "Programma" + std::to_string(wie), ""), "199");
    EXPECT_EQ(ini.ReadString("Algemeen", "CSIDL", ""), "26");
  }
}
