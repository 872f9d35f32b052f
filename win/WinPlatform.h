#pragma once

// The Windows adapters under the windows: the open-file dialog, the boxes, the font and the
// scaling to the screen's dots per inch.
#include <windows.h>

#include <optional>
#include <string>

// The open-file dialog.
class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // Shows the dialog modally over `owner`, opening in `folder` (UTF-8), or in the working
  // folder when that is empty: the chosen file's full path in UTF-8, or nothing when cancelled.
  virtual std::optional<std::string> Execute(HWND owner, const std::string& folder) = 0;
};

// The modal boxes that tell the user something, captioned with the application's title.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // No icon and an OK button.
  virtual void ShowMessage(HWND owner, const std::string& text) = 0;
  // The error icon and an OK button.
  virtual void ShowError(HWND owner, const std::string& text) = 0;
};

// The system's open-file dialog, offering text files first and then every file.
class SystemOpenDialog final : public FileDialog {
 public:
  std::optional<std::string> Execute(HWND owner, const std::string& folder) override;
};

class SystemMessageBoxes final : public MessageBoxes {
 public:
  explicit SystemMessageBoxes(std::string title) : title_(std::move(title)) {}
  void ShowMessage(HWND owner, const std::string& text) override;
  void ShowError(HWND owner, const std::string& text) override;

 private:
  std::string title_;
};

// The application's title, from the program file's own name.
std::string ProgramTitle();

// `pixels` at 96 dots per inch, at `dpi`.
inline int Scaled(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), 96); }
inline RECT Scaled(RECT rect, UINT dpi) {
  return {Scaled(rect.left, dpi), Scaled(rect.top, dpi), Scaled(rect.right, dpi),
          Scaled(rect.bottom, dpi)};
}

// The dots per inch of `window`, or of the system before there is a window.
UINT DpiOf(HWND window);

// For a window made at the dpi of the monitor it opens on. Windows gives a window that dpi as it
// makes it and tells it of none then, and it need not be the system's: after the display's
// scaling was changed without signing out, or on a monitor whose scaling is not the primary's.
// Asking the monitor takes shcore.dll, whose loading would slow the start, so the window is made
// at the system's dpi and, where Windows gave it another, given the frame of that one before
// its controls are made.
constexpr UINT MonitorDpi = 0;

// The dpi that Windows gave `window` as it made it, which AtOwnDpi goes by. Under Wine, which has
// one dpi for all its screens, that is always the system's; the tests put here the dpi that a
// window made on a monitor of another scaling is given, or one made after the scaling was
// changed without signing out.
inline UINT (*DpiGivenTo)(HWND window) = DpiOf;

// The dpi a window asked to be made at `dpi` is given its first outer rectangle at: `dpi`, or the
// system's for MonitorDpi.
inline UINT FirstDpi(UINT dpi) { return dpi != MonitorDpi ? dpi : DpiOf(nullptr); }

// The dpi `window`, made with the outer rectangle of `madeAt`, is to be laid out at: `madeAt`,
// or, for MonitorDpi, the window's own, with the outer rectangle `outerAt` gives for it.
template <typename OuterAt>
UINT AtOwnDpi(HWND window, UINT madeAt, OuterAt outerAt) {
  if (madeAt != MonitorDpi) return madeAt;
  const UINT dpi = DpiGivenTo(window);
  if (dpi != DpiOf(nullptr)) {
    const RECT outer = outerAt(dpi);
    SetWindowPos(window, nullptr, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return dpi;
}

// `outer`, a window's outer rectangle, moved by the least amount that puts all of it on the
// work area of the monitor it lies most on, or is nearest to.
RECT OnScreen(RECT outer);

// Moves `window`, which is about to be shown, so that all of it is on the screen.
void PlaceOnScreen(HWND window);

// Gives `window` the outer rectangle that Windows suggests with WM_DPICHANGED for `dpi`: its
// corner, and a size that makes the client area `client`, or, unless `fixedSize`, at least that
// and at least the suggested size. Windows' frames grow with the dpi as the rest does; under
// Wine, whose X window manager draws the frames, they keep their size.
void MoveToSuggested(HWND window, const RECT& suggested, UINT dpi, SIZE client, bool fixedSize);

// Whether a face of exactly the name `face` is installed, not only one that stands in for it.
bool HasFace(const wchar_t* face);

// The face of both windows and all their controls at `dpi`. At 96 dpi it is "MS Sans Serif", a
// bitmap face drawn there as designed; a bitmap face cannot grow with the screen, so at every
// other dpi it is a scalable face of the same metrics: "Microsoft Sans Serif", which every
// Windows has, or Tahoma where it is missing, as under Wine.
const wchar_t* FormFace(UINT dpi);

// The height of the form's font at `dpi`, as CreateFont takes it: 8 points of "MS Sans Serif" at
// 96 dpi. Its letters are larger for their size than a scalable face's, so the scalable face is
// asked for at 12 / 11 of that, where its letters are as tall as the bitmap face's are.
int FormFontHeight(UINT dpi);

// The form's font at `dpi`, with Czech letters.
HFONT MakeFormFont(UINT dpi);

// The face of the legend's captions: Arial, or Liberation Sans, made to Arial's metrics, where
// Arial is missing.
const wchar_t* LegendFace();

// A visible child control of the class `className` at `at`, in its parent's client pixels; with
// none, its window's layout places it later.
HWND MakeControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int id,
                 RECT at = {});
