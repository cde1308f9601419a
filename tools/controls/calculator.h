#pragma once
// The calculator window: a small modal tool window around TRekenKern. Opened
// with F5, from the menu or by an operator key in an amount cell; "Plak" hands
// the result to the cell's grid through VM_REKENUITKOMST.
#include <QDialog>
#include <map>
#include <string>

#include "tools/controls/calculator_engine.h"
#include "tools/controls/labels.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;

namespace vyn {

class TVynBitBtn;
class TVynSpeedButton;

class TRekenMachine : public QDialog {
  Q_OBJECT
 public:
  // The window is owned by the opener's window.
  explicit TRekenMachine(QWidget* eigenaar = nullptr);
  ~TRekenMachine() override;

  TRekenKern& Kern() { return kern_; }
  void ZetDoel(QObject* doel);
  void StartMetWaarde(char bewerking, const std::string& tekst);

  std::string HelpKeyword = "Rekenmachine";
  int HelpContext = 789;

  // The components, by their names.
  QFrame* Panel1 = nullptr;
  TNewLabel* NewLabelRekm = nullptr;
  TVynSpeedButton *MC1 = nullptr, *MR1 = nullptr, *MS1 = nullptr, *MP1 = nullptr;
  TVynSpeedButton *ButtonClear = nullptr, *ButtonClearOperand = nullptr, *ButtonBS = nullptr,
                  *ButtonProcent = nullptr;
  TVynSpeedButton* Button[10] = {};
  TVynSpeedButton *ButtonDiv = nullptr, *ButtonMul = nullptr, *ButtonMin = nullptr, *ButtonPlus = nullptr;
  TVynSpeedButton *ButtonSign = nullptr, *ButtonKomma = nullptr;
  TVynSpeedButton *ButFtoE = nullptr, *ButEtoF = nullptr;
  TVynBitBtn *ButtonIs = nullptr, *ButtonKapOmhoog = nullptr, *ButtonKapOmlaag = nullptr, *ButtonKopie = nullptr;
  QCheckBox* Wetenschappelijk1 = nullptr;
  TVynBitBtn* bbhelp = nullptr;
  TVynSpeedButton* NietZicht = nullptr;
  QButtonGroup* Bewerkingen = nullptr;

 protected:
  bool eventFilter(QObject* object, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  TVynSpeedButton* MaakKnop(const char* naam, const QString& tekst, int x, int y, int b = 30, int h = 24);
  TVynBitBtn* MaakBitKnop(const char* naam, const QString& tekst, int x, int y, int b = 30, int h = 24);
  void Verbind(QAbstractButton* knop, char teken);
  void Doe(const std::function<void()>& actie);
  void Bijwerken();
  void LeesInstellingen();
  void SchrijfInstellingen();

  TRekenKern kern_;
  std::map<char, QAbstractButton*> bewerkingKnop_;
  bool bezig_ = false;
};

}  // namespace vyn
