// The print-settings dialog on the offscreen platform, worked from the keyboard.
#include "tools/print/gui/print_settings_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <filesystem>

#include "print/print_test_support.h"
#include "support/fake_file_chooser.h"
#include "support/fake_presenter.h"
#include "support/modal_presenter.h"
#include "support/test_env.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/buttons.h"
#include "tools/controls/check_box.h"
#include "tools/controls/combo_box.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/radio_group.h"
#include "tools/files/files.h"
#include "tools/files/paths.h"
#include "tools/forms/main_form.h"
#include "tools/forms/small_windows.h"
#include "tools/print/print_settings.h"
#include "tools/settings/settings.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

// The main window's dialog side.
class Venster : public QWidget, public TVynDialoogHoofd {
 public:
  Venster() { resize(900, 700); }
  // The dialog is opened with this widget as its owner.
  QWidget* HoofdVenster() override { return this; }
  // The return of the window: nothing done in the print settings marks it.
  TDocument document;
  // Given out as the current document. The tests check that it is never marked changed, because
  // edits go to the dialog's own document (BewerktDocument).
  TDocument* HuidigDocument() override { return &document; }
};

// The main form of the program: its folder choice scripted.
class HoofdForm : public TVynHoofdForm {
 public:
  // The folder KiesMap answers with; while it is empty, the folder choice counts as cancelled.
  std::string gekozenMap;
  void InitIniConst() override {
    // Set before the base reads its ini constants, so the section written by WriteDirectory is the
    // one the tests read back later.
    Toepassing = "Donavo2021";
    TVynHoofdForm::InitIniConst();
  }
  // The scripted folder choice records the key and title. When a folder is set, it stores the
  // folder in the ini under the key and hands back its path form.
  bool KiesMap(std::string& map, const std::string& sleutel, const std::string& titel) override {
    gevraagd.push_back(sleutel + "|" + titel);
    if (gekozenMap.empty()) return false;
    map = gekozenMap;
    // An expectation inside the override, so a failed write fails the test that is running.
    EXPECT_TRUE(Inibestand()->WriteDirectory(Toepassing, sleutel, map));
    // The ini keeps the folder as chosen, and the caller gets it in MaakMapPad's form.
    map = MaakMapPad(map);
    return true;
  }
  std::vector<std::string> gevraagd;

 protected:
  std::string ProgrammaPad() const override { return "/opt/donavo/donavo2021"; }
};

// Several passes, so events posted while earlier events are handled are processed too before the
// next check.
void Verwerk() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// Makes the window active so that key presses sent to the focus widget reach it.
void Activeer(QWidget* w) {
  w->activateWindow();
  QApplication::setActiveWindow(w);
  Verwerk();
}

void Toets(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // Keys go to the focus widget, or to the active window when nothing has focus; with neither, the
  // key is dropped.
  QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  if (!w) return;
  QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
  Verwerk();
}

void Typ(const char* tekst) {
  // Call only while a widget has focus: the text goes to the focus widget as it is.
  QTest::keyClicks(QApplication::focusWidget(), tekst);
  Verwerk();
}

// The owner of the focus: a grid while its editor has it, a radio group while one of its buttons has it.
QWidget* FocusEigenaar() {
  QWidget* w = QApplication::focusWidget();
  while (w && !dynamic_cast<IDataControl*>(w) && !qobject_cast<QPushButton*>(w)) w = w->parentWidget();
  return w;
}

// Into the cell, its text removed.
void Wis(TKolomGrid* g) {
  g->SetFocus();
  Verwerk();
  Toets(Qt::Key_End);
  // Three backspaces from the end clear up to three characters, enough for the margin values used
  // here.
  for (int i = 0; i < 3; ++i) Toets(Qt::Key_Backspace);
}

// The trimmed text of column 0 in the given row.
std::string Cel(TKolomGrid* g, int rij = 0) { return Trim(g->HaalCelTekst(0, rij)); }

class PrInsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ZetBeginStaat();
    // Both settings records go back to their defaults; the first test expects left margin 8, top
    // margin 4 and shading index 2 from them.
    StandaardAfdrukInstellingen = TAfdrukInstellingen{};
    AfdrukInstellingen = TAfdrukInstellingen{};
    // The previous measurement is kept so TearDown can put it back.
    oudeMeting = ZetPrinterMeting(meting);
    venster.show();
  }
  void TearDown() override {
    ZetPrinterMeting(oudeMeting);
    // The fake dialog service is removed so it does not outlive the test.
    DialoogDienst().Zet(nullptr);
    test::ZetBeginStaat();
  }
  // Opens the dialog as the program does; the handler works it, then it closes (Escape when still open).
  int Open(const std::function<void(TfrmPrIns&)>& werk, TPrInsParameter* parameter = nullptr) {
    // The fake service runs this when a dialog is shown modally. The settings dialog is activated
    // and given the test's work, then Escape is pressed if it is still open. Any other dialog goes
    // to binnen when it is set.
    auto dienst = std::make_shared<TNepDialoogDienst>([&](QDialog& d) {
      if (auto* dlg = qobject_cast<TfrmPrIns*>(&d)) {
        Activeer(dlg);
        werk(*dlg);
        if (dlg->isVisible()) {
          // Escape is sent from the first checkbox, away from any cell editor the work may have
          // left open.
          dlg->cbWysiwyg->setFocus();
          Toets(Qt::Key_Escape);
        }
      } else if (binnen) {
        binnen(d);
      }
    });
    DialoogDienst().Zet(dienst);
    // The settings file is read into the globals before the dialog opens; a read error goes
    // through ToonLeesFout.
    ToonLeesFout(WinPrinterLees({instellingenMap, kInstellingenNaam}));
    // dialoog is where the window keeps the open dialog; as a QPointer it becomes null once the
    // dialog is deleted, which the first test checks.
    return venster.DoeModaleDialoogMetParameter(
        dlgdetail::Variabele(dialoog),
        [this](QWidget* eigenaar) -> TVynDlgForm* {
          // hoofdForm is null in PrInsTest and set to a real form only by PrInsHoofdTest.
          return new TfrmPrIns(eigenaar, hoofdForm, instellingenMap, kInstellingenNaam);
        },
        parameter);
  }
  std::string Bestand() const { return map.file(kInstellingenNaam); }
  void Schrijf(const std::string& bytes) const { test::WriteFileBytes(Bestand(), bytes); }
  std::string Lees() const { return test::ReadFileBytes(Bestand()); }

  test::TempDir map;
  // The print-settings file of the window that opens the dialog.
  static constexpr const char* kInstellingenNaam = "Donavo2021.prs";
  // Initialised from map, which is declared above it; member order matters here.
  std::string instellingenMap = map.path().string();
  test::ScopedFakePresenter melding;
  std::shared_ptr<test::TVasteMeting> meting = std::make_shared<test::TVasteMeting>();
  test::TijdelijkeKiezer kiezer;
  std::shared_ptr<IPrinterMeting> oudeMeting;
  // Answers dialogs opened from the settings dialog, such as the folder choice window.
  std::function<void(QDialog&)> binnen;  // dialogs opened from the settings dialog
  Venster venster;
  // The dialog while it is open, kept as the main window keeps it.
  QPointer<TfrmPrIns> dialoog;
  // The main form the dialog works for; none: it changes nothing of one.
  TVynHoofdForm* hoofdForm = nullptr;
};

TEST(PrInsTeksten, SamplesStorageLineAndCurrencyQuestions) {
  // Capitals appear only when both arguments are true.
  EXPECT_EQ(PrInsVoorbeeld(false, true), "\"voorbeeld\" ");
  EXPECT_EQ(PrInsVoorbeeld(true, true), "\"VOORBEELD\" ");
  EXPECT_EQ(PrInsVoorbeeld(true, false), "\"voorbeeld\" ");

  test::TempDir map;
  const std::string geldig = map.path().string();
  // An existing folder gives its display path, no attention mark and the change button enabled.
  TPrInsOpslagRegel r = BepaalPrInsOpslagRegel(geldig, "Donavo2021.prs", false);
  EXPECT_EQ(r.Kop, "Bestand afdrukinstellingen (Donavo2021.prs)");
  EXPECT_EQ(r.Tekst, DisplayPath(geldig));
  EXPECT_FALSE(r.Attentie);
  EXPECT_TRUE(r.KnopAan);
  // A folder that does not exist asks the user to choose a storage area, with the attention mark.
  r = BepaalPrInsOpslagRegel(geldig + "/bestaat-niet", "x.prs", false);
  EXPECT_EQ(r.Tekst, "Klik op Opslaggebied wijzigen om een opslaggebied te kiezen");
  EXPECT_TRUE(r.Attentie);
  // With the third argument true, the line says the setting holds for all users, with the
  // attention mark and the button disabled.
  r = BepaalPrInsOpslagRegel(geldig, "x.prs", true);
  EXPECT_EQ(r.Tekst, "Instelling geldt voor alle gebruikers");
  EXPECT_TRUE(r.Attentie);
  EXPECT_FALSE(r.KnopAan);

  struct Geval {
    int index;
    bool schermMetTeken;
    const char* vraag;
    bool uit;
  };
  const char* geen = "Ook voor de schermweergave en aanbiedingsbrieven \r\ngeen valutateken meer gebruiken?";
  const char* wel = "Ook voor de schermweergave en aanbiedingsbrieven \r\nhet gekozen valutateken gebruiken?";
  // Index 0 with the screen symbol asks about dropping it; index 0 without it asks nothing.
  // Indexes 1 and 2 without the symbol ask about using it, and index 2 with the symbol asks
  // nothing. uit is true only for index 0.
  for (const Geval& g : {Geval{0, true, geen, true}, Geval{0, false, "", true}, Geval{1, false, wel, false},
                         Geval{2, false, wel, false}, Geval{2, true, "", false}}) {
    // uit starts as the opposite of the expected value, so the check proves the call set it.
    bool uit = !g.uit;
    EXPECT_EQ(PrInsValutaVraag(g.index, g.schermMetTeken, uit), g.vraag) << g.index << g.schermMetTeken;
    EXPECT_EQ(uit, g.uit);
  }
}

TEST_F(PrInsTest, EveryFieldFromTheKeyboardAndSavedOnClosing) {
  TAfdrukTaak taak;
  std::vector<QWidget*> keten;
  Open([&](TfrmPrIns& d) {
    EXPECT_EQ(d.windowTitle(), "Afdrukinstellingen");
    // The database-save checkbox is hidden in this setup.
    EXPECT_FALSE(d.cbOpslaanInDb->isVisible());
    EXPECT_TRUE(d.cbKantNaam->isVisible());
    EXPECT_TRUE(d.kgKopjeRappIB->isVisible());
    EXPECT_EQ(d.cmBxLettertype->ItemTeksten(), meting->lettertypen);
    EXPECT_EQ(d.cmBxLettertype->Text(), "Arial");
    EXPECT_EQ(d.LKopOpslaggebied->Caption(), "Bestand afdrukinstellingen (Donavo2021.prs)");
    EXPECT_EQ(d.Lopslaggebied->Caption(), DisplayPath(instellingenMap));
    EXPECT_EQ(Cel(d.kgLinkerM), "8");
    EXPECT_EQ(d.ergRaster->ItemIndex(), 2);
    EXPECT_EQ(d.kgKopjeRappIB->HaalCelTekst(0, 0), "Toelichting inkomen 2020");
    EXPECT_EQ(d.SubKop.Voorbeeld->Caption(), "\"voorbeeld\" ");
    EXPECT_TRUE(d.SubKop.Voorbeeld->font().italic());
    EXPECT_EQ(d.SubKop.Voorbeeld->font().pointSize(), 12);

    // The focus starts on the first control and Tab walks the table's order.
    EXPECT_EQ(FocusEigenaar(), d.cbWysiwyg);
    // At most 40 Tab presses, so a focus cycle that never reaches the close button ends the loop
    // instead of hanging.
    for (int i = 0; i < 40 && FocusEigenaar() != d.bbClose; ++i) {
      keten.push_back(FocusEigenaar());
      Toets(Qt::Key_Tab);
    }
    const std::vector<QWidget*> begin{d.cbWysiwyg, d.cmBxLettertype, d.kgLinkerM, d.kgBovenM, d.kgOnderM,
                                      d.ergValuta, d.cbNulAfdruk, d.cbKantNaam, d.cbNihilPrint, d.ergRaster,
                                      d.ergLijnen, d.ErgAfln, d.kgKopjeRappIB};
    ASSERT_GE(keten.size(), begin.size());
    // The first thirteen owners must come in exactly this order; after that the chain need only
    // include the page heading's underline checkbox.
    EXPECT_EQ(std::vector<QWidget*>(keten.begin(), keten.begin() + static_cast<long>(begin.size())), begin);
    EXPECT_NE(std::find(keten.begin(), keten.end(), d.PaginaKop.cbOnderstreept), keten.end());
    EXPECT_EQ(FocusEigenaar(), d.bbClose);

    // Margin: typed, left with Tab, in effect for the next job.
    Wis(d.kgLinkerM);
    Typ("12");
    Toets(Qt::Key_Tab);
    EXPECT_EQ(AfdrukInstellingen.LinkerM, 12);
    WinPrinterCalc(taak);
    EXPECT_EQ(taak.MargeTekst, std::string(12, ' '));
    // Out of range is refused; the cell keeps the user.
    Wis(d.kgBovenM);
    // 11 is out of range for the top margin: the setting stays 4 and the focus stays in the cell.
    Typ("11");
    Toets(Qt::Key_Tab);
    EXPECT_EQ(AfdrukInstellingen.BovenM, 4);
    EXPECT_EQ(FocusEigenaar(), d.kgBovenM);
    // Two backspaces clear the refused 11 before 3 is typed.
    Toets(Qt::Key_Backspace);
    Toets(Qt::Key_Backspace);
    Typ("3");
    Toets(Qt::Key_Tab);
    EXPECT_EQ(AfdrukInstellingen.BovenM, 3);
    // Shading by its letter: Donker.
    d.ergRaster->ZetFocus();
    Verwerk();
    // The letter picks the item stored as RasterZ 3, which WinPrinterCalc turns into grey level
    // 192.
    Typ("d");
    EXPECT_EQ(AfdrukInstellingen.RasterZ, 3);
    WinPrinterCalc(taak);
    EXPECT_EQ(taak.RasterGrijs, 192);
    // SubKop in capitals: the sample follows.
    d.cbSubKopKapitaal->setFocus();
    // Space toggles the checkbox, and the sample text switches to capitals at once.
    Toets(Qt::Key_Space);
    EXPECT_EQ(AfdrukInstellingen.SubKopKapitaal, 1);
    EXPECT_EQ(d.SubKop.Voorbeeld->Caption(), "\"VOORBEELD\" ");
    // The second heading line.
    d.kgKopjeRappIB->SetFocus();
    Verwerk();
    // Down moves to the second row, whose text is the RKopVB setting.
    Toets(Qt::Key_Down);
    Typ("Eigen kop");
    Toets(Qt::Key_Return);
    EXPECT_EQ(AfdrukInstellingen.RKopVB, "Eigen kop");
    // What is typed changed the print settings, not the window's return.
    EXPECT_TRUE(d.BewerktDocument()->GegevensGewijzigd());
    EXPECT_FALSE(venster.document.GegevensGewijzigd());
  });
  // Escape in Open closed the dialog and it was deleted, so the QPointer is null.
  EXPECT_FALSE(dialoog);
  const std::string bytes = Lees();
  // Closing saved the settings file: each edited value and the font appear as CRLF-ended lines.
  for (const char* regel : {"LinkerM=12\r\n", "BovenM=3\r\n", "RasterZ=3\r\n", "SubKopKapitaal=1\r\n",
                            "RKopVB=Eigen kop\r\n", "HetFont=Arial\r\n"})
    EXPECT_NE(bytes.find(regel), std::string::npos) << regel;
}

// A margin out of range is told in one box, the real one over the dialog, and
// is not taken.
TEST_F(PrInsTest, AMarginOutOfRangeIsToldInOneBox) {
  // Shows real boxes over the dialog and records their texts.
  test::ScopedModalePresenter dozen;
  Open([&](TfrmPrIns& d) {
    Wis(d.kgLinkerM);
    Typ("99");
    Toets(Qt::Key_Tab);
    ASSERT_EQ(dozen->getoond.size(), 1u);
    // The message gives the allowed range, 0 .. 15, and the margin keeps its old value of 8.
    EXPECT_NE(dozen->getoond[0].find("0 .. 15"), std::string::npos) << dozen->getoond[0];
    EXPECT_EQ(AfdrukInstellingen.LinkerM, 8);
    // When the box is gone, the dialog is the active window again.
    EXPECT_EQ(QApplication::activeWindow(), &d);
    // The cursor is back in the refused cell: what is typed next goes there.
    Verwerk();
    QWidget* f = QApplication::focusWidget();
    // On failure, the message lists the focus widget's chain of class and object names up to the
    // top window.
    EXPECT_TRUE(f && (f == d.kgLinkerM || d.kgLinkerM->isAncestorOf(f)))
        << "the keyboard is in " << [f] {
             std::string pad;
             for (QWidget* w = f; w; w = w->parentWidget())
               pad += std::string(w->metaObject()->className()) + ":" + w->objectName().toStdString() + " / ";
             return pad;
           }();
    Wis(d.kgLinkerM);
    Typ("14");
    Toets(Qt::Key_Tab);
    EXPECT_EQ(AfdrukInstellingen.LinkerM, 14);
    // Still one box: the accepted 14 shows none.
    EXPECT_EQ(dozen->getoond.size(), 1u);
  });
}

// The toolkit's dialog knows no form of its own: the program names it.
TEST_F(PrInsTest, TheProgramNamesTheFormOfTheShadingAndTheQuestionHeadings) {
  struct Geval {
    TPrInsParameter* parameter;
    std::string raster, kop2;
  };
  // A parameter naming the form adds it to the shading caption and to the question heading; null
  // gives the bare captions.
  TPrInsParameter aangifte{"aangiftebiljet"};
  for (const Geval& g : {Geval{&aangifte, "Raster op aangiftebiljet", "Kopjes boven vragen aangiftebiljet"},
                         Geval{nullptr, "Raster", "Kopjes boven vragen"}}) {
    Open(
        [&](TfrmPrIns& d) {
          EXPECT_EQ(d.LRaster->Caption(), g.raster);
          EXPECT_EQ(d.Kop2.Naam->Caption(), g.kop2);
        },
        g.parameter);
  }
}

TEST_F(PrInsTest, FromThePrintDialogGroupsSevenAndThirteenStayAsTheyAre) {
  Schrijf("[Printer]\r\nRKopIB=Eigen kop\r\nKantNaamErboven=0\r\n");
  TPrInsParameter vanAfdrukken{"aangiftebiljet"};
  // Indexes 6 and 12 are groups seven and thirteen; with these set to false, the groups' controls
  // are hidden and their keys are not written.
  vanAfdrukken.SchrijfVlaggen[6] = vanAfdrukken.SchrijfVlaggen[12] = false;
  Open([&](TfrmPrIns& d) {
    EXPECT_FALSE(d.cbKantNaam->isVisible());
    EXPECT_FALSE(d.kgKopjeRappIB->isVisible());
    EXPECT_FALSE(d.LKopjeRappIB->isVisible());
    EXPECT_TRUE(d.cbNihilPrint->isVisible());
    // Saves a picture of the dialog in the working folder to look at.
    d.grab().toImage().save("print_settings_dialog_printdialog.png");
    d.cbNihilPrint->setFocus();
    Toets(Qt::Key_Space);
    d.bbClose->setFocus();
    // Space on the close button closes the dialog, and the settings are saved on closing.
    Toets(Qt::Key_Space);
    EXPECT_FALSE(d.isVisible());
  }, &vanAfdrukken);
  const std::string bytes = Lees();
  // The hidden groups' lines stay exactly as they were in the file, while the toggled Nihilprint
  // is written as 0.
  EXPECT_NE(bytes.find("[Printer]\r\nRKopIB=Eigen kop\r\nKantNaamErboven=0\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Nihilprint=0\r\n"), std::string::npos);
  // Neither the other key of the hidden group nor its def key is added.
  EXPECT_EQ(bytes.find("RKopVB"), std::string::npos);
  EXPECT_EQ(bytes.find("defRKopIB"), std::string::npos);
  // The switches were that opening's: a dialog opened without them shows every group.
  Open([&](TfrmPrIns& d) {
    EXPECT_TRUE(d.cbKantNaam->isVisible());
    EXPECT_TRUE(d.kgKopjeRappIB->isVisible());
  });
  // Opened without the flags, the group is written this time.
  EXPECT_NE(Lees().find("RKopVB"), std::string::npos);
}

TEST_F(PrInsTest, AnotherFileIsReadWithoutMovingTheSettings) {
  test::TempDir ander;
  test::WriteFileBytes(ander.file("kantoor.prs"), "[Printer]\r\nLinkerM=3\r\nHetFont=Courier New\r\n");
  // The fake chooser answers the next open-file question with this path.
  kiezer->antwoord = ander.file("kantoor.prs");
  Open([&](TfrmPrIns& d) {
    d.bbOpen->setFocus();
    Toets(Qt::Key_Space);
    ASSERT_EQ(kiezer->gevraagd.size(), 1u);
    EXPECT_EQ(kiezer->gevraagd[0].filterPatroon, "*.prs");
    EXPECT_EQ(kiezer->gevraagd[0].filterTekst, "Afdrukinstellingen (*.prs) ");
    EXPECT_EQ(AfdrukInstellingen.LinkerM, 3);
    EXPECT_EQ(Cel(d.kgLinkerM), "3");
    EXPECT_EQ(d.cmBxLettertype->Text(), "Courier New");
    EXPECT_TRUE(d.BewerktDocument()->GegevensGewijzigd());
    EXPECT_FALSE(venster.document.GegevensGewijzigd());
    // The storage folder is unchanged: only the values were taken from the other file.
    EXPECT_EQ(instellingenMap, map.path().string());
    // A file that is gone changes nothing.
    kiezer->antwoord = ander.file("weg.prs");
    // The focus is still on the open button, so Space asks again; the missing file leaves the
    // margin at 3.
    Toets(Qt::Key_Space);
    EXPECT_EQ(AfdrukInstellingen.LinkerM, 3);
  });
  // Closing writes the values that were read into the dialog's own settings file; the other file
  // keeps its bytes.
  EXPECT_NE(Lees().find("LinkerM=3\r\n"), std::string::npos);
  EXPECT_EQ(test::ReadFileBytes(ander.file("kantoor.prs")), "[Printer]\r\nLinkerM=3\r\nHetFont=Courier New\r\n");
}

TEST_F(PrInsTest, AMissingFontIsReplacedOrTheDialogCloses) {
  Schrijf("[Printer]\r\nHetFont=Wingdings\r\n");
  // OK accepts the replacement, which is then saved when the dialog closes.
  melding->antwoorden = {mrOk};
  Open([&](TfrmPrIns& d) { EXPECT_EQ(d.cmBxLettertype->Text(), "Arial"); });
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst,
            "Het gekozen lettertype Wingdings is niet beschikbaar. \r\nAls lettertype wordt gebruikt Arial");
  EXPECT_NE(Lees().find("HetFont=Arial\r\n"), std::string::npos);

  Schrijf("[Printer]\r\nHetFont=Wingdings\r\n");
  // Cancel on the font question closes the dialog before the work runs, so the work finds it
  // already hidden.
  melding->antwoorden = {mrCancel};
  bool open = true;
  Open([&](TfrmPrIns& d) {
    Verwerk();
    open = d.isVisible();
  });
  EXPECT_FALSE(open);
}

class PrInsHoofdTest : public PrInsTest {
 protected:
  void SetUp() override {
    PrInsTest::SetUp();
    std::remove(HaalLokaleIniNaam().c_str());
    { TKorvalisINI ini; }
    hoofd = std::make_unique<HoofdForm>();
    // Create runs before the form is handed to the dialog; TearDown calls Destroy before the
    // pointer is reset.
    hoofd->Create();
    hoofdForm = hoofd.get();
  }
  void TearDown() override {
    hoofd->Destroy();
    hoofd.reset();
    std::remove(HaalLokaleIniNaam().c_str());
    PrInsTest::TearDown();
  }
  std::unique_ptr<HoofdForm> hoofd;
};

TEST_F(PrInsHoofdTest, CurrencyChoiceAsksAboutTheScreen) {
  TAfdrukTaak taak;
  // The screen starts out with the currency symbol in use.
  ASSERT_FALSE(hoofd->EenvoudigValutaSymbool);
  melding->antwoorden = {mrYes};
  Open([&](TfrmPrIns& d) {
    d.ergValuta->ZetFocus();
    Verwerk();
    // The letter picks the item stored as ValSymAfdruk 0; this raises the currency question, which
    // is answered yes.
    Typ("n");
    EXPECT_EQ(AfdrukInstellingen.ValSymAfdruk, 0);
    WinPrinterCalc(taak);
    // With no symbol, the first entry of the currency table is a blank.
    EXPECT_EQ(taak.ValutaTabel[0], ' ');
  });
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst,
            "Ook voor de schermweergave en aanbiedingsbrieven \r\ngeen valutateken meer gebruiken?");
  // The yes also turned the symbol off for the screen.
  EXPECT_TRUE(hoofd->EenvoudigValutaSymbool);
}

TEST_F(PrInsHoofdTest, AnotherStorageFolderWithSettings) {
  test::TempDir ander;
  test::WriteFileBytes(ander.file("Donavo2021.prs"), "[Printer]\r\nLinkerM=5\r\n");
  hoofd->gekozenMap = ander.path().string();
  struct Geval {
    int keuze;  // -1: the choice window cancelled
    std::string map;
    std::int32_t linkerM;
  };
  // When the choice window is cancelled, the folder and its margin 9 stay; choice 0 takes the
  // other folder and its margin 5.
  for (const Geval& g : {Geval{-1, map.path().string(), 9}, Geval{0, ander.path().string(), 5}}) {
    instellingenMap = map.path().string();
    // Each case starts again in the first folder with margin 9, because the dialog changes
    // instellingenMap.
    Schrijf("[Printer]\r\nLinkerM=9\r\n");
    // The folder button opens a choice window. For choice -1 it is left unanswered, which counts
    // as cancelled.
    binnen = [&](QDialog& d) {
      auto* keuze = qobject_cast<TfrmMaakKeuze*>(&d);
      ASSERT_TRUE(keuze);
      EXPECT_EQ(keuze->RadioGroup1->title(), "Wat wilt u met dit bestand doen?");
      if (g.keuze >= 0) {
        keuze->ZetItemIndex(g.keuze);
        keuze->accept();
      }
    };
    Open([&](TfrmPrIns& d) {
      d.bbWijzigAanmaakdir->setFocus();
      Toets(Qt::Key_Space);
      EXPECT_EQ(Cel(d.kgLinkerM), std::to_string(g.linkerM));
    });
    // ZelfdePad compares the two as paths, not as text.
    EXPECT_TRUE(ZelfdePad(instellingenMap, g.map)) << g.keuze;
    EXPECT_EQ(AfdrukInstellingen.LinkerM, g.linkerM);
    std::string setting;
    // In both cases the ini's folder setting must name the case's folder.
    hoofd->Inibestand()->ReadDirectory("Donavo2021", "Afdrukinstellingen", setting);
    EXPECT_TRUE(ZelfdePad(setting, g.map)) << setting;
  }
  // The first folder question used the settings key and the storage-area title.
  EXPECT_EQ(hoofd->gevraagd.front(), "Afdrukinstellingen|Opslaggebied afdrukinstellingen");
}

}  // namespace
}  // namespace vyn
