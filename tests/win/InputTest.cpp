// The Win32 windows driven as their user drives them: keys posted to the window that has the
// keyboard focus, the pointer moved on the screen, and drops through the message queue, all
// handled by the program's own message loop. Dialogs and boxes are scripted, but they take the
// activation from their owner while they are open, as the real ones do.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "map/WideText.h"
#include "tests/HandPictures.h"
#include "tests/SquareEdges.h"
#include "tests/TempFiles.h"
#include "tests/win/WindowTests.h"
#include "win/Application.h"
#include "win/MessageLoop.h"
#include "win/Unit1.h"
#include "win/Unit2.h"

namespace {

// Off the screen, where Wine does not show a window to the X window manager: what these tests
// look at is Windows' activation, which the window manager's own answers would only delay.
constexpr POINT OffScreen{-20000, -20000};

// What a modal dialog or box does to its owner while it is open: disables it and takes the
// activation and the focus, then gives the owner back its activation as it goes.
void BeModal(HWND owner) {
  EnableWindow(owner, FALSE);
  const HWND box =
      CreateWindowExW(0, L"STATIC", L"modal", WS_POPUP | WS_CAPTION | WS_VISIBLE, OffScreen.x,
                      OffScreen.y, 200, 100, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  const HWND ok = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10,
                                  75, 25, box, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetFocus(ok);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  EXPECT_NE(GetActiveWindow(), owner);
  EnableWindow(owner, TRUE);
  DestroyWindow(box);
}

class ModalDialog final : public FileDialog, public ScriptedAnswers {
 public:
  std::optional<std::string> Execute(HWND owner, const std::string& folder) override {
    BeModal(owner);
    return Next(folder);
  }
};

class ModalBoxes final : public MessageBoxes {
 public:
  int shown = 0;
  void ShowMessage(HWND owner, const std::string&) override {
    ++shown;
    BeModal(owner);
  }
  void ShowError(HWND owner, const std::string&) override {
    ++shown;
    BeModal(owner);
  }
};

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return Utf8Of(name);
}

// The windows of this process that Windows gives a taskbar button and an Alt+Tab entry: the
// visible ones that have no owner and are no tool windows, and the app windows.
std::vector<HWND> WindowsWithATaskbarButton() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND window, LPARAM list) -> BOOL {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        const auto ex = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
        if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
            ((GetWindow(window, GW_OWNER) == nullptr && !(ex & WS_EX_TOOLWINDOW)) ||
             (ex & WS_EX_APPWINDOW))) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Handles messages as they come until `done` holds, for at most ten seconds: whether it held.
bool PumpUntil(TForm1& form1, TForm2& form2, const std::function<bool()>& done) {
  const ULONGLONG until = GetTickCount64() + 10000;
  for (;;) {
    PumpWithKeys(form1, form2);
    if (done()) return true;
    if (GetTickCount64() >= until) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// Whether the X session has no window manager.
bool NoWindowManager() {
  std::array<wchar_t, 16> name{};
  GetEnvironmentVariableW(L"X_SESSION_WM", name.data(), static_cast<DWORD>(name.size()));
  return std::wstring(name.data()) == L"none";
}

// The tooltip windows of this thread that are shown.
std::vector<HWND> VisibleTooltips() {
  std::vector<HWND> found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (IsWindowVisible(window) && lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

class InputTest : public testing::Test {
 protected:
  InputTest() {
    Form2 = &legend;
    // As the program starts: the main window is shown and activated.
    app.SetMainForm(form.Window());
    ShowWindow(form.Window(), SW_SHOWNORMAL);
    UpdateWindow(form.Window());
    Pump();
  }
  ~InputTest() override {
    Form2 = nullptr;
    EXPECT_TRUE(dialog.answers.empty());
  }

  void Pump() { PumpWithKeys(form, legend); }
  bool PumpUntil(const std::function<bool()>& done) { return ::PumpUntil(form, legend, done); }

  // The legend left open by the user at `at`, off the screen, where no window manager answers.
  void LeaveLegendOpenAt(POINT at) {
    SetWindowPos(legend.Window(), nullptr, at.x, at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(legend.Window(), SW_SHOWNA);
    Pump();
  }

  // A press and release of `key`, posted to where Windows sends the keyboard: the window with
  // the focus, or the active window when none has it.
  void Press(UINT key) {
    HWND target = GetFocus();
    if (target == nullptr) target = GetActiveWindow();
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | (1u << 30) | (1u << 31));
    Pump();
  }

  // Loads `map` by Enter on "Načíst", from where the focus is after start-up and after each
  // drawing, and draws it by Enter on "Nakresli".
  void LoadAndDraw(const std::string& map) {
    ASSERT_EQ(GetFocus(), form.Button1);
    dialog.answers.push_back(files.Write("mapa.txt", map));
    Press(VK_RETURN);
    for (int i = 0; i < 3; ++i) Press(VK_TAB);
    ASSERT_EQ(GetFocus(), form.Button4);
    Press(VK_RETURN);
    ASSERT_FALSE(IsWindowEnabled(form.Button4));
  }

  // Rests the pointer on picture pixel (x, y), given at 96 dpi, and waits for the tooltip to
  // show `tip`, or for none to be shown where `tip` is empty; returns what is shown then.
  std::string RestPointerAt(int x, int y, const std::string& tip) {
    const UINT dpi = GetDpiForWindow(form.Window());
    POINT screen{Scaled(x, dpi), Scaled(y, dpi)};
    ClientToScreen(form.Image1->Window(), &screen);
    SetCursorPos(screen.x, screen.y);
    return AwaitTip(tip);
  }

  // Waits for the one tooltip shown to show `tip`, or for none where `tip` is empty; returns
  // what is shown then.
  std::string AwaitTip(const std::string& tip) {
    std::string shown;
    const ULONGLONG until = GetTickCount64() + 5000;
    while (GetTickCount64() < until) {
      Pump();
      const std::vector<HWND> tips = VisibleTooltips();
      shown = tips.empty() ? "" : tips.size() == 1 ? TextOf(tips[0]) : "several tooltips";
      if (shown == tip && (tips.empty() || !tip.empty())) break;
      Sleep(20);
    }
    return shown;
  }

  TempFiles files;
  ModalDialog dialog;
  ModalBoxes boxes;
  TApplication app{"dromicek"};
  TestForm1 form{dialog, boxes, app.Window()};
  TForm2 legend{form.Window()};
};

TEST_F(InputTest, RightAfterStartEnterAndSpacePressTheFocusedButtonOnce) {
  EXPECT_EQ(GetFocus(), form.Button1);
  for (const UINT key : {VK_RETURN, VK_SPACE}) {
    const std::size_t asked = dialog.folders.size();
    dialog.answers.push_back(std::nullopt);
    Press(key);
    // "Načíst" opened the dialog, and the key's release opened no second one.
    EXPECT_EQ(dialog.folders.size(), asked + 1) << "key " << key;
  }
}

// After each window that takes the activation away, the control that had the focus has it again:
// its key still works.
TEST_F(InputTest, TheFocusComesBackAfterEachWindowThatTookIt) {
  const std::string good = files.Write("dobra.txt", Square(3, 'S'));
  const std::string bad = files.Write("spatna.txt", "XX\r\nX");
  const struct {
    const char* what;
    std::function<void()> open;
  } rows[] = {
      {"the open-file dialog",
       [&] {
         dialog.answers.push_back(good);
         Press(VK_RETURN);
       }},
      {"the message box",
       [&] {
         dialog.answers.push_back(bad);
         Press(VK_RETURN);
         EXPECT_EQ(boxes.shown, 1);
       }},
      {"the error box",
       [&] {
         dialog.answers.push_back(files.Path("chybi.txt"));
         Press(VK_SPACE);
         EXPECT_EQ(boxes.shown, 2);
       }},
      {"Alt+Tab to another program and back",
       [&] {
         const HWND other = CreateWindowExW(
             0, L"STATIC", L"jiný program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, OffScreen.x,
             OffScreen.y, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
         Pump();
         EXPECT_EQ(GetActiveWindow(), other);
         SetActiveWindow(form.Window());
         Pump();
         DestroyWindow(other);
       }},
      {"the taskbar button",
       [&] {
         SetActiveWindow(app.Window());
         Pump();
       }},
      // The control the main window keeps for its focus may be disabled while the legend is
      // active: F5 there draws the map again, which disables "Nakresli". Last, as a focus lost
      // here leaves the keyboard dead for the rows after it.
      {"the legend, once F5 there disabled the focused \"Nakresli\"",
       [&] {
         dialog.answers.push_back(good);
         Press(VK_RETURN);
         for (int i = 0; i < 3; ++i) Press(VK_TAB);
         ASSERT_EQ(GetFocus(), form.Button4);
         Press(VK_F1);
         ASSERT_EQ(GetActiveWindow(), legend.Window());
         Press(VK_F5);
         ASSERT_FALSE(IsWindowEnabled(form.Button4));
         Press(VK_ESCAPE);
         EXPECT_FALSE(IsWindowVisible(legend.Window()));
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    row.open();
    Pump();
    EXPECT_EQ(GetActiveWindow(), form.Window());
    EXPECT_EQ(GetFocus(), form.Button1);
    dialog.answers.push_back(std::nullopt);
    const std::size_t asked = dialog.folders.size();
    Press(VK_SPACE);
    EXPECT_EQ(dialog.folders.size(), asked + 1);
  }
}

TEST_F(InputTest, TheLegendOpensWithOkFocusedAndGivesTheFocusBack) {
  Press(VK_TAB);
  Press(VK_TAB);
  ASSERT_EQ(GetFocus(), form.Button3);
  Press(VK_RETURN);  // "Legenda"
  ASSERT_TRUE(IsWindowVisible(legend.Window()));
  EXPECT_EQ(GetActiveWindow(), legend.Window());
  EXPECT_EQ(GetFocus(), legend.Button1);
  Press(VK_SPACE);  // "OK"
  EXPECT_FALSE(IsWindowVisible(legend.Window()));
  EXPECT_EQ(GetActiveWindow(), form.Window());
  EXPECT_EQ(GetFocus(), form.Button3);
  Press(VK_SPACE);
  EXPECT_TRUE(IsWindowVisible(legend.Window()));
  Press(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(legend.Window()));
  EXPECT_EQ(GetFocus(), form.Button3);
}

TEST_F(InputTest, EnterOnNakresliDrawsOnceAndTheKeyboardStaysAlive) {
  dialog.answers.push_back(files.Write("trasa.txt", "XS\r\n:C"));
  Press(VK_RETURN);
  ASSERT_TRUE(IsWindowEnabled(form.Button4));
  for (int i = 0; i < 3; ++i) Press(VK_TAB);
  ASSERT_EQ(GetFocus(), form.Button4);
  Press(VK_RETURN);
  EXPECT_FALSE(IsWindowEnabled(form.Button4));
  EXPECT_EQ(TextOf(form.Image1->Window()), "Mapa o 2 řádcích a 2 sloupcích");
  // The focus went on to a button that takes keys; Enter's release pressed nothing there.
  EXPECT_EQ(GetFocus(), form.Button1);
  EXPECT_TRUE(dialog.answers.empty());
  dialog.answers.push_back(std::nullopt);
  Press(VK_SPACE);
  EXPECT_EQ(dialog.folders.size(), 2u);
}

TEST_F(InputTest, ADropThroughTheQueueLoadsAndTheNextDialogOpensInItsFolder) {
  EXPECT_TRUE(GetWindowLongPtrW(form.Window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  dialog.answers.push_back(std::nullopt);
  Press(VK_SPACE);
  ASSERT_EQ(dialog.folders.size(), 1u);
  EXPECT_NE(dialog.folders[0], files.Folder());

  const std::string dropped = files.Write("pustena.txt", "XS\r\n:C");
  PostMessageW(form.Window(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({WideOf(dropped)})), 0);
  Pump();
  EXPECT_EQ(TextOf(form.Edit1), "pustena.txt");
  EXPECT_TRUE(IsWindowEnabled(form.Button4));
  dialog.answers.push_back(std::nullopt);
  Press(VK_SPACE);
  EXPECT_EQ(dialog.folders.back(), files.Folder());
}

TEST_F(InputTest, ThePointerRestingOnASquareShowsItsCell) {
  LoadAndDraw("XS\r\n:C");
  const struct {
    POINT at;  // in the picture, at 96 dpi
    const char* tip;
  } rows[] = {
      {{7, 7}, "Řádek 1, sloupec 1: „X“"},
      {{409, 7}, "Řádek 2, sloupec 1: „:“"},
      {{7, 424}, "Řádek 1, sloupec 2: „S“"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tip);
    ASSERT_EQ(Utf8Of(form.TipAt(row.at.x, row.at.y)), row.tip);
    EXPECT_EQ(RestPointerAt(row.at.x, row.at.y, row.tip), row.tip);
  }
}

TEST_F(InputTest, ThePointerAtTheEdgesOfSquaresShowsTheirCells) {
  for (const EdgeMap& edges : EdgeMaps()) {
    SCOPED_TRACE(edges.what);
    LoadAndDraw(edges.map);
    for (const EdgeProbe& probe : edges.probes) {
      SCOPED_TRACE(testing::Message() << "at " << probe.x << ", " << probe.y);
      ASSERT_EQ(Utf8Of(form.TipAt(probe.x, probe.y)), probe.tip);
      EXPECT_EQ(RestPointerAt(probe.x, probe.y, probe.tip), probe.tip);
    }
  }
}

// The pictures worked out by hand, in the picture and, where the screen's pixels are whole
// multiples of the picture's, on the screen.
TEST_F(InputTest, HandWorkedPicturesShowPixelForPixel) {
  const UINT dpi = GetDpiForWindow(form.Window());
  for (const HandPicture& hand : HandPictures()) {
    SCOPED_TRACE(hand.what);
    LoadAndDraw(hand.map);
    const std::vector<std::uint32_t> expected = PixelsOf(hand);
    const Pixels& picture = form.Image1->Picture();
    ASSERT_EQ(picture.Width, HandWidth);
    ASSERT_EQ(picture.Height, HandHeight);
    for (int i = 0; i < HandWidth * HandHeight; ++i) {
      ASSERT_EQ(picture.Data[i], expected[i]) << "at " << i % HandWidth << ", " << i / HandWidth;
    }
    if (dpi % 96 != 0) continue;
    const int k = static_cast<int>(dpi / 96);
    // Nothing may lie over the picture: the pointer goes off the window, its tooltip with it.
    const RECT outer = WindowRect(form.Window());
    SetCursorPos(outer.right + 10, outer.bottom + 10);
    ASSERT_EQ(AwaitTip(""), "");
    UpdateWindow(form.Image1->Window());
    const std::vector<std::uint32_t> shown =
        ScreenOf(form.Image1->Window(), HandWidth * k, HandHeight * k);
    ASSERT_EQ(shown.size(), expected.size() * k * k);
    for (int y = 0; y < HandHeight * k; ++y) {
      for (int x = 0; x < HandWidth * k; ++x) {
        ASSERT_EQ(shown[y * HandWidth * k + x], expected[y / k * HandWidth + x / k])
            << "on the screen at " << x << ", " << y;
      }
    }
  }
}

// The text of the one tooltip shown once the pointer rests at `screen`, waiting up to 5 seconds
// for it to read `expected`; what was last shown otherwise.
std::string TipWhereThePointerRests(POINT screen, const std::string& expected,
                                    const std::function<void()>& pump) {
  SetCursorPos(screen.x, screen.y);
  std::string shown;
  const ULONGLONG until = GetTickCount64() + 5000;
  while (GetTickCount64() < until) {
    pump();
    const std::vector<HWND> tips = VisibleTooltips();
    shown = tips.size() == 1 ? TextOf(tips[0]) : std::string();
    if (shown == expected) break;
    Sleep(20);
  }
  return shown;
}

// What the one tooltip shown reads once the pointer comes in from the picture and rests on the
// name field, as for TipWhereThePointerRests.
std::string TipOnTheName(const TForm1& form, const std::string& expected,
                         const std::function<void()>& pump) {
  const RECT place = WindowRect(form.Edit1);
  const RECT picture = WindowRect(form.Image1->Window());
  SetCursorPos((picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2);
  pump();
  return TipWhereThePointerRests({(place.left + place.right) / 2, (place.top + place.bottom) / 2},
                                 expected, pump);
}

// The name field is disabled, so its tooltip comes through the window: the whole path of the
// file, with its folder, which the field cuts short. Before the first file nothing shows.
TEST_F(InputTest, ThePointerRestingOnTheNameShowsTheWholePath) {
  RECT place = WindowRect(form.Edit1);
  const POINT field{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
  RECT picture = WindowRect(form.Image1->Window());
  const POINT away{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2};
  const auto pump = [this] { Pump(); };
  SetCursorPos(away.x, away.y);
  Pump();
  SetCursorPos(field.x, field.y);
  Pump();
  EXPECT_TRUE(VisibleTooltips().empty());

  std::filesystem::create_directory(files.PathOf("Mapy – Čeněk"));
  const char* const names[] = {"Mapa čtvrť Žižkov – ú.txt",
                               "Mapa čtvrť Žižkov – úplně celá, i s Vítkovem.txt"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string path = files.Write(std::string("Mapy – Čeněk\\") + name, "XS\r\n:C");
    dialog.answers.push_back(path);
    Press(VK_SPACE);
    ASSERT_EQ(TextOf(form.Edit1), name);
    EXPECT_EQ(TipOnTheName(form, path, pump), path);
  }
  // The last name is wider than the field.
  const HDC dc = GetDC(form.Edit1);
  const auto old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(form.Edit1, WM_GETFONT, 0, 0)));
  const std::wstring shown = WideOf(names[1]);
  SIZE extent{};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(form.Edit1, dc);
  RECT inside;
  GetClientRect(form.Edit1, &inside);
  EXPECT_GT(extent.cx, inside.right);
}

// The room between a tooltip's text and its border grows with the dpi, as the text does: the
// caron of "Ř" and the closing quote keep clear of the border. The pointer rests on the first
// square of "XS" / ":C", drawn in `form` laid out at `dpi`.
void ExpectRoomAroundTheTip(const TForm1& form, UINT dpi, const std::function<void()>& pump) {
  SCOPED_TRACE(testing::Message() << "the tooltip's room at " << dpi << " dpi");
  POINT screen{Scaled(7, dpi), Scaled(7, dpi)};
  ClientToScreen(form.Image1->Window(), &screen);
  const std::string text = "Řádek 1, sloupec 1: „X“";
  ASSERT_EQ(TipWhereThePointerRests(screen, text, pump), text);
  const HWND tip = VisibleTooltips().at(0);
  const HDC dc = GetDC(tip);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)));
  const std::wstring wide = WideOf(text);
  SIZE extent{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(tip, dc);
  RECT outer = WindowRect(tip);
  // At 96 dpi 3 pixels on either side and 2 above and below, border and all.
  EXPECT_GE(outer.right - outer.left - extent.cx, 2 * Scaled(3, dpi));
  EXPECT_GE(outer.bottom - outer.top - extent.cy, 2 * Scaled(2, dpi));
}

TEST_F(InputTest, TheTooltipLeavesRoomAroundItsTextAtAnyDpi) {
  LoadAndDraw("XS\r\n:C");
  ExpectRoomAroundTheTip(form, GetDpiForWindow(form.Window()), [this] { Pump(); });
}

// A window dragged to a monitor of another dpi once its tooltip is made: the name field's tool
// follows the field to its new place, and the room around the text is the new dpi's. Each other
// dpi in turn, and back to the screen's own.
TEST_F(InputTest, TheTooltipsFollowTheWindowToAMonitorOfAnotherDpi) {
  LoadAndDraw("XS\r\n:C");
  const std::string path = files.Path("mapa.txt");
  const auto pump = [this] { Pump(); };
  const UINT start = GetDpiForWindow(form.Window());
  for (const UINT dpi : MovesFrom(start)) {
    SCOPED_TRACE(testing::Message() << "moved to " << dpi << " dpi");
    const RECT suggested = SendDpiChanged(form.Window(), form.Image1->Dpi(), dpi);
    AwaitCorner(form.Window(), {suggested.left, suggested.top});
    ASSERT_EQ(PlaceOf(form.Edit1), Scaled(RECT{456, 32, 456 + 121, 32 + 21}, dpi));
    EXPECT_EQ(TipOnTheName(form, path, pump), path);
    ExpectRoomAroundTheTip(form, dpi, pump);
  }
}

// The tooltip of this thread's windows that `owner` owns: made, not necessarily shown.
HWND TooltipOf(HWND owner) {
  struct Search {
    HWND owner;
    HWND found;
  } search{owner, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || GetWindow(window, GW_OWNER) != search->owner) {
          return TRUE;
        }
        search->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The tooltip sees the picture's own messages: a click puts it away at once, long before it
// would go by itself.
TEST_F(InputTest, AClickOnThePicturePutsTheTooltipAway) {
  dialog.answers.push_back(files.Write("mapa.txt", "XS\r\n:C"));
  Press(VK_RETURN);
  for (int i = 0; i < 3; ++i) Press(VK_TAB);
  Press(VK_SPACE);  // "Nakresli"
  const HWND tip = TooltipOf(form.Window());
  ASSERT_NE(tip, nullptr);
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(30000, 0));
  const UINT dpi = GetDpiForWindow(form.Window());
  POINT screen{Scaled(7, dpi), Scaled(7, dpi)};
  ClientToScreen(form.Image1->Window(), &screen);
  SetCursorPos(screen.x, screen.y);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) != FALSE; })) << "no tooltip shown";
  ASSERT_EQ(TextOf(tip), "Řádek 1, sloupec 1: „X“");
  std::array<INPUT, 2> click{};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(SendInput(static_cast<UINT>(click.size()), click.data(), sizeof(INPUT)), click.size());
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(tip); })) << "the click left the tooltip";
}

// The button is the application's window's, captioned with the application's title; the main
// window keeps its own caption.
TEST_F(InputTest, OneTaskbarButtonForTheProgramCaptionedWithItsTitle) {
  EXPECT_EQ(GetWindow(form.Window(), GW_OWNER), app.Window());
  EXPECT_EQ(GetWindow(legend.Window(), GW_OWNER), form.Window());
  EXPECT_EQ(GetAncestor(legend.Window(), GA_PARENT), GetDesktopWindow());
  Press(VK_F1);
  ASSERT_TRUE(IsWindowVisible(legend.Window()));
  EXPECT_EQ(WindowsWithATaskbarButton(), std::vector<HWND>{app.Window()});
  EXPECT_EQ(TextOf(app.Window()), "dromicek");
  EXPECT_EQ(TextOf(form.Window()), "Dromíček");
  // It shows the program's icon, and is never seen itself.
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(app.Window(), GCLP_HICON)),
            LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
  RECT outer;
  GetWindowRect(app.Window(), &outer);
  EXPECT_TRUE(IsRectEmpty(&outer));
}

TEST_F(InputTest, ClosingFromTheTaskbarEndsTheProgram) {
  PostMessageW(app.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  EXPECT_EQ(form.terminated, 1);
}

// The legend lies off the screen: a window manager placing it as it was shown would otherwise
// race with the move to where the user left it.
TEST_F(InputTest, ASecondLegendaNeitherActivatesNorMovesTheLegend) {
  LeaveLegendOpenAt({OffScreen.x + 300, OffScreen.y + 320});
  ASSERT_TRUE(IsWindowVisible(legend.Window()));
  SetActiveWindow(form.Window());
  Pump();
  ASSERT_EQ(GetFocus(), form.Button1);
  Press(VK_TAB);
  Press(VK_TAB);
  Press(VK_SPACE);  // "Legenda"
  EXPECT_EQ(GetActiveWindow(), form.Window());
  EXPECT_EQ(GetFocus(), form.Button3);
  RECT shown;
  GetWindowRect(legend.Window(), &shown);
  EXPECT_EQ(shown.left, OffScreen.x + 300);
  EXPECT_EQ(shown.top, OffScreen.y + 320);
}

// Where no window manager answers, minimising the legend leaves its owners as they are, and
// "Legenda" alone brings it back.
TEST_F(InputTest, LegendaRestoresALegendMinimisedWithoutAWindowManager) {
  if (!NoWindowManager()) {
    GTEST_SKIP() << "a window manager may answer the minimising";
  }
  const POINT place{OffScreen.x + 300, OffScreen.y + 320};
  LeaveLegendOpenAt(place);
  ShowWindow(legend.Window(), SW_MINIMIZE);
  Pump();
  ASSERT_TRUE(IsIconic(legend.Window()));
  ASSERT_TRUE(IsWindowVisible(form.Window()));
  ASSERT_FALSE(IsIconic(app.Window()));
  SetActiveWindow(form.Window());
  Pump();
  Press(VK_F1);
  EXPECT_FALSE(IsIconic(legend.Window()));
  EXPECT_TRUE(IsWindowVisible(legend.Window()));
  RECT shown;
  GetWindowRect(legend.Window(), &shown);
  EXPECT_EQ(shown.left, place.x);
  EXPECT_EQ(shown.top, place.y);
}

TEST_F(InputTest, TheLegendGoesAndComesBackWithTheMainWindow) {
  // All off the screen: the window manager's late answers to Wine's minimising would otherwise
  // race with the restoring here.
  for (const HWND window : {app.Window(), form.Window()}) {
    SetWindowPos(window, nullptr, OffScreen.x, OffScreen.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  LeaveLegendOpenAt({OffScreen.x + 300, OffScreen.y + 320});
  ASSERT_TRUE(IsWindowVisible(legend.Window()));
  RECT placed;
  GetWindowRect(legend.Window(), &placed);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "with the legend shown" : "with the legend put away");
    // The title bar's minimise button hides both windows; the taskbar button stays, minimised.
    PostMessageW(form.Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    EXPECT_TRUE(IsIconic(app.Window()));
    EXPECT_FALSE(IsWindowVisible(form.Window()));
    EXPECT_FALSE(IsWindowVisible(legend.Window()));
    EXPECT_EQ(WindowsWithATaskbarButton(), std::vector<HWND>{app.Window()});
    // The taskbar button restores them. Wine 10 now and then takes openbox's late answer to the
    // minimising for a new request and minimises the program again just after the restore,
    // whatever the program does; a user, whose press comes long after that answer, never meets
    // it. The button is then pressed again, as that user would press it.
    const auto restored = [&] {
      return !IsIconic(app.Window()) && IsWindowVisible(form.Window()) &&
             (GetActiveWindow() == form.Window() ||
              (round == 0 && GetActiveWindow() == legend.Window()));
    };
    for (int press = 0; press < 3 && !restored(); ++press) {
      PostMessageW(app.Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
      bool shown = false;
      PumpUntil([&] {
        shown = shown || !IsIconic(app.Window());
        return restored() || (shown && IsIconic(app.Window()));
      });
    }
    EXPECT_FALSE(IsIconic(app.Window()));
    EXPECT_TRUE(IsWindowVisible(form.Window()));
    EXPECT_FALSE(IsIconic(form.Window()));
    EXPECT_TRUE(GetActiveWindow() == form.Window() ||
                (round == 0 && GetActiveWindow() == legend.Window()));
    EXPECT_EQ(IsWindowVisible(legend.Window()) != FALSE, round == 0);
    RECT shown;
    GetWindowRect(legend.Window(), &shown);
    EXPECT_TRUE(EqualRect(&shown, &placed));
    // A legend put away stays away.
    SendMessageW(legend.Button1, BM_CLICK, 0, 0);
  }
}

TEST_F(InputTest, ALegendMinimisedComesBackNormalAtItsPlaceWithLegenda) {
  // Left there while it is put away: moved while it is shown, it would race the window manager
  // placing it.
  SetWindowPos(legend.Window(), nullptr, 300, 320, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Press(VK_F1);
  ShowWindow(legend.Window(), SW_MINIMIZE);
  // Some window managers minimise the owners with it, openbox among them; the user then restores
  // them with the taskbar button. Their answer is waited for, up to ten seconds.
  if (PumpUntil([&] { return IsIconic(app.Window()) != FALSE; })) {
    EXPECT_FALSE(IsWindowVisible(form.Window()));
    EXPECT_FALSE(IsWindowVisible(legend.Window()));
    PostMessageW(app.Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
  }
  SetActiveWindow(form.Window());
  Pump();
  Press(VK_F1);
  EXPECT_TRUE(IsWindowVisible(form.Window()));
  EXPECT_TRUE(IsWindowVisible(legend.Window()));
  EXPECT_FALSE(IsIconic(legend.Window()));
  AwaitCorner(legend.Window(), {300, 320});
  RECT shown;
  GetWindowRect(legend.Window(), &shown);
  EXPECT_EQ(shown.left, 300);
  EXPECT_EQ(shown.top, 320);
}

TEST_F(InputTest, BothWindowsHaveTheButtonFaceAndTheProgramsIcon) {
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  ASSERT_NE(icon, nullptr);
  for (const HWND window : {form.Window(), legend.Window()}) {
    SCOPED_TRACE(ClassOf(window));
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON)), icon);
    EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
  }
  // What the screen shows between the controls, below the group boxes.
  const UINT dpi = GetDpiForWindow(form.Window());
  const HDC dc = GetDC(form.Window());
  const COLORREF shown = GetPixel(dc, Scaled(500, dpi), Scaled(400, dpi));
  ReleaseDC(form.Window(), dc);
  EXPECT_EQ(shown, GetSysColor(COLOR_BTNFACE));
}

// On a desktop in any language every control's font has all the Czech letters: the captions and
// the file names in the name field keep their č, ř, ě, ň and ů.
TEST_F(InputTest, EveryControlsFontHasTheCzechLetters) {
  const std::wstring letters = L"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
  for (const HWND control : {form.GroupBox1, form.Edit1, form.Button1, form.GroupBox2, form.Button2,
                             form.Button3, form.Button4, legend.Button1}) {
    SCOPED_TRACE(TextOf(control));
    const HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    std::vector<WORD> glyphs(letters.size());
    GetGlyphIndicesW(dc, letters.c_str(), static_cast<int>(letters.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      EXPECT_NE(glyphs[i], 0xFFFF) << "no " << Utf8Of(letters.substr(i, 1));
    }
  }
}

// What the real box showed while it was open.
struct SeenBox {
  std::string caption;
  std::string text;
  HICON icon = nullptr;  // the icon the box shows, if any
};
SeenBox seen;

// Looks at the box that is open on this thread and closes it with its OK button.
void CALLBACK LookAndClose(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND box, LPARAM) -> BOOL {
        if (!IsWindowVisible(box) || ClassOf(box) != "#32770") return TRUE;
        seen.caption = TextOf(box);
        EnumChildWindows(
            box,
            [](HWND control, LPARAM) -> BOOL {
              const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
              if (lstrcmpiW(WideOf(ClassOf(control)).c_str(), L"Static") != 0 ||
                  !IsWindowVisible(control)) {
                return TRUE;
              }
              if ((style & SS_TYPEMASK) == SS_ICON) {
                seen.icon = reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0));
              } else if (!TextOf(control).empty()) {
                seen.text = TextOf(control);
              }
              return TRUE;
            },
            0);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return FALSE;
      },
      0);
}

TEST(SystemMessageBoxes, TheErrorBoxHasTheErrorIconAndTheMessageBoxNone) {
  SystemMessageBoxes boxes("dromicek");
  const struct {
    bool error;
    const char* text;
  } rows[] = {{false, "Soubor nemá všechny řádky stejné!"}, {true, "List index out of bounds (1)"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    seen = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookAndClose);
    if (row.error) {
      boxes.ShowError(nullptr, row.text);
    } else {
      boxes.ShowMessage(nullptr, row.text);
    }
    KillTimer(nullptr, timer);
    EXPECT_EQ(seen.caption, "dromicek");
    EXPECT_EQ(seen.text, row.text);
    EXPECT_EQ(seen.icon, row.error ? LoadIconW(nullptr, IDI_ERROR) : nullptr);
  }
}

// The folder the real open-file dialog shows, once it shows one; then cancels it.
std::wstring shownFolder;

void CALLBACK LookAtFolderAndCancel(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND dialog, LPARAM) -> BOOL {
        if (!IsWindowVisible(dialog) || ClassOf(dialog) != "#32770") return TRUE;
        std::array<wchar_t, MAX_PATH> folder{};
        const LRESULT length = SendMessageW(dialog, CDM_GETFOLDERPATH, folder.size(),
                                            reinterpret_cast<LPARAM>(folder.data()));
        if (length <= 1) return FALSE;  // not yet in a folder: the next tick looks again
        shownFolder = folder.data();
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return FALSE;
      },
      0);
}

TEST(SystemOpenDialog, OpensInTheFolderItIsGiven) {
  TempFiles files;
  // Two folders in turn, so that one the dialog remembered from before does not pass.
  for (const char* name : {"mapy-žluťoučké", "jiné"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path folder = files.PathOf(name);
    std::filesystem::create_directory(folder);
    shownFolder.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookAtFolderAndCancel);
    SystemOpenDialog dialog;
    EXPECT_EQ(dialog.Execute(nullptr, PathBytes(folder)), std::nullopt);
    KillTimer(nullptr, timer);
    ASSERT_FALSE(shownFolder.empty()) << "the dialog showed no folder";
    std::error_code error;
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(shownFolder), folder, error))
        << Utf8Of(shownFolder);
  }
}

}  // namespace
