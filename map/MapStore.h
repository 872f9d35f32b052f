#pragma once

#include <array>
#include <cstdint>

// The largest number of lines, and the longest line, that a map may have.
constexpr int MapMaxSide = 256;

// The one map the program knows: the cells of the last accepted map file and its extents.
struct MapStore {
  // Cell (row r, column c) is byte c of line r of the map file, as read.
  std::array<std::array<std::uint8_t, MapMaxSide>, MapMaxSide> MapCells{};
  // The number of lines less one.
  std::int32_t MapLastRow = 0;
  // The length of the lines less one; -1 for a map of empty lines.
  std::int32_t MapLastCol = 0;
};

// Replaces the extents of `store` with those of `loaded`, and the cells they cover.
// Cells outside the new extents keep whatever an earlier map left there.
void CommitMap(MapStore& store, const MapStore& loaded);
