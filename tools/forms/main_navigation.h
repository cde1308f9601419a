#pragma once
// The main form's page navigation: TPaginaNavigatie joined to TVynHoofdForm.
// Its hooks reach the main form (logging, wait cursor, colour scheme, file
// state, keys), and its navigation slots go through the main form's virtual
// operations, so the application overrides them in one place (its main window).
#include <cstdint>
#include <string>

#include "tools/forms/page_navigation.h"

namespace vyn {

class TVynHoofdForm;

class THoofdNavigatie : public TPaginaNavigatie {
 public:
  explicit THoofdNavigatie(TVynHoofdForm& hoofdForm);
  ~THoofdNavigatie() override;

  TVynHoofdForm& HoofdForm() const { return hf_; }

  // --- Through the main form's slots ---
  bool GaNaarSubForm(const std::string& naam, const std::string& paginaNaam, int paginaIndex) override;
  void GaNaarEersteSubForm() override;
  void VolgendeSubForm() override;
  void VorigeSubForm() override;
  bool HeeftVolgendeSubForm() override;
  bool HeeftVorigeSubForm() override;
  void Terug() override;
  void Vooruit() override;
  void GaNaarTocTekst(const std::string& tekst) override;
  bool GaNaarTocNaam(const std::string& tekst) override;
  void BouwBoom() override;
  void VoorControle() override;
  void WaarschuwingenNaarToc() override;
  void NaControle() override;

  // --- Hooks filled by the main form ---
  TVynForm* HoofdFormKern() override;
  void Calchoofdform() override;
  void LogTijd(const std::string& tekst) override;
  void ZetWachtCursor(bool aan) override;
  void PasOpmaakToe(TVynSubForm& sf) override;
  void PostMaakSubForms(int index) override;
  void VerwerkBerichten() override;
  void ZetKleur(char letter) override;
  char GebruikersKleur() override;
  std::uint32_t SubFormKleur() override;
  int SubFormBreedte() override;
  int SubFormHoogte() override;
  bool KleinScherm() override;
  std::string HuidigBestand() override;
  void SluitBestand() override;
  void Opslaan() override;
  void OpslaanAls() override;
  void OpenDialoog() override;
  void DrukSubFormAf() override;
  void DrukSchermAf() override;
  int MinimaleBreedte() override;
  int StandaardBoomBreedte() override;
  // The window's part of a new tree width.
  void LijnTabSetUit() override;
  void HerLayout() override;
  bool VensterNormaal() override;
  int SchermBreedte() override;
  void ZetFormBreedte(int breedte) override;

 protected:
  void HuidigeTocGewijzigd() override;

 private:
  TVynHoofdForm& hf_;
};

}  // namespace vyn
