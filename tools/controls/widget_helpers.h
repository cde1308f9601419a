#pragma once
// Widget helpers: the redraw lock of a form and a search for a control by class.
#include <QMetaObject>
#include <QWidget>

#include "tools/paint/redraw_lock.h"

namespace vyn {

// Suppress and restore the redrawing of a form, nested; one form at a time.
void BeginSchermSlot(QWidget* form);
void EindSchermSlot(QWidget* form);
// The process-wide lock, for inspection.
const TSchermSlot& HuidigSchermSlot();

// The first widget of the class (or a class derived from it) among the
// parent's children, depth-first in child order; nullptr when there is none.
QWidget* ZoekControlVanKlasse(QWidget* ouder, const QMetaObject& klasse);

template <class T>
T* ZoekControlVanKlasse(QWidget* ouder) {
  return static_cast<T*>(ZoekControlVanKlasse(ouder, T::staticMetaObject));
}

}  // namespace vyn
