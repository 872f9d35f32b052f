#pragma once

// The legend picture that explains the map's colours, as each program draws it with its own
// toolkit: ten swatches, each beside its caption, on a dark blue ground under a grey top row.
// Places and sizes are pixels at 96 dots per inch; colours are 0xRRGGBB.
#include <cstdint>
#include <iterator>

inline constexpr int LegendWidth = 245;
inline constexpr int LegendHeight = 215;

inline constexpr std::uint32_t LegendGround = 0x000040;
inline constexpr std::uint32_t LegendTopRow = 0x404040;  // the picture's first row
inline constexpr std::uint32_t LegendTextColour = 0xFFFF80;
// The captions' face, "Liberation Sans" or one of its metrics, and its height.
inline constexpr int LegendTextPixels = 11;

struct LegendEntry {
  std::uint32_t Swatch;  // near, not equal, to the colour the map is drawn in
  const char* Caption;   // UTF-8
};

inline constexpr LegendEntry LegendEntries[] = {
    {0x040204, "Zakázané políčko"},
    {0x048604, "Cesta"},
    {0x04FE04, "Bezpečná a pomalá cesta"},
    {0x04FEFC, "Start"},
    {0xFC02FC, "Cíl"},
    {0xFCFE04, "Nalezená trasa"},
    {0xD4FE04, "Nalezená trasa křížící bezpečnou cestu"},
    {0xFC86FC, "Nalezená trasa v cíli"},
    {0xFC0204, "Zastavení auta srážkopředpokládačem"},
    {0x0402FC, "Kam by auto dojelo bez srážkopředpokládače"},
};
inline constexpr int LegendEntryCount = static_cast<int>(std::size(LegendEntries));

// Where entry `i` lies: its swatch, a square at the left, and its caption, left-aligned and
// centred vertically in the box to the swatch's right.
struct LegendBox {
  int X, Y, Width, Height;
};
inline constexpr LegendBox LegendSwatch(int i) { return {2, 3 + 17 * i, 16, 16}; }
inline constexpr LegendBox LegendCaption(int i) { return {20, 3 + 17 * i, LegendWidth - 20, 16}; }
