/*
 * Tests the list that binds variables to grid cells and to controls. Registering gives each
 * binding an index and a number. Pushing writes every variable into its control. Reading back
 * stores a control's value in its variable and tells the owning form only when the value differs.
 * The fixture holds one log and a fake form whose `lijst` is the list under test. The fakes write
 * their calls into that shared log, so tests can compare exact call sequences. Further tests cover
 * typing notices, tab order, focus, emptying the list, destroyed controls and going back to a
 * refused cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "binding_fakes.h"
#include "tools/binding/binding_list.h"
#include "tools/core/byte_fields.h"
#include "tools/binding/toolkit_state.h"
#include "tools/text/value_record.h"
#include "tools/text/value_texts.h"

namespace vyn {
namespace {

using test::FakeControl;
using test::FakeForm;
using test::FakeGrid;
using test::Logboek;

// Builds a record the way the text would be parsed if typed into a field of that kind, with
// `decimalen` passed on as the number of decimals; the parse result of StringToType is discarded.
TWaardeRec Getypt(const std::string& tekst, TvalType soort, Integer decimalen = 0) {
  TWaardeRec rec;
  (void)StringToType(tekst, soort, decimalen, rec);
  return rec;
}

// Sets the text without parsing, so case and trailing blanks reach the variable exactly as given.
TWaardeRec TekstRec(const std::string& tekst, TvalType soort = TvalType::valTekst) {
  TWaardeRec rec;
  rec.Soort = soort;
  rec.ZetTekst(tekst);
  return rec;
}

// `log` is declared before `form` because the form takes it by reference and members are
// initialized in declaration order.
class BindingList : public ::testing::Test {
 protected:
  Logboek log;
  FakeForm form{log};

  // The change messages the form received: (wParam, lParam) in order.
  std::vector<std::pair<std::uintptr_t, std::intptr_t>> Wijzigingen() const {
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> uit;
    for (const auto& [f, b] : form.berichten) {
      // Every message must be addressed to the form itself and carry message number 1428; only its
      // two parameters are returned for comparison.
      EXPECT_EQ(f, static_cast<const IBerichtOntvanger*>(&form));
      EXPECT_EQ(b.Msg, 1428u);
      uit.emplace_back(b.WParam, b.LParam);
    }
    return uit;
  }
};

TEST_F(BindingList, ReadingBackATypedAmountStoresItOnceAndReportsItOnce) {
  Integer x = 0;
  FakeGrid grid("grid", {TvalType::valPosInt}, log);
  KoppelCelInteger(form.lijst, 0, 0, grid, x);
  // Gebruikt counts index 0 as well, which no binding occupies, so a single binding gives 2 and
  // sits at index 1 with number 1.
  ASSERT_EQ(form.lijst.Gebruikt(), 2);
  ASSERT_EQ(form.lijst.Item(1).Nummer, 1);

  // Typed into a positive-integer field, "1.234" parses to 1234, as the next check confirms.
  grid.invoer[{0, 0}] = Getypt("1.234", TvalType::valPosInt);
  LeesWaardeTerug(1, &grid);
  EXPECT_EQ(x, 1234);
  // The owner hears the binding and where its variable lives.
  ASSERT_EQ(form.wijzigingen.size(), 1u);
  EXPECT_EQ(form.wijzigingen[0].Nummer, 1);
  EXPECT_EQ(form.wijzigingen[0].Adres, &x);
  // The lParam carries the binding number in its high 16 bits: number 1 gives 1 << 16 = 65536,
  // with wParam 0.
  EXPECT_EQ(Wijzigingen(), (std::vector<std::pair<std::uintptr_t, std::intptr_t>>{{0, 65536}}));

  LeesWaardeTerug(1, &grid);  // the same value again
  EXPECT_EQ(x, 1234);
  // No second change is recorded, because the stored value already equals the one read back.
  EXPECT_EQ(form.wijzigingen.size(), 1u);
}

TEST_F(BindingList, OnlyADifferenceIsStoredAndReported) {
  Extended bedrag = 1000;
  std::string naam = "abc";
  std::string datum = "01052021";
  Int64 groot = 5000000000;
  FakeGrid grid("grid", {TvalType::valExt, TvalType::valTekst, TvalType::valDatumEE, TvalType::valInt64}, log);
  KoppelCelExtended(form.lijst, 0, 0, grid, bedrag);
  KoppelCelTekst(form.lijst, 1, 0, grid, TTekstVar(naam, 40));
  KoppelCelTekst(form.lijst, 2, 0, grid, TTekstVar(datum, 8));
  KoppelCelExtended(form.lijst, 3, 0, grid, groot);

  // `gemeld` says whether this read-back must send exactly one change message (true) or none
  // (false).
  struct Geval {
    const char* wat;
    Integer kolom;
    TWaardeRec invoer;
    bool gemeld;
  };
  // The cases run in order on the same variables. 1000,000000005 differs from 1000 by 5e-9, so it
  // counts as equal and nothing is stored. 1000,5 is then stored. Texts compare case and blanks
  // exactly, so "ABC" and "ABC " each count as a change.
  const std::vector<Geval> gevallen = {
      {"extended within 1e-8", 0, Getypt("1000,000000005", TvalType::valExt, 9), false},
      {"extended that differs", 0, Getypt("1000,5", TvalType::valExt, 2), true},
      {"case of a text", 1, TekstRec("ABC"), true},
      {"the same text", 1, TekstRec("ABC"), false},
      {"a trailing blank", 1, TekstRec("ABC "), true},
      {"the same date typed again", 2, Getypt("01/05/2021", TvalType::valDatumEE), false},
      {"64-bit, only the high half differs", 3, [] {
         // 5000000000 + 2^32 changes only the upper 32 bits of the stored value; reporting it
         // shows that the comparison covers all 64 bits.
         TWaardeRec r;
         r.Soort = TvalType::valInt64;
         r.Int64Waarde = 5000000000 + (Int64{1} << 32);
         return r;
       }(), true},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    // Clearing per case makes each expected message count stand for this read-back alone.
    form.berichten.clear();
    grid.invoer[{g.kolom, 0}] = g.invoer;
    LeesWaardeTerug(grid.VeldNummer(g.kolom, 0), &grid);
    ASSERT_EQ(form.berichten.size(), g.gemeld ? 1u : 0u);
    if (g.gemeld) {
      // The reported lParam is the cell's number shifted left by 16, the same layout as the 65536
      // seen above.
      EXPECT_EQ(form.berichten[0].second.LParam, std::intptr_t{grid.VeldNummer(g.kolom, 0)} << 16);
    }
  }
  // Each value is the last one stored. The date typed as "01/05/2021" matched the stored
  // "01052021", so the variable was never rewritten.
  EXPECT_EQ(bedrag, 1000.5L);
  EXPECT_EQ(naam, "ABC ");
  EXPECT_EQ(datum, "01052021");
  EXPECT_EQ(groot, 5000000000 + (Int64{1} << 32));
}

// Typing in a cell bound to a variable is told to the owner: the variable
// does not hold the value yet. Its read-back ends that, after the change it
// made was told. Typing that reaches no variable of the list is not told.
TEST_F(BindingList, TypingIsToldUntilItsValueIsReadBack) {
  Integer x = 0;
  FakeGrid grid("grid", {TvalType::valPosInt, TvalType::valPosInt}, log);
  FakeGrid ander("ander", {TvalType::valPosInt}, log);
  KoppelCelInteger(form.lijst, 0, 0, grid, x);
  KoppelControl(form.lijst, ander);
  using Meldingen = std::vector<std::pair<std::string, std::size_t>>;

  // ander is bound by KoppelControl, which registers it without a variable, so its number 2 has
  // nothing to hold a value. KoppelNummerGrens is the number 25000 that the read-back tests also
  // ignore.
  const std::pair<const char*, std::pair<Integer, const IDataControl*>> nietVerteld[] = {
      {"a cell not bound", {grid.VeldNummer(1, 0), &grid}},
      {"another control's number", {1, &ander}},
      {"a control without a variable", {2, &ander}},
      {"number 25000", {KoppelNummerGrens, &grid}},
  };
  for (const auto& [wat, cel] : nietVerteld) {
    SCOPED_TRACE(wat);
    form.lijst.InvoerBegonnen(cel.first, cel.second);
    EXPECT_TRUE(form.invoerMeldingen.empty());
  }

  // Only a bound cell whose binding has a variable produces the "begonnen" notice.
  form.lijst.InvoerBegonnen(1, &grid);
  EXPECT_EQ(form.invoerMeldingen, (Meldingen{{"begonnen", 0}}));
  grid.invoer[{0, 0}] = Getypt("12", TvalType::valPosInt);
  LeesWaardeTerug(1, &grid);
  EXPECT_EQ(x, 12);
  // Ended after the change was told.
  EXPECT_EQ(form.invoerMeldingen, (Meldingen{{"begonnen", 0}, {"afgerond", 1}}));
  // The same value read back again still ends the typing, without a change.
  form.lijst.InvoerBegonnen(1, &grid);
  LeesWaardeTerug(1, &grid);
  EXPECT_EQ(form.wijzigingen.size(), 1u);
  // The second read-back finds the same value, makes no change, yet still sends "afgerond".
  EXPECT_EQ(form.invoerMeldingen.back(), (std::pair<std::string, std::size_t>{"afgerond", 1}));
}

TEST_F(BindingList, ATextLongerThanItsVariableIsCutToTheRoom) {
  // A slot of a byte image: room for 5 characters, followed by other data.
  std::array<std::uint8_t, 8> beeld{};
  // Guard bytes after the slot; they must survive a text that does not fit.
  beeld[6] = 0xAA;
  beeld[7] = 0xBB;
  // The slot has room for 5 characters within the 8-byte image.
  TShortStringRef slot(beeld.data(), 5);
  std::string gewoon;
  FakeControl memo("memo", TControlSoort::csMemo, log);
  FakeControl combo("combo", TControlSoort::csComboBox, log);
  combo.hetType = TvalType::valTekst;
  // Voegtoe registers the memo directly with kind, variable, column, row, number and control;
  // number 1 is the one read back below.
  form.lijst.Voegtoe(TvalType::valTekst, TTekstVar(slot), 0, 0, 1, &memo);
  KoppelComboBox(form.lijst, combo, TTekstVar(gewoon, 3));

  // 255 characters, far more than the 5 the slot holds.
  memo.invoer = TekstRec(std::string(255, 'x'));
  LeesWaardeTerug(1, &memo);
  EXPECT_EQ(slot.Waarde(), "xxxxx");
  EXPECT_EQ(beeld[6], 0xAA);
  EXPECT_EQ(beeld[7], 0xBB);
  // The first cut text differs from the empty slot, so one change message is sent.
  EXPECT_EQ(form.berichten.size(), 1u);
  LeesWaardeTerug(1, &memo);  // cut, it equals what is stored
  EXPECT_EQ(form.berichten.size(), 1u);

  combo.invoer = TekstRec("Amsterdam");
  // The combo is bound second, so it has number 2, and its variable has room for 3 characters.
  LeesWaardeTerug(2, &combo);
  EXPECT_EQ(gewoon, "Ams");
}

TEST_F(BindingList, ReadBacksThatAreIgnored) {
  Integer a = 7, b = 8;
  FakeControl box("box", TControlSoort::csCheckBox, log);
  FakeControl anderBox("anderBox", TControlSoort::csCheckBox, log);
  FakeControl label("label", TControlSoort::csCalcLabel, log);
  // All three share the form's input state, so every case checks the same flag.
  box.staat = anderBox.staat = label.staat = &form.invoer;
  KoppelCheckBox(form.lijst, box, a);
  KoppelCalcLabelInteger(form.lijst, label, b);
  box.invoer.Soort = anderBox.invoer.Soort = label.invoer.Soort = TvalType::valInt;
  box.invoer.IntWaarde = anderBox.invoer.IntWaarde = label.invoer.IntWaarde = 1;

  struct Geval {
    const char* wat;
    Integer nummer;
    const IDataControl* control;
  };
  const std::vector<Geval> gevallen = {
      {"number 25000", 25000, &box},       {"number not bound", 3, &box}, {"number 0", 0, &box},
      {"another control's number", 1, &anderBox}, {"a label", 2, &label},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    // Resetting the flag before each call shows that even an ignored read-back marks the value as
    // read back.
    form.invoer.WaardeTeruggelezen = false;
    LeesWaardeTerug(g.nummer, g.control);
    EXPECT_TRUE(form.invoer.WaardeTeruggelezen);
  }
  // After the loop nothing has been stored: the ignored numbers, the other control and the label
  // leave both variables as they were.
  box.enabled = false;  // a disabled control yields no value
  LeesWaardeTerug(1, &box);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
  EXPECT_TRUE(form.wijzigingen.empty());
  EXPECT_TRUE(form.berichten.empty());
  // A calc label is display only; its value is never fetched in any of the cases.
  EXPECT_EQ(std::count(log.begin(), log.end(), "label.GetWaarde"), 0);

  box.enabled = true;
  LeesWaardeTerug(1, &box);  // the check box ticked: 1 stored
  EXPECT_EQ(a, 1);
}

// Two windows, each with its own input state: a read-back in one and a cell
// refused in the other each mark their own window only.
TEST_F(BindingList, ReadBackAndRefusalMarkOnlyTheirOwnWindow) {
  Integer a = 0;
  std::string t;
  TInvoerStaat ander;
  FakeControl box("box", TControlSoort::csCheckBox, log);
  FakeGrid grid("grid", {TvalType::valTekst}, log);
  box.staat = &form.invoer;
  grid.staat = &ander;
  KoppelCheckBox(form.lijst, box, a);
  KoppelCelTekst(form.lijst, 0, 0, grid, TTekstVar(t, 5));
  box.invoer.Soort = TvalType::valInt;
  box.invoer.IntWaarde = 1;

  // Going back to a refused grid cell clears the flag in the grid's own state only; form.invoer is
  // left true.
  GaNaarKoppeling(grid, TBericht{0, 3, CelLParam(0, 0, grid.VeldNummer(0, 0)), 0});
  EXPECT_FALSE(ander.WaardeTeruggelezen);
  EXPECT_TRUE(form.invoer.WaardeTeruggelezen);
  form.invoer.WaardeTeruggelezen = false;
  // The check box's read-back then marks form.invoer and leaves the grid's state alone.
  LeesWaardeTerug(box.koppelNummer, &box);
  EXPECT_TRUE(form.invoer.WaardeTeruggelezen);
  EXPECT_FALSE(ander.WaardeTeruggelezen);
  EXPECT_EQ(a, 1);
}

TEST_F(BindingList, AChangeReportedWhileValuesArePushedLeavesTheVariable) {
  Integer x = 5;
  // The group reports a change as soon as a value is pushed into it.
  struct Melder : FakeControl {
    using FakeControl::FakeControl;
    // Reading back from inside SetWaarde simulates a control that reports a change while the list
    // is still pushing values.
    void SetWaarde(const TWaardeRec& w) override {
      FakeControl::SetWaarde(w);
      LeesWaardeTerug(1, this);
    }
  };
  Melder melder("melder", TControlSoort::csRadioGroep, log);
  melder.invoer.Soort = TvalType::valInt;
  melder.invoer.IntWaarde = 2;
  KoppelRadioGroepIndex(form.lijst, melder, x);
  form.lijst.ToonAlleWaarden();
  // The report made during ToonAlleWaarden neither stored 2 nor told the form.
  EXPECT_EQ(x, 5);
  EXPECT_TRUE(form.berichten.empty());
  // The pushing flag is off again once ToonAlleWaarden returns.
  EXPECT_FALSE(form.lijst.ToonBezig());
  LeesWaardeTerug(1, &melder);  // afterwards the same report is read back
  EXPECT_EQ(x, 2);
}

TEST_F(BindingList, RecordsForPushingByKind) {
  std::string jn = "j", datum = "010521";
  Integer bedrag = 1234;
  Extended perc = 12.5L, reeel = 3;
  Int64 groot = -9000000000;
  struct Geval {
    TvalType soort;
    TVariabeleRef var;
    TvalType recSoort;
    std::string tekst;
    Integer intw;
    Extended extw;
    Int64 int64w;
  };
  // Each case gives the kind of the binding and the record MaakWaardeRec must build from its
  // variable. PosInt becomes a valInt record and Perc_ a valExt record. JN and Datum keep their
  // text, under the kinds val1KarStr and valTekst.
  const std::vector<Geval> gevallen = {
      {TvalType::valJN, TTekstVar(jn, 1), TvalType::val1KarStr, "j", 0, 0, 0},
      {TvalType::valDatum, TTekstVar(datum, 6), TvalType::valTekst, "010521", 0, 0, 0},
      {TvalType::valPosInt, TIntegerVar(bedrag), TvalType::valInt, "", 1234, 0, 0},
      {TvalType::valPerc_, TExtendedVar(perc), TvalType::valExt, "", 0, 12.5L, 0},
      {TvalType::valInt64, TInt64Var(groot), TvalType::valInt64, "", 0, 0, -9000000000},
      {TvalType::valReal_, TExtendedVar(reeel), TvalType::val1KarStr, "", 0, 0, 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(static_cast<int>(g.soort));
    TTransClass entry;
    entry.Soort = g.soort;
    entry.Variabele = g.var;
    entry.Gekoppeld = true;
    TWaardeRec rec;
    // Stale values in the record; any field the kind does not fill must come back cleared.
    rec.Tekst = "oud";
    rec.IntWaarde = 99;
    MaakWaardeRec(entry, rec);
    EXPECT_EQ(rec.Soort, g.recSoort);
    EXPECT_EQ(rec.Tekst, g.tekst);
    EXPECT_EQ(rec.IntWaarde, g.intw);
    EXPECT_EQ(rec.ExtWaarde, g.extw);
    EXPECT_EQ(rec.Int64Waarde, g.int64w);
  }
}

TEST_F(BindingList, PushingEnablesOnlyTheControlsThatNeedIt) {
  Integer a = 1, b = 2, c = 3, d = 4;
  std::string e = "memo";
  FakeGrid grid("grid", {TvalType::valInt}, log);
  FakeControl box("box", TControlSoort::csCheckBox, log);
  FakeControl radio("radio", TControlSoort::csRadioGroep, log);
  FakeControl label("label", TControlSoort::csCalcLabel, log);
  FakeControl memo("memo", TControlSoort::csMemo, log);
  FakeControl knop("knop", TControlSoort::csVensterControl, log);
  label.hetType = TvalType::valPosInt;
  // Every control except knop starts disabled, so the log shows which ones are switched on for
  // their write.
  grid.enabled = box.enabled = radio.enabled = label.enabled = memo.enabled = false;
  KoppelCelInteger(form.lijst, 0, 0, grid, a);
  KoppelCheckBox(form.lijst, box, b);
  KoppelRadioGroepIndex(form.lijst, radio, c);
  KoppelCalcLabelInteger(form.lijst, label, d);
  form.lijst.Voegtoe(TvalType::valTekst, TTekstVar(e, 40), 0, 0, form.lijst.Gebruikt(), &memo);
  KoppelControl(form.lijst, knop);

  form.lijst.ToonAlleWaarden();
  // Disabled grid, check box and memo are enabled just for their write and disabled again. Radio
  // group and label are written as they are. knop, bound without a variable, is not called at all.
  EXPECT_EQ(log, (Logboek{"grid.Enable", "grid.ZetWaarde(0,0)", "grid.Disable", "box.Enable", "box.SetWaarde",
                          "box.Disable", "radio.SetWaarde", "label.SetWaarde", "memo.Enable", "memo.SetWaarde",
                          "memo.Disable"}));
  EXPECT_EQ((grid.cellen[{0, 0}].IntWaarde), 1);
  // A label of type valPosInt is pushed as a valInt record, the same mapping MaakWaardeRec uses
  // for PosInt.
  EXPECT_EQ(label.getoond.at(0).Soort, TvalType::valInt);
  EXPECT_EQ(label.getoond.at(0).IntWaarde, 4);
  EXPECT_EQ(memo.getoond.at(0).Tekst, "memo");
  EXPECT_FALSE(form.lijst.ToonBezig());
}

TEST_F(BindingList, AFailingPushReachesTheCallerAndLeavesNothingSwitched) {
  Integer a = 1, b = 2;
  FakeControl box("box", TControlSoort::csCheckBox, log);
  FakeControl label("label", TControlSoort::csCalcLabel, log);
  box.enabled = false;
  // setFout makes the box's SetWaarde throw std::runtime_error.
  box.setFout = true;
  KoppelCalcLabelInteger(form.lijst, label, a);
  KoppelCheckBox(form.lijst, box, b);
  EXPECT_THROW(form.lijst.ToonAlleWaarden(), std::runtime_error);
  // The pushing flag is reset despite the exception; otherwise every later read-back would be
  // ignored as if still pushing.
  EXPECT_FALSE(form.lijst.ToonBezig());  // later read-backs are not lost
  // The box, enabled for its write, is disabled again on the way out.
  EXPECT_FALSE(box.enabled);

  box.enabled = true;
  box.invoer.Soort = TvalType::valInt;
  box.invoer.IntWaarde = 0;
  // The box is bound second, so it has number 2; read-back works normally after the failed push.
  LeesWaardeTerug(2, &box);
  EXPECT_EQ(b, 0);
}

TEST_F(BindingList, RegistrationGivesKindsAndNumbers) {
  std::string t1 = "a", t2 = "b", kar = "x", combo = "c";
  Integer i = 0, index = 0, vink = 0;
  Extended e = 0;
  FakeControl knop("knop", TControlSoort::csVensterControl, log);
  FakeGrid grid("grid", {TvalType::valTekst, TvalType::valDatum, TvalType::valPosInt}, log);
  FakeControl radio("radio", TControlSoort::csRadioGroep, log);
  FakeControl radioExt("radioExt", TControlSoort::csRadioGroep, log);
  FakeControl box("box", TControlSoort::csCheckBox, log);
  FakeControl label("label", TControlSoort::csCalcLabel, log);
  FakeControl cb("cb", TControlSoort::csComboBox, log);
  label.hetType = TvalType::valPercExt;
  cb.hetType = TvalType::valJN;

  KoppelControl(form.lijst, knop);                                  // 1
  KoppelCelTekst(form.lijst, 0, 0, grid, TTekstVar(t1, 40));         // 2: ItemOffset 2
  KoppelCelTekst(form.lijst, 1, 0, grid, TTekstVar(t2, 6));          // 3
  KoppelCelInteger(form.lijst, 2, 0, grid, i);                       // 4
  KoppelRadioGroepKar(form.lijst, radio, TTekstVar(kar, 1));         // 5
  KoppelRadioGroepExtIndex(form.lijst, radioExt, index);             // 6
  KoppelCheckBox(form.lijst, box, vink);                             // 7
  KoppelCalcLabelExtended(form.lijst, label, e);                     // 8
  KoppelComboBox(form.lijst, cb, TTekstVar(combo, 1));               // 9

  const TVarList& l = form.lijst;
  ASSERT_EQ(l.Gebruikt(), 10);
  EXPECT_EQ(grid.itemOffset, 2);
  // The kind of each binding is fixed by the call: KoppelControl, RadioGroepExtIndex and CheckBox
  // give valInt. RadioGroepKar gives val1KarStr. Calc label and combo box take their control's
  // type, valPercExt and valJN here.
  const std::vector<std::pair<TvalType, Integer>> verwacht = {
      {TvalType::valInt, 1},     {TvalType::valTekst, 2},    {TvalType::valDatum, 3},
      {TvalType::valPosInt, 4},  {TvalType::val1KarStr, 5},  {TvalType::valInt, 6},
      {TvalType::valInt, 7},     {TvalType::valPercExt, 8},  {TvalType::valJN, 9},
  };
  for (Integer n = 1; n < l.Gebruikt(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(l.Item(n).Soort, verwacht[static_cast<std::size_t>(n - 1)].first);
    EXPECT_EQ(l.Item(n).Nummer, verwacht[static_cast<std::size_t>(n - 1)].second);
    // With numbers equal to indices, ZoekKoppeling maps every number to the same index.
    EXPECT_EQ(l.ZoekKoppeling(n), n);
  }
  // KoppelControl registers a control without a variable, so its entry is not Gekoppeld.
  EXPECT_FALSE(l.Item(1).Gekoppeld);
  EXPECT_TRUE(l.Item(2).Gekoppeld);
  EXPECT_EQ(l.Item(4).CelKolom, 2);
  EXPECT_EQ(radio.koppelNummer, 5);
  EXPECT_EQ(radioExt.koppelNummer, 6);
  EXPECT_EQ(box.koppelNummer, 7);
  EXPECT_EQ(label.koppelNummer, 8);
  EXPECT_EQ(cb.koppelNummer, 9);

  // A variable of another type than the kind is refused, and nothing is added.
  EXPECT_THROW(KoppelCelInteger(form.lijst, 0, 0, grid, i), std::invalid_argument);
  // The refused cell binding leaves the grid's item offset as it was.
  EXPECT_EQ(grid.itemOffset, 2);
  EXPECT_THROW(KoppelCalcLabelInteger(form.lijst, label, i), std::invalid_argument);
  EXPECT_EQ(l.Gebruikt(), 10);
}

TEST_F(BindingList, LookupFallsBackToAScanForPartlyBoundGrids) {
  std::string a, b, c;
  FakeGrid grid("grid", {TvalType::valTekst, TvalType::valTekst, TvalType::valTekst}, log);
  KoppelCelTekst(form.lijst, 0, 0, grid, TTekstVar(a, 10));  // index 1, number 1
  KoppelCelTekst(form.lijst, 2, 0, grid, TTekstVar(b, 10));  // index 2, number 3
  KoppelCelTekst(form.lijst, 0, 1, grid, TTekstVar(c, 10));  // index 3, number 4
  const TVarList& l = form.lijst;
  EXPECT_EQ(l.ZoekKoppeling(1), 1);
  // Number 3 lives at index 2, so it is found by scanning the bound entries rather than by using
  // the number as an index.
  EXPECT_EQ(l.ZoekKoppeling(3), 2);
  // Number 2, the unbound middle cell, and number 0 both give -1.
  EXPECT_EQ(l.ZoekKoppeling(2), -1);
  EXPECT_EQ(l.ZoekKoppeling(0), -1);
  EXPECT_EQ(l.ZoekKoppeling(4), -1);  // not below Gebruikt
  EXPECT_EQ(l.ZoekKoppeling(-5), -1);

  grid.invoer[{2, 0}] = TekstRec("derde");
  LeesWaardeTerug(3, &grid);
  EXPECT_EQ(b, "derde");
  // The read-back for number 3 reached the form, whose message 1428 is the last logged call.
  EXPECT_EQ(log.back(), "form.1428");
}

TEST_F(BindingList, TabOrderFollowsTheBindingOrder) {
  std::string a, b, c;
  Integer v = 0, w = 0;
  FakeGrid grid("grid", {TvalType::valTekst, TvalType::valTekst}, log);
  FakeControl cb("cb", TControlSoort::csComboBox, log);
  FakeControl label("label", TControlSoort::csCalcLabel, log);
  FakeControl box("box", TControlSoort::csCheckBox, log);
  cb.hetType = TvalType::valTekst;
  KoppelCelTekst(form.lijst, 0, 0, grid, TTekstVar(a, 5));
  KoppelCelTekst(form.lijst, 1, 0, grid, TTekstVar(b, 5));
  KoppelComboBox(form.lijst, cb, TTekstVar(c, 5));
  KoppelCalcLabelInteger(form.lijst, label, v);
  KoppelCheckBox(form.lijst, box, w);
  form.lijst.ZetTabVolgorde();
  // Both cell bindings share one grid, which gets a single tab position, the first. Combo box and
  // check box follow in binding order.
  EXPECT_EQ(grid.tabOrder, 0);
  EXPECT_EQ(cb.tabOrder, 1);
  EXPECT_EQ(box.tabOrder, 2);
  // The calc label is skipped and its tab order is never set.
  EXPECT_EQ(label.tabOrder, -1);
}

TEST_F(BindingList, FocusGoesToTheFirstOrLastControlThatCanTakeIt) {
  Integer a = 0, b = 0;
  std::string t;
  FakeControl label("label", TControlSoort::csCalcLabel, log);
  FakeGrid grid("grid", {TvalType::valTekst}, log);
  FakeControl box("box", TControlSoort::csCheckBox, log);
  FakeControl knop("knop", TControlSoort::csVensterControl, log);
  label.kanFocus = false;
  KoppelCalcLabelInteger(form.lijst, label, a);
  KoppelCelTekst(form.lijst, 0, 0, grid, TTekstVar(t, 5));
  KoppelCheckBox(form.lijst, box, b);
  KoppelControl(form.lijst, knop);

  // The label cannot take focus, so the grid is first; knop, bound without a variable, still
  // counts as last.
  EXPECT_EQ(form.lijst.EersteFocusControl(), &grid);
  EXPECT_EQ(form.lijst.LaatsteFocusControl(), &knop);
  grid.kanInvoer = false;
  knop.kanFocus = false;
  // The grid that takes no input and knop that cannot take focus are both skipped, leaving only
  // the box at either end.
  EXPECT_EQ(form.lijst.EersteFocusControl(), &box);
  EXPECT_EQ(form.lijst.LaatsteFocusControl(), &box);
  IDataControl* uit = &box;
  // KanFocusKrijgen sets its out parameter to the control when it can take focus and to nullptr
  // when it cannot.
  EXPECT_FALSE(KanFocusKrijgen(&grid, uit));
  EXPECT_EQ(uit, nullptr);
  EXPECT_TRUE(KanFocusKrijgen(&box, uit));
  EXPECT_EQ(uit, &box);

  // A control without a window never takes the focus, whatever it says.
  FakeControl tekst("tekst", TControlSoort::csLabel, log);
  Integer c = 0;
  // The label now claims it can take focus, yet a calc label and a csLabel are still refused.
  label.kanFocus = true;
  form.lijst.Voegtoe(TvalType::valInt, TIntegerVar(c), 0, 0, form.lijst.Gebruikt(), &tekst);
  EXPECT_EQ(form.lijst.EersteFocusControl(), &box);
  EXPECT_EQ(form.lijst.LaatsteFocusControl(), &box);
  EXPECT_FALSE(KanFocusKrijgen(&label, uit));
  EXPECT_FALSE(KanFocusKrijgen(&tekst, uit));

  // An undo entry is stored so that Leegmaken can be seen to clear the undo list along with the
  // bindings.
  BewaarInUndo(form.lijst.UndoLijst(), TUndoInfo{&grid, 0, 1, "x\r\n", {}});
  form.lijst.Leegmaken();
  // Once emptied, the list has no control to offer focus to.
  EXPECT_EQ(form.lijst.EersteFocusControl(), nullptr);
  EXPECT_EQ(form.lijst.LaatsteFocusControl(), nullptr);
  EXPECT_EQ(form.lijst.UndoLijst().Count(), 0);
}

TEST_F(BindingList, AValueIsReadBackThroughTheListTheControlIsBoundIn) {
  Integer x = 0, y = 0;
  FakeControl box("box", TControlSoort::csCheckBox, log);
  box.invoer.Soort = TvalType::valInt;

  // Bound in a list of nobody: stored, nobody told.
  TVarList los;
  // A list with no owner still stores the value, but there is no form to tell.
  KoppelCheckBox(los, box, x);
  box.invoer.IntWaarde = 1;
  LeesWaardeTerug(1, &box);
  EXPECT_EQ(x, 1);
  EXPECT_TRUE(form.wijzigingen.empty());

  // Bound again in the form's list: that list reads it and tells its owner.
  KoppelCheckBox(form.lijst, box, y);
  box.invoer.IntWaarde = 0;
  // y is set to 1 so that reading back 0 counts as a change.
  y = 1;
  LeesWaardeTerug(1, &box);
  EXPECT_EQ(x, 1);
  // The latest binding takes the read-back: y receives 0 while x, bound in the earlier list, keeps
  // 1.
  EXPECT_EQ(y, 0);
  ASSERT_EQ(form.wijzigingen.size(), 1u);
  EXPECT_EQ(form.wijzigingen[0].Adres, &y);

  // A list that is gone reads nothing back.
  {
    // The box is bound last in this list, which is destroyed at the end of the block.
    TVarList kort;
    KoppelCheckBox(kort, box, x);
  }
  box.invoer.IntWaarde = 5;
  LeesWaardeTerug(1, &box);
  // With that list gone, the read-back stores nothing in any list, and the form hears nothing.
  EXPECT_EQ(x, 1);
  EXPECT_EQ(form.wijzigingen.size(), 1u);
}

TEST_F(BindingList, TheFormMayRebindWhileHandlingTheChange) {
  Integer x = 0, y = 0;
  FakeControl box("box", TControlSoort::csCheckBox, log);
  FakeControl ander("ander", TControlSoort::csCheckBox, log);
  KoppelCheckBox(form.lijst, box, x);
  // Count after one binding; rebinding after Leegmaken must not make it grow.
  const Integer gegroeid = form.lijst.Count();
  // bijBericht runs when the change message reaches the form, so the list is emptied, refilled and
  // pushed from inside the read-back that sent the message.
  form.bijBericht = [&] {
    form.lijst.Leegmaken();
    KoppelCheckBox(form.lijst, ander, y);
    form.lijst.ToonAlleWaarden();
  };
  box.invoer.Soort = TvalType::valInt;
  box.invoer.IntWaarde = 1;
  LeesWaardeTerug(1, &box);
  // x was stored before the message went out, so the rebinding does not undo it.
  EXPECT_EQ(x, 1);
  // ander takes number 1 in the refilled list and receives the pushed value.
  EXPECT_EQ(ander.koppelNummer, 1);
  EXPECT_EQ(form.lijst.Count(), gegroeid);  // the spare entry was reused
  EXPECT_EQ(ander.getoond.size(), 1u);
}

TEST_F(BindingList, ADestroyedControlIsLeftAlone) {
  Integer x = 3, y = 4;
  auto weg = std::make_unique<FakeControl>("weg", TControlSoort::csCheckBox, log);
  FakeControl box("box", TControlSoort::csCheckBox, log);
  KoppelCheckBox(form.lijst, *weg, x);
  KoppelCheckBox(form.lijst, box, y);
  weg.reset();  // its dialog was closed before the list was refilled

  form.lijst.ToonAlleWaarden();
  // Only box is written; the destroyed control is skipped by the push, and also by the focus
  // search and tab order below.
  EXPECT_EQ(log, (Logboek{"box.SetWaarde"}));
  EXPECT_EQ(form.lijst.EersteFocusControl(), &box);
  form.lijst.ZetTabVolgorde();
  EXPECT_EQ(box.tabOrder, 0);
}

TEST_F(BindingList, BackToARefusedCell) {
  std::string a, b;
  FakeGrid grid("grid", {TvalType::valTekst, TvalType::valTekst}, log);
  FakeGrid ander("ander", {TvalType::valTekst}, log);
  grid.staat = ander.staat = &form.invoer;
  KoppelCelTekst(form.lijst, 0, 0, grid, TTekstVar(a, 5));
  KoppelCelTekst(form.lijst, 1, 0, grid, TTekstVar(b, 5));
  // A message with wParam 3 whose lParam names column 1, row 0 and number 2: the second cell of
  // `grid`.
  const TBericht cel{0, 3, CelLParam(1, 0, 2), 0};

  // Nothing at all: while pushing, a grid that takes no input, no current cell.
  struct Tijdens : FakeControl {
    using FakeControl::FakeControl;
    std::function<void()> bij;
    void SetWaarde(const TWaardeRec&) override {
      if (bij) bij();
    }
  };
  Integer z = 0;
  Tijdens tijdens("tijdens", TControlSoort::csCheckBox, log);
  // Going back to a cell from inside SetWaarde happens while the list is pushing.
  tijdens.bij = [&] { GaNaarKoppeling(grid, cel); };
  KoppelCheckBox(form.lijst, tijdens, z);
  // During the push, and then for a grid that takes no input and for wParam GeenHuidigeCel, going
  // back does nothing: no flag change, no call.
  form.lijst.ToonAlleWaarden();
  log.clear();
  grid.kanInvoer = false;
  GaNaarKoppeling(grid, cel);
  grid.kanInvoer = true;
  GaNaarKoppeling(grid, TBericht{0, GeenHuidigeCel, cel.LParam, 0});
  EXPECT_TRUE(form.invoer.WaardeTeruggelezen);
  EXPECT_TRUE(log.empty());

  // The cell belongs to another grid: the commit failed, but the focus stays.
  GaNaarKoppeling(ander, cel);
  EXPECT_FALSE(form.invoer.WaardeTeruggelezen);
  EXPECT_TRUE(log.empty());

  form.invoer.WaardeTeruggelezen = true;
  GaNaarKoppeling(grid, cel);
  EXPECT_FALSE(form.invoer.WaardeTeruggelezen);
  // For its own grid the flag is cleared, the grid gets focus, and message 1426 is posted with the
  // original wParam and cell.
  EXPECT_EQ(log, (Logboek{"grid.ZetFocus", "grid.Post(1426)"}));
  ASSERT_EQ(grid.gepost.size(), 1u);
  EXPECT_EQ(grid.gepost[0].WParam, 3u);
  EXPECT_EQ(CelKolom(grid.gepost[0].LParam), 1);
  EXPECT_EQ(CelRij(grid.gepost[0].LParam), 0);
  EXPECT_EQ(CelNummer(grid.gepost[0].LParam), 2);
}

}  // namespace
}  // namespace vyn
