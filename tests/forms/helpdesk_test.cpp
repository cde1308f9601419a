/*
 * Tests the service desk mail: how the error log is split into blocks, how the mail text is cut
 * and encoded, and what the form shows, asks or opens on the way. HelpdeskTest builds a MailForm
 * with a fake news reader before Create, and a fake presenter and opener record every message and
 * opened address. SetUp and TearDown delete the local settings file and the log, so each test
 * starts without them. The mail hook MagHelpdeskMailen sees the gathered lines before anything is
 * opened, and its answer decides whether the mail goes on.
 */
#include <gtest/gtest.h>

#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "forms/forms_fixture.h"
#include "platform/codepage.h"
#include "support/fake_opener.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/files/files.h"
#include "tools/files/ini_file.h"
#include "tools/forms/helpdesk_mail.h"
#include "tools/forms/main_form.h"
#include "tools/settings/log_file.h"
#include "tools/settings/settings.h"
#include "tools/text/strings.h"

using namespace vyn;

namespace {

// The opener's address normalises escapes of unreserved characters ("%2E" is "."); compare decoded.
std::string Ontcijferd(const std::string& s) {
  return QUrl::fromPercentEncoding(QByteArray::fromStdString(s)).toStdString();
}

// Joins n copies of s; for example, four copies of the six-character CRLF escape give 24
// characters, and n of zero or less gives an empty string.
std::string Herhaal(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// A news reader that only knows the newest version.
class NepLezer : public IRSSLezer {
 public:
  // Starts true, so the version question is only asked in tests that set it to false.
  bool nieuwste = true;
  std::vector<std::string> gevraagd;
  bool HaalRSS(int, bool, std::string&, const std::string&, const std::string&) override { return false; }
  bool IsNieuwsteVersie(const std::string& versie) const override {
    // Records each version asked about even though the method is const, so a test can check which
    // version the form passed in.
    const_cast<NepLezer*>(this)->gevraagd.push_back(versie);
    return nieuwste;
  }
  bool Bezig() const override { return false; }
  void ToonBerichten(int) override {}
  std::string FeedAdres() const override { return "https://www.brevito.nl/feed"; }
};

// The main form with a fixed long title and version 1.6.1, set after the base InitIniConst so they
// are not overwritten. The hook keeps a copy of the lines it was shown and lets the mail go on
// only while magMailen is true.
class MailForm : public test::StilHoofdForm {
 public:
  bool magMailen = true;
  std::vector<std::string> gezien;
  void InitIniConst() override {
    StilHoofdForm::InitIniConst();
    Inibestand()->LangeTitel = "Zidazeze zuzavurazizevar 2021";
    Inibestand()->pc_Versienummer = "1.6.1";
  }
  bool MagHelpdeskMailen(std::vector<std::string>& regels) override {
    gezien = regels;
    return magMailen;
  }
};

class HelpdeskTest : public ::testing::Test {
 protected:
  // Deletes the local settings file and the log so nothing from an earlier test is read. The
  // TKorvalisINI is built and dropped at once, only for what its constructor does.
  void SetUp() override {
    std::remove(HaalLokaleIniNaam().c_str());
    std::remove(HaalLogBestandsNaam().c_str());
    TKorvalisINI ini;
  }
  void TearDown() override {
    // Destroy runs before the form is freed, so its shutdown work happens while the object still
    // exists.
    if (form_) form_->Destroy();
    form_.reset();
    std::remove(HaalLokaleIniNaam().c_str());
    std::remove(HaalLogBestandsNaam().c_str());
  }
  // The fake reader must be handed over before Create, because the start may already ask it about
  // the version. lezer_ stays a borrowed pointer that is valid while form_ owns the reader.
  MailForm& Maak() {
    form_ = std::make_unique<MailForm>();
    auto lezer = std::make_unique<NepLezer>();
    lezer_ = lezer.get();
    form_->ZetRSSLezer(std::move(lezer));
    form_->Create();
    return *form_;
  }
  void ZetLokaal(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
    TIniFile ini(HaalLokaleIniNaam());
    ini.WriteString(sectie, sleutel, waarde);
  }

  // The presenter records each shown message and answers from a queue; the opener records each
  // address and refuses it once its answer is set to false.
  test::ScopedFakePresenter melding_;
  test::TijdelijkeOpener opener_;
  std::unique_ptr<MailForm> form_;
  NepLezer* lezer_ = nullptr;
};

}  // namespace

// Blocks are split at blank lines, where whitespace-only lines count as blank, and come out newest
// first, each followed by one empty line. For example, A B blank C D gives C D, blank, A B, blank.
// An empty log gives nothing.
TEST(Foutmeldingen, BlocksNewestFirst) {
  struct Geval {
    std::vector<std::string> log, uit;
  } gevallen[] = {
      {{"A", "B", "", "C", "D"}, {"C", "D", "", "A", "B", ""}},
      {{"", "  ", "A", "", "", " \t", "B", ""}, {"B", "", "A", ""}},  // runs of blanks give no empty blocks
      {{}, {}},
      {{"A"}, {"A", ""}},
  };
  for (const Geval& g : gevallen) {
    std::vector<std::string> uit;
    FoutmeldingBlokken(g.log, uit);
    EXPECT_EQ(uit, g.uit);
  }
}

// The heading line of 43 equals signs becomes 129 characters of %3D after four encoded line ends
// of 24 characters. The hundred lines push the uncut text past 3000, so the 2000-character limit
// has to cut it.
TEST(HelpdeskTekst, CutAtALineBoundaryWithinTwoThousandCharacters) {
  std::vector<std::string> regels{std::string(43, '=')};
  for (int i = 0; i < 100; ++i) regels.push_back("Regel " + std::to_string(i) + " met wat tekst");
  const std::string tekst = HelpdeskMailTekst("servicedesk@brevito.nl", "Donavo2021 1.6.1", regels);
  const std::string begin = "Mailto: servicedesk@brevito.nl?Subject=Donavo2021 1.6.1&Body=" +
                            Herhaal("%0D%0A", 4) + Herhaal("%3D", 43) + "%0D%0A";
  EXPECT_EQ(tekst.substr(0, begin.size()), begin);
  EXPECT_LE(tekst.size(), 2000u);
  EXPECT_GT(tekst.size(), 1950u);
  // What was cut off begins with a line end.
  std::string heel = "Mailto: servicedesk@brevito.nl?Subject=Donavo2021 1.6.1&Body=" + Herhaal("%0D%0A", 4);
  for (const auto& r : regels) heel += UrlCodeer(r) + "%0D%0A";
  ASSERT_GT(heel.size(), 3000u);
  EXPECT_EQ(heel.substr(0, tekst.size()), tekst);
  // The cut falls just before a line-end escape, so no line is carried in part.
  EXPECT_EQ(heel.substr(tekst.size(), 6), "%0D%0A");
  // The lines the text carries whole: the last of them ends it.
  const std::vector<std::string> mee = HelpdeskMailRegels(tekst, regels);
  ASSERT_GT(mee.size(), 1u);
  ASSERT_LT(mee.size(), regels.size());
  EXPECT_TRUE(tekst.ends_with(UrlCodeer(mee.back()))) << mee.back();
  // A text that was never cut carries every line.
  EXPECT_EQ(HelpdeskMailRegels(HelpdeskMailTekst("a@b.nl", "X 1", {"a", "b"}), {"a", "b"}),
            (std::vector<std::string>{"a", "b"}));
  // A short text stays whole.
  const std::string kort = HelpdeskMailTekst("a@b.nl", "X 1", {"é a"});
  // In the expected body the accented letter does not appear, and the space after it is encoded as
  // %20.
  EXPECT_EQ(kort, "Mailto: a@b.nl?Subject=X 1&Body=" + Herhaal("%0D%0A", 4) + "%20a%0D%0A");
  // The address form has a lower-case scheme and also encodes the space in the subject, which the
  // text form leaves as it is.
  EXPECT_EQ(HelpdeskMailAdres(kort), "mailto:a@b.nl?Subject=X%201&Body=" + Herhaal("%0D%0A", 4) + "%20a%0D%0A");
}

// Without a log file the section is left out entirely, not even its heading. Once the log exists,
// its blocks follow the FOUTMELDINGEN heading, with the CRLF line ends split away.
TEST_F(HelpdeskTest, ErrorLogSectionFromTheLogFile) {
  MailForm& f = Maak();
  std::vector<std::string> regels;
  f.VoegFoutmeldingenToe(regels);
  EXPECT_TRUE(regels.empty());  // no log yet
  test::WriteFileBytes(HaalLogBestandsNaam(), "A\r\nB\r\n\r\nC\r\nD\r\n");
  f.VoegFoutmeldingenToe(regels);
  EXPECT_EQ(regels, std::vector<std::string>({"FOUTMELDINGEN", "C", "D", "", "A", "B", ""}));
}

// The log is read where it is written, also below a folder with an accented
// name: its Windows-1252 name is the system's name only after conversion.
TEST_F(HelpdeskTest, ErrorLogSectionBelowAnAccentedFolder) {
  MailForm& f = Maak();
  test::TempDir d;
  // Keeps the old XDG_DATA_HOME value so it can be put back before any assertion can end the test
  // early.
  const std::string oud = std::getenv("XDG_DATA_HOME");
  const std::string config = d.file("Instellingen\xC3\xA9");
  std::filesystem::create_directories(config + "/Korvalis/Instellingen");
  ::setenv("XDG_DATA_HOME", config.c_str(), 1);
  // The log name comes back in the form's own encoding; cp::naarUtf8 gives the name the file
  // system knows. The log is only written when that converted name lies below the new folder.
  const std::string log = HaalLogBestandsNaam();
  const std::string systeem = cp::naarUtf8(log);
  if (systeem.rfind(config, 0) == 0) test::WriteFileBytes(systeem, "A\r\nB\r\n");
  std::vector<std::string> regels;
  std::string fout;
  // An exception is caught and kept, so the environment is still restored and the failure shows up
  // as a message.
  try {
    f.VoegFoutmeldingenToe(regels);
  } catch (const std::exception& e) {
    fout = e.what();
  }
  ::setenv("XDG_DATA_HOME", oud.c_str(), 1);
  ASSERT_EQ(systeem.rfind(config, 0), 0u) << systeem;
  // The two names must differ, or the accented folder name was never converted.
  EXPECT_NE(log, systeem);
  EXPECT_EQ(fout, "");
  EXPECT_EQ(regels, std::vector<std::string>({"FOUTMELDINGEN", "A", "B", ""}));
}

// The reader reports an older version and the user answers No: MailHelpDesk returns false and
// opens nothing. The single question must carry the version, a Yes/No choice with No as the
// default button, and the confirmation type.
TEST_F(HelpdeskTest, VersionQuestionAnsweredNoSendsNothing) {
  MailForm& f = Maak();
  lezer_->nieuwste = false;
  melding_->antwoorden.push_back(mrNo);
  EXPECT_FALSE(f.MailHelpDesk(nullptr));
  EXPECT_TRUE(opener_->geopend.empty());
  ASSERT_EQ(melding_->getoond.size(), 1u);
  const auto& vraag = melding_->getoond[0];
  EXPECT_EQ(vraag.tekst,
            "Uw huidige versie (1.6.1) is NIET de nieuwste versie.\r\nMogelijk is uw probleem met de nieuwste versie "
            "verholpen.\r\nDownload en installeer daarom eerst de nieuwste versie !\r\n\r\nWilt u nu toch een e-mail "
            "aan onze Service Desk sturen?");
  EXPECT_EQ(vraag.titel, "Helpdesk e-mailen");
  EXPECT_EQ(vraag.knoppen, mbYesNo);
  EXPECT_EQ(vraag.standaardKnop, mbNo);
  EXPECT_EQ(vraag.soort, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(lezer_->gevraagd, std::vector<std::string>({"1.6.1"}));
}

// The log is written before Maak so it is there when the mail is built. Answering Yes to the
// version question lets the mail go on.
TEST_F(HelpdeskTest, MailCarriesTheFactsExtraLinesAndLog) {
  test::WriteFileBytes(HaalLogBestandsNaam(), "01-03-2021 09:00:00 donavo2021 1.6.1\r\nFout X\r\n\r\n");
  MailForm& f = Maak();
  f.HuidigeMap = "/data/aangiften/";
  lezer_->nieuwste = false;
  melding_->antwoorden.push_back(mrYes);
  const std::vector<std::string> extra{"Opslaggebied teksten: /data/teksten/", "Opslaggebied kantoor: /data/kantoor/"};
  EXPECT_TRUE(f.MailHelpDesk(&extra));
  ASSERT_EQ(opener_->geopend.size(), 1u);
  const std::string adres = opener_->geopend[0];
  const std::string begin = "mailto:servicedesk@brevito.nl?Subject=Donavo2021%201.6.1&Body=" +
                            Herhaal("%0D%0A", 4) + Herhaal("%3D", 43) + "%0D%0A";
  EXPECT_EQ(adres.substr(0, begin.size()), begin);
  // Checked after decoding, because the opener may change escapes of unreserved characters.
  EXPECT_NE(Ontcijferd(adres).find("\r\nWindows versie: "), std::string::npos);
  // The hook saw the facts without the extra lines.
  ASSERT_FALSE(f.gezien.empty());
  EXPECT_EQ(f.gezien.back(), "Opslaggebied: /data/aangiften/");
  // The extra lines come right before the FOUTMELDINGEN heading, each ending in an encoded line
  // end.
  for (const std::string& deel : {UrlCodeer("Applicatie: Zidazeze zuzavurazizevar 2021 versie 1.6.1") + "%0D%0A",
                                   "%0D%0A" + UrlCodeer(extra[0]) + "%0D%0A" + UrlCodeer(extra[1]) + "%0D%0A" +
                                       UrlCodeer("FOUTMELDINGEN") + "%0D%0A"})
    EXPECT_NE(Ontcijferd(adres).find(Ontcijferd(deel)), std::string::npos) << deel;
  // The log's block ends with its own empty line, so the address ends in two encoded line ends.
  EXPECT_TRUE(adres.ends_with(UrlCodeer("Fout X") + "%0D%0A%0D%0A"));
}

// When the hook refuses, nothing is opened and nothing is shown, because the reader still reports
// the newest version and no question is asked.
TEST_F(HelpdeskTest, HookAndRefusedOpenerGiveFalse) {
  MailForm& f = Maak();
  f.magMailen = false;
  EXPECT_FALSE(f.MailHelpDesk(nullptr));
  EXPECT_TRUE(opener_->geopend.empty());
  EXPECT_TRUE(melding_->getoond.empty());  // the newest version: no question

  // With the hook allowing the mail but the opener refusing, the result is still false, and
  // exactly one message appears instead.
  f.magMailen = true;
  opener_->antwoord = false;
  EXPECT_FALSE(f.MailHelpDesk(nullptr));
  ASSERT_EQ(melding_->getoond.size(), 1u);
  // No mail program: the address to write to, without the request's escapes,
  // and below it what the mail would have carried, to be copied into any mail.
  const std::string getoond = melding_->getoond[0].tekst;
  const std::string adres =
      "Er is geen e-mailprogramma ingesteld om de e-mail te openen.\r\n"
      "Stuur uw e-mail zelf aan dit adres:\r\n\r\nservicedesk@brevito.nl\r\n\r\n";
  EXPECT_EQ(getoond.substr(0, adres.size()), adres);
  // The message repeats the subject, the heading line and the facts in plain text with CRLF line
  // ends.
  for (const std::string& deel : {std::string("Onderwerp: Donavo2021 1.6.1\r\n\r\n") + std::string(43, '=') + "\r\n",
                                   std::string("\r\nApplicatie: Zidazeze zuzavurazizevar 2021 versie 1.6.1\r\n"),
                                   std::string("\r\nWindows versie: ")})
    EXPECT_NE(getoond.find(deel), std::string::npos) << deel << " in\n" << getoond;
}

// Gathers the lines about the sending module from the form's settings for program and data
// folders. The module's own settings file decides the mode and version, and the program file is
// looked for under the name followed by the mode.
TEST_F(HelpdeskTest, SendingModuleLines) {
  test::TempDir programma, data;
  const std::string map = MaakMapPad(programma.path().string());
  MailForm& f = Maak();
  const auto regels = [&] {
    std::vector<std::string> r;
    f.VoegZendaalRegelsToe(r);
    return r;
  };
  // Neither folder set: nothing.
  EXPECT_TRUE(regels().empty());

  // Once both folders are set, a missing module settings file is reported by name together with
  // the program folder, and the data line follows it.
  f.Inibestand()->WriteString("Zoru", "Zoru_DIR_PROG", programma.path().string());
  f.Inibestand()->WriteString("Zoru", "Zoru_DIR", data.path().string());
  const std::string dataRegel = "Opslaggebied gegevens Zendaal: " + MaakMapPad(data.path().string());
  EXPECT_EQ(regels(), std::vector<std::string>({"Zendaal.INI niet gevonden in " + map, dataRegel}));

  test::WriteFileBytes(map + "Zendaal.INI", "[Zendaal]\r\nVersie=913.2\r\n");
  // The stored version 913.2 is expected to show as 13.2, and a missing mode is reported on the
  // first line.
  EXPECT_EQ(regels()[0], "Zendaal (13.2) - Zendaalmodus niet in Zendaal.INI");
  test::WriteFileBytes(map + "Zendaal.INI", "[Zendaal]\r\nZendaalMode=Db\r\nVersie=913.2\r\n");
  EXPECT_EQ(regels()[0], "Zendaal Db (13.2) - programmabestand niet gevonden");
  test::WriteFileBytes(map + "ZendaalDb", "");
  EXPECT_EQ(regels()[0], "Zendaal Db (13.2): " + map + "ZendaalDb");

  // An unusable program folder: only the data line.
  f.Inibestand()->WriteString("Zoru", "Zoru_DIR_PROG", map + "weg");
  // A program folder that does not exist drops the module line and leaves only the data line.
  EXPECT_EQ(regels(), std::vector<std::string>({dataRegel}));
}
