// The base forms' update cycle and focus decisions, without widgets.
#include "tools/controls/base_form.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <tuple>

#include "binding/binding_fakes.h"
#include "support/document_marks.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/text/value_record.h"

using namespace vyn;
using namespace vyn::test;

namespace {

// The form's window: a queue of posted messages, a focus, a recording walk.
class FakeVenster : public IFormVenster {
 public:
  // Keeps a reference to the shared log, which must outlive the window.
  explicit FakeVenster(Logboek& log) : log_(log) {}
  // Records the message number in gepost and queues the whole message in rij; nothing reaches the
  // form until Verwerk.
  void PostBericht(const TBericht& b) override {
    gepost.push_back(b.Msg);
    rij.push_back(b);
  }
  IDataControl* ActiefControl() override { return actief; }
  bool KanFocusGeven() override { return zichtbaar; }
  void ZetDummyEnabled(bool aan) override { dummyEnabled = aan; }
  void FocusOpDummy() override { log_.push_back("dummy.ZetFocus"); }
  // Each entry in kinderen is one child's answer. Every child asked is logged, and the walk stops
  // at the first non-zero Result: with {0, 3, 0}, two entries are logged.
  void ZendBerichtNaarControls(TBericht& b) override {
    for (auto& antwoord : kinderen) {
      log_.push_back("kind." + std::to_string(b.Msg));
      b.Result = antwoord;
      if (b.Result != 0) break;
    }
  }
  int HelpKnopContext() override { return helpContext; }

  // Delivers the queued messages to the form, as the event loop would.
  void Verwerk(TVynForm& form) {
    // The front is popped before delivery, so messages the form posts while handling one are added
    // to the queue and handled in the same call.
    while (!rij.empty()) {
      TBericht b = rij.front();
      rij.pop_front();
      form.Bericht(b);
    }
  }

  // Every message number ever posted; Verwerk does not clear it, so tests clear it themselves.
  std::vector<std::uint32_t> gepost;
  std::deque<TBericht> rij;
  IDataControl* actief = nullptr;
  bool zichtbaar = true;
  bool dummyEnabled = false;
  // One child that answers 0, so a broadcast logs one line and walks to the end.
  std::vector<std::intptr_t> kinderen{0};
  int helpContext = 0;

 private:
  Logboek& log_;
};

// A form that logs its hooks and binds what the test gives it.
class LogForm : public TVynBasisForm {
 public:
  // The window is set in the constructor, before Create or any hook can use it.
  LogForm(Logboek& log, FakeVenster& venster, bool registreer = true) : log_(log), registreer_(registreer) {
    ZetVenster(&venster);
  }
  std::function<void(TVarList&)> bindt;
  std::function<void()> bijVoorBijwerken;
  void* ontvangen = nullptr;
  int initialiseerd = 0;

 protected:
  // The constructor flag decides whether the form registers itself as the current form.
  void InitFormVlaggen() override { ZetRegistreerAlsHuidig(registreer_); }
  // Counts calls and keeps the start pointer, so a test can check that two shows initialise only
  // once.
  void initialiseer(void* start) override {
    ++initialiseerd;
    ontvangen = start;
  }
  void NaCreate() override { log_.push_back("NaCreate"); }
  // The base Koppelen runs before the test's bindings; a bindt that throws does so after it.
  void Koppelen() override {
    log_.push_back("Koppelen");
    TVynBasisForm::Koppelen();
    if (bindt) bindt(Bindingen());
  }
  void NaKoppelen() override { log_.push_back("NaKoppelen"); }
  void VoorBijwerken() override {
    log_.push_back("VoorBijwerken");
    if (bijVoorBijwerken) bijVoorBijwerken();
  }
  void BepaalHelpKeyword() override { log_.push_back("BepaalHelpKeyword"); }
  void BepaalNaslagOnderwerp() override { log_.push_back("BepaalNaslagOnderwerp"); }
  void WerkWaarschuwingenBij() override { log_.push_back("WerkWaarschuwingenBij"); }
  void WerkPaginaBij() override { log_.push_back("WerkPaginaBij"); }
  void NaUpdateControls() override { log_.push_back("NaUpdateControls"); }
  void NaBijwerken() override { log_.push_back("NaBijwerken"); }
  void NaUpdate() override { log_.push_back("NaUpdate"); }

 private:
  Logboek& log_;
  bool registreer_;
};

// The window and the forms write to one log, so it shows their steps in the order they happened.
class BasisFormTest : public ::testing::Test {
 protected:
  Logboek log;
  FakeVenster venster{log};
};

}  // namespace

TEST_F(BasisFormTest, ARegisteringFormBuildsItselfAndAChangeRunsOneCycle) {
  FakeControl box("box", TControlSoort::csCheckBox, log);
  Integer x = 0;
  auto form = std::make_unique<LogForm>(log, venster);
  form->bindt = [&](TVarList& l) { KoppelCheckBox(l, box, x); };
  form->Create();
  // The order of a full build: create hooks, binding, then the update cycle, which pushes the
  // box's value before NaUpdateControls.
  EXPECT_EQ(log, (Logboek{"NaCreate", "Koppelen", "NaKoppelen", "VoorBijwerken", "BepaalHelpKeyword",
                          "BepaalNaslagOnderwerp", "WerkWaarschuwingenBij", "WerkPaginaBij", "box.SetWaarde",
                          "NaUpdateControls", "NaBijwerken"}));
  EXPECT_EQ(form->UpdateStatus(), TUpdateStatus::Klaar);
  EXPECT_EQ(form->InvoerStaat().HuidigForm, form.get());
  // Both follow-ups are posted rather than run, so the focus is set and NaUpdate runs only when
  // Verwerk delivers them.
  EXPECT_EQ(venster.gepost, (std::vector<std::uint32_t>{VM_ZETFOCUS, VM_CYCLUSKLAAR}));

  venster.Verwerk(*form);  // the focus goes to the box, then NaUpdate
  EXPECT_EQ(log.back(), "NaUpdate");
  EXPECT_EQ(log[log.size() - 2], "box.ZetFocus");
  EXPECT_FALSE(venster.dummyEnabled);

  // The user ticks the box: its read-back sends 1428, which runs a cycle in status 6.
  log.clear();
  venster.gepost.clear();
  box.invoer.Soort = TvalType::valInt;
  box.invoer.IntWaarde = 1;
  // The read-back first reads the box's value (box.GetWaarde), then writes it to x. Only the
  // end-of-cycle message is posted, with no new focus request.
  LeesWaardeTerug(1, &box);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(log.front(), "box.GetWaarde");
  EXPECT_NE(std::find(log.begin(), log.end(), "NaBijwerken"), log.end());
  EXPECT_EQ(venster.gepost, (std::vector<std::uint32_t>{VM_CYCLUSKLAAR}));
  EXPECT_EQ(form->UpdateStatus(), TUpdateStatus::Klaar);
  form->Destroy();
}

TEST_F(BasisFormTest, StatusDecidesWhatAChangeDoes) {
  auto form = MaakForm<LogForm>(log, venster);
  venster.Verwerk(*form);

  using S = TUpdateStatus;
  struct Geval {
    S status;
    Logboek hooks;
    S daarna;
  };
  const Geval gevallen[] = {
      {S::Afronden, {"VoorBijwerken"}, S::Afronden},  // recompute only, the commit goes on
      {S::Nieuw, {}, S::Nieuw},                       // not built: nothing
      {S::Opbouwen, {}, S::Klaar},                    // a cycle under way: it ends the change
      {S::Verversen, {}, S::Klaar},
  };
  for (const auto& g : gevallen) {
    // The status is forced directly, and each row sends one change message.
    form->ZetUpdateStatus(g.status);
    log.clear();
    venster.gepost.clear();
    TBericht b{VM_WAARDEGEWIJZIGD, 0, 0, 0};
    form->Bericht(b);
    EXPECT_EQ(log, g.hooks) << static_cast<int>(g.status);
    EXPECT_EQ(form->UpdateStatus(), g.daarna) << static_cast<int>(g.status);
    EXPECT_TRUE(venster.gepost.empty()) << static_cast<int>(g.status);
  }

  // Suspended: no hook, status 0, nothing posted.
  form->ZetOpgeschort(true);
  form->ZetUpdateStatus(TUpdateStatus::Klaar);
  log.clear();
  TBericht b{VM_WAARDEGEWIJZIGD, 0, 0, 0};
  form->Bericht(b);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(form->UpdateStatus(), TUpdateStatus::Klaar);
  EXPECT_TRUE(venster.gepost.empty());
}

TEST_F(BasisFormTest, CommittingThePendingEdit) {
  Integer bedrag = 0;
  auto form = MaakForm<LogForm>(log, venster);
  venster.Verwerk(*form);

  // The grid's commit reads a change back: the change recomputes only.
  struct Commit : FakeGrid {
    using FakeGrid::FakeGrid;
    std::function<void()> bijAfronden;
    void RondEditAf() override { bijAfronden(); }
  } actief("actief", {TvalType::valInt}, log);
  actief.staat = &form->InvoerStaat();
  venster.actief = &actief;
  form->bindt = [&](TVarList& l) { KoppelCelInteger(l, 0, 0, actief, bedrag); };
  form->HerOpbouwen(true);
  venster.Verwerk(*form);
  actief.bijAfronden = [&] {
    actief.invoer[{0, 0}].Soort = TvalType::valInt;
    actief.invoer[{0, 0}].IntWaarde = 7;
    LeesWaardeTerug(actief.VeldNummer(0, 0), &actief);
  };
  log.clear();
  // The commit's read-back recomputes (VoorBijwerken runs) without the closing hooks, and the
  // status becomes MagVerlaten.
  EXPECT_TRUE(form->RondInvoerAf());
  EXPECT_EQ(form->UpdateStatus(), TUpdateStatus::MagVerlaten);
  EXPECT_EQ(bedrag, 7);
  EXPECT_NE(std::find(log.begin(), log.end(), "VoorBijwerken"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "NaBijwerken"), log.end());

  // Refused: the grid sends the user back to the cell.
  actief.bijAfronden = [&] { GaNaarKoppeling(actief, TBericht{VM_GANAARCEL, 0, CelLParam(0, 0, 1), 0}); };
  EXPECT_FALSE(form->RondInvoerAf());
  EXPECT_EQ(form->UpdateStatus(), TUpdateStatus::Klaar);
}

// Typing in a bound cell of the form is a change of the form's document until
// it is committed: a commit ends it, whether its read-back changed the data
// or read nothing back; a commit that sends the user back to the cell does not.
TEST_F(BasisFormTest, TypingMarksTheFormsDocumentUntilItIsCommitted) {
  struct DocumentForm : LogForm {
    using LogForm::LogForm;
    TDocument document;
    // Giving the form a document lets the bindings mark it while typing and on read-back.
    TDocument* BewerktDocument() override { return &document; }
  };
  struct Commit : FakeGrid {
    using FakeGrid::FakeGrid;
    std::function<void()> bijAfronden;
    void RondEditAf() override { bijAfronden(); }
  } actief("actief", {TvalType::valInt}, log);
  Integer bedrag = 0;
  auto form = std::make_unique<DocumentForm>(log, venster);
  actief.staat = &form->InvoerStaat();
  venster.actief = &actief;
  form->bindt = [&](TVarList& l) { KoppelCelInteger(l, 0, 0, actief, bedrag); };
  form->Create();
  venster.Verwerk(*form);
  TDocument& document = form->document;
  // Reports the start of typing in cell (0, 0), as the grid would.
  const auto typ = [&] { form->Bindingen().InvoerBegonnen(actief.VeldNummer(0, 0), &actief); };

  typ();
  EXPECT_TRUE(document.InvoerBezig());
  EXPECT_TRUE(document.Gewijzigd());
  actief.bijAfronden = [&] { GaNaarKoppeling(actief, TBericht{VM_GANAARCEL, 0, CelLParam(0, 0, 1), 0}); };
  // The refused commit leaves the typing mark in place.
  EXPECT_FALSE(form->RondInvoerAf());
  EXPECT_TRUE(document.InvoerBezig());

  actief.bijAfronden = [&] {
    actief.invoer[{0, 0}].Soort = TvalType::valInt;
    actief.invoer[{0, 0}].IntWaarde = 7;
    LeesWaardeTerug(actief.VeldNummer(0, 0), &actief);
  };
  // This commit reads 7 back, which clears the typing mark and marks the data as changed.
  EXPECT_TRUE(form->RondInvoerAf());
  EXPECT_EQ(bedrag, 7);
  EXPECT_FALSE(document.InvoerBezig());
  EXPECT_TRUE(document.GegevensGewijzigd());

  // After a save, typing followed by a commit that reads nothing back leaves the document
  // unchanged.
  test::AlsOpgeslagen(document);
  typ();
  actief.bijAfronden = [] {};
  EXPECT_TRUE(form->RondInvoerAf());
  EXPECT_FALSE(document.Gewijzigd());
  form->Destroy();
}

TEST_F(BasisFormTest, ChangesArrivingDuringTheCycleWaitTheirTurn) {
  auto form = MaakForm<LogForm>(log, venster);
  venster.Verwerk(*form);
  int cycli = 0;
  bool eerste = true;
  // Only the first cycle sends two changes and runs a nested event loop; the eerste flag stops
  // later cycles from doing the same.
  form->bijVoorBijwerken = [&] {
    ++cycli;
    if (!eerste) return;
    eerste = false;
    TBericht b{VM_WAARDEGEWIJZIGD, 0, 0, 0};
    form->Bericht(b);
    form->Bericht(b);
    venster.Verwerk(*form);  // a nested event loop (a dialog) delivers nothing yet
  };
  venster.gepost.clear();
  TBericht b{VM_WAARDEGEWIJZIGD, 0, 0, 0};
  form->Bericht(b);
  EXPECT_EQ(cycli, 1);
  // Both changes made during the cycle were posted rather than run, so only one cycle has run so
  // far.
  EXPECT_EQ(std::count(venster.gepost.begin(), venster.gepost.end(), VM_WAARDEGEWIJZIGD), 2);
  venster.Verwerk(*form);
  // Delivering them runs one cycle each: 1 + 2 = 3.
  EXPECT_EQ(cycli, 3);
}

TEST_F(BasisFormTest, FocusRequestAndTheFocusSink) {
  FakeControl a("a", TControlSoort::csCheckBox, log);
  FakeControl b("b", TControlSoort::csCheckBox, log);
  Integer x = 0, y = 0;
  Integer cellen[6] = {};
  auto form = MaakForm<LogForm>(log, venster);
  venster.Verwerk(*form);

  // Nothing can take the focus: the sink gets it and is enabled.
  a.kanFocus = false;
  form->bindt = [&](TVarList& l) { KoppelCheckBox(l, a, x); };
  form->HerOpbouwen(true);
  log.clear();
  venster.Verwerk(*form);
  EXPECT_TRUE(venster.dummyEnabled);
  EXPECT_EQ(log, (Logboek{"dummy.ZetFocus", "NaUpdate"}));
  // Returns false while the sink has no control to pass the focus to.
  EXPECT_FALSE(form->DummyKrijgtFocus());  // still nothing to pass it to

  // With a control: it gets the focus, the sink is disabled.
  a.kanFocus = true;
  form->HerOpbouwen(true);
  log.clear();
  venster.Verwerk(*form);
  EXPECT_FALSE(venster.dummyEnabled);
  EXPECT_EQ(log.front(), "a.ZetFocus");

  // A grid target goes to its first cell.
  struct CelGrid : FakeGrid {
    using FakeGrid::FakeGrid;
    std::vector<std::pair<Integer, Integer>> naar;
    void GaNaarCel(Integer k, Integer r) override { naar.push_back({k, r}); }
  } cgrid("cgrid", {TvalType::valInt, TvalType::valInt, TvalType::valInt}, log);
  form->bindt = [&](TVarList& l) {
    for (Integer r = 0; r < 2; ++r)
      for (Integer k = 0; k < 3; ++k) KoppelCelInteger(l, k, r, cgrid, cellen[r * 3 + k]);
  };
  form->HerOpbouwen(true);
  log.clear();
  venster.Verwerk(*form);
  // The grid is asked for its first cell (0, 0) once, then given the focus.
  EXPECT_EQ(cgrid.naar, (std::vector<std::pair<Integer, Integer>>{{0, 0}}));
  EXPECT_EQ(log.front(), "cgrid.ZetFocus");

  // The sink passes the focus on: backward to the last control.
  form->bindt = [&](TVarList& l) {
    KoppelCheckBox(l, a, x);
    KoppelCheckBox(l, b, y);
  };
  form->HerOpbouwen(true);
  venster.Verwerk(*form);
  log.clear();
  // Leaving backward passes the focus to the last bound control (b). With no direction it goes to
  // the first (a).
  form->InvoerStaat().VerlaatRichting = vrTerug;
  EXPECT_TRUE(form->DummyKrijgtFocus());
  EXPECT_EQ(log, (Logboek{"b.ZetFocus"}));
  form->InvoerStaat().VerlaatRichting = vrGeen;
  log.clear();
  EXPECT_TRUE(form->DummyKrijgtFocus());
  EXPECT_EQ(log, (Logboek{"a.ZetFocus"}));

  // A target that is destroyed is forgotten.
  {
    FakeControl kort("kort", TControlSoort::csCheckBox, log);
    form->ZetFocusDoel(&kort);
  }
  EXPECT_EQ(form->FocusDoel(), nullptr);
}

TEST_F(BasisFormTest, FirstShowAndClosingBroadcast) {
  // Built without registering as the current form.
  auto form = MaakForm<LogForm>(log, venster, false);
  int start = 5;
  form->StartParameter = &start;
  log.clear();
  // Only the first show calls initialiseer with StartParameter and sends message 1448 to the
  // children.
  form->DoShow();
  form->DoShow();
  EXPECT_EQ(form->initialiseerd, 1);
  EXPECT_EQ(form->ontvangen, &start);
  EXPECT_EQ(log, (Logboek{"kind.1448"}));

  log.clear();
  // Without the flag, CloseQuery returns false and asks no child; with it, it sends 1449 and
  // returns true.
  EXPECT_FALSE(form->CloseQuery(false));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(form->CloseQuery(true));
  EXPECT_EQ(log, (Logboek{"kind.1449"}));

  // A non-zero answer ends the walk.
  venster.kinderen = {0, 3, 0};
  log.clear();
  form->ZendBericht(VM_MAGSLUITEN);
  // Children answering {0, 3, 0}: the second answers non-zero, so only two are asked.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(BasisFormTest, HelpByKeywordAnchorOrHelpButton) {
  struct RecordHelp : IHelpDienst {
    std::vector<std::string> log;
    std::string HelpBestand() override { return "/opt/help/donavo.chm"; }
    void ToonAdres(const std::string& a) override { log.push_back("adres " + a); }
    void ZoekTrefwoord(const std::string& t) override { log.push_back("trefwoord " + t); }
    void ToonContext(int c) override { log.push_back("context " + std::to_string(c)); }
  };
  auto help = std::make_shared<RecordHelp>();
  // Installs the recording service and keeps the previous one, which is restored at the end.
  auto oud = HelpDienst().Zet(help);
  auto form = MaakForm<LogForm>(log, venster, false);

  form->InvoerStaat().HelpOnderwerp = "Schenking#bedrag";
  form->ToonHelp();
  form->InvoerStaat().HelpOnderwerp = "Kantoorgegevens";
  form->ToonHelp();
  form->InvoerStaat().HelpOnderwerp.clear();
  form->ToonHelp();  // no help button: nothing
  venster.helpContext = 789;
  form->ToonHelp();
  // A topic with '#' opens the help file at the page named before the '#' plus ".htm" and the
  // anchor; one without '#' is a keyword search; an empty one falls back to the help button's
  // context, but only when that context is non-zero.
  EXPECT_EQ(help->log, (std::vector<std::string>{"adres /opt/help/donavo.chm::/Schenking.htm#bedrag",
                                                 "trefwoord Kantoorgegevens", "context 789"}));
  std::string tekst;
  // The code character is appended after three '#' characters.
  form->GeefCodeTekst('+', tekst);
  EXPECT_EQ(tekst, "###+");
  HelpDienst().Zet(oud);
}

TEST_F(BasisFormTest, ADestroyedDialogIsNoLongerTheCurrentForm) {
  Logboek berichten;
  auto dialoog = MaakForm<LogForm>(log, venster, false);
  dialoog->HerOpbouwen(true);  // its Koppelen makes it current
  EXPECT_EQ(dialoog->InvoerStaat().HuidigForm, dialoog.get());
  // Its window's input outlives it (a page form shares its main form's).
  auto hoofd = MaakForm<LogForm>(log, venster, false);
  // The dialog now uses the main form's input state, so rebuilding it makes it current in that
  // shared state.
  dialoog->DeelInvoerStaat(*hoofd);
  dialoog->HerOpbouwen(true);
  EXPECT_EQ(hoofd->InvoerStaat().HuidigForm, dialoog.get());
  dialoog->Destroy();
  dialoog.reset();
  // Destroying the dialog clears the shared pointer, so the main form is not left pointing at a
  // freed form.
  EXPECT_EQ(hoofd->InvoerStaat().HuidigForm, nullptr);
  hoofd->Destroy();
}

TEST_F(BasisFormTest, AChangeRunsTheCycleOfTheFormItWasMadeInOnly) {
  FakeVenster anderVenster{log};
  FakeControl a("a", TControlSoort::csCheckBox, log);
  FakeControl b("b", TControlSoort::csCheckBox, log);
  Integer x = 0, y = 0;
  auto eerste = MaakForm<LogForm>(log, venster);
  auto tweede = MaakForm<LogForm>(log, anderVenster);
  eerste->bindt = [&](TVarList& l) { KoppelCheckBox(l, a, x); };
  tweede->bindt = [&](TVarList& l) { KoppelCheckBox(l, b, y); };
  eerste->HerOpbouwen(true);
  tweede->HerOpbouwen(true);
  venster.Verwerk(*eerste);
  anderVenster.Verwerk(*tweede);
  // The second form was built last, but each list tells its own form.
  for (auto [control, form, ander] : {std::tuple{&a, eerste.get(), tweede.get()}, std::tuple{&b, tweede.get(), eerste.get()}}) {
    log.clear();
    venster.gepost.clear();
    anderVenster.gepost.clear();
    control->invoer.Soort = TvalType::valInt;
    // Flips the value between 0 and 1, so the read-back is always a change.
    control->invoer.IntWaarde = control->invoer.IntWaarde == 1 ? 0 : 1;
    LeesWaardeTerug(1, control);
    FakeVenster& eigen = form == eerste.get() ? venster : anderVenster;
    FakeVenster& vreemd = form == eerste.get() ? anderVenster : venster;
    // Only the owning form's window gets the end-of-cycle message; the other form stays Klaar.
    EXPECT_EQ(eigen.gepost, (std::vector<std::uint32_t>{VM_CYCLUSKLAAR}));
    EXPECT_TRUE(vreemd.gepost.empty());
    EXPECT_EQ(ander->UpdateStatus(), TUpdateStatus::Klaar);
  }
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  eerste->Destroy();
  tweede->Destroy();
}

TEST_F(BasisFormTest, AChangeOfTheDataMarksItAndTellsTheFormAsTheFlagsSay) {
  // Records every message and ignores changes, so the test sees exactly what MeldGegevensWijziging
  // sends.
  struct Ontvanger : TVynForm {
    std::vector<TBericht> berichten;
    void Bericht(TBericht& b) override { berichten.push_back(b); }
    void VerwerkWijziging() override {}
  } form;
  // The document changed, and another one that stays as it is.
  // Declined at the save question of a print: the change ends that.
  int gevraagd = 0;
  const auto nee = [&] {
    ++gevraagd;
    return TDocument::TAntwoord::Nee;
  };
  TDocument document;
  document.Wijziging();
  // The save question is declined once, which the comment above says ends the pending change.
  ASSERT_TRUE(document.VraagOpslaan(false, false, nee, [] { return false; }));
  document.CyclusKlaar();
  TDocument ander;
  ander.CyclusKlaar();

  form.InvoerStaat().WijzigingMelden = false;  // block paste: marked, told once afterwards
  // With reporting off, the data is marked as changed and nothing is sent.
  MeldGegevensWijziging(&document, form, 1);
  EXPECT_TRUE(document.GegevensGewijzigd());
  EXPECT_TRUE(document.GewijzigdSindsCyclus());
  EXPECT_TRUE(document.VraagOpslaan(false, false, nee, [] { return false; }));
  // The new change makes the save question come back, so nee has been asked twice.
  EXPECT_EQ(gevraagd, 2);
  EXPECT_FALSE(ander.GegevensGewijzigd());
  EXPECT_FALSE(ander.GewijzigdSindsCyclus());
  EXPECT_TRUE(form.berichten.empty());
  // With nothing sent, a field number above 65535 is not checked.
  MeldGegevensWijziging(&document, form, 70000);  // nothing is sent, so nothing is out of range

  form.InvoerStaat().WijzigingMelden = true;
  // Data of no document: nothing to mark, the form is told all the same.
  MeldGegevensWijziging(nullptr, form, 65535);
  ASSERT_EQ(form.berichten.size(), 1u);
  EXPECT_EQ(form.berichten[0].Msg, VM_WAARDEGEWIJZIGD);
  EXPECT_EQ(form.berichten[0].LParam, std::intptr_t{65535} << 16);
  // When a message is sent the field number must fit in 16 bits: 65536 and -1 throw
  // std::out_of_range.
  EXPECT_THROW(MeldGegevensWijziging(&document, form, 65536), std::out_of_range);
  EXPECT_THROW(MeldGegevensWijziging(&document, form, -1), std::out_of_range);
}

TEST_F(BasisFormTest, ErrorsInTheCycleReachTheCaller) {
  FakeControl label("label", TControlSoort::csCalcLabel, log);
  // The label fails when a value is pushed into it, which ends the update cycle with an exception.
  label.setFout = true;
  Integer w = 0;
  auto form = MaakForm<LogForm>(log, venster);
  venster.Verwerk(*form);
  form->bindt = [&](TVarList& l) { KoppelCalcLabelInteger(l, label, w); };
  venster.gepost.clear();
  try {
    form->HerOpbouwen(true);
    FAIL() << "the push should fail";
  } catch (const std::runtime_error& e) {
    // The exception reaches the caller of HerOpbouwen with its own text, the status is back to
    // Klaar, and nothing is posted.
    EXPECT_STREQ(e.what(), TypeFoutLabelTekst);
  }
  EXPECT_EQ(form->UpdateStatus(), TUpdateStatus::Klaar);
  EXPECT_TRUE(venster.gepost.empty());

  // Koppelen throwing: the cycle still runs, then the error goes on.
  label.setFout = false;
  // When the bindings throw, the cycle still runs to its closing hooks before the error goes on to
  // the caller.
  form->bindt = [&](TVarList&) { throw std::runtime_error("koppelfout"); };
  log.clear();
  EXPECT_THROW(form->HerOpbouwen(true), std::runtime_error);
  EXPECT_NE(std::find(log.begin(), log.end(), "NaBijwerken"), log.end());
}
