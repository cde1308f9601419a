/*
 * Tests the grid's cell checks. StripGetal and StripString tidy typed text according to the column
 * kind. ControleerCel returns a message number and fills in its text. FilterToets reacts to each
 * key through the IToetsCel interface. Each test sets a validation kind and limits on a
 * TColObject, then compares the results with fixed texts.
 */
#include "tools/grid/cell_check.h"

#include <gtest/gtest.h>

namespace vyn {
namespace {

using enum TvalType;

// From the table: dots are dropped, and digits beyond the decimals are cut without rounding
// ("1,239" with 2 gives "1,23"). A zero, or "-0,5" with 0 decimals, gives an empty text. Percent
// signs and a currency prefix go, and a bare comma gains a leading 0. A stray letter, repeated
// sign or extra comma leaves the text unchanged.
TEST(CelControle, StripGetal) {
  struct Geval {
    const char* in;
    Integer decimalen;
    const char* uit;
  };
  const Geval gevallen[] = {
      {"1.234,50", 2, "1234,50"}, {"1.234,50", 0, "1234"}, {"-0,5", 2, "-0,5"}, {"-0,5", 0, ""},
      {"007", 0, "7"},            {"0", 0, ""},            {"12%", 0, "12"},    {"EUR 100", 0, "100"},
      {"1,2,3", 0, "1,2,3"},      {",5", 2, "0,5"},        {"5,", 2, "5"},      {"12a", 0, "12a"},
      {"1--2", 0, "1--2"},        {"1,239", 2, "1,23"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(StripGetal(g.in, g.decimalen), g.uit) << g.in << " " << g.decimalen;
}

// In the tekst case the tab and \x01 go, é folds to e, and MaxKars 3 cuts the result to "ete";
// empty date and period masks count as empty.
TEST(CelControle, StripStringByKind) {
  TColObject jn;
  jn.SetValidatie(valJN);
  EXPECT_EQ(StripString("  nee ", jn), "N");
  TColObject datum;
  datum.SetValidatie(valDatumEE);
  EXPECT_EQ(StripString("  /  /    ", datum), "");
  TColObject periode;
  periode.SetValidatie(valPeriode);
  EXPECT_EQ(StripString("  /  -  /  ", periode), "");
  TColObject bedrag;
  bedrag.SetValidatie(valPosExt);
  bedrag.SetDecs(2);
  EXPECT_EQ(StripString(" 1.234,567 ", bedrag), "1234,56");
  TColObject tekst;
  tekst.SetValidatie(valTekst);
  tekst.SetMaxKars(3);
  EXPECT_EQ(StripString("\t\xe9t\xe9s\x01", tekst), "ete");
}

// Code 1 names the offending character, and code 8 appends the range with thousands dots; in the
// year column a two-digit "21" passes while "45" fails.
TEST(CelControle, ChecksAndMessages) {
  std::string melding;
  TColObject k;
  k.SetValidatie(valPosInt);
  EXPECT_EQ(ControleerCel("12a", k, melding), 1);
  EXPECT_EQ(melding, CelMeldingTekst(1) + "\r\nVerwijder het \"a\" teken uit \"12a\"");
  EXPECT_EQ(ControleerCel("", k, melding), 0);
  k.SetMaxValueStr("14");
  EXPECT_EQ(ControleerCel("15", k, melding), 8);
  EXPECT_EQ(melding, "Het getal moet vallen binnen het bereik: \r\n0 .. 14");
  EXPECT_EQ(ControleerCel("14", k, melding), 0);

  TColObject jaar;
  jaar.SetValidatie(valJaarInt);
  jaar.SetMinValueStr("2010");
  jaar.SetMaxValueStr("2021");
  EXPECT_EQ(ControleerCel("2015", jaar, melding), 0);
  EXPECT_EQ(ControleerCel("21", jaar, melding), 0);
  EXPECT_EQ(ControleerCel("45", jaar, melding), 8);
  EXPECT_EQ(melding, CelMeldingTekst(8) + "\r\n2.010 .. 2.021");

  EXPECT_TRUE(InBereik("6,25", 7, 6));
  EXPECT_FALSE(InBereik("abc", 7, 6));
  EXPECT_EQ(CelMeldingTekst(10), "Voldoet niet aan extra validatie");
}

// The editor's text, beeps and undo of the key filter.
struct NepCel : IToetsCel {
  std::string tekst;
  bool selectie = false;
  int piep = 0;
  int undo = 0;
  std::string CelTekst() override { return tekst; }
  void ZetCelTekst(const std::string& t) override { tekst = t; }
  void VerwijderSelectie() override {
    if (selectie) tekst.clear();
    selectie = false;
  }
  void Piep() override { ++piep; }
  void BewaarUndo() override { ++undo; }
  // FilterToets works on a copy of each key and may rewrite it in place (é to e) or set it to 0.
  // Only a key still at 32 or above is appended, like an editor inserting the accepted key.
  void Typ(const std::string& toetsen, const TColObject& kolom) {
    for (char c : toetsen) {
      FilterToets(c, kolom, *this);
      if (c != 0 && static_cast<unsigned char>(c) >= 32) tekst += c;
    }
  }
};

TEST(CelControle, KeyFilterByKind) {
  TColObject posInt;
  posInt.SetValidatie(valPosInt);
  posInt.SetMaxKars(3);
  NepCel c;
  c.Typ("1234", posInt);
  EXPECT_EQ(c.tekst, "123");
  EXPECT_EQ(c.piep, 1);
  c.Typ("a", posInt);
  EXPECT_EQ(c.piep, 2);

  TColObject ext;
  ext.SetValidatie(valExt);
  ext.SetDecs(2);
  NepCel e;
  // The dot is taken as the decimal comma, and the second comma is dropped without a beep. With 0
  // decimals, both keys beep.
  e.Typ("1.5,", ext);
  EXPECT_EQ(e.tekst, "1,5");
  EXPECT_EQ(e.piep, 0);
  ext.SetDecs(0);
  NepCel n;
  n.Typ(".,", ext);
  EXPECT_EQ(n.piep, 2);
  EXPECT_EQ(n.tekst, "");

  TColObject jn;
  jn.SetValidatie(valJN);
  NepCel j;
  j.tekst = "J";
  j.Typ("n", jn);
  EXPECT_EQ(j.tekst, "N");

  TColObject periode;
  periode.SetValidatie(valPeriode);
  NepCel p;
  char ctrlJ = 10;
  // Ctrl+J in a period column fills in the whole-year period and zeroes the key so the editor
  // inserts nothing.
  FilterToets(ctrlJ, periode, p);
  EXPECT_EQ(ctrlJ, 0);
  EXPECT_EQ(p.tekst, "01/01-31/12");

  TColObject tekst;
  tekst.SetValidatie(valTekst);
  NepCel t;
  t.Typ("\xe9", tekst);  // é folds to e in a text column
  EXPECT_EQ(t.tekst, "e");
  EXPECT_EQ(t.undo, 1);
}

}  // namespace
}  // namespace vyn
