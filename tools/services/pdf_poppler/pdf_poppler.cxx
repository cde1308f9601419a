// The PDF renderer plugin: Poppler behind TPdfDocument.
#include <poppler-qt6.h>

#include "tools/services/pdf_document.h"

namespace {

using vyn::TPdfOverzichtItem;

// The outline as far as anyone can use it: no deeper than the levels and no
// longer than the entries the viewer takes, so that a file made to nest
// thousands deep or wide opens at once (and no recursion runs out of stack).
void Verzamel(const QVector<Poppler::OutlineItem>& items, int niveau, std::vector<TPdfOverzichtItem>& uit) {
  for (const Poppler::OutlineItem& item : items) {
    if (uit.size() >= static_cast<std::size_t>(vyn::PdfMaxOverzichtItems)) return;
    if (item.isNull()) continue;
    TPdfOverzichtItem o;
    o.Niveau = niveau;
    o.Titel = item.name();
    if (auto d = item.destination()) o.Pagina = d->pageNumber();
    uit.push_back(o);
    if (niveau < vyn::PdfMaxOverzichtNiveau && item.hasChildren()) Verzamel(item.children(), niveau + 1, uit);
  }
}

class TPopplerDocument final : public vyn::TPdfDocument {
 public:
  explicit TPopplerDocument(std::unique_ptr<Poppler::Document> doc) : doc_(std::move(doc)) {}
  int AantalPaginas() const override { return doc_->numPages(); }
  QImage Render(int pagina, double dpi) const override {
    auto p = Pagina(pagina);
    return p ? p->renderToImage(dpi, dpi) : QImage();
  }
  QSizeF PaginaMaat(int pagina) const override {
    auto p = Pagina(pagina);
    return p ? p->pageSizeF() : QSizeF();
  }
  int Bestemming(const QString& naam) const override {
    std::unique_ptr<Poppler::LinkDestination> d = doc_->linkDestination(naam);
    return d && d->pageNumber() > 0 ? d->pageNumber() : 0;
  }
  std::vector<TPdfOverzichtItem> Overzicht() const override {
    std::vector<TPdfOverzichtItem> uit;
    Verzamel(doc_->outline(), 1, uit);
    return uit;
  }
  QList<QRectF> Zoek(int pagina, const QString& tekst) const override {
    auto p = Pagina(pagina);
    return p ? p->search(tekst, Poppler::Page::IgnoreCase) : QList<QRectF>();
  }
  QString Tekst(int pagina, const QRectF& punten) const override {
    auto p = Pagina(pagina);
    return p ? p->text(punten) : QString();
  }

 private:
  std::unique_ptr<Poppler::Page> Pagina(int pagina) const {
    if (pagina < 1 || pagina > doc_->numPages()) return nullptr;
    return doc_->page(pagina - 1);
  }
  std::unique_ptr<Poppler::Document> doc_;
};

}  // namespace

// Null for bytes that are no readable PDF document.
extern "C" __attribute__((visibility("default"))) vyn::TPdfDocument* VynPdfLaad(const QByteArray* pdf) {
  if (!pdf) return nullptr;
  std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(*pdf);
  if (!doc || doc->isLocked() || doc->numPages() < 1) return nullptr;
  doc->setRenderHint(Poppler::Document::Antialiasing);
  doc->setRenderHint(Poppler::Document::TextAntialiasing);
  return new TPopplerDocument(std::move(doc));
}
