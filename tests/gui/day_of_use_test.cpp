// What a day of use runs into on the real main window: a key that closes a
// dialog and reaches the window behind it, a cell that shows the previous
// return after "Nieuw".
#include <QFileDialog>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <map>

#include "app/return/return_fields.h"
#include "app/printouts/print_dialog.h"
#include "app/printouts/rtf_editor.h"
#include "app/screens/about_box.h"
#include "app/screens/earlier_gifts.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "screens/screens_fixture.h"
#include "tools/controls/buttons.h"
#include "tools/controls/check_box.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/graph_controls.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/message_dialog.h"
#include "tools/forms/main_form.h"
#include "tools/forms/page_navigation.h"
#include "tools/controls/tree_view.h"

namespace vyn {
namespace {

class DagGebruik : public test::GuiTest {
 protected:
  DagGebruik() { ProgrammaVersieTekst = "1.6.1"; }
  static TKolomGrid* FocusGrid() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (auto* g = qobject_cast<TKolomGrid*>(w)) return g;
    return nullptr;
  }
  static std::string FocusNaam() {
    QWidget* w = QApplication::focusWidget();
    if (TKolomGrid* g = FocusGrid()) w = g;
    return w ? w->objectName().toStdString() : std::string("(geen)");
  }

  // Every cell of every grid of the window as it is shown, with the text of
  // an open cell editor in place of its cell.
  std::map<std::string, std::string> Cellen() const {
    std::map<std::string, std::string> uit;
    for (TKolomGrid* g : hoofd->findChildren<TKolomGrid*>()) {
      const std::string naam = g->objectName().toStdString();
      for (int r = 0; r < g->RowCount(); ++r)
        for (int k = 0; k < g->ColCount(); ++k)
          uit[naam + "(" + std::to_string(k) + "," + std::to_string(r) + ")"] = g->HaalCelTekst(k, r);
      if (auto* e = g->InplaceEditor(); e && e->isVisible()) uit[naam + " editor"] = cp::vanQString(e->text());
    }
    return uit;
  }
};

// A blank cell as it is shown: a date cell's mask is blank too.
bool Blanco(const std::string& t) { return t.find_first_not_of(" /") == std::string::npos; }

// The recipient's BSN of one client, a scheme switched with the cell still
// open, then "Nieuw": the new return shows nothing of the previous one, in no
// cell and in no cell editor; typed text not yet left behind goes too.
TEST_F(DagGebruik, NieuwShowsNothingOfThePreviousReturnAfterASchemeSwitch) {
  TfSchMain& h = Maak();
  ASSERT_TRUE(KiesMenu({"Bestand", "Nieuw"}));
  const std::map<std::string, std::string> leeg = Cellen();
  const struct {
    const char* naam;
    bool afgerond;
    std::function<void()> nieuw;
  } gevallen[] = {
      {"entered, Nieuw from the menu", true, [&] { ASSERT_TRUE(KiesMenu({"Bestand", "Nieuw"})); }},
      {"being typed, Nieuw from the menu", false, [&] { ASSERT_TRUE(KiesMenu({"Bestand", "Nieuw"})); }},
      {"entered, Ctrl+N", true, [&] { Toets("Ctrl+N"); }},
      {"being typed, Ctrl+N", false, [&] { Toets("Ctrl+N"); }},
      {"entered, the tool bar's button", true, [&] { Klik(h.findChild<QWidget*>("sbNew")); }},
      {"being typed, the tool bar's button", false, [&] { Klik(h.findChild<QWidget*>("sbNew")); }},
  };
  const char* schemas[] = {"Blauw", "Zwart", "Crème"};
  int s = 0;
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
    Verwerk();
    Klik(Zichtbaar("kgDatSch1"));
    ASSERT_EQ(FocusNaam(), "kgDatSch1");
    Typ("01062021");
    Typ("P.");
    Toets("Return");
    Typ("Jansen");
    ASSERT_EQ(FocusNaam(), "kgSofiVerk");
    if (g.afgerond) {
      Typ("111222333");
      // Back into the cell: its editor holds the number.
      Toets("Shift+Tab");
      ASSERT_EQ(FocusNaam(), "kgSofiVerk");
    } else {
      Typ("111222333", false);
    }
    ASSERT_NE(FocusGrid()->InplaceEditor(), nullptr);
    EXPECT_EQ(cp::vanQString(FocusGrid()->InplaceEditor()->text()), "111222333");
    ASSERT_TRUE(KiesMenu({"Instellingen", "Kleur", schemas[s++ % 3]}));
    Verwerk();
    meldingen->antwoorden = {mrNo};
    g.nieuw();
    Verwerk();
    EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::SofiOntvanger).Waarde(), "");
    for (const auto& [cel, tekst] : Cellen()) {
      const auto it = leeg.find(cel);
      const std::string was = it == leeg.end() ? std::string() : it->second;
      if (!(Blanco(was) && Blanco(tekst))) EXPECT_EQ(tekst, was) << cel;
    }
    EXPECT_EQ(Toont("kgSofiVerk"), "");
  }
}

// A menu opened with its Alt key over a cell being typed is no leaving of the
// cell, as a menu opened with the mouse is not: whether an item is chosen or
// the menu is closed unused, the cursor is back in the cell with what was
// typed, and what is typed next goes on there. The open cell takes on the
// colour of a scheme chosen meanwhile.
TEST_F(DagGebruik, AMenuOpenedByItsKeyGivesTheCursorBackToTheCell) {
  TfSchMain& h = Maak();
  // While a menu is open, it has the keyboard.
  const auto menuToets = [](int toets) {
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "no menu open for key " << toets;
    QTest::keyClick(menu, static_cast<Qt::Key>(toets));
    Verwerk();
  };
  const struct {
    const char* naam;
    std::function<void()> menu;
    QColor cel;  // the open cell's background afterwards
  } gevallen[] = {
      {"a colour scheme chosen", [&] { Toets("Alt+I"); menuToets(Qt::Key_K); menuToets(Qt::Key_Z); }, Qt::black},
      {"the scheme chosen back", [&] { Toets("Alt+I"); menuToets(Qt::Key_K); menuToets(Qt::Key_C); }, Qt::white},
      {"a menu closed unused", [&] { Toets("Alt+B"); menuToets(Qt::Key_Escape); Toets("Escape"); }, Qt::white},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
    Verwerk();
    Klik(Zichtbaar("kgDatSch1"));
    Typ("0106", false);
    g.menu();
    EXPECT_EQ(FocusNaam(), "kgDatSch1");
    ASSERT_NE(FocusGrid()->InplaceEditor(), nullptr);
    EXPECT_EQ(FocusGrid()->InplaceEditor()->palette().color(QPalette::Base), g.cel);
    Typ("2021", false);
    Toets("Tab");
    EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::DatumSchenking).Waarde(), "01062021");
    EXPECT_EQ(FocusNaam(), "kgOntvVoorletters");
    meldingen->antwoorden = {mrNo};
    Toets("Ctrl+N");
  }
}

// Enter in the save dialog saves the return and closes the dialog; its
// release, which the window manager hands to the list behind, opens nothing.
TEST_F(DagGebruik, TheEnterThatClosesTheSaveDialogOpensNothingBehindIt) {
  MetBestandKiezer();
  TfSchMain& h = Maak();
  ASSERT_TRUE(KiesMenu({"Bestand", "Nieuw"}));
  Klik(h.bHistorie);
  Verwerk();
  ASSERT_NE(dynamic_cast<TfHistorie*>(h.Navigatie->HuidigeSubForm), nullptr);
  ASSERT_EQ(FocusNaam(), "BoxHistorie");
  const std::string bestand = map.file("historie.D21I");
  BeantwoordDialoog([bestand](QWidget* w) {
    auto* kiezer = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(kiezer, nullptr) << w->metaObject()->className();
    auto* naam = kiezer->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(naam, nullptr);
    naam->setFocus();
    naam->setText(QString::fromStdString(bestand));
    QTest::keyPress(naam, Qt::Key_Return);
  });
  ASSERT_TRUE(KiesMenu({"Bestand", "Opslaan als..."}));
  EXPECT_TRUE(AllesBeantwoord());
  EXPECT_TRUE(std::filesystem::exists(bestand));
  // Whatever dialog opens from here on is counted, and closed at once.
  std::vector<std::string> geopend;
  auto oud = DialoogDienst().Zet(std::make_shared<TNepDialoogDienst>(
      [&geopend](QDialog& d) { geopend.push_back(d.metaObject()->className()); }));
  // The main window is active again, the list has the keyboard.
  QApplication::setActiveWindow(&h);
  Verwerk();
  QWidget* achter = QApplication::focusWidget();
  ASSERT_NE(achter, nullptr);
  EXPECT_EQ(FocusNaam(), "BoxHistorie");
  QTest::keyRelease(achter, Qt::Key_Return);
  Verwerk();
  EXPECT_TRUE(geopend.empty()) << geopend.front();
  // The list itself still opens its line with a whole key stroke.
  QTest::keyPress(achter, Qt::Key_Return);
  QTest::keyRelease(achter, Qt::Key_Return);
  Verwerk();
  EXPECT_EQ(geopend, std::vector<std::string>{"vyn::THistorieDlg"});
  DialoogDienst().Zet(oud);
}

// The previous run was killed with a return open; the next start shows the
// splash as the program does. The warning is on screen, answered by the user,
// before the return is opened again, however long the user takes to read it.
TEST_F(DagGebruik, TheCrashWarningIsSeenBeforeTheReturnIsReopened) {
  MetBestandKiezer();
  const std::string bestand = map.file("klant.D21I");
  {
    TfSchMain& h = Maak();
    Typ("01062021");
    BeantwoordBestandKiezer(bestand);
    ASSERT_TRUE(KiesMenu({"Bestand", "Opslaan als..."}));
    ASSERT_TRUE(std::filesystem::exists(bestand));
    // Killed: no close, so nothing says the run ended well.
    (void)h;
    hoofd.reset();
  }
  ASSERT_EQ(LeesInstelling("Correct_afgesloten"), "0");
  auto oud = ZetMeldingPresenter(std::make_shared<QtMeldingPresenter>());
  std::string gezien;
  bool bleef = false;
  QPointer<TAboutDlg> splash;
  BeantwoordDialoog([&](QWidget* w) {
    QPointer<QWidget> doos = w;
    if (auto* tekst = w->findChild<QLabel*>("tekst")) gezien = cp::vanQString(tekst->text());
    // The user reads it for a while: the splash's time runs out meanwhile
    // (its timer wakes the loop).
    while (splash && splash->Timer1->isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    bleef = doos && doos->isVisible();
    if (doos) QTest::keyClick(doos, Qt::Key_Return);
  });
  splash = StartSplash();
  ASSERT_FALSE(splash.isNull());
  TfSchMain& h = Maak();
  ZetMeldingPresenter(oud);
  // The splash deleted itself from within the box's loop: that happens back out here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull());
  EXPECT_NE(gezien.find(" werd niet correct afgesloten."), std::string::npos) << gezien;
  EXPECT_NE(gezien.find("Controleer of er gegevens verloren zijn gegaan."), std::string::npos) << gezien;
  EXPECT_TRUE(bleef) << "the warning went with the splash";
  EXPECT_TRUE(h.windowTitle().endsWith("klant.D21I")) << h.windowTitle().toStdString();
}

// The print dialog stays open after every run: a PDF run whose message the
// user answers, an editor run whose window the user closes, and again.
TEST_F(DagGebruik, ThePrintDialogStaysOpenAfterEachRun) {
  std::filesystem::create_directories(map.file("teksten"));
  ZetInstelling("Dir_Teksten", cp::vanUtf8(map.file("teksten") + "/"));
  MetBestandKiezer();
  Maak();
  Typ("01062021");
  BeantwoordBestandKiezer(map.file("klant.D21I"));
  ASSERT_TRUE(KiesMenu({"Bestand", "Opslaan als..."}));
  auto oud = ZetMeldingPresenter(std::make_shared<QtMeldingPresenter>());
  std::vector<std::string> gezien;
  bool afdrukken = false;
  test::ScopedModaal modaal([&](QDialog& d) {
    if (auto* editor = dynamic_cast<TRTFEdit*>(&d)) {
      gezien.push_back("editor");
      editor->close();
      return;
    }
    auto* dlg = dynamic_cast<TAfdrukDlg*>(&d);
    ASSERT_NE(dlg, nullptr) << d.metaObject()->className();
    afdrukken = true;
    dlg->cbHistorie->setChecked(true);
    const std::pair<const char*, QWidget*> runs[] = {{"PDF", dlg->sbPDF}, {"editor", dlg->sbBestand}, {"PDF", dlg->sbPDF}};
    for (const auto& [naam, knop] : runs) {
      if (std::string(naam) == "PDF")
        BeantwoordDialoog([&](QWidget* w) {
          gezien.push_back("box");
          QTest::keyClick(w, Qt::Key_Return);
        });
      Klik(knop);
      Verwerk();
      EXPECT_TRUE(AllesBeantwoord()) << naam;
      EXPECT_TRUE(dlg->isVisible()) << "closed after the " << naam << " run";
      EXPECT_FALSE(dlg->PrintBezig()) << naam;
    }
  });
  ASSERT_TRUE(KiesMenu({"Bestand", "Afdrukken..."}));
  ZetMeldingPresenter(oud);
  EXPECT_TRUE(afdrukken);
  EXPECT_EQ(gezien, (std::vector<std::string>{"box", "editor", "box"}));
}

// A country code typed on a person's page fills the country's name as the
// cell is left, on every page that has one. The recipient's and the donor's
// code become the standard code ("nl" is "NLD"), in the cell as in the
// return; the contact person's stays as typed.
TEST_F(DagGebruik, TheCountryNameFillsOnLeavingTheCodeOnEachPage) {
  TfSchMain& h = Maak();
  const struct {
    const char* pagina;
    const char* code;
    const char* land;
    int slot;
    const char* codeNa;
  } paginas[] = {
      {"\\Personalia\\Ontvanger", "kgOntvLandcode", "kgOntvLand", Teksten::LandcodeOntvanger, "NLD"},
      {"\\Personalia\\Schenker", "kgSchLandcode", "kgSchLand", Teksten::LandcodeSchenker, "NLD"},
      {"\\Personalia\\Contactpersoon", "kgCorrLandcode", "kgCorrLand", Teksten::CorrLandcode, "nl"},
  };
  for (const auto& p : paginas) {
    SCOPED_TRACE(p.pagina);
    TfSchMain::GaNaarPagina(h, p.pagina);
    Verwerk();
    QWidget* code = Zichtbaar(p.code);
    ASSERT_NE(code, nullptr);
    Klik(code);
    ASSERT_EQ(FocusNaam(), p.code);
    Typ("nl", false);
    Toets("Tab");
    Verwerk();
    EXPECT_EQ(Toont(p.land), "Nederland");
    EXPECT_EQ(Toont(p.code), p.codeNa);
    EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(p.slot).Waarde(), p.codeNa);
  }
}

// The office data dialog opens over the main window, whole on the work area,
// as it is when shown: not with its corner at the screen's centre.
TEST_F(DagGebruik, TheOfficeDialogOpensCentredOnTheMainWindow) {
  std::filesystem::create_directories(map.file("kantoor"));
  ZetInstelling("Dir_Kantoor", cp::vanUtf8(map.file("kantoor") + "/"));
  TfSchMain& h = Maak();
  QRect dialoog, werk;
  BeantwoordDialoog([&](QWidget* w) {
    Verwerk();
    dialoog = w->frameGeometry();
    werk = w->screen()->availableGeometry();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  ASSERT_TRUE(KiesMenu({"Instellingen", "Kantoorgegevens bewerken"}));
  ASSERT_TRUE(AllesBeantwoord());
  EXPECT_TRUE(werk.contains(dialoog)) << dialoog.x() << "," << dialoog.y() << " " << dialoog.width() << "x"
                                      << dialoog.height() << " on " << werk.width() << "x" << werk.height();
  const QPoint midden = h.frameGeometry().center();
  EXPECT_LE(std::abs(dialoog.center().x() - midden.x()), 2);
  EXPECT_LE(std::abs(dialoog.center().y() - midden.y()), 2);
}

}  // namespace
}  // namespace vyn
