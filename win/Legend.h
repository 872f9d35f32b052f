#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// The legend picture for a window at `dpi`, its size in `width` and `height`: at 96 dpi the
// picture stored in the program's resources, at any other the same legend drawn at that dpi,
// so that its captions stay sharp instead of being enlarged pixel by pixel. Empty, with a size
// of 0 x 0, when it cannot be made.
std::vector<std::uint32_t> LegendPictureAt(UINT dpi, int& width, int& height);

// The legend drawn with GDI at `dpi`: the stored picture's places, swatches and captions, with
// smoothed captions in the legend's face.
std::vector<std::uint32_t> DrawnLegend(UINT dpi, int& width, int& height);
