// Prints what a user reads on the screen, for the installer's tests: each visible top-level
// window of another process whose title begins with one of the arguments (all of them when there
// are none), as a line "window TITLE", then each visible control in it, as "CLASS TEXT", the two
// separated by a tab. A disabled control is marked "CLASS (disabled)"; a picture has no text.
//
//   window_texts [TITLE-START...]
#include <windows.h>

#include <string>
#include <vector>

namespace {

void Print(const std::wstring& line) {
  const std::wstring ended = line + L"\n";
  std::string text(WideCharToMultiByte(CP_UTF8, 0, ended.c_str(), -1, nullptr, 0, nullptr, nullptr),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, ended.c_str(), -1, text.data(), static_cast<int>(text.size()),
                      nullptr, nullptr);
  text.pop_back();  // the terminating zero
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

// The text of another process's window, which WM_GETTEXT copies across for the standard controls.
std::wstring TextOf(HWND window) {
  std::wstring text(1024, L'\0');
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, 2000, &length)) {
    return {};
  }
  text.resize(length);
  // A line break in a label stays on its line of output.
  for (wchar_t& c : text) {
    if (c == L'\r' || c == L'\n' || c == L'\t') c = L' ';
  }
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return name;
}

struct Search {
  std::vector<std::wstring> starts;
  std::vector<HWND> found;
};

BOOL CALLBACK Control(HWND control, LPARAM) {
  if (!IsWindowVisible(control)) return TRUE;
  std::wstring line = ClassOf(control);
  if (!IsWindowEnabled(control)) line += L" (disabled)";
  // A picture's text names its resource, which no user reads.
  const auto type = GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK;
  const bool picture = line.rfind(L"Static", 0) == 0 && (type == SS_ICON || type == SS_BITMAP);
  Print(line + L"\t" + (picture ? std::wstring() : TextOf(control)));
  return TRUE;
}

BOOL CALLBACK TopLevel(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  const std::wstring title = TextOf(window);
  bool wanted = search.starts.empty();
  for (const std::wstring& start : search.starts) wanted = wanted || title.rfind(start, 0) == 0;
  if (wanted) search.found.push_back(window);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  Search search;
  for (int i = 1; i < argc; ++i) search.starts.emplace_back(argv[i]);
  EnumWindows(TopLevel, reinterpret_cast<LPARAM>(&search));
  for (const HWND window : search.found) {
    Print(L"window\t" + TextOf(window));
    EnumChildWindows(window, Control, 0);
  }
  return 0;
}
