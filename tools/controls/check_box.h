#pragma once
// The toolkit's check box: a bound data control (a variable 0/1 or "j"/"")
// that reads back every change of state, announces itself when entered and
// moves the focus with Tab, the arrows and Enter.
#include <QCheckBox>

#include "tools/binding/data_control.h"
#include "tools/core/value_kind.h"
#include "tools/text/numbers.h"
#include "tools/controls/theming.h"

namespace vyn {

class TVynCheckBox : public QCheckBox, public IDataControl, public IVynOpmaak {
  Q_OBJECT
 public:
  explicit TVynCheckBox(QWidget* parent = nullptr);
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;
  explicit TVynCheckBox(const QString& caption, QWidget* parent = nullptr);

  // IDataControl
  TControlSoort ControlSoort() const override { return TControlSoort::csCheckBox; }
  void SetWaarde(const TWaardeRec& waarde) override;
  void GetWaarde(TWaardeRec& waarde) override;
  bool IsEnabled() const override { return isEnabled(); }
  void ZetEnabled(bool aan) override { SetEnabled(aan); }
  bool KanFocusKrijgen() const override;
  void ZetFocus() override;
  void ZetTabOrder(Integer volgorde) override { tabOrder_ = volgorde; }
  void ZetKoppelNummer(Integer nummer) override { koppelNummer_ = nummer; }

  Integer KoppelNummer() const { return koppelNummer_; }
  // The place in the form's tab order given by the binding list; -1: none.
  Integer TabOrder() const { return tabOrder_; }
  TvalType LaatsteSoort() const { return laatsteSoort_; }

  // Ignored while read-only; otherwise remembered as the wanted state.
  void SetEnabled(bool aan);
  bool GewenstEnabled() const { return gewenstEnabled_; }
  void ZetAlleenLezen(bool aan);
  bool AlleenLezenActief() const { return alleenLezenActief_; }
  bool NegeerAlleenLezen() const { return negeerAlleenLezen_; }
  void SetNegeerAlleenLezen(bool aan);
  bool StaatOpVynVlak() const { return staatOpVynVlak_; }
  void SetStaatOpVynVlak(bool aan);

  // A click or the blank: the state flips and is read back.
  virtual void Toggle();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void nextCheckState() override;

 private:
  // A key's change of state is read back as a toggle's is.
  void ZetDoorToets(bool aan);

  Integer koppelNummer_ = 0;
  TvalType laatsteSoort_ = TvalType::val1KarStr;
  bool staatOpVynVlak_ = false;
  bool gewenstEnabled_ = true;
  bool alleenLezenActief_ = false;
  bool negeerAlleenLezen_ = false;
  Integer tabOrder_ = -1;
};

}  // namespace vyn
