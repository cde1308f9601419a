// The gift screen with its widgets: typing a gift recomputes the tax on the
// spot, the exclusive questions, the category labels, leaving page "OV" with a
// wrong company number, the link labels and a picture of every page.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/printouts/print_dialog.h"
#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/screens/change_announcement.h"
#include "app/return/return_fields.h"
#include "app/screens/gift_screen.h"
#include "support/fake_presenter.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/radio_group.h"
#include "tools/controls/tab_strip.h"
#include "tools/forms/page_navigation.h"
#include "tools/paint/screen.h"
#include "tools/text/strings.h"
#include "support/document_marks.h"

using namespace vyn;

namespace {

// Passes value changes on to the screen, as the main form does, and owns the
// document they mark.
class Doorgever : public TVynForm {
 public:
  // The screen whose status update runs on each change; while null, changes reach no screen.
  TVynSubForm* doel = nullptr;
  TDocument document;
  // Returning the owned document lets `MeldGegevensWijziging` mark it as changed.
  TDocument* BewerktDocument() override { return &document; }

 protected:
  void VerwerkWijziging() override {
    if (doel) doel->VerwerkUpdateStatus();
  }
};

// Screen code that asks for the main form's core gets `kern`, so changes pass through `Doorgever`.
class Navigatie : public TPaginaNavigatie {
 public:
  Doorgever kern;
  TVynForm* HoofdFormKern() override { return &kern; }
};

// The main window as far as the screen asks it: pages through the navigation,
// the print dialog as the test says.
class NepVenster : public IProgrammaVenster {
 public:
  explicit NepVenster(Navigatie& nav) : nav_(nav) {}
  std::function<void()> afdrukken;
  // The print choices the screen reads and sets; tests read them while `afdrukken` runs and again
  // after it.
  TAfdrukKeuzes keuzes;
  QWidget* Venster() override { return nullptr; }
  void NaarPagina(const std::string& pad) override { nav_.GaNaarTocNaam(pad); }
  void WerkKnoppenBij() override {}
  void ToonAfdrukken() override {
    if (afdrukken) afdrukken();
  }
  TAfdrukKeuzes& AfdrukKeuzes() override { return keuzes; }
  void OpmaakVoorPagina(QWidget&) override {}
  std::string KantoorOpslaggebied() override { return {}; }

 private:
  Navigatie& nav_;
};

// The screen is built by the navigation's factory, not shown, and resized to 1024×700 so its pages
// lay out. Each value typed goes through the return's listening to the form's update cycle, as it
// does in the program.
class GiftScreen : public ::testing::Test {
 protected:
  TAangifte aangifte;
  // The main window's listening: a change of the return marks it changed and runs the cycle.
  TAangifteLuistering luistering{aangifte, [this](const TAangifteWijziging& w) {
                                   MeldGegevensWijziging(&nav.kern.document, nav.kern, w.Koppeling);
                                 }};
  // The gift date is set before the screen is made, because the computed ages and the year checks
  // depend on it. Setting `kern.doel` after creation connects the update cycle to this screen.
  // Making it the active window lets key presses and focus changes reach its widgets even though
  // it is not shown.
  void SetUp() override {
    BepaalSchermKlasse();
    aangifte.Wis();
    aangifte.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
    nav.RegistreerSubForm("Schenking", [this] { return std::make_unique<TfSchenking>(aangifte, nullptr, &venster); },
                          nullptr);
    ASSERT_TRUE(nav.GaNaarSubForm("Schenking", {}, 0));
    sf = dynamic_cast<TfSchenking*>(nav.GeefSubForm("Schenking"));
    ASSERT_NE(sf, nullptr);
    nav.kern.doel = sf;
    nav.HuidigeSubForm = sf;
    sf->resize(1024, 700);
    QApplication::setActiveWindow(sf);
    Verwerk();
  }
  void TearDown() override {
    nav.VernietigSubForms();
  }
  // Five rounds let events that are posted while other events are handled also run before a test
  // checks anything.
  static void Verwerk() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // A missing name fails the test and gives an empty string; captions are trimmed of their
  // padding.
  std::string Tekst(const std::string& naam) {
    auto* l = sf->Control<TVynCustomLabel>(naam);
    EXPECT_NE(l, nullptr) << naam;
    return l ? Trim(l->Caption()) : std::string();
  }
  // Checks visibility against the current notebook page, so the answer does not depend on the form
  // itself being shown, which it never is here.
  bool Zichtbaar(const std::string& naam) { return sf->Control(naam)->isVisibleTo(sf->Nb()->currentWidget()); }
  // Types into the cell and accepts it with Enter.
  void Typ(const std::string& grid, int rij, const char* tekst) {
    auto* g = sf->Control<TKolomGrid>(grid);
    ASSERT_NE(g, nullptr) << grid;
    g->SetFocus();
    Verwerk();
    g->TGridKern::GaNaarCel(0, rij);
    Verwerk();
    ASSERT_EQ(QApplication::focusWidget(), g->InplaceEditor()) << grid;
    g->InplaceEditor()->selectAll();
    QTest::keyClicks(g->InplaceEditor(), tekst);
    QTest::keyClick(g->InplaceEditor(), Qt::Key_Return);
    Verwerk();
  }
  void Kies(const std::string& groep, int knop) {
    auto* r = sf->Control<TVynRadioGroup>(groep);
    ASSERT_NE(r, nullptr) << groep;
    QTest::mouseClick(r->Knop(knop), Qt::LeftButton);
    Verwerk();
  }
  // `ToonPaginaDirect` switches the page without the leave check; the assert fails if the page did
  // not change.
  void NaarPagina(int p) {
    sf->ToonPaginaDirect(p);
    Verwerk();
    ASSERT_EQ(sf->HuidigePagina, p);
  }

  test::ScopedFakePresenter meldingen;
  Navigatie nav;
  // Holds a reference to `nav`, so it is declared after it.
  NepVenster venster{nav};
  // Owned by the navigation; `VernietigSubForms` in TearDown frees it.
  TfSchenking* sf = nullptr;
};

// A child (code "a") receiving 50,000 has 6,604 exempt, which leaves 43,396; a tenth of that,
// rounded down, is 4,339. The code is stored as "a" and shown as "A". On the tax page, 1,000 of
// transfer tax under a 50,000 limit is credited: 4,339 - 1,000 = 3,339. The tax before the credit
// stays at 4,339.
TEST_F(GiftScreen, AGiftTypedOnTheOverviewShowsItsTaxAtOnce) {
  Typ("kgSchenkingGeld", 0, "50000");
  Typ("kgTariefCat", 0, "a");
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode).Waarde(), "a");
  EXPECT_EQ(sf->Control<TKolomGrid>("kgTariefCat")->HaalCelTekst(0, 0), "A");
  EXPECT_EQ(Tekst("clOvzVrijstelling"), "6.604");
  EXPECT_EQ(Tekst("clOvzBelBedrag"), "43.396");
  EXPECT_EQ(Tekst("clOvzBelasting"), "4.339");
  EXPECT_EQ(Tekst("clOvzNaVerrek"), "4.339");
  EXPECT_EQ(Tekst("clTotaal"), "50.000");
  EXPECT_EQ(Tekst("lblOvzOmsTgVrij"), "kindvrijstelling");
  EXPECT_TRUE(nav.kern.document.GegevensGewijzigd());

  NaarPagina(spBelasting);
  Typ("kgOverdrachtsbelasting", 0, "1000");
  Typ("kgOverdrachtsbelasting", 1, "50000");
  EXPECT_EQ(Tekst("clOVB_TeVerrekenen"), "1.000");
  EXPECT_EQ(Tekst("clVerrekAEB"), "1.000");
  EXPECT_EQ(Tekst("clNaVerrek"), "3.339");
  EXPECT_EQ(Tekst("clBelasting"), "4.339");
}

// Button 1 answers "j". A "j" on one question sets the other to "n" in both the return and its
// radio group, whichever was answered last.
TEST_F(GiftScreen, TheBusinessAndSharesQuestionsExcludeEachOther) {
  NaarPagina(spOV);
  Kies("RgSchOndVermogen_JN", 1);
  Kies("RgSchAandelenAB_JN", 1);
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::OndernemingsVermogen).Waarde(), "n");
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AanmerkelijkBelang).Waarde(), "j");
  EXPECT_EQ(sf->Control<TVynRadioGroup>("RgSchOndVermogen_JN")->SelectedCh(), "n");
  Kies("RgSchOndVermogen_JN", 1);
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::OndernemingsVermogen).Waarde(), "j");
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AanmerkelijkBelang).Waarde(), "n");
  EXPECT_EQ(sf->Control<TVynRadioGroup>("RgSchAandelenAB_JN")->SelectedCh(), "n");
}

// "123456789" fails the number check: the warning shows and PageDown keeps page OV. Once the cell
// is cleared, the warning goes and PageDown reaches page OV2.
TEST_F(GiftScreen, AWrongCompanyNumberKeepsTheUserOnPageOv) {
  NaarPagina(spOV);
  Typ("kgOndBSNRSIN", 0, "123456789");
  EXPECT_TRUE(Zichtbaar("lblOV_BSNRSIN_OK"));
  EXPECT_EQ(Tekst("lblOV_BSNRSIN_OK"), "BSN / RSIN niet juist");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  Verwerk();
  EXPECT_EQ(sf->HuidigePagina, spOV);
  auto* g = sf->Control<TKolomGrid>("kgOndBSNRSIN");
  g->SetFocus();
  Verwerk();
  g->InplaceEditor()->selectAll();
  QTest::keyClick(g->InplaceEditor(), Qt::Key_Delete);
  QTest::keyClick(g->InplaceEditor(), Qt::Key_Return);
  Verwerk();
  EXPECT_FALSE(Zichtbaar("lblOV_BSNRSIN_OK"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  Verwerk();
  EXPECT_EQ(sf->HuidigePagina, spOV2);
  EXPECT_EQ(SchenkingPaginas()[sf->HuidigePagina].TocTekst, std::string("Ondernemingsvermogen - 2"));
}

// A numerator of 3 over a denominator of 2 raises the denominator to 3, so the share is 100%. The
// rent label is disabled until button 0 sets the kind of real estate to "w".
TEST_F(GiftScreen, OwnershipFractionIsShownAsAPercentage) {
  NaarPagina(spOZ);
  Typ("kgOnrZ_EigendomTeller", 0, "3");
  Typ("kgOnrZ_EigendomNoemer", 0, "2");
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(Bedragen::OnrZaakEigendomNoemer), 3);
  EXPECT_EQ(Trim(sf->Control<TKolomGrid>("kgOnrZ_EigendomNoemer")->HaalCelTekst(0, 0)), "3");
  EXPECT_NEAR(static_cast<double>(aangifte.AangifteFactoren.Factor(0)), 100.0, 1e-9);
  // The dwelling questions follow the kind of real estate.
  TNewLabel* huur = nullptr;
  for (TNewLabel* l : sf->Pagina(spOZ)->findChildren<TNewLabel*>()) {
    if (l->Caption() == "jaarhuur/-pacht") huur = l;
  }
  ASSERT_NE(huur, nullptr);
  EXPECT_FALSE(huur->isEnabled());
  Kies("ergOnrZType_wlo", 0);
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::OnrZaakSoort).Waarde(), "w");
  EXPECT_TRUE(huur->isEnabled());
}

// The receiver, born 15-08-1990, is 30 on the gift date. Code "c" without a purpose asks for one;
// choosing house ("w", button 0) instead asks for study or category h.
TEST_F(GiftScreen, ExemptionMessagesOnTheOverview) {
  aangifte.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "15081990";
  Typ("kgTariefCat", 0, "c");
  EXPECT_EQ(Tekst("lblEenmaligWoningStudie"), "Vul in: woning of studie !");
  Kies("RgWoningStudie", 0);
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::WoningStudie).Waarde(), "w");
  EXPECT_EQ(Tekst("lblEenmaligOK"), "Kies S(tudie)  OF  kies voor categorie h !");
  EXPECT_EQ(Tekst("NewLabel122"), "Reeds besteed aan eigen woning");
}

// Every change reaches the update cycle through the return, once; an unchanged
// value announces nothing.
TEST_F(GiftScreen, AChangeIsAnnouncedOnceThroughTheReturn) {
  std::vector<TAangifteWijziging> gehoord;
  // A second listener beside the fixture's own; both hear each change, so `gehoord` records every
  // announcement while the update cycle still runs.
  TAangifteLuistering luistering(aangifte, [&](const TAangifteWijziging& w) { gehoord.push_back(w); });
  struct Stap {
    const char* wat;
    std::function<void()> doe;
    std::vector<TAangifteBlok> blokken;  // of the fields named, one per announcement
  };
  // The steps run in order on one screen: the second types the first's amount again and so changes
  // nothing. Clicking a category label is announced with block `Geen` but still marks the document
  // as changed.
  const Stap stappen[] = {
      {"an amount typed", [&] { Typ("kgSchenkingGeld", 0, "50000"); }, {TAangifteBlok::AangifteBedragen}},
      {"the same amount again", [&] { Typ("kgSchenkingGeld", 0, "50000"); }, {}},
      {"a code typed", [&] { Typ("kgTariefCat", 0, "b"); }, {TAangifteBlok::AangifteAntwoorden}},
      {"a category label clicked", [&] {
         NaarPagina(spVrij);
         sf->CategorieLabelWidget(1)->Click();
         Verwerk();
       }, {TAangifteBlok::Geen}},
  };
  for (const Stap& s : stappen) {
    // Marks the document as saved before each step, so `GegevensGewijzigd` shows only that step's
    // effect.
    test::AlsOpgeslagen(nav.kern.document);
    gehoord.clear();
    s.doe();
    std::vector<TAangifteBlok> blokken;
    for (const TAangifteWijziging& w : gehoord) blokken.push_back(w.Blok);
    EXPECT_EQ(blokken, s.blokken) << s.wat;
    EXPECT_EQ(nav.kern.document.GegevensGewijzigd(), !s.blokken.empty()) << s.wat;
    // For an amount, the position is the field's offset in the amounts block, and the link is
    // positive.
    if (s.blokken == std::vector<TAangifteBlok>{TAangifteBlok::AangifteBedragen}) {
      EXPECT_EQ(gehoord[0].Positie, Bedragen::Geld) << s.wat;
      EXPECT_GT(gehoord[0].Koppeling, 0) << s.wat;
    }
  }
  // The last step clicked label 1, which stands for code "a".
  EXPECT_EQ(Tekst("lblTariefgroepVrijstelling"), "kindvrijstelling");
}

// The labels the cycle sets are found by name: a name the screen lacks stops a test run.
TEST_F(GiftScreen, ALabelLookedUpByAMissingNameFails) {
  EXPECT_NE(sf->Benoemd("NewLabel122"), nullptr);
#ifdef NDEBUG
  // In release builds the name check does not stop the run, so the death test is skipped.
  GTEST_SKIP() << "the check stops debug builds only";
#endif
  EXPECT_DEATH(sf->Benoemd("NewLabel1222"), "geen control met deze naam");
}

// Label 1 sets code "a" and gets the highlight colour; label 0 then clears the code to "" and
// takes the highlight. This still counts as a change of the document.
TEST_F(GiftScreen, CategoryLabelsSetTheCodeAndHighlightTheCurrentOne) {
  NaarPagina(spVrij);
  sf->CategorieLabelWidget(1)->Click();
  Verwerk();
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode).Waarde(), "a");
  EXPECT_FALSE(sf->CategorieLabelWidget(1)->Transparent());
  EXPECT_EQ(sf->CategorieLabelWidget(1)->Color(), static_cast<TColor>(KleurHuidigeCategorie));
  EXPECT_TRUE(sf->CategorieLabelWidget(0)->Transparent());
  EXPECT_EQ(Tekst("lblTariefgroepVrijstelling"), "kindvrijstelling");
  test::AlsOpgeslagen(nav.kern.document);
  QTest::mouseClick(sf->CategorieLabelWidget(0), Qt::LeftButton);
  Verwerk();
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode).Waarde(), "");
  EXPECT_FALSE(sf->CategorieLabelWidget(0)->Transparent());
  EXPECT_TRUE(sf->CategorieLabelWidget(1)->Transparent());
  EXPECT_TRUE(nav.kern.document.GegevensGewijzigd());
}

// The receiver, born 15-08-1990, is 30 and the donor, born 10-03-1960, is 61. The 61 is his age on
// the gift date, 01-06-2021; on the start date, 01-01-2021, he was 60.
TEST_F(GiftScreen, PeriodicBenefitValuesOnPagePu) {
  aangifte.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "15081990";
  aangifte.AangifteTeksten.Tekst(Teksten::GebDatSchenker) = "10031960";
  NaarPagina(spPU);
  Typ("kgPerUitkbedrag", 0, "1000");
  Typ("kgPerUitkBegindatum", 0, "01012021");
  EXPECT_EQ(Tekst("NewLabel71"), "Afhankelijk van leven ontvanger: (30 jaar)");
  EXPECT_EQ(Tekst("NewLabel118"), "Afhankelijk van leven schenker: (61 jaar)");
  EXPECT_EQ(Tekst("clAfhLevenOntv"), "14.000");
  EXPECT_EQ(Tekst("clAfhLevenSch"), "10.000");
  EXPECT_EQ(Tekst("clOnafhLevenOntv"), "17.000");
}

TEST_F(GiftScreen, LinkLabelsGoToTheirPage) {
  const auto link = sf->Pagina(spOverzicht)->findChildren<TNewLabel*>();
  TNewLabel* effecten = nullptr;
  for (TNewLabel* l : link) {
    if (l->Caption() == "Effecten") effecten = l;
  }
  ASSERT_NE(effecten, nullptr);
  effecten->Click();
  Verwerk();
  EXPECT_EQ(sf->HuidigePagina, spEffecten);
}

// `afdrukken` copies both flags while the print dialog "runs" and then throws. The test goes on
// after the click, and both flags are false again, so they are cleared even when printing fails.
// The button on page OV2 raises both flags; the one on the tax page raises only the calculation
// flag.
TEST_F(GiftScreen, ToelichtingRaisesTheDirectFlagsOnlyWhileThePrintDialogRuns) {
  bool berekening = false;
  bool rekenhulpen = false;
  venster.afdrukken = [&] {
    berekening = venster.keuzes.DirectBerekening;
    rekenhulpen = venster.keuzes.DirectRekenhulpen;
    throw std::runtime_error("printer weg");
  };
  NaarPagina(spOV2);
  QTest::mouseClick(sf->Control<QPushButton>("SpecBtn1"), Qt::LeftButton);
  EXPECT_TRUE(berekening);
  EXPECT_TRUE(rekenhulpen);
  EXPECT_FALSE(venster.keuzes.DirectBerekening);
  EXPECT_FALSE(venster.keuzes.DirectRekenhulpen);
  NaarPagina(spBelasting);
  QTest::mouseClick(sf->Control<QPushButton>("SpecBtn2"), Qt::LeftButton);
  EXPECT_TRUE(berekening);
  EXPECT_FALSE(rekenhulpen);
  EXPECT_FALSE(venster.keuzes.DirectBerekening);
}

}  // namespace
