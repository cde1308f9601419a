#pragma once
// Qt's own dialogs and widgets (file and print dialogs, the date picker, the
// buttons of its standard boxes) speak Dutch, as the rest of the program does.

namespace vyn::platform {

// Installs Qt's Dutch translation (qtbase_nl, from Qt's translations folder)
// on the application and makes Dutch (the Netherlands) the default locale, so
// that month and day names follow. Call once the application object exists and
// before the first widget is made. False when the translation could not be
// loaded: Qt's texts then stay English, the program goes on.
bool LaadQtVertalingen();

}  // namespace vyn::platform
