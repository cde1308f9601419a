// The main road with the real screens: a recipient and donor typed on the
// personal-data pages, then a gift on the overview whose tax shows at once;
// the tree, the tab set and the page buttons follow every step.
#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include "app/return/return_data.h"
#include "app/screens/gift_screen.h"
#include "app/screens/personalia.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/radio_group.h"
#include "tools/controls/tab_strip.h"
#include "tools/forms/main_form.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

class HoofdWeg : public test::GuiTest {
 protected:
  HoofdWeg() { ProgrammaVersieTekst = "1.6.1"; }
  ~HoofdWeg() override {
    WisAangifte();
    OVGekozen = ABGekozen = false;
  }
  static void Verwerk() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // The grid that has the keyboard (its cell editor or itself), else nullptr.
  static TKolomGrid* FocusGrid() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
      if (auto* g = qobject_cast<TKolomGrid*>(w)) return g;
    }
    return nullptr;
  }
  static std::string FocusNaam() {
    QWidget* w = QApplication::focusWidget();
    if (TKolomGrid* g = FocusGrid()) w = g;
    return w ? w->objectName().toStdString() : std::string("(geen)");
  }
  static void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k, m);
    Verwerk();
  }
  // Types into the field that has the keyboard and accepts it with Enter.
  static void Typ(const char* tekst) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w, tekst);
    QTest::keyClick(w, Qt::Key_Return);
    Verwerk();
  }
  std::string Pad() const { return hoofd->TreeView->Selected ? hoofd->TreeView->Selected->Text2 : std::string(); }
  std::string Tab() const {
    const int i = hoofd->TabSet->TabIndex();
    const auto tabs = hoofd->TabSet->Tabs().Regels();
    return i >= 0 && i < static_cast<int>(tabs.size()) ? tabs[static_cast<std::size_t>(i)] : std::string();
  }
};

TEST_F(HoofdWeg, ARecipientDonorAndGiftTypedByKeyboardShowTheTaxAtOnce) {
  TfSchMain& h = Maak();
  auto* personalia = dynamic_cast<TfPersonalia*>(h.Navigatie->HuidigeSubForm);
  ASSERT_NE(personalia, nullptr);
  Verwerk();
  EXPECT_EQ(personalia->HuidigePagina, pgOntvanger);
  EXPECT_EQ(Pad(), "\\Personalia\\Ontvanger");
  EXPECT_EQ(Tab(), "Ontvanger");
  EXPECT_TRUE(h.bPersonalia->isChecked());
  EXPECT_FALSE(h.spbVorigePagina->isEnabled());
  EXPECT_FALSE(h.Opslaan1->isEnabled());
  Foto(&h, "hoofdweg_ontvanger");

  // The recipient, field after field.
  ASSERT_EQ(FocusNaam(), "kgDatSch1");
  Typ("01062021");
  ASSERT_EQ(FocusNaam(), "kgOntvVoorletters");
  Typ("P.");
  Toets(Qt::Key_Return);
  Typ("Jansen");
  Typ("123456782");
  ASSERT_EQ(FocusNaam(), "kgGebDatVerk");
  Typ("15081990");
  EXPECT_EQ(AangifteTeksten.Tekst(4).Waarde(), "01062021");
  EXPECT_EQ(AangifteTeksten.Tekst(63).Waarde(), "P.");
  EXPECT_EQ(AangifteTeksten.Tekst(65).Waarde(), "Jansen");
  EXPECT_EQ(AangifteTeksten.Tekst(22).Waarde(), "123456782");
  EXPECT_EQ(AangifteTeksten.Tekst(23).Waarde(), "15081990");
  EXPECT_EQ(personalia->lbLeeftijd3->Caption(), "Leeftijd = 30");
  EXPECT_TRUE(personalia->lbLeeftijd3->isVisible());
  EXPECT_FALSE(personalia->lbFoutSofi3->isVisible());
  // An accepted entry counts as a change: the save command follows at once.
  EXPECT_TRUE(h.Opslaan1->isEnabled());

  // The donor on the next page.
  Toets(Qt::Key_PageDown);
  EXPECT_EQ(personalia->HuidigePagina, pgSchenker);
  EXPECT_EQ(Pad(), "\\Personalia\\Schenker");
  EXPECT_EQ(Tab(), "Schenker");
  EXPECT_TRUE(h.spbVorigePagina->isEnabled());
  ASSERT_EQ(FocusNaam(), "kgDatSch2");
  EXPECT_EQ(Trim(personalia->Grid("kgDatSch2")->HaalCelTekst(0, 0)), "01/06/2021");
  Toets(Qt::Key_Return);
  ASSERT_EQ(FocusNaam(), "ergHerroepbaar");
  Toets(Qt::Key_Return);
  ASSERT_EQ(FocusNaam(), "kgSchVoorletters");
  Typ("K.");
  Toets(Qt::Key_Return);
  Typ("de Vries");
  EXPECT_EQ(AangifteTeksten.Tekst(71).Waarde(), "K.");
  EXPECT_EQ(AangifteTeksten.Tekst(73).Waarde(), "de Vries");
  Foto(&h, "hoofdweg_schenker");

  // To the gift screen: its overview, with the tab set, tree and buttons along.
  Toets(Qt::Key_PageDown, Qt::AltModifier);
  auto* schenking = dynamic_cast<TfSchenking*>(h.Navigatie->HuidigeSubForm);
  ASSERT_NE(schenking, nullptr);
  EXPECT_EQ(schenking->HuidigePagina, spOverzicht);
  EXPECT_EQ(Pad(), "\\Schenking\\Overzicht");
  EXPECT_EQ(Tab(), "Overzicht");
  EXPECT_TRUE(h.bSchenking->isChecked());
  EXPECT_TRUE(h.spbVorigePagina->isEnabled());
  ASSERT_EQ(FocusNaam(), "kgDatumSch");
  Toets(Qt::Key_Return);
  ASSERT_EQ(FocusNaam(), "kgSchenkingGeld");
  Typ("50000");
  // The computed rows skip the cursor and show their zeros.
  ASSERT_EQ(FocusNaam(), "kgTariefCat");
  auto* schenkingen = schenking->Control<TKolomGrid>("kgSchenkingen");
  for (int rij = 0; rij < 4; ++rij) EXPECT_EQ(Trim(schenkingen->HaalCelTekst(0, rij)), "0") << rij;
  const auto tekst = [&](const char* naam) {
    auto* l = schenking->Control<TVynCustomLabel>(naam);
    return l ? Trim(l->Caption()) : std::string("(geen ") + naam + ")";
  };
  EXPECT_EQ(tekst("clTotaal"), "50.000");
  Typ("a");
  EXPECT_EQ(AangifteAntwoorden.Antwoord(12).Waarde(), "a");
  EXPECT_EQ(Trim(schenking->Control<TKolomGrid>("kgTariefCat")->HaalCelTekst(0, 0)), "A");
  EXPECT_EQ(tekst("clOvzVrijstelling"), "6.604");
  EXPECT_EQ(tekst("clOvzBelBedrag"), "43.396");
  EXPECT_EQ(tekst("clOvzBelasting"), "4.339");
  EXPECT_EQ(tekst("clOvzNaVerrek"), "4.339");
  EXPECT_EQ(tekst("lblOvzOmsTgVrij"), "kindvrijstelling");
  // The column of amounts and its total line end where the amount cells end.
  const auto rechts = [&](const char* naam) {
    QWidget* w = schenking->Control(naam);
    return w->mapTo(schenking, QPoint(w->width(), 0)).x();
  };
  for (const char* naam : {"kgSchenkingen", "clOV", "VynLijn1", "clTotaal", "clOvzBelasting"}) {
    EXPECT_EQ(rechts(naam), rechts("kgSchenkingGeld")) << naam;
  }
  Foto(&h, "hoofdweg_overzicht");

  // PgUp on the first page goes back to the last page of the screen before.
  Toets(Qt::Key_PageUp);
  EXPECT_EQ(h.Navigatie->HuidigeSubForm, personalia);
  EXPECT_EQ(personalia->HuidigePagina, pgOndertekening);
  EXPECT_EQ(Pad(), "\\Personalia\\Ondertekening");
  EXPECT_TRUE(h.bPersonalia->isChecked());
  // The page button back; the tax is still on screen.
  h.spbVolgendePagina->click();
  Verwerk();
  EXPECT_EQ(h.Navigatie->HuidigeSubForm, schenking);
  EXPECT_EQ(Tab(), "Overzicht");
  EXPECT_EQ(tekst("clOvzBelasting"), "4.339");
  // A link label goes through the main window to its page.
  TNewLabel* effecten = nullptr;
  for (TNewLabel* l : schenking->Pagina(spOverzicht)->findChildren<TNewLabel*>()) {
    if (l->Caption() == "Effecten") effecten = l;
  }
  ASSERT_NE(effecten, nullptr);
  effecten->Click();
  Verwerk();
  EXPECT_EQ(schenking->HuidigePagina, spEffecten);
  EXPECT_EQ(Pad(), "\\Schenking\\Effecten");
  EXPECT_EQ(Tab(), "Effecten");
  // Ctrl+PgDn: the next tab.
  Toets(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(schenking->HuidigePagina, spPU);
  EXPECT_EQ(Tab(), "PU");
}

// Tab walks every page of the gift screen from top to bottom and comes back to
// the first field without leaving the page.
TEST_F(HoofdWeg, TabWalksEachGiftPageTopDown) {
  TfSchMain& h = Maak();
  h.resize(1024, 700);
  Toets(Qt::Key_PageDown, Qt::AltModifier);
  auto* schenking = dynamic_cast<TfSchenking*>(h.Navigatie->HuidigeSubForm);
  ASSERT_NE(schenking, nullptr);
  for (int p = 0; p < AantalSchenkingPaginas; ++p) {
    ASSERT_EQ(schenking->HuidigePagina, p);
    // A stop is a control and, in a grid, its row.
    const auto stop = [] { return FocusNaam() + "/" + std::to_string(FocusGrid() ? FocusGrid()->Row() : 0); };
    const std::string eerste = stop();
    int vorigeY = -1;
    bool rond = false;
    for (int i = 0; i < 60 && !rond; ++i) {
      QWidget* w = schenking->Control(FocusNaam());
      ASSERT_NE(w, nullptr) << p << " " << FocusNaam();
      const int y = w->mapTo(schenking, QPoint()).y();
      EXPECT_GE(y, vorigeY) << p << " " << FocusNaam();
      vorigeY = y;
      Toets(Qt::Key_Tab);
      ASSERT_EQ(schenking->HuidigePagina, p) << FocusNaam();
      rond = stop() == eerste;
    }
    EXPECT_TRUE(rond) << p;
    Toets(Qt::Key_PageDown);
  }
}

}  // namespace
}  // namespace vyn
