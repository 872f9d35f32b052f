#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "win/Accessibility.h"
#include "win/BaseWindow.h"

// 32-bit pixels, 0xFFRRGGBB, a row of `Width` after another.
struct Pixels {
  const std::uint32_t* Data = nullptr;
  int Width = 0;
  int Height = 0;
  UINT Dpi = 96;  // the dots per inch the picture is drawn for
};

// An image control: shows its picture from its top-left corner, each pixel enlarged from the
// picture's dots per inch to the control's as a solid block, or nothing while it has none.
class TImage final : public BaseWindow<TImage> {
 public:
  TImage(HWND parent, int id, RECT at = {});
  // The window goes before the members its messages read.
  ~TImage() override;
  // Shows `picture`, whose pixels must stay valid until the next call.
  void SetPicture(Pixels picture);
  const Pixels& Picture() const { return picture_; }
  // The dots per inch the control is laid out at: the window's, or what WM_DPICHANGED told it.
  UINT Dpi() const { return dpi_; }
  void SetDpi(UINT dpi);
  // Told of each move of the pointer over the control, in pixels of the picture at 96 dpi.
  std::function<void(int x, int y)> OnMouseMove;
  // What a screen reader hears of the picture: a graphic, with its name and description.
  AccessibleText Accessible{true};

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  Pixels picture_;
  UINT dpi_ = 96;
};

// The legend picture, read from the program's resources: 245 x 215 pixels.
std::vector<std::uint32_t> LegendPicture(int& width, int& height);
