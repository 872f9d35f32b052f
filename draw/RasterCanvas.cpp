#include "draw/RasterCanvas.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

RasterCanvas::RasterCanvas(std::uint32_t* pixels, int width, int height, int stride)
    : pixels_(pixels), width_(width), height_(height), stride_(stride) {}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  if (pen_ == brush_) {
    Fill(x1, y1, x2, y2, brush_);
    return;
  }
  Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, brush_);
  Fill(x1, y1, x2, y1 + 1, pen_);
  Fill(x1, y2 - 1, x2, y2, pen_);
  Fill(x1, y1, x1 + 1, y2, pen_);
  Fill(x2 - 1, y1, x2, y2, pen_);
}

void RasterCanvas::Fill(int x1, int y1, int x2, int y2, std::uint32_t pixel) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_);
  y2 = std::min(y2, height_);
  const int width = x2 - x1;
  if (width <= 0) return;
  const std::ptrdiff_t stride = stride_;
  std::uint32_t* row = pixels_ + y1 * stride + x1;
  std::uint32_t* const end = pixels_ + std::max(y1, y2) * stride + x1;
  if (width >= 4 && width <= 16) {
    // Rows as short as a map square take four overlapping stores of four pixels each,
    // with no loop across the row.
    const std::array<std::uint32_t, 4> quad{pixel, pixel, pixel, pixel};
    const int second = std::min(4, width - 4);
    const int third = std::min(8, width - 4);
    const int last = width - 4;
    for (; row < end; row += stride) {
      std::memcpy(row, quad.data(), sizeof quad);
      std::memcpy(row + second, quad.data(), sizeof quad);
      std::memcpy(row + third, quad.data(), sizeof quad);
      std::memcpy(row + last, quad.data(), sizeof quad);
    }
    return;
  }
  for (; row < end; row += stride) std::fill_n(row, width, pixel);
}
