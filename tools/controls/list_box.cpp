/*
 * Handles the list box's keys, mouse and focus: Tab and Shift+Tab are taken in event() and become
 * a next-control message to the form, the page-navigation keys are ignored so the parent gets
 * them, Enter and a double click both emit DblClick, and entering the control announces it to the
 * current form.
 */
#include "tools/controls/list_box.h"

#include <QKeyEvent>

#include "tools/controls/message_layer.h"
#include "tools/controls/palette.h"
#include "tools/controls/toolkit_services.h"

namespace vyn {

namespace {

// Keys of the form's page navigation, passed to the parent untouched.
bool VoorOuder(const QKeyEvent* e) {
  // True for both the press and the release handler, so the parent sees the whole keystroke;
  // Exclam and QuoteDbl are the "!" and '"' characters.
  switch (e->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Exclam:
    case Qt::Key_QuoteDbl:
      return true;
    default:
      return false;
  }
}

}  // namespace

TVynListBox::TVynListBox(QWidget* parent) : QListWidget(parent) {}

void TVynListBox::SetFocus() {
  setFocus(Qt::OtherFocusReason);
  // An empty list only takes the focus; otherwise, with no selection, row 0 becomes current and
  // selected.
  if (selectedItems().isEmpty() && count() > 0) setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

bool TVynListBox::event(QEvent* e) {
  // QWidget::event would move the focus on Tab itself before keyPressEvent; returning true stops
  // that, and the form's WM_NEXTDLGCTL handling moves it instead.
  if (e->type() == QEvent::KeyPress && TabToets(static_cast<QKeyEvent*>(e)) != TTabToets::geen) {
    VangAf([&] { ZendVolgendeControl(this, TabToets(static_cast<QKeyEvent*>(e)) == TTabToets::terug); });
    return true;
  }
  return QListWidget::event(e);
}

void TVynListBox::keyPressEvent(QKeyEvent* e) {
  if (VoorOuder(e)) {
    e->ignore();  // Qt hands an ignored key to the parent
    return;
  }
  // Accepted, so Enter goes no further than this list.
  if (IsEnterToets(e)) {
    e->accept();
    VangAf([&] { emit DblClick(); });
    return;
  }
  QListWidget::keyPressEvent(e);
}

void TVynListBox::keyReleaseEvent(QKeyEvent* e) {
  if (VoorOuder(e)) {
    e->ignore();
    return;
  }
  QListWidget::keyReleaseEvent(e);
}

void TVynListBox::mouseDoubleClickEvent(QMouseEvent* e) {
  // The base handling runs first, so its own signals come before DblClick.
  QListWidget::mouseDoubleClickEvent(e);
  VangAf([&] { emit DblClick(); });
}

void TVynListBox::focusInEvent(QFocusEvent* e) {
  // Only a focus change within the window counts; activation, a popup or the menu bar does not
  // announce again.
  if (IsBetredenOfVerlaten(e)) VangAf([&] { AnnonceerControl(this); });
  QListWidget::focusInEvent(e);
}

// The theming walk: palette colours and the font.
void TVynListBox::PasOpmaakToe(const TOpmaak& o) {
  // The field background is the fixed KleurVeld, not a scheme colour; only the text colour and the
  // size follow the theme.
  ZetVeldKleur(this, KleurVeld);
  ZetTekstKleur(this, o.Palet.Tekst);
  ZetFontGrootte(this, o.Grootte);
}

}  // namespace vyn
