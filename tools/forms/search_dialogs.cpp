/*
 * Implements the two search dialogs and the main form's entry points to them. TZoekDlgExt1 builds
 * a TZoekIndex from the navigation's table of contents and, unless limited, from the visible
 * labels of every screen's notebook pages. It refilters that index as the search text changes and
 * shows the location of the current hit. On Enter, a double-click or the button it goes to the hit
 * through the main form and starts a 300 ms timer that makes the hit's label blink. TdlgZoeken
 * gets a TzoekenRec through initialiseer, queues one search result per text change and shows only
 * the newest on its 100 ms timer, then writes the chosen record and the list line back. Both
 * dialogs override Bericht so focus and text selection survive the base form's focus handling.
 */
#include "tools/forms/search_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "tools/binding/messages.h"
#include "tools/controls/buttons.h"
#include "tools/controls/labels.h"
#include "tools/controls/tab_strip.h"
#include "tools/core/report_slot.h"
#include "tools/forms/main_form.h"
#include "tools/forms/page_form.h"
#include "tools/forms/page_navigation.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// Q and W convert between the program's code-page strings and QString, passing through UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(cp::naarUtf8(s)); }
std::string W(const QString& s) { return cp::vanUtf8(s.toStdString()); }

// Gives the line edit of an editable combo box, or the widget itself when it is a line edit; null
// for anything else.
QLineEdit* TekstVan(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->lineEdit();
  return qobject_cast<QLineEdit*>(w);
}

// Where the caret and the selection of a text stood: a line edit that loses
// the focus drops its selection, so the search text shown again at a reopen
// would be added to instead of typed over.
struct TTekstStand {
  QPointer<QLineEdit> Edit;
  int Start = -1;
  int Lengte = 0;
  int Cursor = 0;
};

// When `w` has no line edit, Edit stays null, and ZetStand then does nothing.
TTekstStand LeesStand(QWidget* w) {
  TTekstStand stand;
  if (QLineEdit* e = TekstVan(w)) {
    stand.Edit = e;
    stand.Start = e->selectionStart();
    stand.Lengte = static_cast<int>(e->selectedText().size());
    stand.Cursor = e->cursorPosition();
  }
  return stand;
}

void ZetStand(const TTekstStand& stand) {
  QLineEdit* e = stand.Edit;
  // Restores only when the edit has lost its selection and the caret has not moved, so a user who
  // clicked or selected since keeps what they did.
  if (!e || e->hasSelectedText() || e->cursorPosition() != stand.Cursor) return;
  if (stand.Start < 0 || stand.Lengte == 0) return;
  // A caret at the start means the selection ran backwards; a negative length selects from the end
  // back, leaving the caret at Start. Example: Start 2, Lengte 3, Cursor 2 gives setSelection(5,
  // -3), which selects 2..5 with the caret at 2.
  if (stand.Cursor == stand.Start)
    e->setSelection(stand.Start + stand.Lengte, -stand.Lengte);
  else
    e->setSelection(stand.Start, stand.Lengte);
}

// Without bound controls the form puts the focus on its focus sink after its
// update cycle; the keys belong where the user was, or at the search text,
// with the selection it had.
void HoudFocus(TVynDlgForm& form, QWidget* voor, const TTekstStand& stand, const TBericht& bericht,
               QWidget* begin) {
  // Acts only on VM_ZETFOCUS, and only when the base handling left the focus on the dummy button.
  if (bericht.Msg != VM_ZETFOCUS || form.focusWidget() != form.DummyKnop()) return;
  // The earlier focus widget gets it back only while it is still shown and enabled; otherwise the
  // search text (`begin`) gets it.
  if (voor && voor != form.DummyKnop() && voor->isVisible() && voor->isEnabled()) {
    voor->setFocus();
  } else {
    begin->setFocus();
  }
  // The selection is restored only when the focus landed in the very edit whose state was read.
  if (stand.Edit && TekstVan(form.focusWidget()) == stand.Edit) ZetStand(stand);
}

bool IsEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

TVynBitBtn* HelpKnop(QWidget* ouder, int context) {
  auto* k = new TVynBitBtn("&Help", ouder);
  k->setObjectName("bHelp");
  k->SetKind(TBitBtnKind::bkHelp);
  k->SetHelpContext(context);
  // Not auto-default, so Enter in the dialog never presses Help.
  k->setAutoDefault(false);
  return k;
}

// The font colour of a label that can blink; false for other controls.
bool LabelKleur(QWidget* w, TColor& kleur, TColor& achtergrond) {
  // Among the custom labels, only TNewLabel and TVynEtiket count as blinking labels.
  if (auto* l = qobject_cast<TVynCustomLabel*>(w)) {
    if (!qobject_cast<TNewLabel*>(w) && !qobject_cast<TVynEtiket*>(w)) return false;
    kleur = l->FontKleur();
    achtergrond = l->Color();
    return true;
  }
  return false;
}

}  // namespace

// --- TZoekDlgExt1 ---

TZoekDlgExt1::TZoekDlgExt1(QWidget* eigenaar) : TVynDlgForm(eigenaar) {
  setObjectName("ZoekDlgExt1");
  setWindowTitle("Tekst Zoeken");

  auto* laag = new QVBoxLayout(this);
  Label1 = new QLabel("Zoeken naar", this);
  Entry1 = new QComboBox(this);
  Entry1->setObjectName("Entry1");
  Entry1->setEditable(true);
  // Typed texts are never added to the drop-down by the combo box itself; DoShow fills it from
  // Historie.
  Entry1->setInsertPolicy(QComboBox::NoInsert);
  Label1->setBuddy(Entry1);
  lboxContents = new QListWidget(this);
  lboxContents->setObjectName("lboxContents");
  cbShortMode = new QCheckBox("Alleen in inhoudsopgave zoeken", this);
  cbShortMode->setObjectName("cbShortMode");
  GroupBox1 = new QGroupBox("Locatie :", this);
  auto* g = new QVBoxLayout(GroupBox1);
  Desc = new QLabel(GroupBox1);
  Desc->setObjectName("Desc");
  // Keeps room for one line of text, so the group box keeps its height when Desc is cleared.
  Desc->setMinimumHeight(Desc->fontMetrics().height() + 4);
  g->addWidget(Desc);
  ZoekButton1 = new QPushButton("Zoeken", this);
  ZoekButton1->setObjectName("ZoekButton1");
  // Stays disabled until lboxContentsClick finds a selected hit.
  ZoekButton1->setEnabled(false);
  // Not auto-default: Enter is handled in eventFilter, where the key release goes to the hit.
  ZoekButton1->setAutoDefault(false);
  bHelp = HelpKnop(this, 2022);

  laag->addWidget(Label1);
  laag->addWidget(Entry1);
  laag->addWidget(lboxContents, 1);
  laag->addWidget(cbShortMode);
  laag->addWidget(GroupBox1);
  auto* knoppen = new QHBoxLayout;
  knoppen->addStretch(1);
  knoppen->addWidget(ZoekButton1);
  knoppen->addWidget(bHelp);
  laag->addLayout(knoppen);
  resize(420, 440);

  setTabOrder(Entry1, lboxContents);
  setTabOrder(lboxContents, ZoekButton1);
  // The button comes before the check box in the tab order, right after the hit list.
  setTabOrder(ZoekButton1, cbShortMode);
  setTabOrder(cbShortMode, bHelp);

  Timer1 = new QTimer(this);
  // One blink step every 300 ms; Timer1Timer stops the timer when the blink is over.
  Timer1->setInterval(300);

  // Keys reach the combo box, which hands them to its line edit past any
  // filter; both are watched.
  Entry1->installEventFilter(this);
  Entry1->lineEdit()->installEventFilter(this);
  lboxContents->installEventFilter(this);
  connect(Entry1, &QComboBox::editTextChanged, this, [this] {
    // vullen_ is set while the code itself fills the combo box or the list, so those fills do not
    // re-enter Entry1Change or lboxContentsClick.
    if (!vullen_) VangAf([&] { Entry1Change(); });
  });
  connect(lboxContents, &QListWidget::currentRowChanged, this, [this] {
    if (!vullen_) VangAf([&] { lboxContentsClick(); });
  });
  connect(lboxContents, &QListWidget::itemDoubleClicked, this, [this] { VangAf([&] { lboxContentsDblClick(); }); });
  connect(ZoekButton1, &QPushButton::clicked, this, [this] { VangAf([&] { lboxContentsDblClick(); }); });
  connect(cbShortMode, &QCheckBox::clicked, this, [this] { VangAf([&] { cbShortModeClick(); }); });
  connect(Timer1, &QTimer::timeout, this, [this] { VangAf([&] { Timer1Timer(); }); });

  // FormCreate: only the main form's dialog can reach its pages.
  if (!dynamic_cast<TVynHoofdForm*>(eigenaar)) {
    // NietBruikbaar makes BouwIndex build nothing and makes lboxContentsDblClick do nothing; the
    // dialog can still be shown.
    NietBruikbaar = true;
    DebugMelding("Owner of " + objectName().toStdString() + " must be TVynHoofdForm");
  }
}

TZoekDlgExt1::~TZoekDlgExt1() = default;

void TZoekDlgExt1::Bericht(TBericht& bericht) {
  // The focus and selection are read before the base handling can move the focus. When the focus
  // already sits on the dummy button, the search text's state is read instead.
  QWidget* voor = focusWidget();
  const TTekstStand stand = LeesStand(voor && voor != DummyKnop() ? voor : Entry1);
  TVynDlgForm::Bericht(bericht);
  HoudFocus(*this, voor, stand, bericht, Entry1);
}

// Null when the dialog's parent is not the main form, which the constructor reports.
TVynHoofdForm* TZoekDlgExt1::HoofdForm() const { return dynamic_cast<TVynHoofdForm*>(parentWidget()); }

void TZoekDlgExt1::DoShow() {
  TVynDlgForm::DoShow();
  TVynHoofdForm* hf = HoofdForm();
  // All sub-forms are created only on the first show; later shows reuse them.
  if (EersteKeer) {
    EersteKeer = false;
    // Every screen must exist before its pages are read.
    if (hf && hf->Navigatie) hf->Navigatie->MaakAlleSubForms();
  }
  // Mode 2 hides the check box; in that mode BouwIndex never adds page labels anyway.
  cbShortMode->setVisible(ZoekModus != 2);
  // The index is built on the first show only; after that it is rebuilt only by cbShortModeClick.
  if (!IndexGebouwd) BouwIndex();
  // The clear and refill below run under vullen_, and Entry1Change is called once by hand
  // afterwards, so the list is filtered a single time.
  vullen_ = true;
  Entry1->clear();
  for (const std::string& h : Historie) Entry1->addItem(Q(h));
  // The front of Historie is shown as the search text; with no history the text is empty.
  Entry1->setEditText(Historie.empty() ? QString() : Q(Historie.front()));
  lboxContents->clear();
  Desc->clear();
  vullen_ = false;
  Entry1Change();
  Entry1->setFocus();
  // Selecting all of it means the first key typed replaces the old search text.
  Entry1->lineEdit()->selectAll();
}

void TZoekDlgExt1::BouwIndex() {
  Index.Leeg();
  // Marked as built before the early return, so an unusable dialog does not try again on every
  // show.
  IndexGebouwd = true;
  TVynHoofdForm* hf = HoofdForm();
  if (NietBruikbaar || !hf || !hf->Navigatie) return;
  TPaginaNavigatie& nav = *hf->Navigatie;
  // Table-of-contents entries are added whenever a tree exists; labels are added only outside mode
  // 2 and with the check box off.
  if (nav.Boom) Index.VoegTocToe(nav.Boom->Items());
  if (ZoekModus != 2 && !cbShortMode->isChecked()) {
    std::vector<std::string> registratie;
    // The registration names, in the map's order, are what SubFormNummer numbers a screen against.
    for (const auto& [naam, rec] : nav.SubFormRegistratie) registratie.push_back(naam);
    for (const auto& [naam, sf] : nav.SubForms) {
      // The screen's notebook: the first among its children (direct ones first).
      auto* venster = dynamic_cast<QWidget*>(sf);
      TVynNb* nb = venster ? venster->findChild<TVynNb*>() : nullptr;
      if (!nb) continue;
      // The screen's FormNaam is preferred; its key in SubForms is used when FormNaam is empty.
      const int nr = SubFormNummer(registratie, sf->FormNaam.empty() ? naam : sf->FormNaam);
      for (int p = 0; p < nb->count(); ++p) {
        const TTocRecRef rec = TocRecordVan(nav.Inhoudsopgave, nr, p);
        // Pages with no table-of-contents record are left out of the index.
        if (!rec) continue;
        QWidget* pagina = nb->widget(p);
        // A page filled late is filled now: its labels are searched too.
        if (auto* late = qobject_cast<TPage*>(pagina)) late->Bouw();
        // Only the page's direct children are searched, not labels nested in other controls.
        for (QObject* o : pagina->children()) {
          auto* w = qobject_cast<QWidget*>(o);
          // A page not in front has no visible label: hidden is what counts.
          if (!w || w->isHidden()) continue;
          if (auto* e = qobject_cast<TVynEtiket*>(w)) {
            // Each line of an etiket becomes its own index entry.
            for (const std::string& regel : e->Lines()) Index.VoegLabelToe(regel, sf->FormNaam, nr, p, w, rec);
          } else if (auto* l = qobject_cast<TNewLabel*>(w)) {
            // A link names another place, which the table of contents holds.
            if (l->OnClick || !l->Hyperlink().empty()) continue;
            Index.VoegLabelToe(l->Caption(), sf->FormNaam, nr, p, w, rec);
          }
        }
      }
    }
  }
  // Sorted once, after every entry has been added.
  Index.Sorteer();
}

void TZoekDlgExt1::Entry1Change() {
  vullen_ = true;
  lboxContents->clear();
  // Filter gives entry indexes in list order; IngangVanRegel maps a list line back to its entry.
  for (int n : Index.Filter(W(Entry1->currentText())))
    lboxContents->addItem(Q(ZoekWeergave(Index.Ingangen[static_cast<std::size_t>(n)].Tekst)));
  // The first hit is the choice until the user picks another.
  if (lboxContents->count() > 0) lboxContents->setCurrentRow(0);
  vullen_ = false;
  // Called after vullen_ is cleared, so Desc and the button follow the new first row; with no hits
  // the button is disabled.
  lboxContentsClick();
}

void TZoekDlgExt1::lboxContentsClick() {
  const int regel = lboxContents->currentRow();
  // A current row with no selected item counts as no hit.
  if (regel < 0 || !lboxContents->currentItem() || !lboxContents->currentItem()->isSelected()) {
    Desc->clear();
    ZoekButton1->setEnabled(false);
    return;
  }
  ZoekButton1->setEnabled(true);
  const int n = Index.IngangVanRegel(regel);
  // An unknown line (IngangVanRegel gives -1) leaves the description empty while the button stays
  // enabled.
  Desc->setText(n >= 0 ? Q(TZoekIndex::Locatie(Index.Ingangen[static_cast<std::size_t>(n)].Info)) : QString());
}

void TZoekDlgExt1::lboxContentsEnter() {
  // Coming into the list with no current row picks the first hit.
  if (lboxContents->currentRow() < 0 && lboxContents->count() > 0) lboxContents->setCurrentRow(0);
  lboxContentsClick();
}

void TZoekDlgExt1::lboxContentsExit() {
  if (lboxContents->currentRow() < 0) ZoekButton1->setEnabled(false);
}

// The text is added to the history before the dialog hides, and the dialog hides before the main
// form moves to the place.
void TZoekDlgExt1::lboxContentsDblClick() {
  const int regel = lboxContents->currentRow();
  if (NietBruikbaar || regel < 0) return;
  VoegToeAanHistorie(Historie, W(Entry1->currentText()));
  hide();
  const int n = Index.IngangVanRegel(regel);
  if (n < 0) {
    DebugMelding("Something is wrong with the ZoekInfo BoxIdx");
    return;
  }
  const TZoekInfo& info = Index.Ingangen[static_cast<std::size_t>(n)].Info;
  // The label of a page entry blinks; an earlier one gets its colour back first.
  if (KnipperLabel && Knipper.Actief()) {
    TColor kleur = 0, achtergrond = 0;
    if (LabelKleur(KnipperLabel, kleur, achtergrond)) {
      if (auto* l = qobject_cast<TVynCustomLabel*>(KnipperLabel.data())) l->SetFontKleur(Knipper.Tik(kleur, kleur));
    }
  }
  // The entry holds the label as an untyped pointer; in the QPointer it becomes null if the label
  // is destroyed before a later tick.
  KnipperLabel = static_cast<QWidget*>(const_cast<void*>(info.Label));
  TColor kleur = 0, achtergrond = 0;
  // The blink starts from the label's font colour, or from 0 when the entry has no blinking label.
  Knipper.Start(KnipperLabel && LabelKleur(KnipperLabel, kleur, achtergrond) ? kleur : 0);
  Timer1->start();
  TVynHoofdForm* hf = HoofdForm();
  if (!hf) return;
  // A tree node's Text2 is preferred; otherwise the record's Pad is used.
  if (info.Knoop) {
    hf->GaNaarTocNaam(info.Knoop->Text2);
  } else if (info.TocRecord) {
    hf->GaNaarTocNaam(info.TocRecord->Pad);
  } else {
    DebugMelding("ZoekDlg: Fail in record initiation");
  }
}

void TZoekDlgExt1::cbShortModeClick() {
  // Rebuilds the index with or without page labels, then refilters it for the current text.
  BouwIndex();
  Entry1Change();
}

void TZoekDlgExt1::Timer1Timer() {
  auto* l = qobject_cast<TVynCustomLabel*>(KnipperLabel.data());
  TColor kleur = 0, achtergrond = 0;
  // Tik is called on every tick, even when the label is gone, so the blink still runs out and the
  // timer stops.
  const bool kan = KnipperLabel && LabelKleur(KnipperLabel, kleur, achtergrond);
  const TColor nieuw = Knipper.Tik(kleur, achtergrond);
  if (kan && l) l->SetFontKleur(nieuw);
  if (!Knipper.Actief()) Timer1->stop();
}

bool TZoekDlgExt1::eventFilter(QObject* o, QEvent* e) {
  // Both the combo box and its line edit are checked, because keys can arrive at either.
  if ((o == Entry1 || o == Entry1->lineEdit()) && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (IsEnter(k)) {
      // Swallowed on the way down; on the way up the hit chosen (the first
      // unless another was picked) is gone to.
      if (e->type() == QEvent::KeyRelease && !k->isAutoRepeat()) VangAf([&] { lboxContentsDblClick(); });
      return true;
    }
    if (k->key() == Qt::Key_Down && k->modifiers() == Qt::NoModifier) {
      // Into the hit list, not through the history of search texts.
      if (e->type() == QEvent::KeyPress) {
        VangAf([&] {
          lboxContents->setFocus();
          lboxContentsEnter();
        });
      }
      // The release of Down is swallowed as well, so only the press acts.
      return true;
    }
  }
  if (o == lboxContents) {
    // The press is swallowed so nothing else acts on Enter; the release goes to the current hit.
    if (e->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(e))) return true;
    if (e->type() == QEvent::KeyRelease && IsEnter(static_cast<QKeyEvent*>(e)) &&
        !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
      VangAf([&] { lboxContentsDblClick(); });
      return true;
    }
    // FocusIn and FocusOut are not swallowed: they still reach the base filter after the list is
    // updated.
    if (e->type() == QEvent::FocusIn) VangAf([&] { lboxContentsEnter(); });
    if (e->type() == QEvent::FocusOut) VangAf([&] { lboxContentsExit(); });
  }
  return TVynDlgForm::eventFilter(o, e);
}

// --- TdlgZoeken ---

TdlgZoeken::TdlgZoeken(QWidget* eigenaar) : TVynDlgForm(eigenaar) {
  setObjectName("dlgZoeken");
  setWindowTitle("Zoeken");
  auto* laag = new QVBoxLayout(this);
  Label1 = new QLabel("Zoeken naar:", this);
  SearchKey1 = new QLineEdit(this);
  SearchKey1->setObjectName("SearchKey1");
  Label1->setBuddy(SearchKey1);
  lblGevonden = new QLabel("Gevonden onderwerpen:", this);
  VynListBox1 = new QListWidget(this);
  VynListBox1->setObjectName("VynListBox1");
  lblGevonden->setBuddy(VynListBox1);
  laag->addWidget(Label1);
  laag->addWidget(SearchKey1);
  laag->addWidget(lblGevonden);
  laag->addWidget(VynListBox1, 1);
  auto* knoppen = new QHBoxLayout;
  knoppen->addStretch(1);
  bbOk = new TVynBitBtn("OK", this);
  bbOk->setObjectName("bbOk");
  bbOk->SetKind(TBitBtnKind::bkOK);
  bbCancel = new TVynBitBtn("Annuleren", this);
  bbCancel->setObjectName("bbCancel");
  bbCancel->SetKind(TBitBtnKind::bkCancel);
  bbHelp = HelpKnop(this, 2022);
  for (QPushButton* k : {static_cast<QPushButton*>(bbOk), static_cast<QPushButton*>(bbCancel),
                         static_cast<QPushButton*>(bbHelp)}) {
    k->setAutoDefault(false);
    knoppen->addWidget(k);
  }
  laag->addLayout(knoppen);
  resize(380, 360);

  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  // The timer runs from construction on and checks the queue every 100 ms.
  Timer1->start();

  SearchKey1->installEventFilter(this);
  VynListBox1->installEventFilter(this);
  connect(SearchKey1, &QLineEdit::textChanged, this, [this] { VangAf([&] { SearchKey1Change(); }); });
  connect(bbOk, &QPushButton::clicked, this, [this] { VangAf([&] { bbOkClick(); }); });
  connect(VynListBox1, &QListWidget::itemDoubleClicked, this, [this] { VangAf([&] { bbOkClick(); }); });
  // Cancel rejects straight away; done still records the list line.
  connect(bbCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(Timer1, &QTimer::timeout, this, [this] { VangAf([&] { Timer1Timer(); }); });
}

TdlgZoeken::~TdlgZoeken() = default;

void TdlgZoeken::Bericht(TBericht& bericht) {
  QWidget* voor = focusWidget();
  // Same focus and selection handling as in TZoekDlgExt1, with SearchKey1 as the search text.
  const TTekstStand stand = LeesStand(voor && voor != DummyKnop() ? voor : SearchKey1);
  TVynDlgForm::Bericht(bericht);
  HoudFocus(*this, voor, stand, bericht, SearchKey1);
}

void TdlgZoeken::initialiseer(void* parameter) {
  // With a null parameter the dialog stays empty and bbOkClick never accepts.
  Param = static_cast<TzoekenRec*>(parameter);
  SearchKey1->setFocus();
  bbOk->setEnabled(false);
  if (!Param) return;
  // Cleared first, so the caller sees null unless OK picks a record.
  Param->Gekozen = nullptr;
  const std::string tekst = Param->ZoekTekst;
  // setText fires textChanged, so SearchKey1Change searches the previous text at once.
  SearchKey1->setText(Q(tekst));
  SearchKey1->selectAll();
}

void TdlgZoeken::SearchKey1Change() {
  if (!Param) return;
  // Written on every change, so the caller gets the last text typed even after cancel.
  Param->ZoekTekst = W(SearchKey1->text());
  TTocList resultaat = Param->Lijst ? ZoekTocRecords(*Param->Lijst, Param->ZoekTekst) : TTocList{};
  // No current line after a new search, so OK cannot pick a line from the older result.
  VynListBox1->setCurrentRow(-1);
  Wachtrij.push_back(std::move(resultaat));
}

void TdlgZoeken::Timer1Timer() {
  if (Wachtrij.empty()) return;
  // The timer is stopped while the list is filled and restarted afterwards.
  Timer1->stop();
  // Only the newest result is shown; older ones were overtaken by typing.
  Gevonden = std::move(Wachtrij.back());
  Wachtrij.clear();
  VynListBox1->clear();
  for (const auto& rec : Gevonden) VynListBox1->addItem(Q(TocWeergave(*rec)));
  // OK is enabled only when there are hits.
  bbOk->setEnabled(!Gevonden.empty());
  Timer1->start();
}

void TdlgZoeken::bbOkClick() {
  const int regel = VynListBox1->currentRow();
  // Gevonden matches the list line for line, so the row is checked against its size.
  if (!Param || regel < 0 || regel >= static_cast<int>(Gevonden.size())) return;
  Param->Gekozen = Gevonden[static_cast<std::size_t>(regel)];
  accept();
}

void TdlgZoeken::done(int uitslag) {
  // Runs for accept and reject alike, storing -1 when no line is current.
  if (Param) Param->LijstIndex = VynListBox1->currentRow();
  TVynDlgForm::done(uitslag);
}

bool TdlgZoeken::eventFilter(QObject* o, QEvent* e) {
  if (o == SearchKey1 && e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Enter or Down, on release, moves the focus to the hit list.
    if (IsEnter(k) || k->key() == Qt::Key_Down) {
      VynListBox1->setFocus();
      return true;
    }
  }
  // The Enter press is swallowed so it never reaches the dialog's own key handling.
  if (o == SearchKey1 && e->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(e))) return true;
  return TVynDlgForm::eventFilter(o, e);
}

// --- For the main form ---

TZoekDlgExt1* ZoekDlgExt1Van(QWidget* hoofd) {
  if (!hoofd) return nullptr;
  TVynDialoogHoofd* h = DialoogHoofdVan(hoofd);
  // Looks in the dialog starter's main window when there is one, else in `hoofd`; findChild
  // searches all descendants and gives the first match.
  QWidget* venster = h && h->HoofdVenster() ? h->HoofdVenster() : hoofd;
  return venster->findChild<TZoekDlgExt1*>();
}

void TekstZoeken(QWidget* hoofd) {
  VangAf([&] {
    QPointer<TZoekDlgExt1> dlg = ZoekDlgExt1Van(hoofd);
    // When a dialog starter exists it activates the dialog, possibly with a null pointer; only
    // without one is the dialog created here and kept as a child of `hoofd`.
    if (TVynDialoogHoofd* h = DialoogHoofdVan(hoofd)) {
      h->Activeerdialoog(dlg, false);
      return;
    }
    if (!dlg) {
      dlg = new TZoekDlgExt1(hoofd);
      dlg->Create();
    }
    dlg->show();
    dlg->raise();
    dlg->activateWindow();
  });
}

void Zoeken(QWidget* hoofd) {
  // Any mode other than 0 uses the text search.
  if (ZoekModus != 0) {
    TekstZoeken(hoofd);
    return;
  }
  VangAf([&] {
    auto* hf = dynamic_cast<TVynHoofdForm*>(hoofd);
    TVynDialoogHoofd* h = DialoogHoofdVan(hoofd);
    // A main form with navigation and a dialog starter are all needed; otherwise nothing happens.
    if (!hf || !hf->Navigatie || !h) return;
    TzoekenRec rec;
    // `rec` lives on the stack and stays alive for the whole modal run, so the dialog can write
    // into it.
    rec.Lijst = &hf->Navigatie->Inhoudsopgave;
    QPointer<TdlgZoeken> dlg;
    if (h->DoeModaleDialoogMetParameter(dlg, &rec) == QDialog::Accepted && rec.Gekozen)
      hf->Navigatie->GaNaarTocRec(rec.Gekozen);
  });
}

}  // namespace vyn
