// Start-up on Windows: the time from starting a program to its main window being painted,
// against a minimal Win32 window with the same title, place and size and one captioned button,
// started the same way in the same run. The starts alternate, so that both see the same machine.
//
//   start_bench DROMICEK.EXE START_ANCHOR.EXE [STARTS]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A point of the main window's client area that no control covers and both programs paint with
// the button face: below the "Akce" group box. In pixels at 96 dpi; both windows scale with the
// screen.
constexpr POINT EmptyPoint{600, 430};

// Starts `program` and waits until its top-level window of class `windowClass` shows the button
// face at the empty point: the milliseconds that took. Then ends it: a Wine process that is
// closed takes two seconds more to go, whatever it is.
double TimeToPaint(const std::wstring& program, const wchar_t* windowClass) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + program + L"\"";
  const Clock::time_point start = Clock::now();
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    std::fprintf(stderr, "start_bench: cannot start %ls\n", program.c_str());
    std::exit(1);
  }
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const HDC screen = GetDC(nullptr);
  double elapsed = -1;
  HWND window = nullptr;
  while (Clock::now() - start < std::chrono::seconds(20)) {
    if (window == nullptr) window = FindWindowW(windowClass, nullptr);
    if (window != nullptr && IsWindowVisible(window)) {
      const UINT dpi = GetDpiForSystem();
      POINT at{MulDiv(EmptyPoint.x, static_cast<int>(dpi), 96),
               MulDiv(EmptyPoint.y, static_cast<int>(dpi), 96)};
      ClientToScreen(window, &at);
      if (GetPixel(screen, at.x, at.y) == face) {
        elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        break;
      }
    }
    Sleep(0);
  }
  ReleaseDC(nullptr, screen);
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (elapsed < 0) {
    std::fprintf(stderr, "start_bench: %ls never painted its window\n", program.c_str());
    std::exit(1);
  }
  return elapsed;
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: start_bench DROMICEK.EXE START_ANCHOR.EXE [STARTS]\n");
    return 2;
  }
  // The windows' own pixels, as both programs see them, not ones Windows scales for a program
  // unaware of the screen's dpi.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const int starts = argc > 3 ? std::max(1, _wtoi(argv[3])) : 61;
  // The first starts fill the file caches and warm Wine up; they are not counted.
  for (int i = 0; i < 3; ++i) TimeToPaint(argv[1], L"TForm1"), TimeToPaint(argv[2], L"StartAnchor");
  std::vector<double> program;
  std::vector<double> anchor;
  for (int i = 0; i < starts; ++i) {
    program.push_back(TimeToPaint(argv[1], L"TForm1"));
    anchor.push_back(TimeToPaint(argv[2], L"StartAnchor"));
  }
  const double ratio = Median(program) / Median(anchor);
  std::printf("start-up to the main window painted at %u dpi, median of %d starts:\n",
              GetDpiForSystem(), starts);
  std::printf("  dromicek.exe      %7.1f ms\n", Median(program));
  std::printf("  minimal window    %7.1f ms\n", Median(anchor));
  std::printf("  ratio             %7.2f (goal: at most 1.1)\n", ratio);
  return 0;
}
