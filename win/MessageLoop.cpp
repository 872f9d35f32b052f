#include "win/MessageLoop.h"

#include "win/Unit1.h"
#include "win/Unit2.h"

namespace {

bool IsButton(HWND window) {
  wchar_t name[16];
  return window != nullptr && GetClassNameW(window, name, 16) > 0 &&
         lstrcmpiW(name, L"Button") == 0;
}

}  // namespace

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

bool HandleFormKeys(TForm1& form1, TForm2& form2, MSG& message) {
  if (TranslateAcceleratorW(form1.Window(), form1.Shortcuts(), &message)) return true;
  // Enter presses the focused button, as Space does.
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && IsButton(message.hwnd) &&
      (GetParent(message.hwnd) == form1.Window() || GetParent(message.hwnd) == form2.Window())) {
    SendMessageW(message.hwnd, BM_CLICK, 0, 0);
    return true;
  }
  return IsDialogMessageW(form1.Window(), &message) || IsDialogMessageW(form2.Window(), &message);
}

int RunMessageLoop(TForm1& form1, TForm2& form2) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (HandleFormKeys(form1, form2, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
