// Moving values between the bound variables and their controls.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/binding/binding_list.h"
#include "tools/binding/input_state.h"
#include "tools/text/value_record.h"

namespace vyn {

TWaardeGroep GroepVan(TvalType soort) {
  switch (soort) {
    case TvalType::val1KarStr:
    case TvalType::valJN:
    case TvalType::valTekst:
    case TvalType::valPeriode:
    case TvalType::valDatum:
    case TvalType::valDatumEE:
    case TvalType::valJaarStr:
    case TvalType::valTekstMetAcc:
      return TWaardeGroep::Tekst;
    case TvalType::valJaarInt:
    case TvalType::valPosInt:
    case TvalType::valInt:
      return TWaardeGroep::Integer;
    case TvalType::valPercExt:
    case TvalType::valPerc_:
    case TvalType::valPosExt:
    case TvalType::valExt:
      return TWaardeGroep::Extended;
    case TvalType::valPosInt64:
    case TvalType::valInt64:
      return TWaardeGroep::Int64;
    case TvalType::valPercReal_:
    case TvalType::valPosReal_:
    case TvalType::valReal_:
      return TWaardeGroep::Geen;
  }
  return TWaardeGroep::Geen;
}

namespace {


// A disabled control cannot take a value: it is enabled for the push and
// disabled again afterwards, also when the push fails.
class TTijdelijkEnabled {
 public:
  // Stores the enabled state found before the push, so the destructor restores exactly that state.
  // A control that was already enabled is not touched at either end.
  explicit TTijdelijkEnabled(IDataControl& control) : control_(control), was_(control.IsEnabled()) {
    if (!was_) control_.ZetEnabled(true);
  }
  // Runs during unwinding too. When SetWaarde or ZetWaarde raises a control's type exception, a
  // control that was disabled is still disabled again.
  ~TTijdelijkEnabled() {
    if (!was_) control_.ZetEnabled(false);
  }
  TTijdelijkEnabled(const TTijdelijkEnabled&) = delete;
  TTijdelijkEnabled& operator=(const TTijdelijkEnabled&) = delete;

 private:
  IDataControl& control_;
  bool was_;
};

// Raised when the entry's variable is not the type that the record's kind needs. Examples are a
// monostate entry, or an integer variable given a text record. The binding number is included in
// the message.
[[noreturn]] void VariabelePastNiet(const TTransClass& entry) {
  throw std::logic_error("Teruggelezen waarde past niet bij de variabele van koppeling " +
                         std::to_string(entry.Nummer));
}

// Stores the record's value when it differs from the variable; true when stored.
bool BewaarVerschil(const TTransClass& entry, const TWaardeRec& rec) {
  // Switches on the record's kind, which the control filled, not on the entry's kind. So the
  // control's answer decides which variable type must be present.
  switch (GroepVan(rec.Soort)) {
    case TWaardeGroep::Tekst: {
      const auto* var = std::get_if<TTekstVar>(&entry.Variabele);
      if (!var) VariabelePastNiet(entry);
      // Compared as it would be stored: a longer text is cut to the room.
      const std::string nieuw = rec.Tekst.substr(0, static_cast<std::size_t>(var->Capaciteit()));
      if (var->Waarde() == nieuw) return false;
      var->Zet(nieuw);
      return true;
    }
    case TWaardeGroep::Integer: {
      const auto* var = std::get_if<TIntegerVar>(&entry.Variabele);
      if (!var) VariabelePastNiet(entry);
      if (var->Waarde() == rec.IntWaarde) return false;
      var->Zet(rec.IntWaarde);
      return true;
    }
    case TWaardeGroep::Extended: {
      const auto* var = std::get_if<TExtendedVar>(&entry.Variabele);
      if (!var) VariabelePastNiet(entry);
      // Uses IsGelijk rather than ==, so a value that IsGelijk takes as equal is neither stored
      // nor reported as a change.
      if (IsGelijk(var->Waarde(), rec.ExtWaarde)) return false;
      var->Zet(rec.ExtWaarde);
      return true;
    }
    case TWaardeGroep::Int64: {
      const auto* var = std::get_if<TInt64Var>(&entry.Variabele);
      if (!var) VariabelePastNiet(entry);
      if (var->Waarde() == rec.Int64Waarde) return false;
      var->Zet(rec.Int64Waarde);
      return true;
    }
    // The real kinds map to Geen. Nothing is stored for them and no change is reported.
    case TWaardeGroep::Geen:
      break;
  }
  return false;
}

// Keeps a flag set while values are pushed, also when a push fails.
class TToonBezig {
 public:
  // The flag is cleared unconditionally on exit, also after a failed push, so read-backs are
  // accepted again afterwards.
  explicit TToonBezig(bool& vlag) : vlag_(vlag) { vlag_ = true; }
  ~TToonBezig() { vlag_ = false; }
  TToonBezig(const TToonBezig&) = delete;
  TToonBezig& operator=(const TToonBezig&) = delete;

 private:
  bool& vlag_;
};

}  // namespace

void MaakWaardeRec(const TTransClass& entry, TWaardeRec& rec) {
  // Cleared first so that nothing from an earlier use of the record remains. When the variable is
  // absent or of another type, the kind is still set but the value stays cleared.
  rec.Wis();
  const TVariabeleRef& var = entry.Variabele;
  switch (GroepVan(entry.Soort)) {
    case TWaardeGroep::Tekst:
      // val1KarStr and valJN travel as a one-character code, the other texts as valTekst.
      rec.Soort = entry.Soort == TvalType::val1KarStr || entry.Soort == TvalType::valJN ? TvalType::val1KarStr
                                                                                         : TvalType::valTekst;
      if (const auto* t = std::get_if<TTekstVar>(&var)) rec.ZetTekst(t->Waarde());
      break;
    case TWaardeGroep::Integer:
      rec.Soort = TvalType::valInt;
      if (const auto* i = std::get_if<TIntegerVar>(&var)) rec.IntWaarde = i->Waarde();
      break;
    case TWaardeGroep::Extended:
      rec.Soort = TvalType::valExt;
      if (const auto* e = std::get_if<TExtendedVar>(&var)) rec.ExtWaarde = e->Waarde();
      break;
    case TWaardeGroep::Int64:
      rec.Soort = TvalType::valInt64;
      if (const auto* i = std::get_if<TInt64Var>(&var)) rec.Int64Waarde = i->Waarde();
      break;
    case TWaardeGroep::Geen:
      break;
  }
}

// Entries bound for the tab order only, and entries whose control is already gone from the weak
// reference, are skipped without a push.
void ToonWaarde(const TTransClass& entry) {
  if (!entry.Gekoppeld) return;
  IDataControl* control = entry.Control.Get();
  if (!control) return;
  TWaardeRec rec;
  MaakWaardeRec(entry, rec);
  // Value labels and radio groups take the value as they are. A grid is enabled as a whole around
  // the write to one cell. Check boxes, memos and combo boxes are enabled around SetWaarde.
  switch (control->ControlSoort()) {
    case TControlSoort::csCalcLabel:
    case TControlSoort::csRadioGroep:
      control->SetWaarde(rec);
      break;
    case TControlSoort::csKolomGrid:
      if (IKolomGridControl* grid = control->AlsGrid()) {
        TTijdelijkEnabled aan(*grid);
        grid->ZetWaarde(entry.CelKolom, entry.CelRij, rec);
      }
      break;
    case TControlSoort::csCheckBox:
    case TControlSoort::csMemo:
    case TControlSoort::csComboBox: {
      TTijdelijkEnabled aan(*control);
      control->SetWaarde(rec);
      break;
    }
    // These kinds show no bound value, so nothing is pushed.
    case TControlSoort::csVensterControl:
    case TControlSoort::csLabel:
      break;
  }
}

void TVarList::ToonAlleWaarden() {
  TToonBezig bezig(toonBezig_);
  // A push may make a control report a change; that is ignored meanwhile.
  for (Integer i = 1; i < gebruikt_; ++i) ToonWaarde(Item(i));
}

namespace {

// Reads the control's value into the entry's variable; true when it changed.
bool LeesWaarde(const TTransClass& entry) {
  // A disabled or vanished control is not read, so its variable keeps its value and no change is
  // reported.
  if (!entry.Gekoppeld) return false;
  IDataControl* control = entry.Control.Get();
  if (!control || !control->IsEnabled()) return false;
  TWaardeRec rec;
  switch (control->ControlSoort()) {
    case TControlSoort::csKolomGrid:
      if (IKolomGridControl* grid = control->AlsGrid()) grid->HaalWaarde(entry.CelKolom, entry.CelRij, rec);
      break;
    case TControlSoort::csRadioGroep:
    case TControlSoort::csCheckBox:
    case TControlSoort::csComboBox:
    case TControlSoort::csMemo:
      control->GetWaarde(rec);
      break;
    // Value labels show computed values, and other controls have no value, so nothing is read back
    // from them.
    case TControlSoort::csCalcLabel:
    case TControlSoort::csVensterControl:
    case TControlSoort::csLabel:
      return false;
  }
  // May raise the logic_error from VariabelePastNiet when the control returns a kind that does not
  // fit the entry's variable.
  return BewaarVerschil(entry, rec);
}

}  // namespace

namespace {
// Marks the window's input state that a read-back happened. It is a no-op for a null control or
// one without an input state.
void MeldTeruggelezen(const IDataControl* control) {
  if (TInvoerStaat* staat = control ? control->InvoerStaat() : nullptr) staat->WaardeTeruggelezen = true;
}
}  // namespace

void TVarList::LeesWaardeTerug(Integer nummer, const IDataControl* control) {
  // Runs before the guards, so even a read-back that is ignored below still counts as read back.
  MeldTeruggelezen(control);
  if (toonBezig_ || nummer >= KoppelNummerGrens) return;
  const Integer index = ZoekKoppeling(nummer);
  if (index < 0) return;
  const TTransClass& entry = Item(index);
  // The number must belong to this same control. A number reported by another control finds an
  // entry it does not own and is ignored.
  if (!entry.Control.Is(control)) return;
  if (LeesWaarde(entry)) MeldWijziging(TKoppelWijziging{entry.Nummer, AdresVan(entry.Variabele)}, control);
  // Told after any change, and also when nothing changed or the owner already heard through
  // MeldWijziging. The end of input always follows the change it produced.
  if (eigenaar_) eigenaar_->InvoerAfgerond();
}

namespace {

// Controls whose value the user sets; a label's value is computed.
bool IsInvoerControl(TControlSoort soort) {
  switch (soort) {
    case TControlSoort::csKolomGrid:
    case TControlSoort::csRadioGroep:
    case TControlSoort::csCheckBox:
    case TControlSoort::csMemo:
    case TControlSoort::csComboBox:
      return true;
    case TControlSoort::csCalcLabel:
    case TControlSoort::csVensterControl:
    case TControlSoort::csLabel:
      return false;
  }
  return false;
}

}  // namespace

// With no owner the read-back value is only stored. The undo step also stays open.
void TVarList::MeldWijziging(const TKoppelWijziging& wijziging, const IDataControl* bron) {
  if (!eigenaar_) return;
  // While a block is read back cell by cell the form waits for the one change told at its end.
  const TInvoerStaat* staat = bron ? bron->InvoerStaat() : nullptr;
  // While WijzigingMelden is off, the owner is told at once. The undo step is neither closed nor
  // extended.
  if (staat && !staat->WijzigingMelden) {
    eigenaar_->WaardeGewijzigd(wijziging);
    return;
  }
  TUndoInfo laatste;
  // True only when an undo step is open, its latest entry can be peeked, and that entry was made
  // by this same source grid.
  const bool vanLaatste = undoLijst_.StapOpen() && KijkUndo(undoLijst_, laatste) && bron &&
                          static_cast<const IDataControl*>(laatste.Grid.Get()) == bron;
  // Whatever is told next is another change.
  undoLijst_.SluitStap();
  if (!vanLaatste) {
    eigenaar_->WaardeGewijzigd(wijziging);
    return;
  }
  // Snapshot, taken before the owner runs, of every bound input control's variable. Labels are
  // left out because their values are recomputed anyway.
  std::vector<std::pair<Integer, TWaardeRec>> voor;
  for (Integer i = 1; i < gebruikt_; ++i) {
    const TTransClass& entry = Item(i);
    const IDataControl* control = entry.Control.Get();
    if (!entry.Gekoppeld || !control || !IsInvoerControl(control->ControlSoort())) continue;
    TWaardeRec rec;
    MaakWaardeRec(entry, rec);
    voor.emplace_back(i, std::move(rec));
  }
  // The owner's work may destroy the list with its form, or call Leegmaken, which changes
  // generatie_. Either makes the indices in the snapshot meaningless.
  const std::weak_ptr<const void> leeft = Levensteken();
  const unsigned generatie = generatie_;
  eigenaar_->WaardeGewijzigd(wijziging);
  // Bound anew (and the history emptied), or gone with its form: nothing to keep.
  if (leeft.expired() || generatie != generatie_) return;
  for (const auto& [index, waarde] : voor) {
    TWaardeRec nu;
    MaakWaardeRec(Item(index), nu);
    // Example: the owner recomputes binding 7 from 10 to 12. 12 differs from the snapshot, so a
    // consequence with number 7 and the old value 10 is added to the entry.
    if (!(nu == waarde)) undoLijst_.VoegGevolgToe(TUndoGevolg{Item(index).Nummer, waarde});
  }
}

// Looks entries up by binding number, because indices are not kept in the undo entry. Numbers that
// are no longer present, or are no longer bound, are skipped. BewaarVerschil stores the value
// without MeldWijziging, so the owner is not told.
void TVarList::ZetGevolgenTerug(const TUndoInfo& info) {
  for (const TUndoGevolg& g : info.Gevolgen) {
    const Integer index = ZoekKoppeling(g.Nummer);
    if (index < 0 || !Item(index).Gekoppeld) continue;
    BewaarVerschil(Item(index), g.Waarde);
  }
}

void TVarList::InvoerBegonnen(Integer nummer, const IDataControl* control) {
  // Uses the same guards as a read-back, plus an early return when there is no owner to tell.
  if (toonBezig_ || nummer >= KoppelNummerGrens || !eigenaar_) return;
  const Integer index = ZoekKoppeling(nummer);
  if (index < 0) return;
  const TTransClass& entry = Item(index);
  // Only an entry that belongs to this control and holds a variable starts input. Tab-order-only
  // bindings stay silent.
  if (entry.Control.Is(control) && entry.Gekoppeld) eigenaar_->InvoerBegonnen();
}

void LeesWaardeTerug(Integer nummer, const IDataControl* control) {
  // Routes through the control's own list. When the control is bound in no list, or its list was
  // destroyed, only the input state is marked, so the window still sees the read-back.
  if (control && control->KoppelLijst()) control->KoppelLijst()->LeesWaardeTerug(nummer, control);
  else MeldTeruggelezen(control);
}

}  // namespace vyn
