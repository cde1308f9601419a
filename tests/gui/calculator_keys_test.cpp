// The calculator opened by an operator key in an amount cell: it starts with
// what the cell holds, and whatever way it closes, the cell, the stored value
// and the totals on the screen agree.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "app/return/return_fields.h"
#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/valuation.h"
#include "app/screens/gift_steps.h"
#include "gui/gui_fixture.h"
#include "tools/forms/main_form.h"
#include "tools/controls/calculator.h"
#include "tools/controls/buttons.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

class RekenToets : public test::GuiTest {
 protected:
  // The gift overview with 100.000 in money, the money cell in front.
  void NaarGeld() {
    Maak();
    Toets("Alt+PgDown");
    Toets("Return");
    Typ("100000");
    ASSERT_EQ(Toont("kgSchenkingGeld"), "100.000");
    ASSERT_EQ(Toont("clTotaal"), "100.000");
    auto* geld = qobject_cast<TKolomGrid*>(Zichtbaar("kgSchenkingGeld"));
    ASSERT_NE(geld, nullptr);
    Klik(geld->viewport(), QPoint(10, 8));
  }
  // The cell shows what is stored, and the total follows it (a cell still being edited shows
  // its digits without the thousands points).
  void Eens(const std::string& stap) {
    Verwerk();
    const int32_t geld = aangifte.AangifteBedragen.Bedrag(Bedragen::Geld);
    const auto cijfers = [](std::string t) {
      t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
      return t;
    };
    const std::string tekst = geld == 0 ? std::string() : std::to_string(geld);
    EXPECT_EQ(cijfers(Toont("kgSchenkingGeld")), tekst) << stap;
    EXPECT_EQ(cijfers(Toont("clTotaal")), tekst.empty() ? cijfers(Toont("clTotaal")) : tekst) << stap;
    EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(Bedragen::Totaal), geld) << stap;
  }
  // What the money cell's editor holds.
  std::string Editor() const {
    QWidget* g = Zichtbaar("kgSchenkingGeld");
    auto* e = g ? g->findChild<QLineEdit*>() : nullptr;
    return e && e->isVisible() ? e->text().toStdString() : std::string("(geen editor)");
  }
  // Types the operator key and lets `doe` act on the calculator it opens; what it showed first.
  std::string MetRekenmachine(const char* toets, const std::function<void(TRekenMachine&)>& doe) {
    std::string getoond = "(niet geopend)";
    BeantwoordDialoog([&](QWidget* w) {
      auto* r = qobject_cast<TRekenMachine*>(w);
      ASSERT_NE(r, nullptr) << w->metaObject()->className();
      getoond = r->Kern().Scherm;
      doe(*r);
    });
    Typ(toets, false);
    EXPECT_TRUE(AllesBeantwoord());
    Verwerk();
    return getoond;
  }
};

// The keys of the report: Ctrl+A, "12x", Enter in the calculator, Esc, Enter.
TEST_F(RekenToets, TypedKeyStartsWithTheCellsTextAndTotalsFollow) {
  NaarGeld();
  Toets("Ctrl+A");
  Typ("12", false);
  EXPECT_EQ(MetRekenmachine("x", [](TRekenMachine& r) { QTest::keyClick(&r, Qt::Key_Return); }), "12");
  // 12 x gives 0, which is not handed over: the cell goes on with what was typed.
  EXPECT_EQ(Editor(), "12");
  Toets("Escape");
  Eens("Esc");
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(Bedragen::Geld), 12);
  Toets("Return");
  Eens("Enter");
  EXPECT_EQ(Toont("kgSchenkingGeld"), "12");
  EXPECT_EQ(Toont("clTotaal"), "12");
}

// An operator key in a cell that holds an amount: the calculator shows that
// amount as its first operand, with the operator pressed, and computes with it.
TEST_F(RekenToets, TheCellsAmountIsShownWithTheOperatorPressed) {
  NaarGeld();
  std::string scherm;
  bool maal = false;
  MetRekenmachine("*", [&](TRekenMachine& r) {
    scherm = Trim(r.NewLabelRekm->Caption());
    maal = r.ButtonMul->isChecked();
    QTest::keyClicks(&r, "2");
    r.ButtonKopie->click();
  });
  EXPECT_EQ(scherm, "100000");
  EXPECT_TRUE(maal);
  Eens("Plak");
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(Bedragen::Geld), 200000);
}

// The other ways out: the calculator cancelled with Esc, and "Plak" after a sum.
TEST_F(RekenToets, EveryWayOutOfTheCalculatorLeavesCellValueAndTotalsAgreeing) {
  NaarGeld();
  Toets("Ctrl+A");
  Typ("250", false);
  EXPECT_EQ(MetRekenmachine("+", [](TRekenMachine& r) { QTest::keyClick(&r, Qt::Key_Escape); }), "250");
  EXPECT_EQ(Editor(), "250");
  Toets("Return");
  Eens("calculator cancelled, then Enter");
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(Bedragen::Geld), 250);

  auto* geld = qobject_cast<TKolomGrid*>(Zichtbaar("kgSchenkingGeld"));
  ASSERT_NE(geld, nullptr);
  Klik(geld->viewport(), QPoint(10, 8));
  Toets("Ctrl+A");
  Typ("7", false);
  EXPECT_EQ(MetRekenmachine("*", [](TRekenMachine& r) {
              QTest::keyClicks(&r, "3");
              r.ButtonKopie->click();
            }),
            "7");
  Eens("Plak");
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(Bedragen::Geld), 21);
  Toets("Escape");
  Eens("Esc after Plak");
  Toets("Return");
  Eens("Enter after Plak");
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(Bedragen::Geld), 21);
}

// The page keys after the calculator, on the gift screen's first page and on
// its last: whether the key leaves the page or not, every value shown on the
// page it leads to is what the page shows when it is built again.
TEST_F(RekenToets, ThePageKeysAfterTheCalculatorLeaveNoStaleTotal) {
  NaarGeld();
  const auto waarden = [&] {
    std::map<std::string, std::string> uit;
    for (auto* l : hoofd->findChildren<TCalcLabel*>())
      if (l->isVisible()) uit[l->objectName().toStdString()] = Toont(l->objectName().toStdString());
    return uit;
  };
  const struct {
    const char* pagina;
    const char* cel;
  } paginas[] = {{"\\Schenking\\Overzicht", "kgSchenkingGeld"}, {"\\Schenking\\Belasting", "kgEldersGeheven"}};
  int getal = 3;
  for (const auto& p : paginas)
    for (const char* toets : {"PgUp", "PgDown", "Ctrl+PgUp", "Ctrl+PgDown", "Alt+PgUp", "Alt+PgDown"}) {
      SCOPED_TRACE(std::string(p.pagina) + " " + toets);
      TfSchMain::GaNaarPagina(*hoofd, p.pagina);
      Verwerk();
      auto* cel = qobject_cast<TKolomGrid*>(Zichtbaar(p.cel));
      ASSERT_NE(cel, nullptr);
      Klik(cel->viewport(), QPoint(10, 8));
      Toets("Ctrl+A");
      Typ("7", false);
      const int keer = ++getal;
      MetRekenmachine("*", [keer](TRekenMachine& r) {
        QTest::keyClicks(&r, std::to_string(keer).c_str());
        r.ButtonKopie->click();
      });
      Toets(toets);
      Verwerk();
      const std::string waar = hoofd->HuidigKnoopPad;
      const std::map<std::string, std::string> getoond = waarden();
      // The same page built again, from another page.
      TfSchMain::GaNaarPagina(*hoofd, waar == "\\Personalia\\Ontvanger" ? "\\Schenking\\Vrij" : "\\Personalia\\Ontvanger");
      Verwerk();
      TfSchMain::GaNaarPagina(*hoofd, waar);
      Verwerk();
      EXPECT_EQ(getoond, waarden()) << "on " << waar;
    }
}

}  // namespace
}  // namespace vyn
