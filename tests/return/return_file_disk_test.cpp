// The return file against what real disks hold: pipes, devices, links,
// folders, and saves that are killed half-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "app/return/return_file.h"
#include "platform/shared_folder.h"
#include "support/group_share.h"
#include "support/odd_files.h"
#include "support/return_image.h"
#include "support/test_env.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

class ReturnFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override { aangifte.Wis(); }
  std::string Naam() const { return dir_.file("aangifte"); }
  std::string Pad() const { return Naam() + ".D21I"; }
  // The bytes the writer gives for a return with this surname and this many filled texts.
  std::string Beeld(const std::string& naam, int teksten) {
    aangifte.Wis();
    aangifte.AangifteTeksten.Tekst(65) = naam;
    for (int k = 66; k < 66 + teksten; ++k) aangifte.AangifteTeksten.Tekst(k) = std::string(40, static_cast<char>('a' + k % 26));
    const TUitkomst geschreven = SchrijfAangifte(aangifte, dir_.file("beeld"), "");
    EXPECT_TRUE(geschreven) << geschreven.Reden();
    const std::string b = ReadFileBytes(dir_.file("beeld.D21I"));
    fs::remove(dir_.file("beeld.D21I"));
    return b;
  }
  std::size_t AantalBestanden() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()));
  }

  TempDir dir_;
  TAangifte aangifte;
};

TEST_F(ReturnFileOnDisk, APipeAFolderOrADeviceIsRefusedAtOnceForReadingAndSaving) {
  for (const test::VreemdBestand& g : test::GeenGewoneBestanden()) {
    SCOPED_TRACE(g.naam);
    fs::remove_all(Pad());
    g.maak(Pad());
    aangifte.AangifteTeksten.Tekst(65) = "Jansen";
    const std::string voor = test::BlokkenBeeld(aangifte);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(LeesAangifte(aangifte, Naam(), "", true));
    EXPECT_TRUE(test::BlokkenBeeld(aangifte) == voor);
    const TUitkomst geschreven = SchrijfAangifte(aangifte, Naam(), "");
    EXPECT_FALSE(geschreven);
    // The reason names the file and ends in the system's.
    EXPECT_EQ(geschreven.Reden(), "Het bestand " + Naam() + ".D21I kan niet worden opgeslagen: " + g.reden);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    EXPECT_FALSE(fs::is_regular_file(Pad()));
    EXPECT_EQ(AantalBestanden(), 1u);
  }
  // Never turned into a world-writable file.
  struct stat st {};
  ASSERT_EQ(::stat("/dev/zero", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(ReturnFileOnDisk, AnExtensionInLowerCaseIsTheSameReturnForReadingAndSaving) {
  // Saved where case does not count, then copied here.
  WriteFileBytes(Naam() + ".d21i", Beeld("Oud", 1));
  aangifte.Wis();
  ASSERT_TRUE(LeesAangifte(aangifte, Naam(), "", true));
  EXPECT_EQ(std::string(aangifte.AangifteTeksten.Tekst(65)), "Oud");
  // Saved back into that file, not into a second one beside it.
  const std::string nieuw = Beeld("Nieuw", 2);
  aangifte.Wis();
  aangifte.AangifteTeksten.Tekst(65) = "Nieuw";
  for (int k = 66; k < 68; ++k) aangifte.AangifteTeksten.Tekst(k) = std::string(40, static_cast<char>('a' + k % 26));
  ASSERT_TRUE(SchrijfAangifte(aangifte, Naam(), ""));
  EXPECT_FALSE(fs::exists(Pad()));
  EXPECT_TRUE(ReadFileBytes(Naam() + ".d21i") == nieuw);
  EXPECT_EQ(AantalBestanden(), 1u);
}

TEST_F(ReturnFileOnDisk, SavingThroughALinkUpdatesItsTargetAndKeepsTheLink) {
  fs::create_directory(dir_.path() / "archief");
  const std::string echt = dir_.file("archief/jansen.D21I");
  const std::string oud = Beeld("Oud", 0);
  WriteFileBytes(echt, oud);
  ::chmod(echt.c_str(), 0640);
  fs::create_symlink("archief/jansen.D21I", Pad());
  const std::string nieuw = Beeld("Nieuw", 3);
  ASSERT_TRUE(SchrijfAangifte(aangifte, Naam(), ""));
  EXPECT_TRUE(fs::is_symlink(Pad()));
  EXPECT_TRUE(ReadFileBytes(echt) == nieuw);
  EXPECT_EQ(fs::status(echt).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  aangifte.Wis();
  ASSERT_TRUE(LeesAangifte(aangifte, Naam(), "", true));
  EXPECT_EQ(std::string(aangifte.AangifteTeksten.Tekst(65)), "Nieuw");
}

// In a folder the office group shares, another account put a link at the
// return's name to a private file of ours: nothing is read from that file
// and nothing is written into it, whether the link stood there when the
// save began or came between the save's reaching of the file and its write.
// Each refusal names the file and says it is a link.
TEST_F(ReturnFileOnDisk, ALinkAnotherAccountPutInASharedFolderIsNeitherReadNorWrittenThrough) {
  test::TGroepsMap groep(dir_.path());
  if (!groep.Klaar()) GTEST_SKIP() << groep.Reden();
  const std::string prive = groep.Prive("jansen.D21I");
  const std::string geheim = Beeld("Geheim", 2);
  WriteFileBytes(prive, geheim);
  ASSERT_EQ(::chmod(prive.c_str(), 0600), 0);
  const std::string naam = groep.Gedeeld("jansen");
  const std::string link = "Het opgegeven bestand is een symbolische koppeling.";

  struct Geval {
    const char* wat;
    std::function<TUitkomst()> sla;  // puts the link and saves
  };
  const Geval gevallen[] = {
      {"the link stood there when the save began",
       [&] {
         EXPECT_EQ(groep.KoppelingVanAnder("jansen.D21I", prive), "");
         return SchrijfAangifte(aangifte, naam, "");
       }},
      {"the link came after the file was reached",
       [&] {
         fs::remove(naam + ".D21I");
         platform::TPlek plek;
         EXPECT_EQ(platform::TGedeeldeMap::Bereik(naam + ".D21I", plek), 0);
         EXPECT_EQ(groep.KoppelingVanAnder("jansen.D21I", prive), "");
         return SchrijfAangifte(aangifte, plek, naam);
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    aangifte.Wis();
    aangifte.AangifteTeksten.Tekst(65) = "Getypt";
    const TUitkomst opgeslagen = g.sla();
    EXPECT_EQ(opgeslagen.Reden(), "Het bestand " + naam + ".D21I kan niet worden opgeslagen: " + link);
    EXPECT_TRUE(ReadFileBytes(prive) == geheim);
    struct stat st {};
    ASSERT_EQ(::stat(prive.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(fs::is_symlink(naam + ".D21I"));

    const TUitkomst gelezen = LeesAangifte(aangifte, naam, "", true).Uitkomst();
    EXPECT_EQ(gelezen.Reden(), "Het bestand " + naam + ".D21I kan niet worden gelezen: " + link);
    EXPECT_EQ(std::string(aangifte.AangifteTeksten.Tekst(65)), "Getypt");
    EXPECT_NE(BestandToegankelijk("", naam + ".D21I"), 0);
  }
}

TEST_F(ReturnFileOnDisk, AFileFarLargerThanAnyReturnIsNotRead) {
  WriteFileBytes(Pad(), std::string(MaxAangifteGrootte + 1, '\0'));
  EXPECT_FALSE(LeesAangifte(aangifte, Naam(), "", true));
}

// A save killed at any moment leaves the old or the new return and at most
// one temporary file; the next save leaves none.
TEST_F(ReturnFileOnDisk, SavesKilledAtRandomMomentsLeaveAWholeReturn) {
  const std::string oud = Beeld("Oud", 10), nieuw = Beeld("Nieuw", 80);
  WriteFileBytes(Pad(), oud);
  std::mt19937 toeval(17);  // fixed seed: the same moments on every run
  std::uniform_int_distribution<int> wacht(0, 3000);
  for (int keer = 0; keer < 50; ++keer) {
    int pijp[2];
    ASSERT_EQ(::pipe(pijp), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      ::close(pijp[0]);
      (void)!::write(pijp[1], "k", 1);
      for (;;) (void)SchrijfAangifte(aangifte, Naam(), "");
    }
    ::close(pijp[1]);
    char c;
    ASSERT_EQ(::read(pijp[0], &c, 1), 1);
    ::close(pijp[0]);
    ::usleep(static_cast<useconds_t>(wacht(toeval)));
    ::kill(kind, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    const std::string nu = ReadFileBytes(Pad());
    ASSERT_TRUE(nu == oud || nu == nieuw) << "torn after kill " << keer;
    ASSERT_LE(AantalBestanden(), 2u) << "after kill " << keer;
    aangifte.Wis();
    ASSERT_TRUE(LeesAangifte(aangifte, Naam(), "", true));
    const std::string naam = aangifte.AangifteTeksten.Tekst(65);
    EXPECT_TRUE(naam == "Oud" || naam == "Nieuw");
    Beeld("Nieuw", 80);  // the blocks the child saves
  }
  ASSERT_TRUE(SchrijfAangifte(aangifte, Naam(), ""));
  EXPECT_EQ(AantalBestanden(), 1u);
  EXPECT_TRUE(ReadFileBytes(Pad()) == nieuw);
}

// Every way a file can fail to be a return gives its own reason, naming the file;
// the return in memory stays as it was.
TEST(ReturnFileReasons, EachUnreadableFileSaysWhatIsWrongWithIt) {
  TempDir dir;
  auto aangifte = std::make_unique<TAangifte>();
  aangifte->Wis();
  aangifte->AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen";
  ASSERT_TRUE(SchrijfAangifte(*aangifte, dir.file("goed"), "").Gelukt());
  const std::string goed = ReadFileBytes(dir.file("goed.D21I"));
  // The file ends in the last earlier gift, which is always written.
  const std::string zonderEerdere = goed.substr(0, goed.size() - TEerdereSchenkingRef::Grootte);
  const std::string slotNul(TEerdereSchenkingRef::Grootte, '\0');  // an earlier gift that names no slot

  struct Geval {
    const char* naam;
    std::function<void(const std::string&)> maak;
    std::string verwacht;
  };
  auto schrijf = [](std::string bytes) { return [bytes](const std::string& p) { WriteFileBytes(p, bytes); }; };
  std::vector<Geval> gevallen{
      {"bestaat niet", [](const std::string&) {}, "kan niet worden gelezen: Het systeem kan het opgegeven bestand niet vinden."},
      {"leeg", schrijf(""), "is leeg."},
      {"te groot", schrijf(std::string(MaxAangifteGrootte + 1, '\0')), "is te groot voor een aangiftebestand."},
      {"afgebroken in de teksten", schrijf(goed.substr(0, 3)), "geen goed aangiftebestand: het bestand is te kort, het houdt op in tekst"},
      {"afgebroken in een groep", schrijf(zonderEerdere.substr(0, zonderEerdere.size() - 600 - 505 - 500 - 2)),
       "het bestand is te kort, het houdt op in vermogensgroep 7"},
      {"tekst te lang", schrijf(std::string("\x29", 1) + goed.substr(1)), "tekst 1 is beschadigd (langer dan 40 tekens)"},
      {"lengtes verschillen", schrijf(std::string("\x03\x04" "abc", 5) + goed.substr(1)),
       "tekst 1 is beschadigd (de lengtes verschillen)"},
      {"eerdere schenking zonder plaats", schrijf(zonderEerdere + slotNul), "een eerdere schenking is beschadigd (plaats 0)"},
      {"eerdere schenking afgebroken", schrijf(zonderEerdere + slotNul.substr(0, 100)),
       "het bestand is te kort, het houdt op in de eerdere schenkingen"},
  };
  for (const test::VreemdBestand& v : test::GeenGewoneBestanden())
    gevallen.push_back({v.naam, v.maak, "kan niet worden gelezen: " + v.reden});

  std::set<std::string> redenen;
  int nummer = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string naam = dir.file("fout" + std::to_string(++nummer));
    g.maak(naam + ".D21I");
    const TUitkomst u = LeesAangifte(*aangifte, naam, "", true).Uitkomst();
    ASSERT_FALSE(u.Gelukt());
    EXPECT_EQ(u.Reden().rfind("Het bestand " + naam + ".D21I ", 0), 0u) << u.Reden();
    EXPECT_NE(u.Reden().find(g.verwacht), std::string::npos) << u.Reden();
    redenen.insert(u.Reden().substr(("Het bestand " + naam).size()));
    EXPECT_EQ(aangifte->AangifteTeksten.Tekst(Teksten::OntvAchternaam), "Jansen");
  }
  // The pipe and the device share the system's reason; every other case has its own.
  EXPECT_EQ(redenen.size(), gevallen.size() - 1);

  // The sound file reads into the return it is given, not into another one.
  aangifte->Wis();
  auto andere = std::make_unique<TAangifte>();
  andere->Wis();
  ASSERT_TRUE(LeesAangifte(*andere, dir.file("goed"), "", true).Gelukt());
  EXPECT_EQ(andere->AangifteTeksten.Tekst(Teksten::OntvAchternaam), "Jansen");
  EXPECT_EQ(aangifte->AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "");
}

// The writer ends every return with its end record (the last earlier gift).
// A file cut short before it is still read (older files may be short), but
// the reader says so, naming the file: data may be missing. A whole file reads
// without a remark.
TEST(ReturnFileReasons, AFileWithoutItsEndRecordIsReadWithAWarning) {
  TempDir dir;
  auto aangifte = std::make_unique<TAangifte>();
  aangifte->Wis();
  aangifte->AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen";
  aangifte->AangifteBedragen.Bedrag(Bedragen::Geld) = 25000;
  ASSERT_TRUE(SchrijfAangifte(*aangifte, dir.file("goed"), "").Gelukt());
  const std::string goed = ReadFileBytes(dir.file("goed.D21I"));
  const TUitkomstMet<std::string> heel = LeesAangifte(*aangifte, dir.file("goed"), "", true);
  ASSERT_TRUE(heel.Gelukt()) << heel.Reden();
  EXPECT_EQ(heel.Waarde(), "");
  const std::size_t eindRecord = goed.size() - TEerdereSchenkingRef::Grootte;
  for (const std::size_t lengte : {eindRecord, eindRecord - 1000, eindRecord - TEerdereSchenkingRef::Grootte + 10}) {
    SCOPED_TRACE(lengte);
    WriteFileBytes(dir.file("kort.D21I"), goed.substr(0, lengte));
    auto kort = std::make_unique<TAangifte>();
    kort->Wis();
    const TUitkomstMet<std::string> u = LeesAangifte(*kort, dir.file("kort"), "", true);
    if (!u.Gelukt()) continue;  // cut inside a record: refused, as before
    EXPECT_EQ(u.Waarde(), "Het bestand " + dir.file("kort.D21I") +
                              " is niet volledig:\r\nhet einde van de aangifte ontbreekt.\r\nWat er wel in staat "
                              "is gelezen; controleer of er gegevens ontbreken.");
    EXPECT_EQ(kort->AangifteTeksten.Tekst(Teksten::OntvAchternaam), "Jansen");
  }
}

TEST(ReturnFileReasons, AFailedSaveNamesTheFileAndTheSystemsReason) {
  TempDir dir;
  auto aangifte = std::make_unique<TAangifte>();
  aangifte->Wis();
  const std::string naam = dir.file("geen-map/aangifte");
  const TUitkomst u = SchrijfAangifte(*aangifte, naam, "");
  ASSERT_FALSE(u.Gelukt());
  EXPECT_EQ(u.Reden().rfind("Het bestand " + naam + ".D21I kan niet worden opgeslagen: ", 0), 0u) << u.Reden();
  EXPECT_GT(u.Reden().size(), ("Het bestand " + naam + ".D21I kan niet worden opgeslagen: ").size());
}

}  // namespace
}  // namespace vyn
