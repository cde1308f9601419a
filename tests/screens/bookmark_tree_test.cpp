// The bookmark tree without widgets: names, order, drops, the menu and both files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/screens/bookmark_tree.h"
#include "platform/file_io.h"
#include "platform/program_file.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/settings/settings.h"

namespace vyn {
namespace {

// Data for a folder: the flag set and no path.
const TBookData kMap{true, {}};
// Data for a bookmark that opens the given path.
TBookData Bw(const std::string& pad) { return {false, pad}; }

// Flattens the tree in Knopen order, depth first, as one dot per level before each text and "|"
// after it. The root is level 0, so the example tree reads
// "Bladwijzers|.Klanten|..Ontvanger|.Belasting|".
std::string Namen(const TBladwijzerBoom& b) {
  std::string s;
  for (const TBladwijzerKnoop* k : b.Knopen()) s += std::string(static_cast<std::size_t>(k->Niveau()), '.') + k->Tekst() + "|";
  return s;
}

// Root with folder "Klanten" holding "Ontvanger" and bookmark "Belasting".
void VulVoorbeeld(TBladwijzerBoom& b) {
  TBladwijzerKnoop* root = b.HaalHoofdmap();
  // VoegKindToe returns the new node, so it can serve as the parent of later children.
  TBladwijzerKnoop* klanten = b.VoegKindToe(root, "Klanten", &kMap);
  const TBookData ontvanger = Bw("\\Personalia\\Ontvanger");
  const TBookData belasting = Bw("\\Schenking\\Belasting");
  b.VoegKindToe(klanten, "Ontvanger", &ontvanger);
  b.VoegKindToe(root, "Belasting", &belasting);
}

// MaakUniekeNaam returns the name with "(n)" added and sets n to the number used, or 0 when the
// name is free. Any node of the same kind whose text contains the name counts as taken, which is
// why "Ont" already clashes with "Ontvanger".
TEST(BookmarkTree, UniqueNamesAreAContainmentTestPerKind) {
  TBladwijzerBoom b;
  TBladwijzerKnoop* root = b.HaalHoofdmap();
  const TBookData d = Bw("\\Personalia\\Ontvanger");
  b.VoegKindToe(root, "Ontvanger", &d);
  int n = -1;
  EXPECT_EQ(b.MaakUniekeNaam("Ontvanger", n, false), "Ontvanger(1)");
  EXPECT_EQ(n, 1);
  EXPECT_EQ(b.MaakUniekeNaam("Ont", n, false), "Ont(1)");
  // A folder of that name is free: only nodes of the same kind count.
  EXPECT_EQ(b.MaakUniekeNaam("Ontvanger", n, true), "Ontvanger");
  EXPECT_EQ(n, 0);

  // Each name is added before the next call, so the number climbs by one each round.
  for (const char* verwacht : {"Nieuwe map", "Nieuwe map(1)", "Nieuwe map(2)"}) {
    const std::string naam = b.MaakUniekeNaam("Nieuwe map", n, true);
    EXPECT_EQ(naam, verwacht);
    b.VoegKindToe(root, naam, &kMap);
  }
  // At most (99), even when that one is taken too.
  TBladwijzerBoom vol;
  TBladwijzerKnoop* r = vol.HaalHoofdmap();
  // x(0) to x(99) and x are all taken. The uppercase "X" still clashes with them, and the number
  // stops at 99.
  for (int i = 0; i < 100; ++i) vol.VoegKindToe(r, "x(" + std::to_string(i) + ")", &kMap);
  vol.VoegKindToe(r, "x", &kMap);
  EXPECT_EQ(vol.MaakUniekeNaam("X", n, true), "X(99)");
}

TEST(BookmarkTree, FoldersSortBeforeBookmarksThenByLowerCaseText) {
  TBladwijzerBoom b;
  TBladwijzerKnoop* root = b.HaalHoofdmap();
  const TBookData d = Bw("\\P\\Q");
  b.VoegKindToe(root, "beta", &d);
  b.VoegKindToe(root, "Zeta", &kMap);
  b.VoegKindToe(root, "Alfa", &d);
  b.VoegKindToe(root, "aap", &kMap);
  b.VoegKindToe(root, "\xC9" "cole", &d);  // É sorts as é, after the ASCII letters
  b.Sorteer();
  // The root stays first. Below it come the folders (aap, Zeta), then the bookmarks (Alfa, beta,
  // then the name starting with byte 0xC9), each group ordered by lowercase text.
  EXPECT_EQ(Namen(b), "Bladwijzers|.aap|.Zeta|.Alfa|.beta|.\xC9" "cole|");
}

TEST(BookmarkTree, BothFilesOfTheExampleAndBack) {
  TBladwijzerBoom b;
  VulVoorbeeld(b);
  // The tree text has one line per node, one tab per level and CRLF ends. The data text has the
  // same lines in the same order: F for a folder, the root included, and B followed by the path
  // for a bookmark.
  EXPECT_EQ(b.BoomTekst(), "Bladwijzers\r\n\tKlanten\r\n\t\tOntvanger\r\n\tBelasting\r\n");
  EXPECT_EQ(b.DataTekst(), "F\r\nF\r\nB\\Personalia\\Ontvanger\r\nB\\Schenking\\Belasting\r\n");

  const std::string een = b.BoomTekst();
  const std::string twee = b.DataTekst();
  TBladwijzerBoom terug;
  // Laad takes pointers to the two texts. Loading what was written must give the same names and
  // the same texts back.
  ASSERT_TRUE(terug.Laad(&een, &twee));
  EXPECT_EQ(Namen(terug), Namen(b));
  EXPECT_EQ(terug.BoomTekst(), een);
  EXPECT_EQ(terug.DataTekst(), twee);
  // Knoop takes an index in Knopen order: 1 is Klanten and 2 is Ontvanger.
  EXPECT_TRUE(terug.Knoop(1)->IsMap());
  EXPECT_EQ(terug.Knoop(2)->Data()->Pad, "\\Personalia\\Ontvanger");
}

TEST(BookmarkTree, AFailedLoadLeavesOnlyTheRoot) {
  TBladwijzerBoom voorbeeld;
  VulVoorbeeld(voorbeeld);
  const std::string een = voorbeeld.BoomTekst();
  const std::string twee = voorbeeld.DataTekst();
  struct Geval {
    const char* naam;
    std::string boom;
    std::string data;
    bool boomAanwezig = true;
    bool dataAanwezig = true;
  };
  // A load fails when the two files differ in line count, when a level goes more than one deeper
  // than the one before, or when either pointer is null (a missing file).
  const Geval gevallen[] = {
      {"one data line more", een, twee + "B\\X\\Y\r\n"},
      {"one data line less", een, "F\r\nF\r\nB\\Personalia\\Ontvanger\r\n"},
      {"two levels deeper", "Bladwijzers\r\n\t\tTe diep\r\n", "F\r\nF\r\n"},
      {"tree file missing", een, twee, false, true},
      {"data file missing", een, twee, true, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TBladwijzerBoom b;
    EXPECT_FALSE(b.Laad(g.boomAanwezig ? &g.boom : nullptr, g.dataAanwezig ? &g.data : nullptr));
    // After any failure the tree holds only its root, which writes one line to each file.
    EXPECT_EQ(Namen(b), "Bladwijzers|");
    EXPECT_EQ(b.BoomTekst(), "Bladwijzers\r\n");
    EXPECT_EQ(b.DataTekst(), "F\r\n");
  }
}

TEST(BookmarkTree, LineEndsOfAnyKindAndShallowerLevels) {
  // LF, CR and CRLF are all line ends, and the last line needs none. Levels may drop by more than
  // one, as from B to C and from C to D at level 0.
  const std::string boom = "Bladwijzers\n\tA\r\t\tB\r\n\tC\r\nD";
  const std::string data = "F\nF\rB\\x\\b\r\nB\\x\\c\r\nF";
  TBladwijzerBoom b;
  ASSERT_TRUE(b.Laad(&boom, &data));
  EXPECT_EQ(Namen(b), "Bladwijzers|.A|..B|.C|D|");
  // Node 4 is D, whose data line is F, so it loads as a folder.
  EXPECT_TRUE(b.Knoop(4)->IsMap());
}

TEST(BookmarkTree, TabAndLineBreaksInANameBecomeBlanks) {
  TBladwijzerBoom b;
  TBladwijzerKnoop* root = b.HaalHoofdmap();
  const TBookData d = Bw("\\P\\Q");
  TBladwijzerKnoop* k = b.VoegKindToe(root, "x", &d);
  // A tab becomes one blank, and CR and LF each become one, so "C\r\nD" turns into "C  D". The
  // tree file then keeps one line per node, and loading it back gives the same count.
  b.ZetNaam(k, "A\tB");
  EXPECT_EQ(k->Tekst(), "A B");
  b.ZetNaam(k, "C\r\nD");
  EXPECT_EQ(k->Tekst(), "C  D");
  const std::string een = b.BoomTekst();
  const std::string twee = b.DataTekst();
  TBladwijzerBoom terug;
  ASSERT_TRUE(terug.Laad(&een, &twee));
  EXPECT_EQ(terug.Aantal(), b.Aantal());
}

TEST(BookmarkTree, DropsFollowThePlaceOnTheTarget) {
  TBladwijzerBoom b;
  TBladwijzerKnoop* root = b.HaalHoofdmap();
  // root holds A; A holds folder M and bookmark Y; M holds X.
  TBladwijzerKnoop* a = b.VoegKindToe(root, "A", &kMap);
  TBladwijzerKnoop* m = b.VoegKindToe(a, "M", &kMap);
  const TBookData d = Bw("\\P\\Q");
  TBladwijzerKnoop* x = b.VoegKindToe(m, "X", &d);
  TBladwijzerKnoop* y = b.VoegKindToe(a, "Y", &d);

  // Onto the root, from deep down: the root's last child.
  EXPECT_TRUE(b.Verplaats(x, root, TDropPlek::OpItem));
  EXPECT_EQ(x->Ouder(), root);
  EXPECT_EQ(root->Kinderen().back().get(), x);
  // Over a folder's item: its last child.
  EXPECT_TRUE(b.Verplaats(x, m, TDropPlek::OpItem));
  EXPECT_EQ(x->Ouder(), m);
  // Over a bookmark's item: a sibling of it.
  EXPECT_TRUE(b.Verplaats(x, y, TDropPlek::OpItem));
  EXPECT_EQ(x->Ouder(), a);
  // Elsewhere on a folder's row: a sibling of the folder, not a child.
  EXPECT_TRUE(b.Verplaats(x, m, TDropPlek::Elders));
  EXPECT_EQ(x->Ouder(), a);
  // Over the indent: before the target, at its level.
  EXPECT_TRUE(b.Verplaats(y, m, TDropPlek::Inspringing));
  EXPECT_EQ(y->Ouder(), a);
  // Nowhere: the root's last child.
  EXPECT_TRUE(b.Verplaats(y, nullptr, TDropPlek::Nergens));
  EXPECT_EQ(y->Ouder(), root);
  // Onto itself or into its own subtree: nothing moves.
  EXPECT_FALSE(b.Verplaats(a, a, TDropPlek::OpItem));
  EXPECT_FALSE(b.Verplaats(a, m, TDropPlek::OpItem));
  EXPECT_FALSE(b.Verplaats(root, nullptr, TDropPlek::Nergens));
  EXPECT_EQ(m->Ouder(), a);
}

TEST(BookmarkTree, TheMenuHasTheRootsChildrenAndLeegForAnEmptyFolder) {
  TBladwijzerBoom b;
  VulVoorbeeld(b);
  b.VoegKindToe(b.HaalHoofdmap(), "Leeg map", &kMap);
  b.Sorteer();
  // One branch per child of the root, in sorted order: folders first, then bookmarks.
  const auto takken = b.MenuTakken();
  ASSERT_EQ(takken.size(), 3u);
  EXPECT_EQ(takken[0].Tekst, "Klanten");
  ASSERT_EQ(takken[0].Kinderen.size(), 1u);
  EXPECT_EQ(takken[0].Kinderen[0].Tekst, "Ontvanger");
  EXPECT_TRUE(takken[0].Kinderen[0].Bladwijzer);
  // A bookmark item's Tag is the node's index for Knoop, through which the menu finds the path.
  EXPECT_EQ(b.Knoop(takken[0].Kinderen[0].Tag)->Data()->Pad, "\\Personalia\\Ontvanger");
  EXPECT_EQ(takken[1].Tekst, "Leeg map");
  ASSERT_EQ(takken[1].Kinderen.size(), 1u);
  EXPECT_EQ(takken[1].Kinderen[0].Tekst, "Leeg");
  // An empty folder gets one disabled item, not a bookmark, so its submenu is not empty.
  EXPECT_FALSE(takken[1].Kinderen[0].Enabled);
  EXPECT_FALSE(takken[1].Kinderen[0].Bladwijzer);
  EXPECT_EQ(takken[2].Tekst, "Belasting");
}

class BookmarkFilesTest : public ::testing::Test {
 protected:
  // The file names are built from this program path. TearDown clears it so that later tests do not
  // see it.
  void SetUp() override { platform::ZetProgrammaBestand("/opt/donavo/Donavo2021.exe"); }
  void TearDown() override { platform::ZetProgrammaBestand(""); }
};

TEST_F(BookmarkFilesTest, TheFilesLieInTheSettingsFolderAndSaveAsAPair) {
  // Both files lie in the settings subfolder, named after the program file with _1.blz for the
  // tree and _2.blz for the data.
  EXPECT_EQ(BladwijzerBestand(1), HaalInstellingenSubmap() + "Donavo2021_1.blz");
  EXPECT_EQ(BladwijzerBestand(2), HaalInstellingenSubmap() + "Donavo2021_2.blz");

  TBladwijzerBoom b;
  VulVoorbeeld(b);
  ASSERT_TRUE(BewaarBladwijzerBestanden(b));
  EXPECT_EQ(test::ReadFileBytes(BladwijzerBestand(1)), b.BoomTekst());
  EXPECT_EQ(test::ReadFileBytes(BladwijzerBestand(2)), b.DataTekst());
  TBladwijzerBoom terug;
  EXPECT_TRUE(LeesBladwijzerBestanden(terug));
  EXPECT_EQ(Namen(terug), Namen(b));
  // No temporary files stay behind.
  int aantal = 0;
  // Counts the .blz files, and any name holding ".blz.", such as a temporary file left beside
  // them. Only the pair may be there.
  for (const auto& e : std::filesystem::directory_iterator(HaalInstellingenSubmap()))
    if (e.path().extension() == ".blz" || e.path().filename().string().find(".blz.") != std::string::npos) ++aantal;
  EXPECT_EQ(aantal, 2);
}

TEST_F(BookmarkFilesTest, AFailedSaveIsReportedAndLeavesTheOldPair) {
  TBladwijzerBoom oud;
  oud.HaalHoofdmap();
  ASSERT_TRUE(BewaarBladwijzerBestanden(oud));
  const std::string oudeData = test::ReadFileBytes(BladwijzerBestand(2));
  // The tree file cannot be replaced: a folder with contents stands in its place.
  std::filesystem::remove(BladwijzerBestand(1));
  // A folder with contents at the tree file's path cannot be replaced by a file, so the save must
  // fail.
  std::filesystem::create_directories(BladwijzerBestand(1) + "/in");
  // Catches the message the failed save shows, so the test can check that exactly one appears.
  test::ScopedFakePresenter melding;
  TBladwijzerBoom nieuw;
  VulVoorbeeld(nieuw);
  EXPECT_FALSE(BewaarBladwijzerBestanden(nieuw));
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst.rfind("Fout bij opslaan bladwijzers:\r\n", 0), 0u);
  // The data file still holds the earlier save, so the pair was not left half new.
  EXPECT_EQ(test::ReadFileBytes(BladwijzerBestand(2)), oudeData);
  std::filesystem::remove_all(BladwijzerBestand(1));
}

TEST(BookmarkFilesPair, ASecondFileThatCannotBeReplacedKeepsTheOldPair) {
  test::TempDir dir;
  const std::string een = dir.file("p_1.blz");
  const std::string twee = dir.file("p_2.blz");
  TBladwijzerBoom oud;
  oud.HaalHoofdmap();
  std::string fout;
  // This overload takes the two paths itself and puts the reason for a failure in fout.
  ASSERT_TRUE(BewaarBladwijzerBestanden(oud, een, twee, fout));
  // A folder where the second file should be: its rename fails.
  std::filesystem::remove(twee);
  std::filesystem::create_directory(twee);
  std::filesystem::create_directory(twee + "/in");
  TBladwijzerBoom nieuw;
  VulVoorbeeld(nieuw);
  EXPECT_FALSE(BewaarBladwijzerBestanden(nieuw, een, twee, fout));
  EXPECT_FALSE(fout.empty());
  // The first file still holds the old root-only text: a failure on the second file leaves the
  // first unchanged too.
  EXPECT_EQ(test::ReadFileBytes(een), "Bladwijzers\r\n");
  int aantal = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++aantal;
  }
  EXPECT_EQ(aantal, 2);  // the old tree file and the folder, no temporary files
}

TEST(BookmarkFilesPair, SavingWritesThroughLinksAndNeverIntoOtherFiles) {
  namespace fs = std::filesystem;
  // What may lie at the fixed names that older saves wrote to first.
  const auto tijdelijk = [](const std::string& doel) {
    const fs::path p(doel);
    return std::vector<std::string>{(p.parent_path() / ("." + p.filename().string() + ".nieuw")).string(),
                                    (p.parent_path() / ("." + p.filename().string() + ".opslaan")).string()};
  };
  enum class Soort { Pijp, Koppeling, HardeKoppeling };
  // At each of those names the test places a pipe, a symbolic link or a hard link to an unrelated
  // file. The save must still succeed, and the unrelated file must keep its text.
  for (Soort soort : {Soort::Koppeling, Soort::HardeKoppeling, Soort::Pijp}) {
    SCOPED_TRACE(static_cast<int>(soort));
    test::TempDir dir;
    const std::string een = dir.file("p_1.blz"), twee = dir.file("p_2.blz"), slachtoffer = dir.file("ander.txt");
    test::WriteFileBytes(slachtoffer, "van een ander");
    for (const std::string& doel : {een, twee})
      for (const std::string& t : tijdelijk(doel)) {
        if (soort == Soort::Pijp) ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0);
        if (soort == Soort::Koppeling) fs::create_symlink(slachtoffer, t);
        if (soort == Soort::HardeKoppeling) fs::create_hard_link(slachtoffer, t);
      }
    TBladwijzerBoom b;
    VulVoorbeeld(b);
    std::string fout;
    ASSERT_TRUE(BewaarBladwijzerBestanden(b, een, twee, fout)) << fout;
    EXPECT_EQ(test::ReadFileBytes(een), b.BoomTekst());
    EXPECT_EQ(test::ReadFileBytes(slachtoffer), "van een ander");
  }

  // A link as target stays a link; a read-only target is not replaced.
  test::TempDir dir;
  const std::string een = dir.file("p_1.blz"), twee = dir.file("p_2.blz");
  fs::create_directory(dir.path() / "echt");
  test::WriteFileBytes(dir.file("echt/1.blz"), "oud\r\n");
  // The tree target is a symbolic link to a real file. After saving it must still be a link, with
  // the new text in the file it points to.
  fs::create_symlink(dir.file("echt/1.blz"), een);
  TBladwijzerBoom b;
  VulVoorbeeld(b);
  std::string fout;
  ASSERT_TRUE(BewaarBladwijzerBestanden(b, een, twee, fout)) << fout;
  EXPECT_TRUE(fs::is_symlink(een));
  EXPECT_EQ(test::ReadFileBytes(dir.file("echt/1.blz")), b.BoomTekst());
  ::chmod(twee.c_str(), 0444);
  TBladwijzerBoom leeg;
  leeg.HaalHoofdmap();
  EXPECT_FALSE(BewaarBladwijzerBestanden(leeg, een, twee, fout));
  EXPECT_FALSE(fout.empty());
  EXPECT_EQ(test::ReadFileBytes(twee), b.DataTekst());
  EXPECT_EQ(test::ReadFileBytes(dir.file("echt/1.blz")), b.BoomTekst());  // the pair stays whole
  EXPECT_TRUE(fs::is_symlink(een));
}

}  // namespace
}  // namespace vyn
