/*
 * Qt side of the page forms: adapters that let the page navigation work a notebook, a tab set and
 * a tree through narrow calls, and TVynSubFormVenster, the QWidget that carries a TVynSubForm. A
 * sub-form window is created hidden and may borrow a font until ZetGrenzen places it in its host,
 * either a QStackedWidget page area or any other widget. ToonVenster then makes it the current
 * page. Keys reach the form through KeyPreview and event. SetFocus and DoApplicationActivate put
 * the focus on a bound control, the latter after rebuilding the form. The tab set adapter connects
 * its handlers when built and clears them when destroyed.
 */
#include "tools/forms/page_form.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/codepage.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/control_walkers.h"
#include "tools/controls/palette.h"
#include "tools/controls/screen_print.h"
#include "tools/controls/widget_helpers.h"
#include "tools/core/errors.h"
#include "tools/forms/main_form.h"
#include "tools/grid/grid_core.h"
#include "tools/paint/colours.h"
#include "tools/settings/error_report.h"

namespace vyn {

// ---------------------------------------------------------------- notebook

std::vector<std::string> TNotebookAdapter::PaginaNamen() const {
  std::vector<std::string> namen;
  // Without a notebook the list is empty.
  if (!nb_) return namen;
  for (int i = 0; i < nb_->count(); ++i) {
    QWidget* w = nb_->widget(i);
    // Pages that are not TPage fall back to their objectName, so entry i always names widget i.
    if (auto* pagina = qobject_cast<TPage*>(w)) {
      namen.push_back(pagina->Naam);
    } else {
      namen.push_back(cp::vanQString(w->objectName()));
    }
  }
  return namen;
}

void TNotebookAdapter::ZetPaginaIndex(int index) {
  // An index outside 0..count-1, such as -1, is ignored.
  if (nb_ && index >= 0 && index < nb_->count()) nb_->setCurrentIndex(index);
}

// ---------------------------------------------------------------- page area

QStackedWidget* PaginaGebiedVan(void* host) {
  // The host must be a QWidget pointer or null. The result is null for a null host or for any
  // widget that is not a QStackedWidget, which lets callers use it as a test.
  return qobject_cast<QStackedWidget*>(static_cast<QObject*>(static_cast<QWidget*>(host)));
}

// ---------------------------------------------------------------- page widget

TVynSubFormVenster::TVynSubFormVenster(const std::string& formNaam, QWidget* ouder, const QWidget* lettertypeVan)
    : TVynFormQt<QWidget, TVynSubForm>(ouder) {
  FormNaam = formNaam;
  // Built before it stands in the main window: its texts are measured in the
  // window's font, which it takes until ZetGrenzen places it there.
  if (!ouder && lettertypeVan) {
    // leentLettertype_ records that the font was set by hand, so that ZetGrenzen can reset it once
    // the widget has a parent.
    setFont(lettertypeVan->font());
    leentLettertype_ = true;
  }
  setProperty(EigenschapIsForm, true);
  // Borderless and hidden until the navigation starts it.
  setVisible(false);
}

TVynSubFormVenster::~TVynSubFormVenster() = default;

void TVynSubFormVenster::Bericht(TBericht& bericht) {
  switch (bericht.Msg) {
    case VM_EINDSCHERMSLOT:
      EindSchermSlot(this);
      return;
    case VM_CALCLABELTERUGROEP: {
      // LParam carries a pointer to the record; a null pointer gives a result of 0.
      const auto* rec = reinterpret_cast<const TCalcLabelTerugroepRec*>(bericht.LParam);
      bericht.Result = rec ? CalcLabelTerugroep(rec->Label, rec->Woord, rec->Byte) : 0;
      return;
    }
    default:
      TVynFormQt<QWidget, TVynSubForm>::Bericht(bericht);
  }
}

QWidget* TVynSubFormVenster::LaatsteControl() {
  // With a notebook, the last control is the notebook's; without one, it is the form itself.
  if (TVynNb* nb = NotebookVenster()) return nb->LaatsteControl();
  return this;
}

void TVynSubFormVenster::InitInHost(void* host) {
  // The first notebook in the control tree, depth-first.
  auto* nb = ZoekControlVanKlasse<TVynNb>(this);
  notebook_ = nb ? std::make_unique<TNotebookAdapter>(nb) : nullptr;
  Notebook = notebook_.get();
  TVynSubForm::InitInHost(host);
}

void TVynSubFormVenster::ZetGrenzen(void* host, int breedte, int hoogte) {
  auto* hostWidget = static_cast<QWidget*>(host);
  if (QStackedWidget* stapel = PaginaGebiedVan(host)) {
    // The indexOf check keeps a repeated ZetGrenzen from adding the page to the stack twice.
    if (stapel->indexOf(this) < 0) stapel->addWidget(this);
  } else if (hostWidget) {
    // Any other host gets the widget as a child, filling the given size from the top-left corner.
    setParent(hostWidget);
    setGeometry(0, 0, breedte, hoogte);
  }
  // Placed: the font comes from the host again and follows its changes.
  if (leentLettertype_ && parentWidget()) {
    leentLettertype_ = false;
    setFont(QFont());
  }
  // The page area is never narrower than a screen. Its height is what the
  // screens' layouts need: a fixed minimum would let the window squeeze a page
  // below that. The size given here fills the host; taken as the minimum it
  // would keep the window from ever becoming smaller again.
  TPaginaNavigatie* nav = HoofdForm();
  const int schermBreedte = nav ? nav->SubFormBreedte() : breedte;
  if (QStackedWidget* stapel = PaginaGebiedVan(host)) {
    // The minimum width only grows. An existing 600 and a screen width of 800 give 800; a later
    // 700 leaves it at 800.
    stapel->setMinimumWidth(std::max(stapel->minimumWidth(), schermBreedte));
  } else if (hostWidget) {
    const int schermHoogte = nav ? nav->SubFormHoogte() : hoogte;
    // expandedTo takes the larger value per dimension, so here too the host's minimum never
    // shrinks.
    hostWidget->setMinimumSize(hostWidget->minimumSize().expandedTo(QSize(schermBreedte, schermHoogte)));
  }
  if (nav && nav->KleinScherm()) {
    // A small screen: the whole form at 84/100 through its font; the layouts follow.
    QFont f = font();
    // A 10 pt font becomes 8.4 pt; a 13 px font becomes 10 px, since integer division drops the
    // fraction. The result is never below 1 px.
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * 84.0 / 100.0);
    else if (f.pixelSize() > 0) f.setPixelSize(std::max(1, f.pixelSize() * 84 / 100));
    setFont(f);
  }
}

void TVynSubFormVenster::ToonVenster() {
  if (QStackedWidget* stapel = PaginaGebiedVan(HostControl)) {
    if (stapel->indexOf(this) >= 0) stapel->setCurrentWidget(this);
  }
  show();
  ZetDummyEnabled(true);
}

void TVynSubFormVenster::VerbergVenster() { hide(); }

void TVynSubFormVenster::ZetFormKleur(std::uint32_t kleur) {
  QPalette p = palette();
  // Without auto-fill the Window colour of the palette would not be painted behind the children.
  p.setColor(QPalette::Window, KleurNaarQColor(static_cast<TColor>(kleur)));
  setPalette(p);
  setAutoFillBackground(true);
}

void TVynSubFormVenster::VervangCodesInControls() { vyn::VervangCodesInControls(this); }

void TVynSubFormVenster::ZetControlsAlleenLezen(bool aan) { vyn::ZetAlleenLezen(this, aan); }

void TVynSubFormVenster::SetFocus() {
  setFocus(Qt::OtherFocusReason);
  // Pending events are processed first, so focusWidget reflects the setFocus call just made.
  QCoreApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  // Focus already on a bound control inside this form is left where it is.
  if (focus && (focus == this || isAncestorOf(focus)) && vormdetail::DataControlVan(focus, this)) return;
  // No control of the form has the focus: the first bound one that can take it
  // gets it, else the focus sink (what VM_ZETFOCUS does with an empty target).
  ZetFocusDoel(nullptr);
  IDataControl* doel = Bindingen().EersteFocusControl();
  IDataControl* kan = nullptr;
  if (doel && KanFocusKrijgen(doel, kan)) {
    ZetDummyEnabled(false);
    // A grid starts at its first cell, (0, 0).
    if (IKolomGridControl* grid = doel->AlsGrid()) grid->GaNaarCel(0, 0);
    ZetFocusDoel(doel);
    if (KanFocusGeven()) doel->ZetFocus();
  } else {
    ZetDummyEnabled(true);
    if (KanFocusGeven()) FocusOpDummy();
  }
}

bool TVynSubFormVenster::KeyPreview(QKeyEvent* e) {
  return ToetsNeer(e->key(), e->modifiers(), e->isAutoRepeat());
}

bool TVynSubFormVenster::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    const auto mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    // Ctrl+Tab and Ctrl+Shift+Tab, without Alt. Accepting the ShortcutOverride makes Qt deliver
    // the key as a key press; that press is then handed to ToetsNeer and consumed here, so it
    // never reaches Qt's own Tab handling.
    if (tab && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
      if (e->type() == QEvent::ShortcutOverride) {
        // Ours, not a shortcut's: the key press follows.
        e->accept();
        return true;
      }
      VangAf([&] { ToetsNeer(k->key(), k->modifiers(), k->isAutoRepeat()); });
      return true;
    }
  }
  return TVynFormQt<QWidget, TVynSubForm>::event(e);
}

void TVynSubFormVenster::DoApplicationActivate() {
  // Each stage catches its own exception, so a failure in one does not skip the stages after it.
  const auto stap = [](const char* naam, const auto& doe) {
    try {
      doe();
    } catch (const std::exception& e) {
      ToonFout(std::string("Fout in DoApplicationActivate - ") + naam + ": \r\n" + e.what(), 0);
    }
  };
  try {
    // hoofd is null when this form is its own top-level window.
    QWidget* hoofd = window() != this ? window() : nullptr;
    TVynHoofdForm* hf = HoofdFormVan(this);
    stap("show form", [&] {
      if ((hoofd && !hoofd->isVisible()) || !isVisible()) {
        if (hoofd) hoofd->show();
        show();
        QCoreApplication::processEvents();
      }
    });
    stap("restore", [&] {
      if (hoofd && hoofd->isMinimized()) {
        hoofd->showNormal();
        QCoreApplication::processEvents();
      }
    });
    TZwakkeRef<IDataControl> actief;
    Integer kolom = 0;
    Integer rij = 0;
    stap("initzelfstandig", [&] {
      TPaginaNavigatie* nav = HoofdForm();
      TVynForm* kern = nav ? nav->HoofdFormKern() : nullptr;
      const bool hoofdIsHuidig = kern && InvoerStaat().HuidigForm == static_cast<IBerichtOntvanger*>(kern);
      // Only when the main form is the current input form and no dialog is active. Otherwise
      // nothing is rebuilt and actief stays empty, so the Setfocus stage does nothing.
      if (!hoofdIsHuidig || (hf && hf->ActieveDialoog)) return;
      IDataControl* control = ActiefControl();
      actief = control;
      if (control && control->AlsGrid()) {
        if (auto* grid = dynamic_cast<TGridKern*>(control)) {
          // The position is kept relative to the fixed rows and columns. With Col 3 and one fixed
          // column, kolom is 2, which is the coordinate GaNaarCel later receives.
          kolom = grid->Col() - grid->FixedCols();
          rij = grid->Row() - grid->FixedRows();
        }
      }
      Opbouwen();
    });
    stap("Setfocus", [&] {
      QCoreApplication::processEvents();
      IDataControl* control = actief.Get();
      IDataControl* kan = nullptr;
      if (control && KanFocusKrijgen(control, kan)) {
        if (IKolomGridControl* grid = control->AlsGrid()) grid->GaNaarCel(kolom, rij);
        control->ZetFocus();
      }
    });
  } catch (const std::exception& e) {
    ToonFout(std::string("Fout in DoApplicationActivate: \r\n") + e.what(), 0);
  }
}

void TVynSubFormVenster::DrukFormAf() {
  TPaginaNavigatie* nav = HoofdForm();
  if (nav) nav->ZetWachtCursor(true);
  // Terug resets the wait cursor on every way out, including the early return and the throws
  // below.
  struct Terug {
    TPaginaNavigatie* nav;
    ~Terug() {
      if (nav) nav->ZetWachtCursor(false);
    }
  } terug{nav};
  if (!MeldAlsGeenPrinter()) return;
  const QImage beeld = grab().toImage();
  if (beeld.isNull() || beeld.width() <= 0 || beeld.height() <= 0) throw EVynFouten("Fout bij Afdrukken");
  auto dienst = HuidigePrinterDienst();
  if (!dienst) throw EVynFouten("Fout bij Afdrukken");
  QPaintDevice& apparaat = dienst->Apparaat();
  QPainter painter;
  if (!painter.begin(&apparaat)) throw EVynFouten("Fout bij Afdrukken");
  // The image fills at most 80% of the page, in whichever direction is tighter, keeping its aspect
  // ratio. For a 4000x6000 page and an 800x600 image, the factors are 8 and 4, so f is 4 and the
  // image is drawn at 3200x2400.
  const double f = std::min(apparaat.height() * 0.8 / beeld.height(), apparaat.width() * 0.8 / beeld.width());
  const QRect vlak(0, 0, static_cast<int>(std::lround(beeld.width() * f)),
                   static_cast<int>(std::lround(beeld.height() * f)));
  painter.drawImage(vlak, beeld);
  painter.end();
}

// ---------------------------------------------------------------- tab set

TTabSetAdapter::TTabSetAdapter(TNbTabset* tabset, TPaginaNavigatie& navigatie) : ts_(tabset), nav_(navigatie) {
  if (!tabset) return;
  // HuidigeSubForm is passed as it is, also when it is null.
  tabset->OnChange = [this](int, bool& mag) { mag = MagTabWisselen(nav_.HuidigeSubForm); };
  tabset->OnClick = [this] {
    // A click without a current sub-form is ignored. Errors are shown to the user and are not
    // passed back into the tab set.
    if (!nav_.HuidigeSubForm) return;
    try {
      GaNaarTabPagina(*nav_.HuidigeSubForm);
    } catch (const std::exception& e) {
      ToonFout(e.what());
    }
  };
}

TTabSetAdapter::~TTabSetAdapter() {
  // The tab set may outlive the adapter: its clicks reach no navigation then.
  if (ts_) {
    ts_->OnChange = nullptr;
    ts_->OnClick = nullptr;
  }
}

std::vector<std::string> TTabSetAdapter::Tabs() const {
  return ts_ ? ts_->Tabs().Regels() : std::vector<std::string>{};
}

void TTabSetAdapter::ZetTabs(const std::vector<std::string>& tabs) {
  if (!ts_) return;
  ts_->SetTabActive(tabs);
  ts_->SetTabs(tabs);
}

int TTabSetAdapter::TabIndex() const { return ts_ ? ts_->TabIndex() : -1; }

void TTabSetAdapter::ZetTabIndex(int index) {
  // Indexes from -1 to Count-1 are passed on; any others are ignored.
  if (ts_ && index >= -1 && index < ts_->Tabs().Count()) ts_->SetTabIndex(index);
}

// isHidden reflects only the tab set's own flag, so this is true even while an ancestor is hidden.
bool TTabSetAdapter::Zichtbaar() const { return ts_ && !ts_->isHidden(); }

void TTabSetAdapter::ZetZichtbaar(bool aan) {
  if (ts_) ts_->setVisible(aan);
}

void TTabSetAdapter::ZetHint(const std::string& hint) {
  if (ts_) ts_->setToolTip(cp::naarQString(hint));
}

void TTabSetAdapter::Herteken() {
  if (ts_) ts_->update();
}

// ---------------------------------------------------------------- tree

void TBoomAdapter::ZetAltijdZichtbaar(TVynTreeNode* knoop) {
  // A null node is ignored.
  if (knoop) TVynTreeViewBasis::DataVan(knoop).AlwaysShown = true;
}

void TBoomAdapter::ZetBreedte(int breedte) {
  // A fixed width sets both the minimum and the maximum; 0 or a negative width becomes 1.
  boom_->setFixedWidth(std::max(1, breedte));
}

}  // namespace vyn
