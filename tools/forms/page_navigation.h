#pragma once
// The main form's page navigation: the registry of screens, switching between
// screens and pages, their order, the back/forward history, the table of
// contents with its tree and the page warnings. Qt-free; the main form owns
// one (a subclass that fills the hooks), and every screen it makes knows it
// (TVynSubForm::HoofdForm).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/binding/warning_list.h"
#include "tools/files/tree.h"
#include "tools/forms/sub_form.h"
#include "tools/forms/sub_form_navigation.h"
#include "tools/forms/table_of_contents.h"

namespace vyn {

inline constexpr std::size_t MaxTerug = 25;
inline constexpr std::size_t MaxVooruit = 20;

// The navigation tree as the table of contents needs it.
class INavigatieBoom {
 public:
  virtual ~INavigatieBoom() = default;
  virtual TVynTree& Items() = 0;
  virtual void ZetAltijdZichtbaar(TVynTreeNode* knoop) = 0;
  virtual TVynTreeNode* Geselecteerd() = 0;
  virtual void Selecteer(TVynTreeNode* knoop) = 0;
  virtual void ZetZichtbaar(bool aan) = 0;
  virtual void ZetBreedte(int breedte) = 0;
};

// A registered screen: how to make it and where it is hosted.
struct TsfParamRec {
  std::function<std::unique_ptr<TVynSubForm>()> Klasse;
  void* HostControl = nullptr;
};

class TPaginaNavigatie : public ISubFormNavigatie {
 public:
  TPaginaNavigatie();
  ~TPaginaNavigatie() override;
  TPaginaNavigatie(const TPaginaNavigatie&) = delete;
  TPaginaNavigatie& operator=(const TPaginaNavigatie&) = delete;

  // --- Registry ---
  std::vector<std::pair<std::string, std::unique_ptr<TsfParamRec>>> SubFormRegistratie;
  std::vector<std::pair<std::string, TVynSubForm*>> SubForms;
  TVynSubForm* HuidigeSubForm = nullptr;
  TVynSubForm* GeefHuidigeSubForm() const override { return HuidigeSubForm; }
  int SubFormPositie(const std::string& naam) const override;

  void RegistreerSubForm(const std::string& naam, std::function<std::unique_ptr<TVynSubForm>()> klasse, void* host);
  int CreateSubForm(const std::string& naam);
  TVynSubForm* GeefSubForm(const std::string& naam) const;
  int RegistratieIndex(const std::string& naam) const override;
  // Every registration without a screen gets one, in registration order; a
  // screen that fails is reported and the others are still made.
  void MaakAlleSubForms() override;
  // The first registration's screen, when it has none yet.
  void MaakEersteSubForm();
  // The same for the first `aantal` registrations, in registration order.
  void MaakSubFormsTot(std::size_t aantal);
  // Every created screen, destroyed (Destroy, then deleted) in reverse order.
  void VernietigSubForms();

  virtual bool GaNaarSubForm(const std::string& naam, const std::string& paginaNaam, int paginaIndex);
  virtual void GaNaarEersteSubForm();
  void VolgendeSubForm() override;
  void VorigeSubForm() override;
  bool HeeftVolgendeSubForm() override;
  bool HeeftVorigeSubForm() override;
  void Terug() override;
  void Vooruit() override;
  virtual void* GeefHostControl();
  // VM_MAAKSUBFORMS: creates the registration at index, then posts index + 1.
  // At the end of a chain that made screens, the current screen's checks run
  // again, now that every page has its record.
  void MaakSubFormsBericht(int index);
  // Start-up before the first paint: screens not made yet wait for VM_MAAKSUBFORMS.
  bool UitgesteldMaken = false;
  bool MaaktUitgesteld() const override { return UitgesteldMaken; }

  // --- History ---
  TTocList TerugLijst;
  TTocList VooruitLijst;
  void LeegHistorie();

  // --- Table of contents ---
  TTocList Inhoudsopgave;
  int HuidigeTocIndex = -1;
  std::array<TVynTreeNode*, 6> BoomKnoopPerNiveau{};
  std::array<std::string, 6> BoomPadPerNiveau{};
  int BoomWijdte = -1;
  INavigatieBoom* Boom = nullptr;
  ITabSet* TabSet = nullptr;
  ITabSet* GeefTabSet() const override { return TabSet; }
  bool HeeftBoom() const override { return Boom != nullptr; }
  const TTocList& GeefInhoudsopgave() const override { return Inhoudsopgave; }
  int GeefHuidigeTocIndex() const override { return HuidigeTocIndex; }

  void VoegTocRecToe(const TTocRecRef& rec, int subFormIndex) override;
  virtual void MarkeerTocKnoop(TVynTreeNode*& knoop);
  virtual void BouwBoom();
  void SynchroniseerToc() override;
  bool GaNaarTocRec(const TTocRecRef& rec) override;
  virtual void GaNaarTocTekst(const std::string& tekst);
  virtual bool GaNaarTocNaam(const std::string& tekst);
  void ZetBoomGrootte(int breedte);

  // --- Page warnings ---
  TWarningList Waarschuwingen;
  void ResetWaarschuwingen() override;
  void VoorControle() override {}
  void WaarschuwingenNaarToc() override;
  void NaControle() override {}

  // --- What the main form supplies (defaults: nothing there) ---
  // The main form as current form of the binding list.
  TVynForm* HoofdFormKern() override { return nullptr; }
  virtual void Calchoofdform() {}
  virtual void LogTijd(const std::string& /*tekst*/) {}
  virtual void ZetWachtCursor(bool /*aan*/) {}
  // Theming of a new screen when the main form's font differs from the default.
  virtual void PasOpmaakToe(TVynSubForm& /*sf*/) {}
  virtual void PostMaakSubForms(int /*index*/) {}
  // A dialog started modally is active: it is closed with OK, pending events run.
  virtual bool ModaleDialoogActief() { return false; }
  virtual void SluitModaleDialoog() {}
  virtual void VerwerkBerichten() {}
  // Colour scheme: "R" for read-only, else the user's scheme.
  void ZetKleur(char /*letter*/) override {}
  char GebruikersKleur() override { return 'G'; }
  std::uint32_t SubFormKleur() override { return 0xFFFFFF; }
  // Sub-form size from the screen metrics and the small-screen flag.
  int SubFormBreedte() override { return 660; }
  int SubFormHoogte() override { return 426; }
  virtual bool KleinScherm() { return false; }
  std::string HuidigBestand() override { return {}; }
  void SluitBestand() override {}
  // Keys of the screens that reach the main form.
  void Opslaan() override {}
  void OpslaanAls() override {}
  void OpenDialoog() override {}
  void DrukSubFormAf() override {}
  void DrukSchermAf() override {}
  void ToonDebug(TVynForm* /*form*/) override {}
  void Rekenmachine(TVynSubForm& sf) override { sf.Rekenmachine(); }
  // Tree width: the window's part of ZetBoomGrootte.
  virtual void LijnTabSetUit() {}
  virtual void HerLayout() {}
  virtual bool VensterNormaal() { return false; }
  virtual int SchermBreedte() { return 1024; }
  virtual int MinimaleBreedte() { return 800; }
  virtual int StandaardBoomBreedte() { return 150; }
  virtual void ZetFormBreedte(int /*breedte*/) {}

 protected:
  // HuidigeTocIndex changed.
  virtual void HuidigeTocGewijzigd() {}

 private:
  void NaarTerugLijst(const TTocRecRef& rec);
  bool terugvalBezig_ = false;
  bool boomGrootteBezig_ = false;
  bool keten_ = false;  // the running chain of VM_MAAKSUBFORMS made a screen
};

}  // namespace vyn
