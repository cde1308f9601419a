/*
 * Hands out new cards from the form's card store and shows them as rows of a column grid, with one
 * total label and one line under each column. TDsGrid passes two things back to its TDoos: each
 * sizing of the grid makes the panel lay itself out again, and leaving the grid forward may add a
 * new card instead. A new card passes through NieuweKaart, which takes the store's next free
 * location, and then VoegKaartToe, which grows the grid and has the store bind the card to its
 * row. Leegmaken resets that state.
 */
#include "tools/forms/card_box.h"

#include <QEvent>
#include <QLayout>

#include <algorithm>

#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/toolkit_services.h"
#include "tools/settings/message_box.h"

namespace vyn {

namespace {

constexpr std::uint16_t kVkF1 = 0x70;

// Rejects counters outside 1 to MaxKaart. NieuweKaart treats a counter equal to MaxKaart as a full
// store, not as an error.
void ControleerLocatie(int loc) {
  if (loc <= 0) throw EKaartenbakFout("LaatstekaartLoc <= 0");
  if (loc > MaxKaart) throw EKaartenbakFout("LaatstKaartLoc > MaxKaart");
}

}  // namespace

TKaart* NieuweKaart(IKaartenbak& bak) {
  const int loc = bak.LaatsteKaartLoc();
  ControleerLocatie(loc);
  if (loc == MaxKaart) {
    ToonMelding("De kaartenbak is vol. Er kunnen geen nieuwe kaarten meer toegevoegd worden.",
                TMsgDlgType::mtWarning, mbOK);
    return nullptr;
  }
  TKaart* kaart = bak.KaartOp(loc);
  // The card is checked before the counter moves, so a throw here leaves the store's counter as it
  // was.
  if (!kaart || kaart->Status != 0) throw EKaartenbakFout("Nieuwe kaart is in gebruik");
  bak.ZetLaatsteKaartLoc(loc + 1);
  kaart->LeegKaart();
  kaart->Status = 2;
  bak.KopieerCodes(*kaart);
  return kaart;
}

bool MagKaartBijmaken(const std::vector<TKaart*>& kaarten, int maxRijen) {
  // With maxRijen 4 the tail is 3 cards: 2 cards give true, while 5 cards give true only if one of
  // the last 3 has state 1. With maxRijen 1 the tail is empty and the result is false.
  const auto staart = static_cast<std::size_t>(std::max(0, maxRijen - 1));
  if (kaarten.size() < staart) return true;
  return std::any_of(kaarten.end() - static_cast<std::ptrdiff_t>(staart), kaarten.end(),
                     [](const TKaart* k) { return k && k->Status == 1; });
}

// --- TDsGrid ---

TDsGrid::TDsGrid(TDoos* doos) : TKolomGrid(doos), doos_(doos) { setObjectName("DsGrid"); }

void TDsGrid::SetSizeGridGoed() {
  TKolomGrid::SetSizeGridGoed();
  if (doos_) doos_->NaGridGrootte();
}

void TDsGrid::KeyDown(std::uint16_t& key, TShiftState shift) {
  // The key kVkF1 with Shift only beeps; clearing key keeps the base grid from handling it.
  if (key == kVkF1 && (shift & ssShift)) {
    vyn::Piep();
    key = 0;
    return;
  }
  TKolomGrid::KeyDown(key, shift);
}

bool TDsGrid::VerlaatGrid(std::uint8_t richting) {
  // Only a forward exit can add a card. When the store is full, NieuweKaart has already warned and
  // returned nil, so the base grid's exit goes ahead.
  if (richting == vrVooruit && doos_ && doos_->Bak && MagKaartBijmaken(doos_->Kaarten, doos_->MaxRijCount())) {
    TKaart* kaart = doos_->NieuweKaart();
    if (kaart) {
      doos_->VoegKaartToe(kaart);
      // The new row takes the focus; the grid is not left.
      return false;
    }
  }
  return TKolomGrid::VerlaatGrid(richting);
}

// --- TDoos ---

TDoos::TDoos(QWidget* ouder, bool kleinScherm) : QFrame(ouder) {
  setObjectName("Doos");
  setFrameShape(QFrame::NoFrame);
  Grid = new TDsGrid(this);
  if (kleinScherm) {
    QFont f = Grid->font();
    // Reduces the font to 84 percent, so 10 points become 8.4.
    f.setPointSizeF(f.pointSizeF() * 84 / 100);
    Grid->setFont(f);
  }
  Grid->move(leftMargin_, topMargin_);
  // Each of the DoosKolommen columns gets one label and one line, named by index, DsCalc0 to
  // DsCalc18. Leegmaken then hides them all.
  for (int n = 0; n < DoosKolommen; ++n) {
    DsCalc[static_cast<std::size_t>(n)] = new TDsCalc(this);
    DsCalc[static_cast<std::size_t>(n)]->setObjectName(QString("DsCalc%1").arg(n));
    DsLijn[static_cast<std::size_t>(n)] = new TDsLijn(this);
    DsLijn[static_cast<std::size_t>(n)]->setObjectName(QString("DsLijn%1").arg(n));
  }
  Leegmaken();
}

TDoos::~TDoos() = default;

void TDoos::SetTekstKleur(TColor kleur) {
  tekstKleur_ = kleur;
  // The lines take the colour, while the labels only follow the grid's font size.
  for (TDsLijn* l : DsLijn) l->SetColor(kleur);
  for (TDsCalc* c : DsCalc) {
    QFont f = c->font();
    f.setPointSizeF(Grid->font().pointSizeF());
    c->setFont(f);
  }
}

void TDoos::SetTopMargin(int m) {
  topMargin_ = m;
  Grid->move(leftMargin_, topMargin_);
}

void TDoos::SetLeftMargin(int m) {
  leftMargin_ = m;
  Grid->move(leftMargin_, topMargin_);
}

// At least 1, so the grid always shows one row.
void TDoos::SetMaxRijCount(int n) { maxRijCount_ = std::max(1, n); }

TKaart* TDoos::NieuweKaart() {
  if (!Bak) throw EKaartenbakFout("Geen kaartenbak");
  return vyn::NieuweKaart(*Bak);
}

void TDoos::VoegKaartToe(TKaart* kaart) {
  if (!kaart) {
    ToonMelding("Kaartenbak is vol...", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  // The grid grows one row ahead of the cards. With 4 rows, 4 cards and a maximum of 4, it gets 5
  // rows and still shows 4.
  if (static_cast<int>(Kaarten.size()) >= Grid->RijCount()) {
    Grid->SetRijCount(static_cast<int>(Kaarten.size()) + 1);
    Grid->SetRijCountShow(std::min(Grid->RijCount(), maxRijCount_));
    Grid->SetSizeGridGoed();
  }
  Kaarten.push_back(kaart);
  // The row index is the new card's position in Kaarten, counted from 0.
  if (Bak) Bak->KoppelKaart(*this, *kaart, static_cast<int>(Kaarten.size()) - 1);
}

void TDoos::Leegmaken() {
  HuidigeKaart = -1;
  for (int n = 0; n < DoosKolommen; ++n) {
    DsCalc[static_cast<std::size_t>(n)]->setVisible(false);
    DsCalc[static_cast<std::size_t>(n)]->SetKolomGrid(nullptr);
    DsLijn[static_cast<std::size_t>(n)]->setVisible(false);
    DsLijn[static_cast<std::size_t>(n)]->SetKolomGrid(nullptr);
  }
  Kaarten.clear();
  // The cards themselves are only dropped from the list here; the store's counter is not touched.
  if (TVarList* lijst = Grid->KoppelLijst()) lijst->Leegmaken();
}

void TDoos::ZetAlleenLezen(bool aan) { Grid->ZetAlleenLezen(aan); }

void TDoos::SetFocus() {
  // HuidigeKaart -1 gives the first non-fixed row; HuidigeKaart 2 gives FixedRows + 3.
  Grid->FocusCell(Grid->FixedCols(), Grid->FixedRows() + std::max(0, HuidigeKaart + 1), true);
  Grid->SetFocus();
}

void TDoos::NaGridGrootte() {
  // A panel placed in a layout keeps the size the layout gives it. Otherwise it leaves room for
  // three grid rows under the grid for the lines and labels.
  const bool inLayout = parentWidget() && parentWidget()->layout() && parentWidget()->layout()->indexOf(this) >= 0;
  if (!inLayout) {
    const int rijHoogte = Grid->DefaultRowHeight();
    resize(Grid->width() + 2 * leftMargin_, Grid->height() + topMargin_ + 3 * rijHoogte);
  }
  const int onder = Grid->y() + Grid->height();
  for (int n = 0; n < DoosKolommen; ++n) {
    TDsLijn* l = DsLijn[static_cast<std::size_t>(n)];
    // Only the vertical position changes: each line goes 1 pixel under the grid and its label 2
    // pixels under the line.
    l->move(l->x(), onder + 1);
    TDsCalc* c = DsCalc[static_cast<std::size_t>(n)];
    c->move(c->x(), l->y() + l->height() + 2);
  }
}

void TDoos::changeEvent(QEvent* e) {
  QFrame::changeEvent(e);
  // The panel's colour goes on to the grid.
  if (e->type() == QEvent::PaletteChange) Grid->setPalette(palette());
}

}  // namespace vyn
