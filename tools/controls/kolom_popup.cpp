/*
 * Builds the typed grid's context menu, the multi-cell dialog and the grid actions both of them
 * run. TKolomPopUp makes one action per PopupItems entry, and ZetGrid ties those actions, plus a
 * QShortcut per keyed item, to one grid. On every opening, BijOpenen collects the grid's situation
 * and lets BepaalPopupStand decide which items show and are enabled. ActieMeerdereCellen shows
 * TGridCopyDlg over the grid; the dialog's result decides whether the caller clears the selected
 * block. EditorOngedaanMaken takes the latest entry from the bound list's undo list and pastes it
 * back into its own grid.
 */
#include "tools/controls/kolom_popup.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>
#include <memory>

#include "platform/codepage.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/undo_list.h"
#include "tools/controls/buttons.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/pick_dialogs.h"
#include "tools/controls/toolkit_services.h"
#include "tools/core/report_slot.h"
#include "tools/paint/colours.h"
#include "tools/text/dates.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

using enum TvalType;
using namespace literals;

// Maps an item's key to a Qt sequence: letters A to Z, Insert, Delete and F5 only, each with the
// Ctrl, Shift and Alt bits of Shift; for example 'C' with ssCtrl gives Ctrl+C.
QKeySequence QtToets(const TPopupItemDef& d) {
  int toets = 0;
  if (d.Toets >= 'A' && d.Toets <= 'Z') {
    toets = Qt::Key_A + (d.Toets - 'A');
  } else if (d.Toets == VK_INSERT) {
    toets = Qt::Key_Insert;
  } else if (d.Toets == VK_DELETE) {
    toets = Qt::Key_Delete;
  } else if (d.Toets == VK_F5) {
    toets = Qt::Key_F5;
  }
  // Any other key gives an empty sequence, so setShortcut clears the action's key and setKey
  // leaves the QShortcut without one.
  if (toets == 0) return {};
  Qt::KeyboardModifiers mods;
  if (d.Shift & ssCtrl) mods |= Qt::ControlModifier;
  if (d.Shift & ssShift) mods |= Qt::ShiftModifier;
  if (d.Shift & ssAlt) mods |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(toets)));
}

// A pair of scissors: the platform's pictures have none.
QIcon SchaarIcoon() {
  QPixmap beeld(16, 16);
  beeld.fill(Qt::transparent);
  QPainter p(&beeld);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.drawLine(QPointF(4, 1), QPointF(11, 10));
  p.drawLine(QPointF(12, 1), QPointF(5, 10));
  p.setPen(QPen(QColor(160, 0, 0), 1.5));
  p.drawEllipse(QPointF(4, 12.5), 2.5, 2.5);
  p.drawEllipse(QPointF(12, 12.5), 2.5, 2.5);
  return QIcon(beeld);
}

}  // namespace

bool IsUndoGridBruikbaar(const TUndoInfo& info) {
  // A null grid, or one that is not a QWidget, counts as unusable.
  auto* grid = dynamic_cast<QWidget*>(info.Grid.Get());
  if (!grid) return false;
  for (QWidget* w = grid; w; w = w->parentWidget())
    if (w->isHidden() || !w->isEnabled()) return false;
  return true;
}

// --- TKolomPopUp ---

TKolomPopUp::TKolomPopUp(QWidget* eigenaar) : QMenu(eigenaar) {
  // Action i stores i as its data, so items_ and PopupItems share indexes; the "-" caption makes a
  // separator with no text or key.
  for (int i = 0; i < PopupAantal; ++i) {
    const TPopupItemDef& d = PopupItems[static_cast<std::size_t>(i)];
    auto* a = new QAction(this);
    a->setData(i);
    if (std::string(d.Caption) == "-") {
      a->setSeparator(true);
    } else {
      a->setText(QString::fromLatin1(d.Caption));
      // Shown in the menu; the keys themselves act through the grid's shortcuts.
      // Context before key: each change re-enters the key in the application's
      // shortcut map, which every grid of every page makes longer.
      a->setShortcutContext(Qt::WidgetShortcut);
      a->setShortcut(QtToets(d));
    }
    addAction(a);
    items_[static_cast<std::size_t>(i)] = a;
  }
  // Visibility and enabling are recomputed just before each showing, so they follow the current
  // cell.
  connect(this, &QMenu::aboutToShow, this, [this] { VangAf([this] { BijOpenen(); }); });
}

TKolomGrid* TKolomPopUp::Grid() const { return grid_; }

void TKolomPopUp::ZetGrid(TKolomGrid* grid) {
  // Disconnects every item's triggered signal and deletes the previous grid's shortcuts before
  // rebinding, so that no action runs twice or on the old grid.
  if (!grid || grid == grid_) return;
  for (QAction* a : items_) disconnect(a, &QAction::triggered, nullptr, nullptr);
  for (QShortcut* s : toetsen_) delete s;
  toetsen_.clear();
  grid_ = grid;
  for (int i = 0; i < PopupAantal; ++i) {
    const TPopupItemDef& d = PopupItems[static_cast<std::size_t>(i)];
    const TPopupItem actie = d.Actie;
    // Keyless separators get neither a connection nor a shortcut.
    if (!d.Toets && (actie == piScheiding1 || actie == piScheiding3)) continue;
    connect(items_[static_cast<std::size_t>(i)], &QAction::triggered, this,
            [this, actie] { VangAf([&] { VoerUit(actie); }); });
    if (!d.Toets) continue;
    // The menu's keys act while the grid or its editor has the focus, whether
    // or not the item is shown; they come before the form's own keys.
    auto* s = new QShortcut(grid);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    s->setKey(QtToets(d));
    auto voerUit = [this, actie] { VangAf([&] { VoerUit(actie); }); };
    connect(s, &QShortcut::activated, this, voerUit);
    // The ambiguous signal runs the same action, so a key that clashes with another shortcut in
    // the same context still acts.
    connect(s, &QShortcut::activatedAmbiguously, this, voerUit);
    toetsen_.push_back(s);
  }
}

void TKolomPopUp::BijOpenen() {
  TKolomGrid* g = grid_;
  if (!g) return;
  TPopupSituatie s;
  const Integer kolom = g->Col();
  // Outside the column range, the read-only flag, kind and length keep their TPopupSituatie
  // defaults.
  if (kolom >= 0 && kolom < g->ColData().Count()) {
    const TColObject& k = g->Kolom(kolom);
    s.KolomAlleenLezen = k.Readonly();
    s.Soort = k.Validatie();
    s.MaxKars = k.MaxKars();
  }
  s.Bewerkbaar = g->CanEditModify();
  TUndoInfo laatste;
  s.UndoMogelijk =
      g->KoppelLijst() && KijkUndo(g->KoppelLijst()->UndoLijst(), laatste) && IsUndoGridBruikbaar(laatste);
  s.EditorSelectie = g->InplaceEditor() && g->InplaceEditor()->hasSelectedText();
  if (auto klembord = KlembordDienst().Huidig()) s.KlembordTekst = !klembord->Tekst().empty();
  s.KolomCount = g->KolomCount();
  s.RijCount = g->RijCount();
  s.RowCount = g->RowCount();
  s.FixedCols = g->FixedCols();
  s.FixedRows = g->FixedRows();
  s.Row = g->Row();
  const TPopupStand stand = BepaalPopupStand(s);
  for (int i = 0; i < PopupAantal; ++i) {
    const auto n = static_cast<std::size_t>(i);
    items_[n]->setVisible(stand.Zichtbaar[n]);
    // Enabled is optional per item; where it is empty, the action keeps its current enabled state.
    if (stand.Enabled[n]) items_[n]->setEnabled(*stand.Enabled[n]);
  }
}

bool TKolomPopUp::HeeftZichtbaarItem() const {
  for (const QAction* a : items_)
    if (a->isVisible() && !a->isSeparator()) return true;
  return false;
}

void TKolomPopUp::setVisible(bool zichtbaar) {
  // Opening is refused when every visible action is a separator. Hiding always passes through.
  if (zichtbaar && !HeeftZichtbaarItem()) return;
  QMenu::setVisible(zichtbaar);
}

void TKolomPopUp::VoerUit(TPopupItem item) {
  TKolomGrid* g = grid_;
  if (!g) return;
  switch (item) {
    case piOngedaanMaken: g->ActieOngedaanMaken(); break;
    case piKopieer: g->ActieKopieer(); break;
    case piPlak: g->ActiePlak(); break;
    case piKnip: g->ActieKnip(); break;
    case piInvoegenRegel: g->ActieInvoegenRegel(); break;
    case piLeegmakenRegel: g->ActieLeegmakenRegel(); break;
    // piScheiding2 shares the case with piEuroNaarGulden and runs the same action.
    case piScheiding2:
    case piEuroNaarGulden: g->ActieEuroNaarGulden(); break;
    case piGuldenNaarEuro: g->ActieGuldenNaarEuro(); break;
    case piRekenmachine: g->ActieRekenmachine(); break;
    case piDatumVandaag: g->ActieDatumVandaag(); break;
    case piLandcode: g->ActieLandcode(); break;
    case piIBAN: g->ActieIBAN(); break;
    case piKalender: g->ActieKalender(); break;
    case piMeerdereCellen: g->ActieMeerdereCellen(); break;
    case piDoorkopieren: g->ActieDoorkopieren(); break;
    case piScheiding1:
    case piScheiding3: break;
  }
}

// --- TGridCopyDlg ---

TGridCopyDlg::TGridCopyDlg(QWidget* eigenaar) : QDialog(eigenaar) {
  setWindowTitle(QStringLiteral("Bewerken meerdere cellen"));
  // A tool window with only a title and close button; LaadGrid later fixes its size and position.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(QFont("MS Sans Serif", 8));
  resize(460, 140);

  Grid1 = new QTableWidget(2, 2, this);
  Grid1->setObjectName("Grid1");
  Grid1->move(KopieDlgRand, KopieDlgRand);
  Grid1->horizontalHeader()->hide();
  Grid1->verticalHeader()->hide();
  Grid1->setFrameShape(QFrame::NoFrame);
  Grid1->setShowGrid(true);
  // Grid1 accepts no editing and has one contiguous selection, so Selectie only needs the first
  // range; its scroll bars stay off until LaadGrid copies the grid's own.
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  Grid1->setTabKeyNavigation(false);
  Grid1->setTextElideMode(Qt::ElideNone);
  Grid1->setWordWrap(false);
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1->installEventFilter(this);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  const QFont knopFont("Arial", 8, QFont::Bold);
  // Puts each button on Panel1 at a fixed left edge, 10 from the panel's top, 109 by 25; the edges
  // 6, 120, 234 and 348 step by 114.
  auto knop = [&](QPushButton* k, const char* naam, int links) {
    k->setObjectName(naam);
    k->setParent(Panel1);
    k->setFont(knopFont);
    k->setGeometry(links, 10, 109, 25);
  };
  bbKopieer = new QPushButton(cp::naarQString("Kopiëren"_w));
  knop(bbKopieer, "bbKopieer", 6);
  bbKopieer->setDefault(true);
  bbKopieer->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView, nullptr, bbKopieer));
  bbWissen = new TVynBitBtn(QStringLiteral("Wissen"));
  knop(bbWissen, "bbWissen", 120);
  bbWissen->setIcon(style()->standardIcon(QStyle::SP_TrashIcon, nullptr, bbWissen));
  bbKnippen = new TVynBitBtn(QStringLiteral("Knippen"));
  knop(bbKnippen, "bbKnippen", 234);
  bbKnippen->setIcon(SchaarIcoon());
  bbCancel = new QPushButton(QStringLiteral("Annuleren"));
  knop(bbCancel, "bbCancel", 348);
  bbCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton, nullptr, bbCancel));

  // Copy puts the selection on the clipboard and closes with mrOk, so the caller clears nothing.
  connect(bbKopieer, &QPushButton::clicked, this, [this] {
    VangAf([this] { bbKopieerClick(); });
    done(mrOk);
  });
  // Clear closes with mrYes without copying; the caller then clears the selected block.
  connect(bbWissen, &QPushButton::clicked, this, [this] { done(mrYes); });
  // Cut is copy followed by mrYes, so the caller clears what was just copied.
  connect(bbKnippen, &QPushButton::clicked, this, [this] {
    VangAf([this] { bbKopieerClick(); });
    done(mrYes);
  });
  connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
  setTabOrder(Grid1, bbKopieer);
  setTabOrder(bbKopieer, bbWissen);
  setTabOrder(bbWissen, bbKnippen);
  setTabOrder(bbKnippen, bbCancel);
}

void TGridCopyDlg::LaadGrid(TKolomGrid& grid) {
  Grid1->setFont(grid.font());
  const Integer rijen = grid.RowCount();
  const Integer kolommen = grid.KolomCount();
  Grid1->setRowCount(rijen);
  Grid1->setColumnCount(kolommen);
  const TScrollStyle balken = grid.ScrollBars();
  Grid1->setHorizontalScrollBarPolicy(balken == TScrollStyle::ssHorizontal || balken == TScrollStyle::ssBoth
                                          ? Qt::ScrollBarAlwaysOn
                                          : Qt::ScrollBarAlwaysOff);
  Grid1->setVerticalScrollBarPolicy(balken == TScrollStyle::ssVertical || balken == TScrollStyle::ssBoth
                                        ? Qt::ScrollBarAlwaysOn
                                        : Qt::ScrollBarAlwaysOff);
  for (Integer k = 0; k < kolommen; ++k) Grid1->setColumnWidth(k, grid.ColWidths(k) + grid.GridLineWidth());
  for (Integer r = 0; r < rijen; ++r) Grid1->setRowHeight(r, grid.DefaultRowHeight() + grid.GridLineWidth());
  Grid1->resize(grid.width() + 1, grid.height() + 1);

  const bool editor = grid.InplaceEditor() && grid.InplaceEditor()->isVisible();
  const QColor vast = KleurNaarQColor(grid.FixedColor());
  // Grid2 is rebuilt to rows by columns of edit forms, kept beside the display texts for the
  // clipboard.
  Grid2.assign(static_cast<std::size_t>(rijen), std::vector<std::string>(static_cast<std::size_t>(kolommen)));
  for (Integer k = 0; k < kolommen; ++k) {
    const TColObject& kolom = grid.Kolom(k);
    for (Integer r = 0; r < rijen; ++r) {
      std::string t = grid.HaalCelTekst(k, r);
      // Cell texts are cut to 255 characters before both forms are derived.
      if (t.size() > 255) t.resize(255);
      std::string getoond;
      std::string bewerkt;
      if (k == grid.Col() && r == grid.Row() && editor) {
        // The cell being edited holds its edit form; the copy shows it as the grid would.
        getoond = MaakWeergaveTekst(t, kolom.DisplayNul(), kolom.Decs(), kolom.ValutaStr(),
                                    kolom.ValutaDisp() != TValutaDisp::vdGeen, kolom.CelTekens(), kolom.Validatie());
        bewerkt = t;
      } else {
        getoond = t;
        // Other cells hold their display form; StripString derives the edit form from it for the
        // column.
        bewerkt = StripString(t, kolom);
      }
      // Trimmed and aligned by kind: the table pads its cells itself.
      auto* item = new QTableWidgetItem(cp::naarQString(Trim(getoond)));
      const int soort = static_cast<int>(kolom.Validatie());
      // Numeric kinds are judged by their position in TvalType, from valJaarInt through valInt64
      // inclusive, and are right-aligned.
      const bool getal = soort >= static_cast<int>(valJaarInt) && soort <= static_cast<int>(valInt64);
      item->setTextAlignment(Qt::AlignVCenter | (getal ? Qt::AlignRight : Qt::AlignLeft));
      if (k < grid.FixedCols() || r < grid.FixedRows()) {
        // Fixed cells keep only ItemIsEnabled, so they cannot be selected, and take the grid's
        // fixed colour.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(vast);
      }
      Grid1->setItem(r, k, item);
      Grid2[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = bewerkt;
    }
  }
  // The current cell is copied only when it lies inside the copied rows and columns.
  if (grid.Col() < kolommen && grid.Row() < rijen) Grid1->setCurrentCell(grid.Row(), grid.Col());

  const TKopieDlgMaat maat = BerekenKopieDlgMaat(grid.width(), grid.height());
  Panel1->setGeometry(0, maat.ClientHoogte - KopieDlgPaneelHoogte, maat.ClientBreedte, KopieDlgPaneelHoogte);
  // The copy lies exactly over the grid.
  const QPoint plek = grid.mapToGlobal(QPoint(0, 0)) - QPoint(KopieDlgRand, KopieDlgRand);
  setGeometry(plek.x(), plek.y(), maat.ClientBreedte, maat.ClientHoogte);
  setFixedSize(maat.ClientBreedte, maat.ClientHoogte);
}

TGridRect TGridCopyDlg::Selectie() const {
  // With nothing selected, the current cell becomes a one-cell block; with no current cell that
  // gives -1, which bbKopieerClick ignores.
  const QList<QTableWidgetSelectionRange> delen = Grid1->selectedRanges();
  if (delen.isEmpty()) {
    const int r = Grid1->currentRow();
    const int k = Grid1->currentColumn();
    return {k, r, k, r};
  }
  const QTableWidgetSelectionRange& d = delen.front();
  return {d.leftColumn(), d.topRow(), d.rightColumn(), d.bottomRow()};
}

void TGridCopyDlg::bbKopieerClick() {
  const TGridRect s = Selectie();
  if (s.Left < 0 || s.Top < 0) return;
  // SelectieAlsBlokTekst builds the clipboard text from Grid2, the edit forms, rather than from
  // the shown texts.
  if (auto klembord = KlembordDienst().Huidig()) klembord->ZetTekst(SelectieAlsBlokTekst(Grid2, s));
}

void TGridCopyDlg::FormShow() { Grid1->setFocus(Qt::OtherFocusReason); }

void TGridCopyDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

bool TGridCopyDlg::FormKeyDown(QKeyEvent* e) {
  // Only Shift, Ctrl and Alt are compared, so keypad or other modifier bits do not stop a match.
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (e->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
    done(mrYes);
    return true;
  }
  if (mods == Qt::ControlModifier && (e->key() == Qt::Key_C || e->key() == Qt::Key_X)) {
    bbKopieerClick();
    // Ctrl+C ends like the copy button and Ctrl+X like the cut button.
    done(e->key() == Qt::Key_C ? mrOk : mrYes);
    return true;
  }
  return false;
}

bool TGridCopyDlg::eventFilter(QObject* o, QEvent* e) {
  // Grid1's own keys are caught in the filter before the table's default key handling sees them.
  if (o == Grid1 && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
    auto* k = static_cast<QKeyEvent*>(e);
    const auto mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool eigen = (k->key() == Qt::Key_Delete && mods == Qt::NoModifier) ||
                       (mods == Qt::ControlModifier && (k->key() == Qt::Key_C || k->key() == Qt::Key_X));
    if (e->type() == QEvent::ShortcutOverride) {
      // Accepting ShortcutOverride for these keys makes Qt deliver them to Grid1 as a key press
      // instead of matching them to a shortcut.
      if (eigen) e->accept();
      return eigen;
    }
    bool gedaan = false;
    VangAf([&] { gedaan = FormKeyDown(k); });
    if (gedaan) return true;
  }
  return QDialog::eventFilter(o, e);
}

// --- The grid's actions ---

TKolomPopUp* TKolomGrid::KolomPopUp() {
  // Created once on first use and bound to this grid; later calls return the same menu.
  if (!popUp_) {
    popUp_ = new TKolomPopUp(this);
    SetPopupMenu(popUp_);
    popUp_->ZetGrid(this);
  }
  return popUp_;
}

void TKolomGrid::contextMenuEvent(QContextMenuEvent* e) {
  TKolomPopUp* menu = KolomPopUp();
  // A read-only column has no items: no menu at all (an empty one would wait for a click).
  VangAf([menu] { menu->BijOpenen(); });
  if (!menu->HeeftZichtbaarItem()) {
    e->accept();
    return;
  }
  TVynDrawGrid::contextMenuEvent(e);
}

bool TKolomGrid::CelWijzigbaar() {
  // True only for a column in range whose current cell takes input while the grid allows editing.
  return Col() >= 0 && Col() < colData_.Count() && IsCelInvoer(Col(), Row()) && CanEditModify();
}

void TKolomGrid::ZetHuidigeCelEnRondAf(const std::optional<std::string>& tekst) {
  // Written for the user: undone as what is typed is.
  if (tekst && *tekst != HaalCelTekst(Col(), Row())) {
    BewaarUndo();
    ZetCelTekst(Col(), Row(), *tekst);
  }
  ZetValidatieCelOpHuidige();
  RondCelAf();
}

void TKolomGrid::ActieOngedaanMaken() {
  if (auto* e = InplaceEditor()) {
    e->OngedaanMaken();
  } else {
    EditorOngedaanMaken();
  }
}

void TKolomGrid::ActieKopieer() {
  if (auto* e = InplaceEditor()) e->Kopieren();
}

void TKolomGrid::ActiePlak() {
  if (auto* e = InplaceEditor()) e->Plakken();
}

void TKolomGrid::ActieKnip() {
  if (auto* e = InplaceEditor()) e->Knippen();
}

void TKolomGrid::ActieInvoegenRegel() { RijInvoegen(); }

void TKolomGrid::ActieEuroNaarGulden() { ZetValuta(true); }

void TKolomGrid::ActieGuldenNaarEuro() { ZetValuta(false); }

void TKolomGrid::ZetValuta(bool naarGulden) {
  if (!CelWijzigbaar()) return;
  const TColObject& k = colData_[Col()];
  const std::optional<Integer> decs = EuroGuldenDecimalen(k.Validatie(), k.Decs());
  // An empty result from EuroGuldenDecimalen means the column's kind and decimals allow no
  // conversion; the cell is left alone.
  if (!decs) return;
  const std::string t = HaalCelTekst(Col(), Row());
  ZetHuidigeCelEnRondAf(naarGulden ? EuroNaarGulden(t, *decs) : GuldenNaarEuro(t, *decs));
}

void TKolomGrid::ActieRekenmachine() {
  if (auto* e = InplaceEditor()) e->OpenCelRekenmachine(0, "");
}

void TKolomGrid::ActieKalender() {
  if (!CelWijzigbaar()) return;
  // The picker opens on today's date.
  std::string datum = Vandaag();
  // Cancel changes nothing.
  if (!KiesDatum(datum, 255, this)) return;
  ZetHuidigeCelEnRondAf(KalenderVoorSoort(colData_[Col()].Validatie(), datum));
}

void TKolomGrid::ActieDatumVandaag() {
  if (!CelWijzigbaar()) return;
  const std::optional<std::string> t = VandaagVoorSoort(colData_[Col()].Validatie(), Vandaag(), VandaagKort());
  if (!t) return;
  ZetHuidigeCelEnRondAf(*t);
}

void TKolomGrid::ActieLandcode() {
  if (!CelWijzigbaar()) return;
  const TvalType soort = colData_[Col()].Validatie();
  // Only the two text kinds take a country code.
  if (soort != valTekst && soort != valTekstMetAcc) return;
  std::optional<std::string> code;
  {
    // Destroyed on every way out, also on an exception.
    auto dlg = std::make_unique<TdlgLand>(window());
    dlg->LaadLijst(1);
    // The dialog starts on the cell's current text, trimmed and in capitals.
    dlg->ZetCode(NaarHoofdletters(Trim(HaalCelTekst(Col(), Row()))));
    if (ToonModaal(*dlg) == QDialog::Accepted) code = dlg->GeefCode();
  }
  // After a cancel, code stays empty, so the cell is only validated and rounded off.
  ZetHuidigeCelEnRondAf(code);
}

void TKolomGrid::ActieMeerdereCellen() {
  // A grid of at most one row and one column needs no dialog; the editor's whole text is selected
  // instead.
  if (RijCount() <= 1 && KolomCount() <= 1) {
    if (auto* e = InplaceEditor()) e->selectAll();
    return;
  }
  TGridCopyDlg dlg(this);
  dlg.LaadGrid(*this);
  if (ToonModaal(dlg) == mrYes) {
    const TGridRect s = dlg.Selectie();
    // WisBlok receives left, top, bottom, right, in that order.
    WisBlok(s.Left, s.Top, s.Bottom, s.Right);
  }
}

void TKolomGrid::ActieLeegmakenRegel() { LeegmakenRegel(); }

void TKolomGrid::ActieDoorkopieren() { Doorkopieren(); }

// --- Undo ---

bool TKolomGrid::EditorOngedaanMaken() {
  TUndoInfo info;
  // With no bound list, no undo entry, or an unusable grid, it beeps and changes nothing.
  if (!KoppelLijst() || !KijkUndo(KoppelLijst()->UndoLijst(), info) || !IsUndoGridBruikbaar(info)) {
    vyn::Piep();
    return false;
  }
  // A true result from ValideerCel stops here, before the entry is taken from the list, so it
  // stays for a later try.
  if (ValideerCel(-1, -1)) return false;
  HaalUitUndo(KoppelLijst()->UndoLijst(), info);
  auto* doel = dynamic_cast<TKolomGrid*>(info.Grid.Get());
  if (!doel) return false;
  // What the change did besides its own cells goes back first, quietly: the
  // paste then has the form recompute once, with all of it in place.
  if (TVarList* lijst = doel->KoppelLijst()) lijst->ZetGevolgenTerug(info);
  doel->SetCol(info.Kolom);
  doel->SetRow(info.Rij);
  // From the entry's own cell, also when the column step passed over it.
  doel->PlakBlok(info.Kolom, info.Rij, info.Tekst);
  // The next change of that cell is undone to what it holds now.
  doel->OnthoudUndoOpnieuw();
  doel->PostBericht(
      TBericht{VM_GANAARCEL, doel->ComponentIndex(), CelLParam(doel->Col(), doel->Row() - doel->FixedRows(), 0), 0});
  return true;
}

}  // namespace vyn
