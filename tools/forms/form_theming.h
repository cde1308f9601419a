#pragma once
// The theming walk of a form with the main form's scheme: the font size is
// fitted to the font first, hyperlink labels go to the table of contents.
#include <string>

class QWidget;

namespace vyn {

class TVynHoofdForm;

// With the scheme of `hoofdForm`, by default the main form the widget works for.
void PasOpmaakToe(QWidget* ouder, int grootte, const std::string& fontNaam, TVynHoofdForm* hoofdForm);
void PasOpmaakToe(QWidget* ouder, int grootte, const std::string& fontNaam);

}  // namespace vyn
