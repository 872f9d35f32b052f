#include "draw/DrawMap.h"

#include <algorithm>

std::optional<TColor> CellColor(std::uint8_t cell) {
  const auto upper = static_cast<std::uint8_t>(cell >= 'a' && cell <= 'z' ? cell - 32 : cell);
  switch (upper) {
    case 'X':
      return 0x000000;  // forbidden cell, black
    case 'S':
      return 0xFFFF00;  // start, aqua
    case ':':
      return 0x008000;  // road, green
    case 'C':
      return 0xFF00FF;  // goal, fuchsia
    case '.':
      return 0x00FF00;  // safe and slow road, lime
    default:
      return std::nullopt;
  }
}

MapSteps StepsOf(const MapStore& store) {
  // Across, the last strip may start no further than a square's side before the right edge,
  // so that it shows whole; this is the span's share of the last index wherever that share
  // already keeps it inside. Downwards the span's share always fits, as the picture is taller
  // than the span by more than a square. Lines of one byte need no step down.
  const int across = PictureSpan - CellSize;
  return {store.MapLastRow > 0 ? across / store.MapLastRow : 0,
          store.MapLastCol > 0 ? PictureSpan / store.MapLastCol : 0};
}

std::optional<CellIndex> CellAt(const MapStore& store, int x, int y) {
  const MapSteps steps = StepsOf(store);
  if (x < 0 || y < 0 || store.MapLastRow < 0 || store.MapLastCol < 0) return std::nullopt;
  // Later rows and columns are drawn over earlier ones, so the square on top is the one
  // that starts last at or before the pixel; if it misses the pixel, every earlier one does.
  // A step of 0 belongs to a side of one cell, whose square lies at 0.
  const int row = steps.X > 0 ? std::min(x / steps.X, store.MapLastRow) : 0;
  const int col = steps.Y > 0 ? std::min(y / steps.Y, store.MapLastCol) : 0;
  if (x - row * steps.X >= CellSize || y - col * steps.Y >= CellSize) return std::nullopt;
  return CellIndex{row, col};
}

void DrawMap(const MapStore& store, Canvas& canvas) {
  canvas.SetBrushColor(clWhite);
  canvas.SetPenColor(clWhite);
  canvas.Rectangle(0, 0, ClearWidth, ClearHeight);

  const MapSteps steps = StepsOf(store);
  TColor color = clWhite;
  for (int r = 0; r <= store.MapLastRow; ++r) {
    for (int c = 0; c <= store.MapLastCol; ++c) {
      color = CellColor(store.MapCells[r][c]).value_or(color);
      canvas.SetBrushColor(color);
      canvas.SetPenColor(color);
      const int x = r * steps.X;
      const int y = c * steps.Y;
      canvas.Rectangle(x, y, x + CellSize, y + CellSize);
    }
  }
}
