#include "tools/settings/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

#include "settings_fixture.h"
#include "platform/file_io.h"
#include "platform/shared_file.h"
#include "platform/registry_store.h"
#include "platform/shared_folder.h"
#include "support/child_process.h"
#include "support/group_share.h"
#include "support/layer_steps.h"
#include "support/report_recorder.h"
#include "support/umask.h"
#include "tools/settings/error_report.h"
#include "tools/settings/log_file.h"
#include "tools/core/errors.h"

using namespace vyn;
using vyn::test::ReadFileBytes;

namespace {
class Instellingen : public vyn::test::SettingsTest {};
}  // namespace

TEST_F(Instellingen, SettingsFolderFollowsTheNetworkFile) {
  EXPECT_EQ(HaalInstellingenMap(), lokaalMap());
  EXPECT_EQ(InstellingenCSIDL(), 28);
  EXPECT_EQ(HaalNetwerkIniNaam(), "");
  EXPECT_EQ(HaalLokaleIniNaam(), lokaalMap() + "Instellingen/KorvalisLokaal.ini");
  EXPECT_EQ(HaalHelpMap(), lokaalMap() + "Help/");
  EXPECT_EQ(HaalProgrammaIniNaam(), dir.file("prog/donavo2021.ini"));
  EXPECT_EQ(HaalAlgemeneIniNaam(), algemeenNaam());

  // The program's own file names the network file, which moves the settings
  // folder to the roaming folder; the name is written back into the local file.
  const std::string netwerk = dir.file("netwerk/KorvalisNetwerk.ini");
  schrijf(netwerk, "[Algemeen]\r\nCSIDL=26\r\n");
  schrijf(HaalProgrammaIniNaam(), "[Algemeen]\r\nKorvalisNetwerk.ini=" + netwerk + "\r\n");
  InitInstellingenStaat();
  EXPECT_EQ(HaalNetwerkIniNaam(), netwerk);
  EXPECT_EQ(InstellingenCSIDL(), 26);
  const std::string roaming = (vyn::test::SettingsRoot() / "home/.config/Korvalis/").string();
  EXPECT_EQ(HaalInstellingenMap(), roaming);
  // The local file's folder did not exist: nothing is written there.
  EXPECT_FALSE(std::filesystem::exists(HaalLokaleIniNaam()));

  // A CSIDL outside 5, 26 and 28 is not taken.
  schrijf(netwerk, "[Algemeen]\r\nCSIDL=35\r\n");
  InitInstellingenStaat();
  EXPECT_EQ(HaalInstellingenMap(), lokaalMap());
}

TEST_F(Instellingen, NetworkSearchOrderAndWriteBack) {
  const std::string netwerk = dir.file("KorvalisNetwerk.ini");
  schrijf(netwerk, "[Algemeen]\r\n");
  // The local file names a missing file, the common file the right one.
  schrijf(lokaalMap() + "Instellingen/KorvalisLokaal.ini", "[Algemeen]\r\nKorvalisNetwerk.ini=" + dir.file("weg.ini") + "\r\n");
  schrijf(algemeenNaam(), "[Algemeen]\r\nKorvalisNetwerk.ini=" + netwerk + "\r\n");
  EXPECT_EQ(HaalNetwerkIniNaam(), netwerk);
  // Found outside the program's file: written back into it.
  TIniFile prog(HaalProgrammaIniNaam());
  EXPECT_EQ(prog.ReadString("Algemeen", "KorvalisNetwerk.ini", ""), netwerk);

  // A named file that does not exist: the name stays, the folder kind is 28.
  wis();
  std::filesystem::remove(HaalProgrammaIniNaam());
  schrijf(lokaalMap() + "Instellingen/KorvalisLokaal.ini", "[Algemeen]\r\nKorvalisNetwerk.ini=" + dir.file("weg.ini") + "\r\n");
  InitInstellingenStaat();
  EXPECT_EQ(HaalNetwerkIniNaam(), dir.file("weg.ini"));
  EXPECT_EQ(InstellingenCSIDL(), 28);
}

namespace {

// A colleague's process that holds bytes begin..begin+lengte (0: to the end)
// of a file for writing, as an open-file-description lock, while the object
// lives.
class TCollegaHoudtVast {
 public:
  TCollegaHoudtVast(const std::string& pad, off_t begin, off_t lengte) {
    int klaar[2], los[2];
    if (::pipe(klaar) != 0 || ::pipe(los) != 0) return;
    kind_ = ::fork();
    if (kind_ == 0) {
      ::close(klaar[0]);
      ::close(los[1]);
      const int fd = ::open(pad.c_str(), O_RDWR | O_CLOEXEC);
      struct flock l {};
      l.l_type = F_WRLCK;
      l.l_whence = SEEK_SET;
      l.l_start = begin;
      l.l_len = lengte;
      if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &l) != 0) ::_exit(1);
      (void)!::write(klaar[1], "k", 1);
      char c;
      while (::read(los[0], &c, 1) < 0 && errno == EINTR) {
      }
      ::_exit(0);
    }
    ::close(klaar[1]);
    ::close(los[0]);
    los_ = los[1];
    char c;
    klaar_ = kind_ > 0 && ::read(klaar[0], &c, 1) == 1;
    ::close(klaar[0]);
  }
  ~TCollegaHoudtVast() {
    if (los_ >= 0) ::close(los_);
    if (kind_ > 0)
      while (::waitpid(kind_, nullptr, 0) < 0 && errno == EINTR) {
      }
  }
  TCollegaHoudtVast(const TCollegaHoudtVast&) = delete;
  TCollegaHoudtVast& operator=(const TCollegaHoudtVast&) = delete;
  bool Klaar() const { return klaar_; }

 private:
  pid_t kind_ = -1;
  int los_ = -1;
  bool klaar_ = false;
};

}  // namespace

// A colleague who holds the office's settings file, on the byte a rewrite
// holds or as a whole, neither stalls the start nor changes what it reads:
// the office's CSIDL=26 still puts the settings folder in ~/.config, every
// read gives the office's values, and of all the reads of the file one
// waits for the hold, about a second. Nothing is reported: each read could
// be had.
TEST_F(Instellingen, AColleaguesHoldOnTheOfficesFileNeitherStallsTheStartNorChangesWhatItReads) {
  struct Geval {
    const char* naam;
    off_t begin, lengte;
  };
  const Geval gevallen[] = {
      {"the byte a rewrite holds", off_t{1} << 48, 1},
      {"the whole file", 0, 0},
  };
  int wachten = 0;
  const auto vorigeStap = platform::ZetGedeeldLezenStap([&](std::string_view stap, const platform::TPlek& plek) {
    if (stap == "wacht" && plek.naam == "KorvalisNetwerk.ini") ++wachten;
  });
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    vyn::test::ScopedReportRecorder meldingen;
    const std::string netwerk = dir.file("kantoor-" + std::to_string(&g - gevallen) + "/KorvalisNetwerk.ini");
    schrijf(netwerk, "[Algemeen]\r\nCSIDL=26\r\n[Kantoor]\r\nNaam=Zoru en partners\r\n");
    schrijf(HaalProgrammaIniNaam(), "[Algemeen]\r\nKorvalisNetwerk.ini=" + netwerk + "\r\n");
    const TCollegaHoudtVast collega(netwerk, g.begin, g.lengte);
    ASSERT_TRUE(collega.Klaar());
    wachten = 0;
    const auto begin = std::chrono::steady_clock::now();
    InitInstellingenStaat();
    EXPECT_EQ(HaalInstellingenMap(), (vyn::test::SettingsRoot() / "home/.config/Korvalis/").string());
    EXPECT_EQ(InstellingenCSIDL(), 26);
    TIniFile kantoor(HaalNetwerkIniNaam());
    for (int i = 0; i < 14; ++i) EXPECT_EQ(kantoor.ReadString("Kantoor", "Naam", ""), "Zoru en partners") << i;
    // The bound is the fault: every read waited five seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(2500));
    EXPECT_EQ(wachten, 1);
    EXPECT_TRUE(meldingen->rapporten.empty()) << meldingen->rapporten.front().Tekst;
  }
  platform::ZetGedeeldLezenStap(vorigeStap);
}

TEST_F(Instellingen, LayeredReadAndWrite) {
  test::ScopedReportRecorder fake;
  const std::string lokaal = lokaalMap() + "Instellingen/KorvalisLokaal.ini";
  schrijf(lokaal, "[Donavo2021]\r\nKleur=\r\nMaat=12\r\n");
  schrijf(algemeenNaam(), "[Donavo2021]\r\nKleur=W\r\nLettertype=Arial\r\n[Algemeen]\r\nX=1\r\n");
  schrijf(dir.file("windows/Korvalis.ini"), "[Oud]\r\nKleur=Z\r\n[Donavo2021]\r\nVenster=3\r\n");
  TKorvalisINI ini;
  ASSERT_NE(ini.AlgemeenBestand(), nullptr);
  ASSERT_NE(ini.WindowsBestand(), nullptr);
  EXPECT_EQ(ini.ReadString("Donavo2021", "Kleur", "C"), "W");
  EXPECT_EQ(ini.ReadString("Donavo2021", "Venster", "C"), "3");
  EXPECT_EQ(ini.ReadString("Donavo2021", "Ontbreekt", "C"), "C");
  EXPECT_EQ(ini.ReadInteger("Donavo2021", "Maat", 0), 12);

  ini.WriteString("Donavo2021", "Kleur", "w");  // the common value in other case
  EXPECT_EQ(ReadFileBytes(lokaal), "[Donavo2021]\r\nMaat=12\r\n");
  EXPECT_EQ(ini.ReadString("Donavo2021", "Kleur", "C"), "W");
  ini.WriteString("Donavo2021", "Kleur", "R");
  EXPECT_EQ(ini.ReadString("Donavo2021", "Kleur", "C"), "R");
  ini.WriteString("Donavo2021", "Nieuw", "");  // common lacks it: equal to empty, so deleted
  EXPECT_EQ(ReadFileBytes(lokaal), "[Donavo2021]\r\nMaat=12\r\nKleur=R\r\n");

  std::vector<std::string> lijst;
  ini.ReadSection("donavo2021", lijst);
  EXPECT_EQ(lijst, (std::vector<std::string>{"Kleur", "Lettertype", "Maat", "Venster"}));
  ini.ReadSections(lijst);
  EXPECT_EQ(lijst, (std::vector<std::string>{"Algemeen", "Donavo2021", "Oud"}));
  EXPECT_TRUE(fake->rapporten.empty());

  // A refused value is refused with its reason, for the caller to show, and the file stays.
  try {
    ini.WriteString("Donavo2021", "Kleur", "a\r\n[Algemeen]");
    ADD_FAILURE() << "written";
  } catch (const EVynFouten& e) {
    EXPECT_EQ(std::string(e.what()).rfind("roDov32 - WriteString()\r\nKon \"a", 0), 0u);
  }
  EXPECT_TRUE(fake->rapporten.empty());
  EXPECT_EQ(ReadFileBytes(lokaal), "[Donavo2021]\r\nMaat=12\r\nKleur=R\r\n");
}

TEST_F(Instellingen, WithoutCommonFileAnEmptyValueIsWritten) {
  TKorvalisINI ini;  // creates the Instellingen folder
  EXPECT_TRUE(std::filesystem::is_directory(HaalInstellingenSubmap()));
  EXPECT_EQ(ini.AlgemeenBestand(), nullptr);
  EXPECT_EQ(ini.WindowsBestand(), nullptr);  // the legacy file needs a section
  ini.WriteString("S", "K", "");
  EXPECT_EQ(ReadFileBytes(HaalLokaleIniNaam()), "[S]\r\nK=\r\n");
}

TEST_F(Instellingen, FolderValuesFallThroughToAUsableLayer) {
  test::ScopedReportRecorder fake;
  std::filesystem::create_directories(dir.path() / "gedeeld");
  const std::string gedeeld = dir.file("gedeeld");
  schrijf(algemeenNaam(), "[Donavo2021]\r\nDir_Kantoor=" + gedeeld + "\r\n");
  TKorvalisINI ini;
  ini.TIniFile::WriteString("Donavo2021", "Dir_Kantoor", dir.file("weg"));
  std::string map = "oud";
  ini.ReadDirectory("Donavo2021", "Dir_Kantoor", map);
  EXPECT_EQ(map, gedeeld + "/");

  EXPECT_TRUE(ini.WriteDirectory("Donavo2021", "Dir_Kantoor", gedeeld + "/"));  // same as common: removed locally
  std::vector<std::string> lokaal;
  ini.TIniFile::ReadSectionValues("Donavo2021", lokaal);
  EXPECT_TRUE(lokaal.empty());

  EXPECT_TRUE(ini.WriteDirectory("Donavo2021", "Dir_Eigen", dir.file("eigen/./x/../")));
  EXPECT_EQ(ini.TIniFile::ReadString("Donavo2021", "Dir_Eigen", ""), dir.file("eigen/"));
  ini.ReadDirectory("Donavo2021", "Dir_Eigen", map);
  EXPECT_EQ(map, "");  // does not exist
  EXPECT_TRUE(ini.WriteDirectory("Donavo2021", "Dir_Eigen", ""));
  EXPECT_EQ(ini.TIniFile::ReadString("Donavo2021", "Dir_Eigen", "weg"), "weg");
  EXPECT_TRUE(fake->rapporten.empty());
}

// The local file cannot take the folder: the reason names the file and the folder, and
// nothing is reported on the side.
TEST_F(Instellingen, AFolderThatCannotBeWrittenGivesTheReason) {
  struct Geval {
    const char* wat;
    std::function<void(const std::string& naam)> bederf;
  };
  const Geval gevallen[] = {
      {"read-only file", [](const std::string& naam) {
         schrijf(naam, "[Donavo2021]\r\n");
         ::chmod(naam.c_str(), 0444);
       }},
      {"folder in its place", [](const std::string& naam) { std::filesystem::create_directories(naam + "/x"); }},
      {"UTF-16 file", [](const std::string& naam) { schrijf(naam, std::string("\xff\xfe[\0A\0]\0", 8)); }},
  };
  test::ScopedReportRecorder fake;
  const std::string map = dir.file("eigen");
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    wis();
    TKorvalisINI ini;
    g.bederf(ini.FileName());
    const TUitkomst u = ini.WriteDirectory("Donavo2021", "Dir_Eigen", map);
    ASSERT_FALSE(u);
    const std::string kop = "roDov32 - WriteDirectory()\r\nKon opslaggebied niet schrijven naar instellingenbestand:\r\n" +
                            ini.FileName() + "\r\n" + map + "\r\n";
    EXPECT_EQ(u.Reden().rfind(kop, 0), 0u) << u.Reden();
    EXPECT_GT(u.Reden().size(), kop.size()) << "the system's reason follows";
  }
  EXPECT_TRUE(fake->rapporten.empty());
}

TEST_F(Instellingen, WriteTestLeavesTheFileByteForByte) {
  for (std::string inhoud : {std::string("; met hand\r\n[A]\r\n  x = 1 \r\n"), std::string("[A]\nx=1"),
                             std::string("[A]\r\nx=1\r\n\r\n"), std::string()}) {
    const std::string naam = dir.file("test.ini");
    vyn::test::WriteFileBytes(naam, inhoud);
    EXPECT_TRUE(CanWriteToIniFile(naam));
    EXPECT_EQ(ReadFileBytes(naam), inhoud);
  }
  const std::string nieuw = dir.file("nieuw.ini");
  EXPECT_TRUE(CanWriteToIniFile(nieuw));
  EXPECT_FALSE(std::filesystem::exists(nieuw));
  EXPECT_FALSE(CanWriteToIniFile(dir.file("geen/map.ini")));
  const std::string ro = dir.file("ro.ini");
  vyn::test::WriteFileBytes(ro, "[A]\r\n");
  std::filesystem::permissions(ro, std::filesystem::perms::owner_read);
  EXPECT_FALSE(CanWriteToIniFile(ro));
}

// The write test writes nothing: an existing file is opened for writing and
// closed again, its bytes, inode, size and time as they were, also a shared
// file in a folder that refuses a new file (an administrator's folder, where
// a save rewrites the file in place). A missing file is judged by whether its
// folder takes a new one. As root the test runs as another account, whom the
// folder's mode binds; otherwise the folder is of mode 0555.
TEST_F(Instellingen, WriteTestWritesNothing) {
  struct Geval {
    const char* naam;
    bool mapWeigert;  // the folder refuses a new file
    bool bestaat;
    bool schrijfbaar;
  };
  const Geval gevallen[] = {
      {"a file in a folder of ours", false, true, true},
      {"a shared file in a folder that refuses new files", true, true, true},
      {"no file, in a folder that refuses new files", true, false, false},
  };
  const bool root = ::geteuid() == 0;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ::chmod(dir.path().c_str(), 0711);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = dir.file("kantoor-" + std::to_string(&g - gevallen));
    ASSERT_EQ(::mkdir(map.c_str(), 0755), 0);
    const std::string naam = map + "/KorvalisNetwerk.ini";
    const std::string inhoud = "[Algemeen]\r\nCSIDL=26\r\n";
    struct stat voor {};
    if (g.bestaat) {
      schrijf(naam, inhoud);
      ASSERT_EQ(::chmod(naam.c_str(), 0666), 0);
      // A time long past: any write would change it, however soon after.
      const struct timespec tijden[2] = {{1600000000, 0}, {1600000000, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, naam.c_str(), tijden, 0), 0);
      ASSERT_EQ(::stat(naam.c_str(), &voor), 0);
    }
    const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
      if (g.mapWeigert && (root ? !vyn::test::WordAnderAccount() : ::chmod(map.c_str(), 0555) != 0))
        return "no refusing folder";
      return CanWriteToIniFile(naam) ? "writable" : "not writable";
    });
    ::chmod(map.c_str(), 0755);
    EXPECT_EQ(kind.uit, g.schrijfbaar ? "writable" : "not writable");
    if (!g.bestaat) {
      EXPECT_FALSE(std::filesystem::exists(naam));
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(map), {}), 0) << "the test file stayed";
      continue;
    }
    struct stat na {};
    ASSERT_EQ(::stat(naam.c_str(), &na), 0);
    EXPECT_EQ(ReadFileBytes(naam), inhoud);
    EXPECT_EQ(na.st_ino, voor.st_ino);
    EXPECT_EQ(na.st_size, voor.st_size);
    EXPECT_EQ(na.st_mtim.tv_sec, voor.st_mtim.tv_sec);
    EXPECT_EQ(na.st_mtim.tv_nsec, voor.st_mtim.tv_nsec);
  }
}

TEST_F(Instellingen, CommonFileAndSiblingProgram) {
  test::ScopedReportRecorder fake;
  const auto admin = [](const std::string& waarde) {
    const TUitkomstMet<bool> u = ZetInIniAdmin("Zoru", "Map", waarde);
    return !u ? u.Reden() : u.Waarde() ? "geschreven" : "niet";
  };
  EXPECT_EQ(admin("x"), "niet");  // no common file
  schrijf(algemeenNaam(), "[Zoru]\r\n");
  EXPECT_EQ(admin("x"), "geschreven");
  EXPECT_EQ(ReadFileBytes(algemeenNaam()), "[Zoru]\r\nMap=x\r\n");
  // A value the file cannot hold: the reason names the file, nothing is written or reported.
  EXPECT_EQ(admin("a\r\nb"), "Fout in ZetInIniAdmin: \r\n" + algemeenNaam() +
                                  "\r\nOngeldig teken (regeleinde, nul of ander stuurteken) in een instelling");
  EXPECT_EQ(ReadFileBytes(algemeenNaam()), "[Zoru]\r\nMap=x\r\n");
  EXPECT_TRUE(fake->rapporten.empty());

  std::string naam, versie;
  EXPECT_FALSE(ZoekMivola(naam, versie));
  EXPECT_EQ(HaalMivolaIniNaam(), "");
  const std::string prog = dir.file("mivola.exe");
  vyn::test::WriteFileBytes(prog, "");
  schrijf(algemeenNaam(), "[Mivola]\r\nProgramma_naam=" + dir.file("weg.exe") + "\r\nVersie=1\r\n");
  schrijf(HaalLokaleIniNaam(), "[Mivola]\r\nProgramma_naam=" + prog + "\r\nVersie=913.2\r\n");
  EXPECT_TRUE(ZoekMivola(naam, versie));
  EXPECT_EQ(naam, prog);
  EXPECT_EQ(versie, "913.2");
  EXPECT_EQ(HaalMivolaIniNaam(), dir.file("mivola.ini"));
  EXPECT_TRUE(fake->rapporten.empty());
}

// The personal settings are this account's alone, also where the desktop's
// folders for them lie in an office's group share (set-group-id, written by
// every colleague) and the umask leaves the group everything: on a first
// start the settings folder and its "Instellingen" folder are made 0700, and
// the local settings file, the log and the registry file 0600, in the data
// folder and, named by the network file, in the roaming one.
TEST_F(Instellingen, PersonalSettingsInAGroupShareAreThisAccountsAlone) {
  std::unique_ptr<vyn::test::TGroepsMap> groepsMap;
  std::string share = dir.file("share");
  if (::geteuid() == 0) {
    groepsMap = std::make_unique<vyn::test::TGroepsMap>(dir.path());
    ASSERT_TRUE(groepsMap->Klaar()) << groepsMap->Reden();
    share = groepsMap->Gedeeld("x");
    share.resize(share.size() - 2);
    // The share's sticky bit: nobody renames another's folder in it.
    ASSERT_EQ(::chmod(share.c_str(), 03770), 0);
  } else {
    std::filesystem::create_directories(share);
    ASSERT_EQ(::chmod(share.c_str(), 02770), 0);
  }
  const std::string oudData = std::getenv("XDG_DATA_HOME"), oudConfig = std::getenv("XDG_CONFIG_HOME");
  setenv("XDG_DATA_HOME", (share + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (share + "/config").c_str(), 1);
  const vyn::test::TUmask masker(007);
  auto modus = [](const std::string& pad) {
    struct stat st {};
    EXPECT_EQ(::lstat(pad.c_str(), &st), 0) << pad;
    return st.st_mode & 07777;
  };
  for (const char* csidl : {"", "26"}) {
    SCOPED_TRACE(std::string("CSIDL ") + csidl);
    if (*csidl) {
      const std::string netwerk = dir.file("netwerk/KorvalisNetwerk.ini");
      schrijf(netwerk, std::string("[Algemeen]\r\nCSIDL=") + csidl + "\r\n");
      schrijf(HaalProgrammaIniNaam(), "[Algemeen]\r\nKorvalisNetwerk.ini=" + netwerk + "\r\n");
    }
    InitInstellingenStaat();
    const std::string map = HaalInstellingenMap();
    ASSERT_EQ(map, share + (*csidl ? "/config/Korvalis/" : "/data/Korvalis/"));
    {
      TKorvalisINI ini;
      ini.TIniFile::WriteString("Zoru", "Zoru_DIR", "/srv/zendaal/");
    }
    ErrorMessage("Een regel voor het logboek", TMsgDlgType::mtError, mbOK, 1, 0);
    platform::TRegisterOpslag registry(map + "Register.ini");
    ASSERT_TRUE(registry.SchrijfWaarde("Software\\Korvalis", "Map", "x"));
    EXPECT_EQ(modus(map), 0700u);
    EXPECT_EQ(modus(HaalInstellingenSubmap()), 0700u);
    for (const std::string& bestand : {HaalLokaleIniNaam(), HaalLogBestandsNaam(), map + "Register.ini"})
      EXPECT_EQ(modus(bestand), 0600u) << bestand;
  }
  // The desktop's data folder, missing, was made as closed as what it holds.
  EXPECT_EQ(modus(share + "/data"), 0700u);
  setenv("XDG_DATA_HOME", oudData.c_str(), 1);
  setenv("XDG_CONFIG_HOME", oudConfig.c_str(), 1);
}

namespace {

// Makes what pad names the colleague's: its owner and group, and below it.
void VanDeCollega(const std::filesystem::path& pad) {
  ASSERT_EQ(::lchown(pad.c_str(), vyn::test::AnderAccount, vyn::test::AnderAccount), 0) << pad;
  if (std::filesystem::is_directory(pad) && !std::filesystem::is_symlink(pad))
    for (const auto& e : std::filesystem::recursive_directory_iterator(pad))
      ASSERT_EQ(::lchown(e.path().c_str(), vyn::test::AnderAccount, vyn::test::AnderAccount), 0) << e.path();
}

// What a colleague's settings file sets to steer ours: the module's areas and the help copy.
const std::string kVanDeCollega =
    "[Zoru]\r\nZoru_DIR=/srv/collega/zendaal/\r\nZoru_DIR_PROG=/srv/collega/prog/\r\n"
    "[Algemeen]\r\nHelpDir=/root/\r\n[Donavo2021]\r\nHelpbestand=/dev/shm/collega/.bashrc\r\n";

// Every name below map with its bytes (a folder as "/"), to see that nothing changed in it.
std::map<std::string, std::string> Inhoud(const std::filesystem::path& map) {
  std::map<std::string, std::string> uit;
  if (!std::filesystem::exists(map)) return uit;
  for (const auto& e : std::filesystem::recursive_directory_iterator(map))
    uit[e.path().string()] = e.is_directory() ? "/" : vyn::test::ReadFileBytes(e.path());
  return uit;
}

}  // namespace

// Personal settings are read only from a folder that no other account can
// change, nor any folder above it, and only from our own files. Otherwise the
// program runs on its defaults, reads and writes nothing there, and says why
// once; none of the colleague's values takes effect.
TEST_F(Instellingen, SettingsAnotherAccountCouldChangeAreNeitherReadNorWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  namespace fs = std::filesystem;
  struct Geval {
    const char* naam;
    mode_t share;        // the office's share the data home lies in
    bool thuisVanAnder;  // the data home is the colleague's own 0777 folder
    bool thuisIsShare;   // the data home is the share itself
    bool thuisGroep;     // the data home is ours, of the office's group, 2770
    std::string reden;   // what the message says, beside the folder
    std::string herstel;  // what mends it, up to the folder's path in the command on a line of its own
  };
  const std::string ander = std::to_string(vyn::test::AnderAccount);
  const Geval gevallen[] = {
      {"the colleague made the data home first, open to all", 03770, true, false, false,
       "de gebruiker " + ander + " kan de map ", "aan u geven:\r\nchown root "},
      {"the colleague made the settings folder first", 03770, false, true, false, " is van de gebruiker " + ander,
       "aan u geven:\r\nchown root "},
      {"our data home in a share without the sticky bit", 02770, false, false, false,
       "de groep " + ander + " kan de map ", "het sticky-bit geven, zodat niemand er de map van een ander kan hernoemen:\r\nchmod +t "},
      {"a data home of the office's group", 03770, false, false, true, "de groep " + ander + " kan de map ",
       "het sticky-bit geven, zodat niemand er de map van een ander kan hernoemen:\r\nchmod +t "},
  };
  const std::string oudData = std::getenv("XDG_DATA_HOME");
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    vyn::test::TempDir d;
    vyn::test::TGroepsMap groepsMap(d.path());
    ASSERT_TRUE(groepsMap.Klaar()) << groepsMap.Reden();
    std::string share = groepsMap.Gedeeld("x");
    share.resize(share.size() - 2);
    ASSERT_EQ(::chmod(share.c_str(), g.share), 0);
    const std::string thuis = g.thuisIsShare ? share : share + "/jan-data";
    if (!g.thuisIsShare) {
      ASSERT_EQ(::mkdir(thuis.c_str(), 0700), 0);
      if (g.thuisGroep) {
        ASSERT_EQ(::chown(thuis.c_str(), 0, vyn::test::AnderAccount), 0);
        ASSERT_EQ(::chmod(thuis.c_str(), 02770), 0);
      }
      if (g.thuisVanAnder) {
        ASSERT_EQ(::chmod(thuis.c_str(), 0777), 0);
        VanDeCollega(thuis);
      }
    }
    if (g.thuisIsShare) {
      schrijf(thuis + "/Korvalis/Instellingen/KorvalisLokaal.ini", kVanDeCollega);
      VanDeCollega(thuis + "/Korvalis");
    }
    setenv("XDG_DATA_HOME", thuis.c_str(), 1);
    schrijf(dir.file("help/Donavo2021.chm"), "hulp");
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start == 0 ? "first start" : "the next start");
      const auto voor = Inhoud(thuis);
      InitInstellingenStaat();
      const std::string map = HaalInstellingenMap();
      EXPECT_EQ(map, thuis + "/Korvalis/");
      EXPECT_TRUE(InstellingenMapGeweigerd());
      const std::string melding = InstellingenMapMelding();
      EXPECT_EQ(melding.rfind("De persoonlijke instellingen in " + map + " worden niet gebruikt:\r\n", 0), 0u) << melding;
      // At the next start the colleague's own settings folder stands there too.
      const std::string reden = g.thuisVanAnder && start == 1 ? " is van de gebruiker " + ander : g.reden;
      EXPECT_NE(melding.find(reden), std::string::npos) << melding;
      // It names the folder whose rights let the colleague in, and the command that mends them.
      const std::string herstelMap = g.thuisVanAnder || g.thuisGroep ? thuis : g.thuisIsShare ? share + "/Korvalis" : share;
      const std::string herstel = g.thuisVanAnder && start == 1 ? "aan u geven:\r\nchown root " + thuis + "/Korvalis"
                                                                 : g.herstel + herstelMap;
      EXPECT_NE(melding.find(herstel + "\r\nHet programma werkt"), std::string::npos) << melding;
      EXPECT_EQ(melding.find(".."), std::string::npos) << melding;
      EXPECT_NE(melding.find("Het programma werkt met de standaardinstellingen"), std::string::npos) << melding;
      EXPECT_EQ(InstellingenMapMelding(), "") << "told once";
      {
        vyn::test::ScopedReportRecorder opname;
        const TIniMeldingOntvanger vorige = ZetIniMeldingOntvanger(MeldInstellingenBestand);
        MeldNietBewaardeWijzigingen(true);
        TKorvalisINI ini;
        for (const char* sleutel : {"Zoru_DIR", "Zoru_DIR_PROG"}) EXPECT_EQ(ini.ReadString("Zoru", sleutel, "-"), "-");
        EXPECT_EQ(ini.ReadString("Algemeen", "HelpDir", "-"), "-");
        EXPECT_EQ(ini.ReadString("Donavo2021", "Helpbestand", "-"), "-");
        // The run goes on with what it sets itself, kept in memory; the
        // first change says once that it is not kept.
        ini.WriteString("Zoru", "Zoru_DIR", "/srv/ons/");
        ini.WriteString("Zoru", "Zoru_DIR", "/srv/ook/");
        EXPECT_EQ(ini.ReadString("Zoru", "Zoru_DIR", "-"), "/srv/ook/");
        ASSERT_EQ(opname->rapporten.size(), 1u);
        EXPECT_EQ(opname->rapporten[0].Tekst.rfind("Gewijzigde instellingen worden niet bewaard", 0), 0u)
            << opname->rapporten[0].Tekst;
        MeldNietBewaardeWijzigingen(false);
        ZetIniMeldingOntvanger(vorige);
      }
      ErrorMessage("Een regel voor het logboek", TMsgDlgType::mtError, mbOK, 1, 0);
      std::string kopie;
      EXPECT_TRUE(KopieerIndienNieuwer(dir.file("help/Donavo2021.chm"), "", kopie));
      EXPECT_EQ(kopie, "");
      EXPECT_EQ(Inhoud(thuis), voor) << "something was written into the folder";
      // The colleague puts its own settings where ours would be: still not read.
      if (g.thuisVanAnder && start == 0) {
        schrijf(thuis + "/Korvalis/Instellingen/KorvalisLokaal.ini", kVanDeCollega);
        VanDeCollega(thuis + "/Korvalis");
      }
    }
  }
  setenv("XDG_DATA_HOME", oudData.c_str(), 1);
  InitInstellingenStaat();
}

// What another account left in our own settings folder (open to the group
// under an earlier version) is never read nor merged: it is moved aside and
// the user is told. Our own files stay ours and keep our settings.
TEST_F(Instellingen, AnotherAccountsFileInOurSettingsFolderIsMovedAsideUnread) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  namespace fs = std::filesystem;
  const vyn::test::TUmask masker(007);
  const std::string map = lokaalMap(), instellingen = map + "Instellingen/";
  for (const bool metAnder : {false, true}) {
    SCOPED_TRACE(metAnder ? "the colleague's settings file" : "only our own files");
    wis();
    schrijf(map + "Register.ini", "[Software\\Korvalis]\r\nMap=ons\r\n");
    schrijf(instellingen + "KorvalisLokaal.ini", metAnder ? kVanDeCollega : "[Zoru]\r\nZoru_DIR=/srv/ons/\r\n");
    if (metAnder) VanDeCollega(instellingen + "KorvalisLokaal.ini");
    for (const std::string& m : {map, instellingen}) ASSERT_EQ(::chmod(m.c_str(), 02770), 0);
    for (const std::string& b : {map + "Register.ini", instellingen + "KorvalisLokaal.ini"})
      ASSERT_EQ(::chmod(b.c_str(), metAnder ? 0666 : 0660), 0);
    InitInstellingenStaat();
    TKorvalisINI ini;
    EXPECT_FALSE(InstellingenMapGeweigerd());
    const std::string melding = InstellingenMapMelding();
    if (metAnder) {
      const std::string opzij = map + "Van andere gebruikers/";
      EXPECT_EQ(melding, "In de map met persoonlijke instellingen " + map +
                             "\r\nstonden bestanden die niet van u alleen zijn. Ze worden niet als instelling gelezen en "
                             "zijn verplaatst naar\r\n" + opzij + ":\r\n" + instellingen +
                             "KorvalisLokaal.ini (van de gebruiker " + std::to_string(vyn::test::AnderAccount) + ")");
      EXPECT_FALSE(fs::exists(instellingen + "KorvalisLokaal.ini"));
      std::size_t aantal = 0;
      for (const auto& e : fs::directory_iterator(opzij)) {
        ++aantal;
        EXPECT_EQ(ReadFileBytes(e.path()), kVanDeCollega) << "moved as it was";
      }
      EXPECT_EQ(aantal, 1u);
      for (const char* sleutel : {"Zoru_DIR", "Zoru_DIR_PROG"}) EXPECT_EQ(ini.ReadString("Zoru", sleutel, "-"), "-");
      EXPECT_EQ(ini.ReadString("Algemeen", "HelpDir", "-"), "-");
      // A save makes a file of our own with only our own entries.
      ini.WriteString("Donavo2021", "Kleur", "G");
      EXPECT_EQ(ReadFileBytes(instellingen + "KorvalisLokaal.ini"), "[Donavo2021]\r\nKleur=G\r\n");
    } else {
      EXPECT_EQ(melding, "");
      EXPECT_EQ(ini.ReadString("Zoru", "Zoru_DIR", "-"), "/srv/ons/");
    }
    // The settings' own folder is closed; the settings folder keeps its
    // group, which is this account's private group here (root's).
    struct stat st {};
    ASSERT_EQ(::stat(instellingen.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat(map.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02770u);
    ASSERT_EQ(::stat((map + "Register.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadFileBytes(map + "Register.ini"), "[Software\\Korvalis]\r\nMap=ons\r\n");
  }
}

// The settings folder is judged once and then reached from the folder
// judged, never by its name again: a folder put at its name since (here the
// folder above it renamed away and another put in its place) gets nothing.
TEST_F(Instellingen, TheSettingsFolderIsReachedFromTheFolderJudged) {
  namespace fs = std::filesystem;
  TKorvalisINI ini;
  ini.WriteString("Donavo2021", "Kleur", "C");
  const fs::path boven = fs::path(lokaalMap()).parent_path().parent_path(), weg = boven.string() + "-weg";
  fs::rename(boven, weg);
  fs::create_directories(lokaalMap() + "Instellingen");
  ini.WriteString("Donavo2021", "Kleur", "G");
  EXPECT_FALSE(fs::exists(HaalLokaleIniNaam())) << "written where the name leads now";
  EXPECT_EQ(ReadFileBytes(weg / "Korvalis/Instellingen/KorvalisLokaal.ini"), "[Donavo2021]\r\nKleur=G\r\n");
  EXPECT_EQ(ini.ReadString("Donavo2021", "Kleur", "-"), "G");
  fs::remove_all(boven);
  fs::rename(weg, boven);
}

namespace {

// The mode of what stands at pad, and what it holds: to see that nothing changed.
std::string ModusEnInhoud(const std::string& pad) {
  struct stat st {};
  if (::lstat(pad.c_str(), &st) != 0) return "missing";
  char modus[16];
  std::snprintf(modus, sizeof modus, "%o ", static_cast<unsigned>(st.st_mode & 07777));
  return modus + std::to_string(st.st_uid) + (S_ISDIR(st.st_mode) ? std::string(" /") : " " + ReadFileBytes(pad));
}

}  // namespace

// With the office's CSIDL=5 the settings folder is the documents folder's
// "Korvalis", which holds the returns and the stand-in's data area too. Only
// the settings' own entries are judged and swept: the office's returns
// folder (2775), our return and a colleague's in it, the module's outbox
// and the folder above them stand as they stood, and the sweep never even
// looks into them.
TEST_F(Instellingen, TheReturnsBesideTheSettingsStandAsTheyStood) {
  namespace fs = std::filesystem;
  const std::string netwerk = dir.file("netwerk/KorvalisNetwerk.ini");
  schrijf(netwerk, "[Algemeen]\r\nCSIDL=5\r\n");
  schrijf(HaalProgrammaIniNaam(), "[Algemeen]\r\nKorvalisNetwerk.ini=" + netwerk + "\r\n");
  const std::string korvalis = (vyn::test::SettingsRoot() / "home/Documents/Korvalis").string();
  const std::string aangiften = korvalis + "/2021/Donavo2021", outbox = korvalis + "/Zendaal/Verzenden/EDIfact";
  const std::vector<std::string> blijft = {korvalis,          korvalis + "/2021",         aangiften,
                                           aangiften + "/ons.D21I", aangiften + "/collega.D21I", outbox + "/bericht.xbrl"};
  schrijf(aangiften + "/ons.D21I", "onze aangifte");
  schrijf(aangiften + "/collega.D21I", "de aangifte van de collega");
  schrijf(outbox + "/bericht.xbrl", "<xbrl/>");
  schrijf(korvalis + "/Instellingen/KorvalisLokaal.ini", "[Zoru]\r\nZoru_DIR=/srv/ons/\r\n");
  ASSERT_EQ(::chmod(korvalis.c_str(), 0755), 0);
  for (const std::string& m : {korvalis + "/2021", aangiften}) ASSERT_EQ(::chmod(m.c_str(), 02775), 0);
  for (const std::string& b : {aangiften + "/ons.D21I", aangiften + "/collega.D21I"}) ASSERT_EQ(::chmod(b.c_str(), 0664), 0);
  ASSERT_EQ(::chmod((korvalis + "/Instellingen").c_str(), 0755), 0);
  if (::geteuid() == 0) ASSERT_EQ(::chown((aangiften + "/collega.D21I").c_str(), vyn::test::AnderAccount, vyn::test::AnderAccount), 0);
  std::map<std::string, std::string> voor;
  for (const std::string& p : blijft) voor[p] = ModusEnInhoud(p);
  std::vector<std::string> gezien;
  {
    const vyn::test::TStappen stappen([&](std::string_view, const std::string& map, std::string_view naam) {
      const std::string pad = map + std::string(naam);
      if (pad.find("/2021") != std::string::npos || pad.find("/Zendaal") != std::string::npos) gezien.push_back(pad);
    });
    InitInstellingenStaat();
    ASSERT_EQ(HaalInstellingenMap(), korvalis + "/");
    TKorvalisINI ini;
    EXPECT_FALSE(InstellingenMapGeweigerd());
    EXPECT_EQ(InstellingenMapMelding(), "");
    EXPECT_EQ(ini.ReadString("Zoru", "Zoru_DIR", "-"), "/srv/ons/");
  }
  EXPECT_TRUE(gezien.empty()) << ::testing::PrintToString(gezien);
  for (const std::string& p : blijft) EXPECT_EQ(ModusEnInhoud(p), voor[p]) << p;
  // The settings' own folder and file are closed.
  EXPECT_EQ(ModusEnInhoud(korvalis + "/Instellingen").substr(0, 4), "700 ");
  EXPECT_EQ(ModusEnInhoud(HaalLokaleIniNaam()).substr(0, 4), "600 ");
  fs::remove_all(korvalis);
}

// A file is read as a setting only when it is a plain file of our own with
// one name. A colleague hard-linked, as our local settings file in a folder
// that was open under an earlier version, the office's settings file
// (root's, which the office group may write) or a group-writable file of
// ours in the share, whose text the colleague wrote: neither text is read,
// the name is put aside and said, and the linked file keeps its mode. Runs
// as another account, so that root's file is not its own. Needs root.
TEST_F(Instellingen, AFileOfRootsOrWithASecondNameIsNeverReadAsOurSettings) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  namespace fs = std::filesystem;
  constexpr uid_t jan = vyn::test::AnderAccount + 1;
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ASSERT_EQ(::chmod(d.path().c_str(), 0711), 0);
  const std::string thuis = d.file("jan"), kantoor = d.file("kantoor"), share = d.file("share");
  const std::string instellingen = thuis + "/Korvalis/Instellingen/";
  for (const std::string& m : {instellingen, kantoor + "/", share + "/"}) fs::create_directories(m);
  for (const std::string& m : {thuis, thuis + "/Korvalis", instellingen, share})
    ASSERT_EQ(::chown(m.c_str(), jan, vyn::test::AnderAccount), 0);
  ASSERT_EQ(::chmod(share.c_str(), 03770), 0);
  struct Geval {
    const char* naam;
    std::string bestand;
    uid_t eigenaar;
    mode_t modus;
    std::string wie;  // as the message names it
  };
  const Geval gevallen[] = {
      {"the office's settings file", kantoor + "/KorvalisNetwerk.ini", 0, 0664, "van de gebruiker root"},
      {"our group-writable file in the share", share + "/gedeeld.ini", jan, 0660, "een tweede naam van een ander bestand"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    schrijf(g.bestand, kVanDeCollega);
    ASSERT_EQ(::chown(g.bestand.c_str(), g.eigenaar, vyn::test::AnderAccount), 0);
    ASSERT_EQ(::chmod(g.bestand.c_str(), g.modus), 0);
    ASSERT_EQ(::link(g.bestand.c_str(), (instellingen + "KorvalisLokaal.ini").c_str()), 0);
    const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
      if (!vyn::test::WordAnderAccount(jan)) return "no account";
      setenv("XDG_DATA_HOME", thuis.c_str(), 1);
      InitInstellingenStaat();
      TKorvalisINI ini;
      std::string uit = InstellingenMapMelding() + "|";
      for (const char* sleutel : {"Zoru_DIR", "Zoru_DIR_PROG"}) uit += ini.ReadString("Zoru", sleutel, "-") + "|";
      return uit + ini.ReadString("Algemeen", "HelpDir", "-");
    });
    ASSERT_EQ(kind.exitcode, 0) << kind.uit;
    EXPECT_NE(kind.uit.find("zijn verplaatst naar\r\n" + thuis + "/Korvalis/Van andere gebruikers/:\r\n" + instellingen +
                            "KorvalisLokaal.ini (" + g.wie + ")|"),
              std::string::npos)
        << kind.uit;
    EXPECT_TRUE(kind.uit.ends_with("|-|-|-")) << kind.uit;
    EXPECT_FALSE(fs::exists(instellingen + "KorvalisLokaal.ini"));
    struct stat st {};
    ASSERT_EQ(::stat(g.bestand.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, g.modus) << "the linked file's mode was changed";
    EXPECT_EQ(ReadFileBytes(g.bestand), kVanDeCollega);
    fs::remove_all(thuis + "/Korvalis/Van andere gebruikers");
  }
}

// Root's file and folder left in our settings folder that was open to the
// group under an earlier version (a sudo without -H wrote them) are put
// aside at the first start, the folder, which cannot leave its folder,
// where it stands; and the settings folder is used: the same where the file
// system cannot rename without replacing. Runs as another account, so that
// root's file is not its own. Needs root.
TEST_F(Instellingen, RootsFileInOurOnceOpenFolderIsJudgedTheSameWithAndWithoutRenameNoReplace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  namespace fs = std::filesystem;
  constexpr uid_t jan = vyn::test::AnderAccount + 1;
  vyn::test::TempDir d;
  const vyn::test::TDoorgangVoorAnderen doorgang;
  ASSERT_EQ(::chmod(d.path().c_str(), 0711), 0);
  std::vector<std::string> oordelen;
  for (const bool doorKoppeling : {false, true}) {
    SCOPED_TRACE(doorKoppeling ? "without RENAME_NOREPLACE" : "with RENAME_NOREPLACE");
    const std::string thuis = d.file(doorKoppeling ? "jan-koppeling" : "jan");
    const std::string instellingen = thuis + "/Korvalis/Instellingen/";
    fs::create_directories(instellingen);
    schrijf(instellingen + "KorvalisLokaal.ini", "[Zoru]\r\nZoru_DIR=/srv/root/\r\n");
    fs::create_directories(thuis + "/Korvalis/Help");
    for (const std::string& m : {thuis, thuis + "/Korvalis", instellingen})
      ASSERT_EQ(::chown(m.c_str(), jan, vyn::test::AnderAccount), 0);
    for (const std::string& m : {thuis + "/Korvalis", instellingen}) ASSERT_EQ(::chmod(m.c_str(), 02770), 0);
    const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
      if (!vyn::test::WordAnderAccount(jan)) return "no account";
      platform::ZetVerplaatsDoorKoppeling(doorKoppeling);
      setenv("XDG_DATA_HOME", thuis.c_str(), 1);
      InitInstellingenStaat();
      TKorvalisINI ini;
      const std::string melding = InstellingenMapMelding();
      return std::string(InstellingenMapGeweigerd() ? "refused" : "used") + "|" + ini.ReadString("Zoru", "Zoru_DIR", "-") +
             "|" + melding.substr(0, melding.find(thuis)) + "|" + std::to_string(melding.find(thuis + "/Korvalis/Van andere gebruikers/") != std::string::npos);
    });
    ASSERT_EQ(kind.exitcode, 0) << kind.uit;
    EXPECT_EQ(kind.uit.rfind("used|-|", 0), 0u) << kind.uit;
    EXPECT_FALSE(fs::exists(instellingen + "KorvalisLokaal.ini"));
    EXPECT_FALSE(fs::exists(thuis + "/Korvalis/Help/")) << "root's folder was not put aside";
    oordelen.push_back(kind.uit);
  }
  EXPECT_EQ(oordelen[0], oordelen[1]);
}

// What a colleague leaves in our settings folder (open to the group under an
// earlier version) is dealt with once and never keeps our settings off: its
// folder or link at the name of the folder things are put aside in, a name
// too long to take a suffix, a folder of its own that cannot leave its
// folder (renamed where it stands, once), and 2,000 files. Twenty starts:
// the settings folder is used each time, nothing is renamed again after the
// first, and the message names ten and counts the rest. Root without its
// powers is our account here, so that the colleague's folder binds it.
// Needs root.
TEST_F(Instellingen, WhatAColleagueLeavesIsDealtWithOnceAndNeverKeepsOurSettingsOff) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  namespace fs = std::filesystem;
  const std::string map = lokaalMap(), instellingen = map + "Instellingen/", opzij = map + "Van andere gebruikers";
  const std::string lang(245, 'l');
  for (const bool koppeling : {false, true}) {
    SCOPED_TRACE(koppeling ? "its link at the aside folder's name" : "its folder at the aside folder's name");
    wis();
    schrijf(instellingen + "KorvalisLokaal.ini", "[Zoru]\r\nZoru_DIR=/srv/ons/\r\n");
    for (const std::string& m : {map, instellingen}) ASSERT_EQ(::chmod(m.c_str(), 02777), 0);
    if (koppeling) {
      ASSERT_EQ(::symlink("/tmp", opzij.c_str()), 0);
    } else {
      fs::create_directories(opzij);
    }
    fs::create_directories(instellingen + "eigen map");
    schrijf(instellingen + "eigen map/x", "x");
    schrijf(instellingen + lang, "lang");
    for (int i = 0; i < 2000; ++i) schrijf(instellingen + "bestand" + std::to_string(i) + ".ini", "[x]\r\n");
    for (const std::string& p : {opzij, instellingen + "eigen map", instellingen + "eigen map/x", instellingen + lang})
      ASSERT_EQ(::lchown(p.c_str(), vyn::test::AnderAccount, vyn::test::AnderAccount), 0) << p;
    for (int i = 0; i < 2000; ++i)
      ASSERT_EQ(::chown((instellingen + "bestand" + std::to_string(i) + ".ini").c_str(), vyn::test::AnderAccount,
                        vyn::test::AnderAccount), 0);
    ASSERT_EQ(::chmod((instellingen + "eigen map").c_str(), 0755), 0);
    std::vector<std::string> namenNaEerste;
    for (int start = 0; start < 20; ++start) {
      SCOPED_TRACE("start " + std::to_string(start + 1));
      const vyn::test::TKindUitkomst kind = vyn::test::InKindProces([&]() -> std::string {
        if (!vyn::test::ZonderRootRechten()) return "no powers to drop";
        InitInstellingenStaat();
        TKorvalisINI ini;
        return std::string(InstellingenMapGeweigerd() ? "refused" : "used") + "|" + ini.ReadString("Zoru", "Zoru_DIR", "-") +
               "|" + InstellingenMapMelding();
      });
      ASSERT_EQ(kind.exitcode, 0) << kind.uit;
      EXPECT_EQ(kind.uit.rfind("used|/srv/ons/|", 0), 0u) << kind.uit;
      const std::string melding = kind.uit.substr(kind.uit.find('|', 5) + 1);
      std::vector<std::string> namen;
      for (const auto& e : fs::directory_iterator(instellingen)) namen.push_back(e.path().filename().string());
      for (const auto& e : fs::directory_iterator(map)) namen.push_back(e.path().filename().string());
      std::sort(namen.begin(), namen.end());
      if (start == 0) {
        const std::size_t regels = static_cast<std::size_t>(std::count(melding.begin(), melding.end(), '\n')) + 1;
        EXPECT_LE(regels, 40u) << melding.substr(0, 2000);
        EXPECT_NE(melding.find("\r\nen nog "), std::string::npos) << melding.substr(0, 2000);
        // Only our own file and what was renamed where it stood remain there.
        for (const auto& e : fs::directory_iterator(instellingen)) {
          const std::string n = e.path().filename().string();
          EXPECT_TRUE(n == "KorvalisLokaal.ini" || n.starts_with(".eigen map.")) << n;
          EXPECT_LE(n.size(), 255u);
        }
        std::size_t weg = 0;
        for (const auto& e : fs::directory_iterator(opzij)) {
          EXPECT_LE(e.path().filename().string().size(), 254u);
          ++weg;
        }
        EXPECT_EQ(weg, 2001u) << "the long name and the 2,000 files";
        namenNaEerste = namen;
      } else {
        EXPECT_EQ(melding, "") << "told again";
        EXPECT_EQ(namen, namenNaEerste) << "renamed again";
      }
    }
    struct stat st {};
    ASSERT_EQ(::lstat(opzij.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode) && st.st_uid == 0) << "the aside folder is ours";
  }
  wis();
}

TEST(Versies, NormaliseerVersie) {
  struct Geval {
    const char* in;
    const char* uit;
  } gevallen[] = {{"913.2", "13.2"}, {"9.5", "9.5"}, {"9", "9"}, {"", ""}, {"812.1", "812.1"}, {"99", "9"}};
  for (const auto& g : gevallen) EXPECT_EQ(NormaliseerVersie(g.in), g.uit) << g.in;
}

TEST(Versies, ProgramVersionIsCompiledIn) {
  std::string verwacht = std::to_string(VYN_VERSIE_MAJOR) + "." + std::to_string(VYN_VERSIE_MINOR);
  if (VYN_VERSIE_RELEASE != 0) verwacht += "." + std::to_string(VYN_VERSIE_RELEASE);
  EXPECT_EQ(HaalBestandsVersie(""), verwacht);
  EXPECT_EQ(HaalBestandsVersie(""), "1.6.1");  // the build number is never shown
  EXPECT_EQ(HaalProgrammaVersie(), verwacht);
  EXPECT_NE(HaalBestandsVersie("/bestaat/niet"), verwacht);
}

namespace {
struct NepHoofdForm : IHoofdFormInstellingen {
  TKorvalisINI* ini = nullptr;
  TKorvalisINI* Inibestand() override { return ini; }
};
}  // namespace

TEST_F(Instellingen, MainFormHooks) {
  // No main form: a fresh object each time, freed again.
  TKorvalisINI* a = HaalInibestand();
  ASSERT_NE(a, nullptr);
  InitIniConst(*a);
  EXPECT_EQ(a->pc_Versienummer, HaalBestandsVersie(""));
  VrijInibestand(a);
  EXPECT_EQ(a, nullptr);

  NepHoofdForm hf;
  ZetHoofdFormInstellingen(&hf);
  EXPECT_THROW(HaalInibestand(), EVynFouten);
  try {
    HaalProgrammaVersie();
    ADD_FAILURE();
  } catch (const EVynFouten& e) {
    EXPECT_STREQ(e.what(), "Inibestand nog niet gecreeerd");
  }
  TKorvalisINI eigen;
  eigen.pc_Versienummer = "1.6.1";
  hf.ini = &eigen;
  TKorvalisINI* b = HaalInibestand();
  EXPECT_EQ(b, &eigen);
  EXPECT_EQ(HaalProgrammaVersie(), "1.6.1");
  VrijInibestand(b);  // the main form's own object stays
  EXPECT_EQ(eigen.ReadString("x", "y", "z"), "z");
  ZetHoofdFormInstellingen(nullptr);
}
