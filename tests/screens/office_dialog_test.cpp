#include "app/screens/office_dialog_core.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/return/office_file.h"
#include "platform/shared_folder.h"
#include "support/child_process.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "support/layer_steps.h"

using namespace vyn;

namespace {

class KantoorDialoog : public ::testing::Test {
 protected:
  void SetUp() override { KantoorGegevens = TKantoorGegevens{}; }
  void TearDown() override { KantoorGegevens = TKantoorGegevens{}; }
  std::string Bestand() const { return map_.file("Kant2021"); }
  std::string Inhoud() const { return test::ReadFileBytes(Bestand()); }

  test::TempDir map_;
  // The office folder of the window the dialog is opened from.
  std::string KantoorMap = map_.path().string() + "/";
  test::ScopedFakePresenter melding_;
};

}  // namespace

TEST_F(KantoorDialoog, OpenenEnSluitenZonderWijziging) {
  KantoorGegevens.KantoorNaam = "Belastingadvies De Wit";
  KantoorGegevens.KantoorBecon = "123-456";
  ASSERT_TRUE(SchrijfKantoor(KantoorMap).Gelukt());
  const std::string voor = Inhoud();
  KantoorGegevens = TKantoorGegevens{};
  TKantoorDialoogKern k(KantoorMap);
  ASSERT_TRUE(k.Initialiseer());
  EXPECT_EQ(k.Gegevens.KantoorNaam, "Belastingadvies De Wit");
  EXPECT_FALSE(k.Document().GegevensGewijzigd());
  k.BijSluiten();
  EXPECT_EQ(Inhoud(), voor);
  EXPECT_TRUE(melding_->getoond.empty());
}

TEST_F(KantoorDialoog, BeconControles) {
  struct Geval {
    const char* nummer;
    bool fout;
  } gevallen[] = {{"", false}, {"123-456", false}, {"123456", false}, {"123457", true},
                  {"100006", false}, {"100007", true}, {"99999", true}, {"abc", true}};
  for (const Geval& g : gevallen) EXPECT_EQ(TKantoorDialoogKern::BeconFout(g.nummer), g.fout) << g.nummer;
  TKantoorDialoogKern k(KantoorMap);
  k.Gegevens.KantoorBecon = "123457";
  k.Gegevens.VerzendBecon = "100006";
  EXPECT_TRUE(k.BeconKantoorFout());
  EXPECT_FALSE(k.BeconVerzendFout());
}

TEST_F(KantoorDialoog, BelastingkantoorTekst) {
  TKantoorDialoogKern k(KantoorMap);
  k.Gegevens.BelastingDienst1 = 23;
  k.Gegevens.BelastingDienst2 = 999999;  // no such office: its text stays
  k.Gegevens.BelastingDienst2Tekst = "oud";
  k.VerwerkWijziging();
  EXPECT_EQ(k.Gegevens.BelastingDienst1Tekst, "Almelo" + std::string(16, ' '));
  EXPECT_EQ(k.Gegevens.BelastingDienst2Tekst, "oud");
}

TEST_F(KantoorDialoog, OnleesbaarBestandBlijftStaan) {
  std::string inhoud;
  for (int i = 1; i <= 39; ++i) inhoud += (i == 18 ? std::string("x1") : "regel" + std::to_string(i)) + "\r\n";
  test::WriteFileBytes(Bestand(), inhoud);
  {
    TKantoorDialoogKern k(KantoorMap);
    ASSERT_TRUE(k.Initialiseer());
    ASSERT_EQ(melding_->getoond.size(), 1u);
    EXPECT_TRUE(melding_->getoond[0].tekst.starts_with("Het kantoorbestand ")) << melding_->getoond[0].tekst;
    EXPECT_TRUE(k.LeesMislukt());
    k.BijSluiten();
    EXPECT_EQ(Inhoud(), inhoud);
  }
  // A name typed in the dialog is the user's decision: written.
  TKantoorDialoogKern k(KantoorMap);
  ASSERT_TRUE(k.Initialiseer());
  k.Gegevens.KantoorNaam = "Nieuw kantoor";
  k.Document().Wijziging();
  k.BijSluiten();
  EXPECT_TRUE(Inhoud().starts_with("Nieuw kantoor\r\n"));
}

TEST_F(KantoorDialoog, GeenBestandOfOnbruikbareMap) {
  // No file yet: the record starts empty; nothing typed, nothing written.
  TKantoorDialoogKern k(KantoorMap);
  ASSERT_TRUE(k.Initialiseer());
  k.BijSluiten();
  EXPECT_FALSE(std::filesystem::exists(Bestand()));
  k.Document().Wijziging();
  k.BijSluiten();
  EXPECT_TRUE(std::filesystem::exists(Bestand()));

  // Another folder without a file keeps the data shown and writes them there.
  test::TempDir ander;
  k.Gegevens.KantoorNaam = "Blijft";
  EXPECT_FALSE(k.WisselMap(KantoorMap));
  ASSERT_TRUE(k.WisselMap(ander.path().string()));
  EXPECT_EQ(KantoorMap, ander.path().string() + "/");  // the window's office folder
  EXPECT_EQ(k.Gegevens.KantoorNaam, "Blijft");
  k.BijSluiten();
  EXPECT_TRUE(test::ReadFileBytes(ander.file("Kant2021")).starts_with("Blijft\r\n"));

  KantoorMap = map_.file("bestaat-niet") + "/";
  TKantoorDialoogKern weg(KantoorMap);
  EXPECT_FALSE(weg.Initialiseer());
  EXPECT_EQ(melding_->getoond.back().tekst, "Geen (correct) opslaggebied kantoorgegevens opgegeven.");
}

// Another copy saved the office file while the dialog was open, and its save
// left inode, size and time as they were (a whole-second file system): a
// change in the dialog asks before it is written, and "Nee" keeps that save.
TEST_F(KantoorDialoog, EenOpslagVanEenAnderMetAlleenAndereBytesWordtGezien) {
  KantoorGegevens.KantoorNaam = "Kantoor A";
  ASSERT_TRUE(SchrijfKantoor(KantoorMap).Gelukt());
  TKantoorDialoogKern k(KantoorMap);
  ASSERT_TRUE(k.Initialiseer());
  TKantoorGegevens ander = k.Gegevens;
  ander.KantoorNaam = "Kantoor B";
  test::OverschrijfOngemerkt(Bestand(), MaakKantoorTekst(ander));
  k.Gegevens.TelFax = "030-1234567";
  k.Document().Wijziging();
  melding_->antwoorden = {mrNo};
  k.BijSluiten();
  ASSERT_EQ(melding_->getoond.size(), 1u);
  EXPECT_EQ(melding_->getoond[0].knoppen, mbYes | mbNo);
  EXPECT_EQ(Inhoud(), MaakKantoorTekst(ander));
  EXPECT_EQ(KantoorGegevens, ander);
}

// The dialog edits a copy of the office data: another window that reads them
// meanwhile (to copy them into its return) neither sees the edits nor wipes
// them; closing writes them to the file and to the shared record.
TEST_F(KantoorDialoog, DeDialoogBewerktEenKopie) {
  KantoorGegevens.KantoorNaam = "Kantoor A";
  ASSERT_TRUE(SchrijfKantoor(KantoorMap).Gelukt());
  TKantoorDialoogKern k(KantoorMap);
  ASSERT_TRUE(k.Initialiseer());
  k.Gegevens.KantoorNaam = "Kantoor A en B";
  k.Document().Wijziging();
  EXPECT_EQ(KantoorGegevens.KantoorNaam, "Kantoor A");
  const TUitkomstMet<bool> gelezen = LeesKantoor(KantoorMap);
  ASSERT_TRUE(gelezen.Gelukt() && gelezen.Waarde());
  EXPECT_EQ(KantoorGegevens.KantoorNaam, "Kantoor A");
  EXPECT_EQ(k.Gegevens.KantoorNaam, "Kantoor A en B");
  k.BijSluiten();
  EXPECT_EQ(KantoorGegevens.KantoorNaam, "Kantoor A en B");
  EXPECT_TRUE(Inhoud().starts_with("Kantoor A en B\r\n"));
  EXPECT_TRUE(melding_->getoond.empty());
}

// The office folder is a group share. While our dialog is open another
// account puts a link at the office file's name to a private file of ours:
// before the dialog closes, or at any later step the file layer takes on that
// name (between the look whether a colleague changed the file, the question,
// and the save). The private file keeps its bytes and mode in every case; the
// save is refused in Dutch naming the office file, or, where the link came
// only after the save's last look, the save replaces the link itself.
TEST_F(KantoorDialoog, EenKoppelingVanEenAnderAanHetKantoorbestandWordtNooitGevolgd) {
  const std::filesystem::path gedeeld = map_.path() / "gedeeld";
  std::filesystem::create_directories(gedeeld);
  ::chmod(gedeeld.c_str(), 02770);
  if (::geteuid() == 0) ASSERT_EQ(::chown(gedeeld.c_str(), 0, test::AnderAccount), 0);
  std::string kantoorMap = gedeeld.string() + "/";
  const std::string kantoorBestand = kantoorMap + "Kant2021";
  const std::string geheim = map_.file("geheim");
  const std::string geheimeBytes = "echo 'van een ander'\n# GEHEIM\n";
  for (const bool gevraagd : {false, true}) {
    SCOPED_TRACE(gevraagd ? "a colleague saved meanwhile: the question is answered Ja" : "no question");
    // Moment -1: the link stands there before the dialog closes.
    for (int moment = -1;; ++moment) {
      SCOPED_TRACE(moment);
      std::filesystem::remove(kantoorBestand);
      std::filesystem::remove(geheim);
      test::WriteFileBytes(geheim, geheimeBytes);
      ::chmod(geheim.c_str(), 0600);
      KantoorGegevens = TKantoorGegevens{};
      KantoorGegevens.KantoorNaam = "Kantoor A";
      ASSERT_TRUE(SchrijfKantoor(kantoorMap).Gelukt());
      melding_->getoond.clear();
      TKantoorDialoogKern k(kantoorMap);
      ASSERT_TRUE(k.Initialiseer());
      if (gevraagd) {
        TKantoorGegevens ander = k.Gegevens;
        ander.KantoorNaam = "Kantoor B";
        test::WriteFileBytes(kantoorBestand, MaakKantoorTekst(ander));
      }
      // Whatever is asked is answered "Ja": the worst a user can do here.
      melding_->antwoorden = {mrYes, mrYes};
      k.Gegevens.KantoorNaam = "Kantoor C";
      k.Document().Wijziging();
      auto zetKoppeling = [&] {
        std::filesystem::remove(kantoorBestand);
        std::filesystem::create_symlink(geheim, kantoorBestand);
        if (::geteuid() == 0) ::lchown(kantoorBestand.c_str(), test::AnderAccount, test::AnderAccount);
      };
      int stap = 0;
      bool gezet = moment < 0;
      if (gezet) zetKoppeling();
      {
        const test::TStappen stappen([&](std::string_view, const std::string&, std::string_view naam) {
          if (moment < 0 || naam != "Kant2021" || stap++ != moment) return;
          zetKoppeling();
          gezet = true;
        });
        k.BijSluiten();
      }
      EXPECT_EQ(test::ReadFileBytes(geheim), geheimeBytes);
      struct stat st {};
      ASSERT_EQ(::stat(geheim.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0600u);
      if (!gezet) break;
      struct stat ls {};
      ASSERT_EQ(::lstat(kantoorBestand.c_str(), &ls), 0);
      if (S_ISLNK(ls.st_mode)) {
        ASSERT_FALSE(melding_->getoond.empty());
        const std::string& fout = melding_->getoond.back().tekst;
        EXPECT_NE(fout.find(kantoorBestand), std::string::npos) << fout;
        EXPECT_NE(fout.find("Het opgegeven bestand is een symbolische koppeling."), std::string::npos) << fout;
      } else {
        EXPECT_TRUE(test::ReadFileBytes(kantoorBestand).starts_with("Kantoor C\r\n"));
      }
    }
  }
}
