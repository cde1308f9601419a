// Typing into a cell that already holds a value, on the real main window: the
// value is selected when the cell is entered, so what is typed replaces it,
// whichever way the cell was entered.
#include <QApplication>
#include <functional>
#include <string>

#include "app/return/return_fields.h"
#include "gui/gui_fixture.h"
#include "support/fake_toolkit_services.h"
#include "support/gift_return.h"
#include "tools/controls/toolkit_services.h"
#include "tools/controls/kolom_grid.h"
#include "tools/core/report_slot.h"

namespace vyn {
namespace {

class VolleCel : public test::GuiTest {
 protected:
  static TKolomGrid* FocusGrid() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (auto* g = qobject_cast<TKolomGrid*>(w)) return g;
    return nullptr;
  }
  static std::string FocusNaam() {
    TKolomGrid* g = FocusGrid();
    return g ? g->objectName().toStdString() : std::string("(geen)");
  }
  // The recipient's page of a new return with these cells filled by typing.
  TfSchMain& MetGevuldeCellen() {
    if (!hoofd) {
      Maak();
    } else {
      meldingen->antwoorden = {mrNo};
      Toets("Ctrl+N");
    }
    TfSchMain& h = *hoofd;
    TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
    Verwerk();
    for (const auto& [veld, waarde] : {std::pair{"kgOntvAchternaam", "Jansen"}, std::pair{"kgSofiVerk", "111222333"},
                                       std::pair{"kgGebDatVerk", "01011990"}}) {
      Klik(Zichtbaar(veld));
      Typ(waarde, false);
      Toets("Tab");
    }
    EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::GebDatOntvanger).Waarde(), "01011990");
    EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Jansen");
    return h;
  }
};

TEST_F(VolleCel, WhatIsTypedReplacesTheValueHoweverTheCellIsEntered) {
  const struct {
    const char* veld;
    const char* ervoor;  // the cell before it
    int tekst;
    const char* getypt;
    const char* waarde;
  } cellen[] = {
      {"kgGebDatVerk", "kgSofiVerk", Teksten::GebDatOntvanger, "02021991", "02021991"},
      {"kgSofiVerk", "kgOntvAchternaam", Teksten::SofiOntvanger, "123456782", "123456782"},
      {"kgOntvAchternaam", "kgOntvVoorvoegsel", Teksten::OntvAchternaam, "Pietersen", "Pietersen"},
  };
  const std::pair<const char*, std::function<void(const char*, const char*)>> wegen[] = {
      {"Tab", [&](const char* ervoor, const char*) { Klik(Zichtbaar(ervoor)); Toets("Tab"); }},
      {"Enter", [&](const char* ervoor, const char*) { Klik(Zichtbaar(ervoor)); Toets(Qt::Key_Return); }},
      {"a click", [&](const char*, const char* veld) { Klik(Zichtbaar(veld)); }},
  };
  for (const auto& [weg, betreed] : wegen) {
    TfSchMain& h = MetGevuldeCellen();
    for (const auto& c : cellen) {
      SCOPED_TRACE(std::string(c.veld) + " entered by " + weg);
      betreed(c.ervoor, c.veld);
      ASSERT_EQ(FocusNaam(), c.veld);
      Typ(c.getypt, false);
      Toets("Tab");
      EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(c.tekst).Waarde(), c.waarde);
    }
  }
}

// Right after entering, Home and End go to the start and the end of the
// selected value, and what is typed then goes there, not into the next cell.
TEST_F(VolleCel, KeysOnAWholeSelectionActInTheTextFirst) {
  const struct {
    const char* toets;
    const char* getypt;
    const char* waarde;
  } gevallen[] = {
      {"Home", "A", "AJansen"},
      {"End", "s", "Jansens"},
      {"Right", "s", "Jansens"},
  };
  TfSchMain& h = MetGevuldeCellen();
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.toets);
    Klik(Zichtbaar("kgOntvVoorvoegsel"));
    Toets("Tab");
    ASSERT_EQ(FocusNaam(), "kgOntvAchternaam");
    Toets(g.toets);
    EXPECT_EQ(FocusNaam(), "kgOntvAchternaam");
    Typ(g.getypt, false);
    Toets("Tab");
    EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), g.waarde);
    // Back to the start for the next case.
    Klik(Zichtbaar("kgOntvAchternaam"));
    Typ("Jansen", false);
    Toets("Tab");
  }
}

// A key beyond the cell's room is refused with a beep, never dropped unseen:
// the tenth digit of an amount beeps once and the nine before it are stored.
TEST_F(VolleCel, AKeyBeyondTheCellsRoomBeeps) {
  auto pieper = std::make_shared<test::NepPieper>();
  const auto oud = PiepDienst().Zet(pieper);
  test::VulR1(aangifte);
  TfSchMain& h = Maak();
  TfSchMain::GaNaarPagina(h, "\\Schenking\\Overzicht");
  Verwerk();
  VulCel("kgSchenkingGeld", "2147483000");
  EXPECT_EQ(pieper->keer, 1);
  EXPECT_EQ(h.Aangifte().AangifteBedragen.Bedrag(Bedragen::Geld), 214748300);
  EXPECT_EQ(Toont("kgSchenkingGeld"), "214.748.300");
  PiepDienst().Zet(oud);
}

}  // namespace
}  // namespace vyn
