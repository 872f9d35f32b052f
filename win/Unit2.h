#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "win/BaseWindow.h"
#include "win/FocusKeeper.h"
#include "win/TImage.h"
#include "win/WinPlatform.h"

// The legend window: a fixed picture that explains the map's colours. It is owned by the main
// window, so it has no taskbar button of its own, stays above the main window, and is hidden
// while the main window is minimised.
class TForm2 : public BaseWindow<TForm2> {
 public:
  // The window is made at `dpi`, frame and controls alike.
  explicit TForm2(HWND owner, UINT dpi = MonitorDpi);
  ~TForm2() override;

  std::unique_ptr<TImage> Image1;
  HWND Button1;

  void Button1Click(HWND Sender);  // "OK": hide the window

  // Shows the window where the user last left it, or brings it back from a minimised state.
  // A window already shown is neither raised nor activated.
  void ShowLegend();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout(UINT dpi);
  // Shows the legend picture for `dpi`, unless it is shown already.
  void ShowPicture(UINT dpi);

  HFONT font_ = nullptr;
  FocusKeeper focus_;                   // "OK" has it when the window opens
  std::vector<std::uint32_t> picture_;  // made when the window is first shown
};

extern TForm2* Form2;
