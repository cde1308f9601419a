// The combo box's and radio group's rules, without widgets.
#include <gtest/gtest.h>

#include <memory>

#include "binding/binding_fakes.h"
#include "support/fake_clock.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/combo_core.h"
#include "tools/controls/radio_group_core.h"

using namespace vyn;
using namespace vyn::test;

namespace {

// Builds a text record whose kind is set apart from the box's kind, so a test can push a
// mismatched kind.
TWaardeRec Tekst(TvalType soort, std::string tekst) {
  TWaardeRec r;
  r.Soort = soort;
  r.Tekst = std::move(tekst);
  return r;
}

// Builds an integer record for index-kind boxes, for example valInt 7 pushed into a five-item box.
TWaardeRec Getal(TvalType soort, Integer waarde) {
  TWaardeRec r;
  r.Soort = soort;
  r.IntWaarde = waarde;
  return r;
}

// Applies the kind through SetHetType, so that kind's forced rules take effect just as they do on
// a real box.
TComboEigenschappen Soort(TvalType soort) {
  TComboEigenschappen e;
  e.SetHetType(soort);
  return e;
}

}  // namespace

// A valPosInt kind forces AlleenLezen and MustBeSelected on and CaseSensitive off, and later
// setters cannot undo this. For val1KarStr, CaseSensitive also stays off.
TEST(ComboKern, PropertyRulesFollowTheKind) {
  TComboEigenschappen e;
  EXPECT_EQ(e.HetType, TvalType::valTekst);
  e.SetCaseSensitive(true);
  e.SetAlleenLezen(false);
  EXPECT_TRUE(e.CaseSensitive);
  e.SetHetType(TvalType::valPosInt);
  EXPECT_TRUE(e.AlleenLezen);
  EXPECT_TRUE(e.MustBeSelected);
  EXPECT_FALSE(e.CaseSensitive);
  e.SetMustBeSelected(false);
  e.SetAlleenLezen(false);
  EXPECT_TRUE(e.MustBeSelected);
  EXPECT_TRUE(e.AlleenLezen);
  e.SetHetType(TvalType::valDatum);  // not a kind of the box
  EXPECT_EQ(e.HetType, TvalType::valPosInt);
  e.SetHetType(TvalType::val1KarStr);
  e.SetCaseSensitive(true);
  EXPECT_FALSE(e.CaseSensitive);
}

TEST(ComboKern, PushedValuesSelectItems) {
  const std::vector<std::string> jaNee{"Ja", "Nee"};
  auto jn = Soort(TvalType::valJN);
  // The one-letter "n" selects the item whose first letter matches it, here "Nee" at index 1.
  TComboKeuze k = ComboSetWaarde(jn, jaNee, Tekst(TvalType::val1KarStr, "n"), "cbJN");
  EXPECT_EQ(k.Index, 1);
  EXPECT_EQ(k.Tekst, "Nee");
  TWaardeRec uit;
  // The read-back gives the box's own kind valJN and the code letter "n", not the item text.
  ComboGetWaarde(jn, jaNee, k.Index, k.Tekst, uit);
  EXPECT_EQ(uit.Soort, TvalType::valJN);
  EXPECT_EQ(uit.Tekst, "n");

  const std::vector<std::string> vijf{"a", "b", "c", "d", "e"};
  auto index = Soort(TvalType::valInt);
  // Value 7 lies past the five items, so the result is index -1 and empty text. With
  // MustBeSelected the same value falls back to index 0.
  EXPECT_EQ(ComboSetWaarde(index, vijf, Getal(TvalType::valInt, 7), "cb").Index, -1);
  EXPECT_EQ(ComboSetWaarde(index, vijf, Getal(TvalType::valInt, 7), "cb").Tekst, "");
  index.SetMustBeSelected(true);
  EXPECT_EQ(ComboSetWaarde(index, vijf, Getal(TvalType::valInt, 7), "cb").Index, 0);

  // The binding list pushes a valPosInt variable as valInt: taken.
  auto pos = Soort(TvalType::valPosInt);
  EXPECT_EQ(ComboSetWaarde(pos, vijf, Getal(TvalType::valInt, 3), "cb").Index, 3);
  // The exception text ends with the name passed as the last argument, here "cbFont".
  try {
    ComboSetWaarde(pos, vijf, Tekst(TvalType::valTekst, "a"), "cbFont");
    FAIL() << "valTekst on an index box";
  } catch (const EvalError& e) {
    EXPECT_STREQ(e.what(), "Verkeerd validatietype in SetWaarde bij cbFont");
  }
  // valJaarInt is refused for a valInt box, just as valTekst is for a valPosInt box.
  EXPECT_THROW(ComboSetWaarde(index, vijf, Getal(TvalType::valJaarInt, 1), "cb"), EvalError);
  auto acc = Soort(TvalType::valTekstMetAcc);
  // The valTekstMetAcc box takes a valTekst record and matches without regard to case, so "C"
  // selects "c" at index 2.
  EXPECT_EQ(ComboSetWaarde(acc, vijf, Tekst(TvalType::valTekst, "C"), "cb").Index, 2);

  // An editable text box shows the text as it is; the last matching item wins.
  auto vrij = Soort(TvalType::valTekst);
  vrij.SetAlleenLezen(false);
  const std::vector<std::string> dubbel{"x", "Y", "y"};
  // Without case sensitivity "y" matches both "Y" at 1 and "y" at 2. Index 2 is chosen and the
  // text shown is the pushed "y".
  k = ComboSetWaarde(vrij, dubbel, Tekst(TvalType::valTekst, "y"), "cb");
  EXPECT_EQ(k.Index, 2);
  EXPECT_EQ(k.Tekst, "y");
  // An editable box reads back its edit text, not the item at the index, with spaces trimmed: "
  // nieuw  " becomes "nieuw".
  ComboGetWaarde(vrij, dubbel, 2, "  nieuw  ", uit);
  EXPECT_EQ(uit.Tekst, "nieuw");
  auto kar = Soort(TvalType::val1KarStr);
  kar.SetAlleenLezen(false);
  // The editable one-letter box reads back the first non-space character in lower case, " Qrs"
  // giving "q", even with index -1.
  ComboGetWaarde(kar, dubbel, -1, " Qrs", uit);
  EXPECT_EQ(uit.Tekst, "q");
}

TEST(ComboKern, MatchingByKind) {
  auto kar = Soort(TvalType::val1KarStr);
  // The one-letter kind compares only the item's first letter with the code. The text kind
  // compares whole texts, so the prefix "Ari" fails, and ignores case unless CaseSensitive is set.
  EXPECT_TRUE(IsGelijkeTekst(kar, "Nee", "n"));
  auto tekst = Soort(TvalType::valTekst);
  EXPECT_TRUE(IsGelijkeTekst(tekst, "Arial", "ARIAL"));
  EXPECT_FALSE(IsGelijkeTekst(tekst, "Arial", "Ari"));
  tekst.SetCaseSensitive(true);
  EXPECT_FALSE(IsGelijkeTekst(tekst, "Arial", "ARIAL"));
}

TEST(ComboKern, HistoryKeepsNewTextsFirst) {
  std::vector<std::string> items{"Zeeland"};
  // A new text goes to the front and the call returns true. " Zeeland " matches the existing
  // "Zeeland" after trimming and changes nothing. "zeeland" differs in case and is added.
  EXPECT_TRUE(BewaarGeschiedenis(items, "Utrecht"));
  EXPECT_EQ(items, (std::vector<std::string>{"Utrecht", "Zeeland"}));
  EXPECT_FALSE(BewaarGeschiedenis(items, " Zeeland "));
  EXPECT_TRUE(BewaarGeschiedenis(items, "zeeland"));  // case counts
  EXPECT_EQ(items.size(), 3u);
}

TEST(ComboKern, TypeAheadSearchesWithinThreeSeconds) {
  // TDateTime counts in days, so 1.0 / 86400 is one second of the fake clock.
  const TDateTime start = EncodeDate(2021, 6, 1) + EncodeTime(10, 0, 0, 0);
  ScopedFakeKlok klok(start);
  const std::vector<std::string> items{"Appel", "Nectarine", "Nee", "Peer"};
  TZoekBuffer zoeken;
  // Keys one second apart append to the buffer. "ne" selects the first item starting with it,
  // "Nectarine", with no beep.
  zoeken.ZoekToets('n');
  klok.zet(start + 1.0 / 86400);
  zoeken.ZoekToets('e');
  EXPECT_EQ(zoeken.ZoekBuffer, "ne");
  TZoekUitkomst u = ZoekItem(items, zoeken.ZoekBuffer);
  EXPECT_EQ(u.Index, 1);
  EXPECT_FALSE(u.Piep);

  // Three seconds after the last key the buffer restarts with "x". No item starts with it, so
  // index 3 comes back with a beep.
  klok.zet(start + 4.0 / 86400);
  zoeken.ZoekToets('x');
  EXPECT_EQ(zoeken.ZoekBuffer, "x");
  u = ZoekItem(items, zoeken.ZoekBuffer);
  EXPECT_EQ(u.Index, 3);
  EXPECT_TRUE(u.Piep);

  u = ZoekItem(items, "o");  // the first item not smaller
  EXPECT_EQ(u.Index, 3);
  EXPECT_TRUE(u.Piep);
  // These buffers select nothing (-1) rather than an item, unlike "x" and "o".
  EXPECT_EQ(ZoekItem(items, "\x1B").Index, -1);
  EXPECT_EQ(ZoekItem(items, "").Index, -1);

  TZoekBuffer ander;  // a box of its own starts empty
  // The clock does not move, so all ten keys fall inside the search window and accumulate.
  for (char c : std::string("abcdefghij")) ander.ZoekToets(c);
  EXPECT_EQ(ander.ZoekBuffer, "abcdefghij");
  ander.ZoekToets('k');  // the eleventh starts anew
  EXPECT_EQ(ander.ZoekBuffer, "k");
  EXPECT_EQ(zoeken.ZoekBuffer, "x");
}

namespace {

// The group's core behind the control interface, as the binding list sees it.
class KernControl : public IDataControl {
 public:
  // The core is given this wrapper, so the binding list and the core deal with the same control.
  // Focus and tab order do nothing here because there is no widget.
  TRadioGroepKern kern{this};
  TControlSoort ControlSoort() const override { return TControlSoort::csRadioGroep; }
  void SetWaarde(const TWaardeRec& w) override { kern.SetWaarde(w); }
  void GetWaarde(TWaardeRec& w) override { kern.GetWaarde(w); }
  bool IsEnabled() const override { return kern.GroepEnabled(); }
  void ZetEnabled(bool aan) override { kern.SetGroepEnabled(aan); }
  bool KanFocusKrijgen() const override { return true; }
  void ZetFocus() override {}
  void ZetTabOrder(Integer) override {}
  // The binding list's link number becomes the core's item number.
  void ZetKoppelNummer(Integer nummer) override { kern.SetItemNr(nummer); }
};

class VasteMeter : public ITekstMeter {
 public:
  // Fixed metrics, 7 px per character, 16 px text height and 15 px line height, so the layout
  // sizes in ButtonLayout can be worked out by hand.
  int TekstBreedte(std::string_view t) const override { return 7 * static_cast<int>(t.size()); }
  int TekstHoogte(std::string_view) const override { return 16; }
  int RegelHoogte() const override { return 15; }
};

// Counts the messages of one kind that the fake form recorded, for example value-changed
// notifications.
int Aantal(const FakeForm& form, std::uint32_t msg) {
  return static_cast<int>(std::count_if(form.berichten.begin(), form.berichten.end(),
                                        [msg](const auto& b) { return b.second.Msg == msg; }));
}

}  // namespace

TEST(RadioGroepKern, BoundToALetterAnswer) {
  Logboek log;
  FakeForm form(log);
  KernControl groep;
  auto& k = groep.kern;
  // The group set through NeeJa reports sgNeeJa.
  EXPECT_TRUE(k.SetSoortgroep(TSoortGroep::NeeJa));
  EXPECT_EQ(k.Soortgroep(), TSoortGroep::sgNeeJa);
  std::string antwoord = "j";
  // Showing the bound "j" checks button 1. Pushing a value into the group is not counted as a
  // change: no VM_WAARDEGEWIJZIGD.
  KoppelRadioGroepKar(form.lijst, groep, TTekstVar(antwoord, 1));
  form.lijst.ToonAlleWaarden();
  EXPECT_EQ(k.ItemIndex(), 1);
  EXPECT_TRUE(k.Knoppen()[1].Checked);
  EXPECT_EQ(Aantal(form, VM_WAARDEGEWIJZIGD), 0);

  k.SetItemIndex(0);  // "Nee" clicked
  // The selection is written back to the bound text at once, and one change message is sent.
  EXPECT_EQ(antwoord, "n");
  EXPECT_EQ(Aantal(form, VM_WAARDEGEWIJZIGD), 1);
  EXPECT_FALSE(k.Knoppen()[1].Checked);
  TWaardeRec w;
  k.GetWaarde(w);
  EXPECT_EQ(w.Soort, TvalType::valJN);
  EXPECT_EQ(w.Tekst, "n");

  // A code that is not enabled disappears without a read-back.
  k.SetItemIndex(1);
  EXPECT_EQ(antwoord, "j");
  // The enabled codes are stored in lower case. Dropping "j" disables and unchecks button 1 and
  // sets the index to -1. The bound text keeps "j", although a second change message is counted.
  k.SetEnabledChars("N");
  EXPECT_EQ(k.EnabledChars(), "n");
  EXPECT_FALSE(k.Knoppen()[1].Enabled);
  EXPECT_FALSE(k.Knoppen()[1].Checked);
  EXPECT_EQ(k.ItemIndex(), -1);
  EXPECT_EQ(antwoord, "j");
  EXPECT_EQ(Aantal(form, VM_WAARDEGEWIJZIGD), 2);
  k.SetItemIndex(k.IndexVanCode('J'));  // key j: a disabled button cannot be chosen
  EXPECT_EQ(k.ItemIndex(), -1);
}

TEST(RadioGroepKern, ReturnedCharsAndOffsets) {
  KernControl groep;
  auto& k = groep.kern;
  // ReturnedChars maps each index to its returned code: index 0 gives "v", and "o", the caption's
  // own letter, selects nothing.
  k.SetItems({"O", "S"});
  k.SetReturnedChars("vs");
  k.SetItemIndex(0);
  EXPECT_EQ(k.SelectedCh(), "v");
  k.SetSelectedCh("");
  k.SetSelectedCh("v");
  EXPECT_EQ(k.ItemIndex(), 0);
  k.SetSelectedCh("o");
  EXPECT_EQ(k.ItemIndex(), -1);

  k.SetReturnedChars("v");  // shorter than the items: nothing beyond its end
  k.SetItemIndex(1);
  EXPECT_EQ(k.SelectedCh(), "");

  KernControl drie;
  auto& d = drie.kern;
  // A code is the letter after '&', or else the first letter, in lower case: "&Een" gives 'e',
  // "T&wee" gives 'w', "Drie" gives 'd'.
  d.SetItems({"&Een", "T&wee", "Drie"});
  EXPECT_EQ(d.Code(0), 'e');
  EXPECT_EQ(d.Code(1), 'w');
  EXPECT_EQ(d.Code(2), 'd');
  Integer opgeslagen = -9;
  // An offset of 1 shifts stored values: the pushed 3 selects index 2, and index 0 is stored as 1.
  drie.kern.SetZerobasedOffset(1);
  Logboek log;
  FakeForm form(log);
  KoppelRadioGroepIndex(form.lijst, drie, opgeslagen);
  d.SetWaarde(Getal(TvalType::valInt, 3));
  EXPECT_EQ(d.ItemIndex(), 2);
  d.SetItemIndex(0);
  EXPECT_EQ(opgeslagen, 1);

  // Out-of-range indexes are clamped: 7 becomes the last index (2) and -5 becomes -1. With
  // MustBeSelected, -5 becomes 0 and TabStop turns false.
  d.SetItemIndex(7);
  EXPECT_EQ(d.ItemIndex(), 2);
  d.SetItemIndex(-5);
  EXPECT_EQ(d.ItemIndex(), -1);
  EXPECT_TRUE(d.TabStop());
  d.SetMustBeSelected(true);
  d.SetItemIndex(-5);
  EXPECT_EQ(d.ItemIndex(), 0);
  EXPECT_FALSE(d.TabStop());
}

TEST(RadioGroepKern, UnboundGroupFillsItsLinkedTextAndTellsItsOwner) {
  KernControl groep;
  auto& k = groep.kern;
  k.SetItems({"Woning", "Landgoed", "Overig"});
  int gemeld = 0;
  // Linking "l" selects "Landgoed" and picking index 2 writes "o". Each of the two changes calls
  // OnDataModify. After unlinking, a selection no longer writes the text.
  k.OnDataModify = [&] { ++gemeld; };
  std::string kar = "l";
  k.KoppelTekst(TTekstVar(kar, 1));
  EXPECT_EQ(k.ItemIndex(), 1);
  k.SetItemIndex(2);
  EXPECT_EQ(kar, "o");
  EXPECT_EQ(gemeld, 2);
  k.OntkoppelTekst();
  k.SetItemIndex(0);
  EXPECT_EQ(kar, "o");

  // New items keep the selected code selected when it still exists.
  k.SetItems({"Overig", "Woning"});
  // The selected code "o" moves to its new index 1. The enabled codes are reset to every new
  // item's code, "ow".
  EXPECT_EQ(k.ItemIndex(), 1);
  EXPECT_EQ(k.EnabledChars(), "ow");
}

TEST(RadioGroepKern, ReadOnlyAndRefusedItems) {
  KernControl groep;
  auto& k = groep.kern;
  k.SetItems({"Ja", "Nee"});
  // Read-only disables the buttons unless NegeerAlleenLezen is set. Disabling the group disables
  // every button whatever the other settings are.
  k.ZetAlleenLezen(true);
  EXPECT_FALSE(k.Knoppen()[0].Enabled);
  k.SetNegeerAlleenLezen(true);
  EXPECT_TRUE(k.Knoppen()[0].Enabled);
  k.ZetAlleenLezen(true);
  EXPECT_TRUE(k.Knoppen()[0].Enabled);
  k.SetGroepEnabled(false);
  EXPECT_FALSE(k.Knoppen()[1].Enabled);
  k.SetEnabledChars("j");  // dropped while disabled
  EXPECT_EQ(k.EnabledChars(), "jn");

  // Sixteen items are the most accepted here. An empty caption, or a caption ending in '&', throws
  // out_of_range.
  std::vector<std::string> zeventien(17, "x");
  EXPECT_THROW(k.SetItems(zeventien), std::out_of_range);
  EXPECT_THROW(k.SetItems({"Ja", ""}), std::out_of_range);
  EXPECT_THROW(k.SetItems({"Ja&"}), std::out_of_range);
}

TEST(RadioGroepKern, ButtonLayout) {
  VasteMeter meter;
  KernControl groep;
  auto& k = groep.kern;
  k.SetItems({"Nee", "Ja"});
  // The second button starts where the first ends (1 + 48 = 49). With false as the last argument
  // the result carries no group size.
  TIndeling ind = k.ArrangeButtons(meter, 120, 18, true);
  ASSERT_EQ(ind.Knoppen.size(), 2u);
  EXPECT_EQ(ind.Knoppen[0], (TKnopRechthoek{1, 1, 48, 16}));
  EXPECT_EQ(ind.Knoppen[1], (TKnopRechthoek{49, 1, 33, 16}));
  EXPECT_EQ(ind.GroepMaat, std::make_pair(83, 19));
  EXPECT_FALSE(k.ArrangeButtons(meter, 120, 18, false).GroepMaat);

  // Columns: the number of buttons per distinct x.
  auto kolommen = [&](TArrangement a, int aantal) {
    k.SetArrangement(a);
    k.SetItems(std::vector<std::string>(static_cast<std::size_t>(aantal), "Knop"));
    std::vector<int> xs, per;
    for (const auto& r : k.ArrangeButtons(meter, 200, 18, true).Knoppen) {
      if (xs.empty() || xs.back() != r.x) {
        xs.push_back(r.x);
        per.push_back(0);
      }
      ++per.back();
    }
    return per;
  };
  // The columns fill top to bottom with ceil(n / columns) rows: 7 buttons in three columns give 3
  // rows, so 3, 3, 1. Two buttons in two columns make one row.
  EXPECT_EQ(kolommen(TArrangement::baThreeCols, 4), (std::vector<int>{2, 2}));
  EXPECT_EQ(kolommen(TArrangement::baThreeCols, 5), (std::vector<int>{2, 2, 1}));
  EXPECT_EQ(kolommen(TArrangement::baThreeCols, 7), (std::vector<int>{3, 3, 1}));
  EXPECT_EQ(kolommen(TArrangement::baTwoCols, 3), (std::vector<int>{2, 1}));
  EXPECT_EQ(kolommen(TArrangement::baTwoCols, 2), (std::vector<int>{1, 1}));  // one row
  EXPECT_EQ(kolommen(TArrangement::baVertical, 3), (std::vector<int>{3}));

  // Vertical: buttons below each other with half the gap above, the group fitted.
  k.SetGapVert(6);
  k.SetArrangement(TArrangement::baVertical);
  k.SetItems({"A", "B"});
  ind = k.ArrangeButtons(meter, 100, 18, true);
  // The first button sits half the gap (3) below the 1 px border, at y 4. The second follows after
  // height 16, the full gap 6 and the half gap.
  EXPECT_EQ(ind.Knoppen[0], (TKnopRechthoek{1, 4, 7 + 14 + 12 + 1, 16}));
  EXPECT_EQ(ind.Knoppen[1].y, 1 + 16 + 6 + 3);
  EXPECT_EQ(ind.GroepMaat, std::make_pair(1 + 34 + 1, 1 + 2 * 22 + 6 + 1));

  k.SetArrangement(TArrangement::baHorizontal);
  k.SetOldHorzSizingMethod(true);
  // The old horizontal method gives every button the same width, 50, with the second at x 58. It
  // reports no group size.
  ind = k.ArrangeButtons(meter, 110, 21, true);
  EXPECT_EQ(ind.Knoppen[1], (TKnopRechthoek{8 + 50, 3, 50, 15}));
  EXPECT_FALSE(ind.GroepMaat);

  k.SetOldHorzSizingMethod(false);
  k.SetItemTabbed(true);
  // Tab stops are trimmed, so " 40 " puts the first button at x 40. "x" is not a number, so the
  // second button follows the first's width (34).
  k.SetItemTabs({" 40 ", "x"});
  ind = k.ArrangeButtons(meter, 200, 18, true);
  EXPECT_EQ(ind.Knoppen[0].x, 40);
  EXPECT_EQ(ind.Knoppen[1].x, 40 + 7 + 14 + 12 + 1);
}

TEST(RadioGroepKern, ArrowTargets) {
  KernControl groep;
  auto& k = groep.kern;
  k.SetItems({"A", "B", "C"});
  // With only "a" and "b" enabled, moving forward from B skips the disabled C and wraps to A.
  k.SetEnabledChars("ab");
  EXPECT_EQ(k.LaatsteKeuze(), 1);
  EXPECT_EQ(k.EersteKeuze(), 0);
  EXPECT_EQ(k.VolgendeKnop(1, true), 0);  // C is skipped, round to A
  EXPECT_EQ(k.VolgendeKnop(0, false), 1);
  k.SetEnabledChars("");
  EXPECT_EQ(k.EersteKeuze(), 2);  // stops at the last, which then cannot be chosen
  EXPECT_EQ(k.VolgendeKnop(0, true), -1);
}
