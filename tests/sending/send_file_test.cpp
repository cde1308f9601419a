#include "tools/sending/send_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/sending_module.h"
#include "platform/shared_folder.h"
#include "sending_fixture.h"
#include "support/odd_files.h"
#include "tools/files/ini_file.h"
#include "tools/settings/storage_folders.h"

using namespace vyn;

namespace {
class SendFile : public test::SendingTest {};

// The hand-over of run `run` of one gift-tax return.
TVerzendRecord Verzending(int32_t run) {
  TVerzendRecord rec;
  rec.BerichtID = "SchBel2021_1234567820" + std::to_string(run);
  rec.FiNummer = "123456782";
  rec.ProgramID = 203;
  rec.Jaar = 2021;
  rec.Periode = 40;
  rec.Soort = 10;
  rec.Runnummer = run;
  rec.verzendStatus = 100;
  return rec;
}

const std::vector<std::string> kBericht{"<?xml version=\"1.0\"?>", "<xbrli:xbrl/>"};
}  // namespace

// Whether the areas can take a message: the reader's message is the reason when there is
// no send area, and a remark when a separate send area can be used all the same.
TEST_F(SendFile, CheckZendaalGivesTheRemarkOrTheReason) {
  HoofdForm();
  std::filesystem::create_directories(T("uit"));
  std::string geenData;
  OKdir("", geenData, false, false);
  const std::string leesMelding = "Opslaggebied gegevens Zendaalmodule:\r\n\r\n" + geenData;
  struct Geval {
    const char* wat;
    std::string instellingen;
    bool gelukt;
    std::string tekst;  // the remark or the reason
  };
  const Geval gevallen[] = {
      {"all in order", "[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n", true, ""},
      {"no data area", "", false, leesMelding},
      {"no data area, own send area", "[Zoru]\r\nUit_dir=" + T("uit") + "\r\n", true, leesMelding},
  };
  Module();
  test::ScopedFakePresenter boxen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    Zendaal() = TZendaalStaat{};
    Lokaal(g.instellingen + "[Donavo2021]\r\nStartZendaal=0\r\n");
    const TUitkomstMet<std::string> u = CheckZendaal();
    ASSERT_EQ(u.Gelukt(), g.gelukt) << u.Reden();
    EXPECT_EQ(u.Gelukt() ? u.Waarde() : u.Reden(), g.tekst);
  }
  EXPECT_TRUE(boxen->getoond.empty());
}

TEST_F(SendFile, WhatTheUserIsToldAfterAHandOver) {
  EXPECT_EQ(MeldZetInZendaal("", true), "");
  EXPECT_EQ(MeldZetInZendaal("opmerking", true), "Verzending in Zendaal geplaatst.\r\nopmerking");
  EXPECT_EQ(MeldZetInZendaal("reden", false), "Fout in ZetInZendaal\r\nreden");
  EXPECT_EQ(MeldZetInZendaal("", false), "Fout in ZetInZendaal\r\n");
}

// The status file of a message stands in the send area that others share: it
// is written whole under its own name. A symbolic link there is refused with a
// reason naming it and what it leads to stays as it was; beside a hard link
// the status file gets its own file.
TEST_F(SendFile, TheStatusFileIsWrittenUnderItsOwnNameOnly) {
  Zendaal().DataMap = T("zoru");
  std::filesystem::create_directories(T("zoru/Verzenden/EDIfact"));
  std::filesystem::create_directories(T("nergens"));
  const std::string doelwit = T("doelwit"), nergens = T("nergens/nieuw");
  TStatusRecord r;
  r.BerichtID() = "SchBel2021_12345678207";
  r.Naam() = "J. Jansen";
  r.ProgramID() = 203;
  r.Runnummer() = 7;
  const std::string sts = StatusBestandsNaam(r.BerichtID());
  ASSERT_EQ(sts, T("zoru/Verzenden/EDIfact/SchBel2021_12345678207.sts"));
  using S = test::TKoppelSoort;
  for (const S soort : {S::Symbolisch, S::Los, S::Hard}) {
    SCOPED_TRACE(soort == S::Symbolisch ? "symbolic" : soort == S::Los ? "dangling" : "hard");
    std::filesystem::remove(sts);
    std::filesystem::remove(doelwit);
    test::WriteFileBytes(doelwit, "[Ander]\r\nWaarde=1\r\n");
    ::chmod(doelwit.c_str(), 0644);
    test::MaakKoppeling(soort, doelwit, nergens, sts);
    if (soort == S::Hard) {
      ASSERT_NO_THROW(SchrijfStatusBestand(r, "partner"));
      TIniFile ini(sts);
      EXPECT_EQ(ini.ReadString("ZendaalStatus", "BerichtID", ""), "SchBel2021_12345678207");
      EXPECT_EQ(ini.ReadString("ZendaalStatus", "Naam", ""), "J. Jansen");
      EXPECT_EQ(ini.ReadInteger("ZendaalStatus", "Runnummer", 0), 7);
      EXPECT_EQ(ini.ReadString("ZendaalStatus", "BerichtIDPartner", ""), "partner");
    } else {
      try {
        SchrijfStatusBestand(r, "partner");
        ADD_FAILURE() << "written through a link";
      } catch (const std::exception& e) {
        const std::string reden = e.what();
        EXPECT_NE(reden.find(sts), std::string::npos) << reden;
        EXPECT_NE(reden.find("Het opgegeven bestand is een symbolische koppeling."), std::string::npos) << reden;
      }
      EXPECT_TRUE(std::filesystem::is_symlink(sts));
    }
    EXPECT_EQ(test::ReadFileBytes(doelwit), "[Ander]\r\nWaarde=1\r\n");
    EXPECT_FALSE(std::filesystem::exists(nergens)) << "nothing made where a link leads";
  }
}

// A report written with a message goes with it when the next hand-over of
// the return replaces the message while it still waits in the outbox. Once
// the module has taken the message, a forged record of the return naming it
// deletes nothing: the report of a sent return stays.
TEST_F(SendFile, AReportGoesWithItsWaitingMessageNeverOnceSent) {
  HoofdForm();
  Module();
  Lokaal("[Zoru]\r\nZoru_DIR=" + W("zoru") + "\r\n[Donavo2021]\r\nStartZendaal=0\r\n");
  const std::string uitbak = T("zoru/Verzenden/EDIfact/"), verslagen = T("zoru/Verzendverslagen/");
  auto handOver = [&](int32_t run) {
    TVerzendRecord rec = Verzending(run);
    std::string melding;
    EXPECT_TRUE(ZetLijstInZendaal(rec, kBericht, {"verslag van run " + std::to_string(run)}, melding)) << melding;
    return rec.BerichtID;
  };
  test::ScopedFakePresenter boxen;
  const std::string eerste = handOver(1);
  ASSERT_TRUE(std::filesystem::exists(uitbak + eerste + ".xbrl"));
  ASSERT_TRUE(std::filesystem::exists(verslagen + eerste + ".txt"));
  const std::string tweede = handOver(2);
  EXPECT_FALSE(std::filesystem::exists(uitbak + eerste + ".xbrl"));
  EXPECT_FALSE(std::filesystem::exists(verslagen + eerste + ".txt")) << "the report of a replaced waiting message";
  EXPECT_TRUE(std::filesystem::exists(verslagen + tweede + ".txt"));

  // The module sends the second; a forged record of the return names it.
  TStatuslijst lijst;
  lijst.SetFileNaam(WachtlijstNaam());
  ASSERT_TRUE(lijst.ReadLijst(2));
  ASSERT_EQ(lijst.Count(), 1);
  const TStatusRecord verzonden = lijst.Items(0);
  std::string reden;
  ASSERT_EQ(zendaal::VerwerkUitbak(zendaal::MappenVan(T("zoru")), &reden), 1) << reden;
  std::filesystem::remove(T("zoru/Status/Processing.bpi"));
  test::WriteFileBytes(T("zoru/Status/Waiting.bpi"), std::string(reinterpret_cast<const char*>(verzonden.Data()), 753));
  handOver(3);
  EXPECT_EQ(test::ReadFileBytes(verslagen + tweede + ".txt"), "verslag van run 2\r\n");
  EXPECT_TRUE(boxen->getoond.empty());
}

// Whoever shares the area swaps a link to a private file of ours in at a
// name of the area, at each moment of a hand-over in turn (before each step
// the layer takes on any name there: the list, its lock, the message, its
// backup and report, the names written aside, the module's settings): no
// byte of the private file reaches the area, its read-only mark stays, and
// the hand-over either fails in Dutch or goes through with a plain list.
TEST_F(SendFile, ALinkSwappedInAtAnyNameOfTheAreaLeaksNothing) {
  HoofdForm();
  Module();
  Lokaal("[Zoru]\r\nZoru_DIR=" + W("zoru") + "\r\n[Donavo2021]\r\nStartZendaal=0\r\n");
  const std::string gebied = T("zoru"), geheim = T("geheim");
  std::string regels;
  for (int i = 0; i < 200; ++i) regels += "GEHEIM " + std::to_string(i) + "\n";
  test::ScopedFakePresenter boxen;
  for (int moment = 0;; ++moment) {
    SCOPED_TRACE(moment);
    for (const char* m : {"Status", "Verzenden", "Verzendverslagen"}) std::filesystem::remove_all(gebied + "/" + m);
    std::filesystem::remove(geheim);
    test::WriteFileBytes(geheim, regels);
    ::chmod(geheim.c_str(), 0444);
    // An earlier hand-over of the return waits: the next one replaces it.
    std::string melding;
    TVerzendRecord eerste = Verzending(1);
    ASSERT_TRUE(ZetLijstInZendaal(eerste, kBericht, {"verslag 1"}, melding)) << melding;
    int stap = 0;
    std::string gewisseld;
    bool gelukt = false;
    {
      const platform::TGedeeldeStap vorige = platform::ZetGedeeldeStap(
          [&](std::string_view, const std::string& map, std::string_view naam) {
            if (!gewisseld.empty() || map.rfind(gebied, 0) != 0) return;
            const std::string pad = (map.ends_with("/") ? map : map + "/") + std::string(naam);
            std::error_code ec;
            if (std::filesystem::is_directory(pad, ec) || stap++ != moment) return;
            std::filesystem::remove(pad, ec);
            std::filesystem::create_symlink(geheim, pad, ec);
            gewisseld = pad;
          });
      TVerzendRecord tweede = Verzending(2);
      gelukt = ZetLijstInZendaal(tweede, kBericht, {"verslag 2"}, melding);
      platform::ZetGedeeldeStap(vorige);
    }
    SCOPED_TRACE(gewisseld);
    EXPECT_EQ(test::ReadFileBytes(geheim), regels);
    struct stat st {};
    ASSERT_EQ(::stat(geheim.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u) << "the private file's rights changed";
    for (const auto& e : std::filesystem::recursive_directory_iterator(gebied))
      if (e.is_regular_file() && !e.is_symlink())
        EXPECT_EQ(test::ReadFileBytes(e.path()).find("GEHEIM"), std::string::npos) << e.path();
    // A message the other account replaces once it is placed is its to
    // replace (it could remove it as well); the list is ours.
    if (gelukt) {
      EXPECT_FALSE(std::filesystem::is_symlink(WachtlijstNaam()));
    } else {
      EXPECT_FALSE(melding.empty());
    }
    if (gewisseld.empty()) break;
  }
}
