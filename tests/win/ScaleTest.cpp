// Both windows at the screen's dots per inch and after a move to a monitor of another: the text
// grows with the screen and stays whole, and the legend is drawn at the dpi, not enlarged.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "draw/LegendLayout.h"
#include "map/WideText.h"
#include "tests/TempFiles.h"
#include "tests/win/WindowTests.h"
#include "win/Legend.h"
#include "win/Unit1.h"
#include "win/Unit2.h"

namespace {

class NoBoxes final : public MessageBoxes {
 public:
  void ShowMessage(HWND, const std::string& text) override { ADD_FAILURE() << text; }
  void ShowError(HWND, const std::string& text) override { ADD_FAILURE() << text; }
};

SIZE ClientSize(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

HFONT FontOf(HWND control) {
  return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

// 0xFFRRGGBB pixels, a row after another.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// What the screen shows of `window`'s client area.
Picture ScreenOf(HWND window) {
  const SIZE size = ClientSize(window);
  Picture shown{size.cx, size.cy, {}};
  const HDC screen = GetDC(window);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr && bits != nullptr) {
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    shown.pixels.assign(first, first + static_cast<std::size_t>(size.cx) * size.cy);
    for (std::uint32_t& pixel : shown.pixels) pixel |= 0xFF000000u;
    SelectObject(memory, old);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  if (shown.pixels.empty()) {
    ADD_FAILURE() << "no bitmap of " << size.cx << " x " << size.cy;
    return {};
  }
  return shown;
}

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Whether two pixels differ as ink differs from its ground: by more than a quarter in a channel,
// so that the faintest smoothing at a letter's edge does not count.
bool Differ(std::uint32_t a, std::uint32_t b) {
  for (const int shift : {0, 8, 16}) {
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > 64) return true;
  }
  return false;
}

// The bounding box of the pixels in which `a` and `b` differ; empty when none do.
struct Ink {
  RECT box{0, 0, 0, 0};
  int Width() const { return box.right - box.left; }
  int Height() const { return box.bottom - box.top; }
};

Ink InkBetween(const Picture& a, const Picture& b) {
  Ink ink;
  bool any = false;
  for (int y = 0; y < std::min(a.height, b.height); ++y) {
    for (int x = 0; x < std::min(a.width, b.width); ++x) {
      if (!Differ(a.At(x, y), b.At(x, y))) continue;
      if (!any) ink.box = {x, y, x + 1, y + 1};
      any = true;
      ink.box = {std::min<LONG>(ink.box.left, x), std::min<LONG>(ink.box.top, y),
                 std::max<LONG>(ink.box.right, x + 1), std::max<LONG>(ink.box.bottom, y + 1)};
    }
  }
  return ink;
}

// The ink of `text` drawn in `font` with nothing around it to cut it: what the caption's ink
// must be on its control.
Ink FreeInk(const std::wstring& text, HFONT font) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  Picture blank{extent.cx + 40, extent.cy + 40, {}};
  BITMAPINFO info{};
  info.bmiHeader = {
      sizeof info.bmiHeader, blank.width, -blank.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    ADD_FAILURE() << "no bitmap of " << blank.width << " x " << blank.height;
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return {};
  }
  const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const auto* first = static_cast<const std::uint32_t*>(bits);
  const auto take = [&] {
    GdiFlush();
    return Picture{blank.width,
                   blank.height,
                   {first, first + static_cast<std::size_t>(blank.width) * blank.height}};
  };
  const RECT all{0, 0, blank.width, blank.height};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  blank = take();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  TextOutW(dc, 20, 20, text.c_str(), static_cast<int>(text.size()));
  const Ink ink = InkBetween(take(), blank);
  SelectObject(dc, oldBitmap);
  SelectObject(dc, oldFont);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return ink;
}

std::wstring CaptionOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The caption's ink as the screen shows it on its control: where the control drawn with its
// caption differs from the control drawn with none.
Ink ShownInk(HWND control) {
  const std::wstring text = CaptionOf(control);
  const auto shown = [control] {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return ScreenOf(control);
  };
  const Picture captioned = shown();
  SetWindowTextW(control, L"");
  const Picture bare = shown();
  SetWindowTextW(control, text.c_str());
  shown();
  return InkBetween(captioned, bare);
}

// The ink heights of the captions at 96 dpi, in "MS Sans Serif" as Wine draws it on a 96-dpi
// screen; on a screen of another dpi Wine's face of the name has other sizes.
struct Caption {
  const wchar_t* text;
  int height96;
};
constexpr Caption Captions[] = {
    {L"Mapa", 11},    {L"Načíst", 9}, {L"Akce", 9}, {L"Nakresli", 9},
    {L"Legenda", 11}, {L"Konec", 9},  {L"OK", 9},
};

int HeightAt96(const std::wstring& caption) {
  for (const Caption& known : Captions) {
    if (caption == known.text) return known.height96;
  }
  ADD_FAILURE() << "no height at 96 dpi for " << Utf8Of(caption);
  return 0;
}

// The heights a caption of `height96` pixels at 96 dpi may have at `dpi`: at least its scaled
// height less a pixel, and at most 15 % above it, as faces differ in their accents' height.
void ExpectGrown(int height, int height96, UINT dpi) {
  const double scaled = height96 * static_cast<double>(dpi) / 96;
  EXPECT_GE(height, scaled - 1) << "at " << dpi << " dpi, from " << height96 << " at 96";
  EXPECT_LE(height, scaled * 1.15) << "at " << dpi << " dpi, from " << height96 << " at 96";
}

TEST(FormFont, IsTheBitmapFaceAt96AndAScalableOneOfTheSameMetricsElsewhere) {
  const HDC dc = CreateCompatibleDC(nullptr);
  for (const UINT dpi : {96u, 120u, 144u, 192u}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const HFONT font = MakeFormFont(dpi);
    const HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Letters of every height and width the captions have, the Czech ones among them.
    const std::wstring letters = L"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
    std::vector<WORD> glyphs(letters.size());
    GetGlyphIndicesW(dc, letters.c_str(), static_cast<int>(letters.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    EXPECT_STREQ(face, FormFace(dpi));
    EXPECT_EQ(metrics.tmCharSet, EASTEUROPE_CHARSET);
    if (dpi == 96) {
      EXPECT_STREQ(face, L"MS Sans Serif");
      EXPECT_EQ(metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE), 0) << "not a bitmap face";
    } else {
      EXPECT_TRUE(std::wstring(face) == L"Microsoft Sans Serif" || std::wstring(face) == L"Tahoma")
          << Utf8Of(face);
      EXPECT_NE(metrics.tmPitchAndFamily & TMPF_VECTOR, 0) << "not a scalable face";
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
      EXPECT_NE(glyphs[i], 0xFFFF) << "no " << Utf8Of(letters.substr(i, 1));
    }
    // The text grows with the screen, whichever face draws it.
    for (const Caption& caption : Captions) {
      SCOPED_TRACE(Utf8Of(caption.text));
      const int height = FreeInk(caption.text, font).Height();
      if (dpi != 96) {
        ExpectGrown(height, caption.height96, dpi);
      } else if (GetDpiForSystem() == 96) {
        EXPECT_EQ(height, caption.height96);
      }
    }
    DeleteObject(font);
  }
  DeleteDC(dc);
}

// Where the controls of both windows lie at 96 dpi.
struct Placed {
  HWND control;
  RECT place;
};

std::vector<Placed> PlacesOf(const TForm1& form, const TForm2& legend) {
  return {
      {form.Image1->Window(), {0, 0, 417, 441}}, {form.GroupBox1, {424, 8, 609, 113}},
      {form.Button1, {480, 64, 555, 89}},        {form.Edit1, {456, 32, 577, 53}},
      {form.GroupBox2, {424, 128, 609, 257}},    {form.Button4, {480, 152, 555, 177}},
      {form.Button3, {478, 184, 553, 209}},      {form.Button2, {480, 216, 555, 241}},
      {legend.Button1, {88, 184, 163, 209}},
  };
}

// Each control at its place and with the font of `dpi`.
void ExpectLaidOutAt(const std::vector<Placed>& placed, UINT dpi) {
  for (const Placed& row : placed) {
    SCOPED_TRACE(Utf8Of(CaptionOf(row.control)));
    EXPECT_EQ(PlaceOf(row.control), Scaled(row.place, dpi));
    wchar_t name[16] = {};
    GetClassNameW(row.control, name, 16);
    if (lstrcmpiW(name, L"TImage") == 0) continue;  // it shows no text
    LOGFONTW font{};
    GetObjectW(FontOf(row.control), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, FormFace(dpi));
    EXPECT_EQ(font.lfHeight, FormFontHeight(dpi));
  }
}

// The size of `window`'s frame at `dpi`, by Windows' metrics.
SIZE FrameAt(HWND window, UINT dpi) {
  RECT frame{};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// Stands in for Windows while it lives: each window made is given `dpi`, as on a monitor of that
// scaling, whatever the system's, which Wine cannot show.
class WindowsGive {
 public:
  explicit WindowsGive(UINT dpi) {
    given_ = dpi;
    DpiGivenTo = [](HWND) { return given_; };
  }
  WindowsGive(const WindowsGive&) = delete;
  WindowsGive& operator=(const WindowsGive&) = delete;
  ~WindowsGive() { DpiGivenTo = DpiOf; }

 private:
  static inline UINT given_ = 0;
};

// Both windows made at a dpi have the frame of that dpi around the controls laid out at it,
// whether the tests ask for the dpi or Windows gives it to a window made on its monitor, which
// need not be the system's: a second monitor, or scaling changed without signing out. The
// system's dpi is the prefix's, so the runs at 96, 120, 144 and 192 dpi make every pair.
TEST(OpeningDpi, BothWindowsAreMadeWholeAtTheDpiTheyOpenAt) {
  ScriptedDialog dialog;
  NoBoxes boxes;
  for (const bool givenByWindows : {false, true}) {
    for (const UINT dpi : {96u, 120u, 144u, 192u}) {
      SCOPED_TRACE(testing::Message() << (givenByWindows ? "given by Windows " : "asked for at ")
                                      << dpi << " dpi, the system at " << GetDpiForSystem());
      const WindowsGive windows{dpi};
      const UINT asked = givenByWindows ? MonitorDpi : dpi;
      TestForm1 form{dialog, boxes, nullptr, asked};
      TForm2 legend{form.Window(), asked};
      EXPECT_EQ(form.Image1->Dpi(), dpi);
      EXPECT_EQ(legend.Image1->Dpi(), dpi);
      ExpectLaidOutAt(PlacesOf(form, legend), dpi);
      // The main window is 625 x 477 at 96 dpi, or as much larger as its frame needs to leave
      // room for the picture and the group boxes.
      const RECT outer = WindowRect(form.Window());
      const SIZE frame = FrameAt(form.Window(), dpi);
      EXPECT_GE(outer.right - outer.left - frame.cx, Scaled(609, dpi));
      EXPECT_GE(outer.bottom - outer.top - frame.cy, Scaled(441, dpi));
      const RECT place = Scaled(RECT{203, 152, 203 + 625, 152 + 477}, dpi);
      EXPECT_EQ(outer.right - outer.left,
                std::max<LONG>(place.right - place.left, Scaled(609, dpi) + frame.cx));
      EXPECT_EQ(outer.bottom - outer.top,
                std::max<LONG>(place.bottom - place.top, Scaled(441, dpi) + frame.cy));
      // The legend's frame holds its client area exactly, from its corner.
      const RECT legendOuter = WindowRect(legend.Window());
      const SIZE legendFrame = FrameAt(legend.Window(), dpi);
      EXPECT_EQ(legendOuter, (RECT{Scaled(248, dpi), Scaled(148, dpi),
                                   Scaled(248, dpi) + Scaled(242, dpi) + legendFrame.cx,
                                   Scaled(148, dpi) + Scaled(214, dpi) + legendFrame.cy}));
    }
  }
}

class ScaleTest : public testing::Test {
 protected:
  ScaleTest() {
    Form2 = &legend;
    ShowWindow(form.Window(), SW_SHOWNORMAL);
    Pump();
  }
  ~ScaleTest() override { Form2 = nullptr; }

  void ShowLegend() {
    SendMessageW(form.Button3, BM_CLICK, 0, 0);
    UpdateWindow(legend.Window());
    Pump();
  }

  // Tells both windows that they are now on a monitor of `dpi`, as Windows does.
  void MoveToMonitorOf(UINT dpi) {
    for (const HWND window : {form.Window(), legend.Window()}) {
      const RECT suggested = SendDpiChanged(window, Dpi(window), dpi);
      // Where the frame keeps its size, as under Wine, the window's size is corrected to hold
      // its client area; on Windows the frame scales too, and the rectangle is the suggested one.
      const RECT moved = WindowRect(window);
      EXPECT_EQ(moved.left, suggested.left);
      EXPECT_EQ(moved.top, suggested.top);
      if (window == form.Window()) {
        EXPECT_GE(moved.right, suggested.right);
        EXPECT_GE(moved.bottom, suggested.bottom);
      }
    }
    Pump();
  }

  // The dpi a window is laid out at: its image control's.
  UINT Dpi(HWND window) const {
    return window == form.Window() ? form.Image1->Dpi() : legend.Image1->Dpi();
  }

  // The captioned controls of both windows.
  std::vector<HWND> Captioned() const {
    return {form.GroupBox1, form.Button1, form.GroupBox2, form.Button4,
            form.Button3,   form.Button2, legend.Button1};
  }

  TempFiles files;
  ScriptedDialog dialog;
  NoBoxes boxes;
  TestForm1 form{dialog, boxes};
  TForm2 legend{form.Window()};
};

// Every caption of both windows, as the screen shows it: as tall as the screen's dpi makes it,
// and whole, no letter cut by its control.
void ExpectCaptionsGrownAndWhole(const std::vector<HWND>& controls, UINT dpi) {
  for (const HWND control : controls) {
    const std::wstring caption = CaptionOf(control);
    SCOPED_TRACE(Utf8Of(caption));
    // A push button's caption is drawn as it is; a group box's breaks its frame, so there only
    // the height tells.
    const bool isButton = (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX;
    const Ink shown = ShownInk(control);
    const Ink whole = FreeInk(caption, FontOf(control));
    std::printf("caption %s at %u dpi: %d x %d px\n", Utf8Of(caption).c_str(), dpi, shown.Width(),
                shown.Height());
    EXPECT_EQ(shown.Height(), whole.Height());
    // Smoothing may tip a pixel at either end over the threshold, where a cut letter loses more.
    if (isButton) {
      EXPECT_NEAR(shown.Width(), whole.Width(), 1);
    }
    const SIZE client = ClientSize(control);
    EXPECT_GT(shown.box.left, 0);
    EXPECT_GT(shown.box.top, 0);
    EXPECT_LT(shown.box.right, client.cx);
    EXPECT_LT(shown.box.bottom, client.cy);
    if (dpi != 96) {
      ExpectGrown(shown.Height(), HeightAt96(caption), dpi);
    } else if (GetDpiForSystem() == 96) {
      EXPECT_EQ(shown.Height(), HeightAt96(caption));
    }
  }
}

TEST_F(ScaleTest, TheCaptionsGrowWithTheScreenAndStayWhole) {
  ShowLegend();
  SetFocus(form.Window());  // no focus rectangle over a caption
  ExpectCaptionsGrownAndWhole(Captioned(), GetDpiForWindow(form.Window()));
}

// The legend picture as the window at `dpi` must show it: at 96 the stored picture itself, at
// another dpi the same legend drawn there.
void ExpectLegendAt(const Pixels& picture, UINT dpi) {
  SCOPED_TRACE(testing::Message() << "legend at " << dpi << " dpi");
  int width = 0;
  int height = 0;
  const std::vector<std::uint32_t> stored = LegendPicture(width, height);
  ASSERT_EQ(width, LegendWidth);
  ASSERT_EQ(height, LegendHeight);
  EXPECT_EQ(picture.Dpi, dpi);
  if (dpi == 96) {
    ASSERT_EQ(picture.Width, width);
    ASSERT_EQ(picture.Height, height);
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), picture.Data));
    return;
  }
  const double ratio = dpi / 96.0;
  ASSERT_EQ(picture.Width, static_cast<int>(std::ceil(LegendWidth * ratio)));
  ASSERT_EQ(picture.Height, static_cast<int>(std::ceil(LegendHeight * ratio)));
  const auto at = [&](int x, int y) { return picture.Data[y * picture.Width + x] & 0xFFFFFFu; };
  const auto storedAt = [&](int x, int y) { return stored[y * width + x] & 0xFFFFFFu; };
  const auto device = [ratio](double pixels) {
    return static_cast<int>(std::lround(pixels * ratio));
  };
  EXPECT_EQ(at(device(120), 0), storedAt(120, 0));
  EXPECT_EQ(at(device(120), device(200)), storedAt(120, 200));
  EXPECT_EQ(at(picture.Width - 1, picture.Height - 1), storedAt(width - 1, height - 1));

  // The swatches where the stored picture has them, scaled, in its colours; a device pixel of
  // each edge may be shared with the ground.
  for (int entry = 0; entry < 10; ++entry) {
    const int top = 3 + 17 * entry;
    const std::uint32_t swatch = storedAt(9, top + 7);
    int wrong = 0;
    for (int y = device(top) + 1; y < device(top + 16) - 1; ++y) {
      for (int x = device(2) + 1; x < device(18) - 1; ++x) wrong += at(x, y) != swatch;
    }
    EXPECT_EQ(wrong, 0) << "swatch " << entry + 1;
    EXPECT_EQ(at(device(2) - 1, device(top + 8)), storedAt(0, 100))
        << "left of swatch " << entry + 1;
  }

  // Each caption starts and ends where the stored one does, within what hinting at 11 pixels
  // moves it, and inside the window, which shows the picture's first 242 columns.
  const auto captionSpan = [](int columns, auto pixel, int top, int bottom) {
    int first = columns;
    int end = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < columns; ++x) {
        if (pixel(x, y) != 0x000040u) {
          first = std::min(first, x);
          end = std::max(end, x + 1);
        }
      }
    }
    return std::pair<int, int>(first, end);
  };
  for (int entry = 0; entry < 10; ++entry) {
    const int top = 3 + 17 * entry;
    // Right of the swatch only.
    const auto storedCaption = [&](int x, int y) { return x < 19 ? 0x000040u : storedAt(x, y); };
    const auto drawnCaption = [&](int x, int y) { return x < device(19) ? 0x000040u : at(x, y); };
    const auto [storedFirst, storedEnd] = captionSpan(width, storedCaption, top, top + 16);
    const auto [drawnFirst, drawnEnd] =
        captionSpan(picture.Width, drawnCaption, device(top), device(top + 16));
    EXPECT_LE(std::abs(drawnFirst / ratio - storedFirst), 2) << "caption " << entry + 1;
    EXPECT_LE(std::abs(drawnEnd / ratio - storedEnd), 3) << "caption " << entry + 1;
    EXPECT_LE(drawnEnd / ratio, 242) << "caption " << entry + 1;
  }

  // The captions are drawn again, not the stored ones enlarged pixel by pixel, which is what
  // makes their strokes uneven.
  int text = 0;
  int differing = 0;
  for (int y = device(3); y < device(173); ++y) {
    for (int x = device(20); x < picture.Width; ++x) {
      if (at(x, y) != 0x000040u) ++text;
      const int sx = std::min(width - 1, static_cast<int>(x / ratio));
      const int sy = std::min(height - 1, static_cast<int>(y / ratio));
      if (at(x, y) != storedAt(sx, sy)) ++differing;
    }
  }
  EXPECT_GT(text, 2000);
  EXPECT_GT(differing, text / 4) << differing << " of " << text;
}

TEST(Legend, IsTheStoredPictureAt96AndDrawnAtEveryOtherDpi) {
  for (const UINT dpi : {96u, 120u, 144u, 192u}) {
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> picture = LegendPictureAt(dpi, width, height);
    ASSERT_EQ(picture.size(), static_cast<std::size_t>(width) * height);
    ExpectLegendAt({picture.data(), width, height, dpi}, dpi);
  }
}

// The screen shows the legend's picture pixel for pixel above its "OK", at `dpi`.
void ExpectLegendShown(TForm2& legend, UINT dpi) {
  RedrawWindow(legend.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const Picture shown = ScreenOf(legend.Image1->Window());
  const Pixels& picture = legend.Image1->Picture();
  ASSERT_NE(picture.Data, nullptr);
  ASSERT_EQ(picture.Dpi, dpi);
  const int bottom = Scaled(184, dpi);  // "OK" and what lies below it
  const int right = std::min(Scaled(242, dpi), shown.width);
  ASSERT_GE(shown.height, bottom);
  int differing = 0;
  for (int y = 0; y < bottom; ++y) {
    for (int x = 0; x < right; ++x)
      differing += shown.At(x, y) != picture.Data[y * picture.Width + x];
  }
  EXPECT_EQ(differing, 0) << "at " << dpi << " dpi";
}

TEST_F(ScaleTest, TheLegendIsDrawnAtTheWindowsDpi) {
  ShowLegend();
  const UINT dpi = GetDpiForWindow(legend.Window());
  ExpectLegendAt(legend.Image1->Picture(), dpi);
  ExpectLegendShown(legend, dpi);
}

TEST_F(ScaleTest, ALegendNotYetShownIsDrawnAtTheDpiItWasMovedTo) {
  const UINT dpi = GetDpiForWindow(legend.Window()) == 192 ? 120 : 192;
  MoveToMonitorOf(dpi);
  EXPECT_EQ(legend.Image1->Picture().Data, nullptr);  // none is made before it is needed
  ShowLegend();
  ExpectLegendAt(legend.Image1->Picture(), dpi);
  ExpectLegendShown(legend, dpi);
}

TEST_F(ScaleTest, AMonitorOfAnotherDpiGivesTheWindowsItsSizesFontsAndLegend) {
  dialog.answers.push_back(files.Write("trasa.txt", "XS.\r\n:C \r\nSSX\r\n"));
  SendMessageW(form.Button1, BM_CLICK, 0, 0);
  SendMessageW(form.Button4, BM_CLICK, 0, 0);
  ShowLegend();
  const UINT start = GetDpiForWindow(form.Window());
  const std::vector<Placed> placed = PlacesOf(form, legend);
  // Each other dpi in turn, and then back to the screen's own.
  for (const UINT dpi : MovesFrom(start)) {
    SCOPED_TRACE(testing::Message() << "moved to " << dpi << " dpi");
    MoveToMonitorOf(dpi);
    ExpectLaidOutAt(placed, dpi);
    // Nothing is cut off by the windows' edges.
    const SIZE client = ClientSize(form.Window());
    EXPECT_GE(client.cx, Scaled(609, dpi));
    EXPECT_GE(client.cy, Scaled(441, dpi));
    const SIZE legendClient = ClientSize(legend.Window());
    EXPECT_EQ(legendClient.cx, Scaled(242, dpi));
    EXPECT_EQ(legendClient.cy, Scaled(214, dpi));
    ExpectLegendAt(legend.Image1->Picture(), dpi);
    ExpectLegendShown(legend, dpi);
    SetFocus(form.Window());
    ExpectCaptionsGrownAndWhole(Captioned(), dpi);

    // The map fills its control at the new dpi.
    RedrawWindow(form.Image1->Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Picture map = ScreenOf(form.Image1->Window());
    const Pixels& drawn = form.Image1->Picture();
    ASSERT_NE(drawn.Data, nullptr);
    ASSERT_EQ(map.width, Scaled(417, dpi));
    ASSERT_EQ(map.height, Scaled(441, dpi));
    EXPECT_EQ(map.At(map.width - 1, map.height - 1), drawn.Data[417 * 441 - 1]);
    EXPECT_EQ(map.At(Scaled(7, dpi), Scaled(7, dpi)), drawn.Data[7 * 417 + 7]);
  }
}

}  // namespace
