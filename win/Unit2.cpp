#include "win/Unit2.h"

#include "map/WideText.h"
#include "ui/Texts.h"
#include "win/Legend.h"
#include "win/WinPlatform.h"

TForm2* Form2 = nullptr;

namespace {

// A title bar with no system menu, so no buttons on it, and a frame that cannot be resized.
constexpr DWORD LegendStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD LegendExStyle = 0;
constexpr POINT LegendCorner{248, 148};
constexpr SIZE LegendClient{242, 214};

// The outer rectangle, at `dpi`, of a legend whose frame starts at its corner.
RECT OuterRect(UINT dpi) {
  RECT rect{0, 0, Scaled(LegendClient.cx, dpi), Scaled(LegendClient.cy, dpi)};
  AdjustWindowRectExForDpi(&rect, LegendStyle, FALSE, LegendExStyle, dpi);
  const int x = Scaled(LegendCorner.x, dpi);
  const int y = Scaled(LegendCorner.y, dpi);
  return {x, y, x + rect.right - rect.left, y + rect.bottom - rect.top};
}

}  // namespace

TForm2::TForm2(HWND owner, UINT dpi) {
  Create(L"TForm2", L"Legenda", LegendStyle, LegendExStyle, OuterRect(FirstDpi(dpi)), owner);
  dpi = AtOwnDpi(window_, dpi, OuterRect);
  // The button lies over the picture, so it is made first: it stays above the picture and
  // takes the clicks there.
  Button1 = MakeControl(window_, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
  Image1 = std::make_unique<TImage>(window_, 1);
  SetWindowTextW(Image1->Window(), WideOf(LegendPictureDescription).c_str());
  Image1->Accessible.SetName(LegendPictureName);
  Image1->Accessible.SetDescription(Image1->Window(), LegendPictureDescription);
  Layout(dpi);
}

TForm2::~TForm2() {
  Image1.reset();
  if (window_ != nullptr) DestroyWindow(window_);
  if (font_ != nullptr) DeleteObject(font_);
}

void TForm2::Layout(UINT dpi) {
  const HFONT font = MakeFormFont(dpi);
  // The control is larger than the window, which cuts off its edges.
  const RECT image = Scaled(RECT{0, 0, 257, 225}, dpi);
  SetWindowPos(Image1->Window(), nullptr, 0, 0, image.right, image.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT ok = Scaled(RECT{88, 184, 88 + 75, 184 + 25}, dpi);
  SetWindowPos(Button1, nullptr, ok.left, ok.top, ok.right - ok.left, ok.bottom - ok.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(Button1, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
  Image1->SetDpi(dpi);
  // A picture once shown is made again for the new dpi; until then none is read.
  if (!picture_.empty()) ShowPicture(dpi);
}

void TForm2::ShowPicture(UINT dpi) {
  if (!picture_.empty() && Image1->Picture().Dpi == dpi) return;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> picture = LegendPictureAt(dpi, width, height);
  if (picture.empty()) return;
  picture_ = std::move(picture);
  Image1->SetPicture({picture_.data(), width, height, dpi});
}

void TForm2::Button1Click(HWND) { ShowWindow(window_, SW_HIDE); }

void TForm2::ShowLegend() {
  if (IsIconic(window_)) {
    ShowWindow(window_, SW_RESTORE);
  } else if (!IsWindowVisible(window_)) {
    PlaceOnScreen(window_);  // where the user left it, as far as it is on the screen
    ShowWindow(window_, SW_SHOW);
  }
}

LRESULT TForm2::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (focus_.Handle(window_, message, wParam)) return 0;
  switch (message) {
    case WM_SHOWWINDOW:
      // The picture is read when the window is first shown, so that starting the program need not.
      if (wParam && picture_.empty()) ShowPicture(Image1->Dpi());
      break;
    case WM_COMMAND:
      // "OK", Enter and Esc all put the legend away.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) Button1Click(Button1);
      return 0;
    case WM_CLOSE:
      // A close from outside, such as Alt+F4, hides the window as "OK" does.
      Button1Click(Button1);
      return 0;
    case WM_DPICHANGED: {
      const UINT dpi = HIWORD(wParam);
      Layout(dpi);
      MoveToSuggested(window_, *reinterpret_cast<const RECT*>(lParam), dpi,
                      {Scaled(LegendClient.cx, dpi), Scaled(LegendClient.cy, dpi)}, true);
      return 0;
    }
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}
