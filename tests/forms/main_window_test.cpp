/*
 * Checks the main window against the shared form code. Keys pressed anywhere are passed to the
 * current screen first. A system palette change triggers a repaint, and the window keeps a minimum
 * height. A colour scheme reaches every page and control of its own window and no other. The
 * status bar shows framework messages, and a screen follows the window's font. Venster counts
 * repaint calls and Scherm counts F2 presses, so the key and palette paths can be checked without
 * drawing. Activeer makes a window active before any keys are sent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "tools/controls/check_box.h"
#include "tools/controls/form_shell.h"
#include "tools/controls/graph_controls.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/palette.h"
#include "tools/controls/status_bar.h"
#include "tools/forms/colour_schemes.h"
#include "tools/forms/main_form.h"
#include "tools/forms/main_window.h"
#include "tools/forms/page_form.h"
#include "tools/forms/screen_metrics.h"
#include "tools/forms/sub_form.h"

using namespace vyn;

namespace {

// Counts the calls to HertekenVensters and makes KeyPreview public.
class Venster : public TVynHoofdVenster {
 public:
  int hertekend = 0;
  using TVynHoofdVenster::KeyPreview;

 protected:
  void HertekenVensters() override {
    ++hertekend;
    // The base call keeps the real repaint happening while it is counted.
    TVynHoofdVenster::HertekenVensters();
  }
};

// A named sub-form whose F2 handler only counts.
class Scherm : public TVynSubForm {
 public:
  Scherm() : TVynSubForm("Scherm") {}
  int f2 = 0;
  void ToetsF2() override { ++f2; }
};

void Activeer(QWidget* w) {
  // Both activation calls plus an event pass make sure the window is active before the test sends
  // keys to its widgets.
  w->activateWindow();
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
}

}  // namespace

TEST(HoofdVenster, ToetsenGaanEerstNaarHetHuidigeScherm) {
  Venster v;
  auto* edit = new QLineEdit(&v);
  v.setCentralWidget(edit);
  v.show();
  Activeer(&v);
  edit->setFocus();
  Scherm sf;
  // Keys now go to this screen first, even though the focus stays in the line edit.
  v.HuidigeSubForm = &sf;
  // F2 in the tree or tab set (anywhere outside the screen) is the screen's key.
  QTest::keyClick(edit, Qt::Key_F2);
  EXPECT_EQ(sf.f2, 1);
  QTest::keyClick(edit, Qt::Key_X);
  // Keys the screen does not take still reach the edit.
  EXPECT_EQ(edit->text(), "x");
  v.HuidigeSubForm = nullptr;
  QTest::keyClick(edit, Qt::Key_F2);
  // With no current screen, F2 reaches no screen.
  EXPECT_EQ(sf.f2, 1);
}

TEST(HoofdVenster, SysteemkleurenEnMinimaleHoogte) {
  Venster v;
  v.resize(900, 700);
  v.show();
  QApplication::processEvents();
  // The old palette is kept so it can be restored, leaving later tests with the default colours.
  const QPalette oud = QApplication::palette();
  QPalette p = oud;
  // Any change of the Base colour counts as a system colour change, and the window must repaint
  // after it.
  p.setColor(QPalette::Base, QColor(1, 2, 3));
  QApplication::setPalette(p);
  QApplication::processEvents();
  EXPECT_GE(v.hertekend, 1);
  QApplication::setPalette(oud);

  v.resize(900, 200);
  QApplication::processEvents();
  // The window does not go below 586 pixels high: the request for 200 is raised.
  EXPECT_EQ(v.height(), 586);
}

// The scheme over a page as the user sees it (grabbed under the build folder).
TEST(HoofdVenster, SchemaOverEenPagina) {
  Venster v;
  using Pagina = TVynFormQt<QWidget, TVynBasisForm>;
  auto* pagina = new Pagina(&v);
  v.setCentralWidget(pagina);
  auto* lay = new QVBoxLayout(pagina);
  auto* kop = new TNewLabel("Gegevens van de schenker", pagina);
  kop->SetLabelOpmaak(TLabelOpmaak::loGroteKop);
  lay->addWidget(kop);
  lay->addWidget(new TNewLabel("Naam en voorletters", pagina));
  auto* vink = new TVynCheckBox(QStringLiteral("Schenking onder voorwaarden"), pagina);
  lay->addWidget(vink);
  auto* grid = new TKolomGrid(pagina);
  lay->addWidget(grid);
  lay->addStretch();
  // Only pages listed in SubForms take on the scheme's colours. The list is emptied again at the
  // end.
  v.SubForms.push_back(pagina);
  v.resize(860, 600);
  v.show();
  QApplication::processEvents();
  // The window, its page and the check box take the palette's colours, and the grid is black under
  // this scheme.
  v.ZetKleur('Z');
  QApplication::processEvents();
  EXPECT_EQ(QColorNaarKleur(v.palette().color(QPalette::Window)), v.Palet.Achtergrond);
  EXPECT_EQ(QColorNaarKleur(pagina->palette().color(QPalette::Window)), v.Palet.Achtergrond);
  EXPECT_EQ(QColorNaarKleur(vink->palette().color(QPalette::WindowText)), v.Palet.Tekst);
  EXPECT_EQ(grid->Color(), clBlack);
  // The grab is saved in the working folder.
  v.grab().save(QStringLiteral("main_window_scheme_z.png"));
  v.ZetKleur('C');
  QApplication::processEvents();
  // The same grid turns white under scheme 'C'.
  EXPECT_EQ(grid->Color(), clWhite);
  v.grab().save(QStringLiteral("main_window_scheme_c.png"));
  v.SubForms.clear();
}

// Two main windows in schemes of their own. A scheme change in the second,
// then a new font and a label turned into a heading in the first: each window
// keeps drawing in its own colours.
TEST(HoofdVenster, TweeVenstersElkInHunEigenSchema) {
  // Bundles one window with its page and controls. There are two of them, so each can be checked
  // against its own scheme.
  struct Geheel {
    Venster v;
    TVynFormQt<QWidget, TVynBasisForm>* pagina = nullptr;
    TNewLabel* kop = nullptr;
    TVynCheckBox* vink = nullptr;
    TSpecBtn* knop = nullptr;
  } vensters[2];
  for (Geheel& g : vensters) {
    g.pagina = new TVynFormQt<QWidget, TVynBasisForm>(&g.v);
    g.v.setCentralWidget(g.pagina);
    auto* lay = new QVBoxLayout(g.pagina);
    lay->addWidget(g.kop = new TNewLabel("Gegevens van de schenker", g.pagina));
    lay->addWidget(g.vink = new TVynCheckBox(QStringLiteral("Schenking onder voorwaarden"), g.pagina));
    lay->addWidget(g.knop = new TSpecBtn(g.pagina));
    g.v.SubForms.push_back(g.pagina);
    g.v.resize(860, 600);
    g.v.show();
  }
  QApplication::processEvents();
  Geheel& een = vensters[0];
  Geheel& twee = vensters[1];
  // Each window gets its own scheme first. The heading change and font reset afterwards touch only
  // the first window and must not pull in the second window's colours.
  een.v.ZetKleur('G');
  twee.v.ZetKleur('Z');
  QApplication::processEvents();
  een.kop->SetLabelOpmaak(TLabelOpmaak::loKleineKop);
  een.v.ZetLettertype(een.v.Lettertype, een.v.LetterGrootte);
  QApplication::processEvents();

  TKleurPalet g{}, z{};
  // The expected palettes come from KleurSchema for the same letters. The asserts stop the test if
  // a letter is not known.
  ASSERT_TRUE(KleurSchema('G', true, g));
  ASSERT_TRUE(KleurSchema('Z', true, z));
  const struct {
    Geheel& venster;
    const TKleurPalet& rij;
  } verwacht[] = {{een, g}, {twee, z}};
  for (const auto& [w, rij] : verwacht) {
    SCOPED_TRACE(&w == &een ? "een" : "twee");
    EXPECT_EQ(QColorNaarKleur(w.v.palette().color(QPalette::Window)), rij.Achtergrond);
    EXPECT_EQ(QColorNaarKleur(w.pagina->palette().color(QPalette::Window)), rij.Achtergrond);
    EXPECT_EQ(QColorNaarKleur(w.vink->palette().color(QPalette::WindowText)),
              LeesbareKleur(rij.Tekst, rij.Achtergrond));
    EXPECT_EQ(w.knop->Buttoncolor(), rij.Knop);
    EXPECT_EQ(w.knop->TextColor(), rij.Tekst);
    EXPECT_EQ(w.knop->MoveOverTextColor(), rij.MuisOver);
  }
  // After the change to a small heading, the label uses the scheme's heading colour.
  EXPECT_EQ(een.kop->FontKleur(), g.Kop);
  for (Geheel& w : vensters) w.v.SubForms.clear();
}

// The framework's message operation writes the window's status bar.
TEST(HoofdVenster, MeldingKomtInDeStatusbalk) {
  Venster v;
  auto* midden = new QWidget(&v);
  auto* laag = new QVBoxLayout(midden);
  laag->addStretch(1);
  // The status bar sits inside the central widget. ZetMelding must find it there.
  auto* balk = new TInfoBar(midden);
  balk->setFixedHeight(20);
  laag->addWidget(balk);
  v.setCentralWidget(midden);
  v.resize(600, 400);
  v.show();
  QApplication::processEvents();
  // The message goes through the framework's interface, not through the window class.
  TVynHoofdForm& kern = v;
  kern.ZetMelding("Bestand opgeslagen");
  EXPECT_EQ(balk->Melding(), "Bestand opgeslagen");
  // A message gets a bold panel as wide as the bar. An empty message shrinks the panel to zero
  // width.
  EXPECT_EQ(balk->MeldingPanel()->width(), balk->width());
  EXPECT_TRUE(balk->MeldingPanel()->font().bold());
  kern.ZetMelding("");
  EXPECT_EQ(balk->Melding(), "");
  EXPECT_EQ(balk->MeldingPanel()->width(), 0);
  // A window without a status bar takes the message without effect.
  Venster zonder;
  static_cast<TVynHoofdForm&>(zonder).ZetMelding("niets");
}

// A screen built before it stands in the window measures its texts in the
// window's font, the standard font from the start; once placed it follows the
// window's font again.
TEST(HoofdVenster, SchermenMetenInHetLettertypeVanHetVenster) {
  Venster v;
  // A new window starts in the standard font and size from SchermMaten.
  EXPECT_EQ(v.font(), QFont(cp::naarQString(SchermMaten().StandaardFont), SchermMaten().StandaardLetterGrootte));
  auto* gebied = new QStackedWidget(&v);
  v.setCentralWidget(gebied);
  {
    struct Pagina : TVynSubFormVenster {
      using TVynSubFormVenster::TVynSubFormVenster;
      using TVynSubFormVenster::ZetGrenzen;  // as InitInHost places it
    } scherm("Scherm", nullptr, &v);
    auto* label = new QLabel("Schenking", &scherm);
    // Even unplaced, the label is already measured in the window's font.
    EXPECT_EQ(label->font(), v.font());
    // Placing the screen moves it into the stacked area.
    scherm.ZetGrenzen(gebied, 660, 426);
    EXPECT_EQ(scherm.parentWidget(), gebied);
    // No explicit font is set on the screen, so it keeps inheriting.
    EXPECT_FALSE(scherm.testAttribute(Qt::WA_SetFont));
    QFont groter = v.font();
    groter.setPointSize(14);
    v.setFont(groter);
    // The window's new point size reaches the label through the placed screen.
    EXPECT_EQ(label->font().pointSize(), 14);
  }
}
