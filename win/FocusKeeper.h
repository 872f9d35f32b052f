#pragma once

#include <windows.h>

// Keeps a window's keyboard focus as Windows' dialog windows do: the control that has it when the
// window is deactivated, by a dialog, a box, the other window or Alt+Tab, gets it back when the
// window is activated again, and a window given the focus passes it on to that control. Where
// there is none, or it can no longer take the focus, the first control that Tab reaches takes it.
class FocusKeeper {
 public:
  // Handles WM_ACTIVATE and WM_SETFOCUS of `window` in full: true when `message` was one of them.
  bool Handle(HWND window, UINT message, WPARAM wParam);

 private:
  void Restore(HWND window) const;

  HWND focused_ = nullptr;
};
