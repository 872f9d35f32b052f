#pragma once

#include <windows.h>

#include <array>

// What the message loop needs to give the keyboard what users expect of the program's windows:
// the window that the shortcuts command, their accelerator table, and the windows whose buttons
// take Tab, Enter, Space and Esc as a dialog's do.
struct FormKeys {
  HWND ShortcutWindow;
  HACCEL Shortcuts;
  std::array<HWND, 2> DialogWindows;
};

// The shortcuts everywhere, Tab between the buttons, Enter and Space on the focused button, and
// Esc on a dialog window. True when `message` was handled.
bool HandleFormKeys(const FormKeys& keys, MSG& message);

// Runs the message loop until the program is told to end: its exit status.
int RunMessageLoop(const FormKeys& keys);
