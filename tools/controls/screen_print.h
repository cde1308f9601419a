#pragma once
// Printing the image of a window as it looks on the screen.
#include <QRect>
#include <QSize>
#include <memory>
#include <string>

class QPaintDevice;
class QWidget;

namespace vyn {

// The current printer. The real one is the platform's default printer; tests
// install one that draws into an image or a PDF file.
class IPrinterDienst {
 public:
  virtual ~IPrinterDienst() = default;
  // The printer's name as the user knows it (Windows-1252).
  virtual std::string Naam() = 0;
  // The device one page is painted on; a painter's begin starts the job and its end sends it.
  virtual QPaintDevice& Apparaat() = 0;
};

// Installs the printer; returns the previous one.
std::shared_ptr<IPrinterDienst> ZetPrinterDienst(std::shared_ptr<IPrinterDienst> p);
std::shared_ptr<IPrinterDienst> HuidigePrinterDienst();

// No printer installed: the platform's printer then has no name.
bool PrinterGeinstalleerd();
// "Er is geen printer geïnstalleerd" (Windows-1252).
std::string GeenPrinterTekst();
// Says so when no printer is installed; true when there is one.
bool MeldAlsGeenPrinter();

// Where the image of a window of size `form` goes on a page of size `pagina`:
// the top-left corner, as large as fits with its proportions kept.
QRect SchermAfdrukVlak(QSize pagina, QSize form);

// Takes the window's image, asks whether to print it on the current printer
// and prints it on one page (without a printer it says so and prints nothing).
// Throws EVynFouten when the printer cannot start.
void DrukSchermAf(QWidget* form);

}  // namespace vyn
