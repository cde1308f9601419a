/*
 * Lists the topics for the page key in PaginaSleutel, taken from each almanac in
 * TVynAlmanak::Almanakken that names the almanac's current program, and opens the chosen one
 * through that almanac's ToonOnderwerp. TVynAlmanak::ToonAlmanak makes the dialog once, fills in
 * Almanak and PaginaSleutel, and then has it activated. Showing runs DoShow and then FormShow,
 * which adapts the controls to the almanac's flags and refills the list through VulLijst only when
 * the page or program changed. After each fill, rijen_ and the list widget's rows match index for
 * index, and lbVkaClick, ZetKnoppen, Kleur and bbVkaOkClick all read the current row through
 * rijen_.
 */
#include "tools/services/almanac_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "tools/controls/buttons.h"
#include "tools/controls/list_box.h"
#include "tools/controls/message_layer.h"
#include "tools/forms/dialog_form.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

QString Q(const std::string& t) { return cp::naarQString(t); }

// The sorted list compares without regard to case.
int Vergelijk(const std::string& a, const std::string& b) {
  // Both sides are upper-cased with cp::hoofdletters first, so "abc" against "ABD" compares "ABC"
  // with "ABD" and gives -1.
  const std::string x = cp::hoofdletters(a), y = cp::hoofdletters(b);
  return x < y ? -1 : (x == y ? 0 : 1);
}

// TColor holds red in the lowest byte, then green, then blue: 0x00FF8000 gives red 0x00, green
// 0x80 and blue 0xFF.
QColor KleurVan(TColor c) {
  const auto u = static_cast<std::uint32_t>(c);
  return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

}  // namespace

// Builds the controls and their tab order, then connects them; every handler except that of
// Sluiten runs inside VangAf.
TAlmanakSelectDlg::TAlmanakSelectDlg(QWidget* eigenaar) : TVynDlgForm(eigenaar) {
  setWindowTitle("Relevante onderwerpen in Brevito Almanak");
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(240, 240, 224));
  setPalette(p);

  cbAlles = new QCheckBox("Alles tonen", this);
  cbAlles->setToolTip("Toon alle verwijzingen naar de almanak(ken)");
  cbKleuren = new QCheckBox("Kleuren", this);
  cbKleuren->setToolTip("Geef iedere almanak een andere kleur");
  lbVka = new TVynListBox(this);
  lbVka->setObjectName("lbVka");
  // The filter lets eventFilter check the Tonen button again when the list loses focus.
  lbVka->installEventFilter(this);
  QPalette lp = lbVka->palette();
  lp.setColor(QPalette::Highlight, QColor(0, 0, 128));
  lp.setColor(QPalette::HighlightedText, Qt::white);
  lbVka->setPalette(lp);
  lbAlmanakName = new QLabel("In Brevito ...", this);
  lbAlmanakName->setAttribute(Qt::WA_Hover);
  // Filtered so that eventFilter can underline the name while the pointer is over it.
  lbAlmanakName->installEventFilter(this);
  bbVkaOk = new TVynSpeedButton(this);
  bbVkaOk->setText("&Tonen");
  bbVkaOk->setFocusPolicy(Qt::StrongFocus);
  // Stays disabled until ZetKnoppen finds a selected row.
  bbVkaOk->setEnabled(false);
  cbOpCdRom = new QCheckBox("op cd-rom", this);
  bbTerug = new QPushButton("Sluiten", this);
  // Enter belongs to the list and "&Tonen"; Escape closes.
  bbTerug->setAutoDefault(false);

  auto* boven = new QHBoxLayout;
  boven->addWidget(cbAlles);
  boven->addWidget(cbKleuren);
  boven->addStretch(1);
  auto* onder = new QHBoxLayout;
  onder->addWidget(lbAlmanakName, 1);
  onder->addWidget(bbVkaOk);
  onder->addWidget(cbOpCdRom);
  onder->addWidget(bbTerug);
  auto* laag = new QVBoxLayout(this);
  laag->addLayout(boven);
  laag->addWidget(lbVka, 1);
  laag->addLayout(onder);
  setTabOrder(cbAlles, cbKleuren);
  setTabOrder(cbKleuren, lbVka);
  setTabOrder(lbVka, bbVkaOk);
  setTabOrder(bbVkaOk, cbOpCdRom);
  setTabOrder(cbOpCdRom, bbTerug);

  connect(cbAlles, &QCheckBox::clicked, this, [this] { VangAf([&] { cbAllesClick(); }); });
  connect(cbKleuren, &QCheckBox::clicked, this, [this] { VangAf([&] { cbKleurenClick(); }); });
  // Only checks the buttons again; the cd-rom choice is read when a topic is opened.
  connect(cbOpCdRom, &QCheckBox::clicked, this, [this] { VangAf([&] { ZetKnoppen(); }); });
  connect(lbVka, &QListWidget::currentRowChanged, this, [this] { VangAf([&] { lbVkaClick(); }); });
  connect(lbVka, &TVynListBox::DblClick, this, [this] { VangAf([&] { bbVkaOkClick(); }); });
  connect(bbVkaOk, &QToolButton::clicked, this, [this] { VangAf([&] { bbVkaOkClick(); }); });
  connect(bbTerug, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  resize(463, 242);
}

// Shows the topic's full title, not the cut one kept in the row, with a nonblank subtitle in
// parentheses: title "Auto" and subtitle "zakelijk" give "Auto (zakelijk)".
std::string TAlmanakSelectDlg::RijTekst(const TDispInfo& rij) const {
  std::string t = rij.Onderwerp->Titel;
  if (!Trim(rij.Onderwerp->Subtitel).empty()) t += " (" + rij.Onderwerp->Subtitel + ")";
  return t;
}

// Everything is cleared first, so each early return leaves an empty list and label; false means
// there is no almanac, or no page key while not showing all.
bool TAlmanakSelectDlg::VulLijst() {
  const std::string pagina = NaarKleineLetters(Trim(PaginaSleutel));
  lbAlmanakName->clear();
  lbVka->clear();
  rijen_.clear();
  sorteer_.clear();
  meerdere_ = false;
  if (!Almanak) return false;
  // A page key of "*" shows all, just like the "Alles tonen" box.
  const bool alles = cbAlles->isChecked() || pagina == "*";
  if (!alles && pagina.empty()) return false;
  const std::string& programma = Almanak->ProgrammaSleutel();
  auto zoek = [this](const std::string& sorteer) {
    for (const std::string& s : sorteer_)
      if (Vergelijk(s, sorteer) == 0) return true;
    return false;
  };
  TVKLInfo* eerste = nullptr;
  for (auto& [naam, info] : Almanak->Almanakken) {
    // Only almanacs that list the current program take part; the program's position in
    // ProgrammaSleutels picks the column in each topic's Sleutels.
    const auto p = std::find(info->ProgrammaSleutels.begin(), info->ProgrammaSleutels.end(), programma);
    if (p == info->ProgrammaSleutels.end()) continue;
    const auto kolom = static_cast<std::size_t>(p - info->ProgrammaSleutels.begin());
    for (const TVklRecord& o : info->Onderwerpen) {
      if (Trim(o.Titel).empty()) continue;
      // A topic with fewer keys than the column number counts as having an empty key.
      const std::string sleutel = kolom < o.Sleutels.size() ? o.Sleutels[kolom] : std::string();
      // Showing all takes each topic with a nonblank key in this column; otherwise the trimmed key
      // must equal the page key, ignoring case.
      if (alles ? Trim(sleutel).empty() : NaarKleineLetters(Trim(sleutel)) != pagina) continue;
      std::string titel = o.Titel;
      // With MaxLength 10, a 14-character title keeps its first 10 characters and gets "..."
      // appended; a MaxLength of 0 or less cuts nothing.
      if (Almanak->MaxLength > 0 && static_cast<int>(titel.size()) > Almanak->MaxLength)
        titel = titel.substr(0, static_cast<std::size_t>(Almanak->MaxLength)) + "...";
      // When showing all, a title is also dropped when an earlier row's title plus subtitle
      // already equals it, as for a row without a subtitle.
      if (alles && zoek(titel)) continue;
      const std::string sorteer = titel + o.Subtitel;
      // A topic whose title plus subtitle matches an earlier row, ignoring case, is dropped, even
      // when it comes from another almanac.
      if (zoek(sorteer)) continue;
      // In sorted position.
      std::size_t i = 0;
      while (i < sorteer_.size() && Vergelijk(sorteer_[i], sorteer) < 0) ++i;
      // Both vectors get the new entry at the same index, which keeps rijen_ sorted and matched to
      // sorteer_.
      sorteer_.insert(sorteer_.begin() + static_cast<std::ptrdiff_t>(i), sorteer);
      rijen_.insert(rijen_.begin() + static_cast<std::ptrdiff_t>(i), TDispInfo{Trim(titel), info.get(), &o});
      // meerdere_ becomes true once a row comes from an almanac other than the one of the first
      // row.
      if (eerste && eerste != info.get()) meerdere_ = true;
      if (!eerste) eerste = info.get();
    }
  }
  // Added in rijen_ order, so list row i shows rijen_[i].
  for (const TDispInfo& rij : rijen_) lbVka->addItem(Q(RijTekst(rij)));
  Kleur();
  if (!rijen_.empty()) {
    // The first row is selected so that the label and the Tonen button follow it at once.
    lbVka->setCurrentRow(0);
    lbVkaClick();
  }
  return true;
}

void TAlmanakSelectDlg::Kleur() {
  // Bounded by both counts, so if the list and rijen_ differ in length, neither is indexed past
  // its end.
  for (int i = 0; i < lbVka->count() && i < static_cast<int>(rijen_.size()); ++i) {
    QListWidgetItem* item = lbVka->item(i);
    if (cbKleuren->isChecked()) {
      item->setBackground(KleurVan(rijen_[static_cast<std::size_t>(i)].Almanak->Kleur));
      // Black text keeps rows readable on the almanac colours; switching colours off resets both
      // roles to the palette's defaults.
      item->setForeground(Qt::black);
    } else {
      item->setData(Qt::BackgroundRole, QVariant());
      item->setData(Qt::ForegroundRole, QVariant());
    }
  }
}

void TAlmanakSelectDlg::ZetKnoppen() {
  // Enabled exactly when a topic is selected, so that it can be opened.
  const int rij = lbVka->currentRow();
  // The current row alone is not enough, because a list can keep a current item that is not
  // selected.
  bbVkaOk->setEnabled(rij >= 0 && rij < static_cast<int>(rijen_.size()) && lbVka->currentItem() &&
                      lbVka->currentItem()->isSelected());
}

void TAlmanakSelectDlg::DoShow() {
  TVynDlgForm::DoShow();
  FormShow();
}

void TAlmanakSelectDlg::FormShow() {
  // Each showing starts without "Alles tonen".
  cbAlles->setChecked(false);
  if (!Almanak) return;
  // Each box hidden here is also unchecked, so that it cannot affect VulLijst or Kleur.
  if (!Almanak->OfferColor) {
    cbKleuren->setVisible(false);
    cbKleuren->setChecked(false);
  }
  if (!Almanak->CanShowAll) {
    cbAlles->setVisible(false);
    cbAlles->setChecked(false);
  }
  const bool pdf = Almanak->PdfScan();
  cbOpCdRom->setEnabled(pdf);
  if (!pdf) cbOpCdRom->setChecked(false);
  lbAlmanakName->setVisible(Almanak->ShowName);
  if (Almanak->Almanakken.size() < 2) cbKleuren->setVisible(false);
  // Refilling only when the page or program changed keeps the list and its selection when the
  // dialog is shown again for the same page.
  if (PaginaSleutel != vorigePagina_ || Almanak->ProgrammaSleutel() != vorigProgramma_) {
    vorigePagina_ = PaginaSleutel;
    vorigProgramma_ = Almanak->ProgrammaSleutel();
    VulLijst();
  }
  ZetKnoppen();
}

void TAlmanakSelectDlg::hideEvent(QHideEvent* e) {
  TVynDlgForm::hideEvent(e);
  // The almanac hears of each hiding, including the one in bbVkaOkClick just before a topic opens.
  if (Almanak && Almanak->onHideDialog) VangAf([&] { Almanak->onHideDialog(); });
}

void TAlmanakSelectDlg::cbAllesClick() {
  VulLijst();
  ZetKnoppen();
}

void TAlmanakSelectDlg::cbKleurenClick() { Kleur(); }

void TAlmanakSelectDlg::lbVkaClick() {
  const int rij = lbVka->currentRow();
  if (rij >= 0 && rij < static_cast<int>(rijen_.size()))
    lbAlmanakName->setText(Q("In " + rijen_[static_cast<std::size_t>(rij)].Almanak->Weergavenaam));
  else
    lbAlmanakName->clear();
  ZetKnoppen();
}

void TAlmanakSelectDlg::bbVkaOkClick() {
  const int rij = lbVka->currentRow();
  // The guard also covers the Enter key and double clicks, which arrive here without going through
  // the button.
  if (!bbVkaOk->isEnabled() || rij < 0 || rij >= static_cast<int>(rijen_.size())) return;
  // Copied, so the chosen topic stays the same whatever runs during hide() and processEvents().
  const TDispInfo gekozen = rijen_[static_cast<std::size_t>(rij)];
  hide();
  // Lets the hiding take effect before the topic is shown.
  QCoreApplication::processEvents();
  gekozen.Almanak->ToonOnderwerp(*gekozen.Onderwerp, cbOpCdRom->isChecked() ? 0 : 3);
  done(QDialog::Accepted);
}

bool TAlmanakSelectDlg::KeyPreview(QKeyEvent* e) {
  // Enter clicks "&Tonen" (the list turns it into its double click itself).
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier &&
      focusWidget() != lbVka) {
    // Both press and release are consumed, but only the release opens, so one keystroke opens
    // once.
    if (e->type() == QEvent::KeyRelease) VangAf([&] { bbVkaOkClick(); });
    return true;
  }
  return TVynDlgForm::KeyPreview(e);
}

bool TAlmanakSelectDlg::eventFilter(QObject* o, QEvent* e) {
  // Losing focus can leave a current row without a selection, so the button is checked again.
  if (o == lbVka && e->type() == QEvent::FocusOut) VangAf([&] { ZetKnoppen(); });
  if (o == lbAlmanakName && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
    QFont f = lbAlmanakName->font();
    f.setUnderline(e->type() == QEvent::Enter);
    lbAlmanakName->setFont(f);
  }
  return TVynDlgForm::eventFilter(o, e);
}

// The almanac's side of its topic dialog lives with the dialog, so that the
// almanac itself needs nothing of it.
TAlmanakSelectDlg* TVynAlmanak::Dialoog() const { return static_cast<TAlmanakSelectDlg*>(dialoog_.data()); }

void TVynAlmanak::ToonAlmanak() {
  // Without a dialog head or main window, nothing opens.
  TVynDialoogHoofd* hoofd = DialoogHoofdVan(eigenaar_);
  if (!hoofd || !hoofd->HoofdVenster()) return;
  // The dialog is made and created only once, parented to the main window, and kept in dialoog_
  // for later calls.
  if (!dialoog_) {
    dialoog_ = new TAlmanakSelectDlg(hoofd->HoofdVenster());
    Dialoog()->Create();
  }
  TAlmanakSelectDlg* dialoog = Dialoog();
  // A visible dialog keeps its almanac and page, so a second call just returns.
  if (dialoog->isVisible()) return;
  dialoog->Almanak = this;
  // The topic of this almanac's own window, whatever another window showed since.
  const TInvoerStaat* staat = InvoerStaatVan(eigenaar_);
  dialoog->PaginaSleutel = staat ? staat->NaslagOnderwerp : std::string();
  // Lets the activating code read dialoog_ and replace it, with maak making a new dialog when one
  // is needed.
  TVynDialoogHoofd::TVariabele variabele{[this]() -> TVynDlgForm* { return dialoog_.data(); },
                                          [this](TVynDlgForm* d) { dialoog_ = d; }};
  auto maak = [](QWidget* eigenaar) -> TVynDlgForm* { return new TAlmanakSelectDlg(eigenaar); };
  // A dialog that is open opens it as its child; the topic dialog itself never is its own opener.
  TVynDlgForm* actief = hoofd->ActieveDialoog.data();
  if (actief && actief != dialoog_.data() && actief->isVisible())
    actief->ActiveerdialoogMetParameter(variabele, maak, nullptr, false);
  else
    hoofd->ActiveerdialoogMetParameter(variabele, maak, nullptr, false);
}

}  // namespace vyn
