#include "tools/controls/message_layer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "tools/controls/toolkit_services.h"

namespace vyn {

namespace {

void LeverBericht(QObject* ontvanger, TBericht& bericht) {
  if (bericht.Msg == WM_NEXTDLGCTL) {
    if (auto* w = qobject_cast<QWidget*>(ontvanger)) GaNaarVolgendeControl(ParentForm(w), bericht.WParam != 0);
    return;
  }
  if (auto* o = dynamic_cast<IBerichtOntvanger*>(ontvanger)) o->Bericht(bericht);
}

// Sees every event of the application; acts only on the message events, so
// that a receiver needs no event() of its own to get its messages.
class TBerichtFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* ontvanger, QEvent* e) override {
    if (e->type() != TBerichtEvent::Soort()) return false;
    auto* be = static_cast<TBerichtEvent*>(e);
    VangAf([&] { LeverBericht(ontvanger, be->Bericht()); });
    return true;
  }
};

void ZorgVoorFilter() {
  static QPointer<TBerichtFilter> filter;
  if (filter || !QCoreApplication::instance()) return;
  filter = new TBerichtFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

// The control a widget belongs to for the focus: a part of a control (marked,
// or the end of its parent's focus-proxy chain) counts as that control.
QWidget* EigenControl(QWidget* w, QWidget* form) {
  while (w && w != form) {
    QWidget* ouder = w->parentWidget();
    if (!ouder || ouder == form) break;
    QWidget* proxy = ouder->focusProxy();
    while (proxy && proxy->focusProxy()) proxy = proxy->focusProxy();
    if (w->property(EigenschapDeelVanControl).toBool() || proxy == w) {
      w = ouder;
    } else {
      break;
    }
  }
  return w;
}

bool NeemtTabFocus(QWidget* w, QWidget* form) {
  return w != form && form->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(form) &&
         (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

}  // namespace

QEvent::Type TBerichtEvent::Soort() {
  static const QEvent::Type soort = static_cast<QEvent::Type>(QEvent::registerEventType());
  return soort;
}

void PostBericht(QObject* ontvanger, const TBericht& bericht) {
  if (!ontvanger) return;
  ZorgVoorFilter();
  QCoreApplication::postEvent(ontvanger, new TBerichtEvent(bericht));
}

void PostBericht(QObject* ontvanger, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  PostBericht(ontvanger, TBericht{msg, wParam, lParam, 0});
}

void ZendBericht(QObject* ontvanger, TBericht& bericht) {
  if (ontvanger) LeverBericht(ontvanger, bericht);
}

std::intptr_t ZendBericht(QObject* ontvanger, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  TBericht b{msg, wParam, lParam, 0};
  ZendBericht(ontvanger, b);
  return b.Result;
}

QWidget* ParentForm(QWidget* control) { return control ? control->window() : nullptr; }

QWidget* FocusControl(QWidget* form) {
  if (!form) return nullptr;
  QWidget* f = form->focusWidget();
  if (!f || f == form) return nullptr;
  return EigenControl(f, form);
}

QWidget* VolgendeFocusControl(QWidget* form, QWidget* van, bool vorige) {
  if (!form) return nullptr;
  if (!van) van = form;
  van = EigenControl(van, form);
  QWidget* w = van;
  // The focus chain is a ring; the bound keeps a broken one from looping.
  for (int stap = 0; stap < 100000; ++stap) {
    w = vorige ? w->previousInFocusChain() : w->nextInFocusChain();
    if (!w || w == van) return nullptr;
    // A part of the control we come from is no next control; a part of another
    // control is, when it takes Tab focus itself (the checked button of a
    // radio group whose frame does not).
    QWidget* eigenaar = EigenControl(w, form);
    if (eigenaar == van || van->isAncestorOf(eigenaar)) continue;
    if (NeemtTabFocus(w, form)) return w;
  }
  return nullptr;
}

void GaNaarVolgendeControl(QWidget* form, bool vorige) {
  if (!form) return;
  QWidget* van = FocusControl(form);
  QWidget* naar = VolgendeFocusControl(form, van ? van : form, vorige);
  if (naar) naar->setFocus(vorige ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void ZendVolgendeControl(QWidget* control, bool vorige) {
  TBericht b{WM_NEXTDLGCTL, vorige ? 1u : 0u, 0, 0};
  ZendBericht(ParentForm(control), b);
}

void PostVolgendeControl(QWidget* control, bool vorige) {
  PostBericht(ParentForm(control), WM_NEXTDLGCTL, vorige ? 1u : 0u, 0);
}

TInvoerStaat* InvoerStaatVan(const QWidget* w) {
  return ZoekInVensters(w, [](QWidget* venster) -> TInvoerStaat* {
    auto* v = dynamic_cast<IInvoerVenster*>(venster);
    return v ? &v->InvoerStaat() : nullptr;
  });
}

void ZetVerlaatRichting(const QWidget* w, std::uint8_t richting) {
  if (TInvoerStaat* staat = InvoerStaatVan(w)) staat->VerlaatRichting = richting;
}

std::uint8_t VerlaatRichtingVan(const QWidget* w) {
  const TInvoerStaat* staat = InvoerStaatVan(w);
  return staat ? staat->VerlaatRichting : vrGeen;
}

void AnnonceerControl(QWidget* control) {
  TInvoerStaat* staat = InvoerStaatVan(control);
  if (!staat || !staat->HuidigForm) return;
  TBericht b{VM_CONTROLBETREDEN, reinterpret_cast<std::uintptr_t>(control), 0, 0};
  staat->HuidigForm->Bericht(b);
}

bool IsBetredenOfVerlaten(Qt::FocusReason reden) {
  // A dialog or a menu over the window (opened with the mouse or with its Alt
  // key) takes the focus only for a while: it comes back to where it was.
  return reden != Qt::ActiveWindowFocusReason && reden != Qt::PopupFocusReason && reden != Qt::MenuBarFocusReason;
}

bool IsBetredenOfVerlaten(const QFocusEvent* e) { return IsBetredenOfVerlaten(e->reason()); }

bool MetAltOfCtrl(const QKeyEvent* e) { return (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) != 0; }

bool MetAlt(const QKeyEvent* e) { return (e->modifiers() & Qt::AltModifier) != 0; }

TTabToets TabToets(const QKeyEvent* e) {
  if (MetAltOfCtrl(e)) return TTabToets::geen;
  if (e->key() == Qt::Key_Backtab) return TTabToets::terug;
  if (e->key() == Qt::Key_Tab) return (e->modifiers() & Qt::ShiftModifier) ? TTabToets::terug : TTabToets::vooruit;
  return TTabToets::geen;
}

bool IsEnterToets(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

}  // namespace vyn

namespace vyn {

bool KanFocus(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }

}  // namespace vyn
