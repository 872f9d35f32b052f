#pragma once

#include <windows.h>

class TForm1;
class TForm2;

// Keeps a window's keyboard focus as Windows' dialog windows do: the control that has it when the
// window is deactivated, by a dialog, a box, the other window or Alt+Tab, gets it back when the
// window is activated again, and a window given the focus passes it on to that control. Where
// there is none, or it can no longer take the focus, the first control that Tab reaches takes it.
class FocusKeeper {
 public:
  // Handles WM_ACTIVATE and WM_SETFOCUS of `window` in full: true when `message` was one of them.
  bool Handle(HWND window, UINT message, WPARAM wParam);

 private:
  void Restore(HWND window) const;

  HWND focused_ = nullptr;
};

// Gives the keyboard what users expect of both windows: the shortcuts everywhere, Tab between
// the buttons, Enter and Space on the focused button, and Esc on the legend. True when `message`
// was handled.
bool HandleFormKeys(TForm1& form1, TForm2& form2, MSG& message);

// Runs the message loop until the program is told to end: its exit status.
int RunMessageLoop(TForm1& form1, TForm2& form2);
