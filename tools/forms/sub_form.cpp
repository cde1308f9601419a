/*
 * Runs a screen that is placed inside a host window. Its pages are either the notebook's page
 * names or one page named after the form, and they become level-2 table-of-contents records under
 * one level-1 header. Page, tab, sub-form, Escape and function-key navigation goes through the
 * ISubFormNavigatie from Navigatie(), and the screen falls back to itself when there is none. Page
 * changes are gated by VerlaatPagOk, which reads and moves the update status: Klaar becomes
 * MagVerlaten once input is committed and the page may be left, and ToonPaginaNr only proceeds
 * from MagVerlaten or Nieuw. InitInHost collects pages, builds the contents and reads the open
 * file, and StartSubForm then fills the tabs and shows the start page.
 */
#include "tools/forms/sub_form.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "tools/binding/binding_list.h"
#include "tools/binding/data_control.h"
#include "tools/binding/input_state.h"
#include "tools/forms/sub_form_navigation.h"
#include "tools/settings/error_report.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// Exact, case-sensitive match on the first occurrence, or -1; {"A","B","B"} searched for "B" gives
// 1.
int IndexVan(const std::vector<std::string>& lijst, const std::string& naam) {
  auto it = std::find(lijst.begin(), lijst.end(), naam);
  return it == lijst.end() ? -1 : static_cast<int>(it - lijst.begin());
}

// Strips only spaces at both ends, not tabs; "  Adres " gives "Adres", and an empty or all-space
// string gives an empty one.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

std::string FoutTekst(const std::exception& e) { return e.what(); }

}  // namespace

// ---------------------------------------------------------------- child form

void TVynChildForm::PlaatsInHost(void* host, int breedte, int hoogte) {
  HostControl = host;
  ZetGrenzen(host, breedte, hoogte);
}

// ---------------------------------------------------------------- sub-form

TVynSubForm::TVynSubForm(std::string formNaam) : FormNaam(std::move(formNaam)) {}

TVynSubForm::~TVynSubForm() = default;

// Underscores become spaces; this form of the name heads the contents and is what SubFormPositie
// is asked for.
std::string TVynSubForm::WeergaveNaam() const { return LaagstreepjeNaarSpatie(FormNaam); }

void TVynSubForm::Create() {
  // -1 marks that no page is shown yet; ToonPaginaNr sets the real page.
  HuidigePagina = -1;
  Notebook = nullptr;
  StartPagina = 0;
  TVynChildForm::Create();
}

void TVynSubForm::Koppelen() {
  // The main form is the current form: it passes on what reaches it.
  ISubFormNavigatie* nav = Navigatie();
  // Without navigation there is no current form at all; the bindings are emptied after it is set.
  InvoerStaat().HuidigForm = nav ? nav->HoofdFormKern() : nullptr;
  Bindingen().Leegmaken();
}

TVynForm* TVynSubForm::WijzigingsOntvanger() {
  // Value changes of the bound controls go to the main form, which runs the
  // cycle of the screen it shows (or of its active dialog).
  ISubFormNavigatie* nav = Navigatie();
  // Without navigation the screen receives its own value changes.
  return nav ? nav->HoofdFormKern() : this;
}

TDocument* TVynSubForm::BewerktDocument() {
  ISubFormNavigatie* nav = Navigatie();
  TVynForm* hoofd = nav ? nav->HoofdFormKern() : nullptr;
  // The main form's document when there is one, else the child form's own.
  return hoofd ? hoofd->BewerktDocument() : TVynChildForm::BewerktDocument();
}

void TVynSubForm::WerkWaarschuwingenBij() {
  ISubFormNavigatie* nav = Navigatie();
  if (!nav) {
    // Without navigation only this screen's own warnings are collected; nothing is reset or passed
    // to a contents list.
    VerzamelWaarschuwingen();
    return;
  }
  // The checks point at pages: every screen must have its records. While the
  // window is still being built they are made later and the checks run again then.
  if (!nav->MaaktUitgesteld()) nav->MaakAlleSubForms();
  // The navigation's warnings are reset before this screen collects and are handed to the contents
  // after, the whole run bracketed by VoorControle and NaControle.
  nav->ResetWaarschuwingen();
  nav->VoorControle();
  VerzamelWaarschuwingen();
  nav->WaarschuwingenNaarToc();
  nav->NaControle();
}

void TVynSubForm::WerkPaginaBij() {
  // Read-only shows colour 'R', otherwise the user's colour; without navigation only
  // NaPaginaBijwerken runs.
  if (ISubFormNavigatie* nav = Navigatie()) nav->ZetKleur(AlleenLezen ? 'R' : nav->GebruikersKleur());
  NaPaginaBijwerken();
}

void TVynSubForm::VerwerkUpdateStatus() {
  // MagVerlaten is handled here and never passed to the base; when the current page is not valid
  // the status stays MagVerlaten.
  if (UpdateStatus() == TUpdateStatus::MagVerlaten) {
    // A page change was allowed but the page is not shown yet.
    if (IsGeldigePagina(HuidigePagina)) {
      ZetUpdateStatus(TUpdateStatus::Herbouwen);
      HerbouwKoppelingen();
    }
    return;
  }
  TVynChildForm::VerwerkUpdateStatus();
}

void TVynSubForm::VerzamelPaginas() {
  // Notebook page names in notebook order; without a notebook one page holding the display name,
  // so "Klant_gegevens" gives "Klant gegevens".
  Paginas.clear();
  if (Notebook) {
    Paginas = Notebook->PaginaNamen();
  } else {
    Paginas.push_back(WeergaveNaam());
  }
}

void TVynSubForm::BouwTocRecords() {
  // Record 0 is the header with Pagina -1; each page with a non-blank trimmed name adds one
  // level-2 record whose Pagina is its index in Paginas, so pages {"A"," ","C"} give records for
  // pages 0 and 2.
  TocLijst.clear();
  TTocRec kop;
  kop.TocNiveau = 1;
  kop.Omschrijving = WeergaveNaam();
  kop.Pagina = -1;
  AddTocRec(TocLijst, kop);
  for (std::size_t i = 0; i < Paginas.size(); ++i) {
    const std::string naam = Trim(LaagstreepjeNaarSpatie(Paginas[i]));
    if (naam.empty()) continue;
    TTocRec rec;
    rec.TocNiveau = 2;
    rec.Omschrijving = naam;
    rec.Pagina = static_cast<std::int32_t>(i);
    // PaginaTeksten may be shorter than Paginas; a missing text is empty.
    rec.PaginaTekst = i < PaginaTeksten.size() ? PaginaTeksten[i] : std::string();
    AddTocRec(TocLijst, rec);
  }
}

void TVynSubForm::BouwSubToc() {
  BouwTocRecords();
  // When every page name is blank only the header exists and this throws; the checks run before
  // navigation is looked at.
  if (TocLijst.size() < 2) throw ETocFout("Subtoclist bevat niet minstens hoofdlevel + 1 sublevel");
  if (TocLijst[0]->TocNiveau != 1) throw ETocFout("Subtoclist: hoofdlevel moet niveau 1 zijn");
  if (TocLijst[1]->TocNiveau != 2) throw ETocFout("Subtoclist: Sublevel moet niveau 2 zijn");
  ISubFormNavigatie* nav = Navigatie();
  if (!nav) throw ETocFout("Naam niet gevonden in Subformlijst");
  // SubFormPositie only confirms the display name is registered; the records below are tagged with
  // RegistratieIndex through GeefSubFormIndex, which converts FormNaam the same way.
  SubFormIndex = nav->SubFormPositie(WeergaveNaam());
  if (SubFormIndex < 0) throw ETocFout("Naam niet gevonden in Subformlijst");
  // The records carry the registration index: that is what synchronisation and
  // GaNaarTocRec look the screen up by, also when screens were created out of order.
  const int regIndex = GeefSubFormIndex(nav, FormNaam);
  for (const auto& rec : TocLijst) nav->VoegTocRecToe(rec, regIndex);
}

void TVynSubForm::VulTabs() {
  ISubFormNavigatie* nav = Navigatie();
  ITabSet* ts = nav ? nav->GeefTabSet() : nullptr;
  if (!ts) return;
  std::vector<std::string> tabs;
  // A screen without a notebook has its one page, but no tabs.
  if (Notebook) {
    for (const auto& p : Paginas) {
      if (!p.empty() && p[0] != '_') tabs.push_back(p);
    }
  }
  ts->ZetTabs(tabs);
  ts->ZetZichtbaar(!tabs.empty());
  if (!tabs.empty()) ts->ZetTabIndex(0);
  ts->Herteken();
}

void TVynSubForm::SelecteerTabVanPagina() {
  ISubFormNavigatie* nav = Navigatie();
  ITabSet* ts = nav ? nav->GeefTabSet() : nullptr;
  if (!ts) return;
  bool gevonden = false;
  // Walks back from the current page (clamped to the last page) to the nearest page that has a
  // tab: pages {"Algemeen","_detail","Adres"} with page 1 current select tab 0. With HuidigePagina
  // -1 the loop never runs and the tab set is hidden.
  for (int p = std::min(HuidigePagina, static_cast<int>(Paginas.size()) - 1); p >= 0; --p) {
    const int tab = PaginaNaarTab(Paginas[p]);
    if (tab >= 0) {
      ts->ZetZichtbaar(true);
      ts->ZetTabIndex(tab);
      gevonden = true;
      break;
    }
  }
  if (!gevonden) ts->ZetZichtbaar(false);
  ts->Herteken();
}

void TVynSubForm::ZetAlleenLezen(bool aan) {
  // Only a real change reaches the controls and the colour, and the colour only when this is the
  // navigation's current sub-form.
  const bool anders = AlleenLezen != aan;
  AlleenLezen = aan;
  if (!anders) return;
  ZetControlsAlleenLezen(aan);
  ISubFormNavigatie* nav = Navigatie();
  if (nav && nav->GeefHuidigeSubForm() == this) nav->ZetKleur(aan ? 'R' : nav->GebruikersKleur());
}

void TVynSubForm::ToonPaginaNr(int pagina) {
  const TUpdateStatus status = UpdateStatus();
  // Any other status returns silently without showing anything.
  if (status != TUpdateStatus::MagVerlaten && status != TUpdateStatus::Nieuw) return;
  ISubFormNavigatie* nav = Navigatie();
  // ControlBetreden only follows a permitted page change on a screen with a tree, never the first
  // showing from Nieuw.
  const bool betreden = nav && nav->HeeftBoom() && status == TUpdateStatus::MagVerlaten;
  // While Opbouwen holds, a nested ToonPaginaNr, such as one set off by synchronising the
  // contents, returns at once.
  ZetUpdateStatus(TUpdateStatus::Opbouwen);
  HuidigePagina = pagina;
  try {
    if (nav) nav->SynchroniseerToc();
    ToonNotebookPagina();
  } catch (...) {
    // Bindings are rebuilt even when synchronising or showing throws, then the error goes on; tab
    // selection and ControlBetreden are skipped.
    HerbouwKoppelingen();
    throw;
  }
  HerbouwKoppelingen();
  SelecteerTabVanPagina();
  if (betreden) ControlBetreden();
}

void TVynSubForm::ToonNotebookPagina() {
  // Shows by page name, not position; an out-of-range page or a name the notebook lacks changes
  // nothing.
  if (!Notebook || HuidigePagina < 0 || HuidigePagina >= static_cast<int>(Paginas.size())) return;
  const int index = IndexVan(Notebook->PaginaNamen(), Paginas[HuidigePagina]);
  if (index >= 0) Notebook->ZetPaginaIndex(index);
}

void TVynSubForm::InitInHost(void* host) {
  AlleenLezen = false;
  ISubFormNavigatie* nav = Navigatie();
  // Scaling to 84/100 on a small screen is the window's part (ZetGrenzen knows the size).
  PlaatsInHost(host, nav ? nav->SubFormBreedte() : 660, nav ? nav->SubFormHoogte() : 426);
  VerzamelPaginas();
  // One empty text per page, in place before BouwSubToc reads them.
  PaginaTeksten.assign(Paginas.size(), std::string());
  ResetGegevens();
  VervangCodesInControls();
  BouwSubToc();
  // Data is read only when the navigation has a current file; an EOpenFout resets the data and
  // closes that file, and any other error propagates.
  if (const std::string bestand = nav ? nav->HuidigBestand() : std::string(); !bestand.empty()) {
    try {
      // A screen made later reads the open document too; the version of the
      // file the document holds is still the one read when it was opened.
      TBekendeVersie later;
      LeesData(bestand, later);
    } catch (const EOpenFout&) {
      ResetGegevens();
      nav->SluitBestand();
    }
  }
}

void TVynSubForm::StartSubForm(int pagina) {
  // Window, tabs, cleared hint, NaDialoog and colour come before the page; a page that is not
  // valid throws with its number.
  ToonVenster();
  VulTabs();
  ISubFormNavigatie* nav = Navigatie();
  if (nav && nav->GeefTabSet()) nav->GeefTabSet()->ZetHint({});
  NaDialoog();
  if (nav) ZetFormKleur(nav->SubFormKleur());
  if (!ToonPagina(*this, pagina)) {
    throw EOngeldigePagina("Kon SubForm niet starten.. geen geldige pagina (PagNr = " + std::to_string(pagina) +
                           ") gevonden");
  }
}

void TVynSubForm::Verlaatsubform() {
  NaKoppelen();
  VerbergVenster();
}

void TVynSubForm::VolgendePagina() {
  // A refused leave changes nothing; otherwise the first valid page after the current one, past
  // the last the next sub-form, and without one the status becomes Klaar.
  if (!VerlaatPagOk(this)) return;
  for (int p = HuidigePagina + 1; p < static_cast<int>(Paginas.size()); ++p) {
    if (ToonPagina(*this, p)) return;
  }
  ISubFormNavigatie* nav = Navigatie();
  if (nav && nav->HeeftVolgendeSubForm()) {
    nav->VolgendeSubForm();
  } else {
    ZetUpdateStatus(TUpdateStatus::Klaar);
  }
}

void TVynSubForm::VorigePagina() {
  if (!VerlaatPagOk(this)) return;
  // Mirror of VolgendePagina: the nearest valid earlier page, then the previous sub-form, else
  // Klaar.
  for (int p = HuidigePagina - 1; p >= 0; --p) {
    if (ToonPagina(*this, p)) return;
  }
  ISubFormNavigatie* nav = Navigatie();
  if (nav && nav->HeeftVorigeSubForm()) {
    nav->VorigeSubForm();
  } else {
    ZetUpdateStatus(TUpdateStatus::Klaar);
  }
}

void TVynSubForm::TabNaarPagina(int tab, std::string& naam) {
  // The name stays empty without a tab set or for an out-of-range tab, which makes
  // GaNaarPaginaNaam throw.
  naam.clear();
  ISubFormNavigatie* nav = Navigatie();
  if (!nav || !nav->GeefTabSet()) return;
  const auto tabs = nav->GeefTabSet()->Tabs();
  if (tab >= 0 && tab < static_cast<int>(tabs.size())) naam = tabs[tab];
}

int TVynSubForm::PaginaNaarTab(const std::string& naam) {
  ISubFormNavigatie* nav = Navigatie();
  if (!nav || !nav->GeefTabSet()) return -1;
  return IndexVan(nav->GeefTabSet()->Tabs(), naam);
}

void TVynSubForm::KiesSubTab() {
  // Only sets the leave direction when SubTab is non-zero.
  if (SubTab != 0) InvoerStaat().VerlaatRichting = vrVooruit;
}

// The nearest valid page's tab in the direction; past the last (or before the
// first) the next (or previous) sub form.
void TVynSubForm::StapNaarTab(bool vooruit) {
  if (!VerlaatPagOk(this)) return;
  ISubFormNavigatie* nav = Navigatie();
  if (!nav || !nav->GeefTabSet()) {
    ZetUpdateStatus(TUpdateStatus::Klaar);
    return;
  }
  const auto tabs = nav->GeefTabSet()->Tabs();
  const int aantal = static_cast<int>(tabs.size());
  const int stap = vooruit ? 1 : -1;
  // Forward from TabIndex -1 starts at tab 0; backward the start is clamped, so TabIndex 5 with 3
  // tabs starts at tab 2.
  int t = nav->GeefTabSet()->TabIndex() + stap;
  if (!vooruit) t = std::min(t, aantal - 1);
  for (; t >= 0 && t < aantal; t += stap) {
    // Tab names are looked up among the raw page names, so a tab whose page is not valid is
    // skipped.
    if (IsGeldigePagina(IndexVan(Paginas, tabs[t]))) {
      nav->GeefTabSet()->ZetTabIndex(t);
      GaNaarTabPagina(*this);
      return;
    }
  }
  // The sub-form step calls VerlaatPagOk again, which now finds MagVerlaten and allows it without
  // committing twice.
  if (vooruit) VolgendeSubForm();
  else VorigeSubForm();
}

void TVynSubForm::VorigeSubForm() { StapNaarSubForm(false); }

void TVynSubForm::VolgendeSubForm() { StapNaarSubForm(true); }

void TVynSubForm::StapNaarSubForm(bool volgende) {
  if (!VerlaatPagOk(this)) return;
  ISubFormNavigatie* nav = Navigatie();
  // Moves only when a neighbour exists in that direction.
  if (nav && (volgende ? nav->HeeftVolgendeSubForm() : nav->HeeftVorigeSubForm())) {
    volgende ? nav->VolgendeSubForm() : nav->VorigeSubForm();
  } else if (UpdateStatus() == TUpdateStatus::MagVerlaten) {
    // Nowhere to go: the allowed page change is not pending any more.
    ZetUpdateStatus(TUpdateStatus::Klaar);
  }
}

void TVynSubForm::ToetsEscape() {
  if (!VerlaatPagOk(this)) return;
  ISubFormNavigatie* nav = Navigatie();
  bool verder = false;
  if (nav) {
    // Walks the contents back from the current record to the first one with a lower level or a
    // header. A page record is gone to; a header directly above means the top of this screen, so
    // it refreshes and escapes further; a header higher up goes to the record below it. With
    // [header, p0, p1] and p1 current that is p0; with p0 current it escapes further.
    const int c = nav->GeefHuidigeTocIndex();
    const auto& inh = nav->GeefInhoudsopgave();
    if (c >= 0 && c < static_cast<int>(inh.size())) {
      const int niveau = inh[c]->TocNiveau;
      for (int i = c - 1; i >= 0; --i) {
        if (inh[i]->TocNiveau < niveau || inh[i]->Pagina == -1) {
          verder = true;
          if (inh[i]->Pagina != -1) {
            nav->GaNaarTocRec(inh[i]);
          } else if (i == c - 1) {
            VerversNaAfronden();
            EscOpHoogsteNiveau();
          } else {
            nav->GaNaarTocRec(inh[i + 1]);
          }
          break;
        }
      }
    }
  }
  // Without navigation, or with no enclosing record, Escape only refreshes.
  if (!verder) VerversNaAfronden();
}

void TVynSubForm::VerversNaAfronden() {
  // Only acts after a permitted leave that did not change the page.
  if (UpdateStatus() != TUpdateStatus::MagVerlaten) return;
  // The commit read a value back and recomputed, but left the refresh to a page change
  // that does not come: the screen is refreshed here, the focus staying where it is.
  ZetUpdateStatus(TUpdateStatus::Verversen);
  BijwerkCyclus();
}

bool TVynSubForm::ToetsNeer(int toets, Qt::KeyboardModifiers modifiers, bool herhaald) {
  // A modifier key pressed alone is never handled here.
  if (toets == Qt::Key_Shift || toets == Qt::Key_Control || toets == Qt::Key_Alt) return false;
  const std::function<void()> actie = ToetsActie(toets, modifiers);
  // A held key repeats its key-down: a screen key acts once; other keys (a letter in
  // an edit, an arrow in a grid) keep repeating in their control.
  if (herhaald) return static_cast<bool>(actie);
  // F1 to F12 commit the edit first, even those without an action here, such as F1 and F10.
  if (toets >= Qt::Key_F1 && toets <= Qt::Key_F12) RondEditAf();
  if (!actie) return false;
  actie();
  return true;
}

std::function<void()> TVynSubForm::ToetsActie(int toets, Qt::KeyboardModifiers modifiers) {
  // Other modifiers such as Keypad or Meta are masked out, so a keypad PageUp maps like PageUp.
  const auto mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  ISubFormNavigatie* nav = Navigatie();
  // With navigation null the wrapped action does nothing but is still non-empty, so the key still
  // counts as handled.
  const auto hoofd = [nav](void (ISubFormNavigatie::*f)()) -> std::function<void()> {
    return [nav, f] {
      if (nav) (nav->*f)();
    };
  };
  const auto eigen = [this](void (TVynSubForm::*f)()) -> std::function<void()> { return [this, f] { (this->*f)(); }; };
  if (mods == Qt::NoModifier) {
    switch (toets) {
      case Qt::Key_Escape: return eigen(&TVynSubForm::ToetsEscape);
      case Qt::Key_PageUp: return eigen(&TVynSubForm::VorigePagina);
      case Qt::Key_PageDown: return eigen(&TVynSubForm::VolgendePagina);
      case Qt::Key_F2: return eigen(&TVynSubForm::ToetsF2);
      case Qt::Key_F3: return eigen(&TVynSubForm::ToetsF3);
      case Qt::Key_F4: return eigen(&TVynSubForm::ToetsF4);
      case Qt::Key_F5:
        // The calculator goes through the navigation when there is one, else the screen's own.
        return [this, nav] {
          if (nav) nav->Rekenmachine(*this);
          else Rekenmachine();
        };
      case Qt::Key_F6: return eigen(&TVynSubForm::ToetsF6);
      case Qt::Key_F7: return eigen(&TVynSubForm::ToetsF7);
      case Qt::Key_F8: return eigen(&TVynSubForm::ToetsF8);
      case Qt::Key_F9: return eigen(&TVynSubForm::ToetsF9);
      case Qt::Key_F11: return eigen(&TVynSubForm::ToetsF11);
      case Qt::Key_F12: return hoofd(&ISubFormNavigatie::OpslaanAls);
      default: return {};  // F1: help comes from the form's help handling
    }
  }
  if (mods == Qt::ShiftModifier) {
    if (toets == Qt::Key_F5) return eigen(&TVynSubForm::ToetsShiftF5);
    if (toets == Qt::Key_F12) return hoofd(&ISubFormNavigatie::Opslaan);
    return {};
  }
  if (mods == Qt::ControlModifier) {
    switch (toets) {
      case Qt::Key_Tab: return [this] { StapNaarTab(true); };
      case Qt::Key_PageUp: return [this] { StapNaarTab(false); };
      case Qt::Key_PageDown: return [this] { StapNaarTab(true); };
      case Qt::Key_F12: return hoofd(&ISubFormNavigatie::OpenDialoog);
      default: return {};
    }
  }
  if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
    switch (toets) {
      case Qt::Key_Tab:
      // Qt reports Shift+Tab as Key_Backtab, so both step back a tab.
      case Qt::Key_Backtab: return [this] { StapNaarTab(false); };
      case Qt::Key_F5:
        return [this, nav] {
          if (nav) nav->ToonDebug(this);
        };
      case Qt::Key_F12: return hoofd(&ISubFormNavigatie::DrukSubFormAf);
      default: return {};
    }
  }
  if (mods == Qt::AltModifier) {
    switch (toets) {
      case Qt::Key_PageUp: return eigen(&TVynSubForm::VorigeSubForm);
      case Qt::Key_PageDown: return eigen(&TVynSubForm::VolgendeSubForm);
      case Qt::Key_Left: return hoofd(&ISubFormNavigatie::Terug);
      case Qt::Key_Right: return hoofd(&ISubFormNavigatie::Vooruit);
      case Qt::Key_F12: return hoofd(&ISubFormNavigatie::DrukSchermAf);
      default: return {};
    }
  }
  return {};
}

// ---------------------------------------------------------------- unit routines

bool VerlaatPagOk(TVynSubForm* form) {
  // No form means leaving is allowed.
  if (!form) return true;
  using S = TUpdateStatus;
  switch (form->UpdateStatus()) {
    case S::Klaar: {
      // Klaar: a commit plus permission moves to MagVerlaten and puts an active grid on cell 0,0;
      // otherwise the screen refreshes, the contents resync and leaving is refused.
      if (form->RondInvoerAf() && form->MagPaginaVerlaten()) {
        form->ZetUpdateStatus(TUpdateStatus::MagVerlaten);
        if (IFormVenster* v = form->Venster()) {
          if (auto* grid = dynamic_cast<IKolomGridControl*>(v->ActiefControl())) grid->GaNaarCel(0, 0);
        }
        return true;
      }
      form->ZetUpdateStatus(TUpdateStatus::Verversen);
      form->BijwerkCyclus();
      if (ISubFormNavigatie* nav = form->Navigatie()) nav->SynchroniseerToc();
      return false;
    }
    case S::Afronden:
    case S::Verversen:
    case S::Wijziging:
      // These leave with Klaar, not MagVerlaten, so a later ToonPaginaNr returns without showing.
      form->ZetUpdateStatus(S::Klaar);
      return true;
    case S::MagVerlaten:
    case S::Opbouwen:
    case S::Herbouwen:
    case S::Nieuw:
      return true;
  }
  // Reached only for a status value outside the listed cases.
  return true;
}

int GeldigePagina(TVynSubForm& sf, int pagina) {
  try {
    const int n = static_cast<int>(sf.Paginas.size());
    auto eerste = [&]() {
      for (int i = 0; i < n; ++i) {
        if (sf.IsGeldigePagina(i)) return i;
      }
      return -1;
    };
    // -1 asks for the first valid page, MaxPagina for the last, -2 for the current one when valid;
    // any other page is kept when valid, else the first valid page. The result is -1 when none is
    // valid or a std::exception is thrown.
    if (pagina == -1) return eerste();
    if (pagina == MaxPagina) {
      for (int i = n - 1; i >= 0; --i) {
        if (sf.IsGeldigePagina(i)) return i;
      }
      return -1;
    }
    if (pagina == -2) return sf.IsGeldigePagina(sf.HuidigePagina) ? sf.HuidigePagina : eerste();
    return sf.IsGeldigePagina(pagina) ? pagina : eerste();
  } catch (const std::exception& e) {
    ToonFout("Fout in GeldigePagina: \r\n" + FoutTekst(e));
    return -1;
  }
}

bool ToonPagina(TVynSubForm& sf, int pagina) {
  // True means the page was valid, not that it was shown: ToonPaginaNr returns early outside
  // MagVerlaten and Nieuw.
  if (!sf.IsGeldigePagina(pagina)) return false;
  sf.ToonPaginaNr(pagina);
  return true;
}

void GaNaarPaginaNaam(TVynSubForm& sf, const std::string& naam) {
  const int index = IndexVan(sf.Paginas, naam);
  // An unknown name or a page that is not valid throws.
  if (index == -1 || !ToonPagina(sf, index)) throw EOngeldigePagina("Kon niet naar " + naam + " toe");
}

void GaNaarTabPagina(TVynSubForm& sf) {
  ISubFormNavigatie* nav = sf.Navigatie();
  std::string naam;
  sf.TabNaarPagina(nav && nav->GeefTabSet() ? nav->GeefTabSet()->TabIndex() : -1, naam);
  GaNaarPaginaNaam(sf, naam);
}

bool MagTabWisselen(TVynSubForm* form) {
  ISubFormNavigatie* nav = form ? form->Navigatie() : nullptr;
  // Without a tab set the tab may not change; a status other than Klaar allows it without
  // checking.
  if (!nav || !nav->GeefTabSet() || !form) return false;
  if (form->UpdateStatus() != TUpdateStatus::Klaar) return true;
  if (VerlaatPagOk(form)) return true;
  // A refused leave has put the status to Verversen; it is set back to Klaar.
  form->ZetUpdateStatus(TUpdateStatus::Klaar);
  return false;
}

void GeefHuidigePaginaNaam(TVynSubForm& sf, std::string& naam) {
  // Empty when no page is current.
  naam = sf.HuidigePagina >= 0 && sf.HuidigePagina < static_cast<int>(sf.Paginas.size()) ? sf.Paginas[sf.HuidigePagina]
                                                                                         : std::string();
}

int GeefAantalPaginas(TVynSubForm& sf) { return static_cast<int>(sf.Paginas.size()); }

int GeefSubFormIndex(const ISubFormNavigatie* navigatie, const std::string& componentNaam) {
  // -1 without navigation; the name is converted as WeergaveNaam does.
  return navigatie ? navigatie->RegistratieIndex(LaagstreepjeNaarSpatie(componentNaam)) : -1;
}

}  // namespace vyn
