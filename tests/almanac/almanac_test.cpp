// The almanacs: link files found and read, newer registered copies, viewers, and the dispatch of a topic.
#include "tools/services/almanac.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QUrl>

#include "platform/registry_store.h"
#include "almanac/almanac_fixture.h"
#include "support/child_process.h"
#include "support/fake_presenter.h"
#include "support/foreign_link.h"
#include "tools/core/errors.h"
#include "tools/files/files.h"
#include "tools/services/pdf_reader.h"

namespace vyn {
namespace {

// The base fixture brings the program folder and the recording opener; this fixture also records
// program starts in gestart, in call order, instead of running them.
class AlmanakTest : public test::AlmanakOmgeving {
 protected:
  void SetUp() override {
    // StartProgramma is a static hook and the lambda captures this, so TearDown must clear it
    // before the fixture goes. Answering true makes every start count as done, which lets a test
    // check the arguments alone.
    TVynAlmanak::StartProgramma = [this](const std::string& p, const QStringList& a, const std::string& m) {
      gestart.push_back({p, a, m});
      return true;
    };
  }
  void TearDown() override { TVynAlmanak::StartProgramma = nullptr; }
  // Linear search over Almanakken by its name key; nullptr when absent, which is why the tests
  // ASSERT_TRUE before dereferencing. Going by the expectations below, the key is the lowercased
  // file name with one trailing .vkl dropped: "HOOFD.VKL" gives "hoofd", "Afgekapt.VKL.vkl" gives
  // "afgekapt.vkl".
  TVKLInfo* Info(TVynAlmanak& a, const std::string& naam) {
    for (auto& [n, info] : a.Almanakken)
      if (n == naam) return info.get();
    return nullptr;
  }
  struct Start {
    std::string programma;
    QStringList argumenten;
    std::string map;
  };
  std::vector<Start> gestart;
};

// The program key is the lowercased name without its folder, cut before the year or extension:
// "/opt/vyn/Donavo2021.exe" and "donavo2021" both give "donavo", "Aangifte.2021.exe" gives
// "aangifte". EersteCijferreeks gives the first run of digits, empty when there is none.
TEST(AlmanakSleutels, ProgramKeyAndDigits) {
  EXPECT_EQ(ProgrammaSleutelVan("donavo2021"), "donavo");
  EXPECT_EQ(ProgrammaSleutelVan("/opt/vyn/Donavo2021.exe"), "donavo");
  EXPECT_EQ(ProgrammaSleutelVan("Aangifte.2021.exe"), "aangifte");
  EXPECT_EQ(ProgrammaSleutelVan("zonder"), "zonder");
  EXPECT_EQ(EersteCijferreeks("eba2021x3"), "2021");
  EXPECT_EQ(EersteCijferreeks("geen"), "");
}

// The almanac code picks the group folder of the address. "ese" gives schenkenerven, "EBA"
// belasting (so letter case does not matter), "loon" loonheffing, and any other code its own
// letters, as "xyz".
TEST(AlmanakSleutels, OnlineAddressAndItsErrors) {
  const std::string basis = OnlineAlmanakAdres;
  EXPECT_EQ(OnlineAdres("ese2021", "schenken", "SE101"), basis + "/content/almanakken/schenkenerven/schenken/SE101.aspx");
  EXPECT_EQ(OnlineAdres("EBA2021", "belasting", "B1"), basis + "/content/almanakken/belasting/belasting/B1.aspx");
  EXPECT_EQ(OnlineAdres("loon2021", "l", "L"), basis + "/content/almanakken/loonheffing/l/L.aspx");
  EXPECT_EQ(OnlineAdres("xyz2021", "t", "K"), basis + "/content/almanakken/xyz/t/K.aspx");
  // Title and key from the link file stay path segments of their own.
  EXPECT_EQ(OnlineAdres("ese2021", "../beheer", "a/b?c"),
            basis + "/content/almanakken/schenkenerven/..%2Fbeheer/a%2Fb%3Fc.aspx");
  // Returns the message of the EVynFouten that OnlineAdres throws, or an empty string when nothing
  // is thrown, so a call that wrongly succeeds fails the comparison.
  auto fout = [](const std::string& code) {
    try {
      OnlineAdres(code, "t", "k");
    } catch (const EVynFouten& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  // The two malformed codes give two different link errors, each with the same prefix.
  EXPECT_EQ(fout("ese21"), "TVKLInfo.ExecuteVantoral(): Fout in almanak link 1");
  EXPECT_EQ(fout("  2021"), "TVKLInfo.ExecuteVantoral(): Fout in almanak link 2");
}

// Nine entries are written and five are expected: ese2021, the cut file, the altered count, the
// text-only file and HOOFD.VKL. The .txt file, the hidden file and the folder named oud.vkl are
// all left out.
TEST_F(AlmanakTest, ReadsEveryLinkFileAndKeepsMalformedOnesWithoutTopics) {
  const std::string goed = TVklSchrijver::Bestand(test::Schenken());
  map.Schrijf("ese2021.vkl", goed);
  // Cut two bytes into the second topic's title, so the file ends in the middle of a record.
  map.Schrijf("Afgekapt.VKL.vkl", goed.substr(0, goed.find("Tarieven") + 2));
  std::string telling = goed;
  // Replaces only the first match in a copy of the good bytes; the file is still listed, but with
  // no topics.
  telling.replace(telling.find(std::string("\x02\x02\x08", 3)), 2, std::string("\x04\xFF\xFF\xFF\x7F", 5));
  map.Schrijf("telling.vkl", telling);
  map.Schrijf("ander.vkl", TVklSchrijver().Tekst("VKL1").Bytes());
  map.Schrijf("geen-link.txt", goed);
  // The extension in any case; not hidden files, nor folders.
  map.Schrijf("HOOFD.VKL", goed);
  map.Schrijf(".verborgen.vkl", goed);
  std::filesystem::create_directories(map.map.path() / "oud.vkl");
  // A null parent: no window is involved in these reads.
  TVynAlmanak a(nullptr, map.Omgeving());
  EXPECT_EQ(a.ProgrammaSleutel(), "donavo");
  ASSERT_EQ(a.Almanakken.size(), 5u);
  ASSERT_TRUE(Info(a, "hoofd"));
  EXPECT_EQ(Info(a, "hoofd")->Onderwerpen.size(), 2u);
  ASSERT_TRUE(Info(a, "ese2021"));
  EXPECT_EQ(Info(a, "ese2021")->Onderwerpen.size(), 2u);
  // The link key joins the almanac's group prefix "SE" and the topic code "101".
  EXPECT_EQ(Info(a, "ese2021")->LinkSleutel(Info(a, "ese2021")->Onderwerpen[0]), "SE101");
  EXPECT_EQ(Info(a, "ese2021")->Weergavenaam, "Almanak Schenken");
  for (const char* naam : {"afgekapt.vkl", "telling", "ander"}) {
    ASSERT_TRUE(Info(a, naam)) << naam;
    EXPECT_TRUE(Info(a, naam)->Onderwerpen.empty()) << naam;
  }
  // A plain program folder holds no PDF and no library, so neither is set.
  EXPECT_FALSE(Info(a, "ese2021")->Pdf);
  EXPECT_FALSE(Info(a, "ese2021")->DllGeladen());
}

// A link file reached through the user's own link is read; one behind a link
// that another account could have put in the program folder is not listed.
TEST_F(AlmanakTest, ALinkFileIsReadOnlyThroughALinkNoOtherAccountCanHavePut) {
  // Each case places the link file behind a link made in its own way; gevolgd says whether reading
  // should go through it.
  for (const test::TKoppelingGeval& g : test::KoppelingGevallen) {
    SCOPED_TRACE(g.wat);
    test::TempDir d;
    test::TKoppelingOpNaam link(d, "ese2021.vkl", g.modus, TVklSchrijver::Bestand(test::Schenken()));
    TAlmanakOmgeving o = map.Omgeving();
    // The link's holder becomes the program folder, so that link is the only candidate.
    o.ProgrammaMap = link.Houder() + "/";
    TVynAlmanak a(nullptr, o);
    EXPECT_EQ(a.Almanakken.size(), g.gevolgd ? 1u : 0u);
    if (g.gevolgd) {
      ASSERT_TRUE(Info(a, "ese2021"));
      EXPECT_EQ(Info(a, "ese2021")->Onderwerpen.size(), 2u);
    }
  }
}

TEST_F(AlmanakTest, TopicsOpenOnlineOrReportTheBadCode) {
  map.Schrijf("ese2021.vkl", TVklSchrijver::Bestand(test::Schenken()));
  TVklInhoud kort = test::Schenken();
  kort.Code = "ese21";
  map.Schrijf("kort.vkl", TVklSchrijver::Bestand(kort));
  TVynAlmanak a(nullptr, map.Omgeving());
  TVKLInfo* info = Info(a, "ese2021");
  ASSERT_TRUE(info);
  // Viewer 3 opens online: the opener records the address instead of launching anything.
  EXPECT_TRUE(info->ToonOnderwerp(info->Onderwerpen[0], 3));
  ASSERT_EQ(opener->geopend.size(), 1u);
  EXPECT_EQ(opener->geopend[0],
            std::string(OnlineAlmanakAdres) + "/content/almanakken/schenkenerven/schenken/SE101.aspx");
  TVKLInfo* fout = Info(a, "kort");
  ASSERT_TRUE(fout);
  // The short code throws while the address is built, before anything opens, so the count stays at
  // one.
  EXPECT_THROW(fout->ToonOnderwerp(fout->Onderwerpen[0], 3), EVynFouten);
  EXPECT_EQ(opener->geopend.size(), 1u);
  // The local viewers without PDF or Folio: nothing starts, yet the call is done.
  EXPECT_TRUE(info->ToonOnderwerp(info->Onderwerpen[0], 0));
  EXPECT_TRUE(gestart.empty());
}

TEST_F(AlmanakTest, NewerRegisteredCopiesAndTheViewers) {
  map.Schrijf("ese2021.vkl", TVklSchrijver::Bestand(test::Schenken()));
  TVklInhoud nieuw = test::Schenken();
  nieuw.Onderwerpen.push_back(test::Onderwerp("Nieuw", "", "103", {"schenking", ""}));
  std::filesystem::create_directories(map.map.path() / "qrd");
  std::filesystem::create_directories(map.map.path() / "vzq" / "inhoud");
  map.Schrijf("qrd/ese2021.vkl", TVklSchrijver::Bestand(nieuw));
  map.Schrijf("qrd/ese2021.sdw", "sdw");
  map.Schrijf("vzq/Vzq", "programma");
  map.Schrijf("vzq/inhoud/ese2021.vzc", "inhoud");
  const std::string qrd = map.map.file("qrd");
  platform::TRegisterOpslag gebruiker(map.Omgeving().GebruikerRegister);
  // The user store's QrdPath entry for ese2021 points at the qrd folder, where the newer copy and
  // the .sdw lie.
  ASSERT_TRUE(gebruiker.SchrijfWaarde("\\Software\\Korvalis\\QrdPath\\ese2021", "", qrd));
  platform::TRegisterOpslag machine(map.Omgeving().MachineRegister);
  // Vzq is registered under both the year and the title, so whichever key the lookup tries finds
  // the same folders.
  for (const char* sleutel : {"2021", "schenken"}) {
    ASSERT_TRUE(machine.SchrijfWaarde(std::string("SOFTWARE\\Korvalis\\Vzq\\") + sleutel, "InstallDir", map.map.file("vzq")));
    ASSERT_TRUE(machine.SchrijfWaarde(std::string("SOFTWARE\\Korvalis\\Vzq\\") + sleutel, "ContentDir", map.map.file("vzq/inhoud")));
  }
  // The registered copy is older: ignored.
  QFile oud(QString::fromStdString(map.map.file("qrd/ese2021.vkl")));
  ASSERT_TRUE(oud.open(QIODevice::ReadWrite));
  // Backdated two days, the registered copy is older than the program folder's file, so the two
  // original topics stay.
  ASSERT_TRUE(oud.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
  oud.close();
  {
    TVynAlmanak a(nullptr, map.Omgeving());
    ASSERT_EQ(Info(a, "ese2021")->Onderwerpen.size(), 2u);
    // The registered folder is reported even while its copy is ignored; a code without an entry
    // gives an empty string.
    EXPECT_EQ(a.GeregistreerdeMap("ese2021"), qrd);
    EXPECT_EQ(a.GeregistreerdeMap("eib2021"), "");
  }
  ASSERT_TRUE(oud.open(QIODevice::ReadWrite));
  // Two days ahead, the registered copy is newer: its three topics are read and Pad points into
  // qrd.
  ASSERT_TRUE(oud.setFileTime(QDateTime::currentDateTime().addDays(2), QFileDevice::FileModificationTime));
  oud.close();
  TVynAlmanak a(nullptr, map.Omgeving());
  TVKLInfo* info = Info(a, "ese2021");
  ASSERT_EQ(info->Onderwerpen.size(), 3u);
  EXPECT_EQ(info->Pad, map.map.file("qrd/ese2021.vkl"));
  // Folio: the .sdw found, the flag follows the PDF scan (none here).
  EXPECT_EQ(info->SdwPad, map.map.file("qrd/ese2021.sdw"));
  EXPECT_FALSE(info->Folio);
  // Vzq: the content file found; the viewer starts with the topic's text B.
  EXPECT_TRUE(info->Vzq);
  // Viewer 2 starts Vzq with /CIM: and the topic's text B, which Onderwerp builds as "B " plus the
  // code.
  EXPECT_TRUE(info->ToonOnderwerp(info->Onderwerpen[0], 2));
  ASSERT_EQ(gestart.size(), 1u);
  EXPECT_EQ(gestart[0].programma, map.map.file("vzq") + "/Vzq");
  EXPECT_EQ(gestart[0].argumenten, QStringList{"/CIM:\"B 101\""});

  // Folio, with its program and folder registered.
  std::filesystem::create_directories(map.map.path() / "folio");
  std::filesystem::create_directories(map.map.path() / "gedeeld" / "Folio Shared");
  map.Schrijf("folio/views", "programma");
  const std::string app = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\views.Exe";
  ASSERT_TRUE(machine.SchrijfWaarde(app, "", map.map.file("folio/views")));
  ASSERT_TRUE(machine.SchrijfWaarde(app, "Path", map.map.file("folio")));
  ASSERT_TRUE(machine.SchrijfWaarde("\\Software\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir",
                                    map.map.file("gedeeld")));
  // Forced on, because the PDF scan left Folio false.
  info->Folio = true;
  info->ToonOnderwerp(info->Onderwerpen[0], 0);
  TVklRecord zonderCode = info->Onderwerpen[0];
  // With no group prefix and a blank code, the next query falls back to the topic's text A.
  info->GroepVoorvoegsel.clear();
  zonderCode.Code = " ";
  info->ToonOnderwerp(zonderCode, 0);
  ASSERT_EQ(gestart.size(), 3u);
  const QString sdw = QString::fromStdString("-i" + info->SdwPad);
  EXPECT_EQ(gestart[1].programma, map.map.file("folio/views"));
  // With prefix and code, the query is split across two arguments, "[groep" and "SE101]".
  EXPECT_EQ(gestart[1].argumenten, (QStringList{"-q", "[groep", "SE101]", sdw, "-l1043", "-cSoftware\\rurure"}));
  // The working folder is the registered common files folder plus "/Folio Shared".
  EXPECT_EQ(gestart[1].map, map.map.file("gedeeld") + "/Folio Shared");
  EXPECT_EQ(gestart[2].argumenten, (QStringList{"-qA Vrijstellingen", sdw, "-l1043", "-cSoftware\\rurure"}));
}

TEST_F(AlmanakTest, TheAlmanacsOwnLibraryGetsTheTopic) {
  map.Schrijf("ese2021.vkl", TVklSchrijver::Bestand(test::Schenken()));
  std::filesystem::create_directories(map.map.path() / "qrd");
  // The almanac's own library is copied into qrd under the code's name; the user store points at
  // it through the NET_ key.
  std::filesystem::copy_file(VYN_ALMANAK_DLL, map.map.path() / "qrd" / "ese2021.so");
  platform::TRegisterOpslag gebruiker(map.Omgeving().GebruikerRegister);
  ASSERT_TRUE(gebruiker.SchrijfWaarde("\\Software\\Korvalis\\QrdPath\\NET_ese2021", "", map.map.file("qrd")));
  TVynAlmanak a(nullptr, map.Omgeving());
  TVKLInfo* info = Info(a, "ese2021");
  ASSERT_TRUE(info);
  ASSERT_TRUE(info->DllGeladen());
  // The library answers for the six arguments of the first topic only; nothing else opens.
  EXPECT_TRUE(info->ToonOnderwerp(info->Onderwerpen[0], 3));
  EXPECT_FALSE(info->ToonOnderwerp(info->Onderwerpen[1], 3));
  EXPECT_FALSE(info->ToonOnderwerp(info->Onderwerpen[0], 0));
  EXPECT_TRUE(opener->geopend.empty());
  EXPECT_TRUE(gestart.empty());
}

// Neither the almanac's library nor a viewer is taken from a folder another
// account can write in: the library is not loaded (none of its code runs),
// the viewer is not started, and the reason names the file and who could
// change it; the topic is then handled as without them.
TEST_F(AlmanakTest, CodeInAFolderAnotherAccountWritesIsNeitherLoadedNorRun) {
  // Giving folders to another account's group needs root; other accounts skip the test.
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  test::ScopedFakePresenter box;
  const std::string merk = map.map.file("vreemde_code_geladen");
  // The foreign library would write the marked file if any of its code ran, so the file's absence
  // proves it was never loaded.
  setenv("VYN_VREEMDE_CODE", merk.c_str(), 1);
  map.Schrijf("ese2021.vkl", TVklSchrijver::Bestand(test::Schenken()));
  const std::string qrd = map.map.file("qrd"), vzq = map.map.file("vzq");
  for (const std::string& m : {qrd, vzq, vzq + "/inhoud"}) std::filesystem::create_directories(m);
  std::filesystem::copy_file(VYN_VREEMDE_BIBLIOTHEEK, qrd + "/ese2021.so");
  map.Schrijf("vzq/Vzq", "#!/bin/sh\n");
  ::chmod(map.map.file("vzq/Vzq").c_str(), 0755);
  map.Schrijf("vzq/inhoud/ese2021.vzc", "inhoud");
  for (const std::string& m : {qrd, vzq}) {
    // Owned by root with group write for the other account: members of that group could replace
    // what lies inside.
    ASSERT_EQ(::chown(m.c_str(), 0, test::AnderAccount), 0);
    ASSERT_EQ(::chmod(m.c_str(), 0775), 0);
  }
  platform::TRegisterOpslag gebruiker(map.Omgeving().GebruikerRegister);
  ASSERT_TRUE(gebruiker.SchrijfWaarde("\\Software\\Korvalis\\QrdPath\\NET_ese2021", "", qrd));
  platform::TRegisterOpslag machine(map.Omgeving().MachineRegister);
  for (const char* sleutel : {"2021", "schenken"}) {
    ASSERT_TRUE(machine.SchrijfWaarde(std::string("SOFTWARE\\Korvalis\\Vzq\\") + sleutel, "InstallDir", vzq));
    ASSERT_TRUE(machine.SchrijfWaarde(std::string("SOFTWARE\\Korvalis\\Vzq\\") + sleutel, "ContentDir", vzq + "/inhoud"));
  }
  // The reason names the group by its number.
  const std::string groep = "de groep " + std::to_string(test::AnderAccount);

  TVynAlmanak a(nullptr, map.Omgeving());
  TVKLInfo* info = Info(a, "ese2021");
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->DllGeladen());
  EXPECT_FALSE(std::filesystem::exists(merk));
  // The library is refused while the almanacs are read, which gives one message at construction.
  ASSERT_EQ(box->getoond.size(), 1u);
  EXPECT_EQ(box->getoond[0].tekst,
            "Het bestand " + qrd + "/ese2021.so wordt niet geladen: " + groep + " kan het bestand vervangen.");

  ASSERT_TRUE(info->Vzq);
  // The Vzq start is refused in turn: gestart stays empty and a second message follows.
  info->ToonOnderwerp(info->Onderwerpen[0], 2);
  EXPECT_TRUE(gestart.empty());
  ASSERT_EQ(box->getoond.size(), 2u);
  EXPECT_EQ(box->getoond[1].tekst,
            "Het programma " + vzq + "/Vzq wordt niet gestart: " + groep + " kan het bestand vervangen.");
  unsetenv("VYN_VREEMDE_CODE");
}

}  // namespace
}  // namespace vyn
