/*
 * Shows one almanac PDF with its outline, search, zoom, back-and-forward history, copying and
 * printing. ToonOnderwerp looks up the code's title and data file in the reference INI and stores
 * them with the destination. A hidden dialog then loads them in showEvent, while a visible one
 * loads them at once through LaadDocument. LaadDocument reads the file through TVynScrambler,
 * hands the bytes to TPdfViewer, rebuilds the outline tree and jumps to the destination. The
 * viewer's PaginaGewijzigd signal updates the status bar, the search state and the history list
 * that the two history buttons walk.
 */
#include "tools/services/pdf_reader.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/screen_print.h"
#include "tools/files/ini_file.h"
#include "tools/paint/screen.h"
#include "tools/services/pdf_viewer.h"
#include "tools/services/scrambler.h"
#include "tools/settings/message_box.h"
#include "tools/settings/settings.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

QString Q(const std::string& t) { return cp::naarQString(t); }

// False for an empty path; otherwise the path is converted to UTF-8 and must name a regular file.
bool Bestaat(const std::string& pad) { return !pad.empty() && platform::IsGewoonBestand(cp::naarUtf8(pad)); }

// Red sits in the lowest byte of TColor, then green, then blue.
QColor KleurVan(TColor c) {
  const auto u = static_cast<std::uint32_t>(c);
  return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

// wissel makes the button checkable, and strong focus lets Tab reach it.
QToolButton* Knop(QWidget* ouder, const QString& hint, const QString& tekst, bool wissel = false) {
  auto* k = new QToolButton(ouder);
  k->setToolTip(hint);
  k->setText(tekst);
  k->setCheckable(wissel);
  k->setAutoRaise(true);
  k->setFocusPolicy(Qt::StrongFocus);
  return k;
}

}  // namespace

TPDFReaderDlg::TPDFReaderDlg(QWidget* eigenaar) : QDialog(eigenaar) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
  setWindowTitle("Brevito Almanak");

  auto* boven = new QWidget(this);
  auto* bovenLaag = new QHBoxLayout(boven);
  bovenLaag->setContentsMargins(2, 2, 2, 2);
  bovenLaag->setSpacing(2);
  pButtons = new QWidget(boven);
  pButtons->setAutoFillBackground(true);
  auto* knoppen = new QHBoxLayout(pButtons);
  knoppen->setContentsMargins(0, 0, 0, 0);
  knoppen->setSpacing(1);
  bZoomMin = Knop(pButtons, "Uitzoomen", "-");
  bZoomNormal = Knop(pButtons, "Normaal", "100%");
  bZoomPlus = Knop(pButtons, "Inzoomen", "+");
  sbAfdrukken = Knop(pButtons, "Printen", "Printen");
  sbTextSelect = Knop(pButtons, "Teksten selecteren (Ctrl+T)", "Selecteren", true);
  sbScroll = Knop(pButtons, "Pagina scrollen (Ctrl+H)", "Scrollen", true);
  // The two tool buttons work as a pair: ZetScrollen and ZetSelecteren each check one and uncheck
  // the other.
  sbScroll->setChecked(true);
  sbBefore = Knop(pButtons, "Vorig scherm", "<");
  sbNext = Knop(pButtons, "Volgend scherm", ">");
  // Enabled only once the history has somewhere to go.
  sbBefore->setEnabled(false);
  sbNext->setEnabled(false);
  for (QToolButton* k : {bZoomMin, bZoomNormal, bZoomPlus, sbAfdrukken, sbTextSelect, sbScroll, sbBefore, sbNext})
    knoppen->addWidget(k);
  bovenLaag->addWidget(pButtons);
  Image1 = new QLabel(boven);
  // ZetTitel draws its gradient across exactly these 120 by 24 pixels.
  Image1->setFixedSize(120, 24);
  bovenLaag->addWidget(Image1);
  pTitle = new QLabel(boven);
  pTitle->setAutoFillBackground(true);
  QFont vet = pTitle->font();
  vet.setBold(true);
  vet.setPointSize(vet.pointSize() + 2);
  pTitle->setFont(vet);
  pTitle->setContentsMargins(8, 0, 8, 0);
  bovenLaag->addWidget(pTitle, 1);

  auto* links = new QWidget(this);
  auto* linksLaag = new QVBoxLayout(links);
  linksLaag->setContentsMargins(2, 2, 2, 2);
  gbZoeken = new QGroupBox("Zoeken", links);
  edZoeken = new QLineEdit(gbZoeken);
  edZoeken->installEventFilter(this);
  sbZoeken = Knop(gbZoeken, "Het volgende voorkomen van de tekst zoeken ", "Zoek");
  // Placed by hand: the field's width follows the button.
  edZoeken->move(8, 22);
  // Tall enough for the field and button that PasZoekveldAan places by hand.
  gbZoeken->setMinimumHeight(56);
  TreeView1 = new QTreeWidget(links);
  TreeView1->setHeaderHidden(true);
  TreeView1->setIndentation(19);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter passes page keys from the tree on to the viewer.
  TreeView1->installEventFilter(this);
  QFont boomFont = TreeView1->font();
  boomFont.setPointSize(8);
  TreeView1->setFont(boomFont);
  TreeMenu = new QMenu(this);
  GrotereLetter = TreeMenu->addAction("Grotere letter ");
  GrotereLetter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  KleinereLetter = TreeMenu->addAction("Kleinere letter");
  KleinereLetter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  linksLaag->addWidget(gbZoeken);
  linksLaag->addWidget(TreeView1, 1);

  Panel2 = new QWidget(this);
  auto* viewerLaag = new QVBoxLayout(Panel2);
  viewerLaag->setContentsMargins(0, 0, 0, 0);
  viewer_ = new TPdfViewer(Panel2);
  viewerLaag->addWidget(viewer_);
  ViewerMenu = new QMenu(this);
  KopieTeksten = ViewerMenu->addAction("Kopie teksten");
  KopieTeksten->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  PaginaScrollen = ViewerMenu->addAction("Pagina scrollen");
  PaginaScrollen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  TekstenSelecteren = ViewerMenu->addAction("Teksten selecteren");
  TekstenSelecteren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));

  Splitter1 = new QSplitter(this);
  Splitter1->addWidget(links);
  Splitter1->addWidget(Panel2);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({220, 580});

  StatusBar1 = new QStatusBar(this);
  // Paneel[0] shows the page count and Paneel[1] shows printing progress.
  for (int i = 0; i < 2; ++i) {
    Paneel[i] = new QLabel(StatusBar1);
    Paneel[i]->setMinimumWidth(i == 0 ? 100 : 50);
    StatusBar1->addWidget(Paneel[i]);
  }

  auto* laag = new QVBoxLayout(this);
  laag->setContentsMargins(0, 0, 0, 0);
  laag->setSpacing(0);
  laag->addWidget(boven);
  laag->addWidget(Splitter1, 1);
  laag->addWidget(StatusBar1);

  // The keys of the menus work in the whole window.
  for (QAction* a : {GrotereLetter, KleinereLetter, KopieTeksten, PaginaScrollen, TekstenSelecteren}) {
    // The actions are added to the dialog too, so their shortcuts work without a menu being open.
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
  }
  connect(bZoomMin, &QToolButton::clicked, this, [this] { ZoomMin(); });
  connect(bZoomNormal, &QToolButton::clicked, this, [this] { ZoomNormaal(); });
  connect(bZoomPlus, &QToolButton::clicked, this, [this] { ZoomPlus(); });
  connect(sbAfdrukken, &QToolButton::clicked, this, [this] { Afdrukken(); });
  connect(sbScroll, &QToolButton::clicked, this, [this] { ZetScrollen(); });
  connect(sbTextSelect, &QToolButton::clicked, this, [this] { ZetSelecteren(); });
  connect(PaginaScrollen, &QAction::triggered, this, [this] { ZetScrollen(); });
  connect(TekstenSelecteren, &QAction::triggered, this, [this] { ZetSelecteren(); });
  connect(KopieTeksten, &QAction::triggered, this, [this] { Kopieer(); });
  connect(sbBefore, &QToolButton::clicked, this, [this] { VorigScherm(); });
  connect(sbNext, &QToolButton::clicked, this, [this] { VolgendScherm(); });
  connect(sbZoeken, &QToolButton::clicked, this, [this] { Zoeken(); });
  connect(edZoeken, &QLineEdit::returnPressed, this, [this] { Zoeken(); });
  connect(GrotereLetter, &QAction::triggered, this, [this] { TreeFont(1); });
  connect(KleinereLetter, &QAction::triggered, this, [this] { TreeFont(-1); });
  connect(TreeView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { TreeMenu->exec(TreeView1->viewport()->mapToGlobal(p)); });
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { BoomKeuze(item); });
  connect(viewer_, &TPdfViewer::PaginaGewijzigd, this, [this] { PaginaGewijzigd(); });
  // A zoom change in the viewer switches the dialog back to the scroll tool.
  connect(viewer_, &TPdfViewer::ZoomGewijzigd, this, [this] { ZetScrollen(); });
  connect(viewer_, &TPdfViewer::PrintVoortgang, this, [this](int pagina, int aantal) {
    Paneel[1]->setText(QString::asprintf("Printing %d of %d", pagina, aantal));
  });
  connect(viewer_, &TPdfViewer::ToetsIngedrukt, this, [this](QChar c) {
    // Upper-cased, so "t" and "T" both select text.
    const QChar t = c.toUpper();
    if (t == 'T') ZetSelecteren();
    else if (t == 'Z') viewer_->SetViewerTool(TPdfViewer::ToolZoom);
    else if (t == 'G') viewer_->SetViewerTool(TPdfViewer::ToolGrijp);
  });
  // The viewer's own menu is not shown; the dialog's is.
  connect(viewer_, &TPdfViewer::ContextMenu, this, [this](const QPoint& p) { ViewerMenu->exec(p); });
  // Copying is offered only when a tool other than scrolling is active and some text is selected.
  connect(ViewerMenu, &QMenu::aboutToShow, this, [this] {
    KopieTeksten->setEnabled(viewer_->ViewerTool() != TPdfViewer::ToolScroll &&
                             !viewer_->GeselecteerdeTekst().isEmpty());
  });
  resize(900, 640);
}

TPDFReaderDlg::~TPDFReaderDlg() = default;

// --- The reference INI ---

std::string TPDFReaderDlg::ReferentieIniNaam() {
  // A set ReferentieIni decides alone; otherwise the general INI is used when it exists, and the
  // Windows INI when it does not.
  if (ReferentieIni) return ReferentieIni();
  const std::string algemeen = HaalAlgemeneIniNaam();
  return Bestaat(algemeen) ? algemeen : HaalWindowsIniNaam();
}

bool TPDFReaderDlg::PdfBeschikbaar(const std::string& code) {
  const std::string c = Trim(code);
  const std::string ini = ReferentieIniNaam();
  // False for a blank code or a missing INI; true only when the code's Databestand entry names an
  // existing file.
  if (c.empty() || !Bestaat(ini)) return false;
  TIniFile bestand(ini);
  return Bestaat(bestand.ReadString(c, "Databestand", ""));
}

bool TPDFReaderDlg::TitelKleur(const std::string& code, TColor& kleur) {
  // Matched ignoring case, in the order written, and the first match wins: "VPB2023" contains
  // "vpb" and gets RGB(166, 0, 166). Without a match, kleur is left as it was and false is
  // returned.
  const std::string c = NaarKleineLetters(code);
  auto heeft = [&c](const char* t) { return c.find(t) != std::string::npos; };
  if (heeft("eba") || heeft("eib")) kleur = RGB(215, 0, 0);
  else if (heeft("vpb")) kleur = RGB(166, 0, 166);
  else if (heeft("btw")) kleur = RGB(51, 51, 255);
  else if (heeft("esv")) kleur = RGB(204, 0, 102);
  else if (heeft("ers") || heeft("ese")) kleur = RGB(204, 0, 153);
  else if (heeft("epa")) kleur = RGB(255, 153, 0);
  else if (heeft("loon")) kleur = RGB(255, 51, 0);
  else return false;
  return true;
}

bool TPDFReaderDlg::ToonOnderwerp(const std::string& code, const std::string& bestemming) {
  // The code and destination are kept even when the INI is missing and false is returned.
  code_ = code;
  bestemming_ = bestemming;
  const std::string ini = ReferentieIniNaam();
  if (!Bestaat(ini)) return false;
  TIniFile bestand(ini);
  titel_ = bestand.ReadString(code, "Titel", "");
  databestand_ = bestand.ReadString(code, "Databestand", "");
  // A hidden dialog loads in showEvent once it is shown; a visible one loads here.
  if (isVisible()) {
    LaadDocument(databestand_, bestemming_);
  } else {
    show();
  }
  // Lets the show and the load take effect before the window is raised and activated.
  QCoreApplication::processEvents();
  raise();
  activateWindow();
  return true;
}

// --- Showing ---

void TPDFReaderDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Shows that come from the window system, such as restoring a minimized window, keep the zoom
  // and document; only shows started by the program reset them.
  if (e->spontaneous()) return;
  zoom_ = 100;
  viewer_->SetZoom(zoom_);
  ZetTitel();
  LaadDocument(databestand_, bestemming_);
  PasZoekveldAan();
}

void TPDFReaderDlg::ZetTitel() {
  TitelKleur(code_, titelKleur_);
  // A blank title falls back to "Brevito Almanak".
  const std::string titel = Trim(titel_).empty() ? std::string("Brevito Almanak") : titel_;
  pTitle->setText(Q(titel));
  setWindowTitle(Q(titel));
  const QColor doel = KleurVan(titelKleur_);
  QPalette p = pTitle->palette();
  p.setColor(QPalette::Window, doel);
  p.setColor(QPalette::WindowText, Qt::white);
  pTitle->setPalette(p);
  // From the button panel's colour to the title colour, column by column.
  const QColor van = pButtons->palette().color(QPalette::Window);
  const int b = Image1->width(), h = Image1->height();
  QImage verloop(b, h, QImage::Format_RGB32);
  // Each column x moves x/b of the way from the panel colour to the title colour: with b 120, a
  // panel red of 240 and a title red of 215, column 60 gets 240 + 60*(-25)/120 = 240 - 12 = 228,
  // because the integer division drops the half.
  for (int x = 0; x < b; ++x) {
    const QColor k(van.red() + x * (doel.red() - van.red()) / b, van.green() + x * (doel.green() - van.green()) / b,
                   van.blue() + x * (doel.blue() - van.blue()) / b);
    for (int y = 0; y < h; ++y) verloop.setPixel(x, y, k.rgb());
  }
  Image1->setPixmap(QPixmap::fromImage(verloop));
}

void TPDFReaderDlg::PasZoekveldAan() {
  // The button sits 8 pixels from the box's right edge and the field ends 8 pixels before it: a
  // box 200 wide and a button 40 wide put the button at x 152 and give a field 152 - 16 = 136
  // wide, from x 8 to 144; the width never drops below 20.
  sbZoeken->move(gbZoeken->width() - sbZoeken->sizeHint().width() - 8, 20);
  sbZoeken->resize(sbZoeken->sizeHint());
  edZoeken->resize(std::max(20, sbZoeken->x() - 2 * edZoeken->x()), edZoeken->sizeHint().height());
}

void TPDFReaderDlg::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  PasZoekveldAan();
}

bool TPDFReaderDlg::LaadDocument(const std::string& databestand, const std::string& bestemming) {
  // The same file is neither read nor loaded again; only the jump to the destination runs.
  if (databestand != geladen_) {
    const TUitkomstMet<std::string> gelezen = TVynScrambler::LeesBestand(databestand);
    if (!gelezen) {
      // A failed read shows its reason. If the viewer rejects the bytes, false is returned with no
      // message here, and geladen_ stays unchanged so the next call tries again.
      ToonMelding(gelezen.Reden(), TMsgDlgType::mtError, mbOK);
      return false;
    }
    const std::string& pdf = gelezen.Waarde();
    if (!viewer_->Laad(QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size())))) return false;
    BouwBoom();
    geladen_ = databestand;
    // A new document starts with an empty history.
    geschiedenis_.clear();
    geschiedenisIndex_ = -1;
    sbBefore->setEnabled(false);
    sbNext->setEnabled(false);
  }
  viewer_->GaNaarBestemming(QString::fromLatin1(bestemming.c_str()));
  return true;
}

void TPDFReaderDlg::BouwBoom() {
  // bouwt_ makes BoomKeuze ignore the current-item changes raised while the tree is cleared and
  // filled.
  bouwt_ = true;
  TreeView1->clear();
  titels_.clear();
  QTreeWidgetItem* ouder = nullptr;
  QTreeWidgetItem* laatste = nullptr;
  int vorigNiveau = 1;
  constexpr int NiveauRol = Qt::UserRole + 1;
  const auto& items = viewer_->Overzicht();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    // One level deeper makes the previous node the parent, and a jump of several levels still
    // nests only one deeper. Going back up walks to the ancestor one level above the item: levels
    // 1, 2, 3, 1 put the third item under the second, and the fourth walks from the level-2 parent
    // through level 1 to no parent, landing at the top.
    if (item.Niveau > vorigNiveau) {
      ouder = laatste;
    } else if (item.Niveau < vorigNiveau) {
      while (ouder && item.Niveau - 1 < ouder->data(0, NiveauRol).toInt()) ouder = ouder->parent();
    }
    QString tekst = item.Titel.trimmed();
    // Tabs and line breaks become spaces and an en dash becomes "-" in the shown text only;
    // titels_ keeps the title as the document gives it.
    tekst.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ').replace(QChar(0x2013), '-');
    auto* knoop = ouder ? new QTreeWidgetItem(ouder, {tekst}) : new QTreeWidgetItem(TreeView1, {tekst});
    // UserRole holds the item's index in the outline and in titels_, and NiveauRol holds its
    // level.
    knoop->setData(0, Qt::UserRole, static_cast<int>(i));
    knoop->setData(0, NiveauRol, item.Niveau);
    titels_.append(item.Titel);
    laatste = knoop;
    vorigNiveau = item.Niveau;
    // Keeps the window painting during a long outline while keeping clicks and keys away from the
    // half-built tree.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  bouwt_ = false;
}

void TPDFReaderDlg::BoomKeuze(QTreeWidgetItem* item) {
  if (bouwt_ || !item) return;
  // The node's stored index gives its title, and the viewer goes to the first outline item with
  // that title.
  const int index = item->data(0, Qt::UserRole).toInt();
  if (index < 0 || index >= titels_.size()) return;
  const QString titel = titels_[index];
  const auto& items = viewer_->Overzicht();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].Titel == titel) {
      viewer_->GaNaarOverzichtItem(static_cast<int>(i));
      return;
    }
  }
}

// --- Zoom, search, history ---

void TPDFReaderDlg::ZoomMin() {
  // Zoom moves in steps of 10 between 50 and 200 percent, starting from 100.
  if (zoom_ > 50) zoom_ -= 10;
  viewer_->SetZoom(zoom_);
}

void TPDFReaderDlg::ZoomNormaal() {
  zoom_ = 100;
  viewer_->SetZoom(zoom_);
}

void TPDFReaderDlg::ZoomPlus() {
  if (zoom_ < 200) zoom_ += 10;
  viewer_->SetZoom(zoom_);
}

void TPDFReaderDlg::Zoeken() {
  // The trimmed text is written back to the field, and a blank field searches for nothing.
  const QString tekst = edZoeken->text().trimmed();
  edZoeken->setText(tekst);
  if (tekst.isEmpty()) return;
  // zoekt_ tells PaginaGewijzigd that the page change comes from searching, so laatsteZoek_
  // survives it.
  zoekt_ = true;
  {
    const TZandloper zandloper;
    // The same text again finds the next occurrence; a new text starts from the first.
    if (tekst != laatsteZoek_) {
      laatsteZoek_ = tekst;
      viewer_->ZoekEerste(tekst);
    } else {
      viewer_->ZoekVolgende();
    }
  }
  zoekt_ = false;
}

void TPDFReaderDlg::PaginaGewijzigd() {
  // Any page change outside a search forgets the last search, so the next search starts again from
  // the first occurrence.
  if (!zoekt_) laatsteZoek_.clear();
  Paneel[0]->setText(QString("Pagina %1 van %2").arg(viewer_->CurrentPage()).arg(viewer_->AantalPaginas()));
  const int laatste = static_cast<int>(geschiedenis_.size()) - 1;
  // Pages reached by walking the history are not recorded again; only the buttons follow the
  // position.
  if (navigeert_) {
    sbBefore->setEnabled(geschiedenisIndex_ > 0);
    sbNext->setEnabled(geschiedenisIndex_ < laatste);
    return;
  }
  sbNext->setEnabled(false);
  sbBefore->setEnabled(!geschiedenis_.empty());
  const int pagina = viewer_->CurrentPage();
  // A page other than the last entry drops everything after the current position and is appended:
  // history 1, 5, 9 at position 1, followed by a jump to 12, gives 1, 5, 12 at position 2.
  if (geschiedenis_.empty() || geschiedenis_.back() != pagina) {
    geschiedenis_.resize(static_cast<std::size_t>(geschiedenisIndex_ + 1));
    geschiedenis_.push_back(pagina);
    geschiedenisIndex_ = static_cast<int>(geschiedenis_.size()) - 1;
  }
}

void TPDFReaderDlg::GaNaarGeschiedenis(int index) {
  if (geschiedenis_.empty()) return;
  // The index is clamped, so stepping past either end stays on the first or last entry.
  geschiedenisIndex_ = std::clamp(index, 0, static_cast<int>(geschiedenis_.size()) - 1);
  // navigeert_ stops the PaginaGewijzigd raised by this page change from recording the page.
  navigeert_ = true;
  viewer_->SetCurrentPage(geschiedenis_[static_cast<std::size_t>(geschiedenisIndex_)]);
  navigeert_ = false;
  sbBefore->setEnabled(geschiedenisIndex_ > 0);
  sbNext->setEnabled(geschiedenisIndex_ < static_cast<int>(geschiedenis_.size()) - 1);
}

void TPDFReaderDlg::VorigScherm() { GaNaarGeschiedenis(geschiedenisIndex_ - 1); }

void TPDFReaderDlg::VolgendScherm() { GaNaarGeschiedenis(geschiedenisIndex_ + 1); }

// --- Tools, font, copy, print ---

void TPDFReaderDlg::ZetScrollen() {
  sbScroll->setChecked(true);
  sbTextSelect->setChecked(false);
  viewer_->SetViewerTool(TPdfViewer::ToolScroll);
}

void TPDFReaderDlg::ZetSelecteren() {
  sbTextSelect->setChecked(true);
  sbScroll->setChecked(false);
  viewer_->SetViewerTool(TPdfViewer::ToolTekstSelectie);
}

void TPDFReaderDlg::TreeFont(int stap) {
  QFont f = TreeView1->font();
  const int grootte = f.pointSize();
  // The tree's text ranges from 8 to 20 points: growing stops at 20 and shrinking stops at 8.
  if (stap > 0 && grootte < 20) f.setPointSize(grootte + 1);
  if (stap < 0 && grootte >= 9) f.setPointSize(grootte - 1);
  TreeView1->setFont(f);
}

void TPDFReaderDlg::Kopieer() {
  const std::string tekst = cp::vanQString(viewer_->GeselecteerdeTekst());
  if (tekst.empty()) return;
  // The last four characters of a code longer than four, such as "2023" from "vpb2023", go into
  // the notice line.
  const std::string jaar = code_.size() > 4 ? code_.substr(code_.size() - 4) : std::string();
  // The copied text gets a blank line and then a notice line with the year, when there is one,
  // followed by RechthebbendeNaam.
  std::string regel = tekst + "\r\n\r\n" + "\xA9" + " ";
  if (!jaar.empty()) regel += jaar + " ";
  regel += RechthebbendeNaam;
  // Nothing is copied when the clipboard service has no current clipboard.
  if (auto k = KlembordDienst().Huidig()) k->ZetTekst(regel);
}

void TPDFReaderDlg::Afdrukken() {
  // Stops when MeldAlsGeenPrinter returns false or when there is no printer service.
  if (!MeldAlsGeenPrinter()) return;
  auto printer = HuidigePrinterDienst();
  if (!printer) return;
  viewer_->Print(printer->Apparaat());
}

bool TPDFReaderDlg::eventFilter(QObject* o, QEvent* e) {
  // Page keys from the search field or the tree, and Up and Down from the search field, go to the
  // viewer and are consumed; the tree keeps its arrow keys for itself.
  if (e->type() == QEvent::KeyPress && (o == edZoeken || o == TreeView1)) {
    const int toets = static_cast<QKeyEvent*>(e)->key();
    const bool door = toets == Qt::Key_PageUp || toets == Qt::Key_PageDown ||
                      (o == edZoeken && (toets == Qt::Key_Up || toets == Qt::Key_Down));
    if (door) {
      if (toets == Qt::Key_PageUp || toets == Qt::Key_PageDown) {
        viewer_->VolgendeStap(toets == Qt::Key_PageDown);
      } else {
        // A fresh key press without modifiers goes to the viewer's vertical scroll bar, which
        // handles Up and Down as single steps.
        QKeyEvent kopie(QEvent::KeyPress, toets, Qt::NoModifier);
        QApplication::sendEvent(viewer_->verticalScrollBar(), &kopie);
      }
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace vyn
