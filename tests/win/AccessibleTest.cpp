// What a screen reader hears of each control, asked as a screen reader asks: through
// AccessibleObjectFromWindow, in process and from another process, the real program's.
//
//   accessible_tests DROMICEK.EXE [GoogleTest's options]
#include <windows.h>
#include <dlgs.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "map/WideText.h"
#include "tests/TempFiles.h"
#include "tests/win/WindowTests.h"
#include "ui/Texts.h"
#include "win/Application.h"
#include "win/MessageLoop.h"
#include "win/Unit1.h"
#include "win/Unit2.h"

namespace {

std::wstring program;  // the real dromicek.exe, from the command line

struct Heard {
  std::string name;
  std::string description;
  std::string value;
  std::optional<LONG> role;  // none: not asked, as Wine has no role for buttons and group boxes
  bool unavailable = false;
  bool focused = false;
};

std::string TextOf(BSTR text) {
  std::string utf8 = text != nullptr ? Utf8Of({text, SysStringLen(text)}) : std::string();
  SysFreeString(text);
  return utf8;
}

// What a screen reader hears of `control`'s client area, which may be another process's.
Heard HeardOf(HWND control) {
  IAccessible* object = nullptr;
  const HRESULT got =
      AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                 reinterpret_cast<void**>(&object));
  if (FAILED(got) || object == nullptr) {
    ADD_FAILURE() << "no accessible object: 0x" << std::hex << got;
    return {};
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  Heard heard;
  BSTR text = nullptr;
  if (SUCCEEDED(object->get_accName(self, &text))) heard.name = TextOf(text);
  text = nullptr;
  if (SUCCEEDED(object->get_accDescription(self, &text))) heard.description = TextOf(text);
  text = nullptr;
  if (SUCCEEDED(object->get_accValue(self, &text))) heard.value = TextOf(text);
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) heard.role = role.lVal;
  VARIANT state;
  VariantInit(&state);
  if (SUCCEEDED(object->get_accState(self, &state)) && state.vt == VT_I4) {
    heard.unavailable = (state.lVal & STATE_SYSTEM_UNAVAILABLE) != 0;
    heard.focused = (state.lVal & STATE_SYSTEM_FOCUSED) != 0;
  }
  object->Release();
  return heard;
}

struct Control {
  HWND window;
  Heard expected;
};

// `focus`: whether the focus is asked about too.
void ExpectHeard(const std::vector<Control>& controls, bool focus = true) {
  for (const auto& [window, expected] : controls) {
    SCOPED_TRACE(expected.name);
    const Heard heard = HeardOf(window);
    EXPECT_EQ(heard.name, expected.name);
    EXPECT_EQ(heard.description, expected.description);
    EXPECT_EQ(heard.value, expected.value);
    if (expected.role) {
      EXPECT_EQ(heard.role, expected.role);
    }
    EXPECT_EQ(heard.unavailable, expected.unavailable);
    if (focus) {
      EXPECT_EQ(heard.focused, expected.focused);
    }
  }
}

class AccessibleTest : public testing::Test {
 protected:
  AccessibleTest() {
    Form2 = &legend;
    app.SetMainForm(form.Window());
    ShowWindow(form.Window(), SW_SHOWNORMAL);
    UpdateWindow(form.Window());
    AwaitFocus(form.Button1);
  }
  ~AccessibleTest() override { Form2 = nullptr; }

  // Handles messages until `control` has the focus, for at most ten seconds: the window manager
  // activates the window when it gets to it.
  void AwaitFocus(HWND control) {
    const ULONGLONG until = GetTickCount64() + 10000;
    while (GetFocus() != control && GetTickCount64() < until) {
      PumpWithKeys(form, legend);
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    ASSERT_EQ(GetFocus(), control);
  }

  void Press(UINT key) {
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(GetFocus(), WM_KEYUP, key, 1 | (scan << 16) | (1u << 30) | (1u << 31));
    PumpWithKeys(form, legend);
  }

  TempFiles files;
  ScriptedDialog dialog;
  TApplication app{"dromicek"};
  class : public MessageBoxes {
    void ShowMessage(HWND, const std::string&) override { ADD_FAILURE() << "a message box"; }
    void ShowError(HWND, const std::string&) override { ADD_FAILURE() << "an error box"; }
  } boxes;
  TestForm1 form{dialog, boxes, app.Window()};
  TForm2 legend{form.Window()};
};

TEST_F(AccessibleTest, EachControlIsNamedAndTheDrawnMapDescribed) {
  // A map of 8 lines of 12 cells, loaded by Enter on "Načíst" and drawn by Enter on "Nakresli".
  std::string map;
  for (int row = 0; row < 8; ++row) map += "S:::::::::::\n";
  dialog.answers.push_back(files.Write("mapa.txt", map));
  Press(VK_RETURN);
  for (int i = 0; i < 3; ++i) Press(VK_TAB);
  ASSERT_EQ(GetFocus(), form.Button4);
  Press(VK_RETURN);
  ASSERT_FALSE(IsWindowEnabled(form.Button4));

  ExpectHeard({
      {form.GroupBox1, {"Mapa", "", "", {}, false, false}},
      {form.Button1, {"Načíst", "", "", {}, false, true}},
      {form.Edit1, {FileFieldName, "", "mapa.txt", ROLE_SYSTEM_TEXT, true, false}},
      {form.GroupBox2, {"Akce", "", "", {}, false, false}},
      {form.Button4, {"Nakresli", "", "", {}, true, false}},
      {form.Button3, {"Legenda", "", "", {}, false, false}},
      {form.Button2, {"Konec", "", "", {}, false, false}},
      {form.Image1->Window(),
       {PictureName, "Mapa o 8 řádcích a 12 sloupcích", "", ROLE_SYSTEM_GRAPHIC, false, false}},
      {legend.Image1->Window(),
       {LegendPictureName, LegendPictureDescription, "", ROLE_SYSTEM_GRAPHIC, false, false}},
      {legend.Button1, {"OK", "", "", {}, false, false}},
  });
}

// The object is asked for by this GUID; mingw-w64's import library once gave code in its place.
TEST(AccessibleInterface, IsTheGuidOfIAccessible) {
  constexpr GUID iAccessible{
      0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
  EXPECT_TRUE(IsEqualGUID(IID_IAccessible, iAccessible));
}

// The window of class `name` in `process` that `owner` owns (any, for none), once there is one,
// for at most 20 seconds.
HWND AwaitWindow(DWORD process, const wchar_t* name, HWND owner = nullptr) {
  struct Search {
    DWORD process;
    const wchar_t* name;
    HWND owner;
    HWND found;
  } search{process, name, owner, nullptr};
  const ULONGLONG until = GetTickCount64() + 20000;
  while (search.found == nullptr && GetTickCount64() < until) {
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto& search = *reinterpret_cast<Search*>(data);
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          wchar_t name[32] = {};
          GetClassNameW(window, name, 32);
          if (process == search.process && lstrcmpW(name, search.name) == 0 &&
              (search.owner == nullptr || GetWindow(window, GW_OWNER) == search.owner)) {
            search.found = window;
          }
          return search.found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Sleep(50);
  }
  return search.found;
}

// What a screen reader hears of `control` once `done` holds, for at most 20 seconds.
Heard AwaitHeard(HWND control, const std::function<bool(const Heard&)>& done) {
  const ULONGLONG until = GetTickCount64() + 20000;
  Heard heard = HeardOf(control);
  while (!done(heard) && GetTickCount64() < until) {
    Sleep(50);
    heard = HeardOf(control);
  }
  return heard;
}

// The real program, asked from this process as a screen reader asks: COM carries each question
// to the program and its answer back. A map is chosen in its open-file dialog and drawn, each
// button pressed as a screen reader's user presses it, with BM_CLICK.
TEST(AccessibleProgram, AnswersAnotherProcess) {
  TempFiles files;
  std::string map;
  for (int row = 0; row < 8; ++row) map += "S:::::::::::\n";
  const std::wstring path = WideOf(files.Write("mapa.txt", map));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::wstring command = L"\"" + program + L"\"";
  ASSERT_TRUE(CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &started))
      << GetLastError();
  const HWND main = AwaitWindow(started.dwProcessId, L"TForm1");
  const HWND legend = AwaitWindow(started.dwProcessId, L"TForm2");
  [&] {
    ASSERT_NE(main, nullptr) << "the program showed no main window";
    ASSERT_NE(legend, nullptr) << "the program made no legend";
    const HWND field = GetDlgItem(main, IdEdit1);
    const HWND picture = GetDlgItem(main, IdImage1);
    const HWND legendPicture = FindWindowExW(legend, nullptr, L"TImage", nullptr);
    // The focus is asked about in process only: here the window manager may not have
    // activated the window yet.
    ExpectHeard(
        {
            {field, {FileFieldName, "", "", ROLE_SYSTEM_TEXT, true, false}},
            {picture,
             {PictureName, "Zatím nic nenakresleno", "", ROLE_SYSTEM_GRAPHIC, false, false}},
            {GetDlgItem(main, IdButton4), {"Nakresli", "", "", {}, true, false}},
            {legendPicture,
             {LegendPictureName, LegendPictureDescription, "", ROLE_SYSTEM_GRAPHIC, false, false}},
        },
        false);

    PostMessageW(GetDlgItem(main, IdButton1), BM_CLICK, 0, 0);
    const HWND dialog = AwaitWindow(started.dwProcessId, L"#32770", main);
    ASSERT_NE(dialog, nullptr) << "Načíst opened no dialog";
    HWND name = GetDlgItem(dialog, cmb13);
    if (name == nullptr) name = GetDlgItem(dialog, edt1);
    ASSERT_NE(name, nullptr) << "the dialog has no file name field";
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    const HWND draw = GetDlgItem(main, IdButton4);
    AwaitHeard(draw, [](const Heard& heard) { return !heard.unavailable; });
    PostMessageW(draw, BM_CLICK, 0, 0);
    const std::string drawn = "Mapa o 8 řádcích a 12 sloupcích";
    AwaitHeard(picture, [&](const Heard& heard) { return heard.description == drawn; });
    ExpectHeard(
        {
            {field, {FileFieldName, "", "mapa.txt", ROLE_SYSTEM_TEXT, true, false}},
            {picture, {PictureName, drawn, "", ROLE_SYSTEM_GRAPHIC, false, false}},
            {draw, {"Nakresli", "", "", {}, true, false}},
            {GetDlgItem(main, IdButton2), {"Konec", "", "", {}, false, false}},
        },
        false);
  }();
  if (main != nullptr) PostMessageW(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(started.hProcess, 20000) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the program did not end";
    TerminateProcess(started.hProcess, 1);
  }
  DWORD status = 1;
  GetExitCodeProcess(started.hProcess, &status);
  EXPECT_EQ(status, 0u);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: accessible_tests DROMICEK.EXE [GoogleTest's options]\n");
    return 2;
  }
  program = argv[1];
  // A screen reader's thread, which COM's proxies need.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const int status = RUN_ALL_TESTS();
  CoUninitialize();
  return status;
}
