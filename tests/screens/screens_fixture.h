#pragma once
// Shared pieces of the screen tests: a main window with the dialog side of
// the main form, and modal dialogs answered by a handler.
#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "tools/binding/input_state.h"
#include "tools/controls/dialog_service.h"
#include "tools/forms/dialog_form.h"

namespace vyn::test {

inline void Verwerk() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

class TestHoofd : public QWidget, public TVynDialoogHoofd, public IInvoerVenster {
 public:
  TestHoofd() { resize(900, 700); }
  // What the window's controls share (its almanac reads the topic here).
  TInvoerStaat invoer;
  TInvoerStaat& InvoerStaat() override { return invoer; }
  QWidget* HoofdVenster() override { return this; }
  // The document of the window: what its dialogs change marks it.
  TDocument document;
  TDocument* HuidigDocument() override { return &document; }
  TPaginaNavigatie* Navigatie() override { return navigatie; }
  // The page navigation the dialogs reach; none: the window has no pages.
  TPaginaNavigatie* navigatie = nullptr;
  void ZetWachtCursor(bool) override {}
  TDialoogScherm DialoogScherm() override { return {true, "Liberation Sans", 9, false, 96, true, 865, 660}; }
};

// Every modal dialog goes to the handler, active, while this lives.
class ScopedModaal {
 public:
  explicit ScopedModaal(std::function<void(QDialog&)> doe)
      : oud_(DialoogDienst().Zet(std::make_shared<TNepDialoogDienst>([doe = std::move(doe)](QDialog& d) {
          d.activateWindow();
          QApplication::setActiveWindow(&d);
          Verwerk();
          doe(d);
        }))) {}
  ~ScopedModaal() { DialoogDienst().Zet(oud_); }

 private:
  std::shared_ptr<IDialoogDienst> oud_;
};

}  // namespace vyn::test
