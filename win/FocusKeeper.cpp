#include "win/FocusKeeper.h"

bool FocusKeeper::Handle(HWND window, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus)) focused_ = focus;
        return true;
      }
      if (HIWORD(wParam) != 0) return false;  // a minimised window keeps the focus itself
      Restore(window);
      return true;
    case WM_SETFOCUS:
      if (IsIconic(window)) return false;
      Restore(window);
      return true;
  }
  return false;
}

void FocusKeeper::Restore(HWND window) const {
  HWND control = focused_;
  if (control == nullptr || !IsChild(window, control) || !IsWindowEnabled(control) ||
      !IsWindowVisible(control)) {
    control = GetNextDlgTabItem(window, nullptr, FALSE);
  }
  if (control != nullptr) SetFocus(control);
}
