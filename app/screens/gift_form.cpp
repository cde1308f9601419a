#include "app/screens/gift_form.h"

#include "app/printouts/print_dialog.h"
#include "app/return/return_data.h"
#include "app/screens/gift_screen.h"
#include "tools/binding/toolkit_state.h"
#include "tools/forms/page_navigation.h"

namespace vyn {

TSchenkingHoofdVenster& SchenkingHoofdVenster() {
  static TSchenkingHoofdVenster venster;
  return venster;
}

// The form's part of the gift screen: the update-cycle steps, leaving a page, the
// almanac topic, the table of contents and the commands of its labels and buttons.

void TfSchenking::Koppelen() {
  TVynSubFormVenster::Koppelen();
  KoppelRekenLabels();
  KoppelVelden();
}

void TfSchenking::VoorBijwerken() {
  TVynSubFormVenster::VoorBijwerken();
  Weergave = {};
  SchenkingPaginaStap(HuidigePagina, Weergave);
  SchenkingGemeenschappelijkeStap(Weergave);
}

void TfSchenking::NaBijwerken() {
  TVynSubFormVenster::NaBijwerken();
  SchenkingNaBijwerkenStap(HuidigePagina, Weergave);
  ToonWeergave();
  LijnKolommenUit();
}

void TfSchenking::BepaalNaslagOnderwerp() { SchenkingNaslagOnderwerp(HuidigePagina); }

void TfSchenking::BouwSubToc() {
  TocLijst = SchenkingTocRecords();
  TPaginaNavigatie* nav = HoofdForm();
  if (!nav) return;
  const int index = GeefSubFormIndex(FormNaam);
  SubFormIndex = index;
  for (const auto& rec : TocLijst) nav->VoegTocRecToe(rec, index);
}

bool TfSchenking::MagPaginaVerlaten() { return SchenkingPaginaMagVerlaten(HuidigePagina); }

void TfSchenking::NaPaginaBijwerken() {
  if (SchenkingHoofdVenster().ZetHoofdFormKnoppen) SchenkingHoofdVenster().ZetHoofdFormKnoppen();
}

void TfSchenking::KiesCategorie(int label) {
  AangifteAntwoorden.Antwoord(12) = CategorieCode(label);
  VerwerkUpdateStatus();
  FocusOpTariefCat();
  GegevensGewijzigd = true;
}

void TfSchenking::Toelichting(bool rekenhulpen) {
  DirectBerekening = true;
  DirectRekenhulpen = rekenhulpen;
  struct Herstel {
    ~Herstel() { DirectBerekening = DirectRekenhulpen = false; }
  } herstel;
  if (SchenkingHoofdVenster().ToonAfdrukDialoog) SchenkingHoofdVenster().ToonAfdrukDialoog();
}

void TfSchenking::GaNaarPagina(const std::string& pad) {
  if (SchenkingHoofdVenster().GaNaarPagina) {
    SchenkingHoofdVenster().GaNaarPagina(pad);
  } else if (TPaginaNavigatie* nav = HoofdForm()) {
    nav->GaNaarTocNaam(pad);
  }
}

}  // namespace vyn
