#include <windows.h>
#include <commctrl.h>

#include "win/Application.h"
#include "win/MessageLoop.h"
#include "win/Unit1.h"
#include "win/Unit2.h"
#include "win/WinPlatform.h"

// The program reads no command line.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Before anything loads a DLL: Windows' own DLLs, too, load others by name, and would look
  // for them in the program's folder first, where any download may have put a file of that
  // name. Windows 10, the oldest the program runs on, has the call.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  SystemOpenDialog openDialog;
  const std::string title = ProgramTitle();
  TApplication application(title);
  SystemMessageBoxes boxes(title);
  TForm1 form1(openDialog, boxes, application.Window());
  Form1 = &form1;
  // The main window is shown and painted before the taskbar button and the hidden legend are
  // made, which is before the first message is handled: no click can reach them sooner.
  ShowWindow(form1.Window(), SW_SHOWNORMAL);
  UpdateWindow(form1.Window());
  application.SetMainForm(form1.Window());
  TForm2 form2(form1.Window());
  Form2 = &form2;

  const int status =
      RunMessageLoop({form1.Window(), form1.Shortcuts(), {form1.Window(), form2.Window()}});
  Form2 = nullptr;
  Form1 = nullptr;
  return status;
}
