/*
 * TVarList binds variables of a fixed kind group to data controls, one numbered entry each,
 * starting at index 1 because slot 0 is an empty placeholder. Voegtoe checks that the variable
 * fits the kind and fills the next entry, reusing entries left over from before Leegmaken. It also
 * gives the control a pointer back to the list. That pointer is guarded by the list's life token,
 * so KoppelLijst yields null once the list is gone. The list also answers focus and tab-order
 * questions, and grid cells bind through KoppelCel, looked up later by cell number in
 * GaNaarKoppeling.
 */
#include "tools/binding/binding_list.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "tools/binding/input_state.h"

namespace vyn {

namespace {

// Whether a variable of this type can hold a value of the kind.
bool PastBijSoort(TvalType soort, const TVariabeleRef& variabele) {
  // An empty variant fits any kind; KoppelControl uses it to bind a control with no variable.
  if (std::holds_alternative<std::monostate>(variabele)) return true;
  switch (GroepVan(soort)) {
    case TWaardeGroep::Tekst:
      return std::holds_alternative<TTekstVar>(variabele);
    case TWaardeGroep::Integer:
      return std::holds_alternative<TIntegerVar>(variabele);
    case TWaardeGroep::Extended:
      return std::holds_alternative<TExtendedVar>(variabele);
    case TWaardeGroep::Int64:
      return std::holds_alternative<TInt64Var>(variabele);
    case TWaardeGroep::Geen:
      return true;  // never pushed nor stored
  }
  // Reached only if GroepVan yields a value outside the enum.
  return false;
}

// Adds a binding numbered by its index; the control keeps the number.
void KoppelMetNummer(TVarList& lijst, TvalType soort, TVariabeleRef variabele, IDataControl& control) {
  // The number is the index the entry is about to get, so ZoekKoppeling finds it on its first try.
  const Integer nummer = lijst.Gebruikt();
  lijst.Voegtoe(soort, std::move(variabele), 0, 0, nummer, &control);
  control.ZetKoppelNummer(nummer);
}

}  // namespace

// An expired token means the list was destroyed, so null is returned instead of the old pointer.
TVarList* IDataControl::KoppelLijst() const { return lijstTeken_.expired() ? nullptr : koppelLijst_; }

void IDataControl::ZetKoppelLijst(TVarList* lijst) {
  koppelLijst_ = lijst;
  lijstTeken_ = lijst ? lijst->Levensteken() : std::weak_ptr<const void>();
}

TVarList::TVarList() {
  // Slot 0 is never filled; every valid index is 1 or more.
  items_.push_back(nullptr);
  Leegmaken();
}

TVarList::~TVarList() { undoLijst_.Leegmaken(); }

void TVarList::Leegmaken() {
  // Entries above slot 0 stay allocated and are overwritten by later Voegtoe calls.
  gebruikt_ = 1;
  ++generatie_;
  undoLijst_.Leegmaken();
}

void TVarList::Voegtoe(TvalType soort, TVariabeleRef variabele, Integer rij, Integer kolom, Integer nummer,
                       IDataControl* control) {
  // Refused before any entry or control is changed.
  if (!PastBijSoort(soort, variabele)) {
    throw std::invalid_argument("Variabele past niet bij het type van koppeling " + std::to_string(nummer));
  }
  // A new entry is allocated only when every allocated one is in use.
  if (gebruikt_ == Count()) items_.push_back(std::make_unique<TTransClass>());
  TTransClass& entry = *items_[static_cast<std::size_t>(gebruikt_)];
  entry.Soort = soort;
  // An entry without a variable is marked unbound.
  entry.Gekoppeld = !std::holds_alternative<std::monostate>(variabele);
  entry.Variabele = std::move(variabele);
  entry.Control = TZwakkeRef<IDataControl>(control);
  entry.Nummer = nummer;
  entry.CelKolom = kolom;
  entry.CelRij = rij;
  if (control) control->ZetKoppelLijst(this);
  ++gebruikt_;
}

TTransClass& TVarList::Item(Integer index) { return const_cast<TTransClass&>(std::as_const(*this).Item(index)); }

const TTransClass& TVarList::Item(Integer index) const {
  // Index 0, the placeholder, is refused along with any index past the end.
  if (index < 1 || index >= Count()) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
  return *items_[static_cast<std::size_t>(index)];
}

Integer TVarList::ZoekKoppeling(Integer nummer) const {
  // Numbers given by KoppelMetNummer equal their index, so the direct check usually hits; grid
  // cells take numbers from VeldNummer, which may differ, so a scan follows. Returns -1 when not
  // found.
  if (nummer < 1 || nummer >= gebruikt_) return -1;
  if (items_[static_cast<std::size_t>(nummer)]->Nummer == nummer) return nummer;
  for (Integer i = 1; i < gebruikt_; ++i) {
    if (items_[static_cast<std::size_t>(i)]->Nummer == nummer) return i;
  }
  return -1;
}

IDataControl* TVarList::EersteFocusControl() const {
  IDataControl* uit = nullptr;
  for (Integer i = 1; i < gebruikt_; ++i) {
    // The first entry in binding order whose control can take focus wins.
    if (KanFocusKrijgen(items_[static_cast<std::size_t>(i)]->Control.Get(), uit)) return uit;
  }
  return nullptr;
}

IDataControl* TVarList::LaatsteFocusControl() const {
  IDataControl* uit = nullptr;
  for (Integer i = gebruikt_ - 1; i >= 1; --i) {
    if (KanFocusKrijgen(items_[static_cast<std::size_t>(i)]->Control.Get(), uit)) return uit;
  }
  return nullptr;
}

void TVarList::ZetTabVolgorde() {
  Integer volgorde = 0;
  for (Integer i = 1; i < gebruikt_; ++i) {
    const TTransClass& entry = *items_[static_cast<std::size_t>(i)];
    IDataControl* control = entry.Control.Get();
    if (!control || !IsVensterControl(control->ControlSoort())) continue;
    // A grid takes one place, at its first cell.
    if (control->AlsGrid() && (entry.CelKolom != 0 || entry.CelRij != 0)) continue;
    // Tab order is numbered from 0 in binding order, skipping controls without a window.
    control->ZetTabOrder(volgorde++);
  }
}

bool KanFocusKrijgen(IDataControl* control, IDataControl*& uit) {
  bool kan = false;
  if (control) {
    // A grid by whether it takes input; anything else only when it has a window.
    if (IKolomGridControl* grid = control->AlsGrid()) kan = grid->KanInvoer();
    else kan = IsVensterControl(control->ControlSoort()) && control->KanFocusKrijgen();
  }
  // The out parameter is the control when it can take focus and null otherwise.
  uit = kan ? control : nullptr;
  return kan;
}

void KoppelCel(TVarList& lijst, TvalType soort, TVariabeleRef variabele, Integer rij, Integer kolom,
               IKolomGridControl& grid) {
  // Refused before the grid is touched.
  if (!PastBijSoort(soort, variabele)) {
    throw std::invalid_argument("Variabele past niet bij het type van cel " + std::to_string(kolom) + "," +
                                std::to_string(rij));
  }
  // Cell (0,0) records, as the grid's item offset, the list index it is about to get, before
  // Voegtoe uses that index.
  if (kolom == 0 && rij == 0) grid.ZetItemOffset(lijst.Gebruikt());
  lijst.Voegtoe(soort, std::move(variabele), rij, kolom, grid.VeldNummer(kolom, rij), &grid);
}

void KoppelCelTekst(TVarList& lijst, Integer kolom, Integer rij, IKolomGridControl& grid, TTekstVar tekst) {
  KoppelCel(lijst, grid.KolomType(kolom), tekst, rij, kolom, grid);
}

void KoppelCelInteger(TVarList& lijst, Integer kolom, Integer rij, IKolomGridControl& grid, TIntegerVar waarde) {
  KoppelCel(lijst, grid.KolomType(kolom), waarde, rij, kolom, grid);
}

void KoppelCelExtended(TVarList& lijst, Integer kolom, Integer rij, IKolomGridControl& grid, TExtendedVar waarde) {
  KoppelCel(lijst, grid.KolomType(kolom), waarde, rij, kolom, grid);
}

void KoppelCelExtended(TVarList& lijst, Integer kolom, Integer rij, IKolomGridControl& grid, TInt64Var waarde) {
  KoppelCel(lijst, grid.KolomType(kolom), waarde, rij, kolom, grid);
}

void KoppelRadioGroepKar(TVarList& lijst, IDataControl& groep, TTekstVar kar) {
  KoppelMetNummer(lijst, TvalType::val1KarStr, kar, groep);
}

void KoppelRadioGroepIndex(TVarList& lijst, IDataControl& groep, TIntegerVar index) {
  KoppelMetNummer(lijst, TvalType::valInt, index, groep);
}

void KoppelRadioGroepExtIndex(TVarList& lijst, IDataControl& groep, TIntegerVar index) {
  KoppelMetNummer(lijst, TvalType::valInt, index, groep);
}

void KoppelCheckBox(TVarList& lijst, IDataControl& box, TIntegerVar waarde) {
  KoppelMetNummer(lijst, TvalType::valInt, waarde, box);
}

void KoppelCalcLabelInteger(TVarList& lijst, IDataControl& label, TIntegerVar waarde) {
  KoppelMetNummer(lijst, label.HetType(), waarde, label);
}

void KoppelCalcLabelExtended(TVarList& lijst, IDataControl& label, TExtendedVar waarde) {
  KoppelMetNummer(lijst, label.HetType(), waarde, label);
}

void KoppelCalcLabelTekst(TVarList& lijst, IDataControl& label, TTekstVar tekst) {
  KoppelMetNummer(lijst, label.HetType(), tekst, label);
}

void KoppelComboBox(TVarList& lijst, IDataControl& box, TTekstVar tekst) {
  KoppelMetNummer(lijst, box.HetType(), tekst, box);
}

void KoppelComboBox(TVarList& lijst, IDataControl& box, TIntegerVar index) {
  KoppelMetNummer(lijst, box.HetType(), index, box);
}

void KoppelControl(TVarList& lijst, IDataControl& control) {
  // The control gets a number but no variable, so its entry stays unbound.
  lijst.Voegtoe(TvalType::valInt, std::monostate{}, 0, 0, lijst.Gebruikt(), &control);
}

void GaNaarKoppeling(IKolomGridControl& grid, const TBericht& celAdres) {
  const TVarList* eigen = grid.KoppelLijst();
  // Nothing happens while the list is busy showing, when the grid takes no input, or when there is
  // no current cell.
  if ((eigen && eigen->ToonBezig()) || !grid.KanInvoer() || celAdres.WParam == GeenHuidigeCel) return;
  // The read-back flag is cleared even when the grid has no list.
  if (TInvoerStaat* staat = grid.InvoerStaat()) staat->WaardeTeruggelezen = false;
  if (!eigen) return;
  const TVarList& lijst = *eigen;
  const Integer index = lijst.ZoekKoppeling(CelNummer(celAdres.LParam));
  // The cell's binding must belong to this grid; otherwise nothing is posted.
  if (index < 0 || !lijst.Item(index).Control.Is(&grid)) return;
  grid.ZetFocus();
  // The grid gets focus first, then a go-to-cell message carrying the same cell address.
  grid.PostBericht(TBericht{VM_GANAARCEL, celAdres.WParam, celAdres.LParam, 0});
}

}  // namespace vyn
