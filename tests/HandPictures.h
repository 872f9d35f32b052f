// Two maps whose pictures are worked out here by hand, square by square, so that any drawing of
// them, on the core's canvas or in a window of either program, can be compared pixel for pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 15 x 15 square with its top-left corner at (x, y), in 0xFFRRGGBB.
struct HandSquare {
  int x;
  int y;
  std::uint32_t pixel;
};

struct HandPicture {
  const char* what;
  std::string map;
  std::vector<HandSquare> squares;  // in drawing order: later ones lie on top
};

constexpr int HandWidth = 417;
constexpr int HandHeight = 441;

// The whole 417 x 441 picture: white, with the squares on it.
inline std::vector<std::uint32_t> PixelsOf(const HandPicture& picture) {
  std::vector<std::uint32_t> pixels(HandWidth * HandHeight, 0xFFFFFFFFu);
  for (const HandSquare& s : picture.squares) {
    for (int y = s.y; y < s.y + 15; ++y) {
      for (int x = s.x; x < s.x + 15; ++x) pixels[y * HandWidth + x] = s.pixel;
    }
  }
  return pixels;
}

inline std::vector<HandPicture> HandPictures() {
  // 20 lines of 20 bytes: steps of 21 both ways, so gaps of 6, and the last strip at x = 399.
  // The bytes change along both lines and columns, so that a square in the wrong place shows.
  const char bytes[] = "X:.SC";
  const std::uint32_t pixels[] = {0xFF000000, 0xFF008000, 0xFF00FF00, 0xFF00FFFF, 0xFFFF00FF};
  HandPicture twenty{"20 lines of 20", "", {}};
  for (int line = 0; line < 20; ++line) {
    for (int byte = 0; byte < 20; ++byte) {
      const int kind = (line + 2 * byte) % 5;
      twenty.map += bytes[kind];
      twenty.squares.push_back({21 * line, 21 * byte, pixels[kind]});
    }
    twenty.map += "\r\n";
  }
  // Two lines of two: the first line at the left edge, the second ending at the right one.
  HandPicture two{
      "XS CR LF :C",
      "XS\r\n:C",
      {{0, 0, 0xFF000000}, {0, 417, 0xFF00FFFF}, {402, 0, 0xFF008000}, {402, 417, 0xFFFF00FF}}};
  return {twenty, two};
}
