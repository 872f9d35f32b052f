#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "win/BaseWindow.h"

// 32-bit pixels, 0xFFRRGGBB, a row of `Width` after another.
struct Pixels {
  const std::uint32_t* Data = nullptr;
  int Width = 0;
  int Height = 0;
};

// An image control: shows its picture from its top-left corner, each pixel enlarged to the
// window's dots per inch as a solid block, or nothing while it has none.
class TImage final : public BaseWindow<TImage> {
 public:
  TImage(HWND parent, int id);
  // Shows `picture`, whose pixels must stay valid until the next call.
  void SetPicture(Pixels picture);
  const Pixels& Picture() const { return picture_; }
  // Told of each move of the pointer over the control, in pixels of the picture at 96 dpi.
  std::function<void(int x, int y)> OnMouseMove;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  Pixels picture_;
};

// The legend picture, read from the program's resources: 245 x 215 pixels.
std::vector<std::uint32_t> LegendPicture(int& width, int& height);
