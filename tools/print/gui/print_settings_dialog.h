#pragma once
// The print-settings dialog "Afdrukinstellingen": every field of the settings
// record bound to a control, shown per write group, with samples of the
// heading fonts, the storage area of the settings file and loading another
// settings file. Whatever way it closes, the settings are saved.
//
//   WinPrinterLees(PrinterBestandVan(hoofd));
//   TPrInsParameter parameter{"formulier"};
//   parameter.SchrijfVlaggen[6] = false;   // a group this caller does not offer
//   QPointer<TfrmPrIns> dlg;   // kept by the window that opens it
//   hoofd->DoeModaleDialoogMetParameter(dlgdetail::Variabele(dlg),
//       [&](QWidget* e) -> TVynDlgForm* {
//         return new TfrmPrIns(e, hoofd, hoofd->PrintInstellingenMap, hoofd->PrintInstellingenBestand);
//       }, &parameter);
#include <string>
#include <vector>

#include <QPointer>

#include "tools/core/outcome.h"
#include "tools/forms/dialog_form.h"
#include "tools/print/print_settings.h"

namespace vyn {

class TVynHoofdForm;

class TKolomGrid;
class TNewLabel;
class TVynBitBtn;
class TVynCheckBox;
class TVynComboBox;
class TVynRadioGroup;

// The print-settings file of a main window; none: the default file.
TPrinterBestand PrinterBestandVan(const TVynHoofdForm* hoofd);

// Shows why reading the settings file failed (nothing when it worked).
void ToonLeesFout(const TUitkomst& uitkomst);
// Shows why saving the settings file failed (nothing when it worked).
void ToonOpslagFout(const TUitkomst& uitkomst);

// The text of each sample label; the SubKop sample follows Kapitaal.
std::string PrInsVoorbeeld(bool subKop, bool kapitaal);

// The storage-area line below the settings.
struct TPrInsOpslagRegel {
  std::string Kop;       // "Bestand afdrukinstellingen (" + file name + ")"
  std::string Tekst;
  bool Attentie = false;  // attention style, else the information style
  bool KnopAan = true;    // "&Opslaggebied wijzigen..." enabled
};
// map: the folder of the settings file; netwerk: the network settings file
// fixes the folder for all users.
TPrInsOpslagRegel BepaalPrInsOpslagRegel(const std::string& map, const std::string& bestand, bool netwerk);

// The question after a currency choice; empty: none. schermMetTeken: the main
// window shows a currency sign; uit: a Yes switches the screen's sign off.
std::string PrInsValutaVraag(int index, bool schermMetTeken, bool& uit);

// The printer's fonts, sorted, each once; an error is shown and gives an empty list.
std::vector<std::string> VulLettertypen();

// What the program hands the dialog when it opens it.
struct TPrInsParameter {
  std::string Formulier;  // the form the shading and the question headings are on
  // The write groups the dialog shows and writes back; the others' lines in
  // the file stay as they are.
  TSchrijfVlaggen SchrijfVlaggen = AlleSchrijfGroepen();
};

class TfrmPrIns : public TVynDlgForm {
  Q_OBJECT
 public:
  // `hoofd`: the main form whose settings (network file, currency symbol, the
  // setting of the storage folder) the dialog shows and changes; none: those
  // stay as they are. `map` and `naam`: the print-settings file of the window
  // that opens it; "Opslaggebied wijzigen..." changes its folder.
  TfrmPrIns(QWidget* eigenaar, TVynHoofdForm* hoofd, std::string& map, std::string naam);

  // The controls of one heading kind.
  struct TKopRij {
    TNewLabel* Naam = nullptr;
    TNewLabel* Grootte = nullptr;
    TKolomGrid* kgGrootte = nullptr;
    TNewLabel* Voorbeeld = nullptr;
    TVynCheckBox* cbCursief = nullptr;
    TVynCheckBox* cbVet = nullptr;
    TVynCheckBox* cbOnderstreept = nullptr;
  };

  TVynCheckBox* cbWysiwyg = nullptr;
  TNewLabel* LLettertype = nullptr;
  TVynComboBox* cmBxLettertype = nullptr;
  TNewLabel* LLinkerM = nullptr;
  TKolomGrid* kgLinkerM = nullptr;
  TNewLabel* LBovenM = nullptr;
  TKolomGrid* kgBovenM = nullptr;
  TNewLabel* LOnderM = nullptr;
  TKolomGrid* kgOnderM = nullptr;
  TNewLabel* LValuta = nullptr;
  TVynRadioGroup* ergValuta = nullptr;
  TVynCheckBox* cbNulAfdruk = nullptr;
  TVynCheckBox* cbKantNaam = nullptr;
  TVynCheckBox* cbNihilPrint = nullptr;
  TNewLabel* LRaster = nullptr;
  TVynRadioGroup* ergRaster = nullptr;
  TNewLabel* LLijnen = nullptr;
  TVynRadioGroup* ergLijnen = nullptr;
  TNewLabel* LAfLn = nullptr;
  TVynRadioGroup* ErgAfln = nullptr;
  TNewLabel* LKopjeRappIB = nullptr;
  TKolomGrid* kgKopjeRappIB = nullptr;
  TKopRij Standaard;  // only size and sample
  TKopRij Kop1;
  TKopRij Kop2;
  TKopRij SubKop;
  TVynCheckBox* cbSubKopKapitaal = nullptr;
  TVynCheckBox* cbSubKopRechts = nullptr;
  TKopRij PaginaKop;
  TNewLabel* LKopOpslaggebied = nullptr;
  TNewLabel* Lopslaggebied = nullptr;
  TVynBitBtn* bbWijzigAanmaakdir = nullptr;
  TVynBitBtn* bbOpen = nullptr;
  TVynCheckBox* cbOpslaanInDb = nullptr;
  TVynBitBtn* bbClose = nullptr;
  TVynBitBtn* bbHelp = nullptr;

  bool Initialiseren() const { return initialiseren_; }

  // The button actions.
  void bbOpenClick();
  void bbWijzigAanmaakdirClick();
  void ergValutaClick();

  bool CloseQuery(bool magSluiten) override;
  // What is changed here, typed or read from another file, is the print
  // settings: it marks them, not the return of the window.
  TDocument* BewerktDocument() override { return &instellingen_; }

 protected:
  void initialiseer(void* aStructure) override;
  void Koppelen() override;
  void NaBijwerken() override;
  void BepaalHelpKeyword() override;

 private:
  TKopRij MaakKopRij(const char* naam, bool metStijl);
  void KoppelKop(TKopRij& rij, std::int32_t& grootte, std::int32_t* cursief, std::int32_t* vet,
                 std::int32_t* onderstreept);
  void ToonGroepen();
  void ZetVoorbeelden();

  bool NetwerkBepaaltMap() const;
  TPrinterBestand Bestand() const { return {map_, naam_}; }
  bool Vlag(int groep) const { return vlaggen_[static_cast<std::size_t>(groep - 1)]; }

  TVynHoofdForm* hoofd_;
  std::string& map_;
  const std::string naam_;
  TSchrijfVlaggen vlaggen_ = AlleSchrijfGroepen();
  bool initialiseren_ = true;
  TDocument instellingen_;
};

}  // namespace vyn
