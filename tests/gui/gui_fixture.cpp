/*
 * Implements the GUI test fixture. The constructor sets the program-wide state the real start sets
 * (application name, screen class, country loader, year texts, a fresh local settings file, the
 * scripted sending module), and the destructor undoes most of it and fails the test for any dialog
 * answer that never ran. Maak builds and shows the main window, then pumps events until every
 * registered page exists. The input helpers give the main window its activation back, send input
 * and drain events with Verwerk. Queued dialog answers are each polled by a timer and run in queue
 * order against the active modal widget.
 */
#include "gui/gui_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>
#include <cstdio>

#include "app/printouts/print_dialog.h"
#include "app/printouts/rtf_editor.h"
#include "app/return/reference_tables.h"
#include "app/screens/checks_dialog.h"
#include "app/screens/zendaal_areas_dialog.h"
#include "gui/window_manager.h"
#include "support/stand_in_module.h"
#include "tools/controls/check_list.h"
#include "platform/codepage.h"
#include "tools/controls/control_walkers.h"
#include "tools/controls/pick_dialogs.h"
#include "tools/paint/screen.h"
#include "tools/controls/check_box.h"
#include "tools/controls/file_chooser.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/memo.h"
#include "tools/controls/radio_group.h"
#include "tools/text/strings.h"
#include "tools/files/ini_file.h"
#include "tools/sending/storage_areas.h"
#include "tools/binding/toolkit_state.h"
#include "tools/forms/main_form.h"
#include "tools/forms/window_position.h"
#include "tools/settings/settings.h"
#include "tools/settings/settings.h"

namespace vyn::test {

// An answer queued for the next modal dialog.
struct GuiTest::TAntwoord {
  // Runs once, on the modal widget that was found for it.
  std::function<void(QWidget*)> doe;
  QPointer<QWidget> voor;  // the modal widget when it was queued: not the one meant
  // Polls every 20 ms; stops once the answer is given, or when the fixture is destroyed.
  QTimer timer;
  // Set just before doe runs; the destructor fails the test for each entry still false.
  bool gegeven = false;
};

namespace {

// A menu text as it reads: "&&" is one '&', a single '&' only marks the key.
QString Leesbaar(QString t) {
  // QChar(1) holds each "&&" while single marks are removed, so "A&&B" reads "A&B" and "&Bestand"
  // reads "Bestand".
  t.replace("&&", QChar(1));
  t.remove('&');
  t.replace(QChar(1), '&');
  return t;
}

// The shown item of this text: exact, else the one item that starts with it.
QAction* ZoekItem(const QList<QAction*>& acties, const std::string& tekst) {
  const QString gezocht = Leesbaar(QString::fromStdString(tekst));
  QAction* begin = nullptr;
  int begint = 0;
  for (QAction* a : acties) {
    // Separators and hidden items never match.
    if (a->isSeparator() || !a->isVisible()) continue;
    const QString t = Leesbaar(a->text());
    // An exact match wins at once, even over prefix matches counted earlier.
    if (t == gezocht) return a;
    if (t.startsWith(gezocht)) {
      begin = a;
      ++begint;
    }
  }
  // Two or more items starting with the text count as no match, the same as none.
  return begint == 1 ? begin : nullptr;
}

}  // namespace

// The screen class is saved before BepaalSchermKlasse changes it; the destructor puts it back.
GuiTest::GuiTest() : oudeSchermKlasse_(SchermKlasse) {
  // What the program's start sets before it makes the main window.
  QApplication::setApplicationName("Donavo2021");
  QApplication::setApplicationDisplayName("Donavo2021");
  BepaalSchermKlasse();
  LandenLijstLader() = &LaadLandenLijst;
  ZetJaarTeksten(FiscVorigJaarTekst, FiscJaarTekst, FiscVolgendJaarTekst, FiscTweeJaarTerugTekst);
  // Removing the local settings file gives each test fresh settings; the destructor removes it
  // again.
  std::remove(HaalLokaleIniNaam().c_str());
  { TKorvalisINI ini; }  // makes the settings folder
  // Zet hands back the module it replaces, and the destructor restores that module.
  oudeZendaal_ = ZendaalModuleDienst().Zet(zendaal);
}

GuiTest::~GuiTest() {
  // Timers are stopped before the entries are released, so no answer fires during teardown.
  for (const auto& a : antwoorden_) {
    if (!a->gegeven) ADD_FAILURE() << "a dialog answer was queued but no dialog came for it";
    a->timer.stop();
  }
  antwoorden_.clear();
  // The chooser is put back only when MetBestandKiezer replaced it.
  if (kiezerGezet_) ZetBestandKiezer(oudeKiezer_);
  if (hoofd) {
    hoofd->Destroy();
    hoofd.reset();
  }
  ZendaalModuleDienst().Zet(oudeZendaal_);
  LandenLijstLader() = nullptr;
  SchermKlasse = oudeSchermKlasse_;
  std::remove(HaalLokaleIniNaam().c_str());
}

void GuiTest::ZetInstelling(const std::string& sleutel, const std::string& waarde, const std::string& sectie) {
  // Each call opens the file anew, so a value written here is seen by the next read.
  TIniFile ini(HaalLokaleIniNaam());
  ini.WriteString(sectie, sleutel, waarde);
}

std::string GuiTest::LeesInstelling(const std::string& sleutel, const std::string& sectie) {
  TIniFile ini(HaalLokaleIniNaam());
  // A missing key reads as "".
  return ini.ReadString(sectie, sleutel, "");
}

// The first call hands over the test's return; after that the pointer is empty, so later calls
// return nullptr.
std::unique_ptr<TAangifte> GuiTest::AangifteVoorVenster() { return std::move(eigenAangifte_); }

TfSchMain& GuiTest::Maak() { return Maak(std::make_unique<TfSchMain>(nullptr, ProgrammaSchermen, AangifteVoorVenster())); }

TfSchMain& GuiTest::Maak(std::vector<TSchermRegistratie> schermen) {
  return Maak(std::make_unique<TfSchMain>(
      nullptr, [&schermen](TAangifte&, IProgrammaVenster&) { return std::move(schermen); }, AangifteVoorVenster()));
}

TfSchMain& GuiTest::Maak(std::unique_ptr<TfSchMain> venster) {
  // Only the first window must own the test's return; later windows get nullptr and make their
  // own.
  if (!eerderGemaakt_) EXPECT_EQ(&venster->Aangifte(), &aangifte) << "the window does not own the test's return";
  eerderGemaakt_ = true;
  hoofd = std::move(venster);
  hoofd->Create();
  hoofd->show();
  // Static QPointer used by GeefVensterTerug; it turns null when the window is deleted.
  actiefHoofd_ = hoofd.get();
  QApplication::setActiveWindow(hoofd.get());
  // At once on the offscreen platform; under a window manager when it comes.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(hoofd.get(), kWachtGrensMs));
  QCoreApplication::processEvents();
  // As the program's event loop does: the screens not made before the first
  // paint follow one per message.
  if (TPaginaNavigatie* nav = hoofd->Navigatie.get()) {
    // At most 100 rounds; for example, 5 registrations with 1 page made before the paint usually
    // take 4 rounds, and the EXPECT below reports any shortfall.
    for (int i = 0; i < 100 && nav->SubForms.size() < nav->SubFormRegistratie.size(); ++i)
      QCoreApplication::processEvents();
    EXPECT_EQ(nav->SubForms.size(), nav->SubFormRegistratie.size());
  }
  return *hoofd;
}

bool GuiTest::Sluit() {
  // close() returns false when the window refuses to close; the events it posted run before
  // returning.
  const bool gesloten = hoofd->close();
  QCoreApplication::processEvents();
  return gesloten;
}

void GuiTest::MetStandInModule() {
  // As the user does after ./run: the installer beside the module sets it up
  // for this account (the test's home) and names it in the settings. Its data
  // area is the test's own, as a data area chosen before: the home is the
  // process's, and another test in it may have sent the same message.
  const std::string data = cp::vanUtf8(map.file("zendaal-gegevens")) + "/";
  ZetInstelling("Zoru_DIR", data, "Zoru");
  QProcess installeer;
  installeer.start(QString::fromUtf8(VYN_ZENDAAL "/module/zendaal-installeren"), {});
  ASSERT_TRUE(installeer.waitForFinished(test::kProcesGrensMs));
  ASSERT_EQ(installeer.exitCode(), 0) << installeer.readAllStandardError().toStdString();
  EXPECT_EQ(LeesInstelling("Zoru_DIR_PROG", "Zoru"), HaalInstellingenMap() + "Zendaal/");
  EXPECT_EQ(LeesInstelling("Zoru_DIR", "Zoru"), data);
  ZendaalModuleDienst().Zet(nullptr);  // the real sending code
}

void GuiTest::StandInZonderTimer() {
  // Reads the program folder the installer wrote, so MetStandInModule must run first.
  standin::ZonderTimer(cp::naarUtf8(LeesInstelling("Zoru_DIR_PROG", "Zoru")));
}

int GuiTest::StandInPass() { return standin::Pass(cp::naarUtf8(HaalZendaalProgrammaMap())); }

void GuiTest::Foto(QWidget* w, const std::string& naam) {
  QDir().mkpath(VYN_SCREENS);
  // Saved as VYN_SCREENS/<naam>.png; a failed save goes unnoticed.
  w->grab().save(QString::fromStdString(std::string(VYN_SCREENS) + "/" + naam + ".png"));
}

void GuiTest::Verwerk() {
  // Several rounds, so events posted by handlers in one round also run.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void GuiTest::Toets(Qt::Key k, Qt::KeyboardModifiers m) {
  // The focused control is used first, else the active window. A failed ASSERT only leaves this
  // helper early.
  GeefVensterTerug();
  QWidget* w = QApplication::focusWidget();
  if (!w) w = QApplication::activeWindow();
  ASSERT_NE(w, nullptr) << "no window has the keyboard";
  QTest::keyClick(w, k, m);
  Verwerk();
}

void GuiTest::Toets(const std::string& akkoord) {
  const QKeySequence reeks = QKeySequence::fromString(QString::fromStdString(akkoord), QKeySequence::PortableText);
  // "Ctrl+S" is one combination; "Ctrl+S, Ctrl+X" has two and fails.
  ASSERT_EQ(reeks.count(), 1) << "not one key: " << akkoord;
  const QKeyCombination c = reeks[0];
  Toets(c.key(), c.keyboardModifiers());
}

void GuiTest::GeefVensterTerug() {
  // After a dialog closed the window system hands the main window back; the
  // offscreen platform leaves no window active.
  if (!QApplication::activeWindow() && actiefHoofd_) QApplication::setActiveWindow(actiefHoofd_);
}

void GuiTest::Klik(QWidget* w, QPoint pos) {
  ASSERT_NE(w, nullptr);
  GeefVensterTerug();
  QTest::mouseClick(w, Qt::LeftButton, {}, pos);
  Verwerk();
}

void GuiTest::Typ(const std::string& tekst, bool enter) {
  GeefVensterTerug();
  for (const QChar c : QString::fromUtf8(tekst)) {
    // Focus is read again for each character, so text keeps going to whatever control took the
    // keyboard mid-word, such as a grid's cell editor.
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no control has the keyboard for: " << tekst;
    QTest::keyClicks(w, QString(c));
    QApplication::processEvents();
  }
  if (enter) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_Return);
  }
  Verwerk();
}

void GuiTest::TypIn(QWidget* w, const std::string& tekst, bool enter) {
  ASSERT_NE(w, nullptr);
  // Goes to w whatever has focus, and drains no events afterwards.
  QTest::keyClicks(w, QString::fromUtf8(tekst));
  if (enter) QTest::keyClick(w, Qt::Key_Return);
}

bool GuiTest::KiesMenu(const std::vector<std::string>& pad) {
  const auto tekst = [&] {
    std::string t;
    // Joins the path for messages, e.g. "Bestand > Opslaan als...".
    for (const std::string& p : pad) t += (t.empty() ? "" : " > ") + p;
    return t;
  };
  if (!hoofd || pad.empty()) {
    ADD_FAILURE() << "no main window or no menu path";
    return false;
  }
  QList<QAction*> acties = hoofd->menuBar()->actions();
  QMenu* menu = nullptr;
  for (std::size_t i = 0; i < pad.size(); ++i) {
    if (menu) {
      // The menu the item is in opens: it may fill itself then.
      if (i + 1 == pad.size()) {
        // The menu at the last level really opens so Enter can reach it; menus at inner levels
        // only get aboutToShow so they fill themselves.
        menu->popup(hoofd->mapToGlobal(QPoint(0, 0)));
      } else {
        emit menu->aboutToShow();
      }
      QApplication::processEvents();
      acties = menu->actions();
    }
    QAction* a = ZoekItem(acties, pad[i]);
    // The message tells a missing item from a switched-off one, and an opened popup is hidden so
    // it does not stay open.
    if (!a || !a->isEnabled()) {
      ADD_FAILURE() << "menu item " << (a ? "switched off: " : "not shown: ") << tekst();
      if (menu) menu->hide();
      return false;
    }
    if (i + 1 < pad.size()) {
      menu = a->menu();
      if (!menu) {
        ADD_FAILURE() << "no menu under " << pad[i] << " in " << tekst();
        return false;
      }
      continue;
    }
    if (!menu) {
      // An item on the menu bar with no menu is triggered directly.
      a->trigger();
    } else if (menu->isVisible()) {
      // Makes the item current and presses Enter, as the keyboard would.
      menu->setActiveAction(a);
      QTest::keyClick(menu, Qt::Key_Return);
    } else {
      ADD_FAILURE() << "menu did not open for " << tekst();
      return false;
    }
  }
  Verwerk();
  return true;
}

std::vector<std::string> GuiTest::MenuTeksten(const std::vector<std::string>& pad) {
  std::vector<std::string> teksten;
  QList<QAction*> acties = hoofd->menuBar()->actions();
  for (const std::string& p : pad) {
    QAction* a = ZoekItem(acties, p);
    // Stops at the first missing step and returns what was collected, which is empty then.
    if (!a || !a->menu()) return teksten;
    // Fills a menu that builds itself on opening, without showing it.
    emit a->menu()->aboutToShow();
    acties = a->menu()->actions();
  }
  for (QAction* a : acties) {
    if (!a->isSeparator() && a->isVisible()) teksten.push_back(Leesbaar(a->text()).toStdString());
  }
  return teksten;
}

void GuiTest::BeantwoordDialoog(std::function<void(QWidget*)> doe) {
  auto a = std::make_shared<TAntwoord>();
  a->doe = std::move(doe);
  // Remembering the dialog already open now keeps this answer from going to it.
  a->voor = QApplication::activeModalWidget();
  TAntwoord* p = a.get();
  // True when every answer queued before this one was given, so answers run in queue order.
  const auto vorigeGegeven = [this, p] {
    for (const auto& b : antwoorden_) {
      if (b.get() == p) return true;
      if (!b->gegeven) return false;
    }
    return true;
  };
  QObject::connect(&a->timer, &QTimer::timeout, [this, p, vorigeGegeven] {
    if (p->gegeven) return;
    QWidget* modaal = QApplication::activeModalWidget();
    // A menu popup is never taken as the dialog.
    if (modaal && modaal != p->voor && !qobject_cast<QMenu*>(modaal) && vorigeGegeven()) {
      // An earlier answer's dialog is not this one's.
      for (const auto& b : antwoorden_) {
        // Example: two answers queued; after the first runs, its dialog is still modal, so the
        // second waits for a different widget.
        if (b.get() != p && b->gegeven && b->voor == modaal) return;
      }
      p->gegeven = true;
      p->timer.stop();
      p->voor = modaal;
      // gegeven is set and the timer stopped first, so a modal loop started inside doe cannot fire
      // this entry again.
      p->doe(modaal);
    }
  });
  a->timer.start(20);
  // The shared_ptr in antwoorden_ keeps the timer and the raw pointer p alive for the lambda.
  antwoorden_.push_back(std::move(a));
}

void GuiTest::VulCel(const std::string& grid, const std::string& tekst) {
  auto* g = qobject_cast<TKolomGrid*>(Zichtbaar(grid));
  ASSERT_NE(g, nullptr) << grid;
  // Reactivates the main window, as after a dialog; focus must then be in the cell editor, or the
  // ASSERT stops here.
  QApplication::setActiveWindow(hoofd.get());
  g->SetFocus();
  Verwerk();
  ASSERT_EQ(QApplication::focusWidget(), g->InplaceEditor()) << grid;
  // Selecting all makes the typed text replace the cell's text.
  g->InplaceEditor()->selectAll();
  Typ(tekst, false);
  // Tab leaves the cell.
  Toets("Tab");
}

void GuiTest::BeantwoordBestandKiezer(const std::string& pad) {
  BeantwoordDialoog([pad](QWidget* w) {
    // A wrong dialog is closed so that the test does not wait in its loop.
    auto* kiezer = qobject_cast<QFileDialog*>(w);
    if (!kiezer) {
      ADD_FAILURE() << "expected the file chooser, got " << w->metaObject()->className() << " \""
                    << w->windowTitle().toStdString() << "\"";
      w->close();
      return;
    }
    // The object name of the name field in Qt's widget-based file dialog.
    auto* naam = kiezer->findChild<QLineEdit*>("fileNameEdit");
    if (!naam) {
      ADD_FAILURE() << "the file chooser has no name field";
      kiezer->reject();
      return;
    }
    // Set whole: typed key by key, the name completer's popup would take the Enter.
    naam->setFocus();
    naam->setText(QString::fromStdString(pad));
    QTest::keyClick(naam, Qt::Key_Return);
  });
}

bool GuiTest::AllesBeantwoord() const {
  for (const auto& a : antwoorden_) {
    if (!a->gegeven) return false;
  }
  return true;
}

QWidget* GuiTest::Zichtbaar(const std::string& naam) const {
  if (!hoofd) return nullptr;
  // Children come in tree order and the first visible one wins, so controls on hidden pages are
  // passed over.
  for (QWidget* w : hoofd->findChildren<QWidget*>(QString::fromStdString(naam))) {
    if (w->isVisible()) return w;
  }
  return nullptr;
}

std::string GuiTest::Toont(const std::string& naam, int kolom, int rij) const {
  QWidget* w = Zichtbaar(naam);
  // The name goes into the result so that a failed comparison shows which control was missing.
  if (!w) return "(niet getoond: " + naam + ")";
  // The project's own types are checked before QLineEdit and QComboBox; the last fallback reads
  // the "text" property, which is empty when the widget has none.
  if (auto* l = qobject_cast<TVynCustomLabel*>(w)) return Trim(l->Caption());
  if (auto* g = qobject_cast<TKolomGrid*>(w)) return Trim(g->HaalCelTekst(kolom, rij));
  if (auto* m = qobject_cast<TVynMemo*>(w)) return Trim(m->Text());
  if (auto* r = qobject_cast<TVynCustomRadioGroup*>(w)) {
    for (QAbstractButton* k : r->findChildren<QAbstractButton*>()) {
      // The chosen button's text loses its '&' marks before the codepage conversion.
      if (k->isChecked()) return Trim(cp::vanQString(Leesbaar(k->text())));
    }
    return {};
  }
  if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
  if (auto* e = qobject_cast<QLineEdit*>(w)) return Trim(cp::vanQString(e->text()));
  if (auto* c = qobject_cast<QComboBox*>(w)) return Trim(cp::vanQString(c->currentText()));
  return Trim(cp::vanQString(w->property("text").toString()));
}

void GuiTest::MetBestandKiezer() {
  // Only the first call saves the old chooser; repeated calls change nothing.
  if (!kiezerGezet_) oudeKiezer_ = ZetBestandKiezer(MaakBestandKiezer());
  kiezerGezet_ = true;
}

std::string GuiTest::VolgLetOpLink(int regel) {
  std::string link;
  // The answer writes link by reference; it runs while Toets("F7") processes events, before this
  // method returns.
  BeantwoordDialoog([&](QWidget* w) {
    auto* dlg = qobject_cast<TdlgSchLetOp*>(w);
    ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
    const auto& m = dlg->Kern().Meldingen();
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (m[i].Regel != regel) continue;
      link = m[i].Link;
      // Check-list items are indexed like the messages, so item i is message i.
      QTest::mouseClick(dlg->VynCheckList1->Item(static_cast<int>(i)).TextLabel, Qt::LeftButton);
      return;
    }
    // When no message has this check, Escape closes the list and link stays empty.
    QTest::keyClick(dlg, Qt::Key_Escape);
  });
  Toets("F7");
  // Fails when the warnings dialog never came, and link is then empty.
  EXPECT_TRUE(AllesBeantwoord());
  Verwerk();
  return link;
}

}  // namespace vyn::test
