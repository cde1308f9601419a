#include "app/screens/gift_screen.h"

#include "app/printouts/print_dialog.h"
#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "tools/forms/page_navigation.h"

namespace vyn {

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
  SchenkingPaginaStap(aangifte_, HuidigePagina, Weergave);
  SchenkingGemeenschappelijkeStap(aangifte_, Weergave);
}

void TfSchenking::NaBijwerken() {
  TVynSubFormVenster::NaBijwerken();
  SchenkingNaBijwerkenStap(aangifte_, HuidigePagina, Weergave);
  ToonWeergave();
  LijnKolommenUit();
}

void TfSchenking::BepaalNaslagOnderwerp() { SchenkingNaslagOnderwerp(InvoerStaat().NaslagOnderwerp, HuidigePagina); }

void TfSchenking::BouwSubToc() {
  TocLijst = SchenkingTocRecords();
  TPaginaNavigatie* nav = HoofdForm();
  if (!nav) return;
  const int index = GeefSubFormIndex(nav, FormNaam);
  SubFormIndex = index;
  for (const auto& rec : TocLijst) nav->VoegTocRecToe(rec, index);
}

bool TfSchenking::MagPaginaVerlaten() { return SchenkingPaginaMagVerlaten(aangifte_, HuidigePagina); }

void TfSchenking::NaPaginaBijwerken() {
  if (venster_) venster_->WerkKnoppenBij();
}

void TfSchenking::KiesCategorie(int label) {
  aangifte_.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = CategorieCode(label);
  // Marks the return changed and runs the update cycle, as a typed code would.
  aangifte_.Gewijzigd();
  FocusOpTariefCat();
}

void TfSchenking::Toelichting(bool rekenhulpen) {
  if (!venster_) return;
  TAfdrukKeuzes& keuzes = venster_->AfdrukKeuzes();
  keuzes.DirectBerekening = true;
  keuzes.DirectRekenhulpen = rekenhulpen;
  struct Herstel {
    TAfdrukKeuzes& k;
    ~Herstel() { k.DirectBerekening = k.DirectRekenhulpen = false; }
  } herstel{keuzes};
  venster_->ToonAfdrukken();
}

void TfSchenking::GaNaarPagina(const std::string& pad) {
  if (venster_) {
    venster_->NaarPagina(pad);
  } else if (TPaginaNavigatie* nav = HoofdForm()) {
    nav->GaNaarTocNaam(pad);
  }
}

}  // namespace vyn
