/*
 * Drives TRekenKern one key character at a time through Typ, then checks its display text,
 * operands, memory, beep count and how it closes. Each check builds a fresh engine, so no state
 * carries from one row to the next. The paste checks attach an Ontvanger as target and pump the Qt
 * event queue, so the posted message has arrived before anything is asserted.
 */
#include "tools/controls/calculator_engine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <vector>

#include "controls/control_fixture.h"
#include "tools/binding/messages.h"
#include "tools/controls/message_layer.h"

using namespace vyn;

namespace {

// Each character goes to Toets in order, so "7+5=" stands for four separate key presses.
void Typ(TRekenKern& k, const std::string& toetsen) {
  for (char c : toetsen) k.Toets(c);
}

// One table row; wetenschappelijk is false unless a row sets it, which gives the simple mode.
struct Geval {
  const char* toetsen;
  const char* scherm;
  bool wetenschappelijk = false;
};

class RekenKernTest : public ::testing::Test {
 protected:
  test::ScopedDiensten diensten;
};

TEST_F(RekenKernTest, KeyStringsGiveTheDisplay) {
  // The letters are engine keys and the comma is the decimal sign. The same keys "2+3x4=" give 14
  // in scientific mode (multiplication first) and 20 in simple mode (left to right). 99999x99999
  // gives 9999800001, which has ten digits, so the engine shows "Getal te groot" instead.
  const Geval gevallen[] = {
      {"7+5=", "12"},
      {"7+5=3", "3"},
      {"10/4=", "2,5"},
      {"10/5=", "2"},
      {"1/3=", "0,33333333"},
      {"200+10%", "220"},
      {"200-10%", "180"},
      {"200x10%", "20"},
      {"200/10%", "2000"},
      {"2+3x4=", "14", true},
      {"2+3x4=", "20"},
      {"2x3+4=", "10", true},
      {"10-6/2=", "7", true},
      {"12,3H", "13"},
      {"1,5MH", "0"},
      {"13,0001L", "13"},
      {"1,5ML", "-1"},
      {"100F", "220,371"},
      {"100G", "220,371"},
      {"100E", "45,3780216"},
      {"100F=", "485,633776"},  // the rate stays pending
      {"5/0=", "Deling door nul"},
      {"5/0=7", "7"},  // a digit after "=" starts anew
      {"5/0=C", "0"},
      {"99999x99999=", "Getal te groot"},
      {"999999999x3=", "Getal te groot"},
      {"0,5x3=", "1,5"},
      {"12345D", "0"},
      {"12+34D", "12"},
      {"12+34D5=", "17"},
      {"123B", "12"},
      {"1,50BB", "1,"},
      {"M", "-0"},
      {"M5", "-5"},
      {"5MM", "5"},
      {"000", "0"},
      {",5", "0,5"},
      {"7+=", "7"},
  };
  // SCOPED_TRACE labels any failure with the row's key string.
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.toetsen);
    TRekenKern k;
    // The mode is set before the first key, so every key in the row is handled in that mode.
    k.ZetWetenschappelijk(g.wetenschappelijk);
    Typ(k, g.toetsen);
    EXPECT_EQ(k.Scherm, g.scherm);
  }
}

TEST_F(RekenKernTest, AComputedOperandKeepsThirtyDecimals) {
  TRekenKern k;
  Typ(k, "1/3=");
  // The display shows eight decimals ("0,33333333"), but the stored operand keeps 30: eighteen
  // threes followed by twelve zeros.
  EXPECT_EQ(k.Operand[0], "0," + std::string(18, '3') + std::string(12, '0'));
  EXPECT_FALSE(k.GeheelModus);
  TRekenKern w;
  Typ(w, "10/5=");
  EXPECT_EQ(w.Operand[0], "2");
  EXPECT_TRUE(w.GeheelModus);
}

TEST_F(RekenKernTest, EntryLimitsBeep) {
  struct Limiet {
    const char* toetsen;
    const char* scherm;
    int piepjes;
  };
  // Going by these rows, entry stops at nine characters with the comma counted and the minus sign
  // not counted. "12345678," already has nine, so a following 9 beeps and is dropped, and a second
  // comma also beeps.
  const Limiet gevallen[] = {
      {"123456789", "123456789", 0},
      {"1234567891", "123456789", 1},
      {"M123456789", "-123456789", 0},
      {"M1234567891", "-123456789", 1},
      {"1,2,", "1,2", 1},
      {"12345678,9", "12345678,", 1},
  };
  // The baseline is moved forward after each row, so each row is checked against its own beeps
  // only.
  int eerder = diensten.Piepjes();
  for (const Limiet& g : gevallen) {
    SCOPED_TRACE(g.toetsen);
    TRekenKern k;
    Typ(k, g.toetsen);
    EXPECT_EQ(k.Scherm, g.scherm);
    EXPECT_EQ(diensten.Piepjes() - eerder, g.piepjes);
    eerder = diensten.Piepjes();
  }
}

TEST_F(RekenKernTest, Memory) {
  TRekenKern k;
  Typ(k, "25");
  k.MS();
  EXPECT_TRUE(k.MR1Aan);
  Typ(k, "4");
  // MPlus adds the display to memory (25 + 4 = 29) and leaves the display at 4.
  k.MPlus();
  EXPECT_EQ(k.Scherm, "4");
  EXPECT_EQ(k.Geheugen, "29");
  k.MR();
  EXPECT_EQ(k.Scherm, "29");
  Typ(k, "+1=");
  EXPECT_EQ(k.Scherm, "30");
  // A negative memory comes back negative.
  k.MC();
  EXPECT_FALSE(k.MR1Aan);
  // After MC, MR leaves the display as it was (30).
  k.MR();
  EXPECT_EQ(k.Scherm, "30");
  // 5 - 8 = -3 is stored with MS.
  Typ(k, "C5-8=");
  k.MS();
  Typ(k, "C");
  k.MR();
  EXPECT_EQ(k.Scherm, "-3");
  // MS of "0" disables MR but keeps the memory.
  Typ(k, "C");
  k.MS();
  EXPECT_FALSE(k.MR1Aan);
  EXPECT_EQ(k.Geheugen, "-3");
}

TEST_F(RekenKernTest, StartMetWaarde) {
  {
    TRekenKern k;
    // An operator of 'x' is stored as '*' and ':' as '/'. The start text is trimmed, an empty text
    // shows "0", and operator 0 ignores the value.
    k.StartMetWaarde('+', "-");
    Typ(k, "5=");
    EXPECT_EQ(k.Scherm, "5");
  }
  {
    TRekenKern k;
    k.StartMetWaarde('x', " 250 ");
    EXPECT_EQ(k.Scherm, "250");
    EXPECT_EQ(k.Ingedrukt, '*');
    Typ(k, "4=");
    EXPECT_EQ(k.Scherm, "1000");
  }
  {
    TRekenKern k;
    k.StartMetWaarde(':', "");
    EXPECT_EQ(k.Ingedrukt, '/');
    EXPECT_EQ(k.Scherm, "0");
  }
  {
    TRekenKern k;
    k.StartMetWaarde('+', "12a");
    Typ(k, "5=");
    EXPECT_EQ(k.Scherm, "Fout onbekend");
  }
  {
    TRekenKern k;
    k.StartMetWaarde(0, "77");
    EXPECT_EQ(k.Scherm, "0");
    EXPECT_EQ(k.Ingedrukt, 0);
  }
}

// Receives the posted messages.
class Ontvanger : public QObject, public IBerichtOntvanger, public IRekenUitkomstOntvanger {
 public:
  void Bericht(TBericht& b) override { berichten.push_back(b); }
  void ZetRekenUitkomst(const std::string& u) override { uitkomst = u; }
  std::vector<TBericht> berichten;
  // Starts as "onveranderd" so a check can tell that no result was handed over.
  std::string uitkomst = "onveranderd";
};

TEST_F(RekenKernTest, PlakHandsTheResultToTheTarget) {
  struct PlakGeval {
    const char* toetsen;
    const char* uitkomst;  // RekenUitkomst afterwards
    const char* ontvangen;  // what the target took
    int berichten;
    TRekenKern::TSluiten sluiten;
  };
  // Here P pastes. A zero result posts nothing yet still closes with ok. A division error closes
  // with annuleer and leaves RekenUitkomst empty.
  const PlakGeval gevallen[] = {
      {"1000+432P", "1432", "1432", 1, TRekenKern::TSluiten::ok},
      {"5-5P", "0", "onveranderd", 0, TRekenKern::TSluiten::ok},
      {"5/0=P", "", "onveranderd", 0, TRekenKern::TSluiten::annuleer},
      {"5/0P", "", "onveranderd", 0, TRekenKern::TSluiten::annuleer},
  };
  for (const PlakGeval& g : gevallen) {
    SCOPED_TRACE(g.toetsen);
    Ontvanger doel;
    TRekenKern k;
    int gesloten = 0;
    // Counts OnSluiten calls; every row expects exactly one close.
    k.OnSluiten = [&](TRekenKern::TSluiten) { ++gesloten; };
    EXPECT_FALSE(k.PlakAan);
    // Setting a target is what turns PlakAan on.
    k.ZetDoel(&doel);
    EXPECT_TRUE(k.PlakAan);
    Typ(k, g.toetsen);
    // Delivers the posted message before the asserts run.
    QCoreApplication::processEvents();
    EXPECT_EQ(k.RekenUitkomst, g.uitkomst);
    EXPECT_EQ(doel.uitkomst, g.ontvangen);
    EXPECT_EQ(k.Sluiten, g.sluiten);
    EXPECT_EQ(gesloten, 1);
    ASSERT_EQ(static_cast<int>(doel.berichten.size()), g.berichten);
    // The message carries no data in WParam or LParam; the text arrives through ZetRekenUitkomst.
    for (const TBericht& b : doel.berichten) {
      EXPECT_EQ(b.Msg, VM_REKENUITKOMST);
      EXPECT_EQ(b.WParam, 0u);
      EXPECT_EQ(b.LParam, 0);
    }
  }
}

TEST_F(RekenKernTest, ATargetDestroyedMeanwhileGetsNothing) {
  TRekenKern k;
  auto doel = std::make_unique<Ontvanger>();
  k.ZetDoel(doel.get());
  // The target is destroyed before the paste. The engine still computes 12 and closes with ok, and
  // Doel() then returns null.
  doel.reset();
  Typ(k, "12P");
  QCoreApplication::processEvents();
  EXPECT_EQ(k.RekenUitkomst, "12");
  EXPECT_EQ(k.Sluiten, TRekenKern::TSluiten::ok);
  EXPECT_EQ(k.Doel(), nullptr);
}

TEST_F(RekenKernTest, EscapeClosesWithCancel) {
  TRekenKern k;
  Typ(k, "12");
  // 27 is the ASCII escape code.
  k.Toets(27);
  EXPECT_EQ(k.Sluiten, TRekenKern::TSluiten::annuleer);
}

TEST_F(RekenKernTest, TheRateText) {
  TRekenKern k;
  // The rate text uses the decimal comma, the same rate the F and E conversions apply.
  EXPECT_EQ(k.GuldenKoers, "2,20371");
}

}  // namespace
