// A Nee/Ja question among the fields of a page: Tab and Shift+Tab take the
// keyboard through it and on in both directions, whichever button holds the
// focus, and the arrows only move between Nee and Ja.
#include <QApplication>
#include <QTest>
#include <string>

#include "app/return/return_fields.h"
#include "app/screens/personalia.h"
#include "gui/gui_fixture.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/radio_group.h"

namespace vyn {
namespace {

class NeeJaToetsen : public test::GuiTest {
 protected:
  TfPersonalia& OpPagina(int pagina) {
    TfSchMain& h = Maak();
    auto* sf = dynamic_cast<TfPersonalia*>(h.Navigatie->HuidigeSubForm);
    EXPECT_NE(sf, nullptr);
    for (int p = 0; p < pagina; ++p) Toets(Qt::Key_PageDown);
    EXPECT_EQ(sf->HuidigePagina, pagina);
    return *sf;
  }
  // The table row (grid or group) that has the keyboard.
  static std::string FocusNaam() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
      if (qobject_cast<TKolomGrid*>(w) || qobject_cast<TVynRadioGroup*>(w)) return w->objectName().toStdString();
    }
    return "(geen)";
  }
};

// The donor's page: the date, then "Is de schenking herroepbaar?", then the initials.
TEST_F(NeeJaToetsen, ShiftTabLeavesTheGroupBackwardFromEitherButton) {
  TfPersonalia& sf = OpPagina(pgSchenker);
  TVynRadioGroup* groep = sf.Radio("ergHerroepbaar");
  ASSERT_NE(groep, nullptr);
  ASSERT_EQ(FocusNaam(), "kgDatSch2");

  const struct {
    Qt::Key keuze;
    const char* antwoord;
    int knop;  // the button that holds the focus; -1: the group itself
  } gevallen[] = {
      {Qt::Key_Backspace, "", -1},
      {Qt::Key_N, "n", 0},
      {Qt::Key_J, "j", 1},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string("answer '") + g.antwoord + "'");
    Toets(Qt::Key_Tab);
    ASSERT_EQ(FocusNaam(), "ergHerroepbaar");
    Toets(g.keuze);
    EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Herroepbaar).Waarde(), g.antwoord);
    QWidget* focus = g.knop < 0 ? static_cast<QWidget*>(groep) : groep->Knop(g.knop);
    EXPECT_TRUE(focus->hasFocus());

    Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusNaam(), "kgDatSch2");
    Toets(Qt::Key_Tab);
    EXPECT_EQ(FocusNaam(), "ergHerroepbaar");
    Toets(Qt::Key_Tab);
    EXPECT_EQ(FocusNaam(), "kgSchVoorletters");
    Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusNaam(), "ergHerroepbaar");
    Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(FocusNaam(), "kgDatSch2");
  }
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Herroepbaar).Waarde(), "j");
}

// The deed's page starts with its question: the arrows choose within it, and
// Shift+Tab from either button goes round to the page's last field.
TEST_F(NeeJaToetsen, ArrowsChooseAndShiftTabGoesRoundFromTheFirstField) {
  TfPersonalia& sf = OpPagina(pgAkte);
  TVynRadioGroup* groep = sf.Radio("RgActeOpgemaakt");
  ASSERT_NE(groep, nullptr);
  ASSERT_EQ(FocusNaam(), "RgActeOpgemaakt");
  const std::string laatste = PersonaliaVelden(pgAkte).back().Naam;

  Toets(Qt::Key_Right);  // nothing chosen: the first button
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AkteOpgemaakt).Waarde(), "n");
  Toets(Qt::Key_Right);
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AkteOpgemaakt).Waarde(), "j");
  EXPECT_TRUE(groep->Knop(1)->hasFocus());
  Toets(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(FocusNaam(), laatste);
  Toets(Qt::Key_Tab);
  EXPECT_EQ(FocusNaam(), "RgActeOpgemaakt");

  Toets(Qt::Key_Left);
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AkteOpgemaakt).Waarde(), "n");
  EXPECT_TRUE(groep->Knop(0)->hasFocus());
  Toets(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(FocusNaam(), laatste);
  EXPECT_EQ(sf.HuidigePagina, pgAkte);
}

}  // namespace
}  // namespace vyn
