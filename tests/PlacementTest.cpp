/*
 * Feeds PlacedWithin a table of windows and areas, each written as left, top, width and height,
 * and compares the rectangle it returns. Window and result have the same size in every row, even
 * where the window is larger than the area, so only the position may change.
 */
#include <gtest/gtest.h>

#include "ui/Placement.h"

namespace {

TEST(PlacedWithin, MovesAWindowByTheLeastAmountThatPutsAllOfItOnTheScreen) {
  const ScreenRect screen{0, 0, 1920, 1080};
  const ScreenRect panelBelow{0, 0, 1920, 1040};
  // Its bottom is at -200 + 1024 = 824, so a window 477 high placed at 700 must move up to 824 -
  // 477 = 347.
  const ScreenRect secondScreen{1920, -200, 1280, 1024};
  const struct {
    const char* what;
    ScreenRect window, area, placed;
  } rows[] = {
      {"inside: stays", {203, 152, 625, 477}, screen, {203, 152, 625, 477}},
      {"on a 1024 x 768 screen: stays",
       {203, 152, 625, 477},
       {0, 0, 1024, 768},
       {203, 152, 625, 477}},
      {"touching every edge: stays", {0, 0, 1920, 1080}, screen, {0, 0, 1920, 1080}},
      {"below the bottom: up", {406, 304, 1250, 928}, screen, {406, 152, 1250, 928}},
      {"over a panel: up", {406, 304, 1250, 928}, panelBelow, {406, 112, 1250, 928}},
      {"past the right: left", {1800, 100, 242, 214}, screen, {1678, 100, 242, 214}},
      {"past both far edges", {1800, 1000, 242, 214}, screen, {1678, 866, 242, 214}},
      {"before the left and top: in", {-50, -30, 242, 214}, screen, {0, 0, 242, 214}},
      {"taller than the area: top edge", {10, 500, 300, 1200}, screen, {10, 0, 300, 1200}},
      {"wider than the area: left edge", {100, 10, 2000, 300}, screen, {0, 10, 2000, 300}},
      {"an area that does not start at 0",
       {1900, 700, 625, 477},
       secondScreen,
       {1920, 347, 625, 477}},
  };
  for (const auto& row : rows) {
    // EXPECT_EQ lets later rows run after a failure.
    EXPECT_EQ(PlacedWithin(row.window, row.area), row.placed) << row.what;
  }
}

}  // namespace
