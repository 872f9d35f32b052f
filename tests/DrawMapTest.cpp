#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/DrawMap.h"
#include "draw/RasterCanvas.h"
#include "map/LoadMap.h"
#include "tests/HandPictures.h"

namespace {

// The arguments hold blue in the high byte and red in the low one, while the pixels are
// 0xFFRRGGBB. Aqua is therefore 0xFFFF00 here but 0xFF00FFFF in the hand-worked pictures.
constexpr std::uint32_t White = PixelOf(0xFFFFFF);
constexpr std::uint32_t Black = PixelOf(0x000000);
constexpr std::uint32_t Green = PixelOf(0x008000);
constexpr std::uint32_t Lime = PixelOf(0x00FF00);
constexpr std::uint32_t Aqua = PixelOf(0xFFFF00);
constexpr std::uint32_t Fuchsia = PixelOf(0xFF00FF);
// The top byte is not 0xFF, so this value cannot equal one of the opaque pixels above.
constexpr std::uint32_t Guard = 0x12345678;

// A picture of the main window's size inside a guard band that no drawing may touch.
class Picture {
 public:
  static constexpr int Width = 417;
  static constexpr int Height = 441;
  static constexpr int Band = 20;
  static constexpr int Stride = Width + 2 * Band;

  // The inside starts as Guard too, not only the band, so a test can also tell which inside pixels
  // were left undrawn. The buffer is 457 x 481 pixels.
  Picture() : pixels_(static_cast<std::size_t>(Stride) * (Height + 2 * Band), Guard) {}

  // The canvas starts at index 20 * 457 + 20 = 9160 and steps by the full stride, so a write
  // slightly outside the surface lands in the band. It points into pixels_, so the picture must
  // outlive it.
  RasterCanvas Canvas() { return {&pixels_[Band * Stride + Band], Width, Height, Stride}; }
  // Coordinates are relative to the surface and may run from -Band up to Width + Band - 1 or
  // Height + Band - 1; there is no range check.
  std::uint32_t at(int x, int y) const { return pixels_[(y + Band) * Stride + x + Band]; }

  bool GuardIntact() const {
    for (int y = -Band; y < Height + Band; ++y) {
      for (int x = -Band; x < Width + Band; ++x) {
        const bool inside = x >= 0 && x < Width && y >= 0 && y < Height;
        if (!inside && at(x, y) != Guard) return false;
      }
    }
    return true;
  }

  // The band is left out, so the counts of a fully painted picture add up to 417 * 441.
  int Count(std::uint32_t pixel) const {
    int count = 0;
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) count += at(x, y) == pixel;
    }
    return count;
  }

 private:
  std::vector<std::uint32_t> pixels_;
};

// The expectations here do not stop the test: after an unexpected outcome the map is still drawn
// and the guard band still checked.
Picture Draw(const std::string& mapFile) {
  const LoadOutcome outcome = ParseMap(mapFile);
  EXPECT_EQ(outcome.Result, LoadResult::Accepted);
  Picture picture;
  RasterCanvas canvas = picture.Canvas();
  DrawMap(outcome.Map, canvas);
  EXPECT_TRUE(picture.GuardIntact());
  return picture;
}

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

TEST(CellColor, NamesTheFiveColoursAndIgnoresCase) {
  struct Row {
    std::uint8_t cell;
    std::optional<TColor> color;
  };
  // 0xD8 and 0xF8 are 'X' and 'x' with the top bit set (0x58 + 0x80 and 0x78 + 0x80). They must
  // have no colour, so ignoring case may not drop that bit.
  const Row rows[] = {
      {'X', 0x000000},      {'x', 0x000000},           {'S', 0xFFFF00},     {'s', 0xFFFF00},
      {':', 0x008000},      {'C', 0xFF00FF},           {'c', 0xFF00FF},     {'.', 0x00FF00},
      {' ', std::nullopt},  {'0', std::nullopt},       {0, std::nullopt},   {0xD8, std::nullopt},
      {0xF8, std::nullopt}, {'X' + 128, std::nullopt}, {'z', std::nullopt},
  };
  // The cast prints the byte as a number; a std::uint8_t would be streamed as a character.
  for (const Row& row : rows) EXPECT_EQ(CellColor(row.cell), row.color) << int(row.cell);
}

TEST(DrawMap, GivesTheHandWorkedPicturesPixelForPixel) {
  for (const HandPicture& hand : HandPictures()) {
    SCOPED_TRACE(hand.what);
    const Picture p = Draw(hand.map);
    const std::vector<std::uint32_t> expected = PixelsOf(hand);
    for (int y = 0; y < Picture::Height; ++y) {
      for (int x = 0; x < Picture::Width; ++x) {
        // ASSERT ends the test at the first wrong pixel, where EXPECT could report up to 183897 of
        // them.
        ASSERT_EQ(p.at(x, y), expected[y * Picture::Width + x]) << "at " << x << ", " << y;
      }
    }
  }
}

TEST(DrawMap, TwoLinesLieAtTheLeftEdgeAndEndAtTheRightOne) {
  // With one step each way, the second line starts at 417 - 15 = 402 and the second byte at 417,
  // where its square ends at 432, still above the lower edge at 441.
  const Picture p = Draw("XS\r\n:C");
  const struct {
    int x, y;
    std::uint32_t pixel;
  } squares[] = {{0, 0, Black}, {0, 417, Aqua}, {402, 0, Green}, {402, 417, Fuchsia}};
  for (const auto& s : squares) {
    EXPECT_EQ(p.at(s.x, s.y), s.pixel);
    EXPECT_EQ(p.at(s.x + 14, s.y + 14), s.pixel);
    // For the squares at x = 402 the next column is 417, which is already outside the surface.
    if (s.x + 15 < Picture::Width) {
      EXPECT_EQ(p.at(s.x + 15, s.y), White);
    }
    EXPECT_EQ(p.at(s.x, s.y + 15), White);
    EXPECT_EQ(p.Count(s.pixel), 15 * 15);
  }
  EXPECT_EQ(p.Count(White), 417 * 441 - 4 * 15 * 15);
}

TEST(DrawMap, TwentyLinesLeaveGapsAndShowTheLastStrip) {
  // Both steps are 21 (402 / 19 and 417 / 19, rounded down), so the last square starts at 19 * 21
  // = 399 and its last pixel is 413. The strip before it covers 378 to 392, which leaves 398
  // white.
  const Picture p = Draw(Lines(20, std::string(20, ':')));
  EXPECT_EQ(p.at(0, 0), Green);
  EXPECT_EQ(p.at(15, 0), White);  // 6-pixel gap
  EXPECT_EQ(p.at(20, 20), White);
  EXPECT_EQ(p.at(21, 21), Green);
  EXPECT_EQ(p.at(399, 399), Green);
  EXPECT_EQ(p.at(413, 413), Green);
  EXPECT_EQ(p.at(414, 413), White);
  EXPECT_EQ(p.at(398, 0), White);
  EXPECT_EQ(p.Count(Green), 400 * 15 * 15);
}

TEST(DrawMap, OneByteLinesAllLieAtTheTop) {
  // Three lines give a step of 402 / 2 = 201. A single byte per line leaves no downward step.
  const Picture p = Draw("S\nC\n.");
  EXPECT_EQ(p.at(0, 0), Aqua);
  EXPECT_EQ(p.at(201, 0), Fuchsia);
  EXPECT_EQ(p.at(402, 14), Lime);
  EXPECT_EQ(p.at(416, 14), Lime);
  EXPECT_EQ(p.at(402, 15), White);
  EXPECT_EQ(p.Count(White), 417 * 441 - 3 * 15 * 15);
}

TEST(DrawMap, EmptyLinesGiveOnlyTheWhiteClear) {
  const Picture p = Draw("\r\n\r\n");
  EXPECT_EQ(p.Count(White), 417 * 441);
}

TEST(DrawMap, LowerCaseIsDrawnLikeUpperCase) {
  // Four bytes per line give a downward step of 417 / 3 = 139, so the third byte lies at 278.
  const Picture lower = Draw("xsc.\n:..x");
  const Picture upper = Draw("XSC.\n:..X");
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(lower.at(r * 402, c * 139), upper.at(r * 402, c * 139));
  }
  EXPECT_EQ(lower.at(0, 0), Black);
  EXPECT_EQ(lower.at(0, 278), Fuchsia);
}

TEST(DrawMap, AByteWithoutColourTakesThePreviousSquares) {
  // Row 0 is "C X"; row 1 starts with a space after row 0 ended in black.
  const Picture p = Draw("C X\n ?S");
  EXPECT_EQ(p.at(0, 208), Fuchsia);  // the space after "C"
  EXPECT_EQ(p.at(402, 0), Black);    // across the row end
  EXPECT_EQ(p.at(402, 208), Black);
  // The third byte starts at 2 * 208 = 416, so this samples the second pixel row of its square.
  EXPECT_EQ(p.at(402, 417), Aqua);
  const Picture first = Draw(" X\nXX");
  EXPECT_EQ(first.at(0, 0), White);  // nothing before it had a colour
  EXPECT_EQ(first.at(0, 417), Black);
}

TEST(DrawMap, TwoHundredFiftySixLinesOverlapToAOnePixelEdge) {
  // Rows alternate black and lime; every row after the first covers all but one pixel of it.
  std::string text;
  for (int r = 0; r < 256; ++r) text += std::string(256, r % 2 ? '.' : 'X') + "\n";
  const Picture p = Draw(text);
  for (int r = 0; r < 255; ++r) ASSERT_EQ(p.at(r, 0), r % 2 ? Lime : Black) << r;
  for (int x = 255; x < 270; ++x) EXPECT_EQ(p.at(x, 269), Lime) << x;
  EXPECT_EQ(p.at(270, 0), White);
  EXPECT_EQ(p.at(0, 270), White);
}

TEST(RasterCanvas, OutlinesWithThePenAndFillsWithTheBrush) {
  Picture p;
  RasterCanvas canvas = p.Canvas();
  canvas.SetPenColor(0x0000FF);
  canvas.SetBrushColor(0xFF0000);
  // The rectangle is 5 x 4 pixels with a one-pixel outline, so the fill is 3 x 2 and the outline
  // has 20 - 6 = 14 pixels.
  canvas.Rectangle(10, 20, 15, 24);
  const std::uint32_t red = PixelOf(0x0000FF);
  const std::uint32_t blue = PixelOf(0xFF0000);
  EXPECT_EQ(p.at(10, 20), red);
  EXPECT_EQ(p.at(14, 23), red);
  EXPECT_EQ(p.at(12, 20), red);
  EXPECT_EQ(p.at(10, 22), red);
  EXPECT_EQ(p.at(11, 21), blue);
  EXPECT_EQ(p.at(13, 22), blue);
  EXPECT_EQ(p.Count(blue), 3 * 2);
  EXPECT_EQ(p.Count(red), 5 * 4 - 3 * 2);
  EXPECT_EQ(p.at(15, 20), Guard);  // x2 and y2 are not covered
  EXPECT_EQ(p.at(10, 24), Guard);
}

TEST(RasterCanvas, FillsExactlyTheRectangleForEveryWidth) {
  for (int width = 1; width <= 40; ++width) {
    // The starts are flush with the left edge, three pixels in, and flush with the right edge.
    for (const int x1 : {0, 3, 417 - width}) {
      Picture p;
      RasterCanvas canvas = p.Canvas();
      // Pen and brush share a colour, so outline and fill need not be told apart even at width 1
      // or 2.
      canvas.SetPenColor(0x0000FF);
      canvas.SetBrushColor(0x0000FF);
      canvas.Rectangle(x1, 5, x1 + width, 8);
      for (int y = 4; y <= 8; ++y) {
        // One column on each side is checked as well, kept within 0 to 416; GuardIntact covers
        // what lies beyond.
        for (int x = std::max(x1 - 1, 0); x <= std::min(x1 + width, 416); ++x) {
          const bool inside = x >= x1 && x < x1 + width && y >= 5 && y < 8;
          ASSERT_EQ(p.at(x, y), inside ? PixelOf(0x0000FF) : Guard)
              << "width " << width << " at " << x << ", " << y;
        }
      }
      ASSERT_TRUE(p.GuardIntact());
    }
  }
}

TEST(RasterCanvas, ClipsToTheSurface) {
  Picture p;
  RasterCanvas canvas = p.Canvas();
  canvas.SetPenColor(0x0000FF);
  canvas.SetBrushColor(0x00FF00);
  // Clipping must not pull the outline in to the surface edge: the right and bottom outline fall
  // on column and row 2, while (0, 0) belongs to the fill and takes the brush colour.
  canvas.Rectangle(-5, -5, 3, 3);
  canvas.Rectangle(410, 435, 430, 460);
  canvas.Rectangle(500, 0, 520, 10);
  canvas.Rectangle(7, 7, 7, 9);  // empty
  EXPECT_TRUE(p.GuardIntact());
  EXPECT_EQ(p.at(0, 0), PixelOf(0x00FF00));
  EXPECT_EQ(p.at(2, 2), PixelOf(0x0000FF));
  EXPECT_EQ(p.at(410, 435), PixelOf(0x0000FF));
  EXPECT_EQ(p.at(416, 440), PixelOf(0x00FF00));
  EXPECT_EQ(p.at(7, 7), Guard);
}

TEST(DrawMap, ClearsWhatWasDrawnBefore) {
  const LoadOutcome big = ParseMap(Lines(10, std::string(10, 'X')));
  const LoadOutcome small = ParseMap("SS\nSS");
  Picture p;
  RasterCanvas canvas = p.Canvas();
  DrawMap(big.Map, canvas);
  // The second map has far fewer squares, so black would remain between them unless drawing began
  // with a clear.
  DrawMap(small.Map, canvas);
  EXPECT_EQ(p.Count(Black), 0);
  EXPECT_EQ(p.Count(Aqua), 4 * 15 * 15);
}

}  // namespace

namespace {

// As passed to Rectangle, before clipping; x2 and y2 are exclusive.
struct Drawn {
  int x1, y1, x2, y2;
};

// Remembers every rectangle, and for every pixel which rectangle was drawn over it last.
class RecordingCanvas final : public Canvas {
 public:
  RecordingCanvas() : last_(417 * 441, -1) {}
  void SetBrushColor(TColor) override {}
  void SetPenColor(TColor) override {}
  void Rectangle(int x1, int y1, int x2, int y2) override {
    drawn.push_back({x1, y1, x2, y2});
    // Clipped to the surface so that last_ is not indexed outside its 417 * 441 entries. A later
    // rectangle overwrites the index of an earlier one, as paint would.
    for (int y = std::max(y1, 0); y < std::min(y2, 441); ++y) {
      for (int x = std::max(x1, 0); x < std::min(x2, 417); ++x) last_[y * 417 + x] = count_;
    }
    ++count_;
  }
  // The index of the last rectangle at (x, y), counting the clear as -1; -1 where none is.
  int LastAt(int x, int y) const { return last_[y * 417 + x] - 1; }

  std::vector<Drawn> drawn;  // the clear first, then one square per cell

 private:
  std::vector<int> last_;
  int count_ = 0;
};

// The cells are left as MapStore creates them, because only positions are examined. A length of 0
// sets MapLastCol to -1.
RecordingCanvas DrawShape(int lines, int length) {
  MapStore store;
  store.MapLastRow = lines - 1;
  store.MapLastCol = length - 1;
  RecordingCanvas canvas;
  DrawMap(store, canvas);
  return canvas;
}

// The first line lies at the left edge and the last one ends at or before the right edge; down
// the columns the span is shared by the last index, and lines of one byte lie at the top.
TEST(DrawMap, SpreadsTheSquaresOfEachMapSize) {
  // The step across is 402 / (lines - 1), rounded down. For 32 lines that is 12; dividing 417
  // would give 13 and put the last square at 403, ending at 418, one pixel too far.
  const struct {
    int lines, length;
    int stepX, stepY;  // stepY 0: all squares at the top
    int lastX;
  } rows[] = {
      {20, 20, 21, 21, 399}, {256, 256, 1, 1, 255}, {23, 5, 18, 104, 396}, {2, 2, 402, 417, 402},
      {3, 2, 201, 417, 402}, {140, 3, 2, 208, 278}, {68, 2, 6, 417, 402},  {32, 2, 12, 417, 372},
      {5, 1, 100, 0, 400},   {256, 1, 1, 0, 255},   {2, 1, 402, 0, 402},   {2, 256, 402, 1, 402},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.lines << " lines of " << row.length);
    const std::vector<Drawn> drawn = DrawShape(row.lines, row.length).drawn;
    ASSERT_EQ(drawn.size(), 1u + row.lines * row.length);
    for (int r = 0; r < row.lines; ++r) {
      for (int c = 0; c < row.length; ++c) {
        // Index 0 is the clear; the squares follow line by line, byte by byte.
        const Drawn& d = drawn[1 + r * row.length + c];
        ASSERT_EQ(d.x1, r * row.stepX) << r << ", " << c;
        ASSERT_EQ(d.y1, c * row.stepY) << r << ", " << c;
        ASSERT_EQ(d.x2 - d.x1, 15);
        ASSERT_EQ(d.y2 - d.y1, 15);
      }
    }
    EXPECT_EQ(drawn.back().x1, row.lastX);
    EXPECT_LE(drawn.back().x2, 417);
    EXPECT_LE(drawn.back().y2, 441);
  }
  EXPECT_EQ(DrawShape(2, 0).drawn.size(), 1u);  // empty lines: only the clear
}

// For every number of lines the last strip shows whole, as far right as it can; where the span's
// share of the last index already keeps it whole, that share is the step.
TEST(DrawMap, PutsTheLastStripAsFarRightAsItShowsWhole) {
  for (int lines = 2; lines <= 256; ++lines) {
    const std::vector<Drawn> drawn = DrawShape(lines, 1).drawn;
    // With one byte per line, drawn[1] is the first line at x = 0 and drawn[2] the second, so its
    // x1 is the step itself.
    const int step = drawn[2].x1;
    const int last = drawn.back().x1;
    ASSERT_EQ(last, (lines - 1) * step) << lines;
    ASSERT_LE(last + 15, 417) << lines;
    // A step one pixel larger would push the last square past the right edge, so the step is the
    // largest that fits.
    ASSERT_GT((lines - 1) * (step + 1) + 15, 417) << lines;
    // True for 20 lines (19 * 21 + 15 = 414), false for 32 (31 * 13 + 15 = 418).
    if ((lines - 1) * (417 / (lines - 1)) + 15 <= 417) {
      ASSERT_EQ(step, 417 / (lines - 1)) << lines;
    }
  }
}

// Among the shapes are lines longer than the number of lines and shorter, whose last squares
// end more than a step above the picture's bottom edge: there a column past the line's end, or
// short of it, would be named if the column were bounded by the number of lines.
TEST(CellAt, NamesTheSquareDrawnLastAtEveryPixel) {
  const std::pair<int, int> shapes[] = {
      {2, 2},  {2, 1},  {3, 1}, {20, 20}, {30, 7}, {256, 256}, {139, 2},  {256, 0}, {3, 2},
      {32, 3}, {68, 1}, {5, 1}, {140, 2}, {23, 5}, {20, 100},  {100, 20}, {2, 256}};
  for (const auto& [rows, columns] : shapes) {
    MapStore store;
    store.MapLastRow = rows - 1;
    store.MapLastCol = columns - 1;
    RecordingCanvas canvas;
    DrawMap(store, canvas);
    for (int y = 0; y < 441; ++y) {
      for (int x = 0; x < 417; ++x) {
        const int last = canvas.LastAt(x, y);
        const std::optional<CellIndex> cell = CellAt(store, x, y);
        const int named = cell ? cell->Row * columns + cell->Col : -1;
        ASSERT_EQ(named, last) << rows << " x " << columns << " map at " << x << ", " << y;
      }
    }
    // No cell lies outside the picture, however near its edge or far beyond.
    constexpr int Band = 20;
    for (int y = -Band; y < 441 + Band; ++y) {
      for (int x = -Band; x < 417 + Band; ++x) {
        if (x >= 0 && x < 417 && y >= 0 && y < 441) continue;
        const std::optional<CellIndex> cell = CellAt(store, x, y);
        ASSERT_FALSE(cell) << rows << " x " << columns << " map at " << x << ", " << y
                           << " names row " << cell->Row << ", column " << cell->Col;
      }
    }
  }
}

}  // namespace
