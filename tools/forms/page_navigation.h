#pragma once
// The main form's page navigation: the registry of screens, switching between
// screens and pages, their order, the back/forward history, the table of
// contents with its tree and the page warnings. Qt-free; the main form owns
// one (a subclass that fills the hooks) and sets ActieveNavigatie to it.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/binding/warning_list.h"
#include "tools/files/tree.h"
#include "tools/forms/sub_form.h"
#include "tools/forms/table_of_contents.h"

namespace vyn {

inline constexpr int MaxPagina = std::numeric_limits<std::int32_t>::max();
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

// The main form's tab set.
class ITabSet {
 public:
  virtual ~ITabSet() = default;
  virtual std::vector<std::string> Tabs() const = 0;
  // Tabs and TabActive both become this list.
  virtual void ZetTabs(const std::vector<std::string>& tabs) = 0;
  virtual int TabIndex() const = 0;
  virtual void ZetTabIndex(int index) = 0;
  virtual bool Zichtbaar() const = 0;
  virtual void ZetZichtbaar(bool aan) = 0;
  virtual void ZetHint(const std::string& hint) = 0;
  virtual void Herteken() {}
};

// A registered screen: how to make it and where it is hosted.
struct TsfParamRec {
  std::function<std::unique_ptr<TVynSubForm>()> Klasse;
  void* HostControl = nullptr;
};

class TPaginaNavigatie {
 public:
  TPaginaNavigatie();
  virtual ~TPaginaNavigatie();
  TPaginaNavigatie(const TPaginaNavigatie&) = delete;
  TPaginaNavigatie& operator=(const TPaginaNavigatie&) = delete;

  // --- Registry ---
  std::vector<std::pair<std::string, std::unique_ptr<TsfParamRec>>> SubFormRegistratie;
  std::vector<std::pair<std::string, TVynSubForm*>> SubForms;
  TVynSubForm* HuidigeSubForm = nullptr;

  void RegistreerSubForm(const std::string& naam, std::function<std::unique_ptr<TVynSubForm>()> klasse, void* host);
  int CreateSubForm(const std::string& naam);
  TVynSubForm* GeefSubForm(const std::string& naam) const;
  int RegistratieIndex(const std::string& naam) const;
  // Every registration without a screen gets one, in registration order; a
  // screen that fails is reported and the others are still made.
  void MaakAlleSubForms();
  // The first registration's screen, when it has none yet.
  void MaakEersteSubForm();
  // The same for the first `aantal` registrations, in registration order.
  void MaakSubFormsTot(std::size_t aantal);
  // Every created screen, destroyed (Destroy, then deleted) in reverse order.
  void VernietigSubForms();

  virtual bool GaNaarSubForm(const std::string& naam, const std::string& paginaNaam, int paginaIndex);
  virtual void GaNaarEersteSubForm();
  virtual void VolgendeSubForm();
  virtual void VorigeSubForm();
  virtual bool HeeftVolgendeSubForm();
  virtual bool HeeftVorigeSubForm();
  virtual void Terug();
  virtual void Vooruit();
  virtual void* GeefHostControl();
  // VM_MAAKSUBFORMS: creates the registration at index, then posts index + 1.
  // At the end of a chain that made screens, the current screen's checks run
  // again, now that every page has its record.
  void MaakSubFormsBericht(int index);
  // Start-up before the first paint: screens not made yet wait for VM_MAAKSUBFORMS.
  bool UitgesteldMaken = false;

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

  virtual void VoegTocRecToe(const TTocRecRef& rec, int subFormIndex);
  virtual void MarkeerTocKnoop(TVynTreeNode*& knoop);
  virtual void BouwBoom();
  void SynchroniseerToc();
  virtual bool GaNaarTocRec(const TTocRecRef& rec);
  virtual void GaNaarTocTekst(const std::string& tekst);
  virtual bool GaNaarTocNaam(const std::string& tekst);
  void ZetBoomGrootte(int breedte);

  // --- Page warnings ---
  TWarningList Waarschuwingen;
  void ResetWaarschuwingen();
  virtual void VoorControle() {}
  virtual void WaarschuwingenNaarToc();
  virtual void NaControle() {}

  // --- What the main form supplies (defaults: nothing there) ---
  // The main form as current form of the binding list.
  virtual TVynForm* HoofdFormKern() { return nullptr; }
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
  virtual void ZetKleur(char /*letter*/) {}
  virtual char GebruikersKleur() { return 'G'; }
  virtual std::uint32_t SubFormKleur() { return 0xFFFFFF; }
  // Sub-form size from the screen metrics and the small-screen flag.
  virtual int SubFormBreedte() { return 660; }
  virtual int SubFormHoogte() { return 426; }
  virtual bool KleinScherm() { return false; }
  virtual bool BestandOpen() { return false; }
  virtual void SluitBestand() {}
  // Keys of the screens that reach the main form.
  virtual void Opslaan() {}
  virtual void OpslaanAls() {}
  virtual void OpenDialoog() {}
  virtual void DrukSubFormAf() {}
  virtual void DrukSchermAf() {}
  virtual void ToonDebug(TVynForm* /*form*/) {}
  virtual void Rekenmachine(TVynSubForm& sf) { sf.Rekenmachine(); }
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

// The main form's navigation; null when there is none.
extern TPaginaNavigatie* ActieveNavigatie;

}  // namespace vyn
