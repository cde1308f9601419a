// The typed grid's context menu on a form: which items an opened menu shows,
// the keys acting from the editor before the form's own keys, the currency,
// date, calendar and country items writing and reading back the cell, and the
// multi-cell dialog.
#include "tools/controls/kolom_popup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QContextMenuEvent>
#include <QVBoxLayout>
#include <set>

#include "controls/grid_form_fixture.h"
#include "support/fake_clock.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/calculator.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/pick_dialogs.h"
#include "tools/controls/toolkit_services.h"
#include "tools/paint/screen.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

using enum TvalType;

// Counts the keys that reach the form's key preview (an application filter, as the forms have).
struct TelPreview : QObject {
  int f5 = 0;
  // Counts every F5 press reaching the application filter, and returns false so the key still goes
  // on.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) ++f5;
    return false;
  }
};

// Fixture with one grid added to the fixture form's layout.
class KolomPopupTest : public test::GridFormTest {
 protected:
  KolomPopupTest() : grid(new TKolomGrid(&scherm)) { laag->addWidget(grid); }
  // One cell of the kind, shown, the focus before the grid.
  void Toon(TvalType soort, std::int16_t maxKars = 0) {
    grid->Kolom(0).SetValidatie(soort);
    if (maxKars) grid->Kolom(0).SetMaxKars(maxKars);
    Laad();
  }
  // Loaded comes before show; events are processed so the focus on `voor` has taken effect before
  // a test continues.
  void Laad() {
    grid->Loaded();
    scherm.show();
    QApplication::setActiveWindow(&scherm);
    voor->setFocus();
    Verwerk();
  }
  void GaGridIn() {
    QTest::keyClick(voor, Qt::Key_Tab);
    Verwerk();
  }
  QLineEdit* Editor() { return grid->InplaceEditor(); }
  // A key to the grid's editor, its window active again (a test's dialog took the activation).
  void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
    // The form is reactivated and the editor refocused only when another window holds the
    // activation; the key then goes to the focused widget, with Ctrl unless told otherwise.
    if (QApplication::activeWindow() != &scherm) {
      QApplication::setActiveWindow(&scherm);
      Editor()->setFocus(Qt::ActiveWindowFocusReason);
      Verwerk();
    }
    QTest::keyClick(QApplication::focusWidget(), k, m);
    Verwerk();
  }
  void Typ(const char* tekst) {
    QTest::keyClicks(Editor(), tekst);
    Verwerk();
  }
  // Collects the indexes of the visible menu items, 0 to PopupAantal - 1, for comparison with an
  // expected set.
  std::set<int> Zichtbaar() {
    std::set<int> s;
    for (int i = 0; i < PopupAantal; ++i)
      if (grid->KolomPopUp()->Item(i)->isVisible()) s.insert(i);
    return s;
  }
  // The fake dialog service runs handler on the dialog the action shows.
  void Dialoog(std::function<void(QDialog&)> handler) {
    // The service is kept in `dialogen` so the test can read Getoond afterwards; each call
    // replaces the previous one and its count.
    dialogen = std::make_shared<TNepDialoogDienst>(std::move(handler));
    DialoogDienst().Zet(dialogen);
  }

  TKolomGrid* grid;
  std::shared_ptr<TNepDialoogDienst> dialogen;
};

// The menu on the first column of a two-column grid: the grid's menu is its KolomPopUp, holds
// PopupAantal actions, and shows items 0 to 10, 15 and 16 for the integer column, with undo and
// paste disabled.
TEST_F(KolomPopupTest, OpenedMenuShowsTheItemsOfTheColumn) {
  grid->SetKolomCount(2);
  grid->Kolom(0).SetValidatie(valPosInt);
  grid->Kolom(1).SetValidatie(valTekst);
  grid->Kolom(1).SetMaxKars(3);
  grid->Kolom(1).SetReadonly(true);
  Laad();
  GaGridIn();
  TKolomPopUp* menu = grid->KolomPopUp();
  ASSERT_EQ(grid->PopupMenu(), menu);
  EXPECT_EQ(menu->Grid(), grid);
  EXPECT_EQ(menu->actions().size(), PopupAantal);
  EXPECT_EQ(menu->Item(piKopieer)->text(), "&Kopieer");
  EXPECT_EQ(menu->Item(piRekenmachine)->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_TRUE(menu->Item(piScheiding2)->isSeparator());

  // Opening the menu runs the open handler.
  menu->popup(grid->mapToGlobal(QPoint(5, 5)));
  Verwerk();
  EXPECT_EQ(Zichtbaar(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16}));
  EXPECT_FALSE(menu->Item(piOngedaanMaken)->isEnabled());
  EXPECT_FALSE(menu->Item(piPlak)->isEnabled());
  // The screenshot folder is made first so the save can succeed.
  QDir().mkpath("screens");
  EXPECT_TRUE(menu->grab().save("screens/kolomPopUp.png"));
  menu->hide();

  // On the read-only column every item is hidden; back on the other column they return.
  klembord->inhoud = "12";
  grid->FocusCell(1, 0, true);
  int geopend = 0;
  QObject::connect(menu, &QMenu::aboutToShow, [&] { ++geopend; });
  QContextMenuEvent rechts(QContextMenuEvent::Keyboard, QPoint(5, 5), grid->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(grid->viewport(), &rechts);
  Verwerk();
  EXPECT_TRUE(Zichtbaar().empty());
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(geopend, 0);
  grid->FocusCell(0, 0, true);
  // Back on column 0, BijOpenen restores the same items, and paste is now enabled.
  menu->BijOpenen();
  EXPECT_EQ(Zichtbaar(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16}));
  EXPECT_TRUE(menu->Item(piPlak)->isEnabled());

  // A right click in the cell's editor opens the grid's menu.
  voor->setFocus();
  Verwerk();
  GaGridIn();
  ASSERT_TRUE(Editor()->isVisible());
  // The timer hides the menu as soon as events are processed, so the test does not leave it open.
  QTimer::singleShot(0, menu, [&] { menu->hide(); });
  QContextMenuEvent inCel(QContextMenuEvent::Mouse, QPoint(3, 3), Editor()->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(Editor(), &inCel);
  // The context event in the editor opened the grid's own menu once.
  EXPECT_EQ(geopend, 1);
}

// A page holds many grids and most are never entered: the menu and its keys
// are made on entering or on the first right click, which then shows it.
TEST_F(KolomPopupTest, TheMenuIsMadeOnEnteringOrOnTheFirstRightClick) {
  // The clock is fixed on 15 March 2021 for the date key further on.
  test::ScopedFakeKlok klok(EncodeDate(2021, 3, 15));
  Toon(valPosInt);
  // Adds a further grid to the form and loads it without entering it.
  auto nieuw = [&](TvalType soort) {
    auto* g = new TKolomGrid(&scherm);
    scherm.layout()->addWidget(g);
    g->Kolom(0).SetValidatie(soort);
    g->Loaded();
    voor->setFocus();
    Verwerk();
    return g;
  };
  TKolomGrid* geklikt = nieuw(valPosInt);
  // Before any entry or right click the grid has no menu and no shortcuts.
  EXPECT_EQ(geklikt->PopupMenu(), nullptr);
  EXPECT_TRUE(geklikt->findChildren<QShortcut*>().empty());
  bool getoond = false;
  // Runs while the menu is open, records whether it is visible, then closes it.
  QTimer::singleShot(0, geklikt, [&] {
    QMenu* m = geklikt->PopupMenu();
    getoond = m && m->isVisible();
    if (m) m->hide();
  });
  QContextMenuEvent rechts(QContextMenuEvent::Mouse, QPoint(5, 5), geklikt->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(geklikt->viewport(), &rechts);
  EXPECT_TRUE(getoond);
  ASSERT_EQ(geklikt->PopupMenu(), geklikt->KolomPopUp());
  EXPECT_EQ(geklikt->KolomPopUp()->Grid(), geklikt);

  // Entered, a grid's keys act at once.
  std::string datum;
  TKolomGrid* ingegaan = nieuw(valDatum);
  KoppelCelTekst(form.lijst, 0, 0, *ingegaan, TTekstVar(datum, 6));
  form.lijst.ToonAlleWaarden();
  EXPECT_EQ(ingegaan->PopupMenu(), nullptr);
  QApplication::setActiveWindow(&scherm);  // the menu took the activation
  ingegaan->setFocus(Qt::TabFocusReason);
  Verwerk();
  ASSERT_TRUE(ingegaan->IsActiefControl());
  // Ctrl+D writes today's date into the 6-character date variable as "150321".
  Toets(Qt::Key_D);
  EXPECT_EQ(datum, "150321");
  // The binding list is emptied while `datum`, its bound variable, is still in scope.
  form.lijst.Leegmaken();
}

// A one-cell integer grid shows items 0 to 10; as a 3-character text column, 8 and 9 are hidden
// and 11, 12 and 14 appear.
TEST_F(KolomPopupTest, OneCellMenus) {
  Toon(valPosInt);
  GaGridIn();
  grid->KolomPopUp()->BijOpenen();
  EXPECT_EQ(Zichtbaar(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  grid->Kolom(0).SetValidatie(valTekst);
  grid->Kolom(0).SetMaxKars(3);
  grid->KolomPopUp()->BijOpenen();
  EXPECT_EQ(Zichtbaar(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14}));
}

// Ctrl+F turns 100 into 220 in both the variable and the editor, Ctrl+E turns it back to 100,
// Ctrl+G gives 220 again, and the focus stays in the editor.
TEST_F(KolomPopupTest, EuroAndGuilderKeysConvertAndReadBack) {
  Integer x = 100;
  Toon(valPosInt);
  KoppelCelInteger(form.lijst, 0, 0, *grid, TIntegerVar(x));
  form.lijst.ToonAlleWaarden();
  GaGridIn();
  ASSERT_EQ(QApplication::focusWidget(), Editor());
  Toets(Qt::Key_F);
  EXPECT_EQ(x, 220);
  EXPECT_EQ(Editor()->text().trimmed(), "220");
  Toets(Qt::Key_E);
  EXPECT_EQ(x, 100);
  // The hidden Ctrl+G of the second separator converts as well.
  Toets(Qt::Key_G);
  EXPECT_EQ(x, 220);
  EXPECT_EQ(QApplication::focusWidget(), Editor());
}

// What a menu key writes into the cell (today's date, the guilder amount) is
// taken back by Ctrl+Z as typing is.
TEST_F(KolomPopupTest, WhatAMenuKeyWritesIsUndoneAsTyping) {
  test::ScopedFakeKlok klok(EncodeDate(2021, 3, 15));
  const struct {
    const char* wat;
    TvalType soort;
    Qt::Key toets;
    const char* ervoor;
    const char* erna;
  } gevallen[] = {
      {"today", valDatumEE, Qt::Key_D, "01012020", "15032021"},
      {"euro to guilders", valPosInt, Qt::Key_F, "100", "220"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    // Each case starts with an empty binding list and binds its own fresh variable.
    form.lijst.Leegmaken();
    std::string s = g.ervoor;
    // The integer case starts from the number in `ervoor`, here 100.
    Integer x = g.soort == valPosInt ? std::stoi(g.ervoor) : 0;
    // Gives the bound value as text for either kind, so one comparison serves both cases.
    const auto waarde = [&] { return g.soort == valPosInt ? std::to_string(x) : s; };
    grid->Kolom(0).SetValidatie(g.soort);
    Laad();
    if (g.soort == valPosInt) KoppelCelInteger(form.lijst, 0, 0, *grid, TIntegerVar(x));
    else KoppelCelTekst(form.lijst, 0, 0, *grid, TTekstVar(s, 8));
    form.lijst.ToonAlleWaarden();
    GaGridIn();
    ASSERT_EQ(QApplication::focusWidget(), Editor());
    Toets(g.toets);
    ASSERT_EQ(waarde(), g.erna);
    Toets(Qt::Key_Z);
    EXPECT_EQ(waarde(), g.ervoor);
  }
  form.lijst.Leegmaken();
}

// Ctrl+F on a percentage column leaves the editor text and the value 12.5 as they were.
TEST_F(KolomPopupTest, EuroOnAPercentageChangesNothing) {
  Extended p = 12.5;
  Toon(valPercExt);
  grid->Kolom(0).SetDecs(1);
  KoppelCelExtended(form.lijst, 0, 0, *grid, TExtendedVar(p));
  form.lijst.ToonAlleWaarden();
  GaGridIn();
  const QString voorheen = Editor()->text();
  Toets(Qt::Key_F);
  EXPECT_EQ(Editor()->text(), voorheen);
  EXPECT_EQ(p, 12.5L);
}

// Ctrl+D on 15 March 2021 stores "150321" as a 6-character date shown "15/03/21", "15032021" as an
// 8-character date shown "15/03/2021", and the written-out date in a 20-character text column.
TEST_F(KolomPopupTest, TodayByKind) {
  test::ScopedFakeKlok klok(EncodeDate(2021, 3, 15));
  struct Geval {
    TvalType soort;
    Integer lengte;
    std::string opgeslagen;
    std::string cel;
  };
  const Geval gevallen[] = {
      {valDatum, 6, "150321", "15/03/21"},
      {valDatumEE, 8, "15032021", "15/03/2021"},
      {valTekst, 20, "15 maart 2021", "15 maart 2021"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(static_cast<int>(g.soort));
    form.lijst.Leegmaken();
    std::string s;
    grid->Kolom(0).SetValidatie(g.soort);
    if (g.soort == valTekst) grid->Kolom(0).SetMaxKars(20);
    Laad();
    KoppelCelTekst(form.lijst, 0, 0, *grid, TTekstVar(s, g.lengte));
    form.lijst.ToonAlleWaarden();
    GaGridIn();
    Toets(Qt::Key_D);
    EXPECT_EQ(s, g.opgeslagen);
    EXPECT_EQ(Trim(grid->HaalCelTekst(0, 0)), g.cel);
  }
}

// Ctrl+K shows the date dialog opened on today; cancelling leaves "01012020" in place.
TEST_F(KolomPopupTest, CalendarWritesOnOkOnly) {
  test::ScopedFakeKlok klok(EncodeDate(2021, 3, 15));
  std::string s = "01012020";
  Toon(valDatumEE);
  KoppelCelTekst(form.lijst, 0, 0, *grid, TTekstVar(s, 8));
  form.lijst.ToonAlleWaarden();
  GaGridIn();
  Dialoog([](QDialog& d) {
    auto* kies = qobject_cast<TdlgKiesDatum*>(&d);
    ASSERT_NE(kies, nullptr);
    // It opens on today.
    EXPECT_EQ(kies->MonthCalendar1->selectedDate(), QDate(2021, 3, 15));
    d.reject();
  });
  Toets(Qt::Key_K);
  EXPECT_EQ(dialogen->Getoond, 1);
  EXPECT_EQ(s, "01012020");
  EXPECT_EQ(Trim(grid->HaalCelTekst(0, 0)), "01/01/2020");

  Dialoog([](QDialog& d) {
    auto& kies = static_cast<TdlgKiesDatum&>(d);
    // Two steps from 15 March, then OK, write 17 March as "17032021", shown as "17/03/2021".
    kies.Stap(2);
    d.accept();
  });
  Toets(Qt::Key_K);
  EXPECT_EQ(dialogen->Getoond, 1);
  EXPECT_EQ(Trim(grid->HaalCelTekst(0, 0)), "17/03/2021");
  EXPECT_EQ(s, "17032021");
}

TEST_F(KolomPopupTest, CountryCodeFromTheDialog) {
  // The country list loader is replaced by three entries and put back at the end.
  TLandenLader oud = LandenLijstLader();
  LandenLijstLader() = [](TLanden& l, std::uint8_t) {
    l = {{"(geen)", "", ""}, {"Namibie", "NAM", ""}, {"Nederland", "NLD", ""}};
  };
  std::string s;
  Toon(valTekst, 3);
  KoppelCelTekst(form.lijst, 0, 0, *grid, TTekstVar(s, 3));
  form.lijst.ToonAlleWaarden();
  GaGridIn();
  // With "nld" typed, the dialog offers "Nederland"; OK stores "NLD", and the QPointer turning
  // null shows the dialog was deleted.
  Typ("nld");
  std::string gekozen;
  QPointer<TdlgLand> getoond;
  Dialoog([&](QDialog& d) {
    auto* land = qobject_cast<TdlgLand*>(&d);
    ASSERT_NE(land, nullptr);
    getoond = land;
    gekozen = land->GeefNaam();
    d.accept();
  });
  Toets(Qt::Key_L);
  EXPECT_EQ(gekozen, "Nederland");
  EXPECT_EQ(s, "NLD");
  // The dialog is gone afterwards.
  EXPECT_TRUE(getoond.isNull());

  // Cancel leaves the cell.
  Dialoog([](QDialog& d) { d.reject(); });
  Toets(Qt::Key_L);
  EXPECT_EQ(s, "NLD");
  LandenLijstLader() = oud;
}

// F5 in the editor opens the calculator dialog, and the filter counts no F5, so no F5 press
// reached the form's preview.
TEST_F(KolomPopupTest, F5OpensTheCellCalculatorBeforeTheForm) {
  TelPreview preview;
  qApp->installEventFilter(&preview);
  Toon(valPosInt);
  GaGridIn();
  std::string soort;
  Dialoog([&](QDialog& d) { soort = d.metaObject()->className(); });
  Toets(Qt::Key_F5, Qt::NoModifier);
  qApp->removeEventFilter(&preview);
  EXPECT_EQ(soort, "vyn::TRekenMachine");
  EXPECT_EQ(preview.f5, 0);
}

TEST_F(KolomPopupTest, KeysActBeforeTheLineEditsOwn) {
  // Ctrl+Z with an empty history beeps (the editor then undoes its own typing).
  Toon(valTekst, 10);
  GaGridIn();
  Typ("abc");
  // The undo list is emptied so that Ctrl+Z finds no history and beeps.
  form.lijst.UndoLijst().Leegmaken();
  const int voor = pieper->keer;
  Toets(Qt::Key_Z);
  EXPECT_EQ(pieper->keer, voor + 1);

  // Ctrl+A in a one-cell grid selects the editor's text.
  Editor()->deselect();
  Toets(Qt::Key_A);
  EXPECT_EQ(Editor()->selectedText(), Editor()->text());
  // No dialog service was set, so Ctrl+A opened no dialog.
  EXPECT_EQ(dialogen, nullptr);
}

// In a grid of two columns, Ctrl+A opens the copy dialog; it is at least 460 wide and shows a as
// "1.000".
TEST_F(KolomPopupTest, MultiCellDialogCopiesEditForms) {
  Integer a = 1000;
  Integer b = 2;
  grid->SetKolomCount(2);
  grid->Kolom(0).SetValidatie(valPosInt);
  grid->Kolom(1).SetValidatie(valPosInt);
  Laad();
  KoppelCelInteger(form.lijst, 0, 0, *grid, TIntegerVar(a));
  KoppelCelInteger(form.lijst, 1, 0, *grid, TIntegerVar(b));
  form.lijst.ToonAlleWaarden();
  GaGridIn();
  int breedte = 0;
  std::string eerste;
  Dialoog([&](QDialog& d) {
    auto* dlg = qobject_cast<TGridCopyDlg*>(&d);
    ASSERT_NE(dlg, nullptr);
    breedte = dlg->width();
    eerste = dlg->Grid1->item(0, 0)->text().trimmed().toStdString();
    EXPECT_EQ(dlg->Grid1->rowCount(), 1);
    EXPECT_EQ(dlg->Grid1->columnCount(), 2);
    // Selecting both cells and pressing Ctrl+C closes the dialog with mrOk and puts the raw values
    // on the clipboard, tab-separated and ended by CR LF, without changing a.
    dlg->Grid1->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
    QTest::keyClick(dlg->Grid1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), mrOk);
  });
  Toets(Qt::Key_A);
  EXPECT_EQ(dialogen->Getoond, 1);
  EXPECT_GE(breedte, 460);
  EXPECT_EQ(eerste, "1.000");
  EXPECT_EQ(klembord->inhoud, "1000\t2\r\n");
  EXPECT_EQ(a, 1000);

  // Shift+Down opens it as well.
  Dialoog([](QDialog& d) { EXPECT_NE(qobject_cast<TGridCopyDlg*>(&d), nullptr); });
  Toets(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(dialogen->Getoond, 1);
}

// With a header row, the table selection of rows 1 to 2 and columns 0 to 1 comes back from
// Selectie as TGridRect{0, 1, 1, 2}.
TEST_F(KolomPopupTest, CopyDialogPicture) {
  grid->SetKolomCount(3);
  grid->SetFixedRows(1);
  grid->SetRijCount(3);
  grid->Kolom(0).SetValidatie(valTekst);
  grid->Kolom(0).SetMaxKars(20);
  grid->Kolom(0).SetKopRegel("Omschrijving");
  grid->Kolom(1).SetValidatie(valPosInt);
  grid->Kolom(1).SetKopRegel("Bedrag");
  grid->Kolom(2).SetValidatie(valDatumEE);
  grid->Kolom(2).SetKopRegel("Datum");
  Laad();
  grid->ZetCelTekst(0, 1, "Schenking in geld");
  grid->ZetCelTekst(1, 1, "      25.000");
  grid->ZetCelTekst(2, 1, "01/03/2021");
  grid->ZetCelTekst(0, 2, "Effecten");
  grid->ZetCelTekst(1, 2, "       1.250");
  TGridCopyDlg dlg(grid);
  dlg.LaadGrid(*grid);
  dlg.Grid1->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
  dlg.show();
  Verwerk();
  EXPECT_EQ(dlg.Selectie(), (TGridRect{0, 1, 1, 2}));
  // Every button lies inside the dialog.
  for (QWidget* k : {static_cast<QWidget*>(dlg.bbKopieer), static_cast<QWidget*>(dlg.bbCancel)})
    EXPECT_TRUE(dlg.rect().contains(k->mapTo(&dlg, k->rect().bottomRight())));
  QDir().mkpath("screens");
  EXPECT_TRUE(dlg.grab().save("screens/dlgGridCopy.png"));
}

}  // namespace
}  // namespace vyn
