/*
 * Tests window placement, screen metrics and colour schemes. NepVenster fakes a window on a fixed
 * 1024x768 screen and records maximise calls, and TIniFile files in a temporary directory hold the
 * stored placement. Frame and TitelbalkOp rebuild a window's outer frame from its inner placement
 * and border, so placement results can be checked against the work area independently of the code
 * under test. The screen-metric and colour tests check the tables case by case against expected
 * numbers.
 */
#include <cstdlib>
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

// max drives the reported state, while gemaximaliseerd only records that Maximaliseer was called,
// so each can be set and observed apart.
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

// For {-50,900,2000,20}, the width is capped to 1024 and x becomes 0, the height is raised to 30,
// and y becomes 768-30=738. For {900,700,300,200}, x becomes 1024-300=724 and y becomes
// 768-200=568. A 0 by -4 size becomes 30 by 30.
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
  // The stored corner and size are clamped exactly like the first case of KlemOpHetScherm.
  HerstelVensterPositie(v, ini, "S");
  EXPECT_EQ(v.plaats, (TVensterPlaats{0, 738, 1024, 30}));
  EXPECT_FALSE(v.gemaximaliseerd);

  // Maximised over its stored normal placement, which un-maximising gives back.
  ini.WriteString("S", "WindowsState", "Maximaal");
  v.plaats = {100, 100, 800, 600};
  // In the maximised state the stored placement is still restored first, then Maximaliseer is
  // called.
  HerstelVensterPositie(v, ini, "S");
  EXPECT_TRUE(v.gemaximaliseerd);
  EXPECT_EQ(v.plaats, (TVensterPlaats{0, 738, 1024, 30}));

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

// A frame as a window manager draws it: a title bar of 22 and a border of 1.
constexpr TVensterRand kOpenboxRand{1, 22, 1, 1};

// The frame of a placement.
TWerkvlak Frame(const TVensterPlaats& p, const TVensterRand& r) {
  // The frame starts at the placement corner and adds both borders. A 1024x700 placement gives a
  // 1026x723 frame.
  return {p.Links, p.Boven, p.Breedte + r.Links + r.Rechts, p.Hoogte + r.Boven + r.Onder};
}
// The title bar lies on the work area: its whole height, and its corner.
bool TitelbalkOp(const TVensterPlaats& p, const TVensterRand& r, const TWerkvlak& v) {
  // Only the left edge is required to lie inside horizontally; vertically, the full 22-pixel title
  // bar must sit above the area's bottom.
  return p.Links >= v.Links && p.Boven >= v.Boven && p.Links < v.Links + v.Breedte &&
         p.Boven + r.Boven <= v.Boven + v.Hoogte;
}

// The frame is 1026x723 for 1024x700. "below" gives y=1080-723=357, and "right" gives
// x=1920-1026=894. On klein the width shrinks to 1022 so the frame is 1024 wide. A 738 inside
// height shrinks to 738-23=715. On 1024x768, y becomes 768-723=45.
TEST(VensterPositie, PlaatsDoorHetFrameOpHetWerkvlak) {
  // Work areas below a 30-pixel panel at the top.
  const TWerkvlak klein{0, 30, 1024, 738}, groot{0, 30, 1920, 1050};
  struct Geval {
    const char* naam;
    TWerkvlak vlak;
    TVensterPlaats in, uit;
  } gevallen[] = {
      {"stored where the frame fits", groot, {100, 200, 1024, 700}, {100, 200, 1024, 700}},
      {"title bar above the screen", groot, {0, -20, 1024, 700}, {0, 30, 1024, 700}},
      {"title bar below the screen", groot, {300, 1200, 1024, 700}, {300, 357, 1024, 700}},
      {"right of the screen", groot, {2500, 100, 1024, 700}, {894, 100, 1024, 700}},
      {"title bar under the panel", klein, {0, 0, 1024, 700}, {0, 30, 1022, 700}},
      {"the inside as large as the work area", klein, {10, -20, 1024, 738}, {0, 30, 1022, 715}},
      {"larger than the work area", klein, {-5, -5, 1600, 1200}, {0, 30, 1022, 715}},
      {"stored on a larger screen", {0, 0, 1024, 768}, {448, 190, 1024, 700}, {0, 45, 1022, 700}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const TVensterPlaats uit = PlaatsOpWerkvlak(g.in, kOpenboxRand, {g.vlak});
    EXPECT_EQ(uit, g.uit);
    EXPECT_TRUE(TitelbalkOp(uit, kOpenboxRand, g.vlak));
    const TWerkvlak f = Frame(uit, kOpenboxRand);
    // Besides the title bar, the whole frame must lie inside the work area.
    EXPECT_TRUE(f.Links >= g.vlak.Links && f.Boven >= g.vlak.Boven && f.Links + f.Breedte <= g.vlak.Links + g.vlak.Breedte &&
                f.Boven + f.Hoogte <= g.vlak.Boven + g.vlak.Hoogte)
        << "frame " << f.Links << "," << f.Boven << " " << f.Breedte << "x" << f.Hoogte;
  }
}

TEST(VensterPositie, EersteStartStaatInHetMiddenVanHetWerkvlak) {
  for (const TWerkvlak vlak : {TWerkvlak{0, 0, 1024, 768}, TWerkvlak{0, 0, 1920, 1080}, TWerkvlak{0, 30, 1920, 1050}}) {
    SCOPED_TRACE(std::to_string(vlak.Breedte) + "x" + std::to_string(vlak.Hoogte));
    const TVensterPlaats p = CentreerOpWerkvlak({0, 0, 1024, 700}, kOpenboxRand, vlak);
    const TWerkvlak f = Frame(p, kOpenboxRand);
    EXPECT_EQ(p.Breedte, 1024);  // the size stays the form's own
    EXPECT_EQ(p.Hoogte, 700);
    EXPECT_TRUE(TitelbalkOp(p, kOpenboxRand, vlak));
    // Centred where the frame fits; at the corner where it does not.
    if (f.Breedte <= vlak.Breedte) EXPECT_LE(std::abs(2 * (f.Links - vlak.Links) + f.Breedte - vlak.Breedte), 1);
    else EXPECT_EQ(f.Links, vlak.Links);
    if (f.Hoogte <= vlak.Hoogte) EXPECT_LE(std::abs(2 * (f.Boven - vlak.Boven) + f.Hoogte - vlak.Hoogte), 1);
    else EXPECT_EQ(f.Boven, vlak.Boven);
  }
}

TEST(VensterPositie, TweeSchermen) {
  const std::vector<TWerkvlak> vlakken{{0, 0, 1920, 1080}, {1920, 0, 1024, 768}};
  // On the second screen it stays there; half over the edge it goes to the
  // screen that holds most of its title bar.
  EXPECT_EQ(PlaatsOpWerkvlak({2000, 50, 800, 600}, kOpenboxRand, vlakken), (TVensterPlaats{2000, 50, 800, 600}));
  // The 802-wide frame from 1700 spans 220 pixels on the first screen and 582 on the second, so it
  // moves to x=1920. From 2600 it is pulled back to 2944-802=2142.
  EXPECT_EQ(PlaatsOpWerkvlak({1700, 50, 800, 600}, kOpenboxRand, vlakken), (TVensterPlaats{1920, 50, 800, 600}));
  EXPECT_EQ(PlaatsOpWerkvlak({2600, 50, 800, 600}, kOpenboxRand, vlakken), (TVensterPlaats{2142, 50, 800, 600}));
  // Off every screen: onto the window's own one.
  EXPECT_EQ(PlaatsOpWerkvlak({5000, 900, 800, 600}, kOpenboxRand, vlakken), (TVensterPlaats{1118, 457, 800, 600}));
  EXPECT_EQ(PlaatsOpWerkvlak({1000, 900, 800, 600}, kOpenboxRand, vlakken), (TVensterPlaats{1000, 457, 800, 600}));
}

TEST(VensterPositie, ZonderOpgeslagenHoekInHetMidden) {
  test::TempDir map;
  TIniFile ini(map.file("a.ini"));
  NepVenster v;
  v.plaats = {0, 0, 900, 700};
  HerstelVensterPositie(v, ini, "S");
  // With no stored corner the window is centred on the 1024x768 screen: (1024-900)/2=62 and
  // (768-700)/2=34.
  EXPECT_EQ(v.plaats, (TVensterPlaats{62, 34, 900, 700}));
  // A stored size without a corner: that size, centred.
  ini.WriteInteger("S", "Breedte", 600);
  HerstelVensterPositie(v, ini, "S");
  // The stored width 600 replaces the form's width, giving x=(1024-600)/2=212.
  EXPECT_EQ(v.plaats, (TVensterPlaats{212, 34, 600, 700}));
}

TEST(VensterPositie, SchrijfFoutWordtGemeld) {
  test::ScopedFakePresenter melding;
  // The path cannot be written, so the save must report exactly one message with help context 205.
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
  // A tree width of 0 stays 0 after the calculation, so a form without a tree keeps none.
  zonderBoom.StandaardBoomWijdte = 0;
  BerekenSchermMaten(zonderBoom, 640, 480, 120);
  EXPECT_EQ(zonderBoom.StandaardBoomWijdte, 0);
  // With default metrics, a requested width of 500 comes back as 660 while the height 900 is kept.
  EXPECT_EQ(SubFormMaat(TSchermMaten{}, 500, 900).Breedte, 660);
  EXPECT_EQ(SubFormMaat(TSchermMaten{}, 500, 900).Hoogte, 900);
}

TEST(SchermMaten, WaarschuwingBijTeSmalScherm) {
  test::ScopedFakePresenter melding;
  // The global metrics are saved and put back so later tests see them as before this check.
  TSchermMaten oud = SchermMaten();
  ControleerScherm(800, 600, 120);
  SchermMaten() = oud;
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst.rfind("Uw computer is ingesteld op een schermresolutie\r\n", 0), 0u);
  EXPECT_EQ(melding->getoond[0].soort, TMsgDlgType::mtWarning);
}

TEST(KleurSchemas, RijenPerBeeldscherm) {
  TKleurPalet r{};
  ASSERT_TRUE(KleurSchema('R', true, r));
  EXPECT_EQ(r.Achtergrond, 0xE8FFE8);
  EXPECT_EQ(r.Selectie, 0xC0DCC0);
  ASSERT_TRUE(KleurSchema('C', true, r));
  EXPECT_EQ(r.Balk, 0x708070);
  EXPECT_EQ(r.Kop, 0x650000);
  ASSERT_TRUE(KleurSchema('Z', false, r));
  EXPECT_EQ(r.Tekst, 0xFFFFFF);
  // These letters have no scheme without the flag, and Q has none either way; a false return means
  // no scheme for that letter.
  for (char c : {'A', 'B', 'C', 'E', 'T', 'Q'}) EXPECT_FALSE(KleurSchema(c, false, r)) << c;
  EXPECT_FALSE(KleurSchema('Q', true, r));
  ASSERT_TRUE(KleurSchema('S', false, r));
  EXPECT_EQ(r.MuisOver, 0xFF0000);
  EXPECT_EQ(r.Attentie, 0x0000FF);
  // Scheme S takes its background from the system window colour.
  EXPECT_EQ(r.Achtergrond, ColorToRGB(clWindow));

  ASSERT_TRUE(KleurSchema('W', true, r));
  EXPECT_EQ(r.Tekst, 0x333333);
  EXPECT_EQ(r.MuisOver, 0xFF0000);
  // Only the listed schemes report frames: W and Z do, G does not.
  EXPECT_TRUE(SchemaMetKaders('W') && SchemaMetKaders('Z') && !SchemaMetKaders('G'));
}

TEST(SchermMaten, LettergrootteNaarBreedte) {
  // At the Arial 96 ppi reference the size is unchanged.
  EXPECT_EQ(CalcFontSize(9, "Arial", 96), 9);
  // A font wider than the reference gets a smaller size, never below 1.
  const int breed = CalcFontSize(12, "Courier New", 120);
  EXPECT_GE(breed, 1);
  EXPECT_LE(breed, 12);
  // The same font and size give the same result on repeated calls.
  EXPECT_EQ(GeefFontGrootte(9, "Arial"), GeefFontGrootte(9, "Arial"));
}
