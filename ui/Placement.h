#pragma once

// Where a window goes on the screen, alike in every toolkit.

struct ScreenRect {
  int x, y, width, height;
  bool operator==(const ScreenRect&) const = default;
};

// `window`, a window's outer rectangle, moved by the least amount that puts all of it inside
// `area`, the part of the screen that windows may cover. A window that lies inside already stays
// where it is; one larger than the area keeps its top-left corner, and so its title bar, inside.
ScreenRect PlacedWithin(ScreenRect window, ScreenRect area);
