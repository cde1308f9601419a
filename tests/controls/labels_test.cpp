/*
 * Widget tests for the label controls. They cover styles, alignment anchors, hyperlinks and
 * caption codes of TNewLabel, the typed values and drawing of TCalcLabel, multi-line TVynEtiket,
 * the TVynLijn total line, and the alignment of lines and calculated labels under a column grid.
 * Each test builds its controls as children of a local QWidget form, which deletes them when the
 * test ends. Some tests render a control into a QImage and inspect its pixels. ProefGrid stands in
 * for a column grid so tests can count alignment calls and force them to fail.
 */
#include "tools/controls/labels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "tools/controls/grid.h"
#include "tools/controls/palette.h"
#include "tools/controls/total_line.h"
#include "tools/paint/screen.h"

using namespace vyn;
using enum TLabelOpmaak;

namespace {

// A grid whose alignment counts its calls and can fail.
class ProefGrid : public TVynCustomGrid {
 public:
  using TVynCustomGrid::TVynCustomGrid;
  // Counts every alignment request and throws EVynFouten while gooi is set. This lets tests see
  // that Adjust reaches the grid and what a label does when alignment fails.
  void SetSizeGridGoed() override {
    ++keer;
    if (gooi) throw EVynFouten("uitlijnen mislukt");
  }
  bool gooi = false;
  int keer = 0;
};

// A new label starts as loNormaal at 9 points. loGroteKop then gives 11 points bold, matching
// LabelFontGrootte(loGroteKop, 9, 8), with the heading colour of the default palette.
TEST(NewLabel, StylesSetFontSizeAndColour) {
  QWidget form;
  auto* l = new TNewLabel("Naam", &form);
  EXPECT_EQ(l->LabelOpmaak(), loNormaal);
  EXPECT_EQ(l->FontNaam(), "Arial");
  EXPECT_EQ(l->font().pointSize(), 9);
  l->SetLabelOpmaak(loGroteKop);
  EXPECT_EQ(l->font().pointSize(), 11);
  EXPECT_TRUE(l->font().bold());
  EXPECT_EQ(l->FontKleur(), TKleurPalet{}.Kop);
  EXPECT_TRUE(l->Transparent());
  // ZetOpmaak picks the font name by style and size as LabelFontNaam does, so the same style gives
  // a different family at 8 points.
  l->ZetOpmaak(loGetal, 9, "Arial");
  EXPECT_EQ(l->FontNaam(), "Courier New");
  l->ZetOpmaak(loGetal, 8, "Arial");
  EXPECT_EQ(l->FontNaam(), "MS Sans Serif");
  // Qt's substitution table must map the 8-point family name to one particular installed family.
  EXPECT_EQ(QFont::substitute("MS Sans Serif").toLower(), "liberation sans");
  l->SetLabelOpmaak(loAlarm);
  EXPECT_FALSE(l->Transparent());
  EXPECT_EQ(l->Color(), clRed);
  EXPECT_EQ(l->FontKleur(), clWhite);
  EXPECT_TRUE(l->font().bold());
  l->SetLabelOpmaak(loInfo);
  EXPECT_TRUE(l->Transparent());
  EXPECT_TRUE(l->font().italic());
  // Counts OnChangeLabelOpmaak calls, which fire only when the style actually changes.
  int gemeld = 0;
  l->OnChangeLabelOpmaak = [&] { ++gemeld; };
  l->SetLabelOpmaak(loSubKop);
  l->SetLabelOpmaak(loSubKop);  // the same style does nothing
  EXPECT_EQ(gemeld, 1);
}

// A style change resizes the label. Right-justified labels keep their right edge (Eind), centred
// labels keep their centre and left-aligned labels keep x.
TEST(NewLabel, AStyleKeepsTheAnchorOfTheAlignment) {
  QWidget form;
  auto* rechts = new TNewLabel("Totaal schenkingen", &form);
  rechts->SetAlignment(TAlignment::taRightJustify);
  rechts->move(100, 10);
  const int eind = rechts->Eind();
  const int breed = rechts->width();
  rechts->SetLabelOpmaak(loGroteKop);
  EXPECT_GT(rechts->width(), breed);
  EXPECT_EQ(rechts->Eind(), eind);

  auto* midden = new TNewLabel("Totaal schenkingen", &form);
  midden->SetAlignment(TAlignment::taCenter);
  midden->move(100, 40);
  const int centrum = midden->x() + midden->width() / 2;
  midden->SetLabelOpmaak(loGroteKop);
  // A tolerance of 1 pixel because width / 2 drops the odd pixel before and after the resize.
  EXPECT_NEAR(midden->x() + midden->width() / 2, centrum, 1);

  auto* links = new TNewLabel("Totaal schenkingen", &form);
  links->move(100, 70);
  links->SetLabelOpmaak(loGroteKop);
  EXPECT_EQ(links->x(), 100);
  // SetEind moves the label so that its right edge lands on 300.
  links->SetEind(300);
  EXPECT_EQ(links->Eind(), 300);
}

// Turning off colour changes resets the style to loGeen. Later styles are refused except loCustom,
// and the font stays 9 points, not bold.
TEST(NewLabel, WithoutChangeColorsNothingChanges) {
  QWidget form;
  auto* l = new TNewLabel("Naam", &form);
  l->SetCanChangeColors(false);
  EXPECT_EQ(l->LabelOpmaak(), loGeen);
  l->SetLabelOpmaak(loGroteKop);
  EXPECT_EQ(l->LabelOpmaak(), loGeen);
  EXPECT_EQ(l->font().pointSize(), 9);
  EXPECT_FALSE(l->font().bold());
  l->SetLabelOpmaak(loCustom);
  EXPECT_EQ(l->LabelOpmaak(), loCustom);
}

// A plain label sends clicks to OnClick. Once SetHyperlink is called, the style becomes loHtml in
// link colour and a click hands the link text to OnHyperlink instead, so klikken stays at 1.
TEST(NewLabel, HyperlinkClickAndHover) {
  QWidget form;
  form.resize(200, 100);
  auto* l = new TNewLabel("Zie ook", &form);
  std::string gekozen;
  int klikken = 0;
  l->OnHyperlink = [&](const std::string& t) { gekozen = t; };
  l->OnClick = [&] { ++klikken; };
  QTest::mouseClick(l, Qt::LeftButton);
  EXPECT_EQ(klikken, 1);
  l->SetHyperlink("\\Personalia");
  EXPECT_EQ(l->LabelOpmaak(), loHtml);
  EXPECT_EQ(l->FontKleur(), TKleurPalet{}.Link);
  QTest::mouseClick(l, Qt::LeftButton);
  EXPECT_EQ(gekozen, "\\Personalia");
  EXPECT_EQ(klikken, 1);

  // Enter and Leave are sent directly through sendEvent, which delivers them synchronously, so the
  // hover state can be checked at once.
  QEnterEvent binnen(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(l, &binnen);
  EXPECT_TRUE(l->HotTrack);
  EXPECT_EQ(l->FontKleur(), l->MouseOverColor);
  // While hovered, the label shows MouseOverColor and underlines. Leave restores the link colour
  // without underline.
  EXPECT_TRUE(l->font().underline());
  QEvent buiten(QEvent::Leave);
  QApplication::sendEvent(l, &buiten);
  EXPECT_EQ(l->FontKleur(), TKleurPalet{}.Link);
  EXPECT_FALSE(l->font().underline());
}

TEST(NewLabel, CodesInTheCaptionAreReplaced) {
  QWidget form;
  auto* l = new TNewLabel("Schenkingen ###+", &form);
  IVynCodeTeksten* c = l;
  // Through the IVynCodeTeksten interface the replacer gets the caption, keeps its first 12
  // characters "Schenkingen " and appends. Both Caption and the visible text are updated.
  c->VervangCodes([](const std::string& s) { return s.substr(0, 12) + "2021"; });
  EXPECT_EQ(l->Caption(), "Schenkingen 2021");
  EXPECT_EQ(l->text(), "Schenkingen 2021");
}

// A calculated label starts as a right-justified number label in the number font, not auto-sized.
// A text kind switches AutoSize on and a numeric kind switches it off again.
TEST(CalcLabel, ShowsValuesOfItsKind) {
  QWidget form;
  auto* l = new TCalcLabel(&form);
  EXPECT_EQ(l->LabelOpmaak(), loGetal);
  EXPECT_EQ(l->Alignment(), TAlignment::taRightJustify);
  EXPECT_EQ(l->FontNaam(), "Courier New");
  EXPECT_EQ(l->ControlSoort(), TControlSoort::csCalcLabel);
  EXPECT_FALSE(l->AutoSize());
  l->SetHetType(TvalType::valTekst);
  EXPECT_TRUE(l->AutoSize());
  l->SetHetType(TvalType::valPosInt);
  EXPECT_FALSE(l->AutoSize());
  // After SetMaxLength(9), OpgeslagenLengte reads 0 while MaxLength reads 9. After 5 both read 5.
  // The length goes back to 9 so values below format 12 places wide, as in CalcLabelTekst.
  l->SetMaxLength(9);
  EXPECT_EQ(l->OpgeslagenLengte(), 0);
  EXPECT_EQ(l->MaxLength(), 9);
  l->SetMaxLength(5);
  EXPECT_EQ(l->OpgeslagenLengte(), 5);
  l->SetMaxLength(9);

  TWaardeRec rec;
  rec.Soort = TvalType::valInt;
  rec.IntWaarde = 1234567;
  // Setting the value through IDataControl gives the same caption as ZetWaarde.
  IDataControl* dc = l;
  dc->SetWaarde(rec);
  EXPECT_EQ(l->Caption(), "   1.234.567");
  l->SetValutaDisp(TValutaDisp::vdNormaal);
  // The value is set again after the display change so that the caption carries the currency sign.
  l->ZetWaarde(rec);
  EXPECT_EQ(l->Caption(), "e   1.234.567");
  // The reported currency string depends on the display mode. Under vdNormaal it stays the default
  // sign, under vdSpeciaal it is the normalised " EUR ", and under vdGeen it is empty.
  l->SetValutaStr(" EUR ");
  EXPECT_EQ(l->ValutaStr(), "e");
  l->SetValutaDisp(TValutaDisp::vdSpeciaal);
  EXPECT_EQ(l->ValutaStr(), "EUR");
  l->SetValutaDisp(TValutaDisp::vdGeen);
  EXPECT_EQ(l->ValutaStr(), "");

  rec.Soort = TvalType::valExt;
  // A kind that does not fit throws EvalFout and leaves the previous caption on screen.
  EXPECT_THROW(l->ZetWaarde(rec), EvalFout);
  EXPECT_EQ(l->Caption(), "e   1.234.567");
}

TEST(CalcLabel, DrawsNumbersRightAlignedWithTheSignLeft) {
  QWidget form;
  form.resize(200, 40);
  auto* l = new TCalcLabel(&form);
  l->SetHetType(TvalType::valPosInt);
  l->SetValutaDisp(TValutaDisp::vdNormaal);
  l->setGeometry(0, 0, 150, 16);
  TWaardeRec rec;
  rec.Soort = TvalType::valInt;
  rec.IntWaarde = 42;
  l->ZetWaarde(rec);
  QImage beeld(l->size(), QImage::Format_RGB32);
  beeld.fill(Qt::white);
  l->render(&beeld);
  // Tells whether any pixel in columns x0 to x1 - 1 is darker than mid grey, which counts as ink.
  auto inkt = [&](int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < beeld.height(); ++y)
        if (qGray(beeld.pixel(x, y)) < 128) return true;
    return false;
  };
  // With the label 150 wide, the currency sign sits at the left edge, and 42 is drawn against the
  // right edge with blank space between.
  EXPECT_TRUE(inkt(0, 14));      // the sign at the left edge
  EXPECT_FALSE(inkt(20, 110));   // blank between sign and number
  EXPECT_TRUE(inkt(120, 150));   // the number at the right
}

TEST(Etiket, LinesWithTheirGap) {
  QWidget form;
  // Three lines at the default 9 points get a gap of 3, as EtiketTussenruimte(9, 2) gives. The
  // height is three line heights plus two gaps and the width is that of the widest line.
  auto* e = new TVynEtiket(&form);
  e->SetLines({"Eerste regel", "Tweede", "Derde"});
  EXPECT_EQ(e->Tussenruimte(), 3);
  const int rh = e->RegelHoogte();
  EXPECT_GT(rh, 0);
  EXPECT_EQ(e->height(), 3 * rh + 2 * 3);
  EXPECT_EQ(e->width(), MaxTekstPixels(e->Lines(), e->font()));
  // At 18 points the gap becomes 8 and each line grows, so the height is recomputed from both.
  e->ZetOpmaak(loNormaal, 18, "Arial");
  EXPECT_EQ(e->Tussenruimte(), 8);
  EXPECT_EQ(e->height(), 3 * e->RegelHoogte() + 2 * 8);
  EXPECT_GT(e->RegelHoogte(), rh);

  // A right-aligned label keeps its right edge when its lines widen.
  e->SetAlignment(TAlignment::taRightJustify);
  // Places the right edge at 300, which SetLines must keep while the widest line grows.
  e->move(300 - e->width(), 0);
  e->SetLines({"Een veel langere eerste regel", "Twee"});
  EXPECT_EQ(e->Eind(), 300);
  EXPECT_EQ(e->height(), 2 * e->RegelHoogte() + 8);

  // Code replacement runs over each line separately, so the second line becomes "Twee!".
  e->VervangCodes([](const std::string& s) { return s + "!"; });
  EXPECT_EQ(e->Lines()[1], "Twee!");
  EXPECT_FALSE(e->BestFit());
  EXPECT_EQ(e->TekstHoogte(), 0);
}

// The line is 7 pixels high, or 8 when vet, one row for each stroke row of LijnStrepen.
TEST(TotaalLijn, HeightFollowsVet) {
  TVynLijn lijn;
  EXPECT_EQ(lijn.height(), 7);
  lijn.SetVet(true);
  EXPECT_EQ(lijn.height(), 8);
  lijn.SetVet(false);
  EXPECT_EQ(lijn.height(), 7);
}

// Renders a 40 by 7 line of one style onto white, so any black pixel comes from a stroke.
QImage TekenLijnBeeld(TStreepStyle stijl) {
  TVynLijn lijn;
  lijn.setGeometry(0, 0, 40, 7);
  lijn.SetStyle(stijl);
  QImage beeld(40, 7, QImage::Format_RGB32);
  beeld.fill(Qt::white);
  lijn.render(&beeld, QPoint(), QRegion(), QWidget::RenderFlags());  // the line only, no window background
  return beeld;
}

TEST(TotaalLijn, PixelsOfTheLineAndItsSign) {
  // Only row 3 from x 12 onward is black, matching the single stroke {12, 3, 40, 3} of
  // LijnStrepen.
  const QImage geen = TekenLijnBeeld(TStreepStyle::ssGeen);
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 7; ++y) {
      const bool zwart = geen.pixel(x, y) == qRgb(0, 0, 0);
      EXPECT_EQ(zwart, y == 3 && x >= 12) << x << "," << y;
    }
  const QImage plus = TekenLijnBeeld(TStreepStyle::ssPlus);
  // The plus sign is a 7-pixel cross on row 3 and column 3. Pixel 7 on that row and the corner
  // stay white, so the sign and line do not touch there.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(plus.pixel(i, 3), qRgb(0, 0, 0)) << i;
    EXPECT_EQ(plus.pixel(3, i), qRgb(0, 0, 0)) << i;
  }
  EXPECT_EQ(plus.pixel(7, 3), qRgb(255, 255, 255));
  EXPECT_EQ(plus.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(UitlijnenOnderGrid, SnapClampAndFailure) {
  QWidget form;
  auto* grid = new ProefGrid(&form);
  grid->SetKolomCount(3);
  grid->setGeometry(10, 10, 200, 50);  // bottom edge at 60

  // Tops 10 below the grid bottom of 60 snap to it when adjust is set, and an unset column number
  // of -1 is raised to 0.
  auto* dichtbij = new TVynLijn(&form);
  dichtbij->move(10, 70);
  dichtbij->SetKolomGrid(grid);
  dichtbij->SetAdjust(true);
  EXPECT_EQ(dichtbij->y(), 60);
  EXPECT_EQ(dichtbij->KolomNr(), 0);  // -1 becomes 0
  // At 30 below the bottom the top stays. Column 7 is lowered to 2, the last of the grid's 3
  // columns.
  auto* ver = new TVynLijn(&form);
  ver->move(10, 90);
  ver->SetKolomGrid(grid);
  ver->SetKolomNr(7);
  ver->Adjust();
  EXPECT_EQ(ver->y(), 90);
  EXPECT_EQ(ver->KolomNr(), 2);

  auto* label = new TCalcLabel(&form);
  label->SetKolomGrid(grid);
  // A calculated label clamps its column the same way, asks the grid to align exactly once, and
  // clears its adjust flag afterwards.
  label->SetKolomNr(5);
  const int voor = grid->keer;
  label->Adjust();
  EXPECT_EQ(label->KolomNr(), 2);
  EXPECT_EQ(grid->keer, voor + 1);
  EXPECT_FALSE(label->GetAdjust());

  // While the grid throws, Adjust lets no exception out. Label and line drop the grid instead and
  // fall back to column -1.
  grid->gooi = true;
  label->Adjust();
  EXPECT_EQ(label->KolomGrid(), nullptr);
  EXPECT_EQ(label->KolomNr(), -1);
  ver->Adjust();
  EXPECT_EQ(ver->KolomGrid(), nullptr);
  EXPECT_EQ(ver->KolomNr(), -1);

  // A destroyed grid frees the labels and lines that name it.
  grid->gooi = false;
  auto* label2 = new TCalcLabel(&form);
  label2->SetKolomGrid(grid);
  label2->SetKolomNr(1);
  // Deleting a child removes it from its Qt parent, so the form does not delete the grid a second
  // time.
  delete grid;
  EXPECT_EQ(label2->KolomGrid(), nullptr);
  EXPECT_EQ(label2->KolomNr(), -1);
  EXPECT_EQ(dichtbij->KolomGrid(), nullptr);
  EXPECT_EQ(dichtbij->KolomNr(), -1);
  label2->Adjust();  // free: nothing happens
}

// Lays out one control of each kind and saves the form as screens/labels.png. Only the save is
// checked.
TEST(Labels, Picture) {
  QWidget form;
  form.resize(360, 200);
  form.setAutoFillBackground(true);
  auto* kop = new TNewLabel("Schenkingen 2021", &form);
  kop->move(8, 8);
  kop->SetLabelOpmaak(loGroteKop);
  auto* gewoon = new TNewLabel("Naam ontvanger", &form);
  gewoon->move(8, 40);
  auto* alarm = new TNewLabel("Let op: aangifte niet compleet", &form);
  alarm->move(8, 60);
  alarm->SetLabelOpmaak(loAlarm);
  auto* bedrag = new TCalcLabel(&form);
  bedrag->SetHetType(TvalType::valPosInt);
  bedrag->SetValutaDisp(TValutaDisp::vdNormaal);
  bedrag->setGeometry(200, 100, 120, 16);
  TWaardeRec rec;
  rec.Soort = TvalType::valInt;
  rec.IntWaarde = 1234567;
  bedrag->ZetWaarde(rec);
  auto* lijn = new TVynLijn(&form);
  lijn->setGeometry(200, 120, 120, 7);
  auto* etiket = new TVynEtiket(&form);
  etiket->move(8, 120);
  etiket->SetLines({"Meerdere regels", "met eigen regelafstand", "derde regel"});
  QDir().mkpath("screens");
  EXPECT_TRUE(form.grab().save("screens/labels.png"));
}

}  // namespace
