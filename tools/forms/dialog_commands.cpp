// The main form's edit commands on the focused widget. Apart from the dialog
// base because the grid's header and the control walkers' do not mix.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "tools/controls/grid.h"
#include "tools/forms/dialog_form.h"

namespace vyn {

// --- Edit commands: Qt's edit widgets by their own slots, the grid's editor by the grid's operations ---

void TVynDialoogHoofd::Knippen() {
  QWidget* w = QApplication::focusWidget();
  if (auto* g = qobject_cast<TVynInplaceEdit*>(w)) {
    g->Knippen();
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->cut();
  } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
    t->cut();
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->cut();
  }
}

void TVynDialoogHoofd::Kopieren() {
  QWidget* w = QApplication::focusWidget();
  if (auto* g = qobject_cast<TVynInplaceEdit*>(w)) {
    g->Kopieren();
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->copy();
  } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
    t->copy();
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->copy();
  }
}

void TVynDialoogHoofd::Plakken() {
  QWidget* w = QApplication::focusWidget();
  if (auto* g = qobject_cast<TVynInplaceEdit*>(w)) {
    g->Plakken();
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->paste();
  } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
    t->paste();
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->paste();
  }
}

void TVynDialoogHoofd::OngedaanMaken() {
  QWidget* w = QApplication::focusWidget();
  if (auto* g = qobject_cast<TVynInplaceEdit*>(w)) {
    g->OngedaanMaken();
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->undo();
  } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
    t->undo();
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->undo();
  }
}

}  // namespace vyn
