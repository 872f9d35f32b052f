#pragma once

#include <cstdint>

// A colour laid out 0x00BBGGRR: red in the lowest byte.
using TColor = std::uint32_t;

constexpr TColor clWhite = 0xFFFFFF;

// A drawing surface with a pen for outlines and a brush for fills.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetBrushColor(TColor color) = 0;
  virtual void SetPenColor(TColor color) = 0;
  // Outlines with the pen and fills with the brush the pixels x1..x2-1, y1..y2-1,
  // clipped to the surface.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
};
