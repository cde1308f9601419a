#pragma once
// A PDF document as the viewer needs it. The renderer (Poppler, with its
// dozen libraries) lives in a plugin beside the program that is loaded the
// first time a document is opened, so starting the program does not pay for it.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

namespace vyn {

// What the viewer takes of a document made to stall it: the outline's levels
// and entries, and the pixels of one drawn page (a page of screen size at the
// highest zoom is far below it).
inline constexpr int PdfMaxOverzichtNiveau = 32;
inline constexpr int PdfMaxOverzichtItems = 5000;
inline constexpr long long PdfMaxBeeldPixels = 16'000'000;

struct TPdfOverzichtItem {
  int Niveau = 1;
  QString Titel;
  int Pagina = 0;  // 1-based; 0 without a destination
};

class TPdfDocument {
 public:
  virtual ~TPdfDocument() = default;
  virtual int AantalPaginas() const = 0;
  // Pages are 1-based throughout.
  virtual QImage Render(int pagina, double dpi) const = 0;
  virtual QSizeF PaginaMaat(int pagina) const = 0;  // points
  virtual int Bestemming(const QString& naam) const = 0;  // 0 when unknown
  virtual std::vector<TPdfOverzichtItem> Overzicht() const = 0;
  virtual QList<QRectF> Zoek(int pagina, const QString& tekst) const = 0;  // case-insensitive, in points
  virtual QString Tekst(int pagina, const QRectF& punten) const = 0;
};

// Null when the bytes are no readable PDF document (none, locked, no pages)
// or the plugin cannot be loaded; `fout` then says which, in Dutch.
std::unique_ptr<TPdfDocument> LaadPdfDocument(const QByteArray& pdf, QString* fout = nullptr);

}  // namespace vyn
