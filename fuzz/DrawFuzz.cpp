// Any accepted map drawn on the raster canvas writes only inside the picture, and only white
// or the colours of the table; every square of the map lies wholly inside the picture, so that
// none is cut, and the last one drawn, on top of all, shows whole in one colour.
//
// An input is a map: two bytes give the length of its lines, 0 to 256, and the lines follow,
// as many whole ones as the input holds, 2 to 256 of them; cells the input lacks are "X". Small
// inputs are small maps, so the fuzzer tries many of them, and grows towards the largest.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "draw/DrawMap.h"
#include "draw/RasterCanvas.h"

// The target's own loops, which set the input up and check the picture, give the fuzzer nothing
// to learn from and run over every pixel: they are kept out of the coverage instrumentation,
// and out of AddressSanitizer's, since they touch only the target's own buffer. They use plain
// pointers, because a library call from them would be instrumented, and not inlined.
#define OWN_LOOPS __attribute__((no_sanitize("coverage", "address")))

namespace {

constexpr int Width = 417;
constexpr int Height = 441;
constexpr int Band = 16;
constexpr int Stride = Width + 2 * Band;
constexpr int Pixels = Stride * (Height + 2 * Band);
constexpr std::uint32_t Guard = 0x12345678;
constexpr std::uint32_t Colours[] = {PixelOf(0xFFFFFF), PixelOf(0x000000), PixelOf(0x008000),
                                     PixelOf(0x00FF00), PixelOf(0xFFFF00), PixelOf(0xFF00FF)};

OWN_LOOPS bool Allowed(std::uint32_t pixel) {
  for (const std::uint32_t colour : Colours) {
    if (pixel == colour) return true;
  }
  return false;
}

// True when `count` pixels from `pixels` on are all the guard.
OWN_LOOPS bool GuardIntact(const std::uint32_t* pixels, int count) {
  for (int i = 0; i < count; ++i) {
    if (pixels[i] != Guard) return false;
  }
  return true;
}

// True when the picture holds only white and the map colours, and the band around it is intact.
OWN_LOOPS bool PictureIsSound(const std::uint32_t* pixels) {
  const std::uint32_t* const below = pixels + (Band + Height) * Stride;
  if (!GuardIntact(pixels, Band * Stride) || !GuardIntact(below, Band * Stride)) return false;
  for (int y = 0; y < Height; ++y) {
    const std::uint32_t* const row = pixels + (Band + y) * Stride;
    if (!GuardIntact(row, Band) || !GuardIntact(row + Band + Width, Band)) return false;
    for (int x = 0; x < Width; ++x) {
      if (!Allowed(row[Band + x])) return false;
    }
  }
  return true;
}

// The map an input stands for, with the extents an accepted load can give.
OWN_LOOPS void ReadMap(const std::uint8_t* data, std::size_t size, MapStore& store) {
  const int length = (data[0] | data[1] << 8) % (MapMaxSide + 1);
  const std::size_t cells = size - 2;
  // Empty lines cost nothing, so their number is free; otherwise the input's whole lines count.
  std::size_t lines = length == 0 ? 2 + cells % (MapMaxSide - 1) : cells / length;
  if (lines < 2) lines = 2;
  if (lines > MapMaxSide) lines = MapMaxSide;
  store.MapLastRow = int(lines) - 1;
  store.MapLastCol = length - 1;
  std::uint8_t* const rows = store.MapCells[0].data();
  std::size_t at = 2;
  for (std::size_t r = 0; r < lines; ++r) {
    for (int c = 0; c < length; ++c) rows[r * MapMaxSide + c] = at < size ? data[at++] : 'X';
  }
}

OWN_LOOPS void FillWithGuard(std::uint32_t* pixels) {
  for (int i = 0; i < Pixels; ++i) pixels[i] = Guard;
}

// Draws on the raster canvas, and tells whether each rectangle after the clear is a square of
// the map's size wholly inside the picture.
class CheckingCanvas final : public Canvas {
 public:
  explicit CheckingCanvas(RasterCanvas& canvas) : canvas_(canvas) {}
  void SetBrushColor(TColor color) override { canvas_.SetBrushColor(color); }
  void SetPenColor(TColor color) override { canvas_.SetPenColor(color); }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    if (cleared_) {
      sound_ = sound_ && x1 >= 0 && y1 >= 0 && x2 <= Width && y2 <= Height && x2 - x1 == CellSize &&
               y2 - y1 == CellSize;
      lastX_ = x1;
      lastY_ = y1;
    }
    cleared_ = true;
    canvas_.Rectangle(x1, y1, x2, y2);
  }
  bool SquaresInside() const { return sound_; }
  bool AnySquare() const { return lastX_ >= 0; }
  int LastX() const { return lastX_; }
  int LastY() const { return lastY_; }

 private:
  RasterCanvas& canvas_;
  bool cleared_ = false;
  bool sound_ = true;
  int lastX_ = -1;
  int lastY_ = -1;
};

// True when the square at (x, y) holds one colour throughout.
OWN_LOOPS bool SquareWhole(const std::uint32_t* pixels, int x, int y) {
  const std::uint32_t* const corner = pixels + (Band + y) * Stride + Band + x;
  for (int dy = 0; dy < CellSize; ++dy) {
    for (int dx = 0; dx < CellSize; ++dx) {
      if (corner[dy * Stride + dx] != corner[0]) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static MapStore store;
  ReadMap(data, size, store);
  static std::vector<std::uint32_t> buffer(Pixels);
  FillWithGuard(buffer.data());
  RasterCanvas raster(&buffer[Band * Stride + Band], Width, Height, Stride);
  CheckingCanvas canvas(raster);
  DrawMap(store, canvas);
  if (!PictureIsSound(buffer.data()) || !canvas.SquaresInside()) std::abort();
  // An empty map has no squares; any other has its last one on top of all.
  if (canvas.AnySquare() != (store.MapLastCol >= 0)) std::abort();
  if (canvas.AnySquare() && !SquareWhole(buffer.data(), canvas.LastX(), canvas.LastY())) {
    std::abort();
  }
  return 0;
}
