#pragma once
// The status bar along the bottom of the main window: a message panel and a
// special panel that each fill the bar while they have a text, and a row of
// evenly spaced label slots. Also the list view whose wheel moves the selection.
#include <QLabel>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "tools/controls/panel.h"

namespace vyn {

// The x of each slot: LabelLeft + i × ((width − LabelLeft) div count).
std::vector<int> InfoSlotPosities(int breedte, int labelLeft, int aantal);
// The row a wheel turn selects (-1: none selected); the current row when the new one is outside the list.
int WielRij(int huidig, int aantal, int delta);

// A borderless white panel that keeps itself along the bottom of its parent.
class TInfoPanel : public TPanel {
  Q_OBJECT
 public:
  explicit TInfoPanel(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void Uitlijnen();
};

class TInfoBar;

// One label slot of the bar; its parent is always its bar.
class TInfoLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TInfoLabel(TInfoBar* bar);
};

class TInfoBar : public TInfoPanel {
  Q_OBJECT
 public:
  explicit TInfoBar(QWidget* parent = nullptr);

  int Aantal() const { return aantal_; }
  void SetAantal(int n);
  int LabelLeft() const { return labelLeft_; }
  void SetLabelLeft(int x);
  int LabelTop() const { return labelTop_; }
  void SetLabelTop(int y);
  const std::string& Melding() const { return melding_; }
  void SetMelding(const std::string& tekst);
  TColor MeldingKleur() const { return meldingKleur_; }
  void SetMeldingKleur(TColor k);
  const std::string& Speciaal() const { return speciaal_; }
  void SetSpeciaal(const std::string& tekst);
  TColor SpeciaalKleur() const { return speciaalKleur_; }
  void SetSpeciaalKleur(TColor k);

  const std::vector<TInfoLabel*>& Slots() const { return slots_; }
  TPanel* MeldingPanel() const { return meldingPanel_; }
  TPanel* SpeciaalPanel() const { return speciaalPanel_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void LegSlotsUit();
  void ZetPaneel(TPanel* paneel, const std::string& tekst);
  static void ZetFontKleur(TPanel* paneel, TColor k);

  int aantal_ = 0;
  int labelLeft_ = 5;
  int labelTop_ = -2;
  std::string melding_;
  TColor meldingKleur_ = clWhite;
  std::string speciaal_;
  TColor speciaalKleur_ = clWhite;
  std::vector<TInfoLabel*> slots_;
  TPanel* speciaalPanel_ = nullptr;
  TPanel* meldingPanel_ = nullptr;
};

// The list view of the news window: the wheel moves the selection one row.
class TListView : public QTreeWidget {
  Q_OBJECT
 public:
  using QTreeWidget::QTreeWidget;

 protected:
  void wheelEvent(QWheelEvent* e) override;
};

}  // namespace vyn
