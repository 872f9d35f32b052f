#include "win/MessageLoop.h"

#include <algorithm>

namespace {

bool IsButton(HWND window) {
  wchar_t name[16];
  return window != nullptr && GetClassNameW(window, name, 16) > 0 &&
         lstrcmpiW(name, L"Button") == 0;
}

}  // namespace

bool HandleFormKeys(const FormKeys& keys, MSG& message) {
  if (TranslateAcceleratorW(keys.ShortcutWindow, keys.Shortcuts, &message)) return true;
  const auto& windows = keys.DialogWindows;
  // Enter presses the focused button, as Space does.
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && IsButton(message.hwnd) &&
      std::find(windows.begin(), windows.end(), GetParent(message.hwnd)) != windows.end()) {
    SendMessageW(message.hwnd, BM_CLICK, 0, 0);
    return true;
  }
  return std::any_of(windows.begin(), windows.end(),
                     [&](HWND window) { return IsDialogMessageW(window, &message) != 0; });
}

int RunMessageLoop(const FormKeys& keys) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (HandleFormKeys(keys, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
