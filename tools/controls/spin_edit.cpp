/*
 * A spin box that refills an emptied text with its minimum, leaves the control on Up, Down, Enter
 * and Tab, and steps its value with Right and Left. The constructor routes every text change
 * through Change, which emits Changed once the value is whole.
 */
#include "tools/controls/spin_edit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "tools/binding/input_state.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/palette.h"
#include "tools/controls/toolkit_services.h"

namespace vyn {

TVynSpinEdit::TVynSpinEdit(QWidget* parent) : QSpinBox(parent) {
  connect(this, &QSpinBox::textChanged, this, [this] { VangAf([&] { Change(); }); });
}

void TVynSpinEdit::Change() {
  // Re-entry guard: setValue and setText below fire textChanged again, which would call Change
  // recursively. Terug's destructor clears the flag on every exit, an exception included.
  if (inChange_) return;
  inChange_ = true;
  struct Terug {
    bool& v;
    ~Terug() { v = false; }
  } terug{inChange_};
  if (cleanText().isEmpty() || maximum() == minimum()) {
    setValue(minimum());
    // Setting the same value leaves an emptied text empty.
    if (cleanText().isEmpty()) lineEdit()->setText(textFromValue(minimum()));
  }
  emit Changed();
}

bool TVynSpinEdit::event(QEvent* e) {
  // Tab keys are taken here, before QSpinBox::event could use them for its own focus move,
  // whenever TabToets classifies the key as one.
  if (e->type() == QEvent::KeyPress && TabToets(static_cast<QKeyEvent*>(e)) != TTabToets::geen) {
    VangAf([&] { ZendVolgendeControl(this, TabToets(static_cast<QKeyEvent*>(e)) == TTabToets::terug); });
    return true;
  }
  return QSpinBox::event(e);
}

void TVynSpinEdit::keyPressEvent(QKeyEvent* e) {
  bool verder = true;
  VangAf([&] {
    switch (e->key()) {
      case Qt::Key_Up:
        ZetVerlaatRichting(this, vrTerug);
        PostVolgendeControl(this, true);
        verder = false;
        break;
      case Qt::Key_Down:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        ZetVerlaatRichting(this, vrVooruit);
        PostVolgendeControl(this, false);
        verder = false;
        break;
      case Qt::Key_Right:
        stepUp();
        break;
      case Qt::Key_Left:
        stepDown();
        break;
      default:
        break;
    }
  });
  if (verder) {
    // Right and Left still reach the base handler after stepping, while the keys that leave the
    // control are consumed.
    QSpinBox::keyPressEvent(e);
  } else {
    e->accept();
  }
}

// The theming walk: palette colours and the font.
void TVynSpinEdit::PasOpmaakToe(const TOpmaak& o) {
  ZetVeldKleur(this, KleurVeld);
  ZetTekstKleur(this, o.Palet.Tekst);
  ZetFontGrootte(this, o.Grootte);
}

}  // namespace vyn
