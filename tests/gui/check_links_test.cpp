// The checks lead to their fields: a message chosen in the checks dialog (F7)
// shows the page that holds the field the rule names.
#include <QTest>
#include <functional>
#include <string>

#include "app/checks/checks.h"
#include "app/return/aangifte.h"
#include "app/return/valuation.h"
#include "app/screens/gift_steps.h"
#include "gui/gui_fixture.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/check_list.h"
#include "tools/controls/tree_view.h"

namespace vyn {
namespace {

// These helpers write straight into the return's texts, answers, amounts and group rows by key,
// bypassing the screens, so the checks see the values without any page being filled in.
void Tekst(TAangifte& a, int k, const std::string& v) { a.AangifteTeksten.Tekst(k) = v; }
void Antw(TAangifte& a, int k, const char* v) { a.AangifteAntwoorden.Antwoord(k) = v; }
void Bedrag(TAangifte& a, int offset, int32_t v) { a.AangifteBedragen.Bedrag(offset) = v; }
void Groep(TAangifte& a, int g, int j, const std::string& v) { a.VermogensGroepen.Regel(g, j) = v; }

// A Dutch house, fully described.
void Huis(TAangifte& a) {
  // The keys are used as given; each case below needs only that these writes make its rule produce
  // a message.
  Bedrag(a, 288, 100000);
  Bedrag(a, 68, 1);
  Bedrag(a, 72, 1);
  Groep(a, 1, 1, "Kerkstraat");
  Groep(a, 1, 2, "1");
  Groep(a, 1, 4, "1234AB");
  Groep(a, 1, 5, "Ons Dorp");
}

// An estate: its value on the estate page, the real estate with only cadastral data.
void Landgoed(TAangifte& a) {
  // Case 77 sets the same answer and amount without the rest, so it runs without the cadastral row
  // and the estate value.
  Antw(a, 21, "l");
  Bedrag(a, 444, 5000);
  Bedrag(a, 288, 100000);
  Bedrag(a, 68, 1);
  Bedrag(a, 72, 1);
  Groep(a, 1, 7, "Sectie A 12");
}

// Cases 111 and 112 each start from this complete set and then empty one of the two date texts.
void OpPapier(TAangifte& a) {
  Bedrag(a, 296, 1000);
  a.AangifteFactoren.Factor(10) = 4;
  Antw(a, 30, "e");
  Tekst(a, 121, "01062021");
  Tekst(a, 122, "01062030");
}

class ControleLinks : public test::GuiTest {
 protected:
  // The path of the tree node selected in the main form, or empty when none is selected; a rule's
  // link must appear within it.
  std::string Pad() const { return hoofd->TreeView->Selected ? hoofd->TreeView->Selected->Text2 : std::string(); }
};

// For each rule: a cleared return, just enough data to make the rule fire, then its message's link
// must select the page holding the named field.
TEST_F(ControleLinks, EachMessageShowsThePageHoldingItsField) {
  Maak();
  struct Geval {
    int regel;
    std::function<void(TAangifte&)> zet;
    const char* veld;  // a control bound to a field the rule names
  };
  // Rules 80 and 81 differ only in the amount at key 428, and both lead to the same control.
  const Geval gevallen[] = {
      {70, [](TAangifte& a) { Huis(a); Antw(a, 21, "w"); Antw(a, 5, "j"); }, "kgOZ_Jaarhuur"},
      {73, [](TAangifte& a) { Huis(a); Antw(a, 6, "j"); }, "kgOZ_Jaarerfpacht"},
      {74, [](TAangifte& a) { Huis(a); Antw(a, 8, "j"); }, "kgOZ_vruchtgebruik"},
      {75, [](TAangifte& a) { Huis(a); Bedrag(a, 316, 100); Bedrag(a, 320, 200); }, "kgOZ_KoopsomKwijt"},
      {77, [](TAangifte& a) { Antw(a, 21, "l"); Bedrag(a, 288, 100000); }, "kgNSW_WaardeSchenking"},
      {79, [](TAangifte& a) { Landgoed(a); Tekst(a, 119, "01012020"); }, "kgNSW_DatumAanvraagbeschikking"},
      {80, [](TAangifte& a) { Landgoed(a); Bedrag(a, 420, 100000); Bedrag(a, 428, 95000); }, "kgNSW_BWOpstallen"},
      {81, [](TAangifte& a) { Landgoed(a); Bedrag(a, 420, 100000); Bedrag(a, 428, 50000); }, "kgNSW_BWOpstallen"},
      {82, [](TAangifte& a) { Bedrag(a, 68, 1); }, "kgOnrZ_EigendomNoemer"},
      {83, [](TAangifte& a) { a.VermogensGroepen.Waarde(2) = 1000; Groep(a, 2, 6, "xyz"); }, "kgEffSoort"},
      {84, [](TAangifte& a) { a.VermogensGroepen.Waarde(5) = 1000; }, "kgAandelenSoort"},
      {85, [](TAangifte& a) { Bedrag(a, 312, 1200); }, "kgPerUitkEinddatum"},
      {94, [](TAangifte& a) { Groep(a, 4, 7, "BV"); }, "kgNaamAPV"},
      {111, [](TAangifte& a) { OpPapier(a); Tekst(a, 122, ""); }, "kgSOPDatumopeisbaarheid"},
      {112, [](TAangifte& a) { OpPapier(a); Tekst(a, 121, ""); }, "kgSOPDatumakte"},
      {115, [](TAangifte& a) { Bedrag(a, 392, 1000); Groep(a, 3, 10, "auto"); }, "kgSoortOnrZaak"},
      {117, [](TAangifte& a) { Bedrag(a, 184, 100); Tekst(a, 140, "xx"); }, "kgEldersLandcode"},
      {118, [](TAangifte& a) { Antw(a, 12, "c"); Antw(a, 16, "w"); }, "RgWoningStudie"},
      {119, [](TAangifte& a) { Tekst(a, 4, "01062021"); a.EerdereSchenkingen.Record(1).SchenkDatum() = "01062021"; },
       "BoxHistorie"},  // the list of earlier gifts with their dates
      {120, [](TAangifte& a) { Antw(a, 12, "i"); Antw(a, 4, "j"); }, "ergHerroepbaar"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE("rule " + std::to_string(g.regel));
    // Clearing first keeps data written by the previous case from firing other rules or changing
    // this one's outcome.
    aangifte.Wis();
    g.zet(aangifte);
    // The page in front shows the new return, so F7 commits nothing old.
    if (TVynSubForm* voor = hoofd->HuidigScherm()) voor->Bindingen().ToonAlleWaarden();
    // An empty result fails the case, as either the rule gave no message or that message has no
    // link.
    const std::string link = VolgLetOpLink(g.regel);
    ASSERT_FALSE(link.empty()) << "no message of the rule, or no link";
    // Only a substring match is required, as the tree path may hold more than the link names.
    EXPECT_NE(Pad().find(link), std::string::npos) << Pad();
    // A non-null control means the field bound to it is visible on the page in front, not just
    // present somewhere in the form.
    EXPECT_NE(Zichtbaar(g.veld), nullptr) << g.veld << " is not on " << Pad();
  }
}

}  // namespace
}  // namespace vyn
