/*
 * Checks TCelOpslag, a sparse list of rows that are themselves string sparse lists, and the sparse
 * lists beneath it. A list's Count is one past its highest index that still holds something, so
 * writes and emptied cells raise and lower it. The tests also cover the index limit of each
 * quantum, moving and exchanging items, the change event, and moving whole columns and rows of
 * cells.
 */
#include "tools/grid/sparse_cells.h"

#include <gtest/gtest.h>

namespace vyn {
namespace {

TEST(SparseCells, NewStoreReadsEmptyEverywhere) {
  TCelOpslag opslag(4, 3);
  EXPECT_EQ(opslag.Rijen().Count(), 0);
  EXPECT_EQ(opslag.Lees(0, 0), "");
  EXPECT_EQ(opslag.Lees(200, 70000), "");
}

TEST(SparseCells, OneFarCellMakesOneRowAndOneSection) {
  TCelOpslag opslag(2000, 5);
  opslag.Schrijf(3, 1000, "x");
  // Writing row 1000 gives the row list a Count of 1001, yet ForAll visits only the one row that
  // exists.
  EXPECT_EQ(opslag.Rijen().Count(), 1001);
  int rijen = 0;
  opslag.Rijen().ForAll([&](Integer index, TStringSparseList* rij) {
    ++rijen;
    EXPECT_EQ(index, 1000);
    // Column 3 gives the row a Count of 4, held in a single allocated section.
    EXPECT_EQ(rij->Count(), 4);
    EXPECT_EQ(rij->Lijst().Array().AantalSecties(), 1u);
    return 0;
  });
  EXPECT_EQ(rijen, 1);
  EXPECT_EQ(opslag.Lees(3, 1000), "x");

  // Emptying the only written cell lowers the row's count to nothing.
  opslag.Schrijf(3, 1000, "");
  // The row stays in the store after its only cell is emptied; only its Count drops.
  const TStringSparseList* rij = opslag.Rijen().Get(1000);
  ASSERT_NE(rij, nullptr);
  EXPECT_EQ(rij->Count(), 0);
}

TEST(SparseCells, EmptyingACellLowersCountToNextWrittenIndex) {
  TStringSparseList lijst(TSPAQuantum::SPASmall);
  lijst.Put(2, "a");
  lijst.Put(40, "b");
  EXPECT_EQ(lijst.Count(), 41);
  lijst.Put(40, "");
  // Emptying index 40 drops Count from 41 to 3, one past the next written index, 2.
  EXPECT_EQ(lijst.Count(), 3);
  // An item with an object survives an empty text.
  int object = 0;
  lijst.PutObject(7, &object);
  lijst.Put(7, "");
  EXPECT_EQ(lijst.GetObject(7), &object);
  EXPECT_EQ(lijst.Count(), 8);
}

TEST(SparseCells, InsertAndDeleteMoveItemsAndCount) {
  TSparseList<int> lijst(TSPAQuantum::SPASmall);
  lijst.Insert(5, nullptr);
  EXPECT_EQ(lijst.Count(), 6);
  lijst.Delete(5);
  EXPECT_EQ(lijst.Count(), 5);
  EXPECT_EQ(lijst.Get(5), nullptr);

  int a = 1, b = 2, c = 3;
  TSparseList<int> l2(TSPAQuantum::SPASmall);
  l2.Put(0, &a);
  l2.Put(1, &b);
  l2.Put(2, &c);
  // Moving item 0 to 2 shifts b and c down one place; Exchange afterwards swaps only the two ends.
  l2.Move(0, 2);
  EXPECT_EQ(l2.Get(0), &b);
  EXPECT_EQ(l2.Get(1), &c);
  EXPECT_EQ(l2.Get(2), &a);
  l2.Exchange(0, 2);
  EXPECT_EQ(l2.Get(0), &a);
  EXPECT_EQ(l2.Get(2), &b);
  l2.Delete(7);  // beyond the count: ignored
  EXPECT_EQ(l2.Count(), 3);
}

TEST(SparseCells, LimitsAndNegativeIndexes) {
  int x = 0;
  TSparseList<int> klein(TSPAQuantum::SPASmall);
  // The small quantum takes index 65535 but not 65536; the large one takes 1048575 but not
  // 1048576.
  klein.Put(65535, &x);
  EXPECT_THROW(klein.Put(65536, &x), ERangeError);
  TSparseList<int> groot(TSPAQuantum::SPALarge);
  groot.Put(1048575, &x);
  EXPECT_THROW(groot.Put(1048576, &x), ERangeError);
  try {
    klein.Get(-3);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (-3)");
  }
}

TEST(SparseCells, StringListFiresChangeAndMovesColumns) {
  TStringSparseList lijst(TSPAQuantum::SPASmall);
  int wijzigingen = 0;
  lijst.OnChange = [&] { ++wijzigingen; };
  lijst.Put(0, "a");
  // Insert at 0 pushes "a" to index 1, and Delete(1) removes it, so each of the three calls fires
  // OnChange once.
  lijst.Insert(0, "b");
  lijst.Delete(1);
  EXPECT_EQ(wijzigingen, 3);
  EXPECT_EQ(lijst.Get(0), "b");

  TCelOpslag opslag(3, 3);
  opslag.Schrijf(0, 0, "a");
  opslag.Schrijf(1, 0, "b");
  opslag.Schrijf(0, 2, "c");
  // With row 0 holding "a" and "b", moving column 0 to 1 swaps them, and row 2's "c" moves along
  // with its column.
  opslag.VerplaatsKolom(0, 1);
  EXPECT_EQ(opslag.Lees(0, 0), "b");
  EXPECT_EQ(opslag.Lees(1, 0), "a");
  EXPECT_EQ(opslag.Lees(1, 2), "c");
  // Moving row 2 to the top shifts the former rows 0 and 1 down, so "b" lands in row 1.
  opslag.VerplaatsRij(2, 0);
  EXPECT_EQ(opslag.Lees(1, 0), "c");
  EXPECT_EQ(opslag.Lees(0, 1), "b");
}

}  // namespace
}  // namespace vyn
