// The anchor of the Windows start-up benchmark: the least a Win32 program pays to show a window
// like the main window, with the same title, place and size and one captioned button.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"StartAnchor";
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  RegisterClassExW(&windowClass);
  const HWND window = CreateWindowExW(0, L"StartAnchor", L"Dromíček", WS_OVERLAPPEDWINDOW, 203, 152,
                                      625, 477, nullptr, nullptr, instance, nullptr);
  CreateWindowExW(0, L"BUTTON", L"Konec", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 480, 216, 75, 25,
                  window, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
