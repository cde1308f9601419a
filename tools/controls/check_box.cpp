/*
 * Implements the bound check box. SetWaarde records the kind of the incoming value, and GetWaarde
 * writes the state back in that kind. Every change of state, whether from a click, the blank or a
 * key, goes through Toggle or ZetDoorToets, and both read the value back with LeesWaardeTerug on
 * koppelNummer_. Read-only forces the box disabled and blocks SetEnabled, while gewenstEnabled_
 * holds the state to restore afterwards. Tab, the arrows and Enter move the focus, and character
 * keys are mapped by CheckBoxTeken to on, off or toggle.
 */
#include "tools/controls/check_box.h"

#include <QKeyEvent>

#include "tools/binding/binding_list.h"
#include "tools/binding/input_state.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/palette.h"
#include "tools/controls/theming.h"
#include "tools/controls/small_controls_core.h"
#include "tools/controls/toolkit_services.h"
#include "tools/text/value_record.h"

namespace vyn {

TVynCheckBox::TVynCheckBox(QWidget* parent) : TVynCheckBox(QString(), parent) {}

TVynCheckBox::TVynCheckBox(const QString& caption, QWidget* parent) : TDataControlMixin(caption, parent) { resize(100, 18); }

void TVynCheckBox::SetWaarde(const TWaardeRec& waarde) {
  // The current state is handed to CheckBoxNaWaarde together with the value, and the value's kind
  // is kept so that GetWaarde answers in the same kind.
  setChecked(CheckBoxNaWaarde(waarde, isChecked()));
  laatsteSoort_ = waarde.Soort;
}

void TVynCheckBox::GetWaarde(TWaardeRec& waarde) { CheckBoxWaarde(isChecked(), laatsteSoort_, waarde); }

void TVynCheckBox::SetEnabled(bool aan) {
  // While read-only the call is dropped entirely, so the wanted state is not updated either.
  if (alleenLezenActief_) return;
  gewenstEnabled_ = aan;
  setEnabled(aan);
}

void TVynCheckBox::ZetAlleenLezen(bool aan) {
  if (negeerAlleenLezen_) return;
  alleenLezenActief_ = aan;
  // Leaving read-only restores the wanted state rather than simply enabling the box.
  setEnabled(aan ? false : gewenstEnabled_);
}

void TVynCheckBox::SetNegeerAlleenLezen(bool aan) {
  // Read-only must be left before the flag is set, because ZetAlleenLezen returns early once
  // negeerAlleenLezen_ is true and the box would stay disabled.
  if (aan && alleenLezenActief_) ZetAlleenLezen(false);
  negeerAlleenLezen_ = aan;
}

void TVynCheckBox::SetStaatOpVynVlak(bool aan) {
  if (aan == staatOpVynVlak_) return;
  staatOpVynVlak_ = aan;
  ZetOpVynVlak(this, aan);
}

void TVynCheckBox::Toggle() {
  // The qualified call reaches the base implementation directly, because the nextCheckState
  // override calls Toggle and would recurse.
  QCheckBox::nextCheckState();
  LeesWaardeTerug(koppelNummer_, this);
}

void TVynCheckBox::nextCheckState() {
  // Qt's click and blank path ends here, so it is routed through the virtual Toggle.
  VangAf([&] { Toggle(); });
}

void TVynCheckBox::ZetDoorToets(bool aan) {
  // An unchanged state is neither set nor read back.
  if (isChecked() == aan) return;
  setChecked(aan);
  LeesWaardeTerug(koppelNummer_, this);
}

bool TVynCheckBox::event(QEvent* e) {
  // Tab keys are taken here because QWidget::event consumes Tab and Backtab for its own focus
  // change before keyPressEvent would see them.
  if (e->type() == QEvent::KeyPress && TabToets(static_cast<QKeyEvent*>(e)) != TTabToets::geen) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return QCheckBox::event(e);
}

void TVynCheckBox::keyPressEvent(QKeyEvent* e) {
  VangAf([&] {
    switch (TabToets(e)) {
      case TTabToets::vooruit:
      case TTabToets::terug:
        ZetVerlaatRichting(this, TabToets(e) == TTabToets::terug ? vrTerug : vrVooruit);
        ZendVolgendeControl(this, TabToets(e) == TTabToets::terug);
        return;
      case TTabToets::geen:
        break;
    }
    // With Alt or Ctrl held, the key skips the navigation and character mapping below.
    if (MetAltOfCtrl(e)) {
      QCheckBox::keyPressEvent(e);
      return;
    }
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        ZetVerlaatRichting(this, vrVooruit);
        PostVolgendeControl(this, false);
        return;
      case Qt::Key_Left:
      case Qt::Key_Up:
        ZetVerlaatRichting(this, vrTerug);
        ZendVolgendeControl(this, true);
        return;
      case Qt::Key_Right:
      case Qt::Key_Down:
        ZetVerlaatRichting(this, vrVooruit);
        ZendVolgendeControl(this, false);
        return;
      case Qt::Key_Backspace:
      case Qt::Key_Delete:
        // Backspace and Delete always clear the box and never toggle it.
        ZetDoorToets(false);
        return;
      default:
        break;
    }
    // Character keys by their key code: letters arrive as the capital's code.
    if (e->key() >= '!' && e->key() <= '}') {
      switch (CheckBoxTeken(static_cast<char>(e->key()))) {
        case TCheckToets::aan: ZetDoorToets(true); return;
        case TCheckToets::uit: ZetDoorToets(false); return;
        case TCheckToets::wissel: ZetDoorToets(!isChecked()); return;
        case TCheckToets::geen: break;
      }
    }
    QCheckBox::keyPressEvent(e);
  });
}

void TVynCheckBox::focusInEvent(QFocusEvent* e) {
  // Only a focus change that IsBetredenOfVerlaten accepts resets the leave direction and announces
  // the control; the base handler runs in every case.
  if (IsBetredenOfVerlaten(e)) {
    VangAf([&] {
      ZetVerlaatRichting(this, vrGeen);
      AnnonceerControl(this);
    });
  }
  QCheckBox::focusInEvent(e);
}

// The theming walk: palette colours and the font.
void TVynCheckBox::PasOpmaakToe(const TOpmaak& o) {
  ZetVlakOfOuderKleur(this, StaatOpVynVlak());
  ZetFont(this, o.FontNaam, o.Grootte);
  ZetTekstKleur(this, o.Palet.Tekst);
}

}  // namespace vyn
