#pragma once
// The Qt shells of the base forms: TVynFormQt joins a form core (TVynBasisForm
// or a framework class derived from it) to a QWidget (page forms), a QDialog
// (dialogs) or a QMainWindow (main form). The shell is the core's window: it
// delivers posted messages, says which control is active, holds the focus
// sink, walks the controls for the broadcasts, finds the help button, shows the
// key preview and builds Qt's tab chain from the binding order.
//
//   class TMijnDialoog : public TVynFormQt<QDialog, TVynBasisForm> { ... };
//   auto d = MaakForm<TMijnDialoog>(parent);   // construct, then Create()
//   ... d->Destroy();                           // before it is deleted
#include <memory>
#include <type_traits>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShowEvent>
#include <QWidget>

#include "tools/binding/binding_list.h"
#include "tools/controls/base_form.h"
#include "tools/controls/buttons.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/toolkit_services.h"

namespace vyn {

// The form's focus sink: a button of size 0 that passes the focus on to a bound
// control whenever one can take it.
class TDummyButton : public TVynButton {
  Q_OBJECT
 public:
  TDummyButton(QWidget* form, TVynBasisForm* kern);

 protected:
  // Reads VerlaatRichting before its own entering, which is skipped when the
  // focus is passed on.
  void Betreden() override;

 private:
  TVynBasisForm* kern_;
};

namespace vormdetail {

// The data control a widget belongs to: itself or its nearest ancestor below the form.
IDataControl* DataControlVan(QWidget* w, QWidget* form);
// ZendBerichtNaarControls: child order, into containers, not into other forms,
// until a control answers non-zero.
void ZendNaarKinderen(QWidget* ouder, TBericht& bericht);
// The help context of the first help button (TVynBitBtn gsHelp) on the form.
int HelpKnopContext(QWidget* form);
// The first non-zero help context from the widget up through its parents: a
// TVynBitBtn's HelpContext or any widget's property "vynHelpContext".
int HelpContextVanaf(QWidget* w);
// Qt's tab chain in the order of the form's bindings, per parent.
void BouwTabVolgorde(QWidget* form, const TVarList& lijst);
// Opens the calculator for the form; its result goes to the active grid.
void OpenRekenMachine(QWidget* form, IDataControl* actief);

// A key is released in the window that had its press, or nowhere: Enter or
// Esc that closes a dialog is released in the window behind it, which must
// not act on it (a list opens its line on Enter's release). Installed once
// for the application by every form.
void BewaakLosgelatenToetsen();

// Sees the keys of the form's widgets before they do.
class TKeyPreviewFilter : public QObject {
 public:
  TKeyPreviewFilter(QWidget* form, std::function<bool(QKeyEvent*)> preview);
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* form_;
  std::function<bool(QKeyEvent*)> preview_;
};

}  // namespace vormdetail

template <class QtBasis, class Kern = TVynBasisForm>
class TVynFormQt : public QtBasis, public Kern, public IFormVenster {
  static_assert(std::is_base_of_v<TVynForm, Kern>);
  static constexpr bool MetCyclus = std::is_base_of_v<TVynBasisForm, Kern>;

 public:
  template <class... A>
  explicit TVynFormQt(A&&... args) : QtBasis(std::forward<A>(args)...) {
    Kern::ZetVenster(this);
    // Only a form with the update cycle has a focus sink.
    if constexpr (MetCyclus) dummy_ = new TDummyButton(this, this);
    // Owned by the form: Qt drops a destroyed filter by itself.
    auto* filter = new vormdetail::TKeyPreviewFilter(this, [this](QKeyEvent* e) {
      if (KeyPreview(e)) return true;
      if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) return HelpBijF1();
      return false;
    });
    qApp->installEventFilter(filter);
    vormdetail::BewaakLosgelatenToetsen();
  }

  // One override for both: a message sent or posted to the form.
  void Bericht(TBericht& bericht) override { Kern::Bericht(bericht); }

  TDummyButton* DummyKnop() const { return dummy_; }

  // --- IFormVenster ---
  void PostBericht(const TBericht& bericht) override { vyn::PostBericht(static_cast<QObject*>(this), bericht); }
  IDataControl* ActiefControl() override { return vormdetail::DataControlVan(QtBasis::focusWidget(), this); }
  bool KanFocusGeven() override { return QtBasis::isVisible() && QtBasis::isEnabled(); }
  void ZetDummyEnabled(bool aan) override {
    if (dummy_) dummy_->setEnabled(aan);
  }
  void FocusOpDummy() override {
    if (dummy_) dummy_->setFocus(Qt::OtherFocusReason);
  }
  void ZendBerichtNaarControls(TBericht& bericht) override { vormdetail::ZendNaarKinderen(this, bericht); }
  int HelpKnopContext() override { return vormdetail::HelpKnopContext(this); }
  void BouwTabVolgorde() override {
    if constexpr (MetCyclus) vormdetail::BouwTabVolgorde(this, Kern::Bindingen());
  }
  void OpenRekenMachine() override { vormdetail::OpenRekenMachine(this, ActiefControl()); }

 protected:
  // The form's keys before its widgets get them; true: handled.
  virtual bool KeyPreview(QKeyEvent*) { return false; }
  // The platform's close question (OnCloseQuery).
  virtual bool MagSluiten() { return true; }
  // F1 as the platform delivers it: the first help context from the active
  // control up through its parents, if any, goes to the help service.
  bool HelpBijF1() {
    const int context = vormdetail::HelpContextVanaf(QtBasis::focusWidget() ? QtBasis::focusWidget() : this);
    if (context == 0) return false;
    if (auto help = HelpDienst().Huidig()) help->ToonContext(context);
    return true;
  }

  void showEvent(QShowEvent* e) override {
    if (!e->spontaneous()) VangAf([&] { this->DoShow(); });
    QtBasis::showEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    bool mag = true;
    VangAf([&] { mag = this->CloseQuery(MagSluiten()); });
    if (mag) {
      QtBasis::closeEvent(e);
    } else {
      e->ignore();
    }
  }
  void changeEvent(QEvent* e) override {
    QtBasis::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && QtBasis::isActiveWindow()) VangAf([&] { this->Activate(); });
  }

 private:
  TDummyButton* dummy_ = nullptr;
};

}  // namespace vyn
