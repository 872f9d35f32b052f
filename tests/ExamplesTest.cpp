// The example maps in examples/: each loads with the outcome its name promises, and each good one
// draws the picture that the drawing rules, worked out here pixel by pixel, give for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "draw/DrawMap.h"
#include "draw/RasterCanvas.h"
#include "map/LoadMap.h"

namespace {

const std::filesystem::path Examples = DROMICEK_EXAMPLES;

struct Promise {
  LoadResult result;
  std::string_view message;
  int lines = 0;  // for a good map
  int length = 0;
};

const std::map<std::string, Promise> Promises{
    {"1-ukazka-barev.txt", {LoadResult::Accepted, "", 8, 12}},
    {"2-trasa-20x20.txt", {LoadResult::Accepted, "", 20, 20}},
    {"3-nejvetsi-256x256.txt", {LoadResult::Accepted, "", 256, 256}},
    {"chyba-moc-velky.txt", {LoadResult::Rejected, TooBigMessage}},
    {"chyba-radky-ruzne-delky.txt", {LoadResult::Rejected, NotSameMessage}},
    {"chyba-jen-jeden-radek.txt", {LoadResult::Failed, TooFewLinesMessage}},
};

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

constexpr int Width = 417;
constexpr int Height = 441;

// The picture of `lines`, straight from the rules: a white picture; for each line, and each byte
// of it in turn, a 15-pixel square of the byte's colour, or of the square before it when the
// byte has none; its corner at (line x 402/(lines - 1), byte x 417/(length - 1)), so that the
// last line ends by the right edge, and at the top for lines of one byte; later squares on top.
std::vector<std::uint32_t> PictureByTheRules(const std::vector<std::string>& lines) {
  const std::map<char, std::uint32_t> rgb{
      {'X', 0x000000}, {':', 0x008000}, {'.', 0x00FF00}, {'S', 0x00FFFF}, {'C', 0xFF00FF}};
  std::vector<std::uint32_t> picture(Width * Height, 0xFFFFFFFF);
  std::uint32_t colour = 0xFFFFFF;
  const int stepX = (Width - 15) / (int(lines.size()) - 1);
  const int lastByte = int(lines.front().size()) - 1;
  const int stepY = lastByte > 0 ? Width / lastByte : 0;
  for (int r = 0; r < int(lines.size()); ++r) {
    for (int c = 0; c < int(lines[r].size()); ++c) {
      const char upper = char(std::toupper(static_cast<unsigned char>(lines[r][c])));
      if (rgb.count(upper) != 0) colour = rgb.at(upper);
      for (int y = c * stepY; y < std::min(c * stepY + 15, Height); ++y) {
        for (int x = r * stepX; x < std::min(r * stepX + 15, Width); ++x) {
          picture[y * Width + x] = 0xFF000000 | colour;
        }
      }
    }
  }
  return picture;
}

TEST(Examples, EveryExampleIsPromisedAnOutcome) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(Examples)) {
    found.insert(entry.path().filename().string());
  }
  std::set<std::string> promised;
  for (const auto& [name, promise] : Promises) promised.insert(name);
  EXPECT_EQ(found, promised);
}

TEST(Examples, LoadAsTheirNamesPromise) {
  for (const auto& [name, promise] : Promises) {
    SCOPED_TRACE(name);
    const LoadOutcome outcome = LoadMapFile((Examples / name).string());
    EXPECT_EQ(outcome.Result, promise.result);
    EXPECT_EQ(outcome.Message, promise.message);
    if (promise.result != LoadResult::Accepted) continue;
    EXPECT_EQ(outcome.Map.MapLastRow + 1, promise.lines);
    EXPECT_EQ(outcome.Map.MapLastCol + 1, promise.length);
  }
}

TEST(Examples, GoodOnesDrawTheirPicture) {
  for (const auto& [name, promise] : Promises) {
    if (promise.result != LoadResult::Accepted) continue;
    SCOPED_TRACE(name);
    const LoadOutcome outcome = LoadMapFile((Examples / name).string());
    std::vector<std::uint32_t> drawn(Width * Height, 0);
    RasterCanvas canvas(drawn.data(), Width, Height, Width);
    DrawMap(outcome.Map, canvas);
    const std::vector<std::uint32_t> expected = PictureByTheRules(LinesOf(Examples / name));
    for (int i = 0; i < Width * Height; ++i) {
      ASSERT_EQ(drawn[i], expected[i]) << "at " << i % Width << ", " << i / Width;
    }
  }
}

}  // namespace
