#include "win/Legend.h"

#include <cmath>
#include <string>

#include "draw/LegendLayout.h"
#include "map/WideText.h"
#include "win/TImage.h"
#include "win/WinPlatform.h"

namespace {

RECT ScaledBox(LegendBox box, UINT dpi) {
  return Scaled(RECT{box.X, box.Y, box.X + box.Width, box.Y + box.Height}, dpi);
}

COLORREF ColourOf(std::uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

HFONT MakeLegendFont(int pixels) {
  return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET,
                     OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, LegendFace());
}

void Fill(HDC dc, const RECT& rect, std::uint32_t rgb) {
  SetDCBrushColor(dc, ColourOf(rgb));
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void PaintLegend(HDC dc, UINT dpi, int width, int height) {
  Fill(dc, {0, 0, width, height}, LegendGround);
  Fill(dc, ScaledBox({0, 0, LegendWidth, 1}, dpi), LegendTopRow);
  for (int i = 0; i < LegendEntryCount; ++i) {
    Fill(dc, ScaledBox(LegendSwatch(i), dpi), LegendEntries[i].Swatch);
  }

  // Each letter of a caption is drawn where the face's own design puts it, measured in the face
  // 64 times enlarged, for no hinting to round it, and narrowed by 2 %: hinted at 11 pixels, as
  // stored, the captions come out that much narrower, and so each ends where the stored one does
  // and the longest still ends inside the window.
  constexpr int Fine = 64;
  const HFONT designed = MakeLegendFont(LegendTextPixels * Fine);
  const HFONT font = MakeLegendFont(Scaled(LegendTextPixels, dpi));
  const double toDevice = dpi / 96.0 * 0.98 / Fine;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColourOf(LegendTextColour));
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  for (int i = 0; i < LegendEntryCount; ++i) {
    const std::wstring caption = WideOf(LegendEntries[i].Caption);
    const int length = static_cast<int>(caption.size());
    // Where each letter ends, then the distance from each to the next at the dpi.
    std::vector<int> ends(caption.size());
    SIZE extent{};
    SelectObject(dc, designed);
    GetTextExtentExPointW(dc, caption.c_str(), length, 0, nullptr, ends.data(), &extent);
    SelectObject(dc, font);
    std::vector<int> steps(caption.size());
    for (int at = 0, letter = 0; letter < length; ++letter) {
      const int end = static_cast<int>(std::lround(ends[letter] * toDevice));
      steps[letter] = end - at;
      at = end;
    }
    const RECT box = ScaledBox(LegendCaption(i), dpi);
    const int y = box.top + (box.bottom - box.top - metrics.tmHeight) / 2;
    ExtTextOutW(dc, box.left, y, 0, nullptr, caption.c_str(), length, steps.data());
  }
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteObject(designed);
}

}  // namespace

std::vector<std::uint32_t> LegendPictureAt(UINT dpi, int& width, int& height) {
  return dpi == 96 ? LegendPicture(width, height) : DrawnLegend(dpi, width, height);
}

std::vector<std::uint32_t> DrawnLegend(UINT dpi, int& width, int& height) {
  width = height = 0;
  // Every pixel that any part of the legend reaches, as the 96-dpi picture has them.
  const int w = (LegendWidth * static_cast<int>(dpi) + 95) / 96;
  const int h = (LegendHeight * static_cast<int>(dpi) + 95) / 96;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<std::uint32_t> pixels;
  if (bitmap != nullptr && bits != nullptr) {
    const HGDIOBJ old = SelectObject(dc, bitmap);
    PaintLegend(dc, dpi, w, h);
    GdiFlush();
    const auto* drawn = static_cast<const std::uint32_t*>(bits);
    pixels.assign(drawn, drawn + static_cast<std::size_t>(w) * h);
    for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    SelectObject(dc, old);
    width = w;
    height = h;
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}
