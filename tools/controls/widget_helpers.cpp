#include "tools/controls/widget_helpers.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace vyn {
namespace {

TSchermSlot& schermSlot();

// Redrawing is switched off on the widget itself; a widget that dies while
// locked frees the lock.
class QtVensterSlot : public IVensterSlot {
 public:
  bool Vergrendel(const void* venster) override {
    auto* w = static_cast<QWidget*>(const_cast<void*>(venster));
    w->setUpdatesEnabled(false);
    verbinding_ = QObject::connect(w, &QObject::destroyed, [venster] { schermSlot().VensterVerdwenen(venster); });
    widget_ = w;
    return true;
  }
  void Ontgrendel(const void*) override {
    QObject::disconnect(verbinding_);
    if (widget_) widget_->setUpdatesEnabled(true);
    widget_ = nullptr;
  }

 private:
  QPointer<QWidget> widget_;
  QMetaObject::Connection verbinding_;
};

TSchermSlot& schermSlot() {
  static QtVensterSlot qt;
  static TSchermSlot slot(qt);
  return slot;
}

}  // namespace

void BeginSchermSlot(QWidget* form) { schermSlot().Begin(form); }
void EindSchermSlot(QWidget* form) { schermSlot().Eind(form); }
const TSchermSlot& HuidigSchermSlot() { return schermSlot(); }

QWidget* ZoekControlVanKlasse(QWidget* ouder, const QMetaObject& klasse) {
  if (!ouder) return nullptr;
  for (QObject* kind : ouder->children()) {
    auto* w = qobject_cast<QWidget*>(kind);
    if (!w) continue;
    if (w->metaObject()->inherits(&klasse)) return w;
    if (QWidget* gevonden = ZoekControlVanKlasse(w, klasse)) return gevonden;
  }
  return nullptr;
}

QString VolledigeTitel(const QWidget* venster) {
  QString titel = venster->windowTitle();
  const QString naam = QGuiApplication::applicationDisplayName();
  if (!naam.isEmpty() && !titel.endsWith(naam)) titel += QStringLiteral(" \u2014 ") + naam;
  return titel;
}

void BreedGenoegVoorTitel(QWidget* venster) {
  if (!venster || venster->windowTitle().isEmpty()) return;
  // The window manager draws the title in a font of its own: the desktop's
  // sans, bold, wider than the program's Arial. The wider of the two counts.
  QFont vet = venster->font();
  vet.setBold(true);
  QFont beheerder(QStringLiteral("Sans"), 9);
  beheerder.setBold(true);
  const QString titel = VolledigeTitel(venster);
  int nodig = std::max(QFontMetrics(vet).horizontalAdvance(titel), QFontMetrics(beheerder).horizontalAdvance(titel)) +
              kTitelbalkRuimte;
  if (const QScreen* s = venster->screen()) nodig = std::min(nodig, s->availableGeometry().width());
  // A window not laid out yet will still grow to what its layout asks.
  const QSize wens = venster->sizeHint();
  if (std::max(venster->width(), wens.width()) >= nodig) return;
  if (venster->maximumWidth() < nodig) venster->setMaximumWidth(nodig);
  venster->setMinimumWidth(nodig);
  venster->resize(nodig, std::max(venster->height(), wens.height()));
}

}  // namespace vyn
