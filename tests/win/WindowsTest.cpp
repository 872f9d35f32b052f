// The Win32 windows in process, with scripted dialogs and boxes, under Wine on an X display.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "draw/DrawMap.h"
#include "draw/RasterCanvas.h"
#include "map/WideText.h"
#include "tests/TempFiles.h"
#include "tests/win/WindowTests.h"
#include "win/MessageLoop.h"
#include "win/Unit1.h"
#include "win/Unit2.h"

namespace {

// One box the program asked for, by kind and text. The defaulted comparison covers both, so a test
// can match a whole entry in one expectation.
struct Box {
  enum Kind { Message, Error } kind;
  std::string text;
  bool operator==(const Box&) const = default;
};

// Keeps the boxes in the order they were asked for and returns at once, so a handler that reports
// something runs to its end with nobody there to press OK.
class RecordingBoxes final : public MessageBoxes {
 public:
  std::vector<Box> shown;
  void ShowMessage(HWND, const std::string& text) override {
    shown.push_back({Box::Message, text});
  }
  void ShowError(HWND, const std::string& text) override { shown.push_back({Box::Error, text}); }
};

// BM_CLICK is sent, not posted: the button's parent has handled the click by the time this
// returns, so a test can check the result on the next line.
void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

// Gives `window` a key press as the message loop gets it; true when the forms' keys took it.
bool Key(TForm1& form1, TForm2& form2, HWND window, UINT key) {
  // The message is built by hand and never queued, so nothing else can take it first. The 1 is the
  // key's repeat count.
  MSG message{window, WM_KEYDOWN, key, 1, static_cast<DWORD>(GetMessageTime()), {}};
  return HandleFormKeys({form1.Window(), form1.Shortcuts(), {form1.Window(), form2.Window()}},
                        message);
}

// Draws `map` afresh in a buffer of its own, as the expected value for what a window shows. The
// last 417 is the row length, so pixel (x, y) lies at y * 417 + x.
std::vector<std::uint32_t> PictureOf(const MapStore& map) {
  std::vector<std::uint32_t> pixels(417 * 441);
  RasterCanvas canvas(pixels.data(), 417, 441, 417);
  DrawMap(map, canvas);
  return pixels;
}

// Returns a copy of the pixels, which a later drawing does not change. The cast comes before the
// multiplication, so the count is worked out in std::size_t.
std::vector<std::uint32_t> Shown(const TImage& image) {
  const Pixels& picture = image.Picture();
  return {picture.Data, picture.Data + static_cast<std::size_t>(picture.Width) * picture.Height};
}

// Each test gets its own files, script and pair of windows. Only the main window is shown at the
// start; the legend stays hidden until a test asks for it.
class WindowsTest : public testing::Test {
 protected:
  WindowsTest() {
    // Form2 lives outside the fixture, so it has to follow this test's legend. The destructor's
    // body clears it before the members are destroyed, and so it never points to a legend that is
    // gone.
    Form2 = &legend;
    ShowWindow(form.Window(), SW_SHOWNORMAL);
    Pump();
  }
  ~WindowsTest() override {
    Form2 = nullptr;
    // An answer left over means that a dialog the test counted on was never opened.
    EXPECT_TRUE(dialog.answers.empty());
  }

  void Open(std::optional<std::string> path) {
    // The answer must be in place before the click, because the dialog is asked for while the
    // click is still being handled. An empty `path` stands for a cancelled dialog.
    dialog.answers.push_back(std::move(path));
    Click(form.Button1);
  }

  TempFiles files;
  ScriptedDialog dialog;
  RecordingBoxes boxes;
  // The order of these members matters: the form is built from the dialog and the boxes, and the
  // legend from the form's window. Destruction runs the other way, so the legend goes first.
  TestForm1 form{dialog, boxes};
  TForm2 legend{form.Window()};
};

// Places and sizes are given at 96 dpi; the session's dpi scales them all, and the font.
TEST_F(WindowsTest, TheMainWindowHasItsPlaceAndItsControls) {
  const UINT dpi = GetDpiForWindow(form.Window());
  EXPECT_EQ(WindowRect(form.Window()), Scaled(RECT{203, 152, 203 + 625, 152 + 477}, dpi));
  EXPECT_EQ(TextOf(form.Window()), "Dromíček");
  // The state right after the start: "Nakresli" is disabled because no map has been loaded. Places
  // are left, top, right and bottom within the client area.
  const struct {
    HWND control;
    RECT place;
    const char* text;
    bool enabled;
  } rows[] = {
      {form.Image1->Window(), {0, 0, 417, 441}, "Zatím nic nenakresleno", true},
      {form.GroupBox1, {424, 8, 609, 113}, "Mapa", true},
      {form.Button1, {480, 64, 555, 89}, "Načíst", true},
      {form.Edit1, {456, 32, 577, 53}, "", false},
      {form.GroupBox2, {424, 128, 609, 257}, "Akce", true},
      {form.Button4, {480, 152, 555, 177}, "Nakresli", false},
      {form.Button3, {478, 184, 553, 209}, "Legenda", true},
      {form.Button2, {480, 216, 555, 241}, "Konec", true},
  };
  RECT client;
  GetClientRect(form.Window(), &client);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const RECT place = PlaceOf(row.control);
    EXPECT_EQ(place, Scaled(row.place, dpi));
    // Nothing is cut off by the window's edge.
    EXPECT_LE(place.right, client.right);
    EXPECT_LE(place.bottom, client.bottom);
    EXPECT_EQ(TextOf(row.control), row.text);
    EXPECT_EQ(IsWindowEnabled(row.control) != FALSE, row.enabled);
    // Zeroed first: a control that was given no font answers WM_GETFONT with null, GetObjectW then
    // fills in nothing, and the empty face name fails the comparison below.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(row.control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    // The picture is left out, as its window text is a description of the picture and not a
    // caption in the form's font.
    if (row.control != form.Image1->Window()) {
      EXPECT_STREQ(font.lfFaceName, FormFace(dpi));
      EXPECT_EQ(font.lfHeight, FormFontHeight(dpi));
    }
  }
  // Resizing and maximising move no control.
  SetWindowPos(form.Window(), nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
  ShowWindow(form.Window(), SW_MAXIMIZE);
  Pump();
  for (const auto& row : rows) EXPECT_EQ(PlaceOf(row.control), Scaled(row.place, dpi)) << row.text;
}

TEST_F(WindowsTest, TheFontIsTheFaceAskedForItself) {
  // Where the face is missing, another one quietly stands in under its name. Windows maps
  // "MS Sans Serif" to its own Microsoft Sans Serif; Wine has a bitmap face of the name.
  const HDC dc = GetDC(form.Button1);
  // A fresh device context holds the system font, so the button's own has to be selected before
  // the face and the glyphs are asked for. The old font goes back before the release.
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(form.Button1, WM_GETFONT, 0, 0)));
  // GetTextFaceW gives the face that was really selected, while a LOGFONT only repeats the name
  // that was asked for.
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  // It has every Czech letter, whatever the system's language.
  const std::wstring letters = L"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
  // Each of these letters is a single UTF-16 unit, so glyph i belongs to letter i.
  std::vector<WORD> glyphs(letters.size());
  // With this flag a letter that the font lacks comes back as 0xFFFF instead of as the font's
  // default glyph, which would look like a real one.
  GetGlyphIndicesW(dc, letters.c_str(), static_cast<int>(letters.size()), glyphs.data(),
                   GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  ReleaseDC(form.Button1, dc);
  const UINT dpi = GetDpiForWindow(form.Window());
  EXPECT_TRUE(std::wstring(face) == FormFace(dpi) ||
              (dpi == 96 && std::wstring(face) == L"Microsoft Sans Serif"))
      << Utf8Of(face);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    EXPECT_NE(glyphs[i], 0xFFFF) << "no " << Utf8Of(letters.substr(i, 1));
  }
}

TEST_F(WindowsTest, TheFramesAreAnOrdinaryWindowsAndAFixedTitleBar) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(form.Window(), GWL_STYLE));
  // The result is compared with the whole value because WS_CAPTION is two bits, WS_BORDER and
  // WS_DLGFRAME: a window with a mere border would pass a test for non-zero.
  for (const DWORD bit : {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX}) {
    EXPECT_EQ(style & bit, bit);
  }
  const auto legendStyle = static_cast<DWORD>(GetWindowLongPtrW(legend.Window(), GWL_STYLE));
  EXPECT_EQ(legendStyle & WS_CAPTION, DWORD{WS_CAPTION});
  for (const DWORD bit : {WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX}) {
    EXPECT_EQ(legendStyle & bit, 0u);
  }
  const UINT dpi = GetDpiForWindow(legend.Window());
  const RECT outer = WindowRect(legend.Window());
  // Only the corner is checked on the outer rectangle. The size is checked on the client area,
  // since the frame's thickness is the system's choice.
  EXPECT_EQ(outer.left, Scaled(248, dpi));
  EXPECT_EQ(outer.top, Scaled(148, dpi));
  RECT client;
  GetClientRect(legend.Window(), &client);
  EXPECT_EQ(client, Scaled(RECT{0, 0, 242, 214}, dpi));
  EXPECT_EQ(TextOf(legend.Window()), "Legenda");
  EXPECT_FALSE(IsWindowVisible(legend.Window()));
}

TEST_F(WindowsTest, LoadingAndDrawingRunTheirCycle) {
  // The letters beyond ASCII take the UTF-8 name through the file access and into the window's
  // text and back.
  Open(files.Write("mapa-žluťoučký.txt", Square(20, ':')));
  EXPECT_EQ(TextOf(form.Edit1), "mapa-žluťoučký.txt");
  EXPECT_TRUE(IsWindowEnabled(form.Button4));
  EXPECT_TRUE(boxes.shown.empty());
  Click(form.Button4);
  EXPECT_FALSE(IsWindowEnabled(form.Button4));
  // The picture shown must equal a separate drawing of the same map, pixel for pixel.
  EXPECT_EQ(Shown(*form.Image1), PictureOf(form.Map()));
  EXPECT_EQ(TextOf(form.Image1->Window()), "Mapa o 20 řádcích a 20 sloupcích");
  // A disabled "Nakresli" ignores a click.
  Click(form.Button4);
  EXPECT_EQ(Shown(*form.Image1), PictureOf(form.Map()));
}

TEST_F(WindowsTest, TheMapsSquaresStaySharpAtAnyDpi) {
  // A top line of "X", then ":" with "." on every third line (3, 6, up to 18), so the picture has
  // many borders where a blend of unlike cells would show.
  std::string map = std::string(20, 'X') + "\r\n";
  for (int line = 1; line < 20; ++line) map += std::string(20, line % 3 ? ':' : '.') + "\r\n";
  Open(files.Write("trasa.txt", map));
  Click(form.Button4);
  // Paints at once what is waiting to be painted, so the pixels read from the screen are those of
  // the new drawing.
  UpdateWindow(form.Image1->Window());
  const UINT dpi = GetDpiForWindow(form.Window());
  const int width = Scaled(417, dpi);
  const int height = Scaled(441, dpi);
  const std::vector<std::uint32_t> shown = ScreenOf(form.Image1->Window(), width, height);
  const std::vector<std::uint32_t> drawn = Shown(*form.Image1);
  // These two stop the test on a wrong size, as the loops below index both vectors without further
  // checks.
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(width) * height);
  ASSERT_EQ(drawn.size(), 417u * 441u);
  // Each pixel on the screen is a pixel of the picture from under it, never a blend: at a whole
  // ratio exactly the one under it, at another ratio one of its neighbours, as rounding falls.
  const int reach = dpi % 96 == 0 ? 0 : 1;
  // Clamping keeps neighbours of edge pixels inside the picture: for row 440 and an offset of 1,
  // row 441 becomes 440 again.
  const auto source = [&](int x, int y) {
    return drawn[std::clamp(y, 0, 440) * 417 + std::clamp(x, 0, 416)];
  };
  // Misses are counted and reported once, instead of one failure for each of the many pixels.
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Maps a screen pixel back to the picture, rounding down. At 192 dpi the width is 834, so x
      // = 833 gives 833 * 417 / 834 = 416, the last column.
      const int sx = x * 417 / width;
      const int sy = y * 441 / height;
      bool found = false;
      // With a reach of 0 this tries the one pixel underneath; with a reach of 1, up to nine,
      // ending at the first match.
      for (int dy = -reach; dy <= reach && !found; ++dy) {
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          found = shown[y * width + x] == source(sx + dx, sy + dy);
        }
      }
      differing += !found;
    }
  }
  EXPECT_EQ(differing, 0) << "at " << dpi << " dpi";
}

TEST_F(WindowsTest, BadFilesEndInTheirBoxes) {
  // A good file comes first, so that the two bad ones have a map to leave untouched.
  Open(files.Write("dobra.txt", Square(3, 'S')));
  Open(files.Write("spatna.txt", "XX\r\nX"));
  Open(files.Path("chybi.txt"));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0], (Box{Box::Message, "Soubor nemá všechny řádky stejné!"}));
  EXPECT_EQ(boxes.shown[1].kind, Box::Error);
  // Searching backwards from position 0 can match only at the start, so this checks a prefix. The
  // system's own reason follows it and is not fixed here.
  EXPECT_EQ(boxes.shown[1].text.rfind("Cannot open file \"" + files.Path("chybi.txt") + "\". ", 0),
            0u)
      << boxes.shown[1].text;
  // The name shown is that of the last file chosen, even though it failed, while the map and the
  // enabled "Nakresli" are still those of the first file.
  EXPECT_EQ(TextOf(form.Edit1), "chybi.txt");
  EXPECT_TRUE(IsWindowEnabled(form.Button4));
  // The last row counts from 0, so 2 is the three-line map of the first file.
  EXPECT_EQ(form.Map().MapLastRow, 2);
  EXPECT_EQ(dialog.folders.back(), files.Folder());
}

TEST_F(WindowsTest, TheShortcutsAndTheKeysWork) {
  const std::string path = files.Write("trasa.txt", Square(3, 'S'));
  // One answer serves the whole test: F5 loads the same path again without a dialog.
  dialog.answers.push_back(path);
  SetFocus(form.Button1);
  EXPECT_TRUE(Key(form, legend, form.Button1, VK_RETURN));  // Enter presses "Načíst"
  EXPECT_TRUE(IsWindowEnabled(form.Button4));
  // The file changes on disk under the same path, so the colour checked below proves that F5 read
  // it again and did not redraw the stored map.
  files.Write("trasa.txt", Square(3, 'c'));
  EXPECT_TRUE(Key(form, legend, form.Button1, VK_F5));  // loads again and draws
  EXPECT_EQ(Shown(*form.Image1)[0], PixelOf(0xFF00FF));
  EXPECT_FALSE(IsWindowEnabled(form.Button4));
  EXPECT_TRUE(Key(form, legend, form.Button1, VK_F1));
  EXPECT_TRUE(IsWindowVisible(legend.Window()));
  EXPECT_EQ(form.terminated, 0);
}

TEST_F(WindowsTest, CtrlOAndCtrlQClickTheirButtons) {
  // The shortcuts read the keyboard's state, which is set as if Ctrl were held.
  BYTE keys[256];
  GetKeyboardState(keys);
  // The high bit of a key's entry means that the key is down.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  // The dialog is cancelled, so nothing loads; the folder it recorded shows that it did open.
  dialog.answers.push_back(std::nullopt);
  EXPECT_TRUE(Key(form, legend, form.Button3, 'O'));
  EXPECT_EQ(dialog.folders.size(), 1u);
  EXPECT_TRUE(Key(form, legend, legend.Button1, 'Q'));  // from the legend too
  EXPECT_EQ(form.terminated, 1);
  // The keyboard state belongs to the thread and outlives the fixture, so Ctrl is released for the
  // tests that follow.
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
}

// The program's resources are linked into this test too.
std::wstring VersionValue(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A file without version information has size 0, which leaves the block empty and ends in an
  // empty result.
  std::vector<BYTE> block(GetFileVersionInfoSizeW(path, nullptr));
  if (block.empty() ||
      !GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data())) {
    return {};
  }
  void* value = nullptr;
  UINT size = 0;
  // The strings are filed under a language and code page in hexadecimal, so this part must match
  // the block that the resource declares.
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040504B0\\") + name;
  if (!VerQueryValueW(block.data(), key.c_str(), &value, &size) || size == 0) return {};
  // The value points into `block`, which is freed on return, so the text is copied into the
  // result.
  return static_cast<const wchar_t*>(value);
}

TEST(Resources, NameTheProgramItsVersionAndItsMakers) {
  EXPECT_EQ(VersionValue(L"ProductName"), L"Dromíček");
  EXPECT_EQ(VersionValue(L"ProductVersion"), L"1.0.0");
  EXPECT_EQ(VersionValue(L"CompanyName"), L"Dromíček developers");
  // The year is the build's, which is the commit's.
  EXPECT_EQ(VersionValue(L"LegalCopyright"),
            L"Copyright © " DROMICEK_YEAR L" Dromíček developers. MIT licence.");
  EXPECT_NE(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0),
            nullptr);
}

TEST(Resources, AskForVisualStylesAndForTheDpiOfEachMonitor) {
  // The manifest's dependency puts common controls 6, from their side-by-side assembly, in place
  // of the system's own; their version number Wine does not tell.
  wchar_t path[MAX_PATH];
  // A library loaded by its bare name goes through the manifest's redirection, so the path of the
  // loaded module tells which copy was chosen.
  GetModuleFileNameW(LoadLibraryW(L"comctl32.dll"), path, MAX_PATH);
  EXPECT_NE(std::wstring(path).find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
            std::wstring::npos);
  // The second comparison also accepts per-monitor awareness of the first version, for a system
  // that does not offer the second.
  EXPECT_TRUE(AreDpiAwarenessContextsEqual(GetThreadDpiAwarenessContext(),
                                           DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ||
              GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()) ==
                  DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST_F(WindowsTest, TabMovesThroughTheButtonsInOrder) {
  // The search goes forwards, skips disabled controls and wraps from the last to the first. It
  // follows the order of the child windows, not their places: "Nakresli" lies above "Legenda" but
  // comes after it.
  const auto next = [&](HWND from) { return GetNextDlgTabItem(form.Window(), from, FALSE); };
  EXPECT_EQ(next(form.Button1), form.Button2);
  EXPECT_EQ(next(form.Button2), form.Button3);
  EXPECT_EQ(next(form.Button3), form.Button1);  // past a disabled "Nakresli"
  Open(files.Write("trasa.txt", "XS\r\n:C"));
  EXPECT_EQ(next(form.Button3), form.Button4);
  EXPECT_EQ(next(form.Button4), form.Button1);
}

TEST_F(WindowsTest, KonecAndClosingEndTheProgram) {
  Click(form.Button2);
  // The test form counts the requests to end instead of ending, so its window is still there to
  // take the WM_CLOSE below, which makes the count 2.
  EXPECT_EQ(form.terminated, 1);
  SendMessageW(form.Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form.terminated, 2);
}

TEST_F(WindowsTest, ASingleDroppedFileLoadsAndNothingElseDoes) {
  const std::string good = files.Write("pustena.txt", "XS\r\n:C");
  // Two files are refused even though each would load alone. The receiver of WM_DROPFILES is the
  // one to release the drop, so each message gets a new one.
  SendMessageW(form.Window(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(DropOf({WideOf(good), WideOf(good)})), 0);
  SendMessageW(form.Window(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(DropOf({WideOf(files.Folder())})), 0);
  // Neither the pair of files nor the folder has changed anything; the last check of this test
  // shows that they raised no box either.
  EXPECT_EQ(TextOf(form.Edit1), "");
  EXPECT_FALSE(IsWindowEnabled(form.Button4));
  SendMessageW(form.Window(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({WideOf(good)})), 0);
  EXPECT_EQ(TextOf(form.Edit1), "pustena.txt");
  EXPECT_TRUE(IsWindowEnabled(form.Button4));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WindowsTest, TheTooltipNamesTheDrawnCell) {
  EXPECT_EQ(form.TipAt(5, 5), L"");
  Open(files.Write("mapa.txt", "XS\r\n:C"));
  Click(form.Button4);
  EXPECT_EQ(form.TipAt(0, 0), L"Řádek 1, sloupec 1: „X“");
  // The file's lines run across the picture and its columns run down: from (0, 0) to (409, 5) the
  // line changes from 1 to 2 while the column stays 1. At (15, 5) there is a gap between cells.
  EXPECT_EQ(form.TipAt(409, 5), L"Řádek 2, sloupec 1: „:“");
  EXPECT_EQ(form.TipAt(15, 5), L"");
}

TEST_F(WindowsTest, TheLegendShowsHidesAndStaysWhereItWasLeft) {
  Click(form.Button3);
  Pump();
  ASSERT_TRUE(IsWindowVisible(legend.Window()));
  // The picture at the window's dpi, as stored at 96: the grey top row, the dark blue ground
  // and the first swatch.
  const UINT dpi = GetDpiForWindow(legend.Window());
  const Pixels& picture = legend.Image1->Picture();
  // The size is rounded up: at 120 dpi, 245 * 120 / 96 is 306.25 and gives 307. A wrong size stops
  // the test here, before pixels are looked up by this width.
  ASSERT_EQ(picture.Width, (245 * static_cast<int>(dpi) + 95) / 96);
  ASSERT_EQ(picture.Height, (215 * static_cast<int>(dpi) + 95) / 96);
  // Takes a point at 96 dpi and reads the pixel at its scaled place.
  const auto at = [&](int x, int y) {
    return picture.Data[Scaled(y, dpi) * picture.Width + Scaled(x, dpi)];
  };
  EXPECT_EQ(at(10, 0), PixelOf(0x404040));
  EXPECT_EQ(at(200, 200), PixelOf(0x400000));
  EXPECT_EQ(at(10, 10), PixelOf(0x040204));
  // "OK" lies over the picture and takes the clicks there.
  const POINT onOk{Scaled(100, dpi), Scaled(190, dpi)};
  // Of overlapping children the topmost is returned, so a picture lying above the button would be
  // found instead.
  EXPECT_EQ(ChildWindowFromPoint(legend.Window(), onOk), legend.Button1);

  // This place differs from the one the legend is created at, so the checks after it is shown
  // again can tell a kept place from a reset one.
  SetWindowPos(legend.Window(), nullptr, 300, 320, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // The main window is made active first, so that the click would be caught if it activated the
  // legend.
  SetActiveWindow(form.Window());
  Click(form.Button3);  // already shown: neither raised nor activated
  EXPECT_EQ(GetActiveWindow(), form.Window());
  Click(legend.Button1);
  EXPECT_FALSE(IsWindowVisible(legend.Window()));
  Click(form.Button3);
  EXPECT_TRUE(IsWindowVisible(legend.Window()));
  EXPECT_EQ(WindowRect(legend.Window()).left, 300);
  EXPECT_EQ(WindowRect(legend.Window()).top, 320);
  // A close from outside, and Esc, hide it as "OK" does; it is never destroyed.
  SendMessageW(legend.Window(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(legend.Window()));
  // The window must outlive its closing, because the next click shows this same one again.
  EXPECT_TRUE(IsWindow(legend.Window()));
  Click(form.Button3);
  SetFocus(legend.Button1);
  EXPECT_TRUE(Key(form, legend, legend.Button1, VK_ESCAPE));
  EXPECT_FALSE(IsWindowVisible(legend.Window()));
}

TEST_F(WindowsTest, TheLegendLeftOffTheScreenComesBackOntoIt) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(
      GetMonitorInfoW(MonitorFromWindow(form.Window(), MONITOR_DEFAULTTOPRIMARY), &monitor));
  // The work area leaves out the taskbar and need not start at (0, 0), so the places below are all
  // reckoned from its edges.
  const RECT area = monitor.rcWork;
  const SIZE size{WindowRect(legend.Window()).right - WindowRect(legend.Window()).left,
                  WindowRect(legend.Window()).bottom - WindowRect(legend.Window()).top};
  // The least move that brings the legend inside is expected, as PlacedWithin works it out. With a
  // work area from 0 to 1920 and a legend 250 wide, a left edge at 1910 ends at 2160, which is 240
  // too far, so it moves to 1670. The height is reckoned apart, so the last row keeps its top.
  const struct {
    const char* what;
    POINT leftAt, shownAt;
  } rows[] = {
      {"inside", {area.left + 300, area.top + 320}, {area.left + 300, area.top + 320}},
      {"past the bottom right",
       {area.right - 100, area.bottom - 50},
       {area.right - size.cx, area.bottom - size.cy}},
      {"before the top left", {area.left - 100, area.top - 60}, {area.left, area.top}},
      {"past the right only",
       {area.right - 10, area.top + 40},
       {area.right - size.cx, area.top + 40}},
  };
  // The legend is left there while it is put away: moved while it is shown, it would race the
  // window manager's placing of it.
  for (const auto& row : rows) {
    SetWindowPos(legend.Window(), nullptr, row.leftAt.x, row.leftAt.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Click(form.Button3);
    AwaitCorner(legend.Window(), row.shownAt);
    const RECT shown = WindowRect(legend.Window());
    EXPECT_EQ(shown.left, row.shownAt.x) << row.what;
    EXPECT_EQ(shown.top, row.shownAt.y) << row.what;
    // The legend is moved, not shrunk to fit.
    EXPECT_EQ(shown.right - shown.left, size.cx) << row.what;
    // Puts the legend away again, so the next row also starts from a hidden one.
    Click(legend.Button1);
  }
}

}  // namespace
