// Any accepted map drawn on the raster canvas writes only inside the picture, and only white
// or the colours of the table.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "draw/DrawMap.h"
#include "draw/RasterCanvas.h"

namespace {

constexpr int Width = 417;
constexpr int Height = 441;
constexpr int Band = 16;
constexpr int Stride = Width + 2 * Band;
constexpr std::uint32_t Guard = 0x12345678;

bool Allowed(std::uint32_t pixel) {
  for (const TColor color : {0xFFFFFFu, 0x000000u, 0x008000u, 0x00FF00u, 0xFFFF00u, 0xFF00FFu}) {
    if (pixel == PixelOf(color)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The extents an accepted load can give: 2 to 256 lines of 0 to 256 bytes.
  static MapStore store;
  store.MapLastRow = data[0] % 255 + 1;
  store.MapLastCol = data[1] % 257 - 1;
  const int columns = store.MapLastCol + 1;
  std::size_t at = 2;
  for (int r = 0; r <= store.MapLastRow; ++r) {
    for (int c = 0; c < columns; ++c) store.MapCells[r][c] = at < size ? data[at++] : 'X';
  }

  static std::vector<std::uint32_t> pixels(Stride * (Height + 2 * Band));
  std::fill(pixels.begin(), pixels.end(), Guard);
  RasterCanvas canvas(&pixels[Band * Stride + Band], Width, Height, Stride);
  DrawMap(store, canvas);

  for (int y = -Band; y < Height + Band; ++y) {
    for (int x = -Band; x < Width + Band; ++x) {
      const std::uint32_t pixel = pixels[(y + Band) * Stride + x + Band];
      const bool inside = x >= 0 && x < Width && y >= 0 && y < Height;
      if (inside ? !Allowed(pixel) : pixel != Guard) std::abort();
    }
  }
  return 0;
}
