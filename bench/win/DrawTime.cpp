// Drawing the largest map in the Windows build: the median time of one drawing, and of filling
// the same squares straight into the buffer, the least any drawing can do.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "draw/DrawMap.h"
#include "draw/RasterCanvas.h"

namespace {

constexpr int Width = 417;
constexpr int Height = 441;

template <typename Work>
double MedianMicroseconds(Work&& work) {
  std::vector<double> times;
  for (int i = 0; i < 301; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  MapStore store;
  for (int r = 0; r < 256; ++r) {
    for (int c = 0; c < 256; ++c) store.MapCells[r][c] = "X:.SC "[(r * 7 + c) % 6];
  }
  store.MapLastRow = 255;
  store.MapLastCol = 255;
  std::vector<std::uint32_t> pixels(Width * Height);
  RasterCanvas canvas(pixels.data(), Width, Height, Width);
  const double draw = MedianMicroseconds([&] { DrawMap(store, canvas); });

  const auto fill = [&](int x, int y, int w, int h, std::uint32_t pixel) {
    const int x2 = std::min(x + w, Width);
    for (int row = y; row < std::min(y + h, Height); ++row) {
      std::fill(pixels.begin() + row * Width + x, pixels.begin() + row * Width + x2, pixel);
    }
  };
  const double bound = MedianMicroseconds([&] {
    fill(0, 0, Width, Height, 0xFFFFFFFF);
    for (int r = 0; r < 256; ++r) {
      for (int c = 0; c < 256; ++c) fill(r * (402 / 255), c * (417 / 255), 15, 15, 0xFF000000 + r);
    }
  });
  volatile std::uint32_t keep = pixels[1000];
  (void)keep;
  std::printf("drawing a 256 x 256 map, median of 301:\n");
  std::printf("  DrawMap           %7.0f us\n", draw);
  std::printf("  filling directly  %7.0f us\n", bound);
  std::printf("  ratio             %7.2f\n", draw / bound);
  return 0;
}
