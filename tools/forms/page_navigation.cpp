/*
 * Keeps the main form's screens and moves between them. Screens are registered with a factory and
 * a host, made on demand or in a posted chain, and owned as raw pointers in SubForms until
 * VernietigSubForms. GaNaarSubForm is the single path for showing a screen. The table of contents,
 * the back/forward lists and the tree selection all lead back into it through GaNaarTocRec.
 * HuidigeSubForm is shared state that almost every method reads, and the empty virtual hooks let
 * the main form supply cursor, layout and dialog handling.
 */
#include "tools/forms/page_navigation.h"

#include <algorithm>
#include <exception>

#include "tools/settings/error_report.h"
#include "tools/text/strings.h"

namespace vyn {

// Here, where the navigation is a whole type.
ISubFormNavigatie* TVynSubForm::Navigatie() const { return navigatie_; }

namespace {

std::string Tekst(const std::exception& e) { return e.what(); }

// An empty string also counts as blank, because find_first_not_of then returns npos.
bool IsBlanco(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// The wait cursor for the length of a scope, back to default on every path.
class TWachtCursor {
 public:
  explicit TWachtCursor(TPaginaNavigatie& nav) : nav_(nav) { nav_.ZetWachtCursor(true); }
  ~TWachtCursor() { nav_.ZetWachtCursor(false); }

 private:
  TPaginaNavigatie& nav_;
};

}  // namespace

TPaginaNavigatie::TPaginaNavigatie() = default;

TPaginaNavigatie::~TPaginaNavigatie() { VernietigSubForms(); }

// HuidigeSubForm is cleared first so nothing points at a screen while it is being destroyed.
// Screens are taken from the back, so the last one made goes first, and each is removed from
// SubForms before Destroy runs.
void TPaginaNavigatie::VernietigSubForms() {
  HuidigeSubForm = nullptr;
  while (!SubForms.empty()) {
    TVynSubForm* sf = SubForms.back().second;
    SubForms.pop_back();
    sf->Destroy();
    delete sf;
  }
}

// ---------------------------------------------------------------- registry

void TPaginaNavigatie::MaakSubFormsTot(std::size_t aantal) {
  // The bound is capped at the registry size, so MaakAlleSubForms and oversized counts stop at the
  // last registration.
  for (std::size_t i = 0; i < std::min(aantal, SubFormRegistratie.size()); ++i) {
    const std::string naam = SubFormRegistratie[i].first;
    // Screens that already exist are skipped, so repeated calls only make the missing ones.
    if (GeefSubForm(naam)) continue;
    try {
      CreateSubForm(naam);
    } catch (const std::exception& e) {
      ToonFout("CreateSubForm " + naam + ": " + Tekst(e));
    }
  }
}

void TPaginaNavigatie::MaakAlleSubForms() { MaakSubFormsTot(SubFormRegistratie.size()); }

void TPaginaNavigatie::MaakEersteSubForm() { MaakSubFormsTot(1); }

void TPaginaNavigatie::RegistreerSubForm(const std::string& naam,
                                         std::function<std::unique_ptr<TVynSubForm>()> klasse, void* host) {
  auto rec = std::make_unique<TsfParamRec>();
  rec->Klasse = std::move(klasse);
  rec->HostControl = host;
  // The key keeps spaces where the given name has underscores; CreateSubForm turns them back for
  // FormNaam. Example: "Mijn_scherm" is stored as "Mijn scherm".
  SubFormRegistratie.emplace_back(LaagstreepjeNaarSpatie(naam), std::move(rec));
}

int TPaginaNavigatie::RegistratieIndex(const std::string& naam) const {
  for (std::size_t i = 0; i < SubFormRegistratie.size(); ++i) {
    if (SubFormRegistratie[i].first == naam) return static_cast<int>(i);
  }
  return -1;
}

int TPaginaNavigatie::SubFormPositie(const std::string& naam) const {
  // With two of one name, the later one.
  int positie = -1;
  for (std::size_t i = 0; i < SubForms.size(); ++i) {
    if (SubForms[i].first == naam) positie = static_cast<int>(i);
  }
  return positie;
}

TVynSubForm* TPaginaNavigatie::GeefSubForm(const std::string& naam) const {
  for (const auto& [n, sf] : SubForms) {
    if (n == naam) return sf;
  }
  return nullptr;
}

int TPaginaNavigatie::CreateSubForm(const std::string& naam) {
  LogTijd("TVynHoofdForm.CreateSubForm: " + naam);
  // The cursor object switches the wait cursor back off on return and when an exception leaves
  // this method.
  TWachtCursor cursor(*this);
  const int reg = RegistratieIndex(naam);
  // An unregistered name throws before anything is made, so SubForms is left unchanged.
  if (reg < 0) throw EVynFouten("Subform " + naam + " is niet geregistreerd");
  const TsfParamRec& param = *SubFormRegistratie[reg].second;
  std::unique_ptr<TVynSubForm> nieuw = param.Klasse();
  nieuw->FormNaam = SpatieNaarLaagstreepje(naam);
  // The screen works in this navigation's window: it finds the navigation
  // here and shares the main form's input state.
  nieuw->ZetNavigatie(this);
  if (TVynForm* kern = HoofdFormKern()) nieuw->DeelInvoerStaat(*kern);
  nieuw->Create();
  // From here the navigation owns the screen through the raw pointer in SubForms.
  // VernietigSubForms deletes it.
  TVynSubForm* sf = nieuw.release();
  SubForms.emplace_back(naam, sf);
  // The returned index is a position in SubForms, which GaNaarSubForm uses directly.
  const int index = static_cast<int>(SubForms.size()) - 1;
  sf->InitInHost(param.HostControl);
  PasOpmaakToe(*sf);
  return index;
}

bool TPaginaNavigatie::GaNaarSubForm(const std::string& naam, const std::string& paginaNaam, int paginaIndex) {
  bool resultaat = false;
  try {
    // If the current screen refuses to be left, nothing changes and false is returned.
    if (HuidigeSubForm && !VerlaatPagOk(HuidigeSubForm)) return false;
    TVynSubForm* sf = GeefSubForm(naam);
    if (!sf) {
      // Those registered before it first: the tree keeps the registration order.
      MaakSubFormsTot(static_cast<std::size_t>(std::max(0, RegistratieIndex(naam))));
      // When the name is not registered, RegistratieIndex gives -1, so nothing extra is made and
      // CreateSubForm throws into the outer catch below.
      sf = SubForms[CreateSubForm(naam)].second;
    }
    int pagina;
    int start;
    // With a page name, the name picks the page and paginaIndex becomes the start page. Without
    // one, paginaIndex is the page and the screen keeps its own start page. Example: "Adres" at
    // position 2 of Paginas gives pagina 2.
    if (!paginaNaam.empty()) {
      auto it = std::find(sf->Paginas.begin(), sf->Paginas.end(), paginaNaam);
      pagina = it == sf->Paginas.end() ? -1 : static_cast<int>(it - sf->Paginas.begin());
      start = paginaIndex;
    } else {
      pagina = paginaIndex;
      start = sf->GeefStartPagina();
    }
    pagina = GeldigePagina(*sf, pagina);
    if (pagina < 0) {
      // The current screen is not left, so a MagVerlaten status it was given is turned back to
      // Klaar.
      if (HuidigeSubForm && HuidigeSubForm->UpdateStatus() == TUpdateStatus::MagVerlaten) HuidigeSubForm->ZetUpdateStatus(TUpdateStatus::Klaar);
      return false;
    }
    // Each leave step has its own catch, so a failure in one is reported and the switch still goes
    // on.
    if (HuidigeSubForm && HuidigeSubForm != sf) {
      try {
        HuidigeSubForm->Verlaatsubform();
      } catch (const std::exception& e) {
        ToonFout("Verlaatsubform: " + Tekst(e));
      }
      try {
        Calchoofdform();
      } catch (const std::exception& e) {
        ToonFout("Calchoofdform: " + Tekst(e));
      }
    }
    // The screen becomes current before its own VerlaatPagOk check, so it stays current even when
    // that check refuses the start.
    HuidigeSubForm = sf;
    try {
      if (VerlaatPagOk(sf)) {
        sf->ZetStartPagina(start);
        try {
          sf->StartSubForm(pagina);
        } catch (const std::exception& e) {
          ToonFout("StartSubForm: " + Tekst(e));
        }
        resultaat = true;
        if (ModaleDialoogActief()) {
          try {
            SluitModaleDialoog();
            VerwerkBerichten();
          } catch (const std::exception& e) {
            ToonFout("Application.ProcessMessages: " + Tekst(e));
          }
        }
      }
    } catch (const std::exception& e) {
      ToonFout("VerlaatPagOk: " + Tekst(e));
    }
  } catch (const std::exception& e) {
    // The user chooses between OK and Abort. Only OK tries the fallback to the first screen.
    const int knop = ErrorMessage("Fout bij aktiveren subform:\r\r" + Tekst(e), TMsgDlgType::mtError, mbOK | mbAbort, 0, 0);
    // A failing first screen would otherwise fall back onto itself without end.
    if (knop == mrOk && !terugvalBezig_) {
      terugvalBezig_ = true;
      try {
        GaNaarEersteSubForm();
      } catch (...) {
      }
      // The fallback's own failures are swallowed by catch(...), so the flag is always reset.
      terugvalBezig_ = false;
    }
    return false;
  }
  return resultaat;
}

void TPaginaNavigatie::GaNaarEersteSubForm() {
  // The page index -1 leaves the choice of page to GeldigePagina.
  if (!SubFormRegistratie.empty()) GaNaarSubForm(SubFormRegistratie.front().first, {}, -1);
}

namespace {
int Positie(const TPaginaNavigatie& nav) {
  // FormNaam has underscores, so it is turned back to the spaced registry key. Without a current
  // screen the result is -1.
  return nav.HuidigeSubForm ? nav.RegistratieIndex(LaagstreepjeNaarSpatie(nav.HuidigeSubForm->FormNaam)) : -1;
}
}  // namespace

void TPaginaNavigatie::VolgendeSubForm() {
  if (SubFormRegistratie.empty()) return;
  const int p = Positie(*this) + 1;
  // The index wraps at the end. With three registrations and the current one at 2, p is 3 and the
  // target is 0. Without a current screen, p is 0, so the first one is chosen.
  const int doel = p < static_cast<int>(SubFormRegistratie.size()) ? p : 0;
  GaNaarSubForm(SubFormRegistratie[doel].first, {}, -1);
}

void TPaginaNavigatie::VorigeSubForm() {
  if (SubFormRegistratie.empty()) return;
  const int p = Positie(*this) - 1;
  // The index wraps at the start. From position 0, or with no current screen (p is -2), the target
  // is the last registration, opened with page index MaxPagina.
  const int doel = p >= 0 ? p : static_cast<int>(SubFormRegistratie.size()) - 1;
  GaNaarSubForm(SubFormRegistratie[doel].first, {}, MaxPagina);
}

bool TPaginaNavigatie::HeeftVolgendeSubForm() {
  // Unlike VolgendeSubForm, these checks do not wrap.
  return Positie(*this) + 1 < static_cast<int>(SubFormRegistratie.size());
}

bool TPaginaNavigatie::HeeftVorigeSubForm() { return Positie(*this) > 0; }

// The host comes from the current screen first, then from the first registration, then from the
// first made screen.
void* TPaginaNavigatie::GeefHostControl() {
  if (HuidigeSubForm) return HuidigeSubForm->HostControl;
  if (!SubFormRegistratie.empty()) return SubFormRegistratie.front().second->HostControl;
  if (!SubForms.empty()) return SubForms.front().second->HostControl;
  return nullptr;  // the main form itself
}

void TPaginaNavigatie::MaakSubFormsBericht(int index) {
  if (index < 0) return;
  // An index past the end closes the chain. The current screen's warnings are updated only when
  // this chain made at least one screen.
  if (index >= static_cast<int>(SubFormRegistratie.size())) {
    if (keten_ && HuidigeSubForm) HuidigeSubForm->WerkWaarschuwingenBij();
    keten_ = false;
    return;
  }
  const std::string& naam = SubFormRegistratie[index].first;
  if (!GeefSubForm(naam)) {
    CreateSubForm(naam);
    keten_ = true;
  }
  // Each step makes at most one screen, then posts the next index, so the event loop runs between
  // screens.
  PostMaakSubForms(index + 1);
}

// ---------------------------------------------------------------- history

void TPaginaNavigatie::NaarTerugLijst(const TTocRecRef& rec) {
  // The newest entry is at the front. A repeat of the front entry is dropped, and the list keeps
  // at most MaxTerug (25) entries.
  if (!TerugLijst.empty() && TerugLijst.front() == rec) return;
  TerugLijst.insert(TerugLijst.begin(), rec);
  if (TerugLijst.size() > MaxTerug) TerugLijst.resize(MaxTerug);
}

void TPaginaNavigatie::Terug() {
  // The front entry is the current place, so going back needs at least two entries. The current
  // one moves to the forward list.
  if (TerugLijst.size() < 2) return;
  VooruitLijst.insert(VooruitLijst.begin(), TerugLijst.front());
  if (VooruitLijst.size() > MaxVooruit) VooruitLijst.resize(MaxVooruit);
  TerugLijst.erase(TerugLijst.begin());
  GaNaarTocRec(TerugLijst.front());
}

void TPaginaNavigatie::Vooruit() {
  if (VooruitLijst.empty()) return;
  TTocRecRef rec = VooruitLijst.front();
  VooruitLijst.erase(VooruitLijst.begin());
  GaNaarTocRec(rec);
}

void TPaginaNavigatie::LeegHistorie() {
  TerugLijst.clear();
  VooruitLijst.clear();
}

// ---------------------------------------------------------------- table of contents

void TPaginaNavigatie::VoegTocRecToe(const TTocRecRef& rec, int subFormIndex) {
  rec->SubFormNr = subFormIndex;
  const int n = rec->TocNiveau;
  // Only levels 1 to 5 get a tree node and a path. Records with other levels are still appended
  // but keep their previous Pad.
  if (n >= 1 && n <= 5) {
    BoomPadPerNiveau[n] = "\\" + rec->Omschrijving;
    TVynTreeNode* knoop = nullptr;
    if (Boom) {
      // The parent is the most recent node of the level above, so records must arrive in tree
      // order. Without a tree, knoop stays null and only the paths are kept.
      knoop = n == 1 ? Boom->Items().AddNode(nullptr, rec->Omschrijving)
                     : Boom->Items().AddChild(BoomKnoopPerNiveau[n - 1], rec->Omschrijving);
    }
    std::string pad;
    // The path joins levels 1..n only, so deeper levels left from earlier records do not leak in.
    // Example: level 1 "Algemeen" and level 2 "Adres" give "\Algemeen\Adres".
    for (int i = 1; i <= n; ++i) pad += BoomPadPerNiveau[i];
    rec->Pad = pad;
    BoomKnoopPerNiveau[n] = knoop;
    if (knoop) MarkeerTocKnoop(knoop);
    // A record with a negative page is a heading without a target, so its path is cleared and its
    // node cannot be found by path.
    if (rec->Pagina < 0) {
      rec->Pad.clear();
      if (knoop) knoop->Text2.clear();
    } else if (knoop) {
      knoop->Text2 = rec->Pad;
    }
    if (knoop) knoop->Text3 = rec->Hint;
  }
  Inhoudsopgave.push_back(rec);
}

void TPaginaNavigatie::MarkeerTocKnoop(TVynTreeNode*& knoop) {
  if (Boom && knoop) Boom->ZetAltijdZichtbaar(knoop);
}

void TPaginaNavigatie::BouwBoom() {
  // Resetting to -1 forces the next SynchroniseerToc to search instead of taking the fast path.
  HuidigeTocIndex = -1;
  HuidigeTocGewijzigd();
}

void TPaginaNavigatie::SynchroniseerToc() {
  if (Inhoudsopgave.empty() || !HuidigeSubForm) return;
  const int sf = GeefSubFormIndex(this, HuidigeSubForm->FormNaam);
  const int pagina = HuidigeSubForm->HuidigePagina;
  const int tab = HuidigeSubForm->SubTab;
  // A record matches only on the same registration index, page and sub-tab together.
  auto past = [&](const TTocRec& r) { return r.SubFormNr == sf && r.Pagina == pagina && r.SubTab == tab; };
  if (HuidigeTocIndex >= 0 && HuidigeTocIndex < static_cast<int>(Inhoudsopgave.size()) &&
      past(*Inhoudsopgave[HuidigeTocIndex])) {
    return;
  }
  for (std::size_t i = 0; i < Inhoudsopgave.size(); ++i) {
    if (!past(*Inhoudsopgave[i])) continue;
    HuidigeTocIndex = static_cast<int>(i);
    HuidigeTocGewijzigd();
    const TTocRecRef& rec = Inhoudsopgave[i];
    if (Boom) {
      TVynTreeNode* gekozen = Boom->Geselecteerd();
      // The tree node is selected only when the selected node's path differs, so an already
      // correct selection is not set again.
      if (!gekozen || gekozen->Text2 != rec->Pad) {
        if (TVynTreeNode* knoop = Boom->Items().FindPath(rec->Pad)) Boom->Selecteer(knoop);
      }
    }
    NaarTerugLijst(rec);
    return;
  }
}

bool TPaginaNavigatie::GaNaarTocRec(const TTocRecRef& rec) {
  // A null record or a registration index out of range fails without changing screens.
  if (!rec || rec->SubFormNr < 0 || rec->SubFormNr >= static_cast<int>(SubFormRegistratie.size())) return false;
  if (!GaNaarSubForm(SubFormRegistratie[rec->SubFormNr].first, {}, rec->Pagina)) return false;
  if (HuidigeSubForm) {
    // A sub-tab of 1 or more is chosen on the new screen; anything lower resets SubTab to 0.
    if (rec->SubTab >= 1) {
      HuidigeSubForm->SubTab = rec->SubTab;
      HuidigeSubForm->KiesSubTab();
    } else {
      HuidigeSubForm->SubTab = 0;
    }
  }
  return true;
}

void TPaginaNavigatie::GaNaarTocTekst(const std::string& tekst) {
  if (IsBlanco(tekst)) return;
  // Every page has its record only once every screen exists.
  MaakAlleSubForms();
  // Paths are searched first over all records, then search texts, so any path match wins over an
  // earlier search-text match.
  for (const auto& rec : Inhoudsopgave) {
    if (rec->Pad.find(tekst) != std::string::npos) {
      GaNaarTocRec(rec);
      return;
    }
  }
  for (const auto& rec : Inhoudsopgave) {
    if (rec->ZoekTekst.find(tekst) != std::string::npos) {
      GaNaarTocRec(rec);
      return;
    }
  }
}

bool TPaginaNavigatie::GaNaarTocNaam(const std::string& tekst) {
  if (!VerlaatPagOk(HuidigeSubForm)) return false;
  // An empty text leaves the page as it is and still succeeds. A single backslash means the root,
  // which is the first screen.
  if (tekst.empty()) return true;
  if (tekst == "\\") {
    GaNaarEersteSubForm();
    return true;
  }
  MaakAlleSubForms();
  for (const auto& rec : Inhoudsopgave) {
    if (rec->Pad.find(tekst) == std::string::npos) continue;
    if (!GaNaarTocRec(rec)) return false;
    // The result is true only when HuidigeTocIndex ends up on this record. Only the first path
    // match is tried.
    return HuidigeTocIndex >= 0 && HuidigeTocIndex < static_cast<int>(Inhoudsopgave.size()) &&
           Inhoudsopgave[HuidigeTocIndex] == rec;
  }
  if (HuidigeSubForm && HuidigeSubForm->UpdateStatus() == TUpdateStatus::MagVerlaten) HuidigeSubForm->ZetUpdateStatus(TUpdateStatus::Klaar);
  return false;
}

void TPaginaNavigatie::ZetBoomGrootte(int breedte) {
  // The guard flag stops nested calls from layout callbacks. A negative width counts as 0, which
  // hides the tree, and the tree is then given width 1.
  if (!Boom || breedte == BoomWijdte || boomGrootteBezig_) return;
  boomGrootteBezig_ = true;
  try {
    BoomWijdte = breedte > 0 ? breedte : 0;
    // In the normal state the window takes the tree's change; a window wider
    // than the screen is cut to the screen and the tree gives way. The tree
    // is sized before the window, so the window's minimum already fits it.
    const bool normaal = VensterNormaal();
    // With the default hooks (800, 150, 1024), a tree width of 300 gives a window of 950. A width
    // of 500 would give 1150, so the window becomes 1024 and the tree becomes 374.
    int formBreedte = BoomWijdte + MinimaleBreedte() - StandaardBoomBreedte();
    if (normaal && BoomWijdte > 0 && formBreedte > SchermBreedte()) {
      formBreedte = SchermBreedte();
      BoomWijdte = SchermBreedte() - MinimaleBreedte() + StandaardBoomBreedte();
    }
    Boom->ZetZichtbaar(BoomWijdte > 0);
    Boom->ZetBreedte(BoomWijdte > 0 ? BoomWijdte : 1);
    LijnTabSetUit();
    HerLayout();
    if (normaal) ZetFormBreedte(formBreedte);
  } catch (...) {
    boomGrootteBezig_ = false;
    throw;
  }
  boomGrootteBezig_ = false;
}

// ---------------------------------------------------------------- page warnings

void TPaginaNavigatie::ResetWaarschuwingen() {
  Waarschuwingen.Leegmaken();
  for (const auto& rec : Inhoudsopgave) {
    // Both severity categories are cleared on every record.
    rec->Ernst0 = 0;
    rec->Ernst1 = 0;
  }
}

void TPaginaNavigatie::WaarschuwingenNaarToc() {
  for (int i = 0; i < Waarschuwingen.Count(); ++i) {
    const auto& w = Waarschuwingen.GetWaarschuwing(i);
    // PaginaIndex indexes the table of contents. Warnings outside it are skipped, and per record
    // each category keeps its highest severity.
    if (w.PaginaIndex < 0 || w.PaginaIndex >= static_cast<int>(Inhoudsopgave.size())) continue;
    TTocRec& rec = *Inhoudsopgave[w.PaginaIndex];
    std::int32_t& ernst = w.Categorie == 1 ? rec.Ernst1 : rec.Ernst0;
    ernst = std::max(ernst, w.Ernst);
  }
  if (!HuidigeSubForm) return;
  const int sf = GeefSubFormIndex(this, HuidigeSubForm->FormNaam);
  for (const auto& rec : Inhoudsopgave) {
    // Records of the current screen whose page is not valid now get Ernst0 10, regardless of their
    // warnings.
    if (rec->SubFormNr == sf && !HuidigeSubForm->IsGeldigePagina(rec->Pagina)) rec->Ernst0 = 10;
  }
}

}  // namespace vyn
