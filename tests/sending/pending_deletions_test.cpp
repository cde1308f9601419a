#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <sched.h>
#include <sys/mount.h>

#include "platform/mounts.h"
#include "sending_fixture.h"
#include "support/child_process.h"
#include "tools/sending/pending_deletions.h"
#include "tools/sending/status_list.h"

using namespace vyn;

namespace {

std::string Stempelregel(const std::string& pad) {
  struct stat st {};
  EXPECT_EQ(::lstat(pad.c_str(), &st), 0) << pad;
  const platform::TBestandsStempel s = platform::StempelVan(st);
  return std::to_string(s.apparaat) + " " + std::to_string(s.inode) + " " + std::to_string(s.grootte) + " " +
         std::to_string(s.seconden) + " " + std::to_string(s.nanoseconden) + "\n";
}

// A send area with a separate send folder (uit/, which also holds the lists),
// the module's own send folder and its report folder.
class PendingDeletions : public test::SendingTest {
 protected:
  void SetUp() override {
    SendingTest::SetUp();
    for (const char* m : {"zoru/Status", "zoru/Verzenden/EDIfact", "zoru/Verzendverslagen", "uit", "elders"})
      std::filesystem::create_directories(T(m));
    Zendaal().DataMap = T("zoru");
    Zendaal().UitDir = T("uit");
    uit = T("uit") + "/";
    verslagen = T("zoru/Verzendverslagen") + "/";
    prive = platform::SysteemPad(VerwijdernotitieMap());
  }
  // A note for the file at pad as it stands now, with the given number: in
  // our own folder, or (oud) beside the file as an earlier version wrote it.
  std::string Noteer(const std::string& pad, int nummer, bool oud = false) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016x", nummer);
    const std::string naam = std::filesystem::path(pad).filename().string() + "." + hex + ".weg";
    std::string notitie;
    if (oud) {
      notitie = std::filesystem::path(pad).parent_path().string() + "/" + naam;
      test::WriteFileBytes(notitie, Stempelregel(pad));
    } else {
      std::filesystem::create_directories(prive);
      notitie = prive + naam;
      test::WriteFileBytes(notitie, Stempelregel(pad) + pad + "\n");
    }
    return notitie;
  }
  std::vector<std::string> PriveNamen() const {
    std::vector<std::string> namen;
    if (std::filesystem::exists(prive))
      for (const auto& e : std::filesystem::directory_iterator(prive)) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  std::string uit, verslagen, prive;
  test::ScopedFakePresenter box;
};

bool Bestaat(const std::string& pad) {
  struct stat st {};
  return ::lstat(pad.c_str(), &st) == 0;
}

}  // namespace

// A note holds what we write and nothing else: any other bytes are no note.
TEST(Verwijdernotitie, ReadsExactlyWhatIsWritten) {
  const TTeVerwijderen t{"/uit/map met\nregel/X.xbrl", {1, 2, 3, 4, 5}};
  const std::string tekst = VerwijdernotitieTekst(t);
  EXPECT_EQ(tekst, "1 2 3 4 5\n/uit/map met\nregel/X.xbrl\n");
  TTeVerwijderen u;
  ASSERT_TRUE(LeesVerwijdernotitie(tekst, u));
  EXPECT_EQ(u.Pad, t.Pad);
  EXPECT_EQ(u.Stempel, t.Stempel);
  ASSERT_TRUE(LeesVerwijdernotitie("18446744073709551615 18446744073709551615 9223372036854775807 "
                                   "9223372036854775807 999999999\n/x\n",
                                   u));
  EXPECT_EQ(u.Stempel.apparaat, UINT64_MAX);
  const std::string geen[] = {
      "",
      "1 2 3 4 5\n",                            // an earlier version's note: no path
      "1 2 3 4 5\n/x",                          // cut off
      "1 2 3 4 5\nrelatief/X.xbrl\n",           // not a full path
      "1 2 3 4 5\n/uit/\n",                     // a folder
      "01 2 3 4 5\n/x\n",                       // not as we write numbers
      "+1 2 3 4 5\n/x\n",
      "1  2 3 4 5\n/x\n",
      "1 2 3 4 1000000000\n/x\n",               // no nanoseconds
      "1 2 3 4\n/x\n",                          // too few
      "1 2 3 4 5 6\n/x\n",                      // too many
      "18446744073709551616 2 3 4 5\n/x\n",     // beyond 64 bits
      "1 2 9223372036854775808 4 5\n/x\n",      // beyond a size
      "1 2 3 4 5\n/" + std::string(5000, 'y') + "\n",  // longer than a path
      std::string("1 2 3 4 5\n/x\0y\n", 15),
  };
  for (const std::string& g : geen) EXPECT_FALSE(LeesVerwijdernotitie(g, u)) << g;
}

// A note of ours is acted on only for a message of this area that is still
// the file noted and that no list names; a report noted alone (as an earlier
// version did) is not: whether its message was sent cannot be told. A note
// for another area waits for a hand-over there; everything else of ours goes
// without deleting anything, links and folders at a note's name too, never
// followed.
TEST_F(PendingDeletions, OnlyANotedUnnamedMessageOrReportOfThisAreaGoes) {
  struct Geval {
    const char* wat;
    std::string bestand;
    bool gaat;  // the file is deleted
  };
  const Geval gevallen[] = {
      {"a message no list names", uit + "Weg.xbrl", true},
      {"a message in the module's own send folder", T("zoru/Verzenden/EDIfact") + "/Weg2.edi", true},
      {"a report noted alone", verslagen + "Weg.pdf", false},
      {"a message named by a list", uit + "Genoemd.xbrl", false},
      {"a report named by a list", verslagen + "Genoemd.pdf", false},
      {"a message written again since", uit + "Veranderd.xbrl", false},
      {"the Processing list", uit + "Processing.bpi", false},
      {"the Waiting list's lock", uit + "Waiting2.inf", false},
      {"a report's extension in the send folder", uit + "Verslag.pdf", false},
      {"a message of another area", T("elders") + "/Elders.xbrl", false},
  };
  int nummer = 0;
  for (const Geval& g : gevallen) {
    test::WriteFileBytes(g.bestand, "<xbrl/>");
    Noteer(g.bestand, ++nummer);
  }
  test::WriteFileBytes(uit + "Veranderd.xbrl", "<xbrl>opnieuw</xbrl>");

  // What is no note of ours: a link at a note's name to a valid note (never
  // followed), a folder, a hidden file, a note of the wrong shape and one
  // whose name is not its file's.
  test::WriteFileBytes(uit + "Gelinkt.xbrl", "<xbrl/>");
  test::WriteFileBytes(T("buiten.weg"), Stempelregel(uit + "Gelinkt.xbrl") + uit + "Gelinkt.xbrl\n");
  std::filesystem::create_symlink(T("buiten.weg"), prive + "Gelinkt.xbrl.00000000000000a1.weg");
  std::filesystem::create_directory(prive + "Map.xbrl.00000000000000a2.weg");
  test::WriteFileBytes(prive + ".Verborgen.xbrl.00000000000000a3.weg", "x");
  test::WriteFileBytes(uit + "Kapot.xbrl", "<xbrl/>");
  test::WriteFileBytes(prive + "Kapot.xbrl.00000000000000a4.weg", Stempelregel(uit + "Kapot.xbrl"));
  test::WriteFileBytes(uit + "Anders.xbrl", "<xbrl/>");
  test::WriteFileBytes(prive + "Ander.xbrl.00000000000000a5.weg", Stempelregel(uit + "Anders.xbrl") + uit + "Anders.xbrl\n");

  EXPECT_EQ(VoerVerwijderingenUit({"Genoemd"}), 2);
  for (const Geval& g : gevallen) EXPECT_EQ(Bestaat(g.bestand), !g.gaat) << g.wat;
  for (const char* n : {"Gelinkt.xbrl", "Kapot.xbrl", "Anders.xbrl"}) EXPECT_TRUE(Bestaat(uit + n)) << n;
  // Only the note for the other area stays, named now after its folder.
  const std::vector<std::string> blijft = PriveNamen();
  ASSERT_EQ(blijft.size(), 1u);
  TTeVerwijderen t;
  ASSERT_TRUE(LeesVerwijdernotitie(test::ReadFileBytes(prive + blijft[0]), t));
  EXPECT_EQ(t.Pad, T("elders") + "/Elders.xbrl");
  EXPECT_TRUE(Bestaat(T("buiten.weg"))) << "what a link leads to stays";
}

// Notes an earlier version left beside the files: ours are taken over and
// carried out by the same rules (a report's goes, the report stays);
// another account's, a link and a folder at a note's name stay as they
// are, and nothing is read through a link.
TEST_F(PendingDeletions, NotesOfTheEarlierVersionOfOursAreTakenOver) {
  for (const char* n : {"Oud.xbrl", "OudGenoemd.xbrl", "Gelinkt.xbrl"}) test::WriteFileBytes(uit + n, "<xbrl/>");
  test::WriteFileBytes(verslagen + "Oud.rtf", "{\\rtf1}");
  const std::string oud = Noteer(uit + "Oud.xbrl", 1, true), genoemd = Noteer(uit + "OudGenoemd.xbrl", 2, true),
                    verslag = Noteer(verslagen + "Oud.rtf", 3, true);
  test::WriteFileBytes(T("buiten.weg"), Stempelregel(uit + "Gelinkt.xbrl"));
  const std::string link = uit + "Gelinkt.xbrl.0000000000000004.weg", map = uit + "Map.xbrl.0000000000000005.weg";
  std::filesystem::create_symlink(T("buiten.weg"), link);
  std::filesystem::create_directory(map);

  EXPECT_EQ(VoerVerwijderingenUit({"OudGenoemd"}), 1);
  EXPECT_FALSE(Bestaat(uit + "Oud.xbrl"));
  EXPECT_TRUE(Bestaat(verslagen + "Oud.rtf"));
  EXPECT_TRUE(Bestaat(uit + "OudGenoemd.xbrl"));
  EXPECT_TRUE(Bestaat(uit + "Gelinkt.xbrl")) << "a note read through a link";
  for (const std::string& n : {oud, genoemd, verslag}) EXPECT_FALSE(Bestaat(n)) << n;
  EXPECT_TRUE(Bestaat(link));
  EXPECT_TRUE(Bestaat(map));
  EXPECT_TRUE(PriveNamen().empty());
}

// One sweep looks at a bounded number of notes; the next one goes on.
TEST_F(PendingDeletions, ASweepIsBounded) {
  const int aantal = static_cast<int>(MaxNotitiesPerRonde) + 44;
  for (int i = 0; i < aantal; ++i) {
    const std::string bestand = uit + "B" + std::to_string(i) + ".xbrl";
    test::WriteFileBytes(bestand, "<xbrl/>");
    Noteer(bestand, i);
  }
  EXPECT_EQ(VoerVerwijderingenUit({}), static_cast<int>(MaxNotitiesPerRonde));
  EXPECT_EQ(VoerVerwijderingenUit({}), 44);
  EXPECT_TRUE(PriveNamen().empty());
}

// Another account's note deletes nothing of ours and stays: (a) one for the
// message this hand-over has just placed, written while it waits for the
// list, (b) one dated a year ahead for a message in the Processing list, (c)
// one for a report, (d) one for the Processing list beside the messages.
// Beside the files, where an earlier version kept them and where another
// account can write, and (were it able to) in our own folder.
TEST_F(PendingDeletions, AnotherAccountsNoteDeletesNothingAndStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  const std::string id = "SchBel2021_12345678201", bericht = uit + id + ".xbrl";
  const std::string inVerwerking = uit + "SchBel2021_11111111003.xbrl", verslag = verslagen + "SchBel2021_99999999001.pdf",
                    verwerklijst = uit + "Processing.bpi";
  for (const bool oudePlek : {true, false}) {
    SCOPED_TRACE(oudePlek ? "beside the files" : "in our own folder");
    test::WriteFileBytes(bericht, "<xbrl>nieuw</xbrl>");
    test::WriteFileBytes(inVerwerking, "<xbrl>verzonden</xbrl>");
    test::WriteFileBytes(verslag, "%PDF");
    test::WriteFileBytes(verwerklijst, LijstRecord("SchBel2021_11111111003", 3));
    test::WriteFileBytes(uit + "Waiting2.bpi", "");
    test::WriteFileBytes(uit + "Waiting2.inf", std::string("\1\3\0\0\0", 5));  // busy: the hand-over waits
    std::vector<std::string> notities;
    auto noteer = [&](const std::string& pad, int nummer, int64_t vooruit = 0) {
      const std::string n = Noteer(pad, nummer, oudePlek);
      ASSERT_EQ(::chown(n.c_str(), test::AnderAccount, test::AnderAccount), 0);
      const timespec tijd[2] = {{std::time(nullptr) + vooruit, 0}, {std::time(nullptr) + vooruit, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, n.c_str(), tijd, AT_SYMLINK_NOFOLLOW), 0);
      notities.push_back(n);
    };
    noteer(inVerwerking, 2, 365 * 24 * 3600);
    noteer(verslag, 3);
    noteer(verwerklijst, 4);
    TStatusRecord rec;
    rec.ProgramID() = 203;
    rec.Soort() = 10;
    rec.BerichtID() = id;
    TLijstVragen vragen;
    vragen.InGebruik = [&](const std::string&) {
      noteer(bericht, 1);  // it saw the name appear
      return mrIgnore;
    };
    const TUitkomst gezet = StatusRecInStatusLijstZetten(rec, cp::vanUtf8(bericht), vragen);
    ASSERT_TRUE(gezet) << gezet.Reden();
    for (const std::string& f : {bericht, inVerwerking, verslag, verwerklijst}) EXPECT_TRUE(Bestaat(f)) << f;
    EXPECT_EQ(test::ReadFileBytes(verwerklijst), LijstRecord("SchBel2021_11111111003", 3));
    ASSERT_EQ(notities.size(), 4u);
    for (const std::string& n : notities) EXPECT_TRUE(Bestaat(n)) << n << " was removed";
    for (const std::string& n : notities) std::filesystem::remove(n);
  }
}

// A replaced record may name another account's file (every account writes
// the Waiting list): it is never ours to delete, so it is not noted either,
// nor is anything written for it. Here no note could be written at all.
TEST_F(PendingDeletions, AnotherAccountsFileOfAReplacedRecordIsNotNoted) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  const std::string ander = uit + "Ander01.xbrl";
  test::WriteFileBytes(ander, "<xbrl>van een ander</xbrl>");
  ASSERT_EQ(::chown(ander.c_str(), test::AnderAccount, test::AnderAccount), 0);
  const TStatusRecord oud = AangifteRecord(1, "Ander01");
  test::WriteFileBytes(uit + "Waiting2.bpi", std::string(reinterpret_cast<const char*>(oud.Data()), 753));
  std::filesystem::create_directories(std::filesystem::path(prive).parent_path().parent_path());
  test::WriteFileBytes(prive.substr(0, prive.size() - 1), "in de weg");
  const TUitkomst gezet = StatusRecInStatusLijstZetten(AangifteRecord(2, "SchBel2021_12345678202"), {}, {}, "Ander01");
  ASSERT_TRUE(gezet) << gezet.Reden();
  EXPECT_EQ(test::ReadFileBytes(uit + "Waiting2.bpi").size(), 753u) << "the list holds the new record only";
  EXPECT_EQ(test::ReadFileBytes(ander), "<xbrl>van een ander</xbrl>");
}

// A deletion that fails (here the outbox cannot be changed) keeps its note:
// the message, with a client's data, goes with a later hand-over. The same
// for a hand-over's own deletions and for the sweep.
TEST_F(PendingDeletions, ADeletionThatFailsKeepsItsNote) {
  const std::string bericht = uit + "Weg.xbrl";
  test::WriteFileBytes(bericht, "<xbrl>gegevens van een klant</xbrl>");
  struct stat st {};
  ASSERT_EQ(::lstat(bericht.c_str(), &st), 0);
  const TTeVerwijderen t{bericht, platform::StempelVan(st)};
  // Made unchangeable in a child: a read-only mount (root) or a folder
  // without write rights (any other account).
  auto vast = [&](const std::function<void()>& stap) {
    return test::InKindProces([&] {
      if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(uit.c_str(), uit.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, uit.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
          ::_exit(100);
      } else if (::chmod(uit.c_str(), 0555) != 0) {
        ::_exit(100);
      }
      stap();
      return std::string(Bestaat(bericht) ? "1" : "0");
    });
  };
  const test::TKindUitkomst uitgevoerd = vast([&] {
    TVerwijderingen v;
    if (!v.Noteer({t})) ::_exit(101);
    v.Uitvoeren();
  });
  ::chmod(uit.c_str(), 0755);
  if (uitgevoerd.exitcode == 100) GTEST_SKIP() << "no folder can be made unchangeable here (root without mounts)";
  ASSERT_EQ(uitgevoerd.exitcode, 0) << "101: no note";
  EXPECT_EQ(uitgevoerd.uit, "1");
  ASSERT_EQ(PriveNamen().size(), 1u) << "the note is kept";

  const test::TKindUitkomst geveegd = vast([] { VoerVerwijderingenUit({}); });
  ::chmod(uit.c_str(), 0755);
  ASSERT_EQ(geveegd.exitcode, 0);
  EXPECT_EQ(geveegd.uit, "1");
  EXPECT_EQ(PriveNamen().size(), 1u) << "the note is kept";

  EXPECT_EQ(VoerVerwijderingenUit({}), 1);
  EXPECT_FALSE(Bestaat(bericht));
  EXPECT_TRUE(PriveNamen().empty());
}

// Notes for another area never hold up this area's: 300 of them (more than
// one sweep looks at) ahead of a true pending deletion here, as the earlier
// version left them, and the deletion is done within two hand-overs; from
// then on the other area's notes are not even looked at, and a deletion here
// is done by the next hand-over. They wait for a hand-over there.
TEST_F(PendingDeletions, NotesForAnotherAreaDoNotHoldUpThisOnes) {
  constexpr int Elders = 300;
  for (int i = 0; i < Elders; ++i) {
    const std::string pad = T("elders") + "/E" + std::to_string(i) + ".xbrl";
    test::WriteFileBytes(pad, "<xbrl/>");
    Noteer(pad, i);
  }
  const std::string hier = uit + "Hier.xbrl", daarna = uit + "Daarna.xbrl";
  test::WriteFileBytes(hier, "<xbrl/>");
  Noteer(hier, Elders);
  const int eerste = VoerVerwijderingenUit({});
  EXPECT_EQ(eerste + VoerVerwijderingenUit({}), 1);
  EXPECT_FALSE(Bestaat(hier));
  test::WriteFileBytes(daarna, "<xbrl/>");
  Noteer(daarna, Elders + 1);
  EXPECT_EQ(VoerVerwijderingenUit({}), 1);
  EXPECT_FALSE(Bestaat(daarna));
  EXPECT_EQ(PriveNamen().size(), static_cast<std::size_t>(Elders));
  for (int i : {0, Elders - 1}) EXPECT_TRUE(Bestaat(T("elders") + "/E" + std::to_string(i) + ".xbrl"));
}

// The folder of our notes lies in the settings folder, which may lie where
// others write: a link at its name is never followed, neither to read notes
// nor to write them, and the reason names the folder.
TEST_F(PendingDeletions, TheNotesFolderIsNeverReachedThroughALink) {
  const std::string bericht = uit + "Weg.xbrl", elders = T("elders/notities");
  test::WriteFileBytes(bericht, "<xbrl/>");
  std::filesystem::create_directories(elders);
  test::WriteFileBytes(elders + "/Weg.xbrl.0000000000000001.weg", Stempelregel(bericht) + bericht + "\n");
  std::filesystem::remove_all(prive);
  std::filesystem::create_directories(std::filesystem::path(prive).parent_path().parent_path());
  std::filesystem::create_directory_symlink(elders, prive.substr(0, prive.size() - 1));
  EXPECT_EQ(VoerVerwijderingenUit({}), 0);
  EXPECT_TRUE(Bestaat(bericht));
  EXPECT_TRUE(Bestaat(elders + "/Weg.xbrl.0000000000000001.weg"));
  struct stat st {};
  ASSERT_EQ(::lstat(bericht.c_str(), &st), 0);
  TVerwijderingen v;
  const TUitkomst genoteerd = v.Noteer({{bericht, platform::StempelVan(st)}});
  ASSERT_FALSE(genoteerd);
  EXPECT_NE(genoteerd.Reden().find("symbolische koppeling: " + prive.substr(0, prive.size() - 1)), std::string::npos)
      << genoteerd.Reden();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elders), std::filesystem::directory_iterator()), 1);
}

// Notes an earlier version left (2000 of them: in our folder named after
// their file, and beside the files) never hold up this area's own pending
// deletion: it is done by the next hand-over. They are taken over a bounded
// number at a time.
TEST_F(PendingDeletions, NotesOfTheEarlierFormatDoNotHoldUpATrueDeletion) {
  constexpr int Oud = 2000;
  for (int i = 0; i < Oud; ++i) {
    const std::string pad = uit + "Oud" + std::to_string(i) + ".xbrl";
    test::WriteFileBytes(pad, "<xbrl/>");
    Noteer(pad, i, i % 2 == 0);
    std::filesystem::remove(pad);  // long gone
  }
  // A stopped hand-over's note, as this version names it: after its folder.
  const std::string hier = uit + "Hier.xbrl";
  test::WriteFileBytes(hier, "<xbrl/>");
  struct stat st {};
  ASSERT_EQ(::lstat(hier.c_str(), &st), 0);
  test::WriteFileBytes(prive + platform::Hex16(platform::Fnv1a(uit)) + ".00000000000000ff.weg",
                       VerwijdernotitieTekst({hier, platform::StempelVan(st)}));

  EXPECT_EQ(VoerVerwijderingenUit({}), 1);
  EXPECT_FALSE(Bestaat(hier)) << "held up by the notes of the earlier format";
  for (int ronde = 0; ronde < 20 && !PriveNamen().empty(); ++ronde) VoerVerwijderingenUit({});
  EXPECT_TRUE(PriveNamen().empty());
  for (const auto& e : std::filesystem::directory_iterator(uit)) ADD_FAILURE() << e.path() << " is left";
}

// The messages this account placed: one that waits unnamed, its hand-over
// ended, goes with the report written with it; one a list names, one a
// status file stands for, one whose hand-over still runs, one placed in a
// send folder this program no longer places in, and one written again since
// (not as placed), stay. Their notes go once the message is gone or another.
TEST_F(PendingDeletions, APlacedMessageNoListNamesGoesOnceItsHandOverHasEnded) {
  auto plaats = [&](const std::string& pad, const std::string& verslag = "", platform::TFd* vast = nullptr) {
    test::WriteFileBytes(pad, "<xbrl>gegevens van een klant</xbrl>");
    auto stempel = [](const std::string& p) {
      struct stat st {};
      EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
      return TTeVerwijderen{p, platform::StempelVan(st)};
    };
    if (!verslag.empty()) test::WriteFileBytes(verslag, "%PDF verslag");
    const TUitkomst genoteerd =
        NoteerPlaatsing({AangifteRecord(1, "x"), stempel(pad), verslag.empty() ? TTeVerwijderen{} : stempel(verslag)}, vast);
    EXPECT_TRUE(genoteerd) << genoteerd.Reden();
  };
  const std::string weg = uit + "Weg01.xbrl", wegVerslag = verslagen + "Weg01.pdf";
  const std::string genoemd = uit + "Genoemd01.xbrl", status = uit + "Status01.xbrl", bezig = uit + "Bezig01.xbrl",
                    elders = T("zoru/Verzenden/EDIfact") + "/Elders01.xbrl", veranderd = uit + "Veranderd01.xbrl";
  plaats(weg, wegVerslag);
  plaats(genoemd);
  plaats(status);
  test::WriteFileBytes(uit + "Status01.sts", "[ZendaalStatus]\r\n");
  platform::TFd vast;
  plaats(bezig, "", &vast);
  plaats(elders);
  plaats(veranderd);
  test::WriteFileBytes(veranderd, "<xbrl>opnieuw geschreven</xbrl>");

  EXPECT_EQ(VoerVerwijderingenUit({"Genoemd01"}), 2);
  EXPECT_FALSE(Bestaat(weg));
  EXPECT_FALSE(Bestaat(wegVerslag));
  for (const std::string& f : {genoemd, status, bezig, elders, veranderd}) EXPECT_TRUE(Bestaat(f)) << f;
  std::string waar;
  TPlaatsing p;
  EXPECT_EQ(ZoekPlaatsing(veranderd, p, &waar), ENOENT);

  // The hand-over ends; the list no longer names it.
  ::close(std::exchange(vast.fd, -1));
  EXPECT_EQ(VoerVerwijderingenUit({}), 2);
  EXPECT_FALSE(Bestaat(bezig));
  EXPECT_FALSE(Bestaat(genoemd));
  for (const std::string& f : {status, elders, veranderd}) EXPECT_TRUE(Bestaat(f)) << f;
  std::size_t notities = 0;
  for ([[maybe_unused]] const auto& e :
       std::filesystem::directory_iterator(platform::SysteemPad(PlaatsingenMap())))
    ++notities;
  EXPECT_EQ(notities, 2u) << "the placements of the status file's message and of the one elsewhere stay";
}

// The folders of our notes lie in the settings folder, which may lie where
// others can write. Where another account could rename or replace it (a
// folder on the way that others may write, without the sticky bit), a
// folder of ours it put at a notes folder's name (here one with a letter in
// it) is never set to 0700, written into or swept: the notes are refused
// with the reason, naming the folder. In a sticky shared place they are used.
TEST_F(PendingDeletions, TheNotesFoldersAreUsedOnlyWhereNoOtherAccountCanReplaceThem) {
  const std::string instellingen = platform::SysteemPad(HaalInstellingenMap());
  const std::string boven = instellingen.substr(0, instellingen.rfind('/', instellingen.size() - 2));
  const std::string bericht = uit + "Weg01.xbrl";
  TTeVerwijderen t{bericht, {}};
  for (const std::string& map : {VerwijdernotitieMap(), PlaatsingenMap()}) {
    test::WriteFileBytes(bericht, "<xbrl/>");
    struct stat st {};
    ASSERT_EQ(::lstat(bericht.c_str(), &st), 0);
    t.Stempel = platform::StempelVan(st);
    const std::string notities = platform::SysteemPad(map).substr(0, platform::SysteemPad(map).size() - 1);
    SCOPED_TRACE(notities);
    std::filesystem::create_directories(instellingen);
    // Another account moves the folder of our notes away and a folder of ours in its place.
    std::filesystem::remove_all(notities);
    std::filesystem::create_directories(notities);
    std::filesystem::rename(notities, instellingen + "Weggezet");
    std::filesystem::create_directories(instellingen + "Eigen");
    test::WriteFileBytes(instellingen + "Eigen/brief.txt", "Beste klant,");
    ::chmod((instellingen + "Eigen").c_str(), 0755);
    std::filesystem::rename(instellingen + "Eigen", notities);
    ::chmod(boven.c_str(), 0777);
    InitInstellingenStaat();  // as a start finds it

    TVerwijderingen v;
    const TUitkomst genoteerd = v.Noteer({t});
    const TUitkomst geplaatst = NoteerPlaatsing({AangifteRecord(1, "Weg01"), t, {}});
    const TUitkomst& geweigerd = map == VerwijdernotitieMap() ? genoteerd : geplaatst;
    ASSERT_FALSE(geweigerd);
    EXPECT_NE(geweigerd.Reden().find("Een andere gebruiker kan deze map vervangen: " +
                                     instellingen.substr(0, instellingen.size() - 1)),
              std::string::npos)
        << geweigerd.Reden();
    EXPECT_EQ(VoerVerwijderingenUit({}), 0);
    EXPECT_EQ(test::ReadFileBytes(notities + "/brief.txt"), "Beste klant,");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(notities), std::filesystem::directory_iterator()), 1);
    struct stat ms {};
    ASSERT_EQ(::stat(notities.c_str(), &ms), 0);
    EXPECT_EQ(ms.st_mode & 07777, 0755u);
    EXPECT_TRUE(Bestaat(bericht));
    v.Vergeet();

    // Sticky: nobody renames what is ours.
    std::filesystem::remove_all(notities);
    std::filesystem::remove_all(instellingen + "Weggezet");
    ::chmod(boven.c_str(), 01777);
    InitInstellingenStaat();
    EXPECT_TRUE(NoteerPlaatsing({AangifteRecord(1, "Weg01"), t, {}}));
    TVerwijderingen w;
    EXPECT_TRUE(w.Noteer({t}));
    w.Uitvoeren();
    EXPECT_FALSE(Bestaat(bericht));
    ::chmod(boven.c_str(), 0755);
    InitInstellingenStaat();
  }
  // Writable for its group: only a group of this account's own (root's
  // "root", without other members) is no other account.
  const struct group* root = ::getgrgid(0);
  if (::geteuid() != 0 || !root || std::string(root->gr_name) != "root" || (root->gr_mem && *root->gr_mem)) return;
  test::WriteFileBytes(bericht, "<xbrl/>");
  struct stat st {};
  ASSERT_EQ(::lstat(bericht.c_str(), &st), 0);
  t.Stempel = platform::StempelVan(st);
  for (const gid_t groep : {gid_t{0}, gid_t{54330}}) {
    SCOPED_TRACE(groep);
    ASSERT_EQ(::chown(instellingen.c_str(), 0, groep), 0);
    ::chmod(instellingen.c_str(), 0775);
    EXPECT_EQ(static_cast<bool>(NoteerPlaatsing({AangifteRecord(1, "Weg01"), t, {}})), groep == 0);
  }
  ::chmod(instellingen.c_str(), 0755);
}
