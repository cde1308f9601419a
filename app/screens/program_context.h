#pragma once
// What the main window does for the screens and dialogs that work for it. The
// window implements it and hands itself over as this when it makes them, so
// what a screen or dialog needs of the window shows in its constructor.
#include <string>

class QWidget;

namespace vyn {

struct TAfdrukKeuzes;

class IProgrammaVenster {
 public:
  virtual ~IProgrammaVenster() = default;
  // The main window: owner of the dialogs, and the font of the screens made
  // before they stand in it.
  virtual QWidget* Venster() = 0;
  // Goes to a page by its path in the table of contents ("Schenking\Overzicht").
  virtual void NaarPagina(const std::string& pad) = 0;
  // Sets the page buttons and the menu items after a page was shown.
  virtual void WerkKnoppenBij() = 0;
  // Opens the print dialog modally on the window's return.
  virtual void ToonAfdrukken() = 0;
  // The window's print choices, which the print dialog reads.
  virtual TAfdrukKeuzes& AfdrukKeuzes() = 0;
  // A page built after the screen gets the window's scheme and font.
  virtual void OpmaakVoorPagina(QWidget& pagina) = 0;
  // The window's office folder: the office data are read from the office file there.
  virtual std::string KantoorOpslaggebied() = 0;
};

}  // namespace vyn
