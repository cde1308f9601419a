#pragma once
// The print dialog of the editor window: all documents, the whole current
// document, the current page or a list of pages ("1,3-5,8,9").
#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vyn {

class TRTFPrintDlg : public QDialog {
  Q_OBJECT
 public:
  // The owner is the editor window; "Printerinstellingen" runs its printer setup.
  TRTFPrintDlg(QWidget* eigenaar, std::function<void()> printerInstellingen);

  QGroupBox* SelectBox1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Printerinstellingen"
  QPushButton* BitBtn2 = nullptr;  // OK
  QPushButton* BitBtn3 = nullptr;  // Cancel
  QLabel* Label1 = nullptr;
  QLabel* ActiveDoc1 = nullptr;
  QLineEdit* PageList1 = nullptr;
  QRadioButton* RB1 = nullptr;
  QRadioButton* RB2 = nullptr;
  QRadioButton* RB3 = nullptr;
  QRadioButton* RB4 = nullptr;

  // 1 all documents, 2 the whole current document, 3 the current page, 4 the page list.
  int PrintModus() const { return printModus_; }

  void RB1Click(QRadioButton* knop);
  void RB4Click();
  void BitBtn1Click();

 private:
  std::function<void()> printerInstellingen_;
  int printModus_ = 2;
};

}  // namespace vyn
