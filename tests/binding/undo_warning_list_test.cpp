/*
 * Tests the undo list and the warning list. The undo list holds at most twenty entries and drops
 * the oldest when a twenty-first is stored. HaalUitUndo hands the entries back newest first and
 * removes each one, while KijkUndo reads the newest without removing it. An entry holds its grid
 * through a reference that reads null once the grid is destroyed, while the rest of the entry
 * stays. The warning list keeps its items in the order they were added, with every field, and
 * throws std::out_of_range for any index outside it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tools/binding/undo_list.h"
#include "tools/binding/warning_list.h"

namespace vyn {
namespace {

// A grid that only needs to exist, so undo entries can name it.
class StilleGrid : public IKolomGridControl {
 public:
  // Every method does nothing or returns a fixed value; the grid exists only so entries can point
  // at it.
  void ZetWaarde(Integer, Integer, const TWaardeRec&) override {}
  void HaalWaarde(Integer, Integer, TWaardeRec&) override {}
  Integer VeldNummer(Integer, Integer) const override { return 0; }
  TvalType KolomType(Integer) const override { return TvalType::valTekst; }
  void ZetItemOffset(Integer) override {}
  bool KanInvoer() const override { return true; }
  void PostBericht(const TBericht&) override {}
  bool IsEnabled() const override { return true; }
  void ZetEnabled(bool) override {}
  void ZetFocus() override {}
  void ZetTabOrder(Integer) override {}
};

// Column n % 7, row n and the text "cel n" make each entry recognizable by n.
TUndoInfo Entry(IKolomGridControl* grid, int n) {
  TUndoInfo info;
  info.Grid = grid;
  info.Kolom = n % 7;
  info.Rij = n;
  info.Tekst = "cel " + std::to_string(n) + "\r\n";
  return info;
}

TEST(UndoList, KeepsTheLatestTwentyAndGivesThemBackNewestFirst) {
  StilleGrid grid;
  TUndoList lijst;
  // Twenty-one entries are stored, one more than the list keeps.
  for (int n = 1; n <= 21; ++n) BewaarInUndo(lijst, Entry(&grid, n));
  ASSERT_EQ(lijst.Count(), 20);
  EXPECT_EQ(lijst[0].Rij, 2);  // the first entry pushed is gone

  TUndoInfo info;
  // Entries come back newest first, from row 21 down to row 2.
  for (int n = 21; n >= 2; --n) {
    ASSERT_TRUE(HaalUitUndo(lijst, info));
    EXPECT_EQ(info.Rij, n);
    EXPECT_EQ(info.Kolom, n % 7);
    EXPECT_EQ(info.Tekst, "cel " + std::to_string(n) + "\r\n");
    EXPECT_EQ(info.Grid.Get(), &grid);
  }
  EXPECT_EQ(lijst.Count(), 0);
  EXPECT_FALSE(HaalUitUndo(lijst, info));
  EXPECT_EQ(info.Rij, 2);  // untouched by the failed call
}

TEST(UndoList, PeekingLeavesTheListAsItIsTakingTheOnlyEntryEmptiesIt) {
  StilleGrid grid;
  TUndoList lijst;
  TUndoInfo info;
  // Peeking at an empty list returns false.
  EXPECT_FALSE(KijkUndo(lijst, info));

  BewaarInUndo(lijst, Entry(&grid, 5));
  ASSERT_TRUE(KijkUndo(lijst, info));
  EXPECT_EQ(info.Rij, 5);
  EXPECT_EQ(lijst.Count(), 1);

  ASSERT_TRUE(HaalUitUndo(lijst, info));
  EXPECT_EQ(info.Rij, 5);
  EXPECT_EQ(lijst.Count(), 0);

  lijst.Leegmaken();  // on an empty list: nothing happens
  EXPECT_EQ(lijst.Count(), 0);
  BewaarInUndo(lijst, Entry(&grid, 1));
  BewaarInUndo(lijst, Entry(&grid, 2));
  lijst.Leegmaken();
  EXPECT_EQ(lijst.Count(), 0);
}

TEST(UndoList, AnEntryWhoseGridWasDestroyedIsUnusable) {
  TUndoList lijst;
  auto gesloten = std::make_unique<StilleGrid>();
  StilleGrid blijft;
  BewaarInUndo(lijst, Entry(gesloten.get(), 1));
  BewaarInUndo(lijst, Entry(&blijft, 2));
  gesloten.reset();  // the dialog with this grid was closed

  TUndoInfo info;
  // The entry for the grid that still exists comes back first, as the newest.
  ASSERT_TRUE(HaalUitUndo(lijst, info));
  EXPECT_TRUE(info.Bruikbaar());
  ASSERT_TRUE(HaalUitUndo(lijst, info));
  // The closed grid's entry comes back with a null grid, but its text is kept.
  EXPECT_FALSE(info.Bruikbaar());
  EXPECT_EQ(info.Grid.Get(), nullptr);
  EXPECT_EQ(info.Tekst, "cel 1\r\n");
}

TEST(WarningList, KeepsItsItemsInOrderWithEveryField) {
  TWarningList lijst;
  // The arguments are, in order: severity, message, page index, second text, category, taken-over
  // flag and third text, as the checks below read them.
  lijst.VoegToe(3, "Geen BSN ingevuld", 4, "\\Personalia\\Ontvanger", 1, false, "intern");
  lijst.VoegToe(1, "Eigen markering via notitie bij Schenking", -1, "", 0, true, "");
  lijst.VoegToe(2, "Datum ontbreekt", 7, "x", 0, false, "y");
  ASSERT_EQ(lijst.Count(), 3);

  const TWaarschuwing& w = lijst.GetWaarschuwing(0);
  EXPECT_EQ(w.Ernst, 3);
  EXPECT_EQ(w.Melding, "Geen BSN ingevuld");
  EXPECT_EQ(w.PaginaIndex, 4);
  EXPECT_EQ(w.Tekst2, "\\Personalia\\Ontvanger");
  EXPECT_EQ(w.Categorie, 1);
  EXPECT_FALSE(w.Overgenomen);
  EXPECT_EQ(w.Tekst3, "intern");
  EXPECT_TRUE(lijst.GetWaarschuwing(1).Overgenomen);
  EXPECT_EQ(lijst.GetWaarschuwing(1).PaginaIndex, -1);
  EXPECT_EQ(lijst.GetWaarschuwing(2).Melding, "Datum ontbreekt");

  // An index one past the end and a negative index are both refused.
  EXPECT_THROW(lijst.GetWaarschuwing(3), std::out_of_range);
  EXPECT_THROW(lijst.GetWaarschuwing(-1), std::out_of_range);
}

TEST(WarningList, EmptyingRemovesEverything) {
  TWarningList lijst;
  lijst.Leegmaken();
  EXPECT_EQ(lijst.Count(), 0);
  lijst.VoegToe(1, "a", 0, "", 0, false, "");
  lijst.VoegToe(2, "b", 1, "", 0, false, "");
  lijst.Leegmaken();
  EXPECT_EQ(lijst.Count(), 0);
  // After emptying, index 0 is out of range; the next item added takes index 0 again.
  EXPECT_THROW(lijst.GetWaarschuwing(0), std::out_of_range);
  lijst.VoegToe(5, "c", 2, "", 1, false, "");
  EXPECT_EQ(lijst.GetWaarschuwing(0).Melding, "c");
}

}  // namespace
}  // namespace vyn
