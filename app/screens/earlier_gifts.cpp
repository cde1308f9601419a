/*
 * Shows a return's earlier gifts on a page and edits them one record at a time in a dialog.
 * MaakHistorieOverzicht turns each record into a fixed-width text line and adds up 64-bit totals.
 * TfHistorie lists these lines in a monospaced list box and refills them after each update cycle.
 * Bewerken, Enter or a double-click stores the chosen record number in
 * aangifte.Scherm.HistorieNummer and opens THistorieDlg. The dialog binds its cells to that record
 * and steps through the records with buttons or PgUp/PgDn. The shared number is how the page and
 * the dialog agree on the record. While stepping, the dialog keeps the page's selection and lines
 * in step.
 */
#include "app/screens/earlier_gifts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "app/return/computation.h"
#include "app/return/aangifte.h"
#include "app/screens/program_window.h"
#include "platform/codepage.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/buttons.h"
#include "tools/controls/graph_controls.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/toolkit_services.h"
#include "tools/forms/page_navigation.h"
#include "tools/text/dates.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

using enum TvalType;

// Record numbers run from 1 to Aantal; list rows run from 0 to Aantal-1.
constexpr int Aantal = TEerdereSchenkingen::AantalRecords;

// Builds a monospaced font at the base font's point size. When the base is set in pixels,
// pointSize() is -1 and 9 points is used instead. The aligned columns depend on fixed pitch.
QFont VastePitch(const QFont& basis) {
  QFont f("Liberation Mono");
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPointSize(basis.pointSize() > 0 ? basis.pointSize() : 9);
  return f;
}

QString Q(const std::string& ansi) { return cp::naarQString(ansi); }

// The fixed-pitch heading above the list, its columns aligned by blanks.
std::string Kopregel() {
  // The widths 41+12+13+12 give 78 characters. A record line matches them: 2 for the number, 2 for
  // ". " and 37 for the description make 41, followed by 12, 13 and 12.
  return LinksUitlijnen("    Eerdere schenkingen", 41) + RechtsUitlijnen("Datum", 12) + RechtsUitlijnen("Waarde", 13) +
         RechtsUitlijnen("Belasting", 12);
}

// Clamps into 1..Aantal: 0 becomes 1, and Aantal+1 becomes Aantal.
int KlemNummer(int n) { return n < 1 ? 1 : (n > Aantal ? Aantal : n); }

// Builds a one-column grid and sets its validation, maximum length and allowed characters before
// Loaded. A length of 0 or an empty character set leaves the grid's own setting. rijen above 1 is
// passed as both arguments of ZetRijen.
TKolomGrid* MaakCelGrid(QWidget* ouder, TvalType soort, int lengte, const std::string& tekens, int rijen = 1) {
  auto* g = new TKolomGrid(ouder);
  g->Kolom(0).SetValidatie(soort);
  if (lengte > 0) g->Kolom(0).SetMaxKars(static_cast<std::int16_t>(lengte));
  if (!tekens.empty()) g->Kolom(0).SetSpecStr(tekens);
  if (rijen > 1) g->ZetRijen(rijen, rijen);
  g->Loaded();
  return g;
}

}  // namespace

THistorieOverzicht MaakHistorieOverzicht(TAangifte& aangifte) {
  THistorieOverzicht o;
  Int64 somWaarde = 0;
  Int64 somBelasting = 0;
  // Every record is formatted, empty ones too, so the overview has a line for each record number.
  for (int n = 1; n <= Aantal; ++n) {
    const TEerdereSchenkingRef r = aangifte.EerdereSchenkingen.Record(n);
    const Integer waarde = r.Waarde().Waarde();
    const Integer belasting = r.GehevenBelasting().Waarde();
    o.Regels[static_cast<std::size_t>(n - 1)] =
        RechtsUitlijnen(std::to_string(n), 2) + ". " + LinksUitlijnen(r.Omschrijving1().Waarde(), 37) +
        RechtsUitlijnen(DatumMetScheiding(r.SchenkDatum().Waarde(), '-'), 12) +
        RechtsUitlijnen(IntMetPunten(waarde, 12), 13) + RechtsUitlijnen(IntMetPunten(belasting, 12), 12);
    somWaarde += waarde;
    somBelasting += belasting;
  }
  // Twenty 32-bit amounts can pass the 32-bit range: the totals are 64-bit
  // sums, right-aligned in 12 and wider only when they must be.
  o.Waarde = RechtsUitlijnen(Trim(Int64MetPunten(20, somWaarde)), 12);
  o.Belasting = RechtsUitlijnen(Trim(Int64MetPunten(20, somBelasting)), 12);
  return o;
}

// --- The list ---

THistorieLijst::THistorieLijst(QWidget* ouder) : TVynListBox(ouder) {}

// Enter is swallowed on press and acted on at release. One press then opens the editor once, and
// holding the key does not repeat it.
void THistorieLijst::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();
    return;
  }
  TVynListBox::keyPressEvent(e);
}

void THistorieLijst::keyReleaseEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
    e->accept();
    // Emits the list's double-click signal, which the page connects to its edit handler.
    VangAf([&] { emit DblClick(); });
    return;
  }
  TVynListBox::keyReleaseEvent(e);
}

// --- The screen ---

TfHistorie::TfHistorie(TAangifte& aangifte, QWidget* ouder, IProgrammaVenster* venster)
    : TVynSubFormVenster("Historie", ouder, venster ? venster->Venster() : nullptr), aangifte_(aangifte), venster_(venster) {
  auto* laag = new QVBoxLayout(this);
  const QFont vast = VastePitch(font());
  Kop = new QLabel(Q(Kopregel()), this);
  Kop->setFont(vast);
  BoxHistorie = new THistorieLijst(this);
  BoxHistorie->setFont(vast);
  BoxHistorie->setObjectName("BoxHistorie");
  auto* totalen = new QHBoxLayout;
  totalen->setSpacing(0);
  // A width of 54 puts the end of the value total at 54+12 = 66, the same end as a record's value
  // column (41+12+13). The tax total then ends at 78, like the record lines.
  auto* lbTotaal = new QLabel(Q(LinksUitlijnen("    Totaal", 54)), this);
  lbWaarde = new QLabel(this);
  lbBelasting = new QLabel(this);
  for (QLabel* l : {lbTotaal, lbWaarde, lbBelasting}) {
    l->setFont(vast);
    totalen->addWidget(l);
  }
  totalen->addStretch(1);
  BtBewerken = new TVynBitBtn("Bewerken", this);
  BtBewerken->setObjectName("BtBewerken");
  auto* knoppen = new QHBoxLayout;
  knoppen->addWidget(BtBewerken);
  knoppen->addStretch(1);
  laag->addWidget(Kop);
  laag->addWidget(BoxHistorie);
  laag->addLayout(totalen);
  laag->addLayout(knoppen);
  laag->addStretch(1);
  // Twenty lines, no scrolling: the list is as high as its lines and as wide as
  // one line; the heading and the totals start where the list's text starts.
  const QFontMetrics fm(vast);
  BoxHistorie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  BoxHistorie->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // This is the horizontal offset of the list's text from its edge: the frame, the focus margin
  // and one pixel. It sets the list width and also the indent of the heading and the total label.
  const int tekstMarge =
      BoxHistorie->frameWidth() + BoxHistorie->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, BoxHistorie) + 1;
  // The list is as wide as 80 digit characters plus the text margin on both sides, enough for the
  // 78-character lines.
  BoxHistorie->setFixedWidth(fm.horizontalAdvance(QString(80, QChar('0'))) + 2 * tekstMarge);
  BoxHistorie->setUniformItemSizes(true);
  for (QLabel* l : {Kop, lbTotaal}) l->setContentsMargins(tekstMarge, 0, 0, 0);

  connect(BtBewerken, &QPushButton::clicked, this, [this] { VangAf([&] { BtBewerkenClick(); }); });
  connect(BoxHistorie, &TVynListBox::DblClick, this, [this] { VangAf([&] { BtBewerkenClick(); }); });
}

TfHistorie::~TfHistorie() = default;

void TfHistorie::Create() {
  TVynSubForm::Create();
  // Placeholder rows are added first so a row height can be measured. The fixed height is Aantal
  // rows plus the frame at top and bottom. The real lines are written afterwards.
  BoxHistorie->clear();
  for (int i = 0; i < Aantal; ++i) BoxHistorie->addItem(QStringLiteral(" "));
  BoxHistorie->setCurrentRow(0);
  BoxHistorie->setFixedHeight(BoxHistorie->sizeHintForRow(0) * Aantal + 2 * BoxHistorie->frameWidth());
  VulHistorieLijst();
}

void TfHistorie::VerzamelPaginas() {
  Paginas = {"Historie overzicht"};
}

void TfHistorie::Koppelen() {
  TVynSubForm::Koppelen();
  KoppelControl(Bindingen(), *BoxHistorie);
}

void TfHistorie::VoorBijwerken() {
  TVynSubForm::VoorBijwerken();
  // The return is computed before the update cycle and the list is refilled after it, so the lines
  // show the computed values.
  BerekenAangifte(aangifte_);
}

void TfHistorie::NaBijwerken() {
  TVynSubForm::NaBijwerken();
  VulHistorieLijst();
}

void TfHistorie::ResetGegevens() {
  TVynSubForm::ResetGegevens();
  // Without rows, no row is selected.
  if (BoxHistorie->count() > 0) BoxHistorie->setCurrentRow(0);
}

void TfHistorie::BepaalNaslagOnderwerp() { InvoerStaat().NaslagOnderwerp = "Eerdere schenkingen"; }

void TfHistorie::NaPaginaBijwerken() {
  // After a page update, the program window refreshes its buttons, when one was given.
  if (venster_) venster_->WerkKnoppenBij();
}

void TfHistorie::VulHistorieLijst() {
  // The selected row is kept across a refill, and no selection counts as row 0. Only texts that
  // changed are set again. THistorieDlg also calls this method while stepping.
  const int geselecteerd = BoxHistorie->currentRow() < 0 ? 0 : BoxHistorie->currentRow();
  const THistorieOverzicht o = MaakHistorieOverzicht(aangifte_);
  while (BoxHistorie->count() < Aantal) BoxHistorie->addItem(QStringLiteral(" "));
  for (int i = 0; i < Aantal; ++i) {
    const QString regel = Q(o.Regels[static_cast<std::size_t>(i)]);
    if (BoxHistorie->item(i)->text() != regel) BoxHistorie->item(i)->setText(regel);
  }
  BoxHistorie->setCurrentRow(geselecteerd);
  lbWaarde->setText(Q(o.Waarde));
  lbBelasting->setText(Q(o.Belasting));
}

void TfHistorie::BtBewerkenClick() {
  // The record to edit is passed through the shared return: row 0 becomes record 1, and no
  // selection (row -1) clamps to 1.
  aangifte_.Scherm.HistorieNummer = KlemNummer(BoxHistorie->currentRow() + 1);
  // Without a dialog starter nothing opens, but the page is still rebuilt and reselected below.
  if (TVynDialoogHoofd* h = DialoogHoofdVan(this)) {
    TAangifte& aangifte = aangifte_;
    h->DoeModaleDialoogMetParameter(
        dlgdetail::Variabele(HistorieDlg),
        [&aangifte](QWidget* eigenaar) -> TVynDlgForm* { return new THistorieDlg(aangifte, eigenaar); }, nullptr);
  }
  // The dialog bound its own cells; the page binds its controls again.
  Opbouwen();
  // The dialog may have stepped to another record, so the page selects that record's row.
  BoxHistorie->setCurrentRow(aangifte_.Scherm.HistorieNummer - 1);
  if (BoxHistorie->isVisible() && BoxHistorie->isEnabled()) BoxHistorie->SetFocus();
}

// --- The dialog ---

THistorieDlg::THistorieDlg(TAangifte& aangifte, QWidget* eigenaar) : TVynDlgForm(eigenaar), aangifte_(aangifte) {
  // The record number sits on the left; the previous and next numbers and the step buttons sit on
  // the right.
  setWindowTitle("Historie");
  setObjectName("HistorieDlg");
  auto* laag = new QVBoxLayout(this);
  auto* kop = new QHBoxLayout;
  lSchenkNr = new QLabel(this);
  QFont vet = lSchenkNr->font();
  vet.setBold(true);
  lSchenkNr->setFont(vet);
  lVorigeSchenking = new QLabel(this);
  lVolgendeSchenking = new QLabel(this);
  // A step button carries its arrow: the arrow lies over the button and lets
  // the mouse through; the plain panel around them lets the theming reach it.
  const auto stapKnop = [this](const char* hint, int stijl, TVynSpeedButton*& knop, TVynArrow*& pijl) {
    auto* vak = new QWidget(this);
    vak->setFixedSize(22, 24);
    knop = new TVynSpeedButton(vak);
    knop->setToolTip(hint);
    // The button never takes the focus, so a click leaves the focus in the cell being edited.
    knop->setFocusPolicy(Qt::NoFocus);
    knop->setGeometry(vak->rect());
    pijl = new TVynArrow(vak);
    pijl->SetLineSize(2);
    pijl->SetHeadSize(4);
    pijl->SetArrowStyle(stijl);
    pijl->resize(8, 15);
    // Centres the 8x15 arrow in its 22x24 box, at offset (7, 4).
    pijl->move((vak->width() - pijl->width()) / 2, (vak->height() - pijl->height()) / 2);
    pijl->raise();
    // In the scheme's line colour, as the dialog's text takes the scheme's text colour.
    pijl->PasOpmaakToe(TOpmaak{});
    return vak;
  };
  QWidget* vorige = stapKnop("Vorige schenking (PgUp)", arUp, bVorigeSchenking, aVorigeSchenking);
  QWidget* volgende = stapKnop("Volgende schenking (PgDn)", arDown, bVolgendeSchenking, aVolgendeSchenking);
  kop->addWidget(lSchenkNr);
  kop->addStretch(1);
  kop->addWidget(lVorigeSchenking);
  kop->addWidget(vorige);
  kop->addWidget(volgende);
  kop->addWidget(lVolgendeSchenking);
  laag->addLayout(kop);

  auto* velden = new QGridLayout;
  velden->setHorizontalSpacing(12);
  int rij = 0;
  auto regel = [&](const char* tekst, TKolomGrid* grid, const char* naam) {
    grid->setObjectName(naam);
    velden->addWidget(new TNewLabel(tekst, this), rij, 0, Qt::AlignLeft | Qt::AlignTop);
    velden->addWidget(grid, rij, 1, Qt::AlignLeft);
    ++rij;
  };
  // Each grid gets its own validation and limits. The exemption-kind cell takes a, e, w or n in
  // either case, and the two party cells take s/e and s/o. The two-row grids hold both description
  // lines and both values.
  kgSchenkDat = MaakCelGrid(this, valDatumEE, 0, "");
  kgOmschrijving = MaakCelGrid(this, valTekst, 35, "", 2);
  kgWaarde = MaakCelGrid(this, valInt, 0, "", 2);
  kgOverdrachtsbelasting = MaakCelGrid(this, valPosInt, 0, "");
  kgVrijstelling = MaakCelGrid(this, valPosInt, 0, "");
  kgSoortVrijstelling = MaakCelGrid(this, val1KarStr, 1, "AEWNaewn");
  kgSchenkerOfEcht = MaakCelGrid(this, val1KarStr, 1, "SsEe");
  kgDatumAang = MaakCelGrid(this, valDatumEE, 0, "");
  kgSucc8 = MaakCelGrid(this, valTekst, 12, "");
  kgGehevenBel = MaakCelGrid(this, valInt, 0, "");
  kgVoorRekeningVan = MaakCelGrid(this, val1KarStr, 1, "SsOo");
  regel("Datum schenking", kgSchenkDat, "kgSchenkDat");
  regel("Omschrijving", kgOmschrijving, "kgOmschrijving");
  // The value grid's second row is the real-estate part, named beside it.
  {
    kgWaarde->setObjectName("kgWaarde");
    velden->addWidget(new TNewLabel("Waarde", this), rij, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* waardeRij = new QHBoxLayout;
    waardeRij->addWidget(kgWaarde);
    auto* onroerend = new TNewLabel("   (waarvan waarde onroerend goed)", this);
    onroerend->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    waardeRij->addWidget(onroerend, 0, Qt::AlignBottom);
    waardeRij->addStretch(1);
    velden->addLayout(waardeRij, rij, 1);
    ++rij;
  }
  regel("Overdrachtsbelasting", kgOverdrachtsbelasting, "kgOverdrachtsbelasting");
  regel("Hoogte van daarbij gebruikte vrijstelling", kgVrijstelling, "kgVrijstelling");
  regel("Soort vrijstelling (a/e/w/n)", kgSoortVrijstelling, "kgSoortVrijstelling");
  regel("Door schenker of echtgenoot schenker (s/e)", kgSchenkerOfEcht, "kgSchenkerOfEcht");
  regel("Datum aangifte", kgDatumAang, "kgDatumAang");
  regel("Schenkingsnummer", kgSucc8, "kgSucc8");
  regel("Geheven belasting", kgGehevenBel, "kgGehevenBel");
  {
    kgVoorRekeningVan->setObjectName("kgVoorRekeningVan");
    velden->addWidget(new TNewLabel("Voor rekening ontvanger of schenker (o/s)", this), rij, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* r = new QHBoxLayout;
    r->addWidget(kgVoorRekeningVan);
    NewLabel18 = new TNewLabel("(S = Vrij van recht)", this);
    r->addWidget(NewLabel18);
    r->addStretch(1);
    velden->addLayout(r, rij, 1);
    ++rij;
  }
  velden->setColumnStretch(1, 1);
  laag->addLayout(velden);
  laag->addStretch(1);

  auto* onder = new QHBoxLayout;
  btTerug = new TVynBitBtn("Terug", this);
  btTerug->setToolTip("Deze dialoog sluiten (Esc)");
  btTerug->setObjectName("btTerug");
  onder->addStretch(1);
  onder->addWidget(btTerug);
  laag->addLayout(onder);
  resize(560, 420);

  connect(bVorigeSchenking, &QToolButton::clicked, this, [this] { VangAf([&] { Stap(false); }); });
  connect(bVolgendeSchenking, &QToolButton::clicked, this, [this] { VangAf([&] { Stap(true); }); });
  connect(btTerug, &QPushButton::clicked, this, [this] { VangAf([&] { btTerugClick(); }); });
}

void THistorieDlg::Koppelen() {
  TVynBasisForm::Koppelen();
  // The shared number is clamped and written back before the record is fetched, so Record only
  // sees 1..Aantal. Each cell is bound to a field of that record. Row 1 of the two-row grids gets
  // the second description line and the real-estate value.
  int32_t& nummer = aangifte_.Scherm.HistorieNummer;
  nummer = KlemNummer(nummer);
  const TEerdereSchenkingRef r = aangifte_.EerdereSchenkingen.Record(nummer);
  KoppelCelTekst(Bindingen(), 0, 0, *kgSchenkDat, TTekstVar(r.SchenkDatum()));
  KoppelCelTekst(Bindingen(), 0, 0, *kgOmschrijving, TTekstVar(r.Omschrijving1()));
  KoppelCelTekst(Bindingen(), 0, 1, *kgOmschrijving, TTekstVar(r.Omschrijving2()));
  KoppelCelInteger(Bindingen(), 0, 0, *kgWaarde, TIntegerVar(r.Waarde()));
  KoppelCelInteger(Bindingen(), 0, 1, *kgWaarde, TIntegerVar(r.WaardeOnroerend()));
  KoppelCelInteger(Bindingen(), 0, 0, *kgOverdrachtsbelasting, TIntegerVar(r.Overdrachtsbelasting()));
  KoppelCelInteger(Bindingen(), 0, 0, *kgVrijstelling, TIntegerVar(r.Vrijstelling()));
  KoppelCelTekst(Bindingen(), 0, 0, *kgSoortVrijstelling, TTekstVar(r.SoortVrijstelling()));
  KoppelCelTekst(Bindingen(), 0, 0, *kgSchenkerOfEcht, TTekstVar(r.SchenkerOfEcht()));
  KoppelCelTekst(Bindingen(), 0, 0, *kgDatumAang, TTekstVar(r.DatumAangifte()));
  KoppelCelTekst(Bindingen(), 0, 0, *kgSucc8, TTekstVar(r.Nummer()));
  KoppelCelInteger(Bindingen(), 0, 0, *kgGehevenBel, TIntegerVar(r.GehevenBelasting()));
  KoppelCelTekst(Bindingen(), 0, 0, *kgVoorRekeningVan, TTekstVar(r.VoorRekeningVan()));
}

void THistorieDlg::NaBijwerken() {
  TVynDlgForm::NaBijwerken();
  // After each update, the note beside the last cell shows only for "S" or "s", and the number
  // display is refreshed.
  const std::string wie =
      aangifte_.EerdereSchenkingen.Record(KlemNummer(aangifte_.Scherm.HistorieNummer)).VoorRekeningVan().Waarde();
  NewLabel18->setVisible(wie == "S" || wie == "s");
  ToonNummer();
}

void THistorieDlg::ToonNummer() {
  // Also clamps the shared number into 1..Aantal and disables the button that would leave that
  // range. At Aantal, for example, the next button is off and its number label is empty. When the
  // current page is the history page, its selection and lines follow the dialog.
  int32_t& nummer = aangifte_.Scherm.HistorieNummer;
  if (nummer < Aantal) {
    bVolgendeSchenking->setEnabled(true);
  } else {
    nummer = Aantal;
    bVolgendeSchenking->setEnabled(false);
  }
  if (nummer > 1) {
    bVorigeSchenking->setEnabled(true);
  } else {
    nummer = 1;
    bVorigeSchenking->setEnabled(false);
  }
  // A flat button shows nothing when it is off: its arrow goes with it.
  aVolgendeSchenking->setVisible(bVolgendeSchenking->isEnabled());
  aVorigeSchenking->setVisible(bVorigeSchenking->isEnabled());
  lSchenkNr->setText(QStringLiteral("Nr. %1").arg(nummer));
  lVolgendeSchenking->setText(nummer < Aantal ? QString::number(nummer + 1) : QString());
  lVorigeSchenking->setText(nummer > 1 ? QString::number(nummer - 1) : QString());
  if (TPaginaNavigatie* nav = HoofdForm() ? HoofdForm()->Navigatie() : nullptr) {
    if (auto* scherm = dynamic_cast<TfHistorie*>(nav->HuidigeSubForm)) {
      scherm->BoxHistorie->setCurrentRow(nummer - 1);
      scherm->VulHistorieLijst();
    }
  }
}

void THistorieDlg::Stap(bool volgende) {
  // The value in the active cell is stored before the number changes: the
  // focus leaves the cell for a moment, as a click elsewhere would.
  if (QWidget* vorige = QApplication::focusWidget(); vorige && isAncestorOf(vorige)) {
    // A zero-size edit takes the focus, so the cell loses it and stores its value. The focus then
    // returns to the nearest data control or direct child above the old widget, and the edit is
    // deleted again.
    auto* tijdelijk = new QLineEdit(this);
    tijdelijk->setGeometry(0, 0, 0, 0);
    tijdelijk->show();
    tijdelijk->setFocus(Qt::OtherFocusReason);
    QWidget* terug = vorige;
    while (terug && terug->parentWidget() != this && !dynamic_cast<IDataControl*>(terug)) terug = terug->parentWidget();
    if (terug && QApplication::focusWidget() == tijdelijk) terug->setFocus(Qt::OtherFocusReason);
    delete tijdelijk;
  }
  // The step may go past the range. ToonNummer clamps the number first, then Koppelen rebinds the
  // cells to the new record, and the update cycle refreshes them.
  aangifte_.Scherm.HistorieNummer += volgende ? 1 : -1;
  ToonNummer();
  Koppelen();
  VerwerkUpdateStatus();
}

void THistorieDlg::btTerugClick() { close(); }

void THistorieDlg::ToonHelp() { ToonHtmlHelp("Schenkingsaangifte__Historie"); }

bool THistorieDlg::KeyPreview(QKeyEvent* e) {
  // PgUp and PgDn without Shift, Ctrl or Alt step back and forward. They are consumed here,
  // auto-repeats included; other keys go to the base.
  if (e->type() == QEvent::KeyPress && (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
      (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)) {
    // Once per key, as the key's release would step.
    if (!e->isAutoRepeat()) VangAf([&] { Stap(e->key() == Qt::Key_PageDown); });
    return true;
  }
  return TVynDlgForm::KeyPreview(e);
}

}  // namespace vyn
