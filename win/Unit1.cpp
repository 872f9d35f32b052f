#include "win/Unit1.h"

#include <shellapi.h>

#include <algorithm>
#include <array>

#include "map/WideText.h"
#include "ui/Texts.h"
#include "win/Unit2.h"

TForm1* Form1 = nullptr;

namespace {

// Where each control lies at 96 dpi, in the window's client area. The buttons of the group boxes
// are the window's own children, placed where their group box puts them.
constexpr RECT Image1Place{0, 0, 417, 441};
constexpr RECT GroupBox1Place{424, 8, 424 + 185, 8 + 105};
constexpr RECT Button1Place{424 + 56, 8 + 56, 424 + 56 + 75, 8 + 56 + 25};
constexpr RECT Edit1Place{456, 32, 456 + 121, 32 + 21};
constexpr RECT GroupBox2Place{424, 128, 424 + 185, 128 + 129};
constexpr RECT Button4Place{424 + 56, 128 + 24, 424 + 56 + 75, 128 + 24 + 25};
constexpr RECT Button3Place{424 + 54, 128 + 56, 424 + 54 + 75, 128 + 56 + 25};
constexpr RECT Button2Place{424 + 56, 128 + 88, 424 + 56 + 75, 128 + 88 + 25};
constexpr RECT OuterPlace{203, 152, 203 + 625, 152 + 477};
// What the client area must hold: the picture and the group boxes beside it.
constexpr SIZE ClientExtent{424 + 185, 441};
constexpr DWORD MainStyle = WS_OVERLAPPEDWINDOW;

// The window's outer rectangle at `dpi`: 625 x 477 at (203, 152) with the classic frame, which
// leaves a client area of 617 x 450. A thicker frame, such as Windows 10's, would cut off the
// picture's last rows, so there the window is made as much taller or wider as it needs.
RECT OuterRect(UINT dpi) {
  RECT outer = Scaled(OuterPlace, dpi);
  RECT needed{0, 0, Scaled(ClientExtent.cx, dpi), Scaled(ClientExtent.cy, dpi)};
  AdjustWindowRectExForDpi(&needed, MainStyle, FALSE, 0, dpi);
  outer.right = std::max(outer.right, outer.left + (needed.right - needed.left));
  outer.bottom = std::max(outer.bottom, outer.top + (needed.bottom - needed.top));
  return outer;
}

HWND MakeButton(HWND parent, const wchar_t* caption, int id, RECT at, DWORD style = 0) {
  return MakeControl(parent, L"BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON | style, id, at);
}

HWND MakeGroupBox(HWND parent, const wchar_t* caption, int id, RECT at) {
  return MakeControl(parent, L"BUTTON", caption, BS_GROUPBOX, id, at);
}

}  // namespace

TForm1::TForm1(FileDialog& openDialog, MessageBoxes& boxes, HWND owner, UINT dpi)
    : OpenDialog1(&openDialog), boxes_(boxes) {
  // Files dropped from a file manager come as WM_DROPFILES.
  Create(L"TForm1", L"Dromíček", MainStyle, WS_EX_ACCEPTFILES, OnScreen(OuterRect(FirstDpi(dpi))),
         owner);
  dpi = AtOwnDpi(window_, dpi, [](UINT own) { return OnScreen(OuterRect(own)); });
  // Each control is made at its place, which spares a move of each before the first paint.
  // The tab order is the order of making: "Načíst", then "Konec", "Legenda" and "Nakresli".
  GroupBox1 = MakeGroupBox(window_, L"Mapa", IdGroupBox1, Scaled(GroupBox1Place, dpi));
  Button1 = MakeButton(window_, L"Načíst", IdButton1, Scaled(Button1Place, dpi));
  Edit1 = MakeControl(window_, L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL | WS_DISABLED, IdEdit1,
                      Scaled(Edit1Place, dpi));
  GroupBox2 = MakeGroupBox(window_, L"Akce", IdGroupBox2, Scaled(GroupBox2Place, dpi));
  Button2 = MakeButton(window_, L"Konec", IdButton2, Scaled(Button2Place, dpi));
  Button3 = MakeButton(window_, L"Legenda", IdButton3, Scaled(Button3Place, dpi));
  Button4 = MakeButton(window_, L"Nakresli", IdButton4, Scaled(Button4Place, dpi), WS_DISABLED);
  Image1 = std::make_unique<TImage>(window_, IdImage1, Scaled(Image1Place, dpi));
  SetWindowTextW(Image1->Window(), WideOf(presenter_.PictureDescription()).c_str());
  // The name field has no label before it to be named after, and the picture no caption.
  fieldText_.SetName(FileFieldName);
  fieldText_.Subclass(Edit1);
  Image1->Accessible.SetName(PictureName);
  Image1->Accessible.SetDescription(Image1->Window(), presenter_.PictureDescription());
  // The group boxes lie beneath their buttons.
  for (const HWND box : {GroupBox1, GroupBox2}) {
    SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  UseFont(dpi);

  std::array<ACCEL, 4> keys{{{FCONTROL | FVIRTKEY, 'O', IdButton1},
                             {FVIRTKEY, VK_F1, IdButton3},
                             {FCONTROL | FVIRTKEY, 'Q', IdButton2},
                             {FVIRTKEY, VK_F5, IdReload}}};
  shortcuts_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));

  Image1->OnMouseMove = [this](int x, int y) { tips_.PointerMoved(x, y); };
  // "Načíst", the first tab stop, takes the focus when the window is first activated. Focusing
  // it here would activate the hidden window, and showing it would activate it again.
}

TForm1::~TForm1() {
  if (shortcuts_ != nullptr) DestroyAcceleratorTable(shortcuts_);
  Image1.reset();
  if (window_ != nullptr) DestroyWindow(window_);
  if (font_ != nullptr) DeleteObject(font_);
}

std::array<std::pair<HWND, RECT>, 8> TForm1::Places() const {
  return {{{Image1->Window(), Image1Place},
           {GroupBox1, GroupBox1Place},
           {Button1, Button1Place},
           {Edit1, Edit1Place},
           {GroupBox2, GroupBox2Place},
           {Button4, Button4Place},
           {Button3, Button3Place},
           {Button2, Button2Place}}};
}

void TForm1::Layout(UINT dpi) {
  for (const auto& [control, place] : Places()) {
    const RECT at = Scaled(place, dpi);
    SetWindowPos(control, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  UseFont(dpi);
}

void TForm1::UseFont(UINT dpi) {
  const HFONT font = MakeFormFont(dpi);
  Image1->SetDpi(dpi);
  for (const auto& [control, place] : Places()) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
}

void TForm1::Button1Click(HWND) { presenter_.LoadMap(); }

void TForm1::Button2Click(HWND) { Terminate(); }

void TForm1::Button3Click(HWND) {
  if (Form2 != nullptr) Form2->ShowLegend();
}

void TForm1::Button4Click(HWND) { presenter_.DrawMap(); }

// Stops the message loop once the current message is handled; main then destroys the windows.
void TForm1::Terminate() { PostQuitMessage(0); }

void TForm1::Command(int id) {
  switch (id) {
    case IdButton1:
      Button1Click(Button1);
      break;
    case IdButton2:
      Button2Click(Button2);
      break;
    case IdButton3:
      Button3Click(Button3);
      break;
    case IdButton4:
      if (IsWindowEnabled(Button4)) Button4Click(Button4);
      break;
    case IdReload:
      // F5 loads the last file again and draws it: the loop of someone editing a map.
      presenter_.ReloadMap();
      break;
  }
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (focus_.Handle(window_, message, wParam)) return 0;
  switch (message) {
    case WM_COMMAND:
      Command(LOWORD(wParam));
      return 0;
    case WM_DROPFILES:
      Dropped(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_NOTIFY:
      if (tips_.Notified(reinterpret_cast<NMHDR*>(lParam))) return 0;
      break;
    case WM_SYSCOMMAND:
      // The application's window minimises, and hides this one with the legend.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && GetWindow(window_, GW_OWNER) != nullptr) {
        SendMessageW(GetWindow(window_, GW_OWNER), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return 0;
      }
      break;
    case WM_DPICHANGED: {
      const UINT dpi = HIWORD(wParam);
      Layout(dpi);
      tips_.Fit(dpi);
      MoveToSuggested(window_, *reinterpret_cast<const RECT*>(lParam), dpi,
                      {Scaled(ClientExtent.cx, dpi), Scaled(ClientExtent.cy, dpi)}, false);
      return 0;
    }
    case WM_CLOSE:
      // Closing the main window ends the program, legend window and all.
      Terminate();
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// A single file dropped on the window loads as if it had been chosen in the dialog; the drop
// has ended when the window is told of it.
void TForm1::Dropped(HDROP drop) {
  std::wstring path;
  if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
    path.resize(DragQueryFileW(drop, 0, nullptr, 0) + 1);
    path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
  }
  DragFinish(drop);
  const DWORD attributes =
      path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
  if (path.empty() ||
      (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))) {
    return;
  }
  presenter_.LoadDropped(Utf8Of(path));
}

std::wstring TForm1::TipAt(int x, int y) const { return tips_.TipAt(x, y); }

std::optional<std::string> TForm1::AskForFile(const std::string& folder) {
  return OpenDialog1->Execute(window_, folder);
}

void TForm1::ShowFileName(const std::string& name) {
  MakeTips();
  SetWindowTextW(Edit1, WideOf(name).c_str());
}

void TForm1::EnableDrawing(bool enabled) {
  // Focus on a button that is being disabled moves on to the next, as Tab would take it.
  if (!enabled && GetFocus() == Button4) SetFocus(Button1);
  EnableWindow(Button4, enabled ? TRUE : FALSE);
}

void TForm1::ShowMessage(const std::string& text) { boxes_.ShowMessage(window_, text); }

void TForm1::ShowError(const std::string& text) { boxes_.ShowError(window_, text); }

void TForm1::MakeTips() { tips_.Make(window_, *Image1, IdEdit1, Edit1Place); }

void TForm1::ShowPicture(const std::uint32_t* pixels, int width, int height,
                         const std::string& description) {
  MakeTips();
  Image1->SetPicture({pixels, width, height});
  SetWindowTextW(Image1->Window(), WideOf(description).c_str());
  Image1->Accessible.SetDescription(Image1->Window(), description);
  UpdateWindow(Image1->Window());
}
