#pragma once
// What the toolkit's bound controls share as data controls: the binding
// number they read back under, their place in the tab order, focus through
// the toolkit and the enabled state the binding list sets.
#include <QWidget>

#include "tools/binding/data_control.h"
#include "tools/controls/message_layer.h"

namespace vyn {

template <class Widget>
class TDataControlMixin : public Widget, public IDataControl {
 public:
  using Widget::Widget;

  bool IsEnabled() const override { return this->isEnabled(); }
  void ZetEnabled(bool aan) override { this->setEnabled(aan); }
  bool KanFocusKrijgen() const override { return KanFocus(this); }
  void ZetFocus() override { this->setFocus(Qt::OtherFocusReason); }
  void ZetTabOrder(Integer volgorde) override { tabOrder_ = volgorde; }
  void ZetKoppelNummer(Integer nummer) override { koppelNummer_ = nummer; }
  TInvoerStaat* InvoerStaat() const override { return InvoerStaatVan(this); }

  Integer KoppelNummer() const { return koppelNummer_; }
  // The place in the form's tab order given by the binding list; -1: none.
  Integer TabOrder() const { return tabOrder_; }

 protected:
  Integer koppelNummer_ = 0;
  Integer tabOrder_ = -1;
};

}  // namespace vyn
