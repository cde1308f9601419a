// Earlier gifts of the same year whose sum the computation cannot hold,
// typed in the program's own window with its real message boxes.
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <string>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_file.h"
#include "app/screens/earlier_gifts.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "support/modal_presenter.h"
#include "tools/controls/graph_controls.h"
#include "tools/controls/kolom_grid.h"
#include "tools/forms/page_navigation.h"

namespace vyn {
namespace {

class EerdereSchenkingen : public test::GuiTest {};

// Records 2 to 4 each 999.999.999 on 01/01/2021: the third value's sum cannot
// be held. It is refused where it is typed (one box, the cursor back in the
// cell), the list shows what the return holds, and the return saves.
TEST_F(EerdereSchenkingen, AValueWhoseSumOverflowsIsRefusedAndTheReturnSaves) {
  MetBestandKiezer();
  TfSchMain& h = Maak();
  Typ("01062021");
  Klik(h.bHistorie);
  Verwerk();
  auto* scherm = dynamic_cast<TfHistorie*>(h.Navigatie->HuidigeSubForm);
  ASSERT_NE(scherm, nullptr);
  test::ScopedModalePresenter dozen;
  bool inWaarde = false;
  BeantwoordDialoog([&](QWidget* w) {
    auto* d = qobject_cast<THistorieDlg*>(w);
    ASSERT_NE(d, nullptr) << w->metaObject()->className();
    for (int nr = 2; nr <= 4; ++nr) {
      d->kgSchenkDat->SetFocus();
      Verwerk();
      Typ("01012021");
      d->kgWaarde->SetFocus();
      Verwerk();
      Typ("999999999");
      if (nr < 4) Toets("PgDown");
    }
    const QWidget* f = QApplication::focusWidget();
    inWaarde = f && (f == d->kgWaarde || d->kgWaarde->isAncestorOf(f));
    d->kgSchenkDat->SetFocus();
    Verwerk();
    Toets("Escape");
  });
  scherm->BoxHistorie->setCurrentRow(1);
  scherm->BoxHistorie->setFocus();
  QTest::keyPress(scherm->BoxHistorie, Qt::Key_Return);
  QTest::keyRelease(scherm->BoxHistorie, Qt::Key_Return);
  Verwerk();
  ASSERT_TRUE(AllesBeantwoord());
  ASSERT_EQ(dozen->getoond.size(), 1u);
  EXPECT_EQ(dozen->getoond[0].rfind("Er is een rekenfout opgetreden", 0), 0u) << dozen->getoond[0];
  EXPECT_TRUE(inWaarde);
  TAangifte& a = h.Aangifte();
  EXPECT_EQ(a.EerdereSchenkingen.Record(2).Waarde().Waarde(), 999999999);
  EXPECT_EQ(a.EerdereSchenkingen.Record(3).Waarde().Waarde(), 999999999);
  EXPECT_EQ(a.EerdereSchenkingen.Record(4).Waarde().Waarde(), 0);
  EXPECT_EQ(a.EerdereSchenkingen.Record(4).SchenkDatum().Waarde(), "01012021");

  // Saved without a word, and the list shows what the file holds.
  const std::string bestand = map.file("historie.D21I");
  BeantwoordBestandKiezer(bestand);
  ASSERT_TRUE(KiesMenu({"Bestand", "Opslaan als..."}));
  EXPECT_TRUE(AllesBeantwoord());
  EXPECT_EQ(dozen->getoond.size(), 1u) << dozen->getoond.back();
  ASSERT_TRUE(std::filesystem::exists(bestand));
  TAangifte gelezen;
  ASSERT_TRUE(LeesAangifte(gelezen, map.file("historie"), "", true).Gelukt());
  const THistorieOverzicht overzicht = MaakHistorieOverzicht(gelezen);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(cp::vanQString(scherm->BoxHistorie->item(i)->text()), overzicht.Regels[static_cast<size_t>(i)]) << i;
}

}  // namespace
}  // namespace vyn
