#pragma once
// The base forms without widgets: the current form, the start parameter, the
// broadcasts at the first show and at closing (TVynForm), and the update cycle
// with its focus decisions (TVynBasisForm). What a form needs of its window
// (the post queue, the focus, the walk over its controls, help) comes through
// IFormVenster, so the order of events is tested without a display; the Qt
// shells in form_shell.h join a core to a QWidget, QDialog or QMainWindow.
//
// C++ runs no override from a constructor, so creating a form is two steps:
// construct, then Create() (MaakForm does both); destroying likewise: Destroy(),
// then delete (the shells do both).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "tools/binding/binding_list.h"
#include "tools/binding/data_control.h"
#include "tools/files/document.h"
#include "tools/binding/input_state.h"
#include "tools/binding/messages.h"
#include "tools/core/service_slot.h"
#include "tools/core/weak_ref.h"
#include "tools/text/numbers.h"

namespace vyn {

class TVynForm;

// A change of a document's data: marks `document` (none: data of no
// document) changed since the save and since the cycle, then sends
// VM_WAARDEGEWIJZIGD with the binding's number to the form that runs the
// update cycle (unless its window's input has that switched off). Raises
// std::out_of_range for a number outside 0..65535.
void MeldGegevensWijziging(TDocument* document, TVynForm& form, Integer nummer);

// Where a form is in its update cycle; decides what a change does and where
// the focus goes when a cycle ends.
enum class TUpdateStatus : std::uint8_t {
  Klaar = 0,        // at rest: a change runs a cycle
  Afronden = 1,     // the pending edit is being committed: a change recomputes only
  MagVerlaten = 2,  // committed and allowed to leave the page: a page change is pending
  Verversen = 3,    // a refresh that leaves the focus where it is
  Opbouwen = 4,     // built anew: the focus goes to the first control
  Herbouwen = 5,    // rebuilt for a page change: the focus goes to the active control
  Wijziging = 6,    // the cycle for a change: the focus stays
  Nieuw = 7,        // not built yet: a change waits for the building
};

// The help viewer. The default hands a topic to the desktop's viewer of the
// help file; without a help file it says "Geen help beschikbaar". Tests
// install their own.
class IHelpDienst {
 public:
  virtual ~IHelpDienst() = default;
  // The application's help file; empty when none is installed. Looked up when
  // help is asked for (the lookup may ask the user where it is).
  virtual std::string HelpBestand() = 0;
  // Opens a page inside the help file: file + "::/" + topic + ".htm#" + anchor.
  virtual void ToonAdres(const std::string& adres) = 0;
  virtual void ZoekTrefwoord(const std::string& trefwoord) = 0;
  virtual void ToonContext(int context) = 0;
};
TDienstPlaats<IHelpDienst>& HelpDienst();
// Where the default help service gets the help file: each main form installs
// its lookup while it exists, the last one made is asked; nullptr takes only
// `wie`'s own away.
using THelpBestandBron = std::string (*)(void* wie);
void ZetHelpBestandBron(THelpBestandBron bron, void* wie);

// What the form core needs of its window.
class IFormVenster {
 public:
  virtual ~IFormVenster() = default;
  // Queues a message to the form, handled after the current one.
  virtual void PostBericht(const TBericht& bericht) = 0;
  // The data control that holds the focus (a grid while its editor has it, a
  // radio group while one of its buttons has it), or nullptr.
  virtual IDataControl* ActiefControl() = 0;
  // The form is visible and enabled: it may give the focus.
  virtual bool KanFocusGeven() = 0;
  // The focus sink button.
  virtual void ZetDummyEnabled(bool aan) = 0;
  virtual void FocusOpDummy() = 0;
  // Passes the message to every control of the form in child order, into
  // containers but not into other forms, until a control answers non-zero.
  virtual void ZendBerichtNaarControls(TBericht& bericht) = 0;
  // The help context of the form's first help button (TVynBitBtn gsHelp); 0: none.
  virtual int HelpKnopContext() = 0;
  // Opens the calculator for the form (target: the active grid).
  virtual void OpenRekenMachine() {}
  // The binding list gave its controls their tab numbers: the window follows them.
  virtual void BouwTabVolgorde() {}
};

class TVynForm : public TZwakVerwijsbaar, public IBerichtOntvanger, public IInvoerVenster {
 public:
  TVynForm() = default;
  TVynForm(const TVynForm&) = delete;
  TVynForm& operator=(const TVynForm&) = delete;
  // A form that is still the current one stops being it.
  virtual ~TVynForm();

  // The second step of construction: flags, registration as current form.
  virtual void Create();
  // The first step of destruction, while overrides still run.
  virtual void Destroy();

  void ZetVenster(IFormVenster* venster) { venster_ = venster; }
  IFormVenster* Venster() const { return venster_; }
  // The document whose data the form's bound controls edit: their changes
  // mark it. None by default; the main form has its own, its screens and the
  // dialogs that edit its return use that one, and a dialog that edits data
  // of its own has a document of its own.
  virtual TDocument* BewerktDocument() { return nullptr; }

  // The input state of the form's window. A form has its own until it is
  // given another's: a page form its main form's, a dialog its opener's.
  TInvoerStaat& InvoerStaat() override { return *invoer_; }
  void DeelInvoerStaat(const TVynForm& ander) { invoer_ = ander.invoer_; }

  bool Bezig() const { return bezig_; }
  bool Getoond() const { return getoond_; }
  void* StartParameter = nullptr;
  bool RegistreerAlsHuidig() const { return registreerAlsHuidig_; }

  // A message sent or posted to the form.
  void Bericht(TBericht& bericht) override;
  // The first show: initialiseer and VM_EERSTETOON once.
  virtual void DoShow();
  // Closing: the platform's answer in, VM_MAGSLUITEN when it allows and the form was shown.
  virtual bool CloseQuery(bool magSluiten);
  virtual void Activate();
  // A message of that id with parameters 0 to every control.
  void ZendBericht(std::uint32_t msg);

 protected:
  virtual void InitFormVlaggen() { registreerAlsHuidig_ = true; }
  virtual void initialiseer(void* /*aStructure*/) {}
  virtual void VerwerkWijziging() = 0;
  void ZetRegistreerAlsHuidig(bool aan) { registreerAlsHuidig_ = aan; }

  IFormVenster* venster_ = nullptr;

 private:
  void Wijziging();

  bool bezig_ = false;
  bool getoond_ = false;
  bool registreerAlsHuidig_ = false;
  int gemist_ = 0;  // change messages that arrived while busy
  // Shared: a dialog may outlive the main window's form part while Qt tears the window down.
  std::shared_ptr<TInvoerStaat> invoer_ = std::make_shared<TInvoerStaat>();
};

class TVynBasisForm : public TVynForm, public IKoppelEigenaar {
 public:
  void Create() override;
  void Destroy() override;

  // The form's own binding list: its controls are bound in it, its cycle
  // pushes it, and what is read back into it is told to the form.
  TVarList& Bindingen() { return bindingen_; }
  const TVarList& Bindingen() const { return bindingen_; }
  // A value the user changed in one of the form's controls. By default a
  // change of the form's document for the form's own cycle
  // (MeldGegevensWijziging to WijzigingsOntvanger()); a form whose data has an
  // owner that announces its changes tells that owner instead.
  void WaardeGewijzigd(const TKoppelWijziging& wijziging) override;
  // A value being typed in one of the form's controls is a change of the
  // form's document until it is read back.
  void InvoerBegonnen() override;
  void InvoerAfgerond() override;
  // The form whose cycle runs for a change in this one: itself by default.
  virtual TVynForm* WijzigingsOntvanger() { return this; }

  TUpdateStatus UpdateStatus() const { return updateStatus_; }
  void ZetUpdateStatus(TUpdateStatus status) { updateStatus_ = status; }
  bool Opgeschort() const { return opgeschort_; }
  void ZetOpgeschort(bool aan) { opgeschort_ = aan; }
  bool FocusOpen() const { return focusOpen_; }
  // The control the focus goes to after the cycle; nullptr: the first bound one.
  IDataControl* FocusDoel() const { return focusDoel_.Get(); }
  bool FocusDoelIsDummy() const { return focusDummy_; }
  void ZetFocusDoel(IDataControl* doel) {
    focusDoel_ = doel;
    focusDummy_ = false;
  }

  void Bericht(TBericht& bericht) override;

  void Opbouwen();
  void HerOpbouwen(bool eerste);
  void BijwerkCyclus();
  void ResetUpdateStatus() { updateStatus_ = TUpdateStatus::Klaar; }
  // Commits the pending edit, which ends the typing of a value; False when the
  // commit sent the user back to a refused cell.
  bool RondInvoerAf();
  void UpdateControls();
  void BepaalTeFocussenControl();
  // The focus request VM_ZETFOCUS.
  void ZetFocus();
  // The focus sink got the focus: passes it on; true when it did.
  bool DummyKrijgtFocus();

  // Hooks and operations of the framework and the screens.
  virtual void VerwerkUpdateStatus();
  virtual void HerbouwKoppelingen();
  virtual void Koppelen();
  virtual void NaCreate() {}
  virtual void VoorDestroy() {}
  virtual void NaKoppelen() {}
  virtual void VoorBijwerken() {}
  virtual void BepaalHelpKeyword() { InvoerStaat().HelpOnderwerp.clear(); }
  virtual void BepaalNaslagOnderwerp() { InvoerStaat().NaslagOnderwerp.clear(); }
  virtual void WerkWaarschuwingenBij() {}
  virtual void WerkPaginaBij() {}
  virtual void NaUpdateControls() {}
  virtual void NaBijwerken() {}
  virtual void NaUpdate() {}
  virtual void ResetGegevens() {}
  virtual void RondEditAf();
  virtual void GeefCodeTekst(char code, std::string& tekst);
  virtual void ToonHelp();
  virtual void ToetsShiftF5();
  virtual void ToetsEscape() {}
  bool ZoekHelpContext(int& context);
  void ToonHtmlHelp(const std::string& trefwoord);
  void Rekenmachine();

 protected:
  void VerwerkWijziging() override;

 private:
  TVarList bindingen_;
  TUpdateStatus updateStatus_ = TUpdateStatus::Nieuw;
  bool opgeschort_ = false;
  bool focusOpen_ = false;
  TZwakkeRef<IDataControl> focusDoel_;
  bool focusDummy_ = false;
};

// Constructs a form and runs its Create().
template <class F, class... A>
std::unique_ptr<F> MaakForm(A&&... args) {
  auto form = std::make_unique<F>(std::forward<A>(args)...);
  form->Create();
  return form;
}

}  // namespace vyn
