/*
 * Copies the covered cells row by row, then the extents.
 */
#include "map/MapStore.h"

#include <algorithm>

void CommitMap(MapStore& store, const MapStore& loaded) {
  // A MapLastCol of -1 gives 0 columns, so no cell is copied.
  const int columns = loaded.MapLastCol + 1;
  for (int r = 0; r <= loaded.MapLastRow; ++r) {
    std::copy_n(loaded.MapCells[r].begin(), columns, store.MapCells[r].begin());
  }
  store.MapLastRow = loaded.MapLastRow;
  store.MapLastCol = loaded.MapLastCol;
}
