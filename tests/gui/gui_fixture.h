#pragma once
// The base of every GUI test: the real main window on the offscreen platform,
// with a fresh settings file, scripted message boxes, a fixed clock and a
// scripted sending module (no storage areas unless a test says otherwise).
// MetStandInModule() swaps in the real sending code with the stand-in module
// installed in a temporary program and data area.
//
//   class MijnTest : public test::GuiTest {};
//   TEST_F(MijnTest, Iets) { TfSchMain& h = Maak(); ... }
//
// The user's hands: Typ("Jansen") types into the control that has the
// keyboard and presses Enter; Toets("F7") or Toets(Qt::Key_PageDown) presses a
// key; KiesMenu({"Bestand", "Opslaan als..."}) picks a menu command ('&' may
// be left out); BeantwoordDialoog(...) answers the next modal dialog; Toont
// ("clTotaal") reads what a shown control shows.
#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "app/screens/program_window.h"
#include "app/screens/screen_list.h"
#include "app/screens/sending_module_service.h"
#include "support/fake_clock.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/files/files.h"

namespace vyn::test {

// The sending module as a script: what it answers and what was asked of it.
class ScriptZendaal : public IZendaalModule {
 public:
  bool gevonden = false;
  std::string melding = "Geen opslaggebieden";
  double versie = 13.2;
  bool startLukt = true;
  std::string verzendMap;
  int gestart = 0, getoond = 0, gesloten = 0, verwerkt = 0;
  // What the window handed over with the last start and the last run.
  TVerwerkHost gestartMet, verwerktMet;

  bool HaalZendaaldirsUitINI(std::string& m, const TZendaalHost&) override {
    m = gevonden ? std::string() : melding;
    return gevonden;
  }
  double GetVersie() override { return versie; }
  bool Start(std::intptr_t, const TZendaalHost&, const TVerwerkHost& verwerker) override {
    ++gestart;
    gestartMet = verwerker;
    return startLukt;
  }
  void Toon() override { ++getoond; }
  void Sluit(std::intptr_t) override { ++gesloten; }
  bool VerwerkVerwerklijst(const TVerwerkHost& verwerker) override {
    ++verwerkt;
    verwerktMet = verwerker;
    return true;
  }
  std::string HaalVerzendMap() override { return verzendMap; }
};

class GuiTest : public ::testing::Test {
 protected:
  GuiTest();
  ~GuiTest() override;

  // Writes a value into the program's section of the settings file before Maak().
  void ZetInstelling(const std::string& sleutel, const std::string& waarde, const std::string& sectie = "Donavo2021");
  std::string LeesInstelling(const std::string& sleutel, const std::string& sectie = "Donavo2021");
  // The main window, made and started (construct, Create, show); it owns `aangifte`.
  TfSchMain& Maak();
  TfSchMain& Maak(std::vector<TSchermRegistratie> schermen);
  // The same for a main window made by the test (one that sees another screen),
  // handed the return with AangifteVoorVenster().
  TfSchMain& Maak(std::unique_ptr<TfSchMain> venster);
  // Gives up `aangifte` for the test's first main window to own; later: none, and
  // the window makes a return of its own.
  std::unique_ptr<TAangifte> AangifteVoorVenster();
  // Closes the main window as the user does; true when it closed.
  bool Sluit();
  // The real sending code on the stand-in module, installed for the home with a
  // data area of the test's own (below its folder).
  void MetStandInModule();
  // After MetStandInModule(), before Maak(): the stand-in makes no passes of
  // its own; the test makes each with StandInPass() where it wants one.
  void StandInZonderTimer();
  // One pass of the stand-in, as its timer makes one, the callback into the
  // program included: the number of messages it took, -1 when a list was
  // busy, -2 when the library has no pass to make.
  int StandInPass();
  // A picture of a widget under the build folder's screens/.
  static void Foto(QWidget* w, const std::string& naam);

  // --- The user's hands ---
  // Lets queued events run (posted updates, zero timers).
  static void Verwerk();
  // One key into the control that has the keyboard (else the active window).
  static void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
  // A key or chord by its name: "F7", "Ctrl+S", "Alt+PgDown", "Shift+Tab".
  static void Toets(const std::string& akkoord);
  // A left click on a widget (at pos, else its middle), in a window that is active as after a real click.
  static void Klik(QWidget* w, QPoint pos = QPoint());
  // Types UTF-8 text key by key, each into whatever has the keyboard then (a
  // grid hands its first key to its cell editor), then Enter unless enter is false.
  static void Typ(const std::string& tekst, bool enter = true);
  // Types into a given widget (a dialog's field) and presses Enter unless enter is false.
  static void TypIn(QWidget* w, const std::string& tekst, bool enter = true);
  // A grid of the shown page: its cell's text replaced by what is typed, then
  // Tab, in a main window that has the keyboard again (as after a dialog).
  void VulCel(const std::string& grid, const std::string& tekst);
  // Picks a command from the menu bar through its menus, as the keyboard does:
  // the menu opens, the item is made current and Enter chooses it. A text
  // matches with or without its '&'; failing an exact match, one item that
  // starts with it ("1." for the first recent file). Fails the test and
  // returns false when an item is missing, hidden or switched off.
  bool KiesMenu(const std::vector<std::string>& pad);
  // The texts (without '&') of the shown items of a menu ({"Bestand"}).
  std::vector<std::string> MenuTeksten(const std::vector<std::string>& pad);
  // Answers the next modal dialog that opens after this call: doe runs on it
  // from the event loop once it is the active modal widget, however long it
  // takes to come; one that never comes fails the test at its end. Queue
  // before the command that opens it.
  void BeantwoordDialoog(std::function<void(QWidget*)> doe);
  // The file chooser: types the name into its name field and presses Enter.
  void BeantwoordBestandKiezer(const std::string& pad);
  // True when every answer queued with BeantwoordDialoog was given.
  bool AllesBeantwoord() const;
  // Opens the warnings with F7 and clicks the message of check `regel`; returns
  // its link, empty when the list had no such message (then it was closed).
  std::string VolgLetOpLink(int regel);
  // The shown widget of this object name in the main window (the one on the
  // page in front), else nullptr.
  QWidget* Zichtbaar(const std::string& naam) const;
  // What a shown control shows, without surrounding blanks, in Windows-1252:
  // a label its caption, a grid its cell (kolom, rij), an edit or combo box its
  // text, a radio group its chosen button, a check box "1" or "0".
  // "(niet getoond: naam)" when no such control is shown.
  std::string Toont(const std::string& naam, int kolom = 0, int rij = 0) const;
  // Installs the Qt file chooser as the program does (tests without it see every choice cancelled).
  void MetBestandKiezer();

  // The return of the test's first main window: the test's own until Maak() hands it over,
  // the window's after; it goes with that window.
  std::unique_ptr<TAangifte> eigenAangifte_ = std::make_unique<TAangifte>();
  TAangifte& aangifte = *eigenAangifte_;
  ScopedFakePresenter meldingen;
  ScopedFakeKlok klok{44542.5};  // 12-12-2021 12:00
  std::shared_ptr<ScriptZendaal> zendaal = std::make_shared<ScriptZendaal>();
  TempDir map;
  std::unique_ptr<TfSchMain> hoofd;

 private:
  std::shared_ptr<IZendaalModule> oudeZendaal_;
  std::shared_ptr<IBestandKiezer> oudeKiezer_;
  std::int32_t oudeSchermKlasse_ = 0;
  bool kiezerGezet_ = false;
  static void GeefVensterTerug();
  static inline QPointer<QWidget> actiefHoofd_;
  struct TAntwoord;
  std::vector<std::shared_ptr<TAntwoord>> antwoorden_;
  bool eerderGemaakt_ = false;
};

}  // namespace vyn::test
