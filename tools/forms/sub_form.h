#pragma once
// The page forms: TVynChildForm lives inside the main form's page area and is
// never the current form; TVynSubForm is a data-entry screen with named pages
// (tabs, table-of-contents records), the page-change protocol on UpdateStatus
// and the screen keys. Qt-free: the notebook and the window are reached through
// small interfaces, the main form's navigation through ISubFormNavigatie; the
// navigation that makes a screen gives it itself.
#include <cstdint>
#include <functional>
#include <string>

#include "tools/core/outcome.h"
#include <vector>

#include <QtCore/qnamespace.h>

#include "tools/controls/base_form.h"
#include "tools/core/errors.h"
#include "tools/files/file_stamp.h"
#include "tools/forms/table_of_contents.h"

namespace vyn {

class ISubFormNavigatie;
class TPaginaNavigatie;

// A page cannot be shown.
class EOngeldigePagina : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};
// The first read of a screen's data failed; the screen is cleared and the file closed.
class EOpenFout : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

// The notebook of a screen (TVynNb in the window): named pages, one in front.
class INotebook {
 public:
  virtual ~INotebook() = default;
  virtual std::vector<std::string> PaginaNamen() const = 0;
  virtual void ZetPaginaIndex(int index) = 0;
};

class TVynChildForm : public TVynBasisForm {
 public:
  void* HostControl = nullptr;
  // Bounds at the host's left and top with this size; stores the host.
  void PlaatsInHost(void* host, int breedte, int hoogte);

 protected:
  void InitFormVlaggen() override { ZetRegistreerAlsHuidig(false); }
  // The window places itself (setParent, geometry); nothing without a window.
  virtual void ZetGrenzen(void* /*host*/, int /*breedte*/, int /*hoogte*/) {}
};

class TVynSubForm : public TVynChildForm {
 public:
  // FormNaam: the component name (blanks of the registered name as '_').
  explicit TVynSubForm(std::string formNaam = {});
  ~TVynSubForm() override;

  std::string FormNaam;
  std::vector<std::string> Paginas;
  std::vector<std::string> PaginaTeksten;
  int HuidigePagina = -1;
  INotebook* Notebook = nullptr;
  TTocList TocLijst;
  int SubFormIndex = -1;
  bool AlleenLezen = false;
  int StartPagina = 0;
  int SubTab = 0;

  // The page navigation of the main form the screen works in: the one that
  // made it (CreateSubForm); nullptr for a screen made on its own.
  TPaginaNavigatie* HoofdForm() const { return navigatie_; }
  ISubFormNavigatie* Navigatie() const;
  void ZetNavigatie(TPaginaNavigatie* navigatie) { navigatie_ = navigatie; }
  // The display name: the form name with '_' as blanks.
  std::string WeergaveNaam() const;

  // --- Overrides of the base forms ---
  void Create() override;
  void Koppelen() override;
  TVynForm* WijzigingsOntvanger() override;
  // The main form's document.
  TDocument* BewerktDocument() override;
  void WerkWaarschuwingenBij() override;
  void WerkPaginaBij() override;
  void VerwerkUpdateStatus() override;
  void ToetsEscape() override;

  // --- New slots ---
  virtual void VerzamelPaginas();
  virtual void BouwSubToc();
  virtual void VulTabs();
  virtual void ZetAlleenLezen(bool aan);
  virtual bool IsAlleenLezen() const { return AlleenLezen; }
  virtual void ToonPaginaNr(int pagina);
  virtual bool MagPaginaVerlaten() { return true; }
  virtual bool IsGeldigePagina(int pagina) { return pagina >= 0 && pagina < static_cast<int>(Paginas.size()); }
  virtual void ToonNotebookPagina();
  virtual int GeefStartPagina() { return StartPagina; }
  virtual void ZetStartPagina(int waarde) { StartPagina = waarde; }
  virtual void VerzamelWaarschuwingen() {}
  virtual void DoApplicationActivate() {}
  virtual void DoApplicationDeactivate() { RondEditAf(); }
  virtual void NaPaginaBijwerken() {}
  virtual void InitInHost(void* host);
  virtual void NaDialoog() {}
  virtual void DrukFormAf() {}
  // Reads the screen's data from the open document `bestand` (path without
  // extension). A screen that reads the document's file records in `versie`
  // what it read.
  virtual void LeesData(const std::string& /*bestand*/, TBekendeVersie& /*versie*/) {}
  // Writes the screen's data to the open document `bestand`, or says why it
  // could not. A screen that writes the document's file writes it at `plek`,
  // the file reached once for this save (never by its name again), and
  // records in `versie` what it wrote.
  virtual TUitkomst SchrijfData(const std::string& /*bestand*/, const platform::TPlek& /*plek*/,
                                TBekendeVersie& /*versie*/) {
    return {};
  }
  virtual void StartSubForm(int pagina);
  virtual void Verlaatsubform();
  virtual void VolgendePagina();
  virtual void VorigePagina();
  virtual void TabNaarPagina(int tab, std::string& naam);
  virtual int PaginaNaarTab(const std::string& naam);
  virtual void BouwTocRecords();
  virtual void KiesSubTab();
  virtual void ControlBetreden() {}
  virtual std::int32_t CalcLabelTerugroep(void* /*label*/, std::uint16_t, std::uint8_t) { return 0; }
  virtual void ToetsF2() {}
  virtual void ToetsF3() {}
  virtual void ToetsF4() {}
  virtual void ToetsF6() {}
  virtual void ToetsF7() {}
  virtual void ToetsF8() {}
  virtual void ToetsF9() {}
  virtual void ToetsF11() {}
  // Ctrl+(Shift+)Tab, Ctrl+PgUp/PgDn: the next or previous page tab.
  void StapNaarTab(bool vooruit);
  virtual void VorigeSubForm();
  virtual void VolgendeSubForm();
  virtual void EscOpHoogsteNiveau() {}
  // After a commit that read a value back (status 2) where no page change follows: the cycle.
  void VerversNaAfronden();

  // The form's key preview. True: the key is used up (the focused widget
  // does not see it). An auto-repeated key-down does nothing at all.
  bool ToetsNeer(int toets, Qt::KeyboardModifiers modifiers, bool herhaald);
  // What a key does on a screen; empty: nothing (the key goes on).
  std::function<void()> ToetsActie(int toets, Qt::KeyboardModifiers modifiers);

  // The window's part (the Qt shell fills these).
  virtual void ToonVenster() {}
  virtual void VerbergVenster() {}
  virtual void ZetFormKleur(std::uint32_t /*kleur*/) {}
  // Year codes in the captions.
  virtual void VervangCodesInControls() {}
  // Switches all data controls of the form.
  virtual void ZetControlsAlleenLezen(bool /*aan*/) {}

 private:
  // Previous or next screen, if the page may be left.
  void StapNaarSubForm(bool volgende);
  void SelecteerTabVanPagina();
  TPaginaNavigatie* navigatie_ = nullptr;
};

// Unit routines of the page forms.
bool VerlaatPagOk(TVynSubForm* form);
int GeldigePagina(TVynSubForm& sf, int pagina);
bool ToonPagina(TVynSubForm& sf, int pagina);
void GaNaarPaginaNaam(TVynSubForm& sf, const std::string& naam);
void GaNaarTabPagina(TVynSubForm& sf);
bool MagTabWisselen(TVynSubForm* form);
void GeefHuidigePaginaNaam(TVynSubForm& sf, std::string& naam);
int GeefAantalPaginas(TVynSubForm& sf);
// The registration index of the screen of that component name in the navigation; -1: none.
int GeefSubFormIndex(const ISubFormNavigatie* navigatie, const std::string& componentNaam);

}  // namespace vyn
