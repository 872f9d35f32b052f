// What the tests of the Win32 windows share: a scripted open-file dialog, a main window that
// does not end the test, the message loop's work, the places and texts of windows, and what the
// screen shows of them.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "map/WideText.h"
#include "tests/ScriptedAnswers.h"
#include "win/MessageLoop.h"
#include "win/Unit1.h"
#include "win/Unit2.h"

// Rectangles compare and print in the global namespace, where RECT is.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

class ScriptedDialog final : public FileDialog, public ScriptedAnswers {
 public:
  std::optional<std::string> Execute(HWND, const std::string& folder) override {
    return Next(folder);
  }
};

class TestForm1 final : public TForm1 {
 public:
  using TForm1::TForm1;
  int terminated = 0;

 protected:
  void Terminate() override { ++terminated; }
};

// Handles what is waiting, as the message loop would.
inline void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}


// Handles what is waiting as the program's message loop does, with the forms' keys.
inline void PumpWithKeys(TForm1& form1, TForm2& form2) {
  const FormKeys keys{form1.Window(), form1.Shortcuts(), {form1.Window(), form2.Window()}};
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (HandleFormKeys(keys, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The moves of a window from the dpi `start` to each of the others in turn, and back.
inline std::vector<UINT> MovesFrom(UINT start) {
  std::vector<UINT> moves;
  for (const UINT dpi : {96u, 120u, 144u, 192u}) {
    if (dpi != start) moves.push_back(dpi);
  }
  moves.push_back(start);
  return moves;
}
inline RECT WindowRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

// Handles messages until `window`'s outer corner is `corner`, for at most ten seconds. As the
// window manager frames a window that Wine has just shown, Wine may tell another place for a
// moment.
inline void AwaitCorner(HWND window, POINT corner) {
  const ULONGLONG until = GetTickCount64() + 10000;
  for (;;) {
    Pump();
    const RECT outer = WindowRect(window);
    if ((outer.left == corner.x && outer.top == corner.y) || GetTickCount64() >= until) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// Tells `window`, laid out at `from` dpi, that it is now on a monitor of `to`, as Windows does
// when the user drags it there, through its own message handling: with the outer rectangle that
// Windows suggests, the size scaled and the corner on that monitor, which is not where the
// window was. Wine has one dpi for all its screens and sends none itself. The suggested rectangle.
inline RECT SendDpiChanged(HWND window, UINT from, UINT to) {
  const RECT outer = WindowRect(window);
  const POINT corner{outer.left + 40, outer.top + 30};
  const RECT suggested{
      corner.x, corner.y,
      corner.x + MulDiv(outer.right - outer.left, static_cast<int>(to), static_cast<int>(from)),
      corner.y + MulDiv(outer.bottom - outer.top, static_cast<int>(to), static_cast<int>(from))};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
  return suggested;
}

// Where `control` lies in its window's client area.
inline RECT PlaceOf(HWND control) {
  RECT rect = WindowRect(control);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

inline std::string TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf8Of(text);
}

// A drop of `paths` from a file manager, as the shell hands it to the window.
inline HDROP DropOf(const std::vector<std::wstring>& paths) {
  std::wstring names;
  for (const std::wstring& path : paths) names += path + L'\0';
  names += L'\0';
  const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
  files->pFiles = sizeof(DROPFILES);
  files->fWide = TRUE;
  std::memcpy(files + 1, names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// What the screen shows of `window`'s client area, as 0xFFRRGGBB pixels.
inline std::vector<std::uint32_t> ScreenOf(HWND window, int width, int height) {
  const HDC screen = GetDC(window);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    ADD_FAILURE() << "no bitmap of " << width << " x " << height << ": " << GetLastError();
    return {};
  }
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                    static_cast<const std::uint32_t*>(bits) + width * height);
  for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return pixels;
}
