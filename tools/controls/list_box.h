#pragma once
// The toolkit's list box: Page Up, Page Down and the characters "!" and '"'
// belong to the form's page navigation; Enter is a double click.
#include <QListWidget>

namespace vyn {

class TVynListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TVynListBox(QWidget* parent = nullptr);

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
