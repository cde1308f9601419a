#pragma once
// The earlier-gifts screen (TfHistorie): the list of the twenty earlier gifts
// of the same donor with the totals of value and tax, and the dialog
// (THistorieDlg) that edits one gift at a time and steps through them.
#include <array>
#include <functional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "app/screens/change_announcement.h"
#include "app/screens/program_context.h"
#include "tools/controls/form_shell.h"
#include "tools/controls/list_box.h"
#include "tools/forms/dialog_form.h"
#include "tools/forms/page_form.h"
#include "tools/forms/sub_form.h"

class QLabel;

namespace vyn {

class TAangifte;

class TKolomGrid;
class TNewLabel;
class TVynSpeedButton;
class TVynArrow;
class TVynBitBtn;

// The list lines and totals as the screen shows them.
struct THistorieOverzicht {
  std::array<std::string, 20> Regels;
  std::string Waarde;     // sum of the values, thousands dots, width 12
  std::string Belasting;  // sum of the taxes levied, the same way
};
// From the earlier-gifts block as it stands.
THistorieOverzicht MaakHistorieOverzicht(TAangifte& aangifte);

// The list: takes part in the tab order without a variable; Enter opens the
// record when the key is released, so the dialog never sees a stray release.
class THistorieLijst : public TVynListBox, public IDataControl {
  Q_OBJECT
 public:
  explicit THistorieLijst(QWidget* ouder = nullptr);

  TControlSoort ControlSoort() const override { return TControlSoort::csVensterControl; }
  void SetWaarde(const TWaardeRec&) override {}
  void GetWaarde(TWaardeRec&) override {}
  bool IsEnabled() const override { return isEnabled(); }
  void ZetEnabled(bool aan) override { setEnabled(aan); }
  bool KanFocusKrijgen() const override { return isVisible() && isEnabled(); }
  void ZetFocus() override { SetFocus(); }
  void ZetTabOrder(Integer) override {}
  void ZetKoppelNummer(Integer) override {}

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
};

class THistorieDlg;

class TfHistorie : public TVynSubFormVenster {
  Q_OBJECT
 public:
  // The screen shows and edits the earlier gifts of `aangifte`.
  // `venster`: the main window it works for; none (tests): it asks nothing of one.
  explicit TfHistorie(TAangifte& aangifte, QWidget* ouder = nullptr, IProgrammaVenster* venster = nullptr);
  ~TfHistorie() override;

  THistorieLijst* BoxHistorie = nullptr;
  TVynBitBtn* BtBewerken = nullptr;
  QLabel* lbWaarde = nullptr;
  QLabel* lbBelasting = nullptr;
  QLabel* Kop = nullptr;
  QPointer<THistorieDlg> HistorieDlg;

  void Create() override;
  void Koppelen() override;
  // What the user changes here is a change of the return, which announces it.
  void WaardeGewijzigd(const TKoppelWijziging& wijziging) override { KondigAanViaAangifte(aangifte_, wijziging); }
  void VoorBijwerken() override;
  void NaBijwerken() override;
  void BepaalNaslagOnderwerp() override;
  void NaPaginaBijwerken() override;
  // Another return comes in: the list starts again at its first gift.
  void ResetGegevens() override;

  // Replaces only the lines that changed; keeps the selected line.
  void VulHistorieLijst();
  // Button, double click and Enter: the selected record in the dialog.
  void BtBewerkenClick();

  void VerzamelPaginas() override;

 private:
  TAangifte& aangifte_;
  IProgrammaVenster* const venster_;
};

class THistorieDlg : public TVynDlgForm {
  Q_OBJECT
 public:
  THistorieDlg(TAangifte& aangifte, QWidget* eigenaar);

  TKolomGrid* kgSchenkDat = nullptr;
  TKolomGrid* kgOmschrijving = nullptr;
  TKolomGrid* kgWaarde = nullptr;
  TKolomGrid* kgOverdrachtsbelasting = nullptr;
  TKolomGrid* kgVrijstelling = nullptr;
  TKolomGrid* kgSoortVrijstelling = nullptr;
  TKolomGrid* kgSchenkerOfEcht = nullptr;
  TKolomGrid* kgDatumAang = nullptr;
  TKolomGrid* kgSucc8 = nullptr;
  TKolomGrid* kgGehevenBel = nullptr;
  TKolomGrid* kgVoorRekeningVan = nullptr;
  QLabel* lSchenkNr = nullptr;
  TVynSpeedButton* bVorigeSchenking = nullptr;
  TVynSpeedButton* bVolgendeSchenking = nullptr;
  // The up and down arrows on the step buttons, in the scheme's line colour.
  TVynArrow* aVorigeSchenking = nullptr;
  TVynArrow* aVolgendeSchenking = nullptr;
  QLabel* lVorigeSchenking = nullptr;
  QLabel* lVolgendeSchenking = nullptr;
  TVynBitBtn* btTerug = nullptr;
  TNewLabel* NewLabel18 = nullptr;

  void Koppelen() override;
  // What the user changes here is a change of the return, which announces it.
  void WaardeGewijzigd(const TKoppelWijziging& wijziging) override { KondigAanViaAangifte(aangifte_, wijziging); }
  void NaBijwerken() override;
  void ToonHelp() override;

  void ToonNummer();
  // "next" (true) or "previous" (false), after the pending cell is stored.
  void Stap(bool volgende);
  void btTerugClick();

 protected:
  bool KeyPreview(QKeyEvent* e) override;

 private:
  TAangifte& aangifte_;
};

}  // namespace vyn
