#pragma once
// A window as the controls in it see a form's: it holds the input state they
// share (the direction in which the focus left a control, the current form
// that hears which control was entered).
#include <QWidget>

#include "tools/binding/input_state.h"

namespace vyn::test {

class InvoerVenster : public QWidget, public IInvoerVenster {
 public:
  // A window of its own input, with no current form.
  InvoerVenster() : staat(eigen_) {}
  // The window of a fake form (binding_fakes.h): the form is the current one
  // and the window's input is the form's, as a form's window's is.
  template <class F>
  explicit InvoerVenster(F& form) : staat(form.invoer) {
    staat.HuidigForm = &form;
  }
  TInvoerStaat& InvoerStaat() override { return staat; }

 private:
  TInvoerStaat eigen_;

 public:
  TInvoerStaat& staat;
};

}  // namespace vyn::test
