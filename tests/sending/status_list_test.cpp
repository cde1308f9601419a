#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sending_module.h"
#include "sending_fixture.h"
#include "support/child_process.h"
#include "support/odd_files.h"
#include "support/umask.h"
#include "support/layer_steps.h"
#include "tools/sending/program_ids.h"

using namespace vyn;

namespace {

class StatusList : public test::SendingTest {
 protected:
  void SetUp() override {
    SendingTest::SetUp();
    std::filesystem::create_directories(T("zoru/Status"));
    Zendaal().DataMap = T("zoru");
    lijstNaam = T("zoru/Status/Waiting.bpi");
    lockNaam = T("zoru/Status/Waiting.inf");
  }
  static std::string lock(uint8_t inGebruik, int32_t teller) {
    std::string b(5, '\0');
    b[0] = static_cast<char>(inGebruik);
    SchrijfInt32(reinterpret_cast<uint8_t*>(b.data() + 1), teller);
    return b;
  }
  static TStatusRecord record(int32_t programID, const std::string& naam) {
    TStatusRecord r;
    r.ProgramID() = programID;
    r.Naam() = naam;
    return r;
  }
  // The overview of a Waiting list of two records of one return: one that is
  // Ok and its twin that failed with " Fout 12". titel (may be null) receives its title.
  std::vector<std::string> OverzichtVanGoedEnFout(const std::string& naam, int32_t run, const std::string& datum,
                                                  std::string* titel = nullptr) {
    TStatusRecord goed = record(203, naam);
    goed.FiNummer() = "123456782";
    goed.Runnummer() = run;
    goed.StatusDatum() = datum;
    TStatusRecord fout = goed;
    fout.FoutVlag() = 1;
    fout.FoutTekst() = " Fout 12";
    test::WriteFileBytes(lijstNaam, std::string(reinterpret_cast<const char*>(goed.Data()), 753) +
                                        std::string(reinterpret_cast<const char*>(fout.Data()), 753));
    std::vector<std::string> regels;
    const TUitkomst getoond = ToonTeVerzendenAangiften([&](const std::string& t, const std::vector<std::string>& r) {
      if (titel) *titel = t;
      regels = r;
    });
    EXPECT_TRUE(getoond) << getoond.Reden();
    return regels;
  }
  std::string lijstNaam, lockNaam;
  test::ScopedFakePresenter box;
};

// The caller's side of the lock's questions: scripted answers (none left: give
// up, or take the lock as in use), and what was asked.
struct Vragen {
  std::deque<int> antwoorden;
  std::vector<std::string> lockFouten, inGebruik;
  TLijstVragen Stel() {
    return {[this](const std::string& reden) {
              lockFouten.push_back(reden);
              return neem() == mrIgnore;
            },
            [this](const std::string& vraag) {
              inGebruik.push_back(vraag);
              return neem();
            }};
  }
  int neem() {
    if (antwoorden.empty()) return mrAbort;
    const int a = antwoorden.front();
    antwoorden.pop_front();
    return a;
  }
};

}  // namespace

TEST_F(StatusList, AnAbandonedLockIsTakenAtOnce) {
  test::WriteFileBytes(lijstNaam, "");
  test::WriteFileBytes(lockNaam, lock(1, 7));
  nu += 3 * 3600;
  TStatuslijst l;
  l.SetFileNaam(lijstNaam);
  ASSERT_TRUE(l.ReadLijst(1));
  EXPECT_TRUE(wachten.empty());
  EXPECT_EQ(test::ReadFileBytes(lockNaam), lock(1, 7));
  ASSERT_TRUE(l.WriteLijst());
  EXPECT_EQ(test::ReadFileBytes(lockNaam), lock(0, 8));
}

TEST_F(StatusList, AMissingListIsMadeWithItsLock) {
  TStatuslijst l;
  l.SetFileNaam(lijstNaam);
  ASSERT_TRUE(l.ReadLijst(1));
  EXPECT_TRUE(wachten.empty()) << "a lock file made just now has no writer to wait for";
  EXPECT_EQ(test::ReadFileBytes(lockNaam), lock(1, 0));
  l.AddRecord(record(203, "J. Jansen"));
  ASSERT_TRUE(l.WriteLijst());
  const std::string bytes = test::ReadFileBytes(lijstNaam);
  ASSERT_EQ(bytes.size(), 753u);
  EXPECT_EQ(bytes[687 + 1], 'e');  // an empty medium becomes "e" without PIN
  EXPECT_EQ(test::ReadFileBytes(lockNaam), lock(0, 1));
}

TEST_F(StatusList, PartialRecordsAndEmptySlotsGoWithTheNextRewrite) {
  std::string bytes(1600, '\0');
  TStatusRecord a = record(203, "A"), leeg;
  std::memcpy(bytes.data(), a.Data(), 753);
  std::memcpy(bytes.data() + 753, a.Data(), 753);
  test::WriteFileBytes(lijstNaam, bytes);
  TStatuslijst l;
  l.SetFileNaam(lijstNaam);
  ASSERT_TRUE(l.ReadLijst(1));
  EXPECT_EQ(l.Count(), 2);
  ASSERT_TRUE(l.WriteLijst());
  EXPECT_EQ(test::ReadFileBytes(lijstNaam).size(), 1506u);

  bytes.assign(reinterpret_cast<const char*>(a.Data()), 753);
  bytes.append(reinterpret_cast<const char*>(leeg.Data()), 753);
  test::WriteFileBytes(lijstNaam, bytes);
  ASSERT_TRUE(l.ReadLijst(1));
  EXPECT_EQ(l.Count(), 1);
  EXPECT_EQ(l.Overgeslagen(), 1);
  ASSERT_TRUE(l.WriteLijst());
  EXPECT_EQ(test::ReadFileBytes(lijstNaam).size(), 753u);
}

TEST_F(StatusList, ABusyLockWaitsThenAsks) {
  test::WriteFileBytes(lijstNaam, "");
  test::WriteFileBytes(lockNaam, lock(1, 3));
  TStatuslijst l;
  l.SetFileNaam(lijstNaam);
  const TUitkomst stil = l.ReadLijst(1);
  EXPECT_FALSE(stil);
  EXPECT_TRUE(l.Bezet());
  EXPECT_NE(stil.Reden().find(lijstNaam), std::string::npos) << stil.Reden();
  EXPECT_EQ(wachten, (std::vector<int>{500, 500, 500}));

  Vragen v;
  v.antwoorden = {mrRetry, mrAbort};
  wachten.clear();
  EXPECT_FALSE(l.ReadLijst(1, v.Stel()));
  EXPECT_TRUE(l.Bezet());
  ASSERT_EQ(v.inGebruik.size(), 2u);
  EXPECT_EQ(v.inGebruik[0], "Het bestand (" + lijstNaam +
                                ")\r\nis momenteel in gebruik door een andere applicatie.\r\n\r\nAfbreken \t Verwerken "
                                "van dit bestand overslaan\r\nOpnieuw \t Nogmaals proberen dit bestand te verwerken\r\n"
                                "Negeren \t Geeft het bestand vrij");
  EXPECT_EQ(wachten, (std::vector<int>{500, 500, 500, 2000}));
  EXPECT_EQ(test::ReadFileBytes(lockNaam), lock(1, 3));  // someone else's lock stays

  // A box dismissed another way (its window gone) gives up as Abort does.
  v.antwoorden = {mrOk};
  v.inGebruik.clear();
  EXPECT_FALSE(l.ReadLijst(1, v.Stel()));
  EXPECT_EQ(v.inGebruik.size(), 1u) << "asked again after an answer that was none of the three";

  v.antwoorden = {mrIgnore};  // release by force
  ASSERT_TRUE(l.ReadLijst(1, v.Stel()));
  EXPECT_FALSE(l.Bezet());
  EXPECT_TRUE(l.LockVastgehouden());
  EXPECT_TRUE(l.WriteLijst());
  EXPECT_EQ(test::ReadFileBytes(lockNaam), lock(0, 4));
  EXPECT_TRUE(box->getoond.empty()) << "the list asks nobody itself";
}

// Handing a record over asks the program window's questions; unanswered, or
// without a window, it fails with the reason naming the list, which stays as it was.
TEST_F(StatusList, AddingToABusyWaitingListAsksTheWindowOrFailsWithTheReason) {
  test::WriteFileBytes(lijstNaam, "");
  test::WriteFileBytes(lockNaam, lock(1, 3));
  for (const bool venster : {false, true}) {
    SCOPED_TRACE(venster ? "window asks" : "no window");
    Vragen v;
    const TUitkomst gezet = StatusRecInStatusLijstZetten(record(203, "A"), {}, venster ? v.Stel() : TLijstVragen{});
    EXPECT_FALSE(gezet);
    EXPECT_NE(gezet.Reden().find("is momenteel in gebruik"), std::string::npos) << gezet.Reden();
    EXPECT_NE(gezet.Reden().find(lijstNaam), std::string::npos) << gezet.Reden();
    EXPECT_EQ(v.inGebruik.size(), venster ? 1u : 0u);
    EXPECT_EQ(test::ReadFileBytes(lijstNaam), "");
    EXPECT_EQ(test::ReadFileBytes(lockNaam), lock(1, 3));
  }
  EXPECT_TRUE(box->getoond.empty());
}

// A second sender while the first is making the list: it waits, then asks, and
// goes on once the first has written.
TEST_F(StatusList, ANewListHeldByAnotherSenderWaitsThenAsks) {
  TStatuslijst eerste, tweede;
  eerste.SetFileNaam(lijstNaam);
  tweede.SetFileNaam(lijstNaam);
  ASSERT_TRUE(eerste.ReadLijst(1));
  wachten.clear();
  Vragen v;
  EXPECT_FALSE(tweede.ReadLijst(1, v.Stel()));
  EXPECT_EQ(wachten, (std::vector<int>{500, 500, 500}));
  EXPECT_EQ(v.inGebruik.size(), 1u);

  eerste.AddRecord(record(203, "A"));
  ASSERT_TRUE(eerste.WriteLijst());
  ASSERT_TRUE(tweede.ReadLijst(1, v.Stel()));
  EXPECT_EQ(tweede.Count(), 1);
  tweede.AddRecord(record(203, "B"));
  ASSERT_TRUE(tweede.WriteLijst());
  EXPECT_EQ(test::ReadFileBytes(lijstNaam).size(), 2 * 753u);
  EXPECT_EQ(test::ReadFileBytes(lockNaam), lock(0, 2));
}

// A hand-over that comes while another holds the Waiting list, waiting and
// letting events run (a command of another window), runs in a frame above
// that holder, which goes on only once it has returned: it asks at once,
// without waiting, and neither Retry nor Ignore takes the list from under
// the holder. The hand-over below puts its record in as if nothing came.
TEST_F(StatusList, AHandOverAboveTheHolderAsksAtOnceAndLeavesItsHold) {
  test::WriteFileBytes(lijstNaam, "");  // emptied just now: the hand-over waits holding it
  Vragen v;
  v.antwoorden = {mrRetry, mrIgnore};
  std::optional<TUitkomst> erboven;
  std::string lockErboven;
  bool gekomen = false;
  StatusTijd().Wacht = [&](int ms) {
    wachten.push_back(ms);
    if (std::exchange(gekomen, true)) return;
    erboven = StatusRecInStatusLijstZetten(AangifteRecord(1, "B01"), {}, v.Stel());
    lockErboven = test::ReadFileBytes(lockNaam);
  };
  const TUitkomst gezet = StatusRecInStatusLijstZetten(AangifteRecord(1, "A01"));
  ASSERT_TRUE(gezet) << gezet.Reden();
  ASSERT_TRUE(erboven.has_value());
  EXPECT_FALSE(*erboven);
  EXPECT_NE(erboven->Reden().find("is momenteel in gebruik"), std::string::npos) << erboven->Reden();
  EXPECT_EQ(v.inGebruik.size(), 2u) << "asked at once, and again after Retry";
  EXPECT_EQ(wachten, (std::vector<int>{200, 200, 200, 200, 200})) << "only the holder waited";
  EXPECT_EQ(lockErboven, lock(1, 0)) << "the holder below still holds the list";
  const std::string lijst = test::ReadFileBytes(lijstNaam);
  ASSERT_EQ(lijst.size(), 753u);
  TStatusRecord r;
  std::memcpy(r.Data(), lijst.data(), 753);
  EXPECT_EQ(static_cast<const TStatusRecord&>(r).BerichtID(), "A01");
  EXPECT_EQ(test::ReadFileBytes(lockNaam), lock(0, 1));
  EXPECT_TRUE(box->getoond.empty());
}

// A process killed while it held the list leaves the lock "in use"; the next one
// sees that its holder is gone and takes it without waiting two hours.
TEST_F(StatusList, ALockLeftByAKilledProcessIsTakenAtOnce) {
  for (const bool lijstBestaat : {false, true}) {
    SCOPED_TRACE(lijstBestaat ? "list exists" : "new list");
    std::filesystem::remove(lockNaam);
    std::filesystem::remove(lijstNaam);
    if (lijstBestaat) test::WriteFileBytes(lijstNaam, std::string(reinterpret_cast<const char*>(record(203, "A").Data()), 753));
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      TStatuslijst l;
      l.SetFileNaam(lijstNaam);
      ::_exit(l.ReadLijst(1) ? 0 : 1);  // ends holding the list
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(test::ReadFileBytes(lockNaam)[0], 1);
    wachten.clear();
    TStatuslijst l;
    l.SetFileNaam(lijstNaam);
    ASSERT_TRUE(l.ReadLijst(1));
    EXPECT_TRUE(wachten.empty());
    EXPECT_EQ(l.Count(), lijstBestaat ? 1 : 0);
    ASSERT_TRUE(l.WriteLijst());
    EXPECT_EQ(test::ReadFileBytes(lockNaam)[0], 0);
  }
}

// A process of ours killed while it held the list leaves its mark; the
// sending module then takes the lock (its two hours were up, or it was forced
// free) by writing the lock file as any program does. The mark is no longer
// the lock's: the list is the module's until it lets go.
TEST_F(StatusList, AMarkLeftBehindIsNotTakenForTheLockOfAnotherHolder) {
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    TStatuslijst l;
    l.SetFileNaam(lijstNaam);
    ::_exit(l.ReadLijst(1) ? 0 : 1);  // ends holding the list
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The module's takeover: the lock file written in place, "in use".
  {
    const std::string bytes = lock(1, 9);
    const int fd = ::open(lockNaam.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // A write at a later moment, as the module's is: its time stamp is not the mark's.
    const timespec tijden[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
    ASSERT_EQ(::futimens(fd, tijden), 0);
    ::close(fd);
  }
  TStatuslijst l;
  l.SetFileNaam(lijstNaam);
  Vragen v;
  EXPECT_FALSE(l.ReadLijst(1, v.Stel()));
  EXPECT_EQ(v.inGebruik.size(), 1u) << "the module's lock is waited for and asked about";
  EXPECT_EQ(test::ReadFileBytes(lockNaam), lock(1, 9)) << "the module's lock stays as it wrote it";
}

// Taking and letting go of the list each take two steps: the lock's bytes and
// our mark. A kill between the two steps must never leave a lock in use
// without our mark (refused to every sender for two hours).
TEST_F(StatusList, BetweenItsStepsTheLockIsNeverInUseWithoutOurMark) {
  std::vector<std::string> gezien;
  StatusTijd().Stap = [&](const std::string& stap) {
    const std::string bytes = test::ReadFileBytes(lockNaam);
    const bool inGebruik = !bytes.empty() && bytes[0] != 0;
    const bool gemerkt = ::getxattr(lockNaam.c_str(), "user.vyn.houder", nullptr, 0) >= 0;
    gezien.push_back(stap);
    EXPECT_TRUE(!inGebruik || gemerkt) << "after " << stap << ": in use and unmarked";
  };
  TStatuslijst l;
  l.SetFileNaam(lijstNaam);
  ASSERT_TRUE(l.ReadLijst(1));
  ASSERT_TRUE(l.WriteLijst());
  StatusTijd().Stap = nullptr;
  EXPECT_GE(gezien.size(), 2u);
  EXPECT_EQ(test::ReadFileBytes(lockNaam)[0], 0);
  EXPECT_LT(::getxattr(lockNaam.c_str(), "user.vyn.houder", nullptr, 0), 0) << "the mark is gone when let go";
}

TEST_F(StatusList, AnEmptyLockFileIsReadAgainThenFree) {
  test::WriteFileBytes(lockNaam, "");
  TStatuslijst l;
  l.SetFileNaam(lijstNaam);
  EXPECT_TRUE(l.LeesLock());
  EXPECT_EQ(l.InGebruik(), 0);
  EXPECT_EQ(wachten, (std::vector<int>{200, 200, 200, 200, 200}));
}

TEST_F(StatusList, WithoutTheLockNothingIsWritten) {
  test::WriteFileBytes(lijstNaam, std::string(reinterpret_cast<const char*>(record(203, "A").Data()), 753));
  TStatuslijst l;
  l.SetFileNaam(lijstNaam);
  ASSERT_TRUE(l.ReadLijst(2));
  EXPECT_EQ(l.Count(), 1);
  l.AddRecord(record(203, "B"));
  const TUitkomst geschreven = l.WriteLijst();
  EXPECT_FALSE(geschreven);
  EXPECT_EQ(geschreven.Reden(), "WriteLijst: InGebruik = FALSE");
  EXPECT_EQ(test::ReadFileBytes(lijstNaam).size(), 753u);
  EXPECT_TRUE(box->getoond.empty());
}

TEST_F(StatusList, OverviewOfTheWaitingList) {
  std::string titel;
  const std::vector<std::string> regels = OverzichtVanGoedEnFout("J. Jansen", 7, "15062021", &titel);
  EXPECT_EQ(titel, "Voor verzending gereedstaande aangiften");
  ASSERT_EQ(regels.size(), 4u);
  EXPECT_EQ(regels[0], "Soort      Naam                     Fisc.Nr   Run Datum      Status");
  EXPECT_EQ(regels[1], std::string(67, '-'));
  EXPECT_EQ(regels[2], "Schenken 2 J. Jansen                123456782 7   15-06-2021 Ok");
  EXPECT_EQ(regels[3], "Schenken 2 J. Jansen                123456782 7   15-06-2021 Fout 12");
  EXPECT_FALSE(std::filesystem::exists(lockNaam));  // read without the lock
}

// Every column of every row starts where its heading starts (the window
// shows the lines in a fixed-pitch font), the last one too.
class VerzendOverzicht : public StatusList {};

TEST_F(VerzendOverzicht, TheColumnsLineUpUnderTheirHeadings) {
  const std::vector<std::string> regels = OverzichtVanGoedEnFout("Jansen-van der Berg", 12, "01022021");
  ASSERT_EQ(regels.size(), 4u);
  const std::pair<const char*, const char*> kolommen[] = {
      {"Soort", "Schenken"}, {"Naam", "Jansen"}, {"Fisc.Nr", "123456782"}, {"Run", "12"}, {"Datum", "01-02-2021"},
      {"Status", "Ok"}};
  for (const auto& [kop, waarde] : kolommen) {
    const std::size_t plek = regels[0].find(kop);
    ASSERT_NE(plek, std::string::npos) << kop;
    EXPECT_EQ(regels[2].substr(plek, std::string(waarde).size()), waarde) << kop;
    if (plek > 0) EXPECT_EQ(regels[2][plek - 1], ' ') << kop;
  }
  EXPECT_EQ(regels[1], std::string(regels[0].size(), '-'));
}

TEST(SameReturn, FiscalNumberProgramPeriodAndYear) {
  TStatusRecord a, b;
  for (TStatusRecord* r : {&a, &b}) {
    r->FiNummer() = "123456782";
    r->ProgramID() = 203;
    r->Periode() = 40;
    r->Jaar() = 2021;
  }
  EXPECT_TRUE(ZelfdeAangifte(a, b));
  b.SubPeriode() = 3;
  EXPECT_TRUE(ZelfdeAangifte(a, b));  // the new one has no sub-period
  a.SubPeriode() = 2;
  EXPECT_FALSE(ZelfdeAangifte(a, b));
  a.SubPeriode() = 0;
  b.Jaar() = 2020;
  EXPECT_FALSE(ZelfdeAangifte(a, b));
}

// A pipe, a device or a folder in the place of the list or its lock: refused
// with the reason in Dutch instead of a read that waits or never ends. A
// device reaches a lock only through a link, which is refused before
// anything is read.
TEST_F(StatusList, APipeOrDeviceAsListOrLockIsRefused) {
  enum Soort { Pijp, Apparaat, Map };
  struct Geval {
    const char* naam;
    bool lock;
    Soort soort;
    const char* reden;
  };
  const Geval gevallen[] = {
      {"lijst is een pijp", false, Pijp, "Het opgegeven bestand is geen gewoon bestand."},
      {"lijst is /dev/zero", false, Apparaat, "Het opgegeven bestand is een symbolische koppeling."},
      {"lock is een pijp", true, Pijp, "Het opgegeven bestand is geen gewoon bestand."},
      {"lock is /dev/zero", true, Apparaat, "Het opgegeven bestand is een symbolische koppeling."},
      {"lock is een map", true, Map, "Het opgegeven bestand is een map."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    std::filesystem::remove(lijstNaam);
    std::filesystem::remove(lockNaam);
    const std::string& pad = g.lock ? lockNaam : lijstNaam;
    if (g.soort == Pijp)
      ASSERT_EQ(::mkfifo(pad.c_str(), 0644), 0);
    else if (g.soort == Apparaat)
      std::filesystem::create_symlink("/dev/zero", pad);
    else
      std::filesystem::create_directory(pad);
    if (g.lock) test::WriteFileBytes(lijstNaam, "");
    for (const bool vragen : {false, true}) {
      SCOPED_TRACE(vragen ? "asked, answered Ignore" : "nobody to ask");
      Vragen v;
      v.antwoorden = {mrIgnore, mrIgnore, mrIgnore};
      wachten.clear();
      TStatuslijst l;
      l.SetFileNaam(lijstNaam);
      const TUitkomst gelezen = l.ReadLijst(g.lock ? 1 : 2, vragen ? v.Stel() : TLijstVragen{});
      EXPECT_FALSE(gelezen);
      // Refused at once: waiting or forcing changes nothing about what the name is.
      const std::string& reden = gelezen.Reden();
      EXPECT_NE(reden.find(g.reden), std::string::npos) << reden;
      if (g.lock) EXPECT_NE(reden.find(lockNaam), std::string::npos) << reden;
      EXPECT_TRUE(v.lockFouten.empty() && v.inGebruik.empty()) << "asked about a name that is no lock";
      EXPECT_TRUE(wachten.empty());
    }
    EXPECT_TRUE(box->getoond.empty());
    std::filesystem::remove(pad);
  }
}

// The program holds folders in Windows-1252; the lists, their locks and the
// message files of a replaced return are found under the folder's UTF-8 name.
TEST_F(StatusList, ListsInAccentedFoldersAreKeptThere) {
  for (const std::string naam : {"Aangiften Zoë", "Büro"}) {
    SCOPED_TRACE(naam);
    std::filesystem::create_directories(T(naam + "/Status"));
    std::filesystem::create_directories(T(naam + "/Verzenden/EDIfact"));
    Zendaal().DataMap = W(naam);
    const TStatusRecord oud = AangifteRecord(1, "SchBel01"), ander = record(192, "B");
    test::WriteFileBytes(T(naam + "/Status/Waiting.bpi"),
                         std::string(reinterpret_cast<const char*>(oud.Data()), 753) +
                             std::string(reinterpret_cast<const char*>(ander.Data()), 753));
    test::WriteFileBytes(T(naam + "/Status/Waiting.inf"), lock(0, 4));
    test::WriteFileBytes(T(naam + "/Verzenden/EDIfact/SchBel01.xbrl"), "<xbrl/>");
    Geplaatst(oud, T(naam + "/Verzenden/EDIfact/SchBel01.xbrl"));
    // the same return again: the old record and its message file go
    ASSERT_TRUE(StatusRecInStatusLijstZetten(AangifteRecord(2, "SchBel02"), {}, {}, "SchBel01"));
    const std::string bytes = test::ReadFileBytes(T(naam + "/Status/Waiting.bpi"));
    ASSERT_EQ(bytes.size(), 2u * 753u);
    EXPECT_EQ(LeesShortString(reinterpret_cast<const uint8_t*>(bytes.data()) + 753 + 659, 22), "SchBel02");
    EXPECT_EQ(test::ReadFileBytes(T(naam + "/Status/Waiting.inf")), lock(0, 5));
    EXPECT_FALSE(std::filesystem::exists(T(naam + "/Verzenden/EDIfact/SchBel01.xbrl")));

    // a missing list is made there with its lock
    TStatuslijst l;
    l.SetFileNaam(W(naam + "/Status/Processing.bpi"));
    ASSERT_TRUE(l.ReadLijst(1));
    EXPECT_EQ(test::ReadFileBytes(T(naam + "/Status/Processing.inf")), lock(1, 0));
    l.AddRecord(ander);
    ASSERT_TRUE(l.WriteLijst());
    EXPECT_EQ(test::ReadFileBytes(T(naam + "/Status/Processing.bpi")).size(), 753u);
    EXPECT_EQ(test::ReadFileBytes(T(naam + "/Status/Processing.inf")), lock(0, 1));
  }
  EXPECT_TRUE(box->getoond.empty());
}

// In a separate send folder the lists and their lock stand beside the
// messages. A replaced record names its message by an id another program
// wrote: an id that names a list, its lock or any file but a message is never
// deleted; the replaced record's message itself, placed by this account,
// still goes.
TEST_F(StatusList, AReplacedRecordDeletesOnlyItsMessageNeverAList) {
  std::filesystem::create_directories(T("uit"));
  Zendaal().UitDir = T("uit");
  const std::string wacht = T("uit/Waiting2.bpi"), slot = T("uit/Waiting2.inf"), verwerk = T("uit/Processing.bpi");
  for (const std::string id : {"Waiting2", "Processing.bpi", "Waiting2.inf", "Waiting2.bpi"})
    for (const bool metBericht : {false, true}) {
    SCOPED_TRACE(id + (metBericht ? " with its message" : " without a message"));
    test::WriteFileBytes(wacht, std::string(reinterpret_cast<const char*>(AangifteRecord(1, id).Data()), 753));
    test::WriteFileBytes(slot, lock(0, 4));
    test::WriteFileBytes(verwerk, std::string(reinterpret_cast<const char*>(record(192, "B").Data()), 753));
    if (metBericht) {
      test::WriteFileBytes(T("uit/" + id + ".xbrl"), "<xbrl/>");
      Geplaatst(AangifteRecord(1, id), T("uit/" + id + ".xbrl"));
    }
    ASSERT_TRUE(StatusRecInStatusLijstZetten(AangifteRecord(2, "SchBel02"), {}, {}, id));
    const std::string bytes = test::ReadFileBytes(wacht);
    ASSERT_EQ(bytes.size(), 753u) << "the Waiting list holds the new record";
    EXPECT_EQ(LeesShortString(reinterpret_cast<const uint8_t*>(bytes.data()) + 659, 22), "SchBel02");
    EXPECT_EQ(test::ReadFileBytes(slot), lock(0, 5));
    EXPECT_EQ(test::ReadFileBytes(verwerk).size(), 753u) << "the Processing list stays";
    EXPECT_FALSE(std::filesystem::exists(T("uit/" + id + ".xbrl"))) << "the replaced message goes";
  }
  EXPECT_TRUE(box->getoond.empty());
}

// Every account of the area writes the Waiting list. Many records with this
// return's fields naming its own earlier message are all replaced by the new
// record; as many naming messages of their own (another return's, for all
// the fields tell) stay. The files they name (here links to files elsewhere,
// which a hand-over never deletes) are left alone. (What this costs under
// the list's lock is measured in bench/.)
TEST_F(StatusList, ManyRecordsOfTheOwnMessageAreReplacedAndTheOthersKept) {
  constexpr int Aantal = 300;
  std::filesystem::create_directories(T("zoru/Verzenden/EDIfact"));
  std::filesystem::create_directories(T("elders"));
  std::string lijst;
  for (const std::string id : {"SchBel01", "A"}) {
    for (int i = 0; i < Aantal; ++i) {
      const std::string naam = id == "A" ? id + std::to_string(i) : id;
      if (i == 0 || id == "A") {
        test::WriteFileBytes(T("elders/" + naam), naam);
        std::filesystem::create_symlink(T("elders/" + naam), T("zoru/Verzenden/EDIfact/" + naam + ".xbrl"));
      }
      lijst += std::string(reinterpret_cast<const char*>(AangifteRecord(1, naam).Data()), 753);
    }
  }
  test::WriteFileBytes(lijstNaam, lijst);
  const TUitkomst gezet = StatusRecInStatusLijstZetten(AangifteRecord(2, "SchBel02"), {}, {}, "SchBel01");
  ASSERT_TRUE(gezet) << gezet.Reden();
  const std::string bytes = test::ReadFileBytes(lijstNaam);
  ASSERT_EQ(bytes.size(), (Aantal + 1) * 753u) << "the others and the new record";
  const auto id = [&](int i) { return LeesShortString(reinterpret_cast<const uint8_t*>(bytes.data()) + i * 753 + 659, 22); };
  for (int i = 0; i < Aantal; ++i) EXPECT_EQ(id(i), "A" + std::to_string(i));
  EXPECT_EQ(id(Aantal), "SchBel02");
  for (const std::string id : {"SchBel01", "A0", "A299"}) {
    EXPECT_TRUE(std::filesystem::is_symlink(T("zoru/Verzenden/EDIfact/" + id + ".xbrl"))) << id;
    EXPECT_EQ(test::ReadFileBytes(T("elders/" + id)), id);
  }
}

// Whoever shares the area can put a link at a list's lock file. Taking the
// list refuses it with a reason naming the lock file, also when the user
// releases the lock by force, and the file the link leads to stays as it was.
TEST_F(StatusList, ALinkAtTheLockIsRefusedAndWhatItLeadsToStaysAsItWas) {
  std::filesystem::create_directories(T("uit"));
  std::filesystem::create_directories(T("nergens"));
  const std::string doelwit = T("doelwit"), nergens = T("nergens/nieuw");
  for (const test::TLockKoppeling& g : test::LockKoppelingen()) {
    SCOPED_TRACE(g.wat);
    const std::string lijst = g.eigenUit ? T("uit/Waiting2.bpi") : lijstNaam;
    const std::string slot = g.eigenUit ? T("uit/Waiting2.inf") : lockNaam;
    Zendaal().UitDir = g.eigenUit ? T("uit") : "";
    std::filesystem::remove(slot);
    test::WriteFileBytes(doelwit, "van een ander\n");
    ::chmod(doelwit.c_str(), 0444);  // read-only: its mode must stay so too
    test::MaakKoppeling(g.soort, doelwit, nergens, slot);
    for (const bool vragen : {false, true}) {
      SCOPED_TRACE(vragen ? "asked, released by force" : "nobody to ask");
      Vragen v;
      v.antwoorden = {mrIgnore, mrAbort};
      wachten.clear();
      TStatuslijst l;
      l.SetFileNaam(lijst);
      const TUitkomst gelezen = l.ReadLijst(1, vragen ? v.Stel() : TLijstVragen{});
      EXPECT_FALSE(gelezen);
      EXPECT_FALSE(l.LockVastgehouden());
      EXPECT_NE(gelezen.Reden().find(slot), std::string::npos) << gelezen.Reden();
      EXPECT_NE(gelezen.Reden().find("koppeling"), std::string::npos) << gelezen.Reden();
      // The real reason at once: no "in use" question, nothing to wait for.
      EXPECT_EQ(gelezen.Reden().find("in gebruik"), std::string::npos) << gelezen.Reden();
      EXPECT_TRUE(v.inGebruik.empty() && v.lockFouten.empty());
      EXPECT_TRUE(wachten.empty());
    }
    const TUitkomst gezet = StatusRecInStatusLijstZetten(record(203, "A"));
    EXPECT_FALSE(gezet);
    EXPECT_NE(gezet.Reden().find(slot), std::string::npos) << gezet.Reden();
    EXPECT_EQ(test::ReadFileBytes(doelwit), "van een ander\n");
    struct stat st {};
    ASSERT_EQ(::stat(doelwit.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u) << "the read-only file the link leads to was made writable";
    EXPECT_LT(::getxattr(doelwit.c_str(), "user.vyn.houder", nullptr, 0), 0) << "no mark on what the link leads to";
    EXPECT_FALSE(std::filesystem::exists(nergens)) << "nothing made where a link leads";
    EXPECT_FALSE(std::filesystem::exists(lijst)) << "no list without its lock";
  }
  // A plain lock file again: the list is taken as before.
  std::filesystem::remove(lockNaam);
  Zendaal().UitDir = "";
  TStatuslijst l;
  l.SetFileNaam(lijstNaam);
  ASSERT_TRUE(l.ReadLijst(1));
  ASSERT_TRUE(l.WriteLijst());
  EXPECT_EQ(test::ReadFileBytes(lockNaam), lock(0, 1));
}

// Whoever shares the area can put a link at a list's own name too: a
// symbolic one, or a second name of a file elsewhere (whose bytes would be
// read as the list and written into the area). It is refused with a reason
// naming the list, whether the list is taken or only read, and nothing it
// leads to changes or is made.
TEST_F(StatusList, ALinkAtAListsNameIsRefusedAndWhatItLeadsToStaysAsItWas) {
  std::filesystem::create_directories(T("uit"));
  std::filesystem::create_directories(T("nergens"));
  const std::string doelwit = T("doelwit"), nergens = T("nergens/nieuw");
  for (const test::TLijstKoppeling& g : test::LijstKoppelingen()) {
    SCOPED_TRACE(g.wat);
    const std::string map = g.eigenUit ? T("uit/") : T("zoru/Status/");
    const std::string lijst = map + (g.verwerk ? "Processing.bpi" : g.eigenUit ? "Waiting2.bpi" : "Waiting.bpi");
    std::filesystem::remove(lijst.substr(0, lijst.size() - 4) + ".inf");
    std::filesystem::remove(doelwit);
    test::WriteFileBytes(doelwit, "van een ander\n");
    ::chmod(doelwit.c_str(), 0444);
    test::MaakKoppeling(g.soort, doelwit, nergens, lijst);
    TStatuslijst l;
    l.SetFileNaam(lijst);
    for (const int mode : {1, 2}) {
      const TUitkomst gelezen = l.ReadLijst(mode);
      EXPECT_FALSE(gelezen) << "mode " << mode;
      EXPECT_FALSE(l.LockVastgehouden());
      EXPECT_NE(gelezen.Reden().find(lijst), std::string::npos) << gelezen.Reden();
      EXPECT_NE(gelezen.Reden().find("koppeling"), std::string::npos) << gelezen.Reden();
    }
    if (g.soort == test::TKoppelSoort::Hard)
      EXPECT_TRUE(std::filesystem::equivalent(lijst, doelwit));
    else
      EXPECT_TRUE(std::filesystem::is_symlink(lijst));
    EXPECT_EQ(test::ReadFileBytes(doelwit), "van een ander\n");
    struct stat st {};
    ASSERT_EQ(::stat(doelwit.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u) << "the read-only file the link leads to was made writable";
    EXPECT_FALSE(std::filesystem::exists(nergens)) << "nothing made where a link leads";
    std::filesystem::remove(lijst);
  }
  // Handed over with a link at the Waiting list's name: refused, and the link's file stays.
  Zendaal().UitDir = "";
  test::WriteFileBytes(doelwit, "van een ander\n");
  std::filesystem::create_symlink(doelwit, lijstNaam);
  const TUitkomst gezet = StatusRecInStatusLijstZetten(record(203, "A"));
  EXPECT_FALSE(gezet);
  EXPECT_NE(gezet.Reden().find(lijstNaam), std::string::npos) << gezet.Reden();
  EXPECT_EQ(test::ReadFileBytes(doelwit), "van een ander\n");
  EXPECT_EQ(test::ReadFileBytes(lockNaam).substr(0, 1), std::string(1, '\0')) << "the lock is let go";
}

// Whether the Processing list holds a message's id cannot be told while that
// list cannot be read: a record with an id is refused with the reason, and
// one without goes in.
TEST_F(StatusList, AHandOverWithAnIdNeedsTheProcessingListRead) {
  Zendaal().UitDir = "";
  const std::string verwerk = T("zoru/Status/Processing.bpi");
  test::WriteFileBytes(T("elders"), LijstRecord("V01", 3));
  std::filesystem::create_symlink(T("elders"), verwerk);
  test::WriteFileBytes(lijstNaam, "");
  const TUitkomst gezet = StatusRecInStatusLijstZetten(AangifteRecord(2, "B01"));
  EXPECT_FALSE(gezet);
  const std::string begin = "Fout in StatusRecInStatusLijstZetten: \r\nkan " + verwerk + " niet lezen: ";
  EXPECT_EQ(gezet.Reden().substr(0, begin.size()), begin);
  EXPECT_NE(gezet.Reden().find("koppeling"), std::string::npos) << gezet.Reden();
  EXPECT_EQ(test::ReadFileBytes(lijstNaam), "") << "nothing went in";
  EXPECT_EQ(test::ReadFileBytes(lockNaam).substr(0, 1), std::string(1, '\0')) << "the lock is let go";

  const TUitkomst zonderId = StatusRecInStatusLijstZetten(record(203, "A"));
  EXPECT_TRUE(zonderId) << zonderId.Reden();
  EXPECT_EQ(std::filesystem::file_size(lijstNaam), 753u);
  EXPECT_TRUE(box->getoond.empty());
}

// Our mark set before the "in use" bytes ("+") stands for the lock as it was
// then. A writer killed at that moment leaves it; when the lock is written
// afterwards (emptied by the killed writer and taken by the module), the
// lock is the module's and our next sender waits. Unwritten, it is ours.
TEST_F(StatusList, AMarkMadeBeforeTheWriteCountsOnlyForTheLockAsItWas) {
  struct Geval {
    const char* wat;
    std::string slot;     // the lock before the killed writer takes it
    bool moduleNeemt;     // emptied, then taken by the module
    bool genomen;         // our next sender takes it
  };
  const Geval gevallen[] = {
      {"killed before writing, lock free", lock(0, 5), false, true},
      {"killed before writing, an abandoned lock of ours", lock(1, 5), false, true},
      {"emptied, then taken by the module", lock(0, 5), true, false},
  };
  const std::string een(reinterpret_cast<const char*>(record(203, "A").Data()), 753);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    test::WriteFileBytes(lijstNaam, een);
    std::filesystem::remove(lockNaam);
    test::WriteFileBytes(lockNaam, g.slot);
    // Written ten minutes ago: whatever writes it later has another time.
    const timespec toen[2] = {{nu - 600, 0}, {nu - 600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, lockNaam.c_str(), toen, 0), 0);
    if (g.slot[0]) {
      // Abandoned by a process of ours: its mark names the lock as it stands.
      const std::string merk = "1 " + std::to_string(nu - 600) + ".0";
      ASSERT_EQ(::setxattr(lockNaam.c_str(), "user.vyn.houder", merk.data(), merk.size(), 0), 0);
    }
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      StatusTijd().Stap = [](const std::string& stap) {
        if (stap == "gemerkt") ::_exit(0);  // killed between the mark and the write
      };
      TStatuslijst l;
      l.SetFileNaam(lijstNaam);
      (void)l.ReadLijst(1);
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    char merk[64] = {};
    ASSERT_GT(::getxattr(lockNaam.c_str(), "user.vyn.houder", merk, sizeof merk - 1), 0);
    ASSERT_EQ(std::string(merk).back(), '+');
    if (g.moduleNeemt) {
      ASSERT_EQ(::truncate(lockNaam.c_str(), 0), 0);
      int32_t teller = 0;
      ASSERT_TRUE(zendaal::NeemLock(lijstNaam, teller));
    }
    const std::string voor = test::ReadFileBytes(lockNaam);
    wachten.clear();
    TStatuslijst l;
    l.SetFileNaam(lijstNaam);
    EXPECT_EQ(static_cast<bool>(l.ReadLijst(1)), g.genomen);
    if (g.genomen) {
      EXPECT_TRUE(wachten.empty());
      EXPECT_TRUE(l.WriteLijst());
    } else {
      EXPECT_TRUE(l.Bezet());
      EXPECT_EQ(test::ReadFileBytes(lockNaam), voor) << "the module's lock stays as it wrote it";
    }
  }
}

// The name a list was once written aside under is fixed, and in a shared
// sticky folder another account can take it with a file of its own (held
// locked, or not). A hand-over writes the list aside under a fresh name of
// its own and succeeds, at once; the other account's file stays as it was.
TEST_F(StatusList, AnotherAccountsFileAtTheOldAsideNameIsNoObstacle) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  // The accounts reach the area for the test's length; the Status folder is
  // shared and sticky, as an office's is.
  const test::TDoorgangVoorAnderen doorgang;
  for (const std::string& m : {dir.path().string(), T("zoru")}) ::chmod(m.c_str(), 0711);
  ::chmod(T("zoru/Status").c_str(), 01777);
  const std::string opzij = T("zoru/Status/.Waiting.bpi.opslaan");
  for (const bool vast : {false, true}) {
    SCOPED_TRACE(vast ? "held locked by its owner" : "not held");
    std::filesystem::remove(lijstNaam);
    std::filesystem::remove(lockNaam);
    std::filesystem::remove(opzij);
    test::WriteFileBytes(opzij, "van een ander");
    ASSERT_EQ(::chown(opzij.c_str(), 54322, 54322), 0);
    ASSERT_EQ(::chmod(opzij.c_str(), 0644), 0);
    const int fd = ::open(opzij.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    if (vast) ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
    const test::TKindUitkomst kind = test::InKindProces([&] {
      if (!test::WordAnderAccount()) ::_exit(100);
      const TUitkomst gezet = StatusRecInStatusLijstZetten(record(203, "A"));
      return gezet ? std::string("1") : "0" + gezet.Reden();
    });
    ::close(fd);
    ASSERT_NE(kind.exitcode, 100) << "no other account";
    EXPECT_EQ(kind.uit, "1");
    EXPECT_EQ(test::ReadFileBytes(lijstNaam).size(), 753u);
    EXPECT_EQ(test::ReadFileBytes(opzij), "van een ander");
    int opzijNamen = 0;
    for (const auto& e : std::filesystem::directory_iterator(T("zoru/Status")))
      if (e.path().filename().string().ends_with(".opslaan")) ++opzijNamen;
    EXPECT_EQ(opzijNamen, 1) << "only the other account's file is left aside";
  }
}

namespace {

mode_t Modus(const std::string& pad) {
  struct stat st {};
  EXPECT_EQ(::lstat(pad.c_str(), &st), 0) << pad;
  return st.st_mode & 07777;
}

}  // namespace

// In a group share another account can rename a list of its own into place,
// set-user-id or open to all, its first record a small program. Our
// hand-over writes the list anew as ours, with the share's own mode: never
// set-id or execute, never wider than read and write for owner and group.
// The module does the same with the Processing list.
TEST_F(StatusList, AnotherAccountsListNeverLendsItsRightsToOurs) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  const test::TUmask masker(002);
  ASSERT_EQ(::chown(T("zoru/Status").c_str(), 0, test::AnderAccount), 0);
  ::chmod(T("zoru/Status").c_str(), 02770);
  std::filesystem::create_directories(T("zoru/Verzenden/EDIfact"));
  const zendaal::TModuleMappen module = zendaal::MappenVan(T("zoru"));
  for (const mode_t modus : {mode_t{04777}, mode_t{06755}, mode_t{0777}}) {
    SCOPED_TRACE(modus);
    for (const std::string& lijst : {lijstNaam, module.Verwerklijst}) {
      std::filesystem::remove(lijst);
      test::WriteFileBytes(lijst, "#!/bin/sh\n" + LijstRecord("A01").substr(10));
      ASSERT_EQ(::chown(lijst.c_str(), test::AnderAccount, test::AnderAccount), 0);
      ASSERT_EQ(::chmod(lijst.c_str(), modus), 0);
    }
    std::filesystem::remove(lockNaam);
    // A message of its own each time: what was sent is never replaced.
    const std::string id = "B" + std::to_string(modus);
    const TUitkomst gezet = StatusRecInStatusLijstZetten(AangifteRecord(2, id));
    ASSERT_TRUE(gezet) << gezet.Reden();
    test::WriteFileBytes(module.Verzend + id + ".xbrl", "<xbrl/>");
    std::string reden;
    ASSERT_EQ(zendaal::VerwerkUitbak(module, &reden), 1) << reden;
    for (const std::string& lijst : {lijstNaam, module.Verwerklijst}) {
      struct stat st {};
      ASSERT_EQ(::lstat(lijst.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, ::geteuid()) << lijst;
      EXPECT_EQ(st.st_mode & 07777, 0660u) << lijst;
    }
    EXPECT_EQ(test::ReadFileBytes(module.Verwerklijst).substr(0, 10), "#!/bin/sh\n") << "its records stay";
  }
}

// Another account swaps a link to a private file of ours in at the Waiting
// list's name, at each moment of a hand-over in turn (before each step the
// layer takes on that name): a list written just now and still empty, which
// is read again, and one with a record. No byte of the private file reaches
// the area, its read-only mark stays, the lock is let go, and the hand-over
// either fails in Dutch or goes through on the plain file.
TEST_F(StatusList, ALinkSwappedInAtAnyMomentOfAHandOverLeaksNothing) {
  std::filesystem::create_directories(T("thuis"));
  const std::string geheim = T("thuis/geheim");
  std::string regels;
  for (int i = 0; i < 200; ++i) regels += "GEHEIM " + std::to_string(i) + "\n";
  for (const bool leeg : {true, false}) {
    SCOPED_TRACE(leeg ? "an empty list, written just now" : "a list with a record");
    for (int moment = 0;; ++moment) {
      SCOPED_TRACE(moment);
      std::filesystem::remove(geheim);
      test::WriteFileBytes(geheim, regels);
      ::chmod(geheim.c_str(), 0444);
      std::filesystem::remove(lijstNaam);
      test::WriteFileBytes(lijstNaam, leeg ? std::string() : LijstRecord("A01"));
      int stap = 0;
      bool gewisseld = false;
      TUitkomst gezet;
      {
        const test::TStappen stappen([&](std::string_view, const std::string&, std::string_view naam) {
          if (naam != "Waiting.bpi" || stap++ != moment) return;
          std::filesystem::remove(lijstNaam);
          std::filesystem::create_symlink(geheim, lijstNaam);
          gewisseld = true;
        });
        gezet = StatusRecInStatusLijstZetten(record(203, "B"));
      }
      EXPECT_EQ(test::ReadFileBytes(geheim), regels);
      EXPECT_EQ(Modus(geheim), 0444u) << "the private file's read-only mark went";
      for (const auto& e : std::filesystem::recursive_directory_iterator(T("zoru")))
        if (e.is_regular_file() && !e.is_symlink())
          EXPECT_EQ(test::ReadFileBytes(e.path()).find("GEHEIM"), std::string::npos) << e.path();
      if (gezet) {
        EXPECT_FALSE(std::filesystem::is_symlink(lijstNaam));
        EXPECT_EQ(test::ReadFileBytes(lijstNaam).size(), leeg ? 753u : 2 * 753u);
      } else {
        EXPECT_NE(gezet.Reden().find("koppeling"), std::string::npos) << gezet.Reden();
      }
      EXPECT_EQ(test::ReadFileBytes(lockNaam).substr(0, 1), std::string(1, '\0')) << "the lock is let go";
      if (!gewisseld) break;
    }
  }
}

// A forged record of this return that names a message this account placed
// for another return, still waiting, as the return's own earlier message:
// the record is replaced, the message stays. Only a message placed for
// this very return goes.
TEST_F(StatusList, AForgedRecordNamingOurMessageOfAnotherReturnLeavesIt) {
  std::filesystem::create_directories(T("zoru/Verzenden/EDIfact"));
  const std::string bericht = T("zoru/Verzenden/EDIfact/SchBel2021_11111111001.xbrl");
  test::WriteFileBytes(bericht, "<xbrl>een andere aangifte</xbrl>");
  TStatusRecord andere = AangifteRecord(1, "SchBel2021_11111111001");
  andere.FiNummer() = "111111110";
  Geplaatst(andere, bericht);
  const TStatusRecord vervalst = AangifteRecord(1, "SchBel2021_11111111001");  // this return's fields
  test::WriteFileBytes(lijstNaam, std::string(reinterpret_cast<const char*>(vervalst.Data()), 753));
  const TUitkomst gezet =
      StatusRecInStatusLijstZetten(AangifteRecord(2, "SchBel2021_12345678202"), {}, {}, "SchBel2021_11111111001");
  ASSERT_TRUE(gezet) << gezet.Reden();
  EXPECT_EQ(test::ReadFileBytes(bericht), "<xbrl>een andere aangifte</xbrl>");
  EXPECT_EQ(test::ReadFileBytes(lijstNaam).size(), 753u) << "the forged record is replaced";
}

// A lock file another account made for itself alone (mode 0600) cannot be
// taken by us: a matter of rights, said at once with the reason, without
// waiting and without asking whether to wait for "another application".
TEST_F(StatusList, AnotherAccountsPrivateLockIsToldAtOnce) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  const test::TDoorgangVoorAnderen doorgang;
  for (const std::string& m : {dir.path().string(), T("zoru")}) ::chmod(m.c_str(), 0711);
  ::chmod(T("zoru/Status").c_str(), 0777);
  test::WriteFileBytes(lockNaam, lock(0, 4));
  ASSERT_EQ(::chown(lockNaam.c_str(), 54322, 54322), 0);
  ASSERT_EQ(::chmod(lockNaam.c_str(), 0600), 0);
  const test::TKindUitkomst kind = test::InKindProces([&] {
    if (!test::WordAnderAccount()) ::_exit(100);
    Vragen v;
    v.antwoorden = {mrRetry, mrRetry};
    const TUitkomst gezet = StatusRecInStatusLijstZetten(record(203, "A"), "", v.Stel());
    return std::to_string(v.inGebruik.size()) + " " + std::to_string(wachten.size()) + " " + gezet.Reden();
  });
  ASSERT_NE(kind.exitcode, 100) << "no other account";
  EXPECT_EQ(kind.uit.substr(0, 4), "0 0 ") << kind.uit;
  EXPECT_NE(kind.uit.find("kan " + lockNaam + " niet openen: Toegang geweigerd."), std::string::npos) << kind.uit;
  EXPECT_FALSE(std::filesystem::exists(lijstNaam));
}
