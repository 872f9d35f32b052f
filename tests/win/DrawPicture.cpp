// Writes the picture that "Nakresli" gives for a map file, as a binary PPM, for comparing with
// what the real program shows on screen.
//
//   draw_picture MAP.txt PICTURE.ppm
#include <cstdio>
#include <vector>

#include "draw/DrawMap.h"
#include "draw/RasterCanvas.h"
#include "map/LoadMap.h"
#include "ui/MainPresenter.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: draw_picture MAP.txt PICTURE.ppm\n");
    return 2;
  }
  const LoadOutcome outcome = LoadMapFile(argv[1]);
  if (outcome.Result != LoadResult::Accepted) {
    std::fprintf(stderr, "draw_picture: %s\n", outcome.Message.c_str());
    return 1;
  }
  std::vector<std::uint32_t> pixels(std::size_t{PictureWidth} * PictureHeight);
  RasterCanvas canvas(pixels.data(), PictureWidth, PictureHeight, PictureWidth);
  DrawMap(outcome.Map, canvas);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) return 1;
  std::fprintf(out, "P6\n%d %d\n255\n", PictureWidth, PictureHeight);
  for (const std::uint32_t pixel : pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                  static_cast<unsigned char>(pixel >> 8),
                                  static_cast<unsigned char>(pixel)};
    std::fwrite(rgb, 1, 3, out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
