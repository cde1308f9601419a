// The main window made as small as it lets itself be made: every page of every
// screen still shows each of its controls whole, inside the page area and
// inside every control that holds it (a group, a radio group, the page).
#include <QLayout>
#include <QStackedWidget>
#include <set>
#include <string>
#include <utility>

#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "tools/controls/graph_controls.h"
#include "tools/forms/page_navigation.h"
#include "tools/forms/screen_metrics.h"
#include "tools/forms/sub_form.h"

namespace vyn {
namespace {

class KleinsteVenster : public test::GuiTest {
 protected:
  KleinsteVenster() { ProgrammaVersieTekst = "1.6.1"; }
};

QRect In(QWidget* w, QWidget* ten) { return QRect(w->mapTo(ten, QPoint()), w->size()); }

std::string Naam(QWidget* w) {
  const QRect g = w->geometry();
  return std::string(w->metaObject()->className()) + "#" + w->objectName().toStdString() + " (" +
         std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
         std::to_string(g.height()) + ")";
}

// The item of a layout (or of a layout inside it) that holds the widget.
QLayoutItem* ItemVan(QLayout* laag, QWidget* w) {
  if (!laag) return nullptr;
  for (int i = 0; i < laag->count(); ++i) {
    QLayoutItem* item = laag->itemAt(i);
    if (item->widget() == w) return item;
    if (QLayoutItem* binnen = ItemVan(item->layout(), w)) return binnen;
  }
  return nullptr;
}

// Each shown control of the page in front: what of it can be seen is all of it.
void ControleerPagina(TfSchMain& h, const std::string& plaats) {
  QStackedWidget* gebied = h.pSubForms;
  // The page area itself lies in the window, above the page buttons.
  const QRect vlak = In(gebied, &h);
  EXPECT_TRUE(h.rect().contains(vlak)) << plaats << ": the page area reaches " << vlak.right() << ","
                                       << vlak.bottom() << " in a window of " << h.width() << "x" << h.height();
  auto* onder = h.findChild<QWidget*>("pBottom");
  ASSERT_NE(onder, nullptr);
  EXPECT_FALSE(vlak.intersects(In(onder, &h))) << plaats;
  QWidget* scherm = gebied->currentWidget();
  ASSERT_NE(scherm, nullptr) << plaats;
  int gezien = 0;
  for (QWidget* k : scherm->findChildren<QWidget*>()) {
    if (k->isWindow() || !k->isVisible() || k->width() <= 0 || k->height() <= 0) continue;
    QRect zicht(QPoint(), gebied->size());
    for (QWidget* ouder = k->parentWidget(); ouder && ouder != gebied; ouder = ouder->parentWidget())
      zicht &= In(ouder, gebied);
    EXPECT_TRUE(zicht.contains(In(k, gebied)))
        << plaats << ": " << Naam(k) << " in " << Naam(k->parentWidget()) << " is cut off";
    // Nor given less room than its layout says it needs. A notebook's need
    // counts the pages not shown too; the page in front is checked itself.
    QLayoutItem* item = ItemVan(k->parentWidget() ? k->parentWidget()->layout() : nullptr, k);
    if (item && !qobject_cast<QStackedWidget*>(k)) {
      const QSize nodig = item->minimumSize();
      EXPECT_TRUE(k->height() >= nodig.height() && k->width() >= nodig.width())
          << plaats << ": " << Naam(k) << " is squeezed below " << nodig.width() << "x" << nodig.height();
    }
    ++gezien;
  }
  EXPECT_GT(gezien, 0) << plaats;
}

// Walked as the user walks them: from the first page with the next-page button.
TEST_F(KleinsteVenster, EveryControlOfEveryPageIsWhollyInView) {
  TfSchMain& h = Maak();
  Verwerk();
  h.resize(1, 1);
  Verwerk();
  // Not larger than the smallest size the pages are made for.
  EXPECT_LE(h.width(), 1024);
  EXPECT_LE(h.height(), 700);
  TfSchMain::GaNaarPagina(h, "\\");
  Verwerk();
  std::set<std::pair<std::string, int>> gezien;
  std::set<std::string> schermen;
  for (int stap = 0; stap < 60; ++stap) {
    TVynSubForm* sf = h.Navigatie->HuidigeSubForm;
    ASSERT_NE(sf, nullptr);
    if (!gezien.insert({sf->WeergaveNaam(), sf->HuidigePagina}).second) break;
    schermen.insert(sf->WeergaveNaam());
    ControleerPagina(h, cp::naarUtf8(sf->WeergaveNaam() + "\\" +
                                     sf->Paginas[static_cast<std::size_t>(sf->HuidigePagina)]));
    if (!h.spbVolgendePagina->isEnabled()) break;
    Klik(h.spbVolgendePagina);
    Verwerk();
  }
  EXPECT_EQ(schermen, (std::set<std::string>{"Personalia", "Schenking", "Historie"}));
  EXPECT_GE(gezien.size(), 18u);
}

// Made taller (a taller screen, or dragged), the window can be made short
// again: the height it once had is not kept as its minimum.
TEST_F(KleinsteVenster, AWindowMadeTallerCanBeMadeShortAgain) {
  TfSchMain& h = Maak();
  Verwerk();
  h.resize(h.width(), 1000);
  Verwerk();
  ASSERT_EQ(h.height(), 1000);
  h.resize(h.width(), 1);
  Verwerk();
  EXPECT_LE(h.height(), 700);
}

// A minimum height of the window's own above what the pages need (as a
// screen of large fonts gives): a page that needs more later (rows it shows
// now) still takes the window along instead of being squeezed.
TEST_F(KleinsteVenster, AWindowsOwnMinimumGivesWayToAPageThatGrows) {
  struct Terug {
    TSchermMaten maten = SchermMaten();
    ~Terug() { SchermMaten() = maten; }
  } terug;
  SchermMaten().MinHoogte = 690;
  TfSchMain& h = Maak();
  Verwerk();
  h.resize(h.width(), 1);
  Verwerk();
  EXPECT_EQ(h.height(), SchermMaten().MinHoogte);
  TVynSubForm* sf = h.Navigatie->HuidigeSubForm;
  ASSERT_NE(sf, nullptr);
  auto* nb = dynamic_cast<QWidget*>(sf)->findChild<QStackedWidget*>();
  ASSERT_NE(nb, nullptr);
  QWidget* pagina = nb->currentWidget();
  ASSERT_TRUE(pagina && pagina->layout());
  auto* erbij = new QWidget(pagina);
  erbij->setFixedHeight(300);
  pagina->layout()->addWidget(erbij);
  Verwerk();
  EXPECT_GT(h.height(), SchermMaten().MinHoogte);
  ControleerPagina(h, "Personalia met een rij erbij");
  h.resize(h.width(), 1);
  Verwerk();
  ControleerPagina(h, "Personalia met een rij erbij, weer zo klein mogelijk");
  // Gone before the metrics go back.
  hoofd->Destroy();
  hoofd.reset();
}

}  // namespace
}  // namespace vyn
