/*
 * Tests for the country picker TdlgLand and the date picker TdlgKiesDatum, with the pure helpers
 * behind them: row lookup by code, name or first letter, the dialog size, and the month step.
 * Countries come from the replaceable global LandenLijstLader. The fixture and the standalone
 * tests install fixed lists and put the previous loader back afterwards. Modal showing goes
 * through DialoogDienst, here replaced by a TNepDialoogDienst whose callback drives the dialog
 * while it is shown. The last test saves screenshots.
 */
#include "tools/controls/pick_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include "platform/codepage.h"
#include "tools/controls/buttons.h"
#include "tools/controls/dialog_service.h"
#include "tools/core/errors.h"
#include "tools/text/dates.h"
#include "tools/text/strings.h"

using namespace vyn;

namespace {

// A small full list: row 0 "(geen)", countries, a second empty code at the end.
TLanden ProefLanden(std::uint8_t soort) {
  // Kind 1 has an empty-code row 0 and five countries. Kind 4 has space-padded names and a second
  // empty-code row at index 2. Any other kind gives an empty list.
  if (soort == 1)
    return {{"(geen)", "", ""},      {"Belgi\xEB", "BEL", ""},  {"Duitsland", "DEU", ""},
            {"Namibi\xEB", "NAM", ""}, {"Nederland", "NLD", ""}, {"Noorwegen", "NOR", ""}};
  if (soort == 4) return {{"(geen)  ", "", ""}, {"Belgi\xEB  ", "BEL", ""}, {"(geen)  ", "", ""}};
  return {};
}

class LandDialoog : public ::testing::Test {
 protected:
  // Keeps the loader in force before the test so TearDown can restore it for later tests.
  void SetUp() override {
    oud_ = LandenLijstLader();
    LandenLijstLader() = [](TLanden& l, std::uint8_t soort) { l = ProefLanden(soort); };
  }
  void TearDown() override { LandenLijstLader() = oud_; }
  TLandenLader oud_;
};

TEST(LandRij, SearchesOfAList) {
  const TLanden vol = ProefLanden(1);
  // Codes match exactly and case-sensitively. "nld" finds nothing and gives row 0, the only
  // empty-code row.
  EXPECT_EQ(LandRijVoorCode(vol, "NLD"), 4);
  EXPECT_EQ(LandRijVoorCode(vol, "nld"), 0);  // exact: no match gives "(geen)"
  EXPECT_EQ(LandRijVoorCode(vol, ""), 0);
  const TLanden verdrag = ProefLanden(4);
  // With two empty-code rows an unknown code gives the last one, 2. A list without an empty code
  // gives its last row, and an empty list gives -1.
  EXPECT_EQ(LandRijVoorCode(verdrag, "XYZ"), 2);  // the last "(geen)"
  EXPECT_EQ(LandRijVoorCode({{"A", "AAA", ""}, {"B", "BBB", ""}}, "X"), 1);
  EXPECT_EQ(LandRijVoorCode({}, "NLD"), -1);
  EXPECT_EQ(LandRijVoorNaam(vol, ""), 0);
  // Names match without regard to case. An unknown name gives 5, the last row, and a letter gives
  // the first row starting with it, or -1.
  EXPECT_EQ(LandRijVoorNaam(vol, "nederland"), 4);
  EXPECT_EQ(LandRijVoorNaam(vol, "Atlantis"), 5);
  EXPECT_EQ(LandRijVoorLetter(vol, 'N'), 3);
  EXPECT_EQ(LandRijVoorLetter(vol, 'Z'), -1);
}

TEST(LandMaat, FullListIsCappedByTheWorkArea) {
  // The arguments are 250 countries, 10 columns, 1 as the third argument, a 1920 by 1040 work area
  // and a design width of 678. That gives 25 rows of 24 plus 136, or 736 high, and the width is
  // capped at 1200.
  const TLandMaat m = BerekenLandMaat(250, 10, 1, 1920, 1040, 678);
  EXPECT_EQ(m.Breedte, 1200);
  EXPECT_EQ(m.Hoogte, 25 * 24 + 136);
  EXPECT_FALSE(m.VerticaleBalk);
  // A 1024 by 700 work area caps the width at 1024 and the height at 630, and adds a vertical
  // scroll bar.
  const TLandMaat klein = BerekenLandMaat(250, 10, 1, 1024, 700, 678);
  EXPECT_EQ(klein.Breedte, 1024);
  EXPECT_EQ(klein.Hoogte, 630);
  EXPECT_TRUE(klein.VerticaleBalk);
  EXPECT_EQ(BerekenLandMaat(96, 4, 4, 1920, 1040, 678).Breedte, 678);
}

TEST_F(LandDialoog, CodeSelectsItsCountryAndOkGivesIt) {
  TdlgLand dlg;
  // GeefCode before LaadLijst throws. The inner catch checks the message and rethrows, so
  // EXPECT_THROW still sees the type.
  EXPECT_THROW(
      {
        try {
          (void)dlg.GeefCode();
        } catch (const EVynFouten& e) {
          EXPECT_STREQ(e.what(), "Landenlijst niet geset");
          throw;
        }
      },
      EVynFouten);
  dlg.LaadLijst(1);
  EXPECT_EQ(dlg.Columns(), 10);
  EXPECT_EQ(dlg.GeefCode(), "");  // nothing selected yet
  // Trimming leaves lower-case "nld", which matches no code, so "(geen)" is selected.
  dlg.ZetCode(SpatiesWeg(" nld "));
  EXPECT_EQ(dlg.GeefNaam(), "(geen)");  // codes match exactly: the caller upper-cases
  dlg.ZetCode("NLD");
  EXPECT_EQ(dlg.GeefNaam(), "Nederland");
  EXPECT_TRUE(dlg.Knop(4)->isChecked());
  dlg.ZetCode("ZZZ");
  EXPECT_EQ(dlg.GeefNaam(), "(geen)");

  // Runs while ToonModaal shows the dialog. N on the selected button jumps to the first country
  // starting with N, row 3, and moves focus there. NLD is then reselected and Ok accepts.
  TNepDialoogDienst dienst([](QDialog& d) {
    auto& l = static_cast<TdlgLand&>(d);
    l.ZetCode("NLD");
    QTest::keyClick(l.Knop(l.ItemIndex()), Qt::Key_N);
    EXPECT_EQ(l.GeefNaam(), "Namibi\xEB");
    EXPECT_EQ(l.focusWidget(), l.Knop(3));
    l.ZetCode("NLD");
    l.bbOk->click();
  });
  // The fake service lives on the stack, so the shared_ptr gets a deleter that does nothing. The
  // previous service is kept in oud and restored after the call.
  auto oud = DialoogDienst().Zet(std::shared_ptr<IDialoogDienst>(&dienst, [](IDialoogDienst*) {}));
  EXPECT_EQ(ToonModaal(dlg), QDialog::Accepted);
  DialoogDienst().Zet(oud);
  EXPECT_EQ(dlg.GeefCode(), "NLD");
}

// A kind-4 list starts at the design width. Switching to all countries relabels the button "Terug"
// and keeps the selection by name. Switching back gives 4 columns, the same code and a hidden
// button.
TEST_F(LandDialoog, SwitchingListsKeepsTheName) {
  TdlgLand dlg;
  dlg.LaadLijst(4);
  dlg.show();
  EXPECT_EQ(dlg.EigenLijstSoort, 4);
  EXPECT_EQ(dlg.width(), dlg.OntwerpWijdte);
  dlg.ZetNaam("Belgi\xEB");
  dlg.btnAlleLandenClick();
  EXPECT_EQ(dlg.LijstSoort, 1);
  EXPECT_EQ(dlg.btnAlleLanden->text(), "Terug");
  EXPECT_EQ(dlg.GeefCode(), "BEL");
  dlg.btnAlleLandenClick();
  EXPECT_EQ(dlg.LijstSoort, 4);
  EXPECT_EQ(dlg.Columns(), 4);
  EXPECT_EQ(dlg.GeefCode(), "BEL");
  EXPECT_TRUE(dlg.btnAlleLanden->isHidden());
}

// The full list on a narrow screen: fewer columns rather than cut-off names,
// a long name on two lines, every button inside the list's visible width.
TEST(LandDialoogMaat, EveryNameStandsWhole) {
  const TLandenLader oud = LandenLijstLader();
  // 61 rows, where i = 0, 7, 14 and so on get a long name. Knop(1) and code L7 are such rows.
  LandenLijstLader() = [](TLanden& l, std::uint8_t) {
    l = {{"(geen)", "", ""}};
    for (int i = 0; i < 60; ++i) {
      l.push_back({i % 7 == 0 ? "Kleine Pacifische eilanden van de Verenigde Staten" : "Land " + std::to_string(i),
                   "L" + std::to_string(i), ""});
    }
  };
  TdlgLand dlg;
  dlg.LaadLijst(1);
  dlg.show();
  // For each work area, the list keeps 10 columns while 1 to 10 of them are visible. The frame
  // fits within min(1200, screen width), and each button keeps at least its size hint and ends
  // inside the viewport.
  for (const auto& [breedte, hoogte] : {std::pair{1024, 700}, std::pair{1920, 1040}, std::pair{640, 480}}) {
    dlg.PasMaatAan(breedte, hoogte);
    QApplication::processEvents();
    EXPECT_EQ(dlg.Columns(), 10);
    EXPECT_GE(dlg.ZichtbareKolommen(), 1);
    EXPECT_LE(dlg.ZichtbareKolommen(), 10);
    EXPECT_LE(dlg.frameGeometry().width(), std::min(1200, breedte));
    const QWidget* zicht = dlg.Schuif->viewport();
    for (int i = 0; i < 61; ++i) {
      QRadioButton* k = dlg.Knop(i);
      ASSERT_NE(k, nullptr);
      EXPECT_GE(k->width(), k->sizeHint().width()) << breedte << ": " << k->text().toStdString();
      EXPECT_GE(k->height(), k->sizeHint().height()) << breedte << ": " << k->text().toStdString();
      const QRect plek(k->mapTo(zicht, QPoint()), k->size());
      EXPECT_LE(plek.right(), zicht->width()) << breedte << ": " << k->text().toStdString();
    }
  }
  // The long name is wrapped onto exactly two lines.
  EXPECT_EQ(dlg.Knop(1)->text().count(QChar(10)), 1);
  dlg.ZetCode("L7");
  EXPECT_EQ(dlg.GeefNaam(), "Kleine Pacifische eilanden van de Verenigde Staten");
  LandenLijstLader() = oud;
}

TEST(KiesDatumStap, MonthSteps) {
  struct Geval {
    int d, m, j;
    bool vooruit;
    int ed, em, ej;
  };
  // MaandStap takes month, day and direction, and the test adds or subtracts its result in days.
  // From the 31st of month 1, forward takes 28 days to the 28th of month 2. No year is passed, so
  // back from the 15th of month 3 takes 28 days, reaching the 16th in a leap year.
  const Geval gevallen[] = {
      {31, 1, 2021, true, 28, 2, 2021}, {30, 1, 2021, true, 27, 2, 2021},  {31, 5, 2021, true, 30, 6, 2021},
      {31, 12, 2021, true, 31, 1, 2022}, {31, 3, 2020, false, 29, 2, 2020}, {15, 3, 2020, false, 16, 2, 2020},
      {15, 1, 2021, false, 15, 12, 2020},
  };
  for (const auto& g : gevallen) {
    const QDate d(g.j, g.m, g.d);
    const QDate na = d.addDays(g.vooruit ? MaandStap(g.m, g.d, true) : -MaandStap(g.m, g.d, false));
    EXPECT_EQ(na, QDate(g.ej, g.em, g.ed)) << g.d << "-" << g.m << "-" << g.j;
  }
}

TEST(KiesDatum, KeysOkAndCancel) {
  std::string tekst = "31012021";
  int getoond = 0;
  TNepDialoogDienst ok([&](QDialog& d) {
    ++getoond;
    auto& k = static_cast<TdlgKiesDatum&>(d);
    // Keys go to the calendar's focused inner widget, or to the calendar itself when it has none.
    QWidget* doel = k.MonthCalendar1->focusWidget() ? k.MonthCalendar1->focusWidget() : k.MonthCalendar1;
    EXPECT_EQ(k.MonthCalendar1->selectedDate(), QDate(2021, 1, 31));
    // PageDown makes one month step, from the 31st to the 28th of the next month.
    QTest::keyClick(doel, Qt::Key_PageDown);
    EXPECT_EQ(k.MonthCalendar1->selectedDate(), QDate(2021, 2, 28));
    QTest::keyPress(doel, Qt::Key_Right);
    EXPECT_EQ(k.MonthCalendar1->selectedDate(), QDate(2021, 2, 28));  // arrows act on release
    QTest::keyRelease(doel, Qt::Key_Right);
    // Right crosses the month end to the 1st, and Up goes back 7 days to the 22nd. Return accepts
    // and the text is rewritten as DDMMYYYY.
    EXPECT_EQ(k.MonthCalendar1->selectedDate(), QDate(2021, 3, 1));
    QTest::keyClick(doel, Qt::Key_Up);
    EXPECT_EQ(k.MonthCalendar1->selectedDate(), QDate(2021, 2, 22));
    QTest::keyClick(doel, Qt::Key_Return);
  });
  auto oud = DialoogDienst().Zet(std::shared_ptr<IDialoogDienst>(&ok, [](IDialoogDienst*) {}));
  EXPECT_TRUE(KiesDatum(tekst, 255));
  EXPECT_EQ(tekst, "22022021");
  EXPECT_EQ(getoond, 1);

  TNepDialoogDienst direct([](QDialog& d) { static_cast<TdlgKiesDatum&>(d).sbOk->click(); });
  DialoogDienst().Zet(std::shared_ptr<IDialoogDienst>(&direct, [](IDialoogDienst*) {}));
  tekst = "150321";
  EXPECT_TRUE(KiesDatum(tekst, 6));
  // The six-character text is read with a two-digit year and written back as "15032021", then cut
  // to its first 6 characters.
  EXPECT_EQ(tekst, "150320");  // DDMMYYYY cut to the maximum

  // Stepping and then Escape cancels. KiesDatum returns false and leaves the text as it was.
  TNepDialoogDienst annuleer([](QDialog& d) {
    auto& k = static_cast<TdlgKiesDatum&>(d);
    k.Stap(3);
    QTest::keyClick(k.MonthCalendar1, Qt::Key_Escape);
  });
  DialoogDienst().Zet(std::shared_ptr<IDialoogDienst>(&annuleer, [](IDialoogDienst*) {}));
  tekst = "15032021";
  EXPECT_FALSE(KiesDatum(tekst, 255));
  EXPECT_EQ(tekst, "15032021");
  tekst = "1503";
  // A four-character text throws EConvertError.
  EXPECT_THROW(KiesDatum(tekst, 255), EConvertError);
  DialoogDienst().Zet(oud);
}

// Saves the 250-country picker at two work-area sizes and the date picker into screens, checking
// only that each save succeeds.
TEST(PickDialogs, Pictures) {
  QDir().mkpath("screens");
  TLandenLader oud = LandenLijstLader();
  LandenLijstLader() = [](TLanden& l, std::uint8_t) {
    for (int i = 0; i < 250; ++i) l.push_back({i == 0 ? "(geen)" : "Land " + std::to_string(i), "", ""});
  };
  TdlgLand land;
  land.LaadLijst(1);
  land.ZetCode("");
  for (auto [b, h] : {std::pair{1024, 700}, std::pair{1920, 1080}}) {
    land.PasMaatAan(b, h);
    land.show();
    EXPECT_TRUE(land.grab().save(QString("screens/dlgLand_%1x%2.png").arg(b).arg(h)));
  }
  LandenLijstLader() = oud;
  TdlgKiesDatum datum;
  datum.ZetDatum(EncodeDate(2021, 3, 15));
  datum.show();
  EXPECT_TRUE(datum.grab().save("screens/dlgKiesDatum.png"));
}

}  // namespace
