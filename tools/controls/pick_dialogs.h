#pragma once
// Two small pickers of a grid cell: the country dialog (a country code from a
// list of radio buttons) and the date picker (a date from a month calendar).
#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/core/clock.h"
#include "tools/text/countries.h"
#include "tools/text/numbers.h"

class QButtonGroup;
class QCalendarWidget;
class QGroupBox;
class QGridLayout;
class QRadioButton;
class QScrollArea;

namespace vyn {

class TNewLabel;
class TVynBitBtn;
class TVynButton;
class TVynPanel;
class TVynSpeedButton;

// --- country dialog ---

// Fills a list of the kind (1 all countries, 2 not applicable, 4 treaty
// countries). The program installs its loader at start-up; unset, no list loads.
using TLandenLader = std::function<void(TLanden& landen, std::uint8_t soort)>;
TLandenLader& LandenLijstLader();

// The dialog's size for a list: height and width, and whether it needs a vertical scroll bar.
struct TLandMaat {
  int Breedte = 0;
  int Hoogte = 0;
  bool VerticaleBalk = false;
};
TLandMaat BerekenLandMaat(int items, int kolommen, std::uint8_t soort, int werkBreedte, int werkHoogte,
                          int ontwerpWijdte);

class TdlgLand : public QDialog {
  Q_OBJECT
 public:
  explicit TdlgLand(QWidget* eigenaar = nullptr);

  QScrollArea* Schuif = nullptr;
  QGroupBox* rgLand = nullptr;
  TVynBitBtn* bbOk = nullptr;
  TVynBitBtn* bbCancel = nullptr;
  TVynButton* btnAlleLanden = nullptr;
  TNewLabel* NewLabel1 = nullptr;

  TLanden Landen;
  std::uint8_t LijstSoort = 0;
  std::uint8_t EigenLijstSoort = 0;
  int OntwerpWijdte = 678;
  std::string GekozenNaam;

  void LaadLijst(std::uint8_t soort);
  // Sizes the dialog for the loaded list on a work area of that size.
  void PasMaatAan(int werkBreedte, int werkHoogte);
  void ZetCode(const std::string& code);
  void ZetNaam(const std::string& naam);
  // Throws EVynFouten "Landenlijst niet geset" before any list; "" without a selected row.
  std::string GeefCode() const;
  std::string GeefNaam() const;

  int Columns() const { return kolommen_; }
  void SetColumns(int n);
  // The columns the buttons stand in: the asked ones, fewer when the names
  // would not fit whole in the dialog's width.
  int ZichtbareKolommen() const { return zichtbaar_; }
  int ItemIndex() const;
  void SetItemIndex(int i);
  QRadioButton* Knop(int i) const;
  // Switches between the full list and the dialog's own list.
  void btnAlleLandenClick();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void BouwKnoppen();
  void PlaatsKnoppen(int kolommen);
  void LetterToets(int key);

  QButtonGroup* groep_ = nullptr;
  QGridLayout* rooster_ = nullptr;
  std::vector<QRadioButton*> knoppen_;
  int kolommen_ = 4;
  int zichtbaar_ = 4;
};

// --- date picker ---

// Days to step a month from day dag of month maand: forward or back.
int MaandStap(int maand, int dag, bool vooruit);

class TdlgKiesDatum : public QDialog {
  Q_OBJECT
 public:
  explicit TdlgKiesDatum(QWidget* eigenaar = nullptr);

  QCalendarWidget* MonthCalendar1 = nullptr;
  TVynPanel* VynPanel1 = nullptr;
  TVynSpeedButton* sbOk = nullptr;
  TVynSpeedButton* sbCancel = nullptr;

  TDateTime Datum() const;
  void ZetDatum(TDateTime datum);
  void Stap(int dagen);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
};

// Lets the user pick a date for tekst (ddmmyyyy or ddmmyy). On Ok the text
// becomes the date as DDMMYYYY, cut to maxLengte, and the result is true; on
// Cancel the text stays and the result is false. A text that is no date
// throws before the dialog shows.
bool KiesDatum(std::string& tekst, Integer maxLengte, QWidget* eigenaar = nullptr);

}  // namespace vyn
