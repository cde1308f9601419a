/*
 * A text channel that paints a byte stream on the default printer or into a PDF held in memory.
 * Open builds a Staat holding the painter, font and pen position; Schrijf gathers bytes into the
 * pending line and acts on CR, LF and FF; Sluit flushes, ends the painter and, for a PDF, saves
 * the bytes through the file layer. Open must come before Schrijf. PrintStrings takes the current
 * channel from a service slot and sends each line followed by CR LF.
 */
#include "tools/controls/print_strings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "tools/controls/screen_print.h"

#include <cerrno>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/core/errors.h"
#include "tools/settings/message_box.h"
#include "tools/core/service_slot.h"

namespace vyn {

struct QtTekstPrinter::Staat {
  QPrinter printer{QPrinter::HighResolution};
  // A PDF is made in memory and saved whole when the channel closes.
  QBuffer pdfBytes;
  std::unique_ptr<QPdfWriter> pdf;
  QPagedPaintDevice* apparaat = &printer;
  QPainter painter;
  qreal x = 0;
  qreal y = 0;
  qreal regelHoogte = 0;
  qreal ascent = 0;
  std::string regel;  // text not yet drawn at (x, y)

  void teken() {
    if (regel.empty()) return;
    QString s = cp::naarQString(regel);
    // Drawn at the baseline of the current line; x moves past it, so text written later on the
    // same line follows on.
    painter.drawText(QPointF(x, y + ascent), s);
    x += QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(s);
    regel.clear();
  }
  void nieuwePagina() {
    teken();
    if (!apparaat->newPage()) throw EVynFouten("De printer kan geen nieuwe pagina beginnen");
    x = 0;
    y = 0;
  }
  void volgendeRegel() {
    teken();
    y += regelHoogte;
    // A line that would cross the viewport's bottom goes to a new page: with a viewport 1000 high
    // and lines of 100, the line at y 900 still fits, the next at 1000 does not.
    if (y + regelHoogte > painter.viewport().height()) nieuwePagina();
  }
};

QtTekstPrinter::QtTekstPrinter(QString pdfBestand) : pdfBestand_(std::move(pdfBestand)) {}
QtTekstPrinter::~QtTekstPrinter() {
  try {
    // A destructor must not throw, so a failure to save is dropped here.
    Sluit();
  } catch (const std::exception&) {
    // A channel dropped without closing has no one to tell.
  }
}

void QtTekstPrinter::Open(const std::string& lettertype, int punten) {
  // A channel still open is closed first, its PDF saved.
  Sluit();
  staat_ = std::make_unique<Staat>();
  QPrinter& pr = staat_->printer;
  if (!pdfBestand_.isEmpty()) {
    // The page as the printer's PDF output has it, painted on a writer of our own.
    pr.setOutputFormat(QPrinter::PdfFormat);
    if (!staat_->pdfBytes.open(QIODevice::WriteOnly)) {
      // On every failure the state goes, so Schrijf reports the channel unopened and Sluit does
      // nothing.
      staat_.reset();
      throw EVynFouten("De printer kan niet worden geopend");
    }
    staat_->pdf = std::make_unique<QPdfWriter>(&staat_->pdfBytes);
    staat_->pdf->setResolution(pr.resolution());
    staat_->pdf->setPageLayout(pr.pageLayout());
    staat_->pdf->setCreator(QCoreApplication::applicationName());
    staat_->apparaat = staat_->pdf.get();
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    staat_.reset();
    throw EVynFouten(GeenPrinterTekst());
  }
  pr.setDocName(QCoreApplication::applicationName());  // the print queue shows the program
  if (!staat_->painter.begin(staat_->apparaat)) {
    staat_.reset();
    throw EVynFouten("De printer kan niet worden geopend");
  }
  QFont f(cp::naarQString(lettertype));
  // A missing font falls back to a fixed-pitch one.
  f.setStyleHint(QFont::Monospace);
  f.setPointSize(punten);
  staat_->painter.setFont(f);
  // Measured against the device, so line height and ascent are in the units the painter draws in.
  QFontMetricsF fm(staat_->painter.font(), staat_->apparaat);
  staat_->regelHoogte = fm.lineSpacing();
  staat_->ascent = fm.ascent();
}

void QtTekstPrinter::Schrijf(std::string_view tekst) {
  if (!staat_) throw EVynFouten("De printer is niet geopend");
  for (char c : tekst) {
    switch (c) {
      case '\r':
        staat_->teken();
        // CR only returns to the margin; text that follows overprints the line.
        staat_->x = 0;
        break;
      case '\n':
        // LF moves down without returning to the margin; a line starts at the left only after CR,
        // which PrintStrings always sends before the LF.
        staat_->volgendeRegel();
        break;
      case '\f':
        staat_->nieuwePagina();
        break;
      default:
        staat_->regel += c;
    }
  }
  // Each call ends with all its text drawn.
  staat_->teken();
}

void QtTekstPrinter::Sluit() {
  if (!staat_) return;
  staat_->teken();
  if (staat_->painter.isActive()) staat_->painter.end();
  // Taken out before saving, so the channel counts as closed even when the save throws, and a
  // second Sluit does nothing.
  std::unique_ptr<Staat> staat = std::move(staat_);
  if (!staat->pdf) return;
  // The writer goes before the buffer closes.
  staat->pdf.reset();
  staat->pdfBytes.close();
  const QByteArray& pdf = staat->pdfBytes.data();
  platform::TVeiligOpslaan opslag;
  opslag.vul = [&pdf](int fd) {
    // 0 on success, else errno for the error text.
    return platform::SchrijfAlles(fd, pdf.constData(), static_cast<std::size_t>(pdf.size())) ? 0 : errno;
  };
  if (const int fout = platform::SchrijfVeilig(pdfBestand_.toStdString(), opslag))
    throw EVynFouten("Bestand niet aangemaakt: \r\n" + cp::vanQString(pdfBestand_) + "\r\n" +
                     platform::SysteemFoutTekst(fout));
}

namespace {
TDienstPlaats<ITekstPrinter>& tekstPrinter() {
  // The default channel names no PDF, so it prints on the default printer.
  static TDienstPlaats<ITekstPrinter> p([]() -> std::shared_ptr<ITekstPrinter> { return std::make_shared<QtTekstPrinter>(); });
  return p;
}

template <typename Regels>
bool print(const Regels& regels) {
  std::shared_ptr<ITekstPrinter> p = tekstPrinter().Huidig();
  try {
    p->Open("Courier New", 8);
    try {
      for (const std::string& r : regels) {
        if (r.find("~~~") != std::string::npos)
          p->Schrijf("\f\r\n");
        else
          p->Schrijf(r + "\r\n");
      }
    } catch (...) {
      // The channel is closed before the error travels on.
      p->Sluit();
      throw;
    }
    p->Sluit();
    return true;
  } catch (const std::exception& e) {
    // Only std::exception is reported; other exceptions pass out of PrintStrings.
    ToonMelding("StrTypes.PrintStrings()\r\n" + std::string(e.what()), TMsgDlgType::mtError, mbOK, 0);
    return false;
  }
}
}  // namespace

std::shared_ptr<ITekstPrinter> ZetTekstPrinter(std::shared_ptr<ITekstPrinter> p) {
  return tekstPrinter().Zet(std::move(p));
}

bool PrintStrings(const std::vector<std::string>& lijst) { return print(lijst); }
bool PrintStrings(const TIDstringlist& lijst) { return print(lijst.Lines()); }

}  // namespace vyn
