// The checks lead to their fields: a message chosen in the checks dialog (F7)
// shows the page that holds the field the rule names.
#include <QTest>
#include <functional>
#include <string>

#include "app/checks/checks.h"
#include "app/return/return_data.h"
#include "app/return/valuation.h"
#include "app/screens/gift_steps.h"
#include "gui/gui_fixture.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/check_list.h"
#include "tools/controls/tree_view.h"

namespace vyn {
namespace {

void Tekst(int k, const std::string& v) { AangifteTeksten.Tekst(k) = v; }
void Antw(int k, const char* v) { AangifteAntwoorden.Antwoord(k) = v; }
void Bedrag(int offset, int32_t v) { AangifteBedragen.Bedrag(offset) = v; }
void Groep(int g, int j, const std::string& v) { VermogensGroepen.Regel(g, j) = v; }

// A Dutch house, fully described.
void Huis() {
  Bedrag(288, 100000);
  Bedrag(68, 1);
  Bedrag(72, 1);
  Groep(1, 1, "Kerkstraat");
  Groep(1, 2, "1");
  Groep(1, 4, "1234AB");
  Groep(1, 5, "Ons Dorp");
}

// An estate: its value on the estate page, the real estate with only cadastral data.
void Landgoed() {
  Antw(21, "l");
  Bedrag(444, 5000);
  Bedrag(288, 100000);
  Bedrag(68, 1);
  Bedrag(72, 1);
  Groep(1, 7, "Sectie A 12");
}

void OpPapier() {
  Bedrag(296, 1000);
  AangifteFactoren.Factor(10) = 4;
  Antw(30, "e");
  Tekst(121, "01062021");
  Tekst(122, "01062030");
}

class ControleLinks : public test::GuiTest {
 protected:
  ~ControleLinks() override {
    WisAangifte();
    OVGekozen = ABGekozen = false;
  }
  std::string Pad() const { return hoofd->TreeView->Selected ? hoofd->TreeView->Selected->Text2 : std::string(); }
};

TEST_F(ControleLinks, EachMessageShowsThePageHoldingItsField) {
  Maak();
  struct Geval {
    int regel;
    std::function<void()> zet;
    const char* veld;  // a control bound to a field the rule names
  };
  const Geval gevallen[] = {
      {70, [] { Huis(); Antw(21, "w"); Antw(5, "j"); }, "kgOZ_Jaarhuur"},
      {73, [] { Huis(); Antw(6, "j"); }, "kgOZ_Jaarerfpacht"},
      {74, [] { Huis(); Antw(8, "j"); }, "kgOZ_vruchtgebruik"},
      {75, [] { Huis(); Bedrag(316, 100); Bedrag(320, 200); }, "kgOZ_KoopsomKwijt"},
      {77, [] { Antw(21, "l"); Bedrag(288, 100000); }, "kgNSW_WaardeSchenking"},
      {79, [] { Landgoed(); Tekst(119, "01012020"); }, "kgNSW_DatumAanvraagbeschikking"},
      {80, [] { Landgoed(); Bedrag(420, 100000); Bedrag(428, 95000); }, "kgNSW_BWOpstallen"},
      {81, [] { Landgoed(); Bedrag(420, 100000); Bedrag(428, 50000); }, "kgNSW_BWOpstallen"},
      {82, [] { Bedrag(68, 1); }, "kgOnrZ_EigendomNoemer"},
      {83, [] { VermogensGroepen.Waarde(2) = 1000; Groep(2, 6, "xyz"); }, "kgEffSoort"},
      {84, [] { VermogensGroepen.Waarde(5) = 1000; }, "kgAandelenSoort"},
      {85, [] { Bedrag(312, 1200); }, "kgPerUitkEinddatum"},
      {94, [] { Groep(4, 7, "BV"); }, "kgNaamAPV"},
      {111, [] { OpPapier(); Tekst(122, ""); }, "kgSOPDatumopeisbaarheid"},
      {112, [] { OpPapier(); Tekst(121, ""); }, "kgSOPDatumakte"},
      {115, [] { Bedrag(392, 1000); Groep(3, 10, "auto"); }, "kgSoortOnrZaak"},
      {117, [] { Bedrag(184, 100); Tekst(140, "xx"); }, "kgEldersLandcode"},
      {118, [] { Antw(12, "c"); Antw(16, "w"); }, "RgWoningStudie"},
      {119, [] { Tekst(4, "01062021"); EerdereSchenkingen.Record(1).SchenkDatum() = "01062021"; },
       "BoxHistorie"},  // the list of earlier gifts with their dates
      {120, [] { Antw(12, "i"); Antw(4, "j"); }, "ergHerroepbaar"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE("rule " + std::to_string(g.regel));
    WisAangifte();
    g.zet();
    ToonAlleWaarden();  // the page in front shows the new return, so F7 commits nothing old
    const std::string link = VolgLetOpLink(g.regel);
    ASSERT_FALSE(link.empty()) << "no message of the rule, or no link";
    EXPECT_NE(Pad().find(link), std::string::npos) << Pad();
    EXPECT_NE(Zichtbaar(g.veld), nullptr) << g.veld << " is not on " << Pad();
  }
}

}  // namespace
}  // namespace vyn
