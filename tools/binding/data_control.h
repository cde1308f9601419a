#pragma once
// What the binding list needs of a data control. The widgets (grid, radio
// group, check box, memo, combo box, value label) implement it; the list itself
// knows no widget, so its order of events can be tested without a display.
#include <cstdint>

#include "tools/binding/messages.h"
#include "tools/text/numbers.h"
#include "tools/core/value_kind.h"
#include "tools/core/weak_ref.h"

namespace vyn {

struct TWaardeRec;
struct TInvoerStaat;
class TVarList;

// The kind of control decides how the list pushes and reads values, and
// whether the control takes part in the tab order.
enum class TControlSoort : std::uint8_t {
  csKolomGrid,       // typed data-entry grid, bound per cell (IKolomGridControl)
  csRadioGroep,      // pushed as it is; read back
  csCheckBox,        // enabled around a push; read back
  csMemo,            // enabled around a push; read back
  csComboBox,        // enabled around a push; read back
  csCalcLabel,       // value label: pushed, never read back, no window
  csVensterControl,  // any other window control: tab order and focus only
  csLabel,           // any other control without a window: ignored
};

// Whether a control of the kind has a window of its own (takes part in the tab order).
constexpr bool IsVensterControl(TControlSoort soort) {
  return soort != TControlSoort::csCalcLabel && soort != TControlSoort::csLabel;
}

class IKolomGridControl;

class IDataControl : public TZwakVerwijsbaar {
 public:
  virtual ~IDataControl() = default;

  virtual TControlSoort ControlSoort() const = 0;
  virtual IKolomGridControl* AlsGrid() { return nullptr; }

  // Push a value into the control. A kind the control cannot show raises the
  // control's own exception.
  virtual void SetWaarde(const TWaardeRec& waarde) = 0;
  // The control's value; a label gives nothing.
  virtual void GetWaarde(TWaardeRec& waarde) = 0;

  virtual bool IsEnabled() const = 0;
  virtual void ZetEnabled(bool aan) = 0;
  // Whether it can take the focus now (a grid: it can take input).
  virtual bool KanFocusKrijgen() const = 0;
  virtual void ZetFocus() = 0;
  virtual void ZetTabOrder(Integer volgorde) = 0;

  // Where a radio group (ItemNr), check box, combo box or label keeps the
  // binding number under which it reads back.
  virtual void ZetKoppelNummer(Integer nummer) = 0;
  // The kind of a label or combo box (HetType).
  virtual TvalType HetType() const { return TvalType::valInt; }
  // Commits a pending edit (a grid's current cell, a memo's text), as leaving would.
  virtual void RondEditAf() {}
  // The input state of the window the control stands in; nullptr: none.
  virtual TInvoerStaat* InvoerStaat() const { return nullptr; }

  // The binding list the control is bound in (its form's), set by the list; a
  // control reads its value back through it. nullptr before it is bound.
  // A list destroyed before the control counts as none.
  TVarList* KoppelLijst() const;
  void ZetKoppelLijst(TVarList* lijst);

 private:
  std::weak_ptr<const void> lijstTeken_;
  TVarList* koppelLijst_ = nullptr;
};

class IKolomGridControl : public IDataControl {
 public:
  TControlSoort ControlSoort() const override { return TControlSoort::csKolomGrid; }
  IKolomGridControl* AlsGrid() override { return this; }

  // A grid is bound per cell: SetWaarde and GetWaarde of a whole grid are unused.
  void SetWaarde(const TWaardeRec&) override {}
  void GetWaarde(TWaardeRec&) override {}
  void ZetKoppelNummer(Integer) override {}

  virtual void ZetWaarde(Integer kolom, Integer rij, const TWaardeRec& waarde) = 0;
  virtual void HaalWaarde(Integer kolom, Integer rij, TWaardeRec& waarde) = 0;
  // The cell's binding number.
  virtual Integer VeldNummer(Integer kolom, Integer rij) const = 0;
  // The value kind of a column.
  virtual TvalType KolomType(Integer kolom) const = 0;
  // The index at which the grid's first cell (0,0) is bound.
  virtual void ZetItemOffset(Integer offset) = 0;
  virtual bool KanInvoer() const = 0;
  bool KanFocusKrijgen() const override { return KanInvoer(); }
  // Makes the cell current (the form's focus request sends a grid to (0,0)).
  virtual void GaNaarCel(Integer /*kolom*/, Integer /*rij*/) {}

  // Queues a message to the grid, handled after the current one.
  virtual void PostBericht(const TBericht& bericht) = 0;
};

}  // namespace vyn
