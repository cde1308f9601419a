/*
 * Hosts a multi-document rich-text editor for printouts, with one tab, one TRtfFileInfo and one
 * QTextEdit in werkvlak_ per document. Documents are queued with NieuwDocument. LaadDocumenten
 * then gives each one an editor and fills it: the RTF lines are parsed into Omslag, and its
 * paragraphs are placed in the editor's QTextDocument. RtfVanEditor runs the other way, from
 * editor to Omslag to RTF lines, for saving, previewing and printing. Tab index and document index
 * are kept equal, and tabWissel_ keeps tab changes made by the code away from TabSet1Change. While
 * bezigMetPrinten_ is set, tab switches, closing a document and closing the window are refused.
 */
#include "app/printouts/rtf_editor.h"

#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/printouts/print_dialog.h"
#include "app/printouts/rtf_print_dialog.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/shared_folder.h"
#include "tools/controls/buttons.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/screen_print.h"
#include "tools/controls/toolkit_services.h"
#include "tools/core/errors.h"
#include "tools/files/file_attributes.h"
#include "tools/files/files.h"
#include "tools/paint/screen.h"
#include "tools/print/output_routes.h"
#include "tools/print/gui/rtf_print.h"
#include "tools/print/gui/rtf_text_document.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// Every text that goes to or from a widget passes through these two conversions between the
// program's code-page strings and QString.
QString Q(const std::string& t) { return cp::naarQString(t); }
std::string S(const QString& t) { return cp::vanQString(t); }

// Splits on '\n' and drops one trailing '\r' per line, so "a\r\nb" gives {"a","b"}. A final
// newline adds no empty last line, because the loop stops once begin reaches the end. "a\n\nb"
// keeps its empty middle line, and an empty text gives no lines.
std::vector<std::string> SplitsRegels(const std::string& tekst) {
  std::vector<std::string> regels;
  std::size_t begin = 0;
  while (begin < tekst.size()) {
    std::size_t eind = tekst.find('\n', begin);
    if (eind == std::string::npos) eind = tekst.size();
    std::string regel = tekst.substr(begin, eind - begin);
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    regels.push_back(std::move(regel));
    begin = eind + 1;
  }
  return regels;
}

// Ends every line, the last one included, with "\r\n". For lines without '\n', SplitsRegels gives
// the same lines back: {"a",""} becomes "a\r\n\r\n", which splits back into {"a",""}.
std::string VoegSamen(const std::vector<std::string>& regels) {
  std::string r;
  for (const std::string& regel : regels) r += regel + "\r\n";
  return r;
}

// The hint is both the tooltip and, when no text is given, the caption. VertaalOpschriften later
// matches on that tooltip, so English hints become Dutch once the window is shown.
QToolButton* Knop(QWidget* ouder, const char* hint, const QString& tekst = {}, bool wissel = false) {
  auto* k = new QToolButton(ouder);
  k->setToolTip(QString::fromLatin1(hint));
  k->setText(tekst.isEmpty() ? QString::fromLatin1(hint) : tekst);
  k->setCheckable(wissel);
  k->setAutoRaise(true);
  // Every button is reached with Tab as well.
  k->setFocusPolicy(Qt::StrongFocus);
  return k;
}

// Entry 0 of the document's font table is the document font; "Arial" is used when the table or
// that entry is empty.
std::string DocumentFont(const TRtfDocument& d) {
  return !d.Lettertypen.empty() && !d.Lettertypen[0].empty() ? d.Lettertypen[0] : "Arial";
}

// The symbols of Windows-1252 that can be typed into a text.
class TSymboolDialoog : public QDialog {
 public:
  // Lays the bytes 0x20 to 0xFF out 16 to a row, skipping those that convert to U+FFFD and the
  // bytes listed. Skipped bytes take no slot, so a button's place in the grid is its index in
  // knoppen_ and not its byte value.
  explicit TSymboolDialoog(QWidget* ouder) : QDialog(ouder) {
    setWindowTitle("Symbool");
    auto* laag = new QGridLayout(this);
    laag->setSpacing(1);
    int i = 0;
    for (int c = 0x20; c <= 0xFF; ++c) {
      const std::string teken(1, static_cast<char>(c));
      if (cp::naarQString(teken) == QChar(0xFFFD) || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F ||
          c == 0x90 || c == 0x9D)
        continue;
      auto* k = new QToolButton(this);
      // A single '&' would be read as a mnemonic marker and not shown, so it is doubled.
      k->setText(cp::naarQString(teken) == "&" ? "&&" : cp::naarQString(teken));
      k->setFixedSize(26, 26);
      k->setFocusPolicy(Qt::StrongFocus);
      connect(k, &QToolButton::clicked, this, [this, c] {
        // Holds the raw code-page byte; 0 means nothing was chosen.
        Gekozen = static_cast<char>(c);
        accept();
      });
      laag->addWidget(k, i / 16, i % 16);
      knoppen_.push_back(k);
      ++i;
    }
  }
  char Gekozen = 0;
  std::vector<QToolButton*> knoppen_;

 protected:
  // The arrows walk the table.
  void keyPressEvent(QKeyEvent* e) override {
    // Moves focus by index in knoppen_: Left and Right step one and wrap into the next or previous
    // row, and Up and Down step 16. From index 20, Up goes to 4. From index 3, Up gives -1, which
    // is out of range, so the key falls through to QDialog (as Escape does).
    const auto it = std::find(knoppen_.begin(), knoppen_.end(), focusWidget());
    if (it != knoppen_.end()) {
      const int i = static_cast<int>(it - knoppen_.begin());
      int naar = -1;
      switch (e->key()) {
        case Qt::Key_Left: naar = i - 1; break;
        case Qt::Key_Right: naar = i + 1; break;
        case Qt::Key_Up: naar = i - 16; break;
        case Qt::Key_Down: naar = i + 16; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: knoppen_[static_cast<std::size_t>(i)]->click(); return;
        default: break;
      }
      if (naar >= 0 && naar < static_cast<int>(knoppen_.size())) {
        knoppen_[static_cast<std::size_t>(naar)]->setFocus();
        return;
      }
    }
    QDialog::keyPressEvent(e);
  }
};

}  // namespace

// --- TRtfFileInfo ---

TRtfFileInfo::TRtfFileInfo() {
  // Herstel leaves AlleenLezen alone, so the constructor sets it here.
  Herstel();
  AlleenLezen = false;
}

TRtfFileInfo::~TRtfFileInfo() {
  // When the document still holds its editor, the editor is detached from werkvlak_ and deleted,
  // so erasing a document from documenten_ also removes its page from the stack.
  if (RtfEditor) {
    RtfEditor->setParent(nullptr);
    delete RtfEditor.data();
  }
}

// Resets title, header flag, file name and page list only; RtfTekst, Omslag and AlleenLezen keep
// their values.
void TRtfFileInfo::Herstel() {
  DocumentTitel = "Vrije Tekst";
  KopOpAllePaginas = false;
  DocumentBestand.clear();
  PaginaLijst.clear();
}

// --- Ruler ---

TRtfLiniaal::TRtfLiniaal(QWidget* parent) : QWidget(parent) { setFixedHeight(22); }

// Tab stops and the left margin are in twips; update() schedules the repaint.
void TRtfLiniaal::ZetTabs(std::vector<int> twips, int linkerMargeTwips) {
  tabs_ = std::move(twips);
  marge_ = linkerMargeTwips;
  update();
}

QSize TRtfLiniaal::sizeHint() const { return QSize(400, 22); }

void TRtfLiniaal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const double cm = logicalDpiX() / 2.54;
  const double begin = 20 + marge_ / 1440.0 * logicalDpiX();
  p.setPen(palette().windowText().color());
  QFont f = font();
  f.setPointSize(7);
  p.setFont(f);
  for (int i = 0; begin + i * cm / 4 < width(); ++i) {
    const double x = begin + i * cm / 4;
    const int lengte = i % 4 == 0 ? 6 : (i % 2 == 0 ? 4 : 2);
    p.drawLine(QPointF(x, height() - 1), QPointF(x, height() - 1 - lengte));
    if (i % 4 == 0 && i > 0) p.drawText(QPointF(x - 3, 9), QString::number(i / 4));
  }
  // Each tab stop is drawn as an L: a 6 px upright with a 4 px foot to the right.
  for (int t : tabs_) {
    const double x = begin + t / 1440.0 * logicalDpiX();
    p.drawLine(QPointF(x, height() - 8), QPointF(x, height() - 2));
    p.drawLine(QPointF(x, height() - 2), QPointF(x + 4, height() - 2));
  }
}

// --- Captions ---

void VertaalOpschriften(QObject* control) {
  // Walks the whole object tree. Menu actions are matched on their exact English text. Widgets are
  // matched on their tooltip, and a button's caption is replaced only when it equals the same
  // English word, so buttons given their own glyph keep it. "Paste" becomes "Plakken" in the menu
  // but "Plak" on the button. After one pass no English is left, so repeated calls change nothing.
  static const std::pair<const char*, const char*> menu[] = {
      {"Cut", "Knippen"}, {"Copy", "Kopieren"}, {"Paste", "Plakken"}, {"Undo", "Ongedaan maken"},
      {"Select All", "Alles selecteren"}};
  static const std::pair<const char*, const char*> hints[] = {
      {"Bold", "Vet"},
      {"Normal", "Normaal"},
      {"Italic", "Cursief"},
      {"Under", "Onderstrepen"},
      {"Left", "Links uitlijnen"},
      {"Center", "Centeren"},
      {"Justified", "Uitvullen"},
      {"Right", "Rechts uitlijnen"},
      {"FontSelection", "Lettertype"},
      {"FontSizeSelection", "Punten"},
      {"FontColorSelection", "Letterkleuren"},
      {"FontBKColorSelection", "Achtergrondkleuren"},
      {"ParColorSelection", "Paragraaf markeren"},
      {"ZoomOut", "Uitzoomen"},
      {"ZoomIn", "Inzoomen"},
      {"Print", "Afdruk"},
      {"PrintSetup", "Afdruk instellingen"},
      {"Cut", "Knippen"},
      {"Copy", "Kopieren"},
      {"Paste", "Plak"},
      {"Find", "Zoek"},
      {"Replace", "Vervangen"}};
  if (!control) return;
  if (auto* m = qobject_cast<QMenu*>(control)) {
    for (QAction* a : m->actions())
      for (const auto& [en, nl] : menu)
        if (a->text() == QLatin1String(en)) a->setText(QString::fromLatin1(nl));
  }
  // A QMenu is also a QWidget, so a menu passes through both branches.
  if (auto* w = qobject_cast<QWidget*>(control)) {
    for (const auto& [en, nl] : hints)
      if (w->toolTip() == QLatin1String(en)) {
        w->setToolTip(QString::fromLatin1(nl));
        if (auto* k = qobject_cast<QToolButton*>(w); k && k->text() == QLatin1String(en))
          k->setText(QString::fromLatin1(nl));
        break;
      }
  }
  for (QObject* kind : control->children()) VertaalOpschriften(kind);
}

// --- The window ---

TRTFEdit::TRTFEdit(QWidget* eigenaar) : QDialog(eigenaar) {
  setWindowTitle("Editor");
  setSizeGripEnabled(true);

  // The top bar has two rows so that the window fits a small screen: the
  // document and print buttons above, the formatting and editing tools below.
  auto* panel1 = new QWidget(this);
  auto* rijen = new QVBoxLayout(panel1);
  rijen->setContentsMargins(2, 2, 2, 2);
  rijen->setSpacing(2);
  auto* boven = new QHBoxLayout;
  boven->setSpacing(2);
  auto* onder = new QHBoxLayout;
  onder->setSpacing(2);
  rijen->addLayout(boven);
  rijen->addLayout(onder);
  auto* panel2 = new QWidget(panel1);
  auto* knoppen = new QHBoxLayout(panel2);
  knoppen->setContentsMargins(0, 0, 0, 0);
  knoppen->setSpacing(1);
  // The Dutch hints here are not in the translation table and stay as given. NewDoc1 and
  // EditHeader1 are hidden but still connected; showEvent calls NewDoc1Click directly.
  NewDoc1 = Knop(panel2, "Nieuw");
  OpenDoc1 = Knop(panel2, "Openen");
  SaveDoc1 = Knop(panel2, "Opslaan");
  CloseDoc1 = Knop(panel2, "Sluiten");
  PrinterSetup1 = Knop(panel2, "Printer instellingen");
  EditHeader1 = Knop(panel2, "Kopteksten bewerken", {}, true);
  HiddenChar = new TVynSpeedButton(panel2);
  HiddenChar->setToolTip("Verborgen teken");
  HiddenChar->setText(QString(QChar(0xB6)));
  HiddenChar->setCheckable(true);
  HiddenChar->setFocusPolicy(Qt::StrongFocus);
  sbSymbol1 = Knop(panel2, "Symbol", cp::naarQString("\xE8"));
  NewDoc1->hide();
  EditHeader1->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{NewDoc1, OpenDoc1, SaveDoc1, CloseDoc1, PrinterSetup1,
                                                     EditHeader1, HiddenChar, sbSymbol1})
    knoppen->addWidget(w);
  boven->addWidget(panel2);

  WPToolBar2 = new QWidget(panel1);
  auto* opmaak = new QHBoxLayout(WPToolBar2);
  opmaak->setContentsMargins(0, 0, 0, 0);
  opmaak->setSpacing(1);
  FontSelection = new QComboBox(WPToolBar2);
  FontSelection->setToolTip("FontSelection");
  FontSelection->setMinimumContentsLength(14);
  FontSelection->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The font list comes from the current printer's measurement and stays empty when there is none.
  if (auto meting = HuidigePrinterMeting())
    for (const std::string& f : meting->Lettertypen()) FontSelection->addItem(Q(f));
  FontSizeSelection = new QComboBox(WPToolBar2);
  FontSizeSelection->setToolTip("FontSizeSelection");
  // A fixed list of sizes; WerkKnoppenBij adds any other size found under the cursor.
  for (int g : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24}) FontSizeSelection->addItem(QString::number(g));
  FontBKColorSelection = Knop(WPToolBar2, "FontBKColorSelection", "A");
  ParColorSelection = Knop(WPToolBar2, "ParColorSelection", QString(QChar(0xB6)));
  BoldKnop = Knop(WPToolBar2, "Bold", "V", true);
  ItalicKnop = Knop(WPToolBar2, "Italic", "C", true);
  UnderKnop = Knop(WPToolBar2, "Under", "O", true);
  LeftKnop = Knop(WPToolBar2, "Left", "|<", true);
  CenterKnop = Knop(WPToolBar2, "Center", "><", true);
  RightKnop = Knop(WPToolBar2, "Right", ">|", true);
  JustifiedKnop = Knop(WPToolBar2, "Justified", "<>", true);
  for (QWidget* w : std::initializer_list<QWidget*>{FontSelection, FontSizeSelection, FontBKColorSelection,
                                                     ParColorSelection, BoldKnop, ItalicKnop, UnderKnop, LeftKnop,
                                                     CenterKnop, RightKnop, JustifiedKnop})
    opmaak->addWidget(w);
  onder->addWidget(WPToolBar2);
  onder->addStretch(1);

  WPToolBar3 = new QWidget(panel1);
  auto* extra = new QHBoxLayout(WPToolBar3);
  extra->setContentsMargins(0, 0, 0, 0);
  extra->setSpacing(1);
  ZoomInKnop = Knop(WPToolBar3, "ZoomIn", "+");
  ZoomOutKnop = Knop(WPToolBar3, "ZoomOut", "-");
  CopyKnop = Knop(WPToolBar3, "Copy");
  CutKnop = Knop(WPToolBar3, "Cut");
  PasteKnop = Knop(WPToolBar3, "Paste");
  FindKnop = Knop(WPToolBar3, "Find");
  for (QWidget* w : std::initializer_list<QWidget*>{ZoomInKnop, ZoomOutKnop, CopyKnop, CutKnop, PasteKnop, FindKnop})
    extra->addWidget(w);
  // The row starts as [WPToolBar2, stretch]. After these two inserts it reads WPToolBar2, a 12 px
  // gap, WPToolBar3, stretch.
  onder->insertWidget(1, WPToolBar3);
  onder->insertSpacing(1, 12);

  auto* printPanel = new QWidget(panel1);
  auto* printLaag = new QHBoxLayout(printPanel);
  printLaag->setContentsMargins(0, 0, 0, 0);
  StartPrint1 = new QPushButton(" Start Printen        ", printPanel);
  Afdrukvoorbeld1 = new QPushButton("Afdrukvoorbeeld", printPanel);
  printLaag->addWidget(StartPrint1);
  printLaag->addWidget(Afdrukvoorbeld1);
  boven->addWidget(printPanel);
  // Starts checked, and showEvent checks it again on every show, so each session opens read-only.
  cbAleenLezen = new QCheckBox("Alleen lezen", panel1);
  cbAleenLezen->setChecked(true);
  boven->addWidget(cbAleenLezen);
  boven->addStretch(1);

  WPRuler1 = new TRtfLiniaal(this);
  // Kept in the layout at 1 px high; EditHeader1Click grows it to 200 px while the header is
  // edited. The event filter gives it Ctrl+Tab and Escape handling.
  Header1 = new QTextEdit(this);
  Header1->setFixedHeight(1);
  Header1->setAcceptRichText(false);
  Header1->installEventFilter(this);
  werkvlak_ = new QStackedWidget(this);
  TabSet1 = new QTabBar(this);
  TabSet1->setShape(QTabBar::RoundedSouth);
  TabSet1->setFocusPolicy(Qt::StrongFocus);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  // Panels 0 to 2 show page, line and column; panel 3 stretches and carries the printing message.
  for (int i = 0; i < 4; ++i) {
    Paneel[i] = new QLabel(StatusBar1);
    Paneel[i]->setMinimumWidth(i < 3 ? 80 : 200);
    StatusBar1->addWidget(Paneel[i], i == 3 ? 1 : 0);
  }

  auto* laag = new QVBoxLayout(this);
  laag->setContentsMargins(0, 0, 0, 0);
  laag->setSpacing(0);
  laag->addWidget(panel1);
  laag->addWidget(WPRuler1);
  laag->addWidget(Header1);
  laag->addWidget(werkvlak_, 1);
  laag->addWidget(TabSet1);
  laag->addWidget(StatusBar1);

  // The English captions are turned into Dutch by VertaalOpschriften on show.
  PopupMenu1 = new QMenu(this);
  Copy1 = PopupMenu1->addAction("Copy");
  Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Cut1 = PopupMenu1->addAction("Cut");
  Cut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  Paste1 = PopupMenu1->addAction("Paste");
  Paste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  PopupMenu1->addSeparator();
  SelectAll1 = PopupMenu1->addAction("Select All");
  SelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  Undo1 = PopupMenu1->addAction("Undo");
  Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  // The menu's keys work in the window as well.
  for (QAction* a : {Copy1, Cut1, Paste1, SelectAll1, Undo1}) {
    // Added to the dialog with WidgetWithChildrenShortcut, the shortcuts fire anywhere in the
    // window. Their slots act on ActieveEditor, not on whichever widget has focus.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
  }

  // Not started here: PrintAlles and print mode 1 start it, and MultyDocPrint1Timer resets the
  // interval for each document.
  MultyDocPrint1 = new QTimer(this);
  MultyDocPrint1->setInterval(100);

  // Every command at the edge: whatever it throws goes to the application's handler.
  auto veilig = [](auto f) {
    // VangAf receives its own copy of the command. The clipboard, formatting and popup slots below
    // are connected without this wrapper.
    return [f] { VangAf(f); };
  };
  connect(OpenDoc1, &QToolButton::clicked, this, veilig([this] { OpenDoc1Click(); }));
  connect(NewDoc1, &QToolButton::clicked, this, veilig([this] { NewDoc1Click(); }));
  connect(SaveDoc1, &QToolButton::clicked, this, veilig([this] { SaveDoc1Click(); }));
  connect(CloseDoc1, &QToolButton::clicked, this, veilig([this] { CloseDoc1Click(); }));
  connect(PrinterSetup1, &QToolButton::clicked, this, veilig([this] { PrinterSetup1Click(); }));
  connect(EditHeader1, &QToolButton::clicked, this, veilig([this] { EditHeader1Click(); }));
  connect(HiddenChar, &QToolButton::clicked, this, veilig([this] { HiddenCharClick(); }));
  connect(sbSymbol1, &QToolButton::clicked, this, veilig([this] { sbSymbol1Click(); }));
  connect(StartPrint1, &QPushButton::clicked, this, veilig([this] { Print1Click(); }));
  connect(Afdrukvoorbeld1, &QPushButton::clicked, this, veilig([this] { Afdrukvoorbeld1Click(); }));
  connect(cbAleenLezen, &QCheckBox::clicked, this, veilig([this] { cbAleenLezenClick(); }));
  connect(MultyDocPrint1, &QTimer::timeout, this, veilig([this] { MultyDocPrint1Timer(); }));
  // Enables the actions just before the menu appears, from the selection, the clipboard and the
  // editor's read-only state.
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
  connect(Copy1, &QAction::triggered, this, [this] { if (auto* e = ActieveEditor()) e->copy(); });
  // Cut, paste and undo refuse a read-only editor; copy and select-all still work there.
  connect(Cut1, &QAction::triggered, this, [this] { if (auto* e = ActieveEditor(); e && !e->isReadOnly()) e->cut(); });
  connect(Paste1, &QAction::triggered, this,
          [this] { if (auto* e = ActieveEditor(); e && !e->isReadOnly()) e->paste(); });
  connect(SelectAll1, &QAction::triggered, this, [this] { if (auto* e = ActieveEditor()) e->selectAll(); });
  connect(Undo1, &QAction::triggered, this, [this] { if (auto* e = ActieveEditor(); e && !e->isReadOnly()) e->undo(); });
  // The toolbar buttons trigger the same actions, so the read-only checks live in one place.
  connect(CopyKnop, &QToolButton::clicked, Copy1, &QAction::trigger);
  connect(CutKnop, &QToolButton::clicked, Cut1, &QAction::trigger);
  connect(PasteKnop, &QToolButton::clicked, Paste1, &QAction::trigger);
  // Zoom acts on the document editor only, never on the header.
  connect(ZoomInKnop, &QToolButton::clicked, this, [this] { if (huidigeEditor_) huidigeEditor_->zoomIn(1); });
  connect(ZoomOutKnop, &QToolButton::clicked, this, [this] { if (huidigeEditor_) huidigeEditor_->zoomOut(1); });
  connect(FindKnop, &QToolButton::clicked, this, veilig([this] { Zoek(); }));
  // clicked(bool) carries the button's new checked state, and that state, not the text's current
  // weight, decides bold or normal.
  connect(BoldKnop, &QToolButton::clicked, this,
          [this](bool aan) { ZetOpmaak([aan](QTextCharFormat& f) { f.setFontWeight(aan ? QFont::Bold : QFont::Normal); }); });
  connect(ItalicKnop, &QToolButton::clicked, this,
          [this](bool aan) { ZetOpmaak([aan](QTextCharFormat& f) { f.setFontItalic(aan); }); });
  connect(UnderKnop, &QToolButton::clicked, this,
          [this](bool aan) { ZetOpmaak([aan](QTextCharFormat& f) { f.setFontUnderline(aan); }); });
  connect(LeftKnop, &QToolButton::clicked, this, [this] { ZetUitlijning(Qt::AlignLeft); });
  connect(CenterKnop, &QToolButton::clicked, this, [this] { ZetUitlijning(Qt::AlignHCenter); });
  connect(RightKnop, &QToolButton::clicked, this, [this] { ZetUitlijning(Qt::AlignRight); });
  connect(JustifiedKnop, &QToolButton::clicked, this, [this] { ZetUitlijning(Qt::AlignJustify); });
  connect(FontBKColorSelection, &QToolButton::clicked, this, veilig([this] { KiesAchtergrond(false); }));
  connect(ParColorSelection, &QToolButton::clicked, this, veilig([this] { KiesAchtergrond(true); }));
  // activated fires only on a user choice. When WerkKnoppenBij sets the index from the cursor, no
  // text is reformatted.
  connect(FontSizeSelection, &QComboBox::activated, this, [this](int i) {
    const double punten = FontSizeSelection->itemText(i).toDouble();
    ZetOpmaak([punten](QTextCharFormat& f) { f.setFontPointSize(punten); });
  });
  // The font of all printouts is one: the choice sets the document's font.
  connect(FontSelection, &QComboBox::activated, this, [this](int i) {
    TRtfFileInfo* doc = HuidigDocument();
    // The change marks the document modified, so closing it asks to save. The font table gets an
    // entry 0 first when it has none.
    if (!doc || !doc->RtfEditor || doc->RtfEditor->isReadOnly()) return;
    const std::string naam = S(FontSelection->itemText(i));
    if (doc->Omslag.Lettertypen.empty()) doc->Omslag.Lettertypen.push_back(naam);
    doc->Omslag.Lettertypen[0] = naam;
    doc->RtfEditor->document()->setDefaultFont(QFont(Q(naam)));
    doc->RtfEditor->document()->setModified(true);
  });
  connect(TabSet1, &QTabBar::currentChanged, this, [this](int nieuw) {
    // Tab changes made by the code are skipped; toestaan is not read after the call.
    if (tabWissel_) return;
    bool toestaan = true;
    TabSet1Change(nieuw, toestaan);
  });

  // The current folder is the program's folder.
  platform::ZetWerkmap(QCoreApplication::applicationDirPath().toStdString());
  // The default printer setup is applied once, at construction.
  ZetPrinterA4();
}

TRTFEdit::~TRTFEdit() {
  // The timer is stopped first so that no tick can run against documents that are being destroyed.
  MultyDocPrint1->stop();
  SluitAlles();
}

// --- Documents ---

void TRTFEdit::SluitAlles() {
  // Removing tabs emits currentChanged, and the flag keeps that from calling ToonDocument on
  // half-removed documents. Documents go from the back together with the last tab, so indexes stay
  // paired. The second loop drops any tab without a document. documentenGeladen_ is not reset.
  tabWissel_ = true;
  while (!documenten_.empty()) {
    documenten_.pop_back();
    TabSet1->removeTab(TabSet1->count() - 1);
  }
  while (TabSet1->count() > 0) TabSet1->removeTab(0);
  tabWissel_ = false;
  huidigeEditor_ = nullptr;
  paginas_.clear();
}

// Only records the document; it has no editor or tab until MaakEditor runs. The pointer stays
// valid while the document is in documenten_, since each one lives in its own unique_ptr.
TRtfFileInfo* TRTFEdit::NieuwDocument() {
  documenten_.push_back(std::make_unique<TRtfFileInfo>());
  return documenten_.back().get();
}

namespace {

// The paper's text width in screen pixels (15 twips each). The wrap width
// holds the document's margin on both sides as well: without it a line that
// fills the paper, as a section heading's closing dot does, wraps on screen.
int RegelBreedte(const TRtfDocument& d, const QTextEdit& e) {
  // Subtracted in 64 bits so that extreme paper values cannot overflow, then clamped to 100 to
  // 4000 px. With a left margin of 1440, 11909 - 1440 - 720 = 9749 twips gives 649 px, and the 20
  // px margin on both sides makes 689.
  const std::int64_t twips = std::int64_t{d.PapierBreedte} - d.MargeLinks - d.MargeRechts;
  const int tekst = static_cast<int>(std::clamp<std::int64_t>(twips / 15, 100, 4000));
  return tekst + 2 * static_cast<int>(e.document()->documentMargin());
}

}  // namespace

// Every editor starts read-only; ZetLeesModus decides its mode once it is shown.
void TRTFEdit::MaakEditor(TRtfFileInfo& document) {
  auto* e = new QTextEdit(werkvlak_);
  e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  e->setContextMenuPolicy(Qt::CustomContextMenu);
  e->setAcceptRichText(false);
  e->installEventFilter(this);
  // The text starts 20 pixels in.
  e->document()->setDocumentMargin(20);
  e->setReadOnly(true);
  // Default paper width, height and right margin in twips. VulEditor replaces them with the file's
  // values when the RTF parses.
  document.Omslag.PapierBreedte = 11909;
  document.Omslag.PapierHoogte = 16834;
  document.Omslag.MargeRechts = 720;
  e->setLineWrapMode(QTextEdit::FixedPixelWidth);
  e->setLineWrapColumnOrWidth(RegelBreedte(document.Omslag, *e));
  QPalette p = e->palette();
  // The page background follows the application palette.
  p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
  e->setPalette(p);
  werkvlak_->addWidget(e);
  // Each cursor move updates the status bar, the ruler and the formatting buttons.
  connect(e, &QTextEdit::cursorPositionChanged, this, [this] { RTFXYPosChanged(); });
  connect(e, &QTextEdit::customContextMenuRequested, this, [this, e](const QPoint& pos) {
    PopupMenu1->exec(e->viewport()->mapToGlobal(pos));
  });
  // Any edit drops this editor's cached page starts, so PaginaBegins recomputes them on the next
  // request.
  connect(e->document(), &QTextDocument::contentsChanged, this, [this, e] {
    std::erase_if(paginas_, [e](const auto& p) { return p.first == e; });
  });
  document.RtfEditor = e;
  // Adding the first tab makes it current and emits currentChanged, which the flag keeps away from
  // TabSet1Change.
  tabWissel_ = true;
  TabSet1->addTab(Q(document.DocumentTitel));
  tabWissel_ = false;
}

void TRTFEdit::VulEditor(TRtfFileInfo& document) {
  QTextEdit* e = document.RtfEditor;
  if (!e) return;
  // The parse works on a copy, so a failed parse shows an error and the editor is filled from the
  // unchanged Omslag. When RtfTekst is empty, as for a new document, Omslag is used as it is.
  TRtfDocument gelezen = document.Omslag;
  const std::string naam = document.DocumentBestand.empty() ? document.DocumentTitel : document.DocumentBestand;
  if (!document.RtfTekst.empty() && !LeesRtf(VoegSamen(document.RtfTekst), gelezen))
    ToonMelding(RtfLeesFout(naam), TMsgDlgType::mtError, mbOK);
  else if (!document.RtfTekst.empty())
    document.Omslag = gelezen;
  document.Omslag.TitelPagina = !document.KopOpAllePaginas;
  e->document()->setDefaultFont(QFont(Q(DocumentFont(document.Omslag))));
  // The paper may have changed with the parse, so the wrap width is worked out again.
  e->setLineWrapColumnOrWidth(RegelBreedte(document.Omslag, *e));
  ParagrafenNaarDocument(document.Omslag.Paragrafen, document.Omslag.Kleuren, *e->document());
  QTextCursor c(e->document());
  c.movePosition(QTextCursor::Start);
  e->setTextCursor(c);
  // Filling the editor is not an edit: the modified flag is cleared after it, so closing does not
  // ask to save.
  e->document()->setModified(false);
}

void TRTFEdit::LaadDocumenten() {
  // TZandloper shows the busy cursor for this scope. Editors are made only where missing, but
  // every document is refilled from its RtfTekst.
  const TZandloper zandloper;
  for (auto& d : documenten_) {
    if (!d->RtfEditor) MaakEditor(*d);
    VulEditor(*d);
    d->StandaardMap = d->DocumentBestand.empty() ? DialoogMap : GeefMap(d->DocumentBestand);
  }
  // Keeps showEvent and PrintAlles from loading again.
  documentenGeladen_ = true;
}

int TRTFEdit::ToonEditor() { return ToonModaal(*this); }

void TRTFEdit::PrintAlles() {
  if (!documentenGeladen_) LaadDocumenten();
  // MeldAlsGeenPrinter returns false when there is no printer to print on; the timer then never
  // starts.
  if (!MeldAlsGeenPrinter()) return;
  MultyDocPrint1->start();
}

TRtfFileInfo* TRTFEdit::HuidigDocument() {
  const int i = TabIndex();
  // Relies on tab i showing document i, which every add and remove keeps; -1 or an out-of-range
  // index gives null.
  return i >= 0 && i < static_cast<int>(documenten_.size()) ? documenten_[static_cast<std::size_t>(i)].get() : nullptr;
}

int TRTFEdit::TabIndex() const { return TabSet1->currentIndex(); }

QTextEdit* TRTFEdit::ActieveEditor() const {
  // While the header is being edited, commands go to Header1; otherwise to the shown document's
  // editor, which may be null.
  return EditHeader1->isChecked() ? Header1 : huidigeEditor_.data();
}

// Reads the editor back into Omslag.Paragrafen, guarantees a font table entry and sets TitelPagina
// before writing the RTF. The preview and page printing call it only for this update of Omslag.
std::vector<std::string> TRTFEdit::RtfVanEditor(TRtfFileInfo& document) {
  if (document.RtfEditor) {
    document.Omslag.Paragrafen = DocumentNaarParagrafen(*document.RtfEditor->document(), document.Omslag.Kleuren);
    if (document.Omslag.Lettertypen.empty()) document.Omslag.Lettertypen.push_back(DocumentFont(document.Omslag));
  }
  document.Omslag.TitelPagina = !document.KopOpAllePaginas;
  return SplitsRegels(SchrijfRtf(document.Omslag));
}

// The cache is keyed by editor pointer. On a miss, paragraphs are read into Omslag and page starts
// computed. The returned reference is valid only until paginas_ changes, since the next edit
// erases entries and emplace_back can move them; callers use it at once.
std::vector<int>& TRTFEdit::PaginaBegins(TRtfFileInfo& document) {
  for (auto& [editor, begins] : paginas_)
    if (editor == document.RtfEditor.data()) return begins;
  if (document.RtfEditor)
    document.Omslag.Paragrafen = DocumentNaarParagrafen(*document.RtfEditor->document(), document.Omslag.Kleuren);
  paginas_.emplace_back(document.RtfEditor.data(), RtfPaginaBegins(document.Omslag));
  return paginas_.back().second;
}

// --- Showing ---

void TRTFEdit::ToonDocument(int tab) {
  // Out-of-range tabs, such as -1 with no tabs left, are ignored.
  if (tab < 0 || tab >= static_cast<int>(documenten_.size())) return;
  QTextEdit* e = documenten_[static_cast<std::size_t>(tab)]->RtfEditor;
  if (!e) return;
  huidigeEditor_ = e;
  werkvlak_->setCurrentWidget(e);
  e->viewport()->update();
  e->setFocus();
  // The editor switched to takes on the hidden-characters setting of the button.
  HiddenCharClick();
  RTFXYPosChanged();
  ZetLeesModus(tab);
}

void TRTFEdit::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous shows come from the window system, such as restoring from minimised; only a show
  // caused by the program resets the window.
  if (e->spontaneous()) return;
  try {
    if (!documentenGeladen_) LaadDocumenten();
    EditHeader1->setChecked(false);
    HiddenChar->setChecked(false);
    resize(800, 600);
    // Runs on every show; after the first pass nothing English is left to match.
    VertaalOpschriften(this);
    Header1->setFixedHeight(1);
    if (documenten_.empty()) {
      NewDoc1Click();
    } else {
      tabWissel_ = true;
      TabSet1->setCurrentIndex(0);
      tabWissel_ = false;
      ToonDocument(0);
    }
    cbAleenLezen->setEnabled(true);
    cbAleenLezen->setChecked(true);
    // Called after the checkbox is checked again, so the shown editor opens read-only.
    ZetLeesModus(TabIndex());
  } catch (const std::exception& ex) {
    // Errors are reported here and not thrown out of the event handler.
    ToonFout(std::string("Fout in Editor:\r\n") + ex.what());
  }
}

// A file flagged read-only locks both the editor and the checkbox; otherwise the checkbox decides.
// The header and the formatting toolbar follow the checkbox even when the tab is out of range.
void TRTFEdit::ZetLeesModus(int tab) {
  if (tab >= 0 && tab < static_cast<int>(documenten_.size())) {
    TRtfFileInfo& d = *documenten_[static_cast<std::size_t>(tab)];
    const std::string naam = d.DocumentBestand.empty() ? d.DocumentTitel : d.DocumentBestand;
    if (d.AlleenLezen) {
      if (d.RtfEditor) d.RtfEditor->setReadOnly(true);
      cbAleenLezen->setChecked(true);
      cbAleenLezen->setEnabled(false);
      setWindowTitle(Q("Lezen: " + naam + " (Alleen lezen)"));
    } else {
      cbAleenLezen->setEnabled(true);
      if (d.RtfEditor) d.RtfEditor->setReadOnly(cbAleenLezen->isChecked());
      setWindowTitle(Q("Editor: " + naam));
    }
    // Reading, Tab moves on; editing, it types a tab and Ctrl+Tab moves on.
    if (d.RtfEditor) d.RtfEditor->setTabChangesFocus(d.RtfEditor->isReadOnly());
  }
  Header1->setReadOnly(cbAleenLezen->isChecked());
  WPToolBar2->setEnabled(!cbAleenLezen->isChecked());
}

void TRTFEdit::TabSet1Change(int nieuw, bool& toestaan) {
  if (bezigMetPrinten_) {
    // Refused: the tab of the document shown comes back.
    Piep();
    toestaan = false;
    tabWissel_ = true;
    // The reselection runs under tabWissel_, so it does not come back into this method.
    for (std::size_t i = 0; i < documenten_.size(); ++i)
      if (documenten_[i]->RtfEditor == huidigeEditor_) TabSet1->setCurrentIndex(static_cast<int>(i));
    tabWissel_ = false;
    return;
  }
  ToonDocument(nieuw);
}

void TRTFEdit::RTFXYPosChanged() {
  auto* e = qobject_cast<QTextEdit*>(huidigeEditor_.data());
  TRtfFileInfo* doc = HuidigDocument();
  if (!e || !doc) return;
  const QTextCursor c = e->textCursor();
  // The page comes from the cached page starts and the cursor's character position; line and
  // column are shown 1-based.
  const int pagina = RtfPaginaVan(PaginaBegins(*doc), c.position());
  Paneel[0]->setText("Pag:" + QString::number(pagina));
  Paneel[1]->setText("Reg:" + QString::number(c.blockNumber() + 1));
  Paneel[2]->setText("Kol:" + QString::number(c.positionInBlock() + 1));
  // Used by the print dialog's current-page option.
  huidigePagina_ = pagina;
  std::vector<int> tabs;
  // Tab positions are multiplied by 15, the same twips per pixel as RegelBreedte. A tab at 96
  // becomes 1440 twips and is drawn one inch past the ruler's origin.
  for (const QTextOption::Tab& t : c.blockFormat().tabPositions()) tabs.push_back(static_cast<int>(t.position * 15));
  WPRuler1->ZetTabs(tabs, 0);
  WerkKnoppenBij();
}

void TRTFEdit::WerkKnoppenBij() {
  if (!huidigeEditor_) return;
  const QTextCharFormat f = huidigeEditor_->currentCharFormat();
  // Any weight from Bold upward counts as bold.
  BoldKnop->setChecked(f.fontWeight() >= QFont::Bold);
  // The size box follows the text under the cursor.
  const double punten = f.fontPointSize() > 0 ? f.fontPointSize() : huidigeEditor_->document()->defaultFont().pointSizeF();
  int i = FontSizeSelection->findText(QString::number(punten));
  if (i < 0) {
    // A size the list lacks (7.5 points) takes its place in the list.
    i = 0;
    while (i < FontSizeSelection->count() && FontSizeSelection->itemText(i).toDouble() < punten) ++i;
    // For 7.5 the loop stops at "8", index 0, and 7.5 is inserted first. Inserted sizes stay in
    // the list afterwards.
    FontSizeSelection->insertItem(i, QString::number(punten));
  }
  FontSizeSelection->setCurrentIndex(i);
  ItalicKnop->setChecked(f.fontItalic());
  UnderKnop->setChecked(f.fontUnderline());
  const Qt::Alignment a = huidigeEditor_->alignment();
  LeftKnop->setChecked(a.testFlag(Qt::AlignLeft));
  CenterKnop->setChecked(a.testFlag(Qt::AlignHCenter));
  RightKnop->setChecked(a.testFlag(Qt::AlignRight));
  JustifiedKnop->setChecked(a.testFlag(Qt::AlignJustify));
}

// --- Buttons ---

void TRTFEdit::NewDoc1Click() {
  // Makes the document, its editor and an empty fill, then shows the new tab.
  TRtfFileInfo* doc = NieuwDocument();
  MaakEditor(*doc);
  VulEditor(*doc);
  doc->StandaardMap = DialoogMap;
  const int tab = static_cast<int>(documenten_.size()) - 1;
  tabWissel_ = true;
  TabSet1->setCurrentIndex(tab);
  tabWissel_ = false;
  ToonDocument(tab);
}

void TRTFEdit::OpenDoc1Click() {
  std::string gekozen;
  TRtfFileInfo* huidig = HuidigDocument();
  if (const TUitkomst u = KiesBestand("", "Rich Text Format", "rtf", gekozen, 0, huidig ? huidig->StandaardMap : DialoogMap);
      !u)
    ToonFout(u.Reden());
  if (gekozen.empty()) return;
  for (std::size_t i = 0; i < documenten_.size(); ++i) {
    // Names are compared trimmed and upper-cased, so a differently cased path of an open file
    // selects that tab instead.
    if (NaarHoofdletters(Trim(documenten_[i]->DocumentBestand)) == NaarHoofdletters(Trim(gekozen))) {
      Piep();
      TabSet1->setCurrentIndex(static_cast<int>(i));
      ToonMelding("Bestand \"" + gekozen + "\" is al geopend.", TMsgDlgType::mtInformation, mbOK);
      return;
    }
  }
  // A file that is no readable RTF, or no file at all, opens no document.
  std::string bytes;
  // The file is read once, up to MaxBestandGrootte. The bytes become RtfTekst, and VulEditor
  // parses them again for the editor.
  const TUitkomstMet<TRtfDocument> proef = LeesRtfBestand(gekozen, &bytes, MaxBestandGrootte);
  if (!proef) {
    ToonMelding(proef.Reden(), TMsgDlgType::mtError, mbOK);
    return;
  }
  TRtfFileInfo* doc = NieuwDocument();
  doc->DocumentTitel = GeefBestandsnaam(gekozen);
  // Only a result of 1 counts as read-only; any other result leaves the document writable.
  doc->AlleenLezen = IsAlleenLezen(gekozen) == 1;
  doc->DocumentBestand = gekozen;
  // The header goes on all pages unless the file sets the title-page flag.
  doc->KopOpAllePaginas = !proef->TitelPagina;
  MaakEditor(*doc);
  doc->RtfTekst = SplitsRegels(bytes);
  // Codes are converted one way here and back in OpslaanDocument before writing.
  ZetMarkeringCodes(doc->RtfTekst, true);
  doc->StandaardMap = GeefMap(gekozen);
  VulEditor(*doc);
  const int tab = static_cast<int>(documenten_.size()) - 1;
  // Set without tabWissel_, so TabSet1Change runs and shows the new document.
  TabSet1->setCurrentIndex(tab);
}

// Returns true only when the file was written; a cancel, a refusal or an error gives false.
bool TRTFEdit::OpslaanDocument() {
  TRtfFileInfo* doc = HuidigDocument();
  if (!doc || !doc->RtfEditor) return false;
  const std::string voorstel = doc->DocumentBestand.empty() ? doc->DocumentTitel : GeefBestandsnaam(doc->DocumentBestand);
  QFileDialog dlg(this, Q("Opslaan tekst bestand " + doc->DocumentTitel + " als:"));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  // The overwrite question is asked by this code after the name is reached, not by the dialog.
  dlg.setOption(QFileDialog::DontConfirmOverwrite);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setNameFilter("Rich Text Format (*.rtf)");
  dlg.setDefaultSuffix("rtf");
  const std::string map = doc->StandaardMap.empty() ? DialoogMap : doc->StandaardMap;
  if (!map.empty()) dlg.setDirectory(Q(map));
  dlg.selectFile(Q(voorstel));
  if (ToonModaal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  const std::string naam = S(dlg.selectedFiles().front());
  // Reached once: the questions below and the save judge the same file, and
  // a link another account could have put at its name is never written through.
  platform::TPlek plek;
  if (const int fout = platform::TGedeeldeMap::Bereik(cp::naarUtf8(naam), plek)) {
    ToonFout("Fout bij opslaan van " + naam + ":\r\n" + platform::SysteemFoutTekst(fout));
    return false;
  }
  // A zero st_mode is treated as nothing at that name.
  const bool bestaat = plek.st.st_mode != 0;
  // Read-only means an existing non-directory whose owner write bit is clear; such files skip the
  // replace question.
  const bool alleenLezen = bestaat && !S_ISDIR(plek.st.st_mode) && (plek.st.st_mode & S_IWUSR) == 0;
  if (bestaat && !alleenLezen &&
      ToonMelding("Het bestand " + naam + " bestaat al.\r\nWilt u het vervangen?", TMsgDlgType::mtConfirmation,
                  mbYesNo) != mrYes)
    return false;
  doc->StandaardMap = GeefMap(naam);
  // Name, folder, title and tab text are taken over before the write is tried.
  if (naam != doc->DocumentBestand) {
    doc->DocumentBestand = naam;
    doc->DocumentTitel = GeefBestandsnaam(naam);
    TabSet1->setTabText(TabIndex(), Q(doc->DocumentTitel));
    ZetLeesModus(TabIndex());
  }
  std::vector<std::string> regels = RtfVanEditor(*doc);
  // The codes converted on load are turned back before the lines are written.
  ZetMarkeringCodes(regels, false);
  if (alleenLezen) {
    ToonMelding("Het bestand " + naam + " is schrijfbeveiligd.", TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  // Written beside the old file and put in its place, so a failed save loses nothing.
  std::string fout;
  if (!SchrijfBestandVeilig(plek, VoegSamen(regels), fout)) {
    ToonFout("Fout bij opslaan van " + naam + ":\r\n" + fout);
    return false;
  }
  // RtfTekst keeps what was written, and the editor counts as unchanged.
  doc->RtfTekst = std::move(regels);
  doc->RtfEditor->document()->setModified(false);
  return true;
}

void TRTFEdit::CloseDoc1Click() {
  // The last tab is never closed, and none is closed while printing.
  if (TabSet1->count() <= 1) return;
  if (bezigMetPrinten_) {
    Piep();
    return;
  }
  const int tab = TabIndex();
  TRtfFileInfo* doc = HuidigDocument();
  if (!doc) return;
  if (doc->RtfEditor && doc->RtfEditor->document()->isModified()) {
    // "No" closes without saving; "Yes" followed by a failed save keeps the document open.
    if (ToonMelding(S(TabSet1->tabText(tab)) + " is gewijzigd. Eerst opslaan?", TMsgDlgType::mtConfirmation,
                    mbYesNo) == mrYes &&
        !OpslaanDocument())
      return;
  }
  // Cleared before the erase, which destroys the document and with it its editor.
  huidigeEditor_ = nullptr;
  tabWissel_ = true;
  TabSet1->removeTab(tab);
  documenten_.erase(documenten_.begin() + tab);
  tabWissel_ = false;
  // Shows whatever tab the bar made current after the removal.
  ToonDocument(TabIndex());
}

void TRTFEdit::PrinterSetup1Click() {
  auto printer = HuidigePrinterDienst();
  if (!printer) return;
  // Page setup is offered only when the printer's device is a QPrinter.
  if (auto* p = dynamic_cast<QPrinter*>(&printer->Apparaat())) {
    QPageSetupDialog dlg(p, this);
    ToonModaal(dlg);
  }
}

void TRTFEdit::Afdrukvoorbeld1Click() {
  TRtfFileInfo* doc = HuidigDocument();
  if (!doc) return;
  // Called only to bring Omslag up to date with the editor.
  RtfVanEditor(*doc);
  QPrinter printer(QPrinter::ScreenResolution);
  QPrintPreviewDialog dlg(&printer, this);
  dlg.setWindowTitle(Q("Afdrukvoorbeeld: " + S(TabSet1->tabText(TabIndex()))));
  // Errors are reported inside the slot; the dialog is modal, so doc outlives it.
  connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [doc](QPrinter* p) {
    try {
      DrukRtfDocument(doc->Omslag, *p, doc->DocumentTitel, doc->KopOpAllePaginas);
    } catch (const std::exception& e) {
      ToonFout(std::string("Fout in Afdrukvoorbeeld:\r\n") + e.what());
    }
  });
  // Left to itself the preview opens as a strip at a few per cent: it takes
  // most of the work area, a page wide, with a whole page in view.
  if (QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen()) {
    const QRect werk = scherm->availableGeometry();
    // For a work area 1920 by 1080: height 972, width min(1920, max(800, 777)) = 800, centred in
    // the area.
    const int hoogte = werk.height() * 9 / 10;
    const int breedte = std::min(werk.width(), std::max(800, hoogte * 4 / 5));
    dlg.resize(breedte, hoogte);
    dlg.move(werk.x() + (werk.width() - breedte) / 2, werk.y() + (werk.height() - hoogte) / 2);
  }
  auto* voorbeeld = dlg.findChild<QPrintPreviewWidget*>();
  if (voorbeeld) voorbeeld->setZoomMode(QPrintPreviewWidget::FitInView);
  // The preview's print button opens Qt's own print dialog, made inside Qt,
  // which offers print to file: that writes the PDF by name, following a
  // link that stands there. The button gets a dialog of ours instead; Qt's
  // slot is private, and the action is the one it can be taken from.
  for (QAction* actie : dlg.findChildren<QAction*>()) {
    // Returns true only for the action that was wired to the private slot, so only that action
    // gets the replacement.
    if (!QObject::disconnect(actie, SIGNAL(triggered(bool)), &dlg, SLOT(_q_print()))) continue;
    connect(actie, &QAction::triggered, &dlg, [&dlg, &printer, voorbeeld] {
      QPrintDialog kies(&printer, &dlg);
      // With print to file switched off, only a printer can be chosen. After printing, the preview
      // closes.
      kies.setOption(QAbstractPrintDialog::PrintToFile, false);
      if (ToonModaal(kies) != QDialog::Accepted) return;
      if (voorbeeld) voorbeeld->print();
      dlg.accept();
    });
  }
  ToonModaal(dlg);
}

void TRTFEdit::HiddenCharClick() {
  // Shows tabs, spaces and separators in the document editor and the header alike; ToonDocument
  // calls this so a newly shown editor follows the button.
  const bool aan = HiddenChar->isChecked();
  for (QTextEdit* e : {huidigeEditor_.data(), Header1}) {
    if (!e) continue;
    QTextOption o = e->document()->defaultTextOption();
    o.setFlags(aan ? (QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators)
                   : QTextOption::Flags());
    e->document()->setDefaultTextOption(o);
  }
}

void TRTFEdit::sbSymbol1Click() {
  TSymboolDialoog dlg(this);
  if (ToonModaal(dlg) == QDialog::Accepted && dlg.Gekozen != 0) {
    QTextEdit* e = ActieveEditor();
    // The chosen byte goes in as text through the code page, and only into an editable editor.
    if (e && !e->isReadOnly()) e->insertPlainText(Q(std::string(1, dlg.Gekozen)));
  }
  // Clears the button's pressed look that was left from opening the dialog.
  sbSymbol1->setDown(false);
}

void TRTFEdit::EditHeader1Click() {
  TRtfFileInfo* doc = HuidigDocument();
  // While the header is edited, tabs, the document editor and printing are disabled, and the
  // header is filled from Omslag.Koptekst.
  if (EditHeader1->isChecked()) {
    TabSet1->setEnabled(false);
    if (huidigeEditor_) huidigeEditor_->setEnabled(false);
    if (doc) {
      Header1->document()->setDefaultFont(QFont(Q(DocumentFont(doc->Omslag))));
      ParagrafenNaarDocument(doc->Omslag.Koptekst, doc->Omslag.Kleuren, *Header1->document());
      Header1->document()->setModified(false);
    }
    Header1->setFixedHeight(200);
    Header1->show();
    Header1->setFocus();
    StartPrint1->setEnabled(false);
    Afdrukvoorbeld1->setEnabled(false);
  } else {
    TabSet1->setEnabled(true);
    StartPrint1->setEnabled(true);
    Afdrukvoorbeld1->setEnabled(true);
    Header1->setFixedHeight(1);
    if (doc) {
      // The header is read back into Omslag and set to print on all pages. The document is marked
      // modified only if the header text changed.
      doc->Omslag.Koptekst = DocumentNaarParagrafen(*Header1->document(), doc->Omslag.Kleuren);
      doc->KopOpAllePaginas = true;
      if (Header1->document()->isModified() && doc->RtfEditor) doc->RtfEditor->document()->setModified(true);
    }
    if (huidigeEditor_) {
      huidigeEditor_->setEnabled(true);
      huidigeEditor_->setFocus();
    }
  }
  ZetLeesModus(0);
}

void TRTFEdit::PopupMenu1Popup() {
  QTextEdit* e = ActieveEditor();
  const bool selectie = e && e->textCursor().hasSelection();
  const bool alleenLezen = !e || e->isReadOnly();
  const QMimeData* klembord = QApplication::clipboard()->mimeData();
  Copy1->setEnabled(selectie);
  Cut1->setEnabled(selectie && !alleenLezen);
  Paste1->setEnabled(klembord && klembord->hasText() && !alleenLezen);
  Undo1->setEnabled(!alleenLezen);
}

// The format holds only the changed property, so merging leaves the text's other properties as
// they were; it applies to the selection or to the cursor's current format.
void TRTFEdit::ZetOpmaak(const std::function<void(QTextCharFormat&)>& wijzig) {
  QTextEdit* e = ActieveEditor();
  if (!e || e->isReadOnly()) return;
  QTextCharFormat f;
  wijzig(f);
  e->mergeCurrentCharFormat(f);
  e->setFocus();
}

void TRTFEdit::ZetUitlijning(Qt::Alignment a) {
  QTextEdit* e = ActieveEditor();
  if (!e || e->isReadOnly()) return;
  e->setAlignment(a);
  // setAlignment does not move the cursor, so the buttons are refreshed here.
  WerkKnoppenBij();
  e->setFocus();
}

void TRTFEdit::KiesAchtergrond(bool paragraaf) {
  QTextEdit* e = ActieveEditor();
  if (!e || e->isReadOnly()) return;
  QColorDialog dlg(Qt::yellow, this);
  if (ToonModaal(dlg) != QDialog::Accepted) return;
  QTextCharFormat f;
  f.setBackground(dlg.selectedColor());
  QTextCursor c = e->textCursor();
  if (paragraaf) {
    // For a paragraph, the whole block is selected from its start to its end before the colour is
    // merged.
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  }
  c.mergeCharFormat(f);
  e->setFocus();
}

void TRTFEdit::Zoek() {
  if (!huidigeEditor_) return;
  QInputDialog dlg(this);
  dlg.setWindowTitle("Zoek");
  dlg.setLabelText("Zoek");
  // The previous search text is offered again; an empty text searches nothing.
  dlg.setTextValue(Q(zoekTekst_));
  if (ToonModaal(dlg) != QDialog::Accepted) return;
  zoekTekst_ = S(dlg.textValue());
  if (zoekTekst_.empty()) return;
  // Searches forward from the cursor. On a miss it starts over once from the top, and a beep means
  // the text is nowhere.
  if (!huidigeEditor_->find(Q(zoekTekst_))) {
    QTextCursor c = huidigeEditor_->textCursor();
    c.movePosition(QTextCursor::Start);
    huidigeEditor_->setTextCursor(c);
    if (!huidigeEditor_->find(Q(zoekTekst_))) Piep();
  }
  huidigeEditor_->setFocus();
}

// --- Printing ---

int TRTFEdit::PrintDocument(TRtfFileInfo& document) {
  const TZandloper zandloper;
  document.RtfTekst = RtfVanEditor(document);
  const std::string rtf = VoegSamen(document.RtfTekst);
  // The pause returned here sets the timer's gap before the next document.
  const int pauze = RtfPrintPauze(rtf);
  int oudeOptie = -1;
  const bool euro = rtf.find("\\'80") != std::string::npos;
  // When the RTF holds the escape \'80, TrueType option 1 is set, and Herstel puts the old value
  // back.
  if (euro) oudeOptie = ZetTrueTypeOptie(1);
  bezigMetPrinten_ = true;
  Paneel[3]->setText("Bezig met printen....");
  // Lets the status text paint while keeping user input out.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  struct Herstel {
    TRTFEdit* w;
    bool euro;
    int oud;
    // Runs on every exit, a throw included, so the printing flag and the status text are always
    // reset.
    ~Herstel() {
      if (euro && oud != -1) w->ZetTrueTypeOptie(oud);
      w->bezigMetPrinten_ = false;
      w->Paneel[3]->clear();
    }
  } herstel{this, euro, oudeOptie};
  auto printer = HuidigePrinterDienst();
  // A missing printer throws EPrinter, which reaches VangAf through the command wrapper.
  if (!printer) throw EPrinter("Er is geen printer gekozen");
  DrukRtfDocument(document.Omslag, printer->Apparaat(), document.DocumentTitel, document.KopOpAllePaginas);
  return pauze;
}

// Prints one document per tick. The timer is stopped during the print so no tick overlaps it. With
// three documents and a pause of 500, document 0 prints and document 1 follows after 1000 ms.
// Document 2 is last: PrintTag returns to 0 and the timer stays stopped at 100 ms.
void TRTFEdit::MultyDocPrint1Timer() {
  const int aantal = static_cast<int>(documenten_.size());
  if (PrintTag < 0 || PrintTag >= aantal) {
    MultyDocPrint1->stop();
    return;
  }
  const TZandloper zandloper;
  MultyDocPrint1->stop();
  const bool laatste = PrintTag == aantal - 1;
  auto volgende = [&](int pauze) {
    if (laatste) {
      PrintTag = 0;
      MultyDocPrint1->setInterval(100);
    } else {
      ++PrintTag;
      MultyDocPrint1->setInterval(2 * pauze);
      MultyDocPrint1->start();
    }
  };
  int pauze = 100;
  try {
    pauze = PrintDocument(*documenten_[static_cast<std::size_t>(PrintTag)]);
  } catch (...) {
    // On failure the run still advances with a short gap before the error is passed on.
    volgende(100);
    throw;
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  volgende(pauze);
}

void TRTFEdit::Print1Click() {
  TRtfFileInfo* doc = HuidigDocument();
  if (!doc) return;
  TRTFPrintDlg dlg(this, [this] { PrinterSetup1Click(); });
  dlg.PageList1->setText(Q(doc->PaginaLijst));
  // Printing all documents is offered only when more than one tab is open.
  dlg.RB1->setEnabled(TabSet1->count() > 1);
  dlg.ActiveDoc1->setText(Q("Huidige document is: " + S(TabSet1->tabText(TabIndex()))));
  dlg.RB3->setText(dlg.RB3->text() + " (pagina " + QString::number(huidigePagina_) + ")");
  dlg.PageList1->setText(Q(doc->PaginaLijst));
  const int uitslag = ToonModaal(dlg);
  // The page list is remembered even when the dialog is cancelled.
  doc->PaginaLijst = S(dlg.PageList1->text());
  if (uitslag != QDialog::Accepted || !MeldAlsGeenPrinter()) return;
  const TZandloper zandloper;
  // 1 prints all documents through the timer from the first one, 2 the current document, 3 the
  // cursor's page, and 4 the typed page list.
  switch (dlg.PrintModus()) {
    case 1:
      PrintTag = 0;
      MultyDocPrint1->start();
      break;
    case 2:
      PrintDocument(*doc);
      break;
    case 3:
    case 4: {
      std::vector<int> paginas;
      // Mode 3 makes a one-page list from the cursor's page; mode 4 uses the trimmed typed list.
      const std::string lijst = dlg.PrintModus() == 3 ? std::to_string(huidigePagina_) : Trim(doc->PaginaLijst);
      if (!LeesPaginaLijst(lijst, paginas)) {
        ToonMelding(OngeldigePaginaLijstTekst(lijst), TMsgDlgType::mtError, mbOK);
        return;
      }
      RtfVanEditor(*doc);
      auto printer = HuidigePrinterDienst();
      if (!printer) throw EPrinter("Er is geen printer gekozen");
      // The tab's text serves as title here, where PrintDocument uses DocumentTitel.
      DrukRtfDocument(doc->Omslag, printer->Apparaat(), S(TabSet1->tabText(TabIndex())), doc->KopOpAllePaginas,
                      paginas);
      break;
    }
    default:
      break;
  }
}

// --- Closing ---

bool TRTFEdit::FormCloseQuery() {
  // Closing is refused while printing.
  if (bezigMetPrinten_) {
    Piep();
    return false;
  }
  for (std::size_t i = 0; i < documenten_.size(); ++i) {
    TRtfFileInfo& d = *documenten_[i];
    if (!d.RtfEditor || !d.RtfEditor->document()->isModified()) continue;
    // Each modified document is brought into view before its question. "No" goes on without
    // saving; "Cancel" or a failed save stops the close.
    TabSet1->setCurrentIndex(static_cast<int>(i));
    const int antwoord = ToonMelding("Editor-bestand " + S(TabSet1->tabText(static_cast<int>(i))) +
                                         " is gewijzigd. Eerst opslaan?",
                                     TMsgDlgType::mtConfirmation, mbYesNoCancel);
    if (antwoord == mrCancel) return false;
    if (antwoord == mrYes && !OpslaanDocument()) return false;
  }
  return true;
}

void TRTFEdit::done(int uitslag) {
  // closeEvent has already asked and sets sluitGevraagd_ around the done it causes, so the
  // question is not asked twice.
  if (!sluitGevraagd_) {
    bool mag = false;
    try {
      mag = FormCloseQuery();
    } catch (const std::exception& e) {
      ToonFout(std::string("Fout in Editor:\r\n") + e.what());
    }
    if (!mag) return;
  }
  QDialog::done(uitslag);
  // Ends header editing first so the header text is stored, then drops every document and tab.
  if (EditHeader1->isChecked()) {
    EditHeader1->setChecked(false);
    EditHeader1Click();
  }
  SluitAlles();
}

void TRTFEdit::closeEvent(QCloseEvent* e) {
  bool mag = false;
  try {
    mag = FormCloseQuery();
  } catch (const std::exception& ex) {
    ToonFout(std::string("Fout in Editor:\r\n") + ex.what());
  }
  if (!mag) {
    e->ignore();
    return;
  }
  // QDialog::closeEvent leads to done, which sees the flag and skips the second question.
  sluitGevraagd_ = true;
  QDialog::closeEvent(e);
  sluitGevraagd_ = false;
}

void TRTFEdit::keyReleaseEvent(QKeyEvent* e) {
  // Shift+F10 prints a picture of the window.
  if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier) {
    try {
      DrukSchermAf(this);
    } catch (const std::exception& ex) {
      ToonFout(std::string("Fout bij Afdrukken:\r\n") + ex.what());
    }
    return;
  }
  QDialog::keyReleaseEvent(e);
}

bool TRTFEdit::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && qobject_cast<QTextEdit*>(o)) {
    auto* k = static_cast<QKeyEvent*>(e);
    // In edit mode plain Tab types a tab, so Ctrl+Tab and Ctrl+Shift+Tab move focus in both
    // editors.
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier)) {
      focusNextPrevChild(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  // Escape in the header ends its editing instead of closing the window.
  if (o == Header1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
      EditHeader1->isChecked()) {
    EditHeader1->setChecked(false);
    EditHeader1Click();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// --- The print dialog's editor ---

namespace {

// Puts the editor window behind IAfdrukEditor. The window is held by a QPointer, so every call
// checks that it still exists, and the destructor deletes it.
class TAfdrukEditorVenster : public IAfdrukEditor {
 public:
  explicit TAfdrukEditorVenster(QWidget* eigenaar) : venster_(new TRTFEdit(eigenaar)) {}
  ~TAfdrukEditorVenster() override { delete venster_.data(); }
  void SluitAlles() override {
    if (venster_) venster_->SluitAlles();
  }
  void NieuwDocument(const TAfdrukDocument& bron) override {
    if (!venster_) return;
    // Copies the source's title, header flag, file name and RTF lines; editors are made later by
    // LaadDocumenten, or by PrintAlles when nothing is loaded yet.
    TRtfFileInfo* d = venster_->NieuwDocument();
    d->DocumentTitel = bron.DocumentTitel;
    d->KopOpAllePaginas = bron.KopOpAllePaginas;
    d->DocumentBestand = bron.DocumentBestand;
    d->RtfTekst = bron.RtfTekst;
  }
  void LaadDocumenten() override {
    if (venster_) venster_->LaadDocumenten();
  }
  void ToonEditor() override {
    if (venster_) venster_->ToonEditor();
  }
  void PrintAlles() override {
    if (venster_) venster_->PrintAlles();
  }

 private:
  QPointer<TRTFEdit> venster_;
};

}  // namespace

// Each call makes a new editor window, owned by the returned object.
std::unique_ptr<IAfdrukEditor> MaakAfdrukEditor(QWidget* eigenaar) {
  return std::make_unique<TAfdrukEditorVenster>(eigenaar);
}


}  // namespace vyn
