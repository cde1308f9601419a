// The canvas side of the output routes: printer and PDF through QPainter,
// and the Qt measurement of printer and fonts.
#include "tools/print/gui/canvas_output.h"

#include <QCoreApplication>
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
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/controls/screen_print.h"
#include "tools/controls/toolkit_services.h"
#include "tools/files/files.h"
#include "tools/print/print_job.h"
#include "tools/print/gui/pdf_writer.h"
#include "tools/text/strings.h"

namespace vyn {

using namespace vyn::literals;

namespace {

bool HeeftGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QFont MaakQFont(const TAfdrukFont& f) {
  QFont q(cp::naarQString(f.Naam));
  q.setPointSize(std::max(1, f.Grootte));
  q.setBold(f.Vet);
  q.setItalic(f.Cursief);
  q.setUnderline(f.Onderstreept);
  return q;
}

// The selected printer's device.
QPaintDevice* PrinterApparaat() {
  // Looked up on every call, so it follows the printer currently selected; null when no printer
  // service is selected.
  auto dienst = HuidigePrinterDienst();
  return dienst ? &dienst->Apparaat() : nullptr;
}

class TQtPrinterMeting : public IPrinterMeting {
 public:
  // apparaat: the device a job prints on; none: the selected printer.
  explicit TQtPrinterMeting(QPaintDevice* apparaat = nullptr) : apparaat_(apparaat) {}

  bool Liggend() override {
    if (auto* p = dynamic_cast<QPagedPaintDevice*>(Apparaat()))
      return p->pageLayout().orientation() == QPageLayout::Landscape;
    return false;
  }

  TPrinterGegevens LeesPrinter() override {
    QPaintDevice* d = Apparaat();
    if (!d) throw EVynFouten("Kon Printer Device Context niet maken:\r\nGeen printer");
    TPrinterGegevens g;
    g.ResolutieX = d->logicalDpiX();
    g.ResolutieY = d->logicalDpiY();
    g.MargeX = g.MargeY = 0;
    if (auto* p = dynamic_cast<QPagedPaintDevice*>(d)) {
      const QPageLayout l = p->pageLayout();
      const QRect binnen = l.paintRectPixels(g.ResolutieX);
      g.MargeX = binnen.left();
      g.MargeY = binnen.top();
      g.Liggend = l.orientation() == QPageLayout::Landscape;
    }
    g.Breedte = d->width();
    g.Hoogte = d->height();
    return g;
  }

  // Without a GUI the values are fixed. With one, the line height comes from the screen font and
  // the column width from the font scaled to printer pixels, so 10 pt at 300 dpi is 42 pixels.
  TFontMeting MeetFont(const TAfdrukFont& font, int printerResolutieY) override {
    TFontMeting m;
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

 private:
  // A measurement bound to a device keeps measuring that device; an unbound one asks for the
  // selected printer each time.
  QPaintDevice* Apparaat() const { return apparaat_ ? apparaat_ : PrinterApparaat(); }
  QPaintDevice* apparaat_;
};

QColor RasterKleur(int grijs) { return QColor(grijs, grijs, grijs); }

// Kinds 2 and 5: a QPainter on the printer service's device or on the PDF writer.
class TCanvasRoute : public IUitvoerRoute, private IOpgemaakteRegelUitvoer {
 public:
  explicit TCanvasRoute(std::uint8_t soort) : soort_(soort) {}

  bool Open(TAfdrukTaak& taak) override {
    // Kept for the callbacks that paint lines, which take no job of their own.
    taak_ = &taak;
    return soort_ == SoortPdf ? OpenPdfOutput(taak) : OpenPrinterOutput(taak);
  }

  // A failed painter end and a failed PDF finish are both reported to the job. The writer is
  // aborted first when the job was broken off, and the job pointer is cleared last.
  void Sluit(TAfdrukTaak& taak) override {
    if (painter_.isActive()) {
      if (!painter_.end())
        taak.MeldFout(
            "Fout bij het beëindigen van het afdrukken:"_w +
            "\r\nDe afdruk kon niet worden afgesloten.\r\nHet document is mogelijk niet (helemaal) afgedrukt.");
    }
    canvas_ = nullptr;
    if (soort_ == SoortPdf) {
      if (taak.AfdrukAfgebroken) pdf_.Afbreken();
      if (const TUitkomst klaar = pdf_.FinishPdfPrinter(); !klaar) taak.MeldFout(klaar.Reden());
    }
    taak_ = nullptr;
  }

  void StuurRegel(TAfdrukTaak& taak, const std::string& regel) override {
    taak_ = &taak;
    // The route is its own interpreter target: DrukOpgemaakteRegel calls the private overrides
    // below, which read the job through taak_. taak_ is set here for each line because Sluit
    // clears it.
    DrukOpgemaakteRegel(regel, *this);
  }

  void NieuwePagina(TAfdrukTaak&) override {
    if (canvas_) {
      if (auto* p = dynamic_cast<QPagedPaintDevice*>(canvas_->device())) {
        if (!p->newPage()) throw EPrinter("Er kon geen nieuwe pagina worden begonnen");
      }
    }
    // A new page starts at the top with no underline run carried over from the previous page.
    penY_ = 0;
    onderstreeptTot_.reset();
  }

  void Afbreken(TAfdrukTaak&) override {
    if (soort_ == SoortPdf) {
      pdf_.Afbreken();
    } else if (auto* p = dynamic_cast<QPrinter*>(apparaat_)) {
      if (painter_.isActive()) p->abort();
    }
  }

 private:
  // --- The canvas side of the line interpreter ---
  void KleineWitregel() override {
    // Blank space breaks an underline run, as does the end of a line.
    onderstreeptTot_.reset();
    penY_ += taak_->RegelHoogte / 3;
  }
  void StuurCode(unsigned char code) override { CanvasStuurCode(code); }
  void Veld(const std::string& tekst, const std::string&, bool gearceerd, TVeldUitlijning uitlijning, int eindKolom,
            int beginKolom) override {
    const TAfdrukTaak& t = *taak_;
    // Shading skips grey 255, which is white. It covers both edge pixels of the columns and also
    // fills the extra line spacing above, so shaded rows join.
    if (gearceerd && t.RasterGrijs != 255 && canvas_) {
      const int x = LinkerRand(beginKolom);
      const int b = RechterRand(eindKolom) - x + 1;
      canvas_->fillRect(x, penY_, b, t.RegelHoogte, RasterKleur(t.RasterGrijs));
      if (t.ExtraRegelruimte > 0)
        canvas_->fillRect(x, penY_ - t.ExtraRegelruimte, b, t.ExtraRegelruimte, RasterKleur(t.RasterGrijs));
    }
    PrintText(tekst, 0, beginKolom, gearceerd, uitlijning, eindKolom);
  }
  void EindeRegel() override {
    onderstreeptTot_.reset();
    penY_ += taak_->RegelHoogte;
  }

  // Needs taak_. Column k runs from round((k-1)*KolomWijdte)+1 to round(k*KolomWijdte), so with a
  // width of 12, column 2 runs from 13 to 24.
  int LinkerRand(int kolom) const { return static_cast<int>(std::lround((kolom - 1) * taak_->KolomWijdte)) + 1; }
  int RechterRand(int kolom) const { return static_cast<int>(std::lround(kolom * taak_->KolomWijdte)); }

  bool OpenPdfOutput(TAfdrukTaak& taak) {
    const std::string& bestand = taak.UitvoerBestand;
    const std::string melding = "Het Pdf-bestand is al aanwezig: \r\n" + bestand +
                                "\r\nWilt u dit bestand overschrijven? ";
    // What stands at the name, judged as the save will judge it: a link
    // another account could have put is refused before anything is asked.
    struct stat st {};
    // An empty name counts as absent without asking the file system; otherwise a status of 0 means
    // something stands at the name.
    const int staat = bestand.empty() ? ENOENT : platform::Status(cp::naarUtf8(bestand), st);
    if (staat == platform::FoutSymbolischeKoppeling) {
      taak.MeldFout("Bestand niet aangemaakt: \r\n" + bestand + "\r\n" + platform::SysteemFoutTekst(staat));
      return false;
    }
    // With no Overschrijven question installed, an existing file is replaced without asking; any
    // status other than 0 or the link code goes on to the writer.
    if (staat == 0) {
      if (taak.Vragen.Overschrijven && !taak.Vragen.Overschrijven(melding)) return false;
      std::string fout;
      if (!VerwijderBestand(bestand, fout)) {
        taak.MeldFout("Kon bestaand bestand niet vervangen:\r\n" + fout + "\r\n" + bestand);
        return false;
      }
    }
    try {
      // The writer's own reason is reported; nothing has been opened yet, so there is nothing to
      // undo.
      if (const TUitkomst gestart = pdf_.StartPdfPrinter(bestand, "", taak.AfdrukTitel); !gestart) {
        taak.MeldFout(gestart.Reden());
        return false;
      }
      // If the painter cannot be opened, or opening throws, the started writer is aborted and
      // finished before the method returns or rethrows.
      if (OpenPrinterOutput(taak)) return true;
      pdf_.Afbreken();
      (void)pdf_.FinishPdfPrinter();  // dropped: nothing to report
      return false;
    } catch (...) {
      pdf_.Afbreken();
      (void)pdf_.FinishPdfPrinter();
      throw;
    }
  }

  bool OpenPrinterOutput(TAfdrukTaak& taak) {
    try {
      if (painter_.isActive()) {
        Afbreken(taak);
        painter_.end();
      }
      // For a PDF job the device is the writer this route owns, started just before.
      apparaat_ = soort_ == SoortPdf ? pdf_.Apparaat() : PrinterApparaat();
      if (!apparaat_) throw EPrinter("Geen printer beschikbaar");
      if (auto* w = dynamic_cast<QPdfWriter*>(apparaat_)) w->setTitle(cp::naarQString(taak.AfdrukTitel));
      if (auto* p = dynamic_cast<QPrinter*>(apparaat_)) p->setDocName(cp::naarQString(taak.AfdrukTitel));
      // At most 40 characters of the name are checked, together with the settings' font and the
      // job's AnderLettertype question; whatever name remains is written back, so a longer name is
      // stored truncated.
      std::string naam = taak.StandaardFont.Naam.substr(0, 40);
      std::vector<std::string> lijst;
      if (auto meting = HuidigePrinterMeting()) lijst = meting->Lettertypen();
      if (!ControleerLettertype(lijst, naam, AfdrukInstellingen.HetFont, taak.Vragen.AnderLettertype)) return false;
      if (naam != taak.StandaardFont.Naam) taak.StandaardFont.Naam = naam;
      // canvas_ is set only after begin succeeds, with the pen line at the top.
      if (!painter_.begin(apparaat_)) throw EPrinter("Het afdrukken kon niet worden gestart");
      penY_ = 0;
      canvas_ = &painter_;
      // Qt's measurement measures the device this job paints on; one a test
      // installed stays.
      std::shared_ptr<IPrinterMeting> meting = HuidigePrinterMeting();
      // Only a Qt measurement is swapped for one bound to apparaat_, so a PDF job takes its
      // resolution and page layout from the writer rather than the printer.
      if (dynamic_cast<TQtPrinterMeting*>(meting.get())) meting = std::make_shared<TQtPrinterMeting>(apparaat_);
      taak.InitUitvoerMaten(meting);
      // The pen width is taken from the job's line height, so this call comes after
      // InitUitvoerMaten.
      ZetPen(taak);
      return true;
    } catch (const std::exception& e) {
      // A standard exception ends any running painter, clears canvas_ and is reported to the job;
      // the caller only sees false.
      if (painter_.isActive()) {
        Afbreken(taak);
        painter_.end();
      }
      canvas_ = nullptr;
      taak.MeldFout(std::string("Fout in OpenPrinterOutput: ") + e.what());
      return false;
    }
  }

  // The device's font and pen once the job has taken over the printer's measures.
  void ZetPen(const TAfdrukTaak& taak) {
    ZetUitvoerFont(taak.StandaardFont);
    if (!canvas_) return;
    QPen pen(Qt::black);
    pen.setStyle(Qt::SolidLine);
    // A tenth of the line height for a bold standard font, else a sixteenth, never below 1: 80
    // gives 8 or 5, and 12 gives 1.
    pen.setWidth(std::max(1, taak.StandaardFont.Vet ? taak.RegelHoogte / 10 : taak.RegelHoogte / 16));
    canvas_->setPen(pen);
    canvas_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }

  void ZetUitvoerFont(const TAfdrukFont& font) {
    fontIsVet_ = font.Vet;
    fontIsCursief_ = font.Cursief;
    if (canvas_) canvas_->setFont(MaakQFont(font));
  }

  // Needs taak_ for the named fonts. Six codes swap in a whole font. Italic and bold off clear
  // only a style the base font lacks, underline off always clears, and other codes do nothing.
  void CanvasStuurCode(unsigned char code) {
    if (!canvas_) return;
    const TAfdrukTaak& t = *taak_;
    QFont f = canvas_->font();
    switch (code) {
      case 0x1C: ZetUitvoerFont(t.StandaardFont); return;
      case 0x1D: ZetUitvoerFont(t.Kop1Font); return;
      case 0x06: ZetUitvoerFont(t.Kop2Font); return;
      case 0x1E: ZetUitvoerFont(t.SubKopFont); return;
      case 0x1F: ZetUitvoerFont(t.PaginaKopFont); return;
      case 0x01: ZetUitvoerFont(t.NadrukFont); return;
      case 0x14: f.setItalic(true); break;
      case 0x18: f.setBold(true); break;
      case 0x16: f.setUnderline(true); break;
      case 0x15:
        if (!fontIsCursief_) f.setItalic(false);
        break;
      case 0x19:
        if (!fontIsVet_) f.setBold(false);
        break;
      case 0x17: f.setUnderline(false); break;
      default: return;
    }
    canvas_->setFont(f);
  }

  void PrintText(const std::string& tekst, int regel, int beginKolom, bool gearceerd, TVeldUitlijning uitlijning,
                 int eindKolom);

  std::uint8_t soort_;
  // Kind 5: the PDF file of the job, painted while it runs.
  TVynPdfWriter pdf_;
  QPainter painter_;
  QPaintDevice* apparaat_ = nullptr;
  QPainter* canvas_ = nullptr;  // the painter while it paints
  TAfdrukTaak* taak_ = nullptr;  // the job of the line being painted
  int penY_ = 0;
  // Where the underline of the line's last field ended, while the underline
  // runs on: the gap to the next field is underlined too, as an RTF reader
  // underlines the tab between two fields.
  std::optional<qreal> onderstreeptTot_;
  bool fontIsVet_ = false;
  bool fontIsCursief_ = false;
};

}  // namespace

std::shared_ptr<IPrinterMeting> MaakStandaardPrinterMeting() { return std::make_shared<TQtPrinterMeting>(); }

std::shared_ptr<IUitvoerRoute> MaakCanvasRoute(std::uint8_t soort) { return std::make_shared<TCanvasRoute>(soort); }

// Registers this file's route maker, the Qt measurement maker and Piep as the RTF beeper through
// the setter functions.
void InstalleerApparaatUitvoer() {
  ZetApparaatRouteMaker(&MaakCanvasRoute);
  ZetStandaardPrinterMetingMaker(&MaakStandaardPrinterMeting);
  ZetRtfPieper(&Piep);
}

void TCanvasRoute::PrintText(const std::string& tekst, int regel, int beginKolom, bool gearceerd,
                             TVeldUitlijning uitlijning, int eindKolom) {
  if (!canvas_) throw EVynFouten("PrintText: not Assigned(OutputCanvas)");
  QPainter& c = *canvas_;
  const TAfdrukTaak& taak = *taak_;
  const int RegelHoogte = taak.RegelHoogte;
  // Row 0 paints at penY_; row n is placed at (n-1) line heights, so row 3 with height 50 starts
  // at 100.
  const int boven = regel == 0 ? penY_ : (regel - 1) * RegelHoogte;
  const QFontMetrics fm(c.font(), c.device());
  auto breedte = [&](const std::string& s) { return fm.horizontalAdvance(cp::naarQString(s)); };
  const int links = LinkerRand(beginKolom);
  const int rechts = RechterRand(eindKolom);

  c.setBackgroundMode(Qt::OpaqueMode);
  c.setBackground(gearceerd && taak.RasterGrijs != 255 ? RasterKleur(taak.RasterGrijs) : QColor(Qt::white));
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
      // Trailing blanks are still measured here, so they push right-aligned text left.
      x = rechts - breedte(zonderVoor);
      t = TrimRight(zonderVoor);
      break;
    }
    case TVeldUitlijning::Midden:
      t = Trim(tekst);
      // Text wider than the span starts left of links by half the excess.
      x = links + (rechts - links - breedte(t)) / 2;
      break;
    case TVeldUitlijning::Vul: {
      // A fill field ends any underline run. '-' draws a line at mid-height and '=' one twice as
      // thick. The under-number sign draws a double or thick line at the row's top, as
      // OnderGetalLijn says. Other text repeats across the span.
      onderstreeptTot_.reset();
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
      if (tekst[0] == taak.OnderGetalTeken) {
        if (taak.OnderGetalLijn == 1) {
          lijn(boven, pen);
          lijn(boven + 2 * pen, pen);
        } else if (taak.OnderGetalLijn == 2) {
          lijn(boven, 2 * pen);
        }
        return;
      }
      const int w = std::max(1, breedte(tekst));
      // Only whole copies are drawn: a 300-pixel span and a 20-pixel text give 15, and a wider
      // text still appears once.
      const int keer = std::max(1, (rechts - links) / w);
      t.clear();
      for (int i = 0; i < keer; ++i) t += tekst;
      break;
    }
  }
  if (t.empty()) return;
  const QString q = cp::naarQString(t);
  const int basis = boven + fm.ascent();
  if (!c.font().underline()) {
    // Text without underline also ends the run, so the next underlined field starts its own line.
    onderstreeptTot_.reset();
    c.drawText(QPoint(x, basis), q);
    return;
  }
  // The underline is drawn as one line from where the last one ended, so that
  // it runs on through the blanks between the fields of a heading.
  QFont zonder = c.font();
  zonder.setUnderline(false);
  const QFontMetricsF maat(c.font(), c.device());
  // save and restore keep the underlined font and the job's pen for the next field.
  c.save();
  c.setFont(zonder);
  c.drawText(QPoint(x, basis), q);
  QPen lijn(Qt::black);
  // At least one pixel wide, with flat caps so the joined segments do not stick out past their
  // ends.
  lijn.setWidthF(std::max<qreal>(1.0, maat.lineWidth()));
  lijn.setCapStyle(Qt::FlatCap);
  c.setPen(lijn);
  const qreal y = basis + maat.underlinePos();
  const qreal eind = x + maat.horizontalAdvance(q);
  // The line starts where the previous underlined field ended: if that field ended at 200 and this
  // one starts at 260, the 60-pixel gap is underlined too.
  c.drawLine(QPointF(onderstreeptTot_.value_or(x), y), QPointF(eind, y));
  c.restore();
  onderstreeptTot_ = eind;
}

}  // namespace vyn
