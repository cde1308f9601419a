#pragma once
// The one binding list of the program: each entry ties a program variable to a
// data control. A form fills it when it becomes the active data form; the update
// cycle pushes every variable into its control; a control the user changed has
// its value read back, which stores it and announces the change: through the data's
// owner when one listens (WaardeGewijzigdMelder), else by marking the data modified
// and telling the current form with VM_WAARDEGEWIJZIGD.
//
// The binding number of an entry is the index at which it was added, except for
// grid cells, whose number is the cell's field number. Screens bind the cells of
// a grid in field-number order starting with (0,0), so a cell's number equals
// its index or is smaller than Gebruikt(); the lookup relies on this.
#include <memory>
#include <string>
#include <vector>

#include "tools/binding/bound_variable.h"
#include "tools/binding/data_control.h"
#include "tools/binding/messages.h"
#include "tools/text/numbers.h"
#include "tools/binding/undo_list.h"
#include "tools/core/value_kind.h"
#include "tools/core/weak_ref.h"

namespace vyn {

struct TWaardeRec;

// One binding.
struct TTransClass {
  TvalType Soort = TvalType::val1KarStr;
  TVariabeleRef Variabele;  // none: bound for the tab order and the focus only
  TZwakkeRef<IDataControl> Control;  // not owned
  Integer Nummer = 0;
  Integer CelKolom = 0;  // a grid cell's column; 0 otherwise
  Integer CelRij = 0;    // a grid cell's row; 0 otherwise
  bool Gekoppeld = false;  // a variable is bound
};

// Read-backs for binding numbers from here on are ignored.
inline constexpr Integer KoppelNummerGrens = 25000;
// Binding numbers travel in the high word of a message parameter.
inline constexpr Integer MaxKoppelNummer = 65535;

// Texts of the exceptions that the controls raise when a pushed value has a
// kind they cannot show.
inline constexpr const char* TypeFoutGridTekst = "Type fout bij het brengen van waarden naar scherm.";
inline constexpr const char* TypeFoutLabelTekst = "Type fout bij het brengen van berekende waarden naar scherm.";
// Followed by the control's name.
inline constexpr const char* VerkeerdValidatietypeTekst = "Verkeerd validatietype in SetWaarde bij ";

class TVarList {
 public:
  TVarList();
  TVarList(const TVarList&) = delete;
  TVarList& operator=(const TVarList&) = delete;
  ~TVarList();

  // Forgets every binding (the entries are kept for reuse) and clears the undo history.
  void Leegmaken();
  // Adds an entry; the caller chose its number. Raises std::invalid_argument when
  // the variable's type does not fit the kind.
  void Voegtoe(TvalType soort, TVariabeleRef variabele, Integer rij, Integer kolom, Integer nummer,
               IDataControl* control);
  // Index of the entry with the binding number, or -1.
  Integer ZoekKoppeling(Integer nummer) const;
  // Control of the first (last) entry that can take the focus, or nullptr.
  IDataControl* EersteFocusControl() const;
  IDataControl* LaatsteFocusControl() const;
  // Bound controls follow each other in binding order.
  void ZetTabVolgorde();

  // Items in use, the placeholder item 0 included: 1 means empty.
  Integer Gebruikt() const { return gebruikt_; }
  // Every item, the spare ones included.
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  // Entry 1..Count() - 1.
  TTransClass& Item(Integer index);
  const TTransClass& Item(Integer index) const;

  TUndoList& UndoLijst() { return undoLijst_; }

 private:
  std::vector<std::unique_ptr<TTransClass>> items_;  // item 0 stays empty
  Integer gebruikt_ = 1;
  TUndoList undoLijst_;
};

// The program's binding list.
TVarList& VarList();

// ToonAlleWaarden is pushing values: read-backs are ignored meanwhile.
extern bool ToonBezig;

// Whether the control can take the focus; `uit` is the control then, else nullptr.
bool KanFocusKrijgen(IDataControl* control, IDataControl*& uit);

// --- Registration; the binding number is Gebruikt() unless said otherwise ---

// Common step of the cell routines: the column's kind, number VeldNummer(kolom, rij);
// cell (0,0) first sets the grid's ItemOffset to Gebruikt().
void KoppelCel(TVarList& lijst, TvalType soort, TVariabeleRef variabele, Integer rij, Integer kolom,
               IKolomGridControl& grid);
void KoppelCelTekst(Integer kolom, Integer rij, IKolomGridControl& grid, TTekstVar tekst);
void KoppelCelInteger(Integer kolom, Integer rij, IKolomGridControl& grid, TIntegerVar waarde);
void KoppelCelExtended(Integer kolom, Integer rij, IKolomGridControl& grid, TExtendedVar waarde);
void KoppelCelExtended(Integer kolom, Integer rij, IKolomGridControl& grid, TInt64Var waarde);
void KoppelRadioGroepKar(IDataControl& groep, TTekstVar kar);
void KoppelRadioGroepIndex(IDataControl& groep, TIntegerVar index);
void KoppelRadioGroepExtIndex(IDataControl& groep, TIntegerVar index);
void KoppelCheckBox(IDataControl& box, TIntegerVar waarde);
void KoppelCalcLabelInteger(IDataControl& label, TIntegerVar waarde);
void KoppelCalcLabelExtended(IDataControl& label, TExtendedVar waarde);
void KoppelCalcLabelTekst(IDataControl& label, TTekstVar tekst);
void KoppelComboBox(IDataControl& box, TTekstVar tekst);
void KoppelComboBox(IDataControl& box, TIntegerVar index);
// A control without a variable: tab order and focus search only.
void KoppelControl(IDataControl& control);

// --- Moving values ---

// The record for pushing an entry's variable.
void MaakWaardeRec(const TTransClass& entry, TWaardeRec& rec);
// Pushes one bound variable into its control.
void ToonWaarde(const TTransClass& entry);
// Pushes every entry in order; the argument has no effect.
void ToonAlleWaarden(bool alles = true);
// Reads the control's value back into the variable (only a difference is stored).
void LeesWaarde(const TTransClass& entry);
// Entry point for a control after the user changed it.
void LeesWaardeTerug(Integer nummer, const IDataControl* control);
// Sends VM_WAARDEGEWIJZIGD to the current form. Raises std::out_of_range for a
// number outside 0..65535.
void MeldWaardeGewijzigd(Integer nummer);
// A change of the data: marks it changed since the save and since the cycle, then
// MeldWaardeGewijzigd, which runs the current form's update cycle.
void GegevensWijzigingVerwerken(Integer nummer);
// Sends the focus back to a grid cell whose input was refused; `celAdres` is the
// go-to-cell message the grid built for it.
void GaNaarKoppeling(IKolomGridControl& grid, const TBericht& celAdres);

}  // namespace vyn
