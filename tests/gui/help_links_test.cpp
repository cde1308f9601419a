// What the Help menu, F1, links, the read-me and printing say on a desktop
// without a help file, a browser, a mail program or a printer.
#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <filesystem>

#include "app/printouts/print_dialog.h"
#include "app/screens/program_start.h"
#include "app/screens/program_window.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "platform/program_file.h"
#include "support/fake_opener.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/screen_print.h"
#include "tools/forms/small_windows.h"

namespace vyn {
namespace {

// The platform's printer when none is installed: no name.
class GeenPrinter : public IPrinterDienst {
 public:
  std::string Naam() override { return {}; }
  QPaintDevice& Apparaat() override { return beeld_; }

 private:
  QImage beeld_{10, 10, QImage::Format_RGB32};
};

class HelpEnKoppelingen : public test::GuiTest {
 protected:
  HelpEnKoppelingen() : oudePrinter_(ZetPrinterDienst(std::make_shared<GeenPrinter>())) {
    ProgrammaVersieTekst = "1.6.1";
  }
  ~HelpEnKoppelingen() override {
    ZetPrinterDienst(oudePrinter_);
    platform::ZetProgrammaBestand("");
  }
  std::vector<std::string> Teksten() {
    std::vector<std::string> uit;
    for (const auto& m : meldingen->getoond) uit.push_back(m.tekst);
    return uit;
  }

 private:
  std::shared_ptr<IPrinterDienst> oudePrinter_;
};

const std::string kVraag = "Kan het helpbestand niet vinden. \r\nWilt u het helpbestand zelf zoeken? ";

// No help ships: the first request asks for the file (not the start), every
// request says there is no help, from F1 as from a dialog's Help button.
TEST_F(HelpEnKoppelingen, WithoutAHelpFileF1AndHelpButtonsSayNoHelp) {
  test::TijdelijkeOpener opener;
  Maak();
  EXPECT_TRUE(meldingen->getoond.empty()) << "asked at start: " << Teksten().front();
  Toets("F1");
  EXPECT_EQ(Teksten(), (std::vector<std::string>{kVraag, "Geen help beschikbaar"}));
  Toets("F1");
  hoofd->sbHelp->click();
  EXPECT_EQ(Teksten(), (std::vector<std::string>{kVraag, "Geen help beschikbaar", "Geen help beschikbaar",
                                                 "Geen help beschikbaar"}));
  // The print dialog's Help button.
  BeantwoordDialoog([](QWidget* w) {
    auto* dlg = qobject_cast<TAfdrukDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->sbHelp->click();
    dlg->reject();
  });
  ASSERT_TRUE(KiesMenu({"Bestand", "Afdrukken..."}));
  EXPECT_TRUE(AllesBeantwoord());
  EXPECT_EQ(Teksten().back(), "Geen help beschikbaar");
  EXPECT_EQ(Teksten().size(), 5u);
  EXPECT_TRUE(opener->geopend.empty());
}

// A help file beside the program: the page's topic goes to the desktop's
// viewer; a desktop without one says so instead of doing nothing.
TEST_F(HelpEnKoppelingen, AHelpFileBesideTheProgramGetsThePageTopic) {
  const std::filesystem::path prog = map.path() / "programma";
  std::filesystem::create_directories(prog);
  test::WriteFileBytes(prog / "Donavo2021.chm", "ITSF");
  platform::ZetProgrammaBestand(cp::vanUtf8((prog / "donavo2021").string()));
  test::TijdelijkeOpener opener;
  Maak();
  Toets("F1");
  ASSERT_EQ(opener->adressen.size(), 1u);
  EXPECT_EQ(opener->adressen[0].scheme(), "ms-its");
  EXPECT_EQ(opener->adressen[0].path().toStdString(), (prog / "Donavo2021.chm").string() + "::/Ontvanger.htm");
  EXPECT_TRUE(meldingen->getoond.empty()) << Teksten().front();

  opener->antwoord = false;
  Toets("F1");
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_NE(Teksten()[0].find("Donavo2021.chm kan niet worden geopend"), std::string::npos) << Teksten()[0];
}

// The print dialog's Help opens the printing topic for that one request: F1
// and the window's Help afterwards give the page's help, not the printing's.
TEST_F(HelpEnKoppelingen, AfterThePrintDialogsHelpTheWindowsHelpIsThePagesAgain) {
  const std::filesystem::path prog = map.path() / "programma";
  std::filesystem::create_directories(prog);
  test::WriteFileBytes(prog / "Donavo2021.chm", "ITSF");
  platform::ZetProgrammaBestand(cp::vanUtf8((prog / "donavo2021").string()));
  const std::string chm = (prog / "Donavo2021.chm").string();
  test::TijdelijkeOpener opener;
  Maak();
  BeantwoordDialoog([](QWidget* w) {
    auto* dlg = qobject_cast<TAfdrukDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->sbHelp->click();
    dlg->reject();
  });
  ASSERT_TRUE(KiesMenu({"Bestand", "Afdrukken..."}));
  EXPECT_TRUE(AllesBeantwoord());
  ASSERT_EQ(opener->adressen.size(), 1u);
  EXPECT_EQ(opener->adressen[0].path().toStdString(), chm + "::/Schenkingsaangifte__Afdrukken.htm");

  Toets("F1");
  ASSERT_EQ(opener->adressen.size(), 2u);
  EXPECT_EQ(opener->adressen[1].path().toStdString(), chm + "::/Ontvanger.htm");
  // What a Help button of the window asks goes to the page, which names no printing topic.
  hoofd->Dialogen().Help();
  for (std::size_t i = 2; i < opener->adressen.size(); ++i)
    EXPECT_NE(opener->adressen[i].path().toStdString(), chm + "::/Schenkingsaangifte__Afdrukken.htm");
  EXPECT_TRUE(meldingen->getoond.empty()) << Teksten().front();
}

// Yes to the question: the chosen help file is kept in the settings and the
// page's topic goes to its viewer at once.
TEST_F(HelpEnKoppelingen, AHelpFileFoundByTheUserIsKept) {
  const std::string chm = map.file("hulp") + "/Donavo2021.chm";
  std::filesystem::create_directories(map.file("hulp"));
  test::WriteFileBytes(chm, "ITSF");
  MetBestandKiezer();
  test::TijdelijkeOpener opener;
  Maak();
  meldingen->antwoorden.push_back(mrYes);
  BeantwoordBestandKiezer(chm);
  Toets("F1");
  EXPECT_TRUE(AllesBeantwoord());
  EXPECT_EQ(Teksten(), std::vector<std::string>{kVraag});
  EXPECT_EQ(LeesInstelling("Helpbestand"), chm);
  ASSERT_EQ(opener->adressen.size(), 1u);
  EXPECT_EQ(opener->adressen[0].path().toStdString(), chm + "::/Ontvanger.htm");
}

// "Leesmij" shows the read-me that the build places beside the program, in
// Windows-1252 as the text window reads it.
TEST_F(HelpEnKoppelingen, ReadMeIsTheShippedOne) {
  platform::ZetProgrammaBestand(VYN_PROGRAMMA_MAP "/donavo2021");
  std::vector<std::string> regels;
  const auto oud = DialoogDienst().Zet(std::make_shared<TNepDialoogDienst>([&](QDialog& d) {
    if (auto* r = qobject_cast<TfrmResults*>(&d)) regels = r->Regels();
  }));
  Maak();
  ASSERT_TRUE(KiesMenu({"Help", "Leesmij"}));
  DialoogDienst().Zet(oud);
  EXPECT_TRUE(meldingen->getoond.empty()) << Teksten().front();
  const std::string bron = test::ReadFileBytes(VYN_BRON "/app/Leesmij.txt");
  std::string samen;
  for (const std::string& r : regels) samen += r + "\r\n";
  EXPECT_EQ(samen, bron);
  for (const char* kop : {"Wat is Donavo2021?", "Wat is nieuw in deze versie?", "Verzenden",
                          "Wat het programma niet doet"})
    EXPECT_NE(std::find(regels.begin(), regels.end(), kop), regels.end()) << kop;
  EXPECT_NE(samen.find(cp::vanUtf8("één aangifte")), std::string::npos);
}

// Links and the helpdesk mail on a desktop without a browser or mail program:
// the address to copy, in plain text.
TEST_F(HelpEnKoppelingen, LinksWithoutABrowserShowTheAddress) {
  test::TijdelijkeOpener opener;
  opener->antwoord = false;
  Maak();
  ASSERT_TRUE(KiesMenu({"Help", "www.brevito.nl"}));
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(Teksten()[0],
            "Er is geen webbrowser ingesteld om deze pagina te openen.\r\n"
            "Kopieer het adres en open het zelf in een webbrowser:\r\n\r\nhttps://www.brevito.nl");
  ASSERT_TRUE(KiesMenu({"Help", "Support desk e-mailen"}));
  ASSERT_EQ(meldingen->getoond.size(), 2u);
  // The address, then the support details the mail would have carried.
  const std::string adres = "Er is geen e-mailprogramma ingesteld om de e-mail te openen.\r\n"
                            "Stuur uw e-mail zelf aan dit adres:\r\n\r\nservicedesk@brevito.nl\r\n\r\n"
                            "Onderwerp: Donavo2021 1.6.1\r\n";
  EXPECT_EQ(Teksten()[1].substr(0, adres.size()), adres);
  EXPECT_NE(Teksten()[1].find("\r\nApplicatie: "), std::string::npos) << Teksten()[1];
  for (const std::string& t : Teksten()) EXPECT_EQ(t.find('%'), std::string::npos) << t;
}

// A desktop with an opener that finds no program for the address (it exits
// with 3): once the opener has ended, the same boxes as without an opener. An
// opener that ends well shows nothing.
TEST_F(HelpEnKoppelingen, AnOpenerThatFailsShowsTheAddressAsWithoutOne) {
  test::TijdelijkeOpener opener;
  Maak();
  for (const int afsluitcode : {3, 0}) {
    SCOPED_TRACE(afsluitcode);
    opener->afsluitcode = afsluitcode;
    meldingen->getoond.clear();
    ASSERT_TRUE(KiesMenu({"Help", "Support desk e-mailen"}));
    ASSERT_TRUE(KiesMenu({"Help", "www.brevito.nl"}));
    Verwerk();
    if (afsluitcode == 0) {
      EXPECT_EQ(Teksten(), std::vector<std::string>{});
      continue;
    }
    ASSERT_EQ(meldingen->getoond.size(), 2u);
    const std::string mail = "Er is geen e-mailprogramma ingesteld om de e-mail te openen.\r\n"
                             "Stuur uw e-mail zelf aan dit adres:\r\n\r\nservicedesk@brevito.nl\r\n\r\n"
                             "Onderwerp: Donavo2021 1.6.1\r\n";
    EXPECT_EQ(Teksten()[0].substr(0, mail.size()), mail);
    EXPECT_NE(Teksten()[0].find("\r\nApplicatie: "), std::string::npos) << Teksten()[0];
    EXPECT_EQ(Teksten()[1],
              "Er is geen webbrowser ingesteld om deze pagina te openen.\r\n"
              "Kopieer het adres en open het zelf in een webbrowser:\r\n\r\nhttps://www.brevito.nl");
  }
  EXPECT_EQ(opener->geopend.size(), 4u);
}

// Without a printer: print screen says so and asks nothing; the print dialog's
// printer button says so and offers its PDF route.
TEST_F(HelpEnKoppelingen, WithoutAPrinterEveryPrintSaysSo) {
  Maak();
  ASSERT_TRUE(KiesMenu({"Bestand", "Schermafdruk"}));
  EXPECT_EQ(Teksten(), std::vector<std::string>{cp::vanUtf8("Er is geen printer geïnstalleerd")});
  EXPECT_EQ(meldingen->getoond[0].soort, TMsgDlgType::mtInformation);

  BeantwoordDialoog([](QWidget* w) {
    auto* dlg = qobject_cast<TAfdrukDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->sbPrinter->click();
    dlg->reject();
  });
  ASSERT_TRUE(KiesMenu({"Bestand", "Afdrukken..."}));
  EXPECT_TRUE(AllesBeantwoord());
  ASSERT_EQ(meldingen->getoond.size(), 2u);
  EXPECT_EQ(Teksten()[1], cp::vanUtf8("Er is geen printer geïnstalleerd.\r\n"
                                      "Wilt u de aangevinkte onderdelen als pdf-bestand maken?"));
  EXPECT_EQ(meldingen->getoond[1].knoppen, mbYesNo);
}

}  // namespace
}  // namespace vyn
