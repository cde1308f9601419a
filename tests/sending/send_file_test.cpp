#include "tools/sending/send_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "platform/sending_module.h"
#include "platform/shared_folder.h"
#include "sending_fixture.h"
#include "support/child_process.h"
#include "support/layer_steps.h"
#include "support/odd_files.h"
#include "support/process_usage.h"
#include "support/umask.h"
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
  // The return's own earlier message: the one of the run before.
  if (run > 1) rec.VervangtBerichtID = "SchBel2021_1234567820" + std::to_string(run - 1);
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
      const test::TStappen stappen([&](std::string_view, const std::string& map, std::string_view naam) {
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

// Another account of the area puts a file of 2 GB (with a hole, taking no
// disk) at the name of our next message. It is never replaced, linked or
// copied: the hand-over refuses in Dutch naming the file, at once, without
// reading or writing anything near its size and without taking more memory
// than a plain hand-over. (How long it takes is measured in bench_send_area.)
TEST_F(SendFile, AnotherAccountsHugeFileAtOurNextNameIsNeverCopied) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  if (test::ReadFileBytes("/proc/sys/fs/protected_hardlinks").rfind("1", 0) != 0)
    GTEST_SKIP() << "protected_hardlinks is off: the file is linked, never copied";
  HoofdForm();
  Module();
  Lokaal("[Zoru]\r\nZoru_DIR=" + W("zoru") + "\r\n[Donavo2021]\r\nStartZendaal=0\r\n");
  const std::string uitbak = T("zoru/Verzenden/EDIfact/");
  for (const char* map : {"zoru/Status", "zoru/Verzenden/EDIfact", "zoru/Verzendverslagen"})
    std::filesystem::create_directories(T(map));
  // The accounts reach the areas for the test's length; the other has settings of its own.
  const test::TDoorgangVoorAnderen doorgang;
  for (const char* map : {"", "zoru", "zoru/Status", "zoru/Verzenden", "zoru/Verzenden/EDIfact", "zoru/Verzendverslagen"})
    ::chmod(T(map).c_str(), 0777);
  const std::string thuis = ThuisVoor(test::AnderAccount);
  const TVerzendRecord volgende = Verzending(2);
  const std::string groot = uitbak + volgende.BerichtID + ".xbrl";
  constexpr off_t TweeGB = off_t{2} << 30;
  test::WriteFileBytes(groot, "<xbrl>van een ander</xbrl>");
  ASSERT_EQ(::truncate(groot.c_str(), TweeGB), 0);
  ASSERT_EQ(::chown(groot.c_str(), 54322, 54322), 0);
  ASSERT_EQ(::chmod(groot.c_str(), 0644), 0);
  test::ScopedFakePresenter boxen;
  const test::TKindUitkomst kind = test::InKindProces([&] {
    if (!test::WordAnderAccount()) ::_exit(100);
    GebruikThuis(thuis);
    std::string melding;
    TVerzendRecord eerste = Verzending(1);
    if (!ZetLijstInZendaal(eerste, kBericht, {"verslag 1"}, melding)) return "eerste: " + melding;
    const test::TGebruik voor = test::GebruikNu();
    TVerzendRecord tweede = volgende;
    const bool ok = ZetLijstInZendaal(tweede, kBericht, {"verslag 2"}, melding);
    const test::TGebruik na = test::GebruikNu();
    if (!voor.geteld || !na.geteld) return std::string("niet geteld");
    constexpr std::uint64_t MB = 1 << 20;
    return std::string(ok ? "1" : "0") + " " + std::to_string((na.gelezen - voor.gelezen) / MB) + " " +
           std::to_string((na.geschreven - voor.geschreven) / MB) + " " +
           std::to_string((na.piekGeheugen - voor.piekGeheugen) / MB) + "\n" + melding;
  });
  ASSERT_NE(kind.exitcode, 100) << "no other account";
  ASSERT_EQ(kind.exitcode, 0);
  int ok = -1;
  unsigned long long gelezen = 0, geschreven = 0, geheugen = 0;
  ASSERT_EQ(std::sscanf(kind.uit.c_str(), "%d %llu %llu %llu", &ok, &gelezen, &geschreven, &geheugen), 4) << kind.uit;
  const std::string melding = kind.uit.substr(kind.uit.find('\n') + 1);
  EXPECT_EQ(ok, 0) << melding;
  EXPECT_NE(melding.find("Kon verzendbestand " + volgende.BerichtID + " niet opslaan"), std::string::npos) << melding;
  EXPECT_NE(melding.find("Het kenmerk " + volgende.BerichtID + " is al in gebruik: er staat al een bestand " + uitbak +
                         volgende.BerichtID + ".xbrl."),
            std::string::npos)
      << melding;
  RecordProperty("MB gelezen, geschreven, geheugen", std::to_string(gelezen) + " " + std::to_string(geschreven) + " " +
                                                        std::to_string(geheugen));
  EXPECT_LT(gelezen, 64u) << "MB read";
  EXPECT_LT(geschreven, 64u) << "MB written";
  EXPECT_LT(geheugen, 64u) << "MB of memory beyond a plain hand-over";
  // The other account's file stays as it was, and nothing near its size was left in the area.
  struct stat st {};
  ASSERT_EQ(::stat(groot.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, TweeGB);
  EXPECT_EQ(st.st_uid, 54322u);
  std::uintmax_t bezet = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(T("zoru"))) {
    struct stat s {};
    if (::lstat(e.path().c_str(), &s) == 0) bezet += static_cast<std::uintmax_t>(s.st_blocks) * 512;
  }
  EXPECT_LT(bezet, std::uintmax_t{64} << 20) << "bytes on disk in the area";
  const std::string lijst = test::ReadFileBytes(T("zoru/Status/Waiting.bpi"));
  ASSERT_EQ(lijst.size(), 753u) << "the list is as the first left it";
  TStatusRecord r;
  std::memcpy(r.Data(), lijst.data(), 753);
  EXPECT_EQ(r.BerichtID(), "SchBel2021_12345678201") << "the list is as the first left it";
}

// Two colleagues share the send area as a group: a set-group-id folder of
// root's for their office group, 2770, no sticky bit. Each has a group of
// his own beside the office's and the umask 022 that goes with it. The first
// hands a return over, then the second another: both records stand in the
// list, and everything the program made there (lists, locks, folders) the
// group reads and writes, no one else; so does what the module makes, its
// folder of sent messages sticky besides. A message and its report the group
// reads, only their maker writes, also once sent.
TEST_F(SendFile, ColleaguesInAGroupsShareHandOverInTurnUnderUmask022) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  constexpr gid_t Kantoor = 54320;
  const std::string kantoor = T("kantoor");
  const std::string instellingen = "[Zoru]\r\nZoru_DIR=" + W("kantoor") + "\r\n[Donavo2021]\r\nStartZendaal=0\r\n";
  HoofdForm();
  Module("kantoor");
  Lokaal(instellingen);
  ASSERT_EQ(::chown(kantoor.c_str(), 0, Kantoor), 0);
  ASSERT_EQ(::chmod(kantoor.c_str(), 02770), 0);
  // Each colleague reaches the share, and has a settings folder of his own.
  const test::TDoorgangVoorAnderen doorgang;
  ::chmod(T("").c_str(), 0711);
  const auto thuis = [&](uid_t wie) { return T("thuis/" + std::to_string(wie)); };
  for (const uid_t wie : {uid_t{54321}, uid_t{54322}}) {
    std::filesystem::create_directories(thuis(wie));
    ASSERT_EQ(::chown(thuis(wie).c_str(), wie, wie), 0);
    ::chmod(thuis(wie).c_str(), 0700);
  }
  ::chmod(T("thuis").c_str(), 0711);
  const auto handOver = [&](uid_t wie, const std::string& fi, const std::string& id) {
    return test::InKindProces([&] {
      const gid_t groepen[] = {Kantoor};
      if (::setgroups(1, groepen) != 0 || !test::WordAnderAccount(wie)) ::_exit(100);
      ::umask(022);
      for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) ::setenv(xdg, thuis(wie).c_str(), 1);
      Lokaal(instellingen);
      HoofdForm();
      TVerzendRecord rec = Verzending(1);
      rec.FiNummer = fi;
      rec.BerichtID = id;
      std::string melding;
      const bool ok = ZetLijstInZendaal(rec, kBericht, {"verslag van " + id}, melding);
      return (ok ? "1" : "0") + melding;
    });
  };
  const test::TKindUitkomst eerste = handOver(54321, "123456782", "SchBel2021_12345678201");
  ASSERT_NE(eerste.exitcode, 100) << "no other account";
  EXPECT_EQ(eerste.uit, "1");
  const test::TKindUitkomst tweede = handOver(54322, "111111110", "SchBel2021_11111111001");
  EXPECT_EQ(tweede.uit, "1");

  const std::string lijst = test::ReadFileBytes(kantoor + "/Status/Waiting.bpi");
  ASSERT_EQ(lijst.size(), 2 * 753u) << "both records in the list";
  for (const std::string& id : {"SchBel2021_12345678201", "SchBel2021_11111111001"}) {
    EXPECT_TRUE(std::filesystem::exists(kantoor + "/Verzenden/EDIfact/" + id + ".xbrl")) << id;
    EXPECT_TRUE(std::filesystem::exists(kantoor + "/Verzendverslagen/" + id + ".txt")) << id;
  }
  // The module sends them; its Processing list is the group's as well, and
  // so is its folder of sent messages, where no one removes another's.
  {
    const test::TUmask masker(022);
    std::string reden;
    ASSERT_EQ(zendaal::VerwerkUitbak(zendaal::MappenVan(kantoor), &reden), 2) << reden;
  }
  struct stat st {};
  int bestanden = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(kantoor)) {
    const std::string pad = e.path().string();
    if (pad.rfind(kantoor + "/DLL", 0) == 0) continue;  // the module's own
    ASSERT_EQ(::lstat(pad.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, Kantoor) << pad;
    const mode_t map = pad == kantoor + "/Verzonden" ? 03770u : 02770u;
    const bool document = pad.ends_with(".xbrl") || pad.rfind(kantoor + "/Verzendverslagen/", 0) == 0;
    EXPECT_EQ(st.st_mode & 07777, S_ISDIR(st.st_mode) ? map : document ? 0640u : 0660u) << pad;
    bestanden += S_ISREG(st.st_mode);
  }
  EXPECT_GE(bestanden, 8) << "both lists and their locks, two messages, two reports";
}

namespace {

// An office's group share as the module's data area, as the previous test
// has it: root's, of the office group, 2770, no sticky bit. Two colleagues,
// each in the office group beside a group of his own, with the umask 022
// that goes with it and settings of his own; each hands his return over and
// makes the module's pass in a process of his own, as the module's library
// loaded into his program makes it.
class KantoorGebied : public SendFile {
 protected:
  static constexpr gid_t Kantoor = 54320;
  static constexpr uid_t Eerste = 54321, Tweede = 54322;
  static std::string Id(uid_t wie) { return wie == Eerste ? "SchBel2021_12345678201" : "SchBel2021_11111111001"; }

  void SetUp() override {
    SendFile::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
    doorgang_ = std::make_unique<test::TDoorgangVoorAnderen>();
    ::chmod(T("").c_str(), 0711);
    HoofdForm();
  }
  void TearDown() override {
    doorgang_.reset();
    SendFile::TearDown();
  }
  // A fresh area, with the settings that name it and a fresh home for each colleague.
  void NieuwGebied() {
    std::filesystem::remove_all(T("kantoor"));
    Module("kantoor");
    ASSERT_EQ(::chown(T("kantoor").c_str(), 0, Kantoor), 0);
    ASSERT_EQ(::chmod(T("kantoor").c_str(), 02770), 0);
    Lokaal("[Zoru]\r\nZoru_DIR=" + W("kantoor") + "\r\n[Donavo2021]\r\nStartZendaal=0\r\n");
    for (const uid_t wie : {Eerste, Tweede}) thuis_[wie] = ThuisVoor(wie);
  }
  // A folder of the area as an earlier pass left it.
  void MaakMap(const std::string& naam, uid_t eigenaar, gid_t groep, mode_t modus) {
    const std::string pad = T("kantoor/" + naam);
    ASSERT_TRUE(std::filesystem::create_directory(pad)) << pad;
    ASSERT_EQ(::chown(pad.c_str(), eigenaar, groep), 0);
    ASSERT_EQ(::chmod(pad.c_str(), modus), 0);
  }
  // The colleague's turn: with overgeven, he hands his return over; then his
  // module makes a pass (unless verwerken is false: his program stopped
  // before it). stap runs after, in his process: its answer (an error
  // number, 0 for none) is the turn's last.
  struct TBeurt {
    int verwerkt = -9;  // what the pass took; -9: no pass made
    std::string reden;  // what the pass said, or why the hand-over failed
    int stap = 0;
  };
  TBeurt Beurt(uid_t wie, bool overgeven, const std::function<int()>& stap = {}, bool verwerken = true) {
    const std::string thuis = thuis_[wie];
    const test::TKindUitkomst kind = test::InKindProces([&]() -> std::string {
      const gid_t groepen[] = {Kantoor};
      if (::setgroups(1, groepen) != 0 || !test::WordAnderAccount(wie)) ::_exit(100);
      ::umask(022);
      GebruikThuis(thuis);
      if (overgeven) {
        TVerzendRecord rec = Verzending(1);
        rec.FiNummer = Id(wie).substr(11, 9);
        rec.BerichtID = Id(wie);
        std::string melding;
        if (!ZetLijstInZendaal(rec, kBericht, {"verslag van " + rec.BerichtID}, melding))
          return "-9\n0\novergeven: " + melding;
      }
      std::string reden;
      const int verwerkt = verwerken ? zendaal::VerwerkUitbak(zendaal::MappenVan(T("kantoor")), &reden) : -9;
      const int fout = stap ? stap() : 0;
      return std::to_string(verwerkt) + "\n" + std::to_string(fout) + "\n" + reden;
    });
    EXPECT_NE(kind.exitcode, 100) << "no other account";
    EXPECT_EQ(kind.exitcode, 0);
    TBeurt b;
    std::istringstream uit(kind.uit);
    uit >> b.verwerkt >> b.stap;
    uit.ignore();
    std::getline(uit, b.reden, '\0');
    return b;
  }
  std::string Verzonden(const std::string& naam = "") const { return T("kantoor/Verzonden/") + naam; }
  std::string Uitbak(const std::string& naam) const { return T("kantoor/Verzenden/EDIfact/") + naam; }
  static struct stat Status(const std::string& pad) {
    struct stat st {};
    EXPECT_EQ(::lstat(pad.c_str(), &st), 0) << pad;
    return st;
  }

 private:
  std::unique_ptr<test::TDoorgangVoorAnderen> doorgang_;
  std::map<uid_t, std::string> thuis_;
};

}  // namespace

// Each colleague hands his return over and his module's pass sends what
// waits: every message reaches "Verzonden", which is the office group's,
// writable for it and sticky, whichever colleague's pass came first. A
// "Verzonden" that the first colleague's module of the previous version made
// (his own, 0755; group-writable without the sticky bit; of his own group)
// is put right by his next pass. The second colleague can neither remove the
// first's sent message nor move it away, nor put a file of his own at its
// name.
TEST_F(KantoorGebied, EveryColleaguesPassSendsIntoTheGroupsStickySentFolder) {
  struct Geval {
    const char* wat;
    bool eerder;  // a "Verzonden" of the first colleague's stands there
    gid_t groep;
    mode_t modus;
  };
  const Geval gevallen[] = {
      {"made by the first pass", false, 0, 0},
      {"the first's of the previous version", true, Kantoor, 0755},
      {"the first's, group-writable without the sticky bit", true, Kantoor, 02770},
      {"the first's, of his own group", true, Eerste, 0755},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    ASSERT_NO_FATAL_FAILURE(NieuwGebied());
    if (g.eerder) ASSERT_NO_FATAL_FAILURE(MaakMap("Verzonden", Eerste, g.groep, g.modus));
    const TBeurt eerste = Beurt(Eerste, true);
    EXPECT_EQ(eerste.verwerkt, 1) << eerste.reden;
    EXPECT_EQ(eerste.reden, "");
    const std::string ons = test::ReadFileBytes(Verzonden(Id(Eerste) + ".xbrl"));
    ASSERT_FALSE(ons.empty());

    const std::string nep = Verzonden("nep.xbrl"), van = Verzonden(Id(Eerste) + ".xbrl");
    const TBeurt tweede = Beurt(Tweede, true, [&] {
      // What the second may do to the first's sent message: nothing. The
      // first attempt not refused with EPERM gives its error (-1: it worked).
      const auto geweigerd = [](int r) { return r == 0 ? -1 : errno == EPERM ? 0 : errno; };
      if (const int f = geweigerd(::unlink(van.c_str()))) return f;
      if (const int f = geweigerd(::rename(van.c_str(), Verzonden("weg.xbrl").c_str()))) return f;
      test::WriteFileBytes(nep, "<xbrl>van de tweede</xbrl>");
      return geweigerd(::rename(nep.c_str(), van.c_str()));
    });
    EXPECT_EQ(tweede.verwerkt, 1) << tweede.reden;
    EXPECT_EQ(tweede.reden, "");
    EXPECT_EQ(tweede.stap, 0) << "the second could change the first's sent message: "
                              << (tweede.stap < 0 ? "it worked" : std::strerror(tweede.stap));
    EXPECT_EQ(test::ReadFileBytes(van), ons) << "the first's sent message stays as it was sent";
    EXPECT_TRUE(std::filesystem::exists(Verzonden(Id(Tweede) + ".xbrl")));
    for (const uid_t wie : {Eerste, Tweede}) EXPECT_FALSE(std::filesystem::exists(Uitbak(Id(wie) + ".xbrl")));
    EXPECT_EQ(std::filesystem::file_size(T("kantoor/Status/Waiting.bpi")), 0u);
    EXPECT_EQ(std::filesystem::file_size(T("kantoor/Status/Processing.bpi")), 2 * 753u);
    const struct stat st = Status(Verzonden());
    EXPECT_EQ(st.st_uid, Eerste);
    EXPECT_EQ(st.st_gid, Kantoor);
    EXPECT_EQ(st.st_mode & 07777, 03770u);
  }
}

// A message handed over is its maker's alone to write, in the outbox while
// it waits and in "Verzonden" once sent: a colleague of the office group
// reads it, and its report, but cannot write into either (as
// "printf X > bericht" would). Sent, the message keeps its mode.
TEST_F(KantoorGebied, AColleagueCannotWriteIntoAnothersMessageInTheOutboxOrOnceSent) {
  ASSERT_NO_FATAL_FAILURE(NieuwGebied());
  const std::string bericht = Id(Eerste) + ".xbrl", verslag = T("kantoor/Verzendverslagen/") + Id(Eerste) + ".txt";
  // What the second may do with a file of the first's: read it, not write
  // into it. 0 when so; else the error of the read, or -1: the write opened.
  const auto alleenTeLezen = [](const std::vector<std::string>& paden) {
    for (const std::string& pad : paden) {
      const int lees = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC);
      if (lees < 0) return errno;
      ::close(lees);
      const int schrijf = ::open(pad.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (schrijf >= 0) {
        ::close(schrijf);
        return -1;
      }
      if (errno != EACCES) return errno;
    }
    return 0;
  };
  const auto uitleg = [](int stap) { return stap < 0 ? std::string("it could write") : std::strerror(stap); };
  const TBeurt overgegeven = Beurt(Eerste, true, {}, false);
  ASSERT_EQ(overgegeven.reden, "");
  const std::string ons = test::ReadFileBytes(Uitbak(bericht)), onsVerslag = test::ReadFileBytes(verslag);
  ASSERT_FALSE(ons.empty());

  const TBeurt inUitbak = Beurt(Tweede, false, [&] { return alleenTeLezen({Uitbak(bericht), verslag}); }, false);
  EXPECT_EQ(inUitbak.stap, 0) << "in the outbox: " << uitleg(inUitbak.stap);
  const TBeurt verzonden = Beurt(Eerste, false);
  ASSERT_EQ(verzonden.verwerkt, 1) << verzonden.reden;
  const TBeurt naVerzenden = Beurt(Tweede, false, [&] { return alleenTeLezen({Verzonden(bericht)}); });
  EXPECT_EQ(naVerzenden.stap, 0) << "in Verzonden: " << uitleg(naVerzenden.stap);

  EXPECT_EQ(test::ReadFileBytes(Verzonden(bericht)), ons);
  EXPECT_EQ(test::ReadFileBytes(verslag), onsVerslag);
  for (const std::string& pad : {Verzonden(bericht), verslag}) {
    const struct stat st = Status(pad);
    EXPECT_EQ(st.st_uid, Eerste) << pad;
    EXPECT_EQ(st.st_gid, Kantoor) << pad;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << pad;
  }
}

// A message of ours that an earlier version left in the outbox writable for
// the group is closed to the group when our pass sends it; a colleague's of
// that version is sent as it stands, not ours to change.
TEST_F(KantoorGebied, OurMessageOfAnEarlierVersionIsClosedToTheGroupWhenSent) {
  ASSERT_NO_FATAL_FAILURE(NieuwGebied());
  for (const uid_t wie : {Eerste, Tweede}) {
    ASSERT_EQ(Beurt(wie, true, {}, false).reden, "");
    ASSERT_EQ(::chmod(Uitbak(Id(wie) + ".xbrl").c_str(), 0660), 0);
  }
  const TBeurt eerste = Beurt(Eerste, false);
  EXPECT_EQ(eerste.verwerkt, 2) << eerste.reden;
  EXPECT_EQ(Status(Verzonden(Id(Eerste) + ".xbrl")).st_mode & 07777, 0640u);
  const struct stat vanTweede = Status(Verzonden(Id(Tweede) + ".xbrl"));
  EXPECT_EQ(vanTweede.st_uid, Tweede);
  EXPECT_EQ(vanTweede.st_mode & 07777, 0660u);
}

// A colleague's "Verzonden" of the previous version (his, 0755) refuses our
// pass: our message stays in the outbox with its record waiting, and the
// pass says in Dutch what is wrong (whose the folder is) and what is to be
// done. That colleague's next pass puts his folder right and sends it.
TEST_F(KantoorGebied, AColleaguesSentFolderOfThePreviousVersionKeepsOurMessageWithTheReason) {
  ASSERT_NO_FATAL_FAILURE(NieuwGebied());
  ASSERT_NO_FATAL_FAILURE(MaakMap("Verzonden", Tweede, Kantoor, 0755));
  const TBeurt eerste = Beurt(Eerste, true);
  EXPECT_EQ(eerste.verwerkt, 0) << eerste.reden;
  for (const std::string& deel : std::vector<std::string>{
           "bericht " + Uitbak(Id(Eerste) + ".xbrl") + " blijft in de uitbak staan: kan niet naar " + Verzonden() +
            " worden verplaatst: Toegang geweigerd",
        "De map " + Verzonden() + " is van de gebruiker 54322", "groep 54320", "schrijfbaar", "sticky bit",
        "chmod 3770"})
    EXPECT_NE(eerste.reden.find(deel), std::string::npos) << "says: " << deel << "\nin: " << eerste.reden;
  EXPECT_TRUE(std::filesystem::exists(Uitbak(Id(Eerste) + ".xbrl")));
  EXPECT_EQ(std::filesystem::file_size(T("kantoor/Status/Waiting.bpi")), 753u) << "the record waits";

  const TBeurt tweede = Beurt(Tweede, false);
  EXPECT_EQ(tweede.verwerkt, 1) << tweede.reden;
  EXPECT_EQ(tweede.reden, "");
  EXPECT_TRUE(std::filesystem::exists(Verzonden(Id(Eerste) + ".xbrl")));
  EXPECT_EQ(Status(Verzonden()).st_mode & 07777, 03770u);
}

// A message and its report in a send area that every account writes (1777)
// are only their maker's to change, even under the umask 000: the others,
// the group among them, read them.
TEST_F(SendFile, AMessageInAnAreaEverybodyWritesIsNotTheirsToChange) {
  HoofdForm();
  Module();
  Lokaal("[Zoru]\r\nZoru_DIR=" + W("zoru") + "\r\n[Donavo2021]\r\nStartZendaal=0\r\n");
  for (const char* map : {"zoru/Status", "zoru/Verzenden/EDIfact", "zoru/Verzendverslagen"}) {
    std::filesystem::create_directories(T(map));
    ::chmod(T(map).c_str(), 01777);
  }
  const test::TUmask masker(000);
  TVerzendRecord rec = Verzending(1);
  std::string melding;
  test::ScopedFakePresenter boxen;
  ASSERT_TRUE(ZetLijstInZendaal(rec, kBericht, {"verslag"}, melding)) << melding;
  struct stat st {};
  for (const std::string& pad : {T("zoru/Verzenden/EDIfact/") + rec.BerichtID + ".xbrl",
                                 T("zoru/Verzendverslagen/") + rec.BerichtID + ".txt"}) {
    ASSERT_EQ(::lstat(pad.c_str(), &st), 0) << pad;
    EXPECT_EQ(st.st_mode & 07777, 0644u) << pad;
  }
  // The list and its lock stay shared as the module needs them.
  for (const char* pad : {"zoru/Status/Waiting.bpi", "zoru/Status/Waiting.inf"}) {
    ASSERT_EQ(::lstat(T(pad).c_str(), &st), 0) << pad;
    EXPECT_EQ(st.st_mode & 07777, 0666u) << pad;
  }
}
