#pragma once
// A form's binding list: each entry ties a program variable to a data control.
// Every form owns one and fills it when it binds its controls; its update
// cycle pushes every variable into its control; a control the user changed has
// its value read back through the list it is bound in, which stores it and
// tells the list's owner (the form) which binding changed and where its
// variable lives. The owner decides who hears of it: the data's owner, or the
// form's own update cycle.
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

// A value the user changed through a binding: the binding's number and where
// its variable lives (a field of a data block, or a plain variable).
struct TKoppelWijziging {
  Integer Nummer = 0;
  const void* Adres = nullptr;
};

// Who owns a binding list and hears of every value read back into it.
class IKoppelEigenaar {
 public:
  virtual ~IKoppelEigenaar() = default;
  virtual void WaardeGewijzigd(const TKoppelWijziging& wijziging) = 0;
  // The user began typing a value of a binding that the variable does not
  // hold yet (a cell still in its editor); the read-back of that binding ends
  // it, after any change it made is told.
  virtual void InvoerBegonnen() {}
  virtual void InvoerAfgerond() {}
};

class TVarList : public TZwakVerwijsbaar {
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

  // The owner told of every value read back; none: the value is stored only.
  void ZetEigenaar(IKoppelEigenaar* eigenaar) { eigenaar_ = eigenaar; }
  IKoppelEigenaar* Eigenaar() const { return eigenaar_; }

  // Pushes every entry into its control, in order; read-backs are ignored meanwhile.
  void ToonAlleWaarden();
  bool ToonBezig() const { return toonBezig_; }
  // Reads the control's value back into the entry of that number (only a
  // difference is stored, and told to the owner).
  void LeesWaardeTerug(Integer nummer, const IDataControl* control);
  // Tells the owner of a change that `bron` read back. When the change is the
  // one the most recent undo entry was made for, every other bound value the
  // owner's work changes goes into that entry as it was before.
  void MeldWijziging(const TKoppelWijziging& wijziging, const IDataControl* bron);
  // The values an undo entry keeps besides its cells go back into their
  // variables, without telling the owner (the entry's own cells do that).
  void ZetGevolgenTerug(const TUndoInfo& info);
  // The user is typing a value for the entry of that number in the control:
  // the owner hears of it when the entry is bound to a variable.
  void InvoerBegonnen(Integer nummer, const IDataControl* control);

 private:
  std::vector<std::unique_ptr<TTransClass>> items_;  // item 0 stays empty
  Integer gebruikt_ = 1;
  TUndoList undoLijst_;
  IKoppelEigenaar* eigenaar_ = nullptr;
  bool toonBezig_ = false;
  // Counts the emptyings: entries seen before one are no longer those entries.
  unsigned generatie_ = 0;
};

// Whether the control can take the focus; `uit` is the control then, else nullptr.
bool KanFocusKrijgen(IDataControl* control, IDataControl*& uit);

// --- Registration into a list; the binding number is Gebruikt() unless said otherwise ---

// Common step of the cell routines: the column's kind, number VeldNummer(kolom, rij);
// cell (0,0) first sets the grid's ItemOffset to Gebruikt().
void KoppelCel(TVarList& lijst, TvalType soort, TVariabeleRef variabele, Integer rij, Integer kolom,
               IKolomGridControl& grid);
void KoppelCelTekst(TVarList& lijst, Integer kolom, Integer rij, IKolomGridControl& grid, TTekstVar tekst);
void KoppelCelInteger(TVarList& lijst, Integer kolom, Integer rij, IKolomGridControl& grid, TIntegerVar waarde);
void KoppelCelExtended(TVarList& lijst, Integer kolom, Integer rij, IKolomGridControl& grid, TExtendedVar waarde);
void KoppelCelExtended(TVarList& lijst, Integer kolom, Integer rij, IKolomGridControl& grid, TInt64Var waarde);
void KoppelRadioGroepKar(TVarList& lijst, IDataControl& groep, TTekstVar kar);
void KoppelRadioGroepIndex(TVarList& lijst, IDataControl& groep, TIntegerVar index);
void KoppelRadioGroepExtIndex(TVarList& lijst, IDataControl& groep, TIntegerVar index);
void KoppelCheckBox(TVarList& lijst, IDataControl& box, TIntegerVar waarde);
void KoppelCalcLabelInteger(TVarList& lijst, IDataControl& label, TIntegerVar waarde);
void KoppelCalcLabelExtended(TVarList& lijst, IDataControl& label, TExtendedVar waarde);
void KoppelCalcLabelTekst(TVarList& lijst, IDataControl& label, TTekstVar tekst);
void KoppelComboBox(TVarList& lijst, IDataControl& box, TTekstVar tekst);
void KoppelComboBox(TVarList& lijst, IDataControl& box, TIntegerVar index);
// A control without a variable: tab order and focus search only.
void KoppelControl(TVarList& lijst, IDataControl& control);

// --- Moving values ---

// The record for pushing an entry's variable.
void MaakWaardeRec(const TTransClass& entry, TWaardeRec& rec);
// Pushes one bound variable into its control.
void ToonWaarde(const TTransClass& entry);
// Entry point for a control after the user changed it: read back through the
// list the control is bound in (nothing when it is bound in none).
void LeesWaardeTerug(Integer nummer, const IDataControl* control);
// Sends the focus back to a grid cell whose input was refused; `celAdres` is the
// go-to-cell message the grid built for it.
void GaNaarKoppeling(IKolomGridControl& grid, const TBericht& celAdres);

}  // namespace vyn
