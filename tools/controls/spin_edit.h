#pragma once
// The toolkit's spin edit: never empty, Up and Down (and Enter) leave it,
// Right and Left step its value.
#include <QSpinBox>
#include "tools/controls/theming.h"

namespace vyn {

class TVynSpinEdit : public QSpinBox, public IVynOpmaak {
  Q_OBJECT
 public:
  explicit TVynSpinEdit(QWidget* parent = nullptr);
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;

 signals:
  // The edit's change event, after the value was made whole.
  void Changed();

 protected:
  // An empty text, or a range of one value, gives the minimum.
  virtual void Change();
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool inChange_ = false;
};

}  // namespace vyn
