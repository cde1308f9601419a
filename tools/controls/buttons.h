#pragma once
// The toolkit's buttons: the plain button that announces itself and moves the
// focus with Tab and the arrows, the bitmap button that knows its role by its
// caption, and the speed button that reports the mouse entering and leaving.
#include <functional>

#include <QPushButton>
#include <QToolButton>

#include "tools/controls/small_controls_core.h"

namespace vyn {

using TNotifyEvent = std::function<void(QObject* sender)>;

class TVynButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TVynButton(QWidget* parent = nullptr);
  explicit TVynButton(const QString& caption, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  // Entering: direction none, then the announcement. The form's focus sink
  // passes the focus on instead.
  virtual void Betreden();
};

class TVynBitBtn : public QPushButton {
  Q_OBJECT
 public:
  explicit TVynBitBtn(QWidget* parent = nullptr);
  explicit TVynBitBtn(const QString& caption, QWidget* parent = nullptr);

  TVynGlyphSoort GlyphSoort() const { return glyphSoort_; }
  void SetGlyphSoort(TVynGlyphSoort soort);
  TBitBtnKind Kind() const { return kind_; }
  // Shows the platform's picture of the kind.
  void SetKind(TBitBtnKind kind);
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }

  // After the form is built, before the first show: classifies the button.
  void Loaded();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  TVynGlyphSoort glyphSoort_ = TVynGlyphSoort::gsNotSet;
  TBitBtnKind kind_ = TBitBtnKind::bkCustom;
  int helpContext_ = 0;
  bool geladen_ = false;
};

class TVynSpeedButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TVynSpeedButton(QWidget* parent = nullptr);

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // Takes the action; a button without a caption stays without one.
  void ZetActie(QAction* actie);

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void actionEvent(QActionEvent* e) override;

 private:
  bool zonderTekst_ = false;
};

}  // namespace vyn
