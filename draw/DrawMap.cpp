#include "draw/DrawMap.h"

std::optional<TColor> CellColor(std::uint8_t cell) {
  const auto upper = static_cast<std::uint8_t>(cell >= 'a' && cell <= 'z' ? cell - 32 : cell);
  switch (upper) {
    case 'X': return 0x000000;  // forbidden cell, black
    case 'S': return 0xFFFF00;  // start, aqua
    case ':': return 0x008000;  // road, green
    case 'C': return 0xFF00FF;  // goal, fuchsia
    case '.': return 0x00FF00;  // safe and slow road, lime
    default: return std::nullopt;
  }
}

void DrawMap(const MapStore& store, Canvas& canvas) {
  canvas.SetBrushColor(clWhite);
  canvas.SetPenColor(clWhite);
  canvas.Rectangle(0, 0, ClearWidth, ClearHeight);

  const int rows = store.MapLastRow + 1;
  const int columns = store.MapLastCol + 1;
  if (rows <= 0 || columns <= 0) return;
  // The steps share the span among the counts, so that the last strip lies inside the picture.
  const int stepX = PictureSpan / rows;
  const int stepY = PictureSpan / columns;
  TColor color = clWhite;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      color = CellColor(store.MapCells[r][c]).value_or(color);
      canvas.SetBrushColor(color);
      canvas.SetPenColor(color);
      const int x = r * stepX;
      const int y = c * stepY;
      canvas.Rectangle(x, y, x + CellSize, y + CellSize);
    }
  }
}
