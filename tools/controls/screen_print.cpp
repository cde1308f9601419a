/*
 * Prints a window's on-screen image on one page of the current printer. A process-wide service
 * slot holds the printer service, by default one backed by a Qt printer, and ZetPrinterDienst can
 * replace it. PrinterGeinstalleerd treats a missing service or one with an empty name as no
 * printer. DrukSchermAf grabs the window, checks for a printer, asks for confirmation, then paints
 * the image scaled by SchermAfdrukVlak onto the service's device.
 */
#include "tools/controls/screen_print.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/codepage.h"
#include "tools/core/errors.h"
#include "tools/settings/message_box.h"
#include "tools/core/service_slot.h"

namespace vyn {

namespace {

class QtPrinterDienst : public IPrinterDienst {
 public:
  std::string Naam() override { return cp::vanQString(printer().printerName()); }
  QPaintDevice& Apparaat() override { return printer(); }

 private:
  QPrinter& printer() {
    // The printer is created on first use, so building the service opens no printer, and every
    // later call returns the same object.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
  }
  std::unique_ptr<QPrinter> printer_;
};

TDienstPlaats<IPrinterDienst>& Dienst() {
  // Function-local static, so the slot is set up on the first call whatever the order in which
  // other files initialise their statics.
  static TDienstPlaats<IPrinterDienst> d([]() -> std::shared_ptr<IPrinterDienst> { return std::make_shared<QtPrinterDienst>(); });
  return d;
}

}  // namespace

std::shared_ptr<IPrinterDienst> ZetPrinterDienst(std::shared_ptr<IPrinterDienst> p) {
  return Dienst().Zet(std::move(p));
}

std::shared_ptr<IPrinterDienst> HuidigePrinterDienst() { return Dienst().Huidig(); }

bool PrinterGeinstalleerd() {
  auto dienst = HuidigePrinterDienst();
  return dienst && !dienst->Naam().empty();
}

std::string GeenPrinterTekst() { return cp::vanUtf8("Er is geen printer geïnstalleerd"); }

bool MeldAlsGeenPrinter() {
  if (PrinterGeinstalleerd()) return true;
  ToonMelding(GeenPrinterTekst(), TMsgDlgType::mtInformation, mbOK);
  return false;
}

QRect SchermAfdrukVlak(QSize pagina, QSize form) {
  // A zero-sized window or an empty page gives an empty rectangle instead of dividing by zero.
  if (form.width() <= 0 || form.height() <= 0 || pagina.isEmpty()) return {};
  // The smaller ratio, so that a tall window on a portrait page (or a wide one
  // on a landscape page) does not run off the paper.
  const double f = std::min(double(pagina.width()) / form.width(), double(pagina.height()) / form.height());
  // Example: a 4800x6800 page and an 800x600 window give ratios 6.0 and 11.33, so f is 6 and the
  // rectangle is 4800x3600 at the origin.
  return QRect(0, 0, static_cast<int>(std::lround(form.width() * f)), static_cast<int>(std::lround(form.height() * f)));
}

void DrukSchermAf(QWidget* form) {
  if (form == nullptr) return;
  // The image first: the question must not end up in the picture.
  const QImage beeld = form->grab().toImage();
  const QSize formMaat = form->size();

  // The printer check and the confirmation come after the grab, so neither message box can appear
  // in the image.
  if (!MeldAlsGeenPrinter()) return;
  auto dienst = HuidigePrinterDienst();
  if (ToonMelding("Afdruk scherm naar " + dienst->Naam() + "?", TMsgDlgType::mtConfirmation, mbOK | mbCancel, 0) != mrOk) {
    return;
  }
  QPaintDevice& apparaat = dienst->Apparaat();
  QPainter painter;
  if (!painter.begin(&apparaat)) {
    throw EVynFouten("Afdrukken op printer " + dienst->Naam() + " kon niet worden gestart");
  }
  const QRect vlak = SchermAfdrukVlak(QSize(apparaat.width(), apparaat.height()), formMaat);
  painter.drawImage(vlak, beeld);
  painter.end();
}

}  // namespace vyn
