/*
 * Tests for the file helpers: copying with time stamps, deleting, atomic saving, read-only marks,
 * file stamps and known versions, the private temporary folder, links in folders that other
 * accounts can write, the personal folders, the file chooser and opening with the default program.
 * The small helpers above the tests set time stamps and read modes, stamps and folder listings, so
 * that a test can check bytes, rights and leftover files after a call. A ScopedReportRecorder
 * shows whether anything was reported on the side, and the fake chooser and opener record what the
 * code asked of them. Several tests change process-wide state (TMPDIR, the program file, the
 * current folder, the default opener) and put it back at their end.
 */
#include "tools/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/codepage.h"
#include "tools/files/file_stamp.h"
#include "platform/program_file.h"
#include "support/fake_file_chooser.h"
#include "support/fake_opener.h"
#include "support/report_recorder.h"
#include "support/test_env.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;
using namespace vyn::literals;
using test::ReadFileBytes;
using test::ScopedReportRecorder;
using test::TempDir;
using test::WriteFileBytes;

// Tests compare stamps with exact equality, so a copy has to carry the source's time at full
// file_time_type resolution, not rounded.
fs::file_time_type Stempel(const std::string& pad) { return fs::last_write_time(pad); }

// The offset is taken from now: minus 48 hours makes the source clearly older than any file
// written during the test, so a copy that kept its own fresh time would be caught.
void ZetStempel(const std::string& pad, std::chrono::seconds verschuiving) {
  fs::last_write_time(pad, fs::file_time_type::clock::now() + verschuiving);
}

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type:
// a plain file with rw-rw-r-- gives 0664. A failed stat records a test failure, and the helper
// still returns the zeroed st_mode, which is 0.
mode_t Modus(const std::string& pad) {
  struct stat st {};
  EXPECT_EQ(::stat(pad.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// A copy's outcome in one text: "gekopieerd", "niets" or the reason.
std::string Kopie(const std::string& bron, const std::string& doel, bool alleenAlsAfwezig) {
  // Failure is tested first because Waarde is only read from a successful outcome. Success with
  // true maps to "gekopieerd", with false to "niets".
  const TUitkomstMet<bool> k = KopieerBestand(bron, doel, alleenAlsAfwezig);
  return !k ? k.Reden() : k.Waarde() ? "gekopieerd" : "niets";
}

// The listing is not recursive and includes any temporary file a save or copy left behind, so the
// tests use its size to prove that nothing stayed. Only sizes are compared, because
// directory_iterator gives no fixed order.
std::vector<std::string> Bestanden(const fs::path& map) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(map)) namen.push_back(e.path().filename().string());
  return namen;
}

// --- Copying ---

TEST(KopieerBestand, CopiesBytesAndTimeStampLeavingNoTemporaryFile) {
  TempDir d;
  // The length of 11 keeps the NUL inside the std::string. CR LF, NUL and 0xff catch a copy that
  // works in text mode or stops at a NUL.
  WriteFileBytes(d.file("bron.txt"), std::string("regel 1\r\n\0\xff", 11));
  ZetStempel(d.file("bron.txt"), std::chrono::hours(-48));
  // The target is longer than the source, so a copy that does not truncate would leave the old
  // tail and fail the byte check.
  WriteFileBytes(d.file("doel.txt"), "oud en veel langer dan de bron");

  ScopedReportRecorder melding;
  EXPECT_EQ(Kopie(d.file("bron.txt"), d.file("doel.txt"), false), "gekopieerd");
  EXPECT_EQ(ReadFileBytes(d.file("doel.txt")), std::string("regel 1\r\n\0\xff", 11));
  EXPECT_EQ(Stempel(d.file("doel.txt")), Stempel(d.file("bron.txt")));
  EXPECT_TRUE(melding->rapporten.empty());
  // Two entries, source and target: no temporary file may remain next to them.
  EXPECT_EQ(Bestanden(d.path()).size(), 2u);
}

TEST(KopieerBestand, NothingHappensWithoutSourceOrOntoExistingTargetWhenOnlyIfAbsent) {
  TempDir d;
  WriteFileBytes(d.file("bron"), "nieuw");
  WriteFileBytes(d.file("doel"), "oud");
  ScopedReportRecorder melding;
  // With only-if-absent, an existing target is no failure but "niets", and its bytes stay.
  EXPECT_EQ(Kopie(d.file("bron"), d.file("doel"), true), "niets");
  EXPECT_EQ(ReadFileBytes(d.file("doel")), "oud");
  // A missing source also gives "niets" rather than a reason, and nothing is reported.
  EXPECT_EQ(Kopie(d.file("ontbreekt"), d.file("doel"), false), "niets");
  EXPECT_EQ(ReadFileBytes(d.file("doel")), "oud");
  EXPECT_TRUE(melding->rapporten.empty());

  EXPECT_EQ(Kopie(d.file("bron"), d.file("nieuw"), true), "gekopieerd");
  EXPECT_EQ(ReadFileBytes(d.file("nieuw")), "nieuw");
}

TEST(KopieerBestand, RefusesToCopyAFileOntoItselfUnderAnotherSpelling) {
  TempDir d;
  WriteFileBytes(d.file("a.txt"), "inhoud");
  fs::create_symlink(d.file("a.txt"), d.file("link.txt"));
  // "/./" and a symlink are two spellings of the same file. Both have to be recognised, or the
  // copy would truncate its own source.
  for (const std::string& doel : {d.path().string() + "/./a.txt", d.file("link.txt")}) {
    EXPECT_EQ(Kopie(d.file("a.txt"), doel, false),
              "Fout bij kopiëren bestand:\r\n"_w + d.file("a.txt") + "\r\nBron en doel zijn hetzelfde bestand.")
        << doel;
    // A copy onto itself that went ahead would have emptied or cut the file, so the original bytes
    // are checked after every spelling.
    EXPECT_EQ(ReadFileBytes(d.file("a.txt")), "inhoud");
  }
}

// Whatever stands in the way, the reason names the source, nothing is reported on the
// side, and an existing target keeps its bytes.
TEST(KopieerBestand, AFailedCopyGivesTheReasonAndLeavesTheOldTarget) {
  TempDir d;
  WriteFileBytes(d.file("bron"), "nieuw");
  WriteFileBytes(d.file("doel"), "oud");
  ::chmod(d.file("doel").c_str(), 0444);  // its owner marked it as not to be written
  fs::create_directories(d.path() / "map");
  // A named pipe is the source for the "no plain file" case. ASSERT stops the test if it cannot be
  // made.
  ASSERT_EQ(::mkfifo(d.file("pijp").c_str(), 0644), 0);
  struct Geval {
    const char* wat;
    std::string bron, doel, systeem;  // systeem: the system's words, when they are fixed
  };
  // Only the missing-folder case fixes the system's text. The other cases check just the header
  // and that some reason follows it.
  const Geval gevallen[] = {
      {"target in a missing folder", d.file("bron"), d.file("geen_map/doel"),
       "Het systeem kan het opgegeven bestand niet vinden."},
      {"target below a file", d.file("bron"), d.file("bron/doel"), ""},
      {"target is a folder", d.file("bron"), d.file("map"), ""},
      {"read-only target", d.file("bron"), d.file("doel"), ""},
      {"source is no plain file", d.file("pijp"), d.file("nieuw"), ""},
  };
  ScopedReportRecorder melding;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const TUitkomstMet<bool> k = KopieerBestand(g.bron, g.doel, false);
    ASSERT_FALSE(k);
    const std::string kop = "Fout bij kopiëren bestand:\r\n"_w + g.bron + "\r\n";
    // rfind with position 0 only matches at the start, so this tests that the reason begins with
    // the header naming the source.
    EXPECT_EQ(k.Reden().rfind(kop, 0), 0u) << k.Reden();
    EXPECT_GT(k.Reden().size(), kop.size()) << "the system's reason follows";
    if (!g.systeem.empty()) EXPECT_EQ(k.Reden(), kop + g.systeem);
  }
  EXPECT_TRUE(melding->rapporten.empty());
  EXPECT_EQ(ReadFileBytes(d.file("doel")), "oud");
  EXPECT_TRUE(fs::is_directory(d.path() / "map"));
  EXPECT_FALSE(fs::exists(d.path() / "nieuw"));
  // Four entries (bron, doel, map, pijp): no "nieuw" and no temporary file from any failed case.
  EXPECT_EQ(Bestanden(d.path()).size(), 4u);
}

TEST(IsNieuwer, ComparesTimeStamps) {
  TempDir d;
  WriteFileBytes(d.file("bron"), "b");
  WriteFileBytes(d.file("ouder"), "o");
  WriteFileBytes(d.file("jonger"), "j");
  ZetStempel(d.file("ouder"), std::chrono::hours(-1));
  ZetStempel(d.file("jonger"), std::chrono::hours(1));
  WriteFileBytes(d.file("gelijk"), "g");
  // The copy gets the source's exact time, so "gelijk" tests the equal case, which counts as not
  // newer.
  fs::last_write_time(d.file("gelijk"), Stempel(d.file("bron")));

  // A missing target makes the source newer, and a missing source is never newer, even against an
  // older target.
  EXPECT_TRUE(IsNieuwer(d.file("bron"), d.file("ontbreekt")));
  EXPECT_TRUE(IsNieuwer(d.file("bron"), d.file("ouder")));
  EXPECT_FALSE(IsNieuwer(d.file("bron"), d.file("jonger")));
  EXPECT_FALSE(IsNieuwer(d.file("bron"), d.file("gelijk")));
  EXPECT_FALSE(IsNieuwer(d.file("ontbreekt"), d.file("ouder")));
}

// --- Deleting ---

TEST(VerwijderBestand, AbsentAndReadOnlyFilesEndGone) {
  TempDir d;
  // fout starts as "oud" to show that a success clears it to "".
  std::string fout = "oud";
  EXPECT_TRUE(VerwijderBestand(d.file("ontbreekt"), fout));
  EXPECT_EQ(fout, "");

  WriteFileBytes(d.file("alleen_lezen"), "x");
  ::chmod(d.file("alleen_lezen").c_str(), 0444);
  EXPECT_TRUE(VerwijderBestand(d.file("alleen_lezen"), fout));
  EXPECT_FALSE(fs::exists(d.file("alleen_lezen")));
  // The quiet variant also reports success for a file that is already gone.
  EXPECT_TRUE(VerwijderBestandStil(d.file("alleen_lezen")));
}

// Deleting a name deletes that name only: a read-only file that has another
// name too (a hard link someone placed), or a link to a read-only file,
// leaves that file and its rights as they were.
TEST(VerwijderBestand, ANameThatSharesItsFileLeavesTheFileAsItWas) {
  TempDir d;
  enum Soort { Hard, Symbolisch };
  // The same checks run for a hard link and for a symbolic link to a read-only file.
  for (const Soort soort : {Hard, Symbolisch}) {
    SCOPED_TRACE(soort == Hard ? "hard link" : "symbolic link");
    const std::string doelwit = d.file("doelwit"), naam = d.file("naam");
    WriteFileBytes(doelwit, "van een ander");
    ::chmod(doelwit.c_str(), 0444);
    if (soort == Hard)
      fs::create_hard_link(doelwit, naam);
    else
      fs::create_symlink(doelwit, naam);
    std::string fout;
    EXPECT_TRUE(VerwijderBestand(naam, fout)) << fout;
    // symlink_status looks at the name itself, so a symbolic link that still dangled after the
    // delete would count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(naam)));
    EXPECT_EQ(ReadFileBytes(doelwit), "van een ander");
    // The other name's file keeps mode 0444: the delete may not make it writable to get rid of the
    // name.
    EXPECT_EQ(Modus(doelwit), 0444u) << "the other name's file was made writable";
    // The next round writes doelwit again from scratch. A 0444 file left over could not be
    // rewritten by a non-root user.
    fs::remove(doelwit);
  }
}

TEST(VerwijderBestand, AFileThatStaysGivesFalseAndTheReason) {
  TempDir d;
  // A folder is never unlinked, whoever runs the test (root may delete anywhere else).
  fs::create_directory(d.path() / "map");
  // The folder is given content, so the final check shows that nothing below it was removed
  // either.
  WriteFileBytes((d.path() / "map" / "f").string(), "x");
  std::string fout;
  EXPECT_FALSE(VerwijderBestand((d.path() / "map").string(), fout));
  EXPECT_EQ(fout, "Het opgegeven bestand is een map.");
  EXPECT_TRUE(fs::exists(d.path() / "map" / "f"));
}

// --- Saving atomically ---

TEST(SchrijfBestandVeilig, ReplacesTheFileKeepingItsPermissions) {
  TempDir d;
  const std::string f = d.file("gedeeld");
  std::string fout;
  // The first save makes the file. The chmod between the saves gives the second save a mode it
  // must carry to the new file.
  ASSERT_TRUE(SchrijfBestandVeilig(f, "eerste", fout)) << fout;
  ::chmod(f.c_str(), 0664);
  ASSERT_TRUE(SchrijfBestandVeilig(f, "tweede", fout)) << fout;
  EXPECT_EQ(ReadFileBytes(f), "tweede");
  EXPECT_EQ(Modus(f), 0664u);
  // One entry: the temporary file of the atomic save was renamed into place, not left beside it.
  EXPECT_EQ(Bestanden(d.path()).size(), 1u);
}

TEST(SchrijfBestandVeilig, AFailedSaveLeavesTheOldFile) {
  TempDir d;
  const std::string f = d.file("vast");
  WriteFileBytes(f, "oud");
  ::chmod(f.c_str(), 0444);
  std::string fout;
  // A read-only file is refused with the system's text, and its old bytes stay.
  EXPECT_FALSE(SchrijfBestandVeilig(f, "nieuw", fout));
  EXPECT_EQ(fout, "Toegang geweigerd.");
  EXPECT_EQ(ReadFileBytes(f), "oud");

  // A missing folder also fails. Only the presence of a reason is checked, not its words.
  EXPECT_FALSE(SchrijfBestandVeilig(d.file("geen_map/f"), "nieuw", fout));
  EXPECT_FALSE(fout.empty());
  EXPECT_EQ(Bestanden(d.path()).size(), 1u);
}

// --- Attributes ---

TEST(BestandsKenmerken, ReadOnlyTogglesTheWriteBitsAndTheOthersAreAccepted) {
  TempDir d;
  const std::string f = d.file("f");
  WriteFileBytes(f, "x");
  ::chmod(f.c_str(), 0664);

  // The read-only mark clears every write bit, so 0664 becomes 0444. faArchive is accepted and
  // changes nothing.
  EXPECT_TRUE(PlaatsBestandsKenmerken(f, {faReadOnly, faArchive}));
  EXPECT_EQ(Modus(f), 0444u);
  // Hidden and system marks are accepted without touching the mode.
  EXPECT_TRUE(PlaatsBestandsKenmerken(f, {faHidden, faSysFile}));
  EXPECT_EQ(Modus(f), 0444u);
  EXPECT_TRUE(VerwijderBestandsKenmerken(f, {faReadOnly}));
  // Removing the mark restores at least the owner's write bit. The exact mode is not fixed.
  EXPECT_TRUE(Modus(f) & S_IWUSR);
}

// What another copy of the program does to a shared return between our read
// and our save: each of these is a write since the stamp; a change of the
// read-only bit is none.
TEST(Bestand, AStampTellsAWriteSinceIt) {
  TempDir d;
  const std::string f = d.file("jan.D21I");
  struct Geval {
    const char* wat;
    std::function<void()> doe;
    bool anders;
  };
  const auto zetTijd = [&](const fs::file_time_type t) { fs::last_write_time(f, t); };
  // Each case changes the file after a stamp was taken, and anders says whether the stamp must
  // then differ.
  const Geval gevallen[] = {
      {"nothing", [] {}, false},
      {"read-only bit", [&] { ::chmod(f.c_str(), 0444); ::chmod(f.c_str(), 0644); }, false},
      // Same size, the old time put back: only the file itself is another one.
      {"saved over with the same size and time",
       [&] {
         // The atomic save puts a new file with the same six bytes in place. Putting the old time
         // back leaves only the file's identity as the difference.
         const auto t = Stempel(f);
         std::string fout;
         ASSERT_TRUE(SchrijfBestandVeilig(f, "abcdef", fout)) << fout;
         zetTijd(t);
       },
       true},
      {"written in place, same size",
       [&] {
         const auto t = Stempel(f);
         WriteFileBytes(f, "zzzzzz");
         // The time moves by one millisecond, so this case checks that a sub-second time
         // difference is seen.
         zetTijd(t + std::chrono::milliseconds(1));
       },
       true},
      // What a whole-second file system can show after a save: only the bytes differ.
      {"written in place, inode, size and time as they were", [&] { test::OverschrijfOngemerkt(f, "zzzzzz"); }, true},
      {"grown", [&] { WriteFileBytes(f, "abcdefg"); }, true},
      {"removed", [&] { fs::remove(f); }, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    // Every round starts from the same six-byte file, which also brings it back after the
    // "removed" case.
    WriteFileBytes(f, "abcdef");
    const TBestandsStempel voor = StempelVan(f);
    ASSERT_TRUE(voor.Bestaat());
    g.doe();
    EXPECT_EQ(StempelVan(f) != voor, g.anders);
  }
  // A missing file and an empty name both give a stamp that does not exist.
  EXPECT_FALSE(StempelVan(d.file("ontbreekt")).Bestaat());
  EXPECT_FALSE(StempelVan("").Bestaat());
}

// The version a save remembers is the file as that save left it; what
// happens to the file afterwards is judged against it.
TEST(Bestand, AKnownVersionTellsWhetherTheFileIsStillIt) {
  TempDir d;
  const std::string f = d.file("jan.D21I");
  struct Geval {
    const char* wat;
    // Without a remembered version, EldersGewijzigd gives nothing whatever happens to the file, as
    // the first case shows.
    bool bekend;  // the version of a save is remembered; else nothing is
    std::function<void()> doe;
    bool elders;
  };
  const Geval gevallen[] = {
      {"nothing known", false, [&] { WriteFileBytes(f, "ander"); }, false},
      {"our own save", true, [] {}, false},
      {"another save of the same bytes", true, [&] {
         std::string fout;
         ASSERT_TRUE(SchrijfBestandVeilig(f, "eigen", fout)) << fout;
       }, true},
      {"other bytes only", true, [&] { test::OverschrijfOngemerkt(f, "ander"); }, true},
      {"gone", true, [&] { fs::remove(f); }, false},
      {"a folder at its name", true, [&] { fs::remove(f), fs::create_directory(f); }, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    // remove_all is needed because the last case leaves a folder at the file's name.
    fs::remove_all(f);
    TBekendeVersie versie;
    std::string fout;
    // Passing nullptr saves without remembering anything; passing &versie makes the save record
    // the file as it left it.
    ASSERT_TRUE(SchrijfBestandVeilig(f, "eigen", fout, g.bekend ? &versie : nullptr)) << fout;
    g.doe();
    // A value means the file changed elsewhere and holds the file's stamp as it is now. A file
    // that is gone counts as no change here.
    const std::optional<TBestandsStempel> elders = versie.EldersGewijzigd(f);
    EXPECT_EQ(elders.has_value(), g.elders);
    if (elders) EXPECT_TRUE(*elders == StempelVan(f));
  }
  // A file that was absent when read and is there now is another's.
  TBekendeVersie afwezig;
  // Remembering the stamp of an absent file: it stays "unchanged" while absent and becomes
  // "changed elsewhere" once a file appears.
  afwezig.Onthoud(StempelVan(d.file("ontbreekt")));
  EXPECT_FALSE(afwezig.EldersGewijzigd(d.file("ontbreekt")));
  WriteFileBytes(d.file("ontbreekt"), "nieuw");
  EXPECT_TRUE(afwezig.EldersGewijzigd(d.file("ontbreekt")));
}

TEST(BestandsKenmerken, AFileThatCannotBeReachedGivesTheReasonNamingIt) {
  TempDir d;
  WriteFileBytes(d.file("f"), "x");
  struct Geval {
    std::string bestand, systeem;
  };
  // The empty name gives the same not-found text as a missing file. A path below a file gives a
  // system reason whose words are not fixed.
  const Geval gevallen[] = {
      {d.file("ontbreekt"), "Het systeem kan het opgegeven bestand niet vinden."},
      {d.file("f/x"), ""},  // below a file
      {"", "Het systeem kan het opgegeven bestand niet vinden."},
  };
  ScopedReportRecorder melding;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.bestand);
    const TUitkomst plaats = PlaatsBestandsKenmerken(g.bestand, {faReadOnly});
    const TUitkomst weg = VerwijderBestandsKenmerken(g.bestand, {faReadOnly});
    ASSERT_FALSE(plaats);
    ASSERT_FALSE(weg);
    // The two headers are checked exactly as written, each with the file in parentheses after the
    // function's name.
    const std::string plaatsKop = "PlaatsBestandsKenmerken(" + g.bestand + ")\r\nKon bestandseigenschappen niet plaatsen\r\n";
    const std::string wegKop =
        "VerwijderBestandsKenmerken(" + g.bestand + ")\r\nKon bestandseigenschappen niet verwijderen:\r\n";
    EXPECT_EQ(plaats.Reden().rfind(plaatsKop, 0), 0u) << plaats.Reden();
    EXPECT_EQ(weg.Reden().rfind(wegKop, 0), 0u) << weg.Reden();
    if (!g.systeem.empty()) {
      EXPECT_EQ(plaats.Reden(), plaatsKop + g.systeem);
      EXPECT_EQ(weg.Reden(), wegKop + g.systeem);
    }
  }
  EXPECT_TRUE(melding->rapporten.empty());
}

// --- Folders ---

class TempMapTest : public ::testing::Test {
 protected:
  // SetUp points TMPDIR at the test's own folder, so the private folder is made there. TearDown
  // writes back the value read here, and an unset TMPDIR comes back as empty.
  void SetUp() override {
    const char* t = std::getenv("TMPDIR");
    oud_ = t ? t : "";
    ::setenv("TMPDIR", d_.path().c_str(), 1);
  }
  void TearDown() override { ::setenv("TMPDIR", oud_.c_str(), 1); }
  TempDir d_;
  std::string oud_;
};

TEST_F(TempMapTest, IsAPrivateFolderOfTheUser) {
  const std::string map = HaalTempMap();
  // The name is TMPDIR plus "/korvalis-" plus the user id: with uid 1000 that is
  // ".../korvalis-1000".
  EXPECT_EQ(map, d_.path().string() + "/korvalis-" + std::to_string(::getuid()));
  EXPECT_TRUE(fs::is_directory(map));
  EXPECT_EQ(Modus(map), 0700u);
  ::chmod(map.c_str(), 0777);
  // A second call returns the same folder and tightens the 0777 set just before back to 0700.
  EXPECT_EQ(HaalTempMap(), map);
  EXPECT_EQ(Modus(map), 0700u);
}

// Only a folder of our own will do: a file at the name is no folder.
TEST_F(TempMapTest, ANameThatIsNoFolderIsNotUsed) {
  const std::string naam = d_.path().string() + "/korvalis-" + std::to_string(::getuid());
  WriteFileBytes(naam, "geen map");
  // A plain file at the name gives "" and keeps its bytes: it is neither replaced nor used.
  EXPECT_EQ(HaalTempMap(), "");
  EXPECT_EQ(ReadFileBytes(naam), "geen map");
}

// --- Links ---

// A link in a folder that another account can write (everybody's, or
// another account's link in a sticky one) may have been put there by that
// account: nothing is copied onto or from it, nothing below it is removed,
// its rights stay and no temporary folder is made or used through it. The
// user's own link in the user's own folder leads where it leads, as before.
TEST(Koppelingen, ALinkAnotherAccountCanHavePutIsRefusedTheUsersOwnIsFollowed) {
  TempDir d;
  // prive is a 0700 folder and geheim a 0600 file in it. They are the private things a link might
  // lead to.
  const std::string prive = d.file("prive"), geheim = d.file("prive/geheim");
  WriteFileBytes(d.file("bron"), "nieuw");
  struct Houder {
    const char* wat;
    mode_t modus;
    bool vanEenAnder;  // the link is another account's (needs root)
    bool gevolgd;
  };
  // 0755 is a folder only the user writes, so its links are followed. 0777 lets every account
  // place a link, so they are refused.
  std::vector<Houder> houders = {{"the user's own folder", 0755, false, true},
                                 {"a folder everybody writes", 0777, false, false}};
  // Only root can give a link another owner. The sticky folder case checks that another account's
  // link is refused while the user's own would pass.
  if (::geteuid() == 0) houders.push_back({"another account's link in a sticky folder", 01777, true, false});
  struct Geval {
    const char* wat;
    bool naarMap;  // the link leads to the private folder, else to the file in it
    std::function<std::string(const std::string& link)> doe;  // "" or the reason
    std::function<void(bool gevolgd)> toets;
  };
  const Geval gevallen[] = {
      {"a copy onto it", false,
       [&](const std::string& link) {
         const TUitkomstMet<bool> k = KopieerBestand(d.file("bron"), link, false);
         // An empty text means success, so every case reports in one shape for the check after it.
         return k ? std::string() : k.Reden();
       },
       [&](bool gevolgd) { EXPECT_EQ(ReadFileBytes(geheim), gevolgd ? "nieuw" : "geheim"); }},
      {"a copy from it", false,
       [&](const std::string& link) {
         const TUitkomstMet<bool> k = KopieerBestand(link, d.file("kopie"), false);
         return k ? std::string() : k.Reden();
       },
       [&](bool gevolgd) {
         EXPECT_EQ(fs::exists(d.file("kopie")), gevolgd);
         if (gevolgd) EXPECT_EQ(ReadFileBytes(d.file("kopie")), "geheim");
       }},
      {"a deletion below it", true,
       [&](const std::string& link) {
         std::string fout;
         return VerwijderBestand(link + "/geheim", fout) ? std::string() : fout;
       },
       [&](bool gevolgd) { EXPECT_EQ(fs::exists(geheim), !gevolgd); }},
      {"the read-only mark", false,
       [&](const std::string& link) {
         const TUitkomst k = PlaatsBestandsKenmerken(link, {faReadOnly});
         return k ? std::string() : k.Reden();
       },
       [&](bool gevolgd) { EXPECT_EQ(Modus(geheim), gevolgd ? 0400u : 0600u); }},
  };
  for (const Houder& h : houders) {
    for (const Geval& g : gevallen) {
      SCOPED_TRACE(std::string(g.wat) + " through a link in " + h.wat);
      // Every round rebuilds the holder, the private folder and its file, so no case sees what an
      // earlier one left.
      fs::remove_all(d.file("houder"));
      fs::remove_all(prive);
      fs::remove(d.file("kopie"));
      fs::create_directory(prive);
      ::chmod(prive.c_str(), 0700);
      WriteFileBytes(geheim, "geheim");
      ::chmod(geheim.c_str(), 0600);
      fs::create_directory(d.file("houder"));
      const std::string link = d.file("houder/link");
      fs::create_symlink(g.naarMap ? prive : geheim, link);
      // lchown changes the owner of the link itself, not of the file it leads to.
      if (h.vanEenAnder) ASSERT_EQ(::lchown(link.c_str(), 54321, 54321), 0);
      ::chmod(d.file("houder").c_str(), h.modus);
      const std::string reden = g.doe(link);
      if (h.gevolgd) {
        EXPECT_EQ(reden, "");
      } else {
        // A refusal has to name the link in its reason, and the link must still stand afterwards.
        EXPECT_NE(reden.find("Het opgegeven bestand is een symbolische koppeling: " + link), std::string::npos)
            << reden;
      }
      g.toets(h.gevolgd);
      EXPECT_TRUE(fs::is_symlink(link));
    }

    // The private temporary folder, at a name of such a folder.
    SCOPED_TRACE(std::string("the temporary folder through a link in ") + h.wat);
    fs::remove_all(d.file("houder"));
    fs::create_directory(d.file("houder"));
    ::chmod(prive.c_str(), 0750);
    const std::string link = d.file("houder/korvalis-" + std::to_string(::getuid()));
    fs::create_symlink(prive, link);
    if (h.vanEenAnder) ASSERT_EQ(::lchown(link.c_str(), 54321, 54321), 0);
    ::chmod(d.file("houder").c_str(), h.modus);
    const char* t = std::getenv("TMPDIR");
    const std::string oud = t ? t : "";
    ::setenv("TMPDIR", d.file("houder").c_str(), 1);
    // When the link is followed, the result is the link's own path, not the folder it leads to;
    // when refused, "".
    EXPECT_EQ(HaalTempMap(), h.gevolgd ? link : "");
    ::setenv("TMPDIR", oud.c_str(), 1);
    EXPECT_EQ(Modus(prive), h.gevolgd ? 0700u : 0750u);
  }
}

TEST(PersoonlijkeMappen, DocumentsAndDesktopAreTheUsersOwn) {
  const std::string documenten = HaalMijnDocumentenMap();
  const std::string bureaublad = HaalBureaubladMap();
  // Both folders lie under the test's settings root.
  EXPECT_EQ(documenten, (test::SettingsRoot() / "home/Documents").string());
  EXPECT_EQ(bureaublad, (test::SettingsRoot() / "home/Desktop").string());

  EXPECT_TRUE(LigtInPersoonlijkeMap(documenten + "/aangifte.D21I"));
  // Upper case and a trailing slash still count as inside the personal folder here.
  EXPECT_TRUE(LigtInPersoonlijkeMap(cp::hoofdletters(documenten) + "/"));
  EXPECT_TRUE(LigtInPersoonlijkeMap(bureaublad));
  // Another folder under home is not personal, and an empty path never is.
  EXPECT_FALSE(LigtInPersoonlijkeMap((test::SettingsRoot() / "home/Werk/a.D21I").string()));
  EXPECT_FALSE(LigtInPersoonlijkeMap(""));

  // Running from the desktop: the program's folder is the desktop folder,
  // also when reached through a link; a folder that differs in case only is
  // another folder here.
  fs::create_directories(bureaublad);
  fs::create_directory_symlink(bureaublad, test::SettingsRoot() / "home/bureaublad");
  fs::create_directories(test::SettingsRoot() / "home/desktop");
  // Directly in the desktop, also reached through the link, counts as running from it. A case
  // variant, a folder elsewhere or a folder below the desktop do not.
  const std::pair<std::string, bool> gevallen[] = {
      {bureaublad + "/donavo2021", true},
      {(test::SettingsRoot() / "home/bureaublad/donavo2021").string(), true},
      {(test::SettingsRoot() / "home/desktop/donavo2021").string(), false},
      {"/opt/donavo/donavo2021", false},
      {bureaublad + "/Werk/donavo2021", false},
  };
  for (const auto& [programma, verwacht] : gevallen) {
    // The program's path is set for DraaitVanafBureaublad to judge, and set back to "" after the
    // loop.
    platform::ZetProgrammaBestand(programma);
    EXPECT_EQ(DraaitVanafBureaublad(), verwacht) << programma;
  }
  platform::ZetProgrammaBestand("");
}

TEST(HaalHuidigeMap, IsTheCurrentFolder) {
  TempDir d;
  const fs::path oud = fs::current_path();
  // An EXPECT failure does not return early, so the old folder is always restored.
  fs::current_path(d.path());
  EXPECT_EQ(HaalHuidigeMap(), d.path().string());
  fs::current_path(oud);
}

// --- File chooser ---

class KiesBestandTest : public ::testing::Test {
 protected:
  // The fake chooser records every request in gevraagd and answers with antwoord. Left unset, it
  // cancels, as the first test's last check shows.
  test::TijdelijkeKiezer kiezer_;
  ScopedReportRecorder melding_;
};

TEST_F(KiesBestandTest, BuildsTheFilterFromExtensionOrImposedName) {
  std::string gekozen = "oud";
  // An extension with or without a leading dot gives the same "*.ext" filter and a default
  // extension without the dot. An imposed name becomes the pattern itself.
  EXPECT_TRUE(KiesBestand("", "Afdrukinstellingen", ".prs", gekozen, 0, "/data/map"));
  EXPECT_TRUE(KiesBestand("Donavo2021.chm", "Helpbestand", "chm", gekozen, 1234, "/opt"));  // cancelling is no fault
  ASSERT_EQ(kiezer_->gevraagd.size(), 2u);
  const TBestandKeuze& a = kiezer_->gevraagd[0];
  // The filter text ends with a space, and that space is part of what is compared.
  EXPECT_EQ(a.filterTekst, "Afdrukinstellingen (*.prs) ");
  EXPECT_EQ(a.filterPatroon, "*.prs");
  EXPECT_EQ(a.standaardExtensie, "prs");
  EXPECT_EQ(a.beginMap, "/data/map");
  EXPECT_EQ(a.helpContext, 0);
  const TBestandKeuze& b = kiezer_->gevraagd[1];
  EXPECT_EQ(b.filterTekst, "Helpbestand (Donavo2021.chm) ");
  EXPECT_EQ(b.filterPatroon, "Donavo2021.chm");
  EXPECT_EQ(b.helpContext, 1234);
  EXPECT_EQ(gekozen, "");  // cancelled
}

TEST_F(KiesBestandTest, AcceptsTheImposedNameInAnyCase) {
  // The imposed name is matched in any case, and the chosen path is returned as the chooser gave
  // it.
  kiezer_->antwoord = "/help/DONAVO2021.CHM";
  std::string gekozen;
  EXPECT_TRUE(KiesBestand("Donavo2021.chm", "Helpbestand", "chm", gekozen, 0, ""));
  EXPECT_EQ(gekozen, "/help/DONAVO2021.CHM");
  EXPECT_TRUE(melding_->rapporten.empty());
}

TEST_F(KiesBestandTest, RefusesAnotherFileThanTheImposedName) {
  kiezer_->antwoord = "/help/ander.chm";
  std::string gekozen = "oud";
  // Another name clears gekozen and returns the reason without reporting it.
  const TUitkomst u = KiesBestand("Donavo2021.chm", "Helpbestand", "chm", gekozen, 0, "");
  EXPECT_EQ(gekozen, "");
  EXPECT_EQ(u.Reden(), "U kunt hier alleen het bestand Donavo2021.chm selecteren.");
  EXPECT_TRUE(melding_->rapporten.empty()) << "the caller shows it";
}

TEST_F(KiesBestandTest, WithoutAnImposedNameAnyChosenFileIsTaken) {
  kiezer_->antwoord = "/data/tweede.prs";
  std::string gekozen;
  EXPECT_TRUE(KiesBestand("", "Afdrukinstellingen", "prs", gekozen, 0, ""));
  EXPECT_EQ(gekozen, "/data/tweede.prs");
}

// --- Opening with the default program ---

class OpenTest : public ::testing::Test {
 protected:
  // The fake opener records each address it gets in adressen and answers with antwoord.
  test::TijdelijkeOpener opener_;
};

TEST_F(OpenTest, ShortTextsOpenNothing) {
  // Texts this short are refused before the opener is asked, so nothing is recorded.
  EXPECT_FALSE(OpenMetStandaardProgramma(""));
  EXPECT_FALSE(OpenMetStandaardProgramma("a.nl"));
  EXPECT_TRUE(opener_->adressen.empty());
}

TEST_F(OpenTest, OutsideAddressesOnlyOpenAsWebOrMail) {
  struct Geval {
    const char* tekst;
    int fout;
  };
  // Only http or https with a host and mailto pass, with the scheme in any case. An empty host, a
  // space in the host, other schemes, a path and an option-like text give EINVAL.
  const Geval gevallen[] = {
      {"https://www.example.nl/nieuws?id=3", 0},
      {"HTTP://example.nl", 0},
      {"mailto:info@example.nl", 0},
      {"file:///etc/passwd", EINVAL},
      {"javascript:alert(1)", EINVAL},
      {"ftp://example.nl/a", EINVAL},
      {"smb://server/share", EINVAL},
      {"http://", EINVAL},
      {"https://exa mple.nl", EINVAL},
      {"/usr/bin/xterm", EINVAL},
      {"--help=xyz", EINVAL},
  };
  for (const Geval& g : gevallen) {
    EXPECT_EQ(OpenMetStandaardProgrammaEx(g.tekst, TOpenModus::AlleenWebAdres), g.fout) << g.tekst;
  }
  // The three accepted addresses reach the opener in order, the mail address last.
  ASSERT_EQ(opener_->adressen.size(), 3u);
  EXPECT_EQ(opener_->adressen[0].toString(), "https://www.example.nl/nieuws?id=3");
  EXPECT_EQ(opener_->adressen[2].scheme(), "mailto");
}

TEST_F(OpenTest, FilesOpenAsLocalFilesWhenTheyExist) {
  TempDir d;
  // The name has a space and an é. After cp::vanUtf8, the local file handed on must give back the
  // UTF-8 path.
  const std::string f = d.file("Leesmij é.htm");
  WriteFileBytes(f, "<html/>");
  EXPECT_TRUE(OpenMetStandaardProgramma(cp::vanUtf8(f)));
  // A missing file gives ENOENT and never reaches the opener, so only one address is recorded.
  EXPECT_EQ(OpenMetStandaardProgrammaEx(cp::vanUtf8(d.file("ontbreekt.htm"))), ENOENT);
  ASSERT_EQ(opener_->adressen.size(), 1u);
  EXPECT_TRUE(opener_->adressen[0].isLocalFile());
  EXPECT_EQ(opener_->adressen[0].toLocalFile().toStdString(), f);

  // When the opener reports failure, a file gives false and an address gives ENOEXEC.
  opener_->antwoord = false;
  EXPECT_FALSE(OpenMetStandaardProgramma(cp::vanUtf8(f)));
  EXPECT_EQ(OpenMetStandaardProgrammaEx("https://example.nl"), ENOEXEC);
}

// This layer starts no desktop program of its own: with no opener installed
// an existing file and a good address open nothing and say so.
TEST(OpenZonderOpener, NothingOpensUntilTheProgramInstallsOne) {
  // The previous opener is kept and put back at the end, so later tests still have one.
  auto oud = ZetStandaardProgramma(nullptr);
  TempDir d;
  const std::string f = d.file("Leesmij.htm");
  WriteFileBytes(f, "<html/>");
  EXPECT_EQ(StandaardProgramma(), nullptr);
  EXPECT_EQ(OpenMetStandaardProgrammaEx(cp::vanUtf8(f)), ENOEXEC);
  EXPECT_EQ(OpenMetStandaardProgrammaEx("https://example.nl", TOpenModus::AlleenWebAdres), ENOEXEC);
  ZetStandaardProgramma(oud);
}

}  // namespace
}  // namespace vyn
