#pragma once
// The toolkit's memo: a text of several lines (CR LF between them) that reads
// back when it is left with a changed text.
#include <string>

#include <QPlainTextEdit>

#include "tools/controls/data_control_mixin.h"
#include "tools/text/numbers.h"

namespace vyn {

class TVynMemo : public TDataControlMixin<QPlainTextEdit> {
  Q_OBJECT
 public:
  explicit TVynMemo(QWidget* parent = nullptr);

  // IDataControl
  TControlSoort ControlSoort() const override { return TControlSoort::csMemo; }
  // Shows the record's text.
  void SetWaarde(const TWaardeRec& waarde) override;
  // The text cut to 255 characters, kind valTekst.
  void GetWaarde(TWaardeRec& waarde) override;

  // The text in Windows-1252 with CR LF between the lines.
  std::string Text() const;
  void SetText(const std::string& tekst);

  // Leaving: a text that differs from the last known one is read back. The
  // form's commit of the pending edit runs it for the active memo.
  void Verlaten();
  void RondEditAf() override { Verlaten(); }

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void insertFromMimeData(const QMimeData* bron) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  std::string laatsteTekst_;
};

// The characters of the text that Windows-1252 can hold.
QString AlleenWindows1252(const QString& tekst);

}  // namespace vyn
