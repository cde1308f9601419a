/*
 * Implements the form core without widgets: a process-wide help service with its list of help-file
 * sources, the report of a data change, and the update cycle of TVynForm and TVynBasisForm. A
 * change arrives as VM_WAARDEGEWIJZIGD through MeldGegevensWijziging. Wijziging runs
 * VerwerkWijziging one at a time and reposts the messages that came in meanwhile, and
 * VerwerkUpdateStatus decides from the update status whether a full BijwerkCyclus runs. The cycle
 * pushes values to the controls and posts VM_ZETFOCUS and VM_CYCLUSKLAAR, so ZetFocus and NaUpdate
 * run after the current message. Create must follow construction, and Destroy must precede
 * deletion.
 */
#include "tools/controls/base_form.h"

#include <QUrl>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tools/files/files.h"

#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/settings/message_box.h"

namespace vyn {

namespace {

// The help file's source of every main window that is open, the last made
// last; one that closes takes only its own away.
struct THelpBron {
  THelpBestandBron bron;
  // The main window that installed the source; only its address is compared.
  void* wie;
};
std::vector<THelpBron>& HelpBronnen() {
  // A function-local static, so the list exists before any main form registers, whatever the order
  // of static initialisation.
  static std::vector<THelpBron> bronnen;
  return bronnen;
}

// An address inside a help file: file + "::/" + page.
void SplitsHelpAdres(const std::string& adres, std::string& bestand, std::string& pagina) {
  // Without "::/" the whole address is the file and the page is empty; otherwise the three
  // separator characters are skipped, so "a.chm::/x.htm" gives "a.chm" and "x.htm".
  const auto scheiding = adres.find("::/");
  bestand = adres.substr(0, scheiding);
  pagina = scheiding == std::string::npos ? std::string() : adres.substr(scheiding + 3);
}

class TBureaubladHelp : public IHelpDienst {
 public:
  std::string HelpBestand() override {
    const auto& bronnen = HelpBronnen();
    // The newest registered source is asked, with its owner passed back; no source gives an empty
    // name, which Toon reports as no help.
    return bronnen.empty() ? std::string() : bronnen.back().bron(bronnen.back().wie);
  }
  void ToonAdres(const std::string& adres) override {
    std::string bestand, pagina;
    SplitsHelpAdres(adres, bestand, pagina);
    Toon(bestand, pagina);
  }
  // A keyword is a page name: the keyword "index" opens the page "index.htm" of the current help
  // file.
  void ZoekTrefwoord(const std::string& trefwoord) override { Toon(HelpBestand(), trefwoord + ".htm"); }
  // The context number is not used: the help file opens at its start.
  void ToonContext(int) override { Toon(HelpBestand(), {}); }

 private:
  // The page's address in the form that viewers of compiled help know
  // ("ms-its:file::/page"); a desktop without such a viewer gets the file.
  static void Toon(const std::string& bestand, const std::string& pagina) {
    if (bestand.empty()) {
      ToonMelding("Geen help beschikbaar", TMsgDlgType::mtInformation, mbOK);
      return;
    }
    const QString pad = cp::naarQString(bestand);
    auto opener = StandaardProgramma();
    bool open = false;
    // The ms-its address is tried only with a page and a default program; the part after '#'
    // becomes the URL fragment, so "p.htm#a" gives the path "file::/p.htm" and the fragment "a".
    if (opener && !pagina.empty()) {
      QUrl adres;
      adres.setScheme(QStringLiteral("ms-its"));
      adres.setPath(pad + QStringLiteral("::/") + cp::naarQString(pagina.substr(0, pagina.find('#'))));
      if (pagina.find('#') != std::string::npos) adres.setFragment(cp::naarQString(pagina.substr(pagina.find('#') + 1)));
      open = opener->open(adres);
    }
    // Falls back to opening the file itself when the page address failed or there was no page.
    if (!open && opener) open = opener->open(QUrl::fromLocalFile(pad));
    // Reached when there is no default program or when neither open succeeded.
    if (!open)
      ToonMelding("Het helpbestand " + bestand + " kan niet worden geopend: er is geen programma ingesteld dat het toont.",
                  TMsgDlgType::mtInformation, mbOK);
  }
};

std::shared_ptr<IHelpDienst> MaakBureaubladHelp() { return std::make_shared<TBureaubladHelp>(); }

}  // namespace

TDienstPlaats<IHelpDienst>& HelpDienst() {
  // The slot is built once, on the first call, with the desktop help as its factory.
  static TDienstPlaats<IHelpDienst> plaats(&MaakBureaubladHelp);
  return plaats;
}

void ZetHelpBestandBron(THelpBestandBron bron, void* wie) {
  auto& bronnen = HelpBronnen();
  // A window has at most one source: its old one is removed first, so a null bron only removes.
  std::erase_if(bronnen, [wie](const THelpBron& b) { return b.wie == wie; });
  if (bron) bronnen.push_back({bron, wie});
}

void MeldGegevensWijziging(TDocument* document, TVynForm& form, Integer nummer) {
  // The document is marked even when reporting is off, so a change made while a grid reads back a
  // pasted block still counts for saving.
  if (document) document->Wijziging();
  if (!form.InvoerStaat().WijzigingMelden) return;
  // Checked only when the message will be sent. The number travels in the high 16 bits of lParam,
  // so number 3 gives lParam 0x30000.
  if (nummer < 0 || nummer > MaxKoppelNummer) throw std::out_of_range("Koppelnummer buiten bereik: " + std::to_string(nummer));
  TBericht bericht{VM_WAARDEGEWIJZIGD, 0, static_cast<std::intptr_t>(nummer) << 16, 0};
  form.Bericht(bericht);
}

// --- TVynForm ---

TVynForm::~TVynForm() {
  // Also a form made current by another route (a dialog's Koppelen) must not
  // stay named after it is gone.
  if (invoer_->HuidigForm == this) invoer_->HuidigForm = nullptr;
}

void TVynForm::Create() {
  bezig_ = false;
  getoond_ = false;
  StartParameter = nullptr;
  // InitFormVlaggen runs before the registration check, so a derived form can turn registration
  // off before it would become current.
  InitFormVlaggen();
  if (registreerAlsHuidig_) invoer_->HuidigForm = this;
}

void TVynForm::Destroy() {
  // The current form is cleared only if it is this one; another form made current since then
  // stays.
  if (invoer_->HuidigForm == this) invoer_->HuidigForm = nullptr;
}

void TVynForm::Bericht(TBericht& bericht) {
  // Only the change message is handled at this level; every other message is ignored.
  if (bericht.Msg == VM_WAARDEGEWIJZIGD) Wijziging();
}

void TVynForm::Wijziging() {
  if (bezig_) {
    // Handled after the current work, once per arrival; posting it at once
    // would loop through a modal dialog shown from the cycle.
    ++gemist_;
    return;
  }
  bezig_ = true;
  // The guard clears bezig_ and reposts the missed changes even when VerwerkWijziging throws. For
  // example, two arrivals during a round post two VM_WAARDEGEWIJZIGD messages, and each later runs
  // its own round.
  struct Einde {
    TVynForm& f;
    ~Einde() {
      f.bezig_ = false;
      const int n = f.gemist_;
      f.gemist_ = 0;
      for (int i = 0; i < n; ++i) {
        // Posted with lParam 0, so the binding number of the missed change is not carried on;
        // without a window the missed changes are dropped.
        if (f.venster_) f.venster_->PostBericht(TBericht{VM_WAARDEGEWIJZIGD, 0, 0, 0});
      }
    }
  } einde{*this};
  VerwerkWijziging();
}

void TVynForm::DoShow() {
  // Runs once per form: later shows skip initialiseer and the broadcast.
  if (getoond_) return;
  initialiseer(StartParameter);
  ZendBericht(VM_EERSTETOON);
  // Set only after the broadcast, so a throw in initialiseer or in the broadcast lets the next
  // show try again.
  getoond_ = true;
}

bool TVynForm::CloseQuery(bool magSluiten) {
  // The platform's answer is returned unchanged; the controls' replies to the broadcast are not
  // read.
  if (magSluiten && getoond_) ZendBericht(VM_MAGSLUITEN);
  return magSluiten;
}

void TVynForm::Activate() {
  // Activation makes the form current again only when it registers as current.
  if (registreerAlsHuidig_) invoer_->HuidigForm = this;
}

void TVynForm::ZendBericht(std::uint32_t msg) {
  TBericht b{msg, 0, 0, 0};
  // Without a window the broadcast is dropped; the controls' answers are not returned.
  if (venster_) venster_->ZendBerichtNaarControls(b);
}

// --- TVynBasisForm ---

void TVynBasisForm::Create() {
  // The binding list learns its owner before anything is bound, so values read back into it are
  // told to this form.
  bindingen_.ZetEigenaar(this);
  focusOpen_ = false;
  updateStatus_ = TUpdateStatus::Nieuw;
  focusDoel_.Wis();
  focusDummy_ = false;
  opgeschort_ = false;
  // The base Create runs after the cycle state is reset, and NaCreate runs after it. Only a form
  // that registers as current is built at once, with its bindings made and a first cycle run.
  TVynForm::Create();
  NaCreate();
  if (RegistreerAlsHuidig()) Opbouwen();
}

void TVynBasisForm::Destroy() {
  // VoorDestroy runs while the derived form is still whole, before the base drops its current-form
  // registration.
  VoorDestroy();
  TVynForm::Destroy();
}

void TVynBasisForm::Bericht(TBericht& bericht) {
  switch (bericht.Msg) {
    // VM_ZETFOCUS and VM_CYCLUSKLAAR are the messages the cycle posts to the form itself;
    // everything else falls through to TVynForm.
    case VM_ZETFOCUS:
      ZetFocus();
      break;
    case VM_CYCLUSKLAAR:
      NaUpdate();
      break;
    default:
      TVynForm::Bericht(bericht);
      break;
  }
}

void TVynBasisForm::WaardeGewijzigd(const TKoppelWijziging& wijziging) {
  // A form whose WijzigingsOntvanger gives nullptr reports nothing, and its document is not marked
  // either.
  if (TVynForm* ontvanger = WijzigingsOntvanger())
    MeldGegevensWijziging(BewerktDocument(), *ontvanger, wijziging.Nummer);
}

void TVynBasisForm::InvoerBegonnen() {
  if (TDocument* document = BewerktDocument()) document->InvoerBegonnen();
}

void TVynBasisForm::InvoerAfgerond() {
  if (TDocument* document = BewerktDocument()) document->InvoerAfgerond();
}

void TVynBasisForm::VerwerkWijziging() {
  // A form that does not register as current never runs a cycle on a change.
  if (RegistreerAlsHuidig()) VerwerkUpdateStatus();
}

void TVynBasisForm::VerwerkUpdateStatus() {
  using S = TUpdateStatus;
  switch (updateStatus_) {
    // At rest or just committed: the change runs a change cycle now.
    case S::Klaar:
    case S::MagVerlaten:
      updateStatus_ = S::Wijziging;
      BijwerkCyclus();
      break;
    case S::Afronden:
      // A change while the pending edit is committed: recompute now, refresh later.
      VoorBijwerken();
      break;
    // Nothing happens: the form has not been built yet.
    case S::Nieuw:
      break;
    case S::Verversen:
    case S::Opbouwen:
    case S::Herbouwen:
    case S::Wijziging:
      // A cycle is already under way.
      updateStatus_ = S::Klaar;
      break;
  }
}

void TVynBasisForm::Opbouwen() {
  // The Opbouwen status makes BepaalTeFocussenControl clear the focus target, so the first bound
  // control takes the focus.
  updateStatus_ = TUpdateStatus::Opbouwen;
  HerbouwKoppelingen();
}

void TVynBasisForm::HerOpbouwen(bool eerste) {
  // A first build sends the focus to the first control; a later one is a change cycle, which
  // leaves the focus alone and posts no focus request.
  updateStatus_ = eerste ? TUpdateStatus::Opbouwen : TUpdateStatus::Wijziging;
  HerbouwKoppelingen();
}

void TVynBasisForm::HerbouwKoppelingen() {
  // The cycle runs even when binding fails, so the controls show their values and the status ends
  // at Klaar; the exception is then passed on.
  try {
    Koppelen();
    // The list numbers its controls before the window is told to follow that order.
    bindingen_.ZetTabVolgorde();
    if (venster_) venster_->BouwTabVolgorde();
    NaKoppelen();
  } catch (...) {
    BijwerkCyclus();
    throw;
  }
  BijwerkCyclus();
}

void TVynBasisForm::Koppelen() {
  InvoerStaat().HuidigForm = this;
  // Whatever was bound before is dropped, so each building starts from an empty list.
  bindingen_.Leegmaken();
}

void TVynBasisForm::BijwerkCyclus() {
  // The reference topic is cleared first, even when suspended, so no page's topic outlives its
  // cycle.
  InvoerStaat().NaslagOnderwerp.clear();
  // A suspended form skips the whole cycle but still returns to Klaar, posting neither the focus
  // request nor the done message.
  if (opgeschort_) {
    updateStatus_ = TUpdateStatus::Klaar;
    return;
  }
  try {
    // Runs first, while updateStatus_ still tells why the cycle runs.
    BepaalTeFocussenControl();
    VoorBijwerken();
    BepaalHelpKeyword();
    BepaalNaslagOnderwerp();
    WerkWaarschuwingenBij();
    WerkPaginaBij();
    UpdateControls();
    NaUpdateControls();
    NaBijwerken();
    if (TDocument* document = BewerktDocument()) document->CyclusKlaar();
    // Only a cycle that is not for a change moves the focus; focusOpen_ lets the posted
    // VM_ZETFOCUS act once.
    if (updateStatus_ != TUpdateStatus::Wijziging) {
      focusOpen_ = true;
      if (venster_) venster_->PostBericht(TBericht{VM_ZETFOCUS, 0, 0, 0});
    }
  } catch (...) {
    // A throw still leaves the form at rest, so the next change can start a cycle.
    updateStatus_ = TUpdateStatus::Klaar;
    throw;
  }
  updateStatus_ = TUpdateStatus::Klaar;
  // Posted, so NaUpdate runs after the current message and not inside the cycle; a throw skips
  // this post.
  if (venster_) venster_->PostBericht(TBericht{VM_CYCLUSKLAAR, 0, 0, 0});
}

void TVynBasisForm::BepaalTeFocussenControl() {
  using S = TUpdateStatus;
  switch (updateStatus_) {
    // Refresh and change cycles keep the current target.
    case S::Verversen:
    case S::Wijziging:
      break;
    // For a page change, the control that holds the focus now is kept as the target.
    case S::Herbouwen:
      ZetFocusDoel(venster_ ? venster_->ActiefControl() : nullptr);
      break;
    case S::Opbouwen:
    case S::Nieuw:
      ZetFocusDoel(nullptr);
      break;
    // These states never start a cycle, so the state is reported and the target cleared.
    case S::Klaar:
    case S::Afronden:
    case S::MagVerlaten:
      DebugMelding("Foute wisselstatus in BepaalTeFocussenControl: " +
                   std::to_string(static_cast<int>(updateStatus_)));
      ZetFocusDoel(nullptr);
      break;
  }
}

void TVynBasisForm::UpdateControls() {
  // Only the statuses Verversen through Wijziging (3 to 6) are expected; others are reported, but
  // the values are still pushed.
  if (updateStatus_ < TUpdateStatus::Verversen || updateStatus_ > TUpdateStatus::Wijziging) {
    DebugMelding("Verkeerde UpdateStatus in UpdateControls:" + std::to_string(static_cast<int>(updateStatus_)));
  }
  bindingen_.ToonAlleWaarden();
}

bool TVynBasisForm::RondInvoerAf() {
  // Afronden during the commit makes a change from the read-back only recompute, in
  // VerwerkUpdateStatus.
  updateStatus_ = TUpdateStatus::Afronden;
  try {
    RondEditAf();
  } catch (...) {
    updateStatus_ = TUpdateStatus::Klaar;
    throw;
  }
  // The read-back flag decides the result: a refused cell clears it, which leaves the status at
  // Klaar.
  const bool gelukt = InvoerStaat().WaardeTeruggelezen;
  updateStatus_ = gelukt ? TUpdateStatus::MagVerlaten : TUpdateStatus::Klaar;
  // Committed: nothing is being typed any more, also where the typing ended
  // without a read-back (a dialog cancelled while its cell was edited).
  if (gelukt) InvoerAfgerond();
  return gelukt;
}

void TVynBasisForm::RondEditAf() {
  IDataControl* actief = venster_ ? venster_->ActiefControl() : nullptr;
  if (!actief) return;
  // Only grids and memos hold an edit of their own to commit; other controls are left alone.
  if (actief->AlsGrid() || actief->ControlSoort() == TControlSoort::csMemo) actief->RondEditAf();
}

void TVynBasisForm::ZetFocus() {
  // Acts once per posted request: a suspended form, a form with no request open or a form without
  // a window does nothing.
  if (opgeschort_ || !focusOpen_ || !venster_) return;
  IDataControl* doel = focusDummy_ ? nullptr : focusDoel_.Get();
  IDataControl* kan = nullptr;
  // A target that is missing, gone or unable to take the focus is replaced by the first bound
  // control; if there is none, the dummy takes the focus.
  if (!doel || !KanFocusKrijgen(doel, kan)) {
    doel = bindingen_.EersteFocusControl();
    ZetFocusDoel(doel);
    focusDummy_ = doel == nullptr;
  }
  venster_->ZetDummyEnabled(focusDummy_);
  if (!focusDummy_) {
    // A grid target's cursor goes to cell (0, 0) before the grid gets the focus.
    if (IKolomGridControl* grid = doel->AlsGrid()) grid->GaNaarCel(0, 0);
  }
  // The focus is given only when the window can give it; focusOpen_ is cleared either way, so the
  // request is spent.
  if (venster_->KanFocusGeven()) {
    if (focusDummy_) {
      venster_->FocusOpDummy();
    } else if (KanFocusKrijgen(doel, kan)) {
      doel->ZetFocus();
    }
  }
  focusOpen_ = false;
}

bool TVynBasisForm::DummyKrijgtFocus() {
  // The focus is passed on only when Gebruikt() is above 1 and there is a window.
  if (bindingen_.Gebruikt() <= 1 || !venster_) return false;
  IDataControl* doel =
      InvoerStaat().VerlaatRichting == vrTerug ? bindingen_.LaatsteFocusControl() : bindingen_.EersteFocusControl();
  IDataControl* kan = nullptr;
  if (!doel || !venster_->KanFocusGeven() || !KanFocusKrijgen(doel, kan)) return false;
  doel->ZetFocus();
  return true;
}

// Code 'A' gives "###A".
void TVynBasisForm::GeefCodeTekst(char code, std::string& tekst) { tekst = std::string("###") + code; }

void TVynBasisForm::ToonHelp() {
  auto help = HelpDienst().Huidig();
  if (!help) return;
  const std::string onderwerp = InvoerStaat().HelpOnderwerp;
  // A topic with '#' names a page and an anchor, and a topic without '#' is a keyword; with no
  // topic, the help button's context is used.
  if (!onderwerp.empty()) {
    if (onderwerp.find('#') != std::string::npos) {
      ToonHtmlHelp(onderwerp);
    } else {
      help->ZoekTrefwoord(onderwerp);
    }
    return;
  }
  int context = 0;
  // Context 0 means there is no help button, so nothing is shown.
  if (ZoekHelpContext(context)) help->ToonContext(context);
}

bool TVynBasisForm::ZoekHelpContext(int& context) {
  context = venster_ ? venster_->HelpKnopContext() : 0;
  return context != 0;
}

void TVynBasisForm::ToonHtmlHelp(const std::string& trefwoord) {
  auto help = HelpDienst().Huidig();
  if (!help) return;
  const auto hekje = trefwoord.find('#');
  const std::string onderwerp = trefwoord.substr(0, hekje);
  const std::string anker = hekje == std::string::npos ? std::string() : trefwoord.substr(hekje + 1);
  // For example, "uitleg#punt" with the file f.chm gives "f.chm::/uitleg.htm#punt"; without '#'
  // the anchor is empty and the address ends in ".htm#".
  help->ToonAdres(help->HelpBestand() + "::/" + onderwerp + ".htm#" + anker);
}

void TVynBasisForm::ToetsShiftF5() { DebugMelding("U heeft Shift+F5 ingedrukt !!!"); }

void TVynBasisForm::Rekenmachine() {
  // Without a window nothing opens.
  if (venster_) venster_->OpenRekenMachine();
}

}  // namespace vyn
