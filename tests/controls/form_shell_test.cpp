// The Qt shells of the base forms on the offscreen platform.
#include "tools/controls/form_shell.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QVBoxLayout>

#include "controls/control_fixture.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/check_box.h"
#include "tools/controls/radio_group.h"

using namespace vyn;
using namespace vyn::test;

namespace {

// A child that records the broadcasts it receives.
class Luisteraar : public QWidget, public IBerichtOntvanger {
 public:
  using QWidget::QWidget;
  // Records each broadcast message id and answers it with the preset value, so a test can see
  // which broadcasts reached the children.
  void Bericht(TBericht& b) override {
    ontvangen.push_back(b.Msg);
    b.Result = antwoord;
  }
  std::vector<std::uint32_t> ontvangen;
  std::intptr_t antwoord = 0;
};

class TestDialoog : public TVynFormQt<QDialog, TVynBasisForm> {
 public:
  // The member initialisers have already made the widgets. The layout orders them as edit, box B,
  // box C, listener.
  TestDialoog() {
    auto* l = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{a, b, c, luisteraar}) l->addWidget(w);
  }
  // Logs each message, then passes it on so the shell's own handling still runs.
  void Bericht(TBericht& bericht) override {
    berichten.push_back(bericht.Msg);
    TVynFormQt::Bericht(bericht);
  }

  QLineEdit* a = new QLineEdit(this);
  TVynCheckBox* b = new TVynCheckBox("B", this);
  TVynCheckBox* c = new TVynCheckBox("C", this);
  Luisteraar* luisteraar = new Luisteraar(this);
  Integer xb = 0, xc = 0;
  bool bindB = true, bindC = true, cEerst = false;
  bool magSluiten = true;
  int initialiseerd = 0;
  std::vector<std::uint32_t> berichten;
  std::vector<int> voorvertoond;

 protected:
  // Turns off registering as the current form for this dialog, unlike the main-window shell below,
  // which registers itself.
  void InitFormVlaggen() override { ZetRegistreerAlsHuidig(false); }
  void initialiseer(void*) override { ++initialiseerd; }
  // Bindings are made in call order. cEerst swaps b and c so a test can show that the tab order
  // comes from binding and not from the layout.
  void Koppelen() override {
    TVynBasisForm::Koppelen();
    if (cEerst && bindC) KoppelCheckBox(Bindingen(), *c, xc);
    if (bindB) KoppelCheckBox(Bindingen(), *b, xb);
    if (!cEerst && bindC) KoppelCheckBox(Bindingen(), *c, xc);
  }
  // Returning true claims the key. Only F9 is claimed, so every other key still reaches the
  // focused widget.
  bool KeyPreview(QKeyEvent* e) override {
    voorvertoond.push_back(e->key());
    return e->key() == Qt::Key_F9;
  }
  bool MagSluiten() override { return magSluiten; }
};

class FormShellTest : public ::testing::Test {};

}  // namespace

TEST_F(FormShellTest, RebuildPutsTheFocusOnTheFirstBoundControl) {
  auto d = MaakForm<TestDialoog>();
  ASSERT_TRUE(ToonActief(*d));
  // The rebuild moves the focus to the first bound control, b, because the edit a is not bound.
  d->HerOpbouwen(true);
  EXPECT_EQ(d->InvoerStaat().HuidigForm, d.get());
  QCoreApplication::processEvents();
  EXPECT_TRUE(d->b->hasFocus());
  // While a bound control can take the focus, the focus sink is disabled.
  EXPECT_FALSE(d->DummyKnop()->isEnabled());
  // Entering the box was announced to the current form.
  EXPECT_EQ(std::count(d->berichten.begin(), d->berichten.end(), VM_CONTROLBETREDEN), 1);
  EXPECT_EQ(d->ActiefControl(), static_cast<IDataControl*>(d->b));

  // A change through the box runs the cycle without moving the focus.
  d->berichten.clear();
  // J toggles the check box, and the binding writes 1 into xb.
  QTest::keyClick(d->b, Qt::Key_J);
  EXPECT_EQ(d->xb, 1);
  EXPECT_EQ(std::count(d->berichten.begin(), d->berichten.end(), VM_WAARDEGEWIJZIGD), 1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(d->b->hasFocus());
  d->Destroy();
}

TEST_F(FormShellTest, TheFocusSinkHoldsOrPassesTheFocus) {
  auto d = MaakForm<TestDialoog>();
  // With nothing bound, the sink is the only place the focus can go.
  d->bindB = d->bindC = false;
  ASSERT_TRUE(ToonActief(*d));
  d->HerOpbouwen(true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(d->DummyKnop()->hasFocus());
  EXPECT_TRUE(d->DummyKnop()->isEnabled());
  // At zero size the sink stays out of sight while it still holds the focus.
  EXPECT_EQ(d->DummyKnop()->size(), QSize(0, 0));

  // With bound controls the sink passes the focus on: backward to the last,
  // without announcing itself.
  d->bindB = d->bindC = true;
  d->HerOpbouwen(false);
  d->a->setFocus();
  d->berichten.clear();
  // The stored direction vrTerug makes the sink pass the focus backward to the last bound control,
  // c.
  d->InvoerStaat().VerlaatRichting = vrTerug;
  d->DummyKnop()->setFocus();
  EXPECT_TRUE(d->c->hasFocus());
  // Only the box announced itself.
  EXPECT_EQ(std::count(d->berichten.begin(), d->berichten.end(), VM_CONTROLBETREDEN), 1);
  d->Destroy();
}

TEST_F(FormShellTest, FirstShowAndClosingReachTheControls) {
  auto d = MaakForm<TestDialoog>();
  // Showing a second time after a hide must not repeat the initialisation or the first-show
  // broadcast.
  d->show();
  d->hide();
  d->show();
  EXPECT_EQ(d->initialiseerd, 1);
  EXPECT_EQ(d->luisteraar->ontvangen, (std::vector<std::uint32_t>{VM_EERSTETOON}));

  d->magSluiten = false;
  // When MagSluiten says no, the close is refused and the children receive nothing.
  EXPECT_FALSE(d->close());
  EXPECT_EQ(d->luisteraar->ontvangen.size(), 1u);
  d->magSluiten = true;
  EXPECT_TRUE(d->close());
  // VM_MAGSLUITEN reaches the children only once the form has agreed to close.
  EXPECT_EQ(d->luisteraar->ontvangen, (std::vector<std::uint32_t>{VM_EERSTETOON, VM_MAGSLUITEN}));
  d->Destroy();
}

TEST_F(FormShellTest, KeyPreviewSeesTheKeysFirst) {
  auto d = MaakForm<TestDialoog>();
  ASSERT_TRUE(ToonActief(*d));
  d->a->setFocus();
  // Both keys pass the preview first. F9 is claimed there; X goes on to the edit.
  QTest::keyClick(d->a, Qt::Key_X);
  QTest::keyClick(d->a, Qt::Key_F9);
  EXPECT_EQ(d->voorvertoond, (std::vector<int>{Qt::Key_X, Qt::Key_F9}));
  EXPECT_EQ(d->a->text(), "x");  // not handled by the preview: the edit got it
  d->Destroy();
}

TEST_F(FormShellTest, TabChainFollowsTheBindingOrder) {
  auto d = MaakForm<TestDialoog>();
  d->cEerst = true;
  d->HerOpbouwen(true);
  // c was bound first, so it gets tab order 0, whatever its place in the layout.
  EXPECT_EQ(d->c->TabOrder(), 0);
  EXPECT_EQ(d->b->TabOrder(), 1);
  ASSERT_TRUE(ToonActief(*d));
  EXPECT_EQ(VolgendeFocusControl(d.get(), d->c, false), d->b);
  d->Destroy();
}

// A radio group bound after a control made later: its buttons move along with it.
TEST_F(FormShellTest, TabChainTakesTheButtonsOfARadioGroupAlong) {
  // The binding order is box, group, na; the layout order is group, box, na.
  class Form : public TVynFormQt<QDialog, TVynBasisForm> {
   public:
    Form() {
      auto* l = new QVBoxLayout(this);
      l->addWidget(groep);
      l->addWidget(box);
      l->addWidget(na);
      groep->SetSoortgroep(TSoortGroep::sgGeen);
      groep->SetItems({"Een", "Twee", "Drie"});
    }
    TVynRadioGroup* groep = new TVynRadioGroup(this);
    TVynCheckBox* box = new TVynCheckBox("B", this);
    TVynCheckBox* na = new TVynCheckBox("N", this);
    Integer xb = 0, keuze = 1, xn = 0;

   protected:
    void InitFormVlaggen() override { ZetRegistreerAlsHuidig(false); }
    void Koppelen() override {
      TVynBasisForm::Koppelen();
      KoppelCheckBox(Bindingen(), *box, xb);
      KoppelRadioGroepIndex(Bindingen(), *groep, keuze);
      KoppelCheckBox(Bindingen(), *na, xn);
    }
  };
  auto d = MaakForm<Form>();
  ASSERT_TRUE(ToonActief(*d));
  d->HerOpbouwen(true);
  // From box, the next stop is the group's checked button, Knop(1) for keuze 1, not the group
  // widget itself.
  EXPECT_EQ(VolgendeFocusControl(d.get(), d->box, false), d->groep->Knop(1));
  // Another choice: its button is reached the same way, and leads on to the next control.
  d->groep->SetItemIndex(2);
  EXPECT_EQ(VolgendeFocusControl(d.get(), d->box, false), d->groep->Knop(2));
  EXPECT_EQ(VolgendeFocusControl(d.get(), d->groep->Knop(2), false), d->na);
  // Going backward from na also lands on the checked button.
  EXPECT_EQ(VolgendeFocusControl(d.get(), d->na, true), d->groep->Knop(2));
  d->Destroy();
}

TEST_F(FormShellTest, F1FindsTheNearestHelpContext) {
  struct RecordHelp : IHelpDienst {
    std::vector<int> contexten;
    std::string HelpBestand() override { return {}; }
    void ToonAdres(const std::string&) override {}
    void ZoekTrefwoord(const std::string&) override {}
    void ToonContext(int c) override { contexten.push_back(c); }
  };
  auto help = std::make_shared<RecordHelp>();
  // Zet returns the previous service so it can be put back at the end.
  auto oud = HelpDienst().Zet(help);
  auto d = MaakForm<TestDialoog>();
  ASSERT_TRUE(ToonActief(*d));
  d->a->setFocus();
  // Neither the edit nor the form has a context yet, so ToonContext is not called.
  QTest::keyClick(d->a, Qt::Key_F1);  // no context anywhere: nothing
  // A context set as a property on the form is found from the focused edit inside it.
  d->setProperty("vynHelpContext", 321);
  QTest::keyClick(d->a, Qt::Key_F1);
  EXPECT_EQ(help->contexten, (std::vector<int>{321}));

  auto* knop = new TVynBitBtn("Help", d.get());
  knop->SetHelpContext(789);
  // Loaded makes the button's context, 789, the form's help-button context.
  knop->Loaded();
  EXPECT_EQ(d->HelpKnopContext(), 789);
  HelpDienst().Zet(oud);
  d->Destroy();
}

namespace {

// The main form stands on TVynForm alone: no cycle, no focus sink.
class HoofdKern : public TVynForm {
 public:
  int wijzigingen = 0;

 protected:
  void VerwerkWijziging() override { ++wijzigingen; }
};

}  // namespace

TEST_F(FormShellTest, AMainWindowShellRegistersItselfAndTakesChanges) {
  // A QMainWindow shell over HoofdKern, which derives from TVynForm alone.
  auto hoofd = MaakForm<TVynFormQt<QMainWindow, HoofdKern>>();
  EXPECT_EQ(hoofd->InvoerStaat().HuidigForm, hoofd.get());
  EXPECT_EQ(hoofd->DummyKnop(), nullptr);
  // The data change reaches VerwerkWijziging exactly once.
  MeldGegevensWijziging(hoofd->BewerktDocument(), *hoofd, 4);
  EXPECT_EQ(hoofd->wijzigingen, 1);
  hoofd->Destroy();
  // Destroy clears the current-form entry that the shell set for itself.
  EXPECT_EQ(hoofd->InvoerStaat().HuidigForm, nullptr);
}
