// The editor window of the printouts and its print dialog on the offscreen platform.
#include "app/printouts/rtf_editor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

#include "app/printouts/print_dialog.h"
#include "app/printouts/printouts.h"
#include "tools/print/output_routes.h"
#include "tools/print/print_job.h"
#include "app/return/aangifte.h"
#include "app/printouts/rtf_print_dialog.h"
#include "platform/codepage.h"
#include "support/fake_file_chooser.h"
#include "support/fake_presenter.h"
#include "support/group_share.h"
#include "support/test_env.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/screen_print.h"
#include "tools/files/files.h"
#include "tools/print/rtf_document.h"
#include "tools/print/gui/canvas_output.h"
#include "tools/print/gui/rtf_print.h"

namespace vyn {
namespace {

// Every job becomes a PDF file; the titles and files are kept.
class PdfPrinters : public IPrinterDienst {
 public:
  // Only a reference to the folder is kept, so it must outlive this object; in the fixture map is
  // declared before printers, so it is made first and destroyed last.
  explicit PdfPrinters(const test::TempDir& map) : map_(map) {}
  std::string Naam() override { return "Opname"; }
  // Each call makes a new printer that writes a PDF named after the number of earlier jobs
  // (job0.pdf, job1.pdf, ...). The vector owns the printers through pointers, so the reference
  // returned stays valid as jobs grow.
  QPaintDevice& Apparaat() override {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(QString::fromStdString(map_.file("job" + std::to_string(jobs.size()) + ".pdf")));
    jobs.push_back(std::move(p));
    return *jobs.back();
  }
  // The document names the printing code set on each job, in job order.
  std::vector<std::string> Titels() const {
    std::vector<std::string> r;
    for (const auto& p : jobs) r.push_back(p->docName().toStdString());
    return r;
  }
  // Reads the page count from pdfinfo's "Pages:" line (mid(6) skips that label). It returns -1
  // when no such line comes, for instance when the tool fails or times out; at() throws for an
  // index that is not a job.
  int Paginas(std::size_t job) const {
    QProcess p;
    p.start("pdfinfo", {jobs.at(job)->outputFileName()});
    p.waitForFinished(test::kProcesGrensMs);
    const QString uit = p.readAllStandardOutput();
    for (const QString& regel : uit.split('\n'))
      if (regel.startsWith("Pages:")) return regel.mid(6).trimmed().toInt();
    return -1;
  }
  std::vector<std::unique_ptr<QPrinter>> jobs;

 private:
  const test::TempDir& map_;
};

void Verwerk() {
  // Several rounds, so that events posted while handling earlier ones are also handled.
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// An RTF text as the print engine writes it, as lines.
std::vector<std::string> Rtf(const std::string& tekst, int alineas = 1) {
  TRtfDocument d;
  d.Lettertypen = {"Arial"};
  for (int i = 0; i < alineas; ++i) {
    TRtfParagraaf p;
    p.Runs.push_back(TRtfRun{tekst + " " + std::to_string(i)});
    d.Paragrafen.push_back(p);
  }
  std::vector<std::string> regels;
  const std::string rtf = SchrijfRtf(d);
  std::size_t b = 0;
  while (b < rtf.size()) {
    std::size_t e = rtf.find("\r\n", b);
    if (e == std::string::npos) e = rtf.size();
    regels.push_back(rtf.substr(b, e - b));
    b = e + 2;
  }
  return regels;
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // PDF recording printers replace the printer service; the old one is kept to be restored.
    oudePrinter = ZetPrinterDienst(printers);
    // Every dialog shown through the service goes to handelaar, which a test may replace or clear,
    // hence the null check.
    dienst = std::make_shared<TNepDialoogDienst>([this](QDialog& d) {
      if (handelaar) handelaar(d);
    });
    oudeDienst = DialoogDienst().Zet(dienst);
    // Made after both services are installed, so the editor finds them in place.
    editor = std::make_unique<TRTFEdit>(nullptr);
  }
  void TearDown() override {
    // The editor goes first, while the fake services are still installed; then the services are
    // restored in the reverse order of SetUp.
    editor.reset();
    DialoogDienst().Zet(oudeDienst);
    ZetPrinterDienst(oudePrinter);
  }
  TRtfFileInfo* Document(const std::string& titel, std::vector<std::string> rtf) {
    TRtfFileInfo* d = editor->NieuwDocument();
    d->DocumentTitel = titel;
    d->RtfTekst = std::move(rtf);
    return d;
  }
  // Shows the window; the work is done while it is open, then it closes (Escape).
  void Toon(const std::function<void()>& werk) {
    // The flag makes werk run only at the first showing of the editor itself; every other dialog
    // shown meanwhile goes to binnen. ToonEditor returns once the window has closed, and handelaar
    // is cleared before this frame's flag goes out of scope.
    bool getoond = false;
    handelaar = [&](QDialog& d) {
      if (&d == editor.get() && !getoond) {
        getoond = true;
        QApplication::setActiveWindow(editor.get());
        Verwerk();
        werk();
      } else if (binnen) {
        binnen(d);
      }
    };
    editor->ToonEditor();
    handelaar = nullptr;
  }
  // The save dialog answered with a file name.
  void SlaOpAls(const std::string& bestand) {
    // Answers the next dialog shown during Toon; ASSERT_TRUE inside the lambda only leaves the
    // lambda.
    binnen = [bestand](QDialog& d) {
      auto* f = qobject_cast<QFileDialog*>(&d);
      ASSERT_TRUE(f);
      f->selectFile(QString::fromStdString(bestand));
      static_cast<QDialog*>(f)->accept();
    };
  }

  test::TempDir map;
  test::ScopedFakePresenter melding;
  // Uses map, which is declared above it and so already exists.
  std::shared_ptr<PdfPrinters> printers = std::make_shared<PdfPrinters>(map);
  // Answers the editor's open-file requests with antwoord and records each request in gevraagd.
  test::TijdelijkeKiezer kiezer;
  std::shared_ptr<IPrinterDienst> oudePrinter;
  std::shared_ptr<TNepDialoogDienst> dienst;
  std::shared_ptr<IDialoogDienst> oudeDienst;
  // Set for the whole show; binnen handles the dialogs opened while the window is open.
  std::function<void(QDialog&)> handelaar;
  std::function<void(QDialog&)> binnen;
  std::unique_ptr<TRTFEdit> editor;
};

TEST(RtfFileInfo, FieldsAfterConstruction) {
  TRtfFileInfo d;
  EXPECT_EQ(d.DocumentTitel, "Vrije Tekst");
  EXPECT_FALSE(d.KopOpAllePaginas);
  EXPECT_FALSE(d.AlleenLezen);
  EXPECT_TRUE(d.DocumentBestand.empty());
  EXPECT_TRUE(d.PaginaLijst.empty());
  EXPECT_TRUE(d.NaamVoorvoegsel.empty());
  d.DocumentTitel = "x";
  d.KopOpAllePaginas = true;
  d.PaginaLijst = "1";
  // Herstel brings back the constructor's title, header flag and empty page list.
  d.Herstel();
  EXPECT_EQ(d.DocumentTitel, "Vrije Tekst");
  EXPECT_FALSE(d.KopOpAllePaginas);
  EXPECT_TRUE(d.PaginaLijst.empty());
}

TEST_F(EditorTest, WithoutDocumentsOneFreeTextThatCannotBeClosed) {
  Toon([&] {
    ASSERT_EQ(editor->TabSet1->count(), 1);
    EXPECT_EQ(editor->TabSet1->tabText(0), "Vrije Tekst");
    EXPECT_EQ(editor->windowTitle(), "Editor: Vrije Tekst");
    EXPECT_TRUE(editor->cbAleenLezen->isChecked());
    EXPECT_TRUE(editor->HuidigeEditor()->isReadOnly());
    EXPECT_FALSE(editor->WPToolBar2->isEnabled());
    // The only tab, the free text, cannot be closed.
    editor->CloseDoc1->click();
    EXPECT_EQ(editor->TabSet1->count(), 1);
    // The captions are Dutch.
    EXPECT_EQ(editor->Copy1->text(), "Kopieren");
    EXPECT_EQ(editor->SelectAll1->text(), "Alles selecteren");
    EXPECT_EQ(editor->BoldKnop->toolTip(), "Vet");
    EXPECT_EQ(editor->FindKnop->toolTip(), "Zoek");
    EXPECT_EQ(editor->PasteKnop->toolTip(), "Plak");
    // 800 x 600, and the bars do not make it wider.
    EXPECT_EQ(editor->size(), QSize(800, 600));
    // The size hint and the right edges of the bars stay within 800 pixels, so they do not widen
    // the window.
    EXPECT_LE(editor->minimumSizeHint().width(), 800);
    EXPECT_GE(editor->WPToolBar2->geometry().right(), 0);
    EXPECT_LE(editor->WPToolBar2->mapTo(editor.get(), editor->WPToolBar2->rect().bottomRight()).x(), 800);
    EXPECT_LE(editor->cbAleenLezen->mapTo(editor.get(), editor->cbAleenLezen->rect().bottomRight()).x(), 800);
    // Kept in the working directory to be looked at.
    editor->grab().save("rtf_editor_leeg.png");
  });
}

TEST_F(EditorTest, DocumentsOnTabsReadOnlyUntilTheBoxIsCleared) {
  Document("Aangiftebiljet", Rtf("Naam\tJansen", 3));
  Document("Berekening", Rtf("Belasting"));
  Toon([&] {
    ASSERT_EQ(editor->TabSet1->count(), 2);
    EXPECT_EQ(editor->TabSet1->currentIndex(), 0);
    // The three paragraphs become three lines, and the tab in the text is kept.
    EXPECT_EQ(editor->HuidigeEditor()->toPlainText().toStdString(), "Naam\tJansen 0\nNaam\tJansen 1\nNaam\tJansen 2");
    EXPECT_EQ(editor->Paneel[0]->text(), "Pag:1");
    // Ctrl+Tab is not needed: the tab bar takes the arrows.
    editor->TabSet1->setFocus();
    QTest::keyClick(editor->TabSet1, Qt::Key_Right);
    Verwerk();
    EXPECT_EQ(editor->windowTitle(), "Editor: Berekening");
    // Clearing "Alleen lezen" opens the text and the formatting bar; typing marks it modified.
    editor->cbAleenLezen->click();
    EXPECT_FALSE(editor->HuidigeEditor()->isReadOnly());
    EXPECT_TRUE(editor->WPToolBar2->isEnabled());
    editor->HuidigeEditor()->setFocus();
    QTest::keyClicks(editor->HuidigeEditor(), "Extra ");
    EXPECT_TRUE(editor->HuidigeEditor()->document()->isModified());
    editor->grab().save("rtf_editor_documenten.png");
    // Closing asks per modified document; Cancel keeps the window open.
    melding->antwoorden = {mrCancel};
    editor->reject();
    EXPECT_TRUE(editor->isVisible());
    ASSERT_EQ(melding->getoond.size(), 1u);
    EXPECT_EQ(melding->getoond[0].tekst, "Editor-bestand Berekening is gewijzigd. Eerst opslaan?");
    // No for the close that ends Toon, so the window closes without saving and the editor keeps no
    // documents.
    melding->antwoorden = {mrNo};
  });
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(editor->Documenten().empty());
}

TEST_F(EditorTest, TheSizeBoxFollowsTheCursor) {
  TRtfDocument d;
  d.Lettertypen = {"Arial"};
  TRtfParagraaf p;
  p.Runs.push_back(TRtfRun{"Klein"});
  // Sizes are in half points, as RTF's \fs: 15 is shown as 7.5 and 28 as 14.
  p.Runs.back().Grootte = 15;
  p.Runs.push_back(TRtfRun{"Groot"});
  p.Runs.back().Grootte = 28;
  d.Paragrafen.push_back(p);
  Document("Berekening", {SchrijfRtf(d)});
  Toon([&] {
    QTextEdit* e = editor->HuidigeEditor();
    QTextCursor c = e->textCursor();
    // Position 2 lies inside "Klein" and position 8 inside "Groot".
    c.setPosition(2);
    e->setTextCursor(c);
    EXPECT_EQ(editor->FontSizeSelection->currentText(), "7.5");
    c.setPosition(8);
    e->setTextCursor(c);
    EXPECT_EQ(editor->FontSizeSelection->currentText(), "14");
  });
}

TEST_F(EditorTest, ThePrintDialogsEditorIsThisWindow) {
  QWidget eigenaar;
  // The window is made with the owner as its parent, as checked in the handler.
  std::unique_ptr<IAfdrukEditor> venster = MaakAfdrukEditor(&eigenaar);
  TAfdrukDocument a;
  a.DocumentTitel = "Aangiftebiljet";
  a.DocumentBestand = map.file("Jansen Aangiftebiljet.rtf");
  a.RtfTekst = Rtf("Aangifte");
  TAfdrukDocument b;
  b.DocumentTitel = "Berekening";
  b.KopOpAllePaginas = true;
  b.RtfTekst = Rtf("Belasting");
  venster->SluitAlles();
  venster->NieuwDocument(a);
  venster->NieuwDocument(b);
  venster->LaadDocumenten();
  TRTFEdit* getoond = nullptr;
  handelaar = [&](QDialog& d) {
    getoond = qobject_cast<TRTFEdit*>(&d);
    ASSERT_TRUE(getoond);
    EXPECT_EQ(getoond->parentWidget(), &eigenaar);
    ASSERT_EQ(getoond->TabSet1->count(), 2);
    EXPECT_EQ(getoond->TabSet1->tabText(1), "Berekening");
    // A document with a file shows that file's path in the title, not its title.
    EXPECT_EQ(getoond->windowTitle().toStdString(), "Editor: " + a.DocumentBestand);
    EXPECT_EQ(getoond->HuidigeEditor()->toPlainText(), "Aangifte 0");
    EXPECT_TRUE(getoond->Documenten()[1]->KopOpAllePaginas);
    // Closing here makes ToonEditor return.
    getoond->reject();
  };
  venster->ToonEditor();
  EXPECT_TRUE(getoond);
  // Printing all starts the window's timer without showing it.
  venster->SluitAlles();
  venster->NieuwDocument(a);
  venster->LaadDocumenten();
  // PrintAlles only starts the timer; calling the tick by hand prints the first document.
  venster->PrintAlles();
  ASSERT_TRUE(getoond);
  EXPECT_TRUE(getoond->MultyDocPrint1->isActive());
  getoond->MultyDocPrint1Timer();
  EXPECT_EQ(printers->Titels(), std::vector<std::string>{"Aangiftebiljet"});
  // The window goes with the object.
  QPointer<TRTFEdit> weg(getoond);
  venster.reset();
  EXPECT_TRUE(weg.isNull());
}

TEST_F(EditorTest, OpenAReadOnlyFileAndOpenItAgain) {
  const std::string bestand = map.file("oud.rtf");
  // The file marks its text with \highlight; loading turns this into \cb in the document's RTF, as
  // checked below.
  test::WriteFileBytes(bestand, "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue0;}\r\n{\\highlight1 Geel\\par}\r\n}\r\n");
  // A file without write permission opens read-only; the permission is given back at the end of
  // the test.
  chmod(bestand.c_str(), 0444);
  kiezer->antwoord = bestand;
  Toon([&] {
    editor->OpenDoc1->setFocus();
    // Space on the focused button presses it, so the open runs as from the keyboard.
    QTest::keyClick(editor->OpenDoc1, Qt::Key_Space);
    Verwerk();
    ASSERT_EQ(kiezer->gevraagd.size(), 1u);
    EXPECT_EQ(kiezer->gevraagd[0].filterTekst, "Rich Text Format (*.rtf) ");
    ASSERT_EQ(editor->TabSet1->count(), 2);
    EXPECT_EQ(editor->TabSet1->currentIndex(), 1);
    EXPECT_EQ(editor->TabSet1->tabText(1), "oud.rtf");
    EXPECT_EQ(editor->windowTitle().toStdString(), "Lezen: " + bestand + " (Alleen lezen)");
    EXPECT_TRUE(editor->cbAleenLezen->isChecked());
    // For a read-only file the box is checked and cannot be cleared.
    EXPECT_FALSE(editor->cbAleenLezen->isEnabled());
    TRtfFileInfo* doc = editor->HuidigDocument();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->AlleenLezen);
    // The background code of the file is \cb in the document's text.
    std::string tekst;
    for (const auto& r : doc->RtfTekst) tekst += r;
    EXPECT_NE(tekst.find("\\cb1 Geel"), std::string::npos) << tekst;
    EXPECT_EQ(tekst.find("\\highlight"), std::string::npos);
    EXPECT_EQ(editor->HuidigeEditor()->toPlainText(), "Geel");

    editor->TabSet1->setCurrentIndex(0);
    // Opening a file that is already open selects its tab and warns, without adding a tab.
    editor->OpenDoc1->click();
    EXPECT_EQ(editor->TabSet1->count(), 2);
    EXPECT_EQ(editor->TabSet1->currentIndex(), 1);
    ASSERT_FALSE(melding->getoond.empty());
    EXPECT_EQ(melding->getoond.back().tekst, "Bestand \"" + bestand + "\" is al geopend.");
  });
  chmod(bestand.c_str(), 0644);
}

TEST_F(EditorTest, APipeFolderOrDeviceIsRefusedWithAWord) {
  // A FIFO, a folder and a link to a device, all named .rtf; each is refused with an error and no
  // tab is added.
  ASSERT_EQ(::mkfifo(map.file("pijp.rtf").c_str(), 0600), 0);
  std::filesystem::create_directory(map.file("map.rtf"));
  std::filesystem::create_symlink("/dev/zero", map.file("apparaat.rtf"));
  Toon([&] {
    for (const char* naam : {"pijp.rtf", "map.rtf", "apparaat.rtf"}) {
      melding->getoond.clear();
      kiezer->antwoord = map.file(naam);
      editor->OpenDoc1->click();
      Verwerk();
      EXPECT_EQ(editor->TabSet1->count(), 1) << naam;
      ASSERT_EQ(melding->getoond.size(), 1u) << naam;
      EXPECT_EQ(melding->getoond[0].tekst, "Bestand " + map.file(naam) + " is geen gewoon bestand.");
      EXPECT_EQ(melding->getoond[0].soort, TMsgDlgType::mtError);
    }
  });
}

// The editor takes what it can show: a printout is some hundreds of
// kilobytes. A file far larger is refused with a word, before it is read.
TEST_F(EditorTest, AFileTooLargeForTheEditorIsRefusedWithAWord) {
  const std::string groot = map.file("groot.rtf");
  {
    std::string rtf = "{\\rtf1\\ansi ";
    const std::string alinea = "Een regel tekst van een printout die vele malen terugkomt.\\par\r\n";
    while (rtf.size() < TRTFEdit::MaxBestandGrootte + 1024) rtf += alinea;
    rtf += "}";
    test::WriteFileBytes(groot, rtf);
  }
  const std::string gewoon = map.file("gewoon.rtf");
  test::WriteFileBytes(gewoon, "{\\rtf1\\ansi Kort\\par}");
  Toon([&] {
    melding->getoond.clear();
    kiezer->antwoord = groot;
    editor->OpenDoc1->click();
    Verwerk();
    EXPECT_EQ(editor->TabSet1->count(), 1);
    ASSERT_EQ(melding->getoond.size(), 1u);
    EXPECT_EQ(melding->getoond[0].tekst, "Bestand " + groot + " is te groot voor de editor (meer dan 4 MB).");
    EXPECT_EQ(melding->getoond[0].soort, TMsgDlgType::mtError);
    // A normal file opening afterwards shows that the refusal left the editor working.
    kiezer->antwoord = gewoon;
    editor->OpenDoc1->click();
    Verwerk();
    EXPECT_EQ(editor->TabSet1->count(), 2);
  });
}

TEST_F(EditorTest, SavingWritesHighlightAndTheEuroAndRefusesAReadOnlyFile) {
  const std::string bestand = map.file("tekst.rtf");
  Toon([&] {
    editor->cbAleenLezen->click();
    QTextEdit* e = editor->HuidigeEditor();
    e->setFocus();
    e->insertPlainText(QString::fromUtf8("€ 100"));  // QTest types ASCII only
    QTextCursor c = e->textCursor();
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    // A yellow background over the whole text, which the saved file must carry as \highlight, the
    // reverse of the conversion on loading.
    f.setBackground(Qt::yellow);
    c.mergeCharFormat(f);
    SlaOpAls(bestand);
    editor->SaveDoc1->click();
    EXPECT_FALSE(e->document()->isModified());
    EXPECT_EQ(editor->TabSet1->tabText(0), "tekst.rtf");
    EXPECT_EQ(editor->windowTitle().toStdString(), "Editor: " + bestand);

    const std::string bytes = test::ReadFileBytes(bestand);
    // The sign typed in is saved as the byte \'80.
    EXPECT_NE(bytes.find("\\'80 100"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\\highlight"), std::string::npos);
    EXPECT_EQ(bytes.find("\\cb"), std::string::npos);

    // Over a read-only file: the message, the file as it was, the document still modified.
    QTest::keyClicks(e, "x");
    // The file turns read-only after the first save, so this save reaches the existing file and
    // fails.
    chmod(bestand.c_str(), 0444);
    melding->getoond.clear();
    editor->SaveDoc1->click();
    ASSERT_EQ(melding->getoond.size(), 1u);
    EXPECT_EQ(melding->getoond[0].tekst, "Het bestand " + bestand + " is schrijfbeveiligd.");
    EXPECT_EQ(test::ReadFileBytes(bestand), bytes);
    EXPECT_TRUE(e->document()->isModified());
    chmod(bestand.c_str(), 0644);
    // Marked unmodified so the close at the end of Toon does not ask to save.
    e->document()->setModified(false);
  });
}

// A text saved under a name where another account put a link, in a folder
// the office group shares, is refused at once, naming the file and the link,
// and nothing reaches the file it leads to; our own link in our own folder
// is asked about and saved through, the link staying a link.
TEST_F(EditorTest, ALinkAnotherAccountPutIsNotSavedThroughWhileOurOwnIs) {
  test::TGroepsMap groep(map.path());
  // Skipped when the shared group folder and a second account cannot be set up here.
  if (!groep.Klaar()) GTEST_SKIP() << groep.Reden();
  const std::string prive = groep.Prive("brief.rtf");
  test::WriteFileBytes(prive, "{\\rtf1 geheim}");
  ASSERT_EQ(::chmod(prive.c_str(), 0600), 0);
  // An empty answer means the other account's link was made.
  ASSERT_EQ(groep.KoppelingVanAnder("tekst.rtf", prive), "");
  std::filesystem::create_directories(map.path() / "documenten");
  std::filesystem::create_directories(map.path() / "archief");
  const std::string archief = map.file("archief/brief.rtf");
  test::WriteFileBytes(archief, "{\\rtf1 oud}");
  std::filesystem::create_symlink(archief, map.file("documenten/brief.rtf"));

  struct Geval {
    std::string bestand;  // chosen in the save dialog: a link
    std::string doel;     // where it leads
    std::string melding;
    bool opgeslagen;
  };
  // First the other account's link in the shared folder, refused at once; then our own link in our
  // own folder, asked about (answered Yes below) and saved through.
  const Geval gevallen[] = {
      {groep.Gedeeld("tekst.rtf"), prive,
       "Fout bij opslaan van " + groep.Gedeeld("tekst.rtf") + ":\r\nHet opgegeven bestand is een symbolische koppeling.",
       false},
      {map.file("documenten/brief.rtf"), archief,
       "Het bestand " + map.file("documenten/brief.rtf") + " bestaat al.\r\nWilt u het vervangen?", true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.bestand);
    const std::string voor = test::ReadFileBytes(g.doel);
    Toon([&] {
      editor->cbAleenLezen->click();
      QTextEdit* e = editor->HuidigeEditor();
      e->setFocus();
      QTest::keyClicks(e, "Nieuwe tekst");
      SlaOpAls(g.bestand);
      melding->getoond.clear();
      melding->antwoorden = {mrYes};
      editor->SaveDoc1->click();
      ASSERT_FALSE(melding->getoond.empty());
      EXPECT_EQ(melding->getoond[0].tekst, g.melding);
      EXPECT_EQ(e->document()->isModified(), !g.opgeslagen);
      e->document()->setModified(false);
    });
    // In both cases the chosen name is still a link afterwards.
    EXPECT_TRUE(std::filesystem::is_symlink(g.bestand));
    const std::string na = test::ReadFileBytes(g.doel);
    if (g.opgeslagen) {
      EXPECT_NE(na.find("Nieuwe tekst"), std::string::npos) << na;
    } else {
      EXPECT_EQ(na, voor);
      struct stat st {};
      ASSERT_EQ(::stat(g.doel.c_str(), &st), 0);
      // The refused case also leaves the target's permissions at 0600.
      EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    // A new editor for the next case, since Toon closed this one.
    editor = std::make_unique<TRTFEdit>(nullptr);
  }
}

TEST_F(EditorTest, PrintAllPrintsEachDocumentOnItsTick) {
  Document("Aangiftebiljet", Rtf("Aangifte", 5));
  // Euro signs and enough text for a pause of its size.
  Document("Berekening", Rtf("\x80 100 berekening van de schenkbelasting", 200));
  Document("Eerdere schenkingen", Rtf("Eerdere"));
  editor->PrintAlles();
  EXPECT_TRUE(editor->DocumentenGeladen());
  EXPECT_TRUE(editor->MultyDocPrint1->isActive());
  EXPECT_FALSE(editor->isVisible());

  // After each tick PrintTag counts the documents printed and the interval is set for the next
  // pause: 200 ms after a document without \x80, and twice its RTF size in bytes (CRLF per line
  // included) after the large one with it.
  editor->MultyDocPrint1Timer();
  EXPECT_EQ(editor->PrintTag, 1);
  EXPECT_EQ(editor->MultyDocPrint1->interval(), 200);
  editor->MultyDocPrint1Timer();
  EXPECT_EQ(editor->PrintTag, 2);
  std::string rtf;
  for (const auto& r : editor->Documenten()[1]->RtfTekst) rtf += r + "\r\n";
  ASSERT_GT(rtf.size(), 10000u);
  EXPECT_EQ(editor->MultyDocPrint1->interval(), 2 * static_cast<int>(rtf.size()));
  editor->MultyDocPrint1Timer();
  // After the last document the count returns to 0, the interval to 100 and the timer stops.
  EXPECT_EQ(editor->PrintTag, 0);
  EXPECT_EQ(editor->MultyDocPrint1->interval(), 100);
  EXPECT_FALSE(editor->MultyDocPrint1->isActive());
  EXPECT_EQ(printers->Titels(), (std::vector<std::string>{"Aangiftebiljet", "Berekening", "Eerdere schenkingen"}));
  EXPECT_FALSE(editor->BezigMetPrinten());
  // Kept to be looked at (pdftoppm).
  std::filesystem::copy_file(printers->jobs[1]->outputFileName().toStdString(), "rtf_editor_afdruk.pdf",
                             std::filesystem::copy_options::overwrite_existing);
}

// The print preview opens on most of the work area with a whole page in view,
// at a zoom that can be read: not a strip at a few per cent.
TEST_F(EditorTest, ThePreviewShowsAWholePageAtAReadableZoom) {
  Document("Berekening", Rtf("Berekening van de schenkbelasting", 40));
  editor->LaadDocumenten();
  QSize maat;
  QRect werk;
  double zoom = 0;
  int paginaHoogte = 0, zicht = 0;
  bool voorbeeld = false;
  binnen = [&](QDialog& d) {
    auto* dlg = qobject_cast<QPrintPreviewDialog*>(&d);
    ASSERT_NE(dlg, nullptr) << d.metaObject()->className();
    voorbeeld = true;
    Verwerk();
    maat = dlg->size();
    werk = dlg->screen()->availableGeometry();
    auto* w = dlg->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(w, nullptr);
    zoom = w->zoomFactor();
    // The page height in printer pixels times the zoom, times the widget's dpi over the printer's
    // resolution, gives its height in screen pixels.
    paginaHoogte = qRound(dlg->printer()->pageLayout().fullRectPixels(dlg->printer()->resolution()).height() * zoom *
                          w->logicalDpiY() / dlg->printer()->resolution());
    zicht = w->height();
  };
  // Opened inside Toon, so the preview dialog is shown through the service and reaches binnen.
  Toon([&] { editor->Afdrukvoorbeld1Click(); });
  ASSERT_TRUE(voorbeeld);
  EXPECT_GE(maat.height(), werk.height() * 3 / 4) << maat.width() << "x" << maat.height();
  EXPECT_LE(maat.height(), werk.height());
  EXPECT_GE(maat.width(), 600) << maat.width() << "x" << maat.height();
  EXPECT_GE(zoom, 0.4);
  EXPECT_LE(paginaHoogte, zicht) << "a whole page in view";
}

// The preview's print button shows a print dialog of the program's own,
// through the dialog service as every dialog, on the preview's printer and
// without print to file (Qt's own dialog offers it, and writes that PDF by
// name, following a link that stands there). Accepted, it prints the preview
// and closes it.
TEST_F(EditorTest, ThePreviewsPrintOffersNoPrintToFileAndPrints) {
  Document("Berekening", Rtf("Berekening van de schenkbelasting", 40));
  editor->LaadDocumenten();
  const std::string pdf = map.file("testprinter.pdf");
  std::optional<bool> naarBestand;
  bool eigenDialoogVanQt = false, voorbeeldOpen = true;
  QPrinter* voorbeeldPrinter = nullptr;
  binnen = [&](QDialog& d) {
    // The program's own dialog comes through the service and must use the preview's printer.
    if (auto* kies = qobject_cast<QPrintDialog*>(&d)) {
      naarBestand = kies->testOption(QAbstractPrintDialog::PrintToFile);
      EXPECT_EQ(kies->printer(), voorbeeldPrinter);
      kies->accept();
      // The test's printer writes a PDF of its own.
      kies->printer()->setOutputFormat(QPrinter::PdfFormat);
      kies->printer()->setOutputFileName(QString::fromStdString(pdf));
      return;
    }
    auto* dlg = qobject_cast<QPrintPreviewDialog*>(&d);
    ASSERT_NE(dlg, nullptr) << d.metaObject()->className();
    voorbeeldPrinter = dlg->printer();
    Verwerk();
    QAction* afdrukken = nullptr;
    for (QAction* a : dlg->findChildren<QAction*>())
      if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) afdrukken = a;
    ASSERT_NE(afdrukken, nullptr);
    // Qt's own dialog runs a modal loop of its own: noted and closed there.
    QTimer::singleShot(0, dlg, [&] {
      if (auto* eigen = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        eigenDialoogVanQt = true;
        naarBestand = eigen->testOption(QAbstractPrintDialog::PrintToFile);
        eigen->reject();
      }
    });
    afdrukken->trigger();
    voorbeeldOpen = dlg->isVisible();
  };
  Toon([&] { editor->Afdrukvoorbeld1Click(); });
  EXPECT_FALSE(eigenDialoogVanQt);
  ASSERT_TRUE(naarBestand.has_value()) << "no print dialog shown";
  EXPECT_FALSE(*naarBestand);
  EXPECT_FALSE(voorbeeldOpen);
  ASSERT_TRUE(std::filesystem::exists(pdf)) << "nothing printed";
  EXPECT_EQ(test::ReadFileBytes(pdf).rfind("%PDF-", 0), 0u);
  EXPECT_NE(test::ReadFileBytes(pdf).find("/Type /Page"), std::string::npos);
}

// The return form in the editor has the lines it has on paper: a section
// heading's closing dot stays at the end of the heading's line.
TEST_F(EditorTest, TheReturnFormsLinesStayWholeInTheEditor) {
  // The layout is measured on the printer, so the RTF has the line lengths the editor shows.
  InstalleerApparaatUitvoer();  // measured on the printer, as the print dialog does
  TAangifte aangifte;
  const std::string bestand = map.file("aangifte.rtf");
  {
    TAfdrukTaak taak(SoortRtf, bestand);
    DrukAangifte(aangifte, taak);
    ASSERT_TRUE(taak.Uitkomst()) << taak.Uitkomst().Reden();
  }
  std::vector<std::string> regels;
  std::ifstream in(bestand, std::ios::binary);
  for (std::string r; std::getline(in, r);) {
    // getline leaves the CR of each CRLF, so it is dropped to keep the lines as written.
    if (!r.empty() && r.back() == '\r') r.pop_back();
    regels.push_back(r);
  }
  Document("Aangiftebiljet", regels);
  editor->LaadDocumenten();
  QTextEdit* e = editor->Documenten().at(0)->RtfEditor;
  ASSERT_NE(e, nullptr);
  // Forces the whole document to be laid out, so each block's line count is final.
  e->document()->documentLayout()->documentSize();  // laid out whole
  int koppen = 0;
  for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
    const QString t = b.text();
    if (t.contains(QStringLiteral("Gegevens ontvanger")) || t.contains(QStringLiteral("Gegevens schenker"))) ++koppen;
    ASSERT_NE(b.layout(), nullptr);
    // A wrapped block means a form line, such as a heading and its dot, was split.
    EXPECT_EQ(b.layout()->lineCount(), 1) << "wrapped: \"" << t.toStdString() << "\"";
  }
  // Both section headings must be among the blocks checked.
  EXPECT_EQ(koppen, 2);
}

TEST_F(EditorTest, AShortDocumentWithAEuroWaitsTwentySeconds) {
  Document("Berekening", Rtf("\x80 5"));
  Document("Eerdere schenkingen", Rtf("Eerdere"));
  editor->PrintAlles();
  editor->MultyDocPrint1Timer();
  // A short document with \x80 waits 20000 ms, where the large one's twice-its-size rule would
  // give far less.
  EXPECT_EQ(editor->MultyDocPrint1->interval(), 20000);
}

TEST_F(EditorTest, ThePrintDialogPrintsPagesOrRefusesTheList) {
  // Three pages of text.
  Document("Aangiftebiljet", Rtf("Regel met tekst", 150));
  Document("Berekening", Rtf("Belasting"));
  Toon([&] {
    struct Geval {
      int knop;  // 2 whole document, 3 current page, 4 the list
      std::string lijst;
      bool ok;
      int paginas;  // -1: nothing printed
    };
    TRtfDocument eerste;
    std::string rtf;
    for (const auto& r : editor->Documenten()[0]->RtfTekst) rtf += r;
    ASSERT_TRUE(LeesRtf(rtf, eerste));
    // 150 paragraphs must fill at least three pages, so that "1,3" and the current page select
    // fewer than all.
    const int alle = RtfPaginaAantal(eerste);
    ASSERT_GE(alle, 3);
    // "5-3" is refused with a message and prints nothing, "1,3" prints 2 pages, the current page
    // 1, the whole document all pages; Escape with "2" prints nothing but still keeps the list.
    const Geval gevallen[] = {{4, "5-3", true, -1}, {4, "1,3", true, 2}, {3, "", true, 1}, {2, "", true, alle},
                              {4, "2", false, -1}};
    for (const Geval& g : gevallen) {
      const std::size_t jobs = printers->jobs.size();
      melding->getoond.clear();
      binnen = [&](QDialog& d) {
        auto* p = qobject_cast<TRTFPrintDlg*>(&d);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->windowTitle(), "Afdrukken");
        EXPECT_EQ(p->ActiveDoc1->text(), "Huidige document is: Aangiftebiljet");
        EXPECT_EQ(p->RB3->text(), "Huidige pagina (pagina 1)");
        EXPECT_TRUE(p->RB1->isEnabled());
        // Mode 2, the whole document, is the default, and the list box is disabled until button 4
        // is chosen.
        EXPECT_EQ(p->PrintModus(), 2);
        EXPECT_FALSE(p->PageList1->isEnabled());
        // The box opens with the list kept from the previous case.
        EXPECT_EQ(p->PageList1->text().toStdString(), editor->HuidigDocument()->PaginaLijst);
        QRadioButton* knop = g.knop == 2 ? p->RB2 : g.knop == 3 ? p->RB3 : p->RB4;
        knop->click();
        EXPECT_EQ(p->PrintModus(), g.knop);
        if (g.knop == 4) {
          EXPECT_TRUE(p->PageList1->isEnabled());
          p->PageList1->setText(QString::fromStdString(g.lijst));
        }
        if (g.ok) {
          // Space on BitBtn2 confirms the dialog.
          QTest::keyClick(p->BitBtn2, Qt::Key_Space);
        } else {
          QTest::keyClick(p, Qt::Key_Escape);
        }
      };
      editor->StartPrint1->click();
      if (g.paginas < 0) {
        EXPECT_EQ(printers->jobs.size(), jobs) << g.lijst;
      } else {
        ASSERT_EQ(printers->jobs.size(), jobs + 1) << g.lijst;
        EXPECT_EQ(printers->Paginas(jobs), g.paginas) << g.lijst;
        EXPECT_EQ(printers->Titels().back(), "Aangiftebiljet");
      }
      if (g.lijst == "5-3") {
        ASSERT_EQ(melding->getoond.size(), 1u);
        EXPECT_EQ(melding->getoond[0].tekst, "Ongeldige paginalijst: 5-3");
      }
      // The list is kept for the next time, also after Cancel.
      if (g.knop == 4) {
        EXPECT_EQ(editor->HuidigDocument()->PaginaLijst, g.lijst);
      }
    }
  });
}

}  // namespace
}  // namespace vyn
