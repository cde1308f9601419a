/*
 * Lays out the bottom status bar and the list view's wheel. TInfoPanel keeps itself along its
 * parent's bottom by filtering the parent's resize events. TInfoBar adds two text panels that fill
 * the bar while they hold text and shrink to zero width when empty, plus label slots placed by
 * InfoSlotPosities. TListView turns each wheel turn into a one-row selection move through WielRij.
 */
#include "tools/controls/status_bar.h"

#include <QEvent>
#include <QWheelEvent>

#include "platform/codepage.h"
#include "tools/controls/toolkit_services.h"

namespace vyn {

std::vector<int> InfoSlotPosities(int breedte, int labelLeft, int aantal) {
  std::vector<int> x;
  if (aantal <= 0) return x;
  // Integer division: width 405, left 5 and four slots give step 100 and x values 5, 105, 205,
  // 305.
  const int stap = (breedte - labelLeft) / aantal;
  for (int i = 0; i < aantal; ++i) x.push_back(labelLeft + i * stap);
  return x;
}

int WielRij(int huidig, int aantal, int delta) {
  int nieuw;
  if (huidig < 0)
    nieuw = delta < 0 ? 0 : -2;
  else
    nieuw = delta >= 0 ? huidig - 1 : huidig + 1;
  // With nothing selected, a turn down picks row 0, and a turn up gives -2, which is rejected, so
  // -1 stays. Otherwise up moves one row back and down one forward. A result outside 0..aantal-1
  // keeps the current row, so an empty list returns the input unchanged.
  return (nieuw >= 0 && nieuw <= aantal - 1) ? nieuw : huidig;
}

// ---- TInfoPanel ----

TInfoPanel::TInfoPanel(QWidget* parent) : TPanel(parent) {
  setObjectName("InfoPanel");
  SetBevelInner(TPanelBevel::bvNone);
  SetBevelOuter(TPanelBevel::bvNone);
  SetCaption("");
  SetColor(clWhite);
  if (parent) {
    // Filtering the parent lets every parent resize realign this panel.
    parent->installEventFilter(this);
    Uitlijnen();
  }
}

// Align bottom: the parent's full width, at its bottom edge.
void TInfoPanel::Uitlijnen() {
  // Keeps its own height; only x, y and width follow the parent.
  if (QWidget* p = parentWidget()) setGeometry(0, p->height() - height(), p->width(), height());
}

bool TInfoPanel::eventFilter(QObject* o, QEvent* e) {
  if (o == parentWidget() && e->type() == QEvent::Resize) Uitlijnen();
  return TPanel::eventFilter(o, e);
}

// ---- TInfoLabel ----

TInfoLabel::TInfoLabel(TInfoBar* bar) : QLabel(bar) {}

// ---- TInfoBar ----

TInfoBar::TInfoBar(QWidget* parent) : TInfoPanel(parent) {
  auto maak = [this](const char* naam) {
    auto* p = new TPanel(this);
    p->setObjectName(naam);
    p->SetCaption(naam);
    // Panels start at zero width, so they stay out of sight until a text is set.
    p->setGeometry(0, 0, 0, height());
    p->show();
    return p;
  };
  // The message panel is made last, so it lies on top of the special one.
  speciaalPanel_ = maak("Speciaal");
  meldingPanel_ = maak("Melding");
  QFont vet = meldingPanel_->font();
  vet.setBold(true);
  meldingPanel_->setFont(vet);
  ZetFontKleur(speciaalPanel_, speciaalKleur_);
  ZetFontKleur(meldingPanel_, meldingKleur_);
}

void TInfoBar::ZetFontKleur(TPanel* paneel, TColor k) {
  QPalette pal = paneel->palette();
  pal.setColor(QPalette::WindowText, KleurNaarQColor(k));
  paneel->setPalette(pal);
}

void TInfoBar::ZetPaneel(TPanel* paneel, const std::string& tekst) {
  if (!tekst.empty()) {
    paneel->setGeometry(0, 0, width(), height());  // client alignment
    paneel->SetCaption(tekst);
  } else {
    paneel->setGeometry(0, 0, 0, height());
  }
}

void TInfoBar::SetMelding(const std::string& tekst) {
  // The geometry changes only when the text does, but the text is stored and a repaint requested
  // either way.
  if (tekst != melding_) ZetPaneel(meldingPanel_, tekst);
  melding_ = tekst;
  update();
}

void TInfoBar::SetSpeciaal(const std::string& tekst) {
  if (tekst != speciaal_) ZetPaneel(speciaalPanel_, tekst);
  speciaal_ = tekst;
  update();
}

void TInfoBar::SetMeldingKleur(TColor k) {
  if (k == meldingKleur_) return;
  meldingKleur_ = k;
  ZetFontKleur(meldingPanel_, k);
}

void TInfoBar::SetSpeciaalKleur(TColor k) {
  if (k == speciaalKleur_) return;
  speciaalKleur_ = k;
  ZetFontKleur(speciaalPanel_, k);
}

void TInfoBar::SetAantal(int n) {
  if (n != static_cast<int>(slots_.size())) {
    // A different count rebuilds every slot, so the texts of earlier labels are lost.
    for (TInfoLabel* l : slots_) delete l;
    slots_.clear();
    for (int i = 0; i < n; ++i) {
      auto* l = new TInfoLabel(this);
      l->setObjectName(QString("List%1").arg(i));
      l->move(labelLeft_, labelTop_);
      l->show();
      slots_.push_back(l);
    }
    // The text panels stay on top of the slots.
    speciaalPanel_->raise();
    meldingPanel_->raise();
    LegSlotsUit();
  }
  aantal_ = n;
}

void TInfoBar::SetLabelLeft(int x) {
  if (x == labelLeft_) return;
  labelLeft_ = x;
  LegSlotsUit();
}

void TInfoBar::SetLabelTop(int y) {
  if (y != labelTop_)
    for (TInfoLabel* l : slots_) l->move(l->x(), y);
  labelTop_ = y;
}

void TInfoBar::LegSlotsUit() {
  const std::vector<int> x = InfoSlotPosities(width(), labelLeft_, static_cast<int>(slots_.size()));
  // x has one entry per slot, so the index stays in range.
  for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i]->move(x[i], slots_[i]->y());
}

void TInfoBar::resizeEvent(QResizeEvent* e) {
  TInfoPanel::resizeEvent(e);
  VangAf([&] {
    if (!melding_.empty()) meldingPanel_->setGeometry(0, 0, width(), height());
    if (!speciaal_.empty()) speciaalPanel_->setGeometry(0, 0, width(), height());
    // Every panel takes the new height, and an empty panel keeps its zero width.
    for (TPanel* p : {meldingPanel_, speciaalPanel_}) p->resize(p->width(), height());
    LegSlotsUit();
  });
}

// ---- TListView ----

void TListView::wheelEvent(QWheelEvent* e) {
  VangAf([&] {
    const int delta = e->angleDelta().y();
    const QModelIndex huidig = currentIndex();
    // A current row that is not selected counts as no selection.
    const int rij = (huidig.isValid() && selectionModel()->isSelected(huidig)) ? huidig.row() : -1;
    const int nieuw = WielRij(rij, topLevelItemCount(), delta);
    if (nieuw != rij && nieuw >= 0) setCurrentItem(topLevelItem(nieuw));
  });
  // The base handler is never called, so the view does not scroll itself, and accepting keeps the
  // turn from reaching the parent.
  e->accept();
}

}  // namespace vyn
