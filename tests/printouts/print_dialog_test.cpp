// The print dialog on the offscreen platform: which parts go where, the
// checks before the return form, the folders and the messages.
#include "app/printouts/print_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QImage>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <filesystem>
#include <optional>

#include "app/checks/checks_dialog.h"
#include "app/return/office_file.h"
#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "platform/codepage.h"
#include "print/print_test_support.h"
#include "screens/screens_fixture.h"
#include "support/fake_opener.h"
#include "support/fake_presenter.h"
#include "support/group_members.h"
#include "support/test_env.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/buttons.h"
#include "tools/controls/check_box.h"
#include "tools/controls/screen_print.h"
#include "tools/files/files.h"
#include "tools/forms/main_form.h"
#include "tools/print/print_engine.h"
#include "tools/print/print_settings.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;
using test::Verwerk;

// The checks dialog as the print dialog sees it: it answers go on or stop.
class NepLetOp : public TVynDlgForm {
  Q_OBJECT
 public:
  using TVynDlgForm::TVynDlgForm;
  static inline bool stoppen = false;
  static inline int geopend = 0;
  static inline int modus = -1;
  static inline std::function<void()> tijdens;

 protected:
  void initialiseer(void* p) override {
    ++geopend;
    auto* parameter = static_cast<TLetOpParameter*>(p);
    modus = parameter->Modus;
    if (tijdens) tijdens();
    parameter->Uitkomst.Afbreken = stoppen;
  }
};

struct NepEditor : IAfdrukEditor {
  std::vector<std::string>* log;
  explicit NepEditor(std::vector<std::string>* l) : log(l) {}
  void SluitAlles() override { log->push_back("SluitAlles"); }
  void NieuwDocument(const TAfdrukDocument& d) override {
    log->push_back("Nieuw " + d.DocumentTitel + (d.KopOpAllePaginas ? " kop" : "") + " " +
                   fs::path(d.DocumentBestand).filename().string() + (d.RtfTekst.empty() ? " leeg" : ""));
  }
  void LaadDocumenten() override { log->push_back("Laad"); }
  void ToonEditor() override { log->push_back("Toon"); }
  void PrintAlles() override { log->push_back("Print"); }
};

// A printer that keeps its pages in an image; an empty name is the platform's
// printer when none is installed.
struct BeeldPrinter : IPrinterDienst {
  explicit BeeldPrinter(std::string naam) : naam(std::move(naam)) {}
  std::string Naam() override { return naam; }
  QPaintDevice& Apparaat() override { return beeld; }
  std::string naam;
  QImage beeld{200, 300, QImage::Format_RGB32};
};

// A printer of the platform, as the program's own printer service has it.
struct QtPrinter : IPrinterDienst {
  std::string Naam() override { return "Testprinter"; }
  QPaintDevice& Apparaat() override { return printer; }
  QPrinter printer;
};

class PrintDialoogTest : public ::testing::Test {
 protected:
  TAangifte aangifte;     // the return the dialog prints
  TAfdrukKeuzes keuzes;  // the window's print choices
  TAfdrukHulp hulp;      // what the window that opens it gives
  void SetUp() override {
    oudePrinter_ = ZetPrinterDienst(std::make_shared<BeeldPrinter>("Testprinter"));
    test::ZetBeginStaat();
    hoofd = std::make_unique<test::TestHoofd>();
    hoofd->show();
    tekstMap = MaakMapPad(teksten.path().string());
    hulp.TekstMap = [this] { return tekstMap; };
    hulp.Keuzes = &keuzes;
    hoofd->document.ZetBestand(teksten.file("Jansen"));
    hulp.KantoorMap = [this] { return MaakMapPad(kantoor.path().string()); };
    hulp.MaakLetOpDialoog = [](QWidget* e) -> TVynDlgForm* { return new NepLetOp(e); };
    hulp.MaakEditor = [this](QWidget*) { return std::make_unique<NepEditor>(&editor); };
    NepLetOp::stoppen = false;
    NepLetOp::geopend = 0;
    NepLetOp::tijdens = nullptr;
    oudTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(temp.path().string()));
  }
  void TearDown() override {
    qputenv("TMPDIR", oudTmp);
    hoofd.reset();
    test::ZetBeginStaat();
    ZetPrinterDienst(oudePrinter_);
  }
  // Opens the dialog and lets `doe` act on it; the checks dialog answers by itself.
  void Open(const std::function<void(TAfdrukDlg&)>& doe) {
    test::ScopedModaal modaal([&](QDialog& d) {
      if (auto* a = dynamic_cast<TAfdrukDlg*>(&d)) doe(*a);
    });
    QPointer<TAfdrukDlg> dlg;
    hoofd->DoeModaleDialoogMetParameter(
        dlgdetail::Variabele(dlg),
        [this](QWidget* eigenaar) -> TVynDlgForm* { return new TAfdrukDlg(eigenaar, aangifte, hulp); }, nullptr);
    EXPECT_TRUE(dlg.isNull());
  }
  static void Vink(TAfdrukDlg& d, bool aangifte, bool berekening, bool historie, bool aids = false) {
    d.cbAangifte->setChecked(aangifte);
    d.cbBerekening->setChecked(berekening);
    d.cbHistorie->setChecked(historie);
    d.cbRekenhulpenOV->setChecked(aids);
  }
  static std::vector<std::string> Bestanden(const std::string& map) {
    std::vector<std::string> uit;
    std::error_code fout;
    for (const auto& e : fs::directory_iterator(map, fout)) uit.push_back(e.path().filename().string());
    std::sort(uit.begin(), uit.end());
    return uit;
  }
  std::shared_ptr<IPrinterDienst> oudePrinter_;
  std::vector<std::string> Meldingen() {
    std::vector<std::string> uit;
    for (const auto& g : melding->getoond) uit.push_back(g.tekst);
    return uit;
  }

  test::TempDir teksten;
  test::TempDir temp;
  test::TempDir kantoor;
  std::string tekstMap;
  QByteArray oudTmp;
  std::vector<std::string> editor;
  std::unique_ptr<test::TestHoofd> hoofd;
  test::ScopedFakePresenter melding;
};

TEST_F(PrintDialoogTest, NothingSelectedPrintsNothingAndLeavesNoFile) {
  for (bool alleenAids : {false, true}) {
    SCOPED_TRACE(alleenAids);
    melding->getoond.clear();
    Open([&](TAfdrukDlg& d) {
      Vink(d, false, false, false, alleenAids);
      d.sbPDF->click();
      d.sbPrinter->click();
    });
    EXPECT_EQ(Meldingen(), (std::vector<std::string>{"Er is niets geselecteerd om te printen",
                                                     "Er is niets geselecteerd om te printen"}));
    EXPECT_TRUE(Bestanden(tekstMap).empty());
    const std::string eigen = HaalTempMap();
    EXPECT_TRUE(Bestanden(eigen).empty()) << eigen;
  }
}

TEST_F(PrintDialoogTest, AllThreePartsToPdfAfterTheChecksGoOn) {
  hoofd->document.Wijziging();
  Open([&](TAfdrukDlg& d) {
    EXPECT_EQ(d.windowTitle(), "Markeer af te drukken onderdelen");
    d.spAllesSel->click();
    EXPECT_TRUE(d.cbHistorie->isChecked());
    EXPECT_TRUE(d.cbRekenhulpenOV->isChecked());
    d.sbPDF->click();
    EXPECT_FALSE(d.PrintBezig());
  });
  EXPECT_EQ(NepLetOp::geopend, 1);
  EXPECT_EQ(NepLetOp::modus, LetOpAfdrukken);
  EXPECT_EQ(Bestanden(tekstMap), (std::vector<std::string>{"Jansen Aangiftebiljet.pdf", "Jansen Berekening.pdf",
                                                           "Jansen Eerdere Schenkingen.pdf"}));
  EXPECT_EQ(Meldingen(), std::vector<std::string>{"Bestand(en) zijn geprint in " + tekstMap +
                                                  "\r\nonder de naam Jansen*.pdf"});
  EXPECT_TRUE(hoofd->document.GegevensGewijzigd());
}

// Without a printer "direct naar printer" says so and offers the PDF files:
// No prints nothing, Yes makes them.
TEST_F(PrintDialoogTest, WithoutAPrinterThePrinterButtonOffersPdf) {
  ZetPrinterDienst(std::make_shared<BeeldPrinter>(""));
  const std::string vraag = cp::vanUtf8("Er is geen printer geïnstalleerd.\r\n"
                                        "Wilt u de aangevinkte onderdelen als pdf-bestand maken?");
  Open([&](TAfdrukDlg& d) {
    Vink(d, false, true, false);
    d.sbPrinter->click();
  });
  EXPECT_EQ(Meldingen(), std::vector<std::string>{vraag});
  EXPECT_TRUE(Bestanden(tekstMap).empty());
  EXPECT_TRUE(editor.empty());
  melding->getoond.clear();
  melding->antwoorden.push_back(mrYes);
  Open([&](TAfdrukDlg& d) {
    Vink(d, false, true, false);
    d.sbPrinter->click();
  });
  EXPECT_EQ(Bestanden(tekstMap), std::vector<std::string>{"Jansen Berekening.pdf"});
  ASSERT_EQ(Meldingen().size(), 2u);
  EXPECT_EQ(Meldingen()[0], vraag);
  EXPECT_EQ(editor, std::vector<std::string>{"SluitAlles"});  // nothing to the printer
}

// Folder and return names are Windows-1252 texts; the files are found, replaced
// and reported under their real names, also the second time.
TEST_F(PrintDialoogTest, PdfFilesOfANameWithAccentsAreMadeReplacedAndReported) {
  const fs::path map = teksten.path() / "Bront\u00eb";
  fs::create_directories(map);
  tekstMap = MaakMapPad(cp::vanUtf8(map.string()));
  hoofd->document.ZetBestand(cp::vanUtf8((map / "M\u00fcller").string()));
  for (int keer = 0; keer < 2; ++keer) {
    SCOPED_TRACE(keer);
    melding->getoond.clear();
    Open([&](TAfdrukDlg& d) {
      Vink(d, false, true, true);
      d.sbPDF->click();
    });
    EXPECT_EQ(Bestanden(map.string()),
              (std::vector<std::string>{"M\u00fcller Berekening.pdf", "M\u00fcller Eerdere Schenkingen.pdf"}));
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Bestand(en) zijn geprint in " + tekstMap + "\r\nonder de naam " +
                                                    cp::vanUtf8("M\u00fcller") + "*.pdf"});
  }
}

// Qt's print to file would write the PDF by name, following a link there.
TEST_F(PrintDialoogTest, ThePrinterSettingsOfferNoPrintToFile) {
  ZetPrinterDienst(std::make_shared<QtPrinter>());
  std::optional<bool> naarBestand;
  Open([&naarBestand](TAfdrukDlg& d) {
    test::ScopedModaal kies([&naarBestand](QDialog& k) {
      if (auto* p = qobject_cast<QPrintDialog*>(&k)) naarBestand = p->testOption(QAbstractPrintDialog::PrintToFile);
    });
    d.sbPrinterInst->click();
  });
  ASSERT_TRUE(naarBestand.has_value()) << "no print dialog shown";
  EXPECT_FALSE(*naarBestand);
}

TEST_F(PrintDialoogTest, StoppingInTheChecksProducesNoPartAtAll) {
  NepLetOp::stoppen = true;
  Open([&](TAfdrukDlg& d) {
    Vink(d, true, true, true);
    d.sbPDF->click();
    d.sbPrinter->click();
  });
  EXPECT_EQ(NepLetOp::geopend, 2);
  EXPECT_TRUE(Bestanden(tekstMap).empty());
  EXPECT_TRUE(Meldingen().empty());
  EXPECT_TRUE(Bestanden(HaalTempMap()).empty());
  EXPECT_EQ(editor, (std::vector<std::string>{"SluitAlles", "SluitAlles"}));
}

TEST_F(PrintDialoogTest, PrinterAndEditorGetTheRtfDocumentsInOrder) {
  Open([&](TAfdrukDlg& d) {
    Vink(d, true, true, true);
    d.sbPrinter->click();
    ASSERT_EQ(d.Documenten().size(), 3u);
    EXPECT_EQ(d.Documenten()[0].RtfTekst.front().substr(0, 5), "{\\rtf");
    d.cbAangifte->setChecked(false);
    d.sbBestand->click();
  });
  EXPECT_EQ(editor, (std::vector<std::string>{
                        "SluitAlles", "Nieuw Aangiftebiljet Jansen Aangiftebiljet.rtf",
                        "Nieuw Berekening kop Jansen Berekening.rtf",
                        "Nieuw Eerdere schenkingen Jansen Eerdere schenkingen.rtf", "Laad", "Print",
                        "SluitAlles", "Nieuw Berekening kop Jansen Berekening.rtf",
                        "Nieuw Eerdere schenkingen Jansen Eerdere schenkingen.rtf", "Laad", "Toon"}));
  // The temporary file is gone; nothing went to the text folder.
  EXPECT_TRUE(Bestanden(HaalTempMap()).empty());
  EXPECT_TRUE(Bestanden(tekstMap).empty());
}

// The window's choice to mask fiscal numbers reaches the return form the dialog makes.
TEST_F(PrintDialoogTest, TheWindowsChoiceMasksTheNumbersOnTheReturnForm) {
  aangifte.AangifteTeksten.Tekst(Teksten::SofiOntvanger) = "111222333";
  for (bool verminkt : {false, true}) {
    SCOPED_TRACE(verminkt);
    keuzes.BSNVerminktPrinten = verminkt;
    std::string rtf;
    Open([&](TAfdrukDlg& d) {
      Vink(d, true, false, false);
      d.sbBestand->click();
      ASSERT_EQ(d.Documenten().size(), 1u);
      for (const std::string& regel : d.Documenten()[0].RtfTekst) rtf += regel;
    });
    EXPECT_EQ(rtf.find("1112 22 333") == std::string::npos, verminkt);
    EXPECT_EQ(rtf.find(".... .. 333") != std::string::npos, verminkt);
  }
}

// A printer that writes its pages into a PDF file.
struct PdfPrinter : IPrinterDienst {
  explicit PdfPrinter(const std::string& bestand) : pdf(QString::fromStdString(bestand)) {}
  std::string Naam() override { return "pdf"; }
  QPaintDevice& Apparaat() override { return pdf; }
  QPdfWriter pdf;
};

TEST_F(PrintDialoogTest, WithoutAnEditorWindowTheProgramPrintsOrOpensTheDocuments) {
  hulp.MaakEditor = nullptr;
  test::TempDir uit;
  auto printer = std::make_shared<PdfPrinter>(uit.file("papier.pdf"));
  auto oudePrinter = ZetPrinterDienst(printer);
  test::TijdelijkeOpener opener;
  Open([&](TAfdrukDlg& d) {
    EXPECT_EQ(d.RtfVenster(), nullptr);
    Vink(d, false, false, true);
    d.sbPrinter->click();
    d.sbBestand->click();
  });
  ZetPrinterDienst(oudePrinter);
  printer.reset();
  EXPECT_GT(fs::file_size(uit.file("papier.pdf")), 500u);
  EXPECT_EQ(opener->LokalePaden(), std::vector<std::string>{tekstMap + "Jansen Eerdere schenkingen.rtf"});
  EXPECT_TRUE(Meldingen().empty());
}

TEST_F(PrintDialoogTest, TheExternalEditorGetsSavedFiles) {
  test::TijdelijkeOpener opener;
  Open([&](TAfdrukDlg& d) {
    EXPECT_TRUE(d.sbPrinter->isEnabled());
    d.UseExtEditor1->setChecked(true);
    EXPECT_FALSE(d.sbPrinter->isEnabled());
    Vink(d, false, true, true);
    d.sbBestand->click();
  });
  EXPECT_EQ(Bestanden(tekstMap),
            (std::vector<std::string>{"Jansen Berekening.rtf", "Jansen Eerdere schenkingen.rtf"}));
  EXPECT_EQ(opener->LokalePaden(),
            (std::vector<std::string>{tekstMap + "Jansen Berekening.rtf", tekstMap + "Jansen Eerdere schenkingen.rtf"}));
}

// When no program opens .rtf files (the opener starts but nothing takes the
// file, or no opener starts at all), the saved files are named in one message.
TEST_F(PrintDialoogTest, TheExternalEditorsFilesAreNamedWhenNothingOpensThem) {
  struct Geval {
    bool opent;  // an opener starts
    int code;    // and ends with this code
  };
  for (const Geval g : {Geval{true, 3}, Geval{false, 0}}) {
    SCOPED_TRACE(g.opent);
    test::TijdelijkeOpener opener;
    opener->antwoord = g.opent;
    opener->afsluitcode = g.code;
    melding->getoond.clear();
    Open([&](TAfdrukDlg& d) {
      d.UseExtEditor1->setChecked(true);
      Vink(d, false, true, true);
      d.sbBestand->click();
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(Meldingen(), std::vector<std::string>{
                               "Er is geen programma ingesteld om rtf-bestanden te openen.\r\n"
                               "Open de afdruk zelf in een tekstverwerker; deze is opgeslagen als:\r\n\r\n" +
                               tekstMap + "Jansen Berekening.rtf\r\n" + tekstMap + "Jansen Eerdere schenkingen.rtf"});
  }
}

TEST_F(PrintDialoogTest, NoWritableFolderNamesBothAndPrintsNothing) {
  // Root may write anywhere: the folders are made impossible by a file in their way.
  const std::string blok = teksten.file("blok");
  test::WriteFileBytes(blok, "x");
  qputenv("TMPDIR", QByteArray::fromStdString(blok + "/tmp"));
  tekstMap = blok + "/teksten/";
  Open([&](TAfdrukDlg& d) {
    Vink(d, false, true, false);
    d.sbPrinter->click();
    d.sbPDF->click();
  });
  const std::string temp = HaalTempMap();
  EXPECT_EQ(Meldingen(), (std::vector<std::string>{
                             "Onvoldoende rechten om (tijdelijke) printbestanden aan te maken in\r\n" + temp +
                                 "\r\n en\r\n" + tekstMap + "\r\nEr kan niet worden geprint.",
                             "Onvoldoende rechten om (tijdelijke) printbestanden aan te maken in\r\n" + tekstMap +
                                 "\r\nEr kan niet worden geprint."}));
}

TEST_F(PrintDialoogTest, WithoutATemporaryFolderTheTextFolderHoldsAUniqueFile) {
  const std::string blok = teksten.file("blok");
  test::WriteFileBytes(blok, "x");
  qputenv("TMPDIR", QByteArray::fromStdString(blok + "/tmp"));
  Open([&](TAfdrukDlg& d) {
    Vink(d, false, false, true);
    d.sbPrinter->click();
    ASSERT_EQ(d.Documenten().size(), 1u);
  });
  // The fallback file was removed after the run.
  EXPECT_EQ(Bestanden(tekstMap), std::vector<std::string>{"blok"});
  EXPECT_EQ(editor.back(), "Print");
}

// A link another account could have put at a part's PDF name (the text
// folder is one its group writes) is refused, naming the file: nothing is
// written through it and it is not taken away for a file of ours either.
TEST_F(PrintDialoogTest, APdfNameAnotherAccountCouldHaveLinkedIsRefusedNotReplaced) {
  test::TempDir elders;
  const std::string doel = elders.file("doel");
  test::WriteFileBytes(doel, "van elders\n");
  const std::string pdf = tekstMap + "Jansen Aangiftebiljet.pdf";
  std::filesystem::create_symlink(doel, pdf);
  ::chmod(tekstMap.c_str(), 0775);
  const test::TGroepenMetEenAnder groepen;  // the folder's group has another account in it
  Open([&](TAfdrukDlg& d) {
    Vink(d, true, false, false);
    d.sbPDF->click();
  });
  ::chmod(tekstMap.c_str(), 0755);
  EXPECT_TRUE(std::filesystem::is_symlink(pdf));
  EXPECT_EQ(test::ReadFileBytes(doel), "van elders\n");
  ASSERT_FALSE(Meldingen().empty());
  EXPECT_EQ(Meldingen()[0], "Bestand niet aangemaakt: \r\n" + pdf + "\r\nHet opgegeven bestand is een symbolische koppeling.");
}

TEST_F(PrintDialoogTest, ASecondRunWhileOneIsBusyIsRefused) {
  Open([&](TAfdrukDlg& d) {
    Vink(d, true, false, false);
    // While the checks dialog is open, the user clicks again.
    NepLetOp::tijdens = [&] {
      NepLetOp::tijdens = nullptr;
      d.sbPDF->click();
    };
    d.sbPDF->click();
  });
  EXPECT_EQ(NepLetOp::geopend, 1);
  ASSERT_EQ(Meldingen().size(), 2u);
  EXPECT_EQ(Meldingen()[0], "De printer is bezig. Wacht even voordat u opnieuw gaat printen.");
  EXPECT_EQ(Bestanden(tekstMap), std::vector<std::string>{"Jansen Aangiftebiljet.pdf"});
}

TEST_F(PrintDialoogTest, ToelichtingShowsTheCalculationBeforeTheDialog) {
  keuzes.DirectBerekening = true;
  keuzes.DirectRekenhulpen = true;
  bool berekening = false, aids = false, aangifte = true;
  Open([&](TAfdrukDlg& d) {
    berekening = d.cbBerekening->isChecked();
    aids = d.cbRekenhulpenOV->isChecked();
    aangifte = d.cbAangifte->isChecked();
  });
  EXPECT_TRUE(berekening);
  EXPECT_TRUE(aids);
  EXPECT_FALSE(aangifte);
  EXPECT_FALSE(keuzes.DirectRekenhulpen);
  EXPECT_TRUE(keuzes.DirectBerekening);  // the gift screen clears it after the dialog
  EXPECT_EQ(editor, (std::vector<std::string>{"SluitAlles", "Nieuw Berekening kop Jansen Berekening.rtf", "Laad",
                                              "Toon"}));
}

TEST_F(PrintDialoogTest, KeysSelectAndClearTheParts) {
  Open([&](TAfdrukDlg& d) {
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    d.cbAangifte->setFocus();
    // A mnemonic clicks its button animated: its timer wakes the loop until
    // the click has landed (one that never lands is caught by ctest's limit).
    const auto alle = [&](bool aan) {
      return d.cbAangifte->isChecked() == aan && d.cbBerekening->isChecked() == aan &&
             d.cbRekenhulpenOV->isChecked() == aan && d.cbHistorie->isChecked() == aan;
    };
    ASSERT_FALSE(alle(true));
    QTest::keyClick(d.cbAangifte, Qt::Key_S, Qt::AltModifier);
    while (!alle(true)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    while (!alle(false)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The parts are reached with Tab from the first one.
    d.cbAangifte->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.cbBerekening);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(d.cbBerekening->isChecked());
  });
}

}  // namespace
}  // namespace vyn

#include "print_dialog_test.moc"
