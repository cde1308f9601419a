#pragma once
// The toolkit's check box: a bound data control (a variable 0/1 or "j"/"")
// that reads back every change of state, announces itself when entered and
// moves the focus with Tab, the arrows and Enter.
#include <QCheckBox>

#include "tools/controls/data_control_mixin.h"
#include "tools/core/value_kind.h"
#include "tools/text/numbers.h"
#include "tools/controls/theming.h"

namespace vyn {

class TVynCheckBox : public TDataControlMixin<QCheckBox>, public IVynOpmaak {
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
  void ZetEnabled(bool aan) override { SetEnabled(aan); }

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

  TvalType laatsteSoort_ = TvalType::val1KarStr;
  bool staatOpVynVlak_ = false;
  bool gewenstEnabled_ = true;
  bool alleenLezenActief_ = false;
  bool negeerAlleenLezen_ = false;
};

}  // namespace vyn
