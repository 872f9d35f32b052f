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
  // Places and sizes at 96 dpi, scaled to the screen's as the main window's are.
  const int dpi = static_cast<int>(GetDpiForSystem());
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  const HWND window =
      CreateWindowExW(0, L"StartAnchor", L"Dromíček", WS_OVERLAPPEDWINDOW, scaled(203), scaled(152),
                      scaled(625), scaled(477), nullptr, nullptr, instance, nullptr);
  CreateWindowExW(0, L"BUTTON", L"Konec", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, scaled(480),
                  scaled(216), scaled(75), scaled(25), window, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
