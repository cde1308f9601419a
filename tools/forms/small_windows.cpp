/*
 * Small windows used throughout the program: a results viewer, two choice dialogs, a progress
 * window and a debug window. ToonResultaten cleans and splits the lines, measures the widest line
 * and the line count in the viewer's fixed-pitch font, and centres a TfrmResults of that size on
 * the owner's monitor. MaakKeuze fills a TfrmMaakKeuze with radio buttons and returns the index
 * chosen; TdlgComboKeuze copies its Keuzes list into a combo box before reading a choice back.
 * TVoortgang creates its progress window on the first Open and keeps the last bar state, so a
 * hidden window reopens where it stood. Sluit deletes the window.
 */
#include "tools/forms/small_windows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cassert>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/print_strings.h"
#include "tools/core/errors.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"

namespace vyn {

using namespace vyn::literals;

namespace {

// Converts from the program's code page to QString.
QString Q(const std::string& s) { return cp::naarQString(s); }

// A text to read through in a window: far beyond any read-me.
constexpr std::size_t MaxTekstBestand = std::size_t{64} << 20;

// Uses the screen under the centre of w's frame, then the primary screen, then a 1024x768
// rectangle when no screen is found.
QRect MonitorBij(QWidget* w) {
  QScreen* s = nullptr;
  if (w) s = QGuiApplication::screenAt(w->frameGeometry().center());
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

// Splits on CR only, so LF stays inside the lines. There is always at least one part: "a\rb\r"
// gives {"a", "b", ""}.
std::vector<std::string> SplitsCR(const std::string& tekst) {
  std::vector<std::string> uit;
  std::string regel;
  for (char c : tekst) {
    if (c == '\r') {
      uit.push_back(regel);
      regel.clear();
    } else {
      regel += c;
    }
  }
  uit.push_back(regel);
  return uit;
}

}  // namespace

// --- Results ---

std::vector<std::string> ResultaatRegels(const std::vector<std::string>& regels, const std::string& extra1,
                                         const std::string& extra2) {
  std::vector<std::string> uit;
  // The extra lines come first, and empty ones are skipped.
  if (!extra1.empty()) uit.push_back(extra1);
  if (!extra2.empty()) uit.push_back(extra2);
  for (const std::string& r : regels) {
    std::string schoon;
    for (char c : r)
      if (static_cast<unsigned char>(c) >= 32 || c == '\r') schoon += c;
    for (std::string& deel : SplitsCR(schoon)) uit.push_back(std::move(deel));
  }
  return uit;
}

// Centres a size that fits with 80 pixels to spare. Otherwise the window starts 80 in and takes
// the rest of the width, or starts 40 down and takes the height less 80. Example on 1920 wide: a
// width of 600 gives left 660; a width of 1900 gives left 80 and width 1840.
QRect ResultaatVensterPlaats(int breedte, int hoogte, const QRect& m) {
  QRect r;
  if (breedte < m.width() - 80) {
    r.setLeft(m.left() + (m.width() - breedte) / 2);
    r.setWidth(breedte);
  } else {
    r.setLeft(m.left() + 80);
    r.setWidth(m.width() - 80);
  }
  if (hoogte < m.height() - 80) {
    r.setTop(m.top() + (m.height() - hoogte) / 2);
    r.setHeight(hoogte);
  } else {
    r.setTop(m.top() + 40);
    r.setHeight(m.height() - 80);
  }
  return r;
}

TfrmResults::TfrmResults(QWidget* ouder) : QDialog(ouder) {
  setObjectName("frmResults");
  setWindowTitle("Resultaten ");
  // No minimize button; maximize and close are offered.
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setMinimumSize(400, 200);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  mResults = new QPlainTextEdit(this);
  mResults->setObjectName("mResults");
  mResults->setReadOnly(true);
  // No wrapping, so lines in columns stay on one row each.
  mResults->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Lists in columns (the waiting list's overview, reports) line up only in a fixed-pitch font.
  QFont vast("Courier New");
  vast.setStyleHint(QFont::TypeWriter);
  vast.setFixedPitch(true);
  mResults->setFont(vast);
  // Always on, which is why ToonResultaten adds the bar's width.
  mResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette p = mResults->palette();
  p.setColor(QPalette::Base, QColor(0xFF, 0xFB, 0xF0));  // cream
  mResults->setPalette(p);
  lay->addWidget(mResults, 1);
  pOnder = new QWidget(this);
  pOnder->setObjectName("pOnder");
  auto* knoppen = new QHBoxLayout(pOnder);
  bOk = new QPushButton("Ok", pOnder);
  bAfdrukken = new QPushButton("Afdrukken", pOnder);
  bKopieren = new QPushButton(Q("Kopiëren naar klembord"_w), pOnder);
  knoppen->addWidget(bOk);
  knoppen->addWidget(bAfdrukken);
  knoppen->addWidget(bKopieren);
  knoppen->addStretch(1);
  lay->addWidget(pOnder);
  // Ok is the default, so Enter closes the window.
  bOk->setDefault(true);
  connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(bAfdrukken, &QPushButton::clicked, this, &TfrmResults::Afdrukken);
  connect(bKopieren, &QPushButton::clicked, this, &TfrmResults::Kopieren);
}

void TfrmResults::ZetRegels(const std::vector<std::string>& regels) {
  QStringList l;
  for (const std::string& r : regels) l << Q(r);
  // Joined with LF; Regels splits on LF again.
  mResults->setPlainText(l.join('\n'));
}

std::vector<std::string> TfrmResults::Regels() const {
  std::vector<std::string> uit;
  // Gives the lines as shown, which is what Afdrukken prints.
  for (const QString& r : mResults->toPlainText().split('\n')) uit.push_back(cp::vanQString(r));
  return uit;
}

void TfrmResults::Afdrukken() { PrintStrings(Regels()); }

void TfrmResults::Kopieren() {
  // The clipboard gets CRLF line ends, and only when a clipboard is current; the message is shown
  // either way.
  if (auto kb = KlembordDienst().Huidig()) kb->ZetTekst(cp::vanQString(mResults->toPlainText().replace('\n', "\r\n")));
  ToonMelding("De gehele tekst is gekopieerd naar het klembord. U kunt deze tekst \r\n"
              "plakken in een e-mail of ander tekstdocument (sneltoets: Ctrl+V)",
              TMsgDlgType::mtInformation, mbOK);
}

void ToonResultaten(QWidget* eigenaar, const std::vector<std::string>& regels, const std::string& titel,
                    const std::string& extra1, const std::string& extra2) {
  // The dialog is placed against the owner's top-level window.
  if (eigenaar) eigenaar = eigenaar->window();
  TfrmResults frm(eigenaar);
  frm.setWindowTitle(Q(titel));
  std::vector<std::string> getoond = ResultaatRegels(regels, extra1, extra2);
  frm.ZetRegels(getoond);
  QFontMetrics fm(frm.mResults->font());
  int breedst = 0;
  for (const std::string& r : getoond) breedst = std::max(breedst, fm.horizontalAdvance(Q(r)));
  const int balk = frm.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Two frame widths plus two document margins, one of each on both sides.
  const int rand = 2 * frm.mResults->frameWidth() + 2 * static_cast<int>(frm.mResults->document()->documentMargin());
  // The scroll bar extent is added to both sizes: the vertical bar is always shown, and a
  // horizontal one may appear.
  int breedte = rand + balk + breedst + 3;
  // The height also counts the button panel and one line spacing for each line shown.
  int hoogte = rand + balk + frm.pOnder->sizeHint().height() + fm.lineSpacing() * static_cast<int>(getoond.size()) + 3;
  // The 400x200 minimum applies when there are few or short lines.
  breedte = std::max(breedte, frm.minimumWidth());
  hoogte = std::max(hoogte, frm.minimumHeight());
  QRect plek = ResultaatVensterPlaats(breedte, hoogte, MonitorBij(eigenaar));
  frm.setGeometry(plek);
  QRect desktop = MonitorBij(eigenaar);
  // Capped at the monitor size, so maximizing never goes beyond it.
  frm.setMaximumSize(desktop.size());
  ToonModaal(frm);
}

void ToonLijst(QWidget* eigenaar, const std::vector<std::string>& regels, const std::string& titel) {
  ToonResultaten(eigenaar, regels, titel, "", "");
}

void ToonTekstBestand(QWidget* eigenaar, const std::string& bestand, const std::string& titel) {
  std::string alles;
  // A nonzero return is a system error code; files over MaxTekstBestand are not shown.
  if (const int fout = platform::LeesGewoonBestand(platform::SysteemPad(bestand), MaxTekstBestand, alles)) {
    ToonMelding("Fout bij lezen " + bestand + ": " + platform::SysteemFoutTekst(fout), TMsgDlgType::mtError, mbOK);
    return;
  }
  std::vector<std::string> regels;
  std::string regel;
  // Splits on LF and drops a trailing CR. A last line is added only when it is non-empty, so
  // "a\r\nb\n" gives {"a", "b"}.
  for (char c : alles) {
    if (c == '\n') {
      if (!regel.empty() && regel.back() == '\r') regel.pop_back();
      regels.push_back(regel);
      regel.clear();
    } else {
      regel += c;
    }
  }
  if (!regel.empty()) regels.push_back(regel);
  ToonLijst(eigenaar, regels, titel);
}

// --- Choice ---

TfrmMaakKeuze::TfrmMaakKeuze(QWidget* ouder) : QDialog(ouder) {
  setObjectName("frmMaakKeuze");
  setWindowTitle("Maak keuze");
  // A title bar without a close button: the dialog ends through Ok or Annuleren.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* lay = new QVBoxLayout(this);
  QFont f = font();
  f.setPointSize(9);
  Toelichting = new QLabel(this);
  Toelichting->setFont(f);
  lay->addWidget(Toelichting);
  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioGroup1->setFont(f);
  // The group box's layout, which ZetItems reaches through layout().
  new QVBoxLayout(RadioGroup1);
  Knoppen = new QButtonGroup(this);
  lay->addWidget(RadioGroup1, 1);
  auto* rij = new QHBoxLayout;
  bOk = new QPushButton("Ok", this);
  bAnnuleren = new QPushButton("Annuleren", this);
  // Ok is enabled by the first click on an option.
  bOk->setEnabled(false);
  bOk->setDefault(true);
  rij->addStretch(1);
  rij->addWidget(bOk);
  rij->addWidget(bAnnuleren);
  lay->addLayout(rij);
  connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(bAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
  connect(Knoppen, &QButtonGroup::idClicked, this, [this](int) { bOk->setEnabled(true); });
}

void TfrmMaakKeuze::ZetItems(const std::vector<std::string>& items) {
  // The old buttons are deleted, which also removes them from the group; button ids are the items'
  // positions.
  for (QAbstractButton* b : Knoppen->buttons()) delete b;
  int i = 0;
  for (const std::string& t : items) {
    auto* r = new QRadioButton(Q(t), RadioGroup1);
    RadioGroup1->layout()->addWidget(r);
    Knoppen->addButton(r, i++);
  }
}

int TfrmMaakKeuze::ItemIndex() const { return Knoppen->checkedId(); }

void TfrmMaakKeuze::ZetItemIndex(int index) {
  if (QAbstractButton* b = Knoppen->button(index)) {
    b->setChecked(true);
  } else if (QAbstractButton* aan = Knoppen->checkedButton()) {
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted for a
    // moment; an index with no button thus leaves nothing checked.
    Knoppen->setExclusive(false);
    aan->setChecked(false);
    Knoppen->setExclusive(true);
  }
}

int MaakKeuze(const std::string& toelichting, const std::string& titel, std::vector<std::string>& items,
              bool moetKiezen, int standaard, std::string& gekozen) {
  // The active window, if any, is the parent.
  TfrmMaakKeuze dlg(qobject_cast<QWidget*>(QApplication::activeWindow()));
  if (toelichting.empty()) {
    dlg.Toelichting->hide();
  } else {
    QStringList regels;
    for (const std::string& r : SplitsCR(toelichting)) regels << Q(r);
    dlg.Toelichting->setText(regels.join('\n'));
  }
  // Empty items are replaced in the caller's vector, so `gekozen` and the caller see the
  // placeholder.
  for (std::string& item : items)
    if (item.empty()) item = "(niet gekozen)";
  dlg.RadioGroup1->setTitle(Q(titel));
  dlg.ZetItems(items);
  if (moetKiezen) {
    // With a forced choice, Annuleren is hidden and the default, or else the first item, is
    // checked.
    dlg.bAnnuleren->hide();
    dlg.ZetItemIndex(standaard < 0 ? 0 : standaard);
  } else {
    dlg.ZetItemIndex(standaard);
  }
  dlg.adjustSize();
  int uitslag = ToonModaal(dlg);
  // With a forced choice the checked index is returned even when the dialog is rejected, for
  // example by Escape; it is -1 when nothing is checked.
  if (uitslag == QDialog::Accepted || moetKiezen) {
    int index = dlg.ItemIndex();
    // `gekozen` is changed only for a valid index.
    if (index >= 0 && index < static_cast<int>(items.size())) gekozen = items[static_cast<std::size_t>(index)];
    return index;
  }
  return -1;
}

int MaakKeuzeUitTekst(const std::string& toelichting, const std::string& titel, const std::string& items,
                      bool moetKiezen) {
  // Items are separated by CR; no item is checked at first, since the default passed is -1.
  std::vector<std::string> lijst = SplitsCR(items);
  std::string gekozen;
  return MaakKeuze(toelichting, titel, lijst, moetKiezen, -1, gekozen);
}

// --- Pick from a list ---

TdlgComboKeuze::TdlgComboKeuze(QWidget* ouder) : QDialog(ouder) {
  setObjectName("dlgComboKeuze");
  Keuzes.SetCaseSensitive(false);
  auto* lay = new QVBoxLayout(this);
  eeToelichting = new QLabel(this);
  LTitel = new QLabel(this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(false);
  lay->addWidget(eeToelichting);
  lay->addWidget(LTitel);
  lay->addWidget(ComboBox1);
  auto* rij = new QHBoxLayout;
  bOk = new QPushButton("OK", this);
  bAnnuleren = new QPushButton("Annuleren", this);
  bOk->setDefault(true);
  rij->addStretch(1);
  rij->addWidget(bOk);
  rij->addWidget(bAnnuleren);
  lay->addLayout(rij);
  connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(bAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgComboKeuze::ZetTitel(const std::string& tekst) { LTitel->setText(Q(tekst)); }

void TdlgComboKeuze::ZetToelichting(const std::string& tekst) {
  QStringList regels;
  for (const std::string& r : SplitsCR(tekst)) regels << Q(r);
  eeToelichting->setText(regels.join('\n'));
  adjustSize();
}

void TdlgComboKeuze::UpdateItems() {
  ComboBox1->clear();
  for (Integer i = 0; i < Keuzes.Count(); ++i) ComboBox1->addItem(Q(Keuzes[i]));
  // Marks the list as copied; GeefKeuze throws until this has happened.
  gekopieerd_ = true;
}

void TdlgComboKeuze::ZetKeuze(const std::string& tekst) {
  UpdateItems();
  int gevonden = -1;
  // Compares in upper case and takes the first match; with no match the index stays -1 and no item
  // is current.
  for (Integer i = 0; i < Keuzes.Count() && gevonden < 0; ++i)
    if (cp::hoofdletters(Keuzes[i]) == cp::hoofdletters(tekst)) gevonden = i;
  ComboBox1->setCurrentIndex(gevonden);
}

void TdlgComboKeuze::GeefKeuze(std::string& tekst) const {
  if (!gekopieerd_) throw EVynFouten("UpdateItems niet uitgevooerd");
  int i = ComboBox1->currentIndex();
  // Without a current item, `tekst` is left unchanged.
  if (i >= 0 && i < Keuzes.Count()) tekst = Keuzes[i];
}

void TdlgComboKeuze::showEvent(QShowEvent* e) {
  // When the caller has not filled the combo box through UpdateItems, showing the dialog does it.
  if (!gekopieerd_) {
    // The caller fills Keuzes, never the list itself.
    assert(ComboBox1->count() == 0 && "Combobox1.items niet gebruiken!");
    UpdateItems();
  }
  QDialog::showEvent(e);
}

int TdlgComboKeuze::ShowModal() { return ToonModaal(*this); }

// --- Progress ---

void TVoortgangBalk::Init(int maximum) {
  // Kept within 1..65534: Init(0) gives 1 and Init(100000) gives 65534.
  max_ = std::clamp(maximum, 1, 65534);
  pos_ = 0;
}

void TVoortgangBalk::Zet(int positie) {
  // 0 means one step on; any other value is absolute. Example: at 5, Zet(0) gives 6, and Zet(-3)
  // gives 0.
  int nieuw = positie == 0 ? pos_ + 1 : positie;
  pos_ = std::clamp(nieuw, 0, max_);
}

TfrmShowVoortGang::TfrmShowVoortGang(QWidget* ouder) : QDialog(ouder) {
  setObjectName("frmShowVoortGang");
  // Frameless and kept on top of other windows.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  auto* lay = new QVBoxLayout(this);
  LMelding = new QLabel(this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  bStop = new QPushButton("Stop", this);
  bStop->hide();
  lay->addWidget(LMelding);
  lay->addWidget(ProgressBar1);
  lay->addWidget(bStop, 0, Qt::AlignHCenter);
}

void TfrmShowVoortGang::ToonBalk() {
  ProgressBar1->setRange(0, Balk.Maximum());
  ProgressBar1->setValue(Balk.Positie());
}

void TVoortgang::Open(const TVoortgangBalk* balk) {
  if (!venster_) {
    // Created once, under the owner's top-level window. With delete-on-close off, only Sluit
    // destroys it.
    venster_ = new TfrmShowVoortGang(eigenaar_ ? eigenaar_->window() : nullptr);
    venster_->setAttribute(Qt::WA_DeleteOnClose, false);
    // The Stop button only sets a flag.
    QObject::connect(venster_->bStop, &QPushButton::clicked, [this] { gestopt_ = true; });
  }
  TfrmShowVoortGang& v = *venster_;
  v.Balk.Init(maximum_);
  // A given bar state replaces the fresh one, so a window reopened by Zet resumes where it stood.
  if (balk) v.Balk = *balk;
  v.ToonBalk();
  v.LMelding->setText(Q(tekst_));
  v.bStop->setVisible(stop_);
  v.adjustSize();
  // At least 224 pixels wide, and wide enough for the message plus 24.
  v.resize(std::max(224, v.LMelding->sizeHint().width() + 24), v.height());
  // Centred over the parent window.
  if (QWidget* o = v.parentWidget()) v.move(o->geometry().center() - v.rect().center());
  v.show();
  // Lets the window paint before the long work goes on.
  QCoreApplication::processEvents();
}

void TVoortgang::Init(const std::string& tekst, int maximum, bool stopKnop) {
  SluitBezigMelding();
  QCoreApplication::processEvents();
  gestopt_ = false;
  // No window is opened while a modal widget is active.
  if (QApplication::activeModalWidget()) {
    DebugMelding("InitVoortgang: Modallevel > 0, Progressbar not assigned");
    return;
  }
  tekst_ = tekst;
  maximum_ = maximum;
  stop_ = stopKnop;
  Open(nullptr);
}

void TVoortgang::Zet(int positie) {
  try {
    // Re-opened as it was last opened; the asked position is shown.
    if (!venster_ || !venster_->isVisible()) Open(&laatste_);
    venster_->Balk.Zet(positie);
    // The state is kept for a later reopen.
    laatste_ = venster_->Balk;
    venster_->ToonBalk();
    QCoreApplication::processEvents();
  } catch (const std::exception& e) {
    ErrorMessage(e.what(), TMsgDlgType::mtError, mbOK, 0, 0);
    Sluit();
  }
}

void TVoortgang::Sluit() {
  if (!venster_) return;
  venster_->hide();
  QCoreApplication::processEvents();
  // The QPointer becomes null, so the next Open creates a new window.
  delete venster_.data();
}

void SluitBezigMelding() {
  // Nothing in this program opens a busy message.
}

// --- Debug ---

void ToonDebug(QWidget* form) {
  // One debug window for the whole program, created again if it has been destroyed.
  static QPointer<QDialog> venster;
  static QPlainTextEdit* memo = nullptr;
  if (!venster) {
    venster = new QDialog(form);
    venster->setObjectName("DebugDlg");
    venster->setWindowTitle("Debug");
    venster->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    memo = new QPlainTextEdit(venster);
    memo->setObjectName("Memo");
    memo->setReadOnly(true);
    auto* lay = new QVBoxLayout(venster);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(memo);
    venster->move(0, 0);
  }
  memo->clear();
  // Keeps its width but is set back to 60 high on every call.
  venster->resize(venster->width(), 60);
  venster->show();
  // The focus goes back to the form that asked.
  if (form) form->activateWindow();
}

}  // namespace vyn
