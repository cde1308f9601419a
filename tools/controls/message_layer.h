#pragma once
// The message layer of the toolkit's widgets.
//
// A posted message is one QEvent carrying a TBericht, queued with
// QCoreApplication::postEvent (first in, first out; dropped when the receiver
// is destroyed first) and delivered to the receiver's Bericht(). A sent message
// is that call made at once.
//
// WM_NEXTDLGCTL, sent or posted to a form, is handled here for every form: the
// focus goes to the next (previous) visible, enabled widget that takes Tab
// focus, counted from the control that holds the focus. Toolkit controls move
// the focus on Tab, Shift+Tab, arrows and Enter only through it.
#include <cstdint>

#include <QEvent>
#include <QWidget>

#include "tools/binding/input_state.h"
#include "tools/binding/messages.h"

class QFocusEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace vyn {

// WM_NEXTDLGCTL itself is defined with the other messages (tools/binding/messages.h).

// The event that carries a posted message.
class TBerichtEvent : public QEvent {
 public:
  explicit TBerichtEvent(const TBericht& bericht) : QEvent(Soort()), bericht_(bericht) {}
  static QEvent::Type Soort();
  TBericht& Bericht() { return bericht_; }

 private:
  TBericht bericht_;
};

// Queues the message; it is handled after the current one. An exception in
// its handler goes to HandleException.
void PostBericht(QObject* ontvanger, const TBericht& bericht);
void PostBericht(QObject* ontvanger, std::uint32_t msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
// Delivers the message at once; exceptions reach the caller.
void ZendBericht(QObject* ontvanger, TBericht& bericht);
std::intptr_t ZendBericht(QObject* ontvanger, std::uint32_t msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

// A widget with this property set to true counts as a part of its parent for
// the focus (the grid's in-place editor): the focus is counted from the parent.
inline constexpr const char* EigenschapDeelVanControl = "vynDeelVanControl";

// The windows a widget stands in: its own, then the one owning that, and so
// on; the first answer zoek gives for one of them (nullptr: none).
template <class F>
auto ZoekInVensters(const QWidget* w, F zoek) -> decltype(zoek(static_cast<QWidget*>(nullptr))) {
  for (const QWidget* venster = w ? w->window() : nullptr; venster;
       venster = venster->parentWidget() ? venster->parentWidget()->window() : nullptr) {
    if (auto gevonden = zoek(const_cast<QWidget*>(venster))) return gevonden;
  }
  return nullptr;
}

// The form a control sits on (its window).
QWidget* ParentForm(QWidget* control);
// The control that holds the focus on the form (the grid while its editor has
// it), or nullptr.
QWidget* FocusControl(QWidget* form);
// The widget that the next-control message gives the focus to from `van`
// (it may be a part of a control: the spin box's edit, a radio group's
// checked button), or nullptr when there is none.
QWidget* VolgendeFocusControl(QWidget* form, QWidget* van, bool vorige);
// The handler of WM_NEXTDLGCTL: moves the focus on the form.
void GaNaarVolgendeControl(QWidget* form, bool vorige);
// WM_NEXTDLGCTL to the control's form, sent or posted.
void ZendVolgendeControl(QWidget* control, bool vorige);
void PostVolgendeControl(QWidget* control, bool vorige);

// The input state of the window a widget stands in: its own window's, else
// that of the window that owns it (a box over a dialog); nullptr when none holds one.
TInvoerStaat* InvoerStaatVan(const QWidget* w);
// The direction of leaving in the widget's window; without one it is not kept.
void ZetVerlaatRichting(const QWidget* w, std::uint8_t richting);
std::uint8_t VerlaatRichtingVan(const QWidget* w);

// VM_CONTROLBETREDEN to the current form of the control's window: wParam is the entered widget.
void AnnonceerControl(QWidget* control);

// A focus change that enters or leaves a control: within a window, not a
// window's activation, a popup or the menu bar's keyboard use.
bool IsBetredenOfVerlaten(Qt::FocusReason reden);
bool IsBetredenOfVerlaten(const QFocusEvent* e);

// Tab and Shift+Tab without Ctrl or Alt. X sends Shift+Tab as Key_Backtab,
// QTest as Key_Tab with Shift: both count.
enum class TTabToets { geen, vooruit, terug };
TTabToets TabToets(const QKeyEvent* e);
// Whether Alt or Ctrl is held (Shift and the keypad flag do not count).
bool MetAltOfCtrl(const QKeyEvent* e);
bool MetAlt(const QKeyEvent* e);
bool IsEnterToets(const QKeyEvent* e);

}  // namespace vyn

namespace vyn {

// Whether a widget can take the focus now: shown, enabled (its parents too)
// and taking focus at all.
bool KanFocus(const QWidget* w);

}  // namespace vyn
