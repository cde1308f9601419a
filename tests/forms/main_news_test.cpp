/*
 * Exercises the main form's news requests through a reader that records every call instead of
 * fetching anything. The start-up request waits for the first paint and the sub-form message after
 * it. The stored mode and last title shape each request, and a result writes that title back and
 * arms a timer. The timer shows items only once no modal window is open and the reader is idle.
 * The fixture deletes the local settings file before and after each test, and Maak installs the
 * reader before Create so that the start-up path already uses it.
 */
#include <gtest/gtest.h>

#include <QUrl>
#include <cstdio>

#include "forms/forms_fixture.h"
#include "support/fake_opener.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/files/files.h"
#include "tools/binding/messages.h"
#include "tools/files/ini_file.h"
#include "tools/forms/main_form.h"
#include "tools/settings/settings.h"

using namespace vyn;

namespace {

// One recorded HaalRSS call. The defaulted equality lets a whole request be checked in a single
// EXPECT_EQ.
struct Verzoek {
  int modus;
  bool opstarten;
  std::string laatste, filter, product;
  bool operator==(const Verzoek&) const = default;
};

// Records the requests; shows nothing.
class NepLezer : public IRSSLezer {
 public:
  // Every HaalRSS call, in the order the form made them.
  std::vector<Verzoek> verzoeken;
  // The code passed to each ToonBerichten call.
  std::vector<int> getoond;
  // Reported by Bezig, so a test can hold off the timer as if the reader were still working.
  bool bezig = false;
  bool HaalRSS(int modus, bool opstarten, std::string& laatste, const std::string& filter,
               const std::string& product) override {
    // laatste is copied at call time, so later changes the form makes to it do not alter the
    // record.
    verzoeken.push_back({modus, opstarten, laatste, filter, product});
    return true;
  }
  bool IsNieuwsteVersie(const std::string&) const override { return true; }
  bool Bezig() const override { return bezig; }
  void ToonBerichten(int code) override { getoond.push_back(code); }
  std::string FeedAdres() const override { return "https://www.brevito.nl/feed"; }
};

// A quiet main form whose long title and modal state each test sets. ZetRSSTimer is lifted to
// public so a test can switch the timer off directly.
class NieuwsForm : public test::StilHoofdForm {
 public:
  bool modaal = false;
  std::string titel = "Korvalis Zidazeze zuzavurazizevar 2021";
  using TVynHoofdForm::ZetRSSTimer;
  void InitIniConst() override {
    // The base values are set first and then only LangeTitel is replaced, so the title given to
    // Maak is the one the form's news filter is built from.
    StilHoofdForm::InitIniConst();
    Inibestand()->LangeTitel = titel;
  }

 protected:
  // Lets a test pretend a modal window is open, which must hold back the news timer.
  bool ModaalVensterOpen() const override { return modaal; }
};

class NieuwsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A settings file left over from an earlier test would feed its mode and last title into this
    // test's requests.
    std::remove(HaalLokaleIniNaam().c_str());
    TKorvalisINI ini;
  }
  void TearDown() override {
    // Destroy runs while the form still owns the reader that lezer_ points to.
    if (form_) form_->Destroy();
    form_.reset();
    std::remove(HaalLokaleIniNaam().c_str());
  }
  NieuwsForm& Maak(const std::string& titel = "Korvalis Zidazeze zuzavurazizevar 2021", bool tekenen = true) {
    form_ = std::make_unique<NieuwsForm>();
    form_->titel = titel;
    auto lezer = std::make_unique<NepLezer>();
    // The raw pointer is taken before ownership moves into the form and stays valid only while
    // form_ lives.
    lezer_ = lezer.get();
    form_->ZetRSSLezer(std::move(lezer));
    form_->Create();
    // Passing tekenen = false lets a test check that nothing is asked before the first paint.
    if (tekenen) Teken();
    return *form_;
  }
  // The window's first paint, and the message it posts after it.
  void Teken() {
    form_->EersteKeerGetekend();
    TBericht b{VM_MAAKSUBFORMS, 0, 0, 0};
    form_->Bericht(b);
  }
  void ZetLokaal(const std::string& sleutel, const std::string& waarde) {
    TIniFile ini(HaalLokaleIniNaam());
    ini.WriteString("Donavo2021", sleutel, waarde);
  }
  std::string Lokaal(const std::string& sleutel) {
    TIniFile ini(HaalLokaleIniNaam());
    // "<geen>" tells a missing key apart from one stored as an empty string.
    return ini.ReadString("Donavo2021", sleutel, "<geen>");
  }

  test::ScopedFakePresenter melding_;
  std::unique_ptr<NieuwsForm> form_;
  NepLezer* lezer_ = nullptr;
};

}  // namespace

TEST(ProductNieuws, ProductText) {
  const std::pair<const char*, const char*> gevallen[] = {
      {"Korvalis Zidazeze 2021", "Zidazeze 2021"},
      {"Brevito Desktop Zidazeze 2021", "Zidazeze 2021"},
      {"Brevito desktop Zidazeze", "Brevito desktop Zidazeze"},  // only as written
      {"Zidazeze zuzavurazizevar 2021", "Zidazeze zuzavurazizevar 2021"},
  };
  // Each pair is a long title and the product text expected from it. The third title differs from
  // the second only in letter case and keeps its whole text.
  for (const auto& [in, uit] : gevallen) EXPECT_EQ(TVynHoofdForm::ProductTekst(in), uit);
}

// Asked for once the window has been painted, not while it is put on screen:
// the reader is a program of its own. Once, however many screens follow.
TEST_F(NieuwsTest, StartUpAsksForTheProgramsItems) {
  ZetLokaal("RSS Titel", "Vorig bericht");
  // Created but not yet painted, so the request list must still be empty on the next line.
  Maak("Korvalis Zidazeze zuzavurazizevar 2021 Classic", false);
  EXPECT_TRUE(lezer_->verzoeken.empty());
  Teken();
  // A second sub-form message with a different first value must not ask again.
  TBericht volgende{VM_MAAKSUBFORMS, 1, 0, 0};
  form_->Bericht(volgende);
  ASSERT_EQ(lezer_->verzoeken.size(), 1u);
  // Mode 1 at start-up carries the stored last title. The filter is built from the product text,
  // and the product field holds the full long title.
  EXPECT_EQ(lezer_->verzoeken[0], (Verzoek{1, true, "Vorig bericht",
                                           " Zidazeze zuzavurazizevar 2021 ;Donavo2021;Zendaal;Zendaalmodule",
                                           "Zidazeze zuzavurazizevar 2021 Classic"}));
}

TEST_F(NieuwsTest, SettingsOneAndZeroAndTheMenu) {
  // With mode 1 stored, the start-up request goes out with an empty filter.
  ZetLokaal("RSS Productservice mode", "1");
  ZetLokaal("RSS Titel", "Vorig bericht");
  NieuwsForm& f = Maak();
  ASSERT_EQ(lezer_->verzoeken.size(), 1u);
  EXPECT_EQ(lezer_->verzoeken[0].filter, "");  // all items
  EXPECT_EQ(lezer_->verzoeken[0].laatste, "Vorig bericht");

  f.ZetRSSMode(0);
  // ZetRSSMode writes the new mode straight into the local settings file.
  EXPECT_EQ(Lokaal("RSS Productservice mode"), "0");
  f.ShowRSSProductServicePlus(1, true, "x");
  EXPECT_EQ(lezer_->verzoeken.size(), 1u);  // no news at start-up
  f.ShowRSSProductService(0, true);         // mode 0 asks all the same
  f.ShowRSSProductService(1, false);        // the menu: unfiltered, no last title
  ASSERT_EQ(lezer_->verzoeken.size(), 3u);
  EXPECT_EQ(lezer_->verzoeken[2], (Verzoek{1, false, "", "", ""}));
}

TEST_F(NieuwsTest, ResultWritesTheTitleAndStartsTheTimer) {
  ZetLokaal("RSS Titel", "Oud");
  NieuwsForm& f = Maak();
  // An RSS_NIETS result leaves the stored title alone but still arms the timer with its tag.
  f.RSSResultaat("Nieuw", RSS_NIETS);
  EXPECT_EQ(Lokaal("RSS Titel"), "Oud");
  EXPECT_TRUE(f.RSSTimerAan);
  EXPECT_EQ(f.RSSTimerTag, RSS_NIETS);
  // An empty title is never written, even for a request result.
  f.RSSResultaat("", RSS_OP_VERZOEK);
  EXPECT_EQ(Lokaal("RSS Titel"), "Oud");
  // Only the start-up result replaces the stored title here.
  f.RSSResultaat("Nieuw", RSS_BIJ_OPSTARTEN);
  EXPECT_EQ(Lokaal("RSS Titel"), "Nieuw");
  EXPECT_EQ(f.RSSTimerTag, RSS_BIJ_OPSTARTEN);
  f.ZetRSSTimer(false);
  // With RSSStop set, the late result neither writes its title nor re-arms the timer.
  f.RSSStop = true;  // going: a late result is dropped
  f.RSSResultaat("Later", RSS_OP_VERZOEK);
  EXPECT_FALSE(f.RSSTimerAan);
  EXPECT_EQ(Lokaal("RSS Titel"), "Nieuw");
}

TEST_F(NieuwsTest, TimerWaitsForModalWindowsAndTheWorker) {
  // The opener's geopend list collects the addresses handed to it during this test.
  test::TijdelijkeOpener opener;
  NieuwsForm& f = Maak();
  // The result arms the timer; the ticks below decide when it fires.
  f.RSSResultaat("Nieuw", RSS_OP_VERZOEK);
  f.modaal = true;
  f.OnRSSTimer();
  // The modal window has gone but the reader is busy, so this tick must wait as well.
  lezer_->bezig = true;
  f.modaal = false;
  f.OnRSSTimer();
  EXPECT_TRUE(f.RSSTimerAan);
  EXPECT_TRUE(lezer_->getoond.empty());
  lezer_->bezig = false;
  // Nothing blocks the tick any more: the items are shown once with the result's code, and the
  // timer stops.
  f.OnRSSTimer();
  EXPECT_FALSE(f.RSSTimerAan);
  EXPECT_EQ(lezer_->getoond, std::vector<int>({RSS_OP_VERZOEK}));

  // An RSS_NIETS result shows nothing when its tick comes.
  f.RSSResultaat("", RSS_NIETS);
  f.OnRSSTimer();
  EXPECT_FALSE(f.RSSTimerAan);
  EXPECT_EQ(lezer_->getoond.size(), 1u);

  // A failed connection tells the user through the presenter and opens the feed address with the
  // opener.
  f.RSSResultaat("", RSS_GEEN_VERBINDING);
  f.OnRSSTimer();
  ASSERT_EQ(melding_->getoond.size(), 1u);
  EXPECT_EQ(melding_->getoond[0].tekst,
            "Kan geen verbinding leggen met https://www.brevito.nl/feed tbv de RSS-berichten.");
  EXPECT_EQ(opener->geopend, std::vector<std::string>({"https://www.brevito.nl/feed"}));
}
