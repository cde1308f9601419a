/*
 * Provides the helpers behind the TVynFormQt shell: the focus sink button, sending a message
 * through a form's controls, help context lookup, building Qt's tab chain from the binding list,
 * opening the calculator, and two application-wide key filters. The key preview filter runs a
 * form's handler only for the focus widget inside that form. The release filter swallows a key
 * release that lands in a window other than the one that got the press.
 */
#include "tools/controls/form_shell.h"

#include <QApplication>
#include <QMenuBar>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <map>

#include "tools/binding/toolkit_state.h"
#include "tools/controls/calculator.h"
#include "tools/controls/dialog_service.h"

namespace vyn {

TDummyButton::TDummyButton(QWidget* form, TVynBasisForm* kern) : TVynButton(form), kern_(kern) {
  setObjectName(QStringLiteral("Dummyknop"));
  setText(QString());
  // Zero size keeps the sink out of sight while it can still take the focus.
  setGeometry(0, 0, 0, 0);
}

void TDummyButton::Betreden() {
  // When the core passes the focus on to a bound control, the button's own entering is skipped.
  if (kern_ && kern_->DummyKrijgtFocus()) return;
  TVynButton::Betreden();
}

namespace vormdetail {

IDataControl* DataControlVan(QWidget* w, QWidget* form) {
  // Stops below the form, so the form itself is never returned.
  for (; w && w != form; w = w->parentWidget()) {
    if (auto* control = dynamic_cast<IDataControl*>(w)) return control;
  }
  return nullptr;
}

namespace {

bool ZendNaarKinderenTot(QWidget* ouder, TBericht& bericht) {
  for (QObject* kind : ouder->children()) {
    auto* w = qobject_cast<QWidget*>(kind);
    if (!w) continue;
    if (auto* ontvanger = dynamic_cast<IBerichtOntvanger*>(w)) ontvanger->Bericht(bericht);
    // Result is checked after every child, receiver or not. A nested form gets the message if it
    // is a receiver, but its children are not visited.
    if (bericht.Result != 0) return true;
    if (!dynamic_cast<TVynForm*>(w) && ZendNaarKinderenTot(w, bericht)) return true;
  }
  return false;
}

}  // namespace

void ZendNaarKinderen(QWidget* ouder, TBericht& bericht) { ZendNaarKinderenTot(ouder, bericht); }

int HelpKnopContext(QWidget* form) {
  // findChildren searches the whole tree; the first help button found wins even when its context
  // is 0.
  for (TVynBitBtn* knop : form->findChildren<TVynBitBtn*>()) {
    if (knop->GlyphSoort() == TVynGlyphSoort::gsHelp) return knop->HelpContext();
  }
  return 0;
}

int HelpContextVanaf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    int context = 0;
    if (auto* knop = qobject_cast<TVynBitBtn*>(w)) context = knop->HelpContext();
    // A missing property reads as 0, so the walk goes on to the parent.
    if (context == 0) context = w->property("vynHelpContext").toInt();
    if (context != 0) return context;
  }
  return 0;
}

void BouwTabVolgorde(QWidget* form, const TVarList& lijst) {
  std::vector<QWidget*> ouders;
  std::map<QWidget*, std::vector<QWidget*>> perOuder;
  // Starts at 1. Grid bindings to a single cell and controls outside this form are skipped, and a
  // control bound twice is placed once. Example: A and B under panel P, then C under Q, gives the
  // chain A, A's parts, B, B's parts within P, and C alone within Q.
  for (Integer i = 1; i < lijst.Gebruikt(); ++i) {
    const TTransClass& entry = lijst.Item(i);
    IDataControl* control = entry.Control.Get();
    if (!control || !IsVensterControl(control->ControlSoort())) continue;
    if (control->AlsGrid() && (entry.CelKolom != 0 || entry.CelRij != 0)) continue;
    auto* w = dynamic_cast<QWidget*>(control);
    if (!w || !form->isAncestorOf(w)) continue;
    auto& rij = perOuder[w->parentWidget()];
    if (std::find(rij.begin(), rij.end(), w) != rij.end()) continue;
    if (rij.empty()) ouders.push_back(w->parentWidget());
    rij.push_back(w);
  }
  // Each bound control follows the one before it within its parent, its own
  // parts (the buttons of a radio group) right behind it; others keep their place.
  for (QWidget* ouder : ouders) {
    QWidget* vorige = nullptr;
    for (QWidget* w : perOuder[ouder]) {
      if (vorige) QWidget::setTabOrder(vorige, w);
      vorige = w;
      for (QWidget* deel : w->findChildren<QWidget*>()) {
        // Parts that take no focus, and parts in another window such as a popup, stay out of the
        // chain.
        if (deel->focusPolicy() == Qt::NoFocus || deel->window() != w->window()) continue;
        QWidget::setTabOrder(vorige, deel);
        vorige = deel;
      }
    }
  }
}

void OpenRekenMachine(QWidget* form, IDataControl* actief) {
  TRekenMachine rekenmachine(form);
  if (actief && actief->AlsGrid()) {
    // Only a grid becomes the calculator's target.
    if (auto* grid = dynamic_cast<QWidget*>(actief)) rekenmachine.ZetDoel(grid);
  }
  rekenmachine.HelpContext = 102;
  ToonModaal(rekenmachine);
}

TKeyPreviewFilter::TKeyPreviewFilter(QWidget* form, std::function<bool(QKeyEvent*)> preview)
    : QObject(form), form_(form), preview_(std::move(preview)) {}

bool TKeyPreviewFilter::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(o);
  // Only once per key (its first receiver, the focus widget) and only for this form's widgets.
  if (!w || w != QApplication::focusWidget() || (w != form_ && !form_->isAncestorOf(w))) return false;
  // The menu bar worked with its keys has them all: Escape there closes the
  // menu, it does not leave the page.
  if (qobject_cast<QMenuBar*>(w)) return false;
  bool gedaan = false;
  VangAf([&] { gedaan = preview_(static_cast<QKeyEvent*>(e)); });
  return gedaan;
}

namespace {

// Remembers, per key, the window its press went to.
class TLosToetsFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* w = qobject_cast<QWidget*>(o);
    // Auto-repeats neither record nor block, so only the first press and the final release count.
    if (!w || k->isAutoRepeat()) return false;
    QWidget* venster = w->window();
    if (e->type() == QEvent::KeyPress) {
      ingedrukt_[k->key()] = venster;
      return false;
    }
    const auto it = ingedrukt_.find(k->key());
    // A press that went past the filter (a shortcut) tells nothing.
    if (it == ingedrukt_.end()) return false;
    // True swallows the release. This happens when the window that gets it is not the one that had
    // the press, or when that window is gone and the pointer reads null. The entry stays until the
    // next press of that key overwrites it.
    return it->second != venster;
  }

 private:
  std::map<int, QPointer<QWidget>> ingedrukt_;
};

}  // namespace

void BewaakLosgelatenToetsen() {
  static QPointer<TLosToetsFilter> filter;
  // The static QPointer makes later calls do nothing while the filter lives; the application owns
  // it.
  if (filter || !qApp) return;
  filter = new TLosToetsFilter(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace vormdetail

}  // namespace vyn
