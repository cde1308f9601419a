/*
 * Tests the feed pipeline in layers. The first layer is the plain functions that turn feed dates
 * into display text, match keywords, and parse XML into TRSSData items and a version. Next comes
 * VerwerkRSS, which turns a feed and a TRSSVerzoek into a result code and a title. Then
 * VoerUitMetUitvoer runs a program with an argument list and collects its standard output under a
 * size limit, a time limit and a stop flag. Last, TRSSReader runs a fetch on a worker and posts
 * the title and code back through the event loop. Scripted reader programs placed beside a set
 * program file force failures, warnings, refusals and stops.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "platform/codepage.h"
#include "platform/program_file.h"
#include "services/services_fixture.h"
#include "support/fake_presenter.h"
#include "support/group_members.h"
#include "support/test_env.h"
#include "tools/services/rss_dialog.h"
#include "tools/services/rss_reader.h"
#include "tools/settings/log_file.h"

using namespace vyn;

namespace {

const std::string kFeed = std::string(VYN_FIXTURES) + "/services/feed.xml";

// Wraps item XML in a minimal UTF-8 RSS 2.0 document with one channel.
std::string Rss(const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>t</title>" + items +
         "</channel></rss>";
}

// One item with the given title and a fixed https link; extra goes inside the item after the link.
std::string Item(const std::string& titel, const std::string& extra = "") {
  return "<item><title>" + titel + "</title><link>https://voorbeeld.nl/x</link>" + extra + "</item>";
}

// By default: no filter, no product text, a request rather than start-up, and no last seen title.
TRSSVerzoek Verzoek(const std::string& filter = "", const std::string& product = "", bool opstarten = false,
                    const std::string& laatste = "") {
  TRSSVerzoek v;
  v.Filter = filter;
  v.ProductTekst = product;
  v.BijOpstarten = opstarten;
  v.LaatsteTitel = laatste;
  return v;
}

}  // namespace

// Dates with a weekday become Dutch day and month abbreviations with hours and minutes, dropping
// the seconds and the zone; dd-mm-yyyy dates become day, lower-case month and year.
TEST(RSSDatum, DutchDisplayTexts) {
  const std::pair<const char*, const char*> gevallen[] = {
      {"Sat, 06 Nov 2021 08:49:00 +0100", "Za 06 Nov 2021 08:49"},
      {"Tue, 05 Oct 2021 10:15:00 +0200", "Di 05 Okt 2021 10:15"},
      {"Wed, 03 Mar 2021 07:00:00 +0100", "Wo 03 Maa 2021 07:00"},
      {"Sun, 02 May 2021 23:59:59 +0200", "Zo 02 Mei 2021 23:59"},
      {"06-11-2021", "06 nov 2021"},
      {"01-03-2021", "01 maa 2021"},
      {"31-13-2021", "31  2021"},  // no such month: no name, no crash
      {"", ""},
      {"Xyz, 1", "Xy  "},  // short and odd: read as a day-month text, no crash
  };
  for (const auto& [in, uit] : gevallen) EXPECT_EQ(RSSDatumNaarTekst(in), uit) << in;
}

TEST(RSSFilter, KeywordsInTitleOrCode) {
  // Keywords are ";"-separated substrings matched against the title or, when given, the code. The
  // first case matches only through the lower-case code against "Ternosa2021", so case is ignored
  // there.
  const std::string erf = "ternosa2021";
  struct Geval {
    const char* filter;
    const char* titel;
    const std::string* code;
    bool past;
  } gevallen[] = {
      {"Schenk;Ternosa2021", "Nieuw in de erfbelasting", &erf, true},  // through the code only
      {"Schenk;Ternosa2021", "Algemeen nieuws", nullptr, false},
      {"Schenk;Ternosa2021", "Update Schenkingsaangifte", nullptr, true},
      {";Schenk", "Update Schenkingsaangifte", nullptr, false},  // empty first keyword ends the list
      {"Alles", "Algemeen nieuws", nullptr, true},
      {"", "Algemeen nieuws", nullptr, true},
      {"alles", "Algemeen nieuws", nullptr, false},  // "Alles" only as written
      {"Cafe", "Caf\xE9-avond", nullptr, true},       // accents folded
  };
  for (const Geval& g : gevallen) EXPECT_EQ(RSSFilterPast(g.filter, g.titel, g.code), g.past) << g.filter << " / " << g.titel;
}

TEST(RSSParse, ItemsMatchDatesAndVersion) {
  std::vector<TRSSData> items;
  std::string versie;
  // All four items are kept, each with its own Match flag; the version comes from the update item
  // whose title holds the product text.
  ASSERT_TRUE(LeesRSSXml(test::ReadFileBytes(kFeed), Verzoek("Schenk;Ternosa2021", "schenkingsaangifte 2021"), items,
                         versie));
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].Titel, "Algemeen nieuws");
  EXPECT_FALSE(items[0].Match);
  EXPECT_EQ(items[1].Titel, "Update 2021.2.1 Schenkingsaangifte 2021");
  EXPECT_TRUE(items[1].Match);
  EXPECT_EQ(items[1].Datum, "Za 06 Nov 2021 08:49");
  EXPECT_EQ(items[1].Link, "https://voorbeeld.nl/update");
  EXPECT_TRUE(items[2].Match);
  EXPECT_EQ(items[2].Datum, "12 okt 2021");
  EXPECT_EQ(items[3].Titel, "Caf\xE9-avond voor adviseurs");  // UTF-8 in, Windows-1252 out
  // An item without a date gets an empty date text.
  EXPECT_EQ(items[3].Datum, "");
  EXPECT_EQ(versie, "2021.2.1");
}

TEST(RSSParse, VersionOnlyForTheProductAndKeptWhenAbsent) {
  std::vector<TRSSData> items;
  std::string versie = "2021.1.0";
  // The product text does not occur in this title, so versie keeps the value passed in; it is
  // never reset.
  LeesRSSXml(Rss(Item("Update 2021.3.0 Erfbelasting 2021")), Verzoek("", "schenkingsaangifte 2021"), items, versie);
  EXPECT_EQ(versie, "2021.1.0");
  LeesRSSXml(Rss(Item("Update 2021.3.0 Schenkingsaangifte 2021")), Verzoek(), items, versie);
  EXPECT_EQ(versie, "2021.1.0");  // no product text: nothing read
  LeesRSSXml(Rss(Item("Update 2021.3.0 Schenkingsaangifte 2021") + Item("Update 2021.4.0 Schenkingsaangifte 2021")),
             Verzoek("", "schenkingsaangifte 2021"), items, versie);
  EXPECT_EQ(versie, "2021.4.0");  // the later item wins
}

TEST(RSSParse, BrokenFeedsKeepWhatWasRead) {
  std::vector<TRSSData> items;
  std::string versie;
  // Text that is not XML fails and gives no items.
  EXPECT_FALSE(LeesRSSXml("geen xml", Verzoek(), items, versie));
  EXPECT_TRUE(items.empty());
  // Well-formed XML without a channel also fails.
  EXPECT_FALSE(LeesRSSXml("<rss><kanaal/></rss>", Verzoek(), items, versie));
  // The second item has no title, so the parse fails there: "Eerste" is kept and "Derde" is never
  // read.
  EXPECT_FALSE(LeesRSSXml(Rss(Item("Eerste") + "<item><link>https://x.nl</link></item>" + Item("Derde")), Verzoek(),
                          items, versie));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Titel, "Eerste");
  // Element names are found without regard to case; other nodes are skipped.
  EXPECT_TRUE(LeesRSSXml("<RSS><Channel><!-- x --><ITEM><Title>Hoofdletters</Title></ITEM></Channel></RSS>", Verzoek(),
                         items, versie));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Titel, "Hoofdletters");
  EXPECT_EQ(items[0].Link, "");
  // Entity bombs are refused by the parser, not expanded.
  const std::string bom = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
        "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
        "<rss><channel><item><title>&h;</title></item></channel></rss>";
  // The return value is not checked here; only that no title reached a million bytes.
  LeesRSSXml(bom, Verzoek(), items, versie);
  for (const TRSSData& d : items) EXPECT_LT(d.Titel.size(), 1000000u);
}

TEST(RSSParse, FeedsTooDeepOrTooLargeAreRefusedUnread) {
  const auto genest = [](int diepte) {
    // The title counts three levels below rss/channel/item.
    std::string open, sluit;
    // genest(64) adds 60 b elements inside the title, so the innermost sits at depth 4 + 60 = 64,
    // the deepest accepted; genest(65) goes one level further.
    for (int i = 4; i < diepte; ++i) {
      open += "<b>";
      sluit += "</b>";
    }
    return Rss(Item(open + "diep" + sluit));
  };
  struct Geval {
    std::string xml;
    bool gelezen;
    const char* reden;
  } gevallen[] = {
      {genest(64), true, ""},
      {genest(65), false, "Het RSS-nieuwsoverzicht is dieper genest dan 64 niveaus en is niet gelezen."},
      // What a hostile feed of 1 MB did: minutes of parsing before.
      {genest(150000), false, "Het RSS-nieuwsoverzicht is dieper genest dan 64 niveaus en is niet gelezen."},
      {Rss(Item("groot") + "<!--" + std::string(RSSMaxGrootte, 'x') + "-->"), false,
       "Het RSS-nieuwsoverzicht is groter dan 4 MB en is niet gelezen."},
  };
  for (const Geval& g : gevallen) {
    std::vector<TRSSData> items;
    std::string versie;
    std::string reden;
    // reden receives the refusal text, and stays empty when the feed was read.
    EXPECT_EQ(LeesRSSXml(g.xml, Verzoek(), items, versie, nullptr, &reden), g.gelezen) << g.xml.size();
    // A refused feed yields no items at all, unlike a broken one, which keeps what came before the
    // break.
    EXPECT_EQ(items.size(), g.gelezen ? 1u : 0u) << g.xml.size();
    EXPECT_EQ(reden, g.reden) << g.xml.size();
  }
  // A set stop flag ends the parse at once.
  const std::atomic<bool> stop{true};
  std::vector<TRSSData> items;
  std::string versie, reden;
  // The flag is set before the call, so nothing is read: no items, and versie stays empty.
  EXPECT_FALSE(LeesRSSXml(test::ReadFileBytes(kFeed), Verzoek("", "schenkingsaangifte 2021"), items, versie, &stop,
                          &reden));
  EXPECT_TRUE(items.empty());
  EXPECT_TRUE(versie.empty());
}

TEST(RSSParse, TitlesAreOneLine) {
  std::vector<TRSSData> items;
  std::string versie;
  ASSERT_TRUE(LeesRSSXml(Rss(Item("Eerste&#13;&#10;tweede\nderde&#13;")), Verzoek(), items, versie));
  ASSERT_EQ(items.size(), 1u);
  // Each carriage return or line feed becomes one space: CR LF gives two spaces, and the trailing
  // CR gives a trailing space.
  EXPECT_EQ(items[0].Titel, "Eerste  tweede derde ");
  // A start-up request with no filter and no last title; the new title comes back in u.Titel.
  TRSSVerzoek v = Verzoek("", "", true);
  TRSSUitkomst u;
  VerwerkRSS(Rss(Item("Nieuw&#10;bericht")), v, u);
  EXPECT_EQ(u.Titel, "Nieuw bericht");  // what the settings file stores as "RSS Titel"
}

TEST(RSSVerwerk, CodesAndTitle) {
  const std::string feed = Rss(Item("Algemeen nieuws") + Item("Schenken in 2021") + Item("Schenken later"));
  struct Geval {
    bool opstarten;
    const char* filter;
    const char* laatste;
    int code;
    const char* titel;
  } gevallen[] = {
      {true, "Schenk", "Schenken in 2021", RSS_NIETS, "Schenken in 2021"},  // seen before: nothing to show
      {true, "Schenk", "Oud bericht", RSS_BIJ_OPSTARTEN, "Schenken in 2021"},
      {false, "", "", RSS_OP_VERZOEK, "Algemeen nieuws"},
      {true, "Zendaal", "Oud bericht", RSS_BIJ_OPSTARTEN, "Oud bericht"},  // no match: title stays
  };
  // A request that is not at start-up always gives RSS_OP_VERZOEK. At start-up, a first matching
  // title equal to the last seen one gives RSS_NIETS, and anything else gives RSS_BIJ_OPSTARTEN.
  // The title is the first matching item's, or the last seen title when nothing matches.
  for (const Geval& g : gevallen) {
    TRSSVerzoek v = Verzoek(g.filter, "", g.opstarten, g.laatste);
    TRSSUitkomst u;
    VerwerkRSS(feed, v, u);
    EXPECT_EQ(u.Code, g.code) << g.filter << " " << g.laatste;
    EXPECT_EQ(u.Titel, g.titel) << g.filter << " " << g.laatste;
  }
  TRSSVerzoek v = Verzoek();
  TRSSUitkomst u;
  // A feed with no items gives RSS_NIETS, even on request.
  VerwerkRSS(Rss(""), v, u);
  EXPECT_EQ(u.Code, RSS_NIETS);
}

// --- The reader program ---

TEST(RSSProgramma, ArgumentsReachTheProgramAsTheyAre) {
  test::TempDir map;
  // A name a shell would act on: with an argument list it is only a name.
  const std::string naam = map.file("feed $(touch gevaar) ;echo.xml");
  std::filesystem::copy_file(kFeed, naam);
  std::string uitvoer;
  // The file name is passed as one argument, with map as the working directory; the output is the
  // file's bytes, unchanged.
  ASSERT_TRUE(VoerUitMetUitvoer(VYN_RSS_LEZER, {naam}, map.path().string(), uitvoer));
  EXPECT_EQ(uitvoer, test::ReadFileBytes(kFeed));
  EXPECT_FALSE(std::filesystem::exists(map.path() / "gevaar"));
  // A program that does not exist fails and leaves the output empty.
  EXPECT_FALSE(VoerUitMetUitvoer(map.file("bestaat-niet"), {}, "/", uitvoer));
  EXPECT_EQ(uitvoer, "");
}

// Only a reader that ran to its end by itself with exit code 0 fetched the
// feed; what a failing one wrote is still handed back.
TEST(RSSProgramma, SuccessIsAnEndByItselfWithExitCodeZero) {
  test::TempDir map;
  const std::pair<const char*, bool> gevallen[] = {
      {"printf '<rss/>'", true}, {"printf '<rss/>'; exit 2", false}, {"printf '<rss/>'; kill -9 $$", false}};
  for (const auto& [script, gelukt] : gevallen) {
    const std::string lezer = test::MaakProgramma(map, "lezer", script);
    std::string uitvoer;
    EXPECT_EQ(VoerUitMetUitvoer(lezer, {}, "/", uitvoer), gelukt) << script;
    EXPECT_EQ(uitvoer, "<rss/>") << script;
  }
}

TEST(RSSProgramma, OutputBeforeTheXmlLosesOneCharacter) {
  test::TempDir map;
  const std::string lezer = test::MaakProgramma(map, "lezer", "printf 'x<rss/>'");
  std::string uitvoer;
  ASSERT_TRUE(VoerUitMetUitvoer(lezer, {}, "/", uitvoer));
  // The output does not start with "<", so its first character is dropped, even though the run
  // succeeds.
  EXPECT_EQ(uitvoer, "<rss/>");
}

TEST(RSSProgramma, StandardErrorIsNoPartOfTheOutput) {
  test::TempDir map;
  // Only standard output is collected, and a warning on standard error does not make the run fail.
  const std::string lezer = test::MaakProgramma(map, "lezer", "echo 'waarschuwing: oud certificaat' >&2; printf '<rss/>'");
  std::string uitvoer;
  ASSERT_TRUE(VoerUitMetUitvoer(lezer, {}, "/", uitvoer));
  EXPECT_EQ(uitvoer, "<rss/>");
}

TEST(RSSProgramma, OutputBeyondTheLargestFeedEndsTheProgram) {
  test::TempDir map;
  // cat of /dev/zero never ends by itself; output beyond the feed limit ends it, the run still
  // counts as success, and 60000 ms is the time limit.
  const std::string lezer = test::MaakProgramma(map, "lezer", "exec cat /dev/zero");
  std::string uitvoer;
  ASSERT_TRUE(VoerUitMetUitvoer(lezer, {}, "/", uitvoer, nullptr, 60000));
  EXPECT_EQ(uitvoer.size(), RSSMaxGrootte);  // one byte beyond, less the stray first one
}

TEST(RSSProgramma, KilledOnStopAndAfterTheTimeLimit) {
  test::TempDir map;
  // Left alone they would run past ctest's limit: only a kill ends them in time.
  const std::string stil = test::MaakProgramma(map, "stil", "exec sleep 100000");
  std::atomic<bool> stop{false};
  std::string uitvoer = "oud";
  // Ended by the time limit: nothing fetched.
  EXPECT_FALSE(VoerUitMetUitvoer(stil, {}, "/", uitvoer, &stop, 300));
  // The earlier "oud" is cleared even when the run fails.
  EXPECT_EQ(uitvoer, "");

  // Stopped once it has written: what came before the kill is kept.
  const std::string teken = map.file("begonnen");
  const std::string praat = test::MaakProgramma(map, "praat", "echo begin; : > '" + teken + "'; exec sleep 100000");
  // Sets stop only after the program has written and made its marker, so the kill lands while it
  // sleeps.
  std::thread zetter([&] {
    while (!std::filesystem::exists(teken)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop = true;
  });
  // In effect there is no time limit: only the stop flag can end this run.
  const bool gelukt = VoerUitMetUitvoer(praat, {}, "/", uitvoer, &stop, std::numeric_limits<int>::max());
  zetter.join();
  EXPECT_FALSE(gelukt);
  EXPECT_EQ(uitvoer, "egin\n");  // not XML, so its first character goes
}

// --- The reader with its worker ---

class RSSLezerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ZetLezerMap(VYN_RSS_LEZER); }
  void TearDown() override { platform::ZetProgrammaBestand(""); }

  // melder: as the program window passes it, unless a test passes none.
  TRSSReader& Maak(const std::string& adres = kFeed, TRSSMelder melder = &ToonRSSMeldingen) {
    lezer_ = std::make_unique<TRSSReader>(
        stop_, [this](const std::string& titel, int code) { resultaten_.emplace_back(titel, code); }, nullptr, adres,
        std::move(melder));
    return *lezer_;
  }
  // Woken by the result itself; one that never comes is caught by ctest's limit.
  bool WachtOpResultaat() {
    while (resultaten_.empty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
  }

  test::ScopedFakePresenter melding_;
  // One stop flag is shared by every reader made here; setting it makes the worker kill the reader
  // program.
  std::atomic<bool> stop_{false};
  std::vector<std::pair<std::string, int>> resultaten_;
  std::unique_ptr<TRSSReader> lezer_;
};

TEST_F(RSSLezerTest, FetchOnRequestGivesItemsCodeAndNewestVersion) {
  TRSSReader& lezer = Maak();
  EXPECT_TRUE(lezer.IsNieuwsteVersie("0.0.1"));  // nothing announced yet
  std::string laatste;
  // The second argument false makes this a request, not start-up. HaalRSS returns as soon as the
  // worker starts. The product text differs from the feed's in case and by a trailing space, yet
  // the version is still found.
  ASSERT_TRUE(lezer.HaalRSS(1, false, laatste, "", "Schenkingsaangifte 2021 "));
  EXPECT_TRUE(lezer.Bezig());
  ASSERT_TRUE(WachtOpResultaat());
  EXPECT_EQ(resultaten_[0], std::make_pair(std::string("Algemeen nieuws"), RSS_OP_VERZOEK));
  EXPECT_FALSE(lezer.Bezig());
  EXPECT_EQ(lezer.Items().size(), 4u);
  EXPECT_EQ(lezer.NieuwsteVersie(), "2021.2.1");
  // An installed version at or above the announced 2021.2.1 counts as newest; 2021.10.0 is above
  // it.
  EXPECT_FALSE(lezer.IsNieuwsteVersie("2021.2.0"));
  EXPECT_TRUE(lezer.IsNieuwsteVersie("2021.2.1"));
  EXPECT_TRUE(lezer.IsNieuwsteVersie("2021.10.0"));
  EXPECT_TRUE(melding_->getoond.empty());
}

TEST_F(RSSLezerTest, VersionsCompareAsNumbers) {
  test::TempDir map;
  const std::string feed = map.file("feed.xml");
  test::WriteFileBytes(feed, Rss(Item("Update 2021.10.0 Schenkingsaangifte 2021")));
  TRSSReader& lezer = Maak(feed);
  std::string laatste;
  ASSERT_TRUE(lezer.HaalRSS(1, false, laatste, "", "schenkingsaangifte 2021"));
  ASSERT_TRUE(WachtOpResultaat());
  // The parts compare as numbers: 10 is above 9, though "10" sorts before "9" as text.
  EXPECT_FALSE(lezer.IsNieuwsteVersie("2021.9.3"));
  EXPECT_TRUE(lezer.IsNieuwsteVersie("2021.10.0"));
}

TEST_F(RSSLezerTest, MissingReaderProgramIsToldOnlyOnRequest) {
  test::TempDir map;
  platform::ZetProgrammaBestand(map.file("donavo2021"));
  TRSSReader& lezer = Maak("https://www.brevito.nl/feed");
  std::string laatste;
  // At start-up, a missing reader program fails silently. On request, one information message
  // names the expected path beside the program file, and the feed address.
  EXPECT_FALSE(lezer.HaalRSS(1, true, laatste, "", ""));
  EXPECT_TRUE(melding_->getoond.empty());
  EXPECT_FALSE(lezer.HaalRSS(1, false, laatste, "", ""));
  ASSERT_EQ(melding_->getoond.size(), 1u);
  EXPECT_EQ(melding_->getoond[0].tekst, "VlxRssReader (" + map.file("VlxRssReader") +
                                            ") niet gevonden \r\ntbv de RSS van https://www.brevito.nl/feed");
  EXPECT_EQ(melding_->getoond[0].soort, TMsgDlgType::mtInformation);
  EXPECT_FALSE(lezer.Bezig());
}

TEST_F(RSSLezerTest, TheReaderLeavesTheTellingToItsCaller) {
  test::TempDir map;
  platform::ZetProgrammaBestand(map.file("donavo2021"));
  std::vector<std::string> verteld;
  // The reader hands its message to the melder it was given, here a recorder; only
  // ToonRSSMeldingen puts it on screen.
  TRSSReader& lezer = Maak("https://www.brevito.nl/feed", [&](const TRSSMeldingen& m) { verteld.push_back(m.Melding); });
  std::string laatste;
  EXPECT_FALSE(lezer.HaalRSS(1, true, laatste, "", ""));
  EXPECT_TRUE(verteld.empty());
  EXPECT_FALSE(lezer.HaalRSS(1, false, laatste, "", ""));
  EXPECT_EQ(verteld, std::vector<std::string>{"VlxRssReader (" + map.file("VlxRssReader") +
                                              ") niet gevonden \r\ntbv de RSS van https://www.brevito.nl/feed"});
  // Without a caller to tell, nothing is shown.
  TRSSReader& stil = Maak("https://www.brevito.nl/feed", nullptr);
  EXPECT_FALSE(stil.HaalRSS(1, false, laatste, "", ""));
  EXPECT_TRUE(melding_->getoond.empty());
}

TEST_F(RSSLezerTest, AWarningOfTheReaderProgramKeepsTheItems) {
  test::TempDir map;
  // Output on standard error only warns: the items are still read.
  test::MaakProgramma(map, "VlxRssReader", "echo 'VlxRssReader: waarschuwing' >&2; cat \"$1\"");
  platform::ZetProgrammaBestand(map.file("donavo2021"));
  TRSSReader& lezer = Maak();
  std::string laatste;
  ASSERT_TRUE(lezer.HaalRSS(1, false, laatste, "", ""));
  ASSERT_TRUE(WachtOpResultaat());
  EXPECT_EQ(resultaten_[0], std::make_pair(std::string("Algemeen nieuws"), RSS_OP_VERZOEK));
  EXPECT_EQ(lezer.Items().size(), 4u);
}

TEST_F(RSSLezerTest, ARefusedFeedIsToldInTheLogOnly) {
  test::TempDir map;
  const std::string feed = map.file("feed.xml");
  std::string diep = "<rss><channel><item><title>";
  // Seventy b elements below the title go past the depth limit of 64; the refusal gives RSS_NIETS
  // and no message, and its reason goes to the log file.
  for (int i = 0; i < 70; ++i) diep += "<b>";
  test::WriteFileBytes(feed, diep);
  TRSSReader& lezer = Maak(feed);
  std::string laatste;
  ASSERT_TRUE(lezer.HaalRSS(1, false, laatste, "", ""));
  ASSERT_TRUE(WachtOpResultaat());
  EXPECT_EQ(resultaten_[0].second, RSS_NIETS);
  EXPECT_TRUE(melding_->getoond.empty());
  EXPECT_NE(test::ReadFileBytes(HaalLogBestandsNaam()).find("dieper genest dan 64 niveaus"), std::string::npos);
}

// A reader that fetched nothing (no network: it fails, or writes nothing) is
// "no connection" when the user asked for the news; at start-up it is silent.
TEST_F(RSSLezerTest, AReaderThatFetchedNothingIsNoConnectionOnRequest) {
  struct Geval {
    const char* script;
    bool bijOpstarten;
    int code;
  };
  // On request, a failing exit, a clean exit with no output, or output that is not a feed all give
  // RSS_GEEN_VERBINDING; at start-up the same failure gives RSS_NIETS.
  const Geval gevallen[] = {
      {"echo 'VlxRssReader: Host not found' >&2; exit 3", false, RSS_GEEN_VERBINDING},
      {"echo 'VlxRssReader: Host not found' >&2; exit 3", true, RSS_NIETS},
      {"exit 0", false, RSS_GEEN_VERBINDING},
      {"echo 'Fout: geen verbinding'; exit 1", false, RSS_GEEN_VERBINDING},
      // Fetched, but no news in it: nothing to say.
      {"printf '<rss><channel></channel></rss>'", false, RSS_NIETS},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.script);
    test::TempDir map;
    test::MaakProgramma(map, "VlxRssReader", g.script);
    // Each case has its own folder and program file, so its own script is the one run.
    platform::ZetProgrammaBestand(map.file("donavo2021"));
    // Cleared per case, so WachtOpResultaat waits for this case's result.
    resultaten_.clear();
    TRSSReader& lezer = Maak();
    std::string laatste;
    ASSERT_TRUE(lezer.HaalRSS(1, g.bijOpstarten, laatste, "", ""));
    ASSERT_TRUE(WachtOpResultaat());
    EXPECT_EQ(resultaten_[0].second, g.code);
    EXPECT_TRUE(lezer.Items().empty());
    EXPECT_TRUE(melding_->getoond.empty());  // the main window tells it
  }
}

// A reader program another account could change is not run; the user is
// told why, not that there is no connection.
TEST_F(RSSLezerTest, ARefusedReaderProgramIsToldWithItsReason) {
  test::TempDir map;
  const std::string merk = map.file("gestart");
  const std::string programma = test::MaakProgramma(map, "VlxRssReader", ": > '" + merk + "'; cat \"$1\"");
  platform::ZetProgrammaBestand(map.file("donavo2021"));
  // A group-writable folder is what gets the reader program refused.
  ASSERT_EQ(::chmod(map.path().c_str(), 0775), 0);
  const test::TGroepenMetEenAnder groepen;  // the folder's group has another account in it
  const struct group* g = ::getgrgid(::getegid());
  // The group name as the message prints it, or the numeric id when the group has no entry.
  const std::string groep = g ? g->gr_name : std::to_string(::getegid());
  TRSSReader& lezer = Maak();
  std::string laatste;
  ASSERT_TRUE(lezer.HaalRSS(1, false, laatste, "", ""));
  ASSERT_TRUE(WachtOpResultaat());
  // A refusal gives RSS_NIETS, not no-connection, and one message with the reason.
  EXPECT_EQ(resultaten_[0].second, RSS_NIETS);
  EXPECT_TRUE(lezer.Items().empty());
  // The program never ran: its marker file was not made.
  EXPECT_FALSE(std::filesystem::exists(merk));
  ASSERT_EQ(melding_->getoond.size(), 1u);
  EXPECT_EQ(melding_->getoond[0].tekst, "DownloadRSS() \r\nHet programma " + programma +
                                            " wordt niet gestart: de groep " + groep + " kan het bestand vervangen.");
}

TEST_F(RSSLezerTest, StopDropsTheResultAndDestructionWaits) {
  test::TempDir map;
  const std::string teken = map.file("begonnen");
  test::MaakProgramma(map, "VlxRssReader", ": > '" + teken + "'; exec sleep 100000");
  platform::ZetProgrammaBestand(map.file("donavo2021"));
  TRSSReader& lezer = Maak();
  lezer.MaxDuurMs = std::numeric_limits<int>::max();  // only the stop ends it
  std::string laatste;
  ASSERT_TRUE(lezer.HaalRSS(1, false, laatste, "", ""));
  while (!std::filesystem::exists(teken)) QThread::msleep(1);  // the reader program runs
  // Stop is set before destruction, so the worker sees it and kills the sleeping program.
  stop_ = true;
  lezer_.reset();  // waits for the worker, which kills the reader program
  QCoreApplication::processEvents();
  // No result is delivered for a stopped fetch.
  EXPECT_TRUE(resultaten_.empty());
}

// The program's news timer shows nothing while a fetch runs: by the time a
// result arrives, the fetch that sent it no longer counts as running.
TEST_F(RSSLezerTest, AResultArrivesWhenItsFetchIsDone) {
  test::TempDir map;
  test::MaakProgramma(map, "VlxRssReader", "cat \"$1\"");
  platform::ZetProgrammaBestand(map.file("donavo2021"));
  std::vector<bool> bezigBijResultaat;
  TRSSReader* lezer = nullptr;
  lezer_ = std::make_unique<TRSSReader>(
      stop_, [&](const std::string&, int) { bezigBijResultaat.push_back(lezer->Bezig()); }, nullptr, kFeed);
  lezer = lezer_.get();
  // A hundred fetches in a row, to catch a result that arrives before the busy state clears.
  for (int i = 0; i < 100; ++i) {
    std::string laatste;
    ASSERT_TRUE(lezer->HaalRSS(1, false, laatste, "", ""));
    // Woken by the result itself, as the program's event loop is.
    while (bezigBijResultaat.size() <= static_cast<std::size_t>(i))
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  EXPECT_EQ(std::count(bezigBijResultaat.begin(), bezigBijResultaat.end(), true), 0);
}

TEST_F(RSSLezerTest, ResultQueuedBeforeDestructionIsDropped) {
  // The built reader runs. Once Bezig is false, the result is posted but not yet delivered.
  TRSSReader& lezer = Maak();
  std::string laatste;
  ASSERT_TRUE(lezer.HaalRSS(1, false, laatste, "", ""));
  while (lezer.Bezig()) QThread::msleep(1);  // the worker is done; its result is on its way
  // Destroyed while the result is still queued; processEvents then delivers nothing.
  lezer_.reset();
  QCoreApplication::processEvents();
  EXPECT_TRUE(resultaten_.empty());
}
