#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "tools/controls/check_box.h"
#include "tools/controls/graph_controls.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/palette.h"
#include "tools/controls/panel.h"
#include "tools/controls/theming.h"
#include "tools/controls/total_line.h"
#include "tools/forms/colour_schemes.h"

using namespace vyn;

namespace {

QFont Font(const char* naam, int grootte, bool vet = false) {
  QFont f(naam, grootte);
  f.setBold(vet);
  return f;
}

TColor Tekst(QWidget* w) { return QColorNaarKleur(w->palette().color(QPalette::WindowText)); }

// A page with one control of each treatment, themed in scheme Z.
class Thema : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(KleurSchema('Z', true, z)); }
  TKleurPalet z{};
};

}  // namespace

TEST_F(Thema, ElkControlNaarZijnSoort) {
  QWidget pagina;
  // A page in the scheme's background, as the main form gives it.
  QPalette achter = pagina.palette();
  achter.setColor(QPalette::Window, KleurNaarQColor(z.Achtergrond));
  pagina.setPalette(achter);
  pagina.setAutoFillBackground(true);
  auto* vinkje = new TVynCheckBox(&pagina);
  vinkje->SetStaatOpVynVlak(true);
  auto* grid = new TKolomGrid(&pagina);
  auto* vet = new QPushButton("Ok", &pagina);
  vet->setFont(Font("Times", 12, true));
  auto* groot = new QPushButton("Groot", &pagina);
  groot->setFont(Font("Times", 14));
  auto* klein = new QPushButton("Klein", &pagina);
  klein->setFont(Font("Times", 7));
  auto* groep = new QGroupBox(&pagina);
  auto* inGroep = new QCheckBox("Binnen", groep);
  auto* label = new QLabel("Qt", &pagina);
  label->setFont(Font("Times", 14));
  auto* vlak = new TVynVlak(&pagina);
  vlak->AutoColor = false;
  vlak->SetColor(0x123456);
  auto* paneel = new TPanel(&pagina);
  auto* lijn = new TVynLijn(paneel);
  auto* knop = new TSpecBtn(paneel);
  auto* vast = new TSpecBtn(paneel);
  vast->CanChangeColors = false;
  vast->SetTextColor(0x010101);

  PasOpmaakToeOpKinderen(&pagina, TOpmaak{10, "Arial", 'Z', {}, z});

  EXPECT_EQ(vinkje->font().family(), "Arial");
  EXPECT_EQ(vinkje->font().pointSize(), 10);
  // Scheme Z's light text cannot be read on the light shaded area: black there.
  EXPECT_EQ(Tekst(vinkje), clBlack);
  EXPECT_EQ(QColorNaarKleur(vinkje->palette().color(QPalette::Window)), KleurVlak);
  // The grid keeps its own sizes; on the dark schemes its cells are black.
  EXPECT_EQ(grid->font().pointSize(), 9);
  EXPECT_EQ(grid->FixedFont().pointSize(), 8);
  EXPECT_EQ(grid->FixedFont().family(), "Arial");
  EXPECT_EQ(grid->Color(), clBlack);
  EXPECT_EQ(grid->BorderColor(), 0x808080u);
  // Push buttons: bold one size down, others never larger.
  EXPECT_EQ(vet->font().pointSize(), 9);
  EXPECT_EQ(groot->font().pointSize(), 10);
  EXPECT_EQ(klein->font().pointSize(), 7);
  EXPECT_EQ(klein->font().family(), "Arial");
  // Group boxes are walked into; a plain label stays as it is.
  EXPECT_EQ(inGroep->font().pointSize(), 10);
  EXPECT_EQ(Tekst(inGroep), z.Tekst);
  EXPECT_EQ(label->font().pointSize(), 14);
  EXPECT_EQ(vlak->Color(), 0x123456u);
  // Panels are walked into; special buttons follow the palette only when allowed.
  EXPECT_EQ(lijn->Color(), z.Tekst);
  EXPECT_EQ(knop->Buttoncolor(), z.Knop);
  EXPECT_EQ(knop->TextColor(), z.Tekst);
  EXPECT_EQ(vast->TextColor(), 0x010101u);

  // A light scheme gives white cells.
  PasOpmaakToeOpKinderen(&pagina, TOpmaak{10, "Arial", 'C', {}, z});
  EXPECT_EQ(grid->Color(), clWhite);
}

TEST_F(Thema, HyperlinkLabelsNaarDeInhoudsopgave) {
  QWidget pagina;
  auto* link = new TNewLabel(&pagina);
  link->SetCaption("Naar gegevens");
  link->SetHyperlink("\\Personalia");
  auto* gewoon = new TNewLabel(&pagina);
  gewoon->SetCaption("Tekst");
  std::string gekozen;
  PasOpmaakToeOpKinderen(&pagina, TOpmaak{11, "Courier New", 'C', [&](const std::string& t) { gekozen = t; }, z});
  EXPECT_EQ(link->OpmaakGrootte(), 11);
  EXPECT_EQ(gewoon->OpmaakGrootte(), 11);
  ASSERT_TRUE(link->OnHyperlink);
  link->Click();
  EXPECT_EQ(gekozen, "\\Personalia");
  EXPECT_FALSE(gewoon->OnHyperlink);
}

// What lies behind a control: the nearest control that paints its own
// background, a transparent label passed over.
TEST_F(Thema, KleurAchterNeemtDeEersteEigenAchtergrond) {
  QWidget pagina;
  QPalette achter = pagina.palette();
  achter.setColor(QPalette::Window, KleurNaarQColor(0x101010));
  pagina.setPalette(achter);
  pagina.setAutoFillBackground(true);

  auto* dicht = new TNewLabel(&pagina);
  dicht->SetTransparent(false);
  dicht->SetColor(0x202020);
  auto* doorzichtig = new TNewLabel(&pagina);
  auto* vlak = new TVynVlak(&pagina);
  vlak->AutoColor = false;
  vlak->SetColor(0x303030);
  auto* opVlak = new QLabel("Op het vlak", vlak);
  auto* labelOpVlak = new TNewLabel(vlak);
  auto* paneel = new TPanel(&pagina);
  paneel->SetColor(0x404040);
  auto* opPaneel = new QCheckBox("Op het paneel", paneel);
  auto* systeemKleur = new TNewLabel(&pagina);
  systeemKleur->SetTransparent(false);
  systeemKleur->SetColor(clBtnFace);

  const struct {
    const char* wat;
    QWidget* w;
    TColor verwacht;
  } gevallen[] = {
      {"dicht label", dicht, 0x202020},
      {"doorzichtig label: de pagina", doorzichtig, 0x101010},
      {"vlak", vlak, 0x303030},
      {"Qt-label op het vlak", opVlak, 0x303030},
      {"doorzichtig label op het vlak", labelOpVlak, 0x303030},
      {"vinkje op het paneel", opPaneel, 0x404040},
      {"systeemkleur als RGB", systeemKleur, ColorToRGB(clBtnFace)},
  };
  for (const auto& g : gevallen) EXPECT_EQ(KleurAchter(g.w), g.verwacht) << g.wat;
}
