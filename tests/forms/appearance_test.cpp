#include <gtest/gtest.h>

#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/controls/palette.h"
#include "tools/files/ini_file.h"
#include "tools/forms/colour_schemes.h"
#include "tools/forms/screen_metrics.h"
#include "tools/forms/window_position.h"

using namespace vyn;

namespace {

class NepVenster : public IVensterPlaatsing {
 public:
  bool max = false;
  TVensterPlaats plaats{100, 100, 800, 600};
  bool gemaximaliseerd = false;
  bool Gemaximaliseerd() const override { return max; }
  bool Normaal() const override { return !max; }
  TVensterPlaats Plaats() const override { return plaats; }
  void ZetPlaats(const TVensterPlaats& p) override { plaats = p; }
  void Maximaliseer() override { gemaximaliseerd = true; }
  int SchermBreedte() const override { return 1024; }
  int SchermHoogte() const override { return 768; }
};

}  // namespace

TEST(VensterPositie, KlemOpHetScherm) {
  struct Geval {
    TVensterPlaats in, uit;
  } gevallen[] = {
      {{-50, 900, 2000, 20}, {0, 738, 1024, 30}},
      {{10, 20, 300, 200}, {10, 20, 300, 200}},
      {{900, 700, 300, 200}, {724, 568, 300, 200}},
      {{5, 5, 0, -4}, {5, 5, 30, 30}},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(KlemVensterPlaats(g.in, 1024, 768), g.uit);
}

TEST(VensterPositie, HerstelEnBewaar) {
  test::TempDir map;
  TIniFile ini(map.file("a.ini"));
  ini.WriteInteger("S", "Breedte", 2000);
  ini.WriteInteger("S", "Hoogte", 20);
  ini.WriteInteger("S", "PosX", -50);
  ini.WriteInteger("S", "PosY", 900);
  NepVenster v;
  HerstelVensterPositie(v, ini, "S");
  EXPECT_EQ(v.plaats, (TVensterPlaats{0, 738, 1024, 30}));
  EXPECT_FALSE(v.gemaximaliseerd);

  ini.WriteString("S", "WindowsState", "Maximaal");
  HerstelVensterPositie(v, ini, "S");
  EXPECT_TRUE(v.gemaximaliseerd);

  // A maximised window writes only its state.
  TIniFile schoon(map.file("b.ini"));
  v.max = true;
  BewaarVensterPositie(v, schoon, "S");
  std::vector<std::string> sleutels;
  schoon.ReadSection("S", sleutels);
  EXPECT_EQ(sleutels, std::vector<std::string>{"WindowsState"});
  EXPECT_EQ(schoon.ReadString("S", "WindowsState", ""), "Maximaal");

  v.max = false;
  v.plaats = {1, 2, 300, 400};
  BewaarVensterPositie(v, schoon, "S");
  EXPECT_EQ(schoon.ReadString("S", "WindowsState", ""), "Normaal");
  EXPECT_EQ(schoon.ReadInteger("S", "PosY", 0), 2);
  EXPECT_EQ(schoon.ReadInteger("S", "Hoogte", 0), 400);
}

TEST(VensterPositie, SchrijfFoutWordtGemeld) {
  test::ScopedFakePresenter melding;
  TIniFile ini("/proc/geen/map/a.ini");
  NepVenster v;
  BewaarVensterPositie(v, ini, "S");
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst,
            "Fout bij schrijven naar /proc/geen/map/a.ini\n\rIs het bestand soms Alleen-lezen (Read-only)?");
  EXPECT_EQ(melding->getoond[0].helpContext, 205);
}

TEST(SchermMaten, PerSchermEnResolutie) {
  struct Geval {
    int b, h;
    double ppi;
    int klasse, minB, minH, subB, subH, boom, grootte;
    const char* font;
    bool waarschuwing;
  } gevallen[] = {
      {1024, 768, 120, 2, 865, 660, 825, 490, 105, 9, "Arial", false},
      {800, 600, 120, 1, 865, 660, 825, 490, 105, 9, "Arial", true},
      {800, 600, 96, 1, 760, 586, 660, 426, 90, 9, "Arial", false},
      {640, 480, 96, 0, 640, 480, 554, 354, 64, 8, "MS Sans Serif", false},
      {1920, 1080, 96, 4, 760, 586, 660, 426, 90, 9, "Arial", false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::to_string(g.b) + "x" + std::to_string(g.h));
    TSchermMaten m;
    EXPECT_EQ(BerekenSchermMaten(m, g.b, g.h, g.ppi), g.waarschuwing);
    EXPECT_EQ(m.Klasse, g.klasse);
    EXPECT_EQ(m.MinWijdte, g.minB);
    EXPECT_EQ(m.MinHoogte, g.minH);
    EXPECT_EQ(m.SubFormWijdte, g.subB);
    EXPECT_EQ(m.SubFormHoogte, g.subH);
    EXPECT_EQ(m.StandaardBoomWijdte, g.boom);
    EXPECT_EQ(m.StandaardLetterGrootte, g.grootte);
    EXPECT_EQ(m.StandaardFont, g.font);
  }
  TSchermMaten zonderBoom;
  zonderBoom.StandaardBoomWijdte = 0;
  BerekenSchermMaten(zonderBoom, 640, 480, 120);
  EXPECT_EQ(zonderBoom.StandaardBoomWijdte, 0);
  EXPECT_EQ(SubFormMaat(TSchermMaten{}, 500, 900).Breedte, 660);
  EXPECT_EQ(SubFormMaat(TSchermMaten{}, 500, 900).Hoogte, 900);
}

TEST(SchermMaten, WaarschuwingBijTeSmalScherm) {
  test::ScopedFakePresenter melding;
  TSchermMaten oud = SchermMaten();
  ControleerScherm(800, 600, 120);
  SchermMaten() = oud;
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst.rfind("Uw computer is ingesteld op een schermresolutie\r\n", 0), 0u);
  EXPECT_EQ(melding->getoond[0].soort, TMsgDlgType::mtWarning);
}

TEST(KleurSchemas, RijenPerBeeldscherm) {
  TKleurRij r{};
  ASSERT_TRUE(KleurSchema('R', true, r));
  EXPECT_EQ(r.Achtergrond, 0xE8FFE8);
  EXPECT_EQ(r.Selectie, 0xC0DCC0);
  ASSERT_TRUE(KleurSchema('C', true, r));
  EXPECT_EQ(r.Balk, 0x708070);
  EXPECT_EQ(r.Kop, 0x650000);
  ASSERT_TRUE(KleurSchema('Z', false, r));
  EXPECT_EQ(r.Tekst, 0xFFFFFF);
  for (char c : {'A', 'B', 'C', 'E', 'T', 'Q'}) EXPECT_FALSE(KleurSchema(c, false, r)) << c;
  EXPECT_FALSE(KleurSchema('Q', true, r));
  ASSERT_TRUE(KleurSchema('S', false, r));
  EXPECT_EQ(r.MuisOver, 0xFF0000);
  EXPECT_EQ(r.Attentie, 0x0000FF);
  EXPECT_EQ(r.Achtergrond, ColorToRGB(clWindow));

  TKleurRij oud = HuidigePaletKleuren();
  KleurSchema('W', true, r);
  ZetPaletKleuren(r);
  EXPECT_EQ(KleurTekst, 0x333333);
  EXPECT_EQ(KleurMouseOver, 0xFF0000);
  EXPECT_EQ(HuidigePaletKleuren(), r);
  ZetPaletKleuren(oud);
  EXPECT_TRUE(SchemaMetKaders('W') && SchemaMetKaders('Z') && !SchemaMetKaders('G'));
}

TEST(SchermMaten, LettergrootteNaarBreedte) {
  EXPECT_EQ(CalcFontSize(9, "Arial", 96), 9);
  // A font wider than the reference gets a smaller size, never below 1.
  const int breed = CalcFontSize(12, "Courier New", 120);
  EXPECT_GE(breed, 1);
  EXPECT_LE(breed, 12);
  EXPECT_EQ(GeefFontGrootte(9, "Arial"), GeefFontGrootte(9, "Arial"));
}
