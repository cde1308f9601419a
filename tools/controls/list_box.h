#pragma once
// The toolkit's list box: Page Up, Page Down and the characters "!" and '"'
// belong to the form's page navigation; Enter is a double click.
#include <QListWidget>
#include "tools/controls/theming.h"

namespace vyn {

class TVynListBox : public QListWidget, public IVynOpmaak {
  Q_OBJECT
 public:
  explicit TVynListBox(QWidget* parent = nullptr);
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;

  // Takes the focus; with nothing selected the first item is.
  virtual void SetFocus();

 signals:
  // A double click, or Enter.
  void DblClick();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
};

}  // namespace vyn
