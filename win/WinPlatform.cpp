#include "win/WinPlatform.h"

#include <commdlg.h>

#include <algorithm>
#include <array>

#include "map/WideText.h"
#include "ui/Placement.h"
#include "ui/Texts.h"

std::optional<std::string> SystemOpenDialog::Execute(HWND owner, const std::string& folder) {
  // Each filter is a name and a pattern, and the list ends with an empty pair.
  static constexpr wchar_t filters[] = L"Textové soubory(*.txt)\0*.txt\0Všechny soubory\0*.*\0";
  std::array<wchar_t, 32768> file{};  // the longest path Windows has
  const std::wstring initial = WideOf(folder);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = initial.empty() ? nullptr : initial.c_str();
  dialog.Flags =
      OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return Utf8Of(file.data());
}

void SystemMessageBoxes::ShowMessage(HWND owner, const std::string& text) {
  MessageBoxW(owner, WideOf(text).c_str(), WideOf(title_).c_str(), MB_OK);
}

void SystemMessageBoxes::ShowError(HWND owner, const std::string& text) {
  MessageBoxW(owner, WideOf(text).c_str(), WideOf(title_).c_str(), MB_OK | MB_ICONERROR);
}

std::string ProgramTitle() {
  std::array<wchar_t, 32768> path{};
  const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return ApplicationTitle(Utf8Of(std::wstring_view(path.data(), size)));
}

UINT DpiOf(HWND window) { return window != nullptr ? GetDpiForWindow(window) : GetDpiForSystem(); }

RECT OnScreen(RECT outer) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor)) return outer;
  const RECT& area = monitor.rcWork;
  const ScreenRect placed =
      PlacedWithin({outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top},
                   {area.left, area.top, area.right - area.left, area.bottom - area.top});
  return {placed.x, placed.y, placed.x + placed.width, placed.y + placed.height};
}

void PlaceOnScreen(HWND window) {
  RECT outer{};
  if (IsIconic(window) || IsZoomed(window) || !GetWindowRect(window, &outer)) return;
  const RECT placed = OnScreen(outer);
  if (placed.left != outer.left || placed.top != outer.top) {
    SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

namespace {

// The frame's size around any client area at `dpi`, by Windows' metrics.
SIZE FrameAt(HWND window, UINT dpi) {
  RECT frame{};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

void MoveToSuggested(HWND window, const RECT& suggested, UINT dpi, SIZE client, bool fixedSize) {
  LONG width = suggested.right - suggested.left;
  LONG height = suggested.bottom - suggested.top;
  RECT outer{};
  RECT inner{};
  if (!IsZoomed(window) && !IsIconic(window) && GetWindowRect(window, &outer) &&
      GetClientRect(window, &inner)) {
    // One move, with the size worked out first: a second would be seen after the first. Windows
    // has given the window the new dpi by now, and its frame grows with it; a window that still
    // has another, as under Wine, which has one dpi for all its screens, keeps its frame.
    SIZE frame{outer.right - outer.left - inner.right, outer.bottom - outer.top - inner.bottom};
    if (GetDpiForWindow(window) == dpi) frame = FrameAt(window, dpi);
    const LONG neededWidth = client.cx + frame.cx;
    const LONG neededHeight = client.cy + frame.cy;
    width = fixedSize ? neededWidth : std::max(width, neededWidth);
    height = fixedSize ? neededHeight : std::max(height, neededHeight);
  }
  SetWindowPos(window, nullptr, suggested.left, suggested.top, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

struct FaceSearch {
  const wchar_t* face;
  bool found;
};

int CALLBACK FaceListed(const LOGFONTW* listed, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto* search = reinterpret_cast<FaceSearch*>(data);
  search->found = lstrcmpiW(listed->lfFaceName, search->face) == 0;
  return search->found ? 0 : 1;
}

}  // namespace

bool HasFace(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
  // The families listed for a name may be ones that stand in for it; only the face's own name
  // counts.
  FaceSearch search{face, false};
  const HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, FaceListed, reinterpret_cast<LPARAM>(&search), 0);
  ReleaseDC(nullptr, screen);
  return search.found;
}

const wchar_t* FormFace(UINT dpi) {
  if (dpi == 96) return L"MS Sans Serif";
  static const wchar_t* const scalable =
      HasFace(L"Microsoft Sans Serif") ? L"Microsoft Sans Serif" : L"Tahoma";
  return scalable;
}

int FormFontHeight(UINT dpi) { return dpi == 96 ? -11 : -Scaled(12, dpi); }

HFONT MakeFormFont(UINT dpi) {
  // Every text of the program is Czech, so the face is asked for with the Central European
  // letters, as a Czech system's default would give them, whatever the system's language.
  return CreateFontW(FormFontHeight(dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, FormFace(dpi));
}

const wchar_t* LegendFace() {
  static const wchar_t* const face = HasFace(L"Arial") ? L"Arial" : L"Liberation Sans";
  return face;
}

HWND MakeControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int id,
                 RECT at) {
  return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                         at.left, at.top, at.right - at.left, at.bottom - at.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}
