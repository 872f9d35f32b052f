// Drawing the largest map, against filling the same squares straight into the buffer.
#include <algorithm>
#include <vector>

#include "bench/Ratios.h"
#include "draw/DrawMap.h"
#include "draw/RasterCanvas.h"

namespace {

constexpr int Width = 417;
constexpr int Height = 441;

MapStore LargestMap() {
  MapStore store;
  for (int r = 0; r < 256; ++r) {
    for (int c = 0; c < 256; ++c) store.MapCells[r][c] = "X:.SC "[(r * 7 + c) % 6];
  }
  store.MapLastRow = 255;
  store.MapLastCol = 255;
  return store;
}

void DrawLargest(benchmark::State& state) {
  const MapStore store = LargestMap();
  std::vector<std::uint32_t> pixels(Width * Height);
  RasterCanvas canvas(pixels.data(), Width, Height, Width);
  for (auto _ : state) {
    DrawMap(store, canvas);
    benchmark::DoNotOptimize(pixels.data());
  }
}

// The least any drawing can do: the white clear and 65,536 clipped 15 x 15 fills.
void FillLowerBound(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(Width * Height);
  const auto fill = [&](int x, int y, int w, int h, std::uint32_t pixel) {
    const int x2 = std::min(x + w, Width);
    for (int row = y; row < std::min(y + h, Height); ++row) {
      std::fill(pixels.begin() + row * Width + x, pixels.begin() + row * Width + x2, pixel);
    }
  };
  for (auto _ : state) {
    fill(0, 0, Width, Height, 0xFFFFFFFF);
    for (int r = 0; r < 256; ++r) {
      for (int c = 0; c < 256; ++c) fill(r * (402 / 255), c * (417 / 255), 15, 15, 0xFF000000 + r);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}

BENCHMARK(FillLowerBound)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawLargest)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, {{"DrawLargest", "FillLowerBound"}});
}
