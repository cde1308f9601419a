#pragma once
// The about box, which is also the splash screen at start-up.
#include <QDialog>
#include <string>

class QLabel;
class QPainter;
class QRect;
class QTimer;

namespace vyn {

class TAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutDlg(QWidget* ouder = nullptr);
  // As splash it stays on top and closes itself after its timer (1000 ms).
  void Toon(const std::string& titel, const std::string& versie, bool splash);

  QWidget* Panel1 = nullptr;
  QLabel* imAbout = nullptr;
  QLabel* LVersie = nullptr;
  QLabel* lbAppName = nullptr;
  QLabel* lbCopyright = nullptr;
  QLabel* lblMetDankAan = nullptr;
  QLabel* lblMedewerking = nullptr;
  QTimer* Timer1 = nullptr;
  bool Splash() const { return splash_; }
  bool AnimatieLoopt() const { return !afbreken_; }

  // Closes the box and frees it after the current event.
  void ReleaseAbout();
  void lbCopyrightClick();
  // One tick of the credits' timer.
  void Stap();

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool splash_ = false;
  bool afbreken_ = true;
  int fase_ = 0;
  int teller_ = 0;
  QTimer* animatie_ = nullptr;
};

// The splash at start-up unless [Donavo2021] SplashScreen=0 in the legacy
// settings file; it frees itself. Null when none is shown.
TAboutDlg* StartSplash();

// Our own product picture, painted over that rectangle.
void TekenProductAfbeelding(QPainter& p, const QRect& vlak);

}  // namespace vyn
