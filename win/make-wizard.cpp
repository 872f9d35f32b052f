// Draws the installer's side pictures, win/wizard-DPI.bmp for each DPI the installer knows:
//   make-wizard FOLDER
//
// A tall terrain map, a road winding from the start at the top to the goal at the bottom, in the
// colours of the program's own picture, with white lines between the cells. The installer's page
// shows it 164 x 314 pixels large at 96 dpi. Each size is drawn for its own pixels, as the icon
// is: NSIS stretches a picture of another size to the page, and smears its edges. The same
// program always writes the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The pictures' dots per inch, and the layout at 96 dpi in quarters of a pixel, so that the cells
// and the lines between them stay whole pixels at each of them.
const int Dpis[] = {96, 120, 144, 192};
constexpr int Width = 164 * 4, Height = 314 * 4;
constexpr int Columns = 6, Rows = 12;
constexpr int Cell = 20 * 4, Line = 4 * 4;
constexpr int Left = (Width - Columns * Cell - (Columns - 1) * Line) / 2;
constexpr int Top = 14 * 4;
static_assert(Top + Rows * Cell + (Rows - 1) * Line <= Height);

// Rows from the top, in the map file's letters.
const char* const Map[Rows] = {
    "XXSXXX", "X:.:XX", "X:X.:X", "::X:.:", "X..:X:", "X.XXX:",
    "::.:::", "XX.X.X", ":.:X.:", ":.X:.X", "X::.:X", "XXXCXX",
};

// The palette, 0xRRGGBB, and each letter's place in it.
const std::uint32_t Palette[] = {0xFFFFFF, 0x000000, 0x00FFFF, 0x008000, 0x00FF00, 0xFF00FF};
std::uint8_t IndexOf(char cell) {
  switch (cell) {
    case 'X':
      return 1;  // forbidden
    case 'S':
      return 2;  // start
    case ':':
      return 3;  // road
    case '.':
      return 4;  // safe and slow road
    default:
      return 5;  // 'C', the goal
  }
}

void Append(std::string& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

// Quarter pixels at 96 dpi as whole pixels at `dpi`, rounded to the nearest.
int At(int quarters, int dpi) { return (quarters * dpi + 192) / 384; }

// A 4-bit bitmap with its palette, bottom row first, each row padded to 4 bytes.
std::string Draw(int dpi) {
  const int width = At(Width, dpi), height = At(Height, dpi);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);  // white
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column < Columns; ++column) {
      const int x0 = Left + column * (Cell + Line), y0 = Top + row * (Cell + Line);
      for (int y = At(y0, dpi); y < At(y0 + Cell, dpi); ++y) {
        for (int x = At(x0, dpi); x < At(x0 + Cell, dpi); ++x) {
          pixels[static_cast<std::size_t>(y) * width + x] = IndexOf(Map[row][column]);
        }
      }
    }
  }
  constexpr std::uint32_t colours = sizeof Palette / sizeof Palette[0];
  constexpr std::uint32_t offset = 14 + 40 + 4 * colours;
  const int row_bytes = (width + 7) / 8 * 4;
  const auto size = static_cast<std::uint32_t>(row_bytes * height);
  const auto per_metre = static_cast<std::uint32_t>((dpi * 10000 + 127) / 254);
  std::string bytes = "BM";
  Append(bytes, offset + size, 4);
  Append(bytes, 0, 4);
  Append(bytes, offset, 4);
  Append(bytes, 40, 4);
  Append(bytes, static_cast<std::uint32_t>(width), 4);
  Append(bytes, static_cast<std::uint32_t>(height), 4);
  Append(bytes, 1, 2);  // planes
  Append(bytes, 4, 2);  // bits per pixel
  Append(bytes, 0, 4);  // no compression
  Append(bytes, size, 4);
  Append(bytes, per_metre, 4);
  Append(bytes, per_metre, 4);
  Append(bytes, colours, 4);
  Append(bytes, colours, 4);
  for (const std::uint32_t colour : Palette) Append(bytes, colour, 4);  // B, G, R, 0
  for (int y = height - 1; y >= 0; --y) {
    std::string row(static_cast<std::size_t>(row_bytes), '\0');
    for (int x = 0; x < width; ++x) {
      const std::uint8_t index = pixels[static_cast<std::size_t>(y) * width + x];
      row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
    }
    bytes += row;
  }
  return bytes;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-wizard FOLDER\n");
    return 2;
  }
  for (const int dpi : Dpis) {
    const std::string path = std::string(argv[1]) + "/wizard-" + std::to_string(dpi) + ".bmp";
    const std::string bytes = Draw(dpi);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0) {
      std::fprintf(stderr, "make-wizard: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
