#pragma once
// "Zendaal niet gedetecteerd": why messages cannot be sent yet, how to get
// and install the sending module, and a line that opens its download page.
#include <QColor>

#include "tools/forms/dialog_form.h"

class QWidget;

namespace vyn {

class TNewLabel;
class TVynSpeedButton;

// The maker's download page of the sending module.
inline constexpr const char* ZendaalDownloadAdres = "https://www.brevito.nl/zendaal/downloaden";

// The colours of a small information dialog and its button panel for a
// colour-scheme letter; false: the letter keeps the designed colours.
bool InfoDialoogKleuren(char letter, QColor& formKleur, QColor& paneelKleur);

class TfZendaaldownloaden : public TVynDlgForm {
  Q_OBJECT
 public:
  explicit TfZendaaldownloaden(QWidget* eigenaar);

  TNewLabel* lblKoppelen = nullptr;
  TNewLabel* NewLabel1 = nullptr;
  TNewLabel* NewLabel2 = nullptr;
  TNewLabel* NewLabel3 = nullptr;
  TNewLabel* NewLabel7 = nullptr;
  TNewLabel* NewLabel5 = nullptr;
  TNewLabel* NewLabel6 = nullptr;
  TNewLabel* NewLabel10 = nullptr;
  TNewLabel* NewLabel11 = nullptr;
  TNewLabel* NewLabel8 = nullptr;
  TNewLabel* NewLabel9 = nullptr;
  TNewLabel* NewLabel4 = nullptr;
  QWidget* pnlKnop = nullptr;
  TVynSpeedButton* spbTerug = nullptr;

  void NewLabel4Click();
  void spbTerugClick();
  void FormShow();

  // The colours the scheme gave at FormShow (invalid: as designed).
  QColor FormKleur, PaneelKleur;

 protected:
  void DoShow() override;
  bool eventFilter(QObject* doel, QEvent* e) override;

 private:
  bool getoond_ = false;
};

// The main window's command "Downloaden Zendaal": the dialog, modal, owned by
// `eigenaar` (the main window), made for this one showing and destroyed afterwards.
void DownloadenZendaal(QWidget* eigenaar);

}  // namespace vyn
