#pragma once

#include <optional>

#include "draw/Canvas.h"
#include "map/MapStore.h"

// The pixels shared out among the map's rows, and among its columns.
constexpr int PictureSpan = 417;
// The side of every square.
constexpr int CellSize = 15;
// The clearing rectangle; it reaches below the 441-pixel picture and is cut off there.
constexpr int ClearWidth = 417;
constexpr int ClearHeight = 447;

// The distances between neighbouring squares: rows across, so that the last strip ends at or
// before the right edge, and columns downwards, sharing out the span by the last index.
struct MapSteps {
  int X;
  int Y;
};
MapSteps StepsOf(const MapStore& store);

struct CellIndex {
  int Row;
  int Col;
};

// The cell whose square DrawMap painted last at pixel (x, y), or nothing over a gap.
std::optional<CellIndex> CellAt(const MapStore& store, int x, int y);

// The colour of a cell's byte, if it has one; lower-case letters count as upper-case.
std::optional<TColor> CellColor(std::uint8_t cell);

// Clears the canvas to white and paints one square per cell. Map rows run left to right and
// columns downwards. A byte without a colour takes that of the square drawn before it.
void DrawMap(const MapStore& store, Canvas& canvas);
