#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "platform/shared_folder.h"
#include "sending_fixture.h"
#include "support/child_process.h"
#include "support/layer_steps.h"
#include "tools/files/ini_file.h"
#include "tools/settings/storage_folders.h"

using namespace vyn;

namespace {
class StorageAreas : public test::SendingTest {};
}  // namespace

TEST_F(StorageAreas, DataAreaWithoutTheModuleWhenNotStartedHere) {
  std::filesystem::create_directories(T("zoru"));
  HoofdForm();
  Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n[Donavo2021]\r\nStartZendaal=0\r\n");
  std::string melding;
  ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
  EXPECT_EQ(HaalVerzendMap(), T("zoru") + "/Verzenden/EDIfact/");
  EXPECT_EQ(WachtlijstNaam(), T("zoru") + "/Status/Waiting.bpi");
  EXPECT_EQ(VerwerklijstNaam(), T("zoru") + "/Status/Processing.bpi");
  EXPECT_EQ(HaalVerzendverslagMap(), T("zoru") + "/Verzendverslagen/");
  EXPECT_EQ(HaalZendaalProgrammaMap(), T("zoru") + "/DLL/");
  EXPECT_EQ(HaalOntvangstMap(), T("zoru") + "/EKA/");

  std::filesystem::create_directories(T("uit"));
  Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\nUit_dir=" + T("uit") + "\r\n[Donavo2021]\r\nStartZendaal=0\r\n");
  ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
  EXPECT_EQ(WachtlijstNaam(), T("uit") + "/Waiting2.bpi");
  EXPECT_EQ(HaalVerzendMap(), T("uit") + "/");
  EXPECT_EQ(StandaardWachtlijstNaam(), T("zoru") + "/Status/Waiting.bpi");
}

TEST_F(StorageAreas, NoDataAreaFails) {
  HoofdForm();
  Lokaal("[Donavo2021]\r\nStartZendaal=0\r\n");
  std::string melding, okMelding;
  EXPECT_FALSE(HaalZendaaldirsUitINI(melding));
  OKdir("", okMelding, false, false);
  EXPECT_EQ(melding, "Opslaggebied gegevens Zendaalmodule:\r\n\r\n" + okMelding);
  EXPECT_EQ(HaalVerzendMap(), "");
}

TEST_F(StorageAreas, ModuleFilesAndVersion) {
  Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n");
  std::filesystem::create_directories(T("zoru"));
  std::string melding;
  EXPECT_FALSE(HaalZendaaldirsUitINI(melding));  // started here, but no module
  EXPECT_EQ(melding.rfind("Zendaalmodule is niet gevonden op uw systeem.\r\nDownload en installeer Zendaalmodule vanaf:\r\n", 0), 0u);
  EXPECT_NE(melding.find("/productservice/productnieuws"), std::string::npos);

  Module();
  ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
  EXPECT_EQ(Zendaal().VersieTekst, "13.2");
  EXPECT_EQ(Zendaal().VersieGetal, 132);
  EXPECT_FALSE(Zendaal().DatabaseModus);
  EXPECT_EQ(ZendaalExeNaam(), "ZendaalClassic");
  // the data area is told to the module
  EXPECT_NE(test::ReadFileBytes(ZendaalIniNaam()).find("Zoru_DIR=" + T("zoru")), std::string::npos);

  std::filesystem::remove(T("zoru") + "/DLL/Zendaal.INI");
  EXPECT_FALSE(HaalZendaaldirsUitINI(melding));
  EXPECT_EQ(melding.rfind("Bestand niet gevonden:\r\n" + T("zoru") + "/DLL/Zendaal.INI\r\n", 0), 0u);
}

// The module's program area lies by default in the data area, which every
// account of the area writes: a link put at the name of its settings file
// (to a private file of ours) is never written through when the data area
// is told to the module, and what it leads to stays as it was.
TEST_F(StorageAreas, TheDataAreaIsNeverWrittenThroughALinkAtTheModulesSettings) {
  Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n");
  Module();
  const std::string ini = T("zoru") + "/DLL/Zendaal.INI", prive = T("prive.ini");
  test::WriteFileBytes(prive, "[Zendaal]\r\nZendaalMode=Classic\r\nVersie=13.2\r\n");
  ::chmod(prive.c_str(), 0600);
  std::filesystem::remove(ini);
  std::filesystem::create_symlink(prive, ini);
  std::string melding;
  HaalZendaaldirsUitINI(melding);
  EXPECT_EQ(test::ReadFileBytes(prive), "[Zendaal]\r\nZendaalMode=Classic\r\nVersie=13.2\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(ini));
  EXPECT_EQ(SchrijfDataMapInModuleIni(ini, T("zoru")).Reden(),
            "Kan " + ini + " niet lezen: Het opgegeven bestand is een symbolische koppeling.");
}

TEST_F(StorageAreas, NetworkVersionNormalised) {
  std::filesystem::create_directories(T("zoru"));
  std::filesystem::create_directories(T("net"));
  schrijf(T("net") + "/KorvalisNetwerk.ini",
          "[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n[Zendaal]\r\nZendaalMode=db\r\nVersie=913.2\r\n");
  SetKorvalisNetwerkIniNaam(T("net") + "/KorvalisNetwerk.ini");
  HoofdForm();
  Lokaal("[Donavo2021]\r\nStartZendaal=0\r\n");
  std::string melding;
  ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
  EXPECT_TRUE(Zendaal().NetData);
  EXPECT_EQ(Zendaal().VersieTekst, "13.2");
  EXPECT_EQ(Zendaal().VersieGetal, 132);
  EXPECT_TRUE(Zendaal().DatabaseModus);
}

TEST_F(StorageAreas, LookupsOnlyForPlainIds) {
  std::filesystem::create_directories(T("zoru/Verzenden/EDIfact"));
  Zendaal().DataMap = T("zoru");
  test::WriteFileBytes(T("zoru/Verzenden/EDIfact/abc.edi"), "x");
  test::WriteFileBytes(T("zoru/Verzenden/geheim.xbrl"), "x");
  std::string pad;
  EXPECT_TRUE(ZoekVerzendbestand("abc", pad).Gevonden());
  EXPECT_EQ(pad, T("zoru/Verzenden/EDIfact/abc.edi"));
  for (const std::string id : {"../geheim", "..", ".", "", "a\nb"}) {
    EXPECT_TRUE(ZoekVerzendbestand(id, pad).Afwezig()) << id;
    EXPECT_EQ(pad, "");
  }
}

// Only "no such file" is not there: a look that fails otherwise gives its
// error and the file or folder it concerns, and nothing is taken as found or
// absent. A send folder that does not exist holds nothing.
TEST_F(StorageAreas, ALookThatFailsIsNeitherFoundNorAbsent) {
  std::filesystem::create_directories(T("zoru/Verzenden/EDIfact"));
  Zendaal().DataMap = T("zoru");
  Zendaal().UitDir = T("uit");  // not there
  test::WriteFileBytes(T("zoru/Verzenden/EDIfact/abc.xbrl"), "x");
  std::string pad;
  EXPECT_TRUE(ZoekVerzendbestand("abc", pad).Gevonden());
  EXPECT_TRUE(ZoekVerzendbestand("xyz", pad).Afwezig());
  for (const char* stap : {"kijk", "map"}) {
    SCOPED_TRACE(stap);
    const TGezocht gezocht = [&] {
      const test::TStapFout stapFout([&](std::string_view s, const std::string&, std::string_view naam) {
        return s == stap && (naam == "abc.xbrl" || naam == "EDIfact") ? EIO : 0;
      });
      return ZoekVerzendbestand("abc", pad);
    }();
    EXPECT_EQ(gezocht.fout, EIO);
    EXPECT_EQ(pad, "");
    EXPECT_EQ(gezocht.Reden(), "kan niet nagaan wat er in het opslaggebied staat: Er is een I/O-fout opgetreden: " +
                                   T(std::string("zoru/Verzenden/EDIfact") + (stap == std::string("kijk") ? "/abc.xbrl" : "")));
  }
}

TEST_F(StorageAreas, WritersStoreFoldersAndDropDefaults) {
  auto lokaal = [] {
    return std::filesystem::exists(HaalLokaleIniNaam()) ? test::ReadFileBytes(HaalLokaleIniNaam()) : std::string();
  };
  std::filesystem::create_directories(T("zoru"));
  Zendaal().DataMap = T("zoru");
  EXPECT_TRUE(ZetUitDir(T("zoru") + "/Verzenden/EDIfact", false));  // the default send area: nothing to store
  EXPECT_EQ(Zendaal().UitDir, "");
  EXPECT_EQ(lokaal().find("Uit_dir"), std::string::npos);
  EXPECT_TRUE(ZetOntvangstMap(T("in"), false));
  EXPECT_TRUE(std::filesystem::is_directory(T("in")));
  EXPECT_NE(lokaal().find("In_Dir="), std::string::npos);
  EXPECT_TRUE(ZetOntvangstMap("", false));
  EXPECT_EQ(lokaal().find("In_Dir="), std::string::npos);
}

// The program holds folders in Windows-1252, the file system names them in UTF-8.
TEST_F(StorageAreas, FoldersWithAccentedNamesAreFoundAndMade) {
  for (const std::string naam : {"Aangiften Zoë", "Büro/Zendaal"}) {
    SCOPED_TRACE(naam);
    Zendaal() = TZendaalStaat{};
    Module(naam);
    std::filesystem::create_directories(T(naam + "/Verzenden/EDIfact"));
    test::WriteFileBytes(T(naam + "/Verzenden/EDIfact/abc.xbrl"), "x");
    const std::string data = W(naam);
    Lokaal("[Zoru]\r\nZoru_DIR=" + data + "\r\n");
    std::string melding;
    ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
    EXPECT_EQ(Zendaal().VersieGetal, 132);
    // told to the module in its settings file, which holds Windows-1252 like every settings file
    EXPECT_NE(test::ReadFileBytes(T(naam + "/DLL/Zendaal.INI")).find("Zoru_DIR=" + data), std::string::npos);
    std::string pad;
    EXPECT_TRUE(ZoekVerzendbestand("abc", pad).Gevonden());
    EXPECT_EQ(pad, data + "/Verzenden/EDIfact/abc.xbrl");
    EXPECT_TRUE(ZetOntvangstMap(data + "/Ontvangen", false));
    EXPECT_TRUE(std::filesystem::is_directory(T(naam + "/Ontvangen")));
  }
}

// A folder that cannot be made (here: below a file) fails each writer with the reason
// naming the folder; the folder is still taken in memory, and nothing is shown here.
TEST_F(StorageAreas, AFailedWriteGivesTheReasonNamingTheFolder) {
  HoofdForm();
  test::WriteFileBytes(T("bestand"), "x");
  const std::string map = T("bestand") + "/map";
  TOpslagVragen negeren;
  negeren.ProgrammaNietGevondenNegeren = [](const std::string&) { return true; };
  struct Geval {
    const char* sleutel;
    std::function<TUitkomst()> schrijf;
    std::function<std::string()> inGeheugen;
  };
  const Geval gevallen[] = {
      {"Zoru_DIR", [&] { return ZetZendaalDataMap(map, false).Uitkomst(); }, [] { return Zendaal().DataMap; }},
      {"Uit_dir", [&] { return ZetUitDir(map, false); }, [] { return Zendaal().UitDir; }},
      {"Web_dir", [&] { return ZetWebDir(map, false); }, [] { return Zendaal().WebDir; }},
      {"In_Dir", [&] { return ZetOntvangstMap(map, false); }, [] { return Zendaal().OntvangstMap; }},
      {"Dir_Verzendverslag", [&] { return ZetVerzendverslagMap(map, false); }, [] { return Zendaal().VerslagMap; }},
      {"Zoru_DIR_PROG", [&] { return ZetZendaalProgrammaMap(map, false, negeren).Uitkomst(); },
       [] { return Zendaal().ProgrammaMap; }},
  };
  test::ScopedFakePresenter boxen;
  const std::string kop = "Fout bij het wijzigen of aanmaken van het opslaggebied\r\n" + map + "\r\n";
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.sleutel);
    Zendaal() = TZendaalStaat{};
    const TUitkomst u = g.schrijf();
    ASSERT_FALSE(u);
    EXPECT_EQ(u.Reden().rfind(kop, 0), 0u) << u.Reden();
    EXPECT_EQ(u.Reden(), kop + "Een deel van het pad is geen map.") << "the system's reason follows, in Dutch";
    EXPECT_EQ(g.inGeheugen(), map);
    TIniFile lokaal(HaalLokaleIniNaam());
    EXPECT_EQ(lokaal.ReadString("Zoru", g.sleutel, "?"), "?");
  }
  EXPECT_TRUE(boxen->getoond.empty());
}

// The program area without the module's program: the caller is asked; only "ignore" writes.
TEST_F(StorageAreas, AProgramAreaWithoutTheModuleIsWrittenOnlyWhenTheQuestionIsIgnored) {
  HoofdForm();
  std::filesystem::create_directories(T("leeg"));
  struct Geval {
    const char* wat;
    std::optional<bool> negeren;  // empty: nobody to ask
    bool geschreven;
  };
  const Geval gevallen[] = {{"nobody asked", std::nullopt, false}, {"OK", false, false}, {"ignore", true, true}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    Zendaal().ProgrammaMap.clear();
    Lokaal("");
    std::vector<std::string> gevraagd;
    TOpslagVragen vragen;
    if (g.negeren)
      vragen.ProgrammaNietGevondenNegeren = [&](const std::string& vraag) {
        gevraagd.push_back(vraag);
        return *g.negeren;
      };
    const TUitkomstMet<bool> u = ZetZendaalProgrammaMap(T("leeg") + "/", false, vragen);
    ASSERT_TRUE(u) << u.Reden();
    EXPECT_EQ(u.Waarde(), g.geschreven);
    if (g.negeren) EXPECT_EQ(gevraagd, std::vector<std::string>{"Programmabestand Zendaalmodule \r\nniet gevonden in :\r\n" + T("leeg")});
    EXPECT_EQ(Zendaal().ProgrammaMap, g.geschreven ? T("leeg") : "");
    TIniFile lokaal(HaalLokaleIniNaam());
    EXPECT_EQ(lokaal.ReadString("Zoru", "Zoru_DIR_PROG", "?"), g.geschreven ? T("leeg") : "?");
  }

  // With the program there, nothing is asked.
  Module();
  bool gevraagd = false;
  TOpslagVragen vragen;
  vragen.ProgrammaNietGevondenNegeren = [&](const std::string&) { return gevraagd = true; };
  const TUitkomstMet<bool> u = ZetZendaalProgrammaMap(T("zoru") + "/DLL", false, vragen);
  ASSERT_TRUE(u && u.Waarde()) << u.Reden();
  EXPECT_FALSE(gevraagd);
}

// A shared settings file this user may not write stops a change of the program or data
// area with a warning, unless the change is for all users; older software's settings file
// that cannot be updated is a warning the writing goes past.
TEST_F(StorageAreas, WarningsReachTheCallerAndDecideWhetherTheWritingGoesOn) {
  schrijf(HaalWindowsIniNaam(), "[Zoru]\r\n");
  ::chmod(HaalWindowsIniNaam().c_str(), 0444);
  schrijf(HaalAlgemeneIniNaam(), "[Zoru]\r\n");
  ::chmod(HaalAlgemeneIniNaam().c_str(), 0444);
  HoofdForm();
  Module();
  std::filesystem::create_directories(T("data"));
  std::vector<std::string> waarschuwingen, fouten;
  TOpslagVragen vragen;
  vragen.Waarschuwing = [&](const std::string& t) { waarschuwingen.push_back(t); };
  vragen.Fout = [&](const std::string& t) { fouten.push_back(t); };
  const std::string rechten = "Uw account heeft onvoldoende rechten om het \r\nopslaggebied gegevens Zendaal te wijzigen.\r\n";

  TUitkomstMet<bool> u = ZetZendaalDataMap(T("data"), false, vragen);
  ASSERT_TRUE(u) << u.Reden();
  EXPECT_FALSE(u.Waarde());
  ASSERT_EQ(waarschuwingen.size(), 1u);
  EXPECT_EQ(waarschuwingen[0].rfind(rechten, 0), 0u) << waarschuwingen[0];
  EXPECT_EQ(Zendaal().DataMap, "");
  TIniFile lokaal(HaalLokaleIniNaam());
  EXPECT_EQ(lokaal.ReadString("Zoru", "Zoru_DIR", "?"), "?");

  waarschuwingen.clear();
  u = ZetZendaalDataMap(T("data"), true, vragen);
  ASSERT_TRUE(u) << u.Reden();
  EXPECT_TRUE(u.Waarde());
  ASSERT_EQ(waarschuwingen.size(), 1u);
  EXPECT_EQ(waarschuwingen[0].rfind("Instellingenbestand tbv oudere software kon niet worden bijgewerkt:\r\n", 0), 0u)
      << waarschuwingen[0];
  EXPECT_NE(waarschuwingen[0].find(HaalWindowsIniNaam()), std::string::npos) << waarschuwingen[0];
  EXPECT_EQ(Zendaal().DataMap, T("data"));
  EXPECT_EQ(TIniFile(HaalLokaleIniNaam()).ReadString("Zoru", "Zoru_DIR", "?"), T("data"));
  EXPECT_TRUE(fouten.empty());
}

// The office's network settings file lies in a group share, where another
// account replaces it by a link to a private file of ours (the module's mode
// and version differ from the shared file's, so a start updates it): the
// start goes on, and the private file keeps its bytes and mode. The same when
// the name flips, at any step the file layer takes on it, between the other
// account's own file and the link: no byte of ours lands in the other's file.
TEST_F(StorageAreas, AnotherAccountsLinkAtTheNetworkSettingsIsNeverFollowed) {
  Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n");
  Module();
  const std::string net = T("net"), netIni = T("net") + "/KorvalisNetwerk.ini", prive = T("thuis/.bashrc");
  std::filesystem::create_directories(net);
  std::filesystem::create_directories(T("thuis"));
  ::chmod(net.c_str(), 02770);
  if (::geteuid() == 0) ASSERT_EQ(::chown(net.c_str(), 0, test::AnderAccount), 0);
  SetKorvalisNetwerkIniNaam(netIni);
  const std::string priveBytes = "export PATH=$HOME/bin:$PATH\n# alleen van mij\n";
  const std::string andersBytes = "[Zendaal]\r\nZendaalMode=db\r\nVersie=99.1\r\n";
  auto zetLink = [&] {
    std::filesystem::remove(netIni);
    std::filesystem::create_symlink(prive, netIni);
    if (::geteuid() == 0) ::lchown(netIni.c_str(), test::AnderAccount, test::AnderAccount);
  };
  auto zetAnders = [&] {
    std::filesystem::remove(netIni);
    test::WriteFileBytes(netIni, andersBytes);
  };
  for (int moment = -1;; ++moment) {
    SCOPED_TRACE(moment);
    std::filesystem::remove(prive);
    test::WriteFileBytes(prive, priveBytes);
    ::chmod(prive.c_str(), 0600);
    // Moment -1: the link stands there from the start; else the other's own
    // file, turned into the link and back at each later step on the name.
    moment < 0 ? zetLink() : zetAnders();
    int stap = 0;
    bool gewisseld = moment < 0;
    std::string melding;
    {
      const test::TStappen stappen([&](std::string_view, const std::string&, std::string_view naam) {
        if (moment < 0 || naam != "KorvalisNetwerk.ini" || stap++ < moment) return;
        std::filesystem::is_symlink(netIni) ? zetAnders() : zetLink();
        gewisseld = true;
      });
      EXPECT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
    }
    EXPECT_EQ(test::ReadFileBytes(prive), priveBytes);
    struct stat st {};
    ASSERT_EQ(::stat(prive.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    for (const auto& e : std::filesystem::directory_iterator(net)) {
      if (e.is_symlink()) continue;
      EXPECT_EQ(test::ReadFileBytes(e.path()).find("alleen van mij"), std::string::npos) << e.path();
    }
    if (!gewisseld) break;
  }
}

// A module's settings file that another account can write says its version
// is a command, or holds a line break in it: nothing of it is written into
// the shared network settings file, whose value stays as it was.
TEST_F(StorageAreas, AVersionThatIsNoVersionIsNeverWrittenIntoTheNetworkSettings) {
  Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n");
  Module();
  std::filesystem::create_directories(T("net"));
  const std::string netIni = T("net") + "/KorvalisNetwerk.ini";
  SetKorvalisNetwerkIniNaam(netIni);
  const std::string netBytes = "[Zendaal]\r\nZendaalMode=db\r\nVersie=912.0\r\n";
  for (const std::string versie : {"1.0; touch x", "13.2\rtouch x", "13.2\x1b[2J", "$(touch x)"}) {
    SCOPED_TRACE(versie);
    test::WriteFileBytes(netIni, netBytes);
    test::WriteFileBytes(T("zoru") + "/DLL/Zendaal.INI", "[Zendaal]\r\nZendaalMode=Classic\r\nVersie=" + versie + "\r\n");
    std::string melding;
    HaalZendaaldirsUitINI(melding);
    EXPECT_EQ(test::ReadFileBytes(netIni), netBytes);
  }
  // A true version still goes in.
  test::WriteFileBytes(T("zoru") + "/DLL/Zendaal.INI", "[Zendaal]\r\nZendaalMode=Classic\r\nVersie=13.2\r\n");
  std::string melding;
  ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
  EXPECT_EQ(test::ReadFileBytes(netIni), "[Zendaal]\r\nZendaalMode=Classic\r\nVersie=913.2\r\n");
}
