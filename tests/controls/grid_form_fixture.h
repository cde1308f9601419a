#pragma once
// The form the typed-grid tests work on: a window with a field before the
// grids, a fake current form whose input state the window holds, and the beep, the clipboard and the dialogs
// replaced for the test's length.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "binding/binding_fakes.h"
#include "controls/input_window.h"
#include "support/fake_presenter.h"
#include "support/fake_toolkit_services.h"
#include "tools/binding/messages.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/toolkit_services.h"
#include "tools/paint/screen.h"

namespace vyn::test {

class GridFormTest : public ::testing::Test {
 protected:
  GridFormTest() {
    BepaalSchermKlasse();
    oudePieper_ = PiepDienst().Zet(pieper);
    oudKlembord_ = KlembordDienst().Zet(klembord);
    laag = new QVBoxLayout(&scherm);
    voor = new QLineEdit(&scherm);
    laag->addWidget(voor);
  }
  ~GridFormTest() override {
    PiepDienst().Zet(oudePieper_);
    KlembordDienst().Zet(oudKlembord_);
    DialoogDienst().Zet(nullptr);
  }
  static void Verwerk() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // How many changed-value messages (1428) reached the form.
  int Aantal1428() const {
    int n = 0;
    for (const auto& [f, b] : form.berichten) n += b.Msg == VM_WAARDEGEWIJZIGD;
    return n;
  }

  Logboek log;
  FakeForm form{log};
  ScopedFakePresenter meldingen;
  // The window of the fake form: its grids share the form's input state.
  InvoerVenster scherm{form};
  QVBoxLayout* laag = nullptr;
  QLineEdit* voor = nullptr;
  std::shared_ptr<NepPieper> pieper = std::make_shared<NepPieper>();
  std::shared_ptr<NepKlembord> klembord = std::make_shared<NepKlembord>();

 private:
  std::shared_ptr<IPieper> oudePieper_;
  std::shared_ptr<IKlembord> oudKlembord_;
};

}  // namespace vyn::test
