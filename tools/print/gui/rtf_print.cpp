/*
 * Lays out an RTF document model in a QTextDocument at a fixed 96 dpi, with the text area taken
 * from the paper size minus the margins, and uses that one layout to count pages, find where each
 * page starts and paint chosen pages on a device. Every layout goes through Opmaken and
 * Bladspiegel, so the page count, the page starts and the printed pages agree. DrukRtfDocument
 * scales the 96-dpi layout to the device's resolution and paints each page as a horizontal slice
 * of the body, with a per-page copy of the header above it. The rest parses page lists, swaps
 * highlight control words and picks a pause unit.
 */
#include "tools/print/gui/rtf_print.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "platform/codepage.h"
#include "tools/print/print_engine.h"
#include "tools/print/gui/rtf_text_document.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// The documents are laid out at 96 dpi (15 twips a unit) and scaled to the device.
constexpr double Eenheid = 15.0;

// A device of exactly 96 dpi, so the layout does not depend on the screen.
QImage& Maatbeeld() {
  // 3780 dots per metre is 96 dots per inch (3780 × 0.0254 ≈ 96), so one layout unit is one pixel
  // of this image whatever screen is present.
  static QImage beeld = [] {
    QImage b(1, 1, QImage::Format_RGB32);
    b.setDotsPerMeterX(3780);
    b.setDotsPerMeterY(3780);
    return b;
  }();
  return beeld;
}

void Opmaken(QTextDocument& doc, const TRtfDocument& d, const std::vector<TRtfParagraaf>& paragrafen,
             const std::vector<TRtfKleur>& kleuren, double breedte) {
  // The layout must measure fonts on the 96-dpi image before the text goes in, or widths would
  // follow the screen and line breaks would differ between counting and printing.
  doc.documentLayout()->setPaintDevice(&Maatbeeld());
  // The document's default font is the first of its font table.
  doc.setDefaultFont(QFont(cp::naarQString(!d.Lettertypen.empty() && !d.Lettertypen[0].empty() ? d.Lettertypen[0] : "Arial")));
  // No document margin, so the text starts at 0,0 and the page margins are applied only by the
  // painter's translation.
  doc.setDocumentMargin(0);
  ParagrafenNaarDocument(paragrafen, kleuren, doc);
  doc.setTextWidth(breedte);
}

// In doubles from the start: the sizes of a document made in code need not
// have been held to a page as the reader holds a file's.
QSizeF Bladspiegel(const TRtfDocument& d) {
  // Twips to layout units: paper 12000 wide with margins 1500 and 1500 gives (12000 − 3000) / 15 =
  // 600. Margins wider than the paper still give 1, so the page size is never zero or negative.
  const auto maat = [](double papier, double a, double b) { return std::max(1.0, (papier - a - b) / Eenheid); };
  return QSizeF(maat(d.PapierBreedte, d.MargeLinks, d.MargeRechts), maat(d.PapierHoogte, d.MargeBoven, d.MargeOnder));
}

// The header of one page: the page-number field holds the page's number.
std::vector<TRtfParagraaf> KopVoorPagina(const std::vector<TRtfParagraaf>& kop, int pagina) {
  // A copy, so the stored header keeps its field and every page can fill in its own number.
  std::vector<TRtfParagraaf> r = kop;
  for (auto& p : r)
    for (auto& run : p.Runs)
      if (run.PaginaNummer) {
        run.PaginaNummer = false;
        run.Tekst = std::to_string(pagina);
      }
  return r;
}

}  // namespace

// The result is built in r and handed over only at the end, so on any false return paginas stays
// cleared. Example "1, 3-5": parts "1" and " 3-5" give 1, 3, 4, 5.
bool LeesPaginaLijst(const std::string& lijst, std::vector<int>& paginas) {
  paginas.clear();
  std::vector<int> r;
  auto getal = [](const std::string& t, int& n) {
    const std::string s = Trim(t);
    // At most six digits, so std::stoi cannot overflow; blanks around a number are trimmed, but a
    // sign or any other character rejects the part.
    if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    n = std::stoi(s);
    return n >= 1;
  };
  std::size_t begin = 0;
  // The loop runs once past the last comma, so an empty string or a trailing comma yields an empty
  // part and makes the whole list invalid.
  while (begin <= lijst.size()) {
    std::size_t komma = lijst.find(',', begin);
    if (komma == std::string::npos) komma = lijst.size();
    const std::string deel = lijst.substr(begin, komma - begin);
    const std::size_t streep = deel.find('-');
    int van = 0, tot = 0;
    if (streep == std::string::npos) {
      if (!getal(deel, van)) return false;
      tot = van;
    } else if (!getal(deel.substr(0, streep), van) || !getal(deel.substr(streep + 1), tot) || tot < van) {
      return false;
    }
    for (int p = van; p <= tot; ++p) r.push_back(p);
    // Stops a range such as "1-999999" from building a huge list.
    if (r.size() > 100000) return false;
    begin = komma + 1;
  }
  paginas = std::move(r);
  return true;
}

std::string OngeldigePaginaLijstTekst(const std::string& lijst) { return "Ongeldige paginalijst: " + lijst; }

int RtfPaginaAantal(const TRtfDocument& document) {
  QTextDocument doc;
  const QSizeF bladspiegel = Bladspiegel(document);
  // Same layout as DrukRtfDocument, so the count equals the pages that would print.
  Opmaken(doc, document, document.Paragrafen, document.Kleuren, bladspiegel.width());
  doc.setPageSize(bladspiegel);
  return doc.pageCount();
}

std::vector<int> RtfPaginaBegins(const TRtfDocument& document) {
  QTextDocument doc;
  const QSizeF bladspiegel = Bladspiegel(document);
  Opmaken(doc, document, document.Paragrafen, document.Kleuren, bladspiegel.width());
  doc.setPageSize(bladspiegel);
  // Page 1 always begins at position 0.
  std::vector<int> begins{0};
  const double hoogte = bladspiegel.height();
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QRectF blok = layout->blockBoundingRect(b);
    const QTextLayout* regels = b.layout();
    for (int i = 0; regels && i < regels->lineCount(); ++i) {
      const QTextLine regel = regels->lineAt(i);
      // A line belongs to the page its top falls on: with a page height of 1000, a line whose top
      // lies at 1999.6 goes to page 2 (index 1) because of the 0.5 rounding.
      const int pagina = static_cast<int>((blok.top() + regel.y() + 0.5) / hoogte);
      while (static_cast<int>(begins.size()) <= pagina) begins.push_back(b.position() + regel.textStart());
    }
  }
  return begins;
}

int RtfPaginaVan(const std::vector<int>& paginaBegins, int positie) {
  // upper_bound counts the page starts at or before positie: with starts {0, 120, 300}, position
  // 120 or 150 gives 2 and position 300 gives 3; a negative position counts 0 and is raised to
  // page 1.
  const auto na = std::upper_bound(paginaBegins.begin(), paginaBegins.end(), positie);
  return std::max(1, static_cast<int>(na - paginaBegins.begin()));
}

int DrukRtfDocument(const TRtfDocument& document, QPaintDevice& apparaat, const std::string& titel,
                    bool kopOpAllePaginas, const std::vector<int>& paginas) {
  if (auto* p = dynamic_cast<QPrinter*>(&apparaat)) p->setDocName(cp::naarQString(titel));
  if (auto* w = dynamic_cast<QPdfWriter*>(&apparaat)) w->setTitle(cp::naarQString(titel));

  const QSizeF bladspiegel = Bladspiegel(document);
  QTextDocument doc;
  Opmaken(doc, document, document.Paragrafen, document.Kleuren, bladspiegel.width());
  doc.setPageSize(bladspiegel);
  const int aantal = doc.pageCount();

  std::vector<int> teDrukken;
  // An explicit list keeps its order and duplicates; only numbers outside 1..aantal are dropped.
  if (paginas.empty()) {
    for (int p = 1; p <= aantal; ++p) teDrukken.push_back(p);
  } else {
    for (int p : paginas)
      if (p >= 1 && p <= aantal) teDrukken.push_back(p);
  }

  // Where the device's own coordinates start on the paper.
  const double schaalX = apparaat.logicalDpiX() / 96.0;
  // The painter works in 96-dpi layout units; a 600-dpi printer gives a scale of 6.25.
  const double schaalY = apparaat.logicalDpiY() / 96.0;
  QPointF apparaatBegin(0, 0);
  auto* gepagineerd = dynamic_cast<QPagedPaintDevice*>(&apparaat);
  if (gepagineerd) {
    // The paint rectangle's top-left is the printable area's offset from the paper edge, turned
    // into layout units so the margins below can be measured from the paper edge rather than from
    // the printable area.
    const QRect r = gepagineerd->pageLayout().paintRectPixels(apparaat.logicalDpiX());
    apparaatBegin = QPointF(r.left() / schaalX, r.top() / schaalY);
  }

  QPainter painter;
  if (!painter.begin(&apparaat)) throw EPrinter("Het afdrukken kon niet worden gestart");
  int gedrukt = 0;
  for (int pagina : teDrukken) {
    // A new page only between pages; a device that is not paged, such as an image, gets everything
    // painted on its one surface.
    if (gedrukt > 0 && gepagineerd && !gepagineerd->newPage()) {
      painter.end();
      throw EPrinter("Er kon geen nieuwe pagina worden begonnen");
    }
    painter.save();
    painter.scale(schaalX, schaalY);
    const QPointF links(document.MargeLinks / Eenheid - apparaatBegin.x(), document.MargeBoven / Eenheid - apparaatBegin.y());

    // The header ends where the body begins.
    if (!document.Koptekst.empty() && (kopOpAllePaginas || pagina > 1)) {
      QTextDocument kop;
      Opmaken(kop, document, KopVoorPagina(document.Koptekst, pagina), document.Kleuren, bladspiegel.width());
      const double hoogte = kop.size().height();
      painter.save();
      // The header is placed so its bottom meets the top margin, but never above the paper's top
      // edge, which lies at −apparaatBegin.y in these coordinates.
      painter.translate(links.x(), std::max(-apparaatBegin.y(), links.y() - hoogte));
      kop.drawContents(&painter);
      painter.restore();
    }

    // Shifting up by the earlier pages' height and clipping to that page's slice paints only that
    // page's part of the body, at the margin.
    painter.translate(links.x(), links.y() - (pagina - 1) * bladspiegel.height());
    const QRectF deel(0, (pagina - 1) * bladspiegel.height(), bladspiegel.width(), bladspiegel.height());
    doc.drawContents(&painter, deel);
    painter.restore();
    ++gedrukt;
  }
  painter.end();
  return gedrukt;
}

// Only the letters after a backslash form the word, so a numeric parameter such as the 3 in
// \highlight3 is copied on as ordinary text and survives the swap: \highlight3 becomes \cb3 when
// laden.
void ZetMarkeringCodes(std::vector<std::string>& regels, bool laden) {
  const std::string van = laden ? "highlight" : "cb";
  const std::string naar = laden ? "cb" : "highlight";
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (auto& regel : regels) {
    std::string r;
    r.reserve(regel.size());
    std::size_t i = 0;
    while (i < regel.size()) {
      if (regel[i] != '\\') {
        r += regel[i++];
        continue;
      }
      // A control word: a backslash and its letters; "\\" is an escaped backslash.
      std::size_t j = i + 1;
      while (j < regel.size() && isLetter(regel[j])) ++j;
      // A backslash not followed by a letter is copied with the character after it, so an escaped
      // backslash never starts a control word; a lone backslash at the end of a line is copied as
      // one character.
      if (j == i + 1) {
        r.append(regel, i, std::min<std::size_t>(2, regel.size() - i));
        i += 2;
        continue;
      }
      const std::string woord = regel.substr(i + 1, j - i - 1);
      r += '\\';
      // Whole words only: \highlightx is a different word and stays as it is.
      r += woord == van ? naar : woord;
      i = j;
    }
    regel = std::move(r);
  }
}

int RtfPrintPauze(const std::string& rtf) {
  if (rtf.find("\\'80") == std::string::npos) return 100;
  // The size is capped at 2^30 so it fits in an int before the lower bound of 10000 is applied.
  return std::max(static_cast<int>(std::min<std::size_t>(rtf.size(), 1u << 30)), 10000);
}

}  // namespace vyn
