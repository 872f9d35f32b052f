#include "win/Application.h"

#include "map/WideText.h"

namespace {

// Sent to itself once it has the focus, to pass it on after the activation is over.
constexpr UINT ActivateMain = WM_APP + 1;

}  // namespace

TApplication::TApplication(const std::string& title) {
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  Create(L"TApplication", WideOf(title).c_str(),
         WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0,
         RECT{x, y, x, y});
}

void TApplication::SetMainForm(HWND main) {
  main_ = main;
  ShowWindow(window_, SW_SHOWNA);
}

void TApplication::Minimize() {
  if (minimized_ || main_ == nullptr) return;
  minimized_ = true;
  ShowOwnedPopups(main_, FALSE);
  ShowWindow(main_, SW_HIDE);
  ShowWindow(window_, SW_MINIMIZE);
}

void TApplication::Restore() {
  if (!minimized_) return;
  minimized_ = false;
  ShowWindow(main_, SW_SHOW);
  ShowOwnedPopups(main_, TRUE);
  ActivateMainForm();
}

// The main window, or the legend or box that it last had active, if that is still there.
void TApplication::ActivateMainForm() {
  if (main_ == nullptr || !IsWindowVisible(main_) || IsIconic(window_)) return;
  HWND last = GetLastActivePopup(main_);
  if (!IsWindowVisible(last) || !IsWindowEnabled(last)) last = main_;
  SetActiveWindow(last);
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      // The taskbar button or Alt+Tab activated this window: the main window takes over, once the
      // activation is done.
      PostMessageW(window_, ActivateMain, 0, 0);
      return 0;
    case ActivateMain:
      if (GetActiveWindow() == window_) ActivateMainForm();
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          Minimize();
          return 0;
        case SC_CLOSE:
          // "Close window" on the taskbar button closes the main window, which ends the program.
          if (main_ != nullptr) PostMessageW(main_, WM_CLOSE, 0, 0);
          return 0;
      }
      break;
    case WM_SIZE:
      // Restored by the taskbar button, or by the window manager under Wine.
      if (wParam == SIZE_RESTORED) Restore();
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}
