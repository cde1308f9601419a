#pragma once
// Our PDF viewer: one page at a time, zoom in per cent, named
// destinations, the outline as a flat list with levels, find first/next,
// text selection by a dragged rectangle, and printing on any paint device.
#include <functional>
#include <memory>
#include <vector>

#include <QRectF>
#include <QScrollArea>

#include "tools/services/pdf_document.h"

class QLabel;

namespace vyn {

class TPdfViewer : public QScrollArea {
  Q_OBJECT
 public:
  // The tools of the viewer: scrolling and selecting text; 11 and 257 scroll.
  enum : int { ToolScroll = 1, ToolTekstSelectie = 12, ToolZoom = 11, ToolGrijp = 257 };
  using TOverzichtItem = TPdfOverzichtItem;

  explicit TPdfViewer(QWidget* parent = nullptr);
  ~TPdfViewer() override;

  // False when the bytes are no PDF document; the document shown stays.
  bool Laad(const QByteArray& pdf);
  bool Geladen() const { return doc_ != nullptr; }
  int AantalPaginas() const;
  int CurrentPage() const { return pagina_; }
  void SetCurrentPage(int pagina);
  int Zoom() const { return zoom_; }
  void SetZoom(int procent);
  int ViewerTool() const { return tool_; }
  void SetViewerTool(int tool);

  bool GaNaarBestemming(const QString& naam);
  const std::vector<TOverzichtItem>& Overzicht() const { return overzicht_; }
  void GaNaarOverzichtItem(int index);

  // From the first page / on from the last hit.
  bool ZoekEerste(const QString& tekst);
  bool ZoekVolgende();

  // The rectangle is in points of the current page.
  void Selecteer(const QRectF& punten);
  QString GeselecteerdeTekst() const;

  // Every page on its own sheet of the device, scaled to fit.
  bool Print(QPaintDevice& apparaat);

  // A page change by keys (Page Up/Down at the page's edge).
  void VolgendeStap(bool vooruit);

 signals:
  void PaginaGewijzigd();
  void ZoomGewijzigd();
  void ToetsIngedrukt(QChar teken);
  void PrintVoortgang(int pagina, int aantal);
  void ContextMenu(const QPoint& globaal);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Teken();
  bool Zoek(int vanPagina, int vanTreffer);
  // Pixels per point of the page shown: its zoom, held to the cap of pixels.
  double Schaal() const;

  std::unique_ptr<TPdfDocument> doc_;
  QLabel* beeld_ = nullptr;
  int pagina_ = 0;
  int zoom_ = 100;
  int tool_ = ToolScroll;
  std::vector<TOverzichtItem> overzicht_;
  QRectF selectie_;
  QPointF sleepBegin_;
  bool slepen_ = false;
  QString zoekTekst_;
  int zoekPagina_ = 0;
  int zoekTreffer_ = -1;
  QRectF treffer_;
};

}  // namespace vyn
