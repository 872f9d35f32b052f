#pragma once

// One C++ object per window: the window procedure finds the object through GWLP_USERDATA and
// passes each message to its HandleMessage.
#include <windows.h>

template <typename Derived>
class BaseWindow {
 public:
  BaseWindow() = default;
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;
  virtual ~BaseWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
  }

  HWND Window() const { return window_; }

 protected:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Derived* self = nullptr;
    if (message == WM_NCCREATE) {
      self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      self->window_ = window;
    } else {
      self = reinterpret_cast<Derived*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      self->window_ = nullptr;
    }
    return static_cast<BaseWindow*>(self)->HandleMessage(message, wParam, lParam);
  }

  // Registers the class `name` once for the process and creates the window of it.
  HWND Create(const wchar_t* name, const wchar_t* caption, DWORD style, DWORD exStyle, RECT outer,
              HWND owner = nullptr) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!GetClassInfoExW(instance, name, &windowClass)) {
      windowClass.lpfnWndProc = WindowProc;
      windowClass.hInstance = instance;
      windowClass.lpszClassName = name;
      windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      // Both sizes are loaded once for every class. Without a small icon of its own, each class
      // would make one again from the icon file.
      windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
      windowClass.hIconSm = static_cast<HICON>(
          LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                     GetSystemMetrics(SM_CYSMICON), LR_SHARED));
      RegisterClassExW(&windowClass);
    }
    return CreateWindowExW(exStyle, name, caption, style, outer.left, outer.top,
                           outer.right - outer.left, outer.bottom - outer.top, owner, nullptr,
                           instance, this);
  }

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  HWND window_ = nullptr;
};
