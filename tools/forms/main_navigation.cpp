/*
 * Joins the page navigation to the main form in both directions. THoofdNavigatie's hooks pass
 * logging, the cursor, colours, sizes, file commands and posted messages to the main form and its
 * window. Its navigation slots call the main form's virtual operations, so an application
 * overrides a move in the main form only. The main form's default operations then call the
 * TPaginaNavigatie version by its qualified name, which skips the override and ends the round
 * trip; an unqualified call would make the two call each other without end. While Navigatie is
 * null, each main-form operation does nothing or answers false.
 */
#include "tools/forms/main_navigation.h"

#include "tools/binding/messages.h"
#include "tools/controls/palette.h"
#include "tools/forms/main_form.h"
#include "tools/forms/screen_metrics.h"

namespace vyn {

// ---------------------------------------------------------------- navigation

THoofdNavigatie::THoofdNavigatie(TVynHoofdForm& hoofdForm) : hf_(hoofdForm) {}

// The sub-forms go with the navigation that owns them, so the main form's list and current
// sub-form are cleared here rather than left pointing at destroyed forms.
THoofdNavigatie::~THoofdNavigatie() {
  VernietigSubForms();
  hf_.SubForms.clear();
  hf_.HuidigeSubForm = nullptr;
}

bool THoofdNavigatie::GaNaarSubForm(const std::string& naam, const std::string& paginaNaam, int paginaIndex) {
  return hf_.GaNaarSubForm(naam, paginaNaam, paginaIndex);
}
void THoofdNavigatie::GaNaarEersteSubForm() { hf_.GaNaarEersteSubForm(); }
void THoofdNavigatie::VolgendeSubForm() { hf_.VolgendeSubForm(); }
void THoofdNavigatie::VorigeSubForm() { hf_.VorigeSubForm(); }
bool THoofdNavigatie::HeeftVolgendeSubForm() { return hf_.HeeftVolgendeSubForm(); }
bool THoofdNavigatie::HeeftVorigeSubForm() { return hf_.HeeftVorigeSubForm(); }
void THoofdNavigatie::Terug() { hf_.Terug(); }
void THoofdNavigatie::Vooruit() { hf_.Vooruit(); }
// The main form's answer, whether the table-of-contents entry changed, is dropped here.
void THoofdNavigatie::GaNaarTocTekst(const std::string& tekst) { hf_.GaNaarTocTekst(tekst); }
bool THoofdNavigatie::GaNaarTocNaam(const std::string& tekst) { return hf_.GaNaarTocNaam(tekst); }
void THoofdNavigatie::BouwBoom() { hf_.BouwBoom(); }
void THoofdNavigatie::VoorControle() { hf_.VoorControle(); }
void THoofdNavigatie::WaarschuwingenNaarToc() { hf_.WaarschuwingenNaarToc(); }
void THoofdNavigatie::NaControle() { hf_.NaControle(); }

TVynForm* THoofdNavigatie::HoofdFormKern() { return &hf_; }
void THoofdNavigatie::Calchoofdform() { hf_.Calchoofdform(); }
void THoofdNavigatie::LogTijd(const std::string& tekst) { hf_.LogTijd(tekst); }
void THoofdNavigatie::ZetWachtCursor(bool aan) { hf_.ZetWachtCursor(aan); }

void THoofdNavigatie::PasOpmaakToe(TVynSubForm& sf) { hf_.NieuweSubForm(sf); }

// The index travels as the message's first parameter; without a window nothing is posted.
void THoofdNavigatie::PostMaakSubForms(int index) {
  if (IFormVenster* v = hf_.Venster()) v->PostBericht(TBericht{VM_MAAKSUBFORMS, static_cast<std::uintptr_t>(index), 0, 0});
}

void THoofdNavigatie::VerwerkBerichten() { hf_.VerwerkBerichten(); }
void THoofdNavigatie::ZetKleur(char letter) { hf_.ZetKleur(letter); }
char THoofdNavigatie::GebruikersKleur() { return hf_.LaatsteKleur; }
std::uint32_t THoofdNavigatie::SubFormKleur() { return static_cast<std::uint32_t>(hf_.Palet.Achtergrond); }
int THoofdNavigatie::SubFormBreedte() { return SchermMaten().SubFormWijdte; }
int THoofdNavigatie::SubFormHoogte() { return SchermMaten().SubFormHoogte; }
// A scale of 100 or more is a normal screen; any scale below it counts as small.
bool THoofdNavigatie::KleinScherm() { return SchermMaten().Schaal < 100; }
std::string THoofdNavigatie::HuidigBestand() { return hf_.Document.HuidigBestand(); }

// Forgets the document's file name and refreshes the caption, so the window no longer names the
// file.
void THoofdNavigatie::SluitBestand() {
  hf_.Document.ZetBestand("");
  hf_.VulCaption();
}

void THoofdNavigatie::Opslaan() { hf_.Opslaan(); }
void THoofdNavigatie::OpslaanAls() { hf_.OpslaanAls(); }
void THoofdNavigatie::OpenDialoog() { hf_.OpenDialoog(); }
void THoofdNavigatie::DrukSubFormAf() { hf_.DrukSubFormAf(); }
void THoofdNavigatie::DrukSchermAf() { hf_.AfdrukScherm(); }
int THoofdNavigatie::MinimaleBreedte() { return SchermMaten().MinWijdte; }
int THoofdNavigatie::StandaardBoomBreedte() { return SchermMaten().StandaardBoomWijdte; }
void THoofdNavigatie::LijnTabSetUit() { hf_.LijnTabSetLinks(); }
void THoofdNavigatie::HerLayout() { hf_.HerLayout(); }

// False when the window supplies no placement, as the main form's default does.
bool THoofdNavigatie::VensterNormaal() {
  const IVensterPlaatsing* v = hf_.VensterPlaatsing();
  return v && v->Normaal();
}

int THoofdNavigatie::SchermBreedte() { return hf_.Scherm().Breedte; }
void THoofdNavigatie::ZetFormBreedte(int breedte) { hf_.ZetVensterBreedte(breedte); }

// Keeps the main form's copy of the table-of-contents index in step with the navigation's own each
// time that index changes.
void THoofdNavigatie::HuidigeTocGewijzigd() { hf_.HuidigeTocIndex = HuidigeTocIndex; }

// ---------------------------------------------------------------- the main form's slots

std::unique_ptr<TPaginaNavigatie> TVynHoofdForm::MaakNavigatie() { return std::make_unique<THoofdNavigatie>(*this); }

// The old tree's index is dropped before the rebuild; it stays -1 unless the navigation reports a
// new current entry.
void TVynHoofdForm::BouwBoom() {
  HuidigeTocIndex = -1;
  if (Navigatie) Navigatie->TPaginaNavigatie::BouwBoom();
}

void TVynHoofdForm::WaarschuwingenNaarToc() {
  if (Navigatie) Navigatie->TPaginaNavigatie::WaarschuwingenNaarToc();
}

// The current sub-form is copied even when the move fails, so afterwards it matches the
// navigation's.
bool TVynHoofdForm::GaNaarSubForm(const std::string& naam, const std::string& paginaNaam, int paginaIndex) {
  if (!Navigatie) return false;
  const bool gelukt = Navigatie->TPaginaNavigatie::GaNaarSubForm(naam, paginaNaam, paginaIndex);
  HuidigeSubForm = Navigatie->HuidigeSubForm;
  return gelukt;
}

void TVynHoofdForm::GaNaarEersteSubForm() {
  if (Navigatie) Navigatie->TPaginaNavigatie::GaNaarEersteSubForm();
}

void TVynHoofdForm::VolgendeSubForm() {
  if (Navigatie) Navigatie->TPaginaNavigatie::VolgendeSubForm();
}

void TVynHoofdForm::VorigeSubForm() {
  if (Navigatie) Navigatie->TPaginaNavigatie::VorigeSubForm();
}

bool TVynHoofdForm::HeeftVolgendeSubForm() { return Navigatie && Navigatie->TPaginaNavigatie::HeeftVolgendeSubForm(); }

bool TVynHoofdForm::HeeftVorigeSubForm() { return Navigatie && Navigatie->TPaginaNavigatie::HeeftVorigeSubForm(); }

// True only when the table-of-contents index moved. From entry 3 to entry 5 gives true; an unknown
// text, or the entry that is already current, leaves the index at 3 and gives false.
bool TVynHoofdForm::GaNaarTocTekst(const std::string& tekst) {
  if (!Navigatie) return false;
  const int voor = Navigatie->HuidigeTocIndex;
  Navigatie->TPaginaNavigatie::GaNaarTocTekst(tekst);
  return Navigatie->HuidigeTocIndex != voor;
}

bool TVynHoofdForm::GaNaarTocNaam(const std::string& tekst) {
  return Navigatie && Navigatie->TPaginaNavigatie::GaNaarTocNaam(tekst);
}

void TVynHoofdForm::Terug() {
  if (Navigatie) Navigatie->TPaginaNavigatie::Terug();
}

void TVynHoofdForm::Vooruit() {
  if (Navigatie) Navigatie->TPaginaNavigatie::Vooruit();
}

// Prints the navigation's current sub-form; nothing happens when there is none.
void TVynHoofdForm::DrukSubFormAf() {
  if (Navigatie && Navigatie->HuidigeSubForm) Navigatie->HuidigeSubForm->DrukFormAf();
}

}  // namespace vyn
