/*
 * Checks the fixed reference tables: all countries, the treaty countries, and the tax offices with
 * their kinds. It also checks the lookups built on them: country name by code, code normalising
 * and validation, tax office row and per-kind list index. The per-kind lists and their default
 * index overloads read the office numbers from the global KantoorGegevens, and the fiscal year
 * constants are checked last.
 */
#include "app/return/reference_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/return/office_file.h"
#include "platform/codepage.h"

using namespace vyn;
using namespace vyn::literals;

namespace {

bool DrieHoofdletters(const std::string& code) {
  return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Row 0 is "(geen)" with an empty code. The other 249 rows have distinct three-letter uppercase
// codes and names of at most 50 bytes, at least one of them exactly 50.
TEST(LandenTabel, Vorm) {
  const auto& t = LandenTabel();
  ASSERT_EQ(t.size(), 250u);
  EXPECT_EQ(t[0].Naam, "(geen)");
  EXPECT_EQ(t[0].Code, "");
  std::size_t langste = 0;
  std::set<std::string> codes;
  for (std::size_t i = 1; i < t.size(); ++i) {
    EXPECT_TRUE(DrieHoofdletters(t[i].Code)) << i << " " << t[i].Code;
    EXPECT_LE(t[i].Naam.size(), 50u);
    langste = std::max(langste, t[i].Naam.size());
    codes.insert(t[i].Code);
  }
  EXPECT_EQ(langste, 50u);
  EXPECT_EQ(codes.size(), 249u);
  EXPECT_EQ(t[1].Naam, "Afghanistan");
  EXPECT_EQ(t[2].Naam, "Åland"_w);
  EXPECT_EQ(t[249].Naam, "Zwitserland");
  EXPECT_EQ(t[249].Code, "CHE");
  // Two names carry a trailing blank in the table.
  EXPECT_EQ(LandNaam("AZE"), "Azerbeidzjan ");
  EXPECT_EQ(LandNaam("CYP"), "Cyprus ");
}

// The 94 treaty countries sit between two "(geen)" rows with empty codes and are padded to 22
// characters. NvtLand is a separate row with code "xxx".
TEST(VerdragsLandenTabel, Vorm) {
  const auto& t = VerdragsLandenTabel();
  ASSERT_EQ(t.size(), 96u);
  EXPECT_EQ(t[0].Naam.substr(0, 6), "(geen)");
  EXPECT_EQ(t[95].Naam.substr(0, 6), "(geen)");
  EXPECT_EQ(t[0].Code, "");
  EXPECT_EQ(t[95].Code, "");
  for (std::size_t i = 1; i <= 94; ++i) {
    EXPECT_TRUE(DrieHoofdletters(t[i].Code)) << i;
    EXPECT_EQ(t[i].Naam.size(), 22u) << i;
  }
  EXPECT_EQ(t[1].Naam, "Albanië                "_w.substr(0, 22));
  EXPECT_EQ(t[94].Code, "CHE");
  EXPECT_EQ(NvtLand().Naam.substr(0, 4), "Nvt ");
  EXPECT_EQ(NvtLand().Code, "xxx");
}

// 96 offices, each with its own number and a place, split over five kinds with the counts shown;
// the table starts at 130 and ends at 121.
TEST(Belastingkantoren, Vorm) {
  const auto& t = Belastingkantoren();
  ASSERT_EQ(t.size(), 96u);
  std::set<int> nummers;
  std::map<std::string, int> soorten;
  for (const auto& k : t) {
    nummers.insert(k.Nummer);
    ++soorten[k.Soort];
    EXPECT_FALSE(k.Plaats.empty());
  }
  EXPECT_EQ(nummers.size(), 96u);
  EXPECT_EQ(soorten, (std::map<std::string, int>{{"P", 31}, {"O", 30}, {"GO", 12}, {"pO", 12}, {"Po", 11}}));
  EXPECT_EQ(t.front().Nummer, 130);
  EXPECT_EQ(t.back().Nummer, 121);
  EXPECT_EQ(t.back().Plaats, "Zwolle");
}

// The lookup ignores case. An empty code gives row 0's "(geen)", and an unknown or two-letter code
// gives an empty name.
TEST(LandNaam, ZoektOpCode) {
  EXPECT_EQ(LandNaam(""), "(geen)");
  EXPECT_EQ(LandNaam("nld"), "Nederland");
  EXPECT_EQ(LandNaam("NlD"), "Nederland");
  EXPECT_EQ(LandNaam("XYZ"), "");
  EXPECT_EQ(LandNaam("NL"), "");
  EXPECT_EQ(LandNaam("cuw"), "Curaçao"_w);
}

// Only Dutch variants are mapped to "NLD"; any other input comes back uppercased, even a full
// name.
TEST(NormLandCode, NederlandseVarianten) {
  EXPECT_EQ(NormLandCode("nl"), "NLD");
  EXPECT_EQ(NormLandCode("Ned"), "NLD");
  EXPECT_EQ(NormLandCode("nld"), "NLD");
  EXPECT_EQ(NormLandCode("bel"), "BEL");
  EXPECT_EQ(NormLandCode(""), "");
  EXPECT_EQ(NormLandCode("nederland"), "NEDERLAND");
}

// LandCodeOk uppercases the code in place whatever its verdict but does not normalise it, so "ned"
// becomes "NED" and still fails. The three flags decide whether "NLD", an empty code, or a code
// like "AFG" is accepted.
TEST(LandCodeOk, Gevallen) {
  struct Geval {
    std::string code;
    bool nld, leeg, volledig;
    bool verwacht;
    std::string daarna;
  };
  const Geval gevallen[] = {
      {"nld", false, true, true, false, "NLD"},
      {"nld", true, false, true, true, "NLD"},
      {"bel", false, false, false, true, "BEL"},
      {"AFG", false, false, false, false, "AFG"},
      {"afg", false, false, true, true, "AFG"},
      {"", false, true, true, true, ""},
      {"", true, false, true, false, ""},
      {"xx", true, true, true, false, "XX"},
      {"ned", true, true, true, false, "NED"},  // no normalisation here
  };
  for (const auto& g : gevallen) {
    std::string code = g.code;
    EXPECT_EQ(LandCodeOk(code, g.nld, g.leeg, g.volledig), g.verwacht) << g.code;
    EXPECT_EQ(code, g.daarna);
  }
}

// Returns a 1-based row: office 68 is row 80, so index 79 holds Rotterdam; the first office 130 is
// row 1 and the last, 121, row 96. An unknown number or 0 gives -1.
TEST(ZoekBelastingkantoor, RijOfMinEen) {
  EXPECT_EQ(ZoekBelastingkantoor(68), 80);
  EXPECT_EQ(Belastingkantoren()[80 - 1].Plaats, "Rotterdam");
  EXPECT_EQ(ZoekBelastingkantoor(130), 1);
  EXPECT_EQ(ZoekBelastingkantoor(121), 96);
  EXPECT_EQ(ZoekBelastingkantoor(1), -1);
  EXPECT_EQ(ZoekBelastingkantoor(0), -1);
}

// The P list holds kinds "P" and "Po" (31 + 11), the O list "O" and "pO" (30 + 12), and the GO
// list only "GO". Each list keeps table order and stores the office number as the line's ID.
TEST(KantoorLijsten, PerSoortInTabelvolgorde) {
  EXPECT_EQ(KantorenP().Count(), 31 + 11);
  EXPECT_EQ(KantorenO().Count(), 30 + 12);
  EXPECT_EQ(KantorenGO().Count(), 12);
  // First lines: 156 Hoorn (Po), 130 Hoorn (pO), 140 Almelo (GO).
  EXPECT_EQ(KantorenP()[0], "Hoorn");
  EXPECT_EQ(KantorenP().GetID(0), 156);
  EXPECT_EQ(KantorenO().GetID(0), 130);
  EXPECT_EQ(KantorenGO()[0], "Almelo");
  EXPECT_EQ(KantorenGO().GetID(0), 140);

  // Refilling replaces the lines rather than appending, so the count stays 42.
  VulKantoorLijsten();  // filling again does not double the lines
  EXPECT_EQ(KantorenP().Count(), 42);
}

TEST(KantoorLijsten, IndexVanKantoornummer) {
  // 23 Almelo (P) is the third office and the second of its kind.
  EXPECT_EQ(IndexKantoorP(23), 1);
  EXPECT_EQ(KantorenP()[IndexKantoorP(23)], "Almelo");
  EXPECT_EQ(IndexKantoorP(156), 0);
  EXPECT_EQ(IndexKantoorO(130), 0);
  EXPECT_EQ(KantorenO()[IndexKantoorO(128)], "Den Haag (vh Rijswijk)");
  // Not chosen or of the other kind: -1, never the first line.
  EXPECT_EQ(IndexKantoorP(0), -1);
  EXPECT_EQ(IndexKantoorP(122), -1);
  EXPECT_EQ(IndexKantoorO(23), -1);
  EXPECT_EQ(IndexKantoorP(140), -1);
}

// The overloads without an argument take the office numbers from the global record, so the test
// resets it afterwards.
TEST(KantoorLijsten, IndexVanDeKantoorgegevens) {
  KantoorGegevens.BelastingDienst1 = 23;   // Almelo (P)
  KantoorGegevens.BelastingDienst2 = 128;  // Den Haag (vh Rijswijk) (O)
  EXPECT_EQ(KantorenP()[IndexKantoorP()], "Almelo");
  EXPECT_EQ(KantorenO()[IndexKantoorO()], "Den Haag (vh Rijswijk)");
  KantoorGegevens.BelastingDienst1 = 0;
  KantoorGegevens.BelastingDienst2 = 23;  // a P office is no O office
  EXPECT_EQ(IndexKantoorP(), -1);
  EXPECT_EQ(IndexKantoorO(), -1);
  KantoorGegevens = TKantoorGegevens{};
}

// The year texts must agree with the numeric year constants, and the note code is the letter, the
// short year and a suffix.
TEST(FiscJaar, Constanten) {
  EXPECT_EQ(FiscJaarTekst, "2021");
  EXPECT_EQ(FiscJaarKort, "21");
  EXPECT_EQ(FiscNotitieLetter + FiscJaarKort + "Q", "X21Q");
  EXPECT_EQ(std::to_string(FiscJaar), FiscJaarTekst);
  EXPECT_EQ(std::to_string(FiscVorigJaar), FiscVorigJaarTekst);
  EXPECT_EQ(FiscVolgendJaarTekst, "2022");
  EXPECT_EQ(FiscTweeJaarTerugTekst, "2019");
}

}  // namespace
