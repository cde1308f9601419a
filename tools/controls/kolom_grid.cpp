/*
 * Turns the draw grid into a typed data-entry grid: each column has a TColObject (colData_) that
 * sets its value kind, decimals and display format, and cellen_ holds the cell texts. Typed values
 * written through ZetWaarde become display text, and VM_OPENEDITFORM strips the current cell back
 * to its edit form once the grid holds the focus. On leaving a cell, ValideerCelCode checks the
 * text, reads it back into the linked list under an overflow guard, and formats it for display
 * again. Selecting or entering a cell keeps a pending undo snapshot, which BewaarUndo moves into
 * the linked list's undo history. SetSizeGridGoed fits the column widths and the grid's fixed size
 * to the texts, and lines up the calculator labels and lines on the parent.
 */
#include "tools/controls/kolom_grid.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <stdexcept>

#include "platform/codepage.h"

#include "tools/binding/binding_list.h"
#include "tools/binding/input_state.h"
#include "tools/controls/calculator_engine.h"
#include "tools/controls/labels.h"
#include "tools/controls/palette.h"
#include "tools/controls/total_line.h"
#include "tools/controls/toolkit_services.h"
#include "tools/paint/cell_canvas.h"
#include "tools/settings/message_box.h"
#include "tools/text/strings.h"
#include "tools/text/value_record.h"
#include "tools/text/value_texts.h"

namespace vyn {

namespace {

using enum TvalType;

const std::string CRLF = "\r\n";
// The message Bericht answers itself, with 1 when the linked list's undo history holds entries and
// 0 otherwise.
constexpr std::uint32_t EM_CANUNDO = 198;

// Inclusive range test on the enum's underlying values, so it depends on the order in which
// TvalType declares its kinds.
bool Tussen(TvalType s, TvalType van, TvalType tot) {
  return static_cast<int>(s) >= static_cast<int>(van) && static_cast<int>(s) <= static_cast<int>(tot);
}

// Whether a value record of kind rec may go into a column validated as kolom: a valInt record fits
// valJaarInt, valPosInt and valInt columns, a val1KarStr record also fits valJN, and any kind not
// listed fits only its own kind.
bool PastBij(TvalType rec, TvalType kolom) {
  switch (rec) {
    case val1KarStr:
      return kolom == val1KarStr || kolom == valJN;
    case valTekst:
    case valTekstMetAcc:
      return Tussen(kolom, valTekst, valJaarStr) || kolom == valTekstMetAcc;
    case valInt:
      return kolom == valJaarInt || kolom == valPosInt || kolom == valInt;
    case valExt:
      return kolom == valPercExt || kolom == valPosExt || kolom == valExt;
    case valInt64:
      return kolom == valPosInt64 || kolom == valInt64;
    default:
      return rec == kolom;
  }
}

// Shown by OnderOverloopBewaking on the first EIntOverflow of a read-back.
const std::string OverloopTekst = "Er is een rekenfout opgetreden doordat een eind- \n\rof tussenresultaat groter is dan toegestaan.\n\rVoer een kleiner getal in.";

}  // namespace

// The cell store is made before KolommenAangepast, so its column count is set there along with
// colData_.
TKolomGrid::TKolomGrid(QWidget* parent) : TVynDrawGrid(parent) {
  SetOptions(Options() | goEditing | goAlwaysShowEditor);
  cellen_ = std::make_unique<TCelOpslag>(RowCount(), ColCount());
  setFont(QFont("Courier New", 9));
  KolommenAangepast();
}

TKolomGrid::~TKolomGrid() = default;

// --- Columns and cells ---

void TKolomGrid::KolommenAangepast() {
  while (colData_.Count() > ColCount()) colData_.Delete(colData_.Count() - 1);
  while (colData_.Count() < ColCount()) colData_.Add(std::make_unique<TColObject>(this));
  // colData_ has just been trimmed from the end or filled with new TColObjects until its count
  // equals ColCount(); the store gets the same count.
  if (cellen_) cellen_->ZetKolommen(ColCount());
}

void TKolomGrid::SizeChanged(Integer oudeKolommen, Integer oudeRijen) {
  // The columns follow the new count as well (the hook above runs before it changes).
  KolommenAangepast();
  TVynDrawGrid::SizeChanged(oudeKolommen, oudeRijen);
}

// Columns out of range are ignored.
void TKolomGrid::ZetKolomTabStop(Integer kolom, bool aan) {
  if (kolom >= 0 && kolom < ColCount()) SetTabStops(kolom, aan);
}

// Tab stops follow each column's Readonly flag. When input is possible but the current column
// takes none, the cursor moves to the first tab-stop column at or after FixedCols(); without one
// it goes to the last column.
void TKolomGrid::Loaded() {
  KolommenAangepast();
  for (Integer k = 0; k < colData_.Count(); ++k) SetTabStops(k, !colData_[k].Readonly());
  EvalueerAlleenLezen();
  if (!AllesAlleenLezen() && !TabStops(Col())) {
    Integer doel = -1;
    for (Integer k = FixedCols(); k < ColCount(); ++k) {
      if (TabStops(k)) {
        doel = k;
        break;
      }
    }
    // With FixedCols 1, ColCount 4 and no tab stop found, doel becomes 3. With FixedCols 1 and
    // ColCount 1, 0 < 1 gives 0.
    if (doel < 0) doel = ColCount() - 1 < FixedCols() ? 0 : ColCount() - 1;
    MoveCurrent(doel, Row(), true, false);
  }
  SetSizeGridGoed();
}

// Does nothing while colData_ and ColCount() disagree. The loop stops at the first non-fixed
// column that takes input, and the grid is all-read-only only when there is none.
void TKolomGrid::EvalueerAlleenLezen() {
  if (colData_.Count() != ColCount()) return;
  bool invoer = false;
  for (Integer k = FixedCols(); k < ColCount() && !invoer; ++k) invoer = !IsKolomAlleenLezen(k);
  ZetAllesAlleenLezen(!invoer);
}

// Ignored while negeerAlleenLezen_ is set or the value is unchanged. Because alleenLezen_ makes
// every column read-only, each tab stop is recomputed.
void TKolomGrid::ZetAlleenLezen(bool aan) {
  if (negeerAlleenLezen_ || alleenLezen_ == aan) return;
  alleenLezen_ = aan;
  for (Integer k = 0; k < ColCount(); ++k) SetTabStops(k, !IsKolomAlleenLezen(k));
  EvalueerAlleenLezen();
  InvalidateGrid();
}

// Clearing comes before setting the flag, since ZetAlleenLezen returns at once when the flag is
// set.
void TKolomGrid::SetNegeerAlleenLezen(bool aan) {
  if (aan) ZetAlleenLezen(false);
  negeerAlleenLezen_ = aan;
}

// The value is stored, and then a logic_error is always thrown.
void TKolomGrid::SetDecimalen(std::uint8_t d) {
  decimalen_ = d;
  // A design-time mistake, not the user's: the column holds its decimals.
  throw std::logic_error("TKolomGrid " + objectName().toStdString() +
                         ": Decimalen is set on the grid; set it on the column instead");
}

std::string TKolomGrid::HaalCelTekst(Integer kolom, Integer rij) const { return cellen_->Lees(kolom, rij); }

// The editor is updated only when the written cell is the current cell, the editor shows that
// cell, and no SetEditText is in progress (editUpdate_ > 0). This keeps the editor's own typing
// from being written back into it.
void TKolomGrid::ZetCelTekst(Integer kolom, Integer rij, const std::string& tekst) {
  cellen_->Schrijf(kolom, rij, tekst);
  InvalidateGrid();
  if (kolom == Col() && rij == Row() && editUpdate_ == 0 && InplaceEditor() && EditorKolom() == kolom &&
      EditorRij() == rij) {
    // A value selected on entering stays selected: typing still replaces it.
    TVynInplaceEdit* e = InplaceEditor();
    // True when the whole text is selected or the editor is empty. A fully selected "12,50" leaves
    // the new text selected; a partial selection puts the cursor at 0.
    const bool alles = e->hasSelectedText() ? e->selectedText().size() == e->text().size() : e->text().isEmpty();
    e->ZetTekst(tekst);
    if (alles) e->selectAll();
    else e->setCursorPosition(0);
  }
}

// Fixed rows and columns never take input.
bool TKolomGrid::IsCelInvoer(Integer kolom, Integer rij) {
  return kolom >= FixedCols() && rij >= FixedRows() && !IsKolomAlleenLezen(kolom);
}

// Read-only cells count as empty. Text kinds are empty only when they trim to nothing. Other kinds
// are empty when they hold only characters from " %,-./0", so "0,00" is empty and "0,01" is not.
bool TKolomGrid::IsCelLeeg(Integer kolom, Integer rij) {
  if (IsKolomAlleenLezen(kolom)) return true;
  const std::string t = Trim(HaalCelTekst(kolom, rij));
  if (t.empty()) return true;
  const TvalType soort = colData_[kolom].Validatie();
  if (soort == val1KarStr || soort == valJN || soort == valTekst || soort == valTekstMetAcc) return false;
  return t.find_first_not_of(" %,-./0") == std::string::npos;
}

bool TKolomGrid::IsRijLeeg(Integer rij) {
  for (Integer k = 0; k < ColCount(); ++k)
    if (!IsCelLeeg(k, rij)) return false;
  return true;
}

// alleenLezen_ overrides every column, including columns beyond colData_.
bool TKolomGrid::IsKolomAlleenLezen(Integer kolom) {
  if (alleenLezen_) return true;
  return kolom >= 0 && kolom < colData_.Count() && colData_[kolom].Readonly();
}

// soort is written only when the current column is in range.
bool TKolomGrid::IsNumeriekeKolom(TvalType& soort) {
  if (Col() < 0 || Col() >= colData_.Count()) return false;
  soort = colData_[Col()].Validatie();
  return IsGetalSoort(soort);
}

// --- Values ---

std::string TKolomGrid::WeergaveVan(Integer kolom, const std::string& tekst) {
  const TColObject& k = colData_[kolom];
  return MaakWeergaveTekst(tekst, k.DisplayNul(), k.Decs(), k.ValutaStr(), k.ValutaDisp() != TValutaDisp::vdGeen,
                           k.CelTekens(), k.Validatie());
}

// rij is a data row, so with one fixed row rij 0 is grid row 1. A column out of range or a kind
// that PastBij rejects throws. A value set here clears the cell's refused mark and renews the
// pending undo snapshot when it is the current cell.
void TKolomGrid::ZetWaarde(Integer kolom, Integer rij, const TWaardeRec& waarde) {
  if (kolom < 0 || kolom >= colData_.Count()) throw EGridFout(TypeFoutGridTekst);
  const TColObject& k = colData_[kolom];
  if (!PastBij(waarde.Soort, k.Validatie())) throw EGridFout(TypeFoutGridTekst);
  ZetCelTekst(kolom, rij + FixedRows(), WeergaveVan(kolom, MaakTypeToStr(waarde, k.Decs())));
  if (kolom == geweigerdeKolom_ && rij + FixedRows() == geweigerdeRij_) geweigerdeKolom_ = geweigerdeRij_ = -1;
  if (kolom == Col() && rij + FixedRows() == Row()) OnthoudUndoOpnieuw();
  if (IsActiefControl()) DoEnter();
}

// rij is a data row, shifted by FixedRows() like ZetWaarde.
void TKolomGrid::HaalWaarde(Integer kolom, Integer rij, TWaardeRec& waarde) {
  const TColObject& k = colData_[kolom];
  // Only a text the cell check let through is read back: one that cannot be read is a fault.
  if (const TUitkomst gelezen = StringToType(HaalCelTekst(kolom, rij + FixedRows()), k.Validatie(), k.Decs(), waarde);
      !gelezen)
    throw EConvertError(gelezen.Reden());
}

void TKolomGrid::ZetInteger(Integer kolom, Integer rij, Integer waarde) {
  TWaardeRec r;
  r.Soort = valInt;
  r.IntWaarde = waarde;
  ZetWaarde(kolom, rij, r);
}

void TKolomGrid::ZetKar(Integer kolom, Integer rij, const std::string& waarde) {
  TWaardeRec r;
  r.Soort = val1KarStr;
  r.ZetTekst(waarde);
  ZetWaarde(kolom, rij, r);
}

void TKolomGrid::ZetTekst(Integer kolom, Integer rij, const std::string& waarde) {
  TWaardeRec r;
  // The record takes the column's text kind, so PastBij accepts it for both plain and accented
  // text columns.
  r.Soort = (kolom >= 0 && kolom < colData_.Count() && colData_[kolom].Validatie() == valTekstMetAcc) ? valTekstMetAcc
                                                                                                        : valTekst;
  r.ZetTekst(waarde);
  ZetWaarde(kolom, rij, r);
}

// Horizontal numbering gives rij*ColCount()+itemOffset_+kolom, so ColCount 5, offset 100, rij 2,
// kolom 3 give 113. Otherwise it is itemOffset_+rij and the column is ignored. Each step checks
// for overflow and throws EIntOverflow.
Integer TKolomGrid::VeldNummer(Integer kolom, Integer rij) const {
  Integer n = 0;
  bool fout = false;
  if (nummerStyle_ == TNummerStyle::nsHorz) {
    fout = __builtin_mul_overflow(rij, ColCount(), &n) || __builtin_add_overflow(n, itemOffset_, &n) ||
           __builtin_add_overflow(n, kolom, &n);
  } else {
    fout = __builtin_add_overflow(itemOffset_, rij, &n);
  }
  if (fout) throw EIntOverflow("Integer overflow");
  return n;
}

TvalType TKolomGrid::KolomType(Integer kolom) const { return colData_[kolom].Validatie(); }

// --- Editing ---

std::string TKolomGrid::GetEditText(Integer kolom, Integer rij) {
  std::string t = HaalCelTekst(kolom, rij);
  // The handler may change the text the editor is loaded with.
  if (OnGetEditText) OnGetEditText(*this, kolom, rij, t);
  return t;
}

// editUpdate_ stays raised while the cell is written, so ZetCelTekst leaves the editor alone. It
// is lowered again on a throw before rethrowing, and only then does the base call run.
void TKolomGrid::SetEditText(Integer kolom, Integer rij, const std::string& tekst) {
  ++editUpdate_;
  try {
    if (tekst != HaalCelTekst(kolom, rij)) ZetCelTekst(kolom, rij, tekst);
  } catch (...) {
    --editUpdate_;
    throw;
  }
  --editUpdate_;
  TVynDrawGrid::SetEditText(kolom, rij, tekst);
}

void TKolomGrid::EditorGetypt() {
  // Reported only for a data row, with the field number of that row.
  if (TVarList* lijst = KoppelLijst(); lijst && EditorKolom() >= 0 && EditorRij() >= FixedRows())
    lijst->InvoerBegonnen(VeldNummer(EditorKolom(), EditorRij() - FixedRows()), this);
}

// The editor's text and selection as the key filter sees them.
namespace {
// Lets the key filter work on the text it sees: the visible editor's text, or else the current
// cell's.
class EditorCel : public IToetsCel {
 public:
  explicit EditorCel(TKolomGrid& g) : g_(g) {}
  std::string CelTekst() override {
    if (auto* e = g_.InplaceEditor(); e && e->isVisible()) return e->Tekst();
    return g_.HaalCelTekst(g_.Col(), g_.Row());
  }
  // A new text goes into the visible editor with the cursor at the end. It is always written to
  // the cell, and reported as typed only when the editor is visible.
  void ZetCelTekst(const std::string& t) override {
    if (auto* e = g_.InplaceEditor(); e && e->isVisible()) {
      e->ZetTekst(t);
      e->setCursorPosition(static_cast<int>(t.size()));
    }
    g_.SetEditText(g_.Col(), g_.Row(), t);
    if (auto* e = g_.InplaceEditor(); e && e->isVisible()) g_.EditorGetypt();
  }
  void VerwijderSelectie() override {
    if (auto* e = g_.InplaceEditor(); e && e->hasSelectedText()) e->del();
  }
  void Piep() override { vyn::Piep(); }
  void BewaarUndo() override { g_.BewaarUndo(); }

 private:
  TKolomGrid& g_;
};
}  // namespace

// The filter may set key to 0 to swallow it; only a non-zero key reaches the base.
void TKolomGrid::KeyPress(char& key) {
  if (Col() >= 0 && Col() < colData_.Count()) {
    EditorCel cel(*this);
    FilterToets(key, colData_[Col()], cel);
  }
  if (key != 0) TVynDrawGrid::KeyPress(key);
}

// --- Undo ---

void TKolomGrid::OnthoudUndo(Integer kolom, Integer rij) {
  // Only one snapshot is pending at a time, so coming back to the same cell does not overwrite the
  // text it held before typing started.
  if (snapshotPending_ && undoSnapshot_.Kolom == kolom && undoSnapshot_.Rij == rij) return;
  // Back in a refused cell: the history already holds what it held before the
  // refused typing.
  if (kolom == geweigerdeKolom_ && rij == geweigerdeRij_) return;
  // An empty cell is a value like any other: typing into it is undone to empty.
  if (kolom < 0 || kolom >= colData_.Count() || rij < 0 || rij >= RowCount() || IsKolomAlleenLezen(kolom)) return;
  undoSnapshot_.Grid = TZwakkeRef<IKolomGridControl>(this);
  undoSnapshot_.Kolom = kolom;
  undoSnapshot_.Rij = rij;
  undoSnapshot_.Tekst = HaalCelTekst(kolom, rij) + "\r\n";
  snapshotPending_ = true;
}

// Clearing the pending flag forces a fresh snapshot of the current cell.
void TKolomGrid::OnthoudUndoOpnieuw() {
  snapshotPending_ = false;
  OnthoudUndo(Col(), Row());
}

// The snapshot is saved only when it belongs to the current cell. The flag is then cleared even
// without a linked list, so later keys in that cell add nothing more.
void TKolomGrid::BewaarUndo() {
  if (!snapshotPending_ || undoSnapshot_.Kolom != Col() || undoSnapshot_.Rij != Row()) return;
  if (TVarList* lijst = KoppelLijst()) BewaarInUndo(lijst->UndoLijst(), undoSnapshot_);
  snapshotPending_ = false;
}

// A snapshot is taken only when the cell may be selected.
bool TKolomGrid::SelectCell(Integer kolom, Integer rij) {
  const bool kan = TVynDrawGrid::SelectCell(kolom, rij);
  if (kan) OnthoudUndo(kolom, rij);
  return kan;
}

// --- Entering and messages ---

void TKolomGrid::DoEnter() {
  KolomPopUp();  // the menu's keys act from here on
  OnthoudUndo(Col(), Row());
  AnnonceerControl(this);
  SetOptions(Options() | goTabs);
  // Entering after leaving a control forward goes to the first data row, backward to the last. The
  // direction is cleared only when the grid is active and takes input.
  if (TInvoerStaat* staat = InvoerStaat(); staat && staat->VerlaatRichting != vrGeen) {
    const Integer rij = staat->VerlaatRichting == vrVooruit ? 0 : RijCount() - 1;
    PostBericht(TBericht{VM_GANAARCEL, ComponentIndex(), CelLParam(FixedCols(), rij, 0), 0});
    if (Actief() && !AllesAlleenLezen()) staat->VerlaatRichting = vrGeen;
  }
  // Posted last, so the display text is stripped after any cell move posted above.
  PostBericht(TBericht{VM_OPENEDITFORM, ComponentIndex(), 0, 0});
}

void TKolomGrid::Bericht(TBericht& b) {
  if (b.Msg == EM_CANUNDO) {
    // lParam: the address of a 16-bit word (the editor passes it on unchanged).
    const std::uint16_t kan = KoppelLijst() && KoppelLijst()->UndoLijst().Count() > 0 ? 1 : 0;
    // The word is written only when an address was given; Result carries the same answer.
    if (b.LParam != 0) *reinterpret_cast<std::uint16_t*>(b.LParam) = kan;
    b.Result = kan;
    return;
  }
  if (b.Msg == VM_OPENEDITFORM) {
    // Only while the grid still holds its window's focus: one left before the
    // message came (its cell refused elsewhere called the focus back) shows
    // the display form it was left with.
    if (b.WParam == ComponentIndex() && IsEigenWidget(window()->focusWidget()) && Col() < colData_.Count() &&
        !colData_[Col()].Readonly())
      ZetCelTekst(Col(), Row(), StripString(HaalCelTekst(Col(), Row()), colData_[Col()]));
    return;
  }
  // Text columns get the result appended. Numeric kinds from valJaarInt to valInt64 are replaced
  // by the stripped result, and other kinds are left as they are. The cell is then validated as if
  // it were left.
  if (b.Msg == VM_REKENUITKOMST) {
    BewaarUndo();
    if (Col() < colData_.Count()) {
      const TvalType soort = colData_[Col()].Validatie();
      if (soort == valTekst || soort == valTekstMetAcc) {
        ZetCelTekst(Col(), Row(), HaalCelTekst(Col(), Row()) + RekenUitkomst());
      } else if (Tussen(soort, valJaarInt, valInt64)) {
        ZetCelTekst(Col(), Row(), StripString(RekenUitkomst(), colData_[Col()]));
      }
    }
    ZetValidatieCelOpHuidige();
    RondCelAfCode();
    return;
  }
  TVynDrawGrid::Bericht(b);
}

// --- Validation and read-back ---

void TKolomGrid::TerugNaarCel(Integer kolom, Integer rij) {
  // An invalid cell sends GeenHuidigeCel with an LParam of 0.
  const bool geldig = kolom >= 0 && kolom < colData_.Count() && rij >= FixedRows() && rij < RowCount();
  TBericht adres{VM_GANAARCEL, geldig ? ComponentIndex() : GeenHuidigeCel, 0, 0};
  if (geldig) adres.LParam = CelLParam(kolom, rij - FixedRows(), VeldNummer(kolom, rij - FixedRows()));
  GaNaarKoppeling(*this, adres);
}

// The handler in place before this call is put back by Herstel on every exit, exceptions included.
void TKolomGrid::OnderOverloopBewaking(const std::function<void()>& stap) {
  // An overflow while the cell is read back is told once and puts the old value
  // back (overflow_); anything else goes to the handler that was there.
  TExceptionHandler vorige = ZetHandleException(nullptr);
  ZetHandleException([this, &vorige](std::exception_ptr fout) {
    try {
      std::rethrow_exception(fout);
    } catch (const EIntOverflow&) {
      // overflow_ keeps the message to one per validation; ValideerCelCode resets it.
      if (!overflow_) {
        overflow_ = true;
        ToonMelding(OverloopTekst, TMsgDlgType::mtError, mbOK);
      }
    } catch (...) {
      if (vorige) {
        vorige(fout);
      } else {
        // With no earlier handler, the lambda removes itself before passing the fault to
        // HandleException.
        ZetHandleException(nullptr);
        HandleException(fout);
      }
    }
  });
  struct Herstel {
    TExceptionHandler& h;
    ~Herstel() { ZetHandleException(h); }
  } herstel{vorige};
  VangAf(stap);
}

void TKolomGrid::LeesTerugBewaakt(Integer nummer) {
  OnderOverloopBewaking([&] { LeesWaardeTerug(nummer, this); });
}

// Returns 0 when the cell is accepted or skipped (while sizing, outside the data, without input or
// read-only). It returns 3 when the user rejects a one-day period, and otherwise the check's code
// or vcExtraValidatie. Each refusal marks the cell and sends the focus back to it.
std::uint8_t TKolomGrid::ValideerCelCode(Integer volgendeKolom, Integer volgendeRij) {
  const Integer k = ValidatieKolom();
  const Integer r = ValidatieRij();
  if (sizing_ || k < 0 || k >= colData_.Count() || r < FixedRows() || r >= RowCount() || !KanInvoer() ||
      colData_[k].Readonly())
    return 0;
  const TColObject& kolom = colData_[k];
  const std::string s = StripString(HaalCelTekst(k, r), kolom);
  const std::uint8_t code = ControleerCel(s, kolom, meldingTekst_);

  const TInvoerStaat* staat = InvoerStaat();
  const bool melden = !staat || staat->WijzigingMelden;
  // "0101-0101" is a period of one day; the question is asked only when changes are to be reported
  // or there is no input state.
  if (code == 0 && kolom.Validatie() == valPeriode && s == "0101-0101" && melden) {
    const int antwoord = ToonMelding("U heeft een periode van maar 1 dag ingevuld. Is dat uw bedoeling?" + CRLF + CRLF +
                                         "Het hele jaar vult u in als 01/01-31/12 (Ctrl+J)",
                                     TMsgDlgType::mtConfirmation, mbYesNo);
    if (antwoord == mrNo) {
      geweigerdeKolom_ = k;
      geweigerdeRij_ = r;
      TerugNaarCel(k, r);
      return 3;
    }
  }
  // OnExitField may accept or refuse in either case.
  bool accepteer = code == 0;
  if (OnExitField) OnExitField(*this, s, accepteer);
  if (!accepteer) {
    // The check passed but the handler refused, so vcExtraValidatie is used with its own text.
    const std::uint8_t antwoord = code != 0 ? code : vcExtraValidatie;
    ToonMelding(antwoord == vcExtraValidatie ? CelMeldingTekst(vcExtraValidatie) + CRLF : meldingTekst_,
                TMsgDlgType::mtWarning, mbOK);
    geweigerdeKolom_ = k;
    geweigerdeRij_ = r;
    TerugNaarCel(k, r);
    return antwoord;
  }

  if (k == geweigerdeKolom_ && r == geweigerdeRij_) geweigerdeKolom_ = geweigerdeRij_ = -1;
  overflow_ = false;
  const Integer nummer = VeldNummer(k, r - FixedRows());
  // The value before the read-back: an overflow puts it back.
  TWaardeRec oud;
  bool heeftOud = false;
  // The old value is taken only when the linked item belongs to this grid and is linked.
  if (const TVarList* lijst = KoppelLijst()) {
    const Integer index = lijst->ZoekKoppeling(nummer);
    if (index >= 0 && lijst->Item(index).Control.Is(this) && lijst->Item(index).Gekoppeld) {
      MaakWaardeRec(lijst->Item(index), oud);
      heeftOud = true;
    }
  }
  LeesTerugBewaakt(nummer);
  // After an overflow the old value is written and read back again, and the focus returns to the
  // cell. Without an old value, only the return happens.
  if (overflow_) {
    if (heeftOud) {
      // Back to the stored value, and the form recomputes with it.
      ZetWaarde(k, r - FixedRows(), oud);
      LeesTerugBewaakt(nummer);
    }
    overflow_ = false;
    TerugNaarCel(k, r);
    return vcExtraValidatie;
  }
  // The accepted cell gets its display form. The next cell, when given, gets its edit form for the
  // editor.
  ZetCelTekst(k, r, WeergaveVan(k, StripString(HaalCelTekst(k, r), kolom)));
  if (volgendeKolom >= 0 && volgendeRij >= 0 && volgendeKolom < colData_.Count())
    ZetCelTekst(volgendeKolom, volgendeRij,
                StripString(HaalCelTekst(volgendeKolom, volgendeRij), colData_[volgendeKolom]));
  return 0;
}

void TKolomGrid::RondEditAf() {
  ZetValidatieCelOpHuidige();
  RondCelAfCode();
}

// After validating, the current cell is stripped to its edit form whatever the result.
std::uint8_t TKolomGrid::RondCelAfCode() {
  const std::uint8_t antwoord = ValideerCelCode(-1, -1);
  if (Col() >= 0 && Col() < colData_.Count())
    ZetCelTekst(Col(), Row(), StripString(HaalCelTekst(Col(), Row()), colData_[Col()]));
  return antwoord;
}

// --- Sizing ---

namespace {
// Measures a text with the grid's font or, for fixed cells, with the fixed font.
class FontMeter : public IGridTekstMeter {
 public:
  FontMeter(const QFont& font, const QFont& vast) : font_(font), vast_(vast) {}
  Integer Breedte(const std::string& tekst, bool vast) override {
    return (vast ? vast_ : font_).horizontalAdvance(cp::naarQString(tekst));
  }

 private:
  QFontMetrics font_;
  QFontMetrics vast_;
};
}  // namespace

void TKolomGrid::ZetKopRegels() {
  // Headers go into row 0, and only when the grid has a fixed row.
  if (FixedRows() <= 0) return;
  for (Integer k = 0; k < colData_.Count(); ++k) ZetCelTekst(k, 0, KopRegelTekst(colData_[k]));
}

// sizing_ blocks reentry and makes ValideerCelCode skip; Klaar clears it on every exit.
void TKolomGrid::SetSizeGridGoed() {
  if (sizing_) return;
  sizing_ = true;
  struct Klaar {
    bool& vlag;
    ~Klaar() { vlag = false; }
  } klaar{sizing_};
  // Called from the widget's events: a fault goes to the application's handler,
  // under this routine's heading.
  VangAf("Fout in SetSizeGridGoed:\n\r", [&] {
    KolommenAangepast();
    ZetKopRegels();
    FontMeter meter(font(), FixedFont());
    std::vector<bool> extra;
    for (Integer k = 0; k < colData_.Count(); ++k) extra.push_back(HeeftKolomExtra(k, -1));
    // One scrollbar extent serves for both the width and the height.
    const Integer balk = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const TGridMaat maat =
        BerekenGridMaat(colData_, *this, meter, textMarge_, extra, KolomExtraPixels(), balk, balk);
    // Only columns present in both the result and the grid are set.
    for (Integer k = 0; k < static_cast<Integer>(maat.KolomBreedtes.size()) && k < ColCount(); ++k) {
      SetColWidths(k, maat.KolomBreedtes[static_cast<std::size_t>(k)]);
      if (k < static_cast<Integer>(maat.Getoond.size())) {
        const auto [links, breedte] = maat.Getoond[static_cast<std::size_t>(k)];
        // The shown span is relative to the grid, so adding x() gives parent coordinates for the
        // labels.
        AlignCalcLabels(k, x() + links, breedte);
      }
    }
    ZetScrollBars();
    // The grid's size follows from its cells: layouts take it as it is.
    setFixedSize(maat.Breedte, maat.Hoogte);
  });
}

// Walks the parent's children for the labels and lines tied to this grid and column. Non-numeric
// labels take the column's left edge and width. Numeric labels end at links+w, keeping their own
// width when AutoSize is on.
void TKolomGrid::AlignCalcLabels(Integer kolom, Integer links, Integer breedte) {
  QWidget* ouder = parentWidget();
  if (!ouder || kolom < 0 || kolom >= colData_.Count()) return;
  VangAf("Fout in AlignCalcLabels:\r\n", [&] {
    const TColObject& k = colData_[kolom];
    const Integer w = breedte - GridLineWidth();
    for (QObject* o : ouder->children()) {
      if (auto* label = qobject_cast<TCustomCalcLabel*>(o)) {
        if (label->KolomGrid() != this || label->KolomNr() != kolom) continue;
        label->SetHetType(k.Validatie());
        label->SetMaxLength(k.VeldLengte());
        if (!Tussen(k.Validatie(), valJaarInt, valInt64)) {
          label->setGeometry(links, label->y(), w, label->height());
        } else {
          label->SetValutaDisp(k.ValutaDisp());
          label->SetValutaStr(k.ValutaStr());
          label->SetDecimalen(k.Decs());
          label->setFont(font());
          if (!label->AutoSize()) label->resize(w, label->height());
          label->SetEind(links + w);
        }
      } else if (auto* lijn = qobject_cast<TVynLijn*>(o)) {
        if (lijn->KolomGrid() != this || lijn->KolomNr() != kolom) continue;
        // Lines are inset by textMarge_ on both sides.
        lijn->setGeometry(links + textMarge_, lijn->y(), w - 2 * textMarge_, lijn->Hoogte());
      }
    }
  });
}

void TKolomGrid::VervangKopCodes(const TCodeVervanger& vervang) {
  bool gewijzigd = false;
  for (Integer k = 0; k < colData_.Count(); ++k) {
    TColObject& kolom = colData_[k];
    if (kolom.KopRegel().empty()) continue;
    const std::string nieuw = vervang(kolom.KopRegel());
    if (nieuw == kolom.KopRegel()) continue;
    kolom.SetKopRegel(nieuw);
    gewijzigd = true;
  }
  // A header may be wider now: the grid sizes itself (headers included) again.
  if (gewijzigd) SetSizeGridGoed();
}

// --- Mouse and drawing ---

bool TKolomGrid::WeigerMuisKlik(Integer x, Integer y) {
  // A click in a column without a tab stop, or any click while the grid is not active, is refused
  // with a beep. Clicks outside any column (X < 0) pass.
  const TGridCoord cel = MouseCoord(x, y);
  if ((cel.X >= 0 && !TabStops(cel.X)) || !Actief()) {
    vyn::Piep();
    return true;
  }
  return false;
}

void TKolomGrid::DrawCell(Integer kolom, Integer rij, const TRect& rect, TGridDrawState state) {
  (void)state;
  if (!Canvas() || kolom >= colData_.Count()) return;
  const TColObject& k = colData_[kolom];
  TPainterCanvas canvas(*Canvas());
  // Header rows are drawn without the currency sign.
  const TValutaDisp teken = rij >= FixedRows() ? k.ValutaDisp() : TValutaDisp::vdGeen;
  TekenCelTekst(HaalCelTekst(kolom, rij), rect, canvas, k.ValutaStr(), teken, k.Validatie(), 2, textMarge_);
}

void TKolomGrid::ColumnMoved(Integer van, Integer naar) {
  // The store moves first, so the base's handlers see the cells in their new places.
  cellen_->VerplaatsKolom(van, naar);
  InvalidateGrid();
  TVynDrawGrid::ColumnMoved(van, naar);
}

void TKolomGrid::RowMoved(Integer van, Integer naar) {
  // The store moves first, so the base's handlers see the cells in their new places.
  cellen_->VerplaatsRij(van, naar);
  InvalidateGrid();
  TVynDrawGrid::RowMoved(van, naar);
}

// The theming walk: palette colours and the font.
void TKolomGrid::PasOpmaakToe(const TOpmaak& o) {
  const QString naam = cp::naarQString(o.FontNaam);
  QFont f = font();
  f.setFamily(naam);
  f.setPointSize(9);
  QFont vast = FixedFont();
  vast.setFamily(naam);
  vast.setPointSize(8);
  // Only a new font changes the grid's size: refitting is skipped otherwise,
  // as a scheme switch re-themes hundreds of grids.
  const bool nieuweFont = f != font() || vast != FixedFont();
  if (f != font()) setFont(f);
  if (vast != FixedFont()) SetFixedFont(vast);
  ZetTekstKleur(this, o.Palet.Tekst);
  if (BorderColor() != 0x808080) SetBorderColor(0x808080);
  // A dark scheme gives black cells, any other white.
  const TColor cel = DonkerSchema(o.KleurLetter) ? clBlack : clWhite;
  if (Color() != cel) SetColor(cel);
  if (nieuweFont) SetSizeGridGoed();
  // The viewport is repainted even when nothing was refitted.
  viewport()->update();
}

}  // namespace vyn
