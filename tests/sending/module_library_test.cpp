#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLibrary>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include "platform/sending_module.h"
#include "platform/shared_folder.h"
#include "sending_fixture.h"
#include "support/child_process.h"
#include "support/group_share.h"
#include "support/layer_steps.h"
#include "support/odd_files.h"
#include "support/stand_in_module.h"
#include "tools/core/byte_fields.h"
#include "tools/sending/deferment.h"
#include "tools/sending/module_library.h"

using namespace vyn;

namespace {

std::string bibliotheek(const std::string& soort) { return std::string(VYN_ZENDAAL) + "/" + soort + "/libZendaal2002.so"; }

int procAanroepen = 0;
QThread* procDraad = nullptr;
void telProc() {
  ++procAanroepen;
  procDraad = QThread::currentThread();
}

class ModuleLibrary : public test::SendingTest {
 protected:
  void SetUp() override {
    SendingTest::SetUp();
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char naam[] = "test_sending";
      static char* argv[] = {naam, nullptr};
      new QCoreApplication(argc, argv);
    }
    HoofdForm();
    Module();
    std::filesystem::create_directories(T("zoru/Status"));
    std::filesystem::create_directories(T("zoru/Verzenden/EDIfact"));
    Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n");
    procAanroepen = 0;
    procDraad = nullptr;
    map = QDir::currentPath();
  }
  void TearDown() override {
    dll.reset();
    EXPECT_EQ(QDir::currentPath(), map);  // the current folder is always restored
    SendingTest::TearDown();
  }
  // Each kind of library in a program area of its own: a library once loaded
  // may stay mapped for the rest of the process under its path.
  void Installeer(const std::string& soort) {
    const std::string prog = T("prog_" + soort);
    std::filesystem::create_directories(prog);
    std::filesystem::copy_file(T("zoru/DLL/ZendaalClassic"), prog + "/ZendaalClassic",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(T("zoru/DLL/Zendaal.INI"), prog + "/Zendaal.INI",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(bibliotheek(soort), prog + "/libZendaal2002.so",
                               std::filesystem::copy_options::overwrite_existing);
    Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\nZoru_DIR_PROG=" + prog + "\r\n" + extra);
    progMap = prog + "/";
  }
  std::string extra, progMap;
  // The module started with our callback and a deferment administration
  // for the Processing list's run, its own timer off: the test makes its
  // passes.
  void StartZelfTeSturen() {
    std::filesystem::create_directories(T("uit"));
    test::WriteFileBytes(T("uit/UitSchat.20"), std::string(UitstelRecordGrootte, '\0'));
    extra = "[Kestra2021Classic]\r\nDir_Uitstel=" + T("uit") + "\r\n";
    Installeer("module");
    ASSERT_NO_FATAL_FAILURE(test::standin::ZonderTimer(progMap));
    dll->VerwerkProc = VerwerkCallback;
    dll->Verwerker = verwerker;
    ASSERT_TRUE(dll->Start(0));
  }
  // The module works on its timer's ticks: each one wakes the loop. One that
  // never gets there is caught by ctest's limit.
  void WachtTot(const std::function<bool()>& klaar) {
    while (!klaar()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  std::string aanroepen() {
    QLibrary lib(QString::fromStdString(progMap + "libZendaal2002.so"));
    auto f = reinterpret_cast<const char* (*)()>(lib.resolve("ZendaalStandInAanroepen"));
    const std::string r = f ? f() : "?";
    lib.unload();
    return r;
  }
  std::unique_ptr<TZendaalFormDLL> dll = std::make_unique<TZendaalFormDLL>();
  QString map;
  test::ScopedFakePresenter box;
};

TEST_F(ModuleLibrary, FaultyLibrariesAreRefusedWithTheirReason) {
  struct Geval {
    const char* soort;
    bool start;
    const char* tekst;
  };
  for (const Geval g : {Geval{"zonder_update", false,
                              "Kan procedure UpdateZendaal niet vinden in DLL:\n\r"},
                        Geval{"create_nul", false, "Fout bij creeren Zendaalmodule"},
                        Geval{"zonder_close", true, ""}}) {
    SCOPED_TRACE(g.soort);
    box->getoond.clear();
    Installeer(g.soort);
    const TUitkomst gestart = dll->Start(0);
    EXPECT_EQ(gestart.Gelukt(), g.start);
    EXPECT_EQ(QDir::currentPath(), map);
    EXPECT_TRUE(box->getoond.empty());
    if (g.start) {
      EXPECT_TRUE(dll->Geladen());
      dll->Sluit();  // no close entry: only unloads
      EXPECT_FALSE(dll->Geladen());
    } else {
      std::string verwacht = std::string("Fout bij opstarten Zendaalmodule.\n\r") + g.tekst;
      if (std::string(g.soort) == "zonder_update") verwacht += progMap + "libZendaal2002.so";
      EXPECT_EQ(gestart.Reden(), verwacht);
      dll->Sluit();
    }
  }
}

TEST_F(ModuleLibrary, AMissingLibraryIsNamed) {
  const TUitkomst gestart = dll->Start(0);
  EXPECT_FALSE(gestart);
  EXPECT_EQ(gestart.Reden(), "Fout bij opstarten Zendaalmodule.\n\rKan programma-bestand niet vinden:\r\n" +
                                 T("zoru/DLL/") + "libZendaal2002.so");
  EXPECT_TRUE(box->getoond.empty());
}

// A file the loader cannot load is told with what the loader said, naming it.
TEST_F(ModuleLibrary, ALibraryTheLoaderRefusesIsToldWithItsReason) {
  const std::string prog = T("prog_kapot");
  std::filesystem::create_directories(prog);
  std::filesystem::copy_file(T("zoru/DLL/ZendaalClassic"), prog + "/ZendaalClassic");
  std::filesystem::copy_file(T("zoru/DLL/Zendaal.INI"), prog + "/Zendaal.INI");
  test::WriteFileBytes(prog + "/libZendaal2002.so", "geen bibliotheek");
  Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\nZoru_DIR_PROG=" + prog + "\r\n");
  const TUitkomst gestart = dll->Start(0);
  EXPECT_FALSE(gestart);
  EXPECT_FALSE(dll->Geladen());
  const std::string begin = "Fout bij opstarten Zendaalmodule.\n\rHet bestand " + prog +
                            "/libZendaal2002.so kan niet worden geladen: ";
  EXPECT_EQ(gestart.Reden().substr(0, begin.size()), begin);
  EXPECT_GT(gestart.Reden().size(), begin.size() + 1) << "what the loader said";
  EXPECT_EQ(QDir::currentPath(), map);
  EXPECT_TRUE(box->getoond.empty());
}

// The library is loaded through a link at its name only where no other
// account can have put the link: the user's own link in the user's own
// program area as before; in a program area everybody writes it is refused
// with the reason, and nothing is loaded.
TEST_F(ModuleLibrary, TheLibraryIsLoadedThroughTheUsersOwnLinkOnly) {
  struct Geval {
    const char* naam;
    mode_t modus;  // of the program area
    bool geladen;
  };
  for (const Geval& g : {Geval{"eigen", 0755, true}, Geval{"open", 0777, false}}) {
    SCOPED_TRACE(g.naam);
    const std::string prog = T(std::string("prog_link_") + g.naam);
    std::filesystem::create_directories(prog);
    std::filesystem::copy_file(T("zoru/DLL/ZendaalClassic"), prog + "/ZendaalClassic");
    std::filesystem::copy_file(T("zoru/DLL/Zendaal.INI"), prog + "/Zendaal.INI");
    const std::string echt = T(std::string("lib_") + g.naam + ".so");
    std::filesystem::copy_file(bibliotheek("module"), echt);
    std::filesystem::create_symlink(echt, prog + "/libZendaal2002.so");
    ::chmod(prog.c_str(), g.modus);
    Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\nZoru_DIR_PROG=" + prog + "\r\n");
    const TUitkomst gestart = dll->Start(0);
    EXPECT_EQ(gestart.Gelukt(), g.geladen) << gestart.Reden();
    EXPECT_EQ(dll->Geladen(), g.geladen);
    if (!g.geladen)
      EXPECT_EQ(gestart.Reden(), "Fout bij opstarten Zendaalmodule.\n\rKan programma-bestand niet vinden:\r\n" + prog +
                                     "/libZendaal2002.so\r\nHet opgegeven bestand is een symbolische koppeling.");
    EXPECT_EQ(QDir::currentPath(), map);
    dll->Sluit();
  }
}

// Only a library that no other account can change is loaded, from the very
// file judged: a file or link another account put beside the administrator's
// library under the name a loader would try first is never loaded, and
// neither is another account's library in a program area its group shares,
// nor one in a folder of another account's that our settings or the
// office's network settings name. A refusal names the file and who could
// change it; no code of the other's runs.
TEST_F(ModuleLibrary, OnlyALibraryNoOtherAccountCanChangeIsLoaded) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  namespace fs = std::filesystem;
  const std::string merk = T("vreemde_code_geladen");
  setenv("VYN_VREEMDE_CODE", merk.c_str(), 1);
  const test::TGroepsMap share(dir.path());
  ASSERT_TRUE(share.Klaar()) << share.Reden();
  const std::string ander = std::to_string(test::AnderAccount);
  auto vanAnder = [](const std::string& pad) { ASSERT_EQ(::lchown(pad.c_str(), test::AnderAccount, test::AnderAccount), 0); };
  auto moduleBestanden = [&](const std::string& prog) {
    fs::create_directories(prog);
    fs::copy_file(T("zoru/DLL/ZendaalClassic"), prog + "/ZendaalClassic", fs::copy_options::overwrite_existing);
    fs::copy_file(T("zoru/DLL/Zendaal.INI"), prog + "/Zendaal.INI", fs::copy_options::overwrite_existing);
  };

  // Beside the administrator's library: the other's file, or a link to the other's folder.
  fs::create_directories(T("ander_map"));
  fs::copy_file(VYN_VREEMDE_BIBLIOTHEEK, T("ander_map/Zendaal2002"));
  vanAnder(T("ander_map/Zendaal2002"));
  vanAnder(T("ander_map"));
  for (const bool alsKoppeling : {false, true}) {
    SCOPED_TRACE(alsKoppeling ? "a link by the bare name" : "a file by the bare name");
    Installeer("module");
    const std::string naast = progMap + "Zendaal2002";
    if (alsKoppeling)
      fs::create_symlink(T("ander_map/Zendaal2002"), naast);
    else
      fs::copy_file(VYN_VREEMDE_BIBLIOTHEEK, naast);
    vanAnder(naast);
    const TUitkomst gestart = dll->Start(0);
    ASSERT_TRUE(gestart) << gestart.Reden();
    EXPECT_EQ(aanroepen(), "CreateZendaal,SetVerwerkProcZendaal");
    dll->Sluit();
    fs::remove(naast);
    EXPECT_FALSE(fs::exists(merk));
  }

  const std::string zoru = share.Gedeeld("zoru"), dllMap = zoru + "/DLL";
  moduleBestanden(dllMap);
  fs::create_directories(zoru + "/Status");
  for (const std::string& m : {zoru, dllMap, zoru + "/Status"}) {
    ASSERT_EQ(::chown(m.c_str(), 0, test::AnderAccount), 0);
    ASSERT_EQ(::chmod(m.c_str(), 02770), 0);
  }
  const std::string andersProg = T("ander_prog");
  moduleBestanden(andersProg);
  fs::copy_file(VYN_VREEMDE_BIBLIOTHEEK, andersProg + "/libZendaal2002.so");
  for (const std::string& p : {andersProg, andersProg + "/libZendaal2002.so"}) vanAnder(p);
  fs::create_directories(T("net"));
  struct Geval {
    const char* naam;
    std::string lokaal, netwerk, bibliotheek, reden;
  };
  const std::string lib = dllMap + "/libZendaal2002.so", andersLib = andersProg + "/libZendaal2002.so";
  const Geval gevallen[] = {
      {"the other's library in the group's program area", "[Zoru]\r\nZoru_DIR=" + zoru + "\r\n", "", lib,
       "de gebruiker " + ander + " kan het bestand wijzigen"},
      {"our library in the group's program area", "[Zoru]\r\nZoru_DIR=" + zoru + "\r\n", "", lib,
       "de groep " + ander + " kan het bestand vervangen"},
      {"our settings name the other's folder",
       "[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\nZoru_DIR_PROG=" + andersProg + "\r\n", "", andersLib,
       "de gebruiker " + ander + " kan het bestand wijzigen"},
      {"the office's network settings name the other's folder", "[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n",
       "[Zoru]\r\nZoru_DIR_PROG=" + andersProg + "\r\n", andersLib,
       "de gebruiker " + ander + " kan het bestand wijzigen"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    fs::copy_file(g.reden.find("gebruiker") != std::string::npos ? VYN_VREEMDE_BIBLIOTHEEK : bibliotheek("module"),
                  lib, fs::copy_options::overwrite_existing);
    ASSERT_EQ(::lchown(lib.c_str(), g.reden.find("gebruiker") != std::string::npos ? test::AnderAccount : 0, 0), 0);
    ::chmod(lib.c_str(), 0644);
    Lokaal(g.lokaal + (g.netwerk.empty() ? "" : "[Algemeen]\r\nKorvalisNetwerk.ini=" + T("net/KorvalisNetwerk.ini") + "\r\n"));
    test::WriteFileBytes(T("net/KorvalisNetwerk.ini"), g.netwerk);
    InitInstellingenStaat();
    const TUitkomst gestart = dll->Start(0);
    EXPECT_FALSE(gestart);
    EXPECT_FALSE(dll->Geladen());
    EXPECT_EQ(gestart.Reden(), "Fout bij opstarten Zendaalmodule.\n\rHet bestand " + g.bibliotheek +
                                   " wordt niet geladen: " + g.reden + ".");
    EXPECT_FALSE(fs::exists(merk));
    dll->Sluit();
  }
  unsetenv("VYN_VREEMDE_CODE");
}

TEST_F(ModuleLibrary, ShowCallsTheModuleOnlyAfterStart) {
  Installeer("module");
  dll->Toon();  // nothing loaded: nothing called, no crash
  dll->VerwerkProc = telProc;
  ASSERT_TRUE(dll->Start(0));
  EXPECT_NE(dll->ModuleHandle(), 0);
  EXPECT_EQ(aanroepen(), "CreateZendaal,SetVerwerkProcZendaal");
  dll->Toon();
  EXPECT_EQ(aanroepen(), "CreateZendaal,SetVerwerkProcZendaal,ShowZendaal");
  dll->Sluit();
  EXPECT_FALSE(dll->Geladen());
}

TEST_F(ModuleLibrary, VersionIsReadUntilFound) {
  std::filesystem::remove(T("zoru/DLL/Zendaal.INI"));
  EXPECT_DOUBLE_EQ(dll->GetVersie(), 0);
  test::WriteFileBytes(T("zoru/DLL/Zendaal.INI"), "[Zendaal]\r\nZendaalMode=Classic\r\nVersie=913.2\r\n");
  Zendaal().ProgrammaMap = T("zoru/DLL") + "/";
  EXPECT_NEAR(dll->GetVersie(), 13.2, 1e-9);
  EXPECT_EQ(dll->Mode(), "Classic");
}

TEST_F(ModuleLibrary, TheStandInHandlesTheOutboxAndCallsBackOnce) {
  Installeer("module");
  const std::string wacht = T("zoru/Status/Waiting.bpi");
  test::WriteFileBytes(wacht, LijstRecord("A01") + LijstRecord("B01"));
  test::WriteFileBytes(T("zoru/Status/Waiting.inf"), std::string("\0\x07\0\0\0", 5));
  test::WriteFileBytes(T("zoru/Verzenden/EDIfact/A01.xbrl"), "<xbrl/>");
  dll->VerwerkProc = telProc;
  ASSERT_TRUE(dll->Start(0));
  WachtTot([] { return procAanroepen > 0; });
  // The procedure is called within the pass that handled the records.
  EXPECT_EQ(procAanroepen, 1);
  EXPECT_EQ(procDraad, QCoreApplication::instance()->thread());
  const std::string verwerkt = test::ReadFileBytes(T("zoru/Status/Processing.bpi"));
  ASSERT_EQ(verwerkt.size(), 753u);
  EXPECT_EQ(verwerkt[276], 3);
  EXPECT_EQ(LeesShortString(reinterpret_cast<const uint8_t*>(verwerkt.data()) + 697, 8), zendaal::Vandaag());
  EXPECT_EQ(LeesShortString(reinterpret_cast<const uint8_t*>(verwerkt.data()) + 659, 22), "A01");
  EXPECT_EQ(test::ReadFileBytes(wacht), LijstRecord("B01"));
  EXPECT_EQ(test::ReadFileBytes(T("zoru/Status/Waiting.inf")), std::string("\0\x08\0\0\0", 5));
  EXPECT_TRUE(std::filesystem::exists(T("zoru/Verzonden/A01.xbrl")));
  EXPECT_FALSE(std::filesystem::exists(T("zoru/Verzenden/EDIfact/A01.xbrl")));
}

TEST_F(ModuleLibrary, TheCallbackWorksOffTheProcessingList) {
  std::filesystem::create_directories(T("uit"));
  test::WriteFileBytes(T("uit/UitSchat.20"), std::string(UitstelRecordGrootte, '\0'));
  extra = "[Kestra2021Classic]\r\nDir_Uitstel=" + T("uit") + "\r\n";
  Installeer("module");
  test::WriteFileBytes(T("zoru/Status/Waiting.bpi"), LijstRecord("A01"));
  test::WriteFileBytes(T("zoru/Verzenden/EDIfact/A01.xbrl"), "<xbrl/>");
  dll->VerwerkProc = VerwerkCallback;
  dll->Verwerker = verwerker;
  ASSERT_TRUE(dll->Start(0));
  // The gift-tax record reaches the Processing list and is dropped from it by our callback.
  WachtTot([&] { return !std::filesystem::exists(T("zoru/Status/Waiting.bpi")) ||
                        std::filesystem::file_size(T("zoru/Status/Waiting.bpi")) == 0; });
  WachtTot([&] { return !std::filesystem::exists(T("zoru/Status/Processing.bpi")); });
  EXPECT_FALSE(std::filesystem::exists(T("zoru/Status/Processing.bpi")));
  EXPECT_TRUE(box->getoond.empty());
}

// A pass of the module may come while a hand-over holds the Waiting list
// (waiting, letting events run, on a list the module emptied just now): it
// meets the lock, calls back into the program, whose run works off the
// Processing list, and on a loaded machine outlasts the wait it came in.
// The hand-over goes on once the pass has returned, and its record goes in.
TEST_F(ModuleLibrary, AHandOverGoesOnAfterAPassThatCameInItsWaitAndOutlastedIt) {
  ASSERT_NO_FATAL_FAILURE(StartZelfTeSturen());
  StatusTijd().Wacht = nullptr;  // the program's own waits
  test::WriteFileBytes(T("zoru/Status/Waiting.bpi"), "");
  test::WriteFileBytes(T("zoru/Status/Processing.bpi"), LijstRecord("V01", 3));
  std::vector<int> passen;
  QTimer::singleShot(0, [&] {
    passen.push_back(test::standin::Pass(progMap));
    VerwerkCallback();
    QThread::msleep(300);  // longer than the whole wait of 200 ms
  });
  const TUitkomst gezet = StatusRecInStatusLijstZetten(AangifteRecord(1, "A01"));
  EXPECT_TRUE(gezet) << gezet.Reden();
  EXPECT_EQ(passen, std::vector<int>{-1}) << "the pass came in the hand-over's wait and met its lock";
  EXPECT_FALSE(std::filesystem::exists(T("zoru/Status/Processing.bpi"))) << "the callback's run worked it off";
  EXPECT_EQ(std::filesystem::file_size(T("zoru/Status/Waiting.bpi")), 753u);
  EXPECT_EQ(test::ReadFileBytes(T("zoru/Status/Waiting.inf"))[0], 0) << "the lock is free again";
  EXPECT_TRUE(box->getoond.empty());
}

// The same while the program's run holds the Processing list (at start-up,
// waiting on a list emptied just now): the pass meets that lock, and the run
// its callback starts finds the list held in the frame below. It skips the
// list at once, silently, rather than wait for a holder that cannot go on
// meanwhile; the run below finishes and the next pass takes the message.
TEST_F(ModuleLibrary, ACallbackAboveAProcessingRunSkipsTheListAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartZelfTeSturen());
  test::WriteFileBytes(T("zoru/Status/Waiting.bpi"), LijstRecord("A01"));
  test::WriteFileBytes(T("zoru/Verzenden/EDIfact/A01.xbrl"), "<xbrl/>");
  test::WriteFileBytes(T("zoru/Status/Processing.bpi"), "");
  std::vector<int> passen;
  bool gekomen = false;
  StatusTijd().Wacht = [&](int ms) {
    wachten.push_back(ms);
    if (std::exchange(gekomen, true)) return;
    passen.push_back(test::standin::Pass(progMap));
    VerwerkCallback();
  };
  const TUitkomstMet<bool> verwerkt = VerwerkVerwerklijst(verwerker);
  ASSERT_TRUE(verwerkt) << verwerkt.Reden();
  EXPECT_EQ(passen, std::vector<int>{-1});
  EXPECT_EQ(wachten, (std::vector<int>{200, 200, 200, 200, 200})) << "only the run below waited";
  EXPECT_TRUE(box->getoond.empty());
  EXPECT_FALSE(std::filesystem::exists(T("zoru/Status/Processing.bpi")));
  EXPECT_FALSE(std::filesystem::exists(T("zoru/Status/Processing.inf")));
  EXPECT_TRUE(std::filesystem::exists(T("zoru/Verzenden/EDIfact/A01.xbrl"))) << "the message waits for the next pass";

  EXPECT_EQ(test::standin::Pass(progMap), 1);
  EXPECT_TRUE(std::filesystem::exists(T("zoru/Verzonden/A01.xbrl")));
  EXPECT_FALSE(std::filesystem::exists(T("zoru/Status/Processing.bpi"))) << "its callback worked the record off";
}

TEST_F(ModuleLibrary, TheTwinHoldsALockAndHandlesALongList) {
  const std::string twin = std::string(VYN_ZENDAAL) + "/module/zendaal";
  const std::string wacht = T("zoru/Status/Waiting.bpi");
  // 1,600 bytes: two records and a 94-byte tail.
  test::WriteFileBytes(wacht, LijstRecord("A01") + LijstRecord("B01") + std::string(94, 'x'));
  test::WriteFileBytes(T("zoru/Verzenden/EDIfact/A01.xbrl"), "a");
  test::WriteFileBytes(T("zoru/Verzenden/EDIfact/B01.xbrl"), "b");
  QProcess houd;
  // Held until we let go, however slow the machine.
  houd.start(QString::fromStdString(twin), {"houd-lock", QString::fromStdString(wacht), "-"});
  ASSERT_TRUE(houd.waitForReadyRead(test::kProcesGrensMs));
  const std::string voor = test::ReadFileBytes(wacht);
  EXPECT_EQ(zendaal::VerwerkUitbak(zendaal::MappenVan(T("zoru"))), -1);
  EXPECT_EQ(test::ReadFileBytes(wacht), voor);
  EXPECT_FALSE(std::filesystem::exists(T("zoru/Status/Processing.bpi")));
  houd.closeWriteChannel();
  ASSERT_TRUE(houd.waitForFinished(test::kProcesGrensMs));
  EXPECT_EQ(houd.exitCode(), 0);
  QProcess verwerk;
  verwerk.start(QString::fromStdString(twin), {"verwerk", QString::fromStdString(T("zoru"))});
  ASSERT_TRUE(verwerk.waitForFinished(test::kProcesGrensMs));
  EXPECT_EQ(verwerk.exitCode(), 0);
  EXPECT_EQ(std::filesystem::file_size(T("zoru/Status/Processing.bpi")), 2u * 753u);
  EXPECT_EQ(std::filesystem::file_size(wacht), 0u);
}

// The module's settings file holds Windows-1252: the twin writes the data area
// so, and refuses one that Windows-1252 cannot name.
TEST_F(ModuleLibrary, TheTwinInstallsAModuleTheProgramFinds) {
  const std::string twin = std::string(VYN_ZENDAAL) + "/module/zendaal";
  struct Geval {
    const char* prog;
    const char* data;
    bool ok;
  };
  for (const Geval g : {Geval{"prog2", "data2", true}, Geval{"Büro 3", "Aangiften Zoë", true},
                        Geval{"prog4", "Ωmega", false}}) {
    SCOPED_TRACE(g.data);
    QProcess p;
    p.start(QString::fromStdString(twin), {"install", QString::fromStdString(T(g.prog)),
                                            QString::fromStdString(T(g.data)), "--mode", "db", "--versie", "13.2"});
    ASSERT_TRUE(p.waitForFinished(test::kProcesGrensMs));
    ASSERT_EQ(p.exitCode(), g.ok ? 0 : 1);
    if (!g.ok) {
      EXPECT_FALSE(std::filesystem::exists(T(g.prog)));
      continue;
    }
    EXPECT_NE(test::ReadFileBytes(T(g.prog) + "/Zendaal.INI").find("Zoru_DIR=" + W(g.data) + "/\r\n"),
              std::string::npos);
    Lokaal("[Zoru]\r\nZoru_DIR=" + W(g.data) + "\r\nZoru_DIR_PROG=" + W(g.prog) + "\r\n");
    std::string melding;
    ASSERT_TRUE(HaalZendaaldirsUitINI(melding)) << melding;
    EXPECT_TRUE(Zendaal().DatabaseModus);
    EXPECT_EQ(Zendaal().VersieGetal, 132);
    EXPECT_TRUE(dll->Start(0));
    EXPECT_NEAR(dll->GetVersie(), 13.2, 1e-9);
    dll->Sluit();
  }
  EXPECT_TRUE(box->getoond.empty());
}

// The twin's install in a program area that holds things of others: a link,
// a pipe, the user's own settings file, a real module. Nothing is written
// through a link or into a pipe, nothing that is not the stand-in's replaced,
// the user's settings kept; a refusal ends with a Dutch reason and a failure.
TEST_F(ModuleLibrary, TheTwinsInstallTouchesNothingOfOthers) {
  const std::string twin = std::string(VYN_ZENDAAL) + "/module/zendaal";
  const auto installeer = [&](const std::string& prog) {
    QProcess p;
    p.start(QString::fromStdString(twin), {"install", QString::fromStdString(prog), QString::fromStdString(T("data"))});
    EXPECT_TRUE(p.waitForFinished(test::kProcesGrensMs)) << "the install hangs";
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished();
    }
    return std::pair{p.exitCode(), p.readAllStandardError().toStdString() + p.readAllStandardOutput().toStdString()};
  };
  test::WriteFileBytes(T("doelwit"), "van een ander");
  ::chmod(T("doelwit").c_str(), 0644);
  struct Geval {
    const char* naam;
    std::function<void(const std::string& prog)> maak;
    int uitkomst;
  };
  const Geval gevallen[] = {
      {"settings file a link", [&](const std::string& p) { std::filesystem::create_symlink(T("doelwit"), p + "Zendaal.INI"); }, 1},
      {"settings file a pipe", [&](const std::string& p) { ::mkfifo((p + "Zendaal.INI").c_str(), 0644); }, 1},
      {"library a link", [&](const std::string& p) { std::filesystem::create_symlink(T("doelwit"), p + "libZendaal2002.so"); }, 1},
      {"program a link", [&](const std::string& p) { std::filesystem::create_symlink(T("doelwit"), p + "ZendaalClassic"); }, 1},
  };
  int n = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string prog = T("prog" + std::to_string(++n)) + "/";
    std::filesystem::create_directories(prog);
    g.maak(prog);
    const auto [uitkomst, uitvoer] = installeer(prog);
    EXPECT_EQ(uitkomst, g.uitkomst) << uitvoer;
    EXPECT_NE(uitvoer.find(prog), std::string::npos) << "names the place: " << uitvoer;
    EXPECT_EQ(test::ReadFileBytes(T("doelwit")), "van een ander");
    EXPECT_EQ(std::filesystem::status(T("doelwit")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  }

  // The user's own settings of the stand-in stay as the user made them.
  const std::string eigen = T("eigen") + "/";
  ASSERT_EQ(installeer(eigen).first, 0);
  const std::string gebruiker = "[Zendaal]\r\nZendaalMode=db\r\nVersie=13.2\r\nStandIn=1\r\n[Zoru]\r\nZoru_DIR=" +
                                T("elders") + "/\r\nUit_dir=" + T("uit") + "/\r\n";
  test::WriteFileBytes(eigen + "Zendaal.INI", gebruiker);
  ASSERT_EQ(installeer(eigen).first, 0);
  EXPECT_EQ(test::ReadFileBytes(eigen + "Zendaal.INI"), gebruiker);

  // A real module in the area (its settings file is not the stand-in's): left alone.
  const std::string echt = T("echt") + "/";
  std::filesystem::create_directories(echt);
  test::WriteFileBytes(echt + "Zendaal.INI", "[Zendaal]\r\nZendaalMode=Classic\r\nVersie=14.1\r\n");
  test::WriteFileBytes(echt + "libZendaal2002.so", "echte bibliotheek");
  test::WriteFileBytes(echt + "ZendaalClassic", "echt programma");
  const auto [uitkomst, uitvoer] = installeer(echt);
  EXPECT_EQ(uitkomst, 3) << uitvoer;
  EXPECT_EQ(test::ReadFileBytes(echt + "libZendaal2002.so"), "echte bibliotheek");
  EXPECT_EQ(test::ReadFileBytes(echt + "ZendaalClassic"), "echt programma");
  EXPECT_EQ(test::ReadFileBytes(echt + "Zendaal.INI"), "[Zendaal]\r\nZendaalMode=Classic\r\nVersie=14.1\r\n");
}

// Areas are held in Windows-1252 and reach the file system in UTF-8: the library
// loads from an accented program area, and the stand-in, told the data area in
// Windows-1252 through its settings file, finds the message under its UTF-8 name.
TEST_F(ModuleLibrary, AccentedAreasLoadAndTheOutboxIsHandled) {
  struct Geval {
    const char* prog;
    const char* data;
    const char* id;
  };
  for (const Geval g : {Geval{"Büro", "zoru", "A01"}, Geval{"prog_zoë", "Aangiften Zoë", "Zoë01"}}) {
    SCOPED_TRACE(std::string(g.prog) + ", " + g.data);
    std::filesystem::create_directories(T(g.prog));
    std::filesystem::create_directories(T(g.data) + "/Status");
    std::filesystem::create_directories(T(g.data) + "/Verzenden/EDIfact");
    test::WriteFileBytes(T(g.prog) + "/ZendaalClassic", "");
    test::WriteFileBytes(T(g.prog) + "/Zendaal.INI", "[Zendaal]\r\nZendaalMode=Classic\r\nVersie=13.2\r\n");
    std::filesystem::copy_file(bibliotheek("module"), T(g.prog) + "/libZendaal2002.so");
    Lokaal("[Zoru]\r\nZoru_DIR=" + W(g.data) + "\r\nZoru_DIR_PROG=" + W(g.prog) + "\r\n");
    test::WriteFileBytes(T(g.data) + "/Status/Waiting.bpi", LijstRecord(cp::vanUtf8(g.id)));
    test::WriteFileBytes(T(g.data) + "/Verzenden/EDIfact/" + g.id + ".xbrl", "<xbrl/>");
    procAanroepen = 0;
    dll->VerwerkProc = telProc;
    ASSERT_TRUE(dll->Start(0));
    EXPECT_NEAR(dll->GetVersie(), 13.2, 1e-9);
    WachtTot([] { return procAanroepen > 0; });
    EXPECT_EQ(procAanroepen, 1);
    EXPECT_EQ(std::filesystem::file_size(T(g.data) + "/Status/Processing.bpi"), 753u);
    EXPECT_TRUE(std::filesystem::exists(T(g.data) + "/Verzonden/" + g.id + ".xbrl"));
    dll->Sluit();
  }
  EXPECT_TRUE(box->getoond.empty());
}

// The twin's install, which an office's administrator runs for a shared data
// area, makes "Verzonden" up front: in a group's share the administrator's,
// of the group, writable for it and sticky, so that no colleague can remove
// another's sent message; elsewhere the installing account's own (0755).
// Its own folder of the previous version is put right; a colleague's that
// refuses the others stays as it is, and the install says whose it is and
// what is to be done.
TEST_F(ModuleLibrary, TheTwinsInstallMakesTheSentFolderForTheArea) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  const test::TGroepsMap share(dir.path());
  ASSERT_TRUE(share.Klaar()) << share.Reden();
  const std::string twin = std::string(VYN_ZENDAAL) + "/module/zendaal";
  constexpr uid_t Collega = test::AnderAccount + 1, Geen = static_cast<uid_t>(-1);
  constexpr gid_t Groep = test::AnderAccount;
  struct Geval {
    const char* wat;
    bool gedeeld;   // the data area lies in the group's share
    uid_t eerder;   // whose "Verzonden" of the previous version (0755) stands there
    uid_t eigenaar;
    mode_t modus;   // of "Verzonden" after
    const char* zegt;  // in what the install says
  };
  const Geval gevallen[] = {
      {"a group's share", true, Geen, 0, 03770, ""},
      {"a group's share with our folder of before", true, 0, 0, 03770, ""},
      {"a group's share with a colleague's folder of before", true, Collega, Collega, 0755, "de gebruiker 54322"},
      {"a folder of our own", false, Geen, 0, 0755, ""},
  };
  int n = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const std::string naam = "zoru" + std::to_string(++n);
    const std::string data = g.gedeeld ? share.Gedeeld(naam) : T(naam);
    if (g.eerder != Geen) {
      std::filesystem::create_directories(data + "/Verzonden");
      ASSERT_EQ(::chown(data.c_str(), 0, Groep), 0);
      ASSERT_EQ(::chmod(data.c_str(), 02770), 0);
      ASSERT_EQ(::chown((data + "/Verzonden").c_str(), g.eerder, Groep), 0);
      ASSERT_EQ(::chmod((data + "/Verzonden").c_str(), 0755), 0);
    }
    QProcess p;
    p.start(QString::fromStdString(twin), {"install", QString::fromStdString(T("prog_" + naam)),
                                            QString::fromStdString(data)});
    ASSERT_TRUE(p.waitForFinished(test::kProcesGrensMs));
    const std::string uitvoer = p.readAllStandardError().toStdString() + p.readAllStandardOutput().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << uitvoer;
    if (*g.zegt) {
      for (const std::string& deel : {data + "/Verzonden", std::string(g.zegt), std::string("sticky bit")})
        EXPECT_NE(uitvoer.find(deel), std::string::npos) << "says: " << deel << "\nin: " << uitvoer;
    } else {
      EXPECT_EQ(uitvoer, "");
    }
    struct stat st {};
    ASSERT_EQ(::lstat((data + "/Verzonden").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, g.eigenaar);
    EXPECT_EQ(st.st_mode & 07777, g.modus);
    if (g.gedeeld) EXPECT_EQ(st.st_gid, Groep);
  }
}

// Where there is no QApplication (a process like the twin's, this test's)
// the library has no window to show: a pass that leaves a message in the
// outbox still says so on standard error, once, and the program's
// ShowZendaal after it goes on without a window.
TEST_F(ModuleLibrary, WithoutAWindowThePassStillTellsWhatStaysInTheOutbox) {
  Installeer("module");
  ASSERT_NO_FATAL_FAILURE(test::standin::ZonderTimer(progMap));
  ASSERT_TRUE(dll->Start(0));
  std::filesystem::create_directories(T("zoru/Verzonden"));
  test::WriteFileBytes(T("zoru/Verzonden/A01.xbrl"), "<xbrl>eerder verzonden</xbrl>");
  test::WriteFileBytes(T("zoru/Status/Waiting.bpi"), LijstRecord("A01"));
  test::WriteFileBytes(T("zoru/Verzenden/EDIfact/A01.xbrl"), "<xbrl/>");
  testing::internal::CaptureStderr();
  const int eerste = test::standin::Pass(progMap), tweede = test::standin::Pass(progMap);
  dll->Toon();
  const std::string fout = testing::internal::GetCapturedStderr();
  EXPECT_EQ(eerste, 0);
  EXPECT_EQ(tweede, 0);
  EXPECT_EQ(fout, "Zendaal: bericht " + T("zoru/Verzenden/EDIfact/A01.xbrl") +
                      " blijft in de uitbak staan: een bericht met dit kenmerk is al verzonden (" +
                      T("zoru/Verzonden/A01.xbrl") + ")\n");
  EXPECT_TRUE(std::filesystem::exists(T("zoru/Verzenden/EDIfact/A01.xbrl")));
  dll->Sluit();
}

}  // namespace

// The stand-in takes a list's lock as the program does: a link at the lock
// file is refused with a reason naming it, by the library's pass and by the
// twin, and what the link leads to stays as it was.
TEST_F(ModuleLibrary, TheStandInRefusesALinkAtTheLock) {
  const std::string twin = std::string(VYN_ZENDAAL) + "/module/zendaal";
  std::filesystem::create_directories(T("uit"));
  std::filesystem::create_directories(T("nergens"));
  const std::string doelwit = T("doelwit"), nergens = T("nergens/nieuw");
  for (const test::TLockKoppeling& g : test::LockKoppelingen()) {
    SCOPED_TRACE(g.wat);
    const zendaal::TModuleMappen mappen = zendaal::MappenVan(T("zoru"), g.eigenUit ? T("uit") : "");
    const std::string slot = zendaal::LockNaam(mappen.Wachtlijst);
    std::filesystem::remove(slot);
    test::WriteFileBytes(mappen.Wachtlijst, LijstRecord("A01"));
    test::WriteFileBytes(mappen.Verzend + "A01.xbrl", "a");
    test::WriteFileBytes(doelwit, "van een ander\n");
    test::MaakKoppeling(g.soort, doelwit, nergens, slot);

    int32_t teller = 0;
    std::string reden;
    EXPECT_FALSE(zendaal::NeemLock(mappen.Wachtlijst, teller, &reden));
    EXPECT_NE(reden.find(slot), std::string::npos) << reden;
    EXPECT_NE(reden.find("koppeling"), std::string::npos) << reden;
    EXPECT_FALSE(zendaal::GeefLockVrij(mappen.Wachtlijst, 7));
    EXPECT_EQ(zendaal::VerwerkUitbak(mappen), -1);
    QProcess houd;
    houd.start(QString::fromStdString(twin), {"houd-lock", QString::fromStdString(mappen.Wachtlijst), "0"});
    ASSERT_TRUE(houd.waitForFinished(test::kProcesGrensMs));
    EXPECT_EQ(houd.exitCode(), 1);
    const std::string fout = houd.readAllStandardError().toStdString();
    EXPECT_NE(fout.find(slot), std::string::npos) << fout;

    EXPECT_EQ(test::ReadFileBytes(doelwit), "van een ander\n");
    EXPECT_FALSE(std::filesystem::exists(nergens));
    EXPECT_EQ(test::ReadFileBytes(mappen.Wachtlijst), LijstRecord("A01")) << "the record waits";
    EXPECT_TRUE(std::filesystem::exists(mappen.Verzend + "A01.xbrl"));
    std::filesystem::remove(mappen.Verzend + "A01.xbrl");
  }
  EXPECT_FALSE(std::filesystem::exists(T("zoru/Status/Processing.bpi")));
  EXPECT_FALSE(std::filesystem::exists(T("uit/Processing.bpi")));
}

// The stand-in writes its lists under their own names and moves messages into
// a folder of its own: a link at a list's name (symbolic, or a second name of
// another file, whose bytes would go into the list), or at "Verzonden",
// fails the pass with a reason naming it and changes nothing.
TEST_F(ModuleLibrary, TheStandInRefusesALinkAtAListOrItsSentFolder) {
  std::filesystem::create_directories(T("uit"));
  std::filesystem::create_directories(T("nergens"));
  const std::string doelwit = T("doelwit"), nergens = T("nergens/nieuw");
  for (const test::TLijstKoppeling& g : test::LijstKoppelingen()) {
    SCOPED_TRACE(g.wat);
    const zendaal::TModuleMappen mappen = zendaal::MappenVan(T("zoru"), g.eigenUit ? T("uit") : "");
    const std::string lijst = g.verwerk ? mappen.Verwerklijst : mappen.Wachtlijst;
    for (const std::string& weg : {mappen.Wachtlijst, mappen.Verwerklijst}) {
      std::filesystem::remove(weg);
      std::filesystem::remove(zendaal::LockNaam(weg));
    }
    std::filesystem::remove(doelwit);
    test::WriteFileBytes(doelwit, LijstRecord("A01"));
    ::chmod(doelwit.c_str(), 0444);
    if (g.verwerk) test::WriteFileBytes(mappen.Wachtlijst, LijstRecord("A01"));
    test::WriteFileBytes(mappen.Verzend + "A01.xbrl", "a");
    test::MaakKoppeling(g.soort, doelwit, nergens, lijst);

    std::string reden;
    const int verwerkt = zendaal::VerwerkUitbak(mappen, &reden);
    EXPECT_EQ(verwerkt, -1);
    EXPECT_NE(reden.find(lijst), std::string::npos) << reden;
    EXPECT_NE(reden.find("koppeling"), std::string::npos) << reden;
    if (g.soort == test::TKoppelSoort::Hard)
      EXPECT_TRUE(std::filesystem::equivalent(lijst, doelwit));
    else
      EXPECT_TRUE(std::filesystem::is_symlink(lijst));
    EXPECT_TRUE(std::filesystem::exists(mappen.Verzend + "A01.xbrl")) << "the message waits";
    if (g.verwerk) EXPECT_EQ(test::ReadFileBytes(mappen.Wachtlijst), LijstRecord("A01")) << "the record waits";
    EXPECT_EQ(test::ReadFileBytes(doelwit), LijstRecord("A01"));
    struct stat st {};
    ASSERT_EQ(::stat(doelwit.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_FALSE(std::filesystem::exists(nergens)) << "nothing made where a link leads";
    std::filesystem::remove(mappen.Verzend + "A01.xbrl");
    std::filesystem::remove(T("zoru/Verzonden/A01.xbrl"));
    std::filesystem::remove(lijst);
  }

  // "Verzonden" a link to a folder elsewhere: no message goes there.
  const zendaal::TModuleMappen mappen = zendaal::MappenVan(T("zoru"));
  std::filesystem::remove_all(T("zoru/Verzonden"));
  std::filesystem::create_directories(T("elders"));
  std::filesystem::create_directory_symlink(T("elders"), T("zoru/Verzonden"));
  std::filesystem::remove(mappen.Verwerklijst);
  test::WriteFileBytes(mappen.Wachtlijst, LijstRecord("A02"));
  test::WriteFileBytes(mappen.Verzend + "A02.xbrl", "a");
  std::string reden;
  EXPECT_EQ(zendaal::VerwerkUitbak(mappen, &reden), -1);
  EXPECT_NE(reden.find(T("zoru/Verzonden")), std::string::npos) << reden;
  EXPECT_NE(reden.find("koppeling"), std::string::npos) << reden;
  EXPECT_TRUE(std::filesystem::is_empty(T("elders")));
  EXPECT_EQ(test::ReadFileBytes(mappen.Wachtlijst), LijstRecord("A02")) << "the record waits";
  EXPECT_TRUE(std::filesystem::exists(mappen.Verzend + "A02.xbrl"));
}

// What was sent stays as it was sent. Another account of the area copies our
// sent message's record from the Processing list into the Waiting list and
// puts a file of its own at the message's name in the outbox, there from the
// start or swapped in between the module's look and its move; or it swaps a
// file of its own in at the name of a message that waits rightly. The pass
// moves none of these into "Verzonden" (which the other account cannot
// write): what we sent stays byte for byte, the other's file stays in the
// outbox with its record waiting, and the pass says why. The same where the
// file system cannot rename without replacing (a link, then a removal).
TEST_F(ModuleLibrary, TheStandInNeverReplacesASentMessageNorSendsAFileSwappedIn) {
  const zendaal::TModuleMappen mappen = zendaal::MappenVan(T("zoru"));
  const std::string verzonden = T("zoru/Verzonden/"), ons = "<xbrl>ons verzonden bericht</xbrl>",
                    vanAnder = "<xbrl>van een ander</xbrl>";
  const std::string id = "SchBel2021_12345678201", wachtend = "SchBel2021_12345678202";
  // Another account's file at name in the outbox (as root: its own; else ours).
  const auto zetVanAnder = [&](const std::string& naam) {
    test::WriteFileBytes(mappen.Verzend + naam, vanAnder);
    if (::geteuid() == 0) ASSERT_EQ(::chown((mappen.Verzend + naam).c_str(), test::AnderAccount, test::AnderAccount), 0);
  };
  struct Geval {
    const char* wat;
    std::string record;       // in the Waiting list
    bool vooraf;              // the other's file stands at the record's name from the start
    bool gewisseld;           // the other's file is swapped in at the move
    const char* opmerking;    // what the pass says
  };
  const Geval gevallen[] = {
      {"a forged record of a sent message, another's file at its name", id, true, false, "al verzonden"},
      {"the same, the other's file swapped in before the move", id, false, true, "niet verzonden"},
      {"another's file swapped in at a waiting message's name", wachtend, false, true, "niet verzonden"},
  };
  for (const bool doorKoppeling : {false, true}) {
    SCOPED_TRACE(doorKoppeling ? "by a link and a removal" : "by a rename that never replaces");
    const bool vorige = platform::ZetVerplaatsDoorKoppeling(doorKoppeling);
    for (const Geval& g : gevallen) {
      SCOPED_TRACE(g.wat);
      for (const std::string& m : {verzonden, mappen.Verzend}) {
        std::filesystem::remove_all(m);
        std::filesystem::create_directories(m);
      }
      // The other account may put files in the outbox, as in an area it shares.
      ::chmod(mappen.Verzend.c_str(), 0777);
      std::filesystem::remove(mappen.Verwerklijst);
      // Ours was sent: the module took it in an earlier pass.
      test::WriteFileBytes(mappen.Wachtlijst, LijstRecord(id));
      test::WriteFileBytes(mappen.Verzend + id + ".xbrl", ons);
      std::string reden;
      ASSERT_EQ(zendaal::VerwerkUitbak(mappen, &reden), 1) << reden;
      ASSERT_EQ(test::ReadFileBytes(verzonden + id + ".xbrl"), ons);
      ::chmod(verzonden.c_str(), 02755);

      const std::string naam = g.record + ".xbrl";
      test::WriteFileBytes(mappen.Wachtlijst, LijstRecord(g.record));
      if (g.vooraf) zetVanAnder(naam);
      else test::WriteFileBytes(mappen.Verzend + naam, g.record == id ? "" : "<xbrl>ons wachtend bericht</xbrl>");
      bool gewisseld = false;
      const int verwerkt = [&] {
        const test::TStappen stappen([&](std::string_view stap, const std::string& map, std::string_view n) {
          if (!g.gewisseld || gewisseld || stap != "hernoem" || n != naam || map != mappen.Verzend) return;
          std::filesystem::rename(mappen.Verzend + naam, T("weg"));
          zetVanAnder(naam);
          gewisseld = true;
        });
        return zendaal::VerwerkUitbak(mappen, &reden);
      }();
      EXPECT_EQ(gewisseld, g.gewisseld);
      EXPECT_EQ(verwerkt, 0) << reden;
      EXPECT_NE(reden.find(mappen.Verzend + naam), std::string::npos) << reden;
      EXPECT_NE(reden.find(g.opmerking), std::string::npos) << reden;
      EXPECT_EQ(test::ReadFileBytes(verzonden + id + ".xbrl"), ons) << "what was sent is replaced";
      for (const auto& e : std::filesystem::directory_iterator(verzonden))
        EXPECT_NE(test::ReadFileBytes(e.path()), vanAnder) << e.path() << " was sent";
      EXPECT_EQ(test::ReadFileBytes(mappen.Verzend + naam), vanAnder) << "the other's file stays in the outbox";
      EXPECT_EQ(test::ReadFileBytes(mappen.Wachtlijst), LijstRecord(g.record)) << "the record waits";
      EXPECT_EQ(test::ReadFileBytes(mappen.Verwerklijst).size(), 753u) << "only the first pass's record";
      EXPECT_EQ(test::ReadFileBytes(zendaal::LockNaam(mappen.Wachtlijst))[0], 0) << "the lock is let go";
      ::chmod(verzonden.c_str(), 0755);
      std::filesystem::remove(T("weg"));
    }
    platform::ZetVerplaatsDoorKoppeling(vorige);
  }
}
