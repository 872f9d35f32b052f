#pragma once

#include <windows.h>

#include <string>

#include "win/BaseWindow.h"

// The application object's window, as the VCL's application has one: captioned with the
// application's title and owner of the main window, it carries the program's one taskbar button
// and Alt+Tab entry. It has no size, so it is never seen: activating it activates the main window,
// or the window that the main window last had active, and the main window is minimised through
// it, hidden with the legend until the taskbar button restores them.
class TApplication : public BaseWindow<TApplication> {
 public:
  explicit TApplication(const std::string& title);

  // Makes `main` the window that the application stands for, and shows the taskbar button.
  void SetMainForm(HWND main);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Minimize();
  void Restore();
  void ActivateMainForm();

  HWND main_ = nullptr;
  bool minimized_ = false;
};
