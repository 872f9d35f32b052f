#pragma once

#include <cstdint>

#include "draw/Canvas.h"

// The pixel value RasterCanvas writes for `color`: 0xFFRRGGBB, as in Qt's RGB32 images.
constexpr std::uint32_t PixelOf(TColor color) {
  return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}

// A canvas over a caller's buffer of 32-bit pixels.
class RasterCanvas final : public Canvas {
 public:
  // `stride` is the distance between rows, in pixels.
  RasterCanvas(std::uint32_t* pixels, int width, int height, int stride);

  void SetBrushColor(TColor color) override { brush_ = PixelOf(color); }
  void SetPenColor(TColor color) override { pen_ = PixelOf(color); }
  void Rectangle(int x1, int y1, int x2, int y2) override;

 private:
  void Fill(int x1, int y1, int x2, int y2, std::uint32_t pixel);

  std::uint32_t* pixels_;
  int width_;
  int height_;
  int stride_;
  std::uint32_t brush_ = PixelOf(clWhite);
  std::uint32_t pen_ = PixelOf(0);
};
