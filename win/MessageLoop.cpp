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
