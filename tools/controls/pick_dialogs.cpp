/*
 * Two pickers. The country dialog asks the installed loader for a list, makes one radio button per
 * country inside a scrolling group box, places them column by column, and drops columns until
 * every name fits the dialog's width. A typed letter jumps to a country, and one button swaps
 * between the full list and the dialog's own list. The date picker wraps a month calendar with an
 * Ok/Cancel panel and takes over Enter, Escape, the page keys and the arrows. KiesDatum turns a
 * text into a date, runs the picker modally and writes the chosen date back as DDMMYYYY text.
 */
#include "tools/controls/pick_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/codepage.h"
#include "tools/controls/buttons.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/labels.h"
#include "tools/controls/panel.h"
#include "tools/controls/toolkit_services.h"
#include "tools/core/clock.h"
#include "tools/core/errors.h"
#include "tools/text/dates.h"
#include "tools/text/strings.h"

namespace vyn {

// ---- country dialog ----

TLandenLader& LandenLijstLader() {
  // One loader for every dialog, held in a function-local static; it stays empty until the program
  // assigns it, and LaadLijst then loads nothing.
  static TLandenLader lader;
  return lader;
}

TLandMaat BerekenLandMaat(int items, int kolommen, std::uint8_t soort, int werkBreedte, int werkHoogte,
                          int ontwerpWijdte) {
  TLandMaat m;
  // Integer division: 40 items in 4 columns give 10 rows, so h is 240 and the wanted height 376;
  // on a work area 300 high the cap is 230, so the height becomes 230 and the vertical bar is
  // needed. Zero or fewer columns count every item as a row.
  const int rijen = kolommen > 0 ? items / kolommen : items;
  const int h = rijen * 24;
  m.Hoogte = std::min(h + 136, werkHoogte - 70);
  m.VerticaleBalk = werkHoogte - 70 < h + 136;
  // Only the full list (kind 1) takes the work area's width, up to 1200; other kinds keep the
  // design width.
  m.Breedte = soort == 1 ? std::min(1200, werkBreedte) : ontwerpWijdte;
  return m;
}

namespace {

// Wider than this a name goes on two lines: one long name would otherwise
// widen its whole column.
constexpr int kLangeNaam = 160;

// The name broken at the space that leaves the shorter longest line.
QString OpRegels(const QString& naam, const QFontMetrics& fm) {
  // Names at or below the limit stay on one line.
  if (fm.horizontalAdvance(naam) <= kLangeNaam) return naam;
  int beste = -1, breedste = 0;
  // Tries every space; for each, the wider of the two halves counts, and the space with the
  // narrowest such width wins (the first one on a tie).
  for (int i = naam.indexOf(' '); i >= 0; i = naam.indexOf(' ', i + 1)) {
    const int w = std::max(fm.horizontalAdvance(naam.left(i)), fm.horizontalAdvance(naam.mid(i + 1)));
    if (beste < 0 || w < breedste) {
      beste = i;
      breedste = w;
    }
  }
  // A long name without a space stays whole.
  if (beste < 0) return naam;
  QString t = naam;
  t[beste] = '\n';
  return t;
}

}  // namespace

TdlgLand::TdlgLand(QWidget* eigenaar) : QDialog(eigenaar) {
  setWindowTitle(QStringLiteral("Landcode invoegen"));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  setFont(f);
  // This is the design size; its width is kept as OntwerpWijdte, the width of every list but the
  // full one.
  resize(678, 136);
  OntwerpWijdte = width();

  rgLand = new QGroupBox(QStringLiteral("Selecteer het land"));
  rgLand->setObjectName("rgLand");
  rooster_ = new QGridLayout(rgLand);
  rooster_->setContentsMargins(8, 4, 8, 4);
  rooster_->setVerticalSpacing(0);
  groep_ = new QButtonGroup(this);
  groep_->setExclusive(true);

  Schuif = new QScrollArea(this);
  // The group box follows the scroll area's width while its height may exceed it, so only the
  // vertical bar ever scrolls.
  Schuif->setWidgetResizable(true);
  Schuif->setFrameShape(QFrame::NoFrame);
  Schuif->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Schuif->setWidget(rgLand);

  NewLabel1 = new TNewLabel("Zoek: 1e letter + Pijl omlaag", this);
  NewLabel1->setObjectName("NewLabel1");
  NewLabel1->SetLabelOpmaak(TLabelOpmaak::loKleineKop);
  bbOk = new TVynBitBtn(QStringLiteral("Ok"), this);
  bbOk->setObjectName("bbOk");
  bbOk->setDefault(true);
  bbCancel = new TVynBitBtn(QStringLiteral("Annuleren"), this);
  bbCancel->setObjectName("bbCancel");
  btnAlleLanden = new TVynButton(QStringLiteral("Alle landen"), this);
  btnAlleLanden->setObjectName("btnAlleLanden");
  btnAlleLanden->hide();
  connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnAlleLanden, &QPushButton::clicked, this, [this] { VangAf([this] { btnAlleLandenClick(); }); });

  auto* onder = new QHBoxLayout;
  onder->addWidget(NewLabel1);
  onder->addStretch();
  onder->addWidget(btnAlleLanden);
  onder->addWidget(bbOk);
  onder->addWidget(bbCancel);
  auto* hoofd = new QVBoxLayout(this);
  hoofd->setContentsMargins(6, 6, 6, 6);
  hoofd->addWidget(Schuif, 1);
  hoofd->addLayout(onder);

  // Ok and Cancel get the letter filter too, so a letter still jumps while one of them has the
  // focus.
  for (QWidget* w : {static_cast<QWidget*>(bbOk), static_cast<QWidget*>(bbCancel)}) w->installEventFilter(this);
}

void TdlgLand::SetColumns(int n) {
  kolommen_ = std::max(1, n);
  BouwKnoppen();
}

void TdlgLand::BouwKnoppen() {
  // Kept by row number and checked again once the new buttons stand; a number past the new list
  // leaves nothing checked.
  const int gekozen = ItemIndex();
  // Deleting a button also takes it out of the button group.
  for (QRadioButton* k : knoppen_) delete k;
  knoppen_.clear();
  const int n = static_cast<int>(Landen.size());
  const QFontMetrics fm(font());
  for (int i = 0; i < n; ++i) {
    const QString naam = cp::naarQString(SpatiesWegRechts(Landen[static_cast<std::size_t>(i)].Naam));
    auto* k = new QRadioButton(OpRegels(naam, fm), rgLand);
    k->setMinimumHeight(std::max(24, k->sizeHint().height()));
    k->installEventFilter(this);
    // The button's id is its row, so the group's checkedId is the row index.
    groep_->addButton(k, i);
    knoppen_.push_back(k);
  }
  PlaatsKnoppen(kolommen_);
  SetItemIndex(gekozen);
}

void TdlgLand::PlaatsKnoppen(int kolommen) {
  zichtbaar_ = std::max(1, kolommen);
  const int n = static_cast<int>(knoppen_.size());
  // Buttons per column, rounded up: 10 buttons in 4 columns give 3 per column, and button 7 lands
  // in row 1 of column 2, so the buttons fill each column top to bottom first.
  const int perKolom = std::max(1, (n + zichtbaar_ - 1) / zichtbaar_);
  // Every button leaves the grid before the new placement, so no cell keeps an old position.
  for (QRadioButton* k : knoppen_) rooster_->removeWidget(k);
  for (int i = 0; i < n; ++i) rooster_->addWidget(knoppen_[static_cast<std::size_t>(i)], i % perKolom, i / perKolom);
}

void TdlgLand::LaadLijst(std::uint8_t soort) {
  const TLandenLader& lader = LandenLijstLader();
  // Without a loader nothing changes, not even LijstSoort.
  if (!lader) return;
  LijstSoort = soort;
  Landen.clear();
  lader(Landen, soort);
  if (soort == 1) kolommen_ = 10;  // the full list always stands in ten columns
  BouwKnoppen();
  // A freshly loaded list starts with nothing checked.
  SetItemIndex(-1);
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  // Without any screen, a 1024 by 768 work area is assumed.
  const QRect werk = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
  PasMaatAan(werk.width(), werk.height());
}

void TdlgLand::PasMaatAan(int werkBreedte, int werkHoogte) {
  // The most columns up to the asked ones in which every name stands whole:
  // a cut-off name could not be told from another.
  const int n = static_cast<int>(Landen.size());
  const QMargins rand = layout()->contentsMargins();
  const int balk = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Schuif);
  TLandMaat m;
  // Starts at the asked column count and drops one at a time, asking BerekenLandMaat again each
  // time, since fewer columns mean more rows; if none fits, one column is used with the size
  // worked out for it.
  for (int kolommen = kolommen_; kolommen >= 1; --kolommen) {
    PlaatsKnoppen(kolommen);
    m = BerekenLandMaat(n, kolommen, LijstSoort, werkBreedte, werkHoogte, OntwerpWijdte);
    // Room for the scroll bar also when the rows seem to fit: a name on two lines makes its row higher.
    if (rgLand->minimumSizeHint().width() <= m.Breedte - rand.left() - rand.right() - balk) break;
  }
  // The bar is forced on when the rows outgrow the capped height; otherwise Qt shows it only as
  // needed.
  Schuif->setVerticalScrollBarPolicy(m.VerticaleBalk ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  // The size is the window's with its border (known once it is shown).
  const QSize kader = frameGeometry().size() - size();
  // Subtracting the frame makes the outer window, not the client area, match the computed size.
  resize(m.Breedte - kader.width(), m.Hoogte - kader.height());
}

// Qt answers -1 when no button is checked.
int TdlgLand::ItemIndex() const { return groep_->checkedId(); }

void TdlgLand::SetItemIndex(int i) {
  if (i >= 0 && i < static_cast<int>(knoppen_.size())) {
    knoppen_[static_cast<std::size_t>(i)]->setChecked(true);
    Schuif->ensureWidgetVisible(knoppen_[static_cast<std::size_t>(i)]);
    return;
  }
  if (QAbstractButton* k = groep_->checkedButton()) {
    // An exclusive group keeps its checked button checked, so exclusivity is lifted just long
    // enough to uncheck it.
    groep_->setExclusive(false);
    k->setChecked(false);
    groep_->setExclusive(true);
  }
}

QRadioButton* TdlgLand::Knop(int i) const {
  // Null for a row outside the list.
  return i >= 0 && i < static_cast<int>(knoppen_.size()) ? knoppen_[static_cast<std::size_t>(i)] : nullptr;
}

void TdlgLand::ZetCode(const std::string& code) { SetItemIndex(LandRijVoorCode(Landen, code)); }

void TdlgLand::ZetNaam(const std::string& naam) { SetItemIndex(LandRijVoorNaam(Landen, naam)); }

std::string TdlgLand::GeefCode() const {
  // LijstSoort stays 0 until a list is loaded; GeefNaam has no such check and answers "" then.
  if (LijstSoort == 0) throw EVynFouten("Landenlijst niet geset");
  const int i = ItemIndex();
  return i >= 0 && i < static_cast<int>(Landen.size()) ? Landen[static_cast<std::size_t>(i)].Code : std::string();
}

std::string TdlgLand::GeefNaam() const {
  const int i = ItemIndex();
  return i >= 0 && i < static_cast<int>(Landen.size()) ? Landen[static_cast<std::size_t>(i)].Naam : std::string();
}

void TdlgLand::btnAlleLandenClick() {
  // Saved before the reload, since LaadLijst clears the selection and rows differ between lists;
  // ZetNaam finds the country again by its name.
  GekozenNaam = GeefNaam();
  if (LijstSoort == 1) {
    kolommen_ = 4;
    btnAlleLanden->setText(QStringLiteral("Alle landen"));
    // Back from the full list to the kind the dialog was shown with.
    LaadLijst(EigenLijstSoort);
  } else {
    kolommen_ = 8;
    btnAlleLanden->setText(QStringLiteral("Terug"));
    // For the full list, LaadLijst itself sets ten columns.
    LaadLijst(1);
  }
  ZetNaam(GekozenNaam);
}

void TdlgLand::LetterToets(int key) {
  // Qt's key codes for A to Z follow the letters in order, so each key maps to its upper-case
  // letter. A letter with no country leaves the selection as it is.
  const int rij = LandRijVoorLetter(Landen, static_cast<char>('A' + (key - Qt::Key_A)));
  if (rij < 0) return;
  SetItemIndex(rij);
  knoppen_[static_cast<std::size_t>(rij)]->setFocus(Qt::ShortcutFocusReason);
}

bool TdlgLand::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // The key is not consumed: the filter still hands it on.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) VangAf([&] { LetterToets(key); });
  }
  return QDialog::eventFilter(o, e);
}

void TdlgLand::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog shown with the treaty list (kind 4) takes that as its own list, the one
  // btnAlleLandenClick returns to.
  if (LijstSoort == 4) EigenLijstSoort = 4;
  if (QScreen* s = screen()) {
    // Sized before it had a border: the border stays on the work area too.
    const QRect werk = s->availableGeometry();
    const QSize kader = frameGeometry().size() - size();
    // Clamped to the work area less the frame, then centred on it.
    resize(std::min(width(), werk.width() - kader.width()), std::min(height(), werk.height() - kader.height()));
    move(werk.center() - rect().center());
  }
}

// ---- date picker ----

int MaandStap(int maand, int dag, bool vooruit) {
  // February counts 28 days here, in every year.
  static constexpr int L[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  maand = std::clamp(maand, 1, 12);
  if (vooruit) {
    const int volgende = L[maand == 12 ? 1 : maand + 1];
    // Forward: the current month's length, unless the next month is shorter than the day. Month 1
    // day 15 steps 31 days, to day 15 of month 2; month 1 day 31 steps 28 days, to the last day of
    // month 2 in a year of 365 days.
    return volgende < dag ? volgende : L[maand];
  }
  const int vorige = L[maand == 1 ? 12 : maand - 1];
  // Back: the previous month's length, or the day itself when that is larger. Month 3 day 15 steps
  // back 28 days, to day 15 of month 2; month 3 day 31 steps back 31 days, to the last day of
  // month 2 in a year of 365 days.
  return dag > vorige ? dag : vorige;
}

namespace {

// Day 0 of TDateTime; the whole part of a TDateTime counts days from here.
const QDate kNulDatum(1899, 12, 30);

// The fraction (the time of day) is dropped; floor rounds a negative value down to the day before.
QDate NaarQDate(TDateTime d) { return kNulDatum.addDays(static_cast<qint64>(std::floor(d))); }
TDateTime VanQDate(const QDate& d) { return static_cast<TDateTime>(kNulDatum.daysTo(d)); }

}  // namespace

TdlgKiesDatum::TdlgKiesDatum(QWidget* eigenaar) : QDialog(eigenaar) {
  setWindowTitle(QStringLiteral("Kies datum"));
  // A tool window with a title bar but none of the window buttons.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(11);
  // The owner's window font replaces the default, so the picker matches the window it opens from.
  if (QWidget* hoofd = eigenaar ? eigenaar->window() : nullptr) f = hoofd->font();
  setFont(f);

  MonthCalendar1 = new QCalendarWidget(this);
  MonthCalendar1->setObjectName("MonthCalendar1");
  MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  MonthCalendar1->setFocusPolicy(Qt::StrongFocus);
  MonthCalendar1->setFont(f);
  VynPanel1 = new TVynPanel(this);
  VynPanel1->setObjectName("VynPanel1");
  VynPanel1->setFixedHeight(41);
  sbOk = new TVynSpeedButton(VynPanel1);
  sbOk->setObjectName("sbOk");
  sbOk->setText(QStringLiteral("Ok"));
  sbCancel = new TVynSpeedButton(VynPanel1);
  sbCancel->setObjectName("sbCancel");
  sbCancel->setText(QStringLiteral("Annuleren"));
  QFont vet = f;
  vet.setBold(true);
  // Both buttons are bold and 27 high, with a standard icon beside the text; Ok is 52 wide,
  // Annuleren 88.
  for (auto [knop, breedte, icoon] : {std::tuple{sbOk, 52, QStyle::SP_DialogApplyButton},
                                      std::tuple{sbCancel, 88, QStyle::SP_DialogCancelButton}}) {
    knop->setFont(vet);
    knop->setFixedSize(breedte, 27);
    knop->setIcon(style()->standardIcon(icoon));
    knop->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  connect(sbOk, &QToolButton::clicked, this, &QDialog::accept);
  connect(sbCancel, &QToolButton::clicked, this, &QDialog::reject);
  auto* knoppen = new QHBoxLayout(VynPanel1);
  knoppen->addStretch();
  knoppen->addWidget(sbOk);
  knoppen->addWidget(sbCancel);
  knoppen->addStretch();
  auto* hoofd = new QVBoxLayout(this);
  hoofd->setContentsMargins(0, 0, 0, 0);
  hoofd->setSpacing(0);
  hoofd->addWidget(MonthCalendar1, 1);
  hoofd->addWidget(VynPanel1);

  MonthCalendar1->installEventFilter(this);
  // The calendar's keys arrive at its inner child widgets, so each child that exists now gets the
  // filter as well.
  for (QWidget* w : MonthCalendar1->findChildren<QWidget*>()) w->installEventFilter(this);
  MonthCalendar1->adjustSize();
  const QSize kal = MonthCalendar1->sizeHint();
  // The calendar's natural size plus the 41-pixel button panel.
  resize(kal.width(), kal.height() + 41);
}

TDateTime TdlgKiesDatum::Datum() const { return VanQDate(MonthCalendar1->selectedDate()); }

void TdlgKiesDatum::ZetDatum(TDateTime datum) { MonthCalendar1->setSelectedDate(NaarQDate(datum)); }

void TdlgKiesDatum::Stap(int dagen) { MonthCalendar1->setSelectedDate(MonthCalendar1->selectedDate().addDays(dagen)); }

bool TdlgKiesDatum::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return QDialog::eventFilter(o, e);
  const auto* k = static_cast<QKeyEvent*>(e);
  // For the keys below, press and release are both consumed, so the calendar sees neither half.
  const bool druk = e->type() == QEvent::KeyPress;
  const QDate d = MonthCalendar1->selectedDate();
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter and Escape act on the press.
      if (druk) accept();
      return true;
    case Qt::Key_Escape:
      if (druk) reject();
      return true;
    case Qt::Key_PageUp:
      // The page keys step a whole month as MaandStap counts it, keeping the day where the target
      // month allows.
      if (druk) Stap(-MaandStap(d.month(), d.day(), false));
      return true;
    case Qt::Key_PageDown:
      if (druk) Stap(MaandStap(d.month(), d.day(), true));
      return true;
    // The arrows step once, on release; their presses are kept from the calendar.
    case Qt::Key_Left:
      if (!druk) Stap(-1);
      return true;
    case Qt::Key_Up:
      if (!druk) Stap(-7);
      return true;
    case Qt::Key_Right:
      if (!druk) Stap(1);
      return true;
    case Qt::Key_Down:
      if (!druk) Stap(7);
      return true;
    default: return QDialog::eventFilter(o, e);
  }
}

void TdlgKiesDatum::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred over the owner's window; without an owner the platform's placement stays.
  if (QWidget* p = parentWidget()) move(p->window()->geometry().center() - rect().center());
  // The focus goes to the calendar, so its keys reach the filter at once.
  MonthCalendar1->setFocus();
}

bool KiesDatum(std::string& tekst, Integer maxLengte, QWidget* eigenaar) {
  // Parsed with an empty format; a text that is no date throws here, before any dialog.
  const TDateTime datum = TekstNaarDatumTijd(tekst, "");
  // The owner's top window, else the active window, becomes the parent that showEvent centres on.
  TdlgKiesDatum dlg(eigenaar ? eigenaar->window() : QApplication::activeWindow());
  dlg.ZetDatum(datum);
  if (ToonModaal(dlg) != QDialog::Accepted) return false;
  std::string s = DatumTijdTekst("DDMMYYYY", dlg.Datum());
  // A negative maxLengte leaves the eight characters whole.
  if (maxLengte >= 0 && static_cast<Integer>(s.size()) > maxLengte) s.resize(static_cast<std::size_t>(maxLengte));
  tekst = s;
  return true;
}

}  // namespace vyn
