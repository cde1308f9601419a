#pragma once
// The two search dialogs. "Tekst Zoeken" (TZoekDlgExt1) searches the table of
// contents and the text labels of every page, goes to the place chosen and
// makes the label blink; it is made once and kept, so its index and its
// history of search texts live as long as the program. "Zoeken"
// (TdlgZoeken) searches the table-of-contents records and returns the one
// chosen to its caller.
//
//   TekstZoeken(hoofd);              // F3, "Zoeken ..." and sbFind1
//   Zoeken(hoofd);                   // the main form's default search (by ZoekModus)
//   TzoekenRec r{&lijst}; QPointer<TdlgZoeken> d;
//   if (hoofd.DoeModaleDialoogMetParameter(d, &r) == QDialog::Accepted && r.Gekozen) ...
#include <deque>
#include <string>
#include <vector>

#include <QPointer>
#include <QTimer>

#include "tools/forms/dialog_form.h"
#include "tools/forms/text_search.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vyn {

class TVynBitBtn;
class TVynHoofdForm;

class TZoekDlgExt1 : public TVynDlgForm {
  Q_OBJECT
 public:
  explicit TZoekDlgExt1(QWidget* eigenaar);
  ~TZoekDlgExt1() override;

  QLabel* Label1 = nullptr;         // "Zoeken naar"
  QComboBox* Entry1 = nullptr;      // the search text; its drop-down the history
  QListWidget* lboxContents = nullptr;
  QPushButton* ZoekButton1 = nullptr;
  QCheckBox* cbShortMode = nullptr;
  QGroupBox* GroupBox1 = nullptr;   // "Locatie :"
  QLabel* Desc = nullptr;
  TVynBitBtn* bHelp = nullptr;
  QTimer* Timer1 = nullptr;

  TZoekIndex Index;
  std::vector<std::string> Historie;
  bool NietBruikbaar = false;
  bool IndexGebouwd = false;
  bool EersteKeer = true;
  QPointer<QWidget> KnipperLabel;
  TKnipper Knipper;

  void BouwIndex();
  void Entry1Change();
  void lboxContentsClick();
  void lboxContentsDblClick();
  void lboxContentsEnter();
  void lboxContentsExit();
  void cbShortModeClick();
  void Timer1Timer();
  void Bericht(TBericht& bericht) override;

 protected:
  void DoShow() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  TVynHoofdForm* HoofdForm() const;
  bool vullen_ = false;
};

// The parameter of "Zoeken".
struct TzoekenRec {
  const TTocList* Lijst = nullptr;  // the records searched
  TTocRecRef Gekozen;               // out: the record chosen, null when none
  std::string ZoekTekst;            // in and out: the last text typed
  int LijstIndex = -1;              // out: the list's line at closing
};

class TdlgZoeken : public TVynDlgForm {
  Q_OBJECT
 public:
  explicit TdlgZoeken(QWidget* eigenaar);
  ~TdlgZoeken() override;

  QLabel* Label1 = nullptr;  // "Zoeken naar:"
  QLineEdit* SearchKey1 = nullptr;
  QLabel* lblGevonden = nullptr;  // "Gevonden onderwerpen:"
  QListWidget* VynListBox1 = nullptr;
  TVynBitBtn* bbOk = nullptr;
  TVynBitBtn* bbCancel = nullptr;
  TVynBitBtn* bbHelp = nullptr;
  QTimer* Timer1 = nullptr;

  TTocList Gevonden;  // refers to the caller's records
  std::deque<TTocList> Wachtrij;
  TzoekenRec* Param = nullptr;

  void SearchKey1Change();
  void bbOkClick();
  void Timer1Timer();
  void Bericht(TBericht& bericht) override;

 protected:
  void initialiseer(void* parameter) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int uitslag) override;
};

// The kept "Tekst Zoeken" of the window of `hoofd` (one of its children); null
// while that window has none.
TZoekDlgExt1* ZoekDlgExt1Van(QWidget* hoofd);
// F3: "Tekst Zoeken", modeless through the main form's dialog starter.
void TekstZoeken(QWidget* hoofd);
// The main form's default search: "Zoeken" on its table of contents in mode
// 0, going to the record chosen; "Tekst Zoeken" in modes 1 and 2.
void Zoeken(QWidget* hoofd);

}  // namespace vyn
