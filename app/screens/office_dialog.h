#pragma once
// "Kantoorgegevens": the adviser's office data (name, BECON number, addresses,
// the contact for electronic filing), read from the office file of the office
// folder when the dialog first shows and written back when it closes.
//
//   QPointer<TdlgKantoor> dlg;
//   hoofd->DoeModaleDialoog(dlg);
#include "app/screens/office_dialog_core.h"
#include "tools/forms/dialog_form.h"

class QLabel;

namespace vyn {

class TKolomGrid;
class TNewLabel;
class TVynBitBtn;
class TVynSpeedButton;

class TdlgKantoor : public TVynDlgForm {
  Q_OBJECT
 public:
  // kantoorMap: the office folder of the window that opens it; "wijzigen..." changes it.
  TdlgKantoor(QWidget* eigenaar, std::string& kantoorMap);

  static constexpr int HelpContextKantoor = 2030;

  TKolomGrid* kgKantoorNaam = nullptr;
  TKolomGrid* kgKantoorBecon = nullptr;
  TKolomGrid* KgNotarisnummer = nullptr;
  TKolomGrid* kgTelFax = nullptr;
  TKolomGrid* Kgfax = nullptr;
  TKolomGrid* kgEmail = nullptr;
  TKolomGrid* kgKoepelOrganisatie = nullptr;
  TKolomGrid* kgStraat = nullptr;
  TKolomGrid* kgHuisNr = nullptr;
  TKolomGrid* kgHuisNrExt = nullptr;
  TKolomGrid* kgPostCode = nullptr;
  TKolomGrid* kgPlaats = nullptr;
  TKolomGrid* kgLocBezoek = nullptr;
  TKolomGrid* kgStraat2 = nullptr;
  TKolomGrid* kgHuisNr2 = nullptr;
  TKolomGrid* kgHuisNrExt2 = nullptr;
  TKolomGrid* kgPostcode2 = nullptr;
  TKolomGrid* kgPlaats2 = nullptr;
  TKolomGrid* kgLocPost = nullptr;
  TKolomGrid* kgVerzend_VoorVoegsels = nullptr;
  TKolomGrid* kgVerzend_Tussenvoegsels = nullptr;
  TKolomGrid* kgVerzend_Achternaam = nullptr;
  TKolomGrid* KgVerzend_Telefoon = nullptr;
  TKolomGrid* KgVerzend_Becon = nullptr;
  TKolomGrid* kgBSNofFIvoorUitstel = nullptr;
  QWidget* pnlVerzend = nullptr;
  QWidget* pnlTerugKnop = nullptr;
  TNewLabel* lblNotarisnummer = nullptr;
  TNewLabel* lblBSNofFIvoorUitstel = nullptr;
  TNewLabel* lblBeconKantoorFout = nullptr;
  TNewLabel* lblBeconVerzendFout = nullptr;
  TNewLabel* lblBsnFiUit_notOK = nullptr;
  QLabel* lbldir_Kantoor = nullptr;
  TVynSpeedButton* sbDir_kantoor = nullptr;
  TVynBitBtn* bbHelp = nullptr;
  TVynBitBtn* bbOk = nullptr;

  const TKantoorDialoogKern& Kern() const { return kern_; }
  // What is typed here is office data: it marks the office file, not the return.
  TDocument* BewerktDocument() override { return &kern_.Document(); }

  void Koppelen() override;
  void BepaalHelpKeyword() override;
  void DoShow() override;
  void sbDir_kantoorClick();
  void bbHelpClick();

 protected:
  void initialiseer(void* parameter) override;
  void VerwerkWijziging() override;
  void hideEvent(QHideEvent* e) override;

 private:
  void NummerControles();
  void VerbergUitstel();
  TKantoorDialoogKern kern_;
  bool getoond_ = false;
};

}  // namespace vyn
