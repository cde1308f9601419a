/*
 * Tests the news dialog that lists feed items, and the main form's start-up news path with a real
 * reader. The dialog tests pass a fixed item list to TRSSReaderDlg::ToonBerichten, inspect the
 * dialog from a ScopedDialogen callback, and let TijdelijkeOpener record which links reach the
 * opener. The NieuwsStartTest fixture builds a main form with a real TRSSReader over the fixture
 * feed and starts a fetch through the form's creation steps. It then waits until RSSTimerAan is
 * set before calling OnRSSTimer. The local settings file is removed before and after each test, so
 * the stored title and mode come only from ZetLokaal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QUrl>

#include "forms/forms_fixture.h"
#include "platform/codepage.h"
#include "services/services_fixture.h"
#include "support/fake_opener.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/binding/messages.h"
#include "tools/files/files.h"
#include "tools/files/ini_file.h"
#include "tools/forms/main_form.h"
#include "tools/services/rss_dialog.h"
#include "tools/services/rss_reader.h"
#include "tools/settings/settings.h"

using namespace vyn;

namespace {

// The fixture feed; the parse tests read four items from it, and the start-up tests below show the
// subset their keywords match.
const std::string kFeed = std::string(VYN_FIXTURES) + "/services/feed.xml";

// The first item is unmatched, the second is matched with an https link, and the third is matched
// with an ftp link, so the dialog should list only the last two.
std::vector<TRSSData> Items() {
  return {{"Ma 01 Nov 2021 09:00", "Algemeen nieuws", "https://voorbeeld.nl/algemeen", false},
          {"Za 06 Nov 2021 08:49", "Update 2021.2.1", "https://voorbeeld.nl/a", true},
          {"12 okt 2021", "Nieuw in de erfbelasting", "ftp://voorbeeld.nl/a", true}};
}

// Reads each top-level row as "column0|column1"; the expected rows hold the title with a leading
// space in column 0 and the date in column 1.
QStringList Rijen(const TRSSReaderDlg& d) {
  QStringList rijen;
  for (int i = 0; i < d.LV1->topLevelItemCount(); ++i)
    rijen << d.LV1->topLevelItem(i)->text(0) + "|" + d.LV1->topLevelItem(i)->text(1);
  return rijen;
}

}  // namespace

TEST(NieuwsDialoog, ShowsOnlyMatchingItemsAndOpensWebLinks) {
  test::TijdelijkeOpener opener;
  QStringList rijen;
  QString titel;
  // The callback gets the shown dialog; rows and title are copied out to be checked after
  // ToonBerichten returns.
  test::ScopedDialogen dialogen([&](QDialog& d) {
    auto& dlg = dynamic_cast<TRSSReaderDlg&>(d);
    rijen = Rijen(dlg);
    titel = dlg.windowTitle();
    // No row is current yet, so the read-on button starts disabled.
    EXPECT_FALSE(dlg.sbLeesVerder->isEnabled());
    // Row 0 is the Update item with the https link; selecting it enables read-on and puts the link
    // in the status bar.
    dlg.LV1->setCurrentItem(dlg.LV1->topLevelItem(0));
    EXPECT_TRUE(dlg.sbLeesVerder->isEnabled());
    EXPECT_EQ(dlg.StatusBar1->currentMessage(), "https://voorbeeld.nl/a");
    // First open: the click on read-on.
    QTest::mouseClick(dlg.sbLeesVerder, Qt::LeftButton);
    // The second link is no web address: nothing opens, also not by Enter.
    dlg.LV1->setCurrentItem(dlg.LV1->topLevelItem(1));
    dlg.LV1->setFocus();
    QTest::keyClick(dlg.LV1, Qt::Key_Return);
    // Enter on the web-link row gives the second open, so the opener records the same link twice.
    dlg.LV1->setCurrentItem(dlg.LV1->topLevelItem(0));
    QTest::keyClick(dlg.LV1, Qt::Key_Return);
  });
  TRSSReaderDlg dialoog;
  EXPECT_TRUE(dialoog.ToonBerichten(Items()));
  // Shown exactly once.
  EXPECT_EQ(dialogen.Getoond(), 1);
  EXPECT_EQ(titel, "Belastingadvies & Accountancy nieuws");
  // Only items with Match set appear, in input order; the unmatched first item is left out.
  EXPECT_EQ(rijen, QStringList({" Update 2021.2.1|Za 06 Nov 2021 08:49", " Nieuw in de erfbelasting|12 okt 2021"}));
  EXPECT_EQ(opener->geopend, std::vector<std::string>({"https://voorbeeld.nl/a", "https://voorbeeld.nl/a"}));
}

// With no matched item, ToonBerichten still returns true but shows no dialog.
TEST(NieuwsDialoog, NoMatchingItemNoDialog) {
  test::ScopedDialogen dialogen([](QDialog&) {});
  TRSSReaderDlg dialoog;
  std::vector<TRSSData> items = Items();
  for (auto& i : items) i.Match = false;
  EXPECT_TRUE(dialoog.ToonBerichten(items));
  EXPECT_EQ(dialogen.Getoond(), 0);
}

TEST(NieuwsDialoog, OnlyHttpAndHttpsLinksOpen) {
  test::TijdelijkeOpener opener;
  const std::pair<const char*, bool> gevallen[] = {
      {"https://voorbeeld.nl/a", true}, {"HTTP://voorbeeld.nl/b", true},  {"ftp://voorbeeld.nl/a", false},
      {"file:///etc/passwd", false},    {"mailto:a@b.nl", false},         {"/usr/bin/xterm", false},
      {"javascript:alert(1)", false},   {"https://", false},              {"", false},
  };
  // OpenRSSLink returns whether it handed the link to the opener; only the two accepted links are
  // recorded.
  for (const auto& [link, open] : gevallen) EXPECT_EQ(OpenRSSLink(link), open) << link;
  EXPECT_EQ(opener->geopend.size(), 2u);
}

// The list is the toolkit's wheel list view: one row per wheel event,
// whatever its size, and a turn away from the user selects nothing.
TEST(NieuwsDialoog, WheelMovesOneRowPerTurn) {
  TRSSReaderDlg dialoog;
  for (int i = 0; i < 5; ++i) new QTreeWidgetItem(dialoog.LV1, {QString::number(i)});
  // Sends one vertical wheel event to the list's viewport and returns the current row's index, or
  // -1 when no row is current.
  const auto wiel = [&](int delta) {
    const QPoint p(10, 10);
    QWheelEvent e(p, p, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dialoog.LV1->viewport(), &e);
    return dialoog.LV1->currentItem() ? dialoog.LV1->indexOfTopLevelItem(dialoog.LV1->currentItem()) : -1;
  };
  // Start: no current row, and an upward turn of 240 leaves it at -1.
  EXPECT_EQ(wiel(240), -1);
  EXPECT_EQ(wiel(-30), 0);  // less than a notch still moves
  // Each downward event moves one row whatever its size: 0, then 1, then 2; the 360 upward event
  // then goes back only one row, to 1.
  EXPECT_EQ(wiel(-240), 1);
  EXPECT_EQ(wiel(-240), 2);
  EXPECT_EQ(wiel(360), 1);
}

// --- The main form with the real reader ---

namespace {

// Keeps the quiet main form's setup, but sets a long title and appends one extra keyword to the
// product list, which the start-up filter then uses.
class NieuwsHoofdForm : public test::StilHoofdForm {
 public:
  void InitIniConst() override {
    StilHoofdForm::InitIniConst();
    Inibestand()->LangeTitel = "Zidazeze zuzavurazizevar 2021";
  }
  void GeefProductenlijst(std::string& lijst) override {
    TVynHoofdForm::GeefProductenlijst(lijst);
    lijst += ";Ternosa2021;";
  }
};

class NieuwsStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fetches use the reader program named by VYN_RSS_LEZER.
    test::ZetLezerMap(VYN_RSS_LEZER);
    // Without the local settings file, the stored title and mode start absent; each test sets what
    // it needs through ZetLokaal.
    std::remove(HaalLokaleIniNaam().c_str());
    TKorvalisINI ini;
  }
  void TearDown() override {
    // Destroy runs before the form is freed, as when a window closes; the closing test relies on
    // it to end a running reader program.
    if (form_) form_->Destroy();
    form_.reset();
    std::remove(HaalLokaleIniNaam().c_str());
    // Clears any program file a test set, so the next test does not look for its reader in a
    // removed folder.
    platform::ZetProgrammaBestand("");
  }
  // Both helpers use the same section of the local settings file; "<geen>" marks a missing key on
  // reading.
  void ZetLokaal(const std::string& sleutel, const std::string& waarde) {
    TIniFile ini(HaalLokaleIniNaam());
    ini.WriteString("Donavo2021", sleutel, waarde);
  }
  std::string Lokaal(const std::string& sleutel) {
    TIniFile ini(HaalLokaleIniNaam());
    return ini.ReadString("Donavo2021", sleutel, "<geen>");
  }
  // Builds the form with a real reader wired to the form's own stop flag and result function. It
  // then runs creation, first paint and the VM_MAAKSUBFORMS message in that order, as a starting
  // program would.
  NieuwsHoofdForm& Start(const std::string& feed = kFeed) {
    form_ = std::make_unique<NieuwsHoofdForm>();
    auto lezer = std::make_unique<TRSSReader>(form_->RSSStop, form_->RSSResultaatFunctie(), nullptr, feed);
    // A reader program that nothing stops keeps the test waiting until ctest's limit.
    lezer->MaxDuurMs = std::numeric_limits<int>::max();
    form_->ZetRSSLezer(std::move(lezer));
    form_->Create();
    // The start-up news is asked for after the window's first paint.
    form_->EersteKeerGetekend();
    TBericht na{VM_MAAKSUBFORMS, 0, 0, 0};
    form_->Bericht(na);
    return *form_;
  }
  // Until the news timer runs: woken by the result itself; one that never
  // comes is caught by ctest's limit.
  bool WachtOpTimer() {
    while (!form_->RSSTimerAan) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
  }

  // Records messages the presenter would show; the closing test checks that it stayed empty.
  test::ScopedFakePresenter melding_;
  std::unique_ptr<NieuwsHoofdForm> form_;
};

}  // namespace

TEST_F(NieuwsStartTest, SeenTitleShowsNothingAndKeepsTheKey) {
  ZetLokaal("RSS Titel", "Nieuw in de erfbelasting");  // the first item for this program
  int getoond = 0;
  test::ScopedDialogen dialogen([&](QDialog&) { ++getoond; });
  NieuwsHoofdForm& f = Start();
  ASSERT_TRUE(WachtOpTimer());
  // The stored title equals the first matching item, so the code is RSS_NIETS.
  EXPECT_EQ(f.RSSTimerTag, RSS_NIETS);
  // The timer still fires; with nothing to show, it turns itself off.
  f.OnRSSTimer();
  EXPECT_FALSE(f.RSSTimerAan);
  EXPECT_EQ(getoond, 0);
  EXPECT_EQ(Lokaal("RSS Titel"), "Nieuw in de erfbelasting");
}

// A different stored title means new news: the code is RSS_BIJ_OPSTARTEN, and the first matching
// title is stored before the dialog shows.
TEST_F(NieuwsStartTest, NewTitleShowsMatchingItemsAndStoresIt) {
  ZetLokaal("RSS Titel", "Iets van vorige week");
  QStringList rijen;
  QString titel;
  test::ScopedDialogen dialogen([&](QDialog& d) {
    rijen = Rijen(dynamic_cast<TRSSReaderDlg&>(d));
    titel = d.windowTitle();
  });
  NieuwsHoofdForm& f = Start();
  ASSERT_TRUE(WachtOpTimer());
  EXPECT_EQ(f.RSSTimerTag, RSS_BIJ_OPSTARTEN);
  EXPECT_EQ(Lokaal("RSS Titel"), "Nieuw in de erfbelasting");
  f.OnRSSTimer();
  EXPECT_EQ(dialogen.Getoond(), 1);
  // The start-up path gives the dialog its own title, unlike the plain dialog's.
  EXPECT_EQ(titel, "RSS Productservice");
  // The keywords are the program's: its settings name, the sending module and Ternosa2021.
  EXPECT_EQ(rijen, QStringList({" Nieuw in de erfbelasting|12 okt 2021"}));
}

// Mode "0" starts no fetch at start-up, so nothing is busy and no timer runs;
// ShowRSSProductService still fetches on request, with RSS_OP_VERZOEK.
TEST_F(NieuwsStartTest, SettingZeroFetchesNothingAtStartButTheMenuDoes) {
  ZetLokaal("RSS Productservice mode", "0");
  NieuwsHoofdForm& f = Start();
  EXPECT_FALSE(f.RSSLezer->Bezig());
  QCoreApplication::processEvents();
  EXPECT_FALSE(f.RSSTimerAan);
  test::ScopedDialogen dialogen([](QDialog&) {});
  f.ShowRSSProductService(1, false);
  ASSERT_TRUE(WachtOpTimer());
  EXPECT_EQ(f.RSSTimerTag, RSS_OP_VERZOEK);
  EXPECT_EQ(Lokaal("RSS Titel"), "Algemeen nieuws");  // unfiltered: the first item
  f.OnRSSTimer();
  EXPECT_EQ(dialogen.Getoond(), 1);
}

// Mode "1" lists all four feed items, unfiltered.
TEST_F(NieuwsStartTest, SettingOneShowsEveryItem) {
  ZetLokaal("RSS Productservice mode", "1");
  QStringList rijen;
  test::ScopedDialogen dialogen([&](QDialog& d) { rijen = Rijen(dynamic_cast<TRSSReaderDlg&>(d)); });
  NieuwsHoofdForm& f = Start();
  ASSERT_TRUE(WachtOpTimer());
  f.OnRSSTimer();
  EXPECT_EQ(rijen.size(), 4);
}

// The reader program marks its start and then sleeps; closing the form must end it, with no dialog
// and no message afterwards.
TEST_F(NieuwsStartTest, ClosingDuringAFetchWaitsAndShowsNothing) {
  test::TempDir map;
  const std::string teken = map.file("begonnen");
  test::MaakProgramma(map, "VlxRssReader", ": > '" + teken + "'; exec sleep 100000");
  // The reader program is looked up in the program file's folder, so this one runs.
  platform::ZetProgrammaBestand(map.file("donavo2021"));
  test::ScopedDialogen dialogen([](QDialog&) {});
  NieuwsHoofdForm& f = Start();
  ASSERT_TRUE(f.RSSLezer->Bezig());
  while (!std::filesystem::exists(teken)) QThread::msleep(1);  // the reader program runs
  // Closing stops the program rather than waiting for it.
  f.Destroy();
  form_.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogen.Getoond(), 0);
  // A stopped fetch is not reported as a failure.
  EXPECT_TRUE(melding_->getoond.empty());
}
