#include "ui/Placement.h"

#include <algorithm>

namespace {

// The start of a span of `length` moved by the least amount that puts it inside the span of
// `areaLength` from `areaStart`, or to that span's start when it is the longer one.
int PlacedSpan(int start, int length, int areaStart, int areaLength) {
  const int end = start + length;
  const int areaEnd = areaStart + areaLength;
  if (end > areaEnd) start -= end - areaEnd;
  return std::max(start, areaStart);
}

}  // namespace

ScreenRect PlacedWithin(ScreenRect window, ScreenRect area) {
  window.x = PlacedSpan(window.x, window.width, area.x, area.width);
  window.y = PlacedSpan(window.y, window.height, area.y, area.height);
  return window;
}
