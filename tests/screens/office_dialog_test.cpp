#include "app/screens/office_dialog_core.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/return/office_file.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"

using namespace vyn;

namespace {

class KantoorDialoog : public ::testing::Test {
 protected:
  void SetUp() override {
    KantoorGegevens = TKantoorGegevens{};
    KantoorMap = map_.path().string() + "/";
  }
  void TearDown() override {
    KantoorGegevens = TKantoorGegevens{};
    KantoorMap.clear();
  }
  std::string Bestand() const { return map_.file("Kant2021"); }
  std::string Inhoud() const { return test::ReadFileBytes(Bestand()); }

  test::TempDir map_;
  test::ScopedFakePresenter melding_;
};

}  // namespace

TEST_F(KantoorDialoog, OpenenEnSluitenZonderWijziging) {
  KantoorGegevens.KantoorNaam = "Belastingadvies De Wit";
  KantoorGegevens.KantoorBecon = "123-456";
  ASSERT_TRUE(SchrijfKantoor().Gelukt());
  const std::string voor = Inhoud();
  KantoorGegevens = TKantoorGegevens{};
  TKantoorDialoogKern k;
  ASSERT_TRUE(k.Initialiseer());
  EXPECT_EQ(KantoorGegevens.KantoorNaam, "Belastingadvies De Wit");
  EXPECT_FALSE(k.Document().GegevensGewijzigd);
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
  KantoorGegevens.KantoorBecon = "123457";
  KantoorGegevens.VerzendBecon = "100006";
  TKantoorDialoogKern k;
  EXPECT_TRUE(k.BeconKantoorFout());
  EXPECT_FALSE(k.BeconVerzendFout());
}

TEST_F(KantoorDialoog, BelastingkantoorTekst) {
  KantoorGegevens.BelastingDienst1 = 23;
  KantoorGegevens.BelastingDienst2 = 999999;  // no such office: its text stays
  KantoorGegevens.BelastingDienst2Tekst = "oud";
  TKantoorDialoogKern k;
  k.VerwerkWijziging();
  EXPECT_EQ(KantoorGegevens.BelastingDienst1Tekst, "Almelo" + std::string(16, ' '));
  EXPECT_EQ(KantoorGegevens.BelastingDienst2Tekst, "oud");
}

TEST_F(KantoorDialoog, OnleesbaarBestandBlijftStaan) {
  std::string inhoud;
  for (int i = 1; i <= 39; ++i) inhoud += (i == 18 ? std::string("x1") : "regel" + std::to_string(i)) + "\r\n";
  test::WriteFileBytes(Bestand(), inhoud);
  {
    TKantoorDialoogKern k;
    ASSERT_TRUE(k.Initialiseer());
    ASSERT_EQ(melding_->getoond.size(), 1u);
    EXPECT_TRUE(melding_->getoond[0].tekst.starts_with("Het kantoorbestand ")) << melding_->getoond[0].tekst;
    EXPECT_TRUE(k.LeesMislukt());
    k.BijSluiten();
    EXPECT_EQ(Inhoud(), inhoud);
  }
  // A name typed in the dialog is the user's decision: written.
  TKantoorDialoogKern k;
  ASSERT_TRUE(k.Initialiseer());
  KantoorGegevens.KantoorNaam = "Nieuw kantoor";
  k.Document().Wijziging();
  k.BijSluiten();
  EXPECT_TRUE(Inhoud().starts_with("Nieuw kantoor\r\n"));
}

TEST_F(KantoorDialoog, GeenBestandOfOnbruikbareMap) {
  // No file yet: the record starts empty; nothing typed, nothing written.
  TKantoorDialoogKern k;
  ASSERT_TRUE(k.Initialiseer());
  k.BijSluiten();
  EXPECT_FALSE(std::filesystem::exists(Bestand()));
  k.Document().Wijziging();
  k.BijSluiten();
  EXPECT_TRUE(std::filesystem::exists(Bestand()));

  // Another folder without a file keeps the data shown and writes them there.
  test::TempDir ander;
  KantoorGegevens.KantoorNaam = "Blijft";
  EXPECT_FALSE(k.WisselMap(KantoorMap));
  ASSERT_TRUE(k.WisselMap(ander.path().string()));
  EXPECT_EQ(KantoorGegevens.KantoorNaam, "Blijft");
  k.BijSluiten();
  EXPECT_TRUE(test::ReadFileBytes(ander.file("Kant2021")).starts_with("Blijft\r\n"));

  KantoorMap = map_.file("bestaat-niet") + "/";
  TKantoorDialoogKern weg;
  EXPECT_FALSE(weg.Initialiseer());
  EXPECT_EQ(melding_->getoond.back().tekst, "Geen (correct) opslaggebied kantoorgegevens opgegeven.");
}

// Another copy saved the office file while the dialog was open, and its save
// left inode, size and time as they were (a whole-second file system): a
// change in the dialog asks before it is written, and "Nee" keeps that save.
TEST_F(KantoorDialoog, EenOpslagVanEenAnderMetAlleenAndereBytesWordtGezien) {
  KantoorGegevens.KantoorNaam = "Kantoor A";
  ASSERT_TRUE(SchrijfKantoor().Gelukt());
  TKantoorDialoogKern k;
  ASSERT_TRUE(k.Initialiseer());
  TKantoorGegevens ander = KantoorGegevens;
  ander.KantoorNaam = "Kantoor B";
  test::OverschrijfOngemerkt(Bestand(), MaakKantoorTekst(ander));
  KantoorGegevens.TelFax = "030-1234567";
  k.Document().Wijziging();
  melding_->antwoorden = {mrNo};
  k.BijSluiten();
  ASSERT_EQ(melding_->getoond.size(), 1u);
  EXPECT_EQ(melding_->getoond[0].knoppen, mbYes | mbNo);
  EXPECT_EQ(Inhoud(), MaakKantoorTekst(ander));
  EXPECT_EQ(KantoorGegevens, ander);
}
