#pragma once
// The base of every GUI test: the real main window on the offscreen platform,
// with a fresh settings file, scripted message boxes, a fixed clock and a
// scripted sending module (no storage areas unless a test says otherwise).
// MetStandInModule() swaps in the real sending code with the stand-in module
// installed in a temporary program and data area.
//
//   class MijnTest : public test::GuiTest {};
//   TEST_F(MijnTest, Iets) { TfSchMain& h = Maak(); ... }
#include <QApplication>
#include <QTest>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "app/screens/program_window.h"
#include "app/screens/sending_module_service.h"
#include "support/fake_clock.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"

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

  bool HaalZendaaldirsUitINI(std::string& m) override {
    m = gevonden ? std::string() : melding;
    return gevonden;
  }
  double GetVersie() override { return versie; }
  bool Start(std::intptr_t) override {
    ++gestart;
    return startLukt;
  }
  void Toon() override { ++getoond; }
  void Sluit() override { ++gesloten; }
  bool VerwerkVerwerklijst() override {
    ++verwerkt;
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
  // The main window, made and started (construct, Create, show).
  TfSchMain& Maak(std::vector<TSchermRegistratie> schermen = ProgrammaSchermen());
  // Closes the main window as the user does; true when it closed.
  bool Sluit();
  // The real sending code on the stand-in module, installed below the test's folder.
  void MetStandInModule();
  // A picture of a widget under the build folder's screens/.
  static void Foto(QWidget* w, const std::string& naam);

  ScopedFakePresenter meldingen;
  ScopedFakeKlok klok{44542.5};  // 12-12-2021 12:00
  std::shared_ptr<ScriptZendaal> zendaal = std::make_shared<ScriptZendaal>();
  TempDir map;
  std::unique_ptr<TfSchMain> hoofd;

 private:
  std::shared_ptr<IZendaalModule> oudeZendaal_;
};

}  // namespace vyn::test
