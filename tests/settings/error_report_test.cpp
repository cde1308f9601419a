#include "tools/settings/error_report.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <regex>

#include "settings_fixture.h"
#include "support/child_process.h"
#include "support/fake_clock.h"
#include "support/fake_presenter.h"
#include "tools/core/clock.h"
#include "tools/settings/log_file.h"

using namespace vyn;
using vyn::test::ReadFileBytes;

namespace {
class Foutrapport : public vyn::test::SettingsTest {
 protected:
  std::string log() { return std::filesystem::exists(HaalLogBestandsNaam()) ? ReadFileBytes(HaalLogBestandsNaam()) : ""; }
  // The log without its head lines, which carry the moment.
  std::string zonderKop(std::string tekst) {
    return std::regex_replace(tekst, std::regex(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d donavo2021 [0-9.]+\r\n)"), "<kop>\r\n");
  }
  test::ScopedFakePresenter fake;
};
}  // namespace

TEST_F(Foutrapport, LogOnlyWritesOneEntryAndShowsNothing) {
  EXPECT_EQ(HaalLogBestandsNaam(), lokaalMap() + "Instellingen/donavo2021.log");
  EXPECT_FALSE(std::filesystem::exists(HaalInstellingenSubmap()));  // made by the first report
  {
    test::ScopedFakeKlok klok(EncodeDate(2021, 3, 5) + EncodeTime(7, 8, 9, 0));
    EXPECT_EQ(MaakLogKopregel(), "05-03-2021 07:08:09 donavo2021 " + HaalBestandsVersie(""));
    EXPECT_EQ(ToonFout("Fout in LeesKantoor: \r\n\r\nBestand niet gevonden", 1), 1);
  }
  EXPECT_TRUE(fake->getoond.empty());
  EXPECT_EQ(log(), "05-03-2021 07:08:09 donavo2021 " + HaalBestandsVersie("") +
                       "\r\nFout in LeesKantoor:\r\nBestand niet gevonden\r\n\r\n");

  // Appended; 0xEB and other control and high characters leave the log only.
  const std::string tekst = "Fout bij Co\xEBxistentie:\r\n\tTab\x7F en \x01 ~ \r\n";
  EXPECT_EQ(ToonFout(tekst), mrOk);
  ASSERT_EQ(fake->getoond.size(), 1u);
  EXPECT_EQ(fake->getoond[0].tekst, tekst);
  EXPECT_EQ(fake->getoond[0].soort, TMsgDlgType::mtError);
  EXPECT_EQ(fake->getoond[0].knoppen, mbOK);
  EXPECT_EQ(zonderKop(log()), "<kop>\r\nFout in LeesKantoor:\r\nBestand niet gevonden\r\n\r\n"
                              "<kop>\r\nFout bij Coxistentie:\r\nTab en  ~\r\n\r\n");
}

TEST_F(Foutrapport, EmptyTextAndOtherModes) {
  fake->antwoorden.push_back(mrNo);
  EXPECT_EQ(ErrorMessage("", TMsgDlgType::mtConfirmation, mbYesNo, 7, 33), mrNo);  // mode 7 acts as 0
  ASSERT_EQ(fake->getoond.size(), 1u);
  EXPECT_EQ(fake->getoond[0].helpContext, 33);
  EXPECT_EQ(zonderKop(log()), "<kop>\r\n\r\n\r\n");
}

TEST_F(Foutrapport, FillsTheReportSlotOfTheLowerLayers) {
  struct Herstel {
    std::shared_ptr<IRapportOntvanger> oud = ZetRapportOntvanger(nullptr);
    ~Herstel() { ZetRapportOntvanger(oud); }
  } herstel;
  KoppelFoutRapport();
  fake->antwoorden.push_back(mrRetry);
  EXPECT_EQ(RapporteerMelding("Opnieuw?", TMsgDlgType::mtWarning, mbAbortRetryIgnore, 4), mrRetry);
  EXPECT_EQ(log(), "");  // a notice leaves no log entry
  EXPECT_EQ(RapporteerFout("Kapot", 1), 1);
  EXPECT_EQ(RapporteerFout("Weer kapot"), mrOk);
  ASSERT_EQ(fake->getoond.size(), 2u);
  EXPECT_EQ(fake->getoond[0].tekst, "Opnieuw?");
  EXPECT_EQ(fake->getoond[0].soort, TMsgDlgType::mtWarning);
  EXPECT_EQ(fake->getoond[0].knoppen, mbAbortRetryIgnore);
  EXPECT_EQ(fake->getoond[0].helpContext, 4);
  EXPECT_EQ(fake->getoond[1].tekst, "Weer kapot");
  EXPECT_EQ(fake->getoond[1].soort, TMsgDlgType::mtError);
  EXPECT_EQ(zonderKop(log()), "<kop>\r\nKapot\r\n\r\n<kop>\r\nWeer kapot\r\n\r\n");
}

TEST_F(Foutrapport, LogLines) {
  struct Geval {
    std::string tekst;
    std::vector<std::string> regels;
  } gevallen[] = {{"", {""}},
                  {"  \r\n \r\n", {}},
                  {"a\nb\r\n\r\n  c  ", {"a", "b", "c"}},
                  {"\xE9\xE9n\x80", {"n"}}};
  for (const auto& g : gevallen) EXPECT_EQ(SchrijfLogRegels(g.tekst), g.regels) << g.tekst;
}

TEST_F(Foutrapport, UnwritableLogStillAsksTheCallersQuestion) {
  // A folder where the log file should be makes the log unwritable.
  std::filesystem::create_directories(HaalLogBestandsNaam());
  fake->antwoorden.push_back(mrYes);
  EXPECT_EQ(ErrorMessage("Doorgaan?", TMsgDlgType::mtConfirmation, mbYesNo, 0, 5), mrYes);
  ASSERT_EQ(fake->getoond.size(), 1u);
  EXPECT_EQ(fake->getoond[0].tekst.rfind("Doorgaan?\r\n\r\nFout bij schrijven Logbestand\r\n", 0), 0u);
  EXPECT_EQ(fake->getoond[0].knoppen, mbYesNo);
  EXPECT_EQ(fake->getoond[0].soort, TMsgDlgType::mtConfirmation);

  // Log only: an error box tells that the log failed, with the text.
  EXPECT_EQ(ToonFout("Alleen loggen", 1), 1);
  ASSERT_EQ(fake->getoond.size(), 2u);
  EXPECT_EQ(fake->getoond[1].tekst.rfind("roDov32 - ErrorMessage()\r\nAlleen loggen\r\nFout bij schrijven Logbestand\r\n", 0), 0u);
  EXPECT_EQ(fake->getoond[1].knoppen, mbOK);
}

namespace {
// A message box that fails the first time it is asked.
struct FalendeMelding : IMeldingPresenter {
  std::vector<std::string> getoond;
  int toon(const std::string& tekst, TMsgDlgType, TMsgDlgButtons, int) override {
    getoond.push_back(tekst);
    if (getoond.size() == 1) throw std::runtime_error("Geen scherm");
    return mrOk;
  }
};
}  // namespace

TEST_F(Foutrapport, AFailingDialogEndsInTheFailureBox) {
  auto p = std::make_shared<FalendeMelding>();
  auto oud = ZetMeldingPresenter(p);
  fake->antwoorden.push_back(mrYes);
  EXPECT_EQ(ErrorMessage("Doorgaan?", TMsgDlgType::mtConfirmation, mbYesNo, 0, 5), 1);
  ZetMeldingPresenter(oud);
  ASSERT_EQ(p->getoond.size(), 2u);
  EXPECT_EQ(p->getoond[1], "roDov32 - ErrorMessage()\r\nDoorgaan?\r\nFout bij schrijven Logbestand\r\nGeen scherm");
  EXPECT_EQ(zonderKop(log()), "<kop>\r\nDoorgaan?\r\n\r\n");
}

TEST_F(Foutrapport, ALogNameThatIsAPipeIsNeverOpenedAndToldOnce) {
  std::filesystem::create_directories(HaalInstellingenSubmap());
  ASSERT_EQ(::mkfifo(HaalLogBestandsNaam().c_str(), 0600), 0);
  // A reader keeps an open for writing from blocking, so a fault shows as a failure, not a hang.
  const int lezer = ::open(HaalLogBestandsNaam().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(lezer, 0);
  EXPECT_EQ(ToonFout("Eerste"), mrOk);
  ASSERT_EQ(fake->getoond.size(), 1u);
  EXPECT_EQ(fake->getoond[0].tekst.rfind("Eerste\r\n\r\nFout bij schrijven Logbestand\r\n", 0), 0u) << fake->getoond[0].tekst;
  EXPECT_NE(fake->getoond[0].tekst.find("geen gewoon bestand"), std::string::npos) << fake->getoond[0].tekst;
  char byte;
  EXPECT_LE(::read(lezer, &byte, 1), 0);  // nothing went into the pipe
  ::close(lezer);

  // Without a reader an open for writing would wait for ever; the reason is not told again.
  EXPECT_EQ(ToonFout("Tweede", 1), 1);
  EXPECT_EQ(ToonFout("Derde"), mrOk);
  ASSERT_EQ(fake->getoond.size(), 2u);
  EXPECT_EQ(fake->getoond[1].tekst, "Derde");

  // A device by that name is refused the same way.
  std::filesystem::remove(HaalLogBestandsNaam());
  std::filesystem::create_symlink("/dev/null", HaalLogBestandsNaam());
  TLogFile log(HaalLogBestandsNaam());
  EXPECT_TRUE(log.Gefaald());
}

// An entry is appended through the user's own link in the user's own folder,
// as before; never through a link in a folder another account can write
// (everybody's, or another account's link in a sticky one): the file it leads
// to keeps its bytes, and the failure names the log and the reason.
TEST_F(Foutrapport, TheLogIsAppendedThroughTheUsersOwnLinkOnly) {
  test::TempDir d;
  const std::string prive = d.file("prive.log");
  struct Houder {
    const char* wat;
    mode_t modus;
    bool vanEenAnder;
    bool gevolgd;
  };
  std::vector<Houder> houders = {{"the user's own folder", 0755, false, true},
                                 {"a folder everybody writes", 0777, false, false}};
  if (::geteuid() == 0) houders.push_back({"another account's link in a sticky folder", 01777, true, false});
  for (const Houder& h : houders) {
    SCOPED_TRACE(h.wat);
    std::filesystem::remove_all(d.file("houder"));
    std::filesystem::create_directory(d.file("houder"));
    test::WriteFileBytes(prive, "oud\r\n");
    ::chmod(prive.c_str(), 0600);
    const std::string link = d.file("houder/log");
    std::filesystem::create_symlink(prive, link);
    if (h.vanEenAnder) ASSERT_EQ(::lchown(link.c_str(), 54321, 54321), 0);
    ::chmod(d.file("houder").c_str(), h.modus);
    std::string reden;
    try {
      TLogFile log(link);
      log.Write("regel");
      log.Sluit();
    } catch (const std::exception& e) {
      reden = e.what();
    }
    if (h.gevolgd) {
      EXPECT_EQ(reden, "");
      EXPECT_EQ(ReadFileBytes(prive), "oud\r\nregel\r\n");
    } else {
      EXPECT_EQ(reden, "Kan logbestand " + link + " niet openen: Het opgegeven bestand is een symbolische koppeling.");
      EXPECT_EQ(ReadFileBytes(prive), "oud\r\n");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
  }
}

// A log that cannot take the entry says why in Dutch, as every file message
// of the program does: here the file may grow no further.
TEST_F(Foutrapport, ALogThatCannotBeWrittenSaysWhyInDutch) {
  std::filesystem::create_directories(HaalInstellingenSubmap());
  const test::TKindUitkomst kind = test::InKindProces([] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit grens{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &grens) != 0) ::_exit(1);
    std::string reden;
    try {
      TLogFile log(HaalLogBestandsNaam());
      log.Write("regel");
      log.Sluit();
    } catch (const std::exception& e) {
      reden = e.what();
    }
    return reden;
  });
  ASSERT_EQ(kind.exitcode, 0);
  EXPECT_EQ(kind.uit, "Kan niet schrijven in logbestand " + HaalLogBestandsNaam() + ": Het bestand is te groot.");
}
