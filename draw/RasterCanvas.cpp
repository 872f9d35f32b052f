#include "draw/RasterCanvas.h"

#include <algorithm>
#include <cstddef>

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
  if (x2 <= x1) return;
  for (int y = y1; y < y2; ++y) {
    std::fill_n(pixels_ + static_cast<std::ptrdiff_t>(y) * stride_ + x1, x2 - x1, pixel);
  }
}
