#pragma once
// What a screen needs of the main form's page navigation: the tab set, the
// table of contents, stepping between screens and the main form's keys. The
// navigation implements it; the screens know no more of it than this.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tools/forms/table_of_contents.h"

namespace vyn {

class TVynForm;
class TVynSubForm;

// A page index past every page: the screen's last page.
inline constexpr int MaxPagina = std::numeric_limits<std::int32_t>::max();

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

class ISubFormNavigatie {
 public:
  virtual ~ISubFormNavigatie() = default;

  // --- Screens ---
  virtual TVynSubForm* GeefHuidigeSubForm() const = 0;
  // Index of the created screen with this display name; -1: none.
  virtual int SubFormPositie(const std::string& naam) const = 0;
  virtual int RegistratieIndex(const std::string& naam) const = 0;
  // Screens not made yet wait until the window is built.
  virtual bool MaaktUitgesteld() const = 0;
  virtual void MaakAlleSubForms() = 0;
  virtual bool HeeftVolgendeSubForm() = 0;
  virtual bool HeeftVorigeSubForm() = 0;
  virtual void VolgendeSubForm() = 0;
  virtual void VorigeSubForm() = 0;
  virtual void Terug() = 0;
  virtual void Vooruit() = 0;

  // --- Tabs, tree and table of contents ---
  virtual ITabSet* GeefTabSet() const = 0;
  virtual bool HeeftBoom() const = 0;
  virtual const TTocList& GeefInhoudsopgave() const = 0;
  virtual int GeefHuidigeTocIndex() const = 0;
  virtual void VoegTocRecToe(const TTocRecRef& rec, int subFormIndex) = 0;
  virtual void SynchroniseerToc() = 0;
  virtual bool GaNaarTocRec(const TTocRecRef& rec) = 0;

  // --- Page warnings ---
  virtual void ResetWaarschuwingen() = 0;
  virtual void VoorControle() = 0;
  virtual void WaarschuwingenNaarToc() = 0;
  virtual void NaControle() = 0;

  // --- The main form ---
  virtual TVynForm* HoofdFormKern() = 0;
  virtual void ZetKleur(char letter) = 0;
  virtual char GebruikersKleur() = 0;
  virtual std::uint32_t SubFormKleur() = 0;
  virtual int SubFormBreedte() = 0;
  virtual int SubFormHoogte() = 0;
  // The main form's open document: its path without extension; '' = none.
  virtual std::string HuidigBestand() = 0;
  virtual void SluitBestand() = 0;
  virtual void Opslaan() = 0;
  virtual void OpslaanAls() = 0;
  virtual void OpenDialoog() = 0;
  virtual void DrukSubFormAf() = 0;
  virtual void DrukSchermAf() = 0;
  virtual void ToonDebug(TVynForm* form) = 0;
  virtual void Rekenmachine(TVynSubForm& sf) = 0;

 protected:
  ISubFormNavigatie() = default;
  ISubFormNavigatie(const ISubFormNavigatie&) = default;
  ISubFormNavigatie& operator=(const ISubFormNavigatie&) = default;
};

}  // namespace vyn
