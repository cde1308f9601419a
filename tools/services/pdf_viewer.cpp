/*
 * Draws one page of a loaded PDF document as an image in a label inside the scroll area and keeps
 * the page, zoom, tool, search hit and selection as member state. Every change that alters the
 * picture goes through Teken, which renders the page at the pixel scale from Schaal and paints the
 * search hit and selection over it. Search hits and selections are held in page points and scaled
 * only while drawing, so they stay put when the zoom changes. Keys, the wheel and mouse drags on
 * the label are turned into page changes, zoom steps and text selection, and the owner hears of
 * them through signals.
 */
#include "tools/services/pdf_viewer.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QScrollBar>
#include <QWheelEvent>

namespace vyn {

TPdfViewer::TPdfViewer(QWidget* parent) : QScrollArea(parent) {
  beeld_ = new QLabel;
  beeld_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The filter catches the mouse on the page image, where a drag in the text-select tool becomes a
  // selection.
  beeld_->installEventFilter(this);
  beeld_->setMouseTracking(false);
  setWidget(beeld_);
  // The label keeps the size of the rendered page, so the scroll bars follow the page and zoom.
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The page stands out from the area around it.
  setBackgroundRole(QPalette::Mid);
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::CustomContextMenu);
  // The area and the label each raise their own menu request, and both are passed on in global
  // coordinates.
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { emit ContextMenu(mapToGlobal(p)); });
  beeld_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(beeld_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { emit ContextMenu(beeld_->mapToGlobal(p)); });
}

TPdfViewer::~TPdfViewer() = default;

bool TPdfViewer::Laad(const QByteArray& pdf) {
  std::unique_ptr<TPdfDocument> doc = LaadPdfDocument(pdf);
  if (!doc) return false;
  doc_ = std::move(doc);
  overzicht_ = doc_->Overzicht();
  // Resetting the page to 0 makes the SetCurrentPage(1) below draw, since it does nothing when the
  // page is unchanged.
  selectie_ = treffer_ = {};
  zoekTekst_.clear();
  pagina_ = 0;
  SetCurrentPage(1);
  return true;
}

int TPdfViewer::AantalPaginas() const { return doc_ ? doc_->AantalPaginas() : 0; }


void TPdfViewer::SetCurrentPage(int pagina) {
  if (!doc_) return;
  pagina = std::clamp(pagina, 1, AantalPaginas());
  if (pagina == pagina_) return;
  pagina_ = pagina;
  selectie_ = {};
  // A search hit is kept only on the page it was found on.
  if (zoekPagina_ != pagina_) treffer_ = {};
  Teken();
  // A new page is always shown from its top.
  verticalScrollBar()->setValue(0);
  emit PaginaGewijzigd();
}

void TPdfViewer::SetZoom(int procent) {
  zoom_ = std::clamp(procent, 10, 800);
  Teken();
}

void TPdfViewer::SetViewerTool(int tool) {
  tool_ = tool;
  beeld_->setCursor(tool == ToolTekstSelectie ? Qt::IBeamCursor : Qt::ArrowCursor);
}

double TPdfViewer::Schaal() const {
  // Pixels per point at this zoom: 96/72 × zoom/100, so 100 % gives about 1.33 and 200 % about
  // 2.67.
  const double gevraagd = 96.0 / 72.0 * zoom_ / 100.0;
  if (!doc_ || pagina_ < 1) return gevraagd;
  // A page far larger than any screen is drawn with no more pixels than the cap.
  const QSizeF maat = doc_->PaginaMaat(pagina_);
  const double punten = maat.width() * maat.height();
  if (!(punten > 0)) return gevraagd;
  // A little under the cap: the renderer rounds the sides up.
  return std::min(gevraagd, 0.999 * std::sqrt(static_cast<double>(PdfMaxBeeldPixels) / punten));
}

void TPdfViewer::Teken() {
  if (!doc_ || pagina_ < 1) {
    beeld_->clear();
    return;
  }
  // Rendering at 72 × scale dpi gives exactly Schaal() pixels per point, so the point rectangles
  // below line up with the image.
  const double dpi = 72.0 * Schaal();
  QImage beeld = doc_->Render(pagina_, dpi);
  if (beeld.isNull()) return;
  // A format with alpha so the translucent fills blend over the page.
  beeld = beeld.convertToFormat(QImage::Format_ARGB32);
  QPainter g(&beeld);
  const double s = Schaal();
  auto vlak = [s](const QRectF& r) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); };
  if (!treffer_.isNull()) g.fillRect(vlak(treffer_), QColor(255, 200, 0, 110));
  if (!selectie_.isNull()) g.fillRect(vlak(selectie_), QColor(0, 0, 255, 60));
  g.end();
  beeld_->setPixmap(QPixmap::fromImage(beeld));
  beeld_->resize(beeld.size());
}

bool TPdfViewer::GaNaarBestemming(const QString& naam) {
  if (!doc_ || naam.isEmpty()) return false;
  const int pagina = doc_->Bestemming(naam);
  if (pagina < 1) return false;
  SetCurrentPage(pagina);
  return true;
}

void TPdfViewer::GaNaarOverzichtItem(int index) {
  if (index < 0 || index >= static_cast<int>(overzicht_.size())) return;
  const int p = overzicht_[static_cast<std::size_t>(index)].Pagina;
  if (p > 0) SetCurrentPage(p);
}

bool TPdfViewer::Zoek(int vanPagina, int vanTreffer) {
  if (!doc_ || zoekTekst_.isEmpty()) return false;
  for (int p = vanPagina; p <= AantalPaginas(); ++p) {
    const QList<QRectF> treffers = doc_->Zoek(p, zoekTekst_);
    // Hits up to vanTreffer on the start page were already shown; later pages are searched from
    // their first hit. After hit 2 on page 5, Zoek(5, 2) tries hit 3 there and then page 6 from
    // hit 0.
    const int begin = p == vanPagina ? vanTreffer + 1 : 0;
    if (begin < treffers.size()) {
      // zoekPagina_ is set before the page change so SetCurrentPage keeps the new hit instead of
      // clearing it.
      zoekPagina_ = p;
      zoekTreffer_ = begin;
      treffer_ = treffers[begin];
      if (p != pagina_) {
        SetCurrentPage(p);
      } else {
        // On the same page SetCurrentPage would not redraw, so the hit is drawn here.
        Teken();
      }
      const double s = Schaal();
      ensureVisible(static_cast<int>(treffer_.center().x() * s), static_cast<int>(treffer_.center().y() * s), 50,
                    100);
      return true;
    }
  }
  // The search runs no further than the last page and does not wrap round.
  return false;
}

bool TPdfViewer::ZoekEerste(const QString& tekst) {
  zoekTekst_ = tekst;
  zoekPagina_ = 0;
  zoekTreffer_ = -1;
  return Zoek(1, -1);
}

bool TPdfViewer::ZoekVolgende() {
  // With no hit yet, the search starts at the first hit of the page shown.
  if (zoekPagina_ < 1) return Zoek(std::max(1, pagina_), -1);
  return Zoek(zoekPagina_, zoekTreffer_);
}

void TPdfViewer::Selecteer(const QRectF& punten) {
  // Normalised so a drag up or to the left still gives a positive rectangle.
  selectie_ = punten.normalized();
  Teken();
}

QString TPdfViewer::GeselecteerdeTekst() const {
  if (!doc_ || selectie_.isNull() || pagina_ < 1) return {};
  return doc_->Tekst(pagina_, selectie_).trimmed();
}

bool TPdfViewer::Print(QPaintDevice& apparaat) {
  if (!doc_) return false;
  QPainter g;
  if (!g.begin(&apparaat)) return false;
  auto* pagina = dynamic_cast<QPagedPaintDevice*>(&apparaat);
  const int aantal = AantalPaginas();
  for (int i = 1; i <= aantal; ++i) {
    emit PrintVoortgang(i, aantal);
    // Each page after the first gets a new sheet; a plain paint device draws every page on one
    // surface.
    if (i > 1 && pagina) pagina->newPage();
    const QSizeF maat = doc_->PaginaMaat(i);  // points
    // A page with no size is skipped, but its new sheet has already been started.
    if (maat.isEmpty()) continue;
    // The smaller ratio fits the whole page on the device without changing its shape.
    const double schaal = std::min(apparaat.width() / maat.width(), apparaat.height() / maat.height());
    const double dpi = std::min(300.0, 72.0 * schaal);
    const QImage beeld = doc_->Render(i, dpi);
    g.drawImage(QRectF(0, 0, maat.width() * schaal, maat.height() * schaal), beeld);
  }
  return g.end();
}

void TPdfViewer::VolgendeStap(bool vooruit) {
  QScrollBar* b = verticalScrollBar();
  if (vooruit) {
    if (b->value() >= b->maximum() && pagina_ < AantalPaginas()) {
      SetCurrentPage(pagina_ + 1);
    } else {
      b->setValue(b->value() + b->pageStep());
    }
  } else {
    if (b->value() <= b->minimum() && pagina_ > 1) {
      SetCurrentPage(pagina_ - 1);
      // The previous page opens at its bottom, so reading upward goes on where it was; this must
      // follow SetCurrentPage, which scrolls to the top.
      b->setValue(b->maximum());
    } else {
      b->setValue(b->value() - b->pageStep());
    }
  }
}

void TPdfViewer::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_PageDown:
      VolgendeStap(true);
      return;
    case Qt::Key_PageUp:
      VolgendeStap(false);
      return;
    case Qt::Key_Home:
      if (e->modifiers() & Qt::ControlModifier) SetCurrentPage(1);
      // Home and End then fall through to the base class, which scrolls within the page.
      break;
    case Qt::Key_End:
      if (e->modifiers() & Qt::ControlModifier) SetCurrentPage(AantalPaginas());
      break;
    default:
      break;
  }
  // Printable keys without modifiers go to the owner instead of scrolling.
  if (!e->text().isEmpty() && e->text()[0].isPrint() && e->modifiers() == Qt::NoModifier) {
    emit ToetsIngedrukt(e->text()[0]);
    return;
  }
  QScrollArea::keyPressEvent(e);
}

void TPdfViewer::wheelEvent(QWheelEvent* e) {
  if (e->modifiers() & Qt::ControlModifier) {
    // Each wheel event is one 10 % step whatever its size; SetZoom emits nothing, so the change is
    // signalled here.
    SetZoom(zoom_ + (e->angleDelta().y() > 0 ? 10 : -10));
    emit ZoomGewijzigd();
    return;
  }
  QScrollBar* b = verticalScrollBar();
  if (e->angleDelta().y() < 0 && b->value() >= b->maximum() && pagina_ < AantalPaginas()) {
    SetCurrentPage(pagina_ + 1);
    return;
  }
  if (e->angleDelta().y() > 0 && b->value() <= b->minimum() && pagina_ > 1) {
    SetCurrentPage(pagina_ - 1);
    b->setValue(b->maximum());
    return;
  }
  QScrollArea::wheelEvent(e);
}

bool TPdfViewer::eventFilter(QObject* o, QEvent* e) {
  if (o != beeld_ || tool_ != ToolTekstSelectie) return QScrollArea::eventFilter(o, e);
  const double s = Schaal();
  if (e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    // Any other button is passed on.
    if (m->button() != Qt::LeftButton) return false;
    // Mouse positions are divided by the scale to get page points, the unit of the selection.
    sleepBegin_ = m->position() / s;
    slepen_ = true;
    Selecteer({});
    return true;
  }
  if (e->type() == QEvent::MouseMove && slepen_) {
    auto* m = static_cast<QMouseEvent*>(e);
    Selecteer(QRectF(sleepBegin_, m->position() / s));
    return true;
  }
  if (e->type() == QEvent::MouseButtonRelease && slepen_) {
    slepen_ = false;
    return true;
  }
  return QScrollArea::eventFilter(o, e);
}

}  // namespace vyn
