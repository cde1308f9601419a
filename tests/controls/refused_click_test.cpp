// A click while the current cell holds a text it refuses, with the real
// warning box: on another cell of the same grid, or in another grid. The
// warning comes, the cursor stays on the refused cell, and what is typed next
// lands there alone; the clicked cell keeps its value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <string>

#include "controls/grid_form_fixture.h"
#include "support/modal_presenter.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/buttons.h"
#include "tools/controls/kolom_grid.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

using enum TvalType;

class GeweigerdeKlik : public test::GridFormTest {
 protected:
  GeweigerdeKlik() : datums(new TKolomGrid(&scherm)), naam(new TKolomGrid(&scherm)) {
    datums->SetRijCount(2);
    datums->SetRijCountShow(2);
    datums->Kolom(0).SetValidatie(valDatumEE);
    datums->Loaded();
    naam->Kolom(0).SetValidatie(valTekst);
    naam->Loaded();
    laag->addWidget(datums);
    laag->addWidget(naam);
    KoppelCelTekst(form.lijst, 0, 0, *datums, TTekstVar(datum1, 8));
    KoppelCelTekst(form.lijst, 0, 1, *datums, TTekstVar(datum2, 8));
    KoppelCelTekst(form.lijst, 0, 0, *naam, TTekstVar(achternaam, 40));
    scherm.show();
    QApplication::setActiveWindow(&scherm);
    form.lijst.ToonAlleWaarden();
    Verwerk();
  }
  // A click on a cell (rij without fixed rows) as the mouse makes it: through
  // the window, which moves the focus first and opens a menu on a right click.
  void Klik(TKolomGrid* g, Integer rij, Qt::MouseButton knop = Qt::LeftButton) {
    if (!QApplication::activeWindow()) QApplication::setActiveWindow(&scherm);
    const TRect r = g->CellRect(0, rij + g->FixedRows());
    const QPoint p = g->viewport()->mapTo(&scherm, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    QTest::mouseClick(scherm.windowHandle(), knop, {}, p);
    Verwerk();
  }
  void Typ(const char* tekst) {
    if (!QApplication::activeWindow()) QApplication::setActiveWindow(&scherm);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), tekst);
    Verwerk();
  }
  void Toets(Qt::Key k) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), k);
    Verwerk();
  }
  // The first date cell, entered from the widget before it, with a date that
  // does not exist begun in its editor: the next move out of it is refused.
  void BeginOngeldigeDatum() {
    form.lijst.ToonAlleWaarden();
    voor->setFocus();
    Verwerk();
    Klik(datums, 0);
    ASSERT_EQ(QApplication::focusWidget(), datums->InplaceEditor());
    Typ("1");
  }

  std::string datum1 = "15051990";
  std::string datum2 = "20061995";
  std::string achternaam = "Jansen";
  TKolomGrid* datums;
  TKolomGrid* naam;
};

TEST_F(GeweigerdeKlik, WhatIsTypedAfterTheWarningLandsInTheRefusedCellOnly) {
  const struct {
    const char* naam;
    TKolomGrid* grid;
    Integer rij;
    Qt::MouseButton knop;
    const char* getoond;  // what the clicked cell keeps showing
  } kliks[] = {
      {"another cell of the same grid", datums, 1, Qt::LeftButton, "20/06/1995"},
      {"another grid", naam, 0, Qt::LeftButton, "Jansen"},
      {"another grid with the right button", naam, 0, Qt::RightButton, "Jansen"},
  };
  // A menu that opens is noted and closed (its loop would wait for the user).
  int menus = 0;
  QTimer sluitMenu;
  QObject::connect(&sluitMenu, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activePopupWidget()) {
      ++menus;
      m->close();
    }
  });
  sluitMenu.start(10);
  for (const auto& sluiting : test::Sluitingen) {
    for (const auto& k : kliks) {
      SCOPED_TRACE(std::string("a click on ") + k.naam + ", the warning closed with " + sluiting.naam);
      datum1 = "15051990";
      datum2 = "20061995";
      achternaam = "Jansen";
      menus = 0;
      ASSERT_NO_FATAL_FAILURE(BeginOngeldigeDatum());
      {
        test::ScopedModalePresenter doos;
        doos->SluitMet(sluiting);
        Klik(k.grid, k.rij, k.knop);
        ASSERT_FALSE(doos->getoond.empty());
        EXPECT_EQ(doos->getoond.size(), 1u);
        EXPECT_NE(doos->getoond[0].find("niet-bestaande datum"), std::string::npos) << doos->getoond[0];
      }
      if (!QApplication::activeWindow()) QApplication::setActiveWindow(&scherm);
      Verwerk();
      EXPECT_EQ(QApplication::focusWidget(), datums->InplaceEditor());
      EXPECT_EQ(datums->Row(), 0);
      EXPECT_EQ(Trim(k.grid->HaalCelTekst(0, k.rij)), k.getoond);
      EXPECT_EQ(menus, 0);

      datums->InplaceEditor()->selectAll();
      Typ("01062021");
      Toets(Qt::Key_Return);
      EXPECT_EQ(datum1, "01062021");
      EXPECT_EQ(datum2, "20061995");
      EXPECT_EQ(achternaam, "Jansen");
      EXPECT_EQ(Trim(naam->HaalCelTekst(0, 0)), "Jansen");
    }
  }
}

// A button clicked while the warning is up: the click is void, and the button
// is drawn released afterwards, whether its mouse-up came after the box or the
// box took it (as on X).
TEST_F(GeweigerdeKlik, AButtonClickedDuringTheWarningIsVoidAndDrawnReleased) {
  auto* knop = new TVynButton(QStringLiteral("Toelichting"), &scherm);
  laag->addWidget(knop);
  int geklikt = 0;
  QObject::connect(knop, &QPushButton::clicked, [&] { ++geklikt; });
  scherm.show();
  Verwerk();
  for (const auto& sluiting : test::Sluitingen) {
    for (const bool metLoslaten : {true, false}) {
      SCOPED_TRACE(std::string("the warning closed with ") + sluiting.naam +
                   (metLoslaten ? ", the mouse-up after it" : ", the mouse-up taken by the box"));
      datum1 = "15051990";
      ASSERT_NO_FATAL_FAILURE(BeginOngeldigeDatum());
      geklikt = 0;
      {
        test::ScopedModalePresenter doos;
        doos->SluitMet(sluiting);
        if (!QApplication::activeWindow()) QApplication::setActiveWindow(&scherm);
        const QPoint p = knop->mapTo(&scherm, knop->rect().center());
        QTest::mousePress(scherm.windowHandle(), Qt::LeftButton, {}, p);
        Verwerk();
        ASSERT_EQ(doos->getoond.size(), 1u);
        if (metLoslaten) QTest::mouseRelease(scherm.windowHandle(), Qt::LeftButton, {}, p);
        Verwerk();
      }
      if (!QApplication::activeWindow()) QApplication::setActiveWindow(&scherm);
      Verwerk();
      EXPECT_FALSE(knop->isDown());
      EXPECT_EQ(geklikt, 0);
      EXPECT_EQ(QApplication::focusWidget(), datums->InplaceEditor());
      datums->InplaceEditor()->selectAll();
      Typ("01062021");
      Toets(Qt::Key_Return);
      EXPECT_EQ(datum1, "01062021");
      // The next click on it is a click.
      const QPoint p = knop->mapTo(&scherm, knop->rect().center());
      QTest::mouseClick(scherm.windowHandle(), Qt::LeftButton, {}, p);
      Verwerk();
      EXPECT_EQ(geklikt, 1);
      EXPECT_FALSE(knop->isDown());
    }
  }
}

}  // namespace
}  // namespace vyn
