#pragma once

#include <windows.h>

class TForm1;
class TForm2;

// Gives the keyboard what users expect of both windows: the shortcuts everywhere, Tab between
// the buttons, Enter and Space on the focused button, and Esc on the legend. True when `message`
// was handled.
bool HandleFormKeys(TForm1& form1, TForm2& form2, MSG& message);

// Runs the message loop until the program is told to end: its exit status.
int RunMessageLoop(TForm1& form1, TForm2& form2);
