#include "tools/controls/print_strings.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "tools/controls/screen_print.h"

#include "platform/codepage.h"
#include "tools/core/errors.h"
#include "tools/settings/message_box.h"
#include "tools/core/service_slot.h"

namespace vyn {

struct QtTekstPrinter::Staat {
  QPrinter printer{QPrinter::HighResolution};
  QPainter painter;
  qreal x = 0;
  qreal y = 0;
  qreal regelHoogte = 0;
  qreal ascent = 0;
  std::string regel;  // text not yet drawn at (x, y)

  void teken() {
    if (regel.empty()) return;
    QString s = cp::naarQString(regel);
    painter.drawText(QPointF(x, y + ascent), s);
    x += QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(s);
    regel.clear();
  }
  void nieuwePagina() {
    teken();
    if (!printer.newPage()) throw EVynFouten("De printer kan geen nieuwe pagina beginnen");
    x = 0;
    y = 0;
  }
  void volgendeRegel() {
    teken();
    y += regelHoogte;
    if (y + regelHoogte > painter.viewport().height()) nieuwePagina();
  }
};

QtTekstPrinter::QtTekstPrinter(QString pdfBestand) : pdfBestand_(std::move(pdfBestand)) {}
QtTekstPrinter::~QtTekstPrinter() { Sluit(); }

void QtTekstPrinter::Open(const std::string& lettertype, int punten) {
  Sluit();
  staat_ = std::make_unique<Staat>();
  QPrinter& pr = staat_->printer;
  if (!pdfBestand_.isEmpty()) {
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(pdfBestand_);
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    staat_.reset();
    throw EVynFouten(GeenPrinterTekst());
  }
  pr.setDocName(QCoreApplication::applicationName());  // the print queue shows the program
  if (!staat_->painter.begin(&pr)) {
    staat_.reset();
    throw EVynFouten("De printer kan niet worden geopend");
  }
  QFont f(cp::naarQString(lettertype));
  f.setStyleHint(QFont::Monospace);
  f.setPointSize(punten);
  staat_->painter.setFont(f);
  QFontMetricsF fm(staat_->painter.font(), &pr);
  staat_->regelHoogte = fm.lineSpacing();
  staat_->ascent = fm.ascent();
}

void QtTekstPrinter::Schrijf(std::string_view tekst) {
  if (!staat_) throw EVynFouten("De printer is niet geopend");
  for (char c : tekst) {
    switch (c) {
      case '\r':
        staat_->teken();
        staat_->x = 0;
        break;
      case '\n':
        staat_->volgendeRegel();
        break;
      case '\f':
        staat_->nieuwePagina();
        break;
      default:
        staat_->regel += c;
    }
  }
  staat_->teken();
}

void QtTekstPrinter::Sluit() {
  if (!staat_) return;
  staat_->teken();
  if (staat_->painter.isActive()) staat_->painter.end();
  staat_.reset();
}

namespace {
TDienstPlaats<ITekstPrinter>& tekstPrinter() {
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
      p->Sluit();
      throw;
    }
    p->Sluit();
    return true;
  } catch (const std::exception& e) {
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
