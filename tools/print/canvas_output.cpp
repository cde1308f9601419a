// The canvas side of the output routes: printer and PDF through QPainter,
// and the Qt measurement of printer and fonts.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/codepage.h"
#include "tools/controls/screen_print.h"
#include "tools/files/files.h"
#include "tools/print/output_routes.h"
#include "tools/print/pdf_writer.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/text/strings.h"

namespace vyn {

using namespace vyn::literals;

// A replaceable hook that waiting code can call to keep the interface responsive; the default
// processes pending Qt events and does nothing while no application object exists.
std::function<void()> LaatWachtrijLopen = [] {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
};

namespace {

// --- Canvas state ---
QPainter* UitvoerCanvas = nullptr;
// Top of the current print line in device pixels; reset to 0 when output opens and on each new
// page, and advanced by EindeRegel and KleineWitregel.
int PenY = 0;
bool FontIsVet = false;
bool FontIsCursief = false;

// True only when the application object is a QGuiApplication; with a plain core application or
// none, font measuring uses fixed numbers and the font list stays empty.
bool HeeftGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QFont MaakQFont(const TAfdrukFont& f) {
  QFont q(cp::naarQString(f.Naam));
  q.setPointSize(std::max(1, f.Grootte));
  q.setBold(f.Vet);
  q.setItalic(f.Cursief);
  q.setUnderline(f.Onderstreept);
  return q;
}

// The device the engine prints on: the PDF writer while a PDF job runs, else the printer.
QPaintDevice* GekozenApparaat() {
  // The PDF writer is taken only while its job is active; otherwise the printer service's device
  // is used, or null when no service is selected.
  if (UitvoerSoort == SoortPdf && VynPdfWriter().Actief()) return VynPdfWriter().Apparaat();
  auto dienst = HuidigePrinterDienst();
  return dienst ? &dienst->Apparaat() : nullptr;
}

class TQtPrinterMeting : public IPrinterMeting {
 public:
  bool Liggend() override {
    if (auto* p = dynamic_cast<QPagedPaintDevice*>(GekozenApparaat()))
      return p->pageLayout().orientation() == QPageLayout::Landscape;
    return false;
  }

  TPrinterGegevens LeesPrinter() override {
    QPaintDevice* d = GekozenApparaat();
    if (!d) throw EVynFouten("Kon Printer Device Context niet maken:\r\nGeen printer");
    TPrinterGegevens g;
    g.ResolutieX = d->logicalDpiX();
    g.ResolutieY = d->logicalDpiY();
    g.MargeX = g.MargeY = 0;
    if (auto* p = dynamic_cast<QPagedPaintDevice*>(d)) {
      const QPageLayout l = p->pageLayout();
      // The printable rectangle in device pixels; its top-left corner gives the margins, so a 5 mm
      // left margin at 600 dpi yields about 118.
      const QRect binnen = l.paintRectPixels(g.ResolutieX);
      g.MargeX = binnen.left();
      g.MargeY = binnen.top();
      g.Liggend = l.orientation() == QPageLayout::Landscape;
    }
    g.Breedte = d->width();
    g.Hoogte = d->height();
    return g;
  }

  TFontMeting MeetFont(const TAfdrukFont& font, int printerResolutieY) override {
    TFontMeting m;
    // Without a GUI no font can be measured, so fixed values are used; the column width is scaled
    // from 50 at 600 dpi, so 300 dpi gives 25.
    if (!HeeftGui()) {
      m.RegelHoogte = 16;
      m.KolomBreedte = 50.0 * printerResolutieY / 600;
      return m;
    }
    const QFont f = MaakQFont(font);
    const QFontMetrics scherm(f);
    m.RegelHoogte = scherm.height() + scherm.leading();
    m.ExtraRuimte = std::max(0, scherm.leading());
    if (QScreen* s = QGuiApplication::primaryScreen()) m.SchermDpiY = static_cast<int>(std::lround(s->logicalDotsPerInchY()));
    QFont p = f;
    // The point size turned into printer pixels, so 10 pt at 600 dpi gives 83; the column width is
    // then what one more digit adds, taken as the width of two eights minus one.
    p.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Grootte * printerResolutieY / 72.0))));
    const QFontMetricsF printer(p);
    m.KolomBreedte = printer.horizontalAdvance(QStringLiteral("88")) - printer.horizontalAdvance(QStringLiteral("8"));
    return m;
  }

  std::vector<std::string> Lettertypen() override {
    std::vector<std::string> lijst;
    if (!HeeftGui()) return lijst;
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families) lijst.push_back(cp::vanQString(f));
    // The metric-compatible stand-ins answer to the names the settings use.
    static const std::pair<const char*, const char*> standIns[] = {
        {"Liberation Sans", "Arial"}, {"Liberation Serif", "Times New Roman"}, {"Liberation Mono", "Courier New"}};
    for (const auto& [standIn, naam] : standIns)
      if (families.contains(QString::fromLatin1(standIn), Qt::CaseInsensitive)) lijst.emplace_back(naam);
    std::sort(lijst.begin(), lijst.end());
    lijst.erase(std::unique(lijst.begin(), lijst.end()), lijst.end());
    return lijst;
  }
};

// Column k spans from round((k-1)*KolomWijdte)+1 to round(k*KolomWijdte), so neighbouring columns
// touch without overlap; with KolomWijdte 25.5, column 2 ends at 51 and column 3 runs from 52 to
// 77.
int LinkerRand(int kolom) { return static_cast<int>(std::lround((kolom - 1) * KolomWijdte)) + 1; }
int RechterRand(int kolom) { return static_cast<int>(std::lround(kolom * KolomWijdte)); }

QColor RasterKleur() { return QColor(RasterGrijs, RasterGrijs, RasterGrijs); }

// The canvas side of the line interpreter.
class TCanvasRegelUitvoer : public IOpgemaakteRegelUitvoer {
 public:
  void KleineWitregel() override { PenY += RegelHoogte / 3; }
  void StuurCode(unsigned char code) override { CanvasStuurCode(code); }
  void Veld(const std::string& tekst, const std::string&, bool gearceerd, TVeldUitlijning uitlijning, int eindKolom,
            int beginKolom) override {
    // Shading is skipped for grey level 255, which is white. The fill covers both edge pixels of
    // the column range and reaches up into the extra line spacing, so shaded lines join.
    if (gearceerd && RasterGrijs != 255 && UitvoerCanvas) {
      const int x = LinkerRand(beginKolom);
      const int b = RechterRand(eindKolom) - x + 1;
      UitvoerCanvas->fillRect(x, PenY, b, RegelHoogte, RasterKleur());
      if (ExtraRegelruimte > 0) UitvoerCanvas->fillRect(x, PenY - ExtraRegelruimte, b, ExtraRegelruimte, RasterKleur());
    }
    PrintText(tekst, 0, beginKolom, gearceerd, uitlijning, eindKolom);
  }
  void EindeRegel() override { PenY += RegelHoogte; }
};

// Kinds 2 and 5: a QPainter on the printer service's device or on the PDF writer.
class TCanvasRoute : public IUitvoerRoute {
 public:
  explicit TCanvasRoute(std::uint8_t soort) : soort_(soort) {}

  bool Open() override { return soort_ == SoortPdf ? OpenPdfOutput() : OpenPrinterOutput(); }

  // The painter is ended before the PDF writer is finished, and a job marked AfdrukAfgebroken
  // aborts the writer before FinishPdfPrinter runs. Clearing UitvoerCanvas makes later font codes
  // do nothing and makes PrintText throw.
  void Sluit() override {
    if (painter_.isActive()) {
      if (!painter_.end())
        ToonFout(
            "Fout bij het beëindigen van het afdrukken:"_w +
            "\r\nDe afdruk kon niet worden afgesloten.\r\nHet document is mogelijk niet (helemaal) afgedrukt.");
    }
    UitvoerCanvas = nullptr;
    if (soort_ == SoortPdf) {
      if (AfdrukAfgebroken) VynPdfWriter().Afbreken();
      VynPdfWriter().FinishPdfPrinter();
    }
  }

  void StuurRegel(const std::string& regel) override { DrukOpgemaakteRegel(regel, uitvoer_); }

  void NieuwePagina() override { PrinterNieuwePagina(); }

  void Afbreken() override {
    if (soort_ == SoortPdf) {
      VynPdfWriter().Afbreken();
    } else if (auto* p = dynamic_cast<QPrinter*>(apparaat_)) {
      if (painter_.isActive()) p->abort();
    }
  }

 private:
  // An existing file is replaced only after the user confirms and the file has been deleted;
  // declining, or a failed delete, ends the open before the writer starts.
  bool OpenPdfOutput() {
    const std::string melding = "Het Pdf-bestand is al aanwezig: \r\n" + UitvoerBestand +
                                "\r\nWilt u dit bestand overschrijven? ";
    if (QFile::exists(cp::naarQString(UitvoerBestand)) && !UitvoerBestand.empty()) {
      if (ToonMelding(melding, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) return false;
      std::string fout;
      if (!VerwijderBestand(UitvoerBestand, fout)) {
        ToonFout("Kon bestaand bestand niet vervangen:\r\n" + fout + "\r\n" + UitvoerBestand);
        return false;
      }
    }
    // Whether opening the painter fails or throws, the started writer is aborted and finished so
    // it is not left running; an exception is passed on after that.
    try {
      if (!VynPdfWriter().StartPdfPrinter(UitvoerBestand, "")) return false;
      if (OpenPrinterOutput()) return true;
      VynPdfWriter().Afbreken();
      VynPdfWriter().FinishPdfPrinter();
      return false;
    } catch (...) {
      VynPdfWriter().Afbreken();
      VynPdfWriter().FinishPdfPrinter();
      throw;
    }
  }

  bool OpenPrinterOutput() {
    try {
      if (painter_.isActive()) {
        Afbreken();
        painter_.end();
      }
      apparaat_ = GekozenApparaat();
      if (!apparaat_) throw EPrinter("Geen printer beschikbaar");
      if (auto* w = dynamic_cast<QPdfWriter*>(apparaat_)) w->setTitle(cp::naarQString(AfdrukTitel));
      if (auto* p = dynamic_cast<QPrinter*>(apparaat_)) p->setDocName(cp::naarQString(AfdrukTitel));
      // At most 40 characters of the name are checked, and whatever name is left after the check
      // is written back, so a longer name is stored truncated.
      std::string naam = StandaardFont.Naam.substr(0, 40);
      std::vector<std::string> lijst;
      if (auto meting = HuidigePrinterMeting()) lijst = meting->Lettertypen();
      if (!ControleerLettertype(lijst, naam)) return false;
      if (naam != StandaardFont.Naam) StandaardFont.Naam = naam;
      if (!painter_.begin(apparaat_)) throw EPrinter("Het afdrukken kon niet worden gestart");
      PenY = 0;
      UitvoerCanvas = &painter_;
      InitUitvoerMaten();
      return true;
    } catch (const std::exception& e) {
      if (painter_.isActive()) {
        Afbreken();
        painter_.end();
      }
      UitvoerCanvas = nullptr;
      ToonFout(std::string("Fout in OpenPrinterOutput: ") + e.what());
      return false;
    }
  }

  std::uint8_t soort_;
  QPainter painter_;
  QPaintDevice* apparaat_ = nullptr;
  TCanvasRegelUitvoer uitvoer_;
};

}  // namespace

std::shared_ptr<IPrinterMeting> MaakStandaardPrinterMeting() { return std::make_shared<TQtPrinterMeting>(); }

std::shared_ptr<IUitvoerRoute> MaakCanvasRoute(std::uint8_t soort) { return std::make_shared<TCanvasRoute>(soort); }

std::shared_ptr<IUitvoerRoute> MaakStandaardRoute(std::uint8_t soort) {
  switch (soort) {
    case SoortScherm: return MaakSchermRoute();
    case SoortPrinter:
    case SoortPdf: return MaakCanvasRoute(soort);
    case SoortTekstbestand: return MaakTekstRoute(false);
    case SoortEditorTekst: return MaakTekstRoute(true);
    case SoortRtf: return MaakRtfRoute();
    default: return nullptr;
  }
}

// RTF output keeps its own measures and returns unchanged; any kind other than screen, printer or
// PDF only shows an error.
void BerekenGlobalePrintervariabelen() {
  switch (UitvoerSoort) {
    case SoortRtf:
      return;
    case SoortScherm:
    case SoortPrinter:
    case SoortPdf:
      break;
    default:
      ToonMelding("Foute aanroep van BerekenGlobalePrintervariabelen", TMsgDlgType::mtError, mbOK);
      return;
  }
  KolomWijdte = PrinterKolomWijdte;
  RegelHoogte = PrinterRegelHoogte;
  ExtraRegelruimte = PrinterExtraRegelruimte;
  ZetUitvoerFont(StandaardFont);
  if (UitvoerCanvas) {
    QPen pen(Qt::black);
    pen.setStyle(Qt::SolidLine);
    // The pen is a tenth of the line height for a bold standard font and a sixteenth otherwise,
    // never below 1: line height 80 gives 8 or 5, and 12 gives 1 either way.
    pen.setWidth(std::max(1, StandaardFont.Vet ? RegelHoogte / 10 : RegelHoogte / 16));
    UitvoerCanvas->setPen(pen);
    UitvoerCanvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
}

void PrinterNieuwePagina() {
  if (UitvoerCanvas) {
    if (auto* p = dynamic_cast<QPagedPaintDevice*>(UitvoerCanvas->device())) {
      if (!p->newPage()) throw EPrinter("Er kon geen nieuwe pagina worden begonnen");
    }
  }
  PenY = 0;
}

void ZetUitvoerFont(const TAfdrukFont& font) {
  FontIsVet = font.Vet;
  FontIsCursief = font.Cursief;
  if (UitvoerCanvas) UitvoerCanvas->setFont(MaakQFont(font));
}

// Six codes replace the whole font with a named one, and the others change one style of the
// current font. Italic and bold switch off only when the base font lacks them, while underline
// always does; unknown codes change nothing.
void CanvasStuurCode(unsigned char code) {
  if (UitvoerSoort == SoortRtf || !UitvoerCanvas) return;
  QFont f = UitvoerCanvas->font();
  switch (code) {
    case 0x1C: ZetUitvoerFont(StandaardFont); return;
    case 0x1D: ZetUitvoerFont(Kop1Font); return;
    case 0x06: ZetUitvoerFont(Kop2Font); return;
    case 0x1E: ZetUitvoerFont(SubKopFont); return;
    case 0x1F: ZetUitvoerFont(PaginaKopFont); return;
    case 0x01: ZetUitvoerFont(NadrukFont); return;
    case 0x14: f.setItalic(true); break;
    case 0x18: f.setBold(true); break;
    case 0x16: f.setUnderline(true); break;
    case 0x15:
      if (!FontIsCursief) f.setItalic(false);
      break;
    case 0x19:
      if (!FontIsVet) f.setBold(false);
      break;
    case 0x17: f.setUnderline(false); break;
    default: return;
  }
  UitvoerCanvas->setFont(f);
}

void PrintText(const std::string& tekst, int regel, int beginKolom, bool gearceerd, TVeldUitlijning uitlijning,
               int eindKolom) {
  if (!UitvoerCanvas) throw EVynFouten("PrintText: not Assigned(OutputCanvas)");
  QPainter& c = *UitvoerCanvas;
  // Row 0 means the current PenY; a row n above 0 is placed absolutely at (n-1) line heights, so
  // row 3 with height 50 starts at 100.
  const int boven = regel == 0 ? PenY : (regel - 1) * RegelHoogte;
  const QFontMetrics fm(c.font(), c.device());
  auto breedte = [&](const std::string& s) { return fm.horizontalAdvance(cp::naarQString(s)); };
  const int links = LinkerRand(beginKolom);
  const int rechts = RechterRand(eindKolom);

  // Opaque mode fills behind each glyph with the background, grey on a shaded field and white
  // otherwise, so text drawn over shading keeps the grey behind it.
  c.setBackgroundMode(Qt::OpaqueMode);
  c.setBackground(gearceerd && RasterGrijs != 255 ? RasterKleur() : QColor(Qt::white));
  QPen tekstPen = c.pen();
  tekstPen.setColor(Qt::black);
  c.setPen(tekstPen);

  std::string t;
  int x = links;
  switch (uitlijning) {
    case TVeldUitlijning::Links:
      t = TrimRight(tekst);
      break;
    case TVeldUitlijning::Rechts: {
      const std::string zonderVoor = TrimLeft(tekst);
      // The width is measured before trailing blanks are removed, so those blanks still push the
      // text left of the right edge.
      x = rechts - breedte(zonderVoor);
      t = TrimRight(zonderVoor);
      break;
    }
    case TVeldUitlijning::Midden:
      t = Trim(tekst);
      x = links + (rechts - links - breedte(t)) / 2;
      break;
    // For fill fields, '-' draws a line at mid-height and '=' one twice as thick. The under-number
    // sign draws a double or thick line at the row's top, as OnderGetalLijn says, and any other
    // value draws nothing. Other text is repeated across the span.
    case TVeldUitlijning::Vul: {
      if (tekst.empty()) return;
      const int pen = c.pen().width();
      auto lijn = [&](int y, int dikte) {
        QPen p = c.pen();
        p.setWidth(dikte);
        c.save();
        c.setPen(p);
        c.drawLine(links, y, rechts, y);
        c.restore();
      };
      if (tekst[0] == '-') {
        lijn(boven + RegelHoogte / 2, pen);
        return;
      }
      if (tekst[0] == '=') {
        lijn(boven + RegelHoogte / 2, 2 * pen);
        return;
      }
      if (tekst[0] == OnderGetalTeken) {
        if (OnderGetalLijn == 1) {
          lijn(boven, pen);
          lijn(boven + 2 * pen, pen);
        } else if (OnderGetalLijn == 2) {
          lijn(boven, 2 * pen);
        }
        return;
      }
      const int w = std::max(1, breedte(tekst));
      // Only whole copies are drawn: a 300-pixel span and a 20-pixel text give 15 copies, and a
      // text wider than the span still appears once.
      const int keer = std::max(1, (rechts - links) / w);
      t.clear();
      for (int i = 0; i < keer; ++i) t += tekst;
      break;
    }
  }
  if (t.empty()) return;
  // drawText takes the baseline, so the ascent is added to the row's top.
  c.drawText(QPoint(x, boven + fm.ascent()), cp::naarQString(t));
}

}  // namespace vyn
