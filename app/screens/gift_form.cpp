#include "app/screens/gift_form.h"

#include "app/printouts/print_dialog.h"
#include "app/return/return_data.h"
#include "tools/binding/toolkit_state.h"
#include "tools/forms/page_navigation.h"

namespace vyn {

TSchenkingHoofdVenster& SchenkingHoofdVenster() {
  static TSchenkingHoofdVenster venster;
  return venster;
}

void TSchenkingKern::Koppelen() {
  TVynSubForm::Koppelen();
  KoppelRekenLabels();
  KoppelVelden();
}

void TSchenkingKern::VoorBijwerken() {
  TVynSubForm::VoorBijwerken();
  Weergave = {};
  SchenkingPaginaStap(HuidigePagina, Weergave);
  SchenkingGemeenschappelijkeStap(Weergave);
}

void TSchenkingKern::NaBijwerken() {
  TVynSubForm::NaBijwerken();
  SchenkingNaBijwerkenStap(HuidigePagina, Weergave);
  ToonWeergave();
}

void TSchenkingKern::BepaalNaslagOnderwerp() { SchenkingNaslagOnderwerp(HuidigePagina); }

void TSchenkingKern::BouwSubToc() {
  TocLijst = SchenkingTocRecords();
  TPaginaNavigatie* nav = HoofdForm();
  if (!nav) return;
  const int index = GeefSubFormIndex(FormNaam);
  SubFormIndex = index;
  for (const auto& rec : TocLijst) nav->VoegTocRecToe(rec, index);
}

bool TSchenkingKern::MagPaginaVerlaten() { return SchenkingPaginaMagVerlaten(HuidigePagina); }

void TSchenkingKern::NaPaginaBijwerken() {
  if (SchenkingHoofdVenster().ZetHoofdFormKnoppen) SchenkingHoofdVenster().ZetHoofdFormKnoppen();
}

void TSchenkingKern::KiesCategorie(int label) {
  AangifteAntwoorden.Antwoord(12) = CategorieCode(label);
  VerwerkUpdateStatus();
  FocusOpTariefCat();
  GegevensGewijzigd = true;
}

void TSchenkingKern::Toelichting(bool rekenhulpen) {
  DirectBerekening = true;
  DirectRekenhulpen = rekenhulpen;
  struct Herstel {
    ~Herstel() { DirectBerekening = DirectRekenhulpen = false; }
  } herstel;
  if (SchenkingHoofdVenster().ToonAfdrukDialoog) SchenkingHoofdVenster().ToonAfdrukDialoog();
}

void TSchenkingKern::GaNaarPagina(const std::string& pad) {
  if (SchenkingHoofdVenster().GaNaarPagina) {
    SchenkingHoofdVenster().GaNaarPagina(pad);
  } else if (TPaginaNavigatie* nav = HoofdForm()) {
    nav->GaNaarTocNaam(pad);
  }
}

}  // namespace vyn
