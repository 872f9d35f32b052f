/*
 * Checks that CommitMap copies a parsed map over a store without clearing what was there before,
 * so the extents, and not the cells, tell what belongs to the current map.
 */
#include <gtest/gtest.h>

#include <string>

#include "map/LoadMap.h"
#include "map/MapStore.h"

namespace {

std::string Square(int side, char fill) {
  std::string text;
  for (int i = 0; i < side; ++i) text += std::string(side, fill) + "\n";
  return text;
}

TEST(MapStore, StartsZeroed) {
  const MapStore store;
  EXPECT_EQ(store.MapLastRow, 0);
  EXPECT_EQ(store.MapLastCol, 0);
  EXPECT_EQ(store.MapCells[0][0], 0);
  EXPECT_EQ(store.MapCells[255][255], 0);
}

TEST(MapStore, CommitReplacesOnlyWhatTheNewMapCovers) {
  MapStore store;
  CommitMap(store, ParseMap(Square(10, 'X')).Map);
  CommitMap(store, ParseMap(Square(3, ':')).Map);
  EXPECT_EQ(store.MapLastRow, 2);
  EXPECT_EQ(store.MapLastCol, 2);
  EXPECT_EQ(store.MapCells[2][2], ':');
  EXPECT_EQ(store.MapCells[0][3], 'X');  // beyond the new extents the older bytes stay
  EXPECT_EQ(store.MapCells[3][0], 'X');
  EXPECT_EQ(store.MapCells[9][9], 'X');
  // Neither map reached this cell, so it still holds its initial zero.
  EXPECT_EQ(store.MapCells[10][10], 0);
}

TEST(MapStore, EmptyLinesCommitNoCells) {
  MapStore store;
  CommitMap(store, ParseMap(Square(4, 'S')).Map);
  CommitMap(store, ParseMap("\n\n\n").Map);
  EXPECT_EQ(store.MapLastRow, 2);
  // Three empty lines have rows but no columns, so the last column is -1 and no cell is copied.
  EXPECT_EQ(store.MapLastCol, -1);
  EXPECT_EQ(store.MapCells[0][0], 'S');
}

}  // namespace
