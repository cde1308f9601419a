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

// What a title bar takes besides the title: the window's icon and buttons.
inline constexpr int kTitelbalkRuimte = 100;
// The title as the window manager shows it: with the program's name after it.
QString VolledigeTitel(const QWidget* venster);
// A window too narrow for its whole title is widened, at most to the screen's
// width, so that the window manager need not cut the title short.
void BreedGenoegVoorTitel(QWidget* venster);

template <class T>
T* ZoekControlVanKlasse(QWidget* ouder) {
  return static_cast<T*>(ZoekControlVanKlasse(ouder, T::staticMetaObject));
}

}  // namespace vyn
