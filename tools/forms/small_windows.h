#pragma once
// Small windows that other parts open with one call: results, a choice with
// radio buttons, a pick from a drop-down list, progress and debugging.
// Modal showing goes through the dialog service.
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <string>
#include <vector>

#include "tools/text/strings.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace vyn {

// --- Results window ---

// The lines shown: extra 1 and extra 2 when filled, then every line with its
// control characters other than CR removed, split at each CR.
std::vector<std::string> ResultaatRegels(const std::vector<std::string>& regels, const std::string& extra1,
                                         const std::string& extra2);
// A window of that size on a monitor: centred when it fits with 80 pixels to
// spare, else 80 from the left (40 from the top) and 80 smaller than the monitor.
QRect ResultaatVensterPlaats(int breedte, int hoogte, const QRect& monitor);

class TfrmResults : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmResults(QWidget* ouder = nullptr);
  void ZetRegels(const std::vector<std::string>& regels);
  std::vector<std::string> Regels() const;
  QPlainTextEdit* mResults = nullptr;
  QPushButton* bOk = nullptr;
  QPushButton* bAfdrukken = nullptr;
  QPushButton* bKopieren = nullptr;
  QWidget* pOnder = nullptr;

 private:
  void Afdrukken();
  void Kopieren();
};

// Shown over the window `eigenaar` that asks (on its monitor).
void ToonResultaten(QWidget* eigenaar, const std::vector<std::string>& regels, const std::string& titel,
                    const std::string& extra1, const std::string& extra2);
void ToonLijst(QWidget* eigenaar, const std::vector<std::string>& regels, const std::string& titel);
// The lines of a text file; a file that cannot be read is told (its name and
// the reason) instead.
void ToonTekstBestand(QWidget* eigenaar, const std::string& bestand, const std::string& titel);

// --- Choice with radio buttons ---

class TfrmMaakKeuze : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmMaakKeuze(QWidget* ouder = nullptr);
  QLabel* Toelichting = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QButtonGroup* Knoppen = nullptr;
  QPushButton* bOk = nullptr;
  QPushButton* bAnnuleren = nullptr;
  int ItemIndex() const;
  void ZetItemIndex(int index);
  void ZetItems(const std::vector<std::string>& items);
};

// The chosen index, -1 when cancelled. Empty items become "(niet gekozen)" in
// the caller's list too.
int MaakKeuze(const std::string& toelichting, const std::string& titel, std::vector<std::string>& items,
              bool moetKiezen, int standaard, std::string& gekozen);
// Items as one text, separated by CR.
int MaakKeuzeUitTekst(const std::string& toelichting, const std::string& titel, const std::string& items,
                      bool moetKiezen);

// --- Pick one item from a drop-down list ---

class TdlgComboKeuze : public QDialog {
  Q_OBJECT
 public:
  explicit TdlgComboKeuze(QWidget* ouder = nullptr);
  // Filled by the caller; compared without regard to case.
  TIDstringlist Keuzes;
  void ZetTitel(const std::string& tekst);
  void ZetToelichting(const std::string& tekst);
  void UpdateItems();
  void ZetKeuze(const std::string& tekst);
  // The chosen text; asks only after the items were copied.
  void GeefKeuze(std::string& tekst) const;
  int ShowModal();

  QLabel* eeToelichting = nullptr;
  QLabel* LTitel = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QPushButton* bOk = nullptr;
  QPushButton* bAnnuleren = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool gekopieerd_ = false;
};

// --- Progress ---

// The bar's arithmetic: the range 0..maximum (1 to 65534) and the position.
class TVoortgangBalk {
 public:
  void Init(int maximum);
  // 0 is one step further; the shown position stays within the range.
  void Zet(int positie);
  int Maximum() const { return max_; }
  int Positie() const { return pos_; }

 private:
  int max_ = 1;
  int pos_ = 0;
};

class TfrmShowVoortGang : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmShowVoortGang(QWidget* ouder = nullptr);
  QLabel* LMelding = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* bStop = nullptr;
  TVoortgangBalk Balk;
  void ToonBalk();
};

// The progress of one operation, shown over the window `eigenaar` that runs
// it: Init opens it, Zet moves it (and opens it again as it stood when it was
// closed meanwhile), Sluit closes it. Two operations never share a bar.
class TVoortgang {
 public:
  explicit TVoortgang(QWidget* eigenaar) : eigenaar_(eigenaar) {}
  ~TVoortgang() { Sluit(); }
  TVoortgang(const TVoortgang&) = delete;
  TVoortgang& operator=(const TVoortgang&) = delete;
  void Init(const std::string& tekst, int maximum, bool stopKnop);
  void Zet(int positie);
  void Sluit();
  // Set by "Stop"; cleared by Init.
  bool Gestopt() const { return gestopt_; }
  // The open progress window, or nullptr.
  TfrmShowVoortGang* Venster() const { return venster_.data(); }

 private:
  void Open(const TVoortgangBalk* balk);
  QPointer<QWidget> eigenaar_;
  QPointer<TfrmShowVoortGang> venster_;
  bool gestopt_ = false;
  std::string tekst_;
  int maximum_ = 1;
  bool stop_ = false;
  TVoortgangBalk laatste_;  // the bar as it stood, for re-opening
};
void SluitBezigMelding();

// --- Debug window ---
void ToonDebug(QWidget* form);

}  // namespace vyn
