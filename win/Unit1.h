#pragma once

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <memory>
#include <utility>

#include "ui/MainPresenter.h"
#include "win/Accessibility.h"
#include "win/BaseWindow.h"
#include "win/FocusKeeper.h"
#include "win/TImage.h"
#include "win/Tooltips.h"
#include "win/WinPlatform.h"

// The control ids, which are also the menu ids of the shortcuts that click them.
enum ControlId : int {
  IdGroupBox1 = 101,
  IdEdit1,
  IdButton1,
  IdImage1,
  IdGroupBox2,
  IdButton2,
  IdButton3,
  IdButton4,
  IdReload,  // F5, which has no button
};

// The main window: loads a map file, draws it, shows the legend and ends the program. What its
// buttons do is the presenter's; the window shows what the presenter tells it.
class TForm1 : public BaseWindow<TForm1>, private MainView {
 public:
  // `owner` is the application's window, which carries the taskbar button; none in some tests.
  // The window is made at `dpi`, frame and controls alike.
  TForm1(FileDialog& openDialog, MessageBoxes& boxes, HWND owner = nullptr, UINT dpi = MonitorDpi);
  ~TForm1() override;

  HWND GroupBox1;
  HWND Edit1;
  HWND Button1;
  FileDialog* OpenDialog1;
  std::unique_ptr<TImage> Image1;
  HWND GroupBox2;
  HWND Button2;
  HWND Button3;
  HWND Button4;

  void Button1Click(HWND Sender);  // "Načíst": load a map
  void Button2Click(HWND Sender);  // "Konec": end the program
  void Button3Click(HWND Sender);  // "Legenda": show the legend window
  void Button4Click(HWND Sender);  // "Nakresli": draw the map

  // The shortcuts of both windows: Ctrl+O, F1, Ctrl+Q and F5.
  HACCEL Shortcuts() const { return shortcuts_; }
  // The text of the tooltip over picture pixel (x, y), at 96 dpi; empty where none is shown.
  std::wstring TipAt(int x, int y) const;
  const MapStore& Map() const { return presenter_.Map(); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Asks the application to end once the current message is handled.
  virtual void Terminate();

 private:
  // Each control and the place it has at 96 dpi.
  std::array<std::pair<HWND, RECT>, 8> Places() const;
  // Places the controls and gives them the font of `dpi`.
  void Layout(UINT dpi);
  void UseFont(UINT dpi);
  void Command(int id);
  void Dropped(HDROP drop);
  // The tooltips come with the first file, as there is nothing to name before.
  void MakeTips();

  std::optional<std::string> AskForFile(const std::string& folder) override;
  void ShowFileName(const std::string& name) override;
  void EnableDrawing(bool enabled) override;
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  void ShowPicture(const std::uint32_t* pixels, int width, int height,
                   const std::string& description) override;

  MessageBoxes& boxes_;
  MainPresenter presenter_{*this};
  HFONT font_ = nullptr;
  HACCEL shortcuts_ = nullptr;
  FocusKeeper focus_;
  Tooltips tips_{presenter_};
  AccessibleText fieldText_;  // what a screen reader hears of the name field
};

extern TForm1* Form1;
